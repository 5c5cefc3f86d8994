#include "mapping/ui/ConflictDialog.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "platform/ui/KeyRound.h"
#include "platform/ui/WxText.h"

namespace {

// Column 0 (the labels) 600 twips, the byte columns 300 twips, at 15 twips a pixel.
constexpr int kLabelWidth = 40;
constexpr int kByteColumnWidth = 20;

wxWindow* LegendBox(wxWindow* parent, int id, CellColour colour) {
    auto* box = new wxPanel(parent, id, wxDefaultPosition, wxSize(24, 14), wxBORDER_SIMPLE);
    const Rgb rgb = ToRgb(colour);
    box->SetBackgroundColour(wxColour(rgb.r, rgb.g, rgb.b));
    return box;
}

}  // namespace

ConflictDialog::ConflictDialog(wxWindow* parent, Project& project, UserPrompt& prompt)
    : wxDialog(parent, IDD_CONFLICT_DETECTION, "Confict Detection", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_prompt(prompt),
      m_detection(project) {
    m_list = new wxCheckListBox(this, IDC_COMMAND_LIST, wxDefaultPosition, wxSize(220, -1));
    for (const std::string& text : m_detection.ListTexts()) m_list->Check(m_list->Append(ShownToWx(text)));
    m_list->Bind(wxEVT_CHECKLISTBOX, &ConflictDialog::OnChkChangeCommandList, this);

    m_inputTable = new ConflictGridTable(m_detection, false);
    m_outputTable = new ConflictGridTable(m_detection, true);
    m_inputGrid = MakeGrid(IDC_INPUT_GRID, m_inputTable);
    m_outputGrid = MakeGrid(IDC_OUTPUT_GRID, m_outputTable);
    m_inputGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) { OnClickGrid(e, true); });
    m_outputGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) { OnClickGrid(e, false); });

    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    listColumn->Add(new wxStaticText(this, wxID_STATIC, "Command List"), 0, wxBOTTOM, 4);
    listColumn->Add(m_list, 1, wxEXPAND);
    auto* inputColumn = new wxBoxSizer(wxVERTICAL);
    inputColumn->Add(new wxStaticText(this, wxID_STATIC, "Input Field"), 0, wxBOTTOM, 4);
    inputColumn->Add(m_inputGrid, 1, wxEXPAND);
    auto* outputColumn = new wxBoxSizer(wxVERTICAL);
    outputColumn->Add(new wxStaticText(this, wxID_STATIC, "Output Field"), 0, wxBOTTOM, 4);
    outputColumn->Add(m_outputGrid, 1, wxEXPAND);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(listColumn, 0, wxEXPAND | wxRIGHT, 10);
    columns->Add(inputColumn, 0, wxEXPAND | wxRIGHT, 10);
    columns->Add(outputColumn, 0, wxEXPAND);

    auto* legend = new wxBoxSizer(wxHORIZONTAL);
    const struct {
        int id;
        CellColour colour;
        const char* label;
    } entries[] = {{IDC_LEGEND_INPUT, CellColour::Green, "Input"},
                   {IDC_LEGEND_OUTPUT, CellColour::Blue, "Output"},
                   {IDC_LEGEND_CONFLICT, CellColour::Red, "Conflict"}};
    for (const auto& entry : entries) {
        legend->Add(LegendBox(this, entry.id, entry.colour), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        legend->Add(new wxStaticText(this, wxID_STATIC, entry.label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                    16);
    }

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(columns, 1, wxEXPAND | wxALL, 10);
    all->Add(legend, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(all);
    SetSize(FromDIP(wxSize(1060, 560)));
    CentreOnParent();
    Bind(wxEVT_CHAR_HOOK, &ConflictDialog::OnCharHook, this);
}

void ConflictDialog::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) return CloseByEscape();
    // Tab goes round the list and the two grids, which would move their cursors on it.
    if (IsRoundKey(event, true) &&
        MoveKeysAround({{m_list, {}}, {m_inputGrid, {}}, {m_outputGrid, {}}}, !event.ShiftDown()))
        return;
    event.Skip();
}

void ConflictDialog::CloseByEscape() {
    // No OK or Cancel button: Escape closes, like the close box, also while the bits of
    // a byte are up.
    HideBitUsage();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Close();
}

ConflictDialog::~ConflictDialog() {
    if (m_captured && m_captured->HasCapture()) m_captured->ReleaseMouse();
    // The grids refer to the tables, the tables to the detection: grids go first.
    m_inputGrid->Destroy();
    m_outputGrid->Destroy();
}

