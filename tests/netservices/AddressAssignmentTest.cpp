// The assignment of IP parameters and station name without its window: the frames it
// sends through a recording raw-Ethernet layer whose ARP holders answer the probes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netservices/AddressAssignment.h"
#include "netservices/ArpProbe.h"
#include "res/NetText.h"
#include "support/FakeDeviceSearch.h"
#include "support/FakeNetwork.h"
#include "support/HexBytes.h"
#include "support/ScriptedPrompt.h"

namespace {

using namespace std::chrono_literals;

// A MAC that is not the device's, so an ARP answer from it counts as another host holding the
// address.
const MacAddress kOtherHost{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

// Zero pauses and a 5 ms ARP timeout keep the runs short; a probe that nobody answers still waits
// out arpTimeout.
NetTiming ShortTiming() {
    NetTiming timing;
    timing.assignIdentifyPause = 0ms;
    timing.dcpSetPause = 0ms;
    timing.arpTimeout = 5ms;
    return timing;
}

// What a sent frame is, read off its bytes.
std::string Describe(const std::vector<std::uint8_t>& f) {
    // Reads four bytes from the given offset as a dotted IPv4 text.
    auto ip = [&](std::size_t at) { return FormatIpv4({f[at], f[at + 1], f[at + 2], f[at + 3]}); };
    // EtherType 08 06 at bytes 12-13 marks ARP; the target address asked about starts at byte 38.
    if (f.size() >= 42 && f[12] == 0x08 && f[13] == 0x06) return "arp " + ip(38);
    // DCP frames here carry a 4-byte VLAN tag, so their EtherType 88 92 sits at bytes 16-17 rather
    // than 12-13.
    if (f.size() < 34 || f[16] != 0x88 || f[17] != 0x92) return "?";
    // A second frame ID byte of FE belongs to Identify; Get and Set use FD.
    if (f[19] == 0xFE) return "identify";
    if (f[20] == 3) return "get";
    // For a Set, byte 30 is the option: 1 carries address, mask and gateway at 36, 40 and 44.
    if (f[20] == 4 && f[30] == 1) return "setip " + ip(36) + " " + ip(40) + " " + ip(44);
    // Option 2 carries the name; the block length at byte 33 includes two bytes before the name,
    // so the name is that length minus 2.
    if (f[20] == 4 && f[30] == 2)
        return "setname " + std::string(f.begin() + 36, f.begin() + 36 + (f[33] - 2));
    return "?";
}

// Each test gets a fresh recording link, prompt, project and assignment, all built over the same
// members.
class AddressAssignmentTest : public ::testing::Test {
protected:
    // Browse chose the gateway; what it sent is forgotten.
    void Browse() {
        // Browse's Get is left out of Sent() by recording how many frames existed here, and
        // ConfigModified is cleared so later checks only see what OK changed.
        AssignmentFields shown;
        ASSERT_TRUE(assignment.TakeDevice(device, project, shown));
        fields = shown;
        sentBefore = raw.SentFrames().size();
        project.m_State.ConfigModified = false;
    }
    // Lists only the frames sent since sentBefore, each reduced to a short kind by Describe.
    std::vector<std::string> Sent() const {
        std::vector<std::string> kinds;
        const auto frames = raw.SentFrames();
        for (std::size_t i = sentBefore; i < frames.size(); ++i) kinds.push_back(Describe(frames[i].bytes));
        return kinds;
    }
    void HolderOf(const std::string& ip, const MacAddress& mac) {
        // Dereferences the parsed address at once, so only valid dotted texts may be passed.
        raw.arpHolders.emplace_back(*ParseDottedIpv4(ip), mac);
    }
    AddressAssignment::Result Ok() { return assignment.OnOK(fields, project); }

    RecordingEthernet raw;
    ScriptedPrompt prompt;
    NetTiming timing = ShortTiming();
    Project project;
    DcpDevice device = FoundGateway(7, "192.168.0.10");
    // Declared after raw, prompt and timing so those exist before it is built from them. Tests
    // later assign a new ScriptedPrompt to prompt and read its questions, which relies on the
    // assignment using this member.
    AddressAssignment assignment{raw, prompt, timing};
    AssignmentFields fields;
    std::size_t sentBefore = 0;
};

TEST_F(AddressAssignmentTest, BrowseSendsAGetThenShowsTheDeviceInFieldsAndProject) {
    AssignmentFields shown;
    // Browsing asks the device for its settings with a Get, then fills the fields and the project
    // from the answer.
    ASSERT_TRUE(assignment.TakeDevice(device, project, shown));
    EXPECT_EQ(shown, (AssignmentFields{"192.168.0.10", "255.255.255.0", "192.168.0.1", "gw-7"}));
    EXPECT_EQ(Sent(), std::vector<std::string>{"get"});
    const auto frames = raw.SentFrames();
    // The Get goes out on the adapter that found the device.
    EXPECT_EQ(frames[0].adapter, "eth0");
    EXPECT_EQ(ToHexText(frames[0].bytes),
              ToHexText(HexBytes("02 42 52 4B 00 07 | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FD 03 00 |"
                                 "01 00 00 01 | 00 00 | 00 04 | 01 02 03 3D")));
    EXPECT_EQ(project.m_FieldBus.m_strIpAddress, "192.168.0.10");
    EXPECT_EQ(project.m_FieldBus.m_strSubnetMask, "255.255.255.0");
    EXPECT_EQ(project.m_FieldBus.m_strGateway, "192.168.0.1");
    EXPECT_TRUE(project.m_State.ConfigModified);
    EXPECT_EQ(assignment.Target(), device);

    // The same values again change nothing.
    project.m_State.ConfigModified = false;
    // Taking the same device again sends a Get but changes neither the project nor asks any
    // question.
    ASSERT_TRUE(assignment.TakeDevice(device, project, shown));
    EXPECT_FALSE(project.m_State.ConfigModified);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(AddressAssignmentTest, BrowseWhoseGetCannotGoOutChangesNothing) {
    // Send numbers count from 1 over the link's life, so 1 is Browse's Get.
    raw.failingSends = {1};
    const Project before = project;
    AssignmentFields shown{"1.1.1.1", "", "", "keep"};
    EXPECT_FALSE(assignment.TakeDevice(device, project, shown));
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SendFailure});
    // On a failed Get neither the project nor the shown fields change.
    EXPECT_EQ(project, before);
    EXPECT_EQ(shown.name, "keep");
}

TEST_F(AddressAssignmentTest, OkBeforeBrowseSendsNothing) {
    EXPECT_FALSE(Ok().ipSent);
    // The name is checked first, and an empty name stops OK before anything is sent.
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::NameEmpty});
    EXPECT_TRUE(raw.SentFrames().empty());
}

