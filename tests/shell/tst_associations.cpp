/*
 * Tests the registration of file extensions with the desktop through XDG files. It covers the
 * fixed batch order of extensions per checkbox, the writing and removal of defaults, desktop
 * entries and MIME packages, the rejection of bad extensions, the quoting of Exec lines and the
 * editing of desktop-style key files. The XdgHome fixture points all locations into a temporary
 * folder, records the update tools instead of running them, and answers MIME lookups from a fixed
 * table. One test, skipped when xdg-mime is absent, runs the real tools and asks xdg-mime for the
 * default.
 */
#include "shell/associations.h"
#include "shell/extensiontable.h"
#include "shell/xdgfiles.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads as empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QString error;
    // A failed write marks the calling test as failed, with the error that writeUserFile reported.
    QVERIFY2(writeUserFile(path, content, false, &error), qPrintable(error));
}

// A temporary XDG home with a fixed answer for the system's MIME types.
struct XdgHome {
    // Members are built in declaration order, so dir exists before where is built from its path,
    // and toolCalls exists before assoc, whose callback appends to it.
    QTemporaryDir dir;
    XdgLocations where;
    QStringList toolCalls;
    Associations assoc;

    // Every tool that assoc would run is appended to toolCalls instead, so tests see which updates
    // were asked for without running them.
    XdgHome()
        : where{dir.path() + QStringLiteral("/data"), dir.path() + QStringLiteral("/config"),
                dir.path() + QStringLiteral("/Desktop")},
          assoc(where, [this](const QString &tool, const QStringList &) { toolCalls << tool; })
    {
        // Only these four extensions have a system MIME type; any other extension gives an empty
        // string, and the tests then expect a text/x-quillon type of the store's own.
        assoc.systemMimeType = [](const QString &ext) {
            static const QHash<QString, QString> known = {{".pas", "text/x-pascal"}, {".dpr", "text/x-pascal"},
                                                          {".c", "text/x-csrc"}, {".h", "text/x-chdr"}};
            return known.value(ext);
        };
    }
    QString defaults(const QString &mime) const
    {
        // Reads the default application for a MIME type from mimeapps.list; the result is empty
        // when the file, the section or the key is missing.
        return desktopValue(readFile(where.mimeAppsList()), QStringLiteral("Default Applications"), mime);
    }
    QByteArray entry(const QString &type) const
    {
        // Reads the desktop entry for a type name from the applications folder; the result is
        // empty when there is none.
        return readFile(where.applications() + u'/' + Associations::desktopIdForType(type));
    }
};

} // namespace

class TestAssociations : public QObject {
    Q_OBJECT
private slots:
    void batchOrderAndBoxes_data();
    void batchOrderAndBoxes();
    void registerForProgram();
    void ownExtensionWithOtherProgram();
    void unregisterKeepsOtherPrograms();
    void badExtensions();
    void execQuoting_data();
    void execQuoting();
    void desktopValueEditing();
    void xdgMimeAnswersOurEntry();
};

void TestAssociations::batchOrderAndBoxes_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("extensions");
    // Each checkbox stands for a fixed group of extensions.
    QTest::newRow("pascal") << QStringList{"pascalchk"} << QStringList{".pas", ".dpr", ".dpk"};
    QTest::newRow("sql registers nothing") << QStringList{"sqlchk"} << QStringList{};
    QTest::newRow("css box means .ccs") << QStringList{"csschk"} << QStringList{".ccs"};
    // The batch order, not the order of ticking or of the pages.
    QTest::newRow("fixed order") << QStringList{"dot", "cchk", "pascalchk"}
                                 << QStringList{".pas", ".dpr", ".dpk", ".c", ".cpp", ".h", ".hpp", ".dot"};
}

void TestAssociations::batchOrderAndBoxes()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, extensions);
    // The boxes come in as a set, so any order of ticking gives the same list.
    QCOMPARE(extensionsToProcess(QSet<QString>(boxes.begin(), boxes.end())), extensions);
}

