#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxButton;
class wxDialog;
class wxGauge;
class wxListView;
class wxStaticText;

// The controls that Device Select and Device Search share: the device list, the progress
// bar with the search's state beside it, and Login, Refresh and Cancel below them.
struct SearchDialogControls {
    wxListView* list = nullptr;
    wxGauge* progress = nullptr;
    wxStaticText* state = nullptr;
    wxButton* login = nullptr;
    wxButton* refresh = nullptr;

    static constexpr int IDC_DEVICE_LIST = 2001;
    static constexpr int IDC_PROGRESS = 1015;
    static constexpr int IDC_SEARCH_STATE = 1046;
    static constexpr int kProgressRange = 100;
    // The OK button's usual caption.
    static constexpr const char* kLogin = "Login";

    struct Column {
        wxString title;
        int width;
    };
    struct Texts {
        wxString login;
        wxString state;
    };
};

// Makes the controls in `dialog` (centred columns, grid lines, one row selected at a time, the
// cursor row framed while the list has the keys) and lays them out.
SearchDialogControls BuildSearchDialog(wxDialog& dialog,
                                       const std::vector<SearchDialogControls::Column>& columns,
                                       wxSize listSize, int refreshId,
                                       const SearchDialogControls::Texts& texts);

// The device list takes the keys only while it has rows: an empty list shows no focus.
void EnableListWithRows(wxListView* list);
