// Times the program's start-up: from main() to the main window shown and idle,
// with the gateway-model dialog answered OK at once. Prints milliseconds.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "app/ProjectSetup.h"
#include "platform/ProgramFolder.h"
#include "platform/UserPrompt.h"

namespace {

using Clock = std::chrono::steady_clock;
// Set as the first step of main and read by the first idle callback; the difference is the printed
// start-up time.
Clock::time_point g_start;

class SilentPrompt : public UserPrompt {
public:
    // Answers every prompt with OK and never shows it, copying the text to stderr so that no run
    // waits for a user.
    PromptAnswer Ask(int, const std::string& text, PromptButtons) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return PromptAnswer::Ok;
    }
};

class AnswerOk : public wxModalDialogHook {
protected:
    // Runs as each modal dialog is about to show. The queued call presses the dialog's OK button
    // once its modal loop is running, and returning wxID_NONE lets the dialog show normally.
    int Enter(wxDialog* dialog) override {
        wxTheApp->CallAfter([dialog] {
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog->FindWindow(wxID_OK));
            dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class BenchApp : public wxApp {
public:
    bool OnInit() override {
        // Registered before the shell starts, so the gateway-model dialog raised during start-up
        // is caught.
        m_hook.Register();
        ShellServices services;
        services.prompt = &m_prompt;
        // An optional first argument replaces the program folder.
        services.programFolder = argc > 1 ? std::string(argv[1].utf8_str()) : GetProgramFolder();
        m_shell = std::make_unique<AppShell>(std::move(services));
        m_shell->SetProjectBuilder(BuildNewProject);
        if (!m_shell->Start({})) return false;
        // Idle after the first show: the window is up and drawn.
        CallAfter([this] {
            // Measured from g_start to this idle point; closing the main frame then ends the run
            // without user input.
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - g_start).count();
            std::printf("%.1f\n", ms);
            m_shell->Frame()->Close(true);
        });
        return true;
    }
    int OnExit() override {
        // The hook is released and the shell destroyed before the base class's exit runs.
        m_hook.Unregister();
        m_shell.reset();
        return wxApp::OnExit();
    }

private:
    AnswerOk m_hook;
    SilentPrompt m_prompt;
    std::unique_ptr<AppShell> m_shell;
};

}  // namespace

int main(int argc, char** argv) {
    g_start = Clock::now();
    wxApp::SetInstance(new BenchApp);
    return wxEntry(argc, argv);
}
