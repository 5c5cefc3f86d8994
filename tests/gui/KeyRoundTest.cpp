#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GuiDriver.h"
#include "KeyWalk.h"
#include "WheelInput.h"
#include "app/AboutDialog.h"
#include "app/ModelChoiceDialog.h"
#include "app/SaveChangesDialog.h"
#include "editor/ui/CommandSelectDialog.h"
#include "editor/ui/ProjectView.h"
#include "editor/ui/UserCommandDialog.h"
#include "mapping/ui/BaseAddressEditor.h"
#include "mapping/ui/ConflictDialog.h"
#include "mapping/ui/ModuleConfigDialog.h"
#include "netservices/ui/AddressAssignDialog.h"
#include "netservices/ui/DeviceSelectDialog.h"
#include "netservices/ui/IoMonitorDialog.h"
#include "platform/ui/WxUserPrompt.h"
#include "res/CommandTable.h"
#include "sim/GatewaySim.h"
#include "transfer/ui/EthernetConfigDialog.h"
#include "transfer/ui/SerialSettingsDialog.h"

namespace {

using namespace std::chrono_literals;
using M = IoMonitorDialog;

// The windows of the program other than the main window, opened from the main window as the
// program starts, driven with the real keys and mouse under the window manager; message boxes
// are the real ones, answered with a key.
class KeyRoundTest : public ShellTest {
public:
    using ShellTest::Command;
    using ShellTest::devices;
    using ShellTest::deviceSearch;
    using ShellTest::dialogs;
    using ShellTest::project;
    using ShellTest::Services;
    using ShellTest::shell;

    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(gateway.Start());
        devices.timing.devicePort = gateway.Port();
        devices.timing.monitorRequestPause = 1ms;
        devices.timing.monitorSocketTimeout = 10s;
        devices.timing.searchTick = 10s;  // a search runs on unless a case shortens it
    }

    MainFrame* StartWithRealBoxes(const std::string& siteAddress = {}) {
        ShellServices services = Services();
        services.prompt = &boxes;
        services.siteAddress = siteAddress;
        return StartProgram(0, services);
    }

    // The next message box is answered with `key` once it has the keys, as a user does. The
    // generic box and the dialog it is built on both report its opening: two turns.
    void AnswerBoxWith(int key) {
        const DialogScript::Action answer = [this, key](wxDialog& box) {
            PumpUntil([&box] { return box.IsActive() || !box.IsModal(); }, 5s);
            if (!box.IsModal()) return;  // answered on the other turn
            auto* message = dynamic_cast<wxMessageDialogBase*>(&box);
            ASSERT_NE(message, nullptr) << "not a message box: " << box.GetTitle().utf8_str().data();
            boxTexts.push_back(std::string(message->GetMessage().utf8_str()));
            input.Key(key);
            if (PumpUntil([&box] { return !box.IsModal(); }, 2s)) return;
            ADD_FAILURE() << "the key did not answer the box";
            box.EndModal(wxID_ABORT);
        };
        dialogs.Then(answer);
        dialogs.Then(answer);
    }

    // Device Select of Debug: the simulated gateway is found and chosen.
    void ChooseTheGateway() { ChooseDeviceAt("127.0.0.1"); }

    size_t Writes() const {
        size_t writes = 0;
        for (const auto& request : gateway.Received())
            if (request.size() >= 16 && request[3] == 0xF0 && request[9] == 1) ++writes;
        return writes;
    }

    // Clicks into a field and types `text` there.
    void TypeInto(wxWindow& dialog, int id, const char* text) {
        wxWindow* field = dialog.FindWindow(id);
        input.Click(WindowPoint(field));
        ASSERT_TRUE(KeysShownIn(field));
        input.Type(text);
    }

    sim::GatewaySim gateway;
    WxUserPrompt boxes;
    std::vector<std::string> boxTexts;
    RealInput input;
};

// One window of the program: how it is opened, where the keys are as it opens, what the user
// does first (with where the keys must be then), and the controls Tab's round goes past.
struct WindowKeys {
    const char* name;
    std::function<void(KeyRoundTest&)> start;    // starts the program; scripts the windows before
    std::function<void(KeyRoundTest&)> command;  // opens the window
    std::function<void(KeyRoundTest&)> later;    // scripts the boxes the window shows by itself
    int dialogId;
    std::function<wxWindow*(wxDialog&)> opensOn;             // null: any control that shows it
    std::function<wxWindow*(KeyRoundTest&, wxDialog&)> act;  // null: nothing
    std::function<std::vector<wxWindow*>(wxDialog&)> round;
};

