/*
 * Reads and writes whole files for tests and builds paths to the fixtures.
 */
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folder first, so a file can be written into a folder that does not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QVERIFY2(f.write(bytes) == bytes.size(), qPrintable(path));
}

QString fixturePath(const QString &relative) { return QStringLiteral(QUILLON_FIXTURES "/") + relative; }
