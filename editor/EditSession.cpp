/*
 * Records the open editor's target and kind; Take returns the target once and resets both to
 * closed.
 */
#include "editor/EditSession.h"

void EditSession::Open(const EditTarget& target, EditorKind editor) {
    m_target = target;
    m_editor = editor;
}

std::optional<EditTarget> EditSession::Take() {
    std::optional<EditTarget> target = m_target;
    m_target.reset();
    m_editor = EditorKind::None;
    return target;
}
