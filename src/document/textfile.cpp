/*
 * Loads text files into the editor's UTF-8 form and writes that form back in a chosen encoding and
 * line-break style. Reading first scans the bytes for a BOM, UTF-8 validity and the kinds of
 * breaks. It then either keeps the bytes already forwarded to the sink during that scan, or runs a
 * second pass in which a decoder feeds a Breaks filter, which feeds a buffering Target. Writing
 * runs the same chain the other way: editor UTF-8 goes through Breaks into a Target for the file's
 * encoding, over an Output that wraps a QSaveFile. ChunkReader seeks back to the start for every
 * pass, so reading needs a seekable file. A save that a code page cannot represent is reported
 * separately from an I/O failure, and the public writers then fall back to UTF-8 with BOM.
 */
#include "document/textfile.h"

#include "platform/codepages.h"
#include "platform/icucodecs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>
#include <memory>

namespace {

using Enc = TextFormat::Encoding;
using Break = TextFormat::LineBreak;

// Also caps the Target buffer and the size of the UTF-8 slices that encodeInto decodes at a time.
constexpr qsizetype kChunk = 1 << 20; // read and write in pieces of 1 MiB
// U+2028 counts as a break only in the Unicode style; in every other style it passes through as an
// ordinary character.
constexpr char32_t kLineSeparator = 0x2028;
// Replaces an odd trailing UTF-16 byte on reading, and bytes that are not valid UTF-8 when writing
// UTF-16.
constexpr char32_t kReplacement = 0xFFFD;

// Used only to show paths in error messages with the platform's separators.
QString native(const QString &name) { return QDir::toNativeSeparators(name); }

// ---------------------------------------------------------------------------------------
// Word-at-a-time helpers: most source text is ASCII without breaks for dozens of bytes.

inline quint64 load64(const unsigned char *p)
{
    // Copies through memcpy because p has no alignment guarantee. Byte order inside the word does
    // not matter, since callers only ask whether any byte matches.
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

// Each byte of kOnes is 0x01 and each byte of kHighs is 0x80, so kOnes times a byte value repeats
// that byte in all eight lanes.
constexpr quint64 kOnes = 0x0101010101010101ull;
constexpr quint64 kHighs = 0x8080808080808080ull;

// Nonzero exactly when some byte of v is zero: subtracting 1 from a zero byte borrows into its
// high bit, and ~v drops lanes whose high bit was already set. XOR with a repeated byte first
// turns the matching bytes into zeros, which is how CR and LF are searched for.
inline quint64 hasZeroByte(quint64 v) { return (v - kOnes) & ~v & kHighs; }

// True when the eight bytes hold a CR, an LF or a byte >= 0x80.
inline bool needsAttention(quint64 w)
{
    // The three tests are or-ed, so a single high byte, LF (0x0A) or CR (0x0D) anywhere in the
    // word stops the word-wide skip. plainRun then finds the exact byte one at a time.
    return (w & kHighs) | hasZeroByte(w ^ (kOnes * 0x0A)) | hasZeroByte(w ^ (kOnes * 0x0D));
}

// Length of the run of plain ASCII (no CR, LF, high bytes) starting at p.
inline qsizetype plainRun(const unsigned char *p, const unsigned char *end)
{
    // Whole words go first, then single bytes up to the first byte that ends the run. Both loops
    // test the same three conditions, so the result equals a plain byte loop; for example "abc\n"
    // gives 3.
    const unsigned char *q = p;
    while (end - q >= 8 && !needsAttention(load64(q)))
        q += 8;
    while (q < end && *q < 0x80 && *q != '\r' && *q != '\n')
        ++q;
    return q - p;
}

// Number of bytes at the end of [p, p+n) that start a sequence the buffer does not complete.
qsizetype incompleteUtf8Tail(const unsigned char *p, qsizetype n)
{
    // Looks back at most three bytes, skipping continuation bytes until it reaches a lead byte,
    // because no lead byte needs more than three bytes after it.
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const unsigned char c = p[n - back];
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte: look further back
        int len = 1;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4;
        // Holds back the bytes only when the lead promises more than remain. Example: a buffer
        // ending E2 82 gives back=2 and len=3, so 2 bytes wait for the next piece. One ending E2
        // 82 AC gives back=3 and len=3, so 0. Bytes outside the lead ranges get len 1 and are
        // never held back.
        return len > back ? back : 0;
    }
    // Three continuation bytes in a row, or a short buffer of only continuation bytes, hold
    // nothing back and are left to the decoder.
    return 0;
}

// ---------------------------------------------------------------------------------------
// windows-1252, by table: exact and fast. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as the system's
// converter does, so every byte survives a round trip.

constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline char32_t cp1252ToUnicode(unsigned char b)
{
    // Only 0x80 to 0x9F go through the table; every other byte maps to the code point of the same
    // value.
    return (b >= 0x80 && b < 0xA0) ? char32_t(kCp1252High[b - 0x80]) : char32_t(b);
}

// Inverse of cp1252ToUnicode, found by a linear search of the 32 table entries. Returns -1 for a
// code point the code page lacks, which Cp1252Target turns into a failed write.
inline int unicodeToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp)
            return 0x80 + i;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Targets: where decoded text goes. The read path targets UTF-8 for the editor; the write
// path targets the file's encoding. Output is gathered in a buffer and flushed in chunks.

class Output {
public:
    // Receives finished bytes; write returning false is latched by Target in m_ok.
    virtual ~Output() = default;
    virtual bool write(const char *data, qsizetype size) = 0;
};

// Buffers encoded bytes and hands them to an Output in pieces of at most about kChunk. Once a
// write or an encoding fails, m_ok stays false and later flushes return false without writing.
class Target {
public:
    explicit Target(Output &out) : m_out(out) {}
    virtual ~Target() = default;

    virtual void ascii(const char *p, qsizetype n) = 0; // plain ASCII, no breaks
    virtual void codePoint(char32_t cp) = 0;           // may be a lone surrogate
    virtual void rawByte(unsigned char b) = 0;          // a byte that is not valid UTF-8
    // Must be called after the last character, because bytes still in the buffer reach the Output
    // only here.
    virtual bool flush()
    {
        if (!m_ok)
            return false;
        // m_len is reset only after an attempted write, so a failed state keeps what was buffered.
        if (m_len) {
            m_ok = m_out.write(m_buf.get(), m_len);
            m_len = 0;
        }
        return m_ok;
    }
    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

protected:
    void put(const char *p, qsizetype n)
    {
        if (n <= 0) // an empty piece may come with a null pointer, which memcpy must not see
            return;
        // A piece that would overrun a chunk empties the buffer first. Example: with 1 MiB minus
        // 10 bytes buffered, a 20-byte piece flushes them and starts a fresh buffer.
        if (m_len + n > kChunk) {
            flush();
            if (n > kChunk) { // big runs go straight through
                if (m_ok)
                    m_ok = m_out.write(p, n);
                return;
            }
        }
        reserve(n);
        std::memcpy(m_buf.get() + m_len, p, size_t(n));
        m_len += n;
    }
    void putByte(char c)
    {
        // The same chunk limit as put, checked per byte.
        if (m_len >= kChunk)
            flush();
        reserve(1);
        m_buf[m_len++] = c;
    }
    // The buffer grows up to a chunk as text comes: a small file costs a small buffer.
    void reserve(qsizetype n)
    {
        // Growth example: the first call with n=5 gives 4096, then the buffer doubles to 8192 and
        // so on, capped at kChunk + 64. That cap covers a full chunk, because put and putByte
        // flush before m_len passes kChunk.
        if (m_len + n <= m_cap)
            return;
        qsizetype cap = std::max<qsizetype>(m_cap * 2, 4096);
        while (cap < m_len + n)
            cap *= 2;
        cap = std::min(cap, kChunk + 64);
        // The new bytes are left uninitialized; only the first m_len are copied, and the rest are
        // written before anything reads them.
        auto grown = std::make_unique_for_overwrite<char[]>(size_t(cap));
        if (m_len)
            std::memcpy(grown.get(), m_buf.get(), size_t(m_len));
        m_buf = std::move(grown);
        m_cap = cap;
    }
    Output &m_out;
    std::unique_ptr<char[]> m_buf;
    qsizetype m_cap = 0;
    qsizetype m_len = 0;
    bool m_ok = true;
};

