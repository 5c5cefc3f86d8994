/*
 * Checks that CheckMappingRange refuses any mapping whose last byte or bit passes its area: input
 * ends at 0x400 and output at 0x4400. This holds for Modbus commands, user-config frames and
 * receive-only blocks. A failure carries the OutOfRange code, the MappingOutOfRange text, and the
 * slot and command of the first offending entry, while overlaps are left to the conflict check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "mapping/DownloadChecks.h"
#include "model/ValueText.h"
#include "res/MappingText.h"
#include "support/MappingFixtures.h"

using namespace fixture;

TEST(CheckMappingRange, LastByteMustLieInsideItsArea) {
    // Slot and command are expected to be -1 when the case passes.
    struct Case {
        const char* name;
        std::function<void(Project&)> build;
        bool passes;
        int slot;
        int command;
    } cases[] = {
        {"read ending exactly at 400",
         [](Project& p) { AddCommand(p.m_Config[1], "1", "3", "1", "", "3fe"); }, true, -1, -1},
        {"two registers at 3ff", [](Project& p) { AddCommand(p.m_Config[1], "1", "3", "2", "", "3ff"); },
         false, 1, 0},
        {"1024 input bytes",
         [](Project& p) {
             // Four reads of 128 registers each fill 256 bytes from 0, 0x100, 0x200 and 0x300,
             // exactly the 1024 input bytes.
             for (const char* a : {"0", "100", "200", "300"})
                 AddCommand(p.m_Config[1], "1", "4", "128", "", a);
         },
         true, -1, -1},
        {"one byte more",
         [](Project& p) {
             AddCommand(p.m_Config[1], "1", "4", "128", "", "0");
             // Only the end counts here: the byte at 0x400 is one past the input area.
             AddCommand(p.m_Config[1], "1", "2", "1", "", "400");
         },
         false, 1, 1},
        {"coils ending at 4400", [](Project& p) { AddCommand(p.m_Config[1], "1", "5", "8", "0", "43ff"); },
         true, -1, -1},
        {"coils one bit over", [](Project& p) { AddCommand(p.m_Config[1], "1", "15", "8", "1", "43ff"); },
         false, 1, 0},
        {"write registers past 4400",
         [](Project& p) { AddCommand(p.m_Config[1], "1", "16", "2", "", "43fe"); }, false, 1, 0},
        {"command of no node is not tested",
         [](Project& p) { AddCommand(p.m_Config[1], "9", "3", "1", "", "4000"); }, true, -1, -1},
        {"other function codes set no end",
         [](Project& p) { AddCommand(p.m_Config[1], "1", "8", "100", "", "3ff"); }, true, -1, -1},
        {"second slot reported with its command",
         [](Project& p) {
             CONFIG& c = Subnet(p, 3, ValueText::ModbusMaster);
             AddNode(c, "4");
             AddCommand(c, "4", "3", "1", "", "0");
             AddCommand(c, "4", "3", "1", "", "3ff");
         },
         false, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = EmptyProject();
        // Every case starts with node 1 in a Modbus-master slot 1, so a command naming node 9
        // belongs to no node.
        AddNode(Subnet(p, 1, ValueText::ModbusMaster), "1");
        c.build(p);
        const MappingResult r = CheckMappingRange(p);
        EXPECT_EQ(r.Passed(), c.passes);
        EXPECT_EQ(r.slot, c.slot);
        EXPECT_EQ(r.command, c.command);
        if (!c.passes) {
            EXPECT_EQ(r.code, MappingCode::OutOfRange);
            EXPECT_EQ(r.messageId, MappingText::MappingOutOfRange);
            EXPECT_EQ(r.message, "Mapping address is out of range, please reconfigure!");
        }
    }
}

TEST(CheckMappingRange, UserConfigFramesAndBlocks) {
    struct Case {
        const char* name;
        const char* fc;
        FrameSide request;
        FrameSide response;
        bool passes;
    } cases[] = {
        {"request bytes ending at 4400", "101", {UserFrame::Bytes, 2, 0, 0x43FE}, {}, true},
        {"request bytes past 4400", "101", {UserFrame::Bytes, 3, 0, 0x43FE}, {}, false},
        {"response bits ending at 400", "101", {}, {UserFrame::Bits, 1, 7, 0x3FF}, true},
        {"response bits past 400", "101", {}, {UserFrame::Bits, 2, 7, 0x3FF}, false},
        {"no data field", "101", {UserFrame::NoData, 500, 0, 0x43FF}, {}, true},
        {"not a general command", "100", {UserFrame::Bytes, 3, 0, 0x43FE}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = EmptyProject();
        // A three-byte request from 0x43FE would end at 0x4400, one past, while a one-bit response
        // at bit 7 of 0x3FF ends exactly at the input end.
        CONFIG& user = Subnet(p, 2, ValueText::UserConfig, false, ValueText::PollMode);
        AddNode(user, "1");
        AddFrame(user, "1", c.fc, c.request, c.response);
        EXPECT_EQ(CheckMappingRange(p).Passed(), c.passes);
    }

    struct Block {
        const char* address;
        const char* length;
        bool passes;
    } blocks[] = {{"3f0", "16", true}, {"3f0", "17", false}, {"0", "", true}};
    // The address is hex and the length decimal: 0x3f0 plus 16 bytes ends at 0x3ff and passes, 17
    // reaches 0x400 and fails, and an empty length passes.
    for (const auto& b : blocks) {
        Project p = EmptyProject();
        CONFIG& user = Subnet(p, 1, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode);
        user.m_user.m_strMapAddress = b.address;
        user.m_user.m_strMapLength = b.length;
        EXPECT_EQ(CheckMappingRange(p).Passed(), b.passes) << b.address << "+" << b.length;
    }
}
