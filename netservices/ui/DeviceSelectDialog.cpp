#include "netservices/ui/DeviceSelectDialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "netservices/DeviceInformation.h"
#include "netservices/ui/DeviceInfoDialog.h"
#include "netservices/ui/SearchDialogLayout.h"
#include "platform/ui/KeyRound.h"
#include "platform/ui/WindowTree.h"
#include "platform/ui/WxText.h"
#include "res/NetText.h"
#include "res/StringTable.h"

namespace {

struct Column {
    int title;
    int width;
};
constexpr Column kColumns[] = {{NetText::ColumnIpAddress, 120},
                               {NetText::ColumnMacAddress, 150},
                               {NetText::ColumnDeviceName, 120},
                               {NetText::ColumnDefaultGateway, 120},
                               {NetText::ColumnSubnetMask, 120}};
constexpr int kProgressRange = SearchDialogControls::kProgressRange;

}  // namespace

DeviceSelectDialog::DeviceSelectDialog(wxWindow* parent, DeviceServices& services, DeviceState& device,
                                       UserPrompt& prompt, Modes modes)
    : wxDialog(parent, IDD_DEVICE_SELECT, "Device Select"),
      m_services(services),
      m_device(device),
      m_prompt(prompt),
      m_selection(services.search, device, prompt),
      m_timer(this, kTimerId) {
    m_selection.m_bForOperation = modes.forOperation;
    m_selection.m_bShowDeviceInfo = modes.forOperation && modes.showDeviceInfo;

    std::vector<SearchDialogControls::Column> columns;
    for (const Column& column : kColumns)
        columns.push_back({ShownToWx(LoadString(column.title)), column.width});
    const SearchDialogControls controls =
        BuildSearchDialog(*this, columns, FromDIP(wxSize(640, 260)), IDC_REFRESH,
                          {m_selection.m_bShowDeviceInfo ? ShownToWx(LoadString(NetText::View))
                                                         : wxString(SearchDialogControls::kLogin),
                           ShownToWx(LoadString(NetText::Searching))});
    m_list = controls.list;
    m_progress = controls.progress;
    m_state = controls.state;
    m_refresh = controls.refresh;
    m_login = controls.login;
    m_login->SetDefault();
    FitSearchState();

    Bind(wxEVT_TIMER, &DeviceSelectDialog::OnTimer, this, kTimerId);
    Bind(wxEVT_BUTTON, &DeviceSelectDialog::OnRefresh, this, IDC_REFRESH);
    Bind(wxEVT_BUTTON, &DeviceSelectDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &DeviceSelectDialog::OnCancel, this, wxID_CANCEL);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &DeviceSelectDialog::OnItemSelected, this);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &DeviceSelectDialog::OnItemDeselected, this);
    m_list->Bind(wxEVT_LIST_KEY_DOWN, &DeviceSelectDialog::OnListKey, this);
    Bind(wxEVT_CHILD_FOCUS, &DeviceSelectDialog::OnChildFocus, this);

    StartSearch(false);
}

DeviceSelectDialog::~DeviceSelectDialog() {
    m_timer.Stop();
    // Every capture has ended before the window goes: none can report a row to it.
    m_selection.OnCancel();
}

void DeviceSelectDialog::StartSearch(bool refresh) {
    m_list->DeleteAllItems();
    EnableListWithRows(m_list);
    m_progress->SetValue(0);
    m_state->SetLabel(ShownToWx(LoadString(NetText::Searching)));
    // Capture threads never touch the window: they ask the window's own thread to add the rows.
    auto onRows = [this] { CallAfter(&DeviceSelectDialog::AddFoundRows); };
    const bool started = refresh ? m_selection.Refresh(onRows) : m_selection.StartSearch(onRows);
    if (started) {
        // The empty list takes no keys and Refresh is disabled: the keys are on Login, as the
        // dialog opens and after Refresh.
        m_refresh->Disable();
        m_keysOnLoginAsPut = true;
        m_timer.Start(static_cast<int>(m_services.timing.searchTick.count()));
    } else {
        // Nothing to wait for: the search is over at once and can be tried again.
        m_state->SetLabel(ShownToWx(LoadString(NetText::SearchCompleted)));
        m_refresh->Enable();
    }
}

void DeviceSelectDialog::AddFoundRows() {
    // Row i of the list is entry i of the table; rows come in order whatever thread found them.
    for (const DcpDevice& device : m_selection.Table().From(m_list->GetItemCount())) {
        const long row = m_list->InsertItem(m_list->GetItemCount(), ToWx(device.ip));
        m_list->SetItem(row, 1, ToWx(device.MacText()));
        m_list->SetItem(row, 2, ToWx(device.stationName));
        m_list->SetItem(row, 3, ToWx(device.gateway));
        m_list->SetItem(row, 4, ToWx(device.mask));
    }
    EnableListWithRows(m_list);
    if (m_list->GetItemCount() == 0) return;
    // The keyboard starts from the first row.
    if (m_list->GetFocusedItem() < 0) m_list->Focus(0);
    // So that Return and the arrows act on a device at once, as the list shows its cursor row;
    // keys the user moved stay where they are.
    if (m_keysOnLoginAsPut) m_list->SetFocus();
}

