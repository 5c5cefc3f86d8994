#include "platform/ui/WxUserPrompt.h"

#include <wx/msgdlg.h>

#include "platform/ui/WxText.h"
#include "res/StringTable.h"

PromptAnswer WxUserPrompt::Ask(int, const std::string& text, PromptButtons buttons) {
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
    wxMessageDialog dialog(m_parent, ToWx(text), ToWx(LoadString(IDS_APP_TITLE)), style);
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
