// Structuring speed: brace indent, the rule structurer and the Pascal structurer on 10 MB
// of C and of Pascal, through the document window and as core routines, each in interleaved
// rounds against astyle re-indenting the same C file.
// Usage: bench_structure <data folder> <work folder>

#include "benchtiming.h"
#include "benchwindow.h"
#include "structure/braceindent.h"
#include "structure/pascalstructurer.h"
#include "structure/rulestructurer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace {

// 10 MiB per language; each generator stops once its estimated size reaches this value.
constexpr qsizetype kTarget = 10 * 1024 * 1024;
// The same goal is passed to every comparison in this file.
constexpr double kGoal = 0.25;

QStringList makeC()
{
    QStringList lines;
    qsizetype size = 0;
    int n = 0;
    auto add = [&](const QString &l) {
        lines << l;
        // Two is added per line for the CRLF that joins the lines when they are written; every
        // line is ASCII, so the QString length equals the byte count.
        size += l.size() + 2;
    };
    while (size < kTarget) {
        ++n;
        // One function per round, 17 lines, with indents that don't follow the nesting and with
        // braces inside comments, strings and character literals, which a structurer has to skip
        // when it counts depth.
        add(QStringLiteral("/* function %1: braces { in comments } are skipped */").arg(n));
        add(QStringLiteral("static int compute%1(const char *text, int count) {").arg(n));
        add(QStringLiteral("  int total = 0; // running sum {"));
        add(QStringLiteral("for (int i = 0; i < count; ++i) {"));
        add(QStringLiteral("        if (text[i] == '{' || text[i] == '\\'') {"));
        add(QStringLiteral("total += i * %1;").arg(n % 97));
        add(QStringLiteral("    } else if (text[i] == '\"') {"));
        add(QStringLiteral("  printf(\"quote \\\" and brace } in a string %d\\n\", i);"));
        add(QStringLiteral("      }"));
        add(QStringLiteral("  }"));
        add(QStringLiteral("    switch (count) {"));
        add(QStringLiteral("case 1: total--; break;"));
        add(QStringLiteral("default: break;"));
        add(QStringLiteral("}"));
        add(QStringLiteral("return total;"));
        add(QStringLiteral("}"));
        add(QString());
    }
    return lines;
}

QStringList makePascal()
{
    QStringList lines;
    qsizetype size = 0;
    int n = 0;
    auto add = [&](const QString &l) {
        lines << l;
        size += l.size() + 2;
    };
    while (size < kTarget) {
        ++n;
        // One routine per round, 21 lines: begin appears in a comment and in a string literal, and
        // blocks nest through for, try, case and except, with indents that don't follow the
        // nesting.
        add(QStringLiteral("{ routine %1: begin and end in comments are skipped }").arg(n));
        add(QStringLiteral("function Compute%1(const S: string; Count: Integer): Integer;").arg(n));
        add(QStringLiteral("var I: Integer;"));
        add(QStringLiteral("begin"));
        add(QStringLiteral("Result := 0;"));
        add(QStringLiteral("  for I := 1 to Count do"));
        add(QStringLiteral("    begin"));
        add(QStringLiteral("if S[I] = 'begin' then"));
        add(QStringLiteral("      Inc(Result, %1) // end of line comment").arg(n % 97));
        add(QStringLiteral("    else"));
        add(QStringLiteral("        Dec(Result);"));
        add(QStringLiteral("  end;"));
        add(QStringLiteral("try"));
        add(QStringLiteral("  case Result of"));
        add(QStringLiteral("0: Exit;"));
        add(QStringLiteral("  end;"));
        add(QStringLiteral("except"));
        add(QStringLiteral("Result := -1;"));
        add(QStringLiteral("end;"));
        add(QStringLiteral("end;"));
        add(QString());
    }
    return lines;
}

using namespace BenchTiming;

