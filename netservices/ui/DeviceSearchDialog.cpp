/*
 * Shows the gateways that a DeviceSearch finds, in a list built by the shared search layout, whose
 * columns are widened to fit their titles. In direct mode the constructor lists the result as soon
 * as Start returns. Otherwise a timer calls OnTick every broadcastTick, and the progress bar
 * advances until a tick reports Found or Completed. Refresh runs the same path again. A row click
 * enables Login only when the search accepts that row.
 */
#include "netservices/ui/DeviceSearchDialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <numeric>

#include "netservices/ui/SearchDialogLayout.h"
#include "platform/ui/KeyRound.h"
#include "platform/ui/WxText.h"
#include "res/NetText.h"
#include "res/StringTable.h"

namespace {

// Titles are strings 448 to 453, in this order. The widths are pixels of a font whose
// characters are 6 pixels wide on average; they grow with ours.
constexpr int kColumnWidths[] = {43, 85, 125, 155, 75, 105};
// This is the average character width that the kColumnWidths pixel values assume; Scaled divides
// by it.
constexpr int kWidthsCharWidth = 6;
constexpr int kProgressRange = SearchDialogControls::kProgressRange;

}  // namespace

DeviceSearchDialog::DeviceSearchDialog(wxWindow* parent, DeviceState& device, const NetTiming& timing)
    : wxDialog(parent, IDD_DEVICE_SEARCH, "Device Search"),
      m_search(device, timing),
      m_timing(timing),
      m_timer(this, kTimerId) {
    std::vector<SearchDialogControls::Column> columns;
    // Title i is the string SearchColumnSerialNumber + i, so the titles depend on consecutive
    // string IDs.
    for (int i = 0; i < static_cast<int>(std::size(kColumnWidths)); ++i)
        columns.push_back(
            {ShownToWx(LoadString(NetText::SearchColumnSerialNumber + i)), Scaled(kColumnWidths[i])});
    // The list width is the sum of the columns: 43+85+125+155+75+105 = 588 pixels. With an 8-pixel
    // character width, Scaled gives 588*8/6 = 784.
    const int listWidth = Scaled(std::accumulate(std::begin(kColumnWidths), std::end(kColumnWidths), 0));
    const SearchDialogControls controls =
        BuildSearchDialog(*this, columns, wxSize(listWidth, FromDIP(220)), IDC_REFRESH,
                          {SearchDialogControls::kLogin, ShownToWx(LoadString(NetText::SearchInProgress))});
    m_list = controls.list;
    // This needs m_list to be set already. It also resizes the dialog and centres it again.
    FitColumnsToTitles();
    m_progress = controls.progress;
    m_state = controls.state;
    m_login = controls.login;
    m_refresh = controls.refresh;

    Bind(wxEVT_TIMER, &DeviceSearchDialog::OnTimer, this, kTimerId);
    Bind(wxEVT_BUTTON, &DeviceSearchDialog::OnRefresh, this, IDC_REFRESH);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &DeviceSearchDialog::OnItemSelected, this);

    m_login->Disable();
    EnableListWithRows(m_list);
    m_search.Start();
    // In direct mode no timer runs. The list is filled from what Start left in Found(), the state
    // reads complete, the bar is full, and Refresh is not disabled.
    if (m_search.Mode() == SearchMode::Direct) {
        FillList();
        ShowState(NetText::SearchIsComplete);
        m_progress->SetValue(kProgressRange);
        return;
    }
    // In broadcast mode Refresh stays disabled until SearchComplete, so a second search cannot
    // start over a running one.
    m_refresh->Disable();
    m_timer.Start(static_cast<int>(m_timing.broadcastTick.count()));
}

DeviceSearchDialog::~DeviceSearchDialog() {
    // Stopping the timer here means no tick event reaches a dialog whose members are being
    // destroyed.
    m_timer.Stop();
}

int DeviceSearchDialog::Scaled(int width) const {
    // The multiplication comes before the division, to keep integer precision. For example, 43 at
    // a 7-pixel character width gives 301/6 = 50.
    return width * GetCharWidth() / kWidthsCharWidth;
}

