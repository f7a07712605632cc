/*
 * Keeps the ten slot texts, builds their menu captions and hints, and reads and writes one file
 * per slot in a given folder. A file that cannot be handled adds a German message to the returned
 * list and does not stop the loop.
 */
#include "clipboard/numberedclipboards.h"

#include "document/fileops.h"
#include "document/textlines.h"
#include "platform/codepages.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kCaptionPiece = 6;

// In a menu caption '&' marks the mnemonic; the slot's text shows as it is.
QString escapeMnemonics(QString text) { return text.replace(u'&', QStringLiteral("&&")); }
} // namespace

QString NumberedClipboards::trimmed(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Everything up to U+0020 counts as blank, so tabs, CR and LF are cut as well as spaces.
    while (from < to && text.at(from).unicode() <= u' ')
        ++from;
    while (to > from && text.at(to - 1).unicode() <= u' ')
        --to;
    return text.mid(from, to - from);
}

QString NumberedClipboards::caption(int slot, const QString &text)
{
    QString caption = QStringLiteral("Zwischenablage &") + QString::number(slot);
    // Only a truly empty text gives the bare caption. Text made only of blanks still adds " ..."
    // after the number.
    if (text.isEmpty())
        return caption;
    const QString t = trimmed(text);
    // Example: slot 3 holding "  Hello World!\r\n" trims to "Hello World!" and reads
    // "Zwischenablage &3 Hello ...World!". A text shorter than twelve characters shows overlapping
    // pieces.
    return caption + u' ' + escapeMnemonics(t.left(kCaptionPiece)) + QStringLiteral("...") +
           escapeMnemonics(t.right(kCaptionPiece));
}

QString NumberedClipboards::hint(const QString &text) { return trimmed(text); }

QString NumberedClipboards::fileName(int slot) { return QStringLiteral("clipboard%1.txt").arg(slot); }

QStringList NumberedClipboards::load(const QString &folder)
{
    QStringList problems;
    for (int n = 0; n < kCount; ++n) {
        const QString name = folder + fileName(n);
        QFile f(name);
        // A missing file leaves its slot as it was.
        if (!f.exists())
            continue;
        const QString head = QStringLiteral("Zwischenablage %1: Die Datei %2 ").arg(n).arg(name);
        if (!f.open(QIODevice::ReadOnly)) {
            problems << head + QStringLiteral("kann nicht gelesen werden.");
            continue;
        }
        // Checked before readAll so an oversized file is never read. The message gives whole
        // megabytes by integer division, so 70.5 MB shows as 70.
        if (f.size() > kMaxFileSize) {
            problems << head + QStringLiteral("ist mit %1 MB zu groß und wurde nicht geladen.").arg(f.size() / (1024 * 1024));
            continue;
        }
        const QByteArray bytes = f.readAll();
        // A zero byte marks the file as binary.
        if (bytes.contains('\0')) {
            problems << head + QStringLiteral("enthält keinen Text und wurde nicht geladen.");
            continue;
        }
        const QStringList lines = TextLines::split(CodePages::decodeUtf8OrAnsi(bytes));
        QString text;
        for (const QString &line : lines)
            text += line + kCrLf;
        m_slots.at(size_t(n)) = text;
    }
    return problems;
}

QStringList NumberedClipboards::save(const QString &folder) const
{
    QStringList problems;
    for (int n = 0; n < kCount; ++n) {
        const QString name = folder + fileName(n);
        const QStringList lines = TextLines::split(m_slots.at(size_t(n)));
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += line.toUtf8() + "\r\n";
        clearFileAttributes(name);
        QSaveFile f(name);
        // QSaveFile replaces the target only on commit, so a failed open or short write leaves the
        // previous file in place. The loop then goes on with the next slot.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            problems << QStringLiteral("Zwischenablage %1: Die Datei %2 konnte nicht gespeichert werden.").arg(n).arg(name);
    }
    return problems;
}
