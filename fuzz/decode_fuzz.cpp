// Document decoding: BOM, encoding and line-break detection on any bytes. Reading a file gives
// what decoding the bytes in memory gives; the result is UTF-8 (see validUtf8 for what is kept)
// with uniform breaks; a Unicode document written back in its format reads back the same.
#include "fuzzsupport.h"
#include "document/textfile.h"

namespace {

class Collect : public TextSink {
public:
    QByteArray text;
    bool begin(qsizetype) override
    {
        text.clear();
        return true;
    }
    bool append(const char *data, qsizetype size) override
    {
        text.append(data, size);
        return true;
    }
};

// Valid UTF-8; with allowSurrogates, lone UTF-16 surrogates may stand in it as three-byte
// sequences (they are kept so that a UTF-16 file is written back as it was).
bool validUtf8(const QByteArray &b, bool allowSurrogates)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData());
    const auto *end = p + b.size();
    while (p < end) {
        const unsigned char c = *p;
        int n = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (n < 0 || end - p <= n)
            return n == 0;
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (!allowSurrogates && cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += n + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const LoadedText mem = decodeText(bytes);
    const bool utf16 = mem.format.encoding == TextFormat::Encoding::Utf16LE
                       || mem.format.encoding == TextFormat::Encoding::Utf16BE;
    // A file with a UTF-8 BOM keeps the bytes that are not UTF-8 as they are, to be written back.
    if (mem.format.encoding != TextFormat::Encoding::Utf8Bom && !validUtf8(mem.utf8, utf16))
        fuzz::fail("decoded text is not valid UTF-8");
    const QByteArray brk = editorLineBreak(mem.format.lineBreak);
    {
        QByteArray t = mem.utf8;
        t.replace(brk, "\n");
        if (t.contains('\r') || (brk != "\n" && t.count('\n') != mem.utf8.count(brk)))
            fuzz::fail("line breaks are not uniform");
    }

    // Reading a file costs two large buffers: one input in eight takes that way.
    if (size % 8 == 0) {
        const QString file = fuzz::writeScratch("document.txt", bytes);
        Collect sink;
        TextFormat format;
        QString error;
        if (!readTextFile(file, sink, &format, &error))
            fuzz::fail("an existing file could not be read");
        if (sink.text != mem.utf8 || !(format == mem.format))
            fuzz::fail("reading the file differs from decoding its bytes");
    }

    TextFormat out = mem.format;
    const QByteArray written = encodeText(mem.utf8, out);
    if (mem.format.encoding != TextFormat::Encoding::Ansi) {
        if (!(out == mem.format))
            fuzz::fail("a Unicode format changed on writing");
        const LoadedText back = decodeText(written);
        if (back.utf8 != mem.utf8 || !(back.format == mem.format))
            fuzz::fail("a Unicode document does not read back as written");
    }
    return 0;
}
