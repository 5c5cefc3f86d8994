#pragma once

#include <optional>

#include "editor/EditTarget.h"

enum class EditorKind { None, Combo, Edit };

// The one in-place edit that may be open over the grid. The view ends it (commits
// it) before any other click, command or tree rebuild; Take() hands the target out
// once, so a commit can neither run twice nor reach a cell that is gone.
class EditSession {
public:
    void Open(const EditTarget& target, EditorKind editor);
    bool IsOpen() const { return m_target.has_value(); }
    EditorKind Editor() const { return m_editor; }
    // Only valid while open.
    const EditTarget& Target() const { return *m_target; }
    std::optional<EditTarget> Take();

private:
    std::optional<EditTarget> m_target;
    EditorKind m_editor = EditorKind::None;
};
