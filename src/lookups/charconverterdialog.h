#pragma once

#include "lookups/charconversion.h"

#include <QDialog>
#include <QPointer>

class DocumentWindow;
class QLineEdit;
class RadioGroup;

// "Zeichenkonverter": one value as character, decimal, hex, octal and binary; inserts the
// form chosen under "Einfügen als..." into the document window it was last opened from.
// A tool window, made on first use and kept.
class CharConverterDialog : public QDialog {
    Q_OBJECT
public:
    explicit CharConverterDialog(QWidget *parent = nullptr);

    // Opens the converter for `form` (made on first use, kept until its parent goes).
    static CharConverterDialog *showFor(DocumentWindow *form);
    // The converter if it has been made.
    static CharConverterDialog *instance();

    DocumentWindow *targetWindow() const { return m_target; }
    void setTargetWindow(DocumentWindow *form);
    QLineEdit *field(CharField f) const { return m_fields[int(f)]; }
    QString copyText() const { return m_copyText; }

    void insertIntoTarget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CharField fieldOf(QObject *edit) const;
    void fieldEdited(CharField f);

    QLineEdit *m_fields[5] = {};
    RadioGroup *m_insertAs = nullptr;
    QPointer<DocumentWindow> m_target;
    QString m_copyText;
};
