// The converter, the look-ups, "Im Browser anzeigen", the blog hand-over and "Mehr..." as the
// user reaches them: menu items and context menus of a real document window.
#include "support/appfixture.h"
#include "support/modaldialogs.h"

#include "document/documentwindownames.h"
#include "lookups/charconverterdialog.h"
#include "lookups/lookupnames.h"
#include "platform/helpopener.h"
#include "platform/inifile.h"
#include "platform/urlopener.h"
#include "settings/radiogroup.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QUrlQuery>
#include <QtTest>

using namespace DocumentWindowNames;
using namespace LookupNames;

namespace {

// Records the addresses the program opens instead of starting a browser.
struct OpenedUrls {
    // Every address handed to the opener, in call order.
    QList<QUrl> urls;
    // What the fake opener reports back to the program; every test in this file leaves it true.
    bool succeed = true;
    OpenedUrls()
    {
        // The opener is a global hook capturing this, so it must be removed before the object
        // dies, which the destructor does.
        setUrlOpener([this](const QUrl &u) {
            urls << u;
            return succeed;
        });
    }
    // Clears the hook so a later test or window cannot call into this destroyed object.
    ~OpenedUrls() { setUrlOpener({}); }
};

// Triggers the action of that name through the menu the user finds it in.
void runFromMenu(DocumentWindow *w, const char *menu, const char *action)
{
    // The menu is found by object name and the action by its registered name; checking membership
    // makes the test fail when the action is missing from the menu the user reaches it through,
    // even if the action itself exists.
    QMenu *m = w->findChild<QMenu *>(QLatin1String(menu));
    QVERIFY2(m, menu);
    QAction *a = w->action(QLatin1String(action));
    QVERIFY2(a, action);
    QVERIFY2(m->actions().contains(a), action);
    // trigger() runs the action as a click would, without showing the menu.
    a->trigger();
}

QLineEdit *fieldOf(CharConverterDialog *c, const char *name) { return child<QLineEdit>(c, QLatin1String(name)); }

QStringList fieldTexts(CharConverterDialog *c)
{
    QStringList out;
    // The order matches the expected lists: character, decimal, hex, octal, binary.
    for (const char *name : {kCharacterField, kDecimalField, kHexField, kOctalField, kBinaryField})
        out << fieldOf(c, name)->text();
    return out;
}

} // namespace

class TestLookupsUi : public QObject {
    Q_OBJECT
private slots:
    void converterTyping_data();
    void converterTyping();
    void converterInsertsIntoItsWindow();
    void converterForgetsClosedWindow();
    void lookUpsOpenEncodedAddresses_data();
    void lookUpsOpenEncodedAddresses();
    void lookUpTakesWordAtCaret();
    void openInBrowser();
    void blogHandOver();
    void moreShowsGeneralMenu();
};

void TestLookupsUi::converterTyping_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("expected"); // character, decimal, hex, octal, binary
    QTest::newRow("A") << QByteArray(kCharacterField) << "A" << QStringList{"A", "65", "41", "101", "1000001"};
    // The character field keeps only the last typed character, so "xyA" ends as "A".
    QTest::newRow("character keeps the last") << QByteArray(kCharacterField) << "xyA"
                                              << QStringList{"A", "65", "41", "101", "1000001"};
    QTest::newRow("binary 10") << QByteArray(kBinaryField) << "10" << QStringList{"", "2", "02", "2", "10"};
    // The key "2" is refused, leaving "101", which is 5.
    QTest::newRow("binary refuses 2") << QByteArray(kBinaryField) << "1201" << QStringList{"", "5", "05", "5", "101"};
    QTest::newRow("hex ff") << QByteArray(kHexField) << "ff" << QStringList{"ÿ", "255", "FF", "377", "11111111"};
    // "x" is refused, so "97" stands and shows "a".
    QTest::newRow("decimal refuses letters") << QByteArray(kDecimalField) << "9x7"
                                             << QStringList{"a", "97", "61", "141", "1100001"};
    // 8 and 9 are refused, leaving octal 35, which is 29 and hex 1D; 29 gets an empty character
    // text.
    QTest::newRow("octal") << QByteArray(kOctalField) << "3589" << QStringList{"", "29", "1D", "35", "11101"};
}

