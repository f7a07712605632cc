/*
 * Reads and writes the binary macro format described with the declarations. encode walks the
 * events and writes, for each one, only the fields its command's layout names. decode reads them
 * back through a bounds-checked Reader and looks up each command's layout in the same tables, so a
 * command number found in no table is written as its number alone and refused when read back. save
 * and load wrap the two with file access and German messages.
 */
#include "macros/macro.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace MacroFile {
namespace {

// Command numbers of the editing component that it reports while recording, by layout.
constexpr quint16 kTextCommands[] = {
    2170, // replace selection (typed text)
    2001, // add text
    2282, // append text
};
// Together the layout tables fix which fields follow each command number in a file; moving a
// number to another table changes the bytes encode writes for it and what decode expects.
constexpr quint16 kNumberTextCommands[] = {
    2003, // insert text at a position
    2367, // search next
    2368, // search previous
};
constexpr quint16 kNumberCommands[] = {
    2024, // go to line
    2025, // go to position
    2422, // selection mode
};
constexpr quint16 kPlainCommands[] = {
    2004, 2013, 2177, 2178, 2179, 2180, // clear all, select all, cut, copy, paste, clear
    2300, 2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309, 2310, 2311, // line, char, word moves
    2312, 2313, 2314, 2315, 2316, 2317, 2318, 2319, 2320, 2321, 2322, 2323, // home/end, document, page
    2324, 2325, 2326, 2327, 2328, 2329, 2330, 2331, 2332,                   // overtype .. VC home
    2335, 2336, 2337, 2338, 2339, 2340, 2341, 2342, 2343, 2344,             // delete words, lines, case
    2345, 2346, 2347, 2348, 2349, 2354, 2366,                               // display home/end, reverse, anchor
    2390, 2391, 2392, 2393, 2395, 2396, 2404,                               // word parts, delete line parts
    2413, 2414, 2415, 2416,                                                 // paragraphs
    2426, 2427, 2428, 2429, 2430, 2431, 2432, 2433, 2434,                   // rectangular extends
    2435, 2436, 2437, 2438, 2439, 2440, 2441, 2442,                         // stuttered pages, word ends
    2450, 2451, 2452, 2453, 2454, 2455, 2469,                               // wrap-aware moves, line copy
    2518, 2519, 2619, 2620, 2621, 2628, 2629, 2652, 2653,                   // misc
};

template <size_t N> bool contains(const quint16 (&table)[N], quint16 c)
{
    for (quint16 v : table)
        if (v == c)
            return true;
    return false;
}

// Written little-endian whatever the host's byte order, so a file reads the same on every machine.
void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Reads little-endian numbers and byte runs, failing once the data ends.
struct Reader {
    QByteArrayView data;
    qsizetype pos = 0;
    qsizetype left() const { return data.size() - pos; }
    bool u16(quint16 *v)
    {
        if (left() < 2)
            return false;
        *v = qFromLittleEndian<quint16>(data.data() + pos);
        pos += 2;
        return true;
    }
    bool u32(quint32 *v)
    {
        if (left() < 4)
            return false;
        *v = qFromLittleEndian<quint32>(data.data() + pos);
        pos += 4;
        return true;
    }
    bool bytes(QByteArray *out)
    {
        // A length larger than what remains fails: with 10 bytes left after the length field, a
        // length of 11 is refused before the slice, so a corrupt length cannot make it read past
        // the data.
        quint32 n = 0;
        // The length is checked against what is there before anything is allocated.
        if (!u32(&n) || qsizetype(n) > left())
            return false;
        *out = data.sliced(pos, n).toByteArray();
        pos += n;
        return true;
    }
};

} // namespace

Layout layoutOf(quint16 command)
{
    if (contains(kPlainCommands, command))
        return Layout::Plain;
    if (contains(kTextCommands, command))
        return Layout::Text;
    if (contains(kNumberCommands, command))
        return Layout::Number;
    if (contains(kNumberTextCommands, command))
        return Layout::NumberText;
    return Layout::Unknown;
}

