/*
 * Builds reproducible source-like byte text of an exact length for the benchmarks and writes it to
 * files. lines draws every choice from one Mersenne Twister seeded by the caller, so the same
 * seed, size and line end always give the same bytes. singleLine reuses lines with a space as the
 * line end, and writeFile stores the result.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <random>

// Deterministic source-like text for the benchmarks: C-like functions with indentation,
// comments with umlauts, string literals and numbers; lines of 0 to ~100 bytes.
namespace SourceGen {

inline QByteArray lines(qsizetype bytes, unsigned seed = 42, const char *eol = "\n")
{
    // pick indexes these tables with rng() modulo their length, so adding or removing an entry
    // changes the generated text for every seed.
    static const char *const words[] = {"value", "count", "index", "buffer", "result", "node", "item",
                                        "length", "offset", "state", "first", "next", "total", "size"};
    static const char *const types[] = {"int", "long", "double", "char *", "struct node *", "size_t"};
    // These comments hold non-ASCII letters, so the output has multi-byte UTF-8 sequences, and the
    // final truncate may end the text inside one of them.
    static const char *const comments[] = {"// Größe prüfen", "// Überlauf vermeiden", "/* nächster Schritt */",
                                           "// TODO: später", "// Zähler zurücksetzen"};
    std::mt19937 rng(seed);
    auto pick = [&rng](auto &arr) { return arr[rng() % (sizeof(arr) / sizeof(arr[0]))]; };
    QByteArray out;
    out.reserve(bytes + 256);
    int fn = 0;
    // The size is checked only between functions, so a whole function is appended before the loop
    // stops; the truncate below then cuts to exactly bytes. A size of 0 skips the loop and gives
    // an empty result.
    while (out.size() < bytes) {
        out += QByteArray("static ") + pick(types) + " function" + QByteArray::number(fn++) + "(" + pick(types) + " "
               + pick(words) + ", " + pick(types) + " " + pick(words) + ")" + eol + "{" + eol;
        // A body has 3 to 27 lines, and each line is indented by 4, 8 or 12 spaces.
        const int body = 3 + int(rng() % 25);
        for (int i = 0; i < body; ++i) {
            const int indent = 4 * (1 + int(rng() % 3));
            QByteArray line(indent, ' ');
            // The text only looks like C: a "}" line is drawn independently and need not close an
            // "if" line.
            switch (rng() % 6) {
            case 0:
                line += pick(comments);
                break;
            case 1:
                line += QByteArray("if (") + pick(words) + " > " + QByteArray::number(int(rng() % 1000)) + ") {";
                break;
            case 2:
                line += QByteArray(pick(words)) + " = " + pick(words) + "[" + pick(words) + "] + "
                        + QByteArray::number(int(rng() % 100000)) + ";";
                break;
            case 3:
                line += QByteArray("printf(\"%d: ") + pick(words) + " ist zu groß\\n\", " + pick(words) + ");";
                break;
            case 4:
                line += "}";
                break;
            default:
                line += QByteArray(pick(types)) + " " + pick(words) + QByteArray::number(i) + " = " + pick(words)
                        + "->" + pick(words) + ";";
                break;
            }
            out += line + eol;
        }
        out += QByteArray("}") + eol + eol;
    }
    out.truncate(bytes);
    return out;
}

// One line of source-like text without any break.
inline QByteArray singleLine(qsizetype bytes, unsigned seed = 7)
{
    // With a space as eol, no '\n' is emitted, so the result is one line of exactly bytes bytes.
    // The default seed 7 differs from the default of lines.
    QByteArray out = lines(bytes, seed, " ");
    return out;
}

inline bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    // Succeeds only when the file opens and every byte is written; WriteOnly replaces an existing
    // file's content.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace SourceGen
