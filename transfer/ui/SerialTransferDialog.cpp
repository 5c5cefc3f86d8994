/*
 * Builds the frame shared by the serial download and upload dialogs. The constructor asks for the
 * serial settings once and draws the group box. ShowModal runs the derived check, enables the
 * transfer button, opens the port and creates the status texts, step labels and markers before the
 * modal loop starts. The worker changes those controls only through calls queued to the window's
 * thread, and the getters read back what is shown. The port is released on Cancel, after the modal
 * loop and in the destructor, but only when no transfer is running.
 */
#include "transfer/ui/SerialTransferDialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/ui/WxText.h"
#include "transfer/ui/SerialSettingsDialog.h"

namespace {

// Where the dialog puts its own controls, in pixels of the client area (left, top, right, bottom).
struct Rect {
    // For example, {155, 25, 300, 45} gives position (155, 25) and size 145 x 20.
    int left, top, right, bottom;
    wxPoint Position() const { return {left, top}; }
    wxSize Size() const { return {right - left, bottom - top}; }
};
// Two status lines and three step labels; CreateTransferControls may move their right edges
// outward but never inward.
constexpr Rect kStatusRects[] = {{155, 25, 300, 45}, {185, 45, 300, 65}};
constexpr Rect kStepRects[] = {{140, 85, 350, 114}, {140, 115, 350, 144}, {140, 145, 350, 174}};
// Each marker is 25 x 30 pixels and sits 30 pixels below the previous one: k = 0 spans tops 65 to
// 95, and k = 3 spans 155 to 185.
Rect MarkerRect(int k) {
    return {90, 65 + 30 * k, 115, 95 + 30 * k};
}

// Dialog units, converted to pixels where they are used, like kButtonSize.
const wxSize kDialogSize(227, 140);
constexpr int kTextMargin = 3;  // dialog units
const wxSize kButtonSize(50, 14);

}  // namespace

SerialTransferDialog::SerialTransferDialog(wxWindow* parent, int id, const wxString& caption,
                                           SerialTransferKind kind, const ControlIds& ids,
                                           SerialTransferContext context)
    : TransferWorkerDialog(parent, id, caption, context.prompt),
      m_kind(kind),
      m_ids(ids),
      m_context(std::move(context)) {
    // Runs before any control of this dialog exists, so the settings are fixed before the port is
    // opened in ShowModal.
    AskSerialSettingsOnce(parent, m_context.settings, m_context.busType);
    new wxStaticBox(this, wxID_ANY, wxString(), ConvertDialogToPixels(wxPoint(7, 2)),
                    ConvertDialogToPixels(wxSize(213, 131)));
    // CreateTransferControls reads this client width later, so it must already be set when
    // ShowModal runs.
    SetClientSize(ConvertDialogToPixels(kDialogSize));
    CentreOnParent();
    // Goes through OnCancel so that Cancel cannot end the dialog while a transfer runs.
    Bind(wxEVT_BUTTON, &SerialTransferDialog::OnCancel, this, wxID_CANCEL);
}

SerialTransferDialog::~SerialTransferDialog() {
    // The worker is joined first, which also clears Running, so ReleasePort can drop the port once
    // the worker has stopped using it.
    JoinWorker();
    ReleasePort();
}

wxButton* SerialTransferDialog::AddTransferButton(int id, const wxString& text, wxPoint at) {
    auto* button =
        new wxButton(this, id, text, ConvertDialogToPixels(at), ConvertDialogToPixels(kButtonSize));
    button->Disable();
    // Registering the button lets RunTransfer disable it while a transfer runs.
    SetTransferButton(button);
    return button;
}

void SerialTransferDialog::AddCancelButton(wxPoint at) {
    new wxButton(this, wxID_CANCEL, "Cancel", ConvertDialogToPixels(at), ConvertDialogToPixels(kButtonSize));
}

int SerialTransferDialog::ShowModal() {
    if (!BeforePortSetUp()) return wxID_CANCEL;
    // Enabled only once BeforePortSetUp has passed.
    if (TransferButton()) TransferButton()->Enable();
    m_port = OpenSerialPort(m_context.settings, m_kind, m_context.prompt);
    if (!m_port) return wxID_CANCEL;
    // Created only after the port opened, so a failed open leaves the status, step and marker
    // pointers null.
    CreateTransferControls();
    const int result = wxDialog::ShowModal();
    ReleasePort();
    return result;
}

