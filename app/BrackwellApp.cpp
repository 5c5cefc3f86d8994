/*
 * Starts the program: the command line gives at most one project file, and OnInit wires the
 * prompt, file chooser, browser launcher and user profile into a ShellServices for an AppShell,
 * whose Start asks for the model and shows the main window. OnRun runs the event loop only when
 * Start succeeded, and OnExit ends the shell before the profile it writes its recent files to.
 */
#include "app/BrackwellApp.h"

#include <wx/cmdline.h>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "app/ProjectSetup.h"
#include "app/UserProfile.h"
#include "app/WxFileChooser.h"
#include "platform/BrowserLauncher.h"
#include "platform/CodePage.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramArguments.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/WxText.h"
#include "platform/ui/WxUserPrompt.h"
#include "res/AppText.h"
#include "res/StringTable.h"

namespace {
// The profile names of the recent-file list; the per-user file lives in the
// user's configuration folder.
const char* const kProfileVendor = "Local AppWizard-Generated Applications";
const char* const kSiteAddressKey = "/Web/SiteAddress";
const char* const kPingHostKey = "/Web/PingHost";
}  // namespace

BrackwellApp::BrackwellApp() = default;
BrackwellApp::~BrackwellApp() = default;

void BrackwellApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("project file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool BrackwellApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    // A false from the base, as for a standard option such as help, makes the base OnInit fail,
    // and start-up ends there.
    if (!wxApp::OnCmdLineParsed(parser)) return false;
    if (parser.GetParamCount() > 0) {
        const std::string given = ProgramArguments::Bytes(std::string(parser.GetParam(0).utf8_str()));
        m_files_to_open.push_back(ProgramArguments::AbsolutePath(given));
    }
    return true;
}

bool BrackwellApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    SetAppName(ShownToWx(LoadString(AppText::Title)));
    SetVendorName(kProfileVendor);
    // Built after the names are set, since the profile is named by them.
    m_config = std::make_unique<UserProfile>(GetAppName(), GetVendorName());
    // Before any project text is read or shown; the tools choose it the same way.
    SetCurrentCodePage(ProgramCodePage());

    m_prompt = std::make_unique<WxUserPrompt>();
    m_files = std::make_unique<WxFileChooser>(*m_prompt);
    m_urls = std::make_unique<BrowserLauncher>();

    ShellServices services;
    services.prompt = m_prompt.get();
    services.files = m_files.get();
    services.urls = m_urls.get();
    services.config = m_config.get();
    services.programFolder = GetProgramFolder();
    // A key missing from the profile reads as empty, which the shell takes as no web site or no
    // ping host.
    services.siteAddress = std::string(m_config->Read(kSiteAddressKey, wxEmptyString).utf8_str());
    services.pingHost = std::string(m_config->Read(kPingHostKey, wxEmptyString).utf8_str());

    m_shell = std::make_unique<AppShell>(std::move(services));
    m_shell->SetProjectBuilder(BuildNewProject);
    // Without a chosen model the program ends quietly, with exit code 0.
    m_started = m_shell->Start(m_files_to_open);
    // Dialogs shown during Start have no parent window; from here on they belong to the main
    // window.
    if (m_started) {
        m_prompt->SetParent(m_shell->Frame());
        m_files->SetParent(m_shell->Frame());
    }
    return true;
}

// OnInit returns true even when no model was chosen, so the program ends here with 0 instead of a
// start-up failure.
int BrackwellApp::OnRun() {
    return m_started ? wxApp::OnRun() : 0;
}

int BrackwellApp::OnExit() {
    // The shell goes first: its services hold the profile as a raw pointer.
    m_shell.reset();
    m_config.reset();
    return wxApp::OnExit();
}
