/*
 * Lays out the status text, gauge and two buttons shared by the Ethernet download and upload
 * dialogs. The worker's status and progress reports become window updates queued with CallAfter,
 * so the controls are touched only on the user-interface thread.
 */
#include "transfer/ui/EthernetTransferDialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/ui/WxText.h"
#include "res/StringTable.h"

namespace {
const wxSize kStatusSize(200, 24);  // dialog units: two lines of text
const wxSize kButtonSize(50, 14);
}  // namespace

EthernetTransferDialog::EthernetTransferDialog(wxWindow* parent, int id, const wxString& caption,
                                               int statusId, int initialText, int transferId,
                                               const wxString& transferText, UserPrompt& prompt)
    : TransferWorkerDialog(parent, id, caption, prompt) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this);
    // A fixed size without auto-resize keeps the layout steady as status texts of different
    // lengths arrive.
    m_status = new wxStaticText(group->GetStaticBox(), statusId, ShownToWx(LoadString(initialText)),
                                wxDefaultPosition, ConvertDialogToPixels(kStatusSize),
                                wxALIGN_LEFT | wxST_NO_AUTORESIZE);
    // The range is 1 until the first progress report sets the real total.
    m_progress = new wxGauge(group->GetStaticBox(), IDC_PROGRESS, 1);
    group->Add(m_status, 0, wxEXPAND | wxALL, 8);
    group->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* transfer =
        new wxButton(this, transferId, transferText, wxDefaultPosition, ConvertDialogToPixels(kButtonSize));
    SetTransferButton(transfer);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(transfer, 0, wxRIGHT, 16);
    buttons->Add(
        new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, ConvertDialogToPixels(kButtonSize)));
    buttons->AddStretchSpacer();

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(group, 1, wxEXPAND | wxALL, 10);
    all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);
    CentreOnParent();
}

void EthernetTransferDialog::SetStatus(const std::string& text) {
    // The text is captured by value, since the caller's string may be gone by the time the queued
    // call runs.
    CallAfter([this, text] {
        m_status->SetLabel(ShownToWx(text));
        // Painted at once, not when the loop next gets round to it.
        m_status->Update();
    });
}

void EthernetTransferDialog::SetProgress(int done, int total) {
    CallAfter([this, done, total] {
        // A total of zero or less becomes range 1, and done is clamped to the range: done 5 of
        // total 0 shows a full gauge at 1 of 1.
        m_progress->SetRange(std::max(total, 1));
        m_progress->SetValue(std::min(done, m_progress->GetRange()));
    });
}

std::string EthernetTransferDialog::StatusText() const {
    return ShownFromWx(m_status->GetLabel());
}
