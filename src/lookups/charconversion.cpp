/*
 * Converts between the converter's five views of one 32-bit value. valueOfField parses a single
 * field's text into a value, and textsOfValue formats a value for all fields at once. acceptedKey
 * decides what a keystroke adds to a field. lastCharacter trims the character field to one code
 * point.
 */
#include "lookups/charconversion.h"

#include <QList>

namespace {

// Reads the digits of `base` in text, skipping all other characters; none when there are no
// digits or the value leaves 32 bits.
std::optional<quint32> readDigits(const QString &text, int base)
{
    // The sum is kept in 64 bits so that leaving 32 bits is detected before truncation. For
    // example, hex "100000000" returns none. Letters A–F are recognized in every base but are
    // skipped wherever they reach the base, so octal "19" reads as 1.
    quint64 value = 0;
    bool any = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const int digit = (u >= u'0' && u <= u'9') ? u - u'0'
                          : (u >= u'A' && u <= u'F') ? u - u'A' + 10
                          : (u >= u'a' && u <= u'f') ? u - u'a' + 10
                                                     : -1;
        if (digit < 0 || digit >= base)
            continue;
        value = value * base + digit;
        if (value > 0xffffffffULL)
            return std::nullopt;
        any = true;
    }
    return any ? std::optional<quint32>(quint32(value)) : std::nullopt;
}

bool showsAsCharacter(quint32 value)
{
    // Code points above U+10FFFF and surrogate halves have no character. Control characters such
    // as 0x0A are refused by their category.
    if (value > 0x10ffff || QChar::isSurrogate(value))
        return false;
    return QChar::category(char32_t(value)) != QChar::Other_Control;
}

} // namespace

QString &CharFieldTexts::operator[](CharField f)
{
    switch (f) {
    case CharField::Character:
        return character;
    case CharField::Decimal:
        return decimal;
    case CharField::Hex:
        return hex;
    case CharField::Octal:
        return octal;
    case CharField::Binary:
        // Binary leaves the switch so that every path ends in a returned reference.
        break;
    }
    return binary;
}

// The const form reuses the mutable lookup and only reads the reference it gets back.
const QString &CharFieldTexts::operator[](CharField f) const { return const_cast<CharFieldTexts &>(*this)[f]; }

std::optional<QChar> acceptedKey(CharField field, QChar typed)
{
    const char16_t c = typed.unicode();
    switch (field) {
    case CharField::Character:
        return typed;
    case CharField::Decimal:
        if (c >= u'0' && c <= u'9')
            return typed;
        break;
    case CharField::Hex:
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
            return typed;
        // Lower-case hex digits are turned into capitals, for example 'b' into 'B'.
        if (c >= u'a' && c <= u'f')
            return QChar(char16_t(c - u'a' + u'A'));
        break;
    case CharField::Octal:
        if (c >= u'0' && c <= u'7')
            return typed;
        break;
    case CharField::Binary:
        if (c == u'0' || c == u'1')
            return typed;
        break;
    }
    return std::nullopt;
}

QString lastCharacter(const QString &text)
{
    if (text.isEmpty())
        return {};
    const qsizetype n = text.size();
    // A high surrogate followed by a low surrogate counts as one character and is kept whole.
    if (n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate())
        return text.right(2);
    return text.right(1);
}

std::optional<quint32> valueOfField(CharField field, const QString &text)
{
    switch (field) {
    case CharField::Character: {
        const QList<uint> codes = lastCharacter(text).toUcs4();
        if (codes.isEmpty())
            return std::nullopt;
        return codes.constLast();
    }
    case CharField::Decimal: {
        bool ok = false;
        // The whole trimmed text must be a decimal number that fits in 32 bits. "12a" and
        // "4294967296" both give none.
        const quint32 v = text.trimmed().toUInt(&ok, 10);
        return ok ? std::optional<quint32>(v) : std::nullopt;
    }
    case CharField::Hex:
        return readDigits(text, 16);
    case CharField::Octal:
        return readDigits(text, 8);
    case CharField::Binary:
        break;
    }
    return readDigits(text, 2);
}

CharFieldTexts textsOfValue(quint32 value)
{
    CharFieldTexts t;
    if (showsAsCharacter(value)) {
        const char32_t c = value;
        t.character = QString::fromUcs4(&c, 1);
    }
    t.decimal = QString::number(value);
    // 10 gives "0A", and 0 gives "00".
    t.hex = QString::number(value, 16).toUpper().rightJustified(2, u'0');
    // 65 gives "101" in octal and "1000001" in binary, while 0 leaves both fields empty.
    if (value != 0) {
        t.octal = QString::number(value, 8);
        t.binary = QString::number(value, 2);
    }
    return t;
}
