#pragma once

#include "tidy/batchtidy.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;

// "Tidy Formatierung in allen Fenstern": the files of a batch tidy and the rules for writing
// them back. One dialog lives with its owner, so the list is offered again on the next run;
// its check boxes are stored when it goes.
class BatchTidyDialog : public QDialog {
    Q_OBJECT
public:
    // The owner's dialog, made on first use.
    static BatchTidyDialog *instance(QWidget *owner);
    explicit BatchTidyDialog(QWidget *parent = nullptr);
    ~BatchTidyDialog() override;

    QStringList files() const { return m_files; }
    void setFiles(const QStringList &files);
    void appendFiles(const QStringList &files);
    BatchTidyRules rules() const;

    // "Dateien wählen": the chosen files replace the list.
    void chooseFiles();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QStringList m_files;
    QLabel *m_count = nullptr;
    QCheckBox *m_saveOnErrors, *m_saveOnConfigErrors, *m_saveOnWarnings, *m_saveOnAccessWarnings, *m_makeBackups;
};
