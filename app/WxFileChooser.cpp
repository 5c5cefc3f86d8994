#include "app/WxFileChooser.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "platform/ui/WxText.h"
#include "res/AppText.h"
#include "res/StringTable.h"

namespace {
const char* const kFilter = "Config File(*.chg)|*.chg";

std::string ToPath(const wxString& path) {
    return std::string(path.fn_str());
}
}  // namespace

std::string WithProjectExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return hasExtension ? path : path + ".chg";
}

std::string WxFileChooser::ChooseOpenPath() {
    wxFileDialog dialog(m_parent, wxEmptyString, wxEmptyString, wxEmptyString, kFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return {};
    return ToPath(dialog.GetPath());
}

std::string WxFileChooser::ChooseSavePath() {
    for (;;) {
        wxFileDialog dialog(m_parent, wxEmptyString, wxEmptyString, wxEmptyString, kFilter,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK) return {};
        const std::string chosen = ToPath(dialog.GetPath());
        const std::string path = WithProjectExtension(chosen);
        // The dialog asked about the name as typed; ask again for the name we complete.
        if (path == chosen || !wxFileName::Exists(wxString(path.c_str(), wxConvFile))) return path;
        const wxString question =
            wxString::Format("%s already exists.\nDo you want to replace it?",
                             wxFileName(wxString(path.c_str(), wxConvFile)).GetFullName());
        if (wxMessageBox(question, ToWx(LoadString(AppText::Title)), wxYES_NO | wxICON_QUESTION, m_parent) ==
            wxYES)
            return path;
    }
}
