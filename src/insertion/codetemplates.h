#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Code templates: keywords that expand into longer pieces of code, kept per language in a
// ".dci" file.

struct CodeTemplate {
    QString keyword;
    QString description;
    QString text; // lines joined with CR LF; the first '|' marks the caret
};

// Reads the lines of a template file. When the first line begins with '[', the file is a
// list of entries, each a header "[keyword | description]" followed by its lines; otherwise
// every line not beginning with '=' is a keyword and the '=' lines after it are its text.
// Entries without a keyword are skipped; a header without ']' keeps the rest of its line as
// the description.
QList<CodeTemplate> parseCodeTemplates(const QStringList &lines);

// The template file of a language: every character of <>|/\?*": becomes a blank.
QString templateFileName(const QString &folder, const QString &languageName);

// The keyword that ends at `column` (0-based, UTF-16) of `line`: back to a blank, a control
// character or one of the characters that end a token.
QString tokenBefore(const QString &line, int column);

// The template for a keyword: an exact match first, then one that differs only in case.
const CodeTemplate *findTemplate(const QList<CodeTemplate> &templates, const QString &keyword);

struct TemplateExpansion {
    QString text; // without the caret mark
    int caret;    // offset of the caret in text
};

// The text that replaces the keyword: every line after the first starts with `indent` (the
// indentation of the line the keyword stands on), empty lines inside excepted; the caret goes
// where the first '|' was, or to the end.
TemplateExpansion expandTemplate(const QString &templateText, const QString &indent);

// The leading blanks and tabs of a line.
QString indentationOf(const QString &line);