void TestAssociations::registerForProgram()
{
    XdgHome h;
    // A path with a blank checks the quoting in the Exec line.
    const QString program = QStringLiteral("/opt/Quillon 2/quillon");
    QString error;
    for (const char *ext : {".pas", ".dpr", ".dpk"})
        QVERIFY2(h.assoc.registerExtension(ext, "Quillon", program, &error), qPrintable(error));
    h.assoc.notifyChanged();

    // The system knows .pas and .dpr; .dpk gets a type of ours.
    QCOMPARE(h.defaults("text/x-pascal"), QString("quillon-type-Quillon.desktop;"));
    // .pas and .dpr share the system type text/x-pascal, so one default covers both. .dpk is
    // unknown to the system and gets the type text/x-quillon-dpk with a MIME package of its own,
    // while the known types need no package.
    QCOMPARE(h.defaults("text/x-quillon-dpk"), QString("quillon-type-Quillon.desktop;"));
    const QByteArray package = readFile(h.where.mimePackages() + "/quillon-ext-dpk.xml");
    QVERIFY(package.contains("<mime-type type=\"text/x-quillon-dpk\">"));
    QVERIFY(package.contains("<glob pattern=\"*.dpk\"/>"));
    QVERIFY(!QFile::exists(h.where.mimePackages() + "/quillon-ext-pas.xml"));

    const QByteArray entry = h.entry("Quillon");
    QCOMPARE(desktopValue(entry, "Desktop Entry", "Exec"), QString("\"/opt/Quillon 2/quillon\" %F"));
    // Each type appears once in MimeType, even though two extensions map to text/x-pascal.
    QCOMPARE(desktopValue(entry, "Desktop Entry", "MimeType"), QString("text/x-pascal;text/x-quillon-dpk;"));
    // notifyChanged asks for the MIME database update before the desktop database update.
    QCOMPARE(h.toolCalls, QStringList({"update-mime-database", "update-desktop-database"}));
}

void TestAssociations::ownExtensionWithOtherProgram()
{
    XdgHome h;
    QString error;
    // Typed without its dot, as users do.
    QVERIFY2(h.assoc.registerExtension("xyz", "Filexyz", "/usr/bin/other-editor", &error), qPrintable(error));
    // The desktop id is built from the type name passed in, here Filexyz.
    QCOMPARE(h.defaults("text/x-quillon-xyz"), QString("quillon-type-Filexyz.desktop;"));
    QCOMPARE(desktopValue(h.entry("Filexyz"), "Desktop Entry", "Exec"), QString("\"/usr/bin/other-editor\" %F"));
    QVERIFY(readFile(h.where.mimePackages() + "/quillon-ext-xyz.xml").contains("*.xyz"));

    // Unregistering removes the default, the entry and the package together.
    QVERIFY2(h.assoc.unregisterExtension("xyz", "Filexyz", &error), qPrintable(error));
    QCOMPARE(h.defaults("text/x-quillon-xyz"), QString());
    QVERIFY(h.entry("Filexyz").isEmpty());
    QVERIFY(!QFile::exists(h.where.mimePackages() + "/quillon-ext-xyz.xml"));

    // A chosen desktop entry becomes the default as it is, with no entry of ours.
    QVERIFY(h.assoc.registerExtension(".xyz", "Filexyz", "/usr/share/applications/other.desktop", &error));
    QCOMPARE(h.defaults("text/x-quillon-xyz"), QString("other.desktop;"));
    QVERIFY(h.entry("Filexyz").isEmpty());
}

void TestAssociations::unregisterKeepsOtherPrograms()
{
    XdgHome h;
    writeFile(h.where.mimeAppsList(), "[Added Associations]\ntext/x-csrc=vim.desktop;\n\n"
                                      "[Default Applications]\ntext/x-csrc=gedit.desktop;\ntext/x-chdr=gedit.desktop;\n");
    QString error;
    // Only .h is registered here; .c stays with gedit from the prepared list.
    QVERIFY(h.assoc.registerExtension(".h", "Quillon", "/usr/bin/quillon", &error));
    // Removing .c that another program owns and .h that we own.
    QVERIFY(h.assoc.unregisterExtension(".c", "Quillon", &error));
    QVERIFY(h.assoc.unregisterExtension(".h", "Quillon", &error));
    const QByteArray list = readFile(h.where.mimeAppsList());
    // Unregistering .c leaves gedit as its default, and vim stays under Added Associations; only
    // the .h default, which named this entry, goes away.
    QCOMPARE(h.defaults("text/x-csrc"), QString("gedit.desktop;"));
    QCOMPARE(h.defaults("text/x-chdr"), QString());
    QVERIFY(list.contains("[Added Associations]\ntext/x-csrc=vim.desktop;\n"));
    QVERIFY(h.entry("Quillon").isEmpty()); // its last type is gone, so is the entry
    // Nothing registered: removing again is no error.
    QVERIFY(h.assoc.unregisterExtension(".h", "Quillon", &error));
}

