/*
 * Checks that BuildSubnetFrame turns one subnet's CONFIG into the gateway's download frame, byte
 * for byte, for each protocol, slot, bus type and form. Each Case builds its CONFIG through a
 * function, and GoldenBytes compares hex text, so a failure prints both frames readably. A Normal
 * frame is 03 0E, the slot, thirteen setting bytes and a last byte that is the low byte of the sum
 * of all bytes before it: in Master4800PulseOutput, 03+0E+01+09+03+E8+0A+04+01+0A is 0x11F, giving
 * 1F. An Extended frame starts 03 17 and has nine more setting bytes before that sum.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/HexBytes.h"
#include "transfer/SubnetFrame.h"

namespace {

// Every choice here has a code, so the Normal frame carries each one: timeout 1000 is 03 E8, poll
// delay 100 goes out as 0A, and scan rate 10 goes out as 0A.
CONFIG Master(const std::string& baud) {
    CONFIG c;
    c.m_strProtocol = "Modbus Master";
    MASTERPARAM& m = c.m_master;
    m.m_strBaudRate = baud;
    m.m_strDataBits = "8";
    m.m_strParity = "None";
    m.m_strStopBits = "1";
    m.m_strTransMode = "RTU";
    m.m_strRespTimeout = "1000";
    m.m_strPollDelay = "100";
    m.m_strOutputMode = "Pulse Output";
    m.m_strOutputPulse = "500";
    m.m_strScanRate = "10";
    m.m_strStatusWord = "Enable";
    return c;
}

// Changes every line setting of Master so each byte leaves its default: 7 data bits gives 01, Even
// gives 02, 2 stop bits gives 01, ASCII gives 00 01 in bytes 8..9, and the 300 timeout gives 01
// 2C.
CONFIG MasterOtherLine() {
    CONFIG c = Master("14400");
    MASTERPARAM& m = c.m_master;
    m.m_strDataBits = "7";
    m.m_strParity = "Even";
    m.m_strStopBits = "2";
    m.m_strTransMode = "ASCII";
    m.m_strRespTimeout = "300";
    m.m_strPollDelay = "0";
    m.m_strOutputMode = "Cycle";
    m.m_strStatusWord = "Disable";
    m.m_strScanRate = "0";
    return c;
}

// Byte 3 is the protocol code, 01 here; slave address 17 goes into byte 8 as 0x11, and Double-byte
// Swap goes into byte 12 as 01.
CONFIG Slave() {
    CONFIG c;
    c.m_strProtocol = "Modbus Slave";
    SLAVEPARAM& s = c.m_slave;
    s.m_strBaudRate = "9600";
    s.m_strDataBits = "8";
    s.m_strParity = "Odd";
    s.m_strStopBits = "1";
    s.m_strSlaveAddress = "17";
    s.m_strTransMode = "RTU";
    s.m_strByteSwap = "Double-byte Swap";
    s.m_strStatusWord = "Enable";
    return c;
}

CONFIG Custom() {
    // The Master block is filled too: a Custom subnet must not read it.
    CONFIG c = Master("9600");
    c.m_strProtocol = "Custom Protocol";
    CUSTOMPARAM& p = c.m_custom;
    p.m_strBaudRate = "115200";
    p.m_strDataBits = "8";
    p.m_strParity = "Mark";
    p.m_strStopBits = "2";
    p.m_strByteSwap = "Four-byte Register Swap";
    p.m_strStatusWord = "Enable";
    return c;
}

// Poll delay 1000 is sent as 0x64, one tenth of the value, as Master's 100 became 0x0A; the
// settings from control mode on appear only in the Extended form's extra bytes.
CONFIG User(const std::string& commMode) {
    CONFIG c;
    c.m_strProtocol = "User Config";
    USERPARAM& u = c.m_user;
    u.m_strCommMode = commMode;
    u.m_strBaudRate = "38400";
    u.m_strDataBits = "8";
    u.m_strParity = "None";
    u.m_strStopBits = "1";
    u.m_strTransMode = "RTU";
    u.m_strRespTimeout = "500";
    u.m_strPollDelay = "1000";
    u.m_strOutputMode = "Forbidden";
    u.m_strStatusWord = "Enable";
    u.m_strScanRate = "3";
    u.m_strControlMode = "Number of bytes";
    u.m_strCharTimeout = "300";
    u.m_strFrameLength = "64";
    u.m_strAutoSend = "Enable";
    u.m_strAutoSendCycle = "1000";
    u.m_strUseCrc = "Enable";
    u.m_strCommInterface = "RS232";
    return c;
}

// The comm-mode text keeps its trailing space, because frames match choice texts exactly. Map
// address "0080" goes out as 00 80, so it is read as hex, not decimal.
CONFIG UserReceiveOnly() {
    CONFIG c = User("Receiving Only Mode ");
    USERPARAM& u = c.m_user;
    u.m_strBaudRate = "19200";
    u.m_strParity = "Space";
    u.m_strTransMode = "ASCII";
    u.m_strMapAddress = "0080";
    u.m_strMapLength = "16";
    u.m_strCharInterval = "20";
    u.m_strCheckMode = "CRC Check";
    u.m_strOutputMode = "Change of Value";
    u.m_strScanRate = "5";
    return c;
}

// One golden row: slot and busType go straight to BuildSubnetFrame, and in expected the bars only
// group the fields for the reader.
struct Case {
    const char* name;
    std::function<CONFIG()> config;
    int slot;
    std::int32_t busType;
    SubnetFrameForm form;
    const char* expected;
};

class SubnetFrameCase : public testing::TestWithParam<Case> {};

TEST_P(SubnetFrameCase, GoldenBytes) {
    const Case& c = GetParam();
    EXPECT_EQ(ToHexText(BuildSubnetFrame(c.config(), c.slot, c.busType, c.form)),
              ToHexText(HexBytes(c.expected)));
}

constexpr auto N = SubnetFrameForm::Normal;
constexpr auto X = SubnetFrameForm::Extended;

INSTANTIATE_TEST_SUITE_P(
    Protocols, SubnetFrameCase,
    testing::Values(
        // 4800 baud is code 9; pulse output sends 4 and the status flag, not the pulse time.
        Case{"Master4800PulseOutput", [] { return Master("4800"); }, 1, 2, N,
             "03 0E 01 | 00 09 00 00 00 | 00 00 | 03 E8 | 0A 04 01 0A | 1F"},
        Case{"Master9600", [] { return Master("9600"); }, 1, 2, N,
             "03 0E 01 | 00 04 00 00 00 | 00 00 | 03 E8 | 0A 04 01 0A | 1A"},
        // 14400 is outside the table: code 0.
        Case{"Master14400", MasterOtherLine, 2, 2, N,
             "03 0E 02 | 00 00 01 02 01 | 00 01 | 01 2C | 00 01 00 00 | 46"},
        Case{"SlaveOwnAddressAndSwap", Slave, 3, 2, N,
             "03 0E 03 | 01 04 00 01 00 | 11 00 | 00 00 | 01 00 01 00 | 2D"},
        // Custom: no transmission mode, zeros in 10, 11, 13, 15; byte 12 is the swap code.
        Case{"CustomZeros", Custom, 1, 2, N, "03 0E 01 | 02 08 00 03 01 | 00 00 | 00 00 | 02 00 01 00 | 23"},
        Case{"UserPoll", [] { return User("Poll Mode"); }, 1, 2, N,
             "03 0E 01 | 03 06 00 00 00 | 00 00 | 01 F4 | 64 02 01 03 | 7A"},
        // Receive-only: code 5, map address in 8..9, char interval, check mode, map length.
        Case{"UserReceiveOnly", UserReceiveOnly, 2, 2, N,
             "03 0E 02 | 05 05 00 04 00 | 00 80 | 00 14 | 01 03 10 05 | CE"},
        // Another bus type: User Config is code 3 with zeros in 10..15, receive-only or not.
        Case{"UserOtherBusType", UserReceiveOnly, 2, 3, N,
             "03 0E 02 | 03 05 00 04 00 | 00 01 | 00 00 | 00 00 00 00 | 20"},
        Case{"UserExtendedOtherBusType", [] { return User("Poll Mode"); }, 1, 3, X,
             "03 17 01 | 03 06 00 00 00 | 00 00 | 00 00 | 00 00 00 00 | 01 00 2C 40 01 03 E8 01 01 | 7F"},
        // Byte 24 is the RS232 flag of every protocol.
        Case{"MasterExtended",
             [] {
                 CONFIG c = Master("4800");
                 // The flag sits in the User block, yet a Master frame still sets byte 24 from it.
                 c.m_user.m_strCommInterface = "RS232";
                 return c;
             },
             2, 2, X,
             "03 17 02 | 00 09 00 00 00 | 00 00 | 03 E8 | 0A 04 01 0A | 00 00 00 00 00 00 00 00 01 | 2A"},
        Case{"UnknownProtocol", [] { return CONFIG{}; }, 1, 2, N,
             "03 0E 01 | 00 00 00 00 00 | 00 00 | 00 00 | 00 00 00 00 | 12"}),
    [](const testing::TestParamInfo<Case>& paramInfo) { return std::string(paramInfo.param.name); });

// A trailing space or a lowercase letter does not match, so the baud, parity and output-mode bytes
// (4, 6 and 13) fall to code 0.
TEST(SubnetFrame, ChoiceTextsMatchExactly) {
    CONFIG c = Master("4800 ");
    c.m_master.m_strParity = "even";
    c.m_master.m_strOutputMode = "cycle";
    const auto f = BuildSubnetFrame(c, 1, 2, SubnetFrameForm::Normal);
    EXPECT_EQ(f[4], 0);
    EXPECT_EQ(f[6], 0);
    EXPECT_EQ(f[13], 0);
}

// Bus type 2 gives Normal unless ExtendedSubnetParams is set; bus type 3 gives Extended even with
// the flag off.
TEST(SubnetFrame, FormFollowsBusTypeAndFlag) {
    ProjectState s;
    s.BusType = 2;
    EXPECT_EQ(SubnetFormFor(s), SubnetFrameForm::Normal);
    s.ExtendedSubnetParams = true;
    EXPECT_EQ(SubnetFormFor(s), SubnetFrameForm::Extended);
    s.ExtendedSubnetParams = false;
    s.BusType = 3;
    EXPECT_EQ(SubnetFormFor(s), SubnetFrameForm::Extended);
}

}  // namespace
