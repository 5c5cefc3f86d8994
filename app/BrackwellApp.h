/*
 * Declares the wxWidgets application object: it owns the platform services and the AppShell, and
 * keeps the command-line project file and whether Start succeeded between OnCmdLineParsed, OnInit
 * and OnRun.
 */
#pragma once

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

class AppShell;
class WxFileChooser;
class BrowserLauncher;
class WxUserPrompt;
class wxConfigBase;

class BrackwellApp : public wxApp {
public:
    BrackwellApp();
    ~BrackwellApp() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    std::unique_ptr<WxUserPrompt> m_prompt;
    std::unique_ptr<WxFileChooser> m_files;
    std::unique_ptr<BrowserLauncher> m_urls;
    std::unique_ptr<wxConfigBase> m_config;
    std::unique_ptr<AppShell> m_shell;
    std::vector<std::string> m_files_to_open;
    bool m_started = false;
};

/* Lets wxGetApp() return this class. */
wxDECLARE_APP(BrackwellApp);
