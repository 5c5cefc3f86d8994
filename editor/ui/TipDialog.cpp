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
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TipDialog::OnOK, this, wxID_OK);
}

void TipDialog::OnOK(wxCommandEvent&) {
    if (m_doNotPrompt->GetValue()) m_tipSuppressed = true;
    EndModal(wxID_OK);
}

void ShowEditTip(wxWindow* parent, bool& tipSuppressed) {
    if (tipSuppressed) return;
    TipDialog tip(parent, tipSuppressed);
    tip.ShowModal();
}
