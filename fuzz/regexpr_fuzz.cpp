// RegExpr: any pattern with any modifiers compiles or says why; matching any subject ends
// (within the match limits), steps forward, never splits a character, and agrees between the
// UTF-16 and the UTF-8 subject and with replace().
#include "fuzzsupport.h"
#include "search/regexpr.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// True only when pos falls between the high and the low surrogate of one pair. Positions 0 and
// size() are always boundaries.
bool splitsPair(const QString &s, qsizetype pos)
{
    return pos > 0 && pos < s.size() && s.at(pos).isLowSurrogate() && s.at(pos - 1).isHighSurrogate();
}

struct Match {
    qsizetype pos, len;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // Bits 0 to 5 of mods switch the modifiers i, r, s, g, m and x in that order, and bit 6 is
    // passed to replace. Bits 0 to 3 of seps each replace one separator or character set.
    const uint8_t mods = in.ConsumeIntegral<uint8_t>();
    const uint8_t seps = in.ConsumeIntegral<uint8_t>();
    const QString pattern = QString::fromUtf8(in.ConsumeRandomLengthString(64));
    const QString templ = QString::fromUtf8(in.ConsumeRandomLengthString(32));
    // The subject is capped at 512 bytes and then at 256 UTF-16 units, which keeps each input's
    // matching short.
    const std::string rawSubject = in.ConsumeRemainingBytesAsString().substr(0, 512);
    const QString subject = QString::fromUtf8(rawSubject).left(256);

    RegExpr re;
    re.setExpression(pattern);
    const char letters[] = "irsgmx";
    for (int i = 0; i < 6; ++i)
        re.setModifier(QLatin1Char(letters[i]), mods & (1 << i));
    if (seps & 1)
        re.setLineSeparators(QStringLiteral("\n"));
    if (seps & 2)
        re.setLinePairedSeparator(QString());
    if (seps & 4)
        re.setWordChars(QStringLiteral("abc_"));
    if (seps & 8)
        re.setSpaceChars(QStringLiteral(" "));
    (void)re.modifierStr();

    // A refused pattern must explain itself through errorText.
    if (!re.compile()) {
        if (re.errorText().isEmpty())
            fuzz::fail("a pattern failed without a reason");
        return 0;
    }
    (void)re.dump();

    QList<Match> wide;
    bool limited = false;
    // Each match of the UTF-16 subject must stay inside it, start and end on character boundaries,
    // and pass mayFollow against the previous match.
    for (bool ok = re.exec(subject); ok; ok = re.execNext()) {
        const Match m{re.matchPos(), re.matchLen()};
        if (m.pos < 0 || m.len < 0 || m.pos + m.len > subject.size())
            fuzz::fail("a match lies outside the subject");
        if (splitsPair(subject, m.pos) || splitsPair(subject, m.pos + m.len))
            fuzz::fail("a match splits a character");
        if (!wide.isEmpty() && !mayFollow(wide.last().pos, wide.last().len, m.pos, m.len))
            fuzz::fail("matches do not step forward");
        for (int g = 1; g < re.subExprMatchCount(); ++g)
            (void)re.match(g);
        (void)re.substitute(templ);
        wide << m;
        // With one empty and one non-empty match possible at each position, plus two, more matches
        // than this means the iteration stopped advancing.
        if (wide.size() > 2 * subject.size() + 2)
            fuzz::fail("more matches than places in the subject");
    }
    // Once a match limit cuts the search short, the counts of the three ways may differ, so their
    // comparison below is skipped.
    limited = re.matchLimitHit();
    if (limited)
        (void)re.limitMessage();

    const QByteArray utf8 = subject.toUtf8();
    qsizetype narrowCount = 0;
    for (bool ok = re.exec(QByteArrayView(utf8)); ok; ok = re.execNext()) {
        const qsizetype pos = re.matchPos(), len = re.matchLen();
        if (pos < 0 || len < 0 || pos + len > utf8.size())
            fuzz::fail("a byte match lies outside the subject");
        // A byte of the form 10xxxxxx continues a sequence, so a match starting or ending before
        // such a byte lies inside a character.
        if ((pos < utf8.size() && (uchar(utf8[pos]) & 0xC0) == 0x80)
            || (pos + len < utf8.size() && (uchar(utf8[pos + len]) & 0xC0) == 0x80))
            fuzz::fail("a byte match splits a character");
        if (++narrowCount > 2 * utf8.size() + 2)
            fuzz::fail("more byte matches than places in the subject");
    }
    limited = limited || re.matchLimitHit();

    // The bytes as they came, invalid sequences included: matches stay inside and step forward.
    const QByteArrayView raw(rawSubject.data(), qsizetype(rawSubject.size()));
    qsizetype rawCount = 0;
    // The raw bytes may be invalid UTF-8, so only bounds and a count limit are checked here.
    for (bool ok = re.exec(raw); ok; ok = re.execNext()) {
        const qsizetype pos = re.matchPos(), len = re.matchLen();
        if (pos < 0 || len < 0 || pos + len > raw.size())
            fuzz::fail("a match in invalid bytes lies outside the subject");
        if (++rawCount > 2 * raw.size() + 2)
            fuzz::fail("more matches in invalid bytes than places in the subject");
    }

    int count = 0;
    const QString replaced = re.replace(subject, templ, mods & 0x40, &count);
    limited = limited || re.matchLimitHit();
    // Without any limit hit, the UTF-8 count and replace's count must both equal the UTF-16 match
    // count, and a replace with no matches must return the subject unchanged.
    if (!limited) {
        if (narrowCount != wide.size())
            fuzz::fail("UTF-8 and UTF-16 subjects give different matches");
        if (count != wide.size())
            fuzz::fail("replace counts other matches than exec");
        if (count == 0 && replaced != subject)
            fuzz::fail("replace without matches changed the text");
    }
    return 0;
}
