/*
 * Asks for a save path in a loop. The dialog comes back after the user declines to replace a file
 * whose name exists only once the default extension is added.
 */
#include "platform/ui/SavePathDialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "platform/FileExtension.h"
#include "platform/UserPrompt.h"
#include "platform/ui/WxText.h"
#include "res/AppText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"

std::string AskSavePath(wxWindow* parent, const std::string& title, const char* filter,
                        const std::string& extension, UserPrompt& prompt) {
    for (;;) {
        wxFileDialog dialog(parent, ShownToWx(title), wxEmptyString, wxEmptyString, filter,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK) return {};
        const std::string chosen = PathFromWx(dialog.GetPath());
        const std::string path = WithDefaultExtension(chosen, extension);
        const wxString file(path.c_str(), wxConvFile);
        // When the name was typed with its extension, the dialog's own overwrite prompt already
        // covered it. A completed name that does not exist needs no question either.
        if (path == chosen || !wxFileName::Exists(file)) return path;
        // The name as typed: a file name never passes through the code page of project texts.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const std::string question = FormatText(LoadString(AppText::ReplaceQuestion), {name});
        if (prompt.Ask(AppText::ReplaceQuestion, question, PromptButtons::YesNo) == PromptAnswer::Yes)
            return path;
    }
}
