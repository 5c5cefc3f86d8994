#include "app/MainFrame.h"

#include <wx/config.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

#include "app/AppShell.h"
#include "app/BottomBar.h"
#include "app/EthernetTransferCommands.h"
#include "app/FileChooser.h"
#include "app/ProgramIcon.h"
#include "app/ToolbarArt.h"
#include "editor/ui/InPlaceEditors.h"
#include "editor/ui/NodeCommandUi.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "export/ui/ExportCommand.h"
#include "mapping/ModuleAddresses.h"
#include "mapping/ui/MappingDialogs.h"
#include "netservices/ui/AddressAssignDialog.h"
#include "netservices/ui/DeviceSelectDialog.h"
#include "netservices/ui/IoMonitorDialog.h"
#include "platform/OpenUrlError.h"
#include "platform/UrlOpener.h"
#include "platform/UserPrompt.h"
#include "platform/WebProbe.h"
#include "platform/ui/DockingBar.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRound.h"
#include "platform/ui/WindowTree.h"
#include "platform/ui/WxText.h"
#include "res/AppText.h"
#include "res/StringTable.h"
#include "transfer/ui/EthernetConfigDialog.h"
#include "transfer/ui/SerialDownloadDialog.h"
#include "transfer/ui/SerialSettingsDialog.h"
#include "transfer/ui/SerialUploadDialog.h"

namespace {

// The bottom bar's name, the title of its floating window.
const char* const kBottomBarName = "MY Control";
const wxSize kBottomBarSize(500, 240);
// Docked on the left or right it stays this wide, along the top or bottom this high: the
// tabs and a few lines of help, more than the toolkit needs to draw the pages.
const wxSize kBottomBarMinSize(200, 120);
// Whatever the bar's size, the tree and the grid keep a few rows and both grid columns in
// sight.
constexpr int kRowsKeptInSight = 5;
constexpr int kGridWidthKept = 300;

wxSize ViewMinSize(const ProjectView& view) {
    constexpr int kGridBorders = 4;
    return view.FromDIP(
        wxSize(ProjectView::kGridLeft + kGridWidthKept,
               ProjectView::kCaptionHeight + kRowsKeptInSight * ProjectView::kRowHeight + kGridBorders));
}

std::optional<std::string> FetchNewsPage(const std::optional<SiteAddress>& site, const std::string& url) {
    // An https site keeps the local page.
    return site ? FetchSitePage(*site, url) : std::nullopt;
}

}  // namespace

// A click while the in-place edit box has the focus commits the box first.
class MainFrame::ClickFilter : public wxEventFilter {
public:
    explicit ClickFilter(MainFrame& frame) : m_frame(frame) { wxEvtHandler::AddFilter(this); }
    ~ClickFilter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        // A click inside the open editor keeps it open (to place the caret).
        if (event.GetEventType() == wxEVT_LEFT_DOWN && !m_frame.IsInPlaceEditor(event.GetEventObject()))
            m_frame.CommitPendingEdit();
        return Event_Skip;
    }

private:
    MainFrame& m_frame;
};

