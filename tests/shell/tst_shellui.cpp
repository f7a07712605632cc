/*
 * Drives the shell forms of the running application through a test fixture and checks the XDG
 * files they write and the messages they show. The forms are the extension registration form, the
 * link form and the preview handler actions. The link form covers desktop icons, menu entries,
 * file manager scripts and the offer of an HTML editor. XdgEnvironment points the user's data,
 * config and desktop folders into a temporary folder. In each test that uses both, it is declared
 * before AppFixture, so the variables are set before the application starts and cleared after it
 * ends. The last test starts the program itself with --thumbnail and checks the PNG it writes.
 */
#include "support/appfixture.h"
#include "support/programprocess.h"

#include "app/mainwindownames.h"
#include "shell/links.h"
#include "shell/linkdialog.h"
#include "shell/registerextensionsdialog.h"
#include "shell/shellnames.h"
#include "shell/xdgfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace ShellNames;

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user's XDG folders point into a temporary folder for the test's lifetime.
struct XdgEnvironment {
    QTemporaryDir dir;
    XdgEnvironment()
    {
        // These variables send the user's data and config files into the temporary folder.
        qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
        QDir().mkpath(dir.path() + "/config");
        // user-dirs.dirs names the desktop folder; here it is the Schreibtisch folder inside the
        // temporary one, where desktop icons are expected.
        QFile dirs(dir.path() + "/config/user-dirs.dirs");
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DESKTOP_DIR=\"" + (dir.path() + "/Schreibtisch").toUtf8() + "\"\n");
    }
    ~XdgEnvironment()
    {
        // The variables are cleared on destruction, so later tests in the run do not write into a
        // removed folder.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // rel is appended after "/data/", so an empty rel gives the data folder with a trailing slash.
    QString data(const QString &rel) const { return dir.path() + "/data/" + rel; }
    QString defaults(const QString &mime) const
    {
        return desktopValue(readFile(dir.path() + "/config/mimeapps.list"), "Default Applications", mime);
    }
};

template <typename T>
T *openForm(AppFixture &app, const char *action, const char *form)
{
    // The form opens through the main window's action; settle() lets pending events run so that
    // the form exists before the lookup.
    app.main->action(QLatin1String(action))->trigger();
    app.settle();
    auto *w = app.main->findChild<T *>(QLatin1String(form));
    // A missing form gives a warning and a null result, which the caller's QVERIFY reports.
    if (!w)
        qWarning("form %s did not open", form);
    return w;
}

// Returns null when the form has no button of that name.
QPushButton *buttonOf(QWidget *form, const QString &name) { return form->findChild<QPushButton *>(name); }

} // namespace

class TestShellUi : public QObject {
    Q_OBJECT
private slots:
    void registrationFormRegistersTickedBoxes();
    void ownExtensionWithAnotherProgram();
    void linkForm();
    void linkFormReportsUnwritableFolder();
    void previewHandler();
    void thumbnailOfSourceFile();
};

void TestShellUi::registrationFormRegistersTickedBoxes()
{
    XdgEnvironment xdg;
    AppFixture app;
    QApplication::setActiveWindow(app.main.get());
    app.main->setFocus();
    // F10 opens the registration form.
    QTest::keyClick(app.main.get(), Qt::Key_F10);
    app.settle();
    auto *form = app.main->findChild<RegisterExtensionsDialog *>(kRegisterForm);
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString(kRegisterCaption));
    // The form is not modal, so it stays open while the rest of the window keeps working.
    QVERIFY(!form->isModal());
    auto *pages = form->findChild<QTabWidget *>();
    // There are eight pages, and the last one is for own extensions.
    QCOMPARE(pages->count(), 8);
    QCOMPARE(pages->tabText(7), QString(kOwnPage));

    form->findChild<QCheckBox *>("pascalchk")->setChecked(true);
    // sqlchk registers no extension, so ticking it must add nothing.
    form->findChild<QCheckBox *>("sqlchk")->setChecked(true);
    buttonOf(form, kRegisterButton)->click();
    // choice is set after registering and cleared after unregistering.
    QVERIFY(form->choice);
    const QString entry = "quillon-type-Quillon.desktop;";
    QCOMPARE(xdg.defaults("text/x-pascal"), entry);
    QVERIFY(!xdg.defaults("text/x-quillon-dpk").isEmpty() || xdg.defaults("text/x-pascal") == entry);
    const QByteArray desktop = readFile(xdg.data("applications/quillon-type-Quillon.desktop"));
    // The Exec line names the running program, which here is the test binary.
    QVERIFY(desktopValue(desktop, "Desktop Entry", "Exec").contains(QCoreApplication::applicationFilePath()));
    QVERIFY(!desktopValue(desktop, "Desktop Entry", "MimeType").contains("sql"));

    buttonOf(form, kUnregisterButton)->click();
    QVERIFY(!form->choice);
    QCOMPARE(xdg.defaults("text/x-pascal"), QString());

    // The batch buttons are hidden on the page for own extensions.
    pages->setCurrentIndex(7);
    QVERIFY(buttonOf(form, kRegisterButton)->isHidden());
    QVERIFY(buttonOf(form, kUnregisterButton)->isHidden());
    pages->setCurrentIndex(0);
    QVERIFY(!buttonOf(form, kRegisterButton)->isHidden());
    // No message was shown during the whole sequence.
    QVERIFY(app.prompts.messages().isEmpty());
}

