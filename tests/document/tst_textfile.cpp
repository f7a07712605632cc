/*
 * Tests the text-file layer: how raw bytes are read into UTF-8 editor text with a detected
 * encoding and line-break style, how that text is written back, and the helpers that build copy
 * names, split lines, count items, words and brackets, and format status-panel strings. Each test
 * function gets a fresh temporary directory from init(), and file tests write raw bytes there
 * before reading them back. Memory-only checks go through decodeText and encodeText. File checks
 * go through readTextFile and writeTextFile, which must report the same format and text.
 * Data-driven tests pair a _data function that adds rows with a body that fetches them.
 */
#include "document/documentnames.h"
#include "document/textfile.h"
#include "document/textlines.h"
#include "document/textstats.h"
#include "platform/codepages.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <unistd.h>

using Enc = TextFormat::Encoding;
using Break = TextFormat::LineBreak;

// Builds a TextFormat with only the encoding and line break set, so the table in
// writingMakesBreaksUniform can list formats inline.
static TextFormat formatOf(Enc encoding, Break lineBreak)
{
    TextFormat f;
    f.encoding = encoding;
    f.lineBreak = lineBreak;
    return f;
}
// The enums must be registered as metatypes so that QTest::addColumn and QFETCH can carry them as
// row values.
Q_DECLARE_METATYPE(TextFormat::Encoding)
Q_DECLARE_METATYPE(TextFormat::LineBreak)

namespace {
// The bytes a file of that format holds for `lines`.
QByteArray fileBytes(const QStringList &lines, Enc enc, Break brk)
{
    // The lines are joined with the break as it appears in a file, not as the editor holds it, and
    // no break follows the last line.
    const QString text = lines.join(fileLineBreak(brk));
    switch (enc) {
    case Enc::Ansi:
        return CodePages::toAnsi(text);
    case Enc::Utf8:
        return text.toUtf8();
    case Enc::Utf8Bom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case Enc::Utf16LE:
        return "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
    case Enc::Utf16BE:
        return "\xFE\xFF" + QByteArray(QStringEncoder(QStringEncoder::Utf16BE).encode(text));
    case Enc::Named:
        break;
    }
    return {};
}
} // namespace

// Qt runs init() before every test function, so each test sees an empty, newly created directory
// in m_tmp, and the previous one is removed when the unique_ptr is replaced.
class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
    }

    void roundTrip_data();
    void roundTrip();
    void detection_data();
    void detection();
    void ansiBytesSurvive();
    void brokenBytesSurvive();
    void writingMakesBreaksUniform();
    void unrepresentableAnsiBecomesUtf8Bom();
    void readErrors();
    void writeFailureKeepsOldFile();
    void savingKeepsModeAndLinks();

    void copyNames_data();
    void copyNames();
    void untitled_data();
    void untitled();
    void deletionStopsAtFirstGap();

    void delimitedItems_data();
    void delimitedItems();
    void words_data();
    void words();
    void panelTexts();

    void lines_data();
    void lines();
    void oneUtf8Rule_data();
    void oneUtf8Rule();
    void strictCodePages();

private:
    // Resolves a bare file name inside the current test's temporary directory.
    QString path(const QString &n) const { return m_tmp->filePath(n); }
    std::unique_ptr<QTemporaryDir> m_tmp;
};

// Every encoding and break style reads as the editor expects and writes back byte for
// byte. The text is over 1 MiB so that characters, surrogate pairs and CR LF pairs fall on
// the boundaries of the pieces the file is read in.
void TestTextFile::roundTrip_data()
{
    QTest::addColumn<Enc>("enc");
    QTest::addColumn<Break>("brk");
    const Enc encs[] = {Enc::Ansi, Enc::Utf8, Enc::Utf8Bom, Enc::Utf16LE, Enc::Utf16BE};
    const Break brks[] = {Break::Windows, Break::Unix, Break::Mac, Break::Unicode};
    for (Enc e : encs)
        for (Break b : brks) {
            if (e == Enc::Ansi && b == Break::Unicode)
                continue; // the code page has no U+2028
            QTest::addRow("%s %s", qPrintable(encodingName(e)), qPrintable(lineBreakName(b))) << e << b;
        }
}

