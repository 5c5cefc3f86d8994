/*
 * Lays out five combo boxes for the serial port and line settings from the SerialSettings lists
 * and preselects the indexes SelectionFor derives from the settings. On OK it writes the chosen
 * indexes back with StoreSelection. Only the port box can be changed; the others show the line
 * settings. AskSerialSettingsOnce shows the dialog only while the settings are unconfirmed.
 */
#include "transfer/ui/SerialSettingsDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "editor/ViewTexts.h"
#include "platform/ui/WxText.h"
#include "res/StringTable.h"

namespace {

// Positions and sizes are in dialog units and converted to pixels when used; row i sits at y = 11
// + 20 * i, so the stop-bit row is at 91.
constexpr int kLabelX = 29;
constexpr int kBoxX = 71;
constexpr int kBoxWidth = 48;
constexpr int kPortBoxWidth = 85;  // room for device paths such as /dev/ttyUSB0
constexpr int kFirstRowY = 11;
constexpr int kRowStep = 20;

struct Row {
    int id;
    const char* label;
    int dropHeight;
};
// Ordered like the boxes and the lists built in the constructor: port, baud, parity, data bits,
// stop bits.
constexpr Row kRows[] = {
    {SerialSettingsDialog::IDC_PORT, "Serial", 48},
    {SerialSettingsDialog::IDC_BAUD, "Baud", 76},
    {SerialSettingsDialog::IDC_PARITY, "Parity", 54},
    {SerialSettingsDialog::IDC_DATA_BITS, "Data Bit", 57},
    {SerialSettingsDialog::IDC_STOP_BITS, "Stop Bit", 30},
};

template <typename Texts>
wxArrayString Choices(const Texts& texts) {
    wxArrayString choices;
    for (const auto& text : texts) choices.Add(ShownToWx(text));
    return choices;
}

// An index outside the list, such as -1, or 5 for a three-entry list, empties the box instead of
// selecting an entry.
void Select(wxComboBox* box, int index) {
    if (index >= 0 && static_cast<unsigned>(index) < box->GetCount())
        box->SetSelection(index);
    else
        box->SetValue({});
}

}  // namespace

SerialSettingsDialog::SerialSettingsDialog(wxWindow* parent, SerialSettings& settings, std::int32_t busType)
    : wxDialog(parent, IDD_SERIAL_CONFIG, "Serial Config"), m_settings(settings) {
    // Applied first, so SelectionFor below sees the settings after the bus type's baud default.
    ApplyBaudDefault(m_settings, busType);

    std::array<std::string, kSerialParityCount> parity;
    // The parity texts come from consecutive string IDs starting at ViewText::ParityNone.
    for (int i = 0; i < kSerialParityCount; ++i) parity[i] = LoadString(ViewText::ParityNone + i);
    const wxArrayString lists[] = {Choices(m_settings.ComPortList), Choices(kSerialBaudTexts),
                                   Choices(parity), Choices(kSerialDataBitTexts),
                                   Choices(kSerialStopBitTexts)};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const Row& row = kRows[i];
        const int y = kFirstRowY + kRowStep * static_cast<int>(i);
        new wxStaticText(this, wxID_ANY, row.label, ConvertDialogToPixels(wxPoint(kLabelX, y + 2)));
        const int width = i == 0 ? kPortBoxWidth : kBoxWidth;
        m_boxes[i] =
            new wxComboBox(this, row.id, wxString(), ConvertDialogToPixels(wxPoint(kBoxX, y)),
                           wxSize(ConvertDialogToPixels(wxSize(width, 0)).x, -1), lists[i], wxCB_DROPDOWN);
        // The line settings are shown, not chosen.
        if (i > 0) m_boxes[i]->Disable();
    }
    const SerialSettingsSelection selected = SelectionFor(m_settings);
    const int indexes[] = {selected.port, selected.baud, selected.parity, selected.dataBits,
                           selected.stopBits};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) Select(m_boxes[i], indexes[i]);

    new wxButton(this, wxID_OK, "OK", ConvertDialogToPixels(wxPoint(18, 115)),
                 ConvertDialogToPixels(wxSize(50, 14)));
    new wxButton(this, wxID_CANCEL, "Cancel", ConvertDialogToPixels(wxPoint(98, 115)),
                 ConvertDialogToPixels(wxSize(50, 14)));
    SetClientSize(ConvertDialogToPixels(wxSize(165, 136)));
    CentreOnParent();
    Bind(wxEVT_BUTTON, &SerialSettingsDialog::OnOK, this, wxID_OK);
}

// Searches the boxes by control ID; an ID that matches no box gives nullptr.
wxComboBox* SerialSettingsDialog::Box(int id) const {
    for (wxComboBox* box : m_boxes)
        if (box->GetId() == id) return box;
    return nullptr;
}

void SerialSettingsDialog::OnOK(wxCommandEvent&) {
    // Text typed into the port box is not a port: only a list entry counts.
    auto selection = [this](int i) { return m_boxes[i]->GetSelection(); };
    // GetSelection gives wxNOT_FOUND when no list entry is chosen, and that value is stored as it
    // is.
    StoreSelection(m_settings, {selection(0), selection(1), selection(2), selection(3), selection(4)});
    EndModal(wxID_OK);
}

void AskSerialSettingsOnce(wxWindow* parent, SerialSettings& settings, std::int32_t busType) {
    if (settings.SerialSettingsConfirmed) return;
    SerialSettingsDialog dialog(parent, settings, busType);
    dialog.ShowModal();
    // Set after the dialog closes, whether it ended with OK or Cancel, so the dialog is not shown
    // again either way.
    settings.SerialSettingsConfirmed = true;
}
