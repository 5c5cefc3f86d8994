#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/FileChooser.h"
#include "app/MainFrame.h"
#include "app/ProjectSetup.h"
#include "netservices/DeviceServices.h"
#include "platform/UrlOpener.h"
#include "support/FakeDeviceSearch.h"
#include "support/FakeNetwork.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

// Answers modal dialogs from a script: each dialog that opens runs the next
// action once its modal loop is going. A dialog without an action is cancelled.
class DialogScript : public wxModalDialogHook {
public:
    using Action = std::function<void(wxDialog&)>;

    DialogScript() { Register(); }
    ~DialogScript() override { Unregister(); }

    void Then(Action action) { m_actions.push_back(std::move(action)); }
    bool Done() const { return m_actions.empty(); }

    struct Shown {
        int id;
        std::string title;
    };
    std::vector<Shown> shown;

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& s : shown) titles.push_back(s.title);
        return titles;
    }

    static Action Click(int buttonId) {
        return [buttonId](wxDialog& dialog) {
            wxWindow* button = dialog.FindWindow(buttonId);
            ASSERT_NE(button, nullptr) << "no button " << buttonId;
            wxCommandEvent click(wxEVT_BUTTON, buttonId);
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        };
    }
    static Action ChooseModel(int index) {
        return [index](wxDialog& dialog) {
            auto* list = dynamic_cast<wxChoice*>(dialog.FindWindow(1030));
            ASSERT_NE(list, nullptr);
            list->SetSelection(index);
            Click(wxID_OK)(dialog);
        };
    }

protected:
    int Enter(wxDialog* dialog) override {
        shown.push_back({dialog->GetId(), std::string(dialog->GetTitle().utf8_str())});
        Action action =
            m_actions.empty() ? Action([](wxDialog& d) { d.EndModal(wxID_CANCEL); }) : m_actions.front();
        if (!m_actions.empty()) m_actions.pop_front();
        wxTheApp->CallAfter([dialog, action] { action(*dialog); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<Action> m_actions;
};

class ScriptedFiles : public FileChooser {
public:
    std::deque<std::string> openPaths;
    std::deque<std::string> savePaths;
    std::deque<std::string> workbookPaths;
    int openAsked = 0;
    int saveAsked = 0;
    int workbookAsked = 0;

    std::string ChooseOpenPath() override {
        ++openAsked;
        return Next(openPaths);
    }
    std::string ChooseSavePath() override {
        ++saveAsked;
        return Next(savePaths);
    }
    std::string ChooseWorkbookPath() override {
        ++workbookAsked;
        return Next(workbookPaths);
    }

private:
    static std::string Next(std::deque<std::string>& paths) {
        if (paths.empty()) return {};
        std::string path = paths.front();
        paths.pop_front();
        return path;
    }
};

class RecordingUrls : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool succeed = true;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return succeed;
    }
};

// Runs the event loop's pending work until `done` or the time limit.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return true;
}

// Lets the event loop run for `time`, so that a simulated input reaches its window.
inline void Spin(std::chrono::milliseconds time) {
    PumpUntil([] { return false; }, time);
}

// True when the keyboard focus is in `window` or one of its children.
inline bool HasFocusWithin(const wxWindow* window) {
    for (const wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
        if (w == window) return true;
    return false;
}

// Brings the window's dialog or frame to the front and gives `window` the keyboard
// focus, as the user would before typing; false when the display gave no focus.
inline bool FocusForKeys(wxWindow* window) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    for (int attempt = 0; attempt < 3; ++attempt) {
        top->Raise();
        // The window manager makes it the active window: only then do the keys reach it.
        PumpUntil([top] { return top->IsActive(); }, std::chrono::milliseconds(500));
        window->SetFocus();
        if (PumpUntil([window, top] { return top->IsActive() && HasFocusWithin(window); },
                      std::chrono::milliseconds(500)))
            return true;
    }
    return false;
}