// Besides detection, checks that reading and then writing with the detected format gives back
// identical bytes.
void TestTextFile::roundTrip()
{
    QFETCH(Enc, enc);
    QFETCH(Break, brk);
    const bool ansi = enc == Enc::Ansi;
    QStringList lines;
    // Each pass adds two lines, plus an empty line on every thousandth pass, so the loop runs
    // about 30000 passes before the list reaches 60000 lines.
    for (int i = 0; lines.size() < 60000; ++i) {
        // Only the non-ANSI encodings get the extra characters; the emoji is a surrogate pair in
        // UTF-16, so pairs can land on a piece boundary.
        lines << QStringLiteral("Größe %1: Übel äöü €").arg(i) + (ansi ? QString() : QStringLiteral(" ł 😀"));
        // The indent of zero to six blanks varies the line lengths, so breaks fall at shifting
        // offsets.
        lines << QString(i % 7, QLatin1Char(' ')) + QStringLiteral("x := a[%1];").arg(i);
        if (i % 1000 == 0)
            lines << QString();
    }
    const QByteArray bytes = fileBytes(lines, enc, brk);
    // 1 << 20 is 1048576 bytes; a larger file needs at least two pieces.
    QVERIFY(bytes.size() > 1 << 20);
    const QString name = path(QStringLiteral("rt.txt"));
    writeFile(name, bytes);

    LoadedText loaded;
    QString error;
    QVERIFY2(readTextFile(name, &loaded, &error), qPrintable(error));
    QCOMPARE(loaded.format.encoding, enc);
    QCOMPARE(loaded.format.lineBreak, brk);
    // Whatever the file encoding, the editor text is UTF-8 and uses the editor's form of the
    // break.
    QVERIFY(loaded.utf8 == lines.join(QString::fromLatin1(editorLineBreak(brk))).toUtf8());

    const QString out = path(QStringLiteral("rt-out.txt"));
    TextFormat f = loaded.format;
    // writeTextFile takes the format by reference and may change it; here nothing in the text
    // forces a change, so it must come back unchanged.
    QVERIFY2(writeTextFile(out, loaded.utf8, f, &error), qPrintable(error));
    QCOMPARE(f, loaded.format);
    QVERIFY(readFile(out) == bytes);
}