TEST_F(AddressAssignmentTest, FreeAddressIsSetWithTheName) {
    Browse();
    fields = {"192.168.0.20", "255.255.0.0", "192.168.0.254", "gw-new"};
    const auto result = Ok();
    EXPECT_TRUE(result.ipSent);
    EXPECT_TRUE(result.nameSent);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SetBoth});
    // The Set IP goes out only after an Identify and a probe of the new address; the name Set has
    // its own Identify.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"identify", "arp 192.168.0.20",
                                                "setip 192.168.0.20 255.255.0.0 192.168.0.254", "identify",
                                                "setname gw-new"}));
    const auto frames = raw.SentFrames();
    // The probe asks from the adapter that found the device, with the sender address 0.0.0.0.
    EXPECT_EQ(ToHexText(frames[sentBefore + 1].bytes),
              ToHexText(HexBytes("FF FF FF FF FF FF | 02 00 00 00 00 01 | 08 06 | 00 01 08 00 06 04 00 01 |"
                                 "02 00 00 00 00 01 | 00 00 00 00 | 00 00 00 00 00 00 | C0 A8 00 14")));
    EXPECT_EQ(
        ToHexText(frames[sentBefore + 2].bytes),
        ToHexText(HexBytes("02 42 52 4B 00 07 | 02 00 00 00 00 01 | 81 00 00 00 | 88 92 | FE FD 04 00 |"
                           "01 00 00 01 | 00 00 | 00 12 | 01 02 00 0E | 00 01 | C0 A8 00 14 | FF FF 00 00 |"
                           "C0 A8 00 FE")));
    // Every frame, the Get and the probe included, leaves through the same adapter.
    for (const auto& frame : frames) EXPECT_EQ(frame.adapter, "eth0");
    EXPECT_EQ(project.m_FieldBus.m_strIpAddress, "192.168.0.20");
    EXPECT_EQ(project.m_FieldBus.m_strSubnetMask, "255.255.0.0");
    EXPECT_EQ(project.m_FieldBus.m_strGateway, "192.168.0.254");
    EXPECT_TRUE(project.m_State.ConfigModified);
}

