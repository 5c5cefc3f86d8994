/*
 * Drives the node editor's dialogs inside the test process: the user frame dialog, the hint that
 * can follow it, and the command picker. The helpers find controls by id and act on them as a user
 * would. They send the same check box and radio events a click sends, and they move the real
 * keyboard focus through RealInput so that an edit's check runs when it loses focus. Modal dialogs
 * are answered by DialogScript actions queued with Then before the call that shows them. The
 * actions run in order on the dialogs as they open, and script.shown lists the dialogs that
 * appeared.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

#include "GuiDriver.h"
#include "editor/ui/CommandSelectDialog.h"
#include "editor/ui/TipDialog.h"
#include "editor/ui/UserCommandDialog.h"
#include "platform/ui/WxText.h"
#include "res/StringTable.h"

namespace {

// Looks a control up by id among the dialog's windows. A missing control, or one of another type,
// gives null and a recorded failure that names the id.
template <class T>
T* Control(wxWindow* dialog, int id) {
    auto* window = dynamic_cast<T*>(dialog->FindWindow(id));
    EXPECT_NE(window, nullptr) << "control " << id;
    return window;
}

std::string Text(wxWindow* dialog, int id) {
    return FromWx(Control<wxTextCtrl>(dialog, id)->GetValue());
}

// wxCheckBox::SetValue sends no event, so the flip is followed by the wxEVT_CHECKBOX a click would
// send, with the new state in the event's int, for the dialog's handlers to enable or disable the
// partner controls.
void Toggle(wxWindow* dialog, int id) {
    auto* box = Control<wxCheckBox>(dialog, id);
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(box->GetValue());
    box->ProcessWindowEvent(event);
}

// Like Toggle for a radio button: it is selected silently, then wxEVT_RADIOBUTTON is sent so that
// the dialog's handlers react to the new unit.
void Choose(wxWindow* dialog, int id) {
    auto* radio = Control<wxRadioButton>(dialog, id);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    radio->ProcessWindowEvent(event);
}

// The focus moves into control `id` of the active dialog, as a click or Tab moves it.
void Focus(RealInput& input, wxDialog* dialog, int id) {
    ASSERT_TRUE(input.Focus(dialog->FindWindow(id))) << "control " << id;
}

// Typing into an edit as a user does: it gets the focus, takes the text, and the focus
// moves on to OK.
void Type(RealInput& input, wxDialog* dialog, int id, const char* text) {
    Focus(input, dialog, id);
    // ChangeValue sets the text without a wxEVT_TEXT, so the dialog sees no typing at all, only
    // the focus arriving and leaving.
    Control<wxTextCtrl>(dialog, id)->ChangeValue(text);
    // Moving the focus away to OK is what makes the edit run its check and correct itself.
    Focus(input, dialog, wxID_OK);
}

// Short aliases for the two id sets: the request and response halves of the dialog have the same
// fields under different ids.
const auto& Req = UserCommandDialog::kRequestIds;
const auto& Resp = UserCommandDialog::kResponseIds;

void Click(wxDialog* dialog, int id) {
    // Builds the script's click action and applies it at once to the dialog already in hand.
    DialogScript::Click(id)(*dialog);
}

// Runs a step on the dialog that opens next.
DialogScript::Action Step(std::function<void(wxDialog*)> step) {
    // The step is captured by value, so the action keeps its own copy. The reference the script
    // passes becomes the pointer the helpers take.
    return [step](wxDialog& dialog) { step(&dialog); };
}

// The hint after the dialog: answer it with OK, checking "Do not prompt this message" or not.
DialogScript::Action AnswerTip(bool doNotPrompt) {
    // The hint's title is checked so that a different dialog opening here fails. The box is set
    // directly, without an event, before OK.
    return Step([doNotPrompt](wxDialog* tip) {
        EXPECT_EQ(tip->GetTitle(), "Dialog");
        Control<wxCheckBox>(tip, TipDialog::IDC_DO_NOT_PROMPT)->SetValue(doNotPrompt);
        Click(tip, wxID_OK);
    });
}

}  // namespace

TEST(UserCommandDialog, AllZeroRecordOpensWithEveryBoxOff) {
    bool tipSuppressed = false;
    // An all-zero record opens with every section off. Each edit is disabled, yet holds its
    // default text: address 0000, bytes 0010, bits 0016, offset 0, tail "0d 0a". Each check list
    // holds three choices and shows "CRC Check".
    UserCommandDialog dialog(nullptr, FrameBytes{}, "Node-1 Command-1", 1, tipSuppressed);
    EXPECT_EQ(dialog.GetTitle(), "Node-1 Command-1");
    // Both halves are checked alike, since they share one layout.
    for (const auto* ids : {&Req, &Resp}) {
        for (int box : {ids->headerBox, ids->dataBox, ids->constantBox, ids->checkBox, ids->tailBox})
            EXPECT_FALSE(Control<wxCheckBox>(&dialog, box)->GetValue()) << box;
        for (int edit :
             {ids->header, ids->address, ids->bytes, ids->bits, ids->offset, ids->constant, ids->tail})
            EXPECT_FALSE(dialog.FindWindow(edit)->IsEnabled()) << edit;
        EXPECT_EQ(Text(&dialog, ids->address), "0000");
        EXPECT_TRUE(Control<wxRadioButton>(&dialog, ids->unitBytes)->GetValue());
        // The unit buttons start on bytes but stay disabled while the data box is off.
        EXPECT_FALSE(dialog.FindWindow(ids->unitBytes)->IsEnabled());
        EXPECT_EQ(Text(&dialog, ids->bytes), "0010");
        EXPECT_EQ(Text(&dialog, ids->bits), "0016");
        EXPECT_EQ(Text(&dialog, ids->offset), "0");
        EXPECT_EQ(Text(&dialog, ids->tail), "0d 0a");
        auto* list = Control<wxOwnerDrawnComboBox>(&dialog, ids->checkList);
        EXPECT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetString(list->GetSelection()), "CRC Check");
        EXPECT_FALSE(list->IsEnabled());
    }
    // The tip line stays empty until a control takes the focus.
    EXPECT_EQ(Control<wxStaticText>(&dialog, UserCommandDialog::IDC_TIP)->GetLabel(), "");
}

TEST(UserCommandDialog, BoxesAndUnitsEnableTheirPartners) {
    bool tipSuppressed = false;
    UserCommandDialog dialog(nullptr, FrameBytes{}, "", 1, tipSuppressed);
    // A box enables only its own half's partners: the request header box leaves the response
    // header disabled.
    Toggle(&dialog, Req.headerBox);
    EXPECT_TRUE(dialog.FindWindow(Req.header)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(Resp.header)->IsEnabled());
    Toggle(&dialog, Resp.checkBox);
    EXPECT_TRUE(dialog.FindWindow(Resp.checkList)->IsEnabled());

    // With the data box on, the unit decides which size edit is live. Bytes enables the byte count
    // and not the bits; choosing bits swaps them and also enables the bit offset.
    Toggle(&dialog, Req.dataBox);
    EXPECT_TRUE(dialog.FindWindow(Req.address)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(Req.bytes)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(Req.bits)->IsEnabled());
    Choose(&dialog, Req.unitBits);
    EXPECT_FALSE(dialog.FindWindow(Req.bytes)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(Req.bits)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(Req.offset)->IsEnabled());
    EXPECT_TRUE(Control<wxRadioButton>(&dialog, Resp.unitBytes)->GetValue());  // its own group

    // Turning the data box off disables the whole block, the unit buttons too, whichever unit is
    // chosen.
    Toggle(&dialog, Req.dataBox);
    for (int id : {Req.address, Req.unitBytes, Req.unitBits, Req.bytes, Req.bits, Req.offset})
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(Text(&dialog, Req.bits), "0016");  // a disabled edit keeps its text
}

TEST(UserCommandDialog, FocusShowsTipsAndLeavingAnEditCorrectsIt) {
    RealInput input;
    bool tipSuppressed = false;
    UserCommandDialog dialog(nullptr, FrameBytes{}, "", 1, tipSuppressed);
    // Shown, so that the real focus can move between its controls and the tip line follows the
    // focused control.
    dialog.Show();
    auto* tip = Control<wxStaticText>(&dialog, UserCommandDialog::IDC_TIP);
    // Every field on, the response counting bits, so that each can take the focus.
    for (const auto* ids : {&Req, &Resp})
        for (int box : {ids->headerBox, ids->dataBox, ids->constantBox, ids->checkBox, ids->tailBox})
            Toggle(&dialog, box);
    // Bits make the response's bit count and offset enabled, so they too can take the focus.
    Choose(&dialog, Resp.unitBits);
    const struct {
        int id;
        int tipId;
    } tips[] = {{Req.header, 293},   {Resp.address, 294},   {Req.bytes, 295}, {Resp.bits, 295},
                {Req.constant, 296}, {Resp.checkList, 297}, {Req.tail, 298},  {Resp.offset, 292}};
    for (const auto& t : tips) {
        Focus(input, &dialog, t.id);
        // The tip wraps at blanks to fit its box.
        wxString shown = tip->GetLabel();
        shown.Replace("\n", " ");
        EXPECT_EQ(FromWx(shown), LoadString(t.tipId)) << t.id;
    }

    // Leaving an edit checks and normalises it. "3f0" is padded to "03f0". "0400" already starts
    // past 0x3ff, and "11" bytes from 0x3f0 would end at 0x400, so both are refused and the last
    // good text comes back.
    Type(input, &dialog, Req.address, "3f0");
    EXPECT_EQ(Text(&dialog, Req.address), "03f0");
    Type(input, &dialog, Req.address, "0400");
    EXPECT_EQ(Text(&dialog, Req.address), "03f0");
    Type(input, &dialog, Req.bytes, "11");
    EXPECT_EQ(Text(&dialog, Req.bytes), "0010");
    // A refused entry restores the edit's previous text: "0000" here, an empty constant and the
    // default tail below.
    Type(input, &dialog, Resp.address, "4000");
    EXPECT_EQ(Text(&dialog, Resp.address), "0000");
    Type(input, &dialog, Req.constant, "01 3 ");
    EXPECT_EQ(Text(&dialog, Req.constant), "");
    Type(input, &dialog, Req.tail, "0");
    EXPECT_EQ(Text(&dialog, Req.tail), "0d 0a");
}

TEST(UserCommandDialog, EnterValidatesAndMovesToOkWithoutClosing) {
    RealInput input;
    bool tipSuppressed = true;
    // With the hint suppressed, only the editor opens.
    UserCommandDialog dialog(nullptr, FrameBytes{}, "", 1, tipSuppressed);
    bool stillOpen = false;
    bool onOk = false;
    std::string offset;
    DialogScript script;
    // The dialog is modal, so the checks run inside the step while ShowModal waits. The results
    // are copied out and asserted after it returns.
    script.Then(Step([&](wxDialog* d) {
        Toggle(d, Req.dataBox);
        Choose(d, Req.unitBits);
        Focus(input, d, Req.offset);
        Control<wxTextCtrl>(d, Req.offset)->ChangeValue("8");
        // Enter in the offset edit refuses 8, puts back 0 and sends the focus to OK, without
        // ending the modal loop.
        input.Key(WXK_RETURN);
        stillOpen = d->IsModal();
        onOk = HasFocus(d->FindWindow(wxID_OK));
        offset = Text(d, Req.offset);
        // On OK itself Enter still only checks: the space bar presses it.
        input.Key(WXK_RETURN);
        stillOpen = stillOpen && d->IsModal();
        // Cancel ends the loop, so ShowModal returns wxID_CANCEL.
        Click(d, wxID_CANCEL);
    }));
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(onOk);
    EXPECT_EQ(offset, "0");
}

TEST(UserCommandDialog, OkPacksTheTypedFrame) {
    RealInput input;
    bool tipSuppressed = false;
    DialogScript script;
    // EditUserFrame shows the editor modally and, because tipSuppressed is false, the hint after
    // it. The two queued steps answer them in that order.
    script.Then(Step([&input](wxDialog* d) {
        Toggle(d, Req.headerBox);
        Type(input, d, Req.header, "01 03");
        Toggle(d, Req.dataBox);
        Type(input, d, Req.address, "4000");
        // The tail box on its own brings the default tail "0d 0a" into the frame without typing.
        Toggle(d, Req.tailBox);
        // Typed but never left: OK still checks it.
        Control<wxTextCtrl>(d, Resp.address)->ChangeValue("4000");
        Click(d, wxID_OK);
    }));
    script.Then(AnswerTip(false));
    // A value means OK was taken, and the record is returned packed from the dialog's fields.
    const std::optional<FrameBytes> edited =
        EditUserFrame(nullptr, FrameBytes{}, "Node-1 Command-1", 1, tipSuppressed);
    ASSERT_TRUE(edited);
    // Byte 2 carries the number passed as the fourth argument, 1 here. The typed header 01 03 sits
    // at bytes 5 and 6, and the default tail 0d 0a at 30 and 31 after a 2 at byte 29. Every byte
    // not set here stays zero.
    FrameBytes expected{};
    const std::uint8_t head[] = {0x17, 0x3C, 1, 0, 2, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0x40, 0, 1, 0, 0x10, 0};
    std::copy(std::begin(head), std::end(head), expected.begin());
    expected[29] = 2;
    expected[30] = 0x0d;
    expected[31] = 0x0a;
    expected[62] = 0xC4;
    EXPECT_EQ(*edited, expected);
    // Two dialogs were shown, the editor and the hint. Leaving the hint's box unticked keeps
    // tipSuppressed false.
    EXPECT_EQ(script.shown.size(), 2u);
    EXPECT_FALSE(tipSuppressed);
}

TEST(UserCommandDialog, DataBlockPastTheAreaEndIsNeverStored) {
    RealInput input;
    // Suppressed, so each call shows only the editor.
    bool tipSuppressed = true;
    {
        // 16 bytes at 0x3f0 fit; moving their start to 0x3ff would run past 0x3ff.
        DialogScript script;
        std::string address;
        script.Then(Step([&](wxDialog* d) {
            Toggle(d, Req.dataBox);
            Type(input, d, Req.address, "03f0");
            Type(input, d, Req.bytes, "0010");
            // 0x3ff with 0x10 bytes would end at 0x40e, past the area, so the address goes back to
            // 03f0 while the count stays 0x10.
            Type(input, d, Req.address, "03ff");
            address = Text(d, Req.address);
            Click(d, wxID_OK);
        }));
        const std::optional<FrameBytes> edited = EditUserFrame(nullptr, FrameBytes{}, "", 1, tipSuppressed);
        EXPECT_EQ(address, "03f0");
        ASSERT_TRUE(edited);
        // The stored address 03f0 is in bytes 13 and 14, the byte count 0x10 in byte 17.
        EXPECT_EQ((*edited)[13], 0x03);
        EXPECT_EQ((*edited)[14], 0xF0);
        EXPECT_EQ((*edited)[15], 1);
        EXPECT_EQ((*edited)[17], 0x10);
    }
    {
        // One byte at 0x3ff fits; switched to bits, the 0x16 bits need three bytes: OK refuses
        // and points at the address.
        FrameBytes record{};
        record[13] = 0x03;
        record[14] = 0xFF;
        record[15] = 1;
        record[17] = 1;
        DialogScript script;
        bool stillOpen = false;
        std::string tip;
        script.Then(Step([&](wxDialog* d) {
            // 0x16 is 22 bits, three bytes from offset 0, so the block would cover 0x3ff to 0x401.
            Choose(d, Req.unitBits);
            Click(d, wxID_OK);
            // The refusal leaves the dialog modal, and the tip shows the address hint, string 294,
            // as when the address has the focus.
            stillOpen = d->IsModal();
            tip = FromWx(Control<wxStaticText>(d, UserCommandDialog::IDC_TIP)->GetLabel());
            Click(d, wxID_CANCEL);
        }));
        // Cancel after the refusal returns no record.
        EXPECT_FALSE(EditUserFrame(nullptr, record, "", 1, tipSuppressed));
        EXPECT_TRUE(stillOpen);
        std::replace(tip.begin(), tip.end(), '\n', ' ');  // the static wraps its text
        EXPECT_EQ(tip, LoadString(294));
    }
}

TEST(UserCommandDialog, CancelKeepsTheRecordAndTheHintCanBeTurnedOff) {
    bool tipSuppressed = false;
    FrameBytes record{};
    record[4] = 1;
    record[5] = 0x7E;
    {
        DialogScript script;
        // Cancel, then the hint with its box ticked: no record comes back, and tipSuppressed is
        // set.
        script.Then(DialogScript::Click(wxID_CANCEL));
        script.Then(AnswerTip(true));
        EXPECT_FALSE(EditUserFrame(nullptr, record, "", 2, tipSuppressed));
        EXPECT_EQ(script.shown.size(), 2u);
    }
    EXPECT_TRUE(tipSuppressed);
    {
        // Neither OK nor Cancel shows the hint again in this run.
        DialogScript script;
        // The first call's OK returns the record unchanged except byte 2, now the 2 passed in. The
        // second call's Cancel returns none. No hint opens, so two dialogs appear over both calls.
        script.Then(DialogScript::Click(wxID_OK));
        script.Then(DialogScript::Click(wxID_CANCEL));
        auto edited = EditUserFrame(nullptr, record, "", 2, tipSuppressed);
        ASSERT_TRUE(edited);
        EXPECT_EQ((*edited)[4], 1);
        EXPECT_EQ((*edited)[5], 0x7E);
        EXPECT_EQ((*edited)[2], 2);
        EXPECT_FALSE(EditUserFrame(nullptr, record, "", 2, tipSuppressed));
        EXPECT_EQ(script.shown.size(), 2u);
    }
}

TEST(TipDialog, EnterPressesOkAlsoOnTheCheckBox) {
    RealInput input;
    // Where the focus is when Enter comes, and whether the space bar ticked the box before.
    const struct {
        const char* name;
        int focus;
        bool ticked;
        int result;
        bool suppressed;
    } cases[] = {
        {"check box", TipDialog::IDC_DO_NOT_PROMPT, false, wxID_OK, false},
        {"ticked check box", TipDialog::IDC_DO_NOT_PROMPT, true, wxID_OK, true},
        {"OK", wxID_OK, false, wxID_OK, false},
        {"Cancel", wxID_CANCEL, true, wxID_CANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool tipSuppressed = false;
        TipDialog tip(nullptr, tipSuppressed);
        DialogScript script;
        bool closedByEnter = false;
        script.Then(Step([&](wxDialog* d) {
            Focus(input, d, TipDialog::IDC_DO_NOT_PROMPT);
            // Space on the focused box ticks it through the real keyboard, as a user does.
            if (c.ticked) input.Key(WXK_SPACE);
            EXPECT_EQ(Control<wxCheckBox>(d, TipDialog::IDC_DO_NOT_PROMPT)->GetValue(), c.ticked);
            Focus(input, d, c.focus);
            input.Key(WXK_RETURN);
            // Enter should close the dialog by itself. Failing that, it is ended with wxID_ABORT
            // after two seconds, so ShowModal returns and the result check fails instead of
            // hanging.
            closedByEnter = PumpUntil([d] { return !d->IsModal(); }, std::chrono::seconds(2));
            if (!closedByEnter) d->EndModal(wxID_ABORT);
        }));
        EXPECT_EQ(tip.ShowModal(), c.result);
        EXPECT_TRUE(closedByEnter);
        // Enter on the box presses OK without toggling it. tipSuppressed is set only when OK
        // closes a ticked box, so the ticked Cancel case leaves it false.
        EXPECT_EQ(Control<wxCheckBox>(&tip, TipDialog::IDC_DO_NOT_PROMPT)->GetValue(), c.ticked);
        EXPECT_EQ(tipSuppressed, c.suppressed);
    }
}

TEST(CommandSelectDialog, EachDoubleClickHandsOverItsRowAndStaysOpen) {
    std::vector<int> rows;
    // The callback receives each double-clicked row. The dialog never closes on it.
    CommandSelectDialog dialog(nullptr, [&](int row) { rows.push_back(row); });
    EXPECT_EQ(dialog.GetTitle(), "Command Select");
    DialogScript script;
    script.Then(Step([&](wxDialog* d) {
        auto* list = Control<wxListBox>(d, CommandSelectDialog::IDC_COMMAND_LIST);
        EXPECT_EQ(list->GetCount(), 8u);
        EXPECT_EQ(list->GetString(6), "15 Force Multiple Coils");
        for (int row : {4, 7}) {
            list->SetSelection(row);
            // The double-click is built as the list box sends it, with the row in the event's int,
            // and handled before ProcessWindowEvent returns.
            wxCommandEvent click(wxEVT_LISTBOX_DCLICK, CommandSelectDialog::IDC_COMMAND_LIST);
            click.SetEventObject(list);
            click.SetInt(row);
            list->ProcessWindowEvent(click);
            EXPECT_TRUE(d->IsModal());
        }
        // A wxDialog's default close handling ends it as Cancel, which ShowModal then returns.
        d->Close();
    }));
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(rows, (std::vector<int>{4, 7}));
}