void TestTextFile::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Enc>("enc");
    QTest::addColumn<Break>("brk");
    QTest::addColumn<QByteArray>("editorText");
    // An empty input yields the defaults: ANSI with CR LF breaks and no text.
    QTest::newRow("empty") << QByteArray() << Enc::Ansi << Break::Windows << QByteArray();
    QTest::newRow("ascii is ansi") << QByteArray("a\nb") << Enc::Ansi << Break::Unix << QByteArray("a\nb");
    QTest::newRow("utf-8 umlaut") << QByteArray("\xC3\xA4\r\n") << Enc::Utf8 << Break::Windows
                                  << QByteArray("\xC3\xA4\r\n");
    // A lone high byte is not valid UTF-8, so the file counts as ANSI, and the editor receives
    // that byte converted to a two-byte UTF-8 sequence.
    QTest::newRow("invalid utf-8 is ansi") << QByteArray("\xE4\rx") << Enc::Ansi << Break::Mac
                                           << QByteArray("\xC3\xA4\rx");
    // An overlong form is rejected as UTF-8, so each of the two bytes is mapped separately through
    // the code page.
    QTest::newRow("overlong is ansi") << QByteArray("\xC0\xAF") << Enc::Ansi << Break::Windows
                                      << QByteArray("\xC3\x80\xC2\xAF");
    QTest::newRow("truncated at end is ansi") << QByteArray("ab\xE2\x80") << Enc::Ansi << Break::Windows
                                              << QByteArray("ab\xC3\xA2\xE2\x82\xAC");
    // A file with only the BOM still keeps the BOM encoding, but its text is empty.
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << Enc::Utf8Bom << Break::Windows << QByteArray();
    QTest::newRow("utf-16 le") << QByteArray("\xFF\xFEX\0\n\0", 6) << Enc::Utf16LE << Break::Unix
                               << QByteArray("X\n");
    // Five bytes leave one byte after the BOM and the first code unit; it reaches the editor as
    // the three-byte UTF-8 replacement character.
    QTest::newRow("utf-16 be odd byte") << QByteArray("\xFE\xFF\0X\0", 5) << Enc::Utf16BE << Break::Windows
                                        << QByteArray("X\xEF\xBF\xBD");
    // Mixed breaks: one style wins and the editor gets only its breaks.
    QTest::newRow("mixed is windows") << QByteArray("a\r\nb\nc\rd") << Enc::Ansi << Break::Windows
                                      << QByteArray("a\r\nb\r\nc\r\nd");
    // One separator against one CR LF: in this row the separator style is chosen and every break
    // reaches the editor as LF.
    QTest::newRow("separator wins") << QByteArray("a\xE2\x80\xA8" "b\r\nc") << Enc::Utf8 << Break::Unicode
                                    << QByteArray("a\nb\nc");
    // A file is read in pieces of 1 MiB: a pair split between two pieces is still a pair.
    const QByteArray head((1 << 20) - 1, 'x');
    // head is 1048575 bytes, so CR is the last byte of the first piece and LF the first byte of
    // the second; the pair must still count as one break.
    QTest::newRow("CR LF across pieces") << head + "\r\ny" << Enc::Ansi << Break::Windows << head + "\r\ny";
    // Here the CR ends the first piece and the next piece starts with y, so the CR is a lone
    // break; it still becomes CR LF because the Windows style wins.
    QTest::newRow("lone CR at piece end") << head + "\ry\r\n" << Enc::Ansi << Break::Windows << head + "\r\ny\r\n";
    // head plus x fills the first piece exactly; the lone LF after the CR LF is a second break and
    // is widened to CR LF.
    QTest::newRow("lone LF after pieces") << head + "x\r\n\n" << Enc::Ansi << Break::Windows << head + "x\r\n\r\n";
    // The two UTF-8 bytes are split across the piece boundary and must still be read as one
    // character, keeping the file UTF-8.
    QTest::newRow("umlaut across pieces") << head + "\xC3\xA4\n" << Enc::Utf8 << Break::Unix << head + "\xC3\xA4\n";
    // NUL bytes do not make the file binary; they pass through to the editor unchanged.
    QTest::newRow("nul bytes") << QByteArray("a\0b\n", 4) << Enc::Ansi << Break::Unix << QByteArray("a\0b\n", 4);
}

void TestTextFile::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Enc, enc);
    QFETCH(Break, brk);
    QFETCH(QByteArray, editorText);
    // decodeText works on bytes in memory, with no file involved.
    const LoadedText t = decodeText(bytes);
    QCOMPARE(t.format.encoding, enc);
    QCOMPARE(t.format.lineBreak, brk);
    QCOMPARE(t.utf8, editorText);

    // The file path gives the same as the memory path.
    const QString name = path(QStringLiteral("det.txt"));
    writeFile(name, bytes);
    LoadedText fromFile;
    QVERIFY(readTextFile(name, &fromFile));
    QCOMPARE(fromFile.format, t.format);
    QCOMPARE(fromFile.utf8, editorText);
}

