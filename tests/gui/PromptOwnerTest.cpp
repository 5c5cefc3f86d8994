#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>

#include <functional>
#include <string>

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

// What a message box showed: its caption, the icon style it was given and whether a
// picture stands beside the text. The box runs, so that it builds its controls, and is
// answered once it is up.
class MessageLook : public wxModalDialogHook {
public:
    MessageLook() { Register(); }
    ~MessageLook() override { Unregister(); }
    std::string caption;
    long iconStyle = 0;
    bool picture = false;

protected:
    int Enter(wxDialog* dialog) override {
        // The generic box and the dialog it is built on both report the same entry.
        if (dialog == m_entered) return wxID_NONE;
        m_entered = dialog;
        caption = std::string(dialog->GetTitle().utf8_str());
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            iconStyle = box->GetMessageDialogStyle() & wxICON_MASK;
        wxTheApp->CallAfter([this, dialog] {
            for (wxWindow* child : dialog->GetChildren()) {
                auto* bitmap = dynamic_cast<wxStaticBitmap*>(child);
                if (bitmap && bitmap->GetBitmap().IsOk()) picture = true;
            }
            dialog->EndModal(wxID_OK);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { m_entered = nullptr; }

private:
    wxDialog* m_entered = nullptr;
};

// The desktop's own message dialog shows no icon at all: every box must carry its picture.
TEST(WxUserPromptLook, EveryBoxShowsItsIconAndCaption) {
    struct Case {
        const char* name;
        std::function<void(UserPrompt&)> ask;
        long icon;
        const char* caption;
    } cases[] = {
        {"message", [](UserPrompt& p) { p.MessageText("Data out of range"); }, wxICON_EXCLAMATION,
         "Brackwell"},
        {"question", [](UserPrompt& p) { p.Ask(0, "Continue?", PromptButtons::YesNo); }, wxICON_QUESTION,
         "Brackwell"},
        {"success", [](UserPrompt& p) { p.InformText("Saved successfully!"); }, wxICON_INFORMATION,
         "Brackwell"},
        {"protocol change", [](UserPrompt& p) { p.ConfirmCaptioned(485, 484); }, wxICON_EXCLAMATION,
         "Warning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WxUserPrompt prompt;
        MessageLook look;
        c.ask(prompt);
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.iconStyle, c.icon);
        EXPECT_TRUE(look.picture);
    }
}

}  // namespace