void TestLookupsUi::converterTyping()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);
    // Each test builds its own AppFixture, so each gets its own application and documents.
    AppFixture app;
    DocumentWindow *w = app.openDocument("a.txt", "x\r\n");
    runFromMenu(w, kCharsetMenu, kCharConverter);
    // One converter serves all windows and is reached through instance().
    CharConverterDialog *c = CharConverterDialog::instance();
    QVERIFY(c && c->isVisible());
    QCOMPARE(c->windowTitle(), QStringLiteral("Zeichenkonverter"));
    QLineEdit *edit = fieldOf(c, field.constData());
    // keyClicks sends real key events, so the field's key filter and the updates of the other four
    // fields run as they would for a user.
    QTest::keyClicks(edit, keys);
    QCOMPARE(fieldTexts(c), expected);
}

void TestLookupsUi::converterInsertsIntoItsWindow()
{
    AppFixture app;
    DocumentWindow *first = app.openDocument("a.txt", "one\r\n");
    DocumentWindow *second = app.openDocument("b.txt", "two\r\n");
    runFromMenu(first, kCharsetMenu, kCharConverter);
    runFromMenu(second, kCharsetMenu, kCharConverter);
    CharConverterDialog *c = CharConverterDialog::instance();
    QCOMPARE(c->targetWindow(), second); // the last window that opened it
    second->editor->select(0, 3);
    // "20ac" is U+20AC, the euro sign, whose five forms the loop below expects.
    QTest::keyClicks(fieldOf(c, kHexField), "20ac");

    // With no form chosen nothing is inserted and the selection stays.
    click(c, QLatin1String(kInsertButton));
    QCOMPARE(second->editor->wholeText(), QStringLiteral("two\r\n"));

    // Indices 0 to 4 of the "insert as" group choose character, decimal, hex, octal and binary,
    // the same order as the fields.
    RadioGroup *as = child<RadioGroup>(c, QLatin1String(kInsertAs));
    const struct {
        int index;
        const char *inserted;
    } forms[] = {{0, "€"}, {1, "8364"}, {2, "20AC"}, {3, "20254"}, {4, "10000010101100"}};
    for (const auto &f : forms) {
        as->setItemIndex(f.index);
        // Moves the caret to the start, so each inserted form is looked for at the front of the
        // document.
        second->editor->setSelStart(0);
        click(c, QLatin1String(kInsertButton));
        QVERIFY(second->editor->wholeText().startsWith(QString::fromUtf8(f.inserted)));
        // copyText() reports the same form that was just inserted.
        QCOMPARE(c->copyText(), QString::fromUtf8(f.inserted));
        // Restores the document so every form is checked against the same text.
        second->editor->setWholeText(QStringLiteral("two\r\n"));
    }
    // The first window, which opened the converter earlier, was never written to.
    QCOMPARE(first->editor->wholeText(), QStringLiteral("one\r\n"));

    // The selection is replaced.
    as->setItemIndex(1);
    second->editor->select(0, 3);
    click(c, QLatin1String(kInsertButton));
    QCOMPARE(second->editor->wholeText(), QStringLiteral("8364\r\n"));

    // "&Hilfe" opens the converter's help page.
    QList<QUrl> help;
    // The hook appends to the local list, so it is removed right after the click that uses it.
    setHelpUrlOpener([&help](const QUrl &u) {
        help << u;
        return true;
    });
    click(c, QLatin1String(kHelpButton));
    setHelpUrlOpener({});
    QCOMPARE(help.size(), 1);
    QVERIFY(help.first().toLocalFile().endsWith(QStringLiteral("help/1400.html")));

    click(c, QLatin1String(kOkButton));
    QVERIFY(!c->isVisible());
    // Kept for the next use, with what it showed.
    runFromMenu(first, kCharsetMenu, kCharConverter);
    QCOMPARE(CharConverterDialog::instance(), c);
    QCOMPARE(fieldOf(c, kHexField)->text(), QStringLiteral("20AC"));

    // With QUILLON_SHOT set, the converter is saved there as the user sees it now.
    if (const QString shot = qEnvironmentVariable("QUILLON_SHOT"); !shot.isEmpty()) {
        // The wait gives the window time to paint before grab() copies it.
        QTest::qWait(300);
        QVERIFY(c->grab().save(shot));
    }
}

