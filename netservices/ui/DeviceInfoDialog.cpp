/*
 * Builds a read-only form from a DeviceInformation the caller has already gathered, with four
 * labelled fields in a titled box and an OK button under it. The dialog is then sized to its
 * contents and centred on its parent.
 */
#include "netservices/ui/DeviceInfoDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/WxText.h"

DeviceInfoDialog::DeviceInfoDialog(wxWindow* parent, const DeviceInformation& info)
    : wxDialog(parent, IDD_DEVICE_INFORMATION, "Device Information") {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Device information:");
    auto* grid = new wxFlexGridSizer(2, wxSize(10, 8));
    // Column 1 holds the fields, so it takes any extra width; the labels keep their own width.
    grid->AddGrowableCol(1);
    // Each row refers to a string inside `info` instead of holding a copy. That is enough because
    // the array lives only in this constructor, and each text control takes its text from it at
    // once.
    const struct {
        const char* label;
        int id;
        const std::string& text;
    } rows[] = {{"Device Name", IDC_DEVICE_NAME, info.deviceName},
                {"Product Version", IDC_PRODUCT_VERSION, info.productVersion},
                {"IP Address", IDC_DEVICE_IP, info.deviceIp},
                {"MAC Address", IDC_DEVICE_MAC, info.deviceMac}};
    for (const auto& row : rows) {
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, row.label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(box->GetStaticBox(), row.id, ToWx(row.text), wxDefaultPosition,
                                 FromDIP(wxSize(200, -1)), wxTE_READONLY),
                  1, wxEXPAND);
    }
    box->Add(grid, 1, wxEXPAND | wxALL, 8);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(box, 1, wxEXPAND | wxALL, 10);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();  // Enter closes the dialog from any field
    all->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);
    CentreOnParent();
}