void PrintTo(const WindowKeys& w, std::ostream* out) {
    *out << w.name;
}

wxWindow* ControlOf(wxDialog& d, int id) {
    return d.FindWindow(id);
}

void StartShown(KeyRoundTest& t) {
    ASSERT_NE(t.StartWithRealBoxes(), nullptr);
}

void StartShowingSite(KeyRoundTest& t) {
    ASSERT_NE(t.StartWithRealBoxes("https://www.example.com/"), nullptr);
}

void StartForMonitor(KeyRoundTest& t) {
    StartShown(t);
    t.ChooseTheGateway();
}

// Device Select of Debug answered with `keys` from where the window leaves them once its search
// has ended with the simulated gateway listed: they log in to it.
std::function<void(KeyRoundTest&)> StartForMonitorByKeys(std::vector<int> keys) {
    return [keys](KeyRoundTest& t) {
        StartShown(t);
        t.devices.timing.searchTick = 5ms;
        t.deviceSearch.answering = {FoundGateway(9, "127.0.0.1")};
        t.dialogs.Then([&t, keys](wxDialog& d) {
            auto& select = dynamic_cast<DeviceSelectDialog&>(d);
            EXPECT_TRUE(PumpUntil([&] {
                return d.IsActive() && Label(select.SearchState()) == "Search completed" &&
                       select.List()->GetItemCount() == 1;
            })) << "the search never ended with the gateway listed";
            EXPECT_TRUE(KeysShownIn(select.List())) << "as the search has ended";
            for (int key : keys) t.input.Key(key);
            if (PumpUntil([&] { return !d.IsModal(); })) {
                EXPECT_EQ(t.project().m_Device.DeviceIpAddress, "127.0.0.1");
                return;
            }
            ADD_FAILURE() << "the keys did not log in";
            d.EndModal(wxID_CANCEL);
        });
    };
}

std::function<void(KeyRoundTest&)> Run(int id) {
    return [id](KeyRoundTest& t) { t.Command(id); };
}

void PressConfigurationButton(KeyRoundTest& t) {
    wxButton* button = t.shell->Frame()->View()->ConfigButton();
    ASSERT_TRUE(button->IsShownOnScreen());
    t.input.Click(WindowPoint(button));
}

// The start-up's gateway-model choice; cancelled, it ends the program.
void LaunchToModelChoice(KeyRoundTest& t) {
    ShellServices services = t.Services();
    services.prompt = &t.boxes;
    t.shell = std::make_unique<AppShell>(std::move(services));
    t.shell->SetProjectBuilder(BuildNewProject);
    EXPECT_FALSE(t.shell->Start({}));
}

void StartModified(KeyRoundTest& t) {
    StartShown(t);
    t.project().m_State.ConfigModified = true;
}

// A window that no command of the main window opens as it stands: built and shown as its
// opener would.
template <typename Make>
std::function<void(KeyRoundTest&)> Shown(Make make) {
    return [make](KeyRoundTest& t) { make(t)->ShowModal(); };
}

// The round of a window whose controls the toolkit orders: its OK and Cancel among them.
std::vector<wxWindow*> Buttons(wxDialog& d) {
    std::vector<wxWindow*> buttons;
    for (int id : {wxID_OK, wxID_CANCEL})
        if (wxWindow* button = d.FindWindow(id); button && button->IsShownOnScreen() && button->IsEnabled())
            buttons.push_back(button);
    return buttons;
}

std::vector<wxWindow*> ConflictRound(wxDialog& d) {
    auto& c = dynamic_cast<ConflictDialog&>(d);
    return {c.CommandList(), c.InputGrid(), c.OutputGrid()};
}

// The control that has the keys looks different once Tab has taken them away; Shift+Tab gives
// them back.
void ExpectLookWithoutKeys(KeyRoundTest& t, wxWindow* control) {
    ASSERT_TRUE(KeysShownIn(control));
    const ScreenBefore withKeys(control);
    t.input.Key(WXK_TAB);
    EXPECT_TRUE(PumpUntil([control] { return !IsWithin(KeysHolder(), control); }))
        << "Tab left the keys on " << Describe(control);
    EXPECT_EQ(withKeys.SameLook(control), "") << "once the keys left it";
    t.input.Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(KeysShownIn(control));
}

