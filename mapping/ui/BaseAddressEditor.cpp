/*
 * Dialog that edits input and output block counts, base addresses and byte counts through a
 * BaseAddressEditModel. Both sides are built from one layout table. Each edit's loss of focus is
 * recorded in m_left and checked later with CallAfter, once the focus has settled. The model
 * either takes the text or sends the focus back, and the edit is refilled with the stored value.
 * OK first leaves any pending field and the last focused one, then lets the model check the whole
 * copy. m_busy and m_closed stop re-entry while a field is checked and after closing.
 */
#include "mapping/ui/BaseAddressEditor.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "model/NumberText.h"
#include "platform/ui/WxText.h"
#include "res/MappingText.h"
#include "res/StringTable.h"

namespace {

// The labels and window ids of one side; count, blocks, base and bytes are control ids.
struct SideLayout {
    const char* group;
    const char* countLabel;
    const char* blockLabel;
    int count, blocks, base, bytes;
};

// Entry 0 is the input side and entry 1 the output side, the same order LayoutOf and m_sides use.
constexpr SideLayout kLayout[] = {
    {"Input Module", "Input Block Number Setting", "Input Block Choosing", BaseAddressEditor::IDC_IN_COUNT,
     BaseAddressEditor::IDC_IN_BLOCK, BaseAddressEditor::IDC_IN_BASE, BaseAddressEditor::IDC_IN_BYTES},
    {"Output Module", "Output Block Number Setting", "Output Block Choosing",
     BaseAddressEditor::IDC_OUT_COUNT, BaseAddressEditor::IDC_OUT_BLOCK, BaseAddressEditor::IDC_OUT_BASE,
     BaseAddressEditor::IDC_OUT_BYTES},
};

constexpr BlockSide kSides[] = {BlockSide::Input, BlockSide::Output};
constexpr int kFieldWidth = 90;

const SideLayout& LayoutOf(BlockSide side) {
    return kLayout[side == BlockSide::Input ? 0 : 1];
}

struct FieldId {
    BlockSide side = BlockSide::Input;
    EditField field = EditField::None;
};

// Maps a control id to its side and field. Block list ids and unknown ids give {Input, None},
// which ShowStored and LeaveField ignore.
FieldId FieldOf(int id) {
    for (BlockSide side : kSides) {
        const SideLayout& l = LayoutOf(side);
        if (id == l.count) return {side, EditField::Count};
        if (id == l.base) return {side, EditField::Base};
        if (id == l.bytes) return {side, EditField::Bytes};
    }
    return {};
}

}  // namespace

BaseAddressEditor::BaseAddressEditor(wxWindow* parent, Project& project, UserPrompt& prompt,
                                     std::function<void()> applied)
    : wxDialog(parent, IDD_BASE_ADDRESS_EDIT, "Base Address Edit"),
      m_model(project, prompt),
      m_applied(std::move(applied)) {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // The controls must exist before the bindings below read them through Side().
    for (BlockSide side : kSides) CreateSide(side, columns);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    ok->SetDefault();  // Enter in a field presses OK
    m_ok = ok;
    m_cancel = cancel;
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(cancel);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, 0, wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    for (BlockSide side : kSides) {
        const SideControls& c = Side(side);
        // ChangeValue raises no wxEVT_TEXT, so only typing in a count reaches OnCountText. The
        // dialog's own updates do not.
        c.count->Bind(wxEVT_TEXT, &BaseAddressEditor::OnCountText, this);
        c.blocks->Bind(wxEVT_CHOICE, &BaseAddressEditor::OnBlockChosen, this);
        for (wxTextCtrl* edit : {c.count, c.base, c.bytes}) {
            edit->Bind(wxEVT_SET_FOCUS, &BaseAddressEditor::OnSetFocus, this);
            edit->Bind(wxEVT_KILL_FOCUS, &BaseAddressEditor::OnKillFocus, this);
        }
    }
    Bind(wxEVT_BUTTON, &BaseAddressEditor::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &BaseAddressEditor::OnCancel, this, wxID_CANCEL);

    // A side without blocks opens with an empty count.
    for (BlockSide side : kSides) {
        if (m_model.Count(side) == 0) continue;
        Side(side).count->ChangeValue(ShownToWx(m_model.CountText(side)));
        FillBlockList(side);
        // FillBlockList left the list unselected, so the model's first block is chosen and its
        // values shown.
        Side(side).blocks->SetSelection(m_model.FirstBlock(side));
        ShowBlock(side);
    }
}