void TestLookupsUi::converterForgetsClosedWindow()
{
    AppFixture app;
    DocumentWindow *keep = app.openDocument("a.txt", "one\r\n");
    DocumentWindow *gone = app.openDocument("b.txt", "two\r\n");
    runFromMenu(gone, kCharsetMenu, kCharConverter);
    CharConverterDialog *c = CharConverterDialog::instance();
    QTest::keyClicks(fieldOf(c, kCharacterField), "Z");
    child<RadioGroup>(c, QLatin1String(kInsertAs))->setItemIndex(0);
    // Closing the target window must clear the converter's reference; settle() lets the close
    // finish before the checks.
    gone->closeWindow();
    app.settle();
    QCOMPARE(app.main->documentWindows().size(), 1);
    QVERIFY(!c->targetWindow());
    click(c, QLatin1String(kInsertButton)); // must not reach any window
    // The remaining window is not taken as a fallback target.
    QCOMPARE(keep->editor->wholeText(), QStringLiteral("one\r\n"));
}

void TestLookupsUi::lookUpsOpenEncodedAddresses_data()
{
    QTest::addColumn<QByteArray>("menu");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("address");
    // "Tom & Jerry" as it must appear in the query: blanks as %20, "&" as %26.
    const QString text = QStringLiteral("Tom%20%26%20Jerry");
    // The same look-ups are reached from several menus and popups; each row checks one place and
    // the exact address it opens.
    QTest::newRow("web search in Sonderfunktionen")
        << QByteArray(kSpecialMenu) << QByteArray(kWebSearchInMenu)
        << "http://www.google.de/search?hl=de&q=" + text + "&btnG=Google-Suche&meta=";
    QTest::newRow("web search in the context menu")
        << QByteArray(kOthersPopup) << QByteArray(kWebSearch)
        << "http://www.google.de/search?hl=de&q=" + text + "&btnG=Google-Suche&meta=";
    QTest::newRow("newsgroups") << QByteArray(kGeneralPopup) << QByteArray(kNewsgroupSearch)
                                << "http://groups.google.de/groups?q=" + text + "&hl=de";
    QTest::newRow("de->en") << QByteArray(kSpecialMenu) << QByteArray(kGermanEnglishInMenu)
                            << "http://dict.leo.org/?lp=ende&lang=de&searchLoc=1&cmpType=relaxed&relink=on&sectHdr=on"
                               "&spellToler=on&search=" + text;
    QTest::newRow("en->de") << QByteArray(kHtmlPopup) << QByteArray(kEnglishGerman)
                            << "http://dict.leo.org/?lp=ende&lang=de&searchLoc=-1&cmpType=relaxed&relink=on&sectHdr=on"
                               "&spellToler=on&search=" + text;
}

void TestLookupsUi::lookUpsOpenEncodedAddresses()
{
    QFETCH(QByteArray, menu);
    QFETCH(QByteArray, action);
    QFETCH(QString, address);
    AppFixture app;
    OpenedUrls opened;
    DocumentWindow *w = app.openDocument("a.txt", "Tom & Jerry\r\n");
    // Selects all 11 characters of "Tom & Jerry", the text being looked up.
    w->editor->select(0, 11);
    runFromMenu(w, menu.constData(), action.constData());
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(opened.urls.first().toString(QUrl::FullyEncoded), address);
}

void TestLookupsUi::lookUpTakesWordAtCaret()
{
    AppFixture app;
    OpenedUrls opened;
    // The host comes from the settings file.
    IniFile ini(folders().settingsFile);
    // Written and stored with updateFile before the document opens; the address opened below must
    // carry this host instead of the default.
    ini.writeString(QStringLiteral("Nachschlagen"), QStringLiteral("Websuche"), QStringLiteral("suche.example"));
    QVERIFY(ini.updateFile());
    DocumentWindow *w = app.openDocument("a.txt", "eins Größe drei\r\n");
    // The caret sits at offset 7, inside "Größe" (offsets 5 to 9), with nothing selected; the
    // look-up selects the word around it and searches for that word.
    w->editor->setSelStart(7);
    runFromMenu(w, kSpecialMenu, kWebSearchInMenu);
    QCOMPARE(w->editor->selText(), QStringLiteral("Größe"));
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(opened.urls.first().host(), QStringLiteral("suche.example"));
    // Decoding the q item must give the word back with its umlaut and ß intact.
    QCOMPARE(QUrlQuery(opened.urls.first()).queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("Größe"));
}