std::vector<wxWindow*> MonitorRound(wxDialog& d) {
    return {
        ControlOf(d, M::IDC_DATA_LIST),     ControlOf(d, M::IDC_POSITION_TEXT), ControlOf(d, M::IDC_POSITION),
        ControlOf(d, M::IDC_WRITE_ADDRESS), ControlOf(d, M::IDC_WRITE_DATA),    ControlOf(d, M::IDC_WRITE),
        ControlOf(d, M::IDC_SAVE_DATA),     ControlOf(d, M::IDC_START_MONITOR), ControlOf(d, M::IDC_EXIT)};
}

// A refused Write: its message answered with Return leaves the keys in the field at fault.
WindowKeys RefusedWrite(const char* name, const char* address, const char* data, int faultId) {
    return {name,
            StartForMonitor,
            Run(Cmd::Debug),
            nullptr,
            M::IDD_IO_MONITOR,
            nullptr,
            [address, data, faultId](KeyRoundTest& t, wxDialog& d) {
                t.TypeInto(d, M::IDC_WRITE_ADDRESS, address);
                t.TypeInto(d, M::IDC_WRITE_DATA, data);
                t.AnswerBoxWith(WXK_RETURN);
                t.input.Click(WindowPoint(ControlOf(d, M::IDC_WRITE)));
                EXPECT_TRUE(PumpUntil([&] { return t.boxTexts.size() == 1; }));
                EXPECT_EQ(t.Writes(), 0u);
                return ControlOf(d, faultId);
            },
            MonitorRound};
}

