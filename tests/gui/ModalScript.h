#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <vector>

// Drives modal dialogs in a test: each dialog that opens is handed, once it runs its own
// event loop, to the next step of the script. A step must end its dialog.
class ModalScript : public wxModalDialogHook {
public:
    using Step = std::function<void(wxDialog*)>;

    explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps)) { Register(); }
    ~ModalScript() override { Unregister(); }

    int shown = 0;
    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override {
        titles.push_back(dialog->GetTitle());
        const size_t index = static_cast<size_t>(shown++);
        if (index >= m_steps.size()) {
            ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle().utf8_str().data();
            return wxID_CANCEL;  // not shown at all
        }
        Step step = m_steps[index];
        dialog->CallAfter([step, dialog] { step(dialog); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<Step> m_steps;
};

// Sends a button click as the user's click would.
inline void Click(wxWindow* parent, int id) {
    wxWindow* button = parent->FindWindow(id);
    if (!button) {
        ADD_FAILURE() << "no button " << id;
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}
