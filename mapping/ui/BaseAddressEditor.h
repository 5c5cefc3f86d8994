#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <array>
#include <functional>

#include "mapping/BaseAddressEditModel.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// "Base Address Edit": the block counts of the PROFINET modules and, for the
// block chosen in each side's list, its base address and number of bytes. The
// fields edit a copy; OK applies it when the module blocks stay whole and the
// input commands still fit.
class BaseAddressEditor : public wxDialog {
public:
    static constexpr int IDD_BASE_ADDRESS_EDIT = 246;
    static constexpr int IDC_IN_COUNT = 1095;
    static constexpr int IDC_IN_BLOCK = 1004;
    static constexpr int IDC_IN_BASE = 1005;
    static constexpr int IDC_IN_BYTES = 1093;
    static constexpr int IDC_OUT_COUNT = 1096;
    static constexpr int IDC_OUT_BLOCK = 1097;
    static constexpr int IDC_OUT_BASE = 1092;
    static constexpr int IDC_OUT_BYTES = 1094;

    // applied runs once OK has changed the project, before the dialog closes.
    BaseAddressEditor(wxWindow* parent, Project& project, UserPrompt& prompt,
                      std::function<void()> applied = {});
    ~BaseAddressEditor() override;

    wxTextCtrl* CountEdit(BlockSide side) const { return Side(side).count; }
    wxChoice* BlockList(BlockSide side) const { return Side(side).blocks; }
    wxTextCtrl* BaseEdit(BlockSide side) const { return Side(side).base; }
    wxTextCtrl* BytesEdit(BlockSide side) const { return Side(side).bytes; }
    const BaseAddressEditModel& Model() const { return m_model; }

private:
    struct SideControls {
        wxTextCtrl* count = nullptr;
        wxChoice* blocks = nullptr;
        wxTextCtrl* base = nullptr;
        wxTextCtrl* bytes = nullptr;
    };
    const SideControls& Side(BlockSide side) const { return m_sides[side == BlockSide::Input ? 0 : 1]; }

    void CreateSide(BlockSide side, wxSizer* column);
    void FillBlockList(BlockSide side);
    // The chosen block's base address and number of bytes; both empty for none.
    void ShowBlock(BlockSide side);
    // Puts what is stored for edit `id` (with block `block` on its side) into the edit.
    void ShowStored(int id, int block);
    // What leaving edit `id` with block `block` chosen on its side does: the value is
    // taken, or refused with the focus sent back. True when taken.
    bool LeaveField(int id, int block);
    int ChosenBlock(int id) const;
    void CheckLeftField();
    void FocusOn(const EditOutcome& outcome);
    void OnCountText(wxCommandEvent& event);
    void OnBlockChosen(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    BaseAddressEditModel m_model;
    std::function<void()> m_applied;
    std::array<SideControls, 2> m_sides;
    int m_lastField = 0;  // the edit that last had the focus
    // The edit the focus left, with the block chosen then, while its check waits: for the
    // focus to settle, or for OK when the focus went to a button or out of the dialog.
    struct LeftField {
        int id = 0;
        int block = -1;
    } m_left;
    wxWindow* m_ok = nullptr;
    wxWindow* m_cancel = nullptr;
    bool m_busy = false;  // a field is being left: a message box moves the focus meanwhile
    bool m_closed = false;
};