void DeviceSelectDialog::OnChildFocus(wxChildFocusEvent& event) {
    event.Skip();
    if (!IsWithin(event.GetWindow(), m_login)) m_keysOnLoginAsPut = false;
}

void DeviceSelectDialog::OnTimer(wxTimerEvent&) {
    const DeviceSelection::Tick tick = m_selection.OnTick([this] { SearchCompleted(); });
    if (tick == DeviceSelection::Tick::Progress)
        m_progress->SetValue(m_progress->GetValue() + kSearchProgressStep);
}

void DeviceSelectDialog::SearchCompleted() {
    m_timer.Stop();
    AddFoundRows();
    m_state->SetLabel(ShownToWx(LoadString(NetText::SearchCompleted)));
    m_refresh->Enable();
}

void DeviceSelectDialog::OnRefresh(wxCommandEvent&) {
    // Refresh and the list give up the keys while the search runs: Login, the default, takes them.
    KeysKept keys(FindWindow(wxID_OK));
    StartSearch(true);
}

void DeviceSelectDialog::OnItemSelected(wxListEvent& event) {
    m_selection.OnClick(static_cast<int>(event.GetIndex()));
}

void DeviceSelectDialog::OnItemDeselected(wxListEvent&) {
    // A click on the empty area below the rows leaves no row selected.
    if (m_list->GetFirstSelected() < 0) m_selection.OnClick(-1);
}

void DeviceSelectDialog::OnListKey(wxListEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // The list would take Enter for itself; it acts on the row the cursor shows and
            // presses the default button.
            ChooseCursorRow();
            EmulateButtonClickIfPresent(wxID_OK);
            return;
        case WXK_SPACE:
        case WXK_NUMPAD_SPACE:
            ChooseCursorRow();
            return;
        case WXK_UP:
        case WXK_DOWN:
        case WXK_NUMPAD_UP:
        case WXK_NUMPAD_DOWN:
            // The first arrow chooses the cursor row; then the list moves the choice.
            if (m_list->GetFirstSelected() < 0) {
                ChooseCursorRow();
                return;
            }
            event.Skip();
            return;
        default:
            event.Skip();
            return;
    }
}

void DeviceSelectDialog::ChooseCursorRow() {
    if (m_list->GetFirstSelected() >= 0) return;
    const long focused = m_list->GetFocusedItem();
    const long row = focused >= 0 ? focused : 0;
    if (row >= m_list->GetItemCount()) return;
    m_list->Select(row);
    m_list->Focus(row);
}

void DeviceSelectDialog::FitSearchState() {
    int width = 0;
    for (int text : {NetText::Searching, NetText::SearchCompleted}) {
        m_state->SetLabel(ShownToWx(LoadString(text)));
        width = std::max(width, m_state->GetBestSize().x);
    }
    m_state->SetLabel(ShownToWx(LoadString(NetText::Searching)));
    m_state->SetMinSize(wxSize(width, -1));
    Layout();
}

void DeviceSelectDialog::OnOK(wxCommandEvent&) {
    if (!m_selection.CheckLogin()) return;
    if (m_selection.m_bShowDeviceInfo && !ShowDeviceInformation()) return;
    if (!m_selection.m_bForOperation && m_choose) {
        const auto chosen = m_selection.Table().At(m_device.ClickedDeviceIndex);
        if (!chosen || !m_choose(*chosen)) return;
    }
    m_timer.Stop();
    EndModal(wxID_OK);
}

void DeviceSelectDialog::OnCancel(wxCommandEvent&) {
    m_selection.OnCancel();
    m_timer.Stop();
    EndModal(wxID_CANCEL);
}

bool DeviceSelectDialog::ShowDeviceInformation() {
    const DeviceQuery query(m_services.timing);
    std::optional<bool> plcConnected;
    {
        wxBusyCursor busy;
        plcConnected = ConfirmDeviceInformation(query, m_device, m_prompt);
    }
    if (!plcConnected) return false;
    StationRename rename(m_services.raw, m_selection.Table(), m_prompt, m_services.timing);
    DeviceInformation info;
    {
        wxBusyCursor busy;
        info = GatherDeviceInformation(*plcConnected, query, rename, m_device);
    }
    DeviceInfoDialog dialog(this, info);
    dialog.ShowModal();
    return true;
}

void RunViewDeviceInformation(wxWindow* parent, DeviceServices& services, DeviceState& device,
                              UserPrompt& prompt) {
    DeviceSelectDialog dialog(parent, services, device, prompt, {true, true});
    dialog.ShowModal();
}