QByteArray encode(const Macro &macro)
{
    QByteArray out;
    // The event count comes first. One Text event with command 2001 and text "ab" gives 4 count
    // bytes, 2 command bytes, 4 length bytes and 2 text bytes, 12 in all.
    putU32(out, quint32(macro.size()));
    for (const MacroEvent &e : macro) {
        putU16(out, e.command);
        const Layout layout = layoutOf(e.command);
        // Plain and Text events carry no argument in the file, so their param is dropped and reads
        // back as 0.
        if (layout == Layout::Number || layout == Layout::NumberText)
            putU32(out, quint32(e.param));
        if (layout == Layout::Text || layout == Layout::NumberText) {
            putU32(out, quint32(e.text.size()));
            out.append(e.text);
        }
    }
    return out;
}

bool decode(QByteArrayView data, Macro *macro, QString *reason)
{
    Reader r{data};
    quint32 count = 0;
    if (!r.u32(&count)) {
        *reason = QStringLiteral("Die Datei ist leer oder zu kurz für eine Makrodatei.");
        return false;
    }
    Macro events;
    // The loop also stops when the data runs out, so a count larger than the events present is
    // accepted: 4 bytes holding a count of 5 decode to an empty macro.
    for (quint32 i = 0; i < count && r.left() > 0; ++i) {
        MacroEvent e;
        const QString which = QString::number(i + 1);
        if (!r.u16(&e.command)) {
            *reason = QStringLiteral("Ereignis %1 ist unvollständig: die Datei endet zu früh.").arg(which);
            return false;
        }
        const Layout layout = layoutOf(e.command);
        // An unknown command cannot be skipped, since its layout, and so its length, is not known.
        if (layout == Layout::Unknown) {
            *reason = QStringLiteral("Ereignis %1 hat die unbekannte Befehlsnummer %2.").arg(which).arg(e.command);
            return false;
        }
        quint32 param = 0;
        bool complete = true;
        if (layout == Layout::Number || layout == Layout::NumberText)
            complete = r.u32(&param);
        // The u32 is reinterpreted as signed, matching encode's quint32 cast: 0xFFFFFFFF reads
        // back as -1.
        e.param = qint32(param);
        if (complete && (layout == Layout::Text || layout == Layout::NumberText))
            complete = r.bytes(&e.text);
        if (!complete) {
            *reason = QStringLiteral("Ereignis %1 ist unvollständig: die Datei endet zu früh.").arg(which);
            return false;
        }
        events.append(std::move(e));
    }
    *macro = std::move(events);
    return true;
}

bool save(const QString &fileName, const Macro &macro, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing macro file as it was.
    QSaveFile f(fileName);
    if (f.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = encode(macro);
        // commit is reached only after a full write; otherwise the temporary file is discarded
        // when f goes out of scope.
        if (f.write(bytes) == bytes.size() && f.commit())
            return true;
    }
    *error = fileName + QStringLiteral(" konnte nicht gespeichert werden\rMögliche Ursache: Ein zweites Programm greift "
                                       "auf die Datei zu");
    return false;
}

bool load(const QString &fileName, Macro *macro, QString *error)
{
    const QString head = QStringLiteral("Das Makro ") + fileName + QStringLiteral(" kann nicht geladen werden:\r");
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = head + QStringLiteral("Die Datei kann nicht geöffnet werden.");
        return false;
    }
    // The size is checked before readAll, so a file above kMaxFileSize (268435456 bytes) is never
    // read into memory.
    if (f.size() > kMaxFileSize) {
        *error = head + QStringLiteral("Die Datei ist zu groß für eine Makrodatei.");
        return false;
    }
    const QByteArray data = f.readAll();
    QString reason;
    if (!decode(data, macro, &reason)) {
        *error = head + reason;
        return false;
    }
    return true;
}

} // namespace MacroFile
