#pragma once

#include <wx/panel.h>
#include <wx/treebase.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorState.h"
#include "editor/GridPages.h"
#include "editor/ui/InPlaceEditors.h"
#include "model/Project.h"

class FlexGrid;
class ProjectTreeCtrl;
class UserPrompt;
class wxButton;
class wxStaticText;

// The main window's client: the project tree on the left, the parameter grid on the
// right. It holds the live project for as long as the window lives and shows it.
class ProjectView : public wxPanel, private InPlaceEditHost {
public:
    static constexpr int IDC_TREE = 1000;
    static constexpr int IDC_GRID = 1003;
    static constexpr int IDC_CONFIG_BUTTON = 1098;
    static constexpr int IDC_DEVICE_CAPTION = 1108;
    static constexpr int IDC_CONFIG_CAPTION = 1109;

    // Layout in pixels at the default resolution.
    static constexpr int kTreeWidth = 300;
    static constexpr int kGridLeft = 304;
    static constexpr int kCaptionHeight = 20;
    static constexpr int kRowHeight = 20;
    static inline const wxColour kReadOnlyColour{200, 200, 200};

    ProjectView(wxWindow* parent, std::shared_ptr<Project> project, UserPrompt& prompt);
    ~ProjectView() override;

    Project& GetProject() { return *m_project; }
    EditorState& Editor() { return m_editor; }
    ProjectTreeCtrl* Tree() const { return m_wndTree; }
    FlexGrid* Grid() const { return m_wndGrid; }
    wxButton* ConfigButton() const { return m_configButton; }
    // The page the grid shows (selecting an item without a page leaves it).
    const GridPage& ShownPage() const { return m_page; }

    // Where the help texts of the grid go (the main window's Info page).
    void SetInfoSink(std::function<void(const std::string&)> sink) { m_info = std::move(sink); }
    // Brings the Info page of the main window forward (a grid click shows help there).
    void SetInfoPageAction(std::function<void()> action) { m_showInfoPage = std::move(action); }
    // What the "Configuration" button and the PROFINET row's value cell run.
    void SetProfinetConfigAction(std::function<void()> action) { m_profinetConfig = std::move(action); }

    // The in-place combo box and edit box over the grid.
    InPlaceEditors& Editors() { return *m_editors; }
    // Commits an open in-place edit; before any command, tree change or rebuild.
    void CommitOpenEdit();
    // Whether a window is one of the in-place editors (a click there keeps the edit open).
    bool IsInPlaceEditor(const wxWindow* window) const;
    // Gives the keyboard to the tree or the grid, whichever had it last.
    void FocusLastPane();

    // A new project was built (start-up, File > New): show it from its first root
    // with a fresh editing state. The model dialog of File > New and the new
    // project itself (reset, and the example at start-up) come before, from the
    // application and its document.
    void OnInitialUpdate();
    // Empties the tree and puts in the roots of the bus type, model and port layout.
    void InitTree();
    // After every change of nodes, commands, addresses or the whole project: renumbers
    // the commands, rebuilds the tree and selects the first root, which refills the grid.
    void RefreshTree();
    // Builds one subnet's branch again from the model; the other branches stay as the user
    // opened them, and the selection stays.
    void RebuildBranch(int slot) override;
    // Shows the page of the tree's selected item.
    void ShowSelectedPage();
    // Rewrites some value cells of the shown page, when the page is the given item's.
    void ShowRows(const ItemRef& item, const std::vector<PageRow>& rows);
    // Tool > Automap: maps every command afresh; on success the tree is rebuilt,
    // then the outcome is told either way.
    void OnAutomap();

private:
    void OnSize(wxSizeEvent& event);
    void OnSelChangingTree(wxTreeEvent& event);
    void OnSelChangedTree(wxTreeEvent& event);
    void OnConfigButton(wxCommandEvent& event);
    void OnGridKey(wxKeyEvent& event);
    void LayoutControls();
    void FitColumns();
    void SelectFirstRoot();
    // A new selection shows its page from the top and empties the Info text; a page
    // refilled after a commit keeps both.
    void ApplyPage(const GridPage& page, bool newSelection = true);
    void RunProfinetConfig();

    // InPlaceEditHost
    Project& EditedProject() override { return *m_project; }
    UserPrompt& Prompt() override { return m_prompt; }
    std::optional<ItemRef> ShownItem() const override;
    std::string ShownValue(int row) const override;
    bool PulseOutput() const override { return m_editor.pulseOutput; }
    void SetPulseOutput(bool pulse) override { m_editor.pulseOutput = pulse; }
    void ShowInfoPage() override;
    void SetInfoText(const std::string& text) override;
    void OpenModuleDialog() override { RunProfinetConfig(); }
    void RefillPage() override;
    void RedrawRows(const std::vector<PageRow>& rows) override;
    void RelabelItem(const ItemRef& item) override;
    void DrawRow(const PageRow& row);
    void ProjectModified() override {}
    void PlaceConfigButton();
    void HideConfigButton();
    void SetGridSize();

    std::shared_ptr<Project> m_project;
    UserPrompt& m_prompt;
    EditorState m_editor;
    GridPage m_page;
    ProjectTreeCtrl* m_wndTree = nullptr;
    FlexGrid* m_wndGrid = nullptr;
    wxStaticText* m_deviceCaption = nullptr;
    wxStaticText* m_configCaption = nullptr;
    wxButton* m_configButton = nullptr;
    std::function<void(const std::string&)> m_info;
    std::function<void()> m_profinetConfig;
    std::function<void()> m_showInfoPage;
    std::unique_ptr<InPlaceEditors> m_editors;
    bool m_configButtonWanted = false;  // the Ethernet page is shown
    bool m_treeHadKeysLast = true;      // of the tree and the grid
    bool m_rebuilding = false;          // the tree's own selection events are ignored while it is rebuilt
};
