// Document decoding: BOM, encoding and line-break detection on any bytes. Reading a file gives
// what decoding the bytes in memory gives; the result is valid UTF-8 with uniform breaks; a
// Unicode document written back in its format reads back the same.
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

bool validUtf8(const QByteArray &b)
{
    return QString::fromUtf8(b).toUtf8() == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const LoadedText mem = decodeText(bytes);
    if (!validUtf8(mem.utf8))
        fuzz::fail("decoded text is not valid UTF-8");
    const QByteArray brk = editorLineBreak(mem.format.lineBreak);
    {
        QByteArray t = mem.utf8;
        t.replace(brk, "\n");
        if (t.contains('\r') || (brk != "\n" && t.count('\n') != mem.utf8.count(brk)))
            fuzz::fail("line breaks are not uniform");
    }

    const QString file = fuzz::writeScratch("document.txt", bytes);
    Collect sink;
    TextFormat format;
    QString error;
    if (!readTextFile(file, sink, &format, &error))
        fuzz::fail("an existing file could not be read");
    if (sink.text != mem.utf8 || !(format == mem.format))
        fuzz::fail("reading the file differs from decoding its bytes");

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
