#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/Pinger.h"
#include "support/NetNamespace.h"

namespace {

using namespace std::chrono_literals;

// Short waits: loopback answers at once.
const PingTiming kQuick{20ms, 500ms};

// Every ping here goes to 127.0.0.1 inside a network namespace of the test's own.
void InNamespace(const std::function<void()>& body) {
    // An empty string means the body ran; any other text is the reason, shown as the skip message.
    const std::string failure = RunInNetworkNamespace(body);
    // GTEST_SKIP only returns from InNamespace, so callers check IsSkipped to leave the test.
    if (!failure.empty()) GTEST_SKIP() << failure;
}

TEST(Pinger, AnswersFromLoopbackWithOrWithoutPrivilege) {
    struct Case {
        const char* what;
        bool datagramAllowed;  // net.ipv4.ping_group_range takes in our group
        bool netRaw;           // CAP_NET_RAW kept
        bool answered;
        EchoSocketKind kind;
    } cases[] = {
        {"unprivileged socket allowed", true, true, true, EchoSocketKind::Datagram},
        {"unprivileged socket without CAP_NET_RAW", true, false, true, EchoSocketKind::Datagram},
        {"raw socket with CAP_NET_RAW", false, true, true, EchoSocketKind::Raw},
        {"neither", false, false, false, EchoSocketKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InNamespace([&] {
            // "1 0" is an empty range, its low end above its high end, so no group may open
            // datagram echo sockets; "0 2147483647" admits every group.
            ASSERT_TRUE(SetIpv4Sysctl("ping_group_range", c.datagramAllowed ? "0 2147483647" : "1 0"));
            if (!c.netRaw) {
                ASSERT_TRUE(DropNetRawCapability());
            }
            Pinger pinger(kQuick);
            EXPECT_EQ(pinger.Ping(4, "127.0.0.1"), c.answered);
            EXPECT_EQ(pinger.LastSocketKind(), c.kind);
        });
        // After a skip every later case would skip for the same reason, so the loop stops.
        if (IsSkipped()) return;
    }
}

TEST(Pinger, AHostThatDoesNotAnswerGivesFalse) {
    // A raw socket on loopback sees our own request: it is no answer.
    for (const char* range : {"1 0", "0 2147483647"}) {
        SCOPED_TRACE(range);
        InNamespace([&] {
            ASSERT_TRUE(SetIpv4Sysctl("ping_group_range", range));
            // With icmp_echo_ignore_all the kernel sends no echo reply, so each socket kind must
            // time out.
            ASSERT_TRUE(SetIpv4Sysctl("icmp_echo_ignore_all", "1"));
            Pinger pinger(kQuick);
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(pinger.Ping(4, "127.0.0.1"));
            EXPECT_NE(pinger.LastSocketKind(), EchoSocketKind::None);
            // A failed Ping must take at least one pause plus one wait, here 520 ms.
            EXPECT_GE(std::chrono::steady_clock::now() - start, kQuick.pause + kQuick.wait);
        });
        if (IsSkipped()) return;
    }
}

TEST(Pinger, NothingIsSentWithoutAHostOrACount) {
    InNamespace([] {
        ASSERT_TRUE(SetIpv4Sysctl("ping_group_range", "0 2147483647"));
        int resolved = 0;
        // Counting lookups shows the order of refusals: an empty host is refused before any
        // lookup, while an unknown name and a zero count still resolve first, giving 2.
        Pinger pinger(kQuick, [&](const std::string& host) -> std::optional<Ipv4Bytes> {
            ++resolved;
            if (host == "127.0.0.1") return Ipv4Bytes{127, 0, 0, 1};
            return std::nullopt;
        });
        EXPECT_FALSE(pinger.Ping(4, ""));
        EXPECT_EQ(resolved, 0);
        EXPECT_FALSE(pinger.Ping(4, "gateway-maker.invalid"));
        EXPECT_FALSE(pinger.Ping(0, "127.0.0.1"));
        EXPECT_EQ(resolved, 2);
        // No request went out: the next one is still the first.
        const EchoRequest next = pinger.NextRequest(0);
        // Bytes 4 and 6 are the low bytes of identifier and sequence; both still being 1 shows no
        // request consumed a number.
        EXPECT_EQ(next[4], 1);
        EXPECT_EQ(next[6], 1);
    });
}

TEST(Pinger, ResolvesNamesAndDottedAddresses) {
    InNamespace([] {
        EXPECT_EQ(Pinger::ResolveIpv4("127.0.0.1"), (Ipv4Bytes{127, 0, 0, 1}));
        EXPECT_EQ(Pinger::ResolveIpv4("localhost"), (Ipv4Bytes{127, 0, 0, 1}));
        // The .invalid top-level domain is reserved and never resolves.
        EXPECT_FALSE(Pinger::ResolveIpv4("gateway-maker.invalid"));
    });
}

}  // namespace
