/*
 * Judges and repairs the raw bytes of a settings file, and guards its writing. Control bytes other
 * than tab and line breaks are stripped, the rest is decoded as UTF-8 or ANSI, and each line is
 * tested by lineUnderstood. settingsDataProblems reports what failed, and cleanSettingsData keeps
 * only the understood lines. keepDamagedCopy saves the original before a rewrite, and
 * writeSettingsIni is the write path settings writers use.
 */
#include "settings/settingsfilecheck.h"

#include "platform/codepages.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>

#include <algorithm>

namespace {
QString native(const QString &p) { return QDir::toNativeSeparators(p); }

bool isBinaryByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Tab, LF and CR are the only control bytes a text line may hold; bytes from 0x80 up count as
    // text.
    return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

bool lineUnderstood(QStringView line)
{
    const QStringView t = line.trimmed();
    // Blank lines and lines starting with ";" or "#" are comments; a bracketed line is a section
    // header.
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return true;
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return true;
    const qsizetype eq = line.indexOf(u'=');
    // A key line needs a non-blank name before its first "=": "a=1" passes, while "=1" and "  =1"
    // fail.
    return eq > 0 && !line.left(eq).trimmed().isEmpty();
}

QString withoutBinary(const QByteArray &data)
{
    QByteArray bytes = data;
    bytes.removeIf(isBinaryByte);
    return CodePages::decodeUtf8OrAnsi(bytes);
}
} // namespace

QStringList settingsDataProblems(const QByteArray &data)
{
    QStringList problems;
    if (std::any_of(data.begin(), data.end(), isBinaryByte))
        problems << QStringLiteral("Die Datei enthält Binärdaten.");
    // Removing binary bytes never removes a line break, so the line numbers stay those of the
    // file.
    const QStringList lines = withoutBinary(data).split(u'\n');
    QStringList bad;
    for (int i = 0; i < lines.size(); ++i) {
        QStringView l(lines[i]);
        // In CRLF files each line ends in "\r", which must not count against it.
        if (l.endsWith(u'\r'))
            l.chop(1);
        if (!lineUnderstood(l))
            bad << QString::number(i + 1);
    }
    // Up to five bad lines are listed by number; more are summed up by their count and the first
    // number.
    if (bad.size() == 1)
        problems << QStringLiteral("Zeile %1 ist unverständlich.").arg(bad.first());
    else if (bad.size() > 1 && bad.size() <= 5)
        problems << QStringLiteral("Die Zeilen %1 sind unverständlich.").arg(bad.join(QStringLiteral(", ")));
    else if (bad.size() > 5)
        problems << QStringLiteral("%1 Zeilen sind unverständlich (die erste ist Zeile %2).").arg(bad.size()).arg(bad.first());
    return problems;
}

QByteArray cleanSettingsData(const QByteArray &data)
{
    const QStringList lines = withoutBinary(data).split(u'\n');
    QString out;
    for (int i = 0; i < lines.size(); ++i) {
        QStringView l(lines[i]);
        if (l.endsWith(u'\r'))
            l.chop(1);
        // Data ending in "\n" splits into a last empty piece; dropping it keeps the final line
        // break from being doubled.
        if (i == lines.size() - 1 && l.isEmpty())
            break; // the final line break
        if (lineUnderstood(l))
            out += l.toString() + u'\n';
    }
    return out.toUtf8();
}

QString keepDamagedCopy(const QString &fileName)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = in.readAll();
    for (int n = 1; n < 1000; ++n) {
        // Names run ".defekt", ".defekt2", and so on up to ".defekt999"; after that the function
        // gives up.
        const QString name = fileName + QStringLiteral(".defekt") + (n == 1 ? QString() : QString::number(n));
        QFile existing(name);
        if (existing.exists()) {
            // An existing copy with different content is kept, and the next number is tried.
            if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data)
                return name;
            continue;
        }
        // Written whole or not at all: a torn copy would be taken for a different one next time.
        QSaveFile out(name);
        if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit())
            return name;
        // A failed write ends the search instead of trying the next name.
        return {};
    }
    return {};
}

bool writeSettingsIni(IniFile &ini, QString *error)
{
    const QFileInfo fi(ini.fileName());
    // Checked by the permission bits so that a file the user protected stays protected even
    // for an account the file system would let write it.
    if (fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner)) {
        if (error)
            *error = QStringLiteral("Die Datei %1 ist schreibgeschützt und wurde nicht geändert.").arg(native(fi.filePath()));
        return false;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(fi.absolutePath())) {
        if (error)
            *error = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: der Ordner %2 kann nicht angelegt werden.")
                         .arg(native(fi.filePath()), native(fi.absolutePath()));
        return false;
    }
    if (!ini.updateFile()) {
        if (error)
            *error = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(native(fi.filePath()), ini.lastError());
        return false;
    }
    return true;
}
