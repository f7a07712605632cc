/*
 * Stores each status text for lastStatus() and forwards it to the sink, if one is installed.
 */
#include "platform/statusline.h"

namespace {
std::function<void(const QString &)> g_sink;
QString g_last;
} // namespace

void showStatus(const QString &text)
{
    g_last = text;
    if (g_sink)
        g_sink(text);
}

void setStatusSink(std::function<void(const QString &)> sink) { g_sink = std::move(sink); }

QString lastStatus() { return g_last; }