TEST_F(AddressAssignmentTest, AddressInUseMovesToTheNextFreeOneWhenTheUserAgrees) {
    Browse();
    // Another host answers the probe for the address typed in, so it is in use.
    HolderOf("192.168.0.10", kOtherHost);
    fields.ip = "192.168.0.10";
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    EXPECT_TRUE(Ok().ipSent);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::AddressInUse, NetText::SetBoth}));
    // The question offers OK and Cancel; OK moves on to the next address.
    EXPECT_EQ(prompt.asked[0].buttons, PromptButtons::OkCancel);
    // The fields are updated to the address that was actually set, here the last octet plus 1.
    EXPECT_EQ(fields.ip, "192.168.0.11");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"identify", "arp 192.168.0.10", "arp 192.168.0.11",
                                                "setip 192.168.0.11 255.255.255.0 192.168.0.1", "identify",
                                                "setname gw-7"}));
    EXPECT_EQ(project.m_FieldBus.m_strIpAddress, "192.168.0.11");
}

TEST_F(AddressAssignmentTest, TheQuestionComesOnceForAWalkPastSeveralAddresses) {
    Browse();
    // Three held addresses in a row: each is probed, but the user is asked only for the first.
    for (const char* ip : {"192.168.0.10", "192.168.0.11", "192.168.0.12"}) HolderOf(ip, kOtherHost);
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    Ok();
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::AddressInUse, NetText::SetBoth}));
    EXPECT_EQ(fields.ip, "192.168.0.13");
}

TEST_F(AddressAssignmentTest, TheDevicesOwnAnswerIsNoConflict) {
    Browse();
    // An answer from the device's own MAC is that device holding its current address, not a
    // conflict.
    HolderOf("192.168.0.10", device.mac);
    Ok();
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::SetBoth});
    EXPECT_EQ(fields.ip, "192.168.0.10");
    EXPECT_EQ(Sent().at(2), "setip 192.168.0.10 255.255.255.0 192.168.0.1");
}

TEST_F(AddressAssignmentTest, AnotherHostBesideTheDeviceIsAConflict) {
    Browse();
    HolderOf("192.168.0.10", device.mac);
    // A second answer from another host makes it a conflict even though the device also answered.
    HolderOf("192.168.0.10", kOtherHost);
    prompt = ScriptedPrompt({PromptAnswer::Cancel});
    Ok();
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::AddressInUse});
}

TEST_F(AddressAssignmentTest, CancelOnTheQuestionSendsNoSet) {
    Browse();
    HolderOf("192.168.0.10", kOtherHost);
    const Project before = project;
    prompt = ScriptedPrompt({PromptAnswer::Cancel});
    const auto result = Ok();
    EXPECT_FALSE(result.ipSent);
    EXPECT_FALSE(result.nameSent);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::AddressInUse});
    // Cancel ends the run after the first probe: no Set, no second Identify.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"identify", "arp 192.168.0.10"}));
    EXPECT_EQ(fields.ip, "192.168.0.10");
    EXPECT_EQ(project, before);
}

TEST_F(AddressAssignmentTest, TheLastOctetWrapsFrom255To0) {
    Browse();
    HolderOf("10.0.0.255", kOtherHost);
    fields = {"10.0.0.255", "255.255.0.0", "10.0.0.1", "gw-7"};
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    Ok();
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"identify", "arp 10.0.0.255", "arp 10.0.0.0",
                                        "setip 10.0.0.0 255.255.0.0 10.0.0.1", "identify", "setname gw-7"}));
}

