/*
 * Tests how form state is kept in the settings ini file. Every control kind in Dlg must round-trip
 * through saveFormState and loadFormState, under a section named from the widget's object name.
 * Missing sections or keys leave controls as they are. A damaged file is restored from its .bak
 * copy, and a failed save leaves the file untouched. Window geometry is saved and clamped to the
 * screen on load. init points folders() at a fresh TestHome and creates the settings folder, while
 * a ScriptedPrompter collects the messages the code shows.
 */
#include "platform/inifile.h"
#include "support/scriptedprompter.h"
#include "settings/checklistbox.h"
#include "settings/folders.h"
#include "settings/formstate.h"
#include "settings/radiogroup.h"
#include "settings/windowposition.h"
#include "support/testfiles.h"
#include "support/testhome.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A dialog with one control of every kind the persistence knows, some inside a group box.
struct Dlg : QWidget {
    // Controls created here live directly on the form. path, check and menuItem are made in the
    // constructor instead, because they belong to the group box or the menu.
    QSpinBox *spin = new QSpinBox(this);
    QDoubleSpinBox *dspin = new QDoubleSpinBox(this);
    QLineEdit *edit = new QLineEdit(this);
    QLineEdit *path;
    QComboBox *cbx = new QComboBox(this);
    QComboBox *ecbx = new QComboBox(this);
    QCheckBox *check;
    RadioGroup *radio = new RadioGroup(QStringLiteral("R"), {"a", "b", "c"}, this);
    QListWidget *list = new QListWidget(this);
    CheckListBox *checks = new CheckListBox(this);
    QAction *menuItem;
    QDateTimeEdit *when = new QDateTimeEdit(this);
    QSlider *slider = new QSlider(this);
    QPlainTextEdit *memo = new QPlainTextEdit(this);

    explicit Dlg(const QString &name)
    {
        setObjectName(name);
        auto *group = new QGroupBox(this);
        path = new QLineEdit(group);
        // The pathEdit property marks this line edit as a path field for the persistence code.
        path->setProperty("pathEdit", true);
        check = new QCheckBox(group);
        auto *menu = new QMenu(this);
        menuItem = menu->addAction(QStringLiteral("Punkt"));
        menuItem->setCheckable(true);
        spin->setRange(0, 1000);
        dspin->setRange(-100, 100);
        cbx->addItems({"eins", "zwei", "drei"});
        ecbx->setEditable(true);
        ecbx->addItems({"x", "y"});
        list->addItems({"l0", "l1", "l2"});
        for (const char *t : {"c0", "c1", "c2"})
            checks->addCheckItem(QLatin1String(t));
        slider->setRange(0, 50);
        // The object names become the ini keys, so they are set only after every control exists.
        const std::pair<QObject *, const char *> names[] = {
            {spin, "spin"}, {dspin, "dspin"}, {edit, "edit"}, {path, "path"}, {cbx, "cbx"}, {ecbx, "ecbx"},
            {check, "check"}, {radio, "radio"}, {list, "list"}, {checks, "checks"}, {menuItem, "menuItem"},
            {when, "when"}, {slider, "slider"}, {memo, "memo"}, {group, "group"}};
        for (const auto &[o, n] : names)
            o->setObjectName(QLatin1String(n));
    }
};
} // namespace

