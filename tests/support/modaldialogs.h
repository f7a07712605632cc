#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>

// Driving modal dialogs from a test: exec() blocks the test, so the dialog is handled from
// the event loop once it shows.

// Runs `act` on the next modal window once it is shown (and, with `wanted`, once it is the
// one wanted).
void whenModal(std::function<void(QWidget *)> act);
void whenModal(std::function<bool(QWidget *)> wanted, std::function<void(QWidget *)> act);

// The same for the next modal window of type T.
template <typename T>
void whenModal(std::function<void(T *)> act)
{
    whenModal([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
              [act](QWidget *w) { act(static_cast<T *>(w)); });
}

// A push button by its caption ("&Ja"), a visible one first; nullptr when there is none.
QPushButton *buttonCaptioned(QWidget *w, const QString &caption);

// A child by objectName; warns when there is none, so that the crash that follows explains itself.
template <typename T>
T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qWarning("no child %s", qPrintable(name));
    return c;
}

// Clicks the push button of that objectName.
inline void click(QWidget *w, const QString &name) { child<QPushButton>(w, name)->click(); }
