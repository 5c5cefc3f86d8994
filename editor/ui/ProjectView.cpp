#include "editor/ui/ProjectView.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <algorithm>

#include "editor/ui/ProjectTreeCtrl.h"
#include "mapping/Automap.h"
#include "platform/UserPrompt.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRound.h"
#include "platform/ui/WxText.h"

namespace {
// The Configuration button leaves the right end of the cell free.
constexpr int kButtonRightGap = 19;
}  // namespace

ProjectView::ProjectView(wxWindow* parent, std::shared_ptr<Project> project, UserPrompt& prompt)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_project(std::move(project)),
      m_prompt(prompt) {
    m_deviceCaption = new wxStaticText(this, IDC_DEVICE_CAPTION, "Device", wxDefaultPosition, wxDefaultSize,
                                       wxBORDER_SUNKEN | wxST_NO_AUTORESIZE);
    m_configCaption = new wxStaticText(this, IDC_CONFIG_CAPTION, "Configuration", wxDefaultPosition,
                                       wxDefaultSize, wxBORDER_SUNKEN | wxST_NO_AUTORESIZE);
    m_wndTree = new ProjectTreeCtrl(this, IDC_TREE);
    m_wndGrid = new FlexGrid(this, IDC_GRID, kGridRows, kGridCols);
    m_wndGrid->SetAllRowHeights(FromDIP(kRowHeight));
    // Created after the grid so that it stays on top of it.
    m_configButton = new wxButton(this, IDC_CONFIG_BUTTON, "Configuration");
    m_configButton->Hide();
    // A click leaves the keys on the tree or the grid: the button is hidden and shown again
    // with every page, which would leave keys it held nowhere. The grid's cell under it opens
    // the same dialog from the keyboard.
    m_configButton->SetCanFocus(false);
    m_editors = std::make_unique<InPlaceEditors>(m_wndGrid, static_cast<InPlaceEditHost&>(*this));
    m_wndGrid->onClick = [this](int row, int col) { m_editors->OnCellClick(row, col); };
    // The Configuration button is not part of the grid: it follows the cell itself.
    m_wndGrid->onScrolled = [this] {
        if (m_configButtonWanted)
            CallAfter([this] {
                if (m_configButtonWanted) PlaceConfigButton();
            });
    };

    Bind(wxEVT_SIZE, &ProjectView::OnSize, this);
    // The cells' window narrows when the grid shows its scroll bar: the columns follow.
    m_wndGrid->GetGridWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        FitColumns();
    });
    m_wndTree->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        m_treeHadKeysLast = true;
    });
    for (wxWindow* grid : {static_cast<wxWindow*>(m_wndGrid), m_wndGrid->GetGridWindow()})
        grid->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            event.Skip();
            m_treeHadKeysLast = false;
        });
    m_wndTree->Bind(wxEVT_TREE_SEL_CHANGING, &ProjectView::OnSelChangingTree, this);
    m_wndTree->Bind(wxEVT_TREE_SEL_CHANGED, &ProjectView::OnSelChangedTree, this);
    m_configButton->Bind(wxEVT_BUTTON, &ProjectView::OnConfigButton, this);
    m_wndGrid->Bind(wxEVT_KEY_DOWN, &ProjectView::OnGridKey, this);
}

ProjectView::~ProjectView() {
    // The editors' controls go with the grid; only the session is dropped.
    m_wndGrid->onClick = nullptr;
    m_wndGrid->onScrolled = nullptr;
}

void ProjectView::CommitOpenEdit() {
    if (m_editors) m_editors->CommitOpenEdit();
}

bool ProjectView::IsInPlaceEditor(const wxWindow* window) const {
    return m_editors->Holds(window);
}

void ProjectView::FocusLastPane() {
    if (m_treeHadKeysLast)
        m_wndTree->SetFocus();
    else
        m_wndGrid->TakeKeys();
}

void ProjectView::OnSize(wxSizeEvent& event) {
    event.Skip();
    LayoutControls();
}

void ProjectView::LayoutControls() {
    if (!m_wndTree || !m_wndGrid) return;
    const wxSize client = GetClientSize();
    const int treeWidth = FromDIP(kTreeWidth);
    const int gridLeft = FromDIP(kGridLeft);
    const int top = FromDIP(kCaptionHeight);
    const int height = std::max(client.y - top, 0);
    m_wndTree->SetSize(0, top, treeWidth, height);
    m_wndGrid->SetSize(gridLeft, top, std::max(client.x - gridLeft, 0), height);
    m_deviceCaption->SetSize(0, 0, treeWidth, top);
    m_configCaption->SetSize(gridLeft, 0, std::max(client.x - gridLeft, 0), top);

    // A window narrower than the tree keeps the old widths.
    if (client.x - gridLeft <= 0) return;
    m_wndGrid->SetAllRowHeights(FromDIP(kRowHeight));
    FitColumns();
}

