#pragma once

#include "document/sourceedit.h"
#include "document/textfile.h"

#include <QString>

#include <memory>

class ProgressListener;

// A file named at start is read on a worker thread while the windows are being made. Its text goes
// straight into a new Scintilla document, which the editor that opens the file then takes over
// instead of reading the file itself.
namespace FilePreload {

// Starts reading name. A preload nobody took is dropped first.
void start(const QString &name);

struct Taken {
    std::unique_ptr<DetachedDocument> text; // the whole text; null: read the file as usual
    TextFormat format;
    bool stopped = false; // the user stopped the reading while waiting for it
};

// For the editor that opens name: waits for the reading to end (progress goes to listener, which
// may stop it) and hands over the text once. Nothing is handed over when another file was
// preloaded, the reading failed (reading as usual then gives the message), or the file changed
// since.
Taken take(const QString &name, ProgressListener *listener = nullptr);

// Ends a preload nobody took.
void drop();

} // namespace FilePreload
