#pragma once

#include <QComboBox>
#include <QStringList>

// An editable combo box with history for search and replace texts that may span lines.
// Ctrl+Enter inserts a line break; pasted breaks are kept. The one-line field shows each break
// as the return arrow (SearchBreaks::FieldMarker) and its tool tip shows the lines; text()
// gives the breaks back as CR LF.
class SearchField : public QComboBox {
    Q_OBJECT
public:
    explicit SearchField(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // The history as texts (breaks as CR LF), most recent or sorted as the caller keeps it.
    QStringList entries() const;
    void setEntries(const QStringList &entries);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBreaks(const QString &shown);
};
