#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ExposureWatch.h"
#include "app/AppShell.h"
#include "app/FileChooser.h"
#include "app/MainFrame.h"
#include "app/ProjectSetup.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "netservices/DeviceServices.h"
#include "netservices/ui/SearchDialogLayout.h"
#include "platform/OpenUrlError.h"
#include "platform/UrlOpener.h"
#include "platform/ui/WindowTree.h"
#include "support/FakeDeviceSearch.h"
#include "support/FakeNetwork.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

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

// Lets the event loop run for `time`, so that what an input caused reaches its handlers.
inline void Spin(std::chrono::milliseconds time = std::chrono::milliseconds(50)) {
    PumpUntil([] { return false; }, time);
}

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
    // The model chosen once the dialog is on screen, as a user can only do. Answered before,
    // the window manager has not told the toolkit its frame sizes yet, and the main window
    // then starts from a wrong guess (GTK criticals for its toolbar).
    static Action ChooseModel(int index) {
        return [index](wxDialog& dialog) {
            PumpUntil([&dialog] { return dialog.IsActive(); }, std::chrono::seconds(5));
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
    int result = kOpenUrlStarted;
    int Open(const std::string& url) override {
        opened.push_back(url);
        return result;
    }
};

// Waits until `window` is on the screen as the user sees it: its top-level window shown,
// mapped and painted, the window itself shown, and its place settled (the window manager
// may still move a window it has just mapped). On a busy machine that takes a while after
// Show(); screen points computed before are wrong, or the toolkit cannot compute them.
inline bool OnScreen(wxWindow* window, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top) return false;
    constexpr int kSettledChecks = 3;
    wxRect last;
    int same = 0;
    return PumpUntil(
        [&] {
            if (!top->IsShown() || !window->IsShownOnScreen() || !ExposureWatch::Instance().Exposed(top)) {
                same = 0;
                return false;
            }
            const wxRect now = window->GetScreenRect();
            same = now == last ? same + 1 : 0;
            last = now;
            return same >= kSettledChecks;
        },
        limit);
}

// The program's innermost window that a press at the screen point lands on. Unlike
// wxFindWindowAtPoint, a child counts only inside its parents, which clip it on screen: the
// News page's wide browser reaches past the bar it lies in, but shows only inside it.
inline wxWindow* WindowUnder(wxWindow* window, const wxPoint& screen) {
    if (!window->IsShown() || !window->GetScreenRect().Contains(screen)) return nullptr;
    // Every page of a notebook claims to be shown; only the selected one is.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window)) {
        wxWindow* page = book->GetCurrentPage();
        if (wxWindow* found = page ? WindowUnder(page, screen) : nullptr) return found;
        return window;
    }
    const wxWindowList& children = window->GetChildren();
    for (auto node = children.GetLast(); node; node = node->GetPrevious()) {
        wxWindow* child = node->GetData();
        if (child->IsTopLevel()) continue;
        if (wxWindow* found = WindowUnder(child, screen)) return found;
    }
    return window;
}

// A window of its own under the screen point (a drop-down list, a floating bar) among the
// descendants of `window`: they lie over it, unclipped.
inline wxWindow* PopupUnder(wxWindow* window, const wxPoint& screen) {
    const wxWindowList& children = window->GetChildren();
    for (auto node = children.GetLast(); node; node = node->GetPrevious()) {
        wxWindow* child = node->GetData();
        if (wxWindow* found = PopupUnder(child, screen)) return found;
        if (child->IsTopLevel())
            if (wxWindow* found = WindowUnder(child, screen)) return found;
    }
    return nullptr;
}

inline wxWindow* WindowUnder(const wxPoint& screen) {
    // The later top-level windows (dialogs) lie over the earlier ones.
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
        wxWindow* top = node->GetData();
        if (!top->IsShown()) continue;
        if (wxWindow* found = PopupUnder(top, screen)) return found;
        if (wxWindow* found = WindowUnder(top, screen)) return found;
    }
    return nullptr;
}

