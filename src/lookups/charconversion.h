#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The character converter's five views of one value.
enum class CharField { Character, Decimal, Hex, Octal, Binary };
inline constexpr CharField kCharFields[] = {CharField::Character, CharField::Decimal, CharField::Hex,
                                            CharField::Octal, CharField::Binary};

struct CharFieldTexts {
    QString character;
    QString decimal;
    QString hex;   // capitals, at least two digits
    QString octal; // empty for 0
    QString binary; // empty for 0

    QString &operator[](CharField f);
    const QString &operator[](CharField f) const;
};

// The character a key types into a field: null when the field refuses it. Hex digits come
// out as capitals.
std::optional<QChar> acceptedKey(CharField field, QChar typed);

// The value a field's text stands for; none when it stands for no value, in which case the
// other fields keep what they show. Foreign characters in the hex, octal and binary fields
// are skipped; the decimal field must be a number. The character field stands for its last
// character (a whole code point, also beyond U+FFFF).
std::optional<quint32> valueOfField(CharField field, const QString &text);

// Every field's text for a value. The character is shown for any Unicode code point but
// control characters and surrogates.
CharFieldTexts textsOfValue(quint32 value);

// The character field keeps only its last character (one code point).
QString lastCharacter(const QString &text);