// Every byte of the code page comes back, the five bytes it leaves undefined among them.
void TestTextFile::ansiBytesSurvive()
{
    // Every byte value except CR and LF, 254 bytes in all, then one CR LF so the break style is
    // Windows.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
    bytes.append("\r\n");
    const LoadedText t = decodeText(bytes);
    QCOMPARE(t.format.encoding, Enc::Ansi);
    const QString text = QString::fromUtf8(t.utf8);
    // With CR (13) and LF (10) removed, each byte above 13 sits two places earlier, so 0x80 is at
    // index 126.
    QCOMPARE(text.at(0x80 - 2), QChar(0x20AC)); // € (CR and LF are left out before it)
    // The five undefined bytes each come back as the code point with the same number, which is
    // what lets encodeText restore them.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(text.at(b - 2), QChar(b));
    TextFormat f = t.format;
    // encodeText must rebuild all 256 byte values exactly and must not switch the format away from
    // ANSI.
    QCOMPARE(encodeText(t.utf8, f), bytes);
    QCOMPARE(f.encoding, Enc::Ansi);
}

// Bytes that are not valid in the file's encoding come back as they were.
void TestTextFile::brokenBytesSurvive()
{
    const QByteArray files[] = {
        QByteArray("\xFF\xFE" "a\0\x00\xD8" "b\0\x00\xDC", 10), // UTF-16 LE, lone high and low surrogates
        QByteArray("\xFE\xFF" "\xD8\x3D\xDE\x00", 6),         // UTF-16 BE, a proper pair
        QByteArray("\xEF\xBB\xBF" "a\xFF\xC3(\r\n"),          // UTF-8 with BOM, invalid bytes
    };
    for (const QByteArray &bytes : files) {
        // Decoding and encoding again must give identical bytes and leave the format as detected.
        const LoadedText t = decodeText(bytes);
        TextFormat f = t.format;
        QCOMPARE(encodeText(t.utf8, f), bytes);
        QCOMPARE(f, t.format);
    }
}

void TestTextFile::writingMakesBreaksUniform()
{
    // The input holds all four break kinds: CR LF, LF, CR and U+2028.
    const QByteArray text("a\r\nb\nc\rd\xE2\x80\xA8" "e");
    struct Case {
        TextFormat f;
        QByteArray expected;
    };
    // For the Windows, Unix and Mac targets the U+2028 stays as it is; only the Unicode target
    // turns every break into a separator. The UTF-16 LE case is 20 bytes: a 2-byte BOM plus nine
    // code units of 2 bytes.
    const Case cases[] = {
        {formatOf(Enc::Utf8, Break::Windows), "a\r\nb\r\nc\r\nd\xE2\x80\xA8" "e"},
        {formatOf(Enc::Utf8, Break::Unix), "a\nb\nc\nd\xE2\x80\xA8" "e"},
        {formatOf(Enc::Utf8, Break::Mac), "a\rb\rc\rd\xE2\x80\xA8" "e"},
        {formatOf(Enc::Utf8, Break::Unicode), "a\xE2\x80\xA8" "b\xE2\x80\xA8" "c\xE2\x80\xA8" "d\xE2\x80\xA8" "e"},
        {formatOf(Enc::Utf16LE, Break::Unix), QByteArray("\xFF\xFE" "a\0\n\0b\0\n\0c\0\n\0d\0\x28\x20" "e\0", 20)},
    };
    for (const Case &c : cases) {
        TextFormat f = c.f;
        QCOMPARE(encodeText(text, f), c.expected);
    }
}

void TestTextFile::unrepresentableAnsiBecomesUtf8Bom()
{
    const QString name = path(QStringLiteral("ansi.txt"));
    TextFormat f; // a new document: ANSI, CR LF
    // The editor LF becomes CR LF from the default format, and the two-byte UTF-8 character
    // becomes a single code-page byte.
    QVERIFY(writeTextFile(name, QByteArray("\xC3\xA4\n"), f));
    QCOMPARE(f.encoding, Enc::Ansi);
    QCOMPARE(readFile(name), QByteArray("\xE4\r\n"));

    const QByteArray polish("Ł\xC3\xA4\n"); // Ł has no place in the code page
    // Since one character cannot be written in the code page, the write switches the format to
    // UTF-8 with BOM, reports that through f, and keeps the CR LF breaks.
    QVERIFY(writeTextFile(name, polish, f));
    QCOMPARE(f.encoding, Enc::Utf8Bom);
    QCOMPARE(readFile(name), QByteArray("\xEF\xBB\xBFŁ\xC3\xA4\r\n"));
}