// Where the keyboard goes when the last modal dialog closes: back to the window of the
// main frame that had it, or to the tree when that window went away, was hidden or
// disabled meanwhile (a rebuilt page, a committed edit box). The toolkit would leave
// the keys with no window then.
class MainFrame::DialogFocus : public wxModalDialogHook {
public:
    explicit DialogFocus(MainFrame& frame) : m_frame(frame) { Register(); }
    ~DialogFocus() override { Unregister(); }

protected:
    int Enter(wxDialog*) override {
        if (m_open++ == 0) {
            wxWindow* focus = wxWindow::FindFocus();
            m_focus = focus && wxGetTopLevelParent(focus) == &m_frame ? focus : nullptr;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {
        if (m_open > 0 && --m_open == 0) m_frame.CallAfter([this] { ReturnFocus(); });
    }

private:
    static bool CanTakeKeys(const wxWindow* window) {
        return window && window->IsShownOnScreen() && window->IsEnabled();
    }
    void ReturnFocus() {
        if (m_open > 0 || m_frame.IsBeingDeleted() || !m_frame.IsShown()) return;
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && wxGetTopLevelParent(focus) != &m_frame) return;  // another window has the keyboard
        if (CanTakeKeys(focus)) return;
        wxWindow* before = m_focus.get();
        if (CanTakeKeys(before))
            before->SetFocus();
        else
            m_frame.FocusTree();
    }

    MainFrame& m_frame;
    int m_open = 0;
    wxWeakRef<wxWindow> m_focus;
};

MainFrame::MainFrame(AppShell& shell)
    : wxFrame(nullptr, wxID_ANY, ShownToWx(LoadString(AppText::Title)), wxDefaultPosition,
              wxSize(kWidth, kHeight)),
      m_shell(shell),
      m_site(ParseSiteAddress(shell.Services().siteAddress)) {
    SetMinSize(wxSize(kMinWidth, kMinHeight));
    SetIcons(ProgramIcons());

    CreateMenus();
    CreateToolbar();
    CreateStatusPanes();

    m_view = new ProjectView(this, shell.SharedProject(), *shell.Services().prompt);
    m_view->SetMinSize(ViewMinSize(*m_view));
    m_docking = std::make_unique<DockingBar>(this, m_view, kBottomBarName, kBottomBarSize, kBottomBarMinSize);
    m_bottomBar = new BottomBar(m_docking->ContentParent());
    m_docking->SetContent(m_bottomBar);
    m_docking->SetBeforeFocusLoss([this] { FocusOutOfBottomBar(); });
    m_view->SetInfoSink([this](const std::string& text) { m_bottomBar->SetInfoText(text); });
    m_view->SetInfoPageAction([this] { m_bottomBar->SelectPage(BottomBar::InfoPage); });
    // The Ethernet page's "PROFINET Config": the module dialog rebuilds the tree after each
    // change, and the view once more when it closes.
    m_view->SetProfinetConfigAction([this, prompt = shell.Services().prompt] {
        RunProfinetConfig(this, m_view->GetProject(), *prompt, [this] { m_view->RefreshTree(); });
    });

    m_bottomBar->ShowLocalPage(shell.Services().programFolder + "/advertising_bottom/Corvalis.html");
    m_bottomBar->SelectPage(BottomBar::NewsPage);
    m_bottomBar->SetNewsClickHandler([this] { OnNewsClick(); });

    RegisterHandlers();
    m_clickFilter = std::make_unique<ClickFilter>(*this);
    m_dialogFocus = std::make_unique<DialogFocus>(*this);

    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &MainFrame::OnCharHook, this);
    Bind(wxEVT_IDLE, &MainFrame::OnIdle, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &MainFrame::OnMenuHighlight, this);
    Centre();
}

MainFrame::~MainFrame() {
    StopInternetWatch();
    m_clickFilter.reset();
    m_dialogFocus.reset();
    m_docking.reset();
}

void MainFrame::CreateMenus() {
    auto* bar = new wxMenuBar;
    const std::pair<MenuPlace, const char*> menus[] = {{MenuPlace::File, "&File"},
                                                       {MenuPlace::Edit, "&Edit"},
                                                       {MenuPlace::Tool, "&Tool"},
                                                       {MenuPlace::Help, "&Help"}};
    for (const auto& [place, title] : menus) {
        auto* menu = new wxMenu;
        for (int id : MenuCommands(place)) {
            if (id == Cmd::AppExit) menu->AppendSeparator();
            menu->Append(ToolkitId(id), ShownToWx(FindCommand(id)->menuText), ShownToWx(CommandPrompt(id)));
        }
        bar->Append(menu, title);
    }
    SetMenuBar(bar);

    // Keys of commands that no menu entry carries.
    std::vector<wxAcceleratorEntry> keys;
    for (const CommandInfo& c : CommandTable()) {
        if (!c.bindKeys || c.menu != MenuPlace::None) continue;
        wxStringTokenizer list(c.keys, ",");
        while (list.HasMoreTokens()) {
            wxAcceleratorEntry entry;
            if (entry.FromString(list.GetNextToken().Trim(false)))
                keys.emplace_back(entry.GetFlags(), entry.GetKeyCode(), ToolkitId(c.id));
        }
    }
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}

void MainFrame::CreateToolbar() {
    wxToolBar* toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT);
    toolbar->SetToolBitmapSize(wxSize(kToolbarImageSize, kToolbarImageSize));
    const std::vector<int> ids = ToolbarCommands();
    for (size_t i = 0; i < ids.size(); ++i) {
        // The caption stands under the image; tooltip and status prompt come from the string table.
        toolbar->AddTool(ToolkitId(ids[i]), ShownToWx(FindCommand(ids[i])->toolbarText),
                         ToolbarImage(static_cast<int>(i)), wxNullBitmap, wxITEM_NORMAL,
                         ShownToWx(CommandTooltip(ids[i])), ShownToWx(CommandPrompt(ids[i])));
    }
    toolbar->Realize();
}

