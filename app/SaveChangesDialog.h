#pragma once

#include <wx/dialog.h>

// The close prompt. ShowModal returns wxID_YES (save first), wxID_OK for
// "NO(&N)" (go on without saving) or wxID_CANCEL (stay).
class SaveChangesDialog : public wxDialog {
public:
    static constexpr int IDD_SAVE = 173;

    explicit SaveChangesDialog(wxWindow* parent);
};