// Wraps a routine that returns nothing into a side named "core" whose run always reports success.
Side core(std::function<void()> f)
{
    return {QStringLiteral("core"), [f] {
                f();
                return true;
            }};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_structure <data folder> <work folder>\n");
        return 2;
    }
    // A trailing slash is added so that file names can be appended directly.
    const QString data = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString work = QString::fromLocal8Bit(argv[2]) + u'/';

    const QStringList c = makeC();
    const QStringList pascal = makePascal();
    const QString cFile = work + QStringLiteral("bench_structure.c");
    {
        QFile f(cFile);
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(cFile));
            return 2;
        }
        // Written with CRLF line ends, matching the two bytes per line counted in makeC.
        f.write(c.join(QStringLiteral("\r\n")).toUtf8());
    }

    const QString astyle = QStandardPaths::findExecutable(QStringLiteral("astyle"));
    if (astyle.isEmpty()) {
        std::fprintf(stderr, "astyle not found (scripts/install-deps installs it)\n");
        return 2;
    }
    const QString astyleCopy = work + QStringLiteral("bench_structure_astyle.c");
    // -n writes no backup and -q prints nothing; astyle rewrites astyleCopy in place, so the
    // tool's captured output goes to /dev/null.
    Side astyleSide = tool(QStringLiteral("astyle --indent=spaces=4"), astyle,
                           {QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("--indent=spaces=4"), astyleCopy},
                           QStringLiteral("/dev/null"));
    // astyle rewrites its input, so each run starts from a fresh copy of the generated C file.
    astyleSide.prepare = [&] {
        QFile::remove(astyleCopy);
        QFile::copy(cFile, astyleCopy);
    };
    std::printf("10 MB of C and of Pascal; astyle re-indents the same C file\n\n");

    {
        // The commands as the menu runs them on the C file open in a document window.
        BenchWindow bw(cFile);
        if (!bw.ok())
            return 1;
        for (const auto &[what, command] : {std::pair{"Quelltext einrücken (brace indent), window", "Autoindent"},
                                            std::pair{"Strukturieren (rule structurer), window", "Strukturieren1"}}) {
            compare(what,
                    {QStringLiteral("window"),
                     [&bw, command = command] {
                         // A run counts if it left an undo step; undoAll before each run brings
                         // back the generated text.
                         bw.trigger(command);
                         return bw.editor->isUndoAvailable();
                     },
                     [&bw] { bw.undoAll(); }},
                    astyleSide, kGoal);
        }
    }

    compare("brace indent, 10 MB C, core", core([&] {
                // Each run structures a copy of the generated lines, so every run starts from the
                // unindented text and the copy is part of the timed work.
                QStringList l = c;
                braceIndent(l, {4, false, false});
            }),
            astyleSide, kGoal);

    // The folder plus base name is passed; the message names the .struc file that must be present.
    if (!loadStrucFile(data + QStringLiteral("CandCPlusPlus"))) {
        std::fprintf(stderr, "CandCPlusPlus.struc missing in %s\n", qPrintable(data));
        return 2;
    }
    // currentStructureRules is read right after each load, so cRules holds the C rules and pRules,
    // below, the Pascal ones.
    RuleSet cRules = currentStructureRules();
    cRules.stopAtLine = int(c.size()) - 1;
    compare("rule structurer, 10 MB C, core", core([&] {
                QStringList l = c;
                structureLines(cRules, l);
            }),
            astyleSide, kGoal);

    if (!loadStrucFile(data + QStringLiteral("ObjectPascal"))) {
        std::fprintf(stderr, "ObjectPascal.struc missing in %s\n", qPrintable(data));
        return 2;
    }
    RuleSet pRules = currentStructureRules();
    pRules.stopAtLine = int(pascal.size()) - 1;
    pRules.letterCase = CaseWords; // also respell every identifier: the keyword look-ups are the costly part
    compare("rule structurer, 10 MB Pascal, core", core([&] {
                QStringList l = pascal;
                structureLines(pRules, l);
            }),
            astyleSide, kGoal);

    bool ok = true;
    compare("Pascal structurer, 10 MB Pascal, core", core([&] {
                QStringList l = pascal;
                // ok keeps only the final run's result. It is checked after the temporary files
                // are removed, and a failure ends with exit code 1 instead of the summary.
                ok = indentPascal(l, builtInTokenTable()).ok;
            }),
            astyleSide, kGoal);
    // Removes the generated C file and the astyle copy; the Pascal text never went to disk.
    QFile::remove(cFile);
    QFile::remove(astyleCopy);
    if (!ok) {
        std::fprintf(stderr, "Pascal structurer failed on the generated file\n");
        return 1;
    }
    return finish();
}