void TestTextFile::readErrors()
{
    LoadedText t;
    // The preset text shows that a failed read leaves the output object untouched.
    t.utf8 = "keep";
    QString error;
    QVERIFY(!readTextFile(path(QStringLiteral("missing.txt")), &t, &error));
    // The error texts are German; each case is matched by a substring of its message.
    QVERIFY2(error.contains(QStringLiteral("existiert nicht")), qPrintable(error));
    QCOMPARE(t.utf8, QByteArray("keep"));

    QVERIFY(!readTextFile(m_tmp->path(), &t, &error));
    QVERIFY2(error.contains(QStringLiteral("ist ein Verzeichnis")), qPrintable(error));

    // Permission bits do not stop root, so the remaining check is skipped when running as root.
    if (geteuid() == 0)
        QSKIP("root reads every file");
    const QString locked = path(QStringLiteral("locked.txt"));
    writeFile(locked, "x");
    // The file is given write permission only, with no read bit for anyone.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    QVERIFY(!readTextFile(locked, &t, &error));
    QVERIFY2(error.contains(QStringLiteral("Keine Berechtigung")), qPrintable(error));
}

void TestTextFile::writeFailureKeepsOldFile()
{
    QString error;
    TextFormat f;
    // A missing parent folder and a directory as target must both fail with a message and create
    // nothing.
    QVERIFY(!writeTextFile(path(QStringLiteral("no/such/dir/x.txt")), "x", f, &error));
    QVERIFY2(error.contains(QStringLiteral("existiert nicht")), qPrintable(error));
    QVERIFY(!writeTextFile(m_tmp->path(), "x", f, &error));
    QVERIFY2(error.contains(QStringLiteral("ist ein Verzeichnis")), qPrintable(error));

    // An unwritable target stays as it was, and no temporary file is left behind.
    const QString name = path(QStringLiteral("old.txt"));
    writeFile(name, "old");
    // Read-only for the owner, so a non-root write fails and the old content must survive.
    QFile::setPermissions(name, QFileDevice::ReadOwner);
    if (geteuid() != 0) {
        QVERIFY(!writeTextFile(name, "new", f, &error));
        QVERIFY2(error.contains(QStringLiteral("Keine Berechtigung")), qPrintable(error));
        QCOMPARE(readFile(name), QByteArray("old"));
    }
    // This runs even as root: the temporary directory must hold only the original file, proving no
    // temporary copy from the failed writes was left.
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files), QStringList(QStringLiteral("old.txt")));
}

// The file is replaced by a new one: a script stays executable, a link stays a link.
void TestTextFile::savingKeepsModeAndLinks()
{
    const QString script = path(QStringLiteral("run.sh"));
    writeFile(script, "echo alt\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(script, mode));
    const QString link = path(QStringLiteral("link.sh"));
    // The write goes through the link, so the test covers both the target's mode and the link
    // surviving the replacement.
    QVERIFY(QFile::link(script, link));

    TextFormat f = formatOf(Enc::Ansi, Break::Unix);
    QVERIFY(writeTextFile(link, "echo neu\n", f));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(script), QByteArray("echo neu\n"));
    // 0x7077 keeps the owner, group and other bits and drops Qt's user bits, which depend on who
    // runs the test.
    QCOMPARE(QFile::permissions(script) & 0x7077, mode); // owner, group, others
}