// Standard UTF-8 encoding into tmp, returning the byte count. Example: U+20AC gives E2 82 AC.
// Values from 0xD800 to 0xDFFF are not rejected and take three bytes, which is how lone surrogates
// reach the editor.
int utf8Bytes(char32_t cp, char *tmp)
{
    if (cp < 0x80) {
        tmp[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        tmp[0] = char(0xC0 | (cp >> 6));
        tmp[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        tmp[0] = char(0xE0 | (cp >> 12));
        tmp[1] = char(0x80 | ((cp >> 6) & 0x3F));
        tmp[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    tmp[0] = char(0xF0 | (cp >> 18));
    tmp[1] = char(0x80 | ((cp >> 12) & 0x3F));
    tmp[2] = char(0x80 | ((cp >> 6) & 0x3F));
    tmp[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

// Used for the editor side on every read and for UTF-8 files on writing. Raw bytes are copied, so
// invalid input survives a load unchanged.
class Utf8Target : public Target {
public:
    using Target::Target;
    void ascii(const char *p, qsizetype n) override { put(p, n); }
    void codePoint(char32_t cp) override
    {
        char tmp[4];
        put(tmp, utf8Bytes(cp, tmp));
    }
    void rawByte(unsigned char b) override { putByte(char(b)); }
};

class Utf16Target : public Target {
public:
    // bigEndian picks the byte order of every unit, including the surrogate halves.
    Utf16Target(Output &out, bool bigEndian) : Target(out), m_be(bigEndian) {}
    void ascii(const char *p, qsizetype n) override
    {
        for (qsizetype i = 0; i < n; ++i)
            unit(char16_t(static_cast<unsigned char>(p[i])));
    }
    void codePoint(char32_t cp) override
    {
        // Example: U+1F600 minus 0x10000 is 0xF600, giving D800+0x3D = D83D and DC00+0x200 = DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(char16_t(0xD800 + (cp >> 10)));
            unit(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            unit(char16_t(cp));
        }
    }
    // UTF-16 cannot carry a stray byte, so it becomes U+FFFD.
    void rawByte(unsigned char) override { codePoint(kReplacement); }

private:
    void unit(char16_t u)
    {
        // Big-endian puts the high byte first, little-endian the low byte.
        const char two[2] = {m_be ? char(u >> 8) : char(u & 0xFF), m_be ? char(u & 0xFF) : char(u >> 8)};
        put(two, 2);
    }
    bool m_be;
};

// Writes the system code page when it is windows-1252, with no converter needed.
class Cp1252Target : public Target {
public:
    using Target::Target;
    void ascii(const char *p, qsizetype n) override { put(p, n); }
    void codePoint(char32_t cp) override
    {
        const int b = unicodeToCp1252(cp);
        // One code point outside the code page makes the whole save fail as unrepresentable;
        // saveAtomically then discards the temporary file.
        if (b < 0)
            fail();
        else
            putByte(char(b));
    }
    // A byte the editor holds that is not UTF-8 came from the file as it was: keep it.
    void rawByte(unsigned char b) override { putByte(char(b)); }
};

// Any other ANSI code page, through the system converter.
class CodecTarget : public Target {
public:
    // Collects text as UTF-16 and hands it to the system's ANSI encoder in batches. If the encoder
    // is invalid, the target fails from the start.
    explicit CodecTarget(Output &out) : Target(out), m_enc(CodePages::ansiEncoder())
    {
        if (!m_enc.isValid())
            fail();
    }
    void ascii(const char *p, qsizetype n) override
    {
        m_text.append(QLatin1StringView(p, n));
        maybeEncode();
    }
    void codePoint(char32_t cp) override
    {
        // A lone surrogate cannot go through QChar::fromUcs4 into any code page.
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            fail();
            return;
        }
        m_text.append(QChar::fromUcs4(cp));
        maybeEncode();
    }
    // Unlike Cp1252Target, a raw byte cannot be kept, since all output goes through the encoder.
    void rawByte(unsigned char) override { fail(); }
    // Encodes the gathered text first, so calling flush is what converts the last batch.
    bool flush() override
    {
        encode();
        return Target::flush();
    }

private:
    void maybeEncode()
    {
        // Batches at half a chunk of UTF-16 units, so the encoder's output stays near a chunk.
        if (m_text.size() >= kChunk / 2)
            flush();
    }
    void encode()
    {
        // After a failure, the pending text is dropped rather than encoded.
        if (m_text.isEmpty() || !m_ok)
            return;
        const QByteArray bytes = m_enc.encode(m_text);
        m_text.clear();
        put(bytes.constData(), bytes.size());
        // The error is checked after put. The latched failure then keeps every later flush from
        // writing.
        if (m_enc.hasError())
            fail();
    }
    QStringEncoder m_enc;
    QString m_text;
};

// ---------------------------------------------------------------------------------------
// Line breaks between source and target: every CR LF, CR, LF (and U+2028 in the Unicode
// style) becomes `brk`, unless the breaks are passed through unchanged.

class Breaks {
public:
    // Sits between a decoder and a Target. brk is the byte form of the wanted break, unicodeStyle
    // makes U+2028 a break, and asIs passes CR and LF through untouched.
    Breaks(Target &t, QByteArray brk, bool unicodeStyle, bool asIs)
        : m_t(t), m_brk(std::move(brk)), m_unicode(unicodeStyle), m_asIs(asIs)
    {
        // Only encodeInto sets this, when writing the Unicode style, where the break must be
        // encoded as U+2028 rather than written as bytes.
        m_brkIsLs = false;
    }
    void setLineSeparatorBreak() { m_brkIsLs = true; }

    void ascii(const char *p, qsizetype n)
    {
        // ascii pieces never contain CR or LF, so they end any pending CR.
        m_pendingCR = false;
        m_t.ascii(p, n);
    }
    void codePoint(char32_t cp)
    {
        // Example with brk "\n": "a\r\nb" becomes "a\nb", since the LF is swallowed. "a\r\rb"
        // gives two breaks, and "a\n\rb" also gives two.
        if (cp == '\r') {
            if (m_asIs) {
                m_t.ascii("\r", 1);
                return;
            }
            emitBreak();
            m_pendingCR = true;
            return;
        }
        if (cp == '\n') {
            if (m_asIs) {
                m_t.ascii("\n", 1);
                return;
            }
            // An LF right after a CR belongs to the same break.
            if (m_pendingCR) {
                m_pendingCR = false;
                return;
            }
            emitBreak();
            return;
        }
        m_pendingCR = false;
        if (cp == kLineSeparator && m_unicode && !m_asIs) {
            emitBreak();
            return;
        }
        // ASCII code points take the ascii route, so targets can copy them as bytes.
        if (cp < 0x80) {
            const char c = char(cp);
            m_t.ascii(&c, 1);
        } else {
            m_t.codePoint(cp);
        }
    }
    // A raw byte is no LF, so it also ends a pending CR.
    void rawByte(unsigned char b)
    {
        m_pendingCR = false;
        m_t.rawByte(b);
    }

private:
    void emitBreak()
    {
        // In the line-separator mode the break goes through the Target's encoding; otherwise brk
        // is written as ASCII bytes.
        if (m_brkIsLs)
            m_t.codePoint(kLineSeparator);
        else
            m_t.ascii(m_brk.constData(), m_brk.size());
    }
    Target &m_t;
    QByteArray m_brk;
    bool m_unicode;
    bool m_asIs;
    bool m_brkIsLs;
    bool m_pendingCR = false;
};

// ---------------------------------------------------------------------------------------
// Sources: decode a complete piece of input (callers keep incomplete tails for the next piece).

void decodeUtf8(const unsigned char *p, const unsigned char *end, Breaks &out)
{
    // Alternates a plain run with one byte that needs attention, until the piece is used up.
    while (p < end) {
        const qsizetype run = plainRun(p, end);
        if (run) {
            out.ascii(reinterpret_cast<const char *>(p), run);
            p += run;
            if (p >= end)
                break;
        }
        const unsigned char c = *p;
        // Below 0x80 here only CR or LF can remain, since plainRun stops on nothing else in ASCII.
        if (c < 0x80) {
            out.codePoint(c);
            ++p;
            continue;
        }
        const CodePages::Utf8Sequence s = CodePages::decodeUtf8Sequence(p, end);
        // An invalid sequence passes on one byte and resumes at the next, so valid text after it
        // is still decoded.
        if (s.length == 0) {
            out.rawByte(c);
            ++p;
        } else {
            out.codePoint(s.codePoint);
            p += s.length;
        }
    }
}

// Each byte is a whole character, so pieces never need a tail kept back.
void decodeCp1252(const unsigned char *p, const unsigned char *end, Breaks &out)
{
    while (p < end) {
        const qsizetype run = plainRun(p, end);
        if (run) {
            out.ascii(reinterpret_cast<const char *>(p), run);
            p += run;
            if (p >= end)
                break;
        }
        // Reached for CR, LF and bytes of 0x80 and above.
        out.codePoint(cp1252ToUnicode(*p));
        ++p;
    }
}

// Handles text from the code-page decoder.
void decodeUtf16Units(const QChar *p, const QChar *end, Breaks &out)
{
    while (p < end) {
        const char16_t u = p->unicode();
        // A pair is joined only when both units lie in this range. A high surrogate without a low
        // surrogate after it goes out alone.
        if (QChar::isHighSurrogate(u) && p + 1 < end && QChar::isLowSurrogate(p[1].unicode())) {
            out.codePoint(QChar::surrogateToUcs4(u, p[1].unicode()));
            p += 2;
        } else {
            out.codePoint(u); // lone surrogates are kept as such
            ++p;
        }
    }
}

void decodeUtf16(const unsigned char *p, const unsigned char *end, bool be, Breaks &out)
{
    // Assembles one unit from two bytes in the file's byte order.
    auto unitAt = [be](const unsigned char *q) -> char16_t {
        return be ? char16_t((q[0] << 8) | q[1]) : char16_t(q[0] | (q[1] << 8));
    };
    while (end - p >= 2) {
        const char16_t u = unitAt(p);
        // Example: little-endian bytes 3D D8 00 DE give D83D and DE00, which join to U+1F600.
        if (QChar::isHighSurrogate(u) && end - p >= 4 && QChar::isLowSurrogate(unitAt(p + 2))) {
            out.codePoint(QChar::surrogateToUcs4(u, unitAt(p + 2)));
            p += 4;
        } else {
            out.codePoint(u);
            p += 2;
        }
    }
    // utf16Tail keeps an odd byte back for the next piece, so only the final piece can end odd.
    if (p < end) // an odd last byte
        out.codePoint(kReplacement);
}

// ---------------------------------------------------------------------------------------
// Detection: one pass over the bytes.

struct Scan {
    // Set by any byte that is not part of a valid, non-surrogate UTF-8 sequence.
    bool invalidUtf8 = false;
    bool nonAscii = false;
    // loneCR marks a CR with no LF after it, and loneLF an LF with no CR before it. cr and lf
    // record only that such a byte occurs at all.
    bool cr = false, lf = false, loneCR = false, loneLF = false, lineSeparator = false;
    // Carries a final CR, so its LF may come in the next piece or call.
    bool prevCR = false;
    // Feeds the output size estimate in conclude.
    qsizetype highBytes = 0;

    // onCR, onLF, onOther and end are the per-unit form of countBreaks, used for UTF-16 and
    // converted text. end must follow the last unit, so that a final CR counts as lone.
    void onCR()
    {
        cr = true;
        if (prevCR)
            loneCR = true;
        prevCR = true;
    }
    void onLF()
    {
        lf = true;
        if (!prevCR)
            loneLF = true;
        prevCR = false;
    }
    void onOther()
    {
        if (prevCR)
            loneCR = true;
        prevCR = false;
    }
    void end()
    {
        if (prevCR)
            loneCR = true;
        prevCR = false;
    }

    // Both passes read the same piece: one for breaks, one for UTF-8 validity.
    void utf8(const unsigned char *p, const unsigned char *end)
    {
        countBreaks(p, end);
        validate(p, end);
    }

    // Sets the break flags for a piece; a CR at its end is paired with the next piece.
    void countBreaks(const unsigned char *p, const unsigned char *end)
    {
        if (p == end)
            return;
        // Settles the CR carried over from the previous piece against this piece's first byte.
        if (prevCR) {
            prevCR = false;
            if (*p == '\n') {
                lf = true;
                ++p;
            } else {
                loneCR = true;
            }
        }
        const qsizetype m = end - p;
        if (m == 0)
            return;
        // Without any CR, every LF is lone.
        if (!std::memchr(p, '\r', size_t(m))) {
            if (std::memchr(p, '\n', size_t(m)))
                lf = loneLF = true;
            return;
        }
        cr = true;
        // Counts of CR, LF and CR LF pairs (the last byte is looked at separately), with
        // byte-wide counters so that the compiler can use vector code.
        qsizetype nCR = 0, nLF = 0, nPairs = 0;
        const qsizetype last = m - 1;
        qsizetype i = 0;
        while (i < last) {
            // Per-lane byte counters hold at most 255, and each lane sees one byte in 16 of a
            // block of at most 16*255 = 4080 bytes. Example: 5000 bytes left gives 4080, then 912,
            // and the remaining 8 go to the scalar loop.
            const qsizetype block = qMin<qsizetype>(last - i, 16 * 255) / 16 * 16;
            if (block == 0)
                break;
            unsigned char c[16] = {}, l[16] = {}, pr[16] = {};
            for (qsizetype j = 0; j < block; j += 16)
                for (int k = 0; k < 16; ++k) {
                    const unsigned char x = p[i + j + k];
                    // y is the byte after x. Its index stays at or below last, which is why both
                    // loops stop before last.
                    const unsigned char y = p[i + j + k + 1];
                    c[k] += x == '\r';
                    l[k] += x == '\n';
                    pr[k] += (x == '\r') & (y == '\n');
                }
            for (int k = 0; k < 16; ++k) {
                nCR += c[k];
                nLF += l[k];
                nPairs += pr[k];
            }
            i += block;
        }
        for (; i < last; ++i) {
            nCR += p[i] == '\r';
            nLF += p[i] == '\n';
            nPairs += (p[i] == '\r') & (p[i + 1] == '\n');
        }
        // The last byte counts as an LF here, but as a CR it is carried in prevCR for the next
        // piece or end().
        nLF += p[last] == '\n';
        prevCR = p[last] == '\r';
        if (nLF)
            lf = true;
        // Each pair holds one CR and one LF, so any excess means a lone break. Example "a\r\nb\n":
        // nCR=1, nPairs=1, nLF=2, so loneLF is set.
        if (nCR != nPairs)
            loneCR = true;
        if (nLF != nPairs)
            loneLF = true;
    }

    void validate(const unsigned char *p, const unsigned char *end)
    {
        while (p < end) {
            // Skips sixteen ASCII bytes at a time, testing their high bits together.
            while (end - p >= 16 && !((load64(p) | load64(p + 8)) & kHighs))
                p += 16;
            while (p < end && *p < 0x80)
                ++p;
            if (p >= end)
                break;
            nonAscii = true;
            const CodePages::Utf8Sequence s = CodePages::decodeUtf8Sequence(p, end);
            // Surrogate encodings also count as invalid, so the file is not taken as UTF-8. A bad
            // byte adds one to highBytes for the size estimate.
            if (s.length == 0 || s.surrogate) {
                invalidUtf8 = true;
                ++highBytes;
                ++p;
            } else {
                // Only valid UTF-8 can hold U+2028, so only then does the Unicode style become
                // possible.
                if (s.codePoint == kLineSeparator)
                    lineSeparator = true;
                highBytes += s.length;
                p += s.length;
            }
        }
    }

    void utf16(const unsigned char *p, const unsigned char *end, bool be)
    {
        for (; end - p >= 2; p += 2) {
            const char16_t u = be ? char16_t((p[0] << 8) | p[1]) : char16_t(p[0] | (p[1] << 8));
            // The same CR and LF rules as countBreaks, one unit at a time.
            if (u == '\r') {
                onCR();
            } else if (u == '\n') {
                onLF();
            } else {
                onOther();
                if (u >= 0x80)
                    highBytes += 2; // at most three UTF-8 bytes per unit
                if (u == kLineSeparator)
                    lineSeparator = true;
            }
        }
    }

    void utf16Units(const QChar *p, const QChar *end)
    {
        // Only the break flags are set; encoding flags and highBytes come from the first scan.
        for (; p < end; ++p) {
            const char16_t u = p->unicode();
            if (u == '\r')
                onCR();
            else if (u == '\n')
                onLF();
            else
                onOther();
        }
    }
};

// Priority order: any U+2028 means Unicode, only CR means Mac, only LF means Unix, anything else
// means Windows. A file without any break is therefore Windows.
Break styleOf(const Scan &s)
{
    if (s.lineSeparator)
        return Break::Unicode;
    if (s.cr && !s.lf)
        return Break::Mac;
    if (s.lf && !s.cr)
        return Break::Unix;
    return Break::Windows;
}

// Whether the breaks already are uniform in the editor's form of the style.
bool breaksUniform(const Scan &s, Break style)
{
    // Windows is uniform only when every CR pairs with an LF. Unicode is never uniform, so
    // decoding always runs and turns U+2028 into LF.
    switch (style) {
    case Break::Windows:
        return !s.loneCR && !s.loneLF;
    case Break::Unix:
    case Break::Mac:
        return true; // only one kind of break occurs
    case Break::Unicode:
        return false; // U+2028 is edited as LF
    }
    return false;
}

enum class Bom { None, Utf8, Utf16LE, Utf16BE };

// n may be shorter than a BOM; the length checks keep the tests inside the buffer.
Bom bomOf(const unsigned char *p, qsizetype n)
{
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return Bom::Utf8;
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return Bom::Utf16LE;
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return Bom::Utf16BE;
    return Bom::None;
}

int bomLength(Bom b)
{
    switch (b) {
    case Bom::Utf8:
        return 3;
    case Bom::Utf16LE:
    case Bom::Utf16BE:
        return 2;
    case Bom::None:
        break;
    }
    return 0;
}

// Reads a source in pieces and hands complete pieces to `piece`; the tail of an incomplete
// character stays for the next piece. `tailOf` says how many trailing bytes to keep.
class ChunkReader {
public:
    // Chunk size follows the file size within limits: a 100-byte file reads 4096 at a time, a 10
    // KB file 10 KB, and a 5 MiB file 1 MiB.
    explicit ChunkReader(QIODevice &dev)
        : m_dev(dev), m_chunk(std::clamp<qsizetype>(qsizetype(dev.size()), 4096, kChunk))
    {
        // The 8 extra bytes leave room for a kept tail in front of a full read; both tail
        // functions keep at most three bytes.
        m_buf.resize(m_chunk + 8);
    }

    // piece(data, size, last) returns false to stop.
    template <typename Piece, typename TailOf>
    bool run(qsizetype skip, Piece piece, TailOf tailOf)
    {
        // Seeks to skip on every run, so the same reader serves the scan pass and the decode pass.
        if (!m_dev.seek(skip))
            return false;
        qsizetype kept = 0;
        auto *base = reinterpret_cast<unsigned char *>(m_buf.data());
        for (;;) {
            const qint64 got = m_dev.read(reinterpret_cast<char *>(base + kept), m_chunk);
            if (got < 0)
                return false;
            const qsizetype n = kept + qsizetype(got);
            // At end of file the kept bytes, even an incomplete character, go out as the last
            // piece.
            if (got == 0) {
                if (n > 0 && !piece(base, n, true))
                    return false;
                return true;
            }
            // The incomplete tail is excluded from this piece and moved to the front for the next
            // read.
            const qsizetype tail = tailOf(base, n);
            if (!piece(base, n - tail, false))
                return false;
            std::memmove(base, base + n - tail, size_t(tail));
            kept = tail;
        }
    }

private:
    QIODevice &m_dev;
    qsizetype m_chunk; // a small file is read with a small buffer
    QByteArray m_buf;
};

// For inputs where every byte decodes alone, or where the decoder keeps its own state across
// pieces.
qsizetype noTail(const unsigned char *, qsizetype) { return 0; }
// Example: n=7 keeps the odd byte; if the unit at bytes 4 and 5 is a high surrogate, the tail is
// 3.
qsizetype utf16Tail(const unsigned char *p, qsizetype n, bool be)
{
    qsizetype tail = n & 1;
    const qsizetype even = n - tail;
    if (even >= 2) {
        const unsigned char *q = p + even - 2;
        const char16_t u = be ? char16_t((q[0] << 8) | q[1]) : char16_t(q[0] | (q[1] << 8));
        if (QChar::isHighSurrogate(u))
            tail += 2;
    }
    return tail;
}

struct Detected {
    // The file's form, as detected.
    TextFormat format;
    bool passThrough = false; // the bytes after the BOM are the editor text as they are
    // Estimated UTF-8 size of the decoded text, passed to the sink's begin.
    qsizetype expected = 0;
    // Bytes to skip at the start before decoding.
    int bomLen = 0;
};

// Chooses encoding and style once the whole input has been scanned.
Detected conclude(Bom bom, const Scan &scan, qsizetype size, bool codecScan)
{
    // Works on a copy of scan, because it clears lineSeparator for code-page input.
    Detected d;
    d.bomLen = bomLength(bom);
    Scan s = scan;
    switch (bom) {
    case Bom::Utf8:
        d.format.encoding = Enc::Utf8Bom;
        break;
    case Bom::Utf16LE:
        d.format.encoding = Enc::Utf16LE;
        break;
    case Bom::Utf16BE:
        d.format.encoding = Enc::Utf16BE;
        break;
    case Bom::None:
        // Without a BOM, UTF-8 is chosen only for valid text containing non-ASCII. Pure ASCII
        // counts as Ansi, which reads the same either way.
        d.format.encoding = (!s.invalidUtf8 && s.nonAscii) ? Enc::Utf8 : Enc::Ansi;
        if (d.format.encoding == Enc::Ansi)
            s.lineSeparator = false; // those bytes are no separator in a code page
        break;
    }
    d.format.lineBreak = styleOf(s);
    // ASCII-only Ansi bytes are also UTF-8.
    const bool utf8Bytes = d.format.encoding == Enc::Utf8 || d.format.encoding == Enc::Utf8Bom
                           || (d.format.encoding == Enc::Ansi && !s.nonAscii);
    // A rescanned code page is never passed through, since its bytes differ from UTF-8.
    d.passThrough = utf8Bytes && breaksUniform(s, d.format.lineBreak) && !codecScan;
    const qsizetype body = size - d.bomLen;
    // Example: a UTF-16 body of 100 bytes with 10 non-ASCII units gives 50 + 20 = 70. An Ansi high
    // byte allows for up to three UTF-8 bytes.
    if (d.format.encoding == Enc::Utf16LE || d.format.encoding == Enc::Utf16BE)
        d.expected = body / 2 + s.highBytes;
    else if (d.format.encoding == Enc::Ansi)
        d.expected = body + 2 * s.highBytes;
    else
        d.expected = body;
    return d;
}

// Runs the decoder over the input (after the BOM) into the target.
template <typename Reader>
bool decodeInto(Reader &&forEachPiece, const Detected &d, Target &target)
{
    // asIs follows passThrough. Breaks keeps the detected style's editor form, with Unicode edited
    // as LF.
    Breaks brk(target, editorLineBreak(d.format.lineBreak),
               d.format.lineBreak == Break::Unicode, d.passThrough);
    switch (d.format.encoding) {
    case Enc::Utf8:
    case Enc::Utf8Bom:
        return forEachPiece(
            [&](const unsigned char *p, qsizetype n, bool) {
                // Pass-through copies bytes, invalid ones included, and leaves the breaks as they
                // are.
                if (d.passThrough)
                    target.ascii(reinterpret_cast<const char *>(p), n);
                else
                    decodeUtf8(p, p + n, brk);
                return target.ok();
            },
            [](const unsigned char *p, qsizetype n) { return incompleteUtf8Tail(p, n); });
    case Enc::Ansi:
        // Pass-through Ansi means ASCII-only text with uniform breaks, copied unchanged.
        if (d.passThrough)
            return forEachPiece(
                [&](const unsigned char *p, qsizetype n, bool) {
                    target.ascii(reinterpret_cast<const char *>(p), n);
                    return target.ok();
                },
                noTail);
        if (CodePages::ansiIsWindows1252())
            return forEachPiece(
                [&](const unsigned char *p, qsizetype n, bool) {
                    decodeCp1252(p, p + n, brk);
                    return target.ok();
                },
                noTail);
        else {
            // QStringDecoder keeps partial sequences between calls, so no tail needs keeping.
            QStringDecoder dec = CodePages::ansiDecoder();
            if (!dec.isValid())
                return false;
            return forEachPiece(
                [&](const unsigned char *p, qsizetype n, bool) {
                    const QString s = dec.decode(QByteArrayView(p, n));
                    decodeUtf16Units(s.constData(), s.constData() + s.size(), brk);
                    return target.ok();
                },
                noTail);
        }
    case Enc::Utf16LE:
    case Enc::Utf16BE: {
        const bool be = d.format.encoding == Enc::Utf16BE;
        return forEachPiece(
            [&](const unsigned char *p, qsizetype n, bool) {
                decodeUtf16(p, p + n, be, brk);
                return target.ok();
            },
            [be](const unsigned char *p, qsizetype n) { return utf16Tail(p, n, be); });
    }
    case Enc::Named: // never detected, only chosen
        break;
    }
    return false;
}

bool noForward(const unsigned char *, qsizetype) { return true; }

// Scans the input for encoding and breaks. UTF-8 pieces are also handed to `forward` as
// they are, so that a file which needs no conversion is loaded in the same pass.
template <typename Reader, typename Forward = decltype(&noForward)>
bool scanInput(Reader &&forEachPiece, Bom bom, Scan &scan, bool *codecScan, Forward forward = &noForward)
{
    *codecScan = false;
    bool ok;
    // With a UTF-16 BOM, nothing is forwarded, since those bytes are not editor text.
    if (bom == Bom::Utf16LE || bom == Bom::Utf16BE) {
        const bool be = bom == Bom::Utf16BE;
        ok = forEachPiece(
            [&](const unsigned char *p, qsizetype n, bool) {
                scan.utf16(p, p + n, be);
                return true;
            },
            [be](const unsigned char *p, qsizetype n) { return utf16Tail(p, n, be); });
    } else {
        ok = forEachPiece(
            [&](const unsigned char *p, qsizetype n, bool) {
                scan.utf8(p, p + n);
                // forward may stop the scan by returning false.
                return forward(p, n);
            },
            [](const unsigned char *p, qsizetype n) { return incompleteUtf8Tail(p, n); });
    }
    // Called before the ok check, so a final CR always counts.
    scan.end();
    if (!ok)
        return false;
    // A code page other than windows-1252 may put breaks elsewhere than ASCII: scan again
    // through its converter.
    if (bom == Bom::None && scan.invalidUtf8 && !CodePages::ansiIsWindows1252()) {
        *codecScan = true;
        // Copies the encoding flags and highBytes, so conclude still picks Ansi and sizes the
        // output. The break flags come from the converted text.
        Scan cs;
        cs.invalidUtf8 = true;
        cs.nonAscii = true;
        cs.highBytes = scan.highBytes;
        QStringDecoder dec = CodePages::ansiDecoder();
        if (!dec.isValid())
            return false;
        ok = forEachPiece(
            [&](const unsigned char *p, qsizetype n, bool) {
                const QString s = dec.decode(QByteArrayView(p, n));
                cs.utf16Units(s.constData(), s.constData() + s.size());
                return true;
            },
            noTail);
        cs.end();
        scan = cs;
    }
    return ok;
}

// Adapts a TextSink to Output; a refused append fails the Target.
class SinkOutput : public Output {
public:
    explicit SinkOutput(TextSink &s) : m_sink(s) {}
    bool write(const char *data, qsizetype size) override { return m_sink.append(data, size); }

private:
    TextSink &m_sink;
};

// begin clears and reserves, so a second begin starts the text again.
class ByteArraySink : public TextSink {
public:
    explicit ByteArraySink(QByteArray &a) : m_a(a) {}
    bool begin(qsizetype expected) override
    {
        m_a.clear();
        m_a.reserve(expected);
        return true;
    }
    bool append(const char *data, qsizetype size) override
    {
        m_a.append(data, size);
        return true;
    }

private:
    QByteArray &m_a;
};

// Pieces of a byte array in memory, with the same tail handling as a file.
auto memoryPieces(QByteArrayView bytes, qsizetype skip)
{
    // Hands the whole view, after skip, over as one last piece, so tailOf is never needed. skip
    // must not exceed the size; bomLength of a detected BOM keeps it inside.
    return [bytes, skip](auto piece, auto tailOf) {
        (void)tailOf;
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + skip;
        return piece(p, bytes.size() - skip, true);
    };
}

// ---------------------------------------------------------------------------------------
// Writing.

std::unique_ptr<Target> makeTarget(Enc e, Output &out)
{
    // Named returns null, and encodeInto handles Named before it gets here.
    switch (e) {
    case Enc::Utf8:
    case Enc::Utf8Bom:
        return std::make_unique<Utf8Target>(out);
    case Enc::Utf16LE:
        return std::make_unique<Utf16Target>(out, false);
    case Enc::Utf16BE:
        return std::make_unique<Utf16Target>(out, true);
    case Enc::Ansi:
        if (CodePages::ansiIsWindows1252())
            return std::make_unique<Cp1252Target>(out);
        return std::make_unique<CodecTarget>(out);
    case Enc::Named: // written by encodeNamed
        break;
    }
    return nullptr;
}

// Only UTF-8 with BOM and the two UTF-16 forms get a BOM; a named codec adds its own in
// encodeNamed.
QByteArray bomBytes(Enc e)
{
    switch (e) {
    case Enc::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF", 3);
    case Enc::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case Enc::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    default:
        return {};
    }
}

// ORs all bytes together and tests the high bits once at the end.
bool isAscii(QByteArrayView v)
{
    const auto *p = reinterpret_cast<const unsigned char *>(v.data());
    const qsizetype n = v.size();
    qsizetype i = 0;
    quint64 acc = 0;
    for (; i + 8 <= n; i += 8)
        acc |= load64(p + i);
    unsigned char tail = 0;
    for (; i < n; ++i)
        tail |= p[i];
    return !(acc & kHighs) && !(tail & 0x80);
}

// Whether every break of the text already is the file's break for the style.
bool breaksAlreadyIn(QByteArrayView v, Break style)
{
    if (v.isEmpty()) // also keeps a null data() away from memchr
        return true;
    const char *b = v.data();
    const char *e = b + v.size();
    switch (style) {
    // Unix allows no CR and Mac no LF. Unicode allows neither, since each LF must become U+2028.
    case Break::Unix:
        return !std::memchr(b, '\r', size_t(v.size()));
    case Break::Mac:
        return !std::memchr(b, '\n', size_t(v.size()));
    case Break::Unicode:
        return !std::memchr(b, '\r', size_t(v.size())) && !std::memchr(b, '\n', size_t(v.size()));
    case Break::Windows:
        // Every LF must follow a CR, and every CR must precede an LF. Example: "a\r\nb\n" fails at
        // the second LF.
        for (const char *p = b; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(e - p))));
             ++p)
            if (p == b || p[-1] != '\r')
                return false;
        for (const char *p = b; (p = static_cast<const char *>(std::memchr(p, '\r', size_t(e - p))));
             ++p)
            if (p + 1 == e || p[1] != '\n')
                return false;
        return true;
    }
    return false;
}

// Next CR or LF in [p, end), or end.
const char *findBreak(const char *p, const char *end)
{
    // Same word test as needsAttention, without the high-bit check.
    while (end - p >= 8) {
        const quint64 w = load64(reinterpret_cast<const unsigned char *>(p));
        if (hasZeroByte(w ^ (kOnes * 0x0A)) | hasZeroByte(w ^ (kOnes * 0x0D)))
            break;
        p += 8;
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Text whose bytes stay as they are and only the breaks change.
bool convertBreaksOnly(QByteArrayView v, const QByteArray &brk, Output &out)
{
    // Bytes between breaks are copied unchanged. Example with "\n": "a\r\nb\rc" becomes "a\nb\nc".
    Utf8Target t(out);
    const char *p = v.data();
    const char *end = p + v.size();
    while (p < end && t.ok()) {
        const char *q = findBreak(p, end);
        t.ascii(p, q - p);
        if (q == end)
            break;
        // CR LF is one break; a lone CR or LF is one break each.
        q += (*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1;
        t.ascii(brk.constData(), brk.size());
        p = q;
    }
    return t.flush();
}

class ByteArrayOutput : public Output {
public:
    // Appends always succeed, so this Output never fails a Target.
    explicit ByteArrayOutput(QByteArray &a) : m_a(a) {}
    bool write(const char *data, qsizetype size) override
    {
        m_a.append(data, size);
        return true;
    }

private:
    QByteArray &m_a;
};

// The editor text with the file's line breaks, as characters.
QString withFileBreaks(QByteArrayView utf8, TextFormat::LineBreak style)
{
    // For Unicode, the text is first brought to LF and then each LF becomes U+2028. Example:
    // "a\r\nb" becomes "a", U+2028, "b".
    QByteArray bytes;
    ByteArrayOutput o(bytes);
    if (breaksAlreadyIn(utf8, style))
        bytes = utf8.toByteArray();
    else
        convertBreaksOnly(utf8, editorLineBreak(style == Break::Unicode ? Break::Unix : style), o);
    QString text = QString::fromUtf8(bytes);
    if (style == Break::Unicode)
        text.replace(u'\n', QChar(0x2028));
    return text;
}

// Encodes the whole text at once through ICU.
bool encodeNamed(QByteArrayView utf8, const TextFormat &format, Output &out)
{
    QString text = withFileBreaks(utf8, format.lineBreak);
    if (format.codecBom)
        text.prepend(QChar(0xFEFF));
    QByteArray bytes;
    // A failed encode reaches saveAtomically with no I/O error, so it counts as unrepresentable.
    if (!IcuCodecs::encode(format.codec, text, &bytes))
        return false;
    // Empty output skips the write entirely.
    return bytes.isEmpty() || out.write(bytes.constData(), bytes.size());
}

// Converts the editor text into `out`; false when the target cannot represent it.
bool encodeInto(QByteArrayView utf8, const TextFormat &format, Output &out)
{
    // Order: named codecs, then the BOM, then two fast paths where the bytes stay UTF-8, then full
    // conversion.
    if (format.encoding == Enc::Named)
        return encodeNamed(utf8, format, out);
    const QByteArray bom = bomBytes(format.encoding);
    if (!bom.isEmpty() && !out.write(bom.constData(), bom.size()))
        return false;
    const bool utf8Target = format.encoding == Enc::Utf8 || format.encoding == Enc::Utf8Bom;
    const bool sameBytes = utf8Target || (format.encoding == Enc::Ansi && isAscii(utf8));
    // Bytes and breaks are already the file's, so the text is written as it is.
    if (sameBytes && breaksAlreadyIn(utf8, format.lineBreak))
        return utf8.isEmpty() || out.write(utf8.data(), utf8.size());
    // Unicode is excluded because its break, U+2028, must be encoded through a Target.
    if (sameBytes && format.lineBreak != Break::Unicode)
        return convertBreaksOnly(utf8, editorLineBreak(format.lineBreak), out);

    std::unique_ptr<Target> target = makeTarget(format.encoding, out);
    Breaks brk(*target, editorLineBreak(format.lineBreak), format.lineBreak == Break::Unicode,
               false);
    if (format.lineBreak == Break::Unicode)
        brk.setLineSeparatorBreak();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    // Piecewise so that an unrepresentable character stops the work early.
    while (p < end && target->ok()) {
        // At most a chunk per slice. A split character moves to the next slice, except at the very
        // end, where trailing bytes go out as raw bytes and the loop still finishes.
        const unsigned char *stop = end - p > kChunk ? p + kChunk : end;
        stop -= incompleteUtf8Tail(p, stop - p) * (stop != end);
        decodeUtf8(p, stop, brk);
        p = stop;
    }
    // Writes the rest of the buffer and reports whether any step failed.
    return target->flush();
}

class SaveFileOutput : public Output {
public:
    explicit SaveFileOutput(QSaveFile &f) : m_f(f) {}
    bool write(const char *data, qsizetype size) override
    {
        // QSaveFile may accept fewer bytes than asked, so the loop writes the remainder. A result
        // of zero or less counts as failure.
        while (size > 0) {
            const qint64 n = m_f.write(data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= qsizetype(n);
        }
        return true;
    }

private:
    QSaveFile &m_f;
};

QString writeErrorText(const QString &name)
{
    // Tries the likeliest causes in order: a directory, a missing parent directory, missing
    // permission. Only when none applies does it suggest a full disk.
    const QFileInfo fi(name);
    if (fi.isDir())
        return QStringLiteral("\"%1\" ist ein Verzeichnis und keine Datei.").arg(native(name));
    const QFileInfo dir(fi.absolutePath());
    if (!dir.exists())
        return QStringLiteral("Das Verzeichnis \"%1\" existiert nicht.").arg(native(dir.filePath()));
    if ((fi.exists() && !fi.isWritable()) || !dir.isWritable())
        return QStringLiteral("Keine Berechtigung, die Datei \"%1\" zu schreiben.").arg(native(name));
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden. Ist der Datenträger voll?")
        .arg(native(name));
}

enum class SaveOutcome { Saved, Unrepresentable, Failed };

// The one way a file is written: into a temporary file that replaces the old one only when
// everything was written. `fill` returning false without an I/O error means the content could
// not be represented; the old file stays either way.
template <typename Fill>
SaveOutcome saveAtomically(const QString &name, Fill fill, QString *error)
{
    // QSaveFile writes to a temporary file, and commit replaces the target only when every write
    // succeeded.
    QSaveFile f(name);
    if (f.open(QIODevice::WriteOnly)) {
        SaveFileOutput out(f);
        if (!fill(out)) {
            // Read before cancelWriting: with no device error, the false came from the content
            // itself.
            const bool unrepresentable = f.error() == QFileDevice::NoError;
            f.cancelWriting();
            if (unrepresentable)
                return SaveOutcome::Unrepresentable;
        } else if (f.commit()) {
            return SaveOutcome::Saved;
        }
    }
    // Reached on open failure, I/O failure or commit failure.
    if (error)
        *error = writeErrorText(name);
    return SaveOutcome::Failed;
}

} // namespace

// ---------------------------------------------------------------------------------------

QByteArray editorLineBreak(TextFormat::LineBreak style)
{
    // The Unicode style is edited with LF, like Unix.
    switch (style) {
    case Break::Windows:
        return QByteArrayLiteral("\r\n");
    case Break::Mac:
        return QByteArrayLiteral("\r");
    case Break::Unix:
    case Break::Unicode:
        break;
    }
    return QByteArrayLiteral("\n");
}

QString fileLineBreak(TextFormat::LineBreak style)
{
    // The file's form differs from the editor's only for Unicode.
    if (style == Break::Unicode)
        return QString(QChar(0x2028));
    return QString::fromLatin1(editorLineBreak(style));
}

// Labels are German, like every other message in the document.
QString encodingName(TextFormat::Encoding encoding)
{
    switch (encoding) {
    case Enc::Ansi:
        return QStringLiteral("ANSI");
    case Enc::Utf8:
        return QStringLiteral("UTF-8");
    case Enc::Utf8Bom:
        return QStringLiteral("UTF-8 mit BOM");
    case Enc::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case Enc::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case Enc::Named:
        return QStringLiteral("andere Kodierung");
    }
    return {};
}

QString lineBreakName(TextFormat::LineBreak style)
{
    switch (style) {
    case Break::Windows:
        return QStringLiteral("Windows (CR LF)");
    case Break::Unix:
        return QStringLiteral("Unix (LF)");
    case Break::Mac:
        return QStringLiteral("Mac (CR)");
    case Break::Unicode:
        return QStringLiteral("Unicode (LS)");
    }
    return {};
}

LoadedText decodeText(QByteArrayView bytes)
{
    // Same scan and decode as readTextFile, over memory in one piece.
    LoadedText out;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const Bom bom = bomOf(p, bytes.size());
    Scan scan;
    bool codecScan = false;
    scanInput(memoryPieces(bytes, bomLength(bom)), bom, scan, &codecScan);
    const Detected d = conclude(bom, scan, bytes.size(), codecScan);
    out.format = d.format;
    ByteArraySink sink(out.utf8);
    // Reserves the estimated size before decoding.
    sink.begin(d.expected);
    SinkOutput so(sink);
    Utf8Target target(so);
    decodeInto(memoryPieces(bytes, d.bomLen), d, target);
    // Needed because Utf8Target still holds the last buffered bytes.
    target.flush();
    return out;
}

QByteArray encodeText(QByteArrayView utf8, TextFormat &format)
{
    QByteArray out;
    out.reserve(utf8.size() + 16);
    ByteArrayOutput o(out);
    // On failure, the format is switched to UTF-8 with BOM and the caller's format shows the
    // change.
    if (!encodeInto(utf8, format, o)) {
        format.encoding = Enc::Utf8Bom;
        format.codec.clear();
        format.codecBom = false;
        out.clear();
        encodeInto(utf8, format, o);
    }
    return out;
}

bool readTextFile(const QString &name, TextSink &sink, TextFormat *format, QString *error)
{
    // Sets the message only when the caller asked for one.
    auto failWith = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QFileInfo fi(name);
    if (!fi.exists())
        return failWith(QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(native(name)));
    if (fi.isDir())
        return failWith(QStringLiteral("\"%1\" ist ein Verzeichnis und keine Datei.").arg(native(name)));
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!fi.isReadable() || f.error() == QFileDevice::PermissionsError)
            return failWith(QStringLiteral("Keine Berechtigung, die Datei \"%1\" zu lesen.").arg(native(name)));
        return failWith(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(native(name)));
    }
    const QString readFailed = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(native(name));
    const qint64 size = f.size();
    // Larger files are refused before any reading.
    if (size > qint64(0x7FFFFFFF) / 2)
        return failWith(QStringLiteral("Die Datei \"%1\" ist zu groß, um sie zu öffnen.").arg(native(name)));

    // A device that is not a plain file (a pipe, a character device) cannot be read twice.
    if (f.isSequential())
        return failWith(readFailed);

    // Three bytes suffice to recognize every BOM that bomOf knows.
    unsigned char head[3] = {0, 0, 0};
    const qint64 headLen = f.read(reinterpret_cast<char *>(head), 3);
    if (headLen < 0)
        return failWith(readFailed);
    const Bom bom = bomOf(head, headLen);

    // One reader serves both passes; each run seeks back to the start.
    ChunkReader reader(f);
    auto filePieces = [&reader](qsizetype skip) {
        return [&reader, skip](auto piece, auto tailOf) { return reader.run(skip, piece, tailOf); };
    };

    const QString tooBig = QStringLiteral("Die Datei \"%1\" ist zu groß, um sie zu öffnen.").arg(native(name));
    Scan scan;
    bool codecScan = false;
    // Separates a sink that refused text from a read error in the message.
    bool sinkFailed = false;
    const bool utf16 = bom == Bom::Utf16LE || bom == Bom::Utf16BE;
    // Most files need no conversion: their bytes go to the sink while they are scanned. When
    // the scan says otherwise, the sink starts again with the converted text.
    if (!utf16 && !sink.begin(qsizetype(size) - bomLength(bom)))
        return failWith(tooBig);
    // Forwards only non-UTF-16 bytes, and stops the scan once the sink has refused.
    auto forward = [&](const unsigned char *p, qsizetype n) {
        if (utf16 || sinkFailed)
            return true;
        sinkFailed = !sink.append(reinterpret_cast<const char *>(p), n);
        return !sinkFailed;
    };
    if (!scanInput(filePieces(bomLength(bom)), bom, scan, &codecScan, forward))
        return failWith(sinkFailed ? tooBig : readFailed);
    const Detected d = conclude(bom, scan, qsizetype(size), codecScan);

    // Conversion needed: the sink begins again with the estimated size and receives decoded text.
    if (utf16 || !d.passThrough) {
        if (!sink.begin(d.expected))
            return failWith(tooBig);
        SinkOutput so(sink);
        Utf8Target target(so);
        // If the target is still fine the failure was reading, otherwise the sink refused the
        // text.
        if (!decodeInto(filePieces(d.bomLen), d, target) || !target.flush())
            return failWith(target.ok() ? readFailed : tooBig);
    }
    if (!sink.finish())
        return failWith(readFailed);
    // The format is reported only on success.
    if (format)
        *format = d.format;
    return true;
}

bool readTextFile(const QString &name, LoadedText *out, QString *error)
{
    // Filled separately, so *out stays untouched on failure.
    LoadedText tmp;
    ByteArraySink sink(tmp.utf8);
    if (!readTextFile(name, sink, &tmp.format, error))
        return false;
    *out = std::move(tmp);
    return true;
}

bool writeTextFile(const QString &name, QByteArrayView utf8, TextFormat &format, QString *error)
{
    // At most two saves: the chosen format, then UTF-8 with BOM.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const SaveOutcome outcome =
            saveAtomically(name, [&](Output &out) { return encodeInto(utf8, format, out); }, error);
        if (outcome == SaveOutcome::Saved)
            return true;
        if (outcome == SaveOutcome::Failed)
            return false;
        // Only code pages can be unrepresentable enough to fall back; format shows the caller what
        // was written.
        if (format.encoding == Enc::Ansi || format.encoding == Enc::Named) {
            // The code page would lose characters: keep them all as UTF-8 with BOM.
            format.encoding = Enc::Utf8Bom;
            format.codec.clear();
            format.codecBom = false;
            continue;
        }
        // The unrepresentable path of saveAtomically sets no message, so it is set here.
        if (error)
            *error = writeErrorText(name);
        return false;
    }
    return false;
}

bool writeFileBytes(const QString &name, QByteArrayView bytes, QString *error)
{
    // Bytes are written as given, with no encoding step.
    return saveAtomically(name, [&](Output &out) { return out.write(bytes.data(), bytes.size()); }, error) ==
           SaveOutcome::Saved;
}

// ---------------------------------------------------------------------------------------
// Encodings chosen by the user.

bool formatForCodec(const QString &codec, bool bom, TextFormat *format)
{
    // An empty display name means the codec is unknown.
    const QString name = IcuCodecs::displayName(codec);
    if (name.isEmpty())
        return false;
    format->codec.clear();
    format->codecBom = false;
    // UTF-8 maps to the built-in encodings, with or without BOM.
    if (name == QLatin1String("UTF-8")) {
        format->encoding = bom ? Enc::Utf8Bom : Enc::Utf8;
    } else if (bom && name == QLatin1String("UTF-16LE")) {
        format->encoding = Enc::Utf16LE;
    } else if (bom && name == QLatin1String("UTF-16BE")) {
        format->encoding = Enc::Utf16BE;
    } else {
        format->encoding = Enc::Named;
        format->codec = name;
        format->codecBom = bom;
    }
    return true;
}

bool decodeTextAs(QByteArrayView bytes, const QString &codec, LoadedText *out, int *invalid)
{
    IcuCodecs::Decoded decoded;
    if (!IcuCodecs::decode(codec, bytes, &decoded))
        return false;
    // The BOM is removed from the text and remembered for the format.
    const bool bom = decoded.text.startsWith(QChar(0xFEFF));
    if (bom)
        decoded.text.remove(0, 1);
    // Line breaks are found and made uniform as for any UTF-8 file.
    LoadedText t = decodeText(decoded.text.toUtf8());
    // The detected break style is saved before formatForCodec fills in the encoding fields.
    const Break style = t.format.lineBreak;
    if (!formatForCodec(codec, bom, &t.format))
        return false;
    t.format.lineBreak = style;
    // Count of invalid sequences the codec met, for the caller.
    if (invalid)
        *invalid = decoded.invalidSequences;
    *out = std::move(t);
    return true;
}

bool readTextFileAs(const QString &name, const QString &codec, LoadedText *out, int *invalid, QString *error)
{
    auto failWith = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!IcuCodecs::isKnown(codec))
        return failWith(QStringLiteral("Die Kodierung \"%1\" ist unbekannt.").arg(codec));
    const QFileInfo fi(name);
    if (!fi.exists())
        return failWith(QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(native(name)));
    if (fi.isDir())
        return failWith(QStringLiteral("\"%1\" ist ein Verzeichnis und keine Datei.").arg(native(name)));
    // A stricter limit than readTextFile, because the whole file is read at once.
    if (fi.size() > qint64(0x7FFFFFFF) / 4)
        return failWith(QStringLiteral("Die Datei \"%1\" ist zu groß, um sie zu öffnen.").arg(native(name)));
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly) || f.isSequential())
        return failWith(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(native(name)));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return failWith(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(native(name)));
    // The codec was already checked as known, yet a failed decode is reported with the same
    // message.
    if (!decodeTextAs(bytes, codec, out, invalid))
        return failWith(QStringLiteral("Die Kodierung \"%1\" ist unbekannt.").arg(codec));
    return true;
}