const WindowKeys kWindows[] = {
    // The command list has the keys; the grids show their cursor and let Tab go on.
    {"ConflictWindow", StartShown, Run(Cmd::ConflictDetection), nullptr,
     ConflictDialog::IDD_CONFLICT_DETECTION,
     [](wxDialog& d) -> wxWindow* { return dynamic_cast<ConflictDialog&>(d).CommandList(); }, nullptr,
     ConflictRound},
    {"ProfinetConfiguration", StartShown, PressConfigurationButton, nullptr,
     ModuleConfigDialog::IDD_PROFINET_CONFIG,
     [](wxDialog& d) -> wxWindow* { return dynamic_cast<ModuleConfigDialog&>(d).ModuleGrid(); }, nullptr,
     [](wxDialog& d) -> std::vector<wxWindow*> {
         auto& m = dynamic_cast<ModuleConfigDialog&>(d);
         return {m.ModuleGrid(), m.Tree()};
     }},
    // The box opens with the keys on Close; the logo is no stop.
    {"AboutBox", StartShown, Run(Cmd::AppAbout), nullptr, AboutDialog::IDD_ABOUTBOX,
     [](wxDialog& d) { return ControlOf(d, wxID_OK); }, nullptr,
     [](wxDialog& d) -> std::vector<wxWindow*> { return {ControlOf(d, wxID_OK)}; }},
    {"AboutBoxWithSite", StartShowingSite, Run(Cmd::AppAbout), nullptr, AboutDialog::IDD_ABOUTBOX,
     [](wxDialog& d) { return ControlOf(d, wxID_OK); }, nullptr,
     [](wxDialog& d) -> std::vector<wxWindow*> {
         return {ControlOf(d, AboutDialog::IDC_LINK), ControlOf(d, wxID_OK)};
     }},
    // While the search runs with nothing found, the empty list is no stop.
    {"DeviceListWhileSearching", StartShown, Run(Cmd::Debug), nullptr, DeviceSelectDialog::IDD_DEVICE_SELECT,
     nullptr, nullptr,
     [](wxDialog& d) -> std::vector<wxWindow*> {
         return {ControlOf(d, wxID_OK), ControlOf(d, wxID_CANCEL)};
     }},
    {"DeviceListWithARow", StartShown, Run(Cmd::Debug), nullptr, DeviceSelectDialog::IDD_DEVICE_SELECT,
     nullptr,
     [](KeyRoundTest& t, wxDialog& d) -> wxWindow* {
         t.deviceSearch.Find(FoundGateway(5));
         auto* list = dynamic_cast<DeviceSelectDialog&>(d).List();
         EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() == 1; }));
         // The keys were still on Login, where the window put them: the list takes them.
         return list;
     },
     [](wxDialog& d) -> std::vector<wxWindow*> {
         return {ControlOf(d, DeviceSelectDialog::IDC_DEVICE_LIST), ControlOf(d, wxID_OK),
                 ControlOf(d, wxID_CANCEL)};
     }},
    // Refresh pressed with Space gives up the keys while it searches: Login takes them.
    {"DeviceListRefreshedByKey",
     [](KeyRoundTest& t) {
         StartShown(t);
         t.devices.timing.searchTick = 5ms;
     },
     Run(Cmd::Debug),
     // Nothing found: the hint to search again, once.
     [](KeyRoundTest& t) { t.AnswerBoxWith(WXK_RETURN); }, DeviceSelectDialog::IDD_DEVICE_SELECT, nullptr,
     [](KeyRoundTest& t, wxDialog& d) -> wxWindow* {
         auto& select = dynamic_cast<DeviceSelectDialog&>(d);
         EXPECT_TRUE(
             PumpUntil([&] { return t.boxTexts.size() == 1 && select.RefreshButton()->IsEnabled(); }));
         EXPECT_TRUE(KeysShownIn(&d));
         for (int press = 0; press < 4 && KeysHolder() != select.RefreshButton(); ++press)
             t.input.Key(WXK_TAB);
         EXPECT_TRUE(KeysShownIn(select.RefreshButton()));
         t.input.Key(WXK_SPACE);
         EXPECT_TRUE(KeysShownIn(ControlOf(d, wxID_OK)));
         EXPECT_TRUE(PumpUntil([&] { return select.RefreshButton()->IsEnabled(); }));
         return ControlOf(d, wxID_OK);
     },
     [](wxDialog& d) -> std::vector<wxWindow*> {
         return {ControlOf(d, wxID_OK), ControlOf(d, DeviceSelectDialog::IDC_REFRESH),
                 ControlOf(d, wxID_CANCEL)};
     }},
    // The gateway chosen with Down and Return; the monitor opens with the keys on its data list,
    // which shows them. Write from the keyboard: after the write the keys stay on Write, and Space
    // writes again.
    {"IoMonitorAfterWrite", StartForMonitorByKeys({WXK_DOWN, WXK_RETURN}), Run(Cmd::Debug), nullptr,
     M::IDD_IO_MONITOR, [](wxDialog& d) { return ControlOf(d, M::IDC_DATA_LIST); },
     [](KeyRoundTest& t, wxDialog& d) -> wxWindow* {
         auto* list = dynamic_cast<wxListView*>(ControlOf(d, M::IDC_DATA_LIST));
         ExpectLookWithoutKeys(t, list);
         // Scrolled away from its cursor row while the keys are elsewhere, the list takes them
         // back on a row in sight.
         t.input.Key(WXK_TAB);
         EXPECT_TRUE(PumpUntil([list] { return !IsWithin(KeysHolder(), list); }));
         EXPECT_TRUE(WheelAt(WindowPoint(list), 5));
         EXPECT_TRUE(PumpUntil([list] { return list->GetTopItem() > 2; }));
         t.input.Key(WXK_TAB, wxMOD_SHIFT);
         EXPECT_TRUE(KeysShownIn(list)) << "after the list was scrolled";
         // A chosen row scrolled away comes back into sight as the list takes the keys, still chosen.
         t.TypeInto(d, M::IDC_POSITION_TEXT, "4100");
         t.input.Key(WXK_RETURN);
         EXPECT_TRUE(PumpUntil([list] { return list->GetFirstSelected() == 16; }));
         t.input.Key(WXK_TAB);
         EXPECT_TRUE(PumpUntil([list] { return !IsWithin(KeysHolder(), list); }));
         EXPECT_TRUE(WheelAt(WindowPoint(list), -10));
         EXPECT_TRUE(PumpUntil([list] { return list->GetTopItem() == 0; }));
         t.input.Key(WXK_TAB, wxMOD_SHIFT);
         EXPECT_TRUE(KeysShownIn(list)) << "after the chosen row was scrolled away";
         EXPECT_EQ(list->GetFirstSelected(), 16);
         t.TypeInto(d, M::IDC_WRITE_ADDRESS, "10");
         t.TypeInto(d, M::IDC_WRITE_DATA, "AA");
         t.input.Key(WXK_TAB);
         EXPECT_TRUE(KeysShownIn(ControlOf(d, M::IDC_WRITE)));
         t.input.Key(WXK_SPACE);
         EXPECT_TRUE(PumpUntil([&] { return t.Writes() == 1 && ControlOf(d, M::IDC_WRITE)->IsEnabled(); }));
         EXPECT_TRUE(KeysShownIn(ControlOf(d, M::IDC_WRITE)));
         t.input.Key(WXK_SPACE);
         EXPECT_TRUE(PumpUntil([&] { return t.Writes() == 2 && ControlOf(d, M::IDC_WRITE)->IsEnabled(); }))
             << "Space on Write wrote nothing";
         return ControlOf(d, M::IDC_WRITE);
     },
     MonitorRound},
    RefusedWrite("IoMonitorAfterARefusedAddress", "400", "AA", M::IDC_WRITE_ADDRESS),
    RefusedWrite("IoMonitorAfterRefusedData", "10", "ABC", M::IDC_WRITE_DATA),
    RefusedWrite("IoMonitorAfterDataPastTheArea", "3FF", "AA BB", M::IDC_WRITE_DATA),
    // The gateway chosen with Return. Save Data's question cancelled with Escape: the keys are
    // back on Save Data.
    {"IoMonitorAfterACancelledSaveData", StartForMonitorByKeys({WXK_RETURN}), Run(Cmd::Debug), nullptr,
     M::IDD_IO_MONITOR, nullptr,
     [](KeyRoundTest& t, wxDialog& d) -> wxWindow* {
         t.AnswerBoxWith(WXK_ESCAPE);
         t.input.Click(WindowPoint(ControlOf(d, M::IDC_SAVE_DATA)));
         EXPECT_TRUE(PumpUntil([&] { return t.boxTexts.size() == 1; }));
         EXPECT_EQ(t.project().m_Device.MonitorSaveAnswer, -1);
         return ControlOf(d, M::IDC_SAVE_DATA);
     },
     MonitorRound},
    // The other windows, as guards.
    {"ModelChoice", [](KeyRoundTest&) {}, LaunchToModelChoice, nullptr, ModelChoiceDialog::IDD_MODEL_SELECT,
     nullptr, nullptr, Buttons},
    {"ClosePrompt", StartModified, Run(Cmd::FileNew), nullptr, SaveChangesDialog::IDD_SAVE, nullptr, nullptr,
     Buttons},
    {"AddressAssignment", StartShown, Run(Cmd::AssignEthernetParams), nullptr,
     AddressAssignDialog::IDD_SET_IP_NAME, nullptr, nullptr, Buttons},
    {"BaseAddressEdit", StartShown, Shown([](KeyRoundTest& t) {
         return std::make_unique<BaseAddressEditor>(t.shell->Frame(), t.project(), t.boxes);
     }),
     nullptr, BaseAddressEditor::IDD_BASE_ADDRESS_EDIT, nullptr, nullptr, Buttons},
    {"EthernetConfig", StartShown, Shown([](KeyRoundTest& t) {
         return std::make_unique<EthernetConfigDialog>(t.shell->Frame(), t.project().m_Device);
     }),
     nullptr, EthernetConfigDialog::IDD_ETHERNET_CONFIG, nullptr, nullptr, Buttons},
    {"SerialSettings", StartShown, Shown([](KeyRoundTest& t) {
         return std::make_unique<SerialSettingsDialog>(nullptr, t.shell->Serial(),
                                                       t.project().m_State.BusType);
     }),
     nullptr, SerialSettingsDialog::IDD_SERIAL_CONFIG, nullptr, nullptr, Buttons},
    {"UserCommand", StartShown, Shown([](KeyRoundTest& t) {
         static bool tipShown = true;
         return std::make_unique<UserCommandDialog>(t.shell->Frame(), FrameBytes{}, "General Command1", 1,
                                                    tipShown);
     }),
     nullptr, 0, nullptr, nullptr, Buttons},
    {"CommandSelect", StartShown, Shown([](KeyRoundTest& t) {
         return std::make_unique<CommandSelectDialog>(t.shell->Frame(), [](int) {});
     }),
     nullptr, 0, nullptr, nullptr, Buttons},
};

