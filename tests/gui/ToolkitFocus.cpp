/*
 * Finds the GTK widget holding the keyboard in the first active top-level window, and maps it to
 * the wx window owning it. ToolkitFocusWindow climbs from the focused widget through its GTK
 * parents until one matches a wx window's handle or connect widget, searched depth-first from that
 * top-level window.
 */
#include "ToolkitFocus.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace {

wxWindow* WindowOfWidget(wxWindow* window, GtkWidget* widget) {
    if (window->GetHandle() == widget || window->GetConnectWidget() == widget) return window;
    for (wxWindow* child : window->GetChildren())
        if (wxWindow* found = WindowOfWidget(child, widget)) return found;
    return nullptr;
}

GtkWidget* ActiveFocus(wxTopLevelWindow** owner) {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (!top || !top->IsActive() || !GTK_IS_WINDOW(top->GetHandle())) continue;
        if (owner) *owner = top;
        return gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    }
    return nullptr;
}

}  // namespace

const void* ToolkitFocusWidget() {
    return ActiveFocus(nullptr);
}

wxWindow* ToolkitFocusWindow() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (!top || !top->IsActive() || !GTK_IS_WINDOW(top->GetHandle())) continue;
        // A match on the top-level window itself means no control inside it holds the keyboard, so
        // none is returned.
        for (GtkWidget* w = gtk_window_get_focus(GTK_WINDOW(top->GetHandle())); w;
             w = gtk_widget_get_parent(w))
            if (wxWindow* found = WindowOfWidget(top, w)) return found == top ? nullptr : found;
    }
    return nullptr;
}
