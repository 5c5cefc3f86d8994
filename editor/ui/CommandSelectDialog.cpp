/*
 * Fills a single-selection list with the names of kModbusChoices in table order and reports each
 * double-clicked row through the callback, without closing the dialog.
 */
#include "editor/ui/CommandSelectDialog.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

#include "editor/CommandEditing.h"
#include "platform/ui/WxText.h"
#include "res/StringTable.h"

CommandSelectDialog::CommandSelectDialog(wxWindow* parent, RowChosen onRowChosen)
    : wxDialog(parent, wxID_ANY, "Command Select"), m_onRowChosen(std::move(onRowChosen)) {
    wxArrayString names;
    // The list follows the table's order, so the row handed back indexes kModbusChoices.
    for (const auto& choice : kModbusChoices) names.Add(ShownToWx(LoadString(choice.nameId)));
    m_list = new wxListBox(this, IDC_COMMAND_LIST, wxDefaultPosition, wxSize(200, 200), names, wxLB_SINGLE);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    CentreOnParent();
    m_list->Bind(wxEVT_LISTBOX_DCLICK, &CommandSelectDialog::OnDoubleClick, this);
    // No buttons: the close box and Esc end the dialog.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        // The close box ends a modal run with wxID_CANCEL.
        if (IsModal()) EndModal(wxID_CANCEL);
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndModal(wxID_CANCEL);
        else
            event.Skip();
    });
}

void CommandSelectDialog::OnDoubleClick(wxCommandEvent&) {
    const int row = m_list->GetSelection();
    // With no selection or no callback, a double-click does nothing.
    if (row != wxNOT_FOUND && m_onRowChosen) m_onRowChosen(row);
}
