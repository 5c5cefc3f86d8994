#include "app/AppShell.h"

#include <wx/config.h>

#include "app/DDevice.h"
#include "app/DSave.h"
#include "app/FileChooser.h"
#include "app/MainFrame.h"
#include "platform/ui/WxText.h"
#include "res/StringTable.h"

namespace {
const char* const kRecentFilesGroup = "/Recent File List";
}

AppShell::AppShell(ShellServices services)
    : m_services(std::move(services)), m_doc(*m_project, *m_services.prompt) {
    if (!m_services.devices) {
        m_systemDevices = std::make_unique<SystemDeviceServices>();
        m_services.devices = &m_systemDevices->Services();
    }
}

AppShell::~AppShell() {
    if (m_frame) {
        // The window outlives us only in tests; cut it loose and let it go.
        CMainFrame* frame = m_frame;
        m_frame = nullptr;
        frame->DetachShell();
        frame->Destroy();
    }
}

void AppShell::SetProjectBuilder(CBrackwellDoc::ProjectBuilder builder) {
    m_doc.SetProjectBuilder(std::move(builder));
}

bool AppShell::Start(const std::vector<std::string>& commandLineFiles) {
    {
        CDDevice dialog(nullptr, m_project->state);
        if (dialog.ShowModal() != wxID_OK) return false;
    }
    LoadHistory();
    m_project->state.BusType = kBusTypeProfinet;
    m_project->state.SubnetCountMode = 1;
    m_doc.OnNewDocument(true);

    m_frame = new CMainFrame(*this);
    m_frame->NewProjectStarted();
    UpdateTitle();
    if (!commandLineFiles.empty()) OpenDocumentFile(commandLineFiles.front());
    m_frame->Show();
    m_frame->Update();
    m_frame->SetTitle(ToWx(LoadString(IDS_MAIN_CAPTION)));
    m_frame->StartInternetWatch();
    return true;
}

void AppShell::OnFileNew() {
    if (!SaveModified()) return;
    // The model is chosen on a copy: a cancelled dialog leaves the project as it is.
    ProjectState chosen = m_project->state;
    {
        CDDevice dialog(m_frame, chosen);
        if (dialog.ShowModal() != wxID_OK) return;
    }
    m_project->state = chosen;
    m_doc.OnNewDocument(false);
    if (m_frame) m_frame->NewProjectStarted();
    UpdateTitle();
}

void AppShell::OnFileOpen() {
    if (!SaveModified()) return;
    const std::string path = m_services.files->ChooseOpenPath();
    if (!path.empty()) OpenDocumentFile(path);
}

bool AppShell::OpenDocumentFile(const std::string& path) {
    if (!m_doc.OpenDocumentFile(path)) return false;
    m_history.AddFileToHistory(wxString(path.c_str(), wxConvFile));
    SaveHistory();
    ProjectReplaced();
    UpdateTitle();
    return true;
}

bool AppShell::OnFileSave() {
    if (m_doc.GetPathName().empty()) return OnFileSaveAs();
    const bool saved = m_doc.SaveDocument(m_doc.GetPathName(), true);
    if (saved) UpdateTitle();
    return saved;
}

bool AppShell::OnFileSaveAs() {
    const std::string path = m_services.files->ChooseSavePath();
    if (path.empty()) return false;
    // A failed save keeps the document as it was, title included.
    const bool saved = m_doc.SaveDocument(path, true);
    if (saved) UpdateTitle();
    return saved;
}

bool AppShell::SaveModified() {
    if (!m_project->state.ConfigModified) return true;
    CDSave prompt(m_frame);
    switch (prompt.ShowModal()) {
        case wxID_OK:  // "NO(&N)": go on without saving
            return true;
        case wxID_YES: {
            // A cancelled file dialog keeps everything as it is, window included.
            const std::string path = m_services.files->ChooseSavePath();
            if (path.empty()) return false;
            const bool saved = m_doc.SaveDocument(path, false);
            if (saved) UpdateTitle();
            return saved;
        }
        default:
            return false;
    }
}

void AppShell::FrameClosing() {
    SaveHistory();
    m_frame = nullptr;
}

void AppShell::UpdateTitle() {
    if (m_frame) m_frame->SetTitle(ToWx(m_doc.GetTitle() + " - " + LoadString(IDS_APP_TITLE)));
}

void AppShell::ProjectReplaced() {
    if (m_frame) m_frame->ProjectReplaced();
}

void AppShell::LoadHistory() {
    if (!m_services.config) return;
    const wxString old = m_services.config->GetPath();
    m_services.config->SetPath(kRecentFilesGroup);
    m_history.Load(*m_services.config);
    m_services.config->SetPath(old);
}

void AppShell::SaveHistory() {
    if (!m_services.config) return;
    const wxString old = m_services.config->GetPath();
    m_services.config->SetPath(kRecentFilesGroup);
    m_history.Save(*m_services.config);
    m_services.config->SetPath(old);
    m_services.config->Flush();
}
