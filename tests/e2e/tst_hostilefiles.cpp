// Files a user may meet that no editor should choke on: larger than memory, mostly NUL bytes,
// names with line breaks, quotes and shell syntax.
#include "support/appfixture.h"

#include "document/documentwindownames.h"

#include <QElapsedTimer>
#include <QtTest>

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void fileLargerThanTheProgramCanHold();
    void mostlyNulBytesOpenAndSaveUnchanged();
    void oddFileNamesWorkEverywhere();
};

void TestHostileFiles::fileLargerThanTheProgramCanHold()
{
    AppFixture app;
    const QString path = app.home.path() + "/riesig.log";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(3) * 1024 * 1024 * 1024)); // sparse: no disk space used
    }
    QElapsedTimer t;
    t.start();
    app.main->openFile(path, false);
    app.settle();
    QVERIFY2(t.elapsed() < 20000, "the window froze on the file");
    // At most the empty untitled window the open started with: nothing that could overwrite the file.
    for (DocumentWindow *d : app.main->documentWindows()) {
        QVERIFY(d->document().isUntitled());
        QCOMPARE(d->editor->length(), 0);
    }
    QCOMPARE(app.prompts.messages().size(), 1);
    QVERIFY2(app.prompts.messages().first().contains("zu groß"), qPrintable(app.prompts.messages().first()));
    QVERIFY(app.prompts.messages().first().contains("riesig.log"));
}

void TestHostileFiles::mostlyNulBytesOpenAndSaveUnchanged()
{
    AppFixture app;
    QByteArray content(4 * 1024 * 1024, '\0');
    content.replace(1000, 6, "Anfang");
    content.append("\r\nEnde\r\n");
    DocumentWindow *w = app.openDocument("nullen.bin", content);
    QVERIFY(w);
    QCOMPARE(w->editor->length(), int(content.size()));
    // An edit at the end; every NUL before it must come back.
    w->editor->append("neu");
    w->setModified(true);
    w->updateStatus();
    w->action(QLatin1String(DocumentWindowNames::kSave))->trigger();
    app.settle();
    QVERIFY(AppFixture::read(w->document().fileName()) == content + "neu");
}

void TestHostileFiles::oddFileNamesWorkEverywhere()
{
    AppFixture app;
    const QStringList names = {"zeile\numbruch.txt", "\"anführung\" 'x'.c", "$(touch pwned) `id`;ls.txt",
                               "-beginnt mit Strich.txt"};
    for (const QString &name : names) {
        DocumentWindow *w = app.openDocument(name, "alt\r\n");
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->document().fileName(), app.home.path() + u'/' + name);
        w->editor->setWholeText("neu\r\n");
        w->setModified(true);
        w->updateStatus();
        w->action(QLatin1String(DocumentWindowNames::kSave))->trigger();
        app.settle();
        QCOMPARE(AppFixture::read(w->document().fileName()), QByteArray("neu\r\n"));
        QVERIFY(app.main->recentFiles().items().contains(w->document().fileName()));
    }
    QVERIFY(!QFile::exists(app.home.path() + "/pwned"));
    // The recent list comes back whole in the next run.
    app.restart();
    for (const QString &name : names)
        QVERIFY2(app.main->recentFiles().items().contains(app.home.path() + u'/' + name), qPrintable(name));
    QVERIFY(app.prompts.messages().isEmpty());
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