void TestTextFile::copyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bak");
    QTest::addColumn<QString>("history3");
    QTest::addColumn<QString>("autosave3");
    // The extension is the part after the last dot of the file name; bak replaces it, while
    // history and autosave names put the number before it.
    QTest::newRow("pascal") << "/src/foo.pas" << "/src/foo.bak" << "/src/foo.3.pas" << "/as/foo-auto.3.pas";
    QTest::newRow("untitled") << "Unbenannt2" << "Unbenannt2.bak" << "Unbenannt2.3" << "/as/Unbenannt2-auto.3";
    QTest::newRow("untitled template") << "Unbenannt1.html" << "Unbenannt1.bak" << "Unbenannt1.3.html"
                                       << "/as/Unbenannt1-auto.3.html";
    // The dot belongs to the folder, so make has no extension.
    QTest::newRow("dot in folder") << "/a.b/make" << "/a.b/make.bak" << "/a.b/make.3" << "/as/make-auto.3";
    QTest::newRow("two dots") << "/x/t.tar.gz" << "/x/t.tar.bak" << "/x/t.tar.3.gz" << "/as/t.tar-auto.3.gz";
    // A leading dot hides the file; it is no extension, or every dot-file would share ".bak".
    QTest::newRow("dot-file") << "/h/.profile" << "/h/.profile.bak" << "/h/.profile.3" << "/as/.profile-auto.3";
    QTest::newRow("dot-file with extension") << "/h/.vimrc.local" << "/h/.vimrc.bak" << "/h/.vimrc.3.local"
                                             << "/as/.vimrc-auto.3.local";
}

void TestTextFile::copyNames()
{
    QFETCH(QString, name);
    QFETCH(QString, bak);
    QFETCH(QString, history3);
    QFETCH(QString, autosave3);
    QCOMPARE(bakFileName(name), bak);
    QCOMPARE(historyFileName(name, 3), history3);
    QCOMPARE(autosaveFileName(name, 3, QStringLiteral("/as/")), autosave3);
    // The autosave folder gives the same name with or without a trailing slash.
    QCOMPARE(autosaveFileName(name, 3, QStringLiteral("/as")), autosave3);
}

void TestTextFile::untitled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("untitled");
    // Going by these rows, a name counts as untitled only if it starts with the exact word
    // Unbenannt, in that case, with no folder, and optionally a number and an extension.
    QTest::newRow("numbered") << "Unbenannt0" << true;
    QTest::newRow("bare") << "Unbenannt" << true;
    QTest::newRow("with extension") << "Unbenannt3.pas" << true;
    QTest::newRow("lower case") << "unbenannt1" << false;
    QTest::newRow("in a folder") << "/tmp/Unbenannt1" << false;
    QTest::newRow("short") << "Unbenann" << false;
}

void TestTextFile::untitled()
{
    QFETCH(QString, name);
    QFETCH(bool, untitled);
    QCOMPARE(isUntitledName(name), untitled);
}

void TestTextFile::deletionStopsAtFirstGap()
{
    const QString doc = path(QStringLiteral("foo.pas"));
    const QString as = path(QStringLiteral("AutoSave"));
    QVERIFY(QDir().mkpath(as));
    // History copies 0, 1 and 3 exist, with 2 missing; autosave copies 1 and 2 exist, with 0
    // missing.
    for (int n : {0, 1, 3})
        writeFile(historyFileName(doc, n), "h");
    for (int n : {1, 2})
        writeFile(autosaveFileName(doc, n, as), "a");

    // Deletion starts at copy 0 and stops at the first missing number, so copies 0 and 1 are
    // removed (count 2) and copy 3 is left.
    QCOMPARE(deleteHistoryFiles(doc), 2);
    QVERIFY(!QFile::exists(historyFileName(doc, 1)));
    QVERIFY(QFile::exists(historyFileName(doc, 3)));
    // With copy 0 missing nothing is deleted.
    QCOMPARE(deleteAutosaveFiles(doc, as), 0);
    QVERIFY(QFile::exists(autosaveFileName(doc, 1, as)));
}