void TestLookupsUi::openInBrowser()
{
    AppFixture app;
    OpenedUrls opened;
    const QString name = app.file("seite.htm", "<p>x</p>\r\n");
    app.main->openFile(name, false);
    app.settle();
    DocumentWindow *w = app.main->newestDocumentWindow();
    // The action is also on the XML popup, though this test runs it from the HTML popup.
    QVERIFY(w->popupMenu(QLatin1String(kXmlPopup))->actions().contains(w->action(QLatin1String(kOpenInBrowser))));
    // A changed document is saved first, so the browser shows what the user sees.
    w->editor->setWholeText(QStringLiteral("<p>neu</p>\r\n"));
    runFromMenu(w, kHtmlPopup, kOpenInBrowser);
    QCOMPARE(AppFixture::read(name), QByteArray("<p>neu</p>\r\n"));
    // After the save the window no longer counts as modified, and the only address opened is the
    // file's local one.
    QVERIFY(!w->isModified());
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(name)});
    // Panel 0 of the main window carries the status message.
    QCOMPARE(app.main->panelText(0), QStringLiteral("Datei wird im Browser geöffnet"));

    // An untitled document whose save is cancelled opens nothing.
    app.main->newDocument();
    app.settle();
    DocumentWindow *untitled = app.main->newestDocumentWindow();
    untitled->editor->setWholeText(QStringLiteral("x"));
    runFromMenu(untitled, kHtmlPopup, kOpenInBrowser);
    // The list still holds only the earlier file's address.
    QCOMPARE(opened.urls.size(), 1);
}

void TestLookupsUi::blogHandOver()
{
    AppFixture app;
    OpenedUrls opened;
    DocumentWindow *w = app.openDocument("a.htm", "Erste  Zeile\r\nzweite\tZeile\r\n\r\nAbsatz\r\n");
    // A known clipboard text shows afterwards whether the hand-over changed the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));

    // Without a selection: nothing asked, nothing opened.
    runFromMenu(w, kHtmlPopup, kSelectionToBlog);
    QVERIFY(app.prompts.asked().isEmpty());
    QVERIFY(opened.urls.isEmpty());

    // Cancel stops before anything changes.
    w->editor->selectAll();
    // Queues a cancelled answer for the next input prompt the program shows.
    app.prompts.answerInput(std::nullopt);
    runFromMenu(w, kHtmlPopup, kSelectionToBlog);
    QCOMPARE(app.prompts.asked().size(), 1);
    QCOMPARE(app.prompts.asked().first().text, QStringLiteral("Wordpress Webadresse\nAdresse der \"Artikel erstellen Seite"));
    QVERIFY(opened.urls.isEmpty());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vorher"));

    // An answered prompt opens that address, puts the re-flowed selection on the clipboard and
    // stores the address in the settings file.
    app.prompts.answerInput(QStringLiteral("http://blog.example/wp-admin/post-new.php"));
    runFromMenu(w, kHtmlPopup, kSelectionToBlog);
    QCOMPARE(opened.urls, QList<QUrl>{QUrl(QStringLiteral("http://blog.example/wp-admin/post-new.php"))});
    // Re-flowed: lines joined, tabs and runs of blanks one blank, paragraphs kept.
    const QString pasted = QApplication::clipboard()->text();
    // "Erste  Zeile\r\nzweite\tZeile" becomes "Erste Zeile zweite Zeile": the double blank and the
    // tab shrink to one blank, the single line break turns into a blank, and the empty line still
    // ends the paragraph with "\r\n".
    QVERIFY2(pasted.startsWith(QStringLiteral("Erste Zeile zweite Zeile\r\n")), qPrintable(pasted));
    QVERIFY(pasted.contains(QStringLiteral("Absatz")));
    // Read back from the file on disk, proving the address was saved and not only kept in memory.
    QCOMPARE(IniFile(folders().settingsFile).readString("Wordpress", "Webadressse"),
             QStringLiteral("http://blog.example/wp-admin/post-new.php"));
}

void TestLookupsUi::moreShowsGeneralMenu()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("a.txt", "x\r\n");
    QMenu *general = w->popupMenu(QLatin1String(kGeneralPopup));
    QVERIFY(!general->isVisible());
    // "Mehr..." in the others popup opens the general popup; QTRY_VERIFY retries because the popup
    // may appear only once events are processed.
    runFromMenu(w, kOthersPopup, kMore);
    QTRY_VERIFY(general->isVisible());
    general->close();
    // The same "Mehr..." action is also on the HTML popup.
    QVERIFY(w->popupMenu(QLatin1String(kHtmlPopup))->actions().contains(w->action(QLatin1String(kMore))));
}

QTEST_MAIN(TestLookupsUi)
#include "tst_lookupsui.moc"
