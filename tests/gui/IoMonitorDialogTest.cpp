/*
 * Tests the I/O monitor dialog against a simulated gateway on the loopback address. The fixture
 * points the device services at the gateway's port and gives the dialog a fake ticker, so a poll
 * starts only when a test calls Fire. The read runs on a worker, so tests pump events until
 * PollRunning turns false before they check the list. The helpers send the command event a click
 * would, or set field text without events, so the dialog reads a field only when its button is
 * handled. The local time is fixed so that the saved file's header is known, and the last test
 * reaches the monitor through the main window's Debug command.
 */
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "GuiDriver.h"
#include "netservices/IoMonitorText.h"
#include "netservices/ui/IoMonitorDialog.h"
#include "res/CommandTable.h"
#include "res/NetText.h"
#include "sim/GatewaySim.h"
#include "support/FakeTicker.h"

namespace {

using namespace std::chrono_literals;
using M = IoMonitorDialog;

// Converts through UTF-8 so a cell compares directly with the string literals in EXPECT_EQ.
std::string Cell(wxListView* list, long row, int column) {
    return std::string(list->GetItemText(row, column).utf8_str());
}

// ASSERT_NE in a void helper returns from the helper only, so a missing id fails the test but the
// caller goes on.
void Click(wxWindow& dialog, int id) {
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent click(dynamic_cast<wxRadioButton*>(control) ? wxEVT_RADIOBUTTON : wxEVT_BUTTON, id);
    click.SetEventObject(control);
    // The radio is turned on before the event is processed, as a real click would leave it, so a
    // handler that reads the radios finds the clicked one set.
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) radio->SetValue(true);
    control->GetEventHandler()->ProcessEvent(click);
}

// ChangeValue sends no text event, so nothing happens until a later Click makes the dialog read
// the field.
void Type(wxWindow& dialog, int id, const char* text) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    ASSERT_NE(field, nullptr) << id;
    field->ChangeValue(text);
}

class IoMonitorDialogTest : public ::testing::Test {
protected:
    // Also the bound for ExitDuringAPollEndsTheWorker, which requires Exit to finish within a
    // quarter of it, 2.5 s.
    static constexpr std::chrono::milliseconds kAnswerWait{10000};

    void SetUp() override {
        ASSERT_TRUE(gateway.Start());
        services.timing.devicePort = gateway.Port();
        // A 1 ms pause between requests keeps the polls short.
        services.timing.monitorRequestPause = 1ms;
        // The simulated gateway answers from a thread of the test, which a busy machine may
        // run late: a read waits long enough for it and is never sent twice.
        services.timing.monitorSocketTimeout = kAnswerWait;
        device.DeviceIpAddress = "127.0.0.1";
        hooks.ticker = &ticker;
        // Save Data writes to data.txt in the temporary directory with no file dialog, and the
        // save test reads it back.
        hooks.chooseSaveFile = [this] { return dir.File("data.txt"); };
        // tm_year counts from 1900 and tm_mon from 0, so this is midnight on the first day of the
        // year stamped in the save test's expected header.
        hooks.localTime = [] {
            std::tm at{};
            at.tm_year = 124;
            at.tm_mday = 1;
            return at;
        };
    }
    // Windows queued for deletion are destroyed first, then every scripted dialog action must have
    // been used.
    void TearDown() override {
        FlushPendingDeletes();
        EXPECT_TRUE(dialogs.Done()) << "a scripted dialog never opened";
    }
    // The first 16 bytes become first, first+1, …, first+15 and the rest stay zero; for example,
    // 0x30 gives row 0 the bytes 30 to 3F.
    void SetFirstRow(int area, std::uint8_t first) {
        sim::DataArea bytes{};
        for (int i = 0; i < 16; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(first + i);
        gateway.SetDataArea(area, bytes);
    }

    sim::GatewaySim gateway;
    TempDir dir;
    FakeDeviceSearch search;
    RecordingEthernet raw;
    // Members are built in declaration order, so search and raw already exist when services takes
    // them.
    DeviceServices services{search, raw, NetTiming{}};
    DeviceState device;
    ScriptedPrompt prompt;
    DialogScript dialogs;
    FakeTicker ticker;
    IoMonitorHooks hooks;
};

TEST_F(IoMonitorDialogTest, OpensIdleOnTheOutputArea) {
    M dialog(nullptr, services, device, prompt, hooks);
    EXPECT_EQ(dialog.GetId(), M::IDD_IO_MONITOR);
    EXPECT_EQ(dialog.GetTitle(), "I/O Monitor Data");
    wxListView* list = dialog.List();
    EXPECT_EQ(list->GetId(), M::IDC_DATA_LIST);
    // 64 rows of 16 bytes each; the last row's address is 0x4000 + 63*16 = 0x43F0.
    ASSERT_EQ(list->GetItemCount(), 64);
    ASSERT_EQ(list->GetColumnCount(), 2);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Slave Address");
    list->GetColumn(1, column);
    EXPECT_EQ(column.GetText(), "00 01 02 03 04 05 06 07   08 09 0A 0B 0C 0D 0E 0F");
    EXPECT_EQ(Cell(list, 0, 0), "0x4000");
    EXPECT_EQ(Cell(list, 63, 0), "0x43F0");
    EXPECT_EQ(Cell(list, 63, 1), "") << "nothing read yet";
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(M::IDC_OUTPUT_BUFFER))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(M::IDC_INPUT_BUFFER))->GetValue());
    EXPECT_EQ(Label(dialog.FindWindow(M::IDC_START_MONITOR)), "Start Monitor");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(M::IDC_WRITE_ADDRESS))->GetValue(), "");
    EXPECT_FALSE(ticker.running);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(gateway.Received().empty());
}

