/*
 * Tests UdpSocket and Ipv4Endpoint over loopback. Sockets bind port 0 so the system picks a free
 * port, which LocalEndpoint reads back. Receive timeouts keep a lost datagram from hanging a test.
 * Receive returns a ReceiveResult holding a status, the datagram size and the sender, and Ok() is
 * false for every status other than Ok. The tests also cover connected sockets, which hear only
 * their peer, and moved-from sockets, which are closed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/UdpSocket.h"

namespace {

using namespace std::chrono_literals;

// EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions returning
// void. The 500 ms timeout makes a missing datagram fail the test rather than block it.
UdpSocket BoundToLoopback() {
    auto s = UdpSocket::Open();
    EXPECT_TRUE(s);
    EXPECT_TRUE(s->Bind(Ipv4Endpoint::Loopback(0)));
    EXPECT_TRUE(s->SetReceiveTimeout(500ms));
    return std::move(*s);
}

// Reads back the port the system chose for a socket bound to port 0.
std::uint16_t PortOf(const UdpSocket& s) {
    return s.LocalEndpoint().value().port;
}

// The client sends through Connect and Send. The server learns the client's address from Receive
// and answers with SendTo to that address. The client then sees the server's local endpoint as the
// sender.
TEST(UdpSocket, RoundTripOnLoopback) {
    UdpSocket server = BoundToLoopback();
    auto client = UdpSocket::Open();
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->SetReceiveTimeout(500ms));
    ASSERT_TRUE(client->SetSendTimeout(500ms));
    ASSERT_TRUE(client->Connect(Ipv4Endpoint::Loopback(PortOf(server))));

    const std::vector<std::uint8_t> request{0, 0, 0, 3, 0, 0, 0, 0};
    EXPECT_EQ(client->Send(request), 8);
    std::vector<std::uint8_t> buffer(64);
    const ReceiveResult got = server.Receive(buffer);
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(got.size, 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 8), request);
    // The sender that Receive records equals the client's bound endpoint, so it works directly as
    // a reply address.
    EXPECT_EQ(got.from, client->LocalEndpoint());

    const std::vector<std::uint8_t> reply{1, 2, 3};
    EXPECT_EQ(server.SendTo(reply, got.from), 3);
    const ReceiveResult back = client->Receive(buffer);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.size, 3u);
    EXPECT_EQ(back.from, server.LocalEndpoint());
}

// With a 50 ms timeout on an idle socket, Receive must give TimedOut after at least 40 ms (slack
// for timer granularity) and well under 2 s.
TEST(UdpSocket, ReceiveTimesOut) {
    auto s = UdpSocket::Open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->Bind(Ipv4Endpoint::Loopback(0)));
    ASSERT_TRUE(s->SetReceiveTimeout(50ms));
    std::vector<std::uint8_t> buffer(16);
    const auto start = std::chrono::steady_clock::now();
    const ReceiveResult got = s->Receive(buffer);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(got.status, ReceiveStatus::TimedOut);
    EXPECT_FALSE(got.Ok());
    EXPECT_GE(waited, 40ms);
    EXPECT_LT(waited, 2s);
}

// A 69-byte datagram into a 68-byte buffer gives Truncated, with size holding the full 69 rather
// than the 68 copied. The next Receive gets the 68-byte datagram, so the truncated one was
// consumed; 68 bytes fit exactly and give Ok.
TEST(UdpSocket, DatagramLongerThanTheBufferIsRefused) {
    UdpSocket server = BoundToLoopback();
    auto client = UdpSocket::Open();
    ASSERT_TRUE(client);
    const Ipv4Endpoint to = Ipv4Endpoint::Loopback(PortOf(server));

    std::vector<std::uint8_t> buffer(68);
    ASSERT_EQ(client->SendTo(std::vector<std::uint8_t>(69, 0xAA), to), 69);
    ReceiveResult got = server.Receive(buffer);
    EXPECT_EQ(got.status, ReceiveStatus::Truncated);
    EXPECT_EQ(got.size, 69u);

    ASSERT_EQ(client->SendTo(std::vector<std::uint8_t>(68, 0xBB), to), 68);
    got = server.Receive(buffer);
    EXPECT_EQ(got.status, ReceiveStatus::Ok);
    EXPECT_EQ(got.size, 68u);
}

// The bound socket closes at the end of the inner scope, leaving its port unused. On loopback, a
// connected send there is answered with port-unreachable, and the next Receive reports that as
// Refused instead of timing out.
TEST(UdpSocket, ClosedPortIsAFailedReceive) {
    std::uint16_t port;
    {
        UdpSocket gone = BoundToLoopback();
        port = PortOf(gone);
    }
    auto client = UdpSocket::Open();
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->SetReceiveTimeout(500ms));
    ASSERT_TRUE(client->Connect(Ipv4Endpoint::Loopback(port)));
    ASSERT_EQ(client->Send(std::vector<std::uint8_t>{0, 0, 0, 3, 0, 0, 0, 0}), 8);
    std::vector<std::uint8_t> buffer(68);
    const ReceiveResult got = client->Receive(buffer);
    EXPECT_EQ(got.status, ReceiveStatus::Refused);
    EXPECT_FALSE(got.Ok());
}

// Connecting filters what the socket accepts: the stranger's byte is dropped, so the first Receive
// times out after 100 ms, and only the peer's 7 arrives.
TEST(UdpSocket, ConnectedSocketHearsOnlyItsPeer) {
    UdpSocket peer = BoundToLoopback();
    UdpSocket stranger = BoundToLoopback();
    UdpSocket client = BoundToLoopback();
    ASSERT_TRUE(client.SetReceiveTimeout(100ms));
    ASSERT_TRUE(client.Connect(Ipv4Endpoint::Loopback(PortOf(peer))));
    const auto me = client.LocalEndpoint().value();
    stranger.SendTo(std::vector<std::uint8_t>{9}, me);
    std::vector<std::uint8_t> buffer(8);
    EXPECT_EQ(client.Receive(buffer).status, ReceiveStatus::TimedOut);
    peer.SendTo(std::vector<std::uint8_t>{7}, me);
    const ReceiveResult got = client.Receive(buffer);
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(buffer[0], 7);
}

// Closing twice must be harmless. A closed socket's Receive reports Failed, and its Send returns
// -1.
TEST(UdpSocket, MovedSocketIsClosedOnce) {
    auto a = UdpSocket::Open();
    ASSERT_TRUE(a);
    UdpSocket b = std::move(*a);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_TRUE(b.IsOpen());
    b.Close();
    b.Close();
    EXPECT_FALSE(b.IsOpen());
    std::vector<std::uint8_t> buffer(4);
    EXPECT_EQ(b.Receive(buffer).status, ReceiveStatus::Failed);
    EXPECT_EQ(b.Send(buffer), -1);
}

TEST(UdpSocket, BroadcastCanBeSwitchedOn) {
    auto s = UdpSocket::Open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->SetBroadcast(true));
    EXPECT_TRUE(s->SetBroadcast(false));
}

// A second bind to a port already in use fails and leaves a nonzero code in LastError.
TEST(UdpSocket, SecondBindOfAPortFails) {
    UdpSocket first = BoundToLoopback();
    auto second = UdpSocket::Open();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->Bind(Ipv4Endpoint::Loopback(PortOf(first))));
    EXPECT_NE(second->LastError(), 0);
}

// FromText rejects an octet above 255 and also the all-ones broadcast address. ToString writes
// address:port.
TEST(Ipv4Endpoint, FromText) {
    EXPECT_EQ(Ipv4Endpoint::FromText("192.168.0.10", 12200), (Ipv4Endpoint{{192, 168, 0, 10}, 12200}));
    EXPECT_FALSE(Ipv4Endpoint::FromText("192.168.0.300", 12200));
    EXPECT_FALSE(Ipv4Endpoint::FromText("255.255.255.255", 12200));
    EXPECT_EQ(Ipv4Endpoint::Loopback(5).ToString(), "127.0.0.1:5");
}

}  // namespace
