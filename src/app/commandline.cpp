/*
 * Decides from the raw parameters what kind of start this is: open files, show help or version,
 * run a batch, draw a thumbnail, or report an error. parse looks only at the first parameter to
 * choose the mode and leaves the rest in params for the chosen path to interpret. Only --thumbnail
 * has its arguments checked here. The other functions give the locale test and the help and
 * version texts in German or English.
 */
#include "app/commandline.h"

#include <QFileInfo>
#include <QLocale>

namespace {
const QString kHelpOption = QStringLiteral("--help");
const QString kShortHelpOption = QStringLiteral("-h");
const QString kVersionOption = QStringLiteral("--version");
const QString kBatchOption = QStringLiteral("--batch");
const QString kThumbnailOption = QStringLiteral("--thumbnail");
const QString kEndOfOptions = QStringLiteral("--");

// A lone "-" is not an option, so it passes through as a file name.
bool looksLikeOption(const QString &p) { return p.size() > 1 && p.startsWith(u'-'); }
} // namespace

CommandLine CommandLine::parse(const QStringList &params, bool german)
{
    CommandLine c;
    // An empty call returns a default CommandLine with no params.
    if (params.isEmpty())
        return c;
    const QString &first = params.first();
    // A file that happens to start with a dash stays a file, as does the whole line joined.
    if (QFileInfo::exists(params.join(u' ')) || !looksLikeOption(first)) {
        c.params = params;
        return c;
    }
    // runQuillon uses endOfOptions to drop the same "--" from the argument list the toolkit leaves
    // it.
    if (first == kEndOfOptions) {
        c.params = params.mid(1);
        c.endOfOptions = true;
        return c;
    }
    // Help, version and batch count only as the first parameter, so "x.txt --help" opens two
    // files.
    if (first == kHelpOption || first == kShortHelpOption) {
        c.mode = Mode::Help;
        return c;
    }
    if (first == kVersionOption) {
        c.mode = Mode::Version;
        return c;
    }
    if (first == kBatchOption) {
        c.mode = Mode::Batch;
        // Everything after --batch, options included, goes unchecked to runBatch's own parser.
        c.params = params.mid(1);
        return c;
    }
    if (first == kThumbnailOption) {
        bool sizeOk = false;
        // Exactly three arguments must follow, and the third must parse as an integer.
        // "--thumbnail a b" or a size "big" gives Mode::Error; input and output are not checked
        // here.
        if (params.size() == 4)
            params.at(3).toInt(&sizeOk);
        if (sizeOk) {
            c.mode = Mode::Thumbnail;
            c.params = params.mid(1);
            return c;
        }
        c.mode = Mode::Error;
        c.error = german ? QStringLiteral("„--thumbnail“ erwartet EINGABE AUSGABE GRÖSSE.")
                         : QStringLiteral("'--thumbnail' expects INPUT OUTPUT SIZE.");
        return c;
    }
    // Single-dash options belong to the toolkit (-style, -platform, ...), which takes them out itself.
    if (!first.startsWith(kEndOfOptions)) {
        c.params = params;
        return c;
    }
    c.mode = Mode::Error;
    c.error = german ? QStringLiteral("Unbekannte Option „%1“. Eine Übersicht zeigt „quillon --help“.").arg(first)
                     : QStringLiteral("Unknown option '%1'. See 'quillon --help'.").arg(first);
    return c;
}

// Only the language counts, so any German region gives the German texts.
bool germanLocale() { return QLocale::system().language() == QLocale::German; }

QString versionText(bool german)
{
    // QUILLON_VERSION must expand to a string literal, because QStringLiteral needs one.
    const QString version = QStringLiteral(QUILLON_VERSION);
    return german ? QStringLiteral("Quillon %1\nEditor für Quelltexte und Auszeichnungssprachen.\n").arg(version)
                  : QStringLiteral("Quillon %1\nEditor for source code and markup.\n").arg(version);
}

