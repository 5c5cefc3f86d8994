/*
 * Checks that pressing the real Enter key in each of the device information dialog's four text
 * fields ends the modal dialog with OK. Each field gets a fresh dialog. If Enter has not closed it
 * within two seconds, the script cancels it so the test fails instead of hanging.
 */
#include <wx/textctrl.h>

#include "GuiDriver.h"
#include "netservices/ui/DeviceInfoDialog.h"

namespace {

using D = DeviceInfoDialog;

TEST(DeviceInfoDialog, EnterInAnyFieldPressesOk) {
    const DeviceInformation info{"gw-5", "2.0", "192.168.0.5", "02-42-52-4B-00-05"};
    RealInput input;
    for (int field : {D::IDC_DEVICE_NAME, D::IDC_PRODUCT_VERSION, D::IDC_DEVICE_IP, D::IDC_DEVICE_MAC}) {
        SCOPED_TRACE(field);
        D dialog(nullptr, info);
        DialogScript script;
        bool closedByEnter = false;
        script.Then([&](wxDialog& d) {
            ASSERT_TRUE(input.Front(&d));
            ASSERT_TRUE(input.Focus(d.FindWindow(field)));
            input.Key(WXK_RETURN);
            closedByEnter = PumpUntil([&] { return !d.IsModal(); }, std::chrono::seconds(2));
            if (!closedByEnter) d.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_TRUE(closedByEnter);
    }
}

}  // namespace
