#pragma once

#include <string>
#include <vector>

// Records what GTK and GLib log while it lives (a GLib default log handler): the criticals,
// which are programming errors of the caller, and the warnings of the toolkit's own domains.
// Every message still goes on to the previous handler, so it reaches stderr as before.
class GtkLogRecorder {
public:
    GtkLogRecorder();
    ~GtkLogRecorder();
    GtkLogRecorder(const GtkLogRecorder&) = delete;
    GtkLogRecorder& operator=(const GtkLogRecorder&) = delete;

    // "Domain-CRITICAL: message" or "Domain-WARNING: message", in the order logged.
    std::vector<std::string> messages;
    // The criticals among them.
    std::vector<std::string> Criticals() const;
};
