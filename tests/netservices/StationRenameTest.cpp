/*
 * Tests how a station is renamed for a data exchange and later renamed back. The temporary name is
 * the saved name's prefix plus eight random letters or digits, drawn again while another device in
 * the table already carries it. Renaming sends a DCP get, an identify and then the set with the
 * temporary name. Restoring sends the saved name, or the IP parameters found for the device. A
 * recording Ethernet fake keeps each sent frame, a scripted prompt keeps each message id, and an
 * injected draw function makes the random part predictable.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "netservices/StationRename.h"
#include "res/NetText.h"
#include "support/FakeNetwork.h"
#include "support/HexBytes.h"
#include "support/ScriptedPrompt.h"

namespace {

using namespace std::chrono_literals;

// Draws from a list, then zeros.
StationRename::Random Draws(std::deque<std::uint32_t> draws) {
    // The list is held in a shared_ptr so that every copy of the lambda pops from the same list.
    // Once the list is empty, each draw is 0, which gives the letter 'a'.
    auto list = std::make_shared<std::deque<std::uint32_t>>(std::move(draws));
    return [list] {
        if (list->empty()) return 0u;
        const std::uint32_t d = list->front();
        list->pop_front();
        return d;
    };
}

// The MAC and adapter MAC are the destination and source that kToDevice expects on every frame.
DcpDevice Device(const std::string& name) {
    DcpDevice d;
    d.mac = {0x02, 0x42, 0x52, 0x4B, 0x00, 0x10};
    d.adapter = "eth-a";
    d.adapterMac = {0x02, 0x00, 0x00, 0x00, 0x00, 0xA1};
    d.ip = "192.168.0.20";
    d.mask = "255.255.255.0";
    d.gateway = "192.168.0.1";
    d.stationName = name;
    return d;
}

// Fills the IP, mask and gateway texts that RestoreIpParameters sends back.
DeviceState Chosen(const std::string& name) {
    DeviceState state;
    state.SelectedDevice = Device(name);
    state.DeviceIpAddress = "192.168.0.20";
    state.SelectedDeviceMask = "255.255.255.0";
    state.SelectedDeviceGateway = "192.168.0.1";
    return state;
}

class StationRenameTest : public ::testing::Test {
protected:
    // Keeps dcpSetPause at 1 ms so that the renames do not slow the tests.
    StationRenameTest() { timing.dcpSetPause = 1ms; }

    // By default a test gets the time-seeded generator. Tests that check exact names pass Draws
    // instead.
    StationRename Rename(StationRename::Random random = StationRename::TimeSeeded()) {
        return StationRename(raw, table, prompt, timing, std::move(random));
    }
    // Every frame must leave through eth-a, the chosen device's adapter. The frames come back as
    // hex text so they compare directly with the expected strings.
    std::vector<std::string> SentHex() const {
        std::vector<std::string> frames;
        for (const auto& s : raw.SentFrames()) {
            EXPECT_EQ(s.adapter, "eth-a");
            frames.push_back(ToHexText(s.bytes));
        }
        return frames;
    }

    RecordingEthernet raw;
    DcpDeviceTable table;
    ScriptedPrompt prompt;
    NetTiming timing;
};

// Ethernet and DCP header towards the device, from adapter eth-a.
const std::string kToDevice = "02 42 52 4B 00 10 02 00 00 00 00 A1 81 00 00 00 88 92 ";
// The get and identify frames that come before each set frame in a rename.
const std::string kGet = ToHexText(HexBytes(kToDevice + "FE FD 03 00 01 00 00 01 00 00 00 04 01 02 03 3D"));
const std::string kIdentify =
    ToHexText(HexBytes(kToDevice + "FE FE 05 00 01 00 00 01 01 00 00 04 FF FF 00 00"));

TEST_F(StationRenameTest, TemporaryNameKeepsThePrefixUpToTheLastDash) {
    struct Case {
        const char* base;
        const char* prefix;
    } cases[] = {
        {"plant-gw-01", "plant-gw--"},  // 11 characters: the longest kept
        {"gw1", "gw1-"},                // no dash: the whole name
        {"gw-1", "gw--"},
        {"plant-line-01", "tco151-"},   // 13 characters
        {"abcdefghijklmn", "tco151-"},  // 14 characters
    };
    // The prefix is the name up to its last dash, plus one more dash; a name without a dash is
    // kept whole, followed by a dash. The 13- and 14-character names fall back to tco151-. Every
    // name stays within 20 characters.
    for (const Case& c : cases) {
        StationRename rename = Rename();
        const std::string name = rename.MakeTempStationName(Chosen(c.base));
        EXPECT_EQ(name.substr(0, name.size() - 8), c.prefix) << c.base;
        EXPECT_EQ(name.size(), std::string(c.prefix).size() + 8) << c.base;
        EXPECT_LE(name.size(), 20u);
        for (char ch : name.substr(name.size() - 8))
            EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << name;
        // Making the name also saves the original, which a later restore sends back.
        EXPECT_EQ(rename.SavedStationName(), c.base);
    }
}

TEST_F(StationRenameTest, DrawsGiveLettersTwiceAsOftenAsDigits) {
    // Each character: a draw r, then a letter 'a' + d % 26 for r % 3 of 0 or 1, a digit '0' + d % 10 for 2.
    StationRename rename = Rename(Draws({0, 0, 1, 27, 2, 3, 5, 25, 3, 2, 4, 19, 8, 9, 6, 12}));
    // Traced in pairs: (0,0) a, (1,27) b, (2,3) 3, (5,25) 5, (3,2) c, (4,19) t, (8,9) 9, (6,12) m.
    EXPECT_EQ(rename.MakeTempStationName(Chosen("gw-1")), "gw--ab35ct9m");
}

TEST_F(StationRenameTest, NameOfAnotherDeviceIsDrawnAgain) {
    DcpDevice other = Device("gw--aaaaaaaa");
    other.mac[5] = 0x11;
    // The other device differs in its last MAC byte and already carries the name that the first
    // eight draw pairs give.
    table.Append(other);
    // First eight draws pairs give "aaaaaaaa", the next ones "bbbbbbbb".
    std::deque<std::uint32_t> draws;
    for (int i = 0; i < 8; ++i) draws.insert(draws.end(), {0, 0});
    for (int i = 0; i < 8; ++i) draws.insert(draws.end(), {0, 1});
    StationRename rename = Rename(Draws(draws));
    EXPECT_EQ(rename.MakeTempStationName(Chosen("gw-1")), "gw--bbbbbbbb");
    // One clash caused exactly one redraw.
    EXPECT_EQ(rename.RenameRetryCount(), 1);

    // A generator that repeats itself: after 200 redraws the clashing name is used.
    StationRename stuck = Rename([] { return 0u; });
    EXPECT_EQ(stuck.MakeTempStationName(Chosen("gw-1")), "gw--aaaaaaaa");
    // The count ends one past kMaxRetries because the clashing name is kept after the last redraw.
    EXPECT_EQ(stuck.RenameRetryCount(), StationRename::kMaxRetries + 1);
}

TEST_F(StationRenameTest, RenameSendsGetIdentifyThenTheTemporaryName) {
    StationRename rename = Rename(Draws({}));  // all zeros: "aaaaaaaa"
    const DeviceState device = Chosen("gw-1");
    // A rename that works returns 1, shows no message, and sends get, identify and the set in that
    // order.
    EXPECT_EQ(rename.RenameForExchange(device), 1);
    EXPECT_TRUE(prompt.asked.empty());
    // "gw--aaaaaaaa", 12 characters: block length 14, DCPDataLength 24.
    const std::string set =
        ToHexText(HexBytes(kToDevice + "FE FD 04 00 01 00 00 01 00 00 00 18"
                                       "02 02 00 0E 00 01 67 77 2D 2D 61 61 61 61 61 61 61 61"
                                       "05 02 00 02 00 00"));
    EXPECT_EQ(SentHex(), (std::vector<std::string>{kGet, kIdentify, set}));

    // Restoring repeats the get and identify, then sends a set with the saved name gw-1.
    EXPECT_EQ(rename.RestoreStationName(device), 1);
    // "gw-1", 4 characters: block length 6, DCPDataLength 16.
    const std::string restore = ToHexText(HexBytes(
        kToDevice + "FE FD 04 00 01 00 00 01 00 00 00 10 02 02 00 06 00 01 67 77 2D 31 05 02 00 02 00 00"));
    EXPECT_EQ(SentHex(), (std::vector<std::string>{kGet, kIdentify, set, kGet, kIdentify, restore}));
}

struct FailedSend {
    const char* name;
    int failing;  // number of the send that fails
    int message;
    // Frames the fake recorded; the failing send is not among them.
    std::size_t sent;
};

TEST_F(StationRenameTest, FailedSendsEndTheRenameWithTheirMessage) {
    const FailedSend cases[] = {
        {"get", 1, NetText::SendFailure, 0},
        {"identify", 2, NetText::SendFailure, 1},
        {"set", 3, NetText::ConversionFailed, 2},
    };
    // A failing get or identify shows SendFailure, and a failing set shows ConversionFailed.
    // Either way, RenameForExchange returns 0 after exactly one message.
    for (const FailedSend& c : cases) {
        RecordingEthernet failing;
        failing.failingSends = {c.failing};
        ScriptedPrompt asked;
        StationRename rename(failing, table, asked, timing);
        const DeviceState device = Chosen("gw-1");
        EXPECT_EQ(rename.RenameForExchange(device), 0) << c.name;
        EXPECT_EQ(asked.Ids(), std::vector<int>{c.message}) << c.name;
        EXPECT_EQ(failing.SentFrames().size(), c.sent) << c.name;
        // Nothing was renamed, so nothing is restored: no stale name reaches the device.
        EXPECT_EQ(rename.RestoreStationName(device), 0) << c.name;
        EXPECT_EQ(failing.SentFrames().size(), c.sent) << c.name;
    }
}

TEST_F(StationRenameTest, RestoreWithoutRenameSendsNothing) {
    StationRename rename = Rename();
    EXPECT_EQ(rename.RestoreStationName(Chosen("gw-1")), 0);
    EXPECT_TRUE(raw.SentFrames().empty());
    EXPECT_TRUE(prompt.asked.empty());
}

// An empty DeviceState is reported as a failed send: one SendFailure message and a return of 0.
// RestoreIpParameters with it sends nothing either.
TEST_F(StationRenameTest, NoChosenDeviceIsASendFailure) {
    StationRename rename = Rename();
    EXPECT_EQ(rename.RenameForExchange(DeviceState{}), 0);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SendFailure});
    EXPECT_EQ(rename.RestoreIpParameters(DeviceState{}), 0);
    EXPECT_TRUE(raw.SentFrames().empty());
}

// Restoring IP parameters sends identify and then the set, without the get that a rename sends
// first.
TEST_F(StationRenameTest, RestoreIpParametersSendsTheFoundValues) {
    StationRename rename = Rename();
    EXPECT_EQ(rename.RestoreIpParameters(Chosen("gw-1")), 1);
    const std::string setIp =
        ToHexText(HexBytes(kToDevice + "FE FD 04 00 01 00 00 01 00 00 00 12 01 02 00 0E 00 01"
                                       "C0 A8 00 14 FF FF FF 00 C0 A8 00 01"));
    EXPECT_EQ(SentHex(), (std::vector<std::string>{kIdentify, setIp}));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(StationRenameTest, RestoreIpParametersStopsSilentlyOnTextsThatDoNotParse) {
    struct Case {
        const char* name;
        const char* ip;
        const char* mask;
        std::size_t sent;
    } cases[] = {
        {"ip", "192.168.0.256", "255.255.255.0", 0},
        {"broadcast ip", "255.255.255.255", "255.255.255.0", 0},
        {"mask", "192.168.0.20", "255.255.255.255", 1},
    };
    // A text that does not parse ends the restore with 0 and no message. A bad IP is caught before
    // any frame is sent, while a bad mask is caught only after the identify frame has gone out.
    for (const Case& c : cases) {
        RecordingEthernet recording;
        ScriptedPrompt quiet;
        StationRename rename(recording, table, quiet, timing);
        DeviceState device = Chosen("gw-1");
        device.DeviceIpAddress = c.ip;
        device.SelectedDeviceMask = c.mask;
        EXPECT_EQ(rename.RestoreIpParameters(device), 0) << c.name;
        EXPECT_EQ(recording.SentFrames().size(), c.sent) << c.name;
        EXPECT_TRUE(quiet.asked.empty()) << c.name;
    }
}

}  // namespace
