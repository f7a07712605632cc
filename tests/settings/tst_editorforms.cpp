/*
 * Tests the editor settings dialog and the fine-tuning dialog. For the settings dialog it checks
 * the controls and captions shown, the limits on the number fields, that OK stores into the global
 * editorSettings() and emits applied, and that Cancel changes nothing. For the fine-tuning dialog
 * it checks how 27 check items map onto the bits of editOptions. init resets editorSettings() to
 * defaults and installs a ScriptedPrompter that answers colour choosers; cleanup removes it again.
 * Modal runs of the fine-tuning dialog are answered from zero-delay timers, which fire inside
 * execute's event loop.
 */
#include "support/scriptedprompter.h"
#include "settings/checklistbox.h"
#include "settings/colorbutton.h"
#include "settings/editorsettings.h"
#include "settings/radiogroup.h"
#include "settings/editorsettingsdialog.h"
#include "settings/editorfinetuningdialog.h"
#include "support/modaldialogs.h"

#include <QCheckBox>
#include <QLineEdit>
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
    // Selecting all first makes the typed text replace the old value. Typing an empty string sends
    // no keys, so Delete is needed to clear the selection.
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    // Moving focus to the next field is the leave step that triggers the clamping checked by the
    // tab-width cases.
    next->setFocus();
}
} // namespace

class TestEditorForms : public QObject {
    Q_OBJECT
private:
    // Colour answers queued with answerColor are consumed in order, one per ColorButton click.
    ScriptedPrompter prompts;

private slots:
    void init()
    {
        // Resetting to defaults lets each case rely on starting values such as tabweite 4 and rand
        // 80.
        editorSettings() = EditorSettings();
        prompts.clear();
        setPrompter(&prompts);
    }
    void cleanup() { setPrompter(nullptr); }

    void settingsFormShowsEveryControl()
    {
        // Built on the heap and deleted at the end. The form is not modal, and the object names
        // and captions are compared exactly as they stand.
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
        // The rows show that the tab width is kept between 2 and 20: 1 becomes 2, 25 becomes 20, 8
        // stays, and an emptied field becomes 2.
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
        // The form is shown and made active so that the focus changes in typeAndLeave take effect.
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
        // Each number field keeps at most three characters, so "12345" is cut to "123".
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
        // A QPointer becomes null when the form deletes itself, which the final check relies on.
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
        // Queued before the click that opens the chooser. The first colour button receives
        // 0x00123456; the second receives a cancel and keeps its value.
        prompts.answerColor(0x00123456u);
        form->findChild<ColorButton *>("farbe")->click();
        prompts.answerColor(std::nullopt); // cancelled: the colour stays
        form->findChild<ColorButton *>("Aktivline")->click();
        buttonCaptioned(form, QStringLiteral("OK"))->click();

        QCOMPARE(applied.count(), 1);
        const EditorSettings &s = editorSettings();
        QCOMPARE(s.rand, 100);
        QCOMPARE(s.autosave, 5);
        // 30 was typed, but OK clamps it to 20 even though the field was never left.
        QCOMPARE(s.tabWidth, 20);
        QCOMPARE(s.backup, 2);
        QCOMPARE(s.highlighterMode, 1);
        QVERIFY(!s.mainToolBar);
        QVERIFY(s.wordwrap);
        QVERIFY(s.structureIndent);
        QCOMPARE(quint32(s.backgroundColour), 0x00123456u);
        QCOMPARE(s.caretLineColour, 0x0000FFFF);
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
        // rand remains the default 80, and applied was never emitted.
        QCOMPARE(editorSettings().rand, 80);
        QTRY_VERIFY(form.isNull());
    }

    void fineTuningRoundTripKeepsEveryBit_data()
    {
        QTest::addColumn<quint32>("set");
        // The rows cover no bits, all 27 low bits and two alternating patterns. 0x05555555 |
        // 0x02AAAAAA equals 0x07FFFFFF, so every bit is tried both set and clear.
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
        // The zero-delay timer runs inside execute's modal loop. It clicks OK, and execute returns
        // the options and stores them in editorSettings().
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
        // Item i is ticked exactly when bit i of the value is set.
        for (int i = 0; i < 27; ++i) {
            QCOMPARE(ropt->item(i)->text(), editorOptionCaption(i));
            QCOMPARE(ropt->isChecked(i), bool((59755005u >> i) & 1u));
        }
        QCOMPARE(ropt->item(17)->text(), QStringLiteral("Positionieren nach EOL möglich"));
        // Ticking one item changes exactly its bit.
        ropt->setChecked(1, true);
        ropt->setChecked(0, false);
        // Ticking item 1 sets bit value 2, and unticking item 0 clears bit value 1, so options()
        // is (v | 2) & ~1.
        QCOMPARE(form.options(), (59755005u | 2u) & ~1u);
    }

    void fineTuningCancelKeepsSet()
    {
        editorSettings().editOptions = 123u;
        QTimer::singleShot(0, [] {
            auto *form = QApplication::activeModalWidget();
            QVERIFY(form);
            // Item 20 is ticked before Abbrechen, so the unchanged 123 proves that the cancel
            // discards the tick.
            form->findChild<CheckListBox *>("ropt")->setChecked(20, true);
            buttonCaptioned(form, QStringLiteral("Abbrechen"))->click();
        });
        QCOMPARE(EditorFineTuningDialog::execute(), 123u);
        QCOMPARE(editorSettings().editOptions, 123u);
    }
};

QTEST_MAIN(TestEditorForms)
#include "tst_editorforms.moc"
