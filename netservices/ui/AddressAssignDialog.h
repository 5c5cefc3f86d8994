#pragma once

#include <wx/dialog.h>

#include <functional>

#include "model/Project.h"
#include "netservices/AddressAssignment.h"
#include "netservices/DeviceServices.h"
#include "platform/UserPrompt.h"

class wxButton;
class wxFocusEvent;
class wxTextCtrl;

// "IP Address and Device Name Setting": Browse picks a gateway through Device Select,
// whose current values then fill the fields; OK writes the edited values into the device
// and stays open, so the user can assign again or browse for another device.
class AddressAssignDialog : public wxDialog {
public:
    static constexpr int IDD_SET_IP_NAME = 1110;
    static constexpr int IDC_TARGET_MAC = 1005;
    static constexpr int IDC_BROWSE = 1098;
    static constexpr int IDC_IP_ADDRESS = 2044;
    static constexpr int IDC_SUBNET_MASK = 1103;
    static constexpr int IDC_DEFAULT_GATEWAY = 1104;
    static constexpr int IDC_DEVICE_NAME = 1092;
    static constexpr int IDC_ASSIGN_PARAMETERS = 1101;
    static constexpr int IDC_ASSIGN_NAME = 1102;

    // `refreshTree` rebuilds the project tree after the project's Ethernet texts changed.
    AddressAssignDialog(wxWindow* parent, DeviceServices& services, Project& project, UserPrompt& prompt,
                        std::function<void()> refreshTree);
    ~AddressAssignDialog() override;

    wxTextCtrl* Field(int id) const;
    const AddressAssignment& Assignment() const { return m_assignment; }

private:
    void OnBrowse(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnAssignParameters(wxCommandEvent& event);
    void OnAssignName(wxCommandEvent& event);
    void OnLeaveName(wxFocusEvent& event);
    void CheckLeftName();
    bool NameWaits() const;
    // Device Select's Login: true when the device became the target.
    bool TakeDevice(const DcpDevice& device);
    AssignmentFields ReadFields() const;
    void ShowFields(const AssignmentFields& fields);
    void EnableValues(bool enable);
    using Step = AddressAssignment::Result (AddressAssignment::*)(AssignmentFields&, Project&);
    // Runs OK or the IP half of the assignment on the fields as shown.
    void RunAssignment(Step step);

    DeviceServices& m_services;
    Project& m_project;
    UserPrompt& m_prompt;
    std::function<void()> m_refreshTree;
    AddressAssignment m_assignment;
    wxTextCtrl* m_mac = nullptr;
    wxTextCtrl* m_ip = nullptr;
    wxTextCtrl* m_mask = nullptr;
    wxTextCtrl* m_gateway = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxButton* m_assignParameters = nullptr;
    wxButton* m_assignName = nullptr;
    bool m_nameLeft = false;  // the name field lost the focus; its check waits for the focus to settle
};

// Assign Ethernet Parameters (command 32810).
void RunAddressAssignment(wxWindow* parent, DeviceServices& services, Project& project, UserPrompt& prompt,
                          std::function<void()> refreshTree);