QString helpText(bool german)
{
    // The German and English texts list the same options, commands and exit codes and have to be
    // changed together.
    if (german)
        return QStringLiteral(
            "Aufruf: quillon [DATEI...]\n"
            "        quillon --batch BEFEHL [OPTIONEN] DATEI...\n"
            "        quillon --help | --version\n"
            "\n"
            "Öffnet die Dateien im Editor. Läuft Quillon bereits, übernimmt das laufende Programm die Dateien.\n"
            "Ergeben alle Parameter mit Leerzeichen verbunden eine vorhandene Datei, wird diese eine Datei geöffnet.\n"
            "\n"
            "Optionen:\n"
            "  -h, --help       diese Hilfe zeigen\n"
            "  --version        die Version zeigen\n"
            "  --               alles Folgende sind Dateinamen\n"
            "  --batch BEFEHL   einen Befehl ohne Fenster auf die Dateien anwenden und sie zurückschreiben\n"
            "  --thumbnail EINGABE AUSGABE GRÖSSE\n"
            "                   die ersten Zeilen einer Datei farbig als PNG-Vorschaubild schreiben\n"
            "\n"
            "Befehle für --batch:\n"
            "  structure          nach Strukturregeln einrücken (--rules DATEI.struc oder --language NAME)\n"
            "  pascal-structure   Pascal-Quelltext einrücken\n"
            "  brace-indent       Quelltext mit geschweiften Klammern einrücken\n"
            "  operators          Operatoren mit Leerzeichen umgeben (--language c|pascal)\n"
            "  replace-script     Ersetzungsskript anwenden (--script DATEI.obj)\n"
            "  tabs-to-blanks     Tabulatoren durch Leerzeichen ersetzen (--tab-width N)\n"
            "  blanks-to-tabs     führende Leerzeichen durch Tabulatoren ersetzen (--tab-width N)\n"
            "  line-breaks        Zeilenumbrüche umstellen (--style crlf|lf|cr)\n"
            "  encoding           Zeichenkodierung umstellen (--to utf-8|utf-8-bom|utf-16le|latin1|...)\n"
            "\n"
            "Optionen für --batch:\n"
            "  --dry-run          nichts schreiben, die Änderungen als Unified-Diff ausgeben\n"
            "\n"
            "Rückgabewerte:\n"
            "  0  Erfolg\n"
            "  1  eine Datei konnte nicht gelesen, bearbeitet oder geschrieben werden\n"
            "  2  falscher Aufruf (unbekannte Option, unbekannter Befehl, fehlendes Argument)\n");
    return QStringLiteral(
        "Usage: quillon [FILE...]\n"
        "       quillon --batch COMMAND [OPTIONS] FILE...\n"
        "       quillon --help | --version\n"
        "\n"
        "Opens the files in the editor. When Quillon is running already, the running program takes them over.\n"
        "When all parameters joined by blanks name an existing file, that one file is opened.\n"
        "\n"
        "Options:\n"
        "  -h, --help       show this help\n"
        "  --version        show the version\n"
        "  --               everything that follows is a file name\n"
        "  --batch COMMAND  apply a command to the files without a window and write them back\n"
        "  --thumbnail INPUT OUTPUT SIZE\n"
        "                   write the first lines of a file, coloured, as a PNG preview picture\n"
        "\n"
        "Commands for --batch:\n"
        "  structure          indent by structure rules (--rules FILE.struc or --language NAME)\n"
        "  pascal-structure   indent Pascal source\n"
        "  brace-indent       indent source with curly braces\n"
        "  operators          surround operators with blanks (--language c|pascal)\n"
        "  replace-script     apply a replace script (--script FILE.obj)\n"
        "  tabs-to-blanks     replace tabs by blanks (--tab-width N)\n"
        "  blanks-to-tabs     replace leading blanks by tabs (--tab-width N)\n"
        "  line-breaks        change the line breaks (--style crlf|lf|cr)\n"
        "  encoding           change the character encoding (--to utf-8|utf-8-bom|utf-16le|latin1|...)\n"
        "\n"
        "Options for --batch:\n"
        "  --dry-run          write nothing, print the changes as a unified diff\n"
        "\n"
        "Exit codes:\n"
        "  0  success\n"
        "  1  a file could not be read, processed or written\n"
        "  2  wrong call (unknown option, unknown command, missing argument)\n");
}
