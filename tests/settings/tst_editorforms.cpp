#include "support/scriptedprompter.h"
#include "settings/checklistbox.h"
#include "settings/colorbutton.h"
#include "settings/editoroptionsapply.h"
#include "settings/editorsettings.h"
#include "settings/radiogroup.h"
#include "settings/editorsettingsdialog.h"
#include "settings/editorfinetuningdialog.h"
#include "support/modaldialogs.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
// Types into a field and leaves it by focusing the next one, as a user would.
void typeAndLeave(QLineEdit *field, QWidget *next, const QString &text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    next->setFocus();
}
} // namespace

class TestEditorForms : public QObject {
    Q_OBJECT
private:
    ScriptedPrompter prompts;

private slots:
    void init()
    {
        editorSettings() = EditorSettings();
        prompts.clear();
        setPrompter(&prompts);
    }
    void cleanup() { setPrompter(nullptr); }

    void settingsFormShowsEveryControl()
    {
        auto *form = new EditorSettingsDialog;
        QCOMPARE(form->windowTitle(), QStringLiteral("Editor Einstellungen"));
        QVERIFY(!form->isModal());
        const std::pair<const char *, const char *> checks[] = {
            {"horizscrollbar", "Horizontaler Scollbalken"}, {"vertscrollbar", "Vertikaler Scollbalken"},
            {"wortumbruch", "Wortumbruch"}, {"onlyread", "Nur Lesen"}, {"overwriteallowed", "Rückfrage beim Speichern"},
            {"dokatstart", "&Dokument beim Start erstellen"}, {"leftrand", "Kein &Linker Rand"},
            {"selectionassearch", "Selektion ist Suchtext"}, {"kommentareinruecken", "Kommentare mit Einrücken"},
            {"klammernineineZeile", "Nur C-Stil : Klammern in eigene Zeile"},
            {"rundeklammern", "Nur C-Stil : Aurch runde Klammern einrücken"}, {"hauptpalette", "Haupt Tool Palette"},
            {"editorpalette", "Editor Tool Palette"}, {"keineerweiterung", "Keine Defaulterweiterung"},
            {"Highlightersuchpalette", "Highligther/Such Palette"}, {"Struktereinruecken", "Mit Strukter zum einrücken"}};
        for (const auto &[name, caption] : checks) {
            auto *c = form->findChild<QCheckBox *>(QLatin1String(name));
            QVERIFY2(c, name);
            QCOMPARE(c->text(), QString::fromUtf8(caption));
        }
        for (const char *name : {"tabweite", "rand", "autosave", "extralinespacing"})
            QVERIFY2(form->findChild<QLineEdit *>(QLatin1String(name)), name);
        QCOMPARE(form->findChild<QLineEdit *>("tabweite")->text(), QStringLiteral("4"));
        QCOMPARE(form->findChild<QLineEdit *>("rand")->text(), QStringLiteral("80"));
        QCOMPARE(form->findChild<RadioGroup *>("backup")->itemIndex(), 1);
        QCOMPARE(form->findChild<RadioGroup *>("highlighterwahl")->itemIndex(), 0);
        QCOMPARE(form->findChild<ColorButton *>("farbe")->text(), QStringLiteral("Hintergrund"));
        QCOMPARE(form->findChild<ColorButton *>("Aktivline")->value(), 0x0000FFFFu);
        QVERIFY(form->findChild<QCheckBox *>("hauptpalette")->isChecked());
        QVERIFY(!form->findChild<QCheckBox *>("wortumbruch")->isChecked());
        delete form;
    }

