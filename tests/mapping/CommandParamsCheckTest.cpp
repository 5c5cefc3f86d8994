/*
 * Tests CheckCommandParams on projects built with fixture helpers. A project with two Modbus
 * Master slots, each holding one complete command, passes as the baseline. Each test then adds or
 * alters commands and checks the returned MappingResult's code, message id, text, slot and command
 * index. The cases show three things: slots are walked by slot number, the first incomplete
 * command is reported, and only Modbus Master slots within the gateway model's subnet count are
 * looked at.
 */
#include <gtest/gtest.h>

#include "mapping/DownloadChecks.h"
#include "model/ValueText.h"
#include "res/MappingText.h"
#include "support/MappingFixtures.h"

using namespace fixture;

namespace {

// Slot 1 and 2 Modbus Master, one complete command each (index values "1").
Project TwoMasters(std::int32_t model = kModelThreeSubnets) {
    Project p = EmptyProject(model);
    // Slots 1 and 2 are made Modbus Master, which leaves slot 3 free for the model tests.
    for (int s = 1; s <= 2; ++s) {
        CONFIG& c = Subnet(p, s, ValueText::ModbusMaster);
        AddNode(c, "1");
        // Arguments are node address, function code, number of data, bit offset and mapping
        // address. The bit offset stays empty here, and CompleteCommandsPass shows that an empty
        // one is accepted.
        AddCommand(c, "1", "3", "2", "", "10");
    }
    return p;
}

}  // namespace

TEST(CheckCommandParams, CompleteCommandsPass) {
    const MappingResult r = CheckCommandParams(TwoMasters());
    EXPECT_TRUE(r.Passed());
    // A passing result carries message id 0.
    EXPECT_EQ(r.messageId, 0);
}

TEST(CheckCommandParams, EachFailureWithItsSlotAndIndexValue) {
    // Each case appends one function-16 command to the named slot, behind its complete one. So the
    // expected command index is 1, while the message quotes the index value text, here 2. "-1" is
    // reported with the same message id as an empty field. A value with no usable digits (decimal
    // for the count, hex for the mapping address) gets the invalid code but still the null message
    // id.
    struct Case {
        const char* name;
        int slot;
        const char* count;
        const char* mapping;
        MappingCode code;
        int messageId;
        const char* message;
    } cases[] = {
        {"empty number of data", 2, "", "10", MappingCode::DataCountEmpty, MappingText::DownloadDataCountNull,
         "Download failed! The data number parameter of subnet 2 index value 2 command can not be null!"},
        {"empty mapping address", 1, "2", "", MappingCode::MappingAddressEmpty,
         MappingText::DownloadMappingAddressNull,
         "Download failed! The mapping address parameter of subnet 1 index value 2 command can not be null"},
        {"number of data not filled in", 2, "-1", "10", MappingCode::DataCountInvalid,
         MappingText::DownloadDataCountNull,
         "Download failed! The data number parameter of subnet 2 index value 2 command can not be null!"},
        {"number of data without digits", 1, "x", "10", MappingCode::DataCountInvalid,
         MappingText::DownloadDataCountNull, nullptr},
        {"mapping address not filled in", 1, "2", "-1", MappingCode::MappingAddressInvalid,
         MappingText::DownloadMappingAddressNull,
         "Download failed! The mapping address parameter of subnet 1 index value 2 command can not be null"},
        {"mapping address without hex digits", 2, "2", "zz", MappingCode::MappingAddressInvalid,
         MappingText::DownloadMappingAddressNull, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project per case keeps one case's bad command from masking the next.
        Project p = TwoMasters();
        AddCommand(p.m_Config[c.slot], "1", "16", c.count, "", c.mapping);
        const MappingResult r = CheckCommandParams(p);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.messageId, c.messageId);
        // Cases with a null message pin only the code and id.
        if (c.message) {
            EXPECT_EQ(r.message, c.message);
        }
        EXPECT_EQ(r.slot, c.slot);
        EXPECT_EQ(r.command, 1);
    }
}

TEST(CheckCommandParams, FirstProblemInWalkOrder) {
    Project p = TwoMasters();
    // Slot 2's bad command is added first, yet slot 1's is reported, so the walk goes by slot
    // number and not by the order in which commands were added.
    AddCommand(p.m_Config[2], "1", "3", "", "", "20");
    INSTRUCTION& early = AddCommand(p.m_Config[1], "1", "3", "1", "", "");
    // An index value that differs from the command's position shows that the message quotes this
    // field's text.
    early.m_strIndexValue = "7";
    const MappingResult r = CheckCommandParams(p);
    EXPECT_EQ(r.code, MappingCode::MappingAddressEmpty);
    EXPECT_EQ(
        r.message,
        "Download failed! The mapping address parameter of subnet 1 index value 7 command can not be null");
}

TEST(CheckCommandParams, OnlyModbusMasterSlotsOfTheModel) {
    Project p = TwoMasters(kModelTwoSubnets);
    AddCommand(Subnet(p, 3, ValueText::ModbusMaster), "1", "3", "", "", "");  // outside the two-subnet model
    // Under the two-subnet model slot 3 is outside the walk, so its command with every field empty
    // still passes.
    EXPECT_TRUE(CheckCommandParams(p).Passed());
    // Turning slot 2 into a user-configured subnet takes it out of the Modbus Master check.
    Subnet(p, 2, ValueText::UserConfig);
    AddCommand(p.m_Config[2], "1", "101", "", "", "");  // general commands have no number of data
    EXPECT_TRUE(CheckCommandParams(p).Passed());
    // Widening the model to three subnets brings slot 3's empty command into the walk, and it is
    // reported.
    p.m_State.GatewayModel = kModelThreeSubnets;
    EXPECT_EQ(CheckCommandParams(p).slot, 3);
}
