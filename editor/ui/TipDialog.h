#pragma once

#include <wx/dialog.h>

class wxCheckBox;

// The hint after the Command Parameters dialog: "Double click to edit command.", with a
// check box that turns the hint off for the rest of the run.
class TipDialog : public wxDialog {
public:
    enum { IDC_DO_NOT_PROMPT = 1043 };

    TipDialog(wxWindow* parent, bool& tipSuppressed);

private:
    void OnOK(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    bool& m_tipSuppressed;
    wxCheckBox* m_doNotPrompt;
    wxWindow* m_cancel;
};

// Shows the hint unless it is turned off.
void ShowEditTip(wxWindow* parent, bool& tipSuppressed);