    void tabWidthClampedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("too small") << "1" << "2";
        QTest::newRow("too large") << "25" << "20";
        QTest::newRow("in range") << "8" << "8";
        QTest::newRow("emptied") << "" << "2";
    }
    void tabWidthClampedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        EditorSettingsDialog form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *tab = form.findChild<QLineEdit *>("tabweite");
        typeAndLeave(tab, form.findChild<QLineEdit *>("rand"), typed);
        QCOMPARE(tab->text(), shown);
    }

    void numberFieldsTakeThreeCharacters()
    {
        EditorSettingsDialog form;
        for (const char *name : {"tabweite", "rand", "extralinespacing"}) {
            auto *e = form.findChild<QLineEdit *>(QLatin1String(name));
            e->clear();
            QTest::keyClicks(e, QStringLiteral("12345"));
            QCOMPARE(e->text(), QStringLiteral("123"));
        }
        // Letters do not get in.
        auto *rand = form.findChild<QLineEdit *>("rand");
        rand->clear();
        QTest::keyClicks(rand, QStringLiteral("7a"));
        QCOMPARE(rand->text(), QStringLiteral("7"));
    }

    void okStoresSettingsAndCloses()
    {
        QPointer<EditorSettingsDialog> form = new EditorSettingsDialog;
        form->show();
        QSignalSpy applied(form.data(), &EditorSettingsDialog::applied);
        form->findChild<QLineEdit *>("rand")->setText(QStringLiteral("100"));
        form->findChild<QLineEdit *>("autosave")->setText(QStringLiteral("5"));
        form->findChild<QLineEdit *>("tabweite")->setText(QStringLiteral("30")); // never left: OK clamps too
        form->findChild<RadioGroup *>("backup")->setItemIndex(2);
        form->findChild<RadioGroup *>("highlighterwahl")->setItemIndex(1);
        form->findChild<QCheckBox *>("hauptpalette")->setChecked(false);
        form->findChild<QCheckBox *>("wortumbruch")->setChecked(true);
        form->findChild<QCheckBox *>("Struktereinruecken")->setChecked(true);
        prompts.answerColor(0x00123456u);
        form->findChild<ColorButton *>("farbe")->click();
        prompts.answerColor(std::nullopt); // cancelled: the colour stays
        form->findChild<ColorButton *>("Aktivline")->click();
        buttonCaptioned(form, QStringLiteral("OK"))->click();

        QCOMPARE(applied.count(), 1);
        const EditorSettings &s = editorSettings();
        QCOMPARE(s.rand, 100);
        QCOMPARE(s.autosave, 5);
        QCOMPARE(s.tabWidth, 20);
        QCOMPARE(s.backup, 2);
        QCOMPARE(s.highlighterwahl, 1);
        QVERIFY(!s.haupttoolpalette);
        QVERIFY(s.wordwrap);
        QVERIFY(s.strukterEinruecken);
        QCOMPARE(quint32(s.farbe), 0x00123456u);
        QCOMPARE(s.aktivelineFarbe, 0x0000FFFF);
        QTRY_VERIFY(form.isNull()); // deleted itself on close
    }

    void cancelChangesNothing()
    {
        QPointer<EditorSettingsDialog> form = new EditorSettingsDialog;
        form->show();
        QSignalSpy applied(form.data(), &EditorSettingsDialog::applied);
        form->findChild<QLineEdit *>("rand")->setText(QStringLiteral("100"));
        buttonCaptioned(form, QStringLiteral("Abbrechen"))->click();
        QCOMPARE(applied.count(), 0);
        QCOMPARE(editorSettings().rand, 80);
        QTRY_VERIFY(form.isNull());
    }

    void fineTuningRoundTripKeepsEveryBit_data()
    {
        QTest::addColumn<quint32>("set");
        QTest::newRow("default") << 59755005u;
        QTest::newRow("none") << 0u;
        QTest::newRow("all 27") << 0x07FFFFFFu;
        QTest::newRow("alternate") << 0x05555555u;
        QTest::newRow("other alternate") << 0x02AAAAAAu;
    }
    void fineTuningRoundTripKeepsEveryBit()
    {
        QFETCH(quint32, set);
        editorSettings().editOptions = set;
        QTimer::singleShot(0, [] {
            auto *form = qobject_cast<EditorFineTuningDialog *>(QApplication::activeModalWidget());
            QVERIFY(form);
            buttonCaptioned(form, QStringLiteral("OK"))->click();
        });
        QCOMPARE(EditorFineTuningDialog::execute(), set);
        QCOMPARE(editorSettings().editOptions, set);
    }

    void fineTuningTicksMatchBits()
    {
        EditorFineTuningDialog form(59755005u);
        QCOMPARE(form.windowTitle(), QStringLiteral("Editor Feineinstellungen"));
        auto *ropt = form.findChild<CheckListBox *>("ropt");
        QCOMPARE(ropt->count(), 27);
        for (int i = 0; i < 27; ++i) {
            QCOMPARE(ropt->item(i)->text(), editorOptionCaption(i));
            QCOMPARE(ropt->isChecked(i), bool((59755005u >> i) & 1u));
        }
        QCOMPARE(ropt->item(17)->text(), QStringLiteral("Positionieren nach EOL möglich"));
        // Ticking one item changes exactly its bit.
        ropt->setChecked(1, true);
        ropt->setChecked(0, false);
        QCOMPARE(form.options(), (59755005u | 2u) & ~1u);
    }

    void fineTuningCancelKeepsSet()
    {
        editorSettings().editOptions = 123u;
        QTimer::singleShot(0, [] {
            auto *form = QApplication::activeModalWidget();
            QVERIFY(form);
            form->findChild<CheckListBox *>("ropt")->setChecked(20, true);
            buttonCaptioned(form, QStringLiteral("Abbrechen"))->click();
        });
        QCOMPARE(EditorFineTuningDialog::execute(), 123u);
        QCOMPARE(editorSettings().editOptions, 123u);
    }

    // Options that switch a property of the component: on and off each give the expected state.
    void optionSwitches_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("message");
        QTest::addColumn<long>("whenOn");
        QTest::addColumn<long>("whenOff");
        using B = QsciScintillaBase;
        QTest::newRow("auto indent") << int(eoAutoIndent) << int(B::SCI_GETINDENT) << 0L << 0L; // checked below
        QTest::newRow("scroll width") << int(eoAutoSizeMaxScrollWidth) << int(B::SCI_GETSCROLLWIDTHTRACKING) << 1L << 0L;
        QTest::newRow("keep caret x") << int(eoKeepCaretX) << int(B::SCI_GETCARETSTICKY) << long(B::SC_CARETSTICKY_ON)
                                      << long(B::SC_CARETSTICKY_OFF);
        QTest::newRow("no caret") << int(eoNoCaret) << int(B::SCI_GETCARETSTYLE) << long(B::CARETSTYLE_INVISIBLE)
                                  << long(B::CARETSTYLE_LINE);
        QTest::newRow("past end of file") << int(eoScrollPastEof) << int(B::SCI_GETENDATLASTLINE) << 0L << 1L;
        QTest::newRow("past end of line") << int(eoScrollPastEol) << int(B::SCI_GETVIRTUALSPACEOPTIONS)
                                          << long(B::SCVS_RECTANGULARSELECTION | B::SCVS_USERACCESSIBLE)
                                          << long(B::SCVS_RECTANGULARSELECTION);
        QTest::newRow("special chars") << int(eoShowSpecialChars) << int(B::SCI_GETVIEWWS) << long(B::SCWS_VISIBLEALWAYS)
                                       << long(B::SCWS_INVISIBLE);
        QTest::newRow("smart tab delete") << int(eoSmartTabDelete) << int(B::SCI_GETBACKSPACEUNINDENTS) << 1L << 0L;
        QTest::newRow("tab indent") << int(eoTabIndent) << int(B::SCI_GETTABINDENTS) << 1L << 0L;
        QTest::newRow("tabs to spaces") << int(eoTabsToSpaces) << int(B::SCI_GETUSETABS) << 0L << 1L;
    }
    void optionSwitches()
    {
        QFETCH(int, bit);
        QFETCH(int, message);
        QFETCH(long, whenOn);
        QFETCH(long, whenOff);
        QsciScintilla e;
        const quint32 others = 59755005u & ~(1u << bit);
        applyEditorOptions(&e, others | (1u << bit));
        if (bit == eoAutoIndent)
            QVERIFY(e.autoIndent());
        else
            QCOMPARE(e.SendScintilla(message), whenOn);
        applyEditorOptions(&e, others);
        if (bit == eoAutoIndent)
            QVERIFY(!e.autoIndent());
        else
            QCOMPARE(e.SendScintilla(message), whenOff);
    }

    void homeKeyGoesToFirstNonBlankWhenEnhanced_data()
    {
        QTest::addColumn<bool>("enhanced");
        QTest::addColumn<int>("column");
        QTest::newRow("enhanced") << true << 4;
        QTest::newRow("plain") << false << 0;
    }
    void homeKeyGoesToFirstNonBlankWhenEnhanced()
    {
        QFETCH(bool, enhanced);
        QFETCH(int, column);
        QsciScintilla e;
        applyEditorOptions(&e, enhanced ? 0u : (1u << eoEnhanceHomeKey)); // start from the other state
        applyEditorOptions(&e, enhanced ? (1u << eoEnhanceHomeKey) : 0u);
        e.setText(QStringLiteral("    text"));
        e.setCursorPosition(0, 8);
        QTest::keyClick(&e, Qt::Key_Home);
        int line = 0, index = 0;
        e.getCursorPosition(&line, &index);
        QCOMPARE(index, column);
    }

    void undoGrouping_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("afterUndo");
        QTest::newRow("grouped") << true << "";
        QTest::newRow("each key") << false << "ab";
    }
    void undoGrouping()
    {
        QFETCH(bool, grouped);
        QFETCH(QString, afterUndo);
        QsciScintilla e;
        applyEditorOptions(&e, grouped ? (1u << eoGroupUndo) : 0u);
        QTest::keyClicks(&e, QStringLiteral("abc"));
        QCOMPARE(e.text(), QStringLiteral("abc"));
        e.undo();
        QCOMPARE(e.text(), afterUndo);
    }

    void dropsFollowTheDragOptions_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<bool>("files");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("text, text drops on") << (1u << eoDragDropEditing) << false << true;
        QTest::newRow("text, text drops off") << (1u << eoDropFiles) << false << false;
        QTest::newRow("files, file drops on") << (1u << eoDropFiles) << true << true;
        QTest::newRow("files, file drops off") << (1u << eoDragDropEditing) << true << false;
    }
    void dropsFollowTheDragOptions()
    {
        QFETCH(quint32, options);
        QFETCH(bool, files);
        QFETCH(bool, accepted);
        QsciScintilla e;
        applyEditorOptions(&e, options);
        QMimeData mime;
        if (files)
            mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))});
        else
            mime.setText(QStringLiteral("text"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(e.viewport(), &enter);
        QCOMPARE(enter.isAccepted(), accepted);
    }

    void rightClickMovesCaretWhenAsked_data()
    {
        QTest::addColumn<bool>("moves");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void rightClickMovesCaretWhenAsked()
    {
        QFETCH(bool, moves);
        QsciScintilla e;
        e.setContextMenuPolicy(Qt::NoContextMenu);
        e.resize(400, 200);
        e.setText(QStringLiteral("erste Zeile\nzweite Zeile\n"));
        e.setCursorPosition(0, 0);
        applyEditorOptions(&e, moves ? (1u << eoRightMouseMovesCursor) : 0u);
        const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1) + 3;
        const QPoint at(int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos)),
                        int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, pos)) + 2);
        QTest::mousePress(e.viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(e.viewport(), Qt::RightButton, Qt::NoModifier, at);
        int line = 0, index = 0;
        e.getCursorPosition(&line, &index);
        QCOMPARE(line, moves ? 1 : 0);
    }

    void altDragSelectsColumnsOnlyWithTheOption_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void altDragSelectsColumnsOnlyWithTheOption()
    {
        QFETCH(bool, on);
        QsciScintilla e;
        e.resize(400, 200);
        e.setText(QStringLiteral("erste Zeile\nzweite Zeile\ndritte Zeile\n"));
        applyEditorOptions(&e, on ? (1u << eoAltSetsColumnMode) : 0u);
        auto point = [&e](int line, int col) {
            const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) + col;
            return QPoint(int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos)),
                          int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, pos)) + 2);
        };
        QTest::mousePress(e.viewport(), Qt::LeftButton, Qt::AltModifier, point(0, 1));
        QTest::mouseMove(e.viewport(), point(2, 4));
        QTest::mouseRelease(e.viewport(), Qt::LeftButton, Qt::AltModifier, point(2, 4));
        QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0, on);
    }

    void trimmingIsTheSavesJob()
    {
        QVERIFY(trimsTrailingSpaces(1u << eoTrimTrailingSpaces));
        QVERIFY(!trimsTrailingSpaces(59755005u));
    }
};

QTEST_MAIN(TestEditorForms)
#include "tst_editorforms.moc"
