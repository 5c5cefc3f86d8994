/*
 * Checks that EditSession holds the cell being edited for a single commit. Open stores a target
 * and an editor kind, and Take hands the target back once and then closes the session, so a second
 * commit finds nothing. Calling Open again before Take replaces the earlier target and editor.
 */
#include <gtest/gtest.h>

#include "editor/EditSession.h"

TEST(EditSession, HandsOutItsTargetOnce) {
    EditSession session;
    EXPECT_FALSE(session.IsOpen());
    EXPECT_FALSE(session.Take().has_value());

    const EditTarget target{ItemKind::Command, 2, 3, 4, kValueCol};
    session.Open(target, EditorKind::Edit);
    ASSERT_TRUE(session.IsOpen());
    EXPECT_EQ(session.Editor(), EditorKind::Edit);
    EXPECT_EQ(session.Target(), target);

    EXPECT_EQ(session.Take(), target);
    EXPECT_FALSE(session.IsOpen());
    EXPECT_EQ(session.Editor(), EditorKind::None);
    EXPECT_FALSE(session.Take().has_value());  // a second commit finds nothing to write
}

TEST(EditSession, ReopeningReplacesTheTarget) {
    EditSession session;
    session.Open({ItemKind::Subnet, 1, 0, 2, kValueCol}, EditorKind::Combo);
    const EditTarget next{ItemKind::Node, 1, 1, 0, kValueCol};
    // The Combo target is dropped without any Take, so only the newer Edit target comes out.
    session.Open(next, EditorKind::Edit);
    EXPECT_EQ(session.Take(), next);
}
