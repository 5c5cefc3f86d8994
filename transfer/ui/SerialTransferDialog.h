#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/MillisecondClock.h"
#include "platform/SerialPort.h"
#include "transfer/SerialPortSetup.h"
#include "transfer/SerialSettings.h"
#include "transfer/SerialTransferView.h"
#include "transfer/TransferSettings.h"
#include "transfer/TransferTiming.h"
#include "transfer/ui/TransferWorkerDialog.h"

class wxButton;
class wxStaticBitmap;
class wxStaticText;

// What the serial transfer dialogs work with besides the project.
struct SerialTransferContext {
    SerialSettings& settings;
    UserPrompt& prompt;
    TransferTiming timing;
    TransferSettings transferSettings;
    std::int32_t busType = 0;  // of the open project: the settings dialog's one-time default
};

// The frame of "Download Config" and "Upload Config" on the serial line. The first
// one of a run shows "Serial Config" before anything else. Showing it opens the
// chosen port for this program alone; when that fails the user has been told and
// the dialog does not show. The transfer runs on a worker thread while the dialog
// stays painted; the dialog cannot close until it ends, and the port is released
// whichever way the dialog goes.
class SerialTransferDialog : public TransferWorkerDialog, public SerialTransferView {
public:
    // Ids of the dialog's own status texts, step labels and subnet markers.
    struct ControlIds {
        int status[kStatusLines];
        int steps[kStepLabels];
        int firstMarker;
    };

    ~SerialTransferDialog() override;

    // Sets up the port first; wxID_CANCEL without showing when that fails.
    int ShowModal() override;

    bool PortOpen() const { return m_port && m_port->IsOpen(); }

    // SerialTransferView, for the worker: each change reaches the window on its own thread.
    void SetStatus(int line, const std::string& text) override;
    void SetStepLabel(int step, const std::string& text) override;
    void ShowMarkers(bool shown) override;
    void MarkSubnetDone(int slot) override;

    // What the window shows, for tests.
    std::string StatusText(int line) const;
    std::string StepText(int step) const;
    bool MarkerShown(int slot) const;
    bool MarkerDone(int slot) const;

protected:
    SerialTransferDialog(wxWindow* parent, int id, const wxString& caption, SerialTransferKind kind,
                         const ControlIds& ids, SerialTransferContext context);

    // Adds the transfer button (disabled until the port is set up).
    wxButton* AddTransferButton(int id, const wxString& text, wxPoint at);
    void AddCancelButton(wxPoint at);

    // Checks before the port is opened; false ends the dialog before it shows.
    virtual bool BeforePortSetUp() { return true; }

    SerialLine& Line() { return *m_port; }
    MillisecondClock& TransferClock() { return m_clock; }
    const SerialTransferContext& Context() const { return m_context; }
    void UpdateStatus(int line, const std::string& text);

private:
    void CreateTransferControls();
    void OnCancel(wxCommandEvent& event);
    void ReleasePort();

    SerialTransferKind m_kind;
    ControlIds m_ids;
    SerialTransferContext m_context;
    SteadyMillisecondClock m_clock;
    std::optional<SerialPort> m_port;
    std::array<wxStaticText*, kStatusLines> m_status{};
    std::array<wxStaticText*, kStepLabels> m_steps{};
    std::array<wxStaticBitmap*, 4> m_markers{};
    std::array<bool, 4> m_done{};
};