bool findUnwritable(QByteArrayView utf8, const TextFormat &format, Unwritable *where)
{
    QString text;
    QString codec;
    // The Unicode encodings can hold any text, so nothing is unwritable.
    switch (format.encoding) {
    case Enc::Utf8:
    case Enc::Utf8Bom:
    case Enc::Utf16LE:
    case Enc::Utf16BE:
        return false;
    case Enc::Ansi:
        codec = CodePages::ansiName();
        break;
    case Enc::Named:
        codec = format.codec;
        break;
    }
    // Encodes the text with the file's breaks, so the index counts as in the file.
    text = withFileBreaks(utf8, format.lineBreak);
    QByteArray ignored;
    IcuCodecs::Unencodable bad;
    if (IcuCodecs::encode(codec, text, &ignored, &bad) || bad.index < 0)
        return false;
    if (where) {
        const QStringView before = QStringView(text).left(bad.index);
        const QString brk = fileLineBreak(format.lineBreak);
        const QChar last = brk.back();
        where->codePoint = bad.codePoint;
        where->line = int(before.count(last)) + 1;
        // lastIndexOf returns -1 on the first line, giving a line start of 0.
        const qsizetype lineStart = before.lastIndexOf(last) + 1;
        where->column = int(bad.index - lineStart) + 1;
    }
    return true;
}

QString formatEncodingName(const TextFormat &format)
{
    // Named formats show the codec name, with a German BOM suffix.
    if (format.encoding == Enc::Named)
        return format.codecBom ? format.codec + QStringLiteral(" mit BOM") : format.codec;
    return encodingName(format.encoding);
}