void ProjectView::FitColumns() {
    // Two equal columns over the cells' window, inside the grid's border and scroll bar:
    // wider ones would let the cursor keys scroll the labels' first letters out of sight.
    const int columnWidth = m_wndGrid->GetGridWindow()->GetClientSize().x / 2;
    if (columnWidth <= 0) return;
    if (m_wndGrid->GetColSize(kLabelCol) != columnWidth || m_wndGrid->GetColSize(kValueCol) != columnWidth) {
        m_wndGrid->BeginBatch();
        m_wndGrid->SetColumnWidth(kLabelCol, columnWidth);
        m_wndGrid->SetColumnWidth(kValueCol, columnWidth);
        m_wndGrid->EndBatch();
    }
    if (m_configButtonWanted) PlaceConfigButton();
}

void ProjectView::PlaceConfigButton() {
    // A button over a cell scrolled out of sight would cover the caption or other rows.
    if (!m_wndGrid->RowInView(9)) {
        m_configButton->Hide();
        return;
    }
    const wxRect cell = m_wndGrid->CellRect(9, kValueCol);
    const wxPoint grid = m_wndGrid->GetPosition();
    m_configButton->SetSize(grid.x + 1 + cell.x, grid.y + cell.y, std::max(cell.width - kButtonRightGap, 0),
                            cell.height + 1);
    m_configButton->Show();
    m_configButton->Raise();
    m_configButton->Refresh();
}

void ProjectView::OnConfigButton(wxCommandEvent&) {
    CommitOpenEdit();
    RunProfinetConfig();
}

void ProjectView::OnGridKey(wxKeyEvent& event) {
    // Return, F2 and Space edit the row the cursor is on, so the keyboard alone edits every
    // value (and reaches the Configuration button's dialog through its cell). On a row's name
    // they act as a click on its value does: the cursor goes there and its editor opens.
    const int key = event.GetKeyCode();
    const bool opens = key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_F2 || key == WXK_SPACE;
    const int row = m_wndGrid->Row();
    if (!opens || event.HasAnyModifiers() || row < 0 || m_wndGrid->Col() < 0) return event.Skip();
    if (m_wndGrid->Col() != kValueCol) m_wndGrid->SetGridCursor(row, kValueCol);
    m_editors->OnCellClick(row, kValueCol);
}

void ProjectView::RunProfinetConfig() {
    if (!m_profinetConfig) return;
    // The dialog refreshes the tree behind it; the keys come back to the pane that had them.
    KeysKept keys(m_treeHadKeysLast ? static_cast<wxWindow*>(m_wndTree) : m_wndGrid);
    m_profinetConfig();
    // Whatever the dialog did, the tree shows the model again.
    RefreshTree();
}

void ProjectView::SetGridSize() {
    m_wndGrid->SetRows(kGridRows);
    m_wndGrid->SetCols(kGridCols);
}

void ProjectView::OnInitialUpdate() {
    m_editor.enableAddNode = m_editor.enableAddCommand = false;
    m_editor.enableDeleteNode = m_editor.enableDeleteCommand = false;
    RefreshTree();
}

void ProjectView::OnAutomap() {
    CommitOpenEdit();
    const MappingResult result = Automap(*m_project, /*silentAutomap=*/false);
    // A refused run changed nothing, so the tree stays as it is.
    if (result.Passed()) RefreshTree();
    ShowMappingResult(m_prompt, result);
}

void ProjectView::InitTree() {
    CommitOpenEdit();
    m_rebuilding = true;
    m_wndTree->Fill(BuildTreeRoots(m_project->m_State));
    m_rebuilding = false;
    SetGridSize();
}

void ProjectView::RefreshTree() {
    CommitOpenEdit();
    RenumberCommands(*m_project);
    m_rebuilding = true;
    m_wndTree->Fill(BuildTree(*m_project));
    m_rebuilding = false;
    SelectFirstRoot();
    SetGridSize();
}

void ProjectView::SelectFirstRoot() {
    const wxTreeItemId root = m_wndTree->FirstRoot();
    if (!root.IsOk()) return;
    m_rebuilding = true;
    m_wndTree->SelectItem(root);
    m_rebuilding = false;
    ShowSelectedPage();
}

