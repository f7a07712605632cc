#pragma once

#include <QString>

// Renders the first lines of a text file, coloured by its highlighter as a document window
// shows it, into a PNG of at most size x size pixels. Returns a process exit status (0 on
// success). Needs a QApplication.
int renderThumbnail(const QString &input, const QString &output, int size);
