#pragma once

#include <wx/dialog.h>

#include "model/ProjectState.h"

class wxChoice;

// The gateway-model dialog of start-up and File > New. OK writes the chosen model
// into the given state; any other way out leaves it as it was.
class ModelChoiceDialog : public wxDialog {
public:
    static constexpr int IDD_MODEL_SELECT = 161;
    static constexpr int IDC_MODEL_LIST = 1030;
    static constexpr int IDC_CANCEL = 1032;

    ModelChoiceDialog(wxWindow* parent, ProjectState& state);

    wxChoice* ModelList() const { return m_list; }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    ProjectState& m_state;
    wxChoice* m_list = nullptr;
};
