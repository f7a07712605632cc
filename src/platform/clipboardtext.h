#pragma once

#include <QObject>

// Whether the system clipboard holds text, for enabling "paste" commands.
//
// Asking the display server is a round trip. While the first window is being set up, that round
// trip waits until the server has drawn everything sent before, which delays the first paint. So
// the start can put questions on hold: meanwhile the answer is "yes" (a paste of nothing does no
// harm, a paste command wrongly disabled would), and the real answer follows once the window has
// been drawn.
class ClipboardText : public QObject {
    Q_OBJECT
public:
    static ClipboardText &instance();

    bool present() const;
    void holdQuestions();
    void resumeQuestions(); // emits changed() with the real answer

signals:
    // The clipboard changed, or the answer held back is known now.
    void changed(bool present);

private:
    ClipboardText();
    bool m_onHold = false;
};