TEST_F(IoMonitorDialogTest, MonitorWriteAndPositionAgainstTheGateway) {
    SetFirstRow(1, 0x30);
    M dialog(nullptr, services, device, prompt, hooks);
    dialog.Show();
    // The first click only relabels the button and starts no ticker; the second one starts the
    // monitoring.
    Click(dialog, M::IDC_START_MONITOR);
    EXPECT_EQ(Label(dialog.FindWindow(M::IDC_START_MONITOR)), "Start Monitoring");
    EXPECT_FALSE(ticker.running);
    Click(dialog, M::IDC_START_MONITOR);
    EXPECT_EQ(Label(dialog.FindWindow(M::IDC_START_MONITOR)), "Stop Monitoring");
    ticker.Fire();
    ASSERT_TRUE(PumpUntil([&] { return !dialog.Monitor().PollRunning(); }));
    EXPECT_EQ(Cell(dialog.List(), 0, 1), "30 31 32 33 34 35 36 37   38 39 3A 3B 3C 3D 3E 3F");

    Type(dialog, M::IDC_WRITE_ADDRESS, "4001");
    Type(dialog, M::IDC_WRITE_DATA, "AA BB");
    Click(dialog, M::IDC_WRITE);
    EXPECT_TRUE(dialog.FindWindow(M::IDC_WRITE)->IsEnabled());
    // Area 1 index 1 is address 0x4001, so the gateway already holds the written byte when Click
    // returns.
    EXPECT_EQ(gateway.GetDataArea(1)[1], 0xAA);
    // A Write leaves the monitoring running, so the next tick shows AA BB at columns 1 and 2.
    EXPECT_TRUE(ticker.running);
    ticker.Fire();
    ASSERT_TRUE(PumpUntil([&] { return !dialog.Monitor().PollRunning(); }));
    EXPECT_EQ(Cell(dialog.List(), 0, 1), "30 AA BB 33 34 35 36 37   38 39 3A 3B 3C 3D 3E 3F");

    Type(dialog, M::IDC_POSITION_TEXT, "4010");
    Click(dialog, M::IDC_POSITION);
    // Row = (0x4010 - 0x4000) / 16 = 1.
    EXPECT_EQ(dialog.List()->GetFirstSelected(), 1);
    // An address outside the area selects nothing.
    Type(dialog, M::IDC_POSITION_TEXT, "10");
    Click(dialog, M::IDC_POSITION);
    EXPECT_EQ(dialog.List()->GetFirstSelected(), -1);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(IoMonitorDialogTest, SwitchingAnsweredNoKeepsTheRadiosOnTheMonitoredArea) {
    M dialog(nullptr, services, device, prompt, hooks);
    dialog.Show();
    // Choosing Input while idle asks nothing, starts the monitoring and readdresses the rows from
    // 0x0000, so row 1 is 0x0010.
    Click(dialog, M::IDC_INPUT_BUFFER);
    EXPECT_EQ(Label(dialog.FindWindow(M::IDC_START_MONITOR)), "Stop Monitoring");
    EXPECT_EQ(Cell(dialog.List(), 1, 0), "0x0010");
    // The next question the dialog asks is answered No.
    prompt = ScriptedPrompt({PromptAnswer::No});
    Click(dialog, M::IDC_OUTPUT_BUFFER);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SwitchToOutput});
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(M::IDC_INPUT_BUFFER))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(M::IDC_OUTPUT_BUFFER))->GetValue());
    // The timer keeps reading the area it already monitored.
    EXPECT_EQ(dialog.Monitor().TimerArea(), IoArea::Input);
}

