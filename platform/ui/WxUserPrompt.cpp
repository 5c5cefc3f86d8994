#include "platform/ui/WxUserPrompt.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "platform/ui/WxText.h"
#include "res/AppText.h"
#include "res/StringTable.h"

namespace {

PromptAnswer Show(wxWindow* parent, const std::string& caption, const std::string& text,
                  PromptButtons buttons, bool warning) {
    long style = 0;
    switch (buttons) {
        case PromptButtons::Ok:
            style = wxOK | wxICON_EXCLAMATION;
            break;
        case PromptButtons::OkCancel:
            style = wxOK | wxCANCEL | wxICON_QUESTION;
            break;
        case PromptButtons::YesNo:
            style = wxYES_NO | wxICON_QUESTION;
            break;
        case PromptButtons::YesNoCancel:
            style = wxYES_NO | wxCANCEL | wxICON_QUESTION;
            break;
    }
    if (warning) style = (style & ~wxICON_MASK) | wxICON_EXCLAMATION;
    wxMessageDialog dialog(parent, ToWx(text), ToWx(caption), style);
    switch (dialog.ShowModal()) {
        case wxID_OK:
            return PromptAnswer::Ok;
        case wxID_YES:
            return PromptAnswer::Yes;
        case wxID_NO:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Cancel;
    }
}

}  // namespace

wxWindow* PromptOwner(wxWindow* fallback) {
    // Newest windows come last, so a nested modal dialog is found before its owner.
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
        auto* dialog = dynamic_cast<wxDialog*>(node->GetData());
        if (dialog && dialog->IsModal() && dialog->IsShown()) return dialog;
    }
    return fallback;
}

PromptAnswer WxUserPrompt::Ask(int, const std::string& text, PromptButtons buttons) {
    return Show(PromptOwner(m_parent), LoadString(AppText::Title), text, buttons, false);
}

PromptAnswer WxUserPrompt::AskCaptioned(int captionId, int, const std::string& text, PromptButtons buttons) {
    return Show(PromptOwner(m_parent), LoadString(captionId), text, buttons, true);
}