// Waits until the toolkit has laid out and drawn the window under the screen point once
// more. A window moved or shown just before is then where the display shows it: under load
// GTK lays out late, and a press in the meantime goes to what the window showed before.
inline void SettleAt(const wxPoint& screen) {
    wxWindow* window = WindowUnder(screen);
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top) return;
    const unsigned before = ExposureWatch::Instance().Paints(top);
    top->Refresh();
    PumpUntil([&] { return ExposureWatch::Instance().Paints(top) > before; }, std::chrono::seconds(5));
}

// The failure of a test whose window never came on screen.
inline void ExpectOnScreen(wxWindow* window) {
    EXPECT_TRUE(OnScreen(window)) << "the window never came on screen: "
                                  << (window ? std::string(window->GetLabel().utf8_str()) : "none");
}

// The label a window shows (a button's caption, a static text's text).
inline std::string Label(const wxWindow* window) {
    return std::string(window->GetLabel().utf8_str());
}

// Whether a mouse press at the screen point lands on `window` or one of its children, that
// is, no other window covers it there.
inline bool Reaches(const wxWindow* window, const wxPoint& screen) {
    for (wxWindow* w = WindowUnder(screen); w; w = w->GetParent())
        if (w == window) return true;
    return false;
}

// What a press at the screen point would land on, for a test's failure message: the
// program's windows there from the innermost out, and any mouse button held down.
inline std::string WindowAt(const wxPoint& screen) {
    std::string text;
    for (wxWindow* w = WindowUnder(screen); w; w = w->GetParent()) {
        if (!text.empty()) text += " in ";
        text += std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
                std::string(w->GetLabel().utf8_str()) + "\"";
    }
    if (text.empty()) text = "no window of the program";
    const wxMouseState mouse = wxGetMouseState();
    if (mouse.LeftIsDown() || mouse.MiddleIsDown() || mouse.RightIsDown())
        text += " (a mouse button is held)";
    return text;
}

// The screen point of `client` in the window's client area; its middle without `client`.
inline wxPoint WindowPoint(wxWindow* window, std::optional<wxPoint> client = {}) {
    ExpectOnScreen(window);
    const wxSize size = window->GetClientSize();
    return window->ClientToScreen(client.value_or(wxPoint(size.x / 2, size.y / 2)));
}

// The screen point in the middle of a tree item's text, scrolled into view first.
inline wxPoint TreeItemPoint(wxTreeCtrl* tree, const wxTreeItemId& item) {
    ExpectOnScreen(tree);
    tree->EnsureVisible(item);
    Spin(std::chrono::milliseconds(20));
    wxRect rect;
    if (!tree->GetBoundingRect(item, rect, true)) return wxDefaultPosition;
    return tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
}

// The screen point in the middle of a grid cell, scrolled into view first.
inline wxPoint GridCellPoint(wxGrid* grid, int row, int col) {
    ExpectOnScreen(grid);
    grid->MakeCellVisible(row, col);
    Spin(std::chrono::milliseconds(20));
    const wxRect cell = grid->CellToRect(row, col);
    const wxPoint middle =
        grid->CalcScrolledPosition(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    return grid->GetGridWindow()->ClientToScreen(middle);
}

// The screen point in the middle of a notebook's tab; wxDefaultPosition when no tab of
// that page is in sight.
inline wxPoint TabPoint(wxNotebook* tabs, int page) {
    ExpectOnScreen(tabs);
    const wxSize size = tabs->GetSize();
    wxRect tab;
    for (int y = 0; y < size.y; y += 2)
        for (int x = 0; x < size.x; x += 2)
            if (tabs->HitTest(wxPoint(x, y)) == page) tab.Union(wxRect(x, y, 1, 1));
    if (tab.IsEmpty()) return wxDefaultPosition;
    return tabs->ClientToScreen(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2));
}

