/*
 * Runs one text command over a list of files without opening a window. runBatch hands the batch
 * parameters to parseCall, which turns them into a Call. It then reads the user's settings and the
 * Pascal token table, and makeCommand turns the command name and its options into a Command
 * closure. Options are checked once there, before any file is read. runOnFile reads each file into
 * a Work, applies the closure, and either writes the result back in its possibly changed format
 * or, with --dry-run, prints a unified diff and a format line. A malformed call ends with
 * kExitUsage; a file that fails is reported and the remaining files still run.
 */
#include "app/batchrun.h"

#include "app/commandline.h"
#include "platform/unifieddiff.h"
#include "commands/textcommands.h"
#include "document/textfile.h"
#include "document/textlines.h"
#include "search/replacescript.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "settings/settingsstore.h"
#include "structure/braceindent.h"
#include "structure/operatorformat.h"
#include "structure/pascalstructurer.h"
#include "structure/rulestructurer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <functional>
#include <optional>

namespace {
const QString kDryRun = QStringLiteral("--dry-run");
// A lone "--" ends the options. Before it, any parameter that starts with "--" is taken as an
// option.
const QString kEndOfOptions = QStringLiteral("--");
// Options that take a value.
const QStringList kValueOptions = {QStringLiteral("--rules"), QStringLiteral("--language"), QStringLiteral("--script"),
                                   QStringLiteral("--tab-width"), QStringLiteral("--style"), QStringLiteral("--to")};

// The parsed call. The first parameter is the command; the others become value options, the
// dry-run flag or files, with files kept in the order given.
struct Call {
    QString command;
    // A repeated option keeps its last value, because each occurrence overwrites the map entry.
    QMap<QString, QString> options; // value options by name
    bool dryRun = false;
    QStringList files;
};

// One file's text while a command works on it: the lines without breaks, and the file format.
struct Work {
    QString text; // breaks as read, any style
    // Encoding and line break as read. The line-breaks and encoding commands change only this, and
    // runOnFile writes the text back in whatever it holds afterwards.
    TextFormat format;
};

// Returns an error in German (or empty) for a file; the command changes work in place.
using Command = std::function<QString(Work &work)>;

// Appends the newline and converts through qPrintable, that is, into the local 8-bit encoding.
void say(FILE *stream, const QString &text) { std::fputs(qPrintable(text + u'\n'), stream); }

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

bool parseCall(const QStringList &params, bool german, Call &call, QString &error)
{
    if (params.isEmpty()) {
        error = german ? QStringLiteral("--batch braucht einen Befehl. Eine Übersicht zeigt „quillon --help“.")
                       : QStringLiteral("--batch needs a command. See 'quillon --help'.");
        return false;
    }
    call.command = params.first();
    bool optionsEnd = false;
    for (int i = 1; i < params.size(); ++i) {
        const QString &p = params[i];
        if (optionsEnd || !p.startsWith(kEndOfOptions)) {
            call.files << p;
        } else if (p == kEndOfOptions) {
            optionsEnd = true;
        } else if (p == kDryRun) {
            call.dryRun = true;
        } else if (kValueOptions.contains(p.section(u'=', 0, 0))) {
            if (p.contains(u'=')) {
                // section(u'=', 1) keeps everything after the first '=', so a value may itself
                // contain '=' or be empty ("--rules=" gives an empty rules value).
                call.options[p.section(u'=', 0, 0)] = p.section(u'=', 1);
            } else if (i + 1 < params.size()) {
                // Otherwise the next parameter is the value, whatever it looks like, even "--" or
                // a file name; i skips past it.
                call.options[p] = params[++i];
            } else {
                error = german ? QStringLiteral("Die Option %1 braucht einen Wert.").arg(p)
                               : QStringLiteral("Option %1 needs a value.").arg(p);
                return false;
            }
        } else {
            error = german ? QStringLiteral("Unbekannte Option „%1“. Eine Übersicht zeigt „quillon --help“.").arg(p)
                           : QStringLiteral("Unknown option '%1'. See 'quillon --help'.").arg(p);
            return false;
        }
    }
    // Checked after the loop, so an option error is reported before a missing file.
    if (call.files.isEmpty()) {
        error = german ? QStringLiteral("Keine Datei angegeben.") : QStringLiteral("No file given.");
        return false;
    }
    return true;
}

// Keeps a final line break only if the original text ended with one. Structuring therefore neither
// adds nor drops the last break.
QString structuredText(const QString &text, QStringList lines)
{
    return TextLines::join(lines, TextLines::endsWithBreak(text));
}

// The rule file for a language: the user's own first, then the one shipped with the program.
QString ruleFileForLanguage(const QString &language)
{
    // strucFileName gives the user's file for the language, with the extension forced to .struc.
    // If that file is missing, the same file name in the shipped folder is returned without
    // checking that it exists; loadStrucFile in makeCommand then fails on it.
    const QString own = changeFileExt(strucFileName(language), QStringLiteral(".struc"));
    if (QFileInfo::exists(own))
        return own;
    return folders().shipped + QFileInfo(own).fileName();
}

// Takes the tab width, comment and parenthesis settings from the editor settings as currently
// loaded. These are the defaults unless runBatch found a settings file.
BraceOptions braceOptions()
{
    const EditorSettings &s = editorSettings();
    return {s.tabWidth, s.indentComments, s.parentheses};
}

// Never returns an empty list: empty text gives one empty line.
QStringList documentLines(const QString &text)
{
    QStringList lines = TextLines::split(text);
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// Case-insensitive, and each style has two accepted names; "CRLF" and "windows" both give Windows.
// Any other name gives nullopt, which makeCommand reports as a bad value.
std::optional<TextFormat::LineBreak> lineBreakStyle(const QString &name)
{
    const QString n = name.toLower();
    if (n == u"crlf" || n == u"windows")
        return TextFormat::LineBreak::Windows;
    if (n == u"lf" || n == u"unix")
        return TextFormat::LineBreak::Unix;
    if (n == u"cr" || n == u"mac")
        return TextFormat::LineBreak::Mac;
    return std::nullopt;
}

// Case-insensitive like lineBreakStyle. "utf-16" means little-endian, and latin1, ansi and the
// 1252 names all map to the same Ansi encoding.
std::optional<TextFormat::Encoding> encodingNamed(const QString &name)
{
    const QString n = name.toLower();
    if (n == u"utf-8" || n == u"utf8")
        return TextFormat::Encoding::Utf8;
    if (n == u"utf-8-bom" || n == u"utf8bom")
        return TextFormat::Encoding::Utf8Bom;
    if (n == u"utf-16le" || n == u"utf-16")
        return TextFormat::Encoding::Utf16LE;
    if (n == u"utf-16be")
        return TextFormat::Encoding::Utf16BE;
    if (n == u"ansi" || n == u"latin1" || n == u"windows-1252" || n == u"cp1252")
        return TextFormat::Encoding::Ansi;
    return std::nullopt;
}

// Builds the command the call names, or says in *error why it cannot run.
std::optional<Command> makeCommand(const Call &call, bool german, QString *error)
{
    // Both helpers set *error and return an empty optional, so each branch can return their result
    // directly.
    auto missing = [&](const QString &option) {
        *error = german ? QStringLiteral("Der Befehl %1 braucht die Option %2.").arg(call.command, option)
                        : QStringLiteral("Command %1 needs option %2.").arg(call.command, option);
        return std::nullopt;
    };
    auto badValue = [&](const QString &option) {
        *error = german ? QStringLiteral("Ungültiger Wert „%1“ für %2.").arg(call.options.value(option), option)
                        : QStringLiteral("Invalid value '%1' for %2.").arg(call.options.value(option), option);
        return std::nullopt;
    };
    const QString &name = call.command;

    // The rule file is loaded into the shared current rule set once, before any file. The closure
    // then works on that set by reference for every file.
    if (name == u"structure") {
        QString ruleFile = call.options.value(QStringLiteral("--rules"));
        // --rules wins; --language is consulted only when --rules is absent or given with an empty
        // value.
        if (ruleFile.isEmpty() && call.options.contains(QStringLiteral("--language")))
            ruleFile = ruleFileForLanguage(call.options.value(QStringLiteral("--language")));
        if (ruleFile.isEmpty())
            return missing(QStringLiteral("--rules oder --language"));
        if (!loadStrucFile(ruleFile)) {
            *error = german ? QStringLiteral("Die Strukturregeln %1 wurden nicht gefunden.").arg(native(ruleFile))
                            : QStringLiteral("Structure rules %1 not found.").arg(native(ruleFile));
            return std::nullopt;
        }
        return Command([](Work &w) {
            QStringList lines = TextLines::split(w.text);
            RuleSet &rules = currentStructureRules();
            // Set again for each file because the rule set is shared: structuring runs to the last
            // line of this file.
            rules.stopAtLine = int(lines.size()) - 1;
            structureLines(rules, lines);
            w.text = structuredText(w.text, lines);
            return QString();
        });
    }
    if (name == u"pascal-structure") {
        return Command([](Work &w) {
            QStringList lines = TextLines::split(w.text);
            const PascalIndentResult r = indentPascal(lines);
            // On failure the error text becomes the file's error, and runOnFile leaves that file
            // unwritten.
            if (!r.ok)
                return r.error;
            w.text = structuredText(w.text, lines);
            return QString();
        });
    }
    if (name == u"brace-indent") {
        return Command([](Work &w) {
            QStringList lines = documentLines(w.text);
            // With splitBracesFirst set in the user's settings, splitBraces runs over the lines
            // before the indentation.
            if (editorSettings().splitBracesFirst)
                splitBraces(lines);
            braceIndent(lines, braceOptions());
            w.text = structuredText(w.text, lines);
            return QString();
        });
    }
    if (name == u"operators") {
        // Defaults to c and is compared in lower case. Anything but c or pascal is rejected before
        // any file is read.
        const QString language = call.options.value(QStringLiteral("--language"), QStringLiteral("c")).toLower();
        if (language != u"c" && language != u"pascal")
            return badValue(QStringLiteral("--language"));
        const bool pascal = language == u"pascal";
        return Command([pascal](Work &w) {
            QStringList lines = documentLines(w.text);
            if (pascal) {
                formatPascalOperators(lines, operatorSwitches(OperatorLanguage::Pascal));
                const PascalIndentResult r = indentPascal(lines);
                if (!r.ok)
                    return r.error;
            } else {
                formatCOperators(lines, operatorSwitches(OperatorLanguage::C));
                braceIndent(lines, braceOptions());
            }
            // Unlike structuredText, this always ends the result with a line break, even when the
            // file had none.
            w.text = TextLines::join(lines, true);
            return QString();
        });
    }
    if (name == u"replace-script") {
        const QString script = call.options.value(QStringLiteral("--script"));
        if (script.isEmpty())
            return missing(QStringLiteral("--script"));
        // The script is loaded once. The closure holds its own copy of the steps and runs them for
        // every file.
        const ReplaceScript::LoadResult loaded = ReplaceScript::load(script);
        if (!loaded.ok) {
            *error = loaded.error;
            return std::nullopt;
        }
        return Command([steps = loaded.steps](Work &w) {
            QString patternError;
            ReplaceScript::run(steps, w.text, QString(), &patternError);
            // An error from a pattern becomes the file's error; an empty string means success.
            return patternError;
        });
    }
    if (name == u"tabs-to-blanks" || name == u"blanks-to-tabs") {
        // The default is the editor's tab width. An explicit --tab-width must be an integer from 1
        // to 64, so "0" or "8x" gives a bad value.
        int width = editorSettings().tabWidth;
        if (call.options.contains(QStringLiteral("--tab-width"))) {
            bool ok = false;
            width = call.options.value(QStringLiteral("--tab-width")).toInt(&ok);
            if (!ok || width < 1 || width > 64)
                return badValue(QStringLiteral("--tab-width"));
        }
        const bool toBlanks = name == u"tabs-to-blanks";
        return Command([toBlanks, width](Work &w) {
            int count = 0;
            w.text = toBlanks ? TextCommands::tabsToSpacesText(w.text, width, &count) : TextCommands::spacesToTabs(w.text, width, &count);
            return QString();
        });
    }
    if (name == u"line-breaks") {
        if (!call.options.contains(QStringLiteral("--style")))
            return missing(QStringLiteral("--style"));
        const auto style = lineBreakStyle(call.options.value(QStringLiteral("--style")));
        if (!style)
            return badValue(QStringLiteral("--style"));
        return Command([style = *style](Work &w) {
            // Only the format changes. runOnFile sees formatChanged and rewrites the file even
            // though the text is the same.
            w.format.lineBreak = style;
            return QString();
        });
    }
    if (name == u"encoding") {
        if (!call.options.contains(QStringLiteral("--to")))
            return missing(QStringLiteral("--to"));
        const auto encoding = encodingNamed(call.options.value(QStringLiteral("--to")));
        if (!encoding)
            return badValue(QStringLiteral("--to"));
        return Command([encoding = *encoding](Work &w) {
            w.format.encoding = encoding;
            return QString();
        });
    }
    *error = german ? QStringLiteral("Unbekannter Befehl „%1“. Eine Übersicht zeigt „quillon --help“.").arg(name)
                    : QStringLiteral("Unknown command '%1'. See 'quillon --help'.").arg(name);
    return std::nullopt;
}

// Works on one file; false with a message on stderr when it failed.
bool runOnFile(const QString &fileName, const Command &command, bool dryRun)
{
    const QString shown = native(fileName);
    LoadedText loaded;
    QString error;
    // A file that cannot be read is reported and counted as failed, and the command is not run on
    // it.
    if (!readTextFile(fileName, &loaded, &error)) {
        say(stderr, QStringLiteral("quillon: %1: %2").arg(shown, error));
        return false;
    }
    Work work{QString::fromUtf8(loaded.utf8), loaded.format};
    // Kept both to detect that nothing changed and as the old side of the diff.
    const QString before = work.text;
    error = command(work);
    if (!error.isEmpty()) {
        say(stderr, QStringLiteral("quillon: %1: %2").arg(shown, error));
        return false;
    }
    const bool formatChanged = !(work.format == loaded.format);
    // With no change in text or format, the file is not touched and a dry run prints nothing for
    // it.
    if (work.text == before && !formatChanged)
        return true;
    // Nothing is written. A text change prints as a unified diff on stdout, and a format change as
    // one line "# NAME: old encoding, old break -> new encoding, new break".
    if (dryRun) {
        std::fputs(qPrintable(unifiedDiff(TextLines::split(before), TextLines::split(work.text), shown, shown)), stdout);
        if (formatChanged)
            say(stdout, QStringLiteral("# %1: %2, %3 -> %4, %5")
                            .arg(shown, encodingName(loaded.format.encoding), lineBreakName(loaded.format.lineBreak),
                                 encodingName(work.format.encoding), lineBreakName(work.format.lineBreak)));
        return true;
    }
    TextFormat format = work.format;
    // A write error is reported in the same form as a read error, and this file counts as failed.
    if (!writeTextFile(fileName, work.text.toUtf8(), format, &error)) {
        say(stderr, QStringLiteral("quillon: %1: %2").arg(shown, error));
        return false;
    }
    return true;
}
} // namespace

// Only a QCoreApplication is made, so no window system is needed.
int runBatch(int argc, char *argv[], const QStringList &batchParams, bool german)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillon"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillon"));

    Call call;
    QString error;
    // A malformed call ends before any settings are read.
    if (!parseCall(batchParams, german, call, error)) {
        say(stderr, QStringLiteral("quillon: ") + error);
        return kExitUsage;
    }
    // The user's settings apply as in the editor; nothing is created or written back.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    setFolders(Folders::resolve(exe.absolutePath(), exe.completeBaseName()));
    // Settings and operator switches are read only if the settings file exists; otherwise the
    // defaults stay.
    if (QFileInfo::exists(folders().settingsFile)) {
        readSettingsAtStart();
        loadOperatorSwitches();
    }
    // The user's tokens.key in the settings folder takes precedence; otherwise the shipped table
    // is read and set.
    if (QFileInfo::exists(folders().settings + QStringLiteral("tokens.key")))
        loadTokenTable();
    else
        setTokenTable(readTokenTable(folders().shipped + QStringLiteral("tokens.key")));

    // Built after the settings because the tab-width default and the rule-file lookup depend on
    // them. An unusable command fails the whole call before any file is read.
    const std::optional<Command> command = makeCommand(call, german, &error);
    if (!command) {
        say(stderr, QStringLiteral("quillon: ") + error);
        return kExitUsage;
    }
    bool allDone = true;
    for (const QString &file : call.files)
        allDone = runOnFile(QFileInfo(file).absoluteFilePath(), *command, call.dryRun) && allDone;
    return allDone ? kExitOk : kExitFailed;
}
