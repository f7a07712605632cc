#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The ten numbered clipboards the user fills and empties through the window menus. They
// outlive the run in "clipboard0.txt" .. "clipboard9.txt" of the settings folder.
class NumberedClipboards {
public:
    static constexpr int kCount = 10;
    // Files bigger than this are left unread at start.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

    const QString &text(int slot) const { return m_slots.at(size_t(slot)); }
    void setText(int slot, const QString &text) { m_slots.at(size_t(slot)) = text; }

    // The menu caption of a slot: "Zwischenablage &n", followed for a filled slot by the
    // first and last six characters of its trimmed text.
    static QString caption(int slot, const QString &text);
    // The menu hint of a slot: its trimmed text.
    static QString hint(const QString &text);
    // Blanks and control characters off both ends.
    static QString trimmed(const QString &text);

    static QString fileName(int slot); // "clipboard<n>.txt"

    // Fills every slot whose file exists in the folder: its lines, each followed by CR LF.
    // Files are UTF-8, or ANSI when not valid UTF-8. Returns German messages for files that
    // were left unread (binary, too big, unreadable); their slots stay empty.
    QStringList load(const QString &folder);
    // Writes every slot, one file each, UTF-8 with CR LF after each line (an empty slot gives
    // an empty file). A file that fails does not keep the others from being written; the
    // returned German messages name the files that failed.
    QStringList save(const QString &folder) const;

private:
    std::array<QString, kCount> m_slots;
};