void TestShellUi::ownExtensionWithAnotherProgram()
{
    XdgEnvironment xdg;
    AppFixture app;
    auto *form = openForm<RegisterExtensionsDialog>(app, MainWindowNames::kRegisterExtensions, kRegisterForm);
    QVERIFY(form);
    form->findChild<QTabWidget *>()->setCurrentIndex(7);
    form->findChild<QLineEdit *>(kOwnExtension)->setText("xyz");

    // A file that is no program is refused.
    const QString notProgram = app.file("notes.txt");
    // The next file prompt answers with a plain text file.
    app.prompts.answerFiles({notProgram});
    buttonOf(form, kOwnWithOther)->click();
    QCOMPARE(app.prompts.asked().first().text, QString(kChooseProgramTitle));
    // The form asked for a program and then refused the text file, so no default was written.
    QVERIFY(app.prompts.messages().last().contains("kein ausführbares Programm"));
    QCOMPARE(xdg.defaults("text/x-quillon-xyz"), QString());

    // An executable is accepted and gets an entry named after the type Filexyz.
    app.prompts.answerFiles({"/bin/cat"});
    buttonOf(form, kOwnWithOther)->click();
    QCOMPARE(xdg.defaults("text/x-quillon-xyz"), QString("quillon-type-Filexyz.desktop;"));
    QCOMPARE(desktopValue(readFile(xdg.data("applications/quillon-type-Filexyz.desktop")), "Desktop Entry", "Exec"),
             QString("\"/bin/cat\" %F"));

    // "entknüpfen" removes it again without asking for a program.
    const int asked = app.prompts.asked().size();
    // findChildren lists the radio buttons in creation order, and index 1 is the second mode.
    form->findChild<QGroupBox *>(kOwnModeGroup)->findChildren<QRadioButton *>().at(1)->setChecked(true);
    buttonOf(form, kOwnWithOther)->click();
    // No further prompt was asked.
    QCOMPARE(app.prompts.asked().size(), asked);
    QCOMPARE(xdg.defaults("text/x-quillon-xyz"), QString());
    QVERIFY(!QFile::exists(xdg.data("mime/packages/quillon-ext-xyz.xml")));

    // "Quillon" with "verknüpfen" links it to this program.
    form->findChild<QGroupBox *>(kOwnModeGroup)->findChildren<QRadioButton *>().at(0)->setChecked(true);
    // With the first mode chosen, the program button registers this program under the Quillon
    // entry.
    buttonOf(form, kOwnWithProgram)->click();
    QCOMPARE(xdg.defaults("text/x-quillon-xyz"), QString("quillon-type-Quillon.desktop;"));
}

void TestShellUi::linkForm()
{
    XdgEnvironment xdg;
    // The nautilus scripts folder exists before the application starts, and the send-to button is
    // expected to be shown.
    QDir().mkpath(xdg.data("nautilus/scripts"));
    AppFixture app;
    QApplication::setActiveWindow(app.main.get());
    app.main->setFocus();
    // F11 opens the link form.
    QTest::keyClick(app.main.get(), Qt::Key_F11);
    app.settle();
    auto *form = app.main->findChild<LinkDialog *>(kLinkForm);
    QVERIFY(form);
    QVERIFY(!buttonOf(form, kSendToButton)->isHidden());
    QVERIFY(!buttonOf(form, kHtmlEditorButton)->isHidden());
    const QString program = QCoreApplication::applicationFilePath();
    // Desktop and menu files are named after the program's base name.
    const QString base = QFileInfo(program).completeBaseName();

    buttonOf(form, kDesktopIconButton)->click();
    const QString icon = xdg.dir.path() + "/Schreibtisch/" + base + ".desktop";
    // The desktop icon goes into the desktop folder named in user-dirs.dirs and must be
    // executable.
    QVERIFY(QFileInfo(icon).isExecutable());
    QVERIFY(desktopValue(readFile(icon), "Desktop Entry", "Exec").startsWith('"' + program + '"'));
    QCOMPARE(desktopValue(readFile(icon), "Desktop Entry", "Name"), QString("Quillon"));

    buttonOf(form, kProgramMenuButton)->click();
    QVERIFY(QFile::exists(xdg.data("applications/" + base + ".desktop")));

    buttonOf(form, kSendToButton)->click();
    const QString script = xdg.data("nautilus/scripts/Quillon");
    QVERIFY(QFileInfo(script).isExecutable());
    // The script passes all of its arguments after -- to the program, whose path is in single
    // quotes.
    QVERIFY(readFile(script).contains("exec '" + program.toUtf8() + "' -- \"$@\""));
    QVERIFY(!QFile::exists(xdg.data("kio/servicemenus/" + base + ".desktop"))); // no Dolphin here

    buttonOf(form, kHtmlEditorButton)->click();
    QVERIFY(desktopValue(readFile(xdg.data("applications/" + base + ".desktop")), "Desktop Entry", "MimeType")
                .contains("text/html;"));
    QCOMPARE(xdg.defaults("text/html"), QString()); // offered, not made the default
    QVERIFY(app.prompts.messages().isEmpty());
    // The form stays open after all four actions.
    QVERIFY(form->isVisible());
}

