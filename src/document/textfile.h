#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Detection and conversion of a document file's bytes. The editor stores UTF-8, so every
// conversion goes between the file's bytes and UTF-8 bytes; QString is never involved on the
// fast path (valid UTF-8 with uniform line breaks is handed through unchanged).
struct TextFormat {
    // Named: any encoding ICU knows, chosen by the user (codec holds its name).
    enum class Encoding { Ansi, Utf8, Utf8Bom, Utf16LE, Utf16BE, Named };
    enum class LineBreak { Windows, Unix, Mac, Unicode };

    Encoding encoding = Encoding::Ansi; // a new document: ANSI with CR LF
    LineBreak lineBreak = LineBreak::Windows;
    QString codec;         // Named only: "Shift_JIS", "KOI8-R", ...
    bool codecBom = false; // Named only: the file starts with U+FEFF in that encoding

    bool operator==(const TextFormat &) const = default;
};

// Receives the UTF-8 text of a file while it is read, in pieces of any size.
class TextSink {
public:
    virtual ~TextSink() = default;
    // Called before the first piece with the expected total (a hint, not a promise). May be
    // called again: then everything appended so far is to be thrown away.
    virtual bool begin(qsizetype expectedBytes) = 0;
    virtual bool append(const char *data, qsizetype size) = 0; // false aborts the read
    // Called after the last piece; not called when the read failed.
    virtual bool finish() { return true; }
};

struct LoadedText {
    // The text with every line break in the style the editor uses for the format
    // (editorLineBreak); no byte-order mark.
    QByteArray utf8;
    TextFormat format;
};

// The break the editor uses inside a document of that style: "\r\n", "\n" or "\r"; a
// document with U+2028 separators is edited with "\n" and written back with U+2028.
QByteArray editorLineBreak(TextFormat::LineBreak style);
// The break as it stands in the file: as above, U+2028 for the Unicode style.
QString fileLineBreak(TextFormat::LineBreak style);

// Reads a whole file. Detection: a BOM selects UTF-8 / UTF-16 LE / UTF-16 BE; without one,
// valid UTF-8 containing non-ASCII bytes is UTF-8 without BOM, anything else ANSI. The line
// breaks are made uniform in the detected style. On failure *error gets a German message and
// the sink's data must be thrown away.
bool readTextFile(const QString &name, TextSink &sink, TextFormat *format, QString *error = nullptr);
bool readTextFile(const QString &name, LoadedText *out, QString *error = nullptr);

// Writes utf8 atomically (QSaveFile) in the given format: every CR LF, LF and CR (and, in the
// Unicode style, U+2028) becomes the style's break. If the text holds characters the ANSI code
// page cannot represent, the file is written as UTF-8 with BOM instead and format is changed
// to say so. On failure the old file is untouched and *error gets a German message.
bool writeTextFile(const QString &name, QByteArrayView utf8, TextFormat &format, QString *error = nullptr);

// Writes bytes as they are, atomically like writeTextFile; on failure the old file is
// untouched and *error gets a German message.
bool writeFileBytes(const QString &name, QByteArrayView bytes, QString *error = nullptr);

// The same conversions in memory.
LoadedText decodeText(QByteArrayView fileBytes);
QByteArray encodeText(QByteArrayView utf8, TextFormat &format);

// Reading and writing in an encoding the user chose (any name or alias ICU knows). The text
// becomes a format that keeps the encoding: UTF-8 and UTF-16 with BOM map onto the formats
// above, everything else is Named. Byte sequences invalid in the encoding become U+FFFD and
// are counted in *invalid. False (with a German *error) for an unknown encoding or a file
// that cannot be read.
bool readTextFileAs(const QString &name, const QString &codec, LoadedText *out, int *invalid = nullptr,
                    QString *error = nullptr);
bool decodeTextAs(QByteArrayView fileBytes, const QString &codec, LoadedText *out, int *invalid = nullptr);
// The format the editor text gets when it is to be written in `codec` (an unknown name
// gives nullopt-like false). The line-break style is kept.
bool formatForCodec(const QString &codec, bool bom, TextFormat *format);

// The first character of utf8 (editor text) that the format cannot write, with its 1-based
// line and column; false when every character fits.
struct Unwritable {
    char32_t codePoint = 0;
    int line = 0;
    int column = 0;
};
bool findUnwritable(QByteArrayView utf8, const TextFormat &format, Unwritable *where);

// The name of a format's encoding as the status line shows it ("UTF-8", "Shift_JIS").
QString formatEncodingName(const TextFormat &format);

// The German names shown for a format, e.g. "UTF-8 mit BOM", "Windows (CR LF)".
QString encodingName(TextFormat::Encoding encoding);
QString lineBreakName(TextFormat::LineBreak style);
