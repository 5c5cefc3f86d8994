#pragma once

#include <wx/filehistory.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Project.h"
#include "model/ProjectDocument.h"
#include "netservices/DeviceServices.h"
#include "platform/InternetWatch.h"
#include "transfer/EthernetUpload.h"
#include "transfer/SerialSettings.h"
#include "transfer/SerialUpload.h"
#include "transfer/TransferTiming.h"

class MainFrame;
class FileChooser;
class UrlOpener;
class UserPrompt;
class wxConfigBase;

// What the application shell needs from its surroundings; tests put their own in.
struct ShellServices {
    UserPrompt* prompt = nullptr;
    FileChooser* files = nullptr;
    UrlOpener* urls = nullptr;
    wxConfigBase* config = nullptr;  // the per-user profile (recent files, site address)
    std::string programFolder;       // where the News page and other files beside the program are
    std::string siteAddress;         // the product web site; empty turns every web feature off
    std::string pingHost;            // the maker's server for the splash's ping; empty pings nothing
    InternetWatchTiming watchTiming;
    // The device network services; null: the system's own (libpcap on this host's adapters).
    DeviceServices* devices = nullptr;
    // Ports, pauses and time-outs of the transfers; tests shorten them.
    TransferTiming transferTiming;
    // Replace the TCP check and the page download of the Internet check (tests).
    std::function<bool()> internetCheck;
    std::function<std::optional<std::string>(const std::string& url)> fetchPage;
    // The computer's serial ports; empty means the system's list.
    std::function<std::vector<std::string>()> listSerialPorts;
};

// The application: the live project, its document, the recent files and the main
// window, with the commands that the application and the document handle.
class AppShell {
public:
    static constexpr int kRecentFiles = 4;

    explicit AppShell(ShellServices services);
    // How new projects are built (see BuildNewProject); set before Start.
    void SetProjectBuilder(ProjectDocument::ProjectBuilder builder);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // Asks for the gateway model, builds the first project and shows the main window;
    // a file named on the command line is opened after the model dialog. False when
    // the user did not choose a model: no window was created.
    bool Start(const std::vector<std::string>& commandLineFiles);

    // File > New, File > Open, Save, Save As.
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Help > About.
    void OnAppAbout();
    // Opens a project without asking first; true when it was loaded.
    bool OpenDocumentFile(const std::string& path);

    // The close prompt's question when the project has unsaved changes; true when
    // the caller may go on (close, start a new project, open another).
    bool SaveModified();

    // A completed serial upload becomes a new, untitled project.
    void ReplaceWithUpload(const SerialUploadResult& result);
    // So does a completed Ethernet upload, with the model and layout the device reported.
    void ReplaceWithEthernetUpload(const EthernetUploadResult& result);

    // The serial port and line settings, kept for the run.
    SerialSettings& Serial() { return m_serial; }

    // The live project; the editor view holds it too, for as long as it lives.
    Project& GetProject() { return *m_project; }
    const std::shared_ptr<Project>& SharedProject() const { return m_project; }
    ProjectDocument& Doc() { return m_doc; }
    const wxFileHistory& History() const { return m_history; }
    MainFrame* Frame() const { return m_frame; }
    const ShellServices& Services() const { return m_services; }
    DeviceServices& Devices() { return *m_services.devices; }

    // Called by the main window as it closes: the shell no longer has a window.
    void FrameClosing();

private:
    // The new project's bookkeeping without its model question, then `build` over it.
    void ReplaceWithNewProject(const std::function<Project(Project fresh)>& build);
    void UpdateTitle();
    void ProjectReplaced();
    // A project initialised without a file lists the serial ports again.
    void RebuildSerialPorts();
    void LoadHistory();
    void SaveHistory();

    std::unique_ptr<SystemDeviceServices> m_systemDevices;
    ShellServices m_services;
    std::shared_ptr<Project> m_project = std::make_shared<Project>();
    ProjectDocument m_doc;
    wxFileHistory m_history{kRecentFiles};
    MainFrame* m_frame = nullptr;
    SerialSettings m_serial;
};
