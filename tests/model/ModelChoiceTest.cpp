/*
 * Checks that ApplyModelChoice accepts model indices 0 and 1 and rejects -1 and 2, and that the
 * program-folder helpers drop the last path part without leaving a trailing slash and join a file
 * name on with exactly one slash.
 */
#include <gtest/gtest.h>

#include "model/ModelChoice.h"
#include "platform/ProgramFolder.h"

namespace {

TEST(ApplyModelChoice, SetsTheModelAndItsLayout) {
    struct Case {
        int index;
        int portLayoutBefore;
        bool applied;
        int model, portLayout, subnetCountMode, busType;
    } cases[] = {
        // The first two: the three-subnet model (0) leaves the port layout alone.
        {0, 0, true, 0, 0, 1, 2}, {0, 2, true, 0, 2, 1, 2},   {1, 0, true, 1, 2, 1, 2},
        {1, 1, true, 1, 2, 1, 2}, {-1, 1, false, 5, 1, 0, 0}, {2, 1, false, 5, 1, 0, 0},
    };
    for (const Case& c : cases) {
        ProjectState state;
        // GatewayModel starts at 5, which neither accepted index sets, so a rejected index shows
        // by leaving it at 5 and the other fields at their fresh values.
        state.GatewayModel = 5;
        state.PortLayout = c.portLayoutBefore;
        EXPECT_EQ(ApplyModelChoice(state, c.index), c.applied) << c.index;
        EXPECT_EQ(state.GatewayModel, c.model) << c.index;
        EXPECT_EQ(state.PortLayout, c.portLayout) << c.index;
        EXPECT_EQ(state.SubnetCountMode, c.subnetCountMode) << c.index;
        EXPECT_EQ(state.BusType, c.busType) << c.index;
    }
}

TEST(ProgramFolder, IsTheFolderWithoutTrailingSeparator) {
    EXPECT_EQ(ProgramFolderOf("/opt/tools/brackwell"), "/opt/tools");
    // A program directly under the root and a bare name with no slash both give an empty folder.
    EXPECT_EQ(ProgramFolderOf("/brackwell"), "");
    EXPECT_EQ(ProgramFolderOf("brackwell"), "");
    EXPECT_EQ(ProgramFolderOf("/a b/c/prog"), "/a b/c");
    const std::string running = GetProgramFolder();
    EXPECT_FALSE(running.empty());
    EXPECT_NE(running.back(), '/');
    // Adding a name to the running folder and taking its folder again must give the same text
    // back.
    EXPECT_EQ(running, ProgramFolderOf(running + "/core_tests"));
}

TEST(ProgramFolder, FilesBesideTheProgramAreJoinedWithOneSlash) {
    EXPECT_EQ(FileBesideProgram("/opt/tools", "VelmoraCompany.png"), "/opt/tools/VelmoraCompany.png");
    EXPECT_EQ(FileBesideProgram("/opt/tools/", "quelvarin.html"), "/opt/tools/quelvarin.html");
    // A program in the root folder has an empty folder.
    EXPECT_EQ(FileBesideProgram("", "quelvarin.html"), "/quelvarin.html");
}

}  // namespace
