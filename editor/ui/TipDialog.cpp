/*
 * Shows a modal hint about double-clicking a command, with a check box that, confirmed with OK,
 * sets the caller's flag so that ShowEditTip skips the dialog from then on. The dialog holds a
 * reference to that flag, so the flag must outlive it. Cancel closes without touching the flag,
 * and Enter anywhere but on Cancel acts as OK.
 */
#include "editor/ui/TipDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

TipDialog::TipDialog(wxWindow* parent, bool& tipSuppressed)
    : wxDialog(parent, wxID_ANY, "Dialog"), m_tipSuppressed(tipSuppressed) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Double click to edit command."), 0, wxALL, 12);
    m_doNotPrompt = new wxCheckBox(this, IDC_DO_NOT_PROMPT, "Do not prompt this message");
    top->Add(m_doNotPrompt, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    m_cancel = cancel;
    buttons->AddButton(cancel);
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TipDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_CHAR_HOOK, &TipDialog::OnCharHook, this);
}

void TipDialog::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Enter presses OK wherever the focus is: on the check box it would tick it instead, and
    // the hint would be turned off unnoticed. Only Cancel takes Enter for itself.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
        FindFocus() != m_cancel) {
        EmulateButtonClickIfPresent(wxID_OK);
        return;
    }
    event.Skip();
}

void TipDialog::OnOK(wxCommandEvent&) {
    // Only OK writes the flag, and only to true: leaving the box unticked never turns a suppressed
    // hint back on.
    if (m_doNotPrompt->GetValue()) m_tipSuppressed = true;
    EndModal(wxID_OK);
}

void ShowEditTip(wxWindow* parent, bool& tipSuppressed) {
    // Once the flag is set, no dialog is built at all.
    if (tipSuppressed) return;
    TipDialog tip(parent, tipSuppressed);
    tip.ShowModal();
}
