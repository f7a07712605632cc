#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes for tests, and the way to the shipped fixtures.

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
// Writes the bytes, making the folder first; a failure fails the running test.
void writeFile(const QString &path, const QByteArray &bytes);
// The path of a file below tests/fixtures ("search/handmade.obj").
QString fixturePath(const QString &relative);
