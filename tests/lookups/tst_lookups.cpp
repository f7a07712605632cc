// The converter's conversions between its five fields and the look-up addresses.
#include "lookups/charconversion.h"
#include "lookups/lookupaddress.h"
#include "platform/inifile.h"

#include <QUrlQuery>
#include <QtTest>

class TestLookups : public QObject {
    Q_OBJECT
private slots:
    void fieldToOthers_data();
    void fieldToOthers();
    void keys_data();
    void keys();
    void lastCharacterIsOneCodePoint();
    void addresses_data();
    void addresses();
    void hostsAndBlogFromSettings();
};

// Registers CharField with the meta-type system so addColumn<CharField> and QFETCH can carry it in
// the test data.
Q_DECLARE_METATYPE(CharField)

void TestLookups::fieldToOthers_data()
{
    QTest::addColumn<CharField>("field");
    QTest::addColumn<QString>("text");
    // Expected texts of character, decimal, hex, octal, binary; "-" = the text stands for no value.
    QTest::addColumn<QStringList>("expected");
    // Keeps each row on one line; newRow takes the values in the column order field, text,
    // expected.
    const auto row = [](const char *name, CharField f, const QString &text, QStringList expected) {
        QTest::newRow(name) << f << text << expected;
    };
    row("A typed", CharField::Character, "A", {"A", "65", "41", "101", "1000001"});
    // Binary "10" is 2, which gets an empty character text, as do 0, a surrogate and values past
    // U+10FFFF; hex always shows at least two digits, so 2 is "02".
    row("binary 10", CharField::Binary, "10", {"", "2", "02", "2", "10"});
    row("hex ff", CharField::Hex, "FF", {"ÿ", "255", "FF", "377", "11111111"});
    row("hex lower-case pasted", CharField::Hex, "ff", {"ÿ", "255", "FF", "377", "11111111"});
    row("decimal 0", CharField::Decimal, "0", {"", "0", "00", "", ""});
    row("octal 101", CharField::Octal, "101", {"A", "65", "41", "101", "1000001"});
    row("euro sign", CharField::Character, "€", {"€", "8364", "20AC", "20254", "10000010101100"});
    // U+1F600 takes two UTF-16 units in the character text; 0x1F600 is 128512.
    row("beyond U+FFFF", CharField::Hex, "1F600", {"😀", "128512", "1F600", "373000", "11111011000000000"});
    row("surrogate has no character", CharField::Hex, "D800", {"", "55296", "D800", "154000", "1101100000000000"});
    // 1114112 is 0x110000, one past the last code point, so the number still converts but has no
    // character.
    row("beyond Unicode", CharField::Decimal, "1114112", {"", "1114112", "110000", "4200000", "100010000000000000000"});
    // Non-hex characters are dropped rather than refused: "0x4g1" keeps 0, 4 and 1, so "041" is
    // 0x41, which is 65 and "A".
    row("foreign characters in hex skipped", CharField::Hex, "0x4g1", {"A", "65", "41", "101", "1000001"});
    // Unlike hex, decimal does not skip a foreign character; "6a" gives no value at all.
    row("decimal must be a number", CharField::Decimal, "6a", {"-"});
    row("empty field", CharField::Octal, "", {"-"});
    // Thirty-three ones do not fit in a quint32, so the field stands for no value.
    row("overflow", CharField::Binary, QString(33, u'1'), {"-"});
    row("empty character field", CharField::Character, "", {"-"});
}

void TestLookups::fieldToOthers()
{
    QFETCH(CharField, field);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const std::optional<quint32> value = valueOfField(field, text);
    // The "-" row marks an expected empty optional; returning here keeps textsOfValue from being
    // called without a value.
    if (expected == QStringList{"-"}) {
        QVERIFY(!value);
        return;
    }
    QVERIFY(value);
    const CharFieldTexts t = textsOfValue(*value);
    // The extra parentheses keep the braced list's commas from splitting QCOMPARE's macro
    // arguments.
    QCOMPARE((QStringList{t.character, t.decimal, t.hex, t.octal, t.binary}), expected);
}

void TestLookups::keys_data()
{
    QTest::addColumn<CharField>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken"); // what each key puts in the field
    QTest::newRow("character takes anything") << CharField::Character << "a1 #ä" << "a1 #ä";
    QTest::newRow("decimal digits only") << CharField::Decimal << "1a9-" << "19";
    // Lower-case hex letters come back upper-case and g and G are refused: "0aFfgG9" gives
    // "0AFF9".
    QTest::newRow("hex capitals") << CharField::Hex << "0aFfgG9" << "0AFF9";
    QTest::newRow("octal") << CharField::Octal << "0789" << "07";
    QTest::newRow("binary") << CharField::Binary << "0121" << "011";
}

