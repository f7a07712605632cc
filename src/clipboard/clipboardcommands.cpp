/*
 * Builds a document window's clipboard commands from one static table and ties the window to its
 * host's clipboard store. Each row's handler takes only the window, so every numbered slot gets
 * its own template instance. Installing builds the rows. Then, when a store exists, it feeds
 * copies into the history, relabels the slot items on every slot change and lets paste follow the
 * system clipboard.
 */
#include "clipboard/clipboardcommands.h"

#include "clipboard/clipboardhistorywindow.h"
#include "clipboard/clipboardnames.h"
#include "clipboard/clipboardstore.h"
#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/documentwindownames.h"
#include "document/sourceedit.h"
#include "platform/clipboardtext.h"

#include <QAction>

#include <utility>
#include <vector>

using namespace ClipboardNames;
using namespace DocumentWindowNames;

namespace {

using Row = Command<CommandHandler<DocumentWindow>>;
using Handler = void (*)(DocumentWindow *);

// Gives slot n's copy-to and paste-from items one caption and hint taken from the slot's text;
// items the window lacks are skipped.
void labelSlot(DocumentWindow *form, const ClipboardStore *store, int n)
{
    const QString text = store->numbered().text(n);
    const QString caption = NumberedClipboards::caption(n, text);
    const QString hint = NumberedClipboards::hint(text);
    for (const char *name : {kCopyToItems[n], kPasteFromItems[n]})
        if (QAction *a = form->action(QLatin1String(name))) {
            a->setText(caption);
            a->setStatusTip(hint);
            a->setToolTip(hint);
        }
}

void showHistory(DocumentWindow *form)
{
    if (ClipboardStore *store = form->host()->clipboardStore())
        store->historyWindow()->showFor(form);
}

// Without a store on the host the command does nothing.
template <int slot> void storeInSlot(DocumentWindow *form)
{
    if (ClipboardStore *store = form->host()->clipboardStore()) {
        store->setSlot(slot, form->editor->selText());
        form->host()->showStatus(QLatin1String(kSlotStatus) + QString::number(slot));
    }
}

// Replaces the selection with the slot's text, then lets the window react to the possible change.
template <int slot> void insertSlot(DocumentWindow *form)
{
    if (ClipboardStore *store = form->host()->clipboardStore()) {
        form->editor->setSelText(store->numbered().text(slot));
        form->textMayHaveChanged();
        form->host()->showStatus(QLatin1String(kSlotStatus) + QString::number(slot));
    }
}

// For the sequence 0,1,2 the arrays hold storeInSlot<0..2> and insertSlot<0..2> at index n. The
// rows come out as the copy submenu, three copy items, the paste submenu and three paste items,
// eight in all.
template <int... slot> std::vector<Row> slotRows(std::integer_sequence<int, slot...>)
{
    const Handler store[] = {storeInSlot<slot>...};
    const Handler insert[] = {insertSlot<slot>...};
    std::vector<Row> rows{Submenu{kCopyToMenu, "Kopieren &in...", kEditMenu}};
    for (int n : {slot...})
        rows.push_back({kCopyToItems[n], kEmptySlotCaptions[n], {}, {kCopyToMenu}, store[n]});
    rows.push_back(Submenu{kPasteFromMenu, "Einfügen &von ...", kEditMenu});
    for (int n : {slot...})
        rows.push_back({kPasteFromItems[n], kEmptySlotCaptions[n], {}, {kPasteFromMenu}, insert[n]});
    return rows;
}

} // namespace

CommandTable<DocumentWindow> clipboardCommands()
{
    // Built once, on the first call; later calls reuse the same rows.
    static const std::vector<Row> rows = [] {
        std::vector<Row> r{Separator{{kEditMenu}}, {kHistoryCommand, "Zwischenablage....", {}, {kEditMenu}, showHistory}};
        const std::vector<Row> numbered = slotRows(std::make_integer_sequence<int, NumberedClipboards::kCount>());
        r.insert(r.end(), numbered.begin(), numbered.end());
        return r;
    }();
    return rows;
}

void installClipboardCommands(DocumentWindow *form)
{
    // The commands are built even without a store, so their items then keep the empty-slot
    // captions.
    buildCommands(form, clipboardCommands(), form);
    ClipboardStore *store = form->host()->clipboardStore();
    if (!store)
        return;
    QObject::connect(form, &DocumentWindow::copying, store,
                     [form, store](const QString &text) { store->addToHistory(text, form->document().fileName()); });
    for (int n = 0; n < NumberedClipboards::kCount; ++n)
        labelSlot(form, store, n);
    QObject::connect(store, &ClipboardStore::slotChanged, form, [form, store](int n) { labelSlot(form, store, n); });

    // "Einfügen" follows the system clipboard, whoever changes it.
    if (QAction *paste = form->action(QLatin1String(kPaste))) {
        paste->setEnabled(ClipboardText::instance().present());
        QObject::connect(&ClipboardText::instance(), &ClipboardText::changed, paste, &QAction::setEnabled);
    }
}
