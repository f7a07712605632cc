#pragma once

#include "search/textsearch.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class SourceEdit;

// The quick search bar of a document window: finds every match at once and steps through them.
class QuickSearchBar : public QWidget {
    Q_OBJECT
public:
    explicit QuickSearchBar(SourceEdit *editor, QWidget *parent = nullptr);

    int matchIndex = 0;
    // Matches in bytes of the editor's document.
    const QList<TextMatch> &matches() const { return m_matches; }

    void quickSearch();     // runs the quick search
    void nextMatch();        // "Schnellsuche" button
    void previousMatch();    // "Zur Startposition" button
    void searchFieldKeyUp(int key);
    void searchFieldDoubleClicked();

    QComboBox *searchField = nullptr;
    QCheckBox *cbCase = nullptr;
    QCheckBox *cbWords = nullptr;
    QCheckBox *cbRegex = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnPrevious = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectCurrent();

    SourceEdit *m_editor;
    QList<TextMatch> m_matches;
};
