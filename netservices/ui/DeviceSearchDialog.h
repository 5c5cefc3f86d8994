#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "model/DeviceState.h"
#include "netservices/DeviceSearch.h"
#include "netservices/NetTiming.h"
#include "netservices/ui/SearchDialogLayout.h"

class wxButton;
class wxGauge;
class wxListEvent;
class wxListView;
class wxStaticText;

// "Device Search": the gateways that answer the UDP device query, one row each with
// serial number, model, addresses, firmware and remote-configuration state. It asks by
// broadcast while the progress bar counts the ticks, or, with DirectQueryMode, the one
// gateway at DeviceIpAddress. Clicking a row makes it the target; Login closes.
class DeviceSearchDialog : public wxDialog {
public:
    static constexpr int IDD_DEVICE_SEARCH = 188;
    static constexpr int IDC_DEVICE_LIST = SearchDialogControls::IDC_DEVICE_LIST;
    static constexpr int IDC_PROGRESS = SearchDialogControls::IDC_PROGRESS;
    static constexpr int IDC_SEARCH_STATE = SearchDialogControls::IDC_SEARCH_STATE;
    static constexpr int IDC_REFRESH = 1045;
    static constexpr int kTimerId = 1;

    // The search starts as the dialog opens.
    DeviceSearchDialog(wxWindow* parent, DeviceState& device, const NetTiming& timing);
    ~DeviceSearchDialog() override;

    wxListView* List() const { return m_list; }
    wxGauge* Progress() const { return m_progress; }
    wxStaticText* SearchState() const { return m_state; }
    wxButton* LoginButton() const { return m_login; }
    wxButton* RefreshButton() const { return m_refresh; }
    const DeviceSearch& Search() const { return m_search; }

private:
    void FillList();
    void ShowState(int textId);
    // A column width of the list, in pixels of our font.
    int Scaled(int width) const;
    // Widens columns whose titles would be cut off, and the list and dialog with them.
    void FitColumnsToTitles();
    void SearchComplete();
    void OnTimer(wxTimerEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnItemSelected(wxListEvent& event);

    DeviceSearch m_search;
    NetTiming m_timing;
    wxTimer m_timer;
    wxListView* m_list = nullptr;
    wxGauge* m_progress = nullptr;
    wxStaticText* m_state = nullptr;
    wxButton* m_login = nullptr;
    wxButton* m_refresh = nullptr;
};