BaseAddressEditor::~BaseAddressEditor() {
    // The edits lose the focus while the base class destroys them: nothing is left then.
    for (const SideControls& c : m_sides)
        for (wxTextCtrl* edit : {c.count, c.base, c.bytes}) {
            edit->Unbind(wxEVT_SET_FOCUS, &BaseAddressEditor::OnSetFocus, this);
            edit->Unbind(wxEVT_KILL_FOCUS, &BaseAddressEditor::OnKillFocus, this);
        }
}

// Controls are children of the static box, and the width scales with FromDIP. A height of -1 keeps
// the default.
void BaseAddressEditor::CreateSide(BlockSide side, wxSizer* columns) {
    const SideLayout& l = LayoutOf(side);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, l.group);
    wxStaticBox* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    const wxSize fieldSize(FromDIP(kFieldWidth), -1);
    auto addRow = [&](const char* label, wxWindow* field) {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field);
    };
    SideControls& c = m_sides[side == BlockSide::Input ? 0 : 1];
    c.count = new wxTextCtrl(box, l.count, wxString(), wxDefaultPosition, fieldSize);
    c.blocks = new wxChoice(box, l.blocks, wxDefaultPosition, fieldSize);
    c.base = new wxTextCtrl(box, l.base, wxString(), wxDefaultPosition, fieldSize);
    c.bytes = new wxTextCtrl(box, l.bytes, wxString(), wxDefaultPosition, fieldSize);
    addRow(l.countLabel, c.count);
    addRow(l.blockLabel, c.blocks);
    addRow("Base Address", c.base);
    addRow("Number of Bytes", c.bytes);
    group->Add(grid, 0, wxALL, 6);
    // Only the input group gets a right border, which spaces the two columns apart.
    columns->Add(group, 0, wxEXPAND | (side == BlockSide::Input ? wxRIGHT : 0), 8);
}

void BaseAddressEditor::FillBlockList(BlockSide side) {
    // The model reads the count text and returns the block count n. The list is refilled with the
    // block text followed by 1..n. Clear drops the selection, so callers run ShowBlock afterwards.
    const int n = m_model.CountTextChanged(side, FromWx(Side(side).count->GetValue()));
    wxChoice* list = Side(side).blocks;
    list->Clear();
    const wxString block = ShownToWx(LoadString(MappingText::Block));
    wxArrayString entries;
    for (int i = 1; i <= n; ++i) entries.Add(block + ShownToWx(FormatDecimal(i)));
    list->Append(entries);
}

void BaseAddressEditor::ShowBlock(BlockSide side) {
    const SideControls& c = Side(side);
    // With no selection (-1), ShowStored empties both edits.
    for (wxTextCtrl* edit : {c.base, c.bytes}) ShowStored(edit->GetId(), c.blocks->GetSelection());
}

void BaseAddressEditor::ShowStored(int id, int block) {
    const FieldId f = FieldOf(id);
    const SideControls& c = Side(f.side);
    switch (f.field) {
        case EditField::Count:
            // When the text already matches, the list is not rebuilt, because rebuilding would
            // drop the chosen block.
            if (FromWx(c.count->GetValue()) == m_model.CountText(f.side)) return;
            c.count->ChangeValue(ShownToWx(m_model.CountText(f.side)));
            FillBlockList(f.side);
            ShowBlock(f.side);
            break;
        case EditField::Base:
        case EditField::Bytes: {
            // No block chosen: nothing is stored, and nothing is shown.
            wxTextCtrl* edit = f.field == EditField::Base ? c.base : c.bytes;
            const std::int32_t value =
                f.field == EditField::Base ? m_model.Start(f.side, block) : m_model.Size(f.side, block);
            edit->ChangeValue(block < 0 ? wxString() : ShownToWx(FormatDecimal(value)));
            break;
        }
        case EditField::None:
            break;
    }
}

bool BaseAddressEditor::LeaveField(int id, int block) {
    // This check lets OnOK go on. The model calls below may open a message box that moves the
    // focus. Kill-focus events meanwhile see m_busy and are ignored.
    if (m_busy || m_closed) return true;
    const FieldId f = FieldOf(id);
    const SideControls& c = Side(f.side);
    m_busy = true;
    EditOutcome outcome;
    switch (f.field) {
        case EditField::Count:
            outcome = m_model.LeaveCount(f.side);
            break;
        case EditField::Base:
            outcome = m_model.LeaveBase(f.side, block, FromWx(c.base->GetValue()));
            break;
        case EditField::Bytes:
            outcome = m_model.LeaveBytes(f.side, block, FromWx(c.bytes->GetValue()));
            break;
        case EditField::None:
            break;
    }
    m_busy = false;
    // The edit shows what is stored, the value taken or the one a refused text left, unless
    // another block has been chosen meanwhile (its values are shown then).
    if (ChosenBlock(id) == block || f.field == EditField::Count) ShowStored(id, block);
    // When the value is refused, the focus goes back to the field the model names.
    if (outcome.Taken()) return true;
    FocusOn(outcome);
    return false;
}