// Types one key into `window` through the display server (the toolkit fills in the
// event as it does for a real keyboard); false when the window could not get the focus.
inline bool PressKey(wxWindow* window, int key, int modifiers = wxMOD_NONE) {
    if (!FocusForKeys(window)) return false;
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
    Spin(std::chrono::milliseconds(100));
    return true;
}

// Types one key into the window's dialog or frame, brought to the front, wherever the
// toolkit has left the keyboard focus: what a user does who presses a key without
// clicking first.
inline void PressKeyAsItIs(wxWindow* window, int key, int modifiers = wxMOD_NONE) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    top->Raise();
    PumpUntil([top] { return top->IsActive(); }, std::chrono::milliseconds(500));
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
    Spin(std::chrono::milliseconds(100));
}

// Deletes windows that were closed.
inline void FlushPendingDeletes() {
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

// The files the build puts beside the program.
inline const std::string kBesideFolder = BESIDE_DIR;

// The application shell with scripted surroundings and its own profile file.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { config = NewConfig(); }

    void TearDown() override {
        Stop();
        EXPECT_TRUE(dialogs.Done()) << "a scripted dialog never opened";
    }

    // Ends the run as a session end does: the window closes without a question and
    // is gone before the shell.
    void Stop() {
        if (shell && shell->Frame()) shell->Frame()->Close(true);
        FlushPendingDeletes();
        shell.reset();
    }

    std::unique_ptr<wxFileConfig> NewConfig() {
        return std::make_unique<wxFileConfig>("BrackwellTest", "", wxString(dir.File("profile.ini")), "",
                                              wxCONFIG_USE_LOCAL_FILE);
    }

    ShellServices Services() {
        ShellServices s;
        s.prompt = &prompt;
        s.files = &files;
        s.urls = &urls;
        s.config = config.get();
        s.programFolder = kBesideFolder;
        s.watchTiming = {std::chrono::milliseconds(1), std::chrono::milliseconds(5)};
        // Tests never leave the machine: no Internet check or page fetch reaches a real host,
        // even when a test sets a site address.
        s.internetCheck = [] { return false; };
        s.fetchPage = [](const std::string&) { return std::optional<std::string>(); };
        // No test searches the machine's own network.
        s.devices = &devices;
        return s;
    }

    // Starts with the model dialog answered by OK on entry `model`; new projects are
    // left empty.
    MainFrame* Start(int model = 0, const std::vector<std::string>& paths = {}, ShellServices services = {}) {
        return Launch(model, paths, std::move(services), nullptr);
    }

    // Starts as the program does: new projects get their defaults, the first one the example.
    MainFrame* StartProgram(int model = 0, ShellServices services = {}) {
        return Launch(model, {}, std::move(services), BuildNewProject);
    }

    // Whatever ran before ends first; services without a prompt mean Services().
    MainFrame* Launch(int model, const std::vector<std::string>& paths, ShellServices services,
                      ProjectDocument::ProjectBuilder builder) {
        Stop();
        if (!services.prompt) services = Services();
        shell = std::make_unique<AppShell>(std::move(services));
        if (builder) shell->SetProjectBuilder(std::move(builder));
        dialogs.Then(DialogScript::ChooseModel(model));
        if (!shell->Start(paths)) return nullptr;
        return shell->Frame();
    }

    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, ToolkitId(id));
        shell->Frame()->ProcessWindowEvent(event);
    }

    std::string Title() const { return std::string(shell->Frame()->GetTitle().utf8_str()); }
    Project& project() { return shell->GetProject(); }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& a : prompt.asked) texts.push_back(a.text);
        return texts;
    }

    TempDir dir;
    DialogScript dialogs;
    FakeDeviceSearch deviceSearch;
    RecordingEthernet rawEthernet;
    DeviceServices devices{deviceSearch, rawEthernet, NetTiming{}};
    ScriptedPrompt prompt;
    ScriptedFiles files;
    RecordingUrls urls;
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<AppShell> shell;
};
