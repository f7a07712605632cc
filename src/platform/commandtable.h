#pragma once

// Commands as data: each area lists its menu commands once, as rows of a table, and a window
// builds its actions from the tables with buildCommands(). Menu files, the shortcut overview
// and the tests walk the same rows.

#include <QAction>
#include <QKeySequence>
#include <QString>

#include <array>
#include <span>

class QMenu;
class QWidget;

// The menus a row appears in, by objectName, in the window that builds it; unused places stay null.
using MenuNames = std::array<const char *, 8>;

enum class CommandKind { Action, Separator, Submenu };

// A separator in each of the menus, unless the menu is empty or already ends with one.
struct Separator {
    MenuNames menus;
};

// A submenu of the menu `parent`.
struct Submenu {
    const char *name;
    const char *caption;
    const char *parent;
};

// What the outside reads of a command: objectName, caption, shortcut, menus.
struct CommandSpec {
    CommandKind kind = CommandKind::Action;
    const char *name = nullptr;      // objectName: menu files address the action by it
    const char *caption = nullptr;   // UTF-8
    int key = 0;                     // QKeyCombination::toCombined(); 0 for none
    MenuNames menus{};
    const char *statusTip = nullptr; // also the tool tip

    QString text() const { return QString::fromUtf8(caption); }
    QKeySequence shortcut() const;
};

// A row of a command table; `run` is the area's handler type.
template <class Handler>
struct Command : CommandSpec {
    Handler run{};

    Command(const char *name, const char *caption, QKeyCombination key, MenuNames menus, Handler handler = {},
            const char *tip = nullptr)
        : CommandSpec{CommandKind::Action, name, caption, keyOf(key), menus, tip}, run(handler)
    {
    }
    Command(Separator s) : CommandSpec{CommandKind::Separator, nullptr, nullptr, 0, s.menus, nullptr} {}
    Command(Submenu s) : CommandSpec{CommandKind::Submenu, s.name, s.caption, 0, {s.parent}, nullptr} {}

private:
    // `{}` in a row means no shortcut.
    static int keyOf(QKeyCombination key) { return key == QKeyCombination() ? 0 : key.toCombined(); }
};

// A handler that runs on one object: a method of it, or a function taking it.
template <class Target>
class CommandHandler {
public:
    CommandHandler() = default;
    CommandHandler(void (Target::*method)()) : m_method(method) {}
    CommandHandler(void (*function)(Target *)) : m_function(function) {}

    explicit operator bool() const { return m_method || m_function; }
    void operator()(Target *target) const
    {
        if (m_method)
            (target->*m_method)();
        else if (m_function)
            m_function(target);
    }

private:
    void (Target::*m_method)() = nullptr;
    void (*m_function)(Target *) = nullptr;
};

template <class Target>
using CommandTable = std::span<const Command<CommandHandler<Target>>>;

// A menu of `owner` for the menu bar, or a context menu when it has no title.
QMenu *createMenu(QWidget *owner, const char *name, const char *title = nullptr);

// Adds one row to the menus of `owner` (found by objectName among its descendants; a missing
// menu is skipped). An action the owner already has under that name is reused, keeping its
// caption and shortcut. Returns the action of an action row, null for other rows.
QAction *placeCommand(QWidget *owner, const CommandSpec &row);

// Builds the rows in order; `connect(action, handler)` hooks up each action row.
template <class Handler, class Connect>
void buildCommands(QWidget *owner, std::span<const Command<Handler>> rows, Connect connect)
{
    for (const Command<Handler> &row : rows)
        if (QAction *a = placeCommand(owner, row))
            connect(a, row.run);
}

// Builds the rows in order, their handlers running on `target`.
template <class Target>
void buildCommands(QWidget *owner, CommandTable<Target> rows, Target *target)
{
    buildCommands(owner, rows, [target](QAction *a, const CommandHandler<Target> &run) {
        if (run)
            QObject::connect(a, &QAction::triggered, target, [target, run] { run(target); });
    });
}
