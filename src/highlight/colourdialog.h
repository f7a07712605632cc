#pragma once

#include <QDialog>

class ColorButton;
class DocumentHost;
class QLabel;
class QListWidget;
class QsciScintilla;
class Highlighter;

// Edits one colour slot: colour, one of eight styles, and a sample label.
class AttributeDialog : public QDialog {
    Q_OBJECT
public:
    explicit AttributeDialog(QWidget *parent = nullptr);

    ColorButton *colourButton;
    QListWidget *styleList;
    QLabel *resultLabel;

    void setColour(quint32 c);
    quint32 colour() const;
    // FontStyle bits; a style with strike-out matches no item and keeps the selection.
    void setFontStyle(int fontStyle);
    int fontStyle() const { return m_style; }

private:
    void restyleSample();
    int m_style = 0;
};

// "Syntaxhervorhebung": the twelve colour slots against a live preview. The preview shows
// the highlighter of the host's active window; a changed slot recolours all its windows.
class ColourDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColourDialog(DocumentHost *host, QWidget *parent = nullptr);
    static void showModal(DocumentHost *host, QWidget *parent);

    QsciScintilla *demoEditor;
    Highlighter *previewHighlighter() const { return m_highlighter; }
    // Edits the slot of the button with this tag (1..12).
    void chooseStyle(int tag);

    static int slotOfTag(int tag);
    static QString captionOfTag(int tag);

private:
    DocumentHost *m_host = nullptr;
    Highlighter *m_highlighter = nullptr;
};