void TestTextFile::delimitedItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("items");
    // Blanks and commas separate items and quotes group them: ab, "c d" and e make 3.
    QTest::newRow("example") << "ab \"c d\" ,e" << 3;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << " \t\r\n " << 0;
    // A trailing comma adds an empty item, but in the next row a blank after it gives just one
    // item.
    QTest::newRow("trailing comma") << "a," << 2;
    QTest::newRow("trailing comma and blank") << "a, " << 1;
    QTest::newRow("empty items") << ",,a" << 3;
    // A doubled quote inside quotes stays in the item, so "a""b" is one item and c another.
    QTest::newRow("doubled quote") << "\"a\"\"b\" c" << 2;
    QTest::newRow("open quote") << "\"a b, c" << 1;
    QTest::newRow("quote then text") << "\"a\"b" << 2;
    QTest::newRow("lines") << "eins zwei\r\ndrei" << 3;
    QTest::newRow("umlauts") << "Größe, Übel" << 2;
    // Counting stops at the NUL, so only a and b are counted.
    QTest::newRow("nul ends") << QString::fromUtf8("a b\0c d", 7) << 2;
}

void TestTextFile::delimitedItems()
{
    QFETCH(QString, text);
    QFETCH(int, items);
    QCOMPARE(countDelimitedItems(text), items);
    // The QString and UTF-8 byte overloads must give the same count for every row.
    QCOMPARE(countDelimitedItems(QByteArrayView(text.toUtf8())), items);
}

void TestTextFile::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("separators") << "a(b)c,d.e/f:g;h?i\\j k" << 11;
    // Hyphen, underscore and exclamation mark do not split, so each group is one word.
    QTest::newRow("other punctuation joins") << "a-b a_b a!b" << 3;
    QTest::newRow("umlauts and beyond") << "Größe über€ 😀" << 3;
    QTest::newRow("lines") << "\r\n x\r\n\r\ny \r\n" << 2;
}

void TestTextFile::words()
{
    QFETCH(QString, text);
    QFETCH(int, words);
    QCOMPARE(countWords(text), words);
    QCOMPARE(countWords(QByteArrayView(text.toUtf8())), words);
}

void TestTextFile::panelTexts()
{
    const QString s = QStringLiteral("f(a[i]) { <x> } (");
    // The format is open/close count per pair: the string has two opening parentheses and one
    // closing one.
    QCOMPARE(bracketCountText(s), QStringLiteral("(): 2/1 {}: 1/1 []: 1/1 <>: 1/1"));
    QCOMPARE(bracketCountText(countBrackets(QByteArrayView(s.toUtf8()))), bracketCountText(s));
    // A single selected character gives its code in decimal and hex: 228 is e4.
    QCOMPARE(selectionCharOrBracketText(QStringLiteral("ä")), QStringLiteral("Zeichen ä, Code 228 = e4 hex"));
    // The emoji is a surrogate pair in the QString but is reported as one code point, 128512 or
    // 1f600.
    QCOMPARE(selectionCharOrBracketText(QStringLiteral("😀")), QStringLiteral("Zeichen 😀, Code 128512 = 1f600 hex"));
    // A selection of more than one character gives the bracket counts instead.
    QCOMPARE(selectionCharOrBracketText(QStringLiteral("()")), QStringLiteral("(): 1/1 {}: 0/0 []: 0/0 <>: 0/0"));
    QCOMPARE(caretPanelText(3, 7, SelectionMode::Column), QStringLiteral("Zeile: 3 Spalte: 7 [Block]"));
    QCOMPARE(selectionPanelText(5, 1, 120, 20), QStringLiteral("Markiert 5/1 von 120/20 Zeichen/Worten"));
}

