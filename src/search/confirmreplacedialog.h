#pragma once

#include "search/editorsearch.h"

#include <QDialog>
#include <QRect>

class QLabel;

// "Ersetzen bestätigen": asks about one occurrence, placed next to its line.
class ConfirmReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfirmReplaceDialog(QWidget *parent = nullptr);

    void prepareShow(const QRect &editorRect, int x, int y1, int y2, const QString &found);
    ReplaceAction ask();

    // Screen position: below the line (gap 4) or above it when the line lies below two
    // thirds of the editor; at x, moved left to end at the editor's right edge, or centred
    // when wider than the editor.
    static QPoint placement(const QRect &editorRect, int x, int lineTop, int lineBottom, const QSize &dialog);

    QLabel *lblConfirmation = nullptr;

private:
    ReplaceAction m_answer = ReplaceAction::Cancel;
};
