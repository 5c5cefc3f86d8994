#pragma once

#include <wx/dialog.h>

#include <array>
#include <cstdint>

#include "transfer/SerialSettings.h"

class wxComboBox;

// "Serial Config": the port and line settings the serial transfers use. Only the
// port can be changed; the four line boxes show the settings but stay disabled.
// Constructing it applies the run's one-time baud default for the bus type.
class SerialSettingsDialog : public wxDialog {
public:
    static constexpr int IDD_SERIAL_CONFIG = 151;
    static constexpr int IDC_PORT = 1022;
    static constexpr int IDC_BAUD = 1018;
    static constexpr int IDC_PARITY = 1019;
    static constexpr int IDC_DATA_BITS = 1020;
    static constexpr int IDC_STOP_BITS = 1021;

    SerialSettingsDialog(wxWindow* parent, SerialSettings& settings, std::int32_t busType);

    wxComboBox* Box(int id) const;

private:
    void OnOK(wxCommandEvent& event);

    SerialSettings& m_settings;
    std::array<wxComboBox*, 5> m_boxes{};
};

// The first tool of a run that needs the serial line asks for its settings once,
// whatever the answer; afterwards they count as confirmed.
void AskSerialSettingsOnce(wxWindow* parent, SerialSettings& settings, std::int32_t busType);
