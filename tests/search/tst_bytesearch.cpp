// Searching the editor's bytes must find what searching its text (CR LF between lines) finds:
// each case runs both ways on a document with each line break and compares the matches
// (mapped to character positions), a replace-all and a count.
#include "document/sourceedit.h"
#include "search/bytesearch.h"
#include "search/counting.h"
#include "search/editorsearch.h"
#include "search/regexpr.h"

#include <QtTest>

namespace {
using Matches = QList<TextMatch>;

// Joins matches as space-separated "pos+len" pairs, so two lists compare as one string and a
// failure message shows both in full. For example, {3,2} and {7,0} give "3+2 7+0".
QString describe(const Matches &ms)
{
    QStringList parts;
    for (const TextMatch &m : ms)
        parts << QStringLiteral("%1+%2").arg(m.pos).arg(m.len);
    return parts.join(u' ');
}

// Matches in characters of ed's text as the editor selects them: in bytes. (A match of half
// a line break has no bytes of its own: it selects the place of the break.)
Matches inBytes(const SourceEdit &ed, const Matches &chars)
{
    Matches out;
    for (const TextMatch &m : chars) {
        // Start and end are each mapped through byteFromChar, and the length is their byte
        // difference. An emoji that takes 2 UTF-16 units becomes 4 bytes long, and an empty match
        // keeps length zero.
        const qint64 start = ed.byteFromChar(int(m.pos));
        out << TextMatch{start, ed.byteFromChar(int(m.pos + m.len)) - start};
    }
    return out;
}

// A document whose bytes are utf8 as they are, with line break eol.
void load(SourceEdit &ed, const QByteArray &utf8, const QByteArray &eol)
{
    // The break is set before the bytes are loaded. The caller must already have put eol between
    // the lines of utf8.
    ed.setLineBreak(QString::fromLatin1(eol));
    ed.loadUtf8(utf8);
}

// What the search finds on the document's text (lines joined by CR LF), with the tools that
// search text: QString::indexOf and RegExpr on QString. Each line's matches run from its
// start, one after the other; whole words are judged on the neighbouring UTF-16 units.
class TextReference {
public:
    TextReference(const QString &search, bool regex, int options) : m_search(search), m_regex(regex), m_options(options)
    {
        // The modifiers are set before the expression. 'i' follows ssoMatchCase, and 'm' lets ^
        // and $ match at each line's ends inside the part handed to exec.
        m_re.setModifier(u'r', false);
        m_re.setModifier(u'i', !(options & ssoMatchCase));
        m_re.setModifier(u'm', true);
        m_re.setExpression(search);
    }

