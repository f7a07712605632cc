// Structuring speed: brace indent, the rule structurer and the Pascal structurer on 10 MB
// of C and of Pascal, each against astyle re-indenting the same C file in the same run.
// Usage: bench_structure <data folder> <work folder>

#include "structure/braceindent.h"
#include "structure/pascalstructurer.h"
#include "structure/rulestructurer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace {

constexpr qsizetype kTarget = 10 * 1024 * 1024;
constexpr double kGoal = 0.25;

QStringList makeC()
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

template <typename F>
double bestOf(int runs, F f)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_structure <data folder> <work folder>\n");
        return 2;
    }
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
        f.write(c.join(QStringLiteral("\r\n")).toUtf8());
    }

    const QString astyle = QStandardPaths::findExecutable(QStringLiteral("astyle"));
    if (astyle.isEmpty()) {
        std::fprintf(stderr, "astyle not found (scripts/install-deps installs it)\n");
        return 2;
    }
    const QString astyleCopy = work + QStringLiteral("bench_structure_astyle.c");
    const double tAstyle = bestOf(2, [&] {
        QFile::remove(astyleCopy);
        QFile::copy(cFile, astyleCopy);
        QProcess p;
        p.start(astyle, {QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("--indent=spaces=4"), astyleCopy});
        p.waitForFinished(-1);
    });

    const double tBrace = bestOf(3, [&] {
        QStringList l = c;
        braceIndent(l, {4, false, false});
    });

    if (!LoadStrucFile(data + QStringLiteral("CandCPlusPlus"))) {
        std::fprintf(stderr, "CandCPlusPlus.struc missing in %s\n", qPrintable(data));
        return 2;
    }
    RuleSet cRules = currentStrukterSettings();
    cRules.Stopatline = int(c.size()) - 1;
    const double tRuleC = bestOf(3, [&] {
        QStringList l = c;
        StructureLines(cRules, l);
    });

    if (!LoadStrucFile(data + QStringLiteral("ObjectPascal"))) {
        std::fprintf(stderr, "ObjectPascal.struc missing in %s\n", qPrintable(data));
        return 2;
    }
    RuleSet pRules = currentStrukterSettings();
    pRules.Stopatline = int(pascal.size()) - 1;
    pRules.Schreibweise = Twort; // also respell every identifier: the keyword look-ups are the costly part
    const double tRuleP = bestOf(3, [&] {
        QStringList l = pascal;
        StructureLines(pRules, l);
    });

    bool ok = true;
    const double tPascal = bestOf(3, [&] {
        QStringList l = pascal;
        ok = IndentPascal(l, builtInTokenTable()).ok;
    });
    QFile::remove(cFile);
    QFile::remove(astyleCopy);
    if (!ok) {
        std::fprintf(stderr, "Pascal structurer failed on the generated file\n");
        return 1;
    }

    std::printf("astyle, 10 MB C:                     %7.3f s (baseline)\n", tAstyle);
    bool met = true;
    auto row = [&](const char *name, double t) {
        const double ratio = t / tAstyle;
        met = met && ratio <= kGoal;
        std::printf("%-37s %7.3f s  ratio %.3f (goal <= %.2f)%s\n", name, t, ratio, kGoal, ratio <= kGoal ? "" : "  MISSED");
    };
    row("brace indent, 10 MB C:", tBrace);
    row("rule structurer, 10 MB C:", tRuleC);
    row("rule structurer, 10 MB Pascal:", tRuleP);
    row("Pascal structurer, 10 MB Pascal:", tPascal);
    return met ? 0 : 1;
}
