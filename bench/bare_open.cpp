// The bare loader as a program of its own: a main window with a QsciScintilla that reads the
// file named on the command line in 1 MiB pieces through Scintilla's loader, C++ lexer
// attached, and tells on standard output when the text has first been painted.
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {
// Scintilla's loader through its function table (slots: Release, AddData, ConvertToDocument),
// as the editor does: its interface header is not installed with the library.
int addData(void *loader, const char *data, std::ptrdiff_t length)
{
    void *const *table = *static_cast<void *const *const *>(loader);
    return reinterpret_cast<int (*)(void *, const char *, std::ptrdiff_t)>(table[1])(loader, data, length);
}

void *convertToDocument(void *loader)
{
    void *const *table = *static_cast<void *const *const *>(loader);
    return reinterpret_cast<void *(*)(void *)>(table[2])(loader);
}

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
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    auto *loader = reinterpret_cast<void *>(e->SendScintilla(Sci::SCI_CREATELOADER, f.size(), 0L));
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = f.read(buf.data(), buf.size())) > 0;)
        addData(loader, buf.constData(), n);
    void *doc = convertToDocument(loader);
    e->SendScintilla(Sci::SCI_SETDOCPOINTER, 0, doc);
    e->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0, doc);
    e->SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    e->SendScintilla(Sci::SCI_SETLEXERLANGUAGE, 0UL, "cpp");
    for (int k = 0; k < 9; ++k)
        if (const char *words = lexer.keywords(k + 1))
            e->SendScintilla(Sci::SCI_SETKEYWORDS, uintptr_t(k), words);
    FirstPaint marker;
    e->viewport()->installEventFilter(&marker);
    window.show();
    return app.exec();
}