void MainFrame::CreateStatusPanes() {
    wxStatusBar* status = CreateStatusBar(4);
    int widths[4] = {-1, 0, 0, 0};
    const int ids[3] = {AppText::CapsIndicator, AppText::NumIndicator, AppText::ScrollIndicator};
    for (int i = 0; i < 3; ++i)
        widths[i + 1] = status->GetTextExtent(ShownToWx(LoadString(ids[i]))).GetWidth() + 16;
    status->SetStatusWidths(4, widths);
    SetStatusText(ShownToWx(LoadString(AppText::Ready)), 0);
}

void MainFrame::RegisterHandlers() {
    m_router.SetHandler(CommandOwner::App, Cmd::FileNew, [this] { m_shell.OnFileNew(); });
    m_router.SetHandler(CommandOwner::App, Cmd::FileOpen, [this] { m_shell.OnFileOpen(); });
    m_router.SetHandler(CommandOwner::App, Cmd::AppExit, [this] { Close(); });
    m_router.SetHandler(CommandOwner::App, Cmd::AppAbout, [this] { m_shell.OnAppAbout(); });
    m_router.SetHandler(CommandOwner::Document, Cmd::FileSave, [this] { m_shell.OnFileSave(); });
    m_router.SetHandler(CommandOwner::Document, Cmd::FileSaveAs, [this] { m_shell.OnFileSaveAs(); });
    m_router.SetHandler(CommandOwner::Frame, Cmd::HelpContent, [this] { OnHelpContent(); });
    m_router.SetHandler(CommandOwner::Frame, Cmd::HelpToggleBar, [this] { ToggleBottomBar(); });
    m_router.SetHandler(CommandOwner::Frame, Cmd::ConflictDetection, [this] {
        RunConflictDetection(this, m_shell.GetProject(), *m_shell.Services().prompt);
    });
    m_router.SetHandler(CommandOwner::Frame, Cmd::ViewDeviceInfo, [this] {
        RunViewDeviceInformation(this, m_shell.Devices(), m_shell.GetProject().m_Device,
                                 *m_shell.Services().prompt);
    });
    m_router.SetHandler(CommandOwner::Frame, Cmd::AssignEthernetParams, [this] {
        RunAddressAssignment(nullptr, m_shell.Devices(), m_shell.GetProject(), *m_shell.Services().prompt,
                             [this] { m_view->RefreshTree(); });
    });
    m_router.SetHandler(CommandOwner::View, Cmd::Debug, [this] {
        RunIoMonitor(this, m_shell.Devices(), m_shell.GetProject().m_Device, *m_shell.Services().prompt);
    });
    RegisterFilePrint();
    RegisterModuleCommands();
    RegisterTransferHandlers();
    // Always enabled, whatever the bus type.
    m_router.SetHandler(CommandOwner::View, Cmd::Automap, [this] { m_view->OnAutomap(); });
    m_router.SetHandler(CommandOwner::View, Cmd::ExportExcel, [this] { OnExportExcel(); });
    m_nodeCommands = std::make_unique<NodeCommandUi>(*m_view, m_router, *m_shell.Services().prompt, *this);
    m_router.SetBeforeDispatch([this] { CommitPendingEdit(); });

    for (const CommandInfo& c : CommandTable()) {
        Bind(wxEVT_MENU, &MainFrame::OnCommand, this, ToolkitId(c.id));
        Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateCommand, this, ToolkitId(c.id));
    }
}

void MainFrame::RegisterFilePrint() {
    // The program does not print, so Ctrl+P does nothing.
    m_router.SetHandler(CommandOwner::View, Cmd::FilePrint, [] {});
}

void MainFrame::RegisterModuleCommands() {
    // No menu, key or button sends these three.
    m_router.SetHandler(CommandOwner::Frame, Cmd::BaseAddressEditor, [this] {
        RunBaseAddressEditor(this, m_shell.GetProject(), *m_shell.Services().prompt,
                             [this] { m_view->RefreshTree(); });
    });
    m_router.SetHandler(CommandOwner::Frame, Cmd::DeleteModule, [this] {
        if (RunDeleteModule(m_shell.GetProject(), *m_shell.Services().prompt)) m_view->RefreshTree();
    });
    m_router.SetHandler(CommandOwner::View, Cmd::BackToBufferAddresses, [this] {
        if (CancelPlcEdit(m_shell.GetProject(), *m_shell.Services().prompt)) m_view->RefreshTree();
    });
    // The view's handler always comes first; the frame's own does nothing.
    m_router.SetHandler(CommandOwner::Frame, Cmd::BackToBufferAddresses, [] {});
}

