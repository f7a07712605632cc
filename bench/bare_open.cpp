// The bare loader as a program of its own: a main window with a QsciScintilla that reads the
// file named on the command line in 1 MiB pieces through Scintilla's loader, C++ lexer
// attached, and tells on standard output when the text has first been painted.
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include "bareloader.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {
using Sci = QsciScintillaBase;

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                std::fputs("QUILLON_FIRST_PAINT\n", stdout);
                std::fflush(stdout);
            });
        }
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QsciLexerCPP lexer; // outlives the editor that uses it
    QMainWindow window;
    auto *e = new QsciScintilla;
    e->setUtf8(true);
    e->setLexer(&lexer);
    window.setCentralWidget(e);
    window.resize(1000, 760);
    if (!bareLoad(*e, QString::fromLocal8Bit(argv[1])))
        return 1;
    e->SendScintilla(Sci::SCI_SETLEXERLANGUAGE, 0UL, "cpp");
    for (int k = 0; k < 9; ++k)
        if (const char *words = lexer.keywords(k + 1))
            e->SendScintilla(Sci::SCI_SETKEYWORDS, uintptr_t(k), words);
    FirstPaint marker;
    e->viewport()->installEventFilter(&marker);
    window.show();
    return app.exec();
}