// The screen point on the check box of a check list's entry (the box sits at the start of
// its row); wxDefaultPosition when the entry is not in sight.
inline wxPoint CheckBoxPoint(wxCheckListBox* list, int entry) {
    ExpectOnScreen(list);
    list->EnsureVisible(entry);
    Spin(std::chrono::milliseconds(20));
    const wxSize client = list->GetClientSize();
    int top = -1, bottom = -1;
    for (int y = 0; y < client.y; ++y) {
        if (list->HitTest(wxPoint(client.x / 2, y)) != entry) {
            if (top >= 0) break;
            continue;
        }
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return wxDefaultPosition;
    constexpr int kBoxMiddle = 12;  // the check box's middle, from the row's left edge
    return list->ClientToScreen(wxPoint(kBoxMiddle, (top + bottom) / 2));
}

// Real keyboard and mouse input through the display server (wxUIActionSimulator): the
// toolkit makes every event itself, as it does for a user. Each input is followed by a
// spin of the event loop. A press never joins the press before it into a double click.
class RealInput {
public:
    // Raises the window's top-level window and waits until the window manager has made
    // it the active one.
    bool Front(wxWindow* window) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
        if (!top) return false;
        if (top->IsActive()) return true;
        top->Raise();
        return PumpUntil([top] { return top->IsActive(); }, std::chrono::seconds(3));
    }
    // Moves the keyboard focus to `window` (its window in front, then SetFocus) and waits
    // until the toolkit reports it there.
    bool Focus(wxWindow* window) {
        if (!Front(window)) return false;
        window->SetFocus();
        return PumpUntil([window] { return wxWindow::FindFocus() == window; }, std::chrono::seconds(3));
    }

    void Move(const wxPoint& screen) {
        m_sim.MouseMove(screen);
        Spin();
    }
    void Click(const wxPoint& screen, int button = wxMOUSE_BTN_LEFT) {
        SettleAt(screen);
        Move(screen);
        AwayFromLastPress(screen);
        m_sim.MouseClick(button);
        Spin();
    }
    void DoubleClick(const wxPoint& screen) {
        SettleAt(screen);
        Move(screen);
        AwayFromLastPress(screen);
        m_sim.MouseDblClick();
        Spin();
    }
    void Press(const wxPoint& screen, int button = wxMOUSE_BTN_LEFT) {
        SettleAt(screen);
        Move(screen);
        AwayFromLastPress(screen);
        m_sim.MouseDown(button);
        m_held = true;
        Spin();
    }
    void Release(int button = wxMOUSE_BTN_LEFT) {
        m_sim.MouseUp(button);
        m_held = false;
        Spin();
    }
    // Presses at `from`, moves in `steps` steps to `to` and releases there.
    void Drag(const wxPoint& from, const wxPoint& to, int steps = 6) {
        Press(from);
        for (int step = 1; step <= steps; ++step) {
            m_sim.MouseMove(from + (to - from) * step / steps);
            Spin(std::chrono::milliseconds(30));
        }
        Release();
    }
    // A key stroke (down and up) to the window with the keyboard focus.
    void Key(int key, int modifiers = wxMOD_NONE) {
        m_sim.Char(key, modifiers);
        Spin();
    }
    // Key strokes that type `text` into the window with the keyboard focus.
    void Type(const char* text) {
        m_sim.Text(text);
        Spin();
    }

private:
    // Waits out the double-click time when the last press was near, so the toolkit sees
    // a new click and not the second or third of one gesture.
    void AwayFromLastPress(const wxPoint& screen) {
        LetGoOfStrayButtons();
        const auto now = std::chrono::steady_clock::now();
        const auto dclick = std::chrono::milliseconds(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) > 0
                                                          ? wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)
                                                          : 500);
        const bool near = std::abs(screen.x - m_lastAt.x) < 16 && std::abs(screen.y - m_lastAt.y) < 16;
        if (near && now - m_lastPress < 2 * dclick + std::chrono::milliseconds(50))
            Spin(std::chrono::duration_cast<std::chrono::milliseconds>(m_lastPress + 2 * dclick +
                                                                       std::chrono::milliseconds(50) - now));
        m_lastPress = std::chrono::steady_clock::now();
        m_lastAt = screen;
    }

    // The display server drops a press of a button it already holds down: a button that
    // something else left held would swallow the next click.
    void LetGoOfStrayButtons() {
        if (m_held) return;
        const wxMouseState mouse = wxGetMouseState();
        const std::pair<bool, int> buttons[] = {{mouse.LeftIsDown(), wxMOUSE_BTN_LEFT},
                                                {mouse.MiddleIsDown(), wxMOUSE_BTN_MIDDLE},
                                                {mouse.RightIsDown(), wxMOUSE_BTN_RIGHT}};
        for (const auto& [down, button] : buttons) {
            if (!down) continue;
            std::cerr << "note: mouse button " << button << " was held before a press; let go of it\n";
            m_sim.MouseUp(button);
            Spin();
        }
    }

    wxUIActionSimulator m_sim;
    bool m_held = false;
    std::chrono::steady_clock::time_point m_lastPress{};
    wxPoint m_lastAt{-1000, -1000};
};

