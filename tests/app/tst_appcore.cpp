/*
 * Checks app-level helpers outside any window. Command lines are split into tokens and joined back
 * for the single-instance handover, with quoting kept in the tokens. The recent-files list is
 * capped, ordered and kept in the per-user store across instances. The grey conversion and the
 * toolbar icons are checked pixel by pixel, each icon at three sizes.
 */
#include "platform/greyimage.h"
#include "platform/toolicons.h"
#include "app/recentfiles.h"
#include "app/singleinstance.h"

#include "support/testfiles.h"
#include "support/testhome.h"

#include <QFile>
#include <QtTest>

class TestAppCore : public QObject {
    Q_OBJECT
private slots:
    void splitCommandLine_data();
    void splitCommandLine();
    void joinThenSplitKeepsNames();
    void recentFiles();
    void greyLevels();
    void toolIconsDrawEverySize();
};

void TestAppCore::splitCommandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("plain") << "prog a.c b.c" << QStringList{"prog", "a.c", "b.c"};
    // Quotes are not stripped: each token keeps the quotes it had in the line.
    QTest::newRow("quotes stay") << "\"C:\\p q\\prog.exe\" \"a b.c\"" << QStringList{"\"C:\\p q\\prog.exe\"", "\"a b.c\""};
    QTest::newRow("runs of blanks") << "  a    b  " << QStringList{"a", "b"};
    // A quoted run joins its blanks into the token even when the quotes stand inside it.
    QTest::newRow("quote inside token") << "x\"y z\"w v" << QStringList{"x\"y z\"w", "v"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestAppCore::splitCommandLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, tokens);
    QCOMPARE(SingleInstance::splitCommandLine(line), tokens);
}

void TestAppCore::joinThenSplitKeepsNames()
{
    const QStringList args{"/usr/bin/quillon", "/tmp/a b.txt", "/tmp/ü.c"};
    const QStringList tokens = SingleInstance::splitCommandLine(SingleInstance::joinCommandLine(args));
    // Only the name with a blank gets quotes; the umlaut alone passes through bare.
    QCOMPARE(tokens, (QStringList{"/usr/bin/quillon", "\"/tmp/a b.txt\"", "/tmp/ü.c"}));
    // Quotes and line breaks in a name cannot be quoted: such a name travels as a file URL.
    const QString odd = "/tmp/neue\nzeile \"$(x)\" 'y'.txt";
    const QStringList oddTokens = SingleInstance::splitCommandLine(SingleInstance::joinCommandLine({"/usr/bin/quillon", odd}));
    QCOMPARE(oddTokens.size(), 2);
    QCOMPARE(SingleInstance::fileNameOfToken(oddTokens[1]), odd);
    // fileNameOfToken gives a quoted token back unchanged; it does not strip the quotes.
    QCOMPARE(SingleInstance::fileNameOfToken("\"/tmp/a b.txt\""), QString("\"/tmp/a b.txt\""));
}

void TestAppCore::recentFiles()
{
    TestHome home;
    RecentFiles r;
    r.load();
    QVERIFY(r.items().isEmpty());
    // Twelve files, more than MaxEntries, so the oldest fall off and f11 is on top as the last one
    // added.
    for (int i = 0; i < 12; ++i) {
        const QString name = home.path() + QStringLiteral("/f%1.txt").arg(i);
        writeFile(name, {});
        r.add(name);
    }
    QCOMPARE(r.items().size(), RecentFiles::MaxEntries);
    QCOMPARE(r.items().first(), home.path() + "/f11.txt");
    r.add(home.path() + "/f5.txt"); // moves to the top, no duplicate
    QCOMPARE(r.items().first(), home.path() + "/f5.txt");
    QCOMPARE(r.items().count(home.path() + "/f5.txt"), 1);

    QFile::remove(home.path() + "/f7.txt");
    // removeObsolete drops entries whose file no longer exists.
    r.removeObsolete();
    QVERIFY(!r.items().contains(home.path() + "/f7.txt"));

    RecentFiles again; // stored in the per-user store
    again.load();
    QCOMPARE(again.items(), r.items());
    // clear also empties the store, as the fresh third list loads nothing.
    again.clear();
    RecentFiles third;
    third.load();
    QVERIFY(third.items().isEmpty());
}

void TestAppCore::greyLevels()
{
    QImage img(2, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(200, 100, 50, 255)); // (200 + 50) / 2 = 125
    img.setPixel(1, 0, qRgba(0, 255, 9, 128));    // (255 + 0) / 2 = 127, alpha kept
    const QImage grey = greyImage(img);
    QCOMPARE(grey.pixel(0, 0), qRgba(125, 125, 125, 255));
    QCOMPARE(qRed(grey.pixel(1, 0)), 127);
    QCOMPARE(qAlpha(grey.pixel(1, 0)), 128);
}

// Each image is drawn at the size asked, and its disabled form is the grey copy of it.
void TestAppCore::toolIconsDrawEverySize()
{
    // Walks the glyph enum from Document to FrameClose by its integer values.
    for (int g = int(ToolGlyph::Document); g <= int(ToolGlyph::FrameClose); ++g) {
        const QIcon icon = toolIcon(ToolGlyph(g));
        QVERIFY(!icon.isNull());
        for (int side : {16, 24, 48}) {
            const QImage normal = icon.pixmap(QSize(side, side)).toImage();
            QCOMPARE(normal.size(), QSize(side, side));
            int opaque = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    opaque += qAlpha(normal.pixel(x, y)) > 200;
            // At least one row's worth of nearly opaque pixels must be drawn: at 16 px more than
            // 16 of the 256 pixels.
            QVERIFY2(opaque > side, qPrintable(QStringLiteral("glyph %1 at %2 px").arg(g).arg(side)));
            // Edge pixels pass through premultiplied alpha and may round differently.
            const QImage disabled = icon.pixmap(QSize(side, side), QIcon::Disabled).toImage();
            const QImage grey = greyImage(normal);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (qAlpha(grey.pixel(x, y)) == 255)
                        QCOMPARE(disabled.pixel(x, y), grey.pixel(x, y));
        }
    }
}

QTEST_MAIN(TestAppCore)
#include "tst_appcore.moc"