int BaseAddressEditor::ChosenBlock(int id) const {
    return Side(FieldOf(id).side).blocks->GetSelection();
}

void BaseAddressEditor::CheckLeftField() {
    // Runs from CallAfter, after the focus has moved, so FindFocus shows where it went.
    if (m_left.id == 0 || m_busy || m_closed) return;
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && focus->GetId() == m_left.id && wxGetTopLevelParent(focus) == this) {
        m_left = {};  // back in the same edit: it is left later
        return;
    }
    // OK takes the field itself and Cancel closes without it; a focus that went out of
    // the dialog (another program, a message box) checks nothing until it comes back.
    if (focus == m_ok || focus == m_cancel || !IsActive() || (focus && wxGetTopLevelParent(focus) != this))
        return;
    // m_left is cleared before the check, so a focus change during LeaveField records a fresh
    // field.
    const LeftField left = m_left;
    m_left = {};
    LeaveField(left.id, left.block);
}

void BaseAddressEditor::FocusOn(const EditOutcome& outcome) {
    const SideControls& c = Side(outcome.side);
    // A block outside the list is not selected. The currently chosen one stays.
    if (outcome.block >= 0 && static_cast<unsigned>(outcome.block) < c.blocks->GetCount()) {
        c.blocks->SetSelection(outcome.block);
        ShowBlock(outcome.side);
    }
    wxTextCtrl* edit = outcome.focus == EditField::Count  ? c.count
                       : outcome.focus == EditField::Base ? c.base
                                                          : c.bytes;
    // The edit gets the stored value for the chosen block. The text is selected so it can be
    // retyped. m_lastField makes OK check this edit again.
    ShowStored(edit->GetId(), c.blocks->GetSelection());
    edit->SetFocus();
    edit->SelectAll();
    m_lastField = edit->GetId();
}

// Each keystroke in a count edit makes the model read the text and rebuilds that side's list.
void BaseAddressEditor::OnCountText(wxCommandEvent& event) {
    const BlockSide side = FieldOf(event.GetId()).side;
    FillBlockList(side);
    ShowBlock(side);  // the list has lost its choice
}

void BaseAddressEditor::OnBlockChosen(wxCommandEvent& event) {
    // Only the two block lists bind this handler, so a non-input id means the output side.
    ShowBlock(event.GetId() == IDC_IN_BLOCK ? BlockSide::Input : BlockSide::Output);
}

void BaseAddressEditor::OnSetFocus(wxFocusEvent& event) {
    // Skipping keeps the toolkit's own focus handling.
    event.Skip();
    m_lastField = event.GetId();
    // A field left for a button is checked once the focus is in a field again.
    if (m_left.id != 0) CallAfter(&BaseAddressEditor::CheckLeftField);
}

void BaseAddressEditor::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    if (m_busy || m_closed) return;
    // The toolkit need not say where the focus goes (wxGTK never does): the field is
    // checked once the focus has moved, with the block that was chosen when it was left.
    m_left = {event.GetId(), ChosenBlock(event.GetId())};
    // Deferring the check lets the focus land first; CheckLeftField decides what to do with it.
    CallAfter(&BaseAddressEditor::CheckLeftField);
}

void BaseAddressEditor::OnOK(wxCommandEvent&) {
    // The field left for OK, and the one that still has the focus when Enter pressed OK.
    const LeftField left = m_left;
    m_left = {};
    // A refused field stops OK; LeaveField has already sent the focus back.
    if (left.id != 0 && !LeaveField(left.id, left.block)) return;
    // The same edit is not checked twice when it is both the left field and the last one.
    if (m_lastField != 0 && m_lastField != left.id && !LeaveField(m_lastField, ChosenBlock(m_lastField)))
        return;
    // The model checks the whole copy, and OK stops with the focus on the field it names.
    const EditOutcome outcome = m_model.Ok();
    if (!outcome.Taken()) {
        FocusOn(outcome);
        return;
    }
    // Set before m_applied and closing, so focus losses during the close are ignored.
    m_closed = true;
    if (m_applied) m_applied();
    // A modeless dialog is hidden with its return code set instead of ended.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void BaseAddressEditor::OnCancel(wxCommandEvent& event) {
    // The copy is dropped: a field left for Cancel is not checked.
    m_closed = true;
    // Skipping passes the button to wxDialog's own cancel handling, which closes the dialog.
    event.Skip();
}