// The two ways a user closes a dialog from the keyboard: its Escape key, and the window
// manager's close (Alt+F4).
struct CloseKey {
    const char* name;
    int key;
    int modifiers;
};
inline constexpr CloseKey kCloseKeys[] = {{"Escape", WXK_ESCAPE, wxMOD_NONE}, {"Alt+F4", WXK_F4, wxMOD_ALT}};

// Waits until the toolkit reports the keyboard focus in `window`.
inline bool HasFocus(wxWindow* window) {
    return PumpUntil([window] { return wxWindow::FindFocus() == window; }, std::chrono::seconds(2));
}

// The next real message box (WxUserPrompt's) is answered with OK once it has taken the
// focus, as a user does; its text goes to `texts`. The generic box and the dialog it is
// built on both report its opening, so it takes two turns of the script.
inline void AnswerMessageBox(DialogScript& script, std::vector<std::string>* texts) {
    const DialogScript::Action answer = [texts](wxDialog& dialog) {
        PumpUntil([&dialog] { return dialog.IsActive() || !dialog.IsModal(); }, std::chrono::seconds(2));
        if (!dialog.IsModal()) return;  // answered on the other turn
        auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
        ASSERT_NE(box, nullptr) << "not a message box: " << dialog.GetTitle().utf8_str().data();
        texts->push_back(std::string(box->GetMessage().utf8_str()));
        dialog.EndModal(wxID_OK);
    };
    script.Then(answer);
    script.Then(answer);
}

// Shows `dialog` modally and runs `work` once it is in front. A dialog that is still open
// two seconds after `work` is ended with wxID_ABORT, with the mouse button let go first.
inline int ShowModalAndRun(wxDialog& dialog, RealInput& input, std::function<void()> work) {
    dialog.CallAfter([&dialog, &input, work] {
        EXPECT_TRUE(input.Front(&dialog)) << "the dialog never became the active window";
        work();
        if (PumpUntil([&dialog] { return !dialog.IsModal(); }, std::chrono::seconds(2))) return;
        input.Release();
        if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
    });
    return dialog.ShowModal();
}

// Records what is logged through the toolkit while it lives: the toolkit shows warnings
// and errors in a message box of its own.
class RecordingLog : public wxLog {
public:
    RecordingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~RecordingLog() override { wxLog::SetActiveTarget(m_previous); }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    std::vector<std::string> warnings;  // warnings and errors

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) warnings.push_back(std::string(message.utf8_str()));
    }

private:
    wxLog* m_previous;
};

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

    // Device Select as a command opens it: a gateway is found at `ip` and chosen with Login.
    void ChooseDeviceAt(const std::string& ip) {
        dialogs.Then([this, ip](wxDialog& d) {
            deviceSearch.Find(FoundGateway(9, ip));
            auto* list = dynamic_cast<wxListView*>(d.FindWindow(SearchDialogControls::IDC_DEVICE_LIST));
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 1; }));
            list->Select(0);
            DialogScript::Click(wxID_OK)(d);
        });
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

// The main window as the program builds and starts it, driven with the real mouse and keys.
// The window manager activates the new window by itself: the fixture only waits for it.
class StartedProgramTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        frame = StartProgram();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); }))
            << "the display gives the window no keyboard";
    }

    ProjectView* View() { return frame->View(); }
    BottomBar* Bar() { return frame->GetBottomBar(); }

    // Selects a tree item with a real click on it.
    void ClickTreeItem(const ItemRef& ref) {
        const wxTreeItemId item = View()->Tree()->Find(ref);
        ASSERT_TRUE(item.IsOk());
        input.Click(TreeItemPoint(View()->Tree(), item));
        ASSERT_TRUE(PumpUntil([&] { return View()->Tree()->GetSelection() == item; }));
    }

    RealInput input;
    MainFrame* frame = nullptr;
};
