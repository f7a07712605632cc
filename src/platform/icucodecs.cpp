/*
 * Wraps ICU converters for text in any character set: names for a chooser, decoding that counts
 * bad bytes, and encoding that stops at the first character the set cannot hold. Each call opens
 * its own converter by name through open() and closes it on return; only availableNames() keeps a
 * cached list. decode() and encode() set a callback with a context struct before converting and
 * read what it recorded afterwards.
 */
#include "platform/icucodecs.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <QHash>
#include <algorithm>
#include <QSet>
#include <memory>

namespace IcuCodecs {
namespace {

struct ConverterCloser {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// An empty name gives null without asking ICU. A converter ICU returned together with an error is
// closed, so callers see either a usable converter or null.
Converter open(const QString &name)
{
    if (name.isEmpty())
        return {};
    UErrorCode err = U_ZERO_ERROR;
    UConverter *c = ucnv_open(name.toLatin1().constData(), &err);
    if (U_FAILURE(err)) {
        if (c)
            ucnv_close(c);
        return {};
    }
    return Converter(c);
}

// ICU's internal names ("ibm-943_P15A-2003") mean nothing to users: prefer the MIME name,
// then the IANA one.
QString userName(const char *converterName)
{
    UErrorCode err = U_ZERO_ERROR;
    // err is reset for each standard, so a failed MIME lookup does not spoil the IANA one. With
    // neither, the internal name is shown as is.
    for (const char *standard : {"MIME", "IANA"}) {
        err = U_ZERO_ERROR;
        const char *n = ucnv_getStandardName(converterName, standard, &err);
        if (U_SUCCESS(err) && n && *n)
            return QString::fromLatin1(n);
    }
    return QString::fromLatin1(converterName);
}

struct EncodeContext {
    bool failed = false;
    char32_t codePoint = 0;
};

void stopAtUnencodable(const void *context, UConverterFromUnicodeArgs *, const UChar *, int32_t, UChar32 codePoint,
                       UConverterCallbackReason reason, UErrorCode *)
{
    // Reasons up to UCNV_IRREGULAR are characters that cannot be converted; the later ones only
    // report converter state.
    if (reason > UCNV_IRREGULAR)
        return; // reset, close, clone
    auto *c = static_cast<EncodeContext *>(const_cast<void *>(context));
    if (!c->failed) {
        c->failed = true;
        c->codePoint = char32_t(codePoint);
    }
    // *err stays an error: the conversion stops here.
}

struct DecodeContext {
    int invalid = 0;
};

void countAndSubstitute(const void *context, UConverterToUnicodeArgs *args, const char *codeUnits, int32_t length,
                        UConverterCallbackReason reason, UErrorCode *err)
{
    if (reason <= UCNV_IRREGULAR)
        ++static_cast<DecodeContext *>(const_cast<void *>(context))->invalid;
    // ICU's substitute callback writes the substitution character and clears *err, so decoding
    // goes on after each bad sequence.
    UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, codeUnits, length, reason, err);
}

} // namespace

QStringList commonNames()
{
    return {QStringLiteral("UTF-8"),     QStringLiteral("windows-1252"), QStringLiteral("ISO-8859-15"),
            QStringLiteral("IBM850"),    QStringLiteral("UTF-16LE"),     QStringLiteral("UTF-16BE"),
            QStringLiteral("Shift_JIS"), QStringLiteral("GB18030"),      QStringLiteral("KOI8-R")};
}

QStringList availableNames()
{
    // Built on the first call and kept for the rest of the run. Duplicates are matched by
    // lower-cased name, so a common encoding is not listed again among the rest.
    static const QStringList names = [] {
        QStringList common = commonNames();
        QSet<QString> seen;
        for (const QString &c : common)
            seen.insert(displayName(c).toLower());
        QStringList rest;
        const int32_t count = ucnv_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            const QString n = userName(ucnv_getAvailableName(i));
            if (!seen.contains(n.toLower())) {
                seen.insert(n.toLower());
                rest << n;
            }
        }
        std::sort(rest.begin(), rest.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return common + rest;
    }();
    return names;
}

QString displayName(const QString &name)
{
    Converter c = open(name);
    if (!c)
        return {};
    UErrorCode err = U_ZERO_ERROR;
    const char *internal = ucnv_getName(c.get(), &err);
    if (U_FAILURE(err))
        return {};
    // A common name keeps its spelling from the first block of the list.
    for (const QString &common : commonNames()) {
        Converter cc = open(common);
        UErrorCode e2 = U_ZERO_ERROR;
        // Converters are compared by ICU's internal name, so any alias that opens the same
        // converter as a common name gets that name's spelling.
        if (cc && qstrcmp(ucnv_getName(cc.get(), &e2), internal) == 0)
            return common;
    }
    return userName(internal);
}

bool isKnown(const QString &name) { return bool(open(name)); }

bool decode(const QString &name, QByteArrayView bytes, Decoded *out)
{
    Converter c = open(name);
    if (!c)
        return false;
    DecodeContext ctx;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(c.get(), countAndSubstitute, &ctx, nullptr, nullptr, &err);
    if (U_FAILURE(err))
        return false;
    QString text;
    // The first guess is two UTF-16 units per byte plus 16. When that is short, ICU still reports
    // the full length in n, and the second attempt is sized to it, with one unit to spare for the
    // terminating zero.
    qsizetype capacity = bytes.size() * 2 + 16;
    for (int attempt = 0; attempt < 2; ++attempt) {
        text.resize(capacity);
        // The callback also counted the first attempt's bad sequences, so the count starts again
        // here.
        ctx.invalid = 0;
        err = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar *>(text.data()), int32_t(capacity),
                                        bytes.data(), int32_t(bytes.size()), &err);
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            capacity = n + 1;
            continue;
        }
        if (U_FAILURE(err))
            return false;
        text.resize(n);
        out->text = std::move(text);
        out->invalidSequences = ctx.invalid;
        return true;
    }
    return false;
}

