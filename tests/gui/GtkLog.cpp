/*
 * Installs a GLib default log handler for as long as a GtkLogRecorder lives. The handler appends
 * criticals from any domain, and warnings from the toolkit's own domains, to the recorder's
 * messages, then passes each message on to the handler that was set before. The file-scope
 * pointers tie the handler to the recorder and the previous handler; the constructor installs the
 * handler and the destructor restores the previous one.
 */
#include "GtkLog.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

GtkLogRecorder* g_recorder = nullptr;
GLogFunc g_previous = nullptr;
gpointer g_previousData = nullptr;

// The toolkit's own domains; other libraries (dconf without a session bus, say) warn about
// the machine, not about the program.
bool ToolkitDomain(const gchar* domain) {
    for (const char* own : {"Gtk", "Gdk", "GLib", "GLib-GObject", "GdkPixbuf", "Pango"})
        if (domain && std::strcmp(domain, own) == 0) return true;
    return false;
}

void Record(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    // Bit tests, because the level can also carry flags such as G_LOG_FLAG_FATAL alongside the
    // level bit.
    const bool critical = level & G_LOG_LEVEL_CRITICAL;
    const bool warning = (level & G_LOG_LEVEL_WARNING) && ToolkitDomain(domain);
    if (g_recorder && (critical || warning))
        g_recorder->messages.push_back(std::string(domain ? domain : "") +
                                       (critical ? "-CRITICAL: " : "-WARNING: ") + (message ? message : ""));
    if (g_previous) g_previous(domain, level, message, g_previousData);
}

}  // namespace

GtkLogRecorder::GtkLogRecorder() {
    g_recorder = this;
    g_previous = g_log_set_default_handler(Record, nullptr);
    // g_log_set_default_handler returns only the old function and not its data, so the old handler
    // is called back with null data.
    g_previousData = nullptr;
}

GtkLogRecorder::~GtkLogRecorder() {
    g_log_set_default_handler(g_previous, g_previousData);
    g_recorder = nullptr;
}

std::vector<std::string> GtkLogRecorder::Criticals() const {
    std::vector<std::string> criticals;
    // A critical is found by its tag, so "Gtk-CRITICAL: x" is kept and "Gdk-WARNING: y" is
    // dropped.
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(criticals),
                 [](const std::string& m) { return m.find("-CRITICAL: ") != std::string::npos; });
    return criticals;
}
