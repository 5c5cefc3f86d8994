/*
 * Builds the controls that the device search dialogs share and hands back pointers to them in a
 * SearchDialogControls. The dialog is their parent, so the dialog owns and deletes them. Columns
 * are inserted in the given order with centred text, and the list gets the key display of
 * ShowListKeys. The caller keeps the returned pointers to fill and update the controls later.
 */
#include "netservices/ui/SearchDialogLayout.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/ui/ListKeys.h"

SearchDialogControls BuildSearchDialog(wxDialog& dialog,
                                       const std::vector<SearchDialogControls::Column>& columns,
                                       wxSize listSize, int refreshId,
                                       const SearchDialogControls::Texts& texts) {
    SearchDialogControls c;
    c.list = new wxListView(&dialog, SearchDialogControls::IDC_DEVICE_LIST, wxDefaultPosition, listSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    for (std::size_t i = 0; i < columns.size(); ++i)
        c.list->InsertColumn(static_cast<long>(i), columns[i].title, wxLIST_FORMAT_CENTRE, columns[i].width);
    ShowListKeys(c.list);
    c.progress =
        new wxGauge(&dialog, SearchDialogControls::IDC_PROGRESS, SearchDialogControls::kProgressRange);
    c.state = new wxStaticText(&dialog, SearchDialogControls::IDC_SEARCH_STATE, texts.state);
    // Login and Cancel use the standard wxID_OK and wxID_CANCEL ids, which wxDialog treats as its
    // affirmative and escape buttons.
    c.login = new wxButton(&dialog, wxID_OK, texts.login);
    c.refresh = new wxButton(&dialog, refreshId, "Refresh");
    auto* cancel = new wxButton(&dialog, wxID_CANCEL, "Cancel");

    auto* status = new wxBoxSizer(wxHORIZONTAL);
    status->Add(c.progress, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    status->Add(c.state, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The stretch spacer pushes Login, Refresh and Cancel to the right edge.
    buttons->AddStretchSpacer();
    for (wxButton* button : {c.login, c.refresh, cancel}) buttons->Add(button, 0, wxLEFT, 8);
    auto* all = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 with wxEXPAND gives the list all the extra height and width when the dialog
    // grows; beside the state text, the progress bar takes whatever width its row leaves.
    all->Add(c.list, 1, wxEXPAND | wxALL, 10);
    all->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    all->Add(buttons, 0, wxEXPAND | wxALL, 10);
    // SetSizerAndFit sizes the dialog to the laid-out minimum, so listSize largely decides the
    // dialog's starting size.
    dialog.SetSizerAndFit(all);
    dialog.CentreOnParent();
    return c;
}

void EnableListWithRows(wxListView* list) {
    list->Enable(list->GetItemCount() > 0);
}
