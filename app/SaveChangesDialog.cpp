/*
 * Lays out the close prompt and maps its three buttons to modal end codes. Only Yes runs the save
 * action, and that action's outcome chooses the code.
 */
#include "app/SaveChangesDialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

SaveChangesDialog::SaveChangesDialog(wxWindow* parent, SaveAction save)
    : wxDialog(parent, IDD_SAVE, "Save Config"), m_save(std::move(save)) {
    auto* message = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap icon = wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX);
    // The question icon is added only when the art provider has one, so the message text can stand
    // alone.
    if (icon.IsOk())
        message->Add(new wxStaticBitmap(this, wxID_ANY, icon), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    message->Add(new wxStaticText(this, wxID_ANY, "Configuration has been changed, do you want to save it?"),
                 1, wxALIGN_CENTER_VERTICAL);

    auto* yes = new wxButton(this, wxID_YES, "Yes(&Y)");
    auto* no = new wxButton(this, wxID_OK, "NO(&N)");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    // Yes is the default button, so pressing Enter saves.
    yes->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The stretch spacer pushes the three buttons to the right edge, with 8 pixels before each.
    buttons->AddStretchSpacer();
    for (wxButton* b : {yes, no, cancel}) buttons->Add(b, 0, wxLEFT, 8);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(message, 1, wxEXPAND | wxALL, 14);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    // SetSizerAndFit sizes the dialog to the message and buttons, so no fixed size is needed.
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, &SaveChangesDialog::OnYes, this, wxID_YES);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
}

void SaveChangesDialog::OnYes(wxCommandEvent&) {
    // An empty save action counts as Saved, so Yes then closes with wxID_YES without writing
    // anything.
    switch (m_save ? m_save() : SaveOutcome::Saved) {
        case SaveOutcome::Saved:
            EndModal(wxID_YES);
            break;
        case SaveOutcome::Cancelled:
            EndModal(wxID_CANCEL);
            break;
        // Failed leaves the dialog open and the user can answer again.
        case SaveOutcome::Failed:
            break;  // the failure has been told; the question stays
    }
}
