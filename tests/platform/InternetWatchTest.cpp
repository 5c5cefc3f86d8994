/*
 * Tests InternetWatch, which runs a check function and calls a callback only when the result goes
 * from down to up. CheckOnce runs one check directly; Start and Stop run checks on a thread paced
 * by InternetWatchTiming. In these tests the first timing field delays the first check and the
 * second spaces the later ones.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "platform/InternetWatch.h"

namespace {

using namespace std::chrono_literals;

TEST(InternetWatch, ReportsOnlyWhenTheConnectionComesUp) {
    // Reported is true exactly where an answer rises from false, or from the initial offline
    // state, to true: indexes 1, 5 and 8, which gives 3 calls.
    const std::vector<bool> answers = {false, true, true, false, false, true, true, false, true};
    const std::vector<bool> reported = {false, true, false, false, false, true, false, false, true};
    size_t next = 0;
    int calls = 0;
    // The check reads answers[next], so the loop index picks each answer.
    InternetWatch watch([&] { return answers[next]; }, [&] { ++calls; });
    EXPECT_FALSE(watch.Connected());
    for (; next < answers.size(); ++next) {
        EXPECT_EQ(watch.CheckOnce(), reported[next]) << "check " << next;
        EXPECT_EQ(watch.Connected(), answers[next]) << "check " << next;
    }
    EXPECT_EQ(calls, 3);
}

TEST(InternetWatch, WithoutACheckItStaysOffline) {
    int calls = 0;
    // An empty check function counts as never connected, so the callback never runs.
    InternetWatch watch({}, [&] { ++calls; });
    EXPECT_FALSE(watch.CheckOnce());
    EXPECT_FALSE(watch.Connected());
    EXPECT_EQ(calls, 0);
}

TEST(InternetWatch, ThreadChecksRepeatedlyAndStopsOnRequest) {
    std::atomic<int> checks{0};
    std::atomic<int> online{0};
    InternetWatch watch(
        [&] {
            // Up on checks 3-4, down, then up again from check 7.
            const int n = ++checks;
            // Checks 3 and 7 are the two rising edges, so online ends at 2 and the last state is
            // connected.
            return (n >= 3 && n <= 4) || n >= 7;
        },
        [&] { ++online; }, InternetWatchTiming{1ms, 1ms});
    watch.Start();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (checks < 10 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    watch.Stop();
    const int seen = checks;
    EXPECT_GE(seen, 10);
    EXPECT_EQ(online, 2);
    EXPECT_TRUE(watch.Connected());
    // The count must not move after Stop, which shows the thread has been joined.
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(checks, seen);  // the thread is gone
}

TEST(InternetWatch, StopInterruptsTheLongPauses) {
    std::atomic<int> checks{0};
    auto watch = std::make_unique<InternetWatch>([&] { return ++checks > 0; }, [] {},
                                                 InternetWatchTiming{0ms, std::chrono::hours(1)});
    watch->Start();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (checks == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    const auto start = std::chrono::steady_clock::now();
    // Destruction must end the thread even while it sits in an hour-long pause; the 2 s bound
    // shows the pause was interrupted.
    watch.reset();  // stops and joins
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(checks, 1);
}

TEST(InternetWatch, StopBeforeTheFirstCheckChecksNothing) {
    std::atomic<int> checks{0};
    // Stop comes during the hour-long first delay, so no check may run.
    InternetWatch watch([&] { return ++checks > 0; }, [] {}, InternetWatchTiming{std::chrono::hours(1), 1ms});
    watch.Start();
    watch.Stop();
    EXPECT_EQ(checks, 0);
}

}  // namespace
