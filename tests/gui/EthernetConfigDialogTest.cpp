/*
 * Checks the Ethernet Config dialog against the DeviceState it edits: the Service Function box
 * switches the address control and the direct-query flag, the address fields keep only an address,
 * and OK or Cancel decide which target the device keeps. Tick and TypeAddress drive the controls
 * directly instead of through real input. A script queued with dialogs.Then answers the modal
 * dialog once ShowModal opens it, so each script must be queued before that call. The last test
 * starts the shell to check the command's routing and calls its handler directly.
 */
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "GuiDriver.h"
#include "platform/ui/IpAddressCtrl.h"
#include "res/CommandTable.h"
#include "transfer/ui/EthernetConfigDialog.h"

namespace {

// SetValue alone raises no checkbox event, so the event is built and processed by hand. Only that
// event makes the dialog enable the address and change DirectQueryMode.
void Tick(EthernetConfigDialog& dialog, bool ticked) {
    dialog.ServiceFunction()->SetValue(ticked);
    wxCommandEvent click(wxEVT_CHECKBOX, EthernetConfigDialog::IDC_SERVICE_FUNCTION);
    click.SetEventObject(dialog.ServiceFunction());
    click.SetInt(ticked ? 1 : 0);
    dialog.ServiceFunction()->GetEventHandler()->ProcessEvent(click);
}

// Types each field's text as the keyboard would put it there.
void TypeAddress(IpAddressCtrl& control, std::initializer_list<const char*> fields) {
    // Fields fill from index 0 in list order; a shorter list leaves the remaining fields as they
    // were.
    int i = 0;
    for (const char* text : fields) control.Field(i++)->SetValue(text);
}

class EthernetConfigTest : public ShellTest {};

TEST_F(EthernetConfigTest, OpensTickedAndTheBoxSwitchesTheAddress) {
    DeviceState device;
    EthernetConfigDialog dialog(nullptr, device);
    EXPECT_EQ(dialog.GetTitle(), "Ethernet Config");
    EXPECT_TRUE(dialog.ServiceFunction()->IsChecked());
    EXPECT_EQ(dialog.ServiceFunction()->GetLabel(), "Service Function");
    EXPECT_FALSE(dialog.Address()->IsEnabled());
    Tick(dialog, false);
    EXPECT_TRUE(dialog.Address()->IsEnabled());
    EXPECT_TRUE(device.DirectQueryMode);
    Tick(dialog, true);
    EXPECT_FALSE(dialog.Address()->IsEnabled());
    EXPECT_FALSE(device.DirectQueryMode);
}

TEST_F(EthernetConfigTest, AddressFieldsHoldOnlyAnAddress) {
    DeviceState device;
    EthernetConfigDialog dialog(nullptr, device);
    IpAddressCtrl& address = *dialog.Address();
    EXPECT_EQ(address.GetAddress(), "");
    // "300" is expected back as "255" and "1a6" as "16", and the empty last field reads as 0,
    // giving 255.16.0.0.
    TypeAddress(address, {"300", "1a6", "0", ""});
    EXPECT_EQ(address.Field(0)->GetValue(), "255");
    EXPECT_EQ(address.Field(1)->GetValue(), "16");
    EXPECT_EQ(address.GetAddress(), "255.16.0.0");
}

// The three edge cases, each from a target chosen earlier in Device Select.
TEST_F(EthernetConfigTest, OkAndCancelSetTheTarget) {
    // The box state, the four typed fields, the button clicked, and the address and direct-query
    // flag the device must hold afterwards.
    struct Case {
        const char* name;
        bool ticked;
        std::initializer_list<const char*> typed;
        int button;
        const char* address;
        bool direct;
    };
    const Case cases[] = {
        {"OK ticked leaves no target", true, {"192", "168", "0", "20"}, wxID_OK, "", false},
        {"OK with 0.0.0.0 stores it but broadcasts", false, {"0", "0", "0", "0"}, wxID_OK, "0.0.0.0", false},
        {"Cancel empties the target", false, {"192", "168", "0", "20"}, wxID_CANCEL, "", false},
        {"OK with an address queries it", false, {"192", "168", "0", "20"}, wxID_OK, "192.168.0.20", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceState device;
        // Each case starts from a stored address, so an expected empty address shows that the
        // dialog cleared it.
        device.DeviceIpAddress = "10.77.0.2";
        // Queued before ShowModal, which runs it once the dialog is shown; capturing c by
        // reference is sound because it runs within this iteration.
        dialogs.Then([&](wxDialog& d) {
            auto& shown = dynamic_cast<EthernetConfigDialog&>(d);
            Tick(shown, c.ticked);
            TypeAddress(*shown.Address(), c.typed);
            DialogScript::Click(c.button)(d);
        });
        EthernetConfigDialog dialog(nullptr, device);
        EXPECT_EQ(dialog.ShowModal(), c.button);
        EXPECT_EQ(device.DeviceIpAddress, c.address);
        EXPECT_EQ(device.DirectQueryMode, c.direct);
    }
}

TEST_F(EthernetConfigTest, CommandIsRoutedToTheViewButStaysDisabled) {
    ASSERT_NE(Start(), nullptr);
    CommandRouter& router = shell->Frame()->Router();
    EXPECT_EQ(router.HandlerOwner(Cmd::EthernetConfig), CommandOwner::View);
    EXPECT_FALSE(router.IsEnabled(Cmd::EthernetConfig));
    EXPECT_FALSE(router.Dispatch(Cmd::EthernetConfig));
    // The model choice made at start is the only dialog shown, so the refused dispatch opened
    // nothing.
    EXPECT_EQ(dialogs.shown.size(), 1u);  // the model choice only

    // Its handler opens the dialog all the same; the result is ignored.
    project().m_Device.DeviceIpAddress = "10.77.0.2";
    dialogs.Then([](wxDialog& d) {
        auto& shown = dynamic_cast<EthernetConfigDialog&>(d);
        Tick(shown, false);
        TypeAddress(*shown.Address(), {"10", "77", "0", "3"});
        DialogScript::Click(wxID_OK)(d);
    });
    // Called directly, past the router that refuses the disabled command; the typed address and
    // direct mode still reach the project.
    shell->Frame()->OnEthernetConfig();
    EXPECT_EQ(dialogs.shown.back().title, "Ethernet Config");
    EXPECT_EQ(project().m_Device.DeviceIpAddress, "10.77.0.3");
    EXPECT_TRUE(project().m_Device.DirectQueryMode);
}

}  // namespace
