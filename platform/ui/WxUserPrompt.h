#pragma once

#include "platform/UserPrompt.h"

class wxWindow;

// The window a message box belongs to: the innermost modal dialog that is showing, so the
// message stays above the dialog that caused it; otherwise `fallback`.
wxWindow* PromptOwner(wxWindow* fallback);

// Message boxes captioned with the application title.
class WxUserPrompt : public UserPrompt {
public:
    explicit WxUserPrompt(wxWindow* parent = nullptr) : m_parent(parent) {}
    void SetParent(wxWindow* parent) { m_parent = parent; }
    PromptAnswer Ask(int id, const std::string& text, PromptButtons buttons) override;
    // Captioned with the given string (such as "Warning"), with the exclamation icon.
    PromptAnswer AskCaptioned(int captionId, int id, const std::string& text, PromptButtons buttons) override;

private:
    wxWindow* m_parent;
};
