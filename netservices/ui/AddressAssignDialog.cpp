#include "netservices/ui/AddressAssignDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include "netservices/ui/DeviceSelectDialog.h"
#include "platform/ui/WxText.h"
#include "res/NetText.h"
#include "res/StringTable.h"

namespace {

// "255.255.255.255"
constexpr int kAddressLength = 15;

wxString Trimmed(const wxTextCtrl* field) {
    wxString text = field->GetValue();
    return text.Trim(true).Trim(false);
}

}  // namespace

AddressAssignDialog::AddressAssignDialog(wxWindow* parent, DeviceServices& services, Project& project,
                                         UserPrompt& prompt, std::function<void()> refreshTree)
    : wxDialog(parent, IDD_SET_IP_NAME, "IP Address and Device Name Setting"),
      m_services(services),
      m_project(project),
      m_prompt(prompt),
      m_refreshTree(std::move(refreshTree)),
      m_assignment(services.raw, prompt, services.timing) {
    const wxSize fieldSize = FromDIP(wxSize(160, -1));
    m_mac = new wxTextCtrl(this, IDC_TARGET_MAC, wxEmptyString, wxDefaultPosition, fieldSize, wxTE_READONLY);
    auto* browse = new wxButton(this, IDC_BROWSE, "Browse");
    browse->SetToolTip(ShownToWx(LoadString(NetText::TipBrowse)));

    // Addresses take digits and dots only; the assignment reads them strictly.
    wxTextValidator address(wxFILTER_INCLUDE_CHAR_LIST);
    address.SetCharIncludes("0123456789.");
    auto addressField = [&](int id) {
        auto* field = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, fieldSize, 0, address);
        field->SetMaxLength(kAddressLength);
        return field;
    };
    m_ip = addressField(IDC_IP_ADDRESS);
    m_mask = addressField(IDC_SUBNET_MASK);
    m_gateway = addressField(IDC_DEFAULT_GATEWAY);
    m_name = new wxTextCtrl(this, IDC_DEVICE_NAME, wxEmptyString, wxDefaultPosition, fieldSize);
    m_assignParameters = new wxButton(this, IDC_ASSIGN_PARAMETERS, "Assign ethernet parameters");
    m_assignParameters->SetToolTip(ShownToWx(LoadString(NetText::TipAssignParameters)));
    m_assignName = new wxButton(this, IDC_ASSIGN_NAME, "Assigned name");
    m_assignName->SetToolTip(ShownToWx(LoadString(NetText::TipAssignName)));
    // Nothing shows the two halves of the assignment; OK runs both.
    m_assignParameters->Hide();
    m_assignName->Hide();

    auto* grid = new wxFlexGridSizer(3, wxSize(10, 8));
    grid->AddGrowableCol(1);
    const struct {
        const char* label;
        wxWindow* field;
        wxWindow* beside;
    } rows[] = {{"Target MAC Address", m_mac, browse},
                {"IP Address", m_ip, nullptr},
                {"Subnet Mask", m_mask, nullptr},
                {"Default Gateway", m_gateway, nullptr},
                {"Device Name", m_name, nullptr}};
    for (const auto& row : rows) {
        grid->Add(new wxStaticText(this, wxID_STATIC, row.label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row.field, 1, wxEXPAND);
        if (row.beside)
            grid->Add(row.beside);
        else
            grid->AddSpacer(0);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_assignParameters);
    buttons->Add(m_assignName, 0, wxLEFT, 8);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();  // Enter in any field, the device name included, presses OK
    buttons->Add(ok);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 8);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(grid, 1, wxEXPAND | wxALL, 12);
    all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(all);
    CentreOnParent();

    // The values wait for a device.
    EnableValues(false);

    Bind(wxEVT_BUTTON, &AddressAssignDialog::OnBrowse, this, IDC_BROWSE);
    Bind(wxEVT_BUTTON, &AddressAssignDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &AddressAssignDialog::OnAssignParameters, this, IDC_ASSIGN_PARAMETERS);
    Bind(wxEVT_BUTTON, &AddressAssignDialog::OnAssignName, this, IDC_ASSIGN_NAME);
    m_name->Bind(wxEVT_KILL_FOCUS, &AddressAssignDialog::OnLeaveName, this);
}