TEST_F(AddressAssignmentTest, AFullTurnOfAddressesInUseAssignsNothing) {
    Browse();
    // Every last octet from 0 to 255 of 10.0.0.x is held by another host.
    for (int last = 0; last < 256; ++last)
        raw.arpHolders.emplace_back(Ipv4Bytes{10, 0, 0, static_cast<std::uint8_t>(last)}, kOtherHost);
    fields = {"10.0.0.7", "255.255.255.0", "10.0.0.1", "gw-7"};
    const Project before = project;
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    const auto result = Ok();
    EXPECT_FALSE(result.ipSent);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::AddressInUse, NetText::NoFreeAddress}));
    const auto sent = Sent();
    // The walk starts at .7, runs to .255 and wraps through .0 to .6, so the 249 steps to .255 put
    // it at index 1 + 248 = 249 and the 256th probe, .6, at index 256.
    ASSERT_EQ(sent.size(), 257u);  // the Identify and one probe per address
    EXPECT_EQ(sent[1], "arp 10.0.0.7");
    EXPECT_EQ(sent[249], "arp 10.0.0.255");
    EXPECT_EQ(sent[256], "arp 10.0.0.6");
    // With no free address nothing is set, and the project stays as it was.
    EXPECT_EQ(project, before);
}

TEST_F(AddressAssignmentTest, WrongAddressTextsStopBeforeAnythingIsSent) {
    const struct {
        AssignmentFields fields;
        int message;
    } cases[] = {
        {{"192.168.0.256", "255.255.255.0", "192.168.0.1", "gw-7"}, NetText::IpAddressWrong},
        {{"255.255.255.255", "255.255.255.0", "192.168.0.1", "gw-7"}, NetText::IpAddressWrong},
        {{"", "255.255.255.0", "192.168.0.1", "gw-7"}, NetText::IpAddressWrong},
        {{"192.168.0.10", "255.255.255", "192.168.0.1", "gw-7"}, NetText::MaskOrGatewayWrong},
        {{"192.168.0.10", "255.255.255.0", "", "gw-7"}, NetText::MaskOrGatewayWrong},
        // The name rule comes first.
        {{"192.168.0.256", "", "", "Gw01"}, NetText::NameFirstLowercase},
    };
    // Each case stops before even the Identify, so Sent() stays empty; only Browse's Get precedes
    // them.
    Browse();
    for (const auto& c : cases) {
        prompt = ScriptedPrompt();
        fields = c.fields;
        Ok();
        EXPECT_EQ(prompt.Ids(), std::vector<int>{c.message}) << c.fields.ip << " " << c.fields.name;
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(AddressAssignmentTest, ResultMessageSaysWhatWasSent) {
    // Sends after Browse's Get: 2 Identify, 3 probe, 4 Set IP, 5 Identify, 6 Set name.
    const struct {
        std::set<int> failing;
        std::vector<int> messages;
        bool projectTakesTheAddress;
    } cases[] = {
        {{}, {NetText::SetBoth}, true},
        {{4}, {NetText::SetNameOnly}, false},
        {{6}, {NetText::SetParametersOnly}, true},
        {{4, 6}, {NetText::SetNeither}, false},
        // An Identify that cannot go out ends the run with its own message.
        {{2}, {NetText::SendFailure}, false},
        {{5}, {NetText::SendFailure}, true},
        {{3}, {NetText::SendFailure}, false},
    };
    // A new link per case restarts send numbering, so the numbers in the table match the comment
    // above.
    for (const auto& c : cases) {
        RecordingEthernet link;
        ScriptedPrompt answers;
        Project fresh;
        AddressAssignment run(link, answers, timing);
        AssignmentFields shown;
        ASSERT_TRUE(run.TakeDevice(device, fresh, shown));
        // Failures are set after the Get so the Browse always succeeds.
        link.failingSends = c.failing;
        shown.ip = "192.168.0.30";
        const auto result = run.OnOK(shown, fresh);
        // The label names the lowest failing send, since std::set keeps its numbers in order.
        const std::string label = "failing " + std::to_string(c.failing.empty() ? 0 : *c.failing.begin());
        EXPECT_EQ(answers.Ids(), c.messages) << label;
        EXPECT_EQ(result.ipSent, c.projectTakesTheAddress) << label;
        EXPECT_EQ(fresh.m_FieldBus.m_strIpAddress == "192.168.0.30", c.projectTakesTheAddress) << label;
    }
}

TEST_F(AddressAssignmentTest, UpperCaseAfterTheFirstLetterPassesOkButNotTheField) {
    Browse();
    fields.name = "gW01";
    // Leaving the field refuses an upper-case letter anywhere in the name.
    assignment.OnLeaveName(fields.name);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::NameIllegalCharacters});
    Ok();
    // OK only refuses an upper-case first letter, so this name is sent as typed.
    EXPECT_EQ(Sent().back(), "setname gW01");
    prompt = ScriptedPrompt();
    // A valid name raises no message; an empty one raises NameEmpty.
    assignment.OnLeaveName("gw-01");
    assignment.OnLeaveName("");
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::NameEmpty});
}

