/*
 * Checks that the program's allocator puts the huge-page advice on large heap blocks and on a heap
 * that has grown big, but not on small blocks or while it is switched off. The advice is read back
 * from the kernel's flags for the mapping that holds an address, in /proc/self/smaps. Each test
 * writes every byte of its blocks, samples adviceOf before freeing, and verifies only after
 * cleaning up. The slots run in declaration order, and the switched-off case must come first and
 * the 48 MB heap last.
 */
#include "platform/hugeblocks.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <vector>

// The test program holds the program's malloc, as the start program does.
class TestHugeBlocks : public QObject {
    Q_OBJECT
private slots:
    // First: a range of the heap, once marked, stays marked after its block is freed.
    void turnedOffForComparisonPrograms()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizers bring their own malloc");
#endif
        // Huge blocks are switched back on before QVERIFY. A failing QVERIFY returns at once and
        // would leave them off for the slots that follow.
        setHugeBlocks(false);
        char *p = static_cast<char *>(std::malloc(8 << 20));
        std::memset(p, 1, 8 << 20);
        const bool marked = adviceOf(p + (4 << 20));
        std::free(p);
        setHugeBlocks(true);
        QVERIFY(!marked);
    }

    void bigBlocksAreMarked_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("marked");
        // Only the 8 MiB rows expect the advice; the 64 KiB and 1 MiB blocks stay unmarked.
        QTest::newRow("malloc 64 KiB") << "malloc" << (64 << 10) << false;
        QTest::newRow("malloc 1 MiB") << "malloc" << (1 << 20) << false;
        QTest::newRow("malloc 8 MiB") << "malloc" << (8 << 20) << true;
        QTest::newRow("calloc 8 MiB") << "calloc" << (8 << 20) << true;
        QTest::newRow("realloc to 8 MiB") << "realloc" << (8 << 20) << true;
        QTest::newRow("new[] 8 MiB") << "new" << (8 << 20) << true;
    }
    void bigBlocksAreMarked()
    {
        QFETCH(QString, how);
        QFETCH(int, size);
        QFETCH(bool, marked);
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizers bring their own malloc");
#endif
        char *p = nullptr;
        if (how == "malloc")
            p = static_cast<char *>(std::malloc(size_t(size)));
        else if (how == "calloc")
            p = static_cast<char *>(std::calloc(size_t(size) / 16, 16));
        else if (how == "realloc")
            p = static_cast<char *>(std::realloc(std::malloc(100), size_t(size)));
        else
            p = new char[size_t(size)];
        QVERIFY(p);
        std::memset(p, 1, size_t(size));
        // The middle of the block is sampled, which keeps the address clear of the block's edges.
        QCOMPARE(adviceOf(p + size / 2), marked);
        if (how == "new")
            delete[] p;
        else
            std::free(p);
    }

    // Last: from here on the heap is big.
    void bigHeapIsMarked()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizers bring their own malloc");
#endif
        char *early = static_cast<char *>(std::malloc(100));
        std::memset(early, 1, 100);
        std::vector<char *> blocks;
        for (int i = 0; i < 12000; ++i) { // 48 MB of small blocks: the lines of a big document
            blocks.push_back(static_cast<char *>(std::malloc(4000)));
            std::memset(blocks.back(), 1, 4000);
        }
        // Both flags are taken before freeing, while the heap still spans all 12000 blocks.
        const bool earlyMarked = adviceOf(early);
        const bool lateMarked = adviceOf(blocks.back());
        for (char *b : blocks)
            std::free(b);
        std::free(early);
        QVERIFY(!earlyMarked);
        QVERIFY(lateMarked);
    }

private:
    // Whether the mapping holding address carries the huge-page advice ("hg" in its flags).
    static bool adviceOf(const void *address)
    {
        QFile maps(QStringLiteral("/proc/self/smaps"));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        const quintptr a = quintptr(address);
        bool inside = false;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const int dash = line.indexOf('-');
            const int blank = line.indexOf(' ');
            // A mapping's header line reads "start-end perms ...": its dash comes before the first
            // blank and both halves parse as hex. The other lines fail these tests or the hex
            // parse.
            if (dash > 0 && blank > dash && !line.startsWith("VmFlags")) {
                bool ok1 = false, ok2 = false;
                const quintptr from = line.left(dash).toULongLong(&ok1, 16);
                const quintptr to = line.mid(dash + 1, blank - dash - 1).toULongLong(&ok2, 16);
                if (ok1 && ok2) {
                    // Each header resets inside, so only the VmFlags line of the mapping that
                    // holds the address is read.
                    inside = a >= from && a < to;
                    continue;
                }
            }
            if (inside && line.startsWith("VmFlags:"))
                return line.split(' ').contains("hg");
        }
        return false;
    }
};

QTEST_APPLESS_MAIN(TestHugeBlocks)
#include "tst_hugeblocks.moc"