void MainFrame::RegisterTransferHandlers() {
    m_router.SetHandler(CommandOwner::Frame, Cmd::DownloadConfig, [this] { OnDownloadConfig(); });
    m_router.SetHandler(CommandOwner::Frame, Cmd::UploadConfig, [this] { OnUploadConfig(); });
    // No menu, key or button sends it, and it is never enabled.
    m_router.SetHandler(
        CommandOwner::Frame, Cmd::SerialSettings, [this] { OnSerialSettings(); }, [] { return false; });
    // The view's; likewise never sent and never enabled.
    m_router.SetHandler(
        CommandOwner::View, Cmd::EthernetConfig, [this] { OnEthernetConfig(); }, [] { return false; });
}

void MainFrame::OnDownloadConfig() {
    Project& project = m_shell.GetProject();
    // The PROFINET gateway is configured over Ethernet, the others over the serial line.
    if (project.m_State.BusType == kBusTypeProfinet) {
        RunEthernetDownload(this, m_shell, [this] { m_view->RefreshTree(); });
        return;
    }
    const ShellServices& services = m_shell.Services();
    SerialDownloadDialog dialog(nullptr, project,
                                {m_shell.Serial(), *services.prompt, services.transferTiming,
                                 ProfileTransferSettings(services.config), project.m_State.BusType});
    dialog.ShowModal();
}

void MainFrame::OnUploadConfig() {
    Project& project = m_shell.GetProject();
    if (project.m_State.BusType == kBusTypeProfinet) {
        RunEthernetUpload(this, m_shell);
        return;
    }
    // The upload replaces the project: unsaved changes are asked about first.
    if (!m_shell.SaveModified()) return;
    const ShellServices& services = m_shell.Services();
    SerialUploadDialog dialog(
        nullptr, project,
        {m_shell.Serial(), *services.prompt, services.transferTiming,
         ProfileTransferSettings(services.config), project.m_State.BusType},
        [this](const SerialUploadResult& result) { m_shell.ReplaceWithUpload(result); });
    dialog.ShowModal();
}

void MainFrame::OnSerialSettings() {
    SerialSettingsDialog dialog(nullptr, m_shell.Serial(), m_shell.GetProject().m_State.BusType);
    dialog.ShowModal();
}

void MainFrame::OnEthernetConfig() {
    EthernetConfigDialog dialog(this, m_shell.GetProject().m_Device);
    dialog.ShowModal();
}

void MainFrame::OnCommand(wxCommandEvent& event) {
    const int id = CommandIdOf(event.GetId());
    if (m_router.Dispatch(id)) return;
    // The key of a command that nobody handles is taken here and does nothing.
    const CommandInfo* command = FindCommand(id);
    if (!command || command->owner != CommandOwner::None) event.Skip();
}

void MainFrame::OnMenuHighlight(wxMenuEvent& event) {
    // The tree's context menu is no part of the menu bar, where the toolkit looks for prompts.
    DoGiveHelp(ShownToWx(CommandPrompt(CommandIdOf(event.GetMenuId()))), true);
}

void MainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
    event.Enable(m_router.IsEnabled(CommandIdOf(event.GetId())));
}

bool MainFrame::IsBottomBarShown() {
    return m_docking->IsShown();
}

void MainFrame::ToggleBottomBar() {
    m_docking->Show(!m_docking->IsShown());
}

void MainFrame::FocusOutOfBottomBar() {
    // A hidden window keeps no keyboard focus: without this the keys (F1 included) go nowhere.
    // A bar moving to or from its floating window leaves the keys in the main window too.
    if (IsWithin(wxWindow::FindFocus(), m_bottomBar)) m_view->FocusLastPane();
}

void MainFrame::OnCharHook(wxKeyEvent& event) {
    // Tab and Shift+Tab go round the tree, the grid and the bottom bar's page, as in any
    // window: the grid would move its own cursor instead, into no cell the user can see.
    if (!IsRoundKey(event, false) || !MoveKeysAround(!event.ShiftDown())) event.Skip();
}

