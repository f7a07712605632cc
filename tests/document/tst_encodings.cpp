// Reading and writing documents in encodings chosen by hand, through the window's commands.
#include "support/appfixture.h"
#include "support/modaldialogs.h"

#include "document/encodingchoice.h"
#include "platform/icucodecs.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

using namespace DocumentWindowNames;

class TestEncodings : public QObject {
    Q_OBJECT
private slots:
    void commonEncodingsComeFirst();
    void reopenedCorrectlyAndSavedBackByteIdentical_data();
    void reopenedCorrectlyAndSavedBackByteIdentical();
    void reloadOfModifiedTextAsksFirst();
    void lossySaveWarnsAndCancelLeavesFileUntouched();
    void lossySaveConfirmedReplacesCharactersUndoably();
    void saveInOtherEncodingAndLineBreaks();
};

namespace {
// Reads a file from the fixture folder set at build time. A missing or unreadable file gives an
// empty array, so callers check isEmpty before using it.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(QUILLON_FIXTURES "/document/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the encoding dialog: picks codec and presses the button of that objectName.
void answerEncodingDialog(const QString &codec, const char *button, bool *seen, bool *reloadShown = nullptr,
                          bool *saveShown = nullptr)
{
    // The handler writes through pointers that were captured by value. The flags they point to
    // must therefore still exist when the dialog appears. Callers keep them as locals and trigger
    // the command in the same function.
    whenModal<EncodingChoiceDialog>([=](EncodingChoiceDialog *d) {
        // The checks run in their own lambda, so a failing QVERIFY returns only from that lambda.
        // The code after it then still closes the dialog instead of leaving the modal loop
        // waiting.
        const auto answer = [&] {
        // Button visibility is read before any input. This lets the caller compare which of reload
        // and save the dialog offered for the command that opened it.
        if (reloadShown)
            *reloadShown = child<QPushButton>(d, EncodingChoiceNames::kReloadButton)->isVisible();
        if (saveShown)
            *saveShown = child<QPushButton>(d, EncodingChoiceNames::kSaveButton)->isVisible();
        // Typed into the filter as a user would find it.
        QTest::keyClicks(child<QLineEdit>(d, EncodingChoiceNames::kFilter), codec.left(5));
            // Only the first five characters are typed as the filter, for example "Shift" for
            // "Shift_JIS" and "KOI8-" for "KOI8-R". selectCodec must still find the full name
            // among the filtered entries.
            QVERIFY(d->selectCodec(codec));
            click(d, QLatin1String(button));
        };
        *seen = true;
        answer();
        if (d->isVisible()) // a failed check must not leave the dialog waiting
            d->reject();
    });
}
} // namespace

// The first nine names are pinned in exact order. The ICU remainder is checked only loosely: more
// than 100 names, no name repeated, and a few widely known encodings present.
void TestEncodings::commonEncodingsComeFirst()
{
    const QStringList names = IcuCodecs::availableNames();
    const QStringList common = {"UTF-8", "windows-1252", "ISO-8859-15", "IBM850", "UTF-16LE",
                                "UTF-16BE", "Shift_JIS", "GB18030", "KOI8-R"};
    QCOMPARE(names.mid(0, common.size()), common);
    // The rest is what ICU offers, each name once.
    QVERIFY(names.size() > 100);
    // A set drops duplicates, so equal sizes mean no name appears twice. This includes a common
    // name repeated in the ICU part.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QVERIFY(names.contains("ISO-8859-5") && names.contains("Big5") && names.contains("EUC-KR"));
    for (const QString &n : common)
        QVERIFY2(IcuCodecs::isKnown(n), qPrintable(n));
}

void TestEncodings::reopenedCorrectlyAndSavedBackByteIdentical_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<bool>("viaPanel");
    // Each row gives the fixture file, the codec to reload with, the expected second line after a
    // correct reload, and whether the status-bar encoding panel opens the dialog instead of the
    // menu command.
    QTest::newRow("Shift_JIS via menu") << "shiftjis.txt" << "Shift_JIS" << QString::fromUtf8("半角ｶﾅと全角カナ、記号「」【】") << false;
    QTest::newRow("KOI8-R via status panel") << "koi8r.txt" << "KOI8-R"
                                             << QString::fromUtf8("Ёлка и ёж: съешь же ещё этих мягких булок.") << true;
}

void TestEncodings::reopenedCorrectlyAndSavedBackByteIdentical()
{
    QFETCH(QString, fixture);
    QFETCH(QString, codec);
    QFETCH(QString, secondLine);
    QFETCH(bool, viaPanel);
    AppFixture app;
    const QByteArray original = ::fixture(fixture);
    QVERIFY(!original.isEmpty());
    DocumentWindow *w = app.openDocument(fixture, original);
    // The file is first decoded by default. Its second line must differ from the expected one, so
    // that equality after the reload proves the decoding changed.
    QVERIFY(w->editor->textLines().value(1) != secondLine); // read as ANSI: garbled

    bool seen = false;
    bool reloadShown = false;
    bool saveShown = false;
    answerEncodingDialog(codec, EncodingChoiceNames::kReloadButton, &seen, &reloadShown, &saveShown);
    if (viaPanel)
        app.main->statusBar()->findChild<QToolButton *>(QStringLiteral("Panel%1").arg(kEncodingPanel))->click();
    else
        w->action(kReloadWithEncoding)->trigger();
    // seen is checked right after the trigger, so the dialog is expected to have run and closed
    // within it.
    QVERIFY(seen);
    // The menu offers what it is named for; the panel both.
    QCOMPARE(reloadShown, true);
    QCOMPARE(saveShown, viaPanel);

    QCOMPARE(w->editor->textLines().value(1), secondLine);
    // A reload replaces the text without marking the document modified. The encoding panel then
    // starts with the chosen codec name.
    QVERIFY(!w->isModified());
    QVERIFY2(app.main->panelText(kEncodingPanel).startsWith(codec), qPrintable(app.main->panelText(kEncodingPanel)));

    // Saved as it is and saved again in the same encoding: the file keeps its bytes.
    w->action(kSave)->trigger();
    // Both saves, the plain one and the one through the dialog with the same codec, must reproduce
    // the fixture's bytes exactly. Neither may raise a prompt.
    QCOMPARE(AppFixture::read(w->document().fileName()), original);
    seen = false;
    answerEncodingDialog(codec, EncodingChoiceNames::kSaveButton, &seen);
    w->action(kSaveWithEncoding)->trigger();
    QVERIFY(seen);
    QCOMPARE(AppFixture::read(w->document().fileName()), original);
    QVERIFY(app.prompts.messages().isEmpty());
}

