#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One recorded editor event: the editing component's command number, its integer argument
// and, for commands that carry text, the text as UTF-8.
struct MacroEvent {
    quint16 command = 0;
    qint32 param = 0;
    QByteArray text;
    bool operator==(const MacroEvent &o) const = default;
};
using Macro = QList<MacroEvent>;

// The ".mac" file. All numbers are little-endian:
//   u32 event count
//   per event: u16 command number, then the fields its layout names:
//     Plain       nothing
//     Number      i32 argument
//     Text        u32 byte length, that many bytes of UTF-8
//     NumberText  i32 argument, u32 byte length, that many bytes of UTF-8
// The layout belongs to the command number; a number not in the table is not ours.
namespace MacroFile {

enum class Layout { Unknown, Plain, Number, Text, NumberText };
Layout layoutOf(quint16 command);

QByteArray encode(const Macro &macro);
// Reads at most the counted events and stops quietly at the end of the data. A header
// shorter than the count, an unknown command number or an event cut short fails with a
// German reason; *macro is untouched then.
bool decode(QByteArrayView data, Macro *macro, QString *reason);

// The file wrappers give German messages that name the file.
bool save(const QString &fileName, const Macro &macro, QString *error);
bool load(const QString &fileName, Macro *macro, QString *error);

// Bigger files are refused before they are read.
inline constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;

} // namespace MacroFile