bool MainFrame::MoveKeysAround(bool forward) {
    std::vector<KeyStop> stops{{m_view->Tree(), {}},
                               {m_view->Grid(), [this] { m_view->Grid()->TakeKeys(); }}};
    // The bar takes part while it is docked here; floating, it has its own window.
    if (wxGetTopLevelParent(m_bottomBar) == this)
        stops.push_back({m_bottomBar, [this] { m_bottomBar->FocusPage(); }});
    return ::MoveKeysAround(stops, forward);
}

bool MainFrame::IsInPlaceEditor(wxObject* clicked) const {
    return m_view && m_view->IsInPlaceEditor(wxDynamicCast(clicked, wxWindow));
}

void MainFrame::CommitPendingEdit() {
    // The keys of the closed editor go back to the grid; a click then takes them on.
    if (m_view) m_view->CommitOpenEdit();
}

void MainFrame::FocusTree() {
    m_view->Tree()->SetFocus();
}

wxPanel* MainFrame::Client() const {
    return m_view;
}

void MainFrame::ProjectReplaced() {
    m_view->RefreshTree();
}

void MainFrame::NewProjectStarted() {
    m_nodeCommands->StartProject();
    m_view->OnInitialUpdate();
}

void MainFrame::StartInternetWatch() {
    if (m_watch) return;
    const ShellServices& services = m_shell.Services();
    InternetWatch::Check check = services.internetCheck;
    if (!check) {
        if (!m_site) return;  // no site address: the check is off
        check = [site = *m_site] { return CanConnect(site.host, site.port, kWebTimeout); };
    }
    // Everything the thread uses is copied now; it reads nothing of the frame but
    // hands the page over with CallAfter.
    std::function<std::optional<std::string>(const std::string&)> fetch = services.fetchPage;
    if (!fetch) fetch = [site = m_site](const std::string& url) { return FetchNewsPage(site, url); };
    const std::string url = m_site ? NewsPageUrl(*m_site) : std::string();
    m_watch = std::make_unique<InternetWatch>(
        std::move(check),
        [this, url, fetch] {
            if (url.empty()) return;
            std::optional<std::string> html = fetch(url);
            if (html) CallAfter([this, url, page = std::move(*html)] { ShowOnlineNews(url, page); });
        },
        services.watchTiming);
    m_watch->Start();
}

void MainFrame::StopInternetWatch() {
    if (m_watch) m_watch->Stop();
}

void MainFrame::ShowOnlineNews(const std::string& url, const std::string& html) {
    m_bottomBar->ShowOnlinePage(url, html);
}

void MainFrame::OnHelpContent() {
    const ShellServices& services = m_shell.Services();
    if (!InternetConnected() || !m_site) {
        services.prompt->Message(AppText::ProductLinkFailed);
        return;
    }
    const std::string url = ProductPageUrl(*m_site, m_shell.GetProject().m_State.GatewayModel);
    if (!services.urls || !OpenUrlSucceeded(services.urls->Open(url)))
        services.prompt->Message(AppText::ProductLinkFailed);
}

void MainFrame::OnExportExcel() {
    const ShellServices& services = m_shell.Services();
    const std::string path = services.files->ChooseWorkbookPath();
    if (path.empty()) return;
    ExportWorkbookAndOpen(m_view->GetProject(), path, services.programFolder, *services.prompt);
}

void MainFrame::OnNewsClick() {
    if (!InternetConnected() || !m_site) return;
    if (m_shell.Services().urls) m_shell.Services().urls->Open(ProductsUrl(*m_site));
}

void MainFrame::OnClose(wxCloseEvent& event) {
    // At session end the close cannot be refused: do not block on a question then.
    if (event.CanVeto()) {
        // The close box sends no command: an edit still open must count before the question.
        CommitPendingEdit();
        if (!m_shell.SaveModified()) {
            event.Veto();
            return;
        }
    }
    StopInternetWatch();
    m_shell.FrameClosing();
    Destroy();
}

void MainFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    const bool caps = wxGetKeyState(WXK_CAPITAL);
    const bool num = wxGetKeyState(WXK_NUMLOCK);
    const bool scroll = wxGetKeyState(WXK_SCROLL);
    const unsigned state = (caps ? 1u : 0u) | (num ? 2u : 0u) | (scroll ? 4u : 0u);
    if (state == m_lockState) return;
    m_lockState = state;
    SetStatusText(caps ? ShownToWx(LoadString(AppText::CapsIndicator)) : wxString(), 1);
    SetStatusText(num ? ShownToWx(LoadString(AppText::NumIndicator)) : wxString(), 2);
    SetStatusText(scroll ? ShownToWx(LoadString(AppText::ScrollIndicator)) : wxString(), 3);
}