void TestLookups::keys()
{
    QFETCH(CharField, field);
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QString got;
    // Each typed QChar goes through acceptedKey alone; an empty optional means the key is refused,
    // otherwise the returned character, which may differ from the typed one, is appended.
    for (QChar c : typed)
        if (const std::optional<QChar> k = acceptedKey(field, c))
            got += *k;
    QCOMPARE(got, taken);
}

void TestLookups::lastCharacterIsOneCodePoint()
{
    QCOMPARE(lastCharacter(QStringLiteral("AB")), QStringLiteral("B"));
    // The emoji is a surrogate pair, so the result must be both UTF-16 units, not the low
    // surrogate alone.
    QCOMPARE(lastCharacter(QStringLiteral("x😀")), QStringLiteral("😀"));
    QCOMPARE(lastCharacter(QString()), QString());
}

void TestLookups::addresses_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    // Blanks become %20 and "&" becomes %26, so the text cannot end the q item early.
    QTest::newRow("web search, blanks and &")
        << int(LookupService::WebSearch) << "www.google.de" << "Tom & Jerry"
        << "http://www.google.de/search?hl=de&q=Tom%20%26%20Jerry&btnG=Google-Suche&meta=";
    QTest::newRow("newsgroups, # and umlaut")
        << int(LookupService::NewsgroupSearch) << "groups.google.de" << "C# für"
        << "http://groups.google.de/groups?q=C%23%20f%C3%BCr&hl=de";
    QTest::newRow("dictionary de->en")
        << int(LookupService::DictionaryGermanEnglish) << "dict.leo.org" << "Haus"
        << "http://dict.leo.org/?lp=ende&lang=de&searchLoc=1&cmpType=relaxed&relink=on&sectHdr=on&spellToler=on&search=Haus";
    // A host given with scheme and trailing slash keeps https and gets no doubled slash; "+" and
    // "=" become %2B and %3D. searchLoc is -1 here, against 1 for German to English.
    QTest::newRow("dictionary en->de, host with scheme and slash")
        << int(LookupService::DictionaryEnglishGerman) << "https://dict.example.org/" << "a+b=c"
        << "https://dict.example.org/?lp=ende&lang=de&searchLoc=-1&cmpType=relaxed&relink=on&sectHdr=on&spellToler=on&search=a%2Bb%3Dc";
}

void TestLookups::addresses()
{
    QFETCH(int, service);
    QFETCH(QString, host);
    QFETCH(QString, text);
    QFETCH(QString, address);
    const QUrl url = lookupUrl(LookupService(service), host, text);
    QVERIFY(url.isValid());
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);
    // The text comes back whole as the query's value.
    const QString key = service == int(LookupService::WebSearch) ? "q" : service == int(LookupService::NewsgroupSearch) ? "q" : "search";
    QCOMPARE(QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded), text);
}

void TestLookups::hostsAndBlogFromSettings()
{
    IniFile ini;
    QCOMPARE(lookupHost(ini, LookupService::WebSearch), QStringLiteral("www.google.de"));
    QCOMPARE(lookupHost(ini, LookupService::DictionaryEnglishGerman), QStringLiteral("dict.leo.org"));
    QVERIFY(blogAddress(ini).endsWith(QStringLiteral("/wp-admin/post-new.php")));
    // Only the web search host, the dictionary host and the blog address are set, so the newsgroup
    // host below keeps its default, and the one Woerterbuch key serves the German to English
    // look-up.
    ini.loadFromData("[Nachschlagen]\nWebsuche=search.example\nWoerterbuch=dict.example\n"
                     "[Wordpress]\nWebadressse=http://blog.example/neu\n");
    QCOMPARE(lookupHost(ini, LookupService::WebSearch), QStringLiteral("search.example"));
    QCOMPARE(lookupHost(ini, LookupService::NewsgroupSearch), QStringLiteral("groups.google.de"));
    QCOMPARE(lookupHost(ini, LookupService::DictionaryGermanEnglish), QStringLiteral("dict.example"));
    QCOMPARE(blogAddress(ini), QStringLiteral("http://blog.example/neu"));
    setBlogAddress(ini, QStringLiteral("http://b.example/x"));
    // setBlogAddress writes into the in-memory data, which toData returns under the same section
    // and key that were read above.
    QVERIFY(ini.toData().contains("Webadressse=http://b.example/x"));
}

QTEST_GUILESS_MAIN(TestLookups)
#include "tst_lookups.moc"