void SerialTransferDialog::CreateTransferControls() {
    // The texts reach to the dialog's right edge, so that the longest fits on its line.
    const int right = GetClientSize().x - ConvertDialogToPixels(wxPoint(kTextMargin, 0)).x;
    auto widened = [right](Rect r) {
        r.right = std::max(r.right, right);
        return r;
    };
    for (int i = 0; i < kStatusLines; ++i) {
        const Rect r = widened(kStatusRects[i]);
        m_status[i] = new wxStaticText(this, m_ids.status[i], wxString(), r.Position(), r.Size(),
                                       wxALIGN_LEFT | wxST_NO_AUTORESIZE);
    }
    for (int i = 0; i < kStepLabels; ++i) {
        const Rect r = widened(kStepRects[i]);
        m_steps[i] = new wxStaticText(this, m_ids.steps[i], wxString(), r.Position(), r.Size(),
                                      wxALIGN_LEFT | wxST_NO_AUTORESIZE);
    }
    for (int k = 0; k < static_cast<int>(m_markers.size()); ++k) {
        const Rect r = MarkerRect(k);
        m_markers[k] =
            new wxStaticBitmap(this, m_ids.firstMarker + k, wxBitmapBundle(), r.Position(), r.Size());
        m_markers[k]->Hide();
    }
}

void SerialTransferDialog::UpdateStatus(int line, const std::string& text) {
    // Runs directly on the window's thread; the null check covers calls made before the controls
    // exist.
    if (m_status[line]) m_status[line]->SetLabel(ShownToWx(text));
}

void SerialTransferDialog::SetStatus(int line, const std::string& text) {
    // The text is captured by value, so the worker's string may go away before the queued call
    // runs.
    CallAfter([this, line, text] { UpdateStatus(line, text); });
}

void SerialTransferDialog::SetStepLabel(int step, const std::string& text) {
    CallAfter([this, step, text] {
        if (m_steps[step]) m_steps[step]->SetLabel(ShownToWx(text));
    });
}

void SerialTransferDialog::ShowMarkers(bool shown) {
    CallAfter([this, shown] {
        for (int k = 0; k < static_cast<int>(m_markers.size()); ++k) {
            if (!m_markers[k]) continue;
            // Hiding clears the tick and the done flag, so the next showing starts with every
            // marker unticked.
            if (!shown) {
                m_markers[k]->SetBitmap(wxBitmapBundle());
                m_done[k] = false;
            }
            m_markers[k]->Show(shown);
        }
    });
}

void SerialTransferDialog::MarkSubnetDone(int slot) {
    CallAfter([this, slot] {
        // A slot outside 0 to 3 or a missing marker is ignored.
        if (slot < 0 || slot >= static_cast<int>(m_markers.size()) || !m_markers[slot]) return;
        m_markers[slot]->SetBitmap(wxArtProvider::GetBitmapBundle(wxART_TICK_MARK, wxART_OTHER));
        m_done[slot] = true;
    });
}

std::string SerialTransferDialog::StatusText(int line) const {
    // Empty before the controls are created.
    return m_status[line] ? ShownFromWx(m_status[line]->GetLabel()) : std::string();
}

std::string SerialTransferDialog::StepText(int step) const {
    return m_steps[step] ? ShownFromWx(m_steps[step]->GetLabel()) : std::string();
}

bool SerialTransferDialog::MarkerShown(int slot) const {
    return m_markers[slot] && m_markers[slot]->IsShown();
}

bool SerialTransferDialog::MarkerDone(int slot) const {
    // Only the queued calls on the window's thread set or clear this flag.
    return m_done[slot];
}

void SerialTransferDialog::OnCancel(wxCommandEvent&) {
    // Cancel is disabled while a transfer runs: it ends by itself within seconds and is not cut off.
    if (Running()) return;
    // The port is dropped before the modal loop ends; ShowModal's own ReleasePort then finds it
    // already empty.
    ReleasePort();
    EndModal(wxID_CANCEL);
}

void SerialTransferDialog::ReleasePort() {
    // The worker may still be using it.
    if (!Running()) m_port.reset();
}
