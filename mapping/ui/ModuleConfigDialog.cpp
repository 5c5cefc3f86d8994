/*
 * Builds the module dialog: a grid filled from the project's module table, a catalogue tree of
 * kinds and sizes, and a hint label. Adding and deleting go through ModuleDialogModel, and after
 * every change RefreshProject refills the grid and calls the caller's refreshTree. Clicks and grid
 * cursor moves tell the model the current row, which is the row Delete removes. Double-click or
 * Return opens BaseAddressEditor on that row's blocks. Keys pass through the dialog's char hook,
 * but during a drag Escape reaches the dialog through the tree's own key handler.
 */
#include "mapping/ui/ModuleConfigDialog.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "mapping/BaseAddressEditModel.h"
#include "mapping/ModuleCatalogue.h"
#include "mapping/ModuleGridTexts.h"
#include "mapping/ui/BaseAddressEditor.h"
#include "platform/ui/KeyRound.h"
#include "platform/ui/WxText.h"
#include "res/MappingText.h"
#include "res/StringTable.h"

namespace {

// Column widths of 800, 3000, 1500 and 1500 twips at 15 twips a pixel.
constexpr int kColumnWidths[kModuleGridColumns] = {53, 200, 100, 100};
// The bitmaps and the image list share this size.
constexpr int kImageSize = 16;
// Pure green becomes transparent through the mask, so a fill colour must not be this green.
const wxColour kMaskColour(0, 255, 0);
const wxColour kHeaderColour(200, 200, 200);

// A module symbol for the catalogue: grey for an entry, blue when selected.
wxBitmap ModuleImage(const wxColour& fill) {
    wxBitmap bitmap(kImageSize, kImageSize);
    {
        // The DC is destroyed at the end of the block, deselecting the bitmap before the mask is
        // built from it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kMaskColour));
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(fill));
        dc.DrawRectangle(2, 3, 12, 10);
        dc.DrawLine(5, 6, 11, 6);
        dc.DrawLine(5, 9, 11, 9);
    }
    bitmap.SetMask(new wxMask(bitmap, kMaskColour));
    return bitmap;
}

// Item data: 100, 200, 300 for the roots, 1 for the entries.
class CatalogueData : public wxTreeItemData {
public:
    explicit CatalogueData(int kind) : value(kind) {}
    int value;
};

}  // namespace

// The image list is created with a mask and room for two images: grey for an entry, blue when it
// is selected.
ModuleConfigDialog::ModuleConfigDialog(wxWindow* parent, Project& project, UserPrompt& prompt,
                                       std::function<void()> refreshTree, const ModuleDragTimings& timings)
    : wxDialog(parent, IDD_PROFINET_CONFIG, ShownToWx(LoadString(MappingText::ProfinetConfigTitle)),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_project(project),
      m_prompt(prompt),
      m_model(project, prompt),
      m_refreshTree(std::move(refreshTree)),
      m_images(kImageSize, kImageSize, true, 2) {
    m_grid = new wxGrid(this, IDC_MODULE_GRID);
    // All rows are created up front, and selection takes whole rows; row 0 serves as the header
    // row painted below.
    m_grid->CreateGrid(kMaxModuleRows, kModuleGridColumns, wxGrid::wxGridSelectRows);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelSize(0);
    m_grid->EnableEditing(false);
    m_grid->EnableDragRowSize(false);
    m_grid->DisableDragColSize();
    ShowGridKeys(m_grid);
    for (int c = 0; c < kModuleGridColumns; ++c) {
        m_grid->SetColSize(c, kColumnWidths[c]);
        wxGridCellAttr* attr = new wxGridCellAttr;
        // Every cell in a column shares this attribute, which SetColAttr takes over.
        attr->SetAlignment(wxALIGN_LEFT, wxALIGN_BOTTOM);
        m_grid->SetColAttr(c, attr);
        // Only row 0 gets the header colour; ClearGrid in RefreshProject clears values, not
        // colours, so it stays.
        m_grid->SetCellBackgroundColour(0, c, kHeaderColour);
    }
    m_hint = new wxStaticText(this, IDC_HINT, "Select the data module and press the Delete key to delete.");
    m_tree = new ModuleCatalogueTree(this, IDC_TREE, timings);
    m_tree->SetMinSize(wxSize(180, -1));

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(m_grid, 1, wxEXPAND);
    left->Add(m_hint, 0, wxTOP, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, wxEXPAND | wxALL, 8);
    row->Add(m_tree, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 8);
    SetSizer(row);
    SetSize(FromDIP(wxSize(720, 460)));
    CentreOnParent();

    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &ModuleConfigDialog::OnClickTree1, this);
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &ModuleConfigDialog::OnDblclkTree1, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ModuleConfigDialog::OnClickGrid, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &ModuleConfigDialog::OnDblClickGrid, this);
    // Cursor moves raise SELECT_CELL, so moving by keyboard also updates the model's row.
    m_grid->Bind(wxEVT_GRID_SELECT_CELL, &ModuleConfigDialog::OnCursorToRow, this);
    m_grid->Bind(wxEVT_KEY_DOWN, &ModuleConfigDialog::OnGridKey, this);
    // The char hook sees keys before the focused grid or tree does.
    Bind(wxEVT_CHAR_HOOK, &ModuleConfigDialog::OnCharHook, this);
    m_tree->Bind(wxEVT_KEY_DOWN, &ModuleConfigDialog::OnTreeKeyDown, this);
    // The release point comes in screen coordinates, so it is tested against the grid's screen
    // rectangle.
    m_tree->isOverDropTarget = [this](const wxPoint& screen) {
        return m_grid->GetScreenRect().Contains(screen);
    };
    m_tree->onDrop = [this](const wxTreeItemId& item) { AddModuleFromItem(item); };

    // The grid is filled before the tree is built; the two do not depend on each other.
    FillModuleGrid();
    BuildModuleTree();
}

