/*
 * Builds the gateway-model dialog: a sorted choice list filled from kGatewayModelNames, an OK and
 * a Cancel button. OK passes the selected index to ApplyModelChoice and closes only if that call
 * returns true. Cancel and Escape close with wxID_CANCEL. Enter on the list is turned into an OK
 * click.
 */
#include "app/ModelChoiceDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "model/ModelChoice.h"

ModelChoiceDialog::ModelChoiceDialog(wxWindow* parent, ProjectState& state)
    : wxDialog(parent, IDD_MODEL_SELECT, "Device Select"), m_state(state) {
    SetFont(wxFontInfo(10).FaceName("Times New Roman"));

    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this);
    group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "Device:"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 6);
    // Because of wxCB_SORT, the index that OnOK reads counts positions in the sorted list, which
    // can differ from the order of kGatewayModelNames.
    m_list = new wxChoice(group->GetStaticBox(), IDC_MODEL_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                          wxCB_SORT);
    for (const char* name : kGatewayModelNames) m_list->Append(name);
    m_list->SetSelection(0);
    group->Add(m_list, 1, wxALIGN_CENTER_VERTICAL | wxALL, 6);

    // OK is the toolkit's OK id, the counterpart of the dialog's IDOK button.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    auto* cancel = new wxButton(this, IDC_CANCEL, "Cancel");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(cancel, 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
    // The client area is at least the dialog-unit minimum, and grows to whatever the sizer needs
    // beyond that.
    SetMinClientSize(ConvertDialogToPixels(wxSize(187, 92)));
    wxSize size = GetMinClientSize();
    size.IncTo(top->GetMinSize());
    SetClientSize(size);
    // Escape then acts like the Cancel button and runs OnCancel.
    SetEscapeId(IDC_CANCEL);
    CentreOnParent();
    m_list->SetFocus();

    Bind(wxEVT_BUTTON, &ModelChoiceDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ModelChoiceDialog::OnCancel, this, IDC_CANCEL);
    Bind(wxEVT_CHAR_HOOK, &ModelChoiceDialog::OnCharHook, this);
}

void ModelChoiceDialog::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // The list always holds a choice: Enter on it confirms like the default button instead
    // of opening the list. On a button, Enter stays that button's.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && wxWindow::FindFocus() == m_list) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(FindWindow(wxID_OK));
        // The button event runs OnOK, so Enter goes through the same ApplyModelChoice check as a
        // click.
        ProcessWindowEvent(ok);
        return;
    }
    event.Skip();
}

void ModelChoiceDialog::OnOK(wxCommandEvent&) {
    // When the choice is refused, the dialog stays open.
    if (!ApplyModelChoice(m_state, m_list->GetSelection())) return;
    EndModal(wxID_OK);
}

void ModelChoiceDialog::OnCancel(wxCommandEvent&) {
    EndModal(wxID_CANCEL);
}
