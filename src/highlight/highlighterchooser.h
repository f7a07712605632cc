#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "Highlighter wählen": one highlighter out of a list. Each place that asks keeps its own
// component name; the second button either cancels or opens a help page and closes.
class HighlighterChooser : public QDialog {
    Q_OBJECT
public:
    struct Form {
        QString objectName;
        int helpContext = 0; // 0: "&Abbrechen"; otherwise "&Hilfe" with this page
    };
    HighlighterChooser(const QStringList &names, const Form &form, QWidget *parent = nullptr);

    QListWidget *itemList = nullptr;
    // The selected name, whichever button closed the form; empty when none is selected.
    QString selectedName() const;
};