void ModuleConfigDialog::FillModuleGrid() {
    // Every cell is written from rows, so the texts must cover kMaxModuleRows rows of
    // kModuleGridColumns.
    const auto rows = ModuleGridTexts(m_project.m_Modules);
    for (int r = 0; r < kMaxModuleRows; ++r)
        for (int c = 0; c < kModuleGridColumns; ++c) m_grid->SetCellValue(r, c, ShownToWx(rows[r][c]));
}

void ModuleConfigDialog::BuildModuleTree() {
    // The list is emptied first, so rebuilding does not add the two images again; entries use
    // image 0 and, when selected, image 1.
    m_images.RemoveAll();
    m_images.Add(ModuleImage(wxColour(160, 160, 160)));
    m_images.Add(ModuleImage(wxColour(80, 130, 230)));
    m_tree->SetImageList(&m_images);
    // The old items go before m_roots is overwritten with the new roots.
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    // The data steps by 100 per kind; m_roots holds three ids, so kCatalogueKinds must not have
    // more kinds.
    int data = 100;
    for (size_t k = 0; k < kCatalogueKinds.size(); ++k, data += 100) {
        m_roots[k] = m_tree->AppendItem(root, ShownToWx(CatalogueKindText(kCatalogueKinds[k])), -1, -1,
                                        new CatalogueData(data));
        for (int size : kCatalogueSizes)
            m_tree->AppendItem(m_roots[k], ShownToWx(CatalogueSizeText(size)), 0, 1, new CatalogueData(1));
    }
}

// Finds the root of `kind`, then the child whose text equals CatalogueSizeText(size); an invalid
// id comes back when there is none.
wxTreeItemId ModuleConfigDialog::CatalogueItem(ModuleKind kind, int size) const {
    for (size_t k = 0; k < kCatalogueKinds.size(); ++k) {
        if (kCatalogueKinds[k] != kind) continue;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId it = m_tree->GetFirstChild(m_roots[k], cookie); it.IsOk();
             it = m_tree->GetNextChild(m_roots[k], cookie))
            if (FromWx(m_tree->GetItemText(it)) == CatalogueSizeText(size)) return it;
    }
    return {};
}

