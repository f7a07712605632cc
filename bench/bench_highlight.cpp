// Styles a 20 MB Pascal-like and a 20 MB C-like file completely, once with the general
// highlighter through our QsciLexerCustom adapter and once with QScintilla's own lexer,
// and prints the time ratio (goal: at most 1.5).
#include "highlight/lexeradapter.h"
#include "highlight/generalhighlighter.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

namespace {
using SB = QsciScintillaBase;
// Twenty MiB, 20 × 1024 × 1024 = 20971520 bytes. makeText only stops between whole blocks, so each
// text comes out a little larger than this.
constexpr qsizetype targetSize = 20 * 1024 * 1024;

// Builds the test text by repeating one fixed block of lines until the size reaches targetSize. It
// reserves about that size up front, so the appends seldom have to regrow the array.
QByteArray makeText(bool pascal)
{
    // The Pascal block contains all three comment forms that configurePascal turns on ({ }, (* *)
    // over two lines, and //). It also has $-hex and #-character literals and single-quoted
    // strings.
    const char *const pas[] = {
        "procedure TForm1.Button1Click(Sender: TObject);\n", "var\n", "  i, n: Integer; { counter }\n",
        "  s: string;\n", "begin\n", "  (* a longer comment\n", "     over two lines *)\n",
        "  for i := 0 to 100 do\n", "    if (i mod 3 = 0) and (n <> $1F) then\n",
        "      s := s + 'Zeile ' + IntToStr(i) + #13#10; // append\n", "  n := Round(3.14159 * i) div 2;\n",
        "  while n > 0 do begin Dec(n); Writeln(s, n); end;\n", "end;\n", "\n"};
    // The C block contains a preprocessor line, a two-line block comment and a // comment. It also
    // has character and string literals with escapes, and hex and exponent numbers, matching what
    // configureC enables.
    const char *const c[] = {
        "#include <stdio.h>\n", "/* a block comment\n", "   over two lines */\n",
        "static int compute(const char *name, int count) {\n", "    int total = 0; // running sum\n",
        "    for (int i = 0; i < count; ++i) {\n", "        if (name[i] == 'x' && total != 0x1F)\n",
        "            total += i * 3.5e2;\n", "        else\n", "            printf(\"%s: %d\\n\", name, total);\n",
        "    }\n", "    return total;\n", "}\n", "\n"};
    QByteArray out;
    out.reserve(targetSize + 256);
    // The size is checked only after a whole block, so the final text overshoots targetSize by
    // less than one block.
    while (out.size() < targetSize) {
        if (pascal)
            for (const char *l : pas)
                out += l;
        else
            for (const char *l : c)
                out += l;
    }
    return out;
}

void configurePascal(GeneralHighlighter &h)
{
    h.setKeyWordList({"and", "array", "begin", "case", "class", "const", "constructor", "destructor", "div", "do",
                      "downto", "else", "end", "except", "file", "finally", "for", "function", "goto", "if",
                      "implementation", "in", "inherited", "interface", "is", "mod", "nil", "not", "object", "of",
                      "or", "procedure", "program", "property", "raise", "record", "repeat", "set", "shl", "shr",
                      "string", "then", "to", "try", "type", "unit", "until", "uses", "var", "while", "with", "xor"});
    // The three comment styles are combined as bits into a single set, and the highlighter
    // recognises all of them at once.
    h.setComments(commentBit(CsAnsiStyle) | commentBit(CsPasStyle) | commentBit(CsCPPStyle));
    h.setStringDelim(SdSingleQuote);
}

void configureC(GeneralHighlighter &h)
{
    h.setKeyWordList({"auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else",
                      "enum", "extern", "float", "for", "goto", "if", "inline", "int", "long", "register", "return",
                      "short", "signed", "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned",
                      "void", "volatile", "while"});
    h.setComments(commentBit(CsCStyle) | commentBit(CsCPPStyle));
    h.setStringDelim(SdSingleAndDoubleQuote);
    // Preprocessor detection is needed so the #include line is styled as a directive, as
    // QsciLexerCPP does.
    h.setDetectPreprocessor(true);
}

// Milliseconds to style the whole text with the lexer the editor has.
double styleAll(QsciScintilla &ed, const QByteArray &text)
{
    // SCI_SETTEXT replaces the whole document, so every timed run starts from the same text.
    ed.SendScintilla(SB::SCI_SETTEXT, (unsigned long)0, text.constData());
    // Clearing the styles sets the styled end back to 0. Without this, a second run would find the
    // text already styled, and SCI_COLOURISE would measure almost nothing.
    ed.SendScintilla(SB::SCI_CLEARDOCUMENTSTYLE);
    QElapsedTimer t;
    t.start();
    // An end of -1 means the end of the document, so this one call styles the full text.
    ed.SendScintilla(SB::SCI_COLOURISE, 0UL, -1L);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // A lexer that stops early would look fast. Comparing the styled end with the length catches
    // that case.
    if (ed.SendScintilla(SB::SCI_GETENDSTYLED) != ed.SendScintilla(SB::SCI_GETLENGTH))
        std::printf("  warning: document not styled to its end\n");
    return ms;
}

// Returns the fastest of the runs. With runs set to 0 it returns 1e300.
double best(int runs, const std::function<double()> &f)
{
    double b = 1e300;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, f());
    return b;
}
} // namespace

int main(int argc, char **argv)
{
    // This is forced unconditionally, unlike bench_document, which only sets the platform when
    // none is given.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = true;
    for (bool pascal : {true, false}) {
        const QByteArray text = makeText(pascal);
        GeneralHighlighter general;
        pascal ? configurePascal(general) : configureC(general);

        QsciScintilla ours;
        // The adapter is parented to ours and is deleted with it. Locals are destroyed in reverse
        // order, so ours (with its adapter) goes before general.
        ours.setLexer(new LexerAdapter(&general, &ours));
        QsciScintilla stock;
        QsciLexer *builtin = pascal ? static_cast<QsciLexer *>(new QsciLexerPascal(&stock))
                                    : static_cast<QsciLexer *>(new QsciLexerCPP(&stock));
        stock.setLexer(builtin);

        // Our lexer is timed first, then the stock one; each takes the best of three full
        // stylings.
        const double tOurs = best(3, [&] { return styleAll(ours, text); });
        const double tStock = best(3, [&] { return styleAll(stock, text); });
        // A ratio below 1 means the general highlighter was faster. For example, 300 ms against
        // 250 ms gives 1.20.
        const double ratio = tOurs / tStock;
        std::printf("%s-like file, %.1f MB: general highlighter %.1f ms, %s %.1f ms, ratio %.2f (goal <= 1.5)\n",
                    pascal ? "Pascal" : "C", double(text.size()) / (1024.0 * 1024.0), tOurs,
                    pascal ? "QsciLexerPascal" : "QsciLexerCPP", tStock, ratio);
        // Only a positive ratio is needed for exit code 0. The 1.5 goal appears solely in the
        // printed line.
        ok = ok && ratio > 0;
    }
    return ok ? 0 : 1;
}
