#include <gtest/gtest.h>

#include "support/FakeSerialLine.h"
#include "support/HexBytes.h"
#include "transfer/SerialExchange.h"

// One request and reply on a serial line with virtual time: when the first reply
// byte counts as late, how a reply that comes in pieces is put together, and what
// is read in front of and beyond it.

namespace {

using namespace std::chrono_literals;

const TransferTiming kTiming;
const auto kType = HexBytes("01 00 01");
const auto kTypeReply = HexBytes("01 08 03 00 00 00 00 00 00 00 0C");

class SerialExchangeTest : public testing::Test {
protected:
    SerialReply Run(const SerialExchangeTiming& timing, std::size_t capacity = kSerialReplyBuffer) {
        return RunSerialExchange(line, clock, kType, timing, capacity);
    }

    VirtualClock clock;
    FakeSerialLine line{clock};
};

TEST_F(SerialExchangeTest, FirstByteIsLateOnlyAfterThePollTickPastTheTimeout) {
    // Polls after the first wait fall at 50, 100, ... 300 ms (not yet more than the
    // time-out), 350 ms; a page reply's at 100 ... 1000, 1100 ms.
    struct Case {
        const char* name;
        SerialExchangeTiming timing;
        std::chrono::milliseconds arrival;
        bool timedOut;
    } cases[] = {
        {"download type, seen at the 350 ms tick", kTiming.serialDownloadType, 340ms, false},
        {"download type, after the last tick", kTiming.serialDownloadType, 360ms, true},
        {"upload type", kTiming.serialUploadType, 340ms, false},
        {"upload type, late", kTiming.serialUploadType, 351ms, true},
        {"command page", kTiming.serialCommandPage, 1090ms, false},
        {"command page, late", kTiming.serialCommandPage, 1110ms, true},
        {"general count", kTiming.serialGeneralCount, 390ms, false},
        {"general count, late", kTiming.serialGeneralCount, 410ms, true},
    };
    for (const Case& c : cases) {
        VirtualClock caseClock;
        FakeSerialLine caseLine(caseClock);
        caseLine.ReplyAt(c.arrival, kTypeReply);
        const SerialReply reply = RunSerialExchange(caseLine, caseClock, kType, c.timing, kSerialReplyBuffer);
        EXPECT_EQ(reply.timedOut, c.timedOut) << c.name;
        if (!c.timedOut) {
            EXPECT_EQ(reply.bytes, kTypeReply) << c.name;
        }
        EXPECT_EQ(caseLine.writes, std::vector<std::vector<std::uint8_t>>{kType}) << c.name;
    }
}

TEST_F(SerialExchangeTest, ShortReplyWaitTakesTheRestOfAShortReply) {
    const auto subnet = HexBytes("04 0E 01 | 00 05 00 00 00 00 00 01 2C 00 03 00 0A | 52");
    line.ReplyAt(150ms, {subnet.begin(), subnet.begin() + 10});
    line.ReplyAt(220ms, {subnet.begin() + 10, subnet.end()});
    const SerialReply reply = Run(kTiming.serialSubnet);
    EXPECT_FALSE(reply.timedOut);
    EXPECT_EQ(ToHexText(reply.bytes), ToHexText(subnet));
    // First wait, one poll, then the single short-reply wait.
    EXPECT_EQ(clock.sleeps, (std::vector<std::chrono::milliseconds>{100ms, 100ms, 100ms}));
}

TEST_F(SerialExchangeTest, AFrameThatArrivesInPiecesIsReadWhole) {
    // Without a short-reply wait the first piece is read at the 100 ms tick; the
    // rest is awaited by its length byte.
    line.ReplyAt(60ms, {kTypeReply.begin(), kTypeReply.begin() + 5});
    line.ReplyAt(180ms, {kTypeReply.begin() + 5, kTypeReply.end()});
    const SerialReply reply = Run(kTiming.serialDownloadType);
    EXPECT_FALSE(reply.timedOut);
    EXPECT_EQ(reply.bytes, kTypeReply);
}

TEST_F(SerialExchangeTest, AFrameThatStopsShortEndsAfterItsTransferTime) {
    line.ReplyAt(60ms, {kTypeReply.begin(), kTypeReply.begin() + 5});
    const SerialReply reply = Run(kTiming.serialDownloadType);
    EXPECT_FALSE(reply.timedOut);
    EXPECT_EQ(ToHexText(reply.bytes), "01 08 03 00 00");
    // Six missing bytes at 19200 baud take 4 ms; the wait ends once the time-out more has passed.
    EXPECT_GE(clock.now, 100ms + 300ms);
    EXPECT_LE(clock.now, 100ms + 300ms + 4ms + 50ms);
}

TEST_F(SerialExchangeTest, BytesWaitingBeforeTheRequestStayInFront) {
    line.Waiting({0xEE});
    line.ReplyAt(10ms, kTypeReply);
    const SerialReply reply = Run(kTiming.serialDownloadType);
    ASSERT_FALSE(reply.timedOut);
    EXPECT_EQ(ToHexText(reply.bytes), "EE " + ToHexText(kTypeReply));
}

TEST_F(SerialExchangeTest, AReadNeverTakesMoreThanTheRoomLeft) {
    std::vector<std::uint8_t> page(300, 0x16);
    page[1] = 241;
    line.ReplyAt(10ms, page);
    const SerialReply reply = Run(kTiming.serialCommandPage, kSerialPageBuffer);
    ASSERT_FALSE(reply.timedOut);
    EXPECT_EQ(reply.bytes.size(), kSerialPageBuffer);

    // Stray bytes in front count against the room too.
    VirtualClock c2;
    FakeSerialLine l2(c2);
    l2.Waiting(std::vector<std::uint8_t>(20, 0xEE));
    l2.ReplyAt(10ms, std::vector<std::uint8_t>(30, 0x01));
    EXPECT_EQ(
        RunSerialExchange(l2, c2, kType, kTiming.serialDownloadType, kSerialDownloadBuffer).bytes.size(),
        kSerialDownloadBuffer);
}

TEST_F(SerialExchangeTest, NoReplyThroughABrokenLine) {
    struct Case {
        const char* name;
        void (*breakLine)(FakeSerialLine&);
        bool writes;
    } cases[] = {
        {"closed port: nothing is written", [](FakeSerialLine& l) { l.open = false; }, false},
        {"failed port", [](FakeSerialLine& l) { l.failed = true; }, false},
        {"request not written", [](FakeSerialLine& l) { l.writeSucceeds = false; }, true},
    };
    for (const Case& c : cases) {
        VirtualClock caseClock;
        FakeSerialLine caseLine(caseClock);
        caseLine.ReplyAt(10ms, kTypeReply);
        c.breakLine(caseLine);
        const SerialReply reply =
            RunSerialExchange(caseLine, caseClock, kType, kTiming.serialDownloadType, kSerialReplyBuffer);
        EXPECT_TRUE(reply.timedOut) << c.name;
        EXPECT_EQ(caseLine.writes.size(), c.writes ? 1u : 0u) << c.name;
    }
}

}  // namespace