TEST_F(AddressAssignmentTest, TheTwoHalvesReportEachTheirOwnResult) {
    Browse();
    HolderOf("192.168.0.10", kOtherHost);
    prompt = ScriptedPrompt({PromptAnswer::Ok});
    // Assigning only the IP parameters runs the conflict walk but sends no second Identify or name
    // Set, and reports AssignedIp.
    EXPECT_TRUE(assignment.AssignIpParameters(fields, project).ipSent);
    EXPECT_EQ(prompt.Ids(), (std::vector<int>{NetText::AddressInUse, NetText::AssignedIp}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"identify", "arp 192.168.0.10", "arp 192.168.0.11",
                                                "setip 192.168.0.11 255.255.255.0 192.168.0.1"}));

    sentBefore = raw.SentFrames().size();
    prompt = ScriptedPrompt();
    // Assigning only the name sends an Identify and the name Set.
    EXPECT_TRUE(assignment.AssignStationName(fields).nameSent);
    EXPECT_EQ(prompt.Ids(), std::vector<int>{NetText::NameSet});
    EXPECT_EQ(Sent(), (std::vector<std::string>{"identify", "setname gw-7"}));

    // Failed Sets, and a name the rule refuses.
    const int next = static_cast<int>(raw.SentFrames().size()) + 1;
    raw.failingSends = {next + 2,
                        next + 4};  // the Set IP after Identify and probe, the Set name after Identify
    prompt = ScriptedPrompt();
    // .40 has no holder, so the IP run needs one probe and no question.
    fields.ip = "192.168.0.40";
    EXPECT_FALSE(assignment.AssignIpParameters(fields, project).ipSent);
    EXPECT_FALSE(assignment.AssignStationName(fields).nameSent);
    fields.name = "gw-";
    // A name ending in a dash is refused with its own message.
    assignment.AssignStationName(fields);
    EXPECT_EQ(prompt.Ids(),
              (std::vector<int>{NetText::AssignIpFailed, NetText::NameSetFailed, NetText::NameDashAtEnd}));
}

TEST(ArpProbe, AdapterThatCannotBeOpenedProbesNothing) {
    RecordingEthernet raw;
    raw.unopenable = {"eth0"};
    ArpProbe probe(raw, 5ms);
    // The adapter cannot be opened, so no probe goes out and no holder is reported.
    const auto result = probe.FindHolder("eth0", {2, 0, 0, 0, 0, 1}, {10, 0, 0, 1}, {});
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.holder);
}

TEST(ArpProbe, WaitsTheTimeOutWhenNobodyAnswers) {
    RecordingEthernet raw;
    ArpProbe probe(raw, 50ms);
    const auto start = std::chrono::steady_clock::now();
    const auto result = probe.FindHolder("eth0", {2, 0, 0, 0, 0, 1}, {10, 0, 0, 1}, {});
    // With no answer, FindHolder returns only after the full timeout has passed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_TRUE(result.sent);
    EXPECT_FALSE(result.holder);
}

}  // namespace