bool encode(const QString &name, QStringView text, QByteArray *out, Unencodable *bad)
{
    Converter c = open(name);
    if (!c)
        return false;
    EncodeContext ctx;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setFromUCallBack(c.get(), stopAtUnencodable, &ctx, nullptr, nullptr, &err);
    if (U_FAILURE(err))
        return false;
    QByteArray bytes;
    // The first guess is four bytes per UTF-16 unit plus 16; on overflow the buffer is resized to
    // ICU's reported length, as in decode().
    qsizetype capacity = text.size() * 4 + 16;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bytes.resize(capacity);
        err = U_ZERO_ERROR;
        const int32_t n = ucnv_fromUChars(c.get(), bytes.data(), int32_t(capacity),
                                          reinterpret_cast<const UChar *>(text.data()), int32_t(text.size()), &err);
        // This is checked before the buffer size, because an unencodable character fails the call
        // whatever the capacity.
        if (ctx.failed) {
            if (bad) {
                bad->codePoint = ctx.codePoint;
                // Any earlier occurrence of the character would have stopped the run there.
                const QString needle = QString::fromUcs4(&ctx.codePoint, 1);
                bad->index = text.indexOf(needle);
            }
            return false;
        }
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            capacity = n + 1;
            continue;
        }
        if (U_FAILURE(err))
            return false;
        bytes.resize(n);
        *out = std::move(bytes);
        return true;
    }
    return false;
}

QString withUnencodableReplaced(const QString &name, const QString &text, QChar replacement)
{
    // Whether a code point fits is found once, by encoding it alone, and then remembered, so a
    // text that repeats a few characters opens few converters.
    QHash<char32_t, bool> fits;
    QString out;
    out.reserve(text.size());
    QByteArray ignored;
    for (qsizetype i = 0; i < text.size();) {
        // A well-formed surrogate pair is one code point over two units; a lone surrogate is taken
        // as a unit of its own and tried as such.
        const char32_t cp = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                                ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                : char32_t(text.at(i).unicode());
        const qsizetype len = cp > 0xFFFF ? 2 : 1;
        if (cp < 0x80 && cp != 0) {
            out += text.at(i); // ASCII fits every encoding a user saves text in
        } else {
            auto it = fits.constFind(cp);
            // Example: for windows-1252 with '?', "x😀" becomes "x?", because U+1F600 takes two
            // units but is replaced by one character. NUL goes through this check too.
            if (it == fits.cend())
                it = fits.insert(cp, encode(name, QStringView(text).mid(i, len), &ignored));
            if (*it)
                out += QStringView(text).mid(i, len);
            else
                out += replacement;
        }
        i += len;
    }
    return out;
}

} // namespace IcuCodecs
