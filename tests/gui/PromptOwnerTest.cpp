#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>

#include "platform/ui/WxUserPrompt.h"

namespace {

// Records the parent of the message box and answers it without showing it.
class MessageParent : public wxModalDialogHook {
public:
    MessageParent() { Register(); }
    ~MessageParent() override { Unregister(); }
    wxWindow* parent = nullptr;

protected:
    int Enter(wxDialog* dialog) override {
        parent = dialog->GetParent();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// A message raised while a modal dialog runs (a module limit, "Invalid Row Value") must
// stay above that dialog, not go behind it with the main window.
TEST(PromptOwner, MessageInsideAModalDialogBelongsToTheDialog) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    WxUserPrompt prompt(frame);
    EXPECT_EQ(PromptOwner(frame), frame);
    {
        wxDialog dialog(frame, wxID_ANY, "modal");
        wxWindow* owner = nullptr;
        wxWindow* messageParent = nullptr;
        dialog.CallAfter([&] {
            owner = PromptOwner(frame);
            MessageParent hook;
            prompt.MessageText("limit");
            messageParent = hook.parent;
            dialog.EndModal(wxID_OK);
        });
        dialog.ShowModal();
        EXPECT_EQ(owner, &dialog);
        EXPECT_EQ(messageParent, &dialog);
    }
    EXPECT_EQ(PromptOwner(frame), frame);
    frame->Destroy();
}

}  // namespace
