#pragma once

#include "search/replaceall.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

// "Suchen und Ersetzen - Skript": edits, loads, saves and runs a replace script of up to
// 100 steps. One instance for the program, created on first use.
class TSkriptErsetzenDialog : public QDialog {
    Q_OBJECT
public:
    static TSkriptErsetzenDialog *instance();
    static void destroyInstance();

    explicit TSkriptErsetzenDialog(QWidget *parent = nullptr);
    ~TSkriptErsetzenDialog() override;

    QString Zeile;      // the text to work on
    int Nummer = 0;     // replacements of the last run
    QString Scriptname; // path of the script file

    // Runs the script on every open document and returns the total (TMainform.FilereplaceList).
    std::function<int(const QList<SuchRecord> &)> allFiles;

    QList<SuchRecord> steps() const { return m_steps; }
    void setSteps(const QList<SuchRecord> &steps);
    // Stores rec as a new last step; false (with the error shown) at the limit.
    bool appendStep(const SuchRecord &rec);

    void Anfuegenclick();
    void Ersetzenclick();
    void Loeschenclick();
    void Leerenclick();
    void Ladenclick();
    void Speichernclick();
    void Ausfuehrenclick();
    void AlleDateienclick();

    QTableWidget *Aktionen = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void layoutColumns();
    void refreshGrid();
    int selectedStep() const;

    QList<SuchRecord> m_steps;
};