void TestEncodings::reloadOfModifiedTextAsksFirst()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("koi8r.txt", fixture("koi8r.txt"));
    w->editor->setWholeText("meine Änderung");
    app.prompts.answer(MsgAnswer::No);
    // With No, reloadWithEncoding returns false and the edit stays. With Yes, the file is decoded
    // anew: the first line reads in Cyrillic and the line break taken from the file is Unix.
    QVERIFY(!w->reloadWithEncoding("KOI8-R"));
    QCOMPARE(app.prompts.messages(), QStringList{"Reload ersetzt den aktuellen inhalt\rWollen Sie das?"});
    QCOMPARE(w->editor->wholeText(), QString::fromUtf8("meine Änderung"));
    app.prompts.answer(MsgAnswer::Yes);
    QVERIFY(w->reloadWithEncoding("KOI8-R"));
    QCOMPARE(w->editor->textLines().value(0), QString::fromUtf8("Привет, мир!"));
    QCOMPARE(w->document().format().lineBreak, TextFormat::LineBreak::Unix);
}

void TestEncodings::lossySaveWarnsAndCancelLeavesFileUntouched()
{
    AppFixture app;
    const QByteArray original = "Zeile eins\r\nGr\xC3\xBC\xC3\x9F" "e\r\n";
    DocumentWindow *w = app.openDocument("gruss.txt", original);
    const TextFormat before = w->document().format();
    bool seen = false;
    answerEncodingDialog("KOI8-R", EncodingChoiceNames::kSaveButton, &seen);
    // Answering No to the loss warning cancels the save. The file keeps its bytes, the format
    // stays as before and the editor text is unchanged.
    app.prompts.answer(MsgAnswer::No);
    w->action(kSaveWithEncoding)->trigger();
    QVERIFY(seen);
    QCOMPARE(app.prompts.messages().size(), 1);
    const QString warning = app.prompts.messages().first();
    QVERIFY2(warning.contains(QString::fromUtf8("\"ü\" (U+00FC) in Zeile 2, Spalte 3")), qPrintable(warning));
    QCOMPARE(app.prompts.asked().first().buttons, MsgButtons::YesNo);
    QCOMPARE(AppFixture::read(w->document().fileName()), original);
    QCOMPARE(w->document().format(), before);
    QCOMPARE(w->editor->textLines().value(1), QString::fromUtf8("Grüße"));
}

void TestEncodings::lossySaveConfirmedReplacesCharactersUndoably()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("gruss.txt", "Gr\xC3\xBC\xC3\x9F" "e \xD0\xBC\xD0\xB8\xD1\x80\r\n");
    app.prompts.answer(MsgAnswer::Yes);
    // With Yes, every character KOI8-R lacks becomes '?' in the file and in the editor, while the
    // Cyrillic word is kept. The document counts as unmodified, yet one undo restores the original
    // characters. The Windows break gives the CR LF at the end.
    QVERIFY(w->saveWithEncoding("KOI8-R", false, TextFormat::LineBreak::Windows));
    QCOMPARE(AppFixture::read(w->document().fileName()), QByteArray("Gr??e \xCD\xC9\xD2\r\n"));
    QCOMPARE(w->editor->textLines().value(0), QString::fromUtf8("Gr??e мир"));
    QVERIFY(!w->isModified());
    w->action(kUndo)->trigger();
    QCOMPARE(w->editor->textLines().value(0), QString::fromUtf8("Grüße мир"));
}

void TestEncodings::saveInOtherEncodingAndLineBreaks()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("utf.txt", "a\xC3\xA4\r\nb\r\n");
    QVERIFY(w->saveWithEncoding("UTF-16BE", true, TextFormat::LineBreak::Unix));
    // The bytes start with the byte-order mark FE FF, then two bytes per character with LF breaks:
    // 2 + 5×2 = 12 bytes for a, ä, LF, b, LF. The length is given explicitly because the literal
    // holds NUL bytes.
    QCOMPARE(AppFixture::read(w->document().fileName()), QByteArray("\xFE\xFF\0a\0\xE4\0\n\0b\0\n", 12));
    QCOMPARE(w->document().format().encoding, TextFormat::Encoding::Utf16BE);
    QCOMPARE(app.main->panelText(kEncodingPanel), QString::fromUtf8("UTF-16 BE · Unix (LF)"));
    // Enter now makes the file's break.
    QCOMPARE(w->editor->lineBreak(), QByteArray("\n"));
    QVERIFY(w->saveWithEncoding("ISO-8859-15", false, TextFormat::LineBreak::Mac));
    // Mac breaks are a lone CR, and ISO-8859-15 writes ä as one byte, so the file becomes 6 bytes.
    QCOMPARE(AppFixture::read(w->document().fileName()), QByteArray("a\xE4\rb\r"));
}

QTEST_MAIN(TestEncodings)
#include "tst_encodings.moc"
