/*
 * Builds a modal dialog that edits the request and response frames of one command record, with an
 * identical group of check boxes, edits, unit radios and a check list for each side. The record is
 * turned into a form that fills the controls. Each edit remembers its text on focus and is checked
 * against those remembered texts when it loses focus. Enter or OK checks every edit at once. OK
 * packs the form back into the dialog's copy of the record unless one side's block runs past an
 * area, and both OK and Cancel then show the edit hint. EditUserFrame runs the dialog and returns
 * the copy only on OK.
 */
#include "editor/ui/UserCommandDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "editor/ui/TipDialog.h"
#include "platform/ui/WxText.h"
#include "res/StringTable.h"

namespace {

// Called for every edit after each check, so only the texts that a check actually changed are
// rewritten.
void SetText(wxTextCtrl* edit, const std::string& text) {
    // ChangeValue: a program's correction is no user edit.
    if (FromWx(edit->GetValue()) != text) edit->ChangeValue(ToWx(text));
}

std::string TextOf(const wxTextCtrl* edit) {
    return FromWx(edit->GetValue());
}

// Gives the keyboard back to the window that had it before a dialog, or to the dialog's
// owner. When a dialog and its hint close at once, the window manager can be left with
// the focus on no window of ours, and keys are lost until a click.
class FocusReturn {
public:
    // Takes the focused window when the guard is made. Both pointers are weak, so a window
    // destroyed in the meantime reads as null instead of dangling.
    explicit FocusReturn(wxWindow* owner) : m_focus(wxWindow::FindFocus()), m_owner(owner) {}
    // Prefers the top-level window of the old focus, then the owner's. It does nothing when
    // neither is left, or when that window is being deleted or is hidden.
    ~FocusReturn() {
        wxWindow* focus = m_focus.get();
        wxWindow* top = focus     ? wxGetTopLevelParent(focus)
                        : m_owner ? wxGetTopLevelParent(m_owner.get())
                                  : nullptr;
        if (!top || top->IsBeingDeleted() || !top->IsShown()) return;
        top->Raise();
        // Only the old focus window is refocused; with only the owner left, raising its top-level
        // window is all that happens.
        if (focus) focus->SetFocus();
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    wxWeakRef<wxWindow> m_focus;
    wxWeakRef<wxWindow> m_owner;
};

}  // namespace

// m_record is a copy, so Cancel or a refused OK leaves the caller's record as it was.
UserCommandDialog::UserCommandDialog(wxWindow* parent, const FrameBytes& record, const std::string& title,
                                     int subnetSlot, bool& tipSuppressed)
    : wxDialog(parent, wxID_ANY, "Command Parameters"),
      m_record(record),
      m_subnetSlot(subnetSlot),
      m_tipSuppressed(tipSuppressed) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(BuildSide(FrameSide::Request, kRequestIds, "Request"), 0, wxEXPAND | wxALL, 6);
    top->Add(BuildSide(FrameSide::Response, kResponseIds, "Response"), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* tips = new wxStaticBoxSizer(wxVERTICAL, this, "Tips");
    // The label has a fixed height of 48 pixels and no auto-resize, so a longer tip wraps inside
    // the box (ShowTip wraps it to the label's width) instead of resizing the dialog.
    m_tip = new wxStaticText(tips->GetStaticBox(), IDC_TIP, "", wxDefaultPosition, wxSize(-1, 48),
                             wxST_NO_AUTORESIZE);
    tips->Add(m_tip, 1, wxEXPAND | wxALL, 4);
    top->Add(tips, 0, wxEXPAND | wxALL, 6);

    auto* buttons = new wxStdDialogButtonSizer;
    m_ok = new wxButton(this, wxID_OK, "OK");
    buttons->AddButton(m_ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(top);

    const UserFrameForm form = FormFromRecord(m_record);
    ShowForm(form);
    // The range checks restore what the dialog showed, also for edits never focused.
    m_remembered.RememberAll(form);
    SetTitle(ToWx(title));
    CentreOnParent();

    Bind(wxEVT_CHAR_HOOK, &UserCommandDialog::OnCharHook, this);
    Bind(wxEVT_BUTTON, &UserCommandDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &UserCommandDialog::OnCancel, this, wxID_CANCEL);
    // Command events of every check box and radio button on either side reach these handlers, and
    // each one derives the enabling again from the whole form.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
}

UserCommandDialog::~UserCommandDialog() {
    // The edits lose the focus while they go; their handlers need this object whole.
    m_closing = true;
    DestroyChildren();
}

// Each edit's focus handlers carry its side and field, which is how one pair of handlers serves
// all fourteen edits.
wxTextCtrl* UserCommandDialog::AddEdit(wxWindow* parent, int id, FrameSide side, FrameField field,
                                       int width) {
    auto* edit = new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(width, -1));
    edit->Bind(wxEVT_SET_FOCUS, [this, side, field](wxFocusEvent& e) { OnEditFocus(e, side, field); });
    edit->Bind(wxEVT_KILL_FOCUS, [this, side, field](wxFocusEvent& e) { OnEditFocusLost(e, side, field); });
    return edit;
}

// Lays out one side as a two-column grid: a check box or label on the left, and its edit or a line
// of controls on the right, with the second column stretching. Every control is stored in that
// side's SideControls, which all later reads and writes go through.
wxSizer* UserCommandDialog::BuildSide(FrameSide side, const SideIds& ids, const wxString& caption) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, caption);
    wxWindow* box = group->GetStaticBox();
    SideControls& c = Controls(side);

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->AddGrowableCol(1);
    const auto row = [&](wxWindow* label, wxWindow* field) {
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 1, wxEXPAND);
    };
    const auto rowSizer = [&](wxWindow* label, wxSizer* fields) {
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(fields, 1, wxEXPAND);
    };

    c.headerBox = new wxCheckBox(box, ids.headerBox, "Frame Header");
    c.header = AddEdit(box, ids.header, side, FrameField::Header, 220);
    row(c.headerBox, c.header);

    c.dataBox = new wxCheckBox(box, ids.dataBox, "Data");
    auto* addressLine = new wxBoxSizer(wxHORIZONTAL);
    addressLine->Add(new wxStaticText(box, wxID_ANY, "Starting Address"), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    c.address = AddEdit(box, ids.address, side, FrameField::Address, 70);
    addressLine->Add(c.address);
    rowSizer(c.dataBox, addressLine);

    auto* countLine = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new radio group here, so the two unit buttons of a side exclude only
    // each other.
    c.unitBytes = new wxRadioButton(box, ids.unitBytes, "Number of Bytes", wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP);
    c.bytes = AddEdit(box, ids.bytes, side, FrameField::Bytes, 70);
    c.unitBits = new wxRadioButton(box, ids.unitBits, "Number of Bits");
    c.bits = AddEdit(box, ids.bits, side, FrameField::Bits, 70);
    c.offset = AddEdit(box, ids.offset, side, FrameField::Offset, 40);
    countLine->Add(c.unitBytes, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    countLine->Add(c.bytes, 0, wxRIGHT, 12);
    countLine->Add(c.unitBits, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    countLine->Add(c.bits, 0, wxRIGHT, 12);
    countLine->Add(new wxStaticText(box, wxID_ANY, "Offset"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    countLine->Add(c.offset);
    // The empty label fills the left column so that the unit line sits in the right one.
    rowSizer(new wxStaticText(box, wxID_ANY, ""), countLine);

    c.constantBox = new wxCheckBox(box, ids.constantBox, "Constant");
    c.constant = AddEdit(box, ids.constant, side, FrameField::Constant, 220);
    row(c.constantBox, c.constant);

    c.checkBox = new wxCheckBox(box, ids.checkBox, "Parity");
    wxArrayString choices;
    // The entries follow the order of kCheckChoiceIds, so the selection index stored in the form
    // is the position in that array.
    for (int id : kCheckChoiceIds) choices.Add(ShownToWx(LoadString(id)));
    // Not a wxChoice: on wxGTK it reports no focus, and the list's tip would never show.
    c.checkList = new wxOwnerDrawnComboBox(box, ids.checkList, wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, choices, wxCB_READONLY);
    // Skip keeps the combo box's default focus handling. The tip shows, but no text is remembered
    // for the list.
    c.checkList->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        if (!m_closing) ShowTip(FrameField::CheckList);
    });
    row(c.checkBox, c.checkList);

    c.tailBox = new wxCheckBox(box, ids.tailBox, "Frame Tail");
    c.tail = AddEdit(box, ids.tail, side, FrameField::Tail, 100);
    row(c.tailBox, c.tail);

    group->Add(grid, 1, wxEXPAND | wxALL, 4);
    return group;
}

// Takes a snapshot of every control of both sides without changing any of them. Enabling,
// validation and packing all start from it.
UserFrameForm UserCommandDialog::ReadForm() const {
    UserFrameForm form;
    for (FrameSide side : {FrameSide::Request, FrameSide::Response}) {
        const SideControls& c = Controls(side);
        UserFrameSideForm& s = form.Side(side);
        s.headerOn = c.headerBox->GetValue();
        s.header = TextOf(c.header);
        s.dataOn = c.dataBox->GetValue();
        s.address = TextOf(c.address);
        s.unitBytes = c.unitBytes->GetValue();
        s.bytes = TextOf(c.bytes);
        s.bits = TextOf(c.bits);
        s.offset = TextOf(c.offset);
        s.constantOn = c.constantBox->GetValue();
        s.constant = TextOf(c.constant);
        s.checkOn = c.checkBox->GetValue();
        // GetSelection gives -1 (wxNOT_FOUND) when no entry is chosen.
        s.checkChoice = c.checkList->GetSelection();
        s.tailOn = c.tailBox->GetValue();
        s.tail = TextOf(c.tail);
    }
    return form;
}

// Writes back only the seven edit texts of each side; the check boxes, radios and the list are
// left as they are.
void UserCommandDialog::ShowTexts(const UserFrameForm& form) {
    for (FrameSide side : {FrameSide::Request, FrameSide::Response}) {
        SideControls& c = Controls(side);
        const UserFrameSideForm& s = form.Side(side);
        SetText(c.header, s.header);
        SetText(c.address, s.address);
        SetText(c.bytes, s.bytes);
        SetText(c.bits, s.bits);
        SetText(c.offset, s.offset);
        SetText(c.constant, s.constant);
        SetText(c.tail, s.tail);
    }
}

void UserCommandDialog::ShowForm(const UserFrameForm& form) {
    ShowTexts(form);
    for (FrameSide side : {FrameSide::Request, FrameSide::Response}) {
        SideControls& c = Controls(side);
        const UserFrameSideForm& s = form.Side(side);
        c.headerBox->SetValue(s.headerOn);
        c.dataBox->SetValue(s.dataOn);
        (s.unitBytes ? c.unitBytes : c.unitBits)->SetValue(true);
        c.constantBox->SetValue(s.constantOn);
        c.checkBox->SetValue(s.checkOn);
        c.checkList->SetSelection(s.checkChoice);
        c.tailBox->SetValue(s.tailOn);
    }
    // Enabling is derived from the controls just set, so it matches what the dialog now shows.
    UpdateEnabling();
}

// Reads the current controls, then enables each control by EnablingOf. The two unit radios share a
// single flag.
void UserCommandDialog::UpdateEnabling() {
    const UserFrameForm form = ReadForm();
    for (FrameSide side : {FrameSide::Request, FrameSide::Response}) {
        SideControls& c = Controls(side);
        const UserFrameSideEnabling e = EnablingOf(form.Side(side));
        c.header->Enable(e.header);
        c.address->Enable(e.address);
        c.unitBytes->Enable(e.unitRadios);
        c.unitBits->Enable(e.unitRadios);
        c.bytes->Enable(e.bytes);
        c.bits->Enable(e.bits);
        c.offset->Enable(e.offset);
        c.constant->Enable(e.constant);
        c.checkList->Enable(e.check);
        c.tail->Enable(e.tail);
    }
}

// Checks every field against the remembered texts and shows the corrected texts; the check boxes
// and radios are not written back.
void UserCommandDialog::ValidateEverything() {
    UserFrameForm form = ReadForm();
    ValidateAll(form, m_remembered);
    ShowTexts(form);
}

void UserCommandDialog::ShowTip(FrameField field) {
    m_tip->SetLabel(ShownToWx(LoadString(TipIdOf(field))));
    // Wraps the label at its current client width so the tip breaks inside the box.
    m_tip->Wrap(m_tip->GetClientSize().x);
}

// Remembering on focus gives the checks the text the field held before the user typed into it.
void UserCommandDialog::OnEditFocus(wxFocusEvent& event, FrameSide side, FrameField field) {
    event.Skip();
    // m_closing keeps these handlers from running while the destructor destroys the children.
    if (m_closing) return;
    ShowTip(field);
    m_remembered.Remember(ReadForm(), side, field);
}

void UserCommandDialog::OnEditFocusLost(wxFocusEvent& event, FrameSide side, FrameField field) {
    event.Skip();
    if (m_closing) return;
    UserFrameForm form = ReadForm();
    // Only the field that lost focus is checked. All texts are then written back, but SetText
    // rewrites only those that differ.
    ValidateField(form, side, field, m_remembered);
    ShowTexts(form);
}

void UserCommandDialog::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Any other key, Escape included, goes on to the dialog's normal handling.
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
    }
    // Enter checks every edit and moves to OK; it never confirms the dialog by itself.
    ValidateEverything();
    // Moving the focus to OK also fires the focus-loss check of the edit that had it, which then
    // finds its text already corrected.
    m_ok->SetFocus();
}