void DeviceSearchDialog::FitColumnsToTitles() {
    // A column keeps its own width unless its title needs more.
    int listWidth = 0;
    for (int column = 0; column < m_list->GetColumnCount(); ++column) {
        // The autosize with the header measures the title. Keeping the larger of the two widths
        // means a column never narrows below its own width.
        const int own = m_list->GetColumnWidth(column);
        m_list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        const int width = std::max(own, m_list->GetColumnWidth(column));
        m_list->SetColumnWidth(column, width);
        listWidth += width;
    }
    const wxSize client = m_list->GetClientSize();
    const wxSize border = m_list->GetSize() - client;
    // The minimum width adds the frame (the whole size minus the client size) and room for a
    // vertical scroll bar. It never goes below the list's existing minimum width.
    m_list->SetMinSize(
        wxSize(std::max(listWidth + border.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                        m_list->GetMinSize().x),
               m_list->GetMinSize().y));
    // SetSizeHints recomputes the dialog's minimum and current size from the widened list.
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void DeviceSearchDialog::ShowState(int textId) {
    m_state->SetLabel(ShownToWx(LoadString(textId)));
    // The new label may have a different width, so the sizer lays it out again.
    Layout();
}

void DeviceSearchDialog::FillList() {
    m_list->DeleteAllItems();
    for (const FoundDevice& device : m_search.Found()) {
        // Rows are appended in the order of Found(). Row i therefore stays entry i, the index that
        // OnItemSelected passes to OnClick.
        const long row = m_list->InsertItem(m_list->GetItemCount(), ToWx(device.serialNumber));
        const std::string* texts[] = {&device.model, &device.ip, &device.mac, &device.firmware,
                                      &device.state};
        // Column 0 already holds the serial number, so columns 1 to 5 take texts[0] to texts[4].
        for (int column = 1; column <= static_cast<int>(std::size(texts)); ++column)
            m_list->SetItem(row, column, ToWx(*texts[column - 1]));
    }
    EnableListWithRows(m_list);
}

void DeviceSearchDialog::SearchComplete() {
    m_timer.Stop();
    ShowState(NetText::SearchIsComplete);
    m_refresh->Enable();
}

void DeviceSearchDialog::OnTimer(wxTimerEvent&) {
    const DeviceSearch::Tick tick = m_search.OnTick();
    // An Idle tick changes nothing on screen.
    if (tick == DeviceSearch::Tick::Idle) return;
    if (tick == DeviceSearch::Tick::Completed) {
        SearchComplete();
        return;
    }
    // Each remaining tick advances the bar by kSearchProgressStep, capped at kProgressRange, so
    // extra ticks cannot overflow it.
    m_progress->SetValue(std::min(m_progress->GetValue() + kSearchProgressStep, kProgressRange));
    // A Found tick ends the search as Completed does, and also fills the bar and the list.
    // Completed leaves the list as it was.
    if (tick == DeviceSearch::Tick::Found) {
        SearchComplete();
        m_progress->SetValue(kProgressRange);
        FillList();
    }
}

void DeviceSearchDialog::OnRefresh(wxCommandEvent&) {
    // Refresh and the list give up the keys while the search runs: Cancel takes them.
    KeysKept keys(FindWindow(wxID_CANCEL));
    // In direct mode the list is only refilled from the current Found(); DeviceSearch::Refresh is
    // not called.
    if (m_search.Mode() == SearchMode::Direct) {
        FillList();
        return;
    }
    // In broadcast mode the list is cleared and the bar is zeroed. Login and Refresh are disabled
    // until the timer's ticks finish the search, as in the constructor.
    m_search.Refresh();
    ShowState(NetText::SearchInProgress);
    m_list->DeleteAllItems();
    EnableListWithRows(m_list);
    m_progress->SetValue(0);
    m_login->Disable();
    m_refresh->Disable();
    m_timer.Start(static_cast<int>(m_timing.broadcastTick.count()));
}

void DeviceSearchDialog::OnItemSelected(wxListEvent& event) {
    // A rejected click leaves Login as it was; it never disables it.
    if (m_search.OnClick(static_cast<int>(event.GetIndex()))) m_login->Enable();
}