TEST_F(IoMonitorDialogTest, SaveDataAppendsToTheChosenFile) {
    SetFirstRow(1, 0x01);
    M dialog(nullptr, services, device, prompt, hooks);
    dialog.Show();
    Click(dialog, M::IDC_START_MONITOR);
    Click(dialog, M::IDC_START_MONITOR);
    ticker.Fire();
    ASSERT_TRUE(PumpUntil([&] { return !dialog.Monitor().PollRunning(); }));
    prompt = ScriptedPrompt({PromptAnswer::Yes});
    Click(dialog, M::IDC_SAVE_DATA);
    EXPECT_TRUE(dialog.FindWindow(M::IDC_SAVE_DATA)->IsEnabled());
    const std::string saved = TempDir::Read(dir.File("data.txt"));
    // 43 characters: the 19-character time, a tab, the 21-character title and \r\n.
    EXPECT_EQ(saved.substr(0, 43), "2024-01-01 00:00:00\tInput data monitoring\r\n");
    EXPECT_NE(saved.find("\n0x4000  01 02 03 04 05 06 07 08   09 0A 0B 0C 0D 0E 0F 10\n"), std::string::npos);
    // Row 0x40E0 is row 14, past the 16 bytes SetFirstRow filled, so it reads as zeros.
    EXPECT_NE(saved.find("\n0x40E0  00 00 00 00 00 00 00 00   00 00 00 00 00 00 00 00\n"), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 3), "\n\r\n");
    // The Yes answer is stored in the device state as 1.
    EXPECT_EQ(device.MonitorSaveAnswer, 1);
}

// Real keys: the position field takes hex digits only, Enter in it positions the list, and
// neither Enter nor Escape closes the dialog.
TEST_F(IoMonitorDialogTest, EnterPositionsAndNeitherEnterNorEscapeClosesIt) {
    // The script runs once ShowModal has opened the dialog, and its last step clicks Exit, which
    // ends ShowModal with wxID_CANCEL.
    dialogs.Then([](wxDialog& d) {
        auto& monitor = dynamic_cast<M&>(d);
        auto* position = dynamic_cast<wxTextCtrl*>(d.FindWindow(M::IDC_POSITION_TEXT));
        RealInput keys;
        ASSERT_TRUE(keys.Focus(position)) << "the display gives the dialog no keyboard focus";
        keys.Type("4x0g1z0");
        // x, g and z are not hex digits and are dropped, leaving 4010.
        EXPECT_EQ(position->GetValue(), "4010");
        keys.Key(WXK_RETURN);
        EXPECT_TRUE(d.IsModal());
        EXPECT_EQ(monitor.List()->GetFirstSelected(), 1);
        keys.Key(WXK_ESCAPE);
        EXPECT_TRUE(d.IsModal());
        DialogScript::Click(M::IDC_EXIT)(d);
    });
    M dialog(nullptr, services, device, prompt, hooks);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// Every row the list shows holds the gateway's data, or no data before it has been read:
// at the top of each area and after End, one read a second keeps them all live.
TEST_F(IoMonitorDialogTest, EveryShownRowHoldsTheGatewaysData) {
    // Each byte is i*37 + area*101 + i/16 truncated to 8 bits, so rows and areas differ; for
    // example, area 1 byte 17 is 629 + 101 + 1 = 731, which is 219.
    for (int area : {0, 1}) {
        sim::DataArea bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 37 + area * 101 + i / 16);
        gateway.SetDataArea(area, bytes);
    }
    M dialog(nullptr, services, device, prompt, hooks);
    dialog.Show();
    wxListView* list = dialog.List();
    RealInput input;

    // The rows on screen, a partly shown one included.
    auto shownRows = [&] {
        std::vector<long> rows;
        wxRect rect;
        for (long row = list->GetTopItem();
             row < list->GetItemCount() && list->GetItemRect(row, rect) && rect.y < list->GetClientSize().y;
             ++row)
            rows.push_back(row);
        return rows;
    };
    auto expectLiveRows = [&](int area, const std::string& where) {
        SCOPED_TRACE(where);
        // The request count before the tick shows that exactly one read is made per tick.
        const std::size_t before = gateway.Received().size();
        ticker.Fire();
        ASSERT_TRUE(PumpUntil([&] { return !dialog.Monitor().PollRunning(); }));
        Spin();
        EXPECT_EQ(gateway.Received().size(), before + 1) << "one read a tick";
        const std::vector<long> rows = shownRows();
        EXPECT_EQ(rows.size(), 15u);
        const sim::DataArea bytes = gateway.GetDataArea(area);
        for (long row : rows) {
            EXPECT_EQ(Cell(list, row, 0),
                      FormatRowAddress(area == 0 ? IoArea::Input : IoArea::Output, static_cast<int>(row)));
            // Row r shows bytes r*16 to r*16+15 of the area the gateway holds now.
            EXPECT_EQ(Cell(list, row, 1), FormatRowData(bytes.data() + row * 16)) << "row " << row;
        }
    };
    auto pressInList = [&](int key) {
        ASSERT_TRUE(input.Focus(list)) << "the display gives the dialog no keyboard focus";
        input.Key(key);
    };

    ASSERT_TRUE(input.Front(&dialog)) << "the dialog never became the active window";
    input.Click(WindowPoint(dialog.FindWindow(M::IDC_START_MONITOR)));
    input.Click(WindowPoint(dialog.FindWindow(M::IDC_START_MONITOR)));
    ASSERT_EQ(Label(dialog.FindWindow(M::IDC_START_MONITOR)), "Stop Monitoring");
    for (long row : shownRows()) EXPECT_EQ(Cell(list, row, 1), "") << "not read yet: row " << row;
    expectLiveRows(1, "top of the output area");

    pressInList(WXK_END);
    // End puts the last row at the bottom, so with 15 rows shown the top item is 64 - 15 = 49.
    ASSERT_EQ(list->GetTopItem(), 64 - static_cast<long>(shownRows().size()));
    for (long row : shownRows()) {
        // Rows below 15 were already read by the top-of-area tick, so only rows not read before
        // must be empty.
        if (row < 15) continue;  // read at the top
        EXPECT_EQ(Cell(list, row, 1), "") << "not read yet: row " << row;
    }
    expectLiveRows(1, "end of the output area");

    // Switching to Input while monitoring asks SwitchToInput, which is answered Yes.
    prompt = ScriptedPrompt({PromptAnswer::Yes});
    input.Click(WindowPoint(dialog.FindWindow(M::IDC_INPUT_BUFFER)));
    ASSERT_EQ(prompt.Ids(), std::vector<int>{NetText::SwitchToInput});
    expectLiveRows(0, "end of the input area");
    pressInList(WXK_HOME);
    ASSERT_EQ(list->GetTopItem(), 0);
    expectLiveRows(0, "top of the input area");
}

