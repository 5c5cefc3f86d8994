/*
 * Shows a tick box and an address field and reports each change of the tick box to the shared
 * DeviceState. On OK or Cancel it hands the final choice, or the cancellation, to the transfer
 * functions before ending the dialog.
 */
#include "transfer/ui/EthernetConfigDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/ui/IpAddressCtrl.h"
#include "transfer/EthernetConfig.h"

EthernetConfigDialog::EthernetConfigDialog(wxWindow* parent, DeviceState& device)
    : wxDialog(parent, IDD_ETHERNET_CONFIG, "Ethernet Config"), m_device(device) {
    m_serviceFunction = new wxCheckBox(this, IDC_SERVICE_FUNCTION, "Service Function");
    m_address = new IpAddressCtrl(this, IDC_IP_ADDRESS);

    auto* address = new wxBoxSizer(wxHORIZONTAL);
    address->Add(new wxStaticText(this, wxID_STATIC, "IP:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    address->Add(m_address, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxLEFT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 8);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(m_serviceFunction, 0, wxALL, 10);
    all->Add(address, 0, wxLEFT | wxRIGHT, 10);
    all->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(all);
    CentreOnParent();

    // The search's broadcast is the default: the address waits until the box is cleared.
    m_serviceFunction->SetValue(true);
    // SetValue does not raise wxEVT_CHECKBOX, so OnServiceFunctionClicked is not called for this
    // opening state; the field is disabled by hand to match it.
    m_address->Disable();

    Bind(wxEVT_CHECKBOX, &EthernetConfigDialog::OnServiceFunction, this, IDC_SERVICE_FUNCTION);
    Bind(wxEVT_BUTTON, &EthernetConfigDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &EthernetConfigDialog::OnCancel, this, wxID_CANCEL);
}

void EthernetConfigDialog::OnServiceFunction(wxCommandEvent&) {
    const bool ticked = m_serviceFunction->IsChecked();
    OnServiceFunctionClicked(m_device, ticked);
    // The address field can be used exactly when the box is clear.
    m_address->Enable(!ticked);
}

void EthernetConfigDialog::OnOK(wxCommandEvent&) {
    // The address is passed even while the field is disabled; the tick state goes with it so the
    // receiver can tell which one counts.
    OnEthernetConfigOK(m_device, m_serviceFunction->IsChecked(), m_address->GetAddress());
    EndDialog(wxID_OK);
}

void EthernetConfigDialog::OnCancel(wxCommandEvent&) {
    OnEthernetConfigCancel(m_device);
    EndDialog(wxID_CANCEL);
}
