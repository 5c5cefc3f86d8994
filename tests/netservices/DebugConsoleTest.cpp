/*
 * Tests the debug console's field checks, its byte helpers and its button handlers.
 * CheckConsoleFields is driven by a table whose rows fix which message wins when several checks
 * fail. HexPairToByte and BuildConsoleStopRequest are checked as plain functions. Each
 * DebugConsole gets a ScriptedPrompt, which replays the queued answers and records every question,
 * and a NetTiming whose console pause is cut to 1 ms. The send and exit tests connect a console to
 * a GatewaySim over loopback UDP and then inspect what the simulator received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "model/ProjectState.h"
#include "netservices/DebugConsole.h"
#include "res/NetText.h"
#include "sim/GatewaySim.h"
#include "support/HexBytes.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// One row of the field-check table: the data and address texts as typed, and the NetText id that
// CheckConsoleFields must return for them.
struct FieldCase {
    const char* data;
    const char* address;
    int message;  // 0: the fields pass
};

// The groups fix the order of the checks. An empty field beats a bad character, a bad character
// beats a bad pairing, and the address is judged last. So {"0g", "9999"} yields IllegalHexData
// although 0x9999 is out of range, and {"", "zz"} yields FillInComplete. The range counts every
// byte: four bytes at 0x406C end at 0x406F and pass, but at 0x406D they would end at 0x4070 and
// fail.
TEST(DebugConsole, FieldChecksInTheirOrder) {
    const FieldCase cases[] = {
        // Passing: the defaults, a single pair, blanks around the pairs, the address in either case.
        {"00 01 02 03", "4000", 0},
        {"ff", "406F", 0},
        {"  0a   1b ", "406e", 0},
        // The last byte may sit at 0x406F, not beyond.
        {"00 01 02 03", "406c", 0},
        {"00 01 02 03", "406d", NetText::MappingOutOfRange},
        // Empty fields come first, whatever else is wrong.
        {"", "4000", NetText::FillInComplete},
        {"   ", "4000", NetText::FillInComplete},
        {"00 01", "", NetText::FillInComplete},
        {"", "zz", NetText::FillInComplete},
        // Only 0-9, a-f and blanks.
        {"0A 01", "4000", NetText::IllegalHexData},
        {"0x01", "4000", NetText::IllegalHexData},
        {"00\t01", "4000", NetText::IllegalHexData},
        {"00,01", "4000", NetText::IllegalHexData},
        {"0g", "9999", NetText::IllegalHexData},
        // Pairs between blanks.
        {"0", "4000", NetText::DataFormat},
        {"00 1", "4000", NetText::DataFormat},
        {"000", "4000", NetText::DataFormat},
        {"0001", "4000", NetText::DataFormat},
        {"00 01 2", "1", NetText::DataFormat},
        // The address: a hex number from 0x4000 to 0x406F.
        {"00", "3fff", NetText::MappingOutOfRange},
        {"00", "4070", NetText::MappingOutOfRange},
        {"00", "0", NetText::MappingOutOfRange},
        {"00", "40 00", NetText::MappingOutOfRange},
        {"00", "0x4000", NetText::MappingOutOfRange},
        {"00", "ffffffff", NetText::MappingOutOfRange},
        {"00", "1000000004000", NetText::MappingOutOfRange},
    };
    // The failure text quotes both fields, so a failing row can be found in the table.
    for (const FieldCase& c : cases)
        EXPECT_EQ(CheckConsoleFields(c.data, c.address), c.message)
            << '"' << c.data << "\" at \"" << c.address << '"';
}

// Only two lower-case hex digits make a byte. An upper-case letter, a blank, a sign or an 'x' in
// either place makes the result test false, while "00" must still compare equal to 0x00.
TEST(DebugConsole, HexPairToByteTakesLowerCaseDigitsOnly) {
    EXPECT_EQ(DebugConsole::HexPairToByte('0', '0'), 0x00);
    EXPECT_EQ(DebugConsole::HexPairToByte('9', 'f'), 0x9F);
    EXPECT_EQ(DebugConsole::HexPairToByte('a', '5'), 0xA5);
    for (const char* pair : {"A5", "5G", "g0", " 1", "1 ", "-1", "x0"})
        EXPECT_FALSE(DebugConsole::HexPairToByte(pair[0], pair[1])) << pair;
}

// The stop request is a fixed 16-byte message. The same bytes are expected again where OnExit
// sends it with bus type Ethernet.
TEST(DebugConsole, StopRequestBytes) {
    EXPECT_EQ(ToHexText(BuildConsoleStopRequest()), "00 00 00 0E 00 00 00 08 42 4B 57 4C 00 00 00 00");
}

// Default timings, except that the console pause is set to 1 ms for the console tests.
NetTiming Quick() {
    NetTiming timing;
    timing.consolePause = 1ms;
    return timing;
}

// OnStop toggles the pause flag and returns the caption for the button's next press:
// ContinueDisplay once paused, PauseDisplay once resumed. Toggling counts no lines.
TEST(DebugConsole, StopPausesAndResumesTheDisplay) {
    ScriptedPrompt prompt;
    DebugConsole console(kBusTypeProfinet, Quick(), prompt);
    EXPECT_FALSE(console.Paused());
    EXPECT_EQ(console.OnStop(), NetText::ContinueDisplay);
    EXPECT_TRUE(console.Paused());
    EXPECT_EQ(console.OnStop(), NetText::PauseDisplay);
    EXPECT_FALSE(console.Paused());
    EXPECT_EQ(console.LineCount(), 0);
}

// The single OK answer confirms the SaveToDisk question, which is asked with OK and Cancel
// buttons. Only then is the chooser called; the chosen file loses its old contents and logging
// stays on.
TEST(DebugConsole, SaveAsksThenLogsIntoTheChosenFileUntilPressedAgain) {
    TempDir dir;
    const std::string path = dir.File("debug.txt");
    TempDir::Write(path, "old contents");
    ScriptedPrompt prompt({PromptAnswer::Ok});
    DebugConsole console(kBusTypeProfinet, Quick(), prompt);
    // Counts calls of the file chooser, to show that the second press does not call it again.
    int chosen = 0;
    auto choose = [&] {
        ++chosen;
        return path;
    };
    EXPECT_EQ(console.OnSave(choose), NetText::StopSaving);
    EXPECT_TRUE(console.Logging());
    EXPECT_EQ(TempDir::Read(path), "");  // replaced
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SaveToDisk});
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::OkCancel);

    // Pressed again: the file is closed without a question.
    EXPECT_EQ(console.OnSave(choose), NetText::SaveContent);
    // The second press asks nothing and does not call the chooser; logging is off and the caption
    // is back to SaveContent.
    EXPECT_FALSE(console.Logging());
    EXPECT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(chosen, 1);
}

// The three queued answers serve three presses. Cancel skips the chooser. OK followed by an empty
// path from the chooser starts nothing. OK followed by a path in a missing folder leads to an
// error message. Every press returns SaveContent and leaves logging off.
TEST(DebugConsole, SaveCancelledOrUnwritableLogsNothing) {
    TempDir dir;
    ScriptedPrompt prompt({PromptAnswer::Cancel, PromptAnswer::Ok, PromptAnswer::Ok});
    DebugConsole console(kBusTypeProfinet, Quick(), prompt);
    int chosen = 0;
    // Cancel: no file dialog.
    EXPECT_EQ(console.OnSave([&] {
        ++chosen;
        return dir.File("a.txt");
    }),
              NetText::SaveContent);
    EXPECT_EQ(chosen, 0);
    // The file dialog cancelled.
    EXPECT_EQ(console.OnSave([] { return std::string(); }), NetText::SaveContent);
    EXPECT_FALSE(console.Logging());
    // A folder that does not exist: the message names the file.
    const std::string missing = dir.File("no-such-folder/log.txt");
    EXPECT_EQ(console.OnSave([&] { return missing; }), NetText::SaveContent);
    EXPECT_FALSE(console.Logging());
    // Each press asks SaveToDisk first, so the write error is the fourth prompt.
    ASSERT_EQ(prompt.asked.size(), 4u);
    EXPECT_EQ(prompt.asked[3].text, "The data file " + missing + " could not be written.");
}

// A console with a connection to a simulated gateway that records what reaches it.
struct ConnectedConsole {
    // console stays empty unless the simulator starts and the socket opens and connects to the
    // simulator's loopback port. Each test asserts on it before use. The socket is moved into the
    // console.
    explicit ConnectedConsole(std::int32_t busType) {
        auto connection = UdpSocket::Open();
        if (gateway.Start() && connection && connection->Connect(Ipv4Endpoint::Loopback(gateway.Port())))
            console.emplace(busType, Quick(), prompt, std::move(connection));
    }
    sim::GatewaySim gateway;
    ScriptedPrompt prompt;
    // Declared last, so it is destroyed before the prompt and the gateway it was built with.
    std::optional<DebugConsole> console;
};

// The first send fails the hex check: it returns false and shows IllegalHexData. The valid send
// returns true and asks nothing. Neither leaves a datagram at the simulator.
TEST(DebugConsole, SendShowsTheFirstFailedCheckAndSendsNothing) {
    ConnectedConsole connected(kBusTypeEthernet);
    ASSERT_TRUE(connected.console);
    DebugConsole& console = *connected.console;
    const ScriptedPrompt& prompt = connected.prompt;
    const sim::GatewaySim& gateway = connected.gateway;
    EXPECT_FALSE(console.OnSend("00 0G", "4000"));
    EXPECT_TRUE(console.OnSend("00 01 02 03", "4000"));
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::IllegalHexData});
    // Gives any datagram time to arrive before the emptiness check.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(gateway.Received().empty());
}

// Bus type Ethernet gives a 100 ms timer. Each of the other four listed bus types gives 200 ms.
TEST(DebugConsole, TimerIsFasterWithBusTypeFour) {
    ScriptedPrompt prompt;
    EXPECT_EQ(DebugConsole(kBusTypeEthernet, NetTiming{}, prompt).TimerInterval(), 100ms);
    for (std::int32_t busType :
         {kBusTypeDeviceNet, kBusTypeProfibus, kBusTypeProfinet, kBusTypeProfibusAdaptive})
        EXPECT_EQ(DebugConsole(busType, NetTiming{}, prompt).TimerInterval(), 200ms) << busType;
}

// With kBusTypeEthernet, OnExit sends the stop request and drops the connection. With
// kBusTypeProfinet the connection stays and nothing is sent. A console built without a socket is
// not connected after OnExit.
TEST(DebugConsole, ExitSendsTheStopRequestOnlyWithBusTypeFourAndAConnection) {
    for (std::int32_t busType : {kBusTypeEthernet, kBusTypeProfinet}) {
        SCOPED_TRACE(busType);
        ConnectedConsole connected(busType);
        ASSERT_TRUE(connected.console);
        DebugConsole& console = *connected.console;
        const sim::GatewaySim& gateway = connected.gateway;
        console.OnExit();
        if (busType == kBusTypeEthernet) {
            EXPECT_FALSE(console.Connected());
            // Blocks for up to 2 s until one datagram has arrived, so the byte check does not race
            // the send.
            ASSERT_TRUE(gateway.WaitForReceived(1, 2s));
            EXPECT_EQ(ToHexText(gateway.Received()[0]), "00 00 00 0E 00 00 00 08 42 4B 57 4C 00 00 00 00");
        } else {
            EXPECT_TRUE(console.Connected());
            std::this_thread::sleep_for(50ms);
            EXPECT_TRUE(gateway.Received().empty());
        }
    }
    // Without a connection there is nothing to send on.
    ScriptedPrompt prompt;
    DebugConsole alone(kBusTypeEthernet, Quick(), prompt);
    alone.OnExit();
    EXPECT_FALSE(alone.Connected());
}

}  // namespace
