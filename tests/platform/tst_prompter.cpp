/*
 * Checks the Qt prompter's dialogs, the help opener, and the conversions of file filters and
 * colour values. Each dialog test first hands whenModal a callback that inspects and closes the
 * dialog the following prompter call opens, then checks what that call returned. init gives each
 * test a fresh home with the program folder resolved under it, writes help/500.html, and replaces
 * the help URL opener with one that records the URLs in opened. cleanup clears the opener and the
 * prompter before the home is removed.
 */
#include "platform/helpopener.h"
#include "platform/qtprompter.h"
#include "support/scriptedprompter.h"
#include "settings/folders.h"
#include "support/modaldialogs.h"
#include "support/testhome.h"

#include <QApplication>
#include <QDialog>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// The texts are sorted, so the comparisons do not depend on the layout order of the buttons;
// "&Abbrechen" sorts before "&Ja".
QStringList visibleButtonTexts(QWidget *w)
{
    QStringList out;
    for (QAbstractButton *b : w->findChildren<QPushButton *>())
        if (b->isVisible())
            out << b->text();
    out.sort();
    return out;
}
} // namespace

class TestPrompter : public QObject {
    Q_OBJECT
private:
    QtPrompter qt;
    std::unique_ptr<TestHome> home;
    // Every URL the help opener was asked to open during the current test.
    QList<QUrl> opened;

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        setFolders(Folders::resolve(home->path() + "/prog", QStringLiteral("quillon")));
        QDir().mkpath(folders().program + "help");
        QFile page(folders().program + "help/500.html");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
        opened.clear();
        setHelpUrlOpener([this](const QUrl &u) {
            opened << u;
            return true;
        });
    }
    void cleanup()
    {
        // Cleared here because the recording opener captures this test object and the prompter may
        // point at a test's local object.
        setHelpUrlOpener({});
        setPrompter(nullptr);
        home.reset();
    }

    void messageButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("press"); // empty: Escape
        QTest::addColumn<int>("answer");
        const int ok = int(MsgButtons::Ok), yn = int(MsgButtons::YesNo), ync = int(MsgButtons::YesNoCancel),
                  yna = int(MsgButtons::YesNoAbort);
        QTest::newRow("ok") << ok << QStringList{"OK"} << "OK" << int(MsgAnswer::Ok);
        // Escape gives Ok for the OK box, No for yes/no, and Cancel for yes/no/cancel.
        QTest::newRow("ok, escape") << ok << QStringList{"OK"} << "" << int(MsgAnswer::Ok);
        QTest::newRow("yes/no, yes") << yn << QStringList{"&Ja", "&Nein"} << "&Ja" << int(MsgAnswer::Yes);
        QTest::newRow("yes/no, escape") << yn << QStringList{"&Ja", "&Nein"} << "" << int(MsgAnswer::No);
        QTest::newRow("yes/no/cancel, no") << ync << QStringList{"&Ja", "&Nein", "Abbrechen"} << "&Nein" << int(MsgAnswer::No);
        QTest::newRow("yes/no/cancel, escape") << ync << QStringList{"&Ja", "&Nein", "Abbrechen"} << ""
                                               << int(MsgAnswer::Cancel);
        // The abort variant captions its abort button "&Abbrechen", unlike the plain "Abbrechen"
        // of the cancel variant.
        QTest::newRow("yes/no/abort, abort") << yna << QStringList{"&Abbrechen", "&Ja", "&Nein"} << "&Abbrechen"
                                             << int(MsgAnswer::Abort);
    }
    void messageButtons()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QStringList seen;
        QString title;
        whenModal([&](QWidget *w) {
            seen = visibleButtonTexts(w);
            title = w->windowTitle();
            if (press.isEmpty())
                QTest::keyClick(w, Qt::Key_Escape);
            else
                buttonCaptioned(w, press)->click();
        });
        const MsgAnswer a = qt.messageDlg(QStringLiteral("Frage?"), MsgType::Confirmation, MsgButtons(buttons));
        QCOMPARE(seen, captions);
        // The window title comes from the message type: Confirmation shows "Bestätigung".
        QCOMPARE(title, QStringLiteral("Bestätigung"));
        QCOMPARE(int(a), answer);
    }

    // Message texts break lines with CR alone too; the box shows them as separate lines.
    void carriageReturnBreaksLines()
    {
        QStringList labels;
        whenModal([&](QWidget *w) {
            for (QLabel *l : w->findChildren<QLabel *>())
                if (!l->text().isEmpty())
                    labels << l->text();
            buttonCaptioned(w, QStringLiteral("OK"))->click();
        });
        qt.messageDlg(QStringLiteral("Version 1\rVersion 2\r\nEnde"), MsgType::Information, MsgButtons::Ok);
        // A lone CR and a CR LF both arrive as LF in the single nonempty label.
        QCOMPARE(labels, QStringList{QStringLiteral("Version 1\nVersion 2\nEnde")});
    }

    void helpButtonOpensPageAndKeepsBoxOpen()
    {
        bool stillOpen = false;
        whenModal([&](QWidget *w) {
            buttonCaptioned(w, QStringLiteral("&Hilfe"))->click();
            // The click's events are processed before the visibility check, so a box that had
            // closed on Help would already be hidden.
            QCoreApplication::processEvents();
            stillOpen = w->isVisible();
            buttonCaptioned(w, QStringLiteral("&Nein"))->click();
        });
        const MsgAnswer a = qt.messageDlg(QStringLiteral("Wirklich?"), MsgType::Warning, MsgButtons::YesNo, 500);
        QVERIFY(stillOpen);
        QCOMPARE(a, MsgAnswer::No);
        QCOMPARE(opened.size(), 1);
        // The opener received a local file URL for the page written in init, given as an absolute
        // path.
        QCOMPARE(opened.first().toLocalFile(), QFileInfo(folders().program + "help/500.html").absoluteFilePath());
    }

    void missingHelpPageIsReported()
    {
        ScriptedPrompter scripted;
        setPrompter(&scripted);
        // No 4711.html was written, so openHelp fails without calling the opener and reports
        // through the installed prompter with one message naming the file.
        QVERIFY(!openHelp(4711));
        QVERIFY(opened.isEmpty());
        QCOMPARE(scripted.messages().size(), 1);
        QVERIFY(scripted.messages().first().contains(QStringLiteral("4711.html")));
    }

    void inputBox()
    {
        whenModal([](QWidget *w) {
            auto *edit = w->findChild<QLineEdit *>();
            // Selecting all first makes the typed text replace the proposed "alt"; the umlauts go
            // in through insert.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("Gr"));
            edit->insert(QStringLiteral("üße"));
            buttonCaptioned(w, QStringLiteral("OK"))->click();
        });
        QCOMPARE(qt.inputBox(QStringLiteral("Titel"), QStringLiteral("Name:"), QStringLiteral("alt")), QStringLiteral("Grüße"));
        whenModal([](QWidget *w) { buttonCaptioned(w, QStringLiteral("Abbrechen"))->click(); });
        // Cancel gives no value rather than an empty string.
        QVERIFY(!qt.inputBox(QStringLiteral("Titel"), QStringLiteral("Name:"), QStringLiteral("alt")).has_value());
    }

    void taskDialogReturnsRadio()
    {
        TaskDialogRequest r;
        r.title = QStringLiteral("Highlighter");
        r.instruction = QStringLiteral("Welcher Highlighter?");
        r.radioButtons = {QStringLiteral("C"), QStringLiteral("Pascal"), QStringLiteral("Perl")};
        // The default Pascal is overridden by clicking Perl; radio indices count from 0, so Perl
        // is 2.
        r.defaultRadio = 1;
        QString title;
        whenModal([&](QWidget *w) {
            title = w->windowTitle();
            for (QRadioButton *rb : w->findChildren<QRadioButton *>())
                if (rb->text() == QLatin1String("Perl"))
                    rb->click();
            buttonCaptioned(w, QStringLiteral("OK"))->click();
        });
        const TaskDialogResult res = qt.taskDialog(r);
        QCOMPARE(title, r.title);
        QVERIFY(res.accepted);
        QCOMPARE(res.radio, 2);
        whenModal([](QWidget *w) { buttonCaptioned(w, QStringLiteral("Abbrechen"))->click(); });
        QVERIFY(!qt.taskDialog(r).accepted);
    }

    void saveDialogWritesBackFilterAndAddsSuffix()
    {
        FileDialogRequest r;
        r.title = QStringLiteral("Speichern unter");
        r.filters = {QStringLiteral("Alles (*.*)"), QStringLiteral("Text (*.txt;*.text)")};
        r.directory = home->path();
        r.fileName = QStringLiteral("vorschlag");
        r.defaultSuffix = QStringLiteral("txt");
        QString title, proposed;
        whenModal([&](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            title = dlg->windowTitle();
            auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            proposed = name->text();
            // The dialog knows the filter in Qt's form, with blanks between the patterns instead
            // of the request's semicolons.
            dlg->selectNameFilter(QStringLiteral("Text (*.txt *.text)"));
            name->setText(QStringLiteral("neu"));
            static_cast<QDialog *>(dlg)->accept(); // QFileDialog::accept, as the button does
        });
        const QString chosen = qt.saveFile(r);
        QCOMPARE(title, r.title);
        QCOMPARE(proposed, QStringLiteral("vorschlag"));
        // The typed "neu" gets the default suffix txt in the requested folder. The chosen filter's
        // index, 1 for the second, is written back into the request.
        QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("neu.txt"));
        QCOMPARE(QFileInfo(chosen).absolutePath(), QFileInfo(home->path()).absoluteFilePath());
        QCOMPARE(r.filterIndex, 1);
    }

    void colourAndFontChoosers()
    {
        whenModal([](QWidget *w) {
            auto *dlg = qobject_cast<QColorDialog *>(w);
            // Colour values are 0x00BBGGRR: 0x0000FFFF has red and green at FF and blue at 0,
            // which is yellow; the chosen 12,34,56 comes back as 0x00563412.
            QCOMPARE(dlg->currentColor(), QColor(255, 255, 0)); // the initial 0x0000FFFF
            dlg->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dlg->accept();
        });
        QCOMPARE(qt.chooseColor(0x0000FFFFu), std::optional<quint32>(0x00563412u));
        whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        QVERIFY(!qt.chooseColor(0).has_value());

        FontChoice initial;
        initial.family = QApplication::font().family();
        initial.size = 11;
        whenModal([](QWidget *w) {
            auto *dlg = qobject_cast<QFontDialog *>(w);
            QFont f = dlg->currentFont();
            f.setPointSize(14);
            dlg->setCurrentFont(f);
            dlg->accept();
        });
        const auto chosen = qt.chooseFont(initial);
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->size, 14);
        // Only the size changed in the dialog, so the family comes back as given.
        QCOMPARE(chosen->family, initial.family);
        whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        QVERIFY(!qt.chooseFont(initial).has_value());
    }

    void fileFilters_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // *.* becomes *, semicolons become blanks, and the Name|patterns form is rewritten as Name
        // (patterns); text without patterns is left alone.
        QTest::newRow("everything") << "Alles (*.*)" << "Alles (*)";
        QTest::newRow("semicolons") << "Pascal (*.pas;*.pp)" << "Pascal (*.pas *.pp)";
        QTest::newRow("bar form") << "HTML|*.htm;*.html" << "HTML (*.htm *.html)";
        QTest::newRow("no patterns") << "Nur Text" << "Nur Text";
    }
    void fileFilters()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(qtFileFilter(in), out);
    }

    void colourValues_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red") << 0x000000FFu << QColor(255, 0, 0);
        QTest::newRow("blue") << 0x00FF0000u << QColor(0, 0, 255);
        QTest::newRow("yellow") << 0x0000FFFFu << QColor(255, 255, 0);
        // 0xFF000005 holds no red, green and blue; it stands for the palette's Base colour.
        QTest::newRow("window background") << 0xFF000005u << QApplication::palette().color(QPalette::Base);
    }
    void colourValues()
    {
        QFETCH(quint32, value);
        QFETCH(QColor, color);
        QCOMPARE(colorFromValue(value), color);
        // The palette row is converted one way only.
        if (!(value & 0xFF000000u))
            QCOMPARE(valueFromColor(color), value);
    }
};

QTEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