    // Every line's matches in order, each with its replacement by replace.
    QList<std::pair<TextMatch, QString>> lineMatches(const QString &text, const QString &replace)
    {
        QList<std::pair<TextMatch, QString>> out;
        // Splits at each LF and drops a CR right before it from the line's end, so "a\r\nb" gives
        // lines [0,1) and [3,4). A lone CR stays inside its line. A trailing break still yields a
        // last, empty line: "ab\r\n" ends with [4,4), where "^$" can match.
        for (qsizetype ls = 0;;) {
            const qsizetype nl = text.indexOf(u'\n', ls);
            qsizetype le = nl < 0 ? text.size() : nl;
            if (nl > 0 && text[nl - 1] == u'\r')
                --le;
            // Each line is searched on its own, so no reference match crosses a break. The
            // positions returned already count from the start of the whole text.
            for (const auto &[m, r] : matches(text, ls, le, replace))
                out.append({m, r});
            if (nl < 0)
                return out;
            ls = nl + 1;
        }
    }
    Matches forward(const QString &text)
    {
        Matches out;
        for (const auto &[m, r] : lineMatches(text, QString()))
            out << m;
        return out;
    }
    // From the end backwards: each match ends before the one taken last starts.
    Matches backward(const QString &text)
    {
        Matches out;
        qsizetype to = text.size();
        const Matches all = forward(text);
        // Walks the forward matches from the last one. It keeps each match that ends at or before
        // `to` and starts strictly before it, then moves `to` to that match's start, so the result
        // runs last-first. On a 2-character text with forward matches 0+0, 1+0 and 2+0, the walk
        // skips 2+0 because 2 < 2 fails, then keeps 1+0 and 0+0.
        for (qsizetype k = all.size() - 1; k >= 0; --k) {
            if (all[k].pos + all[k].len <= to && all[k].pos < to) {
                out << all[k];
                to = all[k].pos;
            }
        }
        return out;
    }
    // The quick search: the whole text at once, empty matches left out.
    Matches wholeText(const QString &text)
    {
        Matches out;
        // The text is not split at breaks here, so a match may cross one.
        for (const auto &[m, r] : matches(text, 0, text.size(), QString()))
            if (m.len > 0)
                out << m;
        return out;
    }

private:
    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
    bool wholeWordOk(const QString &text, qsizetype pos, qsizetype len) const
    {
        if (!(m_options & ssoWholeWord))
            return true;
        // Neighbours are read in the whole text, not in the line part, so a break character next
        // to a match counts as a non-word unit. A lone surrogate unit is neither a letter nor a
        // number, so in "😀foo" the match "foo" passes as a word start.
        return (pos == 0 || !isWordChar(text[pos - 1])) && (pos + len >= text.size() || !isWordChar(text[pos + len]));
    }
    QList<std::pair<TextMatch, QString>> matches(const QString &text, qsizetype from, qsizetype to,
                                                 const QString &replace)
    {
        QList<std::pair<TextMatch, QString>> out;
        // Works on a copy of the range [from, to), and `from` is added back to every position.
        const QString part = text.mid(from, to - from);
        if (m_regex) {
            if (m_re.exec(part)) {
                // The replacement is substituted right after each match, while m_re still holds
                // that match's groups. A match that fails the whole-word test is dropped, and the
                // walk goes on with execNext without retrying one unit further.
                do {
                    const TextMatch m{from + m_re.matchPos(), m_re.matchLen()};
                    if (wholeWordOk(text, m.pos, m.len))
                        out.append({m, m_re.substitute(replace)});
                } while (m_re.execNext());
            }
            return out;
        }
        const Qt::CaseSensitivity cs = (m_options & ssoMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // After a hit the search resumes past it, so hits never overlap: "aa" in "aaaaa" gives 0
        // and 2. After a whole-word rejection it resumes one unit later.
        for (qsizetype p = 0; (p = part.indexOf(m_search, p, cs)) >= 0;) {
            if (wholeWordOk(text, from + p, m_search.size())) {
                out.append({TextMatch{from + p, m_search.size()}, replace});
                p += m_search.size();
            } else {
                ++p;
            }
        }
        return out;
    }

    QString m_search;
    bool m_regex;
    int m_options;
    // Configured once in the constructor and reused for every line and call.
    RegExpr m_re;
};

// "Alles ersetzen" done on the text: every match replaced, the changed part written back
// over the selection.
void replaceAllOnText(SourceEdit &ed, const QString &search, const QString &replace, bool regex, int options)
{
    const QString text = ed.wholeText();
    const QList<std::pair<TextMatch, QString>> all = TextReference(search, regex, options).lineMatches(text, replace);
    // With no match, the document is left exactly as it was.
    if (all.isEmpty())
        return;
    // Only the span from the first match's start to the last match's end is rebuilt. For matches
    // 2+1 and 6+2 that span is [2,8).
    const qsizetype from = all.first().first.pos, to = all.last().first.pos + all.last().first.len;
    QString out;
    qsizetype copied = from;
    for (const auto &[m, r] : all) {
        // The unchanged gap before each match is copied, then its replacement is appended.
        // `copied` then moves past the match.
        out += QStringView(text).mid(copied, m.pos - copied);
        out += r;
        copied = m.pos + m.len;
    }
    out += QStringView(text).mid(copied, to - copied);
    // Positions are character positions of wholeText, so this selection and setSelText rewrite
    // just that span.
    ed.select(int(from), int(to));
    ed.setSelText(out);
}
} // namespace

class TstByteSearch : public QObject {
    Q_OBJECT
private slots:
    void sameAsTextSearch_data();
    void sameAsTextSearch();
    void emptyDocument();
    void breaksInTheSearchText_data();
    void breaksInTheSearchText();
};

// The text column uses "\n" as a placeholder that each run turns into its line break. Rows marked
// crLfOnly hold real CR and LF bytes and are loaded unchanged.
void TstByteSearch::sameAsTextSearch_data()
{
    QTest::addColumn<QByteArray>("text"); // "\n" stands for the document's line break
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("crLfOnly"); // stray breaks: a CR LF document keeps them apart

    const int mc = ssoMatchCase, ww = ssoWholeWord;
    const QByteArray german = "Größe GRÖSSE größe\nÄrger ärger ÄRGER über\nÜBER Über übel";
    QTest::newRow("umlauts, any case") << german << "größe" << false << 0 << false;
    QTest::newRow("umlauts, match case") << german << "Ärger" << false << mc << false;
    QTest::newRow("umlaut first, any case") << german << "über" << false << 0 << false;
    QTest::newRow("umlauts, regex any case") << german << "ä\\w+|grö" << true << 0 << false;
    QTest::newRow("capital sharp s") << QByteArray("STRAẞE strasse Straße\nSTRASSE") << "straße" << false << 0 << false;
    QTest::newRow("kelvin and long s") << QByteArray("K k \u212A ſ s S sK") << "sk" << false << 0 << false;
    QTest::newRow("kelvin alone") << QByteArray("K k \u212A x") << "k" << false << 0 << false;
    QTest::newRow("final sigma") << QByteArray("ΣΑΣ σας σαΣ") << "σας" << false << 0 << false;
    const QByteArray emoji = "a😀b 😀c\n😀 x😀😀y 𝔘𝔫𝔦";
    QTest::newRow("4-byte characters") << emoji << "😀" << false << mc << false;
    QTest::newRow("4-byte, any case") << emoji << "😀b" << false << 0 << false;
    QTest::newRow("4-byte, regex dot") << emoji << "." << true << 0 << false;
    QTest::newRow("4-byte, whole words") << emoji << "b" << false << ww << false;
    // "x*" matches empty at every place the walk stops. Comparing the two walks shows whether both
    // step over 4-byte characters as whole units.
    QTest::newRow("4-byte, regex empty") << emoji << "x*" << true << 0 << false;
    const QByteArray words = "foo food _foo foo_ äfoo fooä 😀foo foo😀 Foo\nfoo";
    QTest::newRow("whole words") << words << "foo" << false << ww << false;
    QTest::newRow("whole words, match case") << words << "Foo" << false << (ww | mc) << false;
    QTest::newRow("regex word bounds") << words << "\\bfoo\\b" << true << mc << false;
    QTest::newRow("regex whole words") << words << "fo+" << true << ww << false;
    QTest::newRow("match at start and end") << QByteArray("foo bar\nbar foo") << "foo" << false << 0 << false;
    QTest::newRow("overlapping runs") << QByteArray("aaaaa\naaa") << "aa" << false << 0 << false;
    // Each empty line matches, including the one after the trailing break.
    QTest::newRow("empty lines") << QByteArray("\n\nab\n\n") << "^$" << true << 0 << false;
    QTest::newRow("line ends") << QByteArray("ab\ncd\n") << "$" << true << 0 << false;
    QTest::newRow("regex stays in its line") << QByteArray("a\n b\na b") << "a\\s*b" << true << 0 << false;
    QTest::newRow("regex groups") << QByteArray("a=1\nb=2\nÄ=3") << "(\\w)=(\\d)" << true << 0 << false;
    QTest::newRow("regex lookbehind at line start") << QByteArray("x\nxy\nyx") << "(?<!y)x" << true << 0 << false;
    QTest::newRow("regex anchors") << QByteArray("ab\nab\n") << "^a|b$" << true << 0 << false;
    // The lone CR and lone LF stay inside a line of a CR LF document, both for the reference and
    // for the bytes.
    QTest::newRow("stray CR and LF") << QByteArray("a\rb foo\r\nfoo\nx foo\r") << "foo" << false << 0 << true;
    QTest::newRow("stray CR and LF, regex") << QByteArray("a\rb foo\r\nfoo\nx foo\r") << "o\\b|\\r" << true << 0
                                            << true;
}

void TstByteSearch::sameAsTextSearch()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, search);
    QFETCH(bool, regex);
    QFETCH(int, options);
    QFETCH(bool, crLfOnly);

    // Placeholder rows run once with each of CR LF, LF and CR.
    const QList<QByteArray> breaks = crLfOnly ? QList<QByteArray>{"\r\n"} : QList<QByteArray>{"\r\n", "\n", "\r"};
    for (const QByteArray &eol : breaks) {
        QByteArray utf8 = text;
        if (!crLfOnly)
            utf8.replace("\n", eol);
        // Percent-encoding makes the break visible in failure messages, for example "%0D%0A".
        const QByteArray what = "line break " + eol.toPercentEncoding();
        SourceEdit ed;
        load(ed, utf8, eol);
        const QString chars = ed.wholeText();
        const QByteArrayView bytes = ed.utf8View();

        TextReference old(search, regex, options);
        ByteSearcher now(search, regex, options, eol);
        QVERIFY2(now.isValid(), what);
        // The reference works in characters, so its matches are turned into bytes through ed
        // before the two descriptions are compared.
        auto same = [&](const Matches &expected, const Matches &found, const char *how) {
            const QString e = describe(inBytes(ed, expected)), f = describe(found);
            QVERIFY2(e == f, qPrintable(QStringLiteral("%1, %2: expected %3, found %4").arg(what, how, e, f)));
        };
        const Matches forward = old.forward(chars);
        // Forward walks start at byte 0 and backward walks at the end, each over the whole
        // document.
        same(forward, now.forwardMatches(bytes, 0, 0, bytes.size()), "forward");
        same(old.backward(chars), now.backwardMatches(bytes, bytes.size(), 0, bytes.size()), "backward");
        same(old.wholeText(chars), now.findAll(bytes), "whole text");
        // Going on behind the first match finds the next one in the runs of matches.
        if (!forward.isEmpty()) {
            const TextMatch &first = forward.first();
            const qsizetype from = first.pos + first.len;
            // The expected next match is the first later reference match that mayFollow accepts
            // after the first one. The byte search starts at the first match's end, mapped to
            // bytes, and is told whether that first match was empty.
            const auto next = std::find_if(forward.cbegin() + 1, forward.cend(), [&](const TextMatch &m) {
                return mayFollow(first.pos, first.len, m.pos, m.len);
            });
            const TextMatch nextNow = now.findForward(bytes, ed.byteFromChar(int(from)), 0, bytes.size(), first.len == 0);
            // A result with pos < 0 means nothing was found, and it is compared as an empty list.
            same(next == forward.cend() ? Matches{} : Matches{*next}, nextNow.pos < 0 ? Matches{} : Matches{nextNow},
                 "next");
        }

        // "Alles ersetzen" through the editor against the same done on its text.
        SourceEdit reference;
        // A second editor with the same bytes takes the text-side replace-all through select and
        // setSelText.
        load(reference, utf8, eol);
        // "<$0>" wraps each regex match. The plain replacement has multibyte characters, so byte
        // and character offsets drift apart after every replacement.
        const QString replacement = regex ? QStringLiteral("<$0>") : QStringLiteral("<ß😀>");
        replaceAllOnText(reference, search, replacement, regex, options);
        searchReplace(&ed, search, replacement, options | ssoReplaceAll | ssoEntireScope, regex);
        // The spaces and angle brackets stay unencoded, so the inserted markers remain readable in
        // a failure message.
        QVERIFY2(ed.utf8Text() == reference.utf8Text(),
                 qPrintable(what + ": " + ed.utf8Text().toPercentEncoding(" <>") + " != " +
                            reference.utf8Text().toPercentEncoding(" <>")));

        // "Zählen" of the same as an expression.
        load(ed, utf8, eol);
        // Plain searches are escaped into an expression, so both countMatches overloads receive
        // the same pattern: one on characters, one on bytes with the break.
        const QString pattern = regex ? search : QRegularExpression::escape(search);
        const bool ignoreCase = !(options & ssoMatchCase), wholeWords = options & ssoWholeWord;
        const CountResult countOld = countMatches(chars, pattern, ignoreCase, wholeWords);
        const CountResult countNow = countMatches(ed.utf8View(), eol, pattern, ignoreCase, wholeWords);
        QVERIFY2(countOld.found == countNow.found,
                 qPrintable(what + QStringLiteral(": count %1 != %2").arg(countNow.found).arg(countOld.found)));
    }
}