class TestFormState : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    ScriptedPrompter prompts;

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        const Folders f = Folders::resolve(home->path() + "/prog", QStringLiteral("quillon"));
        setFolders(f);
        QDir().mkpath(f.settings);
        prompts.clear();
        setPrompter(&prompts);
    }
    void cleanup()
    {
        setPrompter(nullptr);
        home.reset();
    }

    void keysAndSection()
    {
        // Saved under section "Dlg": the part from the underscore on is dropped, as the checks
        // below show.
        Dlg d(QStringLiteral("Dlg_2"));
        d.cbx->setCurrentIndex(1);
        QVERIFY(saveFormState(&d));
        const IniFile ini(folders().settingsFile);
        QVERIFY(!ini.sectionExists("Dlg_2"));
        // SektionVorhanden marks a written section. Check/WroteSuccesful marks a complete write of
        // the file.
        QCOMPARE(ini.readString("Dlg", "SektionVorhanden"), QStringLiteral("1"));
        QCOMPARE(ini.readString("Check", "WroteSuccesful"), QStringLiteral("1"));
        QCOMPARE(ini.readString("Dlg", "cbx"), QStringLiteral("zwei"));
        QCOMPARE(ini.readString("Dlg", "cbxI"), QStringLiteral("1"));
        // A check list stores its item count, then one key per item, such as checks2 for the
        // third.
        QCOMPARE(ini.readString("Dlg", "checks"), QStringLiteral("3"));
        QVERIFY(ini.valueExists("Dlg", "checks2"));
        // The plain-text editor and the group box are not stored at all.
        QVERIFY(!ini.valueExists("Dlg", "memo"));
        QVERIFY(!ini.valueExists("Dlg", "group"));
        // Qt's inner parts of spin and combo boxes are not controls of the form.
        for (const QString &k : ini.keys("Dlg"))
            QVERIFY2(!k.startsWith("qt_") && !k.isEmpty(), qPrintable(k));
    }

    void everyKindRoundTrips()
    {
        const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7));
        {
            Dlg d(QStringLiteral("Rund"));
            d.spin->setValue(321);
            d.dspin->setValue(-2.5);
            d.edit->setText(QStringLiteral("Grüße = x"));
            d.path->setText(QStringLiteral("/tmp/ä b"));
            d.cbx->setCurrentIndex(2);
            d.ecbx->setEditText(QStringLiteral("frei"));
            d.check->setChecked(true);
            d.radio->setItemIndex(2);
            d.list->setCurrentRow(1);
            d.checks->setChecked(0, true);
            d.checks->setChecked(2, true);
            d.menuItem->setChecked(true);
            d.when->setDateTime(when);
            d.slider->setValue(17);
            d.memo->setPlainText(QStringLiteral("nicht gespeichert"));
            QVERIFY(saveFormState(&d));
        }
        // "Rund_7" reads the section "Rund" written by the first form.
        Dlg d(QStringLiteral("Rund_7"));
        QVERIFY(loadFormState(&d));
        QCOMPARE(d.spin->value(), 321);
        QCOMPARE(d.dspin->value(), -2.5);
        QCOMPARE(d.edit->text(), QStringLiteral("Grüße = x"));
        QCOMPARE(d.path->text(), QStringLiteral("/tmp/ä b"));
        QCOMPARE(d.cbx->currentIndex(), 2);
        QCOMPARE(d.ecbx->currentText(), QStringLiteral("frei"));
        QVERIFY(d.check->isChecked());
        QCOMPARE(d.radio->itemIndex(), 2);
        QCOMPARE(d.list->currentRow(), 1);
        QVERIFY(d.checks->isChecked(0));
        QVERIFY(!d.checks->isChecked(1));
        QVERIFY(d.checks->isChecked(2));
        QVERIFY(d.menuItem->isChecked());
        QCOMPARE(d.when->dateTime(), when);
        QCOMPARE(d.slider->value(), 17);
        // The memo is not persisted, so it stays empty, and a clean round trip shows no message.
        QVERIFY(d.memo->toPlainText().isEmpty());
        QVERIFY(prompts.messages().isEmpty());
    }

    void missingSectionOrKeysKeepCurrentValues()
    {
        Dlg d(QStringLiteral("Neu"));
        d.spin->setValue(5);
        // Without a section, load reports false and the spin box keeps 5.
        QVERIFY(!loadFormState(&d));
        QCOMPARE(d.spin->value(), 5);

        IniFile ini(folders().settingsFile);
        ini.writeString("Neu", "SektionVorhanden", "1");
        ini.writeString("Neu", "edit", "gespeichert");
        ini.writeString("Neu", "checks", "2"); // fewer items stored than the list has now
        ini.writeString("Neu", "checks0", "1");
        ini.writeString("Neu", "checks2", "1");
        QVERIFY(ini.updateFile());
        d.checks->setChecked(2, false);
        QVERIFY(loadFormState(&d));
        QCOMPARE(d.spin->value(), 5);
        QCOMPARE(d.edit->text(), QStringLiteral("gespeichert"));
        QVERIFY(d.checks->isChecked(0));
        // Only indexes below the stored count of 2 are read, so checks2=1 is ignored and item 2
        // stays unticked.
        QVERIFY(!d.checks->isChecked(2));
    }

    void damagedFileIsRestoredFromBackup()
    {
        Dlg d(QStringLiteral("Dlg"));
        d.edit->setText(QStringLiteral("gut"));
        QVERIFY(saveFormState(&d));
        QVERIFY(loadFormState(&d)); // finds the mark and refreshes the .bak copy
        const QString bak = folders().settings + "quillon.bak";
        QVERIFY(QFile::exists(bak));

        // A write that lost its end: no mark, and the form's value changed.
        writeFile(folders().settingsFile, "[Dlg]\nSektionVorhanden=1\nedit=kaputt\n");

        // The damaged file lacks the Check mark. Loading restores the .bak copy, reports it once,
        // naming the file, and keeps the damaged text as a .defekt copy.
        Dlg fresh(QStringLiteral("Dlg"));
        QVERIFY(loadFormState(&fresh));
        QCOMPARE(fresh.edit->text(), QStringLiteral("gut"));
        QCOMPARE(IniFile(folders().settingsFile).readString("Dlg", "edit"), QStringLiteral("gut"));
        QCOMPARE(prompts.messages().size(), 1);
        QVERIFY(prompts.messages().first().contains(QDir::toNativeSeparators(folders().settingsFile)));
        QVERIFY(readFile(folders().settingsFile + ".defekt").contains("kaputt"));
    }

    void failedSaveWritesNothing()
    {
        Dlg d(QStringLiteral("Dlg"));
        const QByteArray before = "[Andere]\na=1\n";
        writeFile(folders().settingsFile, before);
        // Making the file read-only makes the save fail. Write permission is restored before the
        // file is read back.
        QFile::setPermissions(folders().settingsFile, QFileDevice::ReadOwner);
        QVERIFY(!saveFormState(&d));
        QFile::setPermissions(folders().settingsFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readFile(folders().settingsFile), before);
        QCOMPARE(prompts.messages().size(), 1);
        QVERIFY(prompts.messages().first().contains(QDir::toNativeSeparators(folders().settingsFile)));
    }

    void windowPositionSavedAndClampedToTheScreen()
    {
        QWidget w;
        w.setObjectName(QStringLiteral("MainForm"));
        w.resize(300, 200);
        w.move(40, 50);
        // An empty result means the position was saved without error.
        QVERIFY(saveWindowPosition(&w).isEmpty());
        const IniFile ini(folders().settingsFile);
        // Only these four keys are written, in this order.
        QCOMPARE(ini.keys("MainForm"), QStringList({"Width", "Height", "Left", "Top"}));
        QCOMPARE(ini.readInteger("MainForm", "Width", 0), 300);
        QCOMPARE(ini.readInteger("MainForm", "Left", 0), 40);

        IniFile big(folders().settingsFile);
        big.writeInteger("MainForm", "Width", 100000);
        big.writeInteger("MainForm", "Height", 100000);
        big.writeInteger("MainForm", "Left", -20);
        big.writeInteger("MainForm", "Top", 100000);
        QVERIFY(big.updateFile());
        QWidget other;
        loadWindowPosition(&other);
        const QSize screen = other.screen()->availableGeometry().size();
        // Size and position are clamped to the screen's available area. On a 1920x1080 area the
        // window becomes 1888x1048, Left -20 becomes 0, and Top 100000 becomes 1048.
        QCOMPARE(other.size(), screen - QSize(32, 32));
        QCOMPARE(other.pos(), QPoint(0, screen.height() - 32));
    }
};

QTEST_MAIN(TestFormState)
#include "tst_formstate.moc"
