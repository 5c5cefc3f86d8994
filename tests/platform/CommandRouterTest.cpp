/*
 * Checks CommandRouter through its public calls: handlers set per owner and command id, Dispatch
 * running one handler, IsEnabled and HandlerOwner reporting it, and a hook run before dispatch.
 * The tests show View ahead of Document, Document ahead of Frame, and Frame ahead of App;
 * RemoveOwner drops an owner's entries so the next owner takes over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandRouter.h"

namespace {

TEST(CommandRouter, FirstOwnerInRoutingOrderHandlesTheCommand) {
    CommandRouter router;
    std::vector<std::string> ran;
    router.SetHandler(CommandOwner::App, 1, [&] { ran.push_back("app"); });
    router.SetHandler(CommandOwner::Frame, 1, [&] { ran.push_back("frame"); });
    router.SetHandler(CommandOwner::Document, 1, [&] { ran.push_back("doc"); });
    router.SetHandler(CommandOwner::Frame, 2, [&] { ran.push_back("frame2"); });
    router.SetHandler(CommandOwner::App, 2, [&] { ran.push_back("app2"); });

    EXPECT_TRUE(router.Dispatch(1));
    EXPECT_TRUE(router.Dispatch(2));
    // Command 1 has App, Frame and Document handlers, yet only "doc" ran; command 2 has Frame and
    // App, and only "frame2" ran.
    EXPECT_EQ(ran, (std::vector<std::string>{"doc", "frame2"}));
    EXPECT_EQ(router.HandlerOwner(1), CommandOwner::Document);

    router.SetHandler(CommandOwner::View, 1, [&] { ran.push_back("view"); });
    EXPECT_EQ(router.HandlerOwner(1), CommandOwner::View);
    router.RemoveOwner(CommandOwner::View);
    EXPECT_EQ(router.HandlerOwner(1), CommandOwner::Document);
}

TEST(CommandRouter, WithoutHandlerTheCommandIsDisabledAndDoesNothing) {
    CommandRouter router;
    int before = 0;
    router.SetBeforeDispatch([&] { ++before; });
    EXPECT_FALSE(router.IsEnabled(7));
    EXPECT_FALSE(router.Dispatch(7));
    EXPECT_FALSE(router.HandlerOwner(7).has_value());
    // With no handler, the before-dispatch hook is skipped too.
    EXPECT_EQ(before, 0);
}

TEST(CommandRouter, EnablerDecidesAndPendingEditIsCommittedFirst) {
    CommandRouter router;
    std::vector<std::string> ran;
    bool enabled = false;
    router.SetBeforeDispatch([&] { ran.push_back("commit"); });
    router.SetHandler(
        CommandOwner::View, 3, [&] { ran.push_back("handler"); }, [&] { return enabled; });

    EXPECT_FALSE(router.IsEnabled(3));
    EXPECT_FALSE(router.Dispatch(3));
    enabled = true;
    EXPECT_TRUE(router.IsEnabled(3));
    EXPECT_TRUE(router.Dispatch(3));
    // The hook ran once, only for the enabled dispatch, and before the handler.
    EXPECT_EQ(ran, (std::vector<std::string>{"commit", "handler"}));
}

TEST(CommandRouter, AHandlerMayReplaceItsOwnEntry) {
    CommandRouter router;
    int second = 0;
    router.SetHandler(CommandOwner::Frame, 4,
                      [&] { router.SetHandler(CommandOwner::Frame, 4, [&] { ++second; }); });
    // The first dispatch swaps in a new handler for its own entry while running; the second runs
    // that new one, so second ends at 1.
    EXPECT_TRUE(router.Dispatch(4));
    EXPECT_TRUE(router.Dispatch(4));
    EXPECT_EQ(second, 1);
}

}  // namespace
