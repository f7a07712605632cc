/*
 * Builds a modal question for one search match with four answers, and places it beside the match's
 * line in the editor. The caller calls prepareShow first, which sets the text and position, and
 * then ask. Each button stores its ReplaceAction in m_answer before it closes the dialog, and ask
 * returns that value.
 */
#include "search/confirmreplacedialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

ConfirmReplaceDialog::ConfirmReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmReplaceDialog"));
    setWindowTitle(QStringLiteral("Ersetzen bestätigen"));
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblConfirmation = new QLabel(this);
    lblConfirmation->setObjectName(QStringLiteral("lblConfirmation"));
    lblConfirmation->setWordWrap(true);
    top->addWidget(icon);
    top->addWidget(lblConfirmation, 1);
    v->addLayout(top);
    auto *row = new QHBoxLayout;
    row->addStretch();
    // Each button closes the dialog. Cancel closes it by reject and the other answers by accept,
    // but callers read m_answer, not the exec result.
    auto button = [&](const char *name, const QString &caption, ReplaceAction a) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, a] {
            m_answer = a;
            if (a == ReplaceAction::Cancel)
                reject();
            else
                accept();
        });
        row->addWidget(b);
        return b;
    };
    // Ja is the default button, so pressing Enter replaces this occurrence.
    button("btnReplace", QStringLiteral("&Ja"), ReplaceAction::Replace)->setDefault(true);
    button("btnSkip", QStringLiteral("&Nein"), ReplaceAction::Skip);
    button("btnReplaceAll", QStringLiteral("&Alle"), ReplaceAction::All);
    button("btnCancel", QStringLiteral("Abbrechen"), ReplaceAction::Cancel);
    v->addLayout(row);
}

QPoint ConfirmReplaceDialog::placement(const QRect &editorRect, int x, int lineTop, int lineBottom, const QSize &dialog)
{
    int y;
    // Example: with an editor top of 0 and height 300, the threshold is 200. A line with top 250
    // puts an 80-high dialog at y = 250 - 4 - 80 = 166, above the line. This keeps the dialog from
    // covering the line or running off the bottom.
    if (lineTop > editorRect.top() + editorRect.height() * 2 / 3)
        y = lineTop - 4 - dialog.height();
    else
        y = lineBottom + 4;
    int left;
    if (dialog.width() > editorRect.width()) {
        left = editorRect.left() + (editorRect.width() - dialog.width()) / 2;
    } else {
        left = x;
        // Example: an editor from 0 to 400 wide, x = 350 and a dialog 100 wide gives 450 > 400, so
        // left becomes 300.
        if (left + dialog.width() > editorRect.left() + editorRect.width())
            left = editorRect.left() + editorRect.width() - dialog.width();
    }
    return {left, y};
}

void ConfirmReplaceDialog::prepareShow(const QRect &editorRect, int x, int y1, int y2, const QString &found)
{
    lblConfirmation->setText(QStringLiteral("Dieses Vorkommen von \"%1\" ersetzen ?").arg(found));
    // The size must be settled after the text changes, because placement uses the frame size.
    adjustSize();
    move(placement(editorRect, x, y1, y2, frameGeometry().size()));
}

ReplaceAction ConfirmReplaceDialog::ask()
{
    // Closing by the window's own close or Esc leaves this value, so those count as Cancel.
    m_answer = ReplaceAction::Cancel;
    exec();
    return m_answer;
}
