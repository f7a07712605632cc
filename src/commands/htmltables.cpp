/*
 * Converts between delimited text and HTML tables and makes an empty table. csvToHtml works by
 * plain text replacement. tableToCsv searches an upper-cased copy of the markup and cuts cells
 * from the original at the same positions, formatting numeric cells when asked. createTable puts a
 * table skeleton after the selection.
 */
#include "commands/textcommands.h"

#include "commands/textcommandsshared.h"
#include "search/controlchars.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

// CSV to an HTML table and back, a new empty table, and "#nnn" codes for the delimiters.

namespace TextCommands {

QString csvToHtml(const QString &text, const QString &fieldDelim, const QString &stringDelim)
{
    QString s = text;
    // One trailing line break is dropped so the last line gives no empty row; "a;b\r\nc;d" with
    // ";" gives two rows of two cells.
    if (s.endsWith(CrLf))
        s.chop(2);
    s.replace(CrLf, QStringLiteral("</td>\r\n  </tr>\r\n  <tr>\r\n    <td>"));
    if (!fieldDelim.isEmpty())
        s.replace(fieldDelim, QStringLiteral("</td>\r\n    <td>"));
    // Every string delimiter is removed, inside fields too.
    if (!stringDelim.isEmpty())
        s.remove(stringDelim);
    return QStringLiteral("<table>\r\n  <tr>\r\n    <td>") + s + QStringLiteral("</td>\r\n  </tr>\r\n</table>");
}

QString decodeHashCodes(const QString &s) { return ControlChars::decodeHash(s); }

namespace {

// Only a single floating-point conversion is let through to the formatter.
bool isSafeNumberFormat(const QString &f)
{
    // "%.2f EUR" and "%%%5g" pass; "%d", "%s" or "%f %f" fail and tableToCsv falls back to "%g".
    static const QRegularExpression re(QStringLiteral("^(?:[^%]|%%)*%[-+ #0]*\\d*(?:\\.\\d*)?[eEfgG](?:[^%]|%%)*$"));
    return re.match(f).hasMatch();
}

} // namespace

std::optional<QString> tableToCsv(const QString &html, const CsvSettings &settings)
{
    const QString s = stripAttributes(html);
    QString u = upperAscii(s);
    // u is searched and s is cut at the same positions, so both must keep one length; TH> to TD>
    // keeps it and makes header cells ordinary cells.
    u.replace(QLatin1String("TH>"), QLatin1String("TD>"));
    // Without <TABLE and </TABLE> there is no result; a table with no <TR> gives an empty string.
    if (!u.contains(QLatin1String("<TABLE")) || !u.contains(QLatin1String("</TABLE>")))
        return std::nullopt;
    const QString format = isSafeNumberFormat(settings.numberFormat) ? settings.numberFormat : QStringLiteral("%g");
    const QLocale locale;
    QString out;
    // Positions are 0-based; "after x" searches from x + 1 (from x + 4 past a tag).
    qsizetype r = u.indexOf(QLatin1String("<TR>"));
    qsizetype d = 0, f = -1;
    while (r >= 0) {
        for (;;) {
            // d and f step to the next opening and closing cell tag regardless of rows; d starts
            // at 0 and f at -1 so both begin at the first tag.
            d = u.indexOf(QLatin1String("<TD>"), d + 1);
            f = u.indexOf(QLatin1String("</TD>"), f + 1);
            if (d < 0 || f < 0)
                break;
            QString cell = s.mid(d + 4, std::max<qsizetype>(0, f - d - 4));
            if (settings.recognizeNumbers) {
                bool ok = false;
                const double v = locale.toDouble(cell.trimmed(), &ok);
                if (ok) {
                    cell = QString::asprintf(format.toUtf8().constData(), v);
                    // asprintf writes '.', which is swapped for the locale's decimal point, a '.'
                    // in the format's literal text included.
                    if (locale.decimalPoint() != QLatin1String("."))
                        cell.replace(u'.', locale.decimalPoint());
                } else {
                    cell = settings.stringDelim + cell + settings.stringDelim;
                }
            }
            out += cell + settings.fieldDelim;
            const qsizetype rowEnd = u.indexOf(QLatin1String("</TR>"), r + 4);
            const qsizetype nextCell = u.indexOf(QLatin1String("<TD>"), d + 4);
            // The row ends when its </TR> comes before the next <TD> or none follows;
            // "<tr><td>1.5</td><td>x</td></tr>" with numbers recognized, ";" and a quote gives
            // 1.5;"x" and a line break.
            if (rowEnd < nextCell || nextCell < 0)
                break;
        }
        if (!settings.fieldDelim.isEmpty() && out.endsWith(settings.fieldDelim))
            out.chop(settings.fieldDelim.size());
        out += CrLf;
        if (d < 0 || f < 0)
            break; // no cells left for further rows
        r = u.indexOf(QLatin1String("<TR>"), r + 4);
    }
    return out;
}

QString createTable(const QString &selection)
{
    return selection + CrLf + QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\r\n"
                                             "  <tr>\r\n    <td>\r\n    </td>\r\n  </tr>\r\n</table>\r\n");
}

} // namespace TextCommands