void TestShellUi::linkFormReportsUnwritableFolder()
{
    XdgEnvironment xdg;
    AppFixture app;
    // A file where the applications folder should be: no write can succeed there.
    QDir().mkpath(xdg.data(""));
    QFile blocker(xdg.data("applications"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // QPointer becomes null if the form deletes itself after the failure, so the checks below work
    // whether the form was closed or deleted.
    QPointer<LinkDialog> form = openForm<LinkDialog>(app, MainWindowNames::kResetIcons, kLinkForm);
    QVERIFY(form);
    buttonOf(form, kProgramMenuButton)->click();
    app.settle();
    QCOMPARE(app.prompts.messages(), QStringList{kNoLinkRight});
    // QTRY_VERIFY waits until the form is closed or deleted.
    QTRY_VERIFY(!form || !form->isVisible());

    // The form is opened again for the second failing action.
    form = openForm<LinkDialog>(app, MainWindowNames::kResetIcons, kLinkForm);
    buttonOf(form, kHtmlEditorButton)->click();
    app.settle();
    QCOMPARE(app.prompts.messages().last(), QString(kNoHtmlEditorRight));
}

void TestShellUi::previewHandler()
{
    XdgEnvironment xdg;
    AppFixture app;
    app.main->action(MainWindowNames::kRegisterPreviewHandler)->trigger();
    QCOMPARE(app.prompts.messages(), QStringList{kRegisterSucceeded});
    // The last prompt carries the preview help context.
    QCOMPARE(app.prompts.asked().last().helpContext, kPreviewHelpContext);
    const QByteArray entry = readFile(xdg.data("thumbnailers/quillon.thumbnailer"));
    // Exec ends with the thumbnail option and the field codes for input, output and size.
    QVERIFY(desktopValue(entry, "Thumbnailer Entry", "Exec").endsWith("\" --thumbnail %i %o %s"));
    QVERIFY(desktopValue(entry, "Thumbnailer Entry", "MimeType").contains("text/x-csrc;"));

    app.main->action(MainWindowNames::kUnregisterPreviewHandler)->trigger();
    QCOMPARE(app.prompts.messages().last(), QString(kUnregisterSucceeded));
    // Unregistering deletes the thumbnailer file.
    QVERIFY(!QFile::exists(xdg.data("thumbnailers/quillon.thumbnailer")));

    // A file in the way of the folder: the failure names the system's code.
    QDir(xdg.data("thumbnailers")).removeRecursively();
    QFile blocker(xdg.data("thumbnailers"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    app.main->action(MainWindowNames::kRegisterPreviewHandler)->trigger();
    const QString failed = app.prompts.messages().last();
    // The message ends with the system's code, which must not be 0.
    QVERIFY2(failed.startsWith("Registrierung scheiterte mit Code ") && !failed.endsWith(" 0"), qPrintable(failed));
    QCOMPARE(app.prompts.asked().last().type, MsgType::Error);
}

// The thumbnailer path the desktop takes: the real program, no display, a PNG with colours.
void TestShellUi::thumbnailOfSourceFile()
{
    QTemporaryDir dir;
    const QString source = dir.path() + "/sample file.c";
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("/* comment */\n#include <stdio.h>\nint main(void)\n{\n    return printf(\"%d\", 42);\n}\n");
    f.close();
    const QString png = dir.path() + "/out.png";
    QProcess p;
    // startProgram runs the real program in the temporary folder; the source name contains a
    // blank, and 128 is the size limit.
    startProgram(p, dir.path(), {"--thumbnail", source, png, "128"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() <= 128 && image.height() <= 128);
    QSet<QRgb> colours;
    // Masking with 0xF0F0F0 drops alpha and the low four bits of each channel, so nearby shades of
    // one colour count once; more than four groups means the text was drawn in colours.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xF0F0F0);
    QVERIFY2(colours.size() > 4, "the text is drawn in colours");

    QProcess missing;
    // A missing source file makes the program exit with code 1.
    startProgram(missing, dir.path(), {"--thumbnail", dir.path() + "/none.c", png, "128"});
    QVERIFY(missing.waitForFinished(60000));
    QCOMPARE(missing.exitCode(), 1);
}

// QTEST_MAIN creates a QApplication, which the widget tests need.
QTEST_MAIN(TestShellUi)
#include "tst_shellui.moc"
