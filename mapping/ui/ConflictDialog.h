#pragma once

#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/grid.h>

#include <memory>

#include "mapping/ConflictDetection.h"
#include "mapping/ui/BitUsagePopup.h"
#include "mapping/ui/ConflictGridTable.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// The conflict detection dialog: every status block, receive-only block and
// command with a check box, and the bytes of the input and output areas they use.
// Unticking an item takes its marks away; holding the left button on a byte shows
// its eight bits. Closed with the close box or Escape.
class ConflictDialog : public wxDialog {
public:
    static constexpr int IDD_CONFLICT_DETECTION = 145;
    static constexpr int IDC_COMMAND_LIST = 1001;
    static constexpr int IDC_INPUT_GRID = 1007;
    static constexpr int IDC_OUTPUT_GRID = 2008;
    static constexpr int IDC_LEGEND_INPUT = 1011;
    static constexpr int IDC_LEGEND_OUTPUT = 1012;
    static constexpr int IDC_LEGEND_CONFLICT = 1013;

    ConflictDialog(wxWindow* parent, Project& project, UserPrompt& prompt);
    ~ConflictDialog() override;

    wxCheckListBox* CommandList() const { return m_list; }
    wxGrid* InputGrid() const { return m_inputGrid; }
    wxGrid* OutputGrid() const { return m_outputGrid; }
    const ConflictDetection& Detection() const { return m_detection; }
    // The bit popup while it is shown, else null.
    BitUsagePopup* BitUsage() const { return m_bitUsage && m_bitUsage->IsShown() ? m_bitUsage : nullptr; }
    // Colour of a byte cell as drawn (col counts the 16 byte columns from 0).
    CellColour InputCellColour(int row, int col) const { return m_inputTable->ColourAt(row, col); }
    CellColour OutputCellColour(int row, int col) const { return m_outputTable->ColourAt(row, col); }

private:
    wxGrid* MakeGrid(int id, ConflictGridTable* table);
    void OnChkChangeCommandList(wxCommandEvent& event);
    // Redraws the cells of the bytes a toggle recoloured.
    void RefreshCells(const std::vector<ByteExtent>& extents);
    void OnClickGrid(wxGridEvent& event, bool inputGrid);
    void OnLeaveGrid(wxMouseEvent& event);
    void OnMoveOverGrid(wxMouseEvent& event);
    void OnGridKeyDown(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // Escape closes the dialog, like the close box.
    void CloseByEscape();
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void HideBitUsage();

    UserPrompt& m_prompt;
    ConflictDetection m_detection;
    wxCheckListBox* m_list = nullptr;
    ConflictGridTable* m_inputTable = nullptr;
    ConflictGridTable* m_outputTable = nullptr;
    wxGrid* m_inputGrid = nullptr;
    wxGrid* m_outputGrid = nullptr;
    BitUsagePopup* m_bitUsage = nullptr;
    wxWindow* m_captured = nullptr;
};
