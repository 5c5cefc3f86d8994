/*
 * Shows the file dialogs for projects and workbooks, titled from the command tooltips. Opening
 * uses a wxFileDialog directly, while both save paths go through AskSavePath with their filter,
 * default extension and the prompt. The parent is null until SetParent is called.
 */
#include "app/WxFileChooser.h"

#include <wx/filedlg.h>

#include "platform/FileExtension.h"
#include "platform/ui/SavePathDialog.h"
#include "platform/ui/WxText.h"
#include "res/CommandTable.h"

namespace {
const char* const kProjectFilter = "Config File(*.chg)|*.chg";
const char* const kProjectExtension = ".chg";
const char* const kWorkbookFilter = "Excel File(*.xlsx)|*.xlsx";
const char* const kWorkbookExtension = ".xlsx";
}  // namespace

// For example, "plant" becomes "plant.chg".
std::string WithProjectExtension(const std::string& path) {
    return WithDefaultExtension(path, kProjectExtension);
}

// Each dialog is titled with its command's name as the menu and toolbar show it.
std::string WxFileChooser::ChooseOpenPath() {
    // wxFD_FILE_MUST_EXIST means only an existing file can be returned.
    wxFileDialog dialog(m_parent, ShownToWx(CommandTooltip(Cmd::FileOpen)), wxEmptyString, wxEmptyString,
                        kProjectFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // A cancelled dialog yields an empty string.
    if (dialog.ShowModal() != wxID_OK) return {};
    return PathFromWx(dialog.GetPath());
}

std::string WxFileChooser::ChooseSavePath() {
    // Projects and workbooks share AskSavePath and differ only in title, filter and extension.
    return AskSavePath(m_parent, CommandTooltip(Cmd::FileSaveAs), kProjectFilter, kProjectExtension,
                       m_prompt);
}

std::string WxFileChooser::ChooseWorkbookPath() {
    return AskSavePath(m_parent, CommandTooltip(Cmd::ExportExcel), kWorkbookFilter, kWorkbookExtension,
                       m_prompt);
}