// The poll's read is never answered: the worker would wait out the socket's time-out, but
// Exit ends it at once, in a small part of that time even on a busy machine.
TEST_F(IoMonitorDialogTest, ExitDuringAPollEndsTheWorker) {
    // The gateway gives no answer to the read of area 1, so the poll stays on its socket time-out.
    gateway.AddFault(1, sim::Fault::Drop);
    dialogs.Then([this](wxDialog& d) {
        auto& monitor = dynamic_cast<M&>(d);
        DialogScript::Click(M::IDC_START_MONITOR)(d);
        DialogScript::Click(M::IDC_START_MONITOR)(d);
        ticker.Fire();
        EXPECT_TRUE(monitor.Monitor().PollRunning());
        const auto start = std::chrono::steady_clock::now();
        DialogScript::Click(M::IDC_EXIT)(d);
        // Exit must end the waiting worker in under 2.5 s, instead of the 10 s time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, kAnswerWait / 4);
        EXPECT_FALSE(monitor.Monitor().PollRunning());
    });
    M dialog(nullptr, services, device, prompt, hooks);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(ticker.running);
    EXPECT_TRUE(prompt.asked.empty());
}

// Debug from the main window: Device Select for the target, then the monitor.
class DebugCommandTest : public ShellTest {};

// Each Debug command first opens Device Select, and the monitor follows only once a device is
// chosen.
TEST_F(DebugCommandTest, MonitorOpensForTheChosenDeviceOnly) {
    ASSERT_NE(Start(0), nullptr);
    // Cancel in Device Select: no monitor.
    dialogs.Then([](wxDialog& d) { DialogScript::Click(wxID_CANCEL)(d); });
    Command(Cmd::Debug);
    // The cancelled Device Select is the second dialog shown, and no monitor follows it.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, "Device Select");

    ChooseDeviceAt("127.0.0.1");
    dialogs.Then([](wxDialog& d) {
        EXPECT_EQ(d.GetId(), M::IDD_IO_MONITOR);
        DialogScript::Click(M::IDC_EXIT)(d);
    });
    Command(Cmd::Debug);
    // The second Debug shows Device Select again and then the monitor, for four dialogs in all.
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[3].title, "I/O Monitor Data");
    EXPECT_EQ(project().m_Device.DeviceIpAddress, "127.0.0.1");
    EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