class WindowKeyRound : public KeyRoundTest, public ::testing::WithParamInterface<WindowKeys> {};

// In each window the keys are on a control that shows them, as it opens and after what the user
// did; Tab and Shift+Tab go round all its controls and back, each stop showing the keys.
TEST_P(WindowKeyRound, GoesRoundEveryControlAndShowsWhereTheKeysAre) {
    const WindowKeys& w = GetParam();
    w.start(*this);
    bool checked = false;
    dialogs.Then([&](wxDialog& d) {
        checked = true;
        if (w.dialogId && d.GetId() != w.dialogId) {
            // Another window (a message box) is closed rather than driven as this one.
            ADD_FAILURE() << "\"" << d.GetTitle().utf8_str().data() << "\" opened instead";
            d.EndModal(wxID_CANCEL);
            return;
        }
        // The window manager activates the new window by itself.
        ASSERT_TRUE(PumpUntil([&] { return d.IsActive(); })) << "the dialog never became the active window";
        if (w.opensOn)
            EXPECT_TRUE(KeysShownIn(w.opensOn(d))) << "as the window opens";
        else
            EXPECT_EQ(KeysShown(), "") << "as the window opens";
        if (w.act) {
            wxWindow* after = w.act(*this, d);
            if (after)
                EXPECT_TRUE(KeysShownIn(after)) << "after the action";
            else
                EXPECT_EQ(KeysShown(), "") << "after the action";
        }
        ExpectKeyRound(input, w.round(d));
        d.EndModal(wxID_CANCEL);
    });
    if (w.later) w.later(*this);
    w.command(*this);
    EXPECT_TRUE(checked) << "the window never opened";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowKeyRound, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowKeys>& param) { return param.param.name; });

}  // namespace

