/*
 * Shows questions in the toolkit's generic message dialog, owned by the newest modal dialog on
 * screen or else the stored parent. AskWithLook turns the button set and icon into style bits,
 * picks a caption from the string table, and maps the dialog's result back to a PromptAnswer. Ask
 * supplies the default look for its buttons.
 */
#include "platform/ui/WxUserPrompt.h"

#include <wx/dialog.h>
#include <wx/generic/msgdlgg.h>
#include <wx/toplevel.h>

#include "platform/ui/WxText.h"
#include "res/AppText.h"
#include "res/StringTable.h"

namespace {

long ButtonStyle(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return wxOK;
        case PromptButtons::OkCancel:
            return wxOK | wxCANCEL;
        case PromptButtons::YesNo:
            return wxYES_NO;
        case PromptButtons::YesNoCancel:
            return wxYES_NO | wxCANCEL;
    }
    // This is reached only for a value outside the enum's named members, and it falls back to a
    // single OK button.
    return wxOK;
}

}  // namespace

wxWindow* PromptOwner(wxWindow* fallback) {
    // Newest windows come last, so a nested modal dialog is found before its owner.
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
        auto* dialog = dynamic_cast<wxDialog*>(node->GetData());
        // A modal dialog that is hidden, or any dialog shown without being modal, is skipped.
        if (dialog && dialog->IsModal() && dialog->IsShown()) return dialog;
    }
    return fallback;
}

long PromptIconStyle(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return wxICON_INFORMATION;
        case PromptIcon::Exclamation:
            return wxICON_EXCLAMATION;
        case PromptIcon::Question:
            return wxICON_QUESTION;
    }
    // This is reached only for a value outside the named icons.
    return wxICON_EXCLAMATION;
}

PromptAnswer WxUserPrompt::Ask(int id, const std::string& text, PromptButtons buttons) {
    return AskWithLook(id, text, buttons, DefaultLook(buttons));
}

PromptAnswer WxUserPrompt::AskWithLook(int, const std::string& text, PromptButtons buttons, PromptLook look) {
    // A caption id of 0 means the application title.
    const std::string& caption = LoadString(look.captionId == 0 ? AppText::Title : look.captionId);
    wxGenericMessageDialog dialog(PromptOwner(m_parent), ShownToWx(text), ShownToWx(caption),
                                  ButtonStyle(buttons) | PromptIconStyle(look.icon) | wxCENTRE);
    switch (dialog.ShowModal()) {
        case wxID_OK:
            return PromptAnswer::Ok;
        case wxID_YES:
            return PromptAnswer::Yes;
        case wxID_NO:
            return PromptAnswer::No;
        // Closing the box any other way, such as with its close button, counts as Cancel.
        default:
            return PromptAnswer::Cancel;
    }
}
