#pragma once

#include <wx/dialog.h>

#include <functional>

// The close prompt. "Yes(&Y)" runs the given save, which asks for a file and writes it: the
// prompt ends with wxID_YES once saved and with wxID_CANCEL when the file dialog was
// cancelled, and stays open after a failed save so that the user can choose again.
// "NO(&N)" ends it with wxID_OK (go on without saving), "Cancel" with wxID_CANCEL (stay).
class SaveChangesDialog : public wxDialog {
public:
    static constexpr int IDD_SAVE = 173;

    enum class SaveOutcome { Saved, Cancelled, Failed };
    using SaveAction = std::function<SaveOutcome()>;

    SaveChangesDialog(wxWindow* parent, SaveAction save);

private:
    void OnYes(wxCommandEvent& event);

    SaveAction m_save;
};
