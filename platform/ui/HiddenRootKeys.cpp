/*
 * Filters a tree's character events: while no item, or the hidden root, is focused, the expand and
 * collapse keys from both the main keyboard and the number pad are swallowed. Every other key, and
 * every key on a real item, is skipped on to the tree.
 */
#include "platform/ui/HiddenRootKeys.h"

#include <wx/treectrl.h>

namespace {

bool ExpandsOrCollapses(int key) {
    switch (key) {
        case '+':
        case '-':
        case '*':
        case WXK_ADD:
        case WXK_SUBTRACT:
        case WXK_MULTIPLY:
        case WXK_NUMPAD_ADD:
        case WXK_NUMPAD_SUBTRACT:
        case WXK_NUMPAD_MULTIPLY:
            return true;
        default:
            return false;
    }
}

}  // namespace

void KeepKeysOffHiddenRoot(wxTreeCtrl& tree) {
    // Bound to the tree itself, so it runs before the tree's own key handling.
    tree.Bind(wxEVT_CHAR, [&tree](wxKeyEvent& event) {
        const wxTreeItemId current = tree.GetFocusedItem();
        const bool onHiddenRoot =
            !current.IsOk() || (tree.HasFlag(wxTR_HIDE_ROOT) && current == tree.GetRootItem());
        // Returning without Skip drops the key.
        if (onHiddenRoot && ExpandsOrCollapses(event.GetKeyCode())) return;
        event.Skip();
    });
}
