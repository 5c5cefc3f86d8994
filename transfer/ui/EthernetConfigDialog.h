#pragma once

#include <wx/dialog.h>

#include "model/DeviceState.h"

class IpAddressCtrl;
class wxCheckBox;

// "Ethernet Config": leave the choice of gateway to the device search ("Service
// Function", ticked as it opens) or type the address of the one gateway to talk to.
class EthernetConfigDialog : public wxDialog {
public:
    static constexpr int IDD_ETHERNET_CONFIG = 187;
    static constexpr int IDC_SERVICE_FUNCTION = 1043;
    static constexpr int IDC_IP_ADDRESS = 2044;

    EthernetConfigDialog(wxWindow* parent, DeviceState& device);

    wxCheckBox* ServiceFunction() const { return m_serviceFunction; }
    IpAddressCtrl* Address() const { return m_address; }

private:
    void OnServiceFunction(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    DeviceState& m_device;
    wxCheckBox* m_serviceFunction = nullptr;
    IpAddressCtrl* m_address = nullptr;
};