void TstByteSearch::emptyDocument()
{
    SourceEdit ed;
    // On an empty document, a regex "a*" finds an empty match at 0 while the plain text "a*" finds
    // nothing (-1). findAll yields no match in either case, just as the quick search leaves empty
    // matches out.
    for (bool regex : {false, true}) {
        ByteSearcher s(QStringLiteral("a*"), regex, 0, "\n");
        QCOMPARE(s.findForward(ed.utf8View(), 0, 0, 0).pos, regex ? 0 : -1);
        QCOMPARE(s.findAll(ed.utf8View()).size(), 0);
    }
    QCOMPARE(countMatches(ed.utf8View(), "\n", QStringLiteral("a"), true, false).found, 0);
}

void TstByteSearch::breaksInTheSearchText_data()
{
    QTest::addColumn<QByteArray>("text"); // "\n" stands for the document's line break
    QTest::addColumn<QString>("search");  // as the field gives it: breaks as CR LF
    QTest::addColumn<bool>("regex");
    QTest::addColumn<int>("options");
    QTest::addColumn<QStringList>("found"); // the matched texts, breaks as "\n"
    QTest::addColumn<QByteArray>("replaced"); // after replacing all by "#"

    const QByteArray three = "eins\nzwei\ndrei\neins\nzwei\ndrei";
    QTest::newRow("plain over three lines") << three << "zwei\r\ndrei\r\neins" << false << 0
                                            << QStringList{"zwei\ndrei\neins"} << QByteArray("eins\n#\nzwei\ndrei");
    QTest::newRow("plain, any case") << three << "EINS\r\nZ" << false << 0 << QStringList{"eins\nz", "eins\nz"}
                                     << QByteArray("#wei\ndrei\n#wei\ndrei");
    // Only the first "ab\ncd" qualifies: in "ab\ncdx" the match is followed by 'x', so it is not a
    // whole word.
    QTest::newRow("plain, whole words") << QByteArray("ab\ncd abx\ncd ab\ncdx") << "ab\r\ncd" << false
                                        << int(ssoWholeWord) << QStringList{"ab\ncd"} << QByteArray("# abx\ncd ab\ncdx");
    QTest::newRow("plain, break at the end") << QByteArray("a\nb\n") << "b\r\n" << false << 0
                                             << QStringList{"b\n"} << QByteArray("a\n#");
    QTest::newRow("regex, typed break") << three << "i\r\nd" << true << 0 << QStringList{"i\nd", "i\nd"}
                                        << QByteArray("eins\nzwe#rei\neins\nzwe#rei");
    // The expected lists are the same for all three breaks, so "\n", "\r\n" and "\R" in an
    // expression each match the document's break, whichever it is.
    QTest::newRow("regex, \\n") << three << "(\\w+)\\n(d\\w+)" << true << 0
                                << QStringList{"zwei\ndrei", "zwei\ndrei"} << QByteArray("eins\n#\neins\n#");
    QTest::newRow("regex, \\r\\n") << three << "ns\\r\\nz" << true << 0 << QStringList{"ns\nz", "ns\nz"}
                                     << QByteArray("ei#wei\ndrei\nei#wei\ndrei");
    QTest::newRow("regex, \\R over lines") << three << "drei\\Reins" << true << 0 << QStringList{"drei\neins"}
                                           << QByteArray("eins\nzwei\n#\nzwei\ndrei");
    // The doubled backslash makes the expression match a literal backslash followed by 'n' in the
    // text, never a line break.
    QTest::newRow("regex, escaped backslash") << QByteArray("a\\nb\na\nb") << "a\\\\nb" << true << 0
                                              << QStringList{"a\\nb"} << QByteArray("#\na\nb");
}

