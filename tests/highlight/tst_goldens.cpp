/*
 * Runs golden-file tests: each sample in the golden directory is highlighted with the highlighter
 * chosen by its suffix, and the rendered tokens are compared line by line with the matching .ref
 * file. golden_data lists the samples, and golden renders each one and compares. When the update
 * variable is set, golden rewrites the reference before comparing.
 */
#include "highlight/highlighterdef.h"
#include "highlight/presets.h"
#include "highlight/generalhighlighter.h"
#include "support/testfiles.h"

#include <QDir>
#include <QtTest>
#include <memory>

// Highlights every file of fixtures/highlight/golden and compares with its ".ref" file.
// Set QUILLON_UPDATE_GOLDEN=1 to write the references anew (then review the diff).
class TstGoldens : public QObject {
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
};

namespace {
const QString goldenDir = QStringLiteral(QUILLON_FIXTURES "/highlight/golden");

Highlighter *highlighterFor(const QString &suffix)
{
    // The "mini" suffix loads a definition file instead of a preset.
    if (suffix == u"mini")
        return readHighlighterDefinition(QStringLiteral(QUILLON_FIXTURES "/highlight/mini.def"));
    static const QHash<QString, QString> languages{{"R", "R"},           {"ats", "ATS BASIC"}, {"pats", "PATS BASIC"},
                                                   {"dot", "DOT_Graph_Drawing_Description_language"},
                                                   {"mo", "Modelica"},   {"ll", "LLVM IR"}};
    // An unlisted suffix looks up an empty language name.
    return makePresetHighlighter(languages.value(suffix));
}

// One output line per input line; every token but blanks as {Attribute:text}.
QString render(Highlighter &h, const QString &text)
{
    QString out;
    // The range carries from line to line, starting from the highlighter's initial range.
    int range = initialRange(h);
    QStringList lines = text.split(u'\n');
    // A trailing newline would leave an empty last entry; removing it keeps one output line per
    // input line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines) {
        std::vector<HighlightToken> tokens;
        range = highlightLine(h, line, range, tokens);
        QStringList parts;
        for (const HighlightToken &t : tokens)
            if (t.attribute && t.attribute->name() != u"Space")
                parts << QStringLiteral("{%1:%2}").arg(t.attribute->name(), line.mid(t.start, t.length));
        out += parts.join(u' ') + u'\n';
    }
    return out;
}
} // namespace

void TstGoldens::golden_data()
{
    QTest::addColumn<QString>("file");
    // The .ref files match the "sample.*" pattern too, so they are skipped.
    for (const QFileInfo &fi : QDir(goldenDir).entryInfoList({"sample.*"}, QDir::Files))
        if (fi.suffix() != u"ref")
            QTest::newRow(qPrintable(fi.fileName())) << fi.filePath();
}

void TstGoldens::golden()
{
    QFETCH(QString, file);
    std::unique_ptr<Highlighter> h(highlighterFor(QFileInfo(file).suffix()));
    QVERIFY(h);
    const QString actual = render(*h, QString::fromUtf8(readFile(file)));
    const QString refFile = file + QStringLiteral(".ref");
    // After a rewrite the comparison reads the new file and passes, so only a review of the diff
    // catches changes.
    if (qEnvironmentVariableIsSet("QUILLON_UPDATE_GOLDEN"))
        writeFile(refFile, actual.toUtf8());
    const QStringList expected = QString::fromUtf8(readFile(refFile)).split(u'\n');
    const QStringList got = actual.split(u'\n');
    // Running to the longer list and using value() turns a missing line into an empty string, so
    // both extra and missing lines fail.
    for (int i = 0; i < qMax(expected.size(), got.size()); ++i)
        QCOMPARE(got.value(i), expected.value(i));
}

QTEST_GUILESS_MAIN(TstGoldens)
#include "tst_goldens.moc"