wxGrid* ConflictDialog::MakeGrid(int id, ConflictGridTable* table) {
    auto* grid = new wxGrid(this, id);
    grid->AssignTable(table, wxGrid::wxGridSelectCells);
    grid->SetRowLabelSize(kLabelWidth);
    grid->SetColLabelSize(0);
    grid->SetDefaultColSize(kByteColumnWidth, true);
    grid->SetDefaultRowSize(kByteColumnWidth, true);
    grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetLabelFont(grid->GetDefaultCellFont());
    grid->EnableEditing(false);
    grid->EnableDragRowSize(false);
    grid->EnableDragColSize(false);
    grid->EnableDragGridSize(false);
    ShowGridKeys(grid);
    const int width = kLabelWidth + kConflictGridByteColumns * kByteColumnWidth + 20;
    grid->SetMinSize(wxSize(width, 200));
    grid->GetGridWindow()->Bind(wxEVT_LEFT_UP, &ConflictDialog::OnLeaveGrid, this);
    grid->GetGridWindow()->Bind(wxEVT_MOTION, &ConflictDialog::OnMoveOverGrid, this);
    grid->GetGridWindow()->Bind(wxEVT_KEY_DOWN, &ConflictDialog::OnGridKeyDown, this);
    grid->GetGridWindow()->Bind(wxEVT_MOUSE_CAPTURE_LOST, &ConflictDialog::OnCaptureLost, this);
    return grid;
}

void ConflictDialog::OnChkChangeCommandList(wxCommandEvent& event) {
    const int entry = event.GetInt();
    if (entry < 0) return;
    RefreshCells(m_detection.SetChecked(static_cast<size_t>(entry), m_list->IsChecked(entry), m_prompt));
}

void ConflictDialog::RefreshCells(const std::vector<ByteExtent>& extents) {
    constexpr int kColumns = kConflictGridByteColumns;
    for (const ByteExtent& extent : extents) {
        if (extent.count <= 0) continue;
        for (int address = extent.first; address < extent.first + extent.count; ++address) {
            // Output marks below 0x4000 show in the input grid.
            wxGrid* grid = address < kOutputGridBase ? m_inputGrid : m_outputGrid;
            const int byte = address % kOutputGridBase;
            // The grid keeps the colour of the cell it last asked about: forget it.
            grid->RefreshAttr(byte / kColumns, byte % kColumns);
        }
        const int last = extent.first + extent.count - 1;
        if (extent.first < kOutputGridBase) {
            const int to = std::min(last, kOutputGridBase - 1);
            m_inputGrid->RefreshBlock(extent.first / kColumns, 0, to / kColumns, kColumns - 1);
        }
        if (last >= kOutputGridBase) {
            const int from = std::max(extent.first, kOutputGridBase) - kOutputGridBase;
            m_outputGrid->RefreshBlock(from / kColumns, 0, (last - kOutputGridBase) / kColumns, kColumns - 1);
        }
    }
}

void ConflictDialog::OnClickGrid(wxGridEvent& event, bool inputGrid) {
    // Not skipping the event keeps the grid from selecting: the colours stay visible.
    HideBitUsage();
    if (m_bitUsage) {
        m_bitUsage->Destroy();
        m_bitUsage = nullptr;
    }
    // The keys stand on the byte pressed.
    (inputGrid ? m_inputGrid : m_outputGrid)->SetGridCursor(event.GetRow(), event.GetCol());
    const wxPoint cursor = wxGetMousePosition();
    m_bitUsage = new BitUsagePopup(this, m_detection, event.GetRow(), event.GetCol() + 1, inputGrid);
    // Just beside the cursor, so the release still lands on the grid.
    m_bitUsage->Position(cursor + wxPoint(2, 2), wxSize(0, 0));
    m_bitUsage->Show();
    wxWindow* window = (inputGrid ? m_inputGrid : m_outputGrid)->GetGridWindow();
    if (!window->HasCapture()) {
        window->CaptureMouse();
        m_captured = window;
    }
}

void ConflictDialog::OnLeaveGrid(wxMouseEvent& event) {
    HideBitUsage();
    event.Skip();
}

void ConflictDialog::OnMoveOverGrid(wxMouseEvent& event) {
    // While the button holds a byte's bits up, a move is no selecting drag of the grid's
    // own: that would take the mouse a second time and cover the colours.
    if (BitUsage()) return;
    event.Skip();
}

void ConflictDialog::OnGridKeyDown(wxKeyEvent& event) {
    // While the button holds the mouse, the keys go to the grid, past the dialog's hook.
    if (event.GetKeyCode() != WXK_ESCAPE || !BitUsage()) return event.Skip();
    CloseByEscape();
}

void ConflictDialog::OnCaptureLost(wxMouseCaptureLostEvent&) {
    m_captured = nullptr;
    if (m_bitUsage) m_bitUsage->Hide();
}

void ConflictDialog::HideBitUsage() {
    if (m_captured) {
        if (m_captured->HasCapture()) m_captured->ReleaseMouse();
        m_captured = nullptr;
    }
    if (m_bitUsage && m_bitUsage->IsShown()) m_bitUsage->Hide();
}