void ProjectView::OnSelChangingTree(wxTreeEvent& event) {
    event.Skip();
    if (!m_rebuilding) CommitOpenEdit();
}

void ProjectView::OnSelChangedTree(wxTreeEvent& event) {
    event.Skip();
    if (m_rebuilding) return;
    CommitOpenEdit();
    ShowSelectedPage();
}

void ProjectView::ShowSelectedPage() {
    const std::optional<ItemRef> item = m_wndTree->SelectedRef();
    if (!item) {
        HideConfigButton();
        if (m_info) m_info({});
        return;
    }
    ApplyPage(SelectItem(*m_project, m_editor, *item));
}

void ProjectView::ShowRows(const ItemRef& item, const std::vector<PageRow>& rows) {
    if (m_page.item == item && m_wndTree->SelectedRef() == item) RedrawRows(rows);
}

void ProjectView::HideConfigButton() {
    m_configButtonWanted = false;
    m_configButton->Hide();
}

void ProjectView::ApplyPage(const GridPage& page, bool newSelection) {
    HideConfigButton();
    if (newSelection && m_info) m_info({});
    m_wndGrid->SetColumnAlignment(kValueCol, wxALIGN_LEFT);
    if (page.id == PageId::None) return;  // the grid keeps what it shows

    m_page = page;
    m_wndGrid->BeginBatch();
    m_wndGrid->Clear();
    for (const PageRow& row : page.rows) DrawRow(row);
    m_wndGrid->EndBatch();
    if (newSelection) m_wndGrid->ScrollToTop();
    if (page.configButton) {
        m_configButtonWanted = true;
        PlaceConfigButton();
    }
    if (!page.diagnostic.empty()) m_prompt.MessageText(page.diagnostic);
}

std::optional<ItemRef> ProjectView::ShownItem() const {
    return m_wndTree->SelectedRef();
}

std::string ProjectView::ShownValue(int row) const {
    for (const PageRow& shown : m_page.rows)
        if (shown.row == row) return shown.value;
    return {};
}

void ProjectView::ShowInfoPage() {
    if (m_showInfoPage) m_showInfoPage();
}

void ProjectView::SetInfoText(const std::string& text) {
    if (m_info) m_info(text);
}

void ProjectView::RebuildBranch(int slot) {
    // Only the subnet's items are built again; the other subnets stay as the user
    // opened them, the rebuilt branch keeps its open items, and the selection stays.
    const std::optional<ItemRef> selected = m_wndTree->SelectedRef();
    const ProjectTreeCtrl::Expansion expansion = m_wndTree->ExpansionState();
    m_rebuilding = true;
    for (const TreeItem& root : BuildTree(*m_project))
        if (root.ref == ItemRef{ItemKind::Subnet, slot, 0}) m_wndTree->FillBranch(root);
    m_wndTree->RestoreExpansion(expansion);
    if (selected && m_wndTree->SelectedRef() != selected) {
        const wxTreeItemId item = m_wndTree->Find(*selected);
        if (item.IsOk()) m_wndTree->SelectItem(item);
    }
    m_rebuilding = false;
}

void ProjectView::RefillPage() {
    const std::optional<ItemRef> item = m_wndTree->SelectedRef();
    if (item) ApplyPage(SelectItem(*m_project, m_editor, *item), false);
}

void ProjectView::RedrawRows(const std::vector<PageRow>& rows) {
    m_wndGrid->BeginBatch();
    for (const PageRow& row : rows) {
        DrawRow(row);
        // The shown page keeps what the grid shows.
        auto it = std::find_if(m_page.rows.begin(), m_page.rows.end(),
                               [&row](const PageRow& shown) { return shown.row >= row.row; });
        if (it != m_page.rows.end() && it->row == row.row)
            *it = row;
        else
            m_page.rows.insert(it, row);
    }
    m_wndGrid->EndBatch();
}

void ProjectView::DrawRow(const PageRow& row) {
    m_wndGrid->SetText(row.row, kLabelCol, ShownToWx(row.label));
    m_wndGrid->SetText(row.row, kValueCol, ToWx(row.value));
    m_wndGrid->SetBackground(row.row, kValueCol, row.grey ? kReadOnlyColour : *wxWHITE);
}

void ProjectView::RelabelItem(const ItemRef& ref) {
    const wxTreeItemId item = m_wndTree->Find(ref);
    if (item.IsOk()) m_wndTree->SetItemText(item, ToWx(ItemLabel(*m_project, ref)));
}
