#pragma once

#include <QByteArray>
#include <QString>

// The two legacy code pages of the program: ANSI (windows-1252) and OEM (IBM850).
namespace CodePages {
QString ansiName();
void setAnsiName(const QString &name);
QString oemName();
void setOemName(const QString &name);

QString fromAnsi(const QByteArray &bytes);
QByteArray toAnsi(QStringView text);
QString fromOem(const QByteArray &bytes);
QByteArray toOem(QStringView text);

bool isValidUtf8(const QByteArray &bytes);
// UTF-8 when the bytes are valid UTF-8 (a leading BOM dropped), otherwise ANSI.
QString decodeUtf8OrAnsi(const QByteArray &bytes);
} // namespace CodePages