// Validates first so the packed record holds the corrected texts, then reads the form again
// because the checks may have changed the edits.
void UserCommandDialog::OnOK(wxCommandEvent&) {
    ValidateEverything();
    const UserFrameForm form = ReadForm();
    // A unit switched after the address was checked can still leave a block past an area's
    // end: the dialog stays open on that side's address, with its tip.
    if (const std::optional<FrameSide> side = SideOutsideArea(form)) {
        Controls(*side).address->SetFocus();
        ShowTip(FrameField::Address);
        return;
    }
    // Writes into m_record, the dialog's copy, using the subnet slot given at construction.
    PackForm(form, m_subnetSlot, m_record);
    // The hint shows over this dialog before it ends, on OK and Cancel alike, and returns at once
    // when it is suppressed.
    ShowEditTip(this, m_tipSuppressed);
    EndModal(wxID_OK);
}

void UserCommandDialog::OnCancel(wxCommandEvent&) {
    ShowEditTip(this, m_tipSuppressed);
    EndModal(wxID_CANCEL);
}

std::optional<FrameBytes> EditUserFrame(wxWindow* parent, const FrameBytes& record, const std::string& title,
                                        int subnetSlot, bool& tipSuppressed) {
    // Locals are destroyed in reverse order, so the dialog is gone before FocusReturn's destructor
    // gives the focus back.
    const FocusReturn focusBack(parent);
    UserCommandDialog dialog(parent, record, title, subnetSlot, tipSuppressed);
    // Any result other than wxID_OK yields no record.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.Record();
}
