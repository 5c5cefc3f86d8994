#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/UdpResponder.h"
#include "transfer/UdpTransferLink.h"

// The transfer link on loopback: which datagram a receive takes, and how long it waits.

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TransferTiming TimingFor(std::uint16_t port) {
    TransferTiming timing;
    timing.devicePort = port;
    timing.socketTimeout = 300ms;
    return timing;
}

bool FirstByteIs(ByteView datagram, std::uint8_t value) {
    return !datagram.empty() && datagram[0] == value;
}

TEST(UdpTransferLink, DatagramsNotWantedAreDroppedOnTheWayToTheOneWanted) {
    // Answers every request with: a stray, one too long for the reply, then the reply.
    UdpResponder peer({{0x01, 0x00}, ByteVector(40, 0x02), {0x02, 0x00}});
    ASSERT_NE(peer.Port(), 0);
    UdpTransferTransport transport(TimingFor(peer.Port()));
    auto link = transport.Open("127.0.0.1");
    ASSERT_TRUE(link);
    ASSERT_EQ(link->Send(ByteVector{0xAA}), 1);
    const auto got = link->Receive(16, [](ByteView d) { return FirstByteIs(d, 0x02); });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (ByteVector{0x02, 0x00}));
    // Nothing is left behind for the next request.
    EXPECT_FALSE(link->Receive(16, [](ByteView) { return true; }));
}

TEST(UdpTransferLink, StraysDoNotStretchTheTimeOut) {
    auto peer = UdpSocket::Open();
    ASSERT_TRUE(peer && peer->SetReceiveTimeout(1s) && peer->Bind(Ipv4Endpoint::Loopback(0)));
    UdpTransferTransport transport(TimingFor(peer->LocalEndpoint()->port));
    auto link = transport.Open("127.0.0.1");
    ASSERT_TRUE(link);
    ASSERT_EQ(link->Send(ByteVector{0xAA}), 1);
    std::uint8_t buffer[16];
    const ReceiveResult request = peer->Receive(buffer);
    ASSERT_TRUE(request.Ok());

    // A stray every 50 ms for well beyond the time-out.
    std::atomic<bool> stop{false};
    std::thread strays([&] {
        for (int k = 0; k < 30 && !stop; ++k) {
            peer->SendTo(ByteVector{0x01}, request.from);
            std::this_thread::sleep_for(50ms);
        }
    });
    const auto start = Clock::now();
    const auto got = link->Receive(16, [](ByteView d) { return FirstByteIs(d, 0x02); });
    const auto waited = Clock::now() - start;
    stop = true;
    strays.join();
    EXPECT_FALSE(got);
    EXPECT_GE(waited, 290ms);
    EXPECT_LT(waited, 800ms);
}

}  // namespace
