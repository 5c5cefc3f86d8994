#pragma once

#include <wx/dialog.h>

#include "netservices/DeviceInformation.h"

class wxTextCtrl;

// "Device Information": the name, firmware version, IP and MAC address of the chosen
// gateway, gathered before the dialog opens. Its only button is OK.
class DeviceInfoDialog : public wxDialog {
public:
    static constexpr int IDD_DEVICE_INFORMATION = 521;
    static constexpr int IDC_DEVICE_NAME = 1005;
    static constexpr int IDC_PRODUCT_VERSION = 1006;
    static constexpr int IDC_DEVICE_IP = 1007;
    static constexpr int IDC_DEVICE_MAC = 1008;

    DeviceInfoDialog(wxWindow* parent, const DeviceInformation& info);
};
