#pragma once

#include <wx/dialog.h>

#include <functional>

class wxListBox;

// "Command Select": the Modbus functions a command can have. Every double-click on a row
// hands the row (0 to 7, see kModbusChoices) to the caller; the dialog stays open until its
// close box or Esc.
class CommandSelectDialog : public wxDialog {
public:
    enum { IDC_COMMAND_LIST = 1002 };
    using RowChosen = std::function<void(int row)>;

    CommandSelectDialog(wxWindow* parent, RowChosen onRowChosen);

    wxListBox* List() const { return m_list; }

private:
    void OnDoubleClick(wxCommandEvent& event);

    RowChosen m_onRowChosen;
    wxListBox* m_list;
};
