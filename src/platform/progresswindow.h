#pragma once

#include "platform/progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// objectName of the progress dialog of long work.
constexpr char kProgressWindowName[] = "Fortschritt";

// Shows long work in a progress dialog. Short work never sees one: the dialog is made only
// when the work is still running after showDelayMs(). From then on it is refreshed, and the
// window's events are handled, about every 100 ms (not per item), so the program stays
// painted and "Abbrechen" can be clicked. The dialog is application-modal: nothing else
// can be edited while the work runs.
class ProgressWindow : public ProgressListener {
public:
    // label is the German text over the bar; cancellable adds "Abbrechen".
    ProgressWindow(QWidget *parent, const QString &label, bool cancellable);
    ~ProgressWindow() override;

    bool progressed(qint64 done, qint64 total) override;

    bool cancelled() const { return m_cancelled; }
    void setLabel(const QString &label);
    // Work past its point of no return takes "Abbrechen" away.
    void setCancellable(bool cancellable);
    QProgressDialog *dialog() const;

    // How long work runs before its dialog appears (tests set 0).
    static int showDelayMs();
    static void setShowDelayMs(int ms);

private:
    void show();

    QPointer<QWidget> m_parent;
    QString m_label;
    bool m_cancellable;
    bool m_cancelled = false;
    QElapsedTimer m_clock;
    qint64 m_nextRefreshMs;
    QPointer<QProgressDialog> m_dialog;
};
