#include "app/AppShell.h"

#include <wx/config.h>

#include "app/AboutDialog.h"
#include "app/FileChooser.h"
#include "app/MainFrame.h"
#include "app/ModelChoiceDialog.h"
#include "app/SaveChangesDialog.h"
#include "editor/ProjectOpening.h"
#include "platform/SerialPortList.h"
#include "platform/ui/WxText.h"
#include "res/AppText.h"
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
    // The window holds on to the shell until it closes; the application ends the shell
    // only after its last window is gone.
    wxASSERT_MSG(!m_frame, "the main window must close before the application shell ends");
}

void AppShell::SetProjectBuilder(ProjectDocument::ProjectBuilder builder) {
    m_doc.SetProjectBuilder(std::move(builder));
}

bool AppShell::Start(const std::vector<std::string>& commandLineFiles) {
    {
        ModelChoiceDialog dialog(nullptr, m_project->m_State);
        if (dialog.ShowModal() != wxID_OK) return false;
    }
    LoadHistory();
    m_project->m_State.BusType = kBusTypeProfinet;
    m_project->m_State.SubnetCountMode = 1;
    m_doc.OnNewDocument(true);
    RebuildSerialPorts();

    m_frame = new MainFrame(*this);
    m_frame->NewProjectStarted();
    UpdateTitle();
    const bool opened = !commandLineFiles.empty() && OpenDocumentFile(commandLineFiles.front());
    m_frame->Show();
    m_frame->FocusTree();
    m_frame->Update();
    // A file opened from the command line keeps its name in the title, as File > Open gives it.
    if (!opened) m_frame->SetTitle(ShownToWx(LoadString(AppText::MainCaption)));
    m_frame->StartInternetWatch();
    return true;
}

void AppShell::OnFileNew() {
    if (!SaveModified()) return;
    // The model is chosen on a copy: a cancelled dialog leaves the project as it is.
    ProjectState chosen = m_project->m_State;
    {
        ModelChoiceDialog dialog(m_frame, chosen);
        if (dialog.ShowModal() != wxID_OK) return;
    }
    m_project->m_State = chosen;
    m_doc.OnNewDocument(false);
    RebuildSerialPorts();
    if (m_frame) m_frame->NewProjectStarted();
    UpdateTitle();
}

void AppShell::OnFileOpen() {
    if (!SaveModified()) return;
    const std::string path = m_services.files->ChooseOpenPath();
    if (!path.empty()) OpenDocumentFile(path);
}

void AppShell::OnAppAbout() {
    AboutDialog about(m_frame,
                      {m_services.programFolder, m_services.siteAddress, m_services.urls, m_services.prompt});
    about.ShowModal();
}

bool AppShell::OpenDocumentFile(const std::string& path) {
    if (!OpenProjectFile(m_doc, *m_project, path)) return false;
    m_history.AddFileToHistory(PathToWx(path));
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
    if (!m_project->m_State.ConfigModified) return true;
    using Outcome = SaveChangesDialog::SaveOutcome;
    SaveChangesDialog prompt(m_frame, [this] {
        const std::string path = m_services.files->ChooseSavePath();
        if (path.empty()) return Outcome::Cancelled;
        if (!m_doc.SaveDocument(path, false)) return Outcome::Failed;
        UpdateTitle();
        return Outcome::Saved;
    });
    switch (prompt.ShowModal()) {
        case wxID_OK:   // "NO(&N)": go on without saving
        case wxID_YES:  // saved
            return true;
        default:  // Cancel, or a cancelled file dialog: everything stays, window included
            return false;
    }
}

void AppShell::ReplaceWithNewProject(const std::function<Project(Project fresh)>& build) {
    m_doc.OnNewDocument(false);
    RebuildSerialPorts();
    *m_project = build(*m_project);
    if (m_frame) m_frame->NewProjectStarted();
    UpdateTitle();
}

void AppShell::ReplaceWithUpload(const SerialUploadResult& result) {
    // The serial upload keeps the model; its bus type comes from the gateway.
    ReplaceWithNewProject([&](Project fresh) { return BuildUploadedProject(result, std::move(fresh)); });
}

void AppShell::ReplaceWithEthernetUpload(const EthernetUploadResult& result) {
    // The device told its model: nobody is asked for one in the middle of the upload.
    ReplaceWithNewProject(
        [&](Project fresh) { return BuildEthernetUploadedProject(result, std::move(fresh)); });
}

void AppShell::RebuildSerialPorts() {
    RebuildPortList(m_serial, m_services.listSerialPorts ? m_services.listSerialPorts() : ListSerialPorts(),
                    m_project->m_State.BusType);
}

void AppShell::FrameClosing() {
    SaveHistory();
    m_frame = nullptr;
}

void AppShell::UpdateTitle() {
    // The file's name as the user typed it: a name is no project text.
    if (m_frame) m_frame->SetTitle(PathToWx(m_doc.GetTitle() + " - " + LoadString(AppText::Title)));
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
