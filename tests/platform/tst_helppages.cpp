// Every help context number the program opens has its German page among the shipped files,
// reachable from the index page.
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
// The ways the sources name a help context: openHelp(123), a constant "...Help... = 123" and
// the message boxes' trailing help argument.
QSet<int> helpContextsInSources()
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("openHelp\\(\\s*(\\d+)\\s*\\)")),
        QRegularExpression(QStringLiteral("constexpr\\s+int\\s+\\w*Help\\w*\\s*=\\s*(\\d+)")),
        QRegularExpression(QStringLiteral("MsgButtons::\\w+\\s*,\\s*(\\d+)\\s*\\)")),
    };
    QSet<int> contexts;
    QDirIterator it(QStringLiteral(QUILLON_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (const QRegularExpression &re : patterns)
            for (const QRegularExpressionMatch &m : re.globalMatch(text))
                if (const int n = m.captured(1).toInt(); n > 0)
                    contexts.insert(n);
    }
    return contexts;
}

QString readPage(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class TestHelpPages : public QObject {
    Q_OBJECT
private slots:
    void everyContextHasItsPage()
    {
        const QSet<int> contexts = helpContextsInSources();
        // The scan must see the contexts we know of, or it sees nothing at all.
        for (int known : {100, 500, 1000})
            QVERIFY2(contexts.contains(known), qPrintable(QString::number(known)));
        const QString help = QStringLiteral(QUILLON_DATA "/help/");
        const QString index = readPage(help + QStringLiteral("index.html"));
        QVERIFY(!index.isEmpty());
        for (int context : contexts) {
            const QString name = QStringLiteral("%1.html").arg(context);
            const QString page = readPage(help + name);
            QVERIFY2(!page.isEmpty(), qPrintable(name + " is missing"));
            QVERIFY2(page.contains(QStringLiteral("<html lang=\"de\">")), qPrintable(name));
            // Real content: a heading and more than a stub of text.
            QVERIFY2(page.contains(QStringLiteral("<h1>")), qPrintable(name));
            QVERIFY2(page.size() > 800, qPrintable(name + " is only a stub"));
            QVERIFY2(index.contains(QStringLiteral("href=\"%1\"").arg(name)), qPrintable(name + " is not in the index"));
        }
    }

    // Links between the pages lead to pages that exist.
    void linksResolve()
    {
        const QDir help(QStringLiteral(QUILLON_DATA "/help"));
        static const QRegularExpression href(QStringLiteral("href=\"([^\"#:]+\\.html)\""));
        for (const QString &name : help.entryList({"*.html"}, QDir::Files))
            for (const QRegularExpressionMatch &m : href.globalMatch(readPage(help.filePath(name))))
                QVERIFY2(help.exists(m.captured(1)), qPrintable(name + " -> " + m.captured(1)));
    }
};

QTEST_GUILESS_MAIN(TestHelpPages)
#include "tst_helppages.moc"