void TestAssociations::badExtensions()
{
    XdgHome h;
    // The empty string, a lone dot, blanks, path parts, wildcards and semicolons are all refused.
    for (const char *bad : {"", ".", "a b", "../x", "*.c", "x;y"}) {
        QString error;
        QVERIFY2(!h.assoc.registerExtension(bad, "Quillon", "/usr/bin/quillon", &error), qPrintable(bad));
        QVERIFY(error.contains("keine gültige Dateierweiterung"));
    }
    // A refused extension writes nothing, so mimeapps.list is never created.
    QVERIFY(!QFile::exists(h.where.mimeAppsList()));
}

void TestAssociations::execQuoting_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/quillon" << "\"/usr/bin/quillon\" %F";
    QTest::newRow("blank") << "/opt/my apps/quillon" << "\"/opt/my apps/quillon\" %F";
    // Reserved characters get a backslash, which the file's string escape doubles; % is doubled.
    QTest::newRow("dollar and quote") << "/x/$(rm)/\"q\"" << "\"/x/\\\\$(rm)/\\\\\"q\\\\\"\" %F";
    QTest::newRow("percent") << "/x/100%/q" << "\"/x/100%%/q\" %F";
}

void TestAssociations::execQuoting()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    // "%F" is the field code placed after the quoted program.
    QCOMPARE(desktopExecLine(program, "%F"), exec);
}

void TestAssociations::desktopValueEditing()
{
    const QByteArray text = "# comment\n[A]\nk=1\n\n[B]\nk=2\n";
    // An existing key is changed in place.
    QCOMPARE(setDesktopValue(text, "A", "k", "9"), QByteArray("# comment\n[A]\nk=9\n\n[B]\nk=2\n"));
    // A new key goes after the last key of its section, before the blank line.
    QCOMPARE(setDesktopValue(text, "A", "n", "3"), QByteArray("# comment\n[A]\nk=1\nn=3\n\n[B]\nk=2\n"));
    // An empty value removes the key.
    QCOMPARE(setDesktopValue(text, "B", "k", ""), QByteArray("# comment\n[A]\nk=1\n\n[B]\n"));
    // A missing section is appended at the end, after a blank line.
    QCOMPARE(setDesktopValue(text, "C", "x", "y"), QByteArray("# comment\n[A]\nk=1\n\n[B]\nk=2\n\n[C]\nx=y\n"));
    QCOMPARE(desktopValue(text, "B", "k"), QString("2"));
    QCOMPARE(desktopValue(text, "C", "k"), QString());
}

// The desktop's own tool must name our entry after registering, with the real MIME database
// and the real update programs.
void TestAssociations::xdgMimeAnswersOurEntry()
{
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty())
        QSKIP("xdg-mime is not installed");
    QTemporaryDir dir;
    const XdgLocations where{dir.path() + "/data", dir.path() + "/config", dir.path() + "/Desktop"};
    // This object is built without a tool callback, unlike the one in the fixture.
    Associations assoc(where);
    QString error;
    QVERIFY2(assoc.registerExtension(".c", "Quillon", "/usr/bin/quillon", &error), qPrintable(error));
    QVERIFY2(assoc.registerExtension(".xyzq", "Quillon", "/usr/bin/quillon", &error), qPrintable(error));
    assoc.notifyChanged();

    auto query = [&](const QStringList &args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", where.dataHome);
        env.insert("XDG_CONFIG_HOME", where.configHome);
        // Removing the desktop variables makes the answer independent of the desktop the test runs
        // under.
        env.remove("XDG_CURRENT_DESKTOP");
        env.remove("DE");
        p.setProcessEnvironment(env);
        p.start(xdgMime, args);
        // The process gets up to 20 seconds, and its output is trimmed to drop the newline.
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    // .c maps to the system type text/x-csrc and .xyzq to a type of the store's own, and both must
    // name this entry.
    QCOMPARE(query({"query", "default", "text/x-csrc"}), QString("quillon-type-Quillon.desktop"));
    QCOMPARE(query({"query", "default", "text/x-quillon-xyzq"}), QString("quillon-type-Quillon.desktop"));

    QVERIFY(assoc.unregisterExtension(".c", "Quillon", &error));
    assoc.notifyChanged();
    // Back to whatever the system chooses.
    QVERIFY(query({"query", "default", "text/x-csrc"}) != QLatin1String("quillon-type-Quillon.desktop"));
}

QTEST_GUILESS_MAIN(TestAssociations)
#include "tst_associations.moc"
