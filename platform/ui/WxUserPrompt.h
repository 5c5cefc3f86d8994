#pragma once

#include "platform/UserPrompt.h"

class wxWindow;

// The window a message box belongs to: the innermost modal dialog that is showing, so the
// message stays above the dialog that caused it; otherwise `fallback`.
wxWindow* PromptOwner(wxWindow* fallback);

// The toolkit's style bits of a message box's icon.
long PromptIconStyle(PromptIcon icon);

// Message boxes captioned with the application title unless a look names another caption.
// They are drawn by the toolkit itself rather than the desktop's message dialog, which shows
// no icon.
class WxUserPrompt : public UserPrompt {
public:
    explicit WxUserPrompt(wxWindow* parent = nullptr) : m_parent(parent) {}
    void SetParent(wxWindow* parent) { m_parent = parent; }
    PromptAnswer Ask(int id, const std::string& text, PromptButtons buttons) override;
    PromptAnswer AskWithLook(int id, const std::string& text, PromptButtons buttons,
                             PromptLook look) override;

private:
    wxWindow* m_parent;
};