void ModuleConfigDialog::AddModuleFromItem(const wxTreeItemId& item) {
    if (!item.IsOk()) return;
    const wxTreeItemId parent = m_tree->GetItemParent(item);
    // A top-level item's parent is the hidden root, so the model is given no parent text for it.
    const bool underRoot = parent.IsOk() && parent != m_tree->GetRootItem();
    const std::string parentText = underRoot ? FromWx(m_tree->GetItemText(parent)) : std::string();
    // Only an Added result refreshes; any other result leaves the grid and the tree as they were.
    if (m_model.AddFromCatalogue(FromWx(m_tree->GetItemText(item)), parentText) == ModuleAddResult::Added)
        RefreshProject();
}

void ModuleConfigDialog::DeleteModuleRow() {
    // The row is the one last set by a click or a cursor move.
    if (m_model.DeleteModuleRow(m_model.SelectedRow())) RefreshProject();
}

void ModuleConfigDialog::OnClickTree1(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk()) return;
    const wxTreeItemId parent = m_tree->GetItemParent(item);
    const std::string parentText = parent.IsOk() ? FromWx(m_tree->GetItemText(parent)) : std::string();
    // An id of 0 means no hint, and the label keeps its text.
    if (const int id = CatalogueHintId(FromWx(m_tree->GetItemText(item)), parentText))
        m_hint->SetLabel(ShownToWx(LoadString(id)));
}

void ModuleConfigDialog::OnDblclkTree1(wxTreeEvent& event) {
    AddModuleFromItem(event.GetItem());
}

void ModuleConfigDialog::OnClickGrid(wxGridEvent& event) {
    m_model.ClickRow(event.GetRow());
    // Skipped so the grid still moves its cursor and selects the row.
    event.Skip();
}

void ModuleConfigDialog::OnDblClickGrid(wxGridEvent& event) {
    OpenBaseAddressEditor(event.GetRow());
}

void ModuleConfigDialog::OnCursorToRow(wxGridEvent& event) {
    // The keyboard chooses a row as a click does: the row under the cursor is the one the
    // Delete key removes.
    m_model.ClickRow(event.GetRow());
    event.Skip();
}

void ModuleConfigDialog::OnGridKey(wxKeyEvent& event) {
    // Return opens the blocks of the row under the cursor, as a double-click does.
    const int key = event.GetKeyCode();
    // Only Return or keypad Enter without modifiers is handled; every other key goes on to the
    // grid.
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) return event.Skip();
    OpenBaseAddressEditor(m_grid->GetGridCursorRow());
}

void ModuleConfigDialog::OpenBaseAddressEditor(int row) {
    ModuleTable& table = m_project.m_Modules;
    // SetEditBlocksForRow refuses a row without a module, and then nothing opens.
    if (!SetEditBlocksForRow(table, row)) return;
    {
        // Each apply inside the editor refreshes the grid and the tree; the inner scope destroys
        // the editor before the indexes are reset.
        BaseAddressEditor editor(this, m_project, m_prompt, [this] { RefreshProject(); });
        editor.ShowModal();
    }
    // The blocks to show first hold only for this one opening.
    table.EditInIndex = 0;
    table.EditOutIndex = 0;
}

void ModuleConfigDialog::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) return CloseByEscape();
    // Tab goes between the module grid, which would move its cursor on it, and the catalogue.
    if (IsRoundKey(event, true) &&
        MoveKeysAround({{m_grid, {}}, {m_tree, [this] { GiveTreeKeys(m_tree); }}}, !event.ShiftDown()))
        return;
    // Delete refreshes only when the model reports a removal; the key is skipped either way, so
    // the focused control still gets it.
    if (event.GetKeyCode() == WXK_DELETE && m_model.DeleteKey()) RefreshProject();
    event.Skip();
}

void ModuleConfigDialog::OnTreeKeyDown(wxKeyEvent& event) {
    // While a drag holds the mouse, the keys go to the tree alone, past the dialog's hook.
    if (event.GetKeyCode() != WXK_ESCAPE || !m_tree->IsDragging()) return event.Skip();
    CloseByEscape();
}

void ModuleConfigDialog::CloseByEscape() {
    // No OK or Cancel button: Escape closes, like the close box, and ends a drag
    // without a drop first.
    m_tree->CancelDrag();
    // EndModal is used when the dialog runs under ShowModal; otherwise it is closed.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Close();
}

void ModuleConfigDialog::RefreshProject() {
    m_grid->ClearGrid();
    FillModuleGrid();
    if (m_refreshTree) m_refreshTree();
}