AddressAssignDialog::~AddressAssignDialog() {
    // The name field loses the focus while the base class destroys it: nothing is left then.
    m_name->Unbind(wxEVT_KILL_FOCUS, &AddressAssignDialog::OnLeaveName, this);
}

wxTextCtrl* AddressAssignDialog::Field(int id) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

void AddressAssignDialog::EnableValues(bool enable) {
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{m_ip, m_mask, m_gateway, m_name, m_assignParameters, m_assignName})
        window->Enable(enable);
}

AssignmentFields AddressAssignDialog::ReadFields() const {
    return {FromWx(Trimmed(m_ip)), FromWx(Trimmed(m_mask)), FromWx(Trimmed(m_gateway)),
            FromWx(m_name->GetValue())};
}

void AddressAssignDialog::ShowFields(const AssignmentFields& fields) {
    m_ip->ChangeValue(ToWx(fields.ip));
    m_mask->ChangeValue(ToWx(fields.mask));
    m_gateway->ChangeValue(ToWx(fields.gateway));
    m_name->ChangeValue(ToWx(fields.name));
}

void AddressAssignDialog::OnBrowse(wxCommandEvent&) {
    DeviceSelectDialog select(this, m_services, m_project.m_Device, m_prompt, {false, false});
    select.SetChooser([this](const DcpDevice& device) { return TakeDevice(device); });
    select.ShowModal();
}

bool AddressAssignDialog::TakeDevice(const DcpDevice& device) {
    AssignmentFields fields;
    if (!m_assignment.TakeDevice(device, m_project, fields)) return false;
    m_mac->ChangeValue(ToWx(device.MacText()));
    ShowFields(fields);
    EnableValues(true);
    if (m_refreshTree) m_refreshTree();
    return true;
}

void AddressAssignDialog::RunAssignment(Step step) {
    AssignmentFields fields = ReadFields();
    AddressAssignment::Result result;
    {
        wxBusyCursor busy;
        result = (m_assignment.*step)(fields, m_project);
    }
    // The address actually used, and the tree once the project took it.
    m_ip->ChangeValue(ToWx(fields.ip));
    if (result.ipSent && m_refreshTree) m_refreshTree();
}

void AddressAssignDialog::OnOK(wxCommandEvent&) {
    // A click on OK left the name field first: that check comes before OK's own.
    if (m_nameLeft) {
        m_nameLeft = false;
        if (!NameWaits() && !m_assignment.OnLeaveName(FromWx(m_name->GetValue()))) return;
    }
    // The dialog stays open: only Cancel closes it.
    RunAssignment(&AddressAssignment::OnOK);
}

void AddressAssignDialog::OnAssignParameters(wxCommandEvent&) {
    RunAssignment(&AddressAssignment::AssignIpParameters);
}

void AddressAssignDialog::OnAssignName(wxCommandEvent&) {
    wxBusyCursor busy;
    m_assignment.AssignStationName(ReadFields());
}

void AddressAssignDialog::OnLeaveName(wxFocusEvent& event) {
    event.Skip();
    if (NameWaits()) return;
    // wxGTK does not say where the focus goes: look once it has moved.
    m_nameLeft = true;
    CallAfter(&AddressAssignDialog::CheckLeftName);
}

bool AddressAssignDialog::NameWaits() const {
    // Not while the dialog closes, and not for a field that waits for a device.
    return IsBeingDeleted() || !IsShown() || !m_name->IsEnabled();
}

void AddressAssignDialog::CheckLeftName() {
    if (!m_nameLeft || NameWaits()) return;
    m_nameLeft = false;
    // A focus that went out of the dialog (a message box, another program) has not left
    // the field, and Cancel closes the dialog without a word about the name.
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || focus == m_name || !IsActive() || wxGetTopLevelParent(focus) != this) return;
    if (focus->GetId() == wxID_CANCEL) return;
    m_assignment.OnLeaveName(FromWx(m_name->GetValue()));
}

void RunAddressAssignment(wxWindow* parent, DeviceServices& services, Project& project, UserPrompt& prompt,
                          std::function<void()> refreshTree) {
    AddressAssignDialog dialog(parent, services, project, prompt, std::move(refreshTree));
    dialog.ShowModal();
}