void TestTextFile::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("endsLine");   // FinalBreak::EndsLine
    QTest::addColumn<QStringList>("startsLine"); // FinalBreak::StartsLine
    // EndsLine treats a final break as the end of the last line; StartsLine treats it as the start
    // of a further, empty line, so empty text is one empty line.
    QTest::newRow("empty") << "" << QStringList() << QStringList{""};
    QTest::newRow("one line") << "a" << QStringList{"a"} << QStringList{"a"};
    QTest::newRow("final break") << "a\r\nb\r\n" << QStringList{"a", "b"} << QStringList{"a", "b", ""};
    QTest::newRow("only a break") << "\r\n" << QStringList{""} << QStringList{"", ""};
    QTest::newRow("empty lines kept") << "a\r\n\r\n" << QStringList{"a", ""} << QStringList{"a", "", ""};
    QTest::newRow("CR, LF and CR LF") << "a\rb\nc\r\nd" << QStringList{"a", "b", "c", "d"}
                                      << QStringList{"a", "b", "c", "d"};
    // LF followed by CR is not a pair, so it makes two breaks with an empty line between them.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"} << QStringList{"a", "", "b"};
    QTest::newRow("final lone CR") << "ä\r" << QStringList{"ä"} << QStringList{"ä", ""};
}

// Both readings of a final break, and both give the text back with CR LF breaks.
void TestTextFile::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, endsLine);
    QFETCH(QStringList, startsLine);
    QCOMPARE(TextLines::split(text), endsLine);
    QCOMPARE(TextLines::split(text, TextLines::FinalBreak::StartsLine), startsLine);
    QCOMPARE(TextLines::splitUtf8(text.toUtf8()), endsLine);
    QCOMPARE(TextLines::splitUtf8(text.toUtf8(), TextLines::FinalBreak::StartsLine), startsLine);
    QString crlf = text;
    // CR LF must become LF first so it is not turned into two breaks; then lone CRs become LF, and
    // finally every LF becomes CR LF. For example "a\n\rb" turns into "a\r\n\r\nb".
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // The EndsLine list loses the final break, so join needs endsWithBreak to add it back; the
    // StartsLine list carries it as a trailing empty line.
    QCOMPARE(TextLines::join(endsLine, TextLines::endsWithBreak(text)), crlf);
    QCOMPARE(TextLines::join(startsLine), crlf);
}

void TestTextFile::oneUtf8Rule_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("umlauts") << QByteArray("Gr\xC3\xB6\xC3\x9F" "e") << true;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
    // The largest valid code point is accepted, while the next row, one above it, is refused.
    QTest::newRow("highest") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("overlong") << QByteArray("\xC1\xBF") << false;
    QTest::newRow("overlong three") << QByteArray("\xE0\x9F\xBF") << false;
    // A UTF-16 surrogate written as three UTF-8 bytes is refused.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("truncated") << QByteArray("a\xE2\x82") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
}

// A document file and a settings file agree on what is UTF-8.
void TestTextFile::oneUtf8Rule()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    // The same bytes go through the validator, document detection and settings decoding, and all
    // three must agree.
    QCOMPARE(CodePages::isValidUtf8(bytes), valid);
    QCOMPARE(decodeText(bytes).format.encoding, valid ? Enc::Utf8 : Enc::Ansi);
    const QString settings = CodePages::decodeUtf8OrAnsi(bytes);
    // Settings text falls back to the code page whenever the bytes are not valid UTF-8.
    QCOMPARE(settings, valid ? QString::fromUtf8(bytes) : CodePages::fromAnsi(bytes));
}

void TestTextFile::strictCodePages()
{
    QByteArray bytes("unchanged");
    // The strict encoder fails on a character the code page lacks and must leave the output buffer
    // as it was.
    QVERIFY(!CodePages::encode(QStringLiteral("IBM850"), u"1 \u20AC", &bytes)); // no euro sign in OEM
    QCOMPARE(bytes, QByteArray("unchanged"));
    QVERIFY(CodePages::encode(QStringLiteral("IBM850"), u"\u00E4", &bytes));
    QCOMPARE(bytes, QByteArray("\x84"));
    QString text;
    QVERIFY(CodePages::decode(QStringLiteral("IBM850"), "\x84", &text));
    QCOMPARE(text, QStringLiteral("\u00E4"));
    // An unknown code-page name makes decode fail.
    QVERIFY(!CodePages::decode(QStringLiteral("no-such-code-page"), "a", &text));
    QCOMPARE(CodePages::fromAnsi("\x80"), QStringLiteral("\u20AC")); // the lenient way never fails
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