namespace {

// Runs `work` on the window of `dialogId` once the window manager has made it active, then
// closes it.
void OnActiveDialog(KeyRoundTest& t, int dialogId, std::function<void(wxDialog&)> work, bool& ran) {
    t.dialogs.Then([dialogId, work, &ran](wxDialog& d) {
        ran = true;
        EXPECT_EQ(d.GetId(), dialogId);
        ASSERT_TRUE(PumpUntil([&] { return d.IsActive(); })) << "the dialog never became the active window";
        work(d);
        d.EndModal(wxID_CANCEL);
    });
}

// The module catalogue reached with Tab: Right opens an entry's sizes, Down goes to the first
// and Return adds it, as a double-click does.
TEST_F(KeyRoundTest, ReturnOnACatalogueEntryReachedByTabAddsTheModule) {
    StartShown(*this);
    bool ran = false;
    OnActiveDialog(
        *this, ModuleConfigDialog::IDD_PROFINET_CONFIG,
        [this](wxDialog& d) {
            auto& modules = dynamic_cast<ModuleConfigDialog&>(d);
            input.Key(WXK_TAB);
            ASSERT_TRUE(KeysShownIn(modules.Tree()));
            for (int key : {WXK_RIGHT, WXK_DOWN, WXK_RETURN}) input.Key(key);
            EXPECT_TRUE(PumpUntil([&] {
                return modules.ModuleGrid()->GetCellValue(3, 1) == "input+output-1byte";
            })) << "row 3 holds \""
                << modules.ModuleGrid()->GetCellValue(3, 1).utf8_str().data() << "\"";
            EXPECT_TRUE(KeysShownIn(modules.Tree()));
        },
        ran);
    PressConfigurationButton(*this);
    EXPECT_TRUE(ran);
    EXPECT_EQ(project().m_Modules.RowCount, 4);
}

// Space toggles the command under the list's cursor before and after the keys have been in the
// grids; Ctrl+Tab leaves a grid as Tab does.
TEST_F(KeyRoundTest, ConflictListTakesSpaceAgainAfterTheGrids) {
    StartShown(*this);
    bool ran = false;
    OnActiveDialog(
        *this, ConflictDialog::IDD_CONFLICT_DETECTION,
        [this](wxDialog& d) {
            auto& conflict = dynamic_cast<ConflictDialog&>(d);
            wxCheckListBox* list = conflict.CommandList();
            ASSERT_TRUE(KeysShownIn(list));
            ASSERT_TRUE(list->IsChecked(0));
            input.Key(WXK_SPACE);
            EXPECT_TRUE(PumpUntil([&] { return !list->IsChecked(0); })) << "Space toggled nothing";
            const std::pair<int, wxWindow*> steps[] = {{wxMOD_NONE, conflict.InputGrid()},
                                                       {wxMOD_CONTROL, conflict.OutputGrid()},
                                                       {wxMOD_CONTROL | wxMOD_SHIFT, conflict.InputGrid()},
                                                       {wxMOD_SHIFT, list}};
            for (const auto& [modifiers, next] : steps) {
                input.Key(WXK_TAB, modifiers);
                EXPECT_TRUE(KeysShownIn(next)) << "Tab with modifiers " << modifiers;
            }
            input.Key(WXK_SPACE);
            EXPECT_TRUE(PumpUntil([&] { return list->IsChecked(0); })) << "Space toggled nothing";
        },
        ran);
    Command(Cmd::ConflictDetection);
    EXPECT_TRUE(ran);
}

}  // namespace
