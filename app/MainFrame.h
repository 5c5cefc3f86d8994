#pragma once

#include <wx/event.h>
#include <wx/frame.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/CommandRouter.h"
#include "platform/InternetWatch.h"
#include "platform/SiteAddress.h"

class AppShell;
class BottomBar;
class DockingBar;
class ProjectView;
class NodeCommandUi;
class wxPanel;

// The program's only top-level window: menus, toolbar, status bar, the bottom bar
// and the project view as its client.
class MainFrame : public wxFrame {
public:
    static constexpr int kWidth = 1440;
    static constexpr int kHeight = 768;
    static constexpr int kMinWidth = 1000;
    static constexpr int kMinHeight = 700;

    explicit MainFrame(AppShell& shell);
    ~MainFrame() override;

    CommandRouter& Router() { return m_router; }
    BottomBar* GetBottomBar() const { return m_bottomBar; }
    // The docking bar the bottom bar lives in.
    DockingBar& Docking() const { return *m_docking; }
    wxPanel* Client() const;
    ProjectView* View() const { return m_view; }
    NodeCommandUi* NodeCommands() const { return m_nodeCommands.get(); }

    bool IsBottomBarShown();
    void ToggleBottomBar();

    // Starts the background Internet check (off without a site address).
    void StartInternetWatch();
    bool InternetConnected() const { return m_watch && m_watch->Connected(); }

    // Commits an open in-place edit; the keys it had go back to the grid.
    void CommitPendingEdit();
    // The keyboard starts in the project tree, so the arrow keys move through the project.
    void FocusTree();
    // Whether a clicked window is one of the grid's in-place editors.
    bool IsInPlaceEditor(wxObject* clicked) const;

    // The project was replaced by an opened one: the view rebuilds its tree.
    void ProjectReplaced();
    // A new project was built (start-up, File > New): the view starts it afresh.
    void NewProjectStarted();

    void OnHelpContent();
    // Tool > Export EXCEL: the file dialog, then the workbook of the live project.
    void OnExportExcel();
    void OnNewsClick();
    // Download Config and Upload Config: over Ethernet for PROFINET projects, on the
    // serial line for the other bus types; and the serial settings (a command that
    // stays disabled).
    void OnDownloadConfig();
    void OnUploadConfig();
    void OnSerialSettings();
    // Ethernet Config (a command that stays disabled): how Device Search finds the gateway.
    void OnEthernetConfig();

private:
    class ClickFilter;
    class DialogFocus;

    void CreateMenus();
    void CreateToolbar();
    void CreateStatusPanes();
    void RegisterHandlers();
    void RegisterFilePrint();
    void RegisterModuleCommands();
    void RegisterTransferHandlers();
    void ShowOnlineNews(const std::string& url, const std::string& html);

    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void StopInternetWatch();
    void FocusOutOfBottomBar();
    void OnCharHook(wxKeyEvent& event);
    // Moves the keys on from the tree, the grid or the bar's page; false when they are
    // elsewhere.
    bool MoveKeysAround(bool forward);

    AppShell& m_shell;
    CommandRouter m_router;
    ProjectView* m_view = nullptr;
    std::unique_ptr<DockingBar> m_docking;
    std::unique_ptr<NodeCommandUi> m_nodeCommands;
    BottomBar* m_bottomBar = nullptr;
    std::optional<SiteAddress> m_site;
    std::unique_ptr<InternetWatch> m_watch;
    std::unique_ptr<ClickFilter> m_clickFilter;
    std::unique_ptr<DialogFocus> m_dialogFocus;
    unsigned m_lockState = ~0u;
};