void TstByteSearch::breaksInTheSearchText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, search);
    QFETCH(bool, regex);
    QFETCH(int, options);
    QFETCH(QStringList, found);
    QFETCH(QByteArray, replaced);

    for (const QByteArray &eol : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        const QByteArray what = "line break " + eol.toPercentEncoding();
        QByteArray utf8 = text;
        utf8.replace("\n", eol);
        SourceEdit ed;
        load(ed, utf8, eol);
        const QByteArrayView bytes = ed.utf8View();
        ByteSearcher s(search, regex, options, eol);
        QVERIFY2(s.isValid(), what);
        QStringList forward, backward;
        // Matched bytes are turned back into text with each break written as "\n", so one expected
        // list serves every break.
        for (const TextMatch &m : s.forwardMatches(bytes, 0, 0, bytes.size()))
            forward << QString::fromUtf8(bytes.sliced(m.pos, m.len)).replace(QString::fromLatin1(eol), QStringLiteral("\n"));
        for (const TextMatch &m : s.backwardMatches(bytes, bytes.size(), 0, bytes.size()))
            backward.prepend(QString::fromUtf8(bytes.sliced(m.pos, m.len)).replace(QString::fromLatin1(eol), QStringLiteral("\n")));
        QCOMPARE(forward, found);
        QCOMPARE(backward, found);
        QCOMPARE(s.findAll(bytes).size(), found.size());

        // Stepping with the dialog's search selects each match in turn.
        ed.setSelStart(0);
        QStringList stepped;
        // The loop allows one step more than there are expected matches, so a surplus hit would
        // show up in stepped. A search that finds nothing ends the loop.
        for (int i = 0; i < found.size() + 1; ++i) {
            bool hit = false;
            searchReplace(&ed, search, QString(), options, regex, {}, nullptr, &hit);
            if (!hit)
                break;
            // Breaks in the selection are compared as CR LF turned into "\n".
            stepped << ed.selText().replace(QLatin1String("\r\n"), QLatin1String("\n"));
        }
        QCOMPARE(stepped, found);

        searchReplace(&ed, search, QStringLiteral("#"), options | ssoReplaceAll | ssoEntireScope, regex);
        QByteArray want = replaced;
        // The expected bytes get the run's break in place of the placeholder.
        want.replace("\n", eol);
        QVERIFY2(ed.utf8Text() == want, qPrintable(what + ": " + ed.utf8Text().toPercentEncoding()));
    }
}

// QTEST_MAIN, unlike the other two test files, creates a GUI application object, which the editor
// used here runs under.
QTEST_MAIN(TstByteSearch)
#include "tst_bytesearch.moc"
