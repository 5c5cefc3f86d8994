#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>

#include "model/DeviceState.h"
#include "netservices/DeviceSelection.h"
#include "netservices/DeviceServices.h"
#include "netservices/ui/SearchDialogLayout.h"
#include "platform/UserPrompt.h"

class wxButton;
class wxChildFocusEvent;
class wxGauge;
class wxListEvent;
class wxListView;
class wxStaticText;

// "Device Select": the gateways that a DCP search finds, one row each, while a progress
// bar counts the search's six ticks. Login makes the clicked device the target of the
// calling command; with the device-information mode the button reads "View" and shows
// the device's identity instead. From the keyboard, the arrow keys and Space choose a
// row, and Enter chooses the cursor row and presses Login, the default button. The first
// rows found take the keys from Login while they are still where the dialog put them.
class DeviceSelectDialog : public wxDialog {
public:
    static constexpr int IDD_DEVICE_SELECT = 1112;
    static constexpr int IDC_DEVICE_LIST = SearchDialogControls::IDC_DEVICE_LIST;
    static constexpr int IDC_PROGRESS = SearchDialogControls::IDC_PROGRESS;
    static constexpr int IDC_SEARCH_STATE = SearchDialogControls::IDC_SEARCH_STATE;
    static constexpr int IDC_REFRESH = 1105;
    static constexpr int kTimerId = 1;

    struct Modes {
        bool forOperation = false;
        bool showDeviceInfo = false;  // only together with forOperation
    };

    // The search starts as the dialog opens.
    DeviceSelectDialog(wxWindow* parent, DeviceServices& services, DeviceState& device, UserPrompt& prompt,
                       Modes modes);
    ~DeviceSelectDialog() override;

    // Without forOperation: Login hands the clicked device to the opening dialog, and
    // closes only when `choose` returns true.
    void SetChooser(std::function<bool(const DcpDevice&)> choose) { m_choose = std::move(choose); }

    wxListView* List() const { return m_list; }
    wxGauge* Progress() const { return m_progress; }
    wxStaticText* SearchState() const { return m_state; }
    wxButton* RefreshButton() const { return m_refresh; }
    const DeviceSelection& Selection() const { return m_selection; }

private:
    void StartSearch(bool refresh);
    void AddFoundRows();
    void OnTimer(wxTimerEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnListKey(wxListEvent& event);
    // The row under the list's cursor becomes the chosen one, unless a row is chosen.
    void ChooseCursorRow();
    void OnChildFocus(wxChildFocusEvent& event);
    // Makes the search state wide enough for its longest text, so no text is cut off.
    void FitSearchState();
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void SearchCompleted();
    // The device-information mode's step after a row was chosen; false when the user
    // answered No and the dialog stays open.
    bool ShowDeviceInformation();

    DeviceServices& m_services;
    DeviceState& m_device;
    UserPrompt& m_prompt;
    std::function<bool(const DcpDevice&)> m_choose;
    DeviceSelection m_selection;
    wxTimer m_timer;
    wxListView* m_list = nullptr;
    wxGauge* m_progress = nullptr;
    wxStaticText* m_state = nullptr;
    wxButton* m_login = nullptr;
    wxButton* m_refresh = nullptr;
    // The keys are on Login, where the search put them, and the user has not moved them.
    bool m_keysOnLoginAsPut = false;
};

// View Device Information (command 32811): Device Select in its device-information mode.
void RunViewDeviceInformation(wxWindow* parent, DeviceServices& services, DeviceState& device,
                              UserPrompt& prompt);
