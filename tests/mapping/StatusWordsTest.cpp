/*
 * Checks how many status-word bytes each subnet adds to the mapping and how they sum over a
 * gateway model's subnets. StatusWordBytesOfSubnet looks only at the block of the subnet's current
 * protocol, and GetStatusWordBytes adds up the subnets the model has, from slot 1 on.
 * GetStatusWordAreaSize gives per-block sizes, where a receive-only user block takes its map
 * length instead. Fixture helpers build an empty project, set a subnet's protocol and enable flag,
 * and append commands.
 */
#include <gtest/gtest.h>

#include "mapping/StatusWords.h"
#include "model/ValueText.h"
#include "support/MappingFixtures.h"

using namespace fixture;

// Master and user protocols give 2 bytes per started group of 16 commands, so 17 commands take 4
// and 48 take 6. Slave and custom give 2 whatever the count, and disabled or unknown protocols
// give 0.
TEST(StatusWords, BytesOfOneSubnet) {
    struct Case {
        std::string_view protocol;
        bool enabled;
        int commands;
        int bytes;
    } cases[] = {
        {ValueText::ModbusMaster, true, 0, 0},
        {ValueText::ModbusMaster, true, 1, 2},
        {ValueText::ModbusMaster, true, 16, 2},
        {ValueText::ModbusMaster, true, 17, 4},
        {ValueText::ModbusMaster, true, 32, 4},
        {ValueText::ModbusMaster, true, 33, 6},
        {ValueText::ModbusMaster, true, 48, 6},
        {ValueText::ModbusMaster, false, 17, 0},
        {ValueText::UserConfig, true, 17, 4},
        {ValueText::UserConfig, false, 3, 0},
        {ValueText::ModbusSlave, true, 0, 2},
        {ValueText::ModbusSlave, false, 0, 0},
        {ValueText::CustomProtocol, true, 5, 2},
        {ValueText::CustomProtocol, false, 5, 0},
        {"Modbus", true, 5, 0},
        {"", true, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocol << " " << c.enabled << " " << c.commands);
        Project p = EmptyProject();
        CONFIG& subnet = Subnet(p, 1, c.protocol, c.enabled);
        for (int i = 0; i < c.commands; ++i) AddCommand(subnet, "1", "3", "1");
        EXPECT_EQ(StatusWordBytesOfSubnet(subnet), c.bytes);
    }
}

// Only the slave block is disabled, so the slave protocol yields 0; switching the protocol to user
// config picks up that block's enable instead.
TEST(StatusWords, OnlyTheCurrentProtocolsBlockCounts) {
    CONFIG c;
    c.m_strProtocol = ValueText::ModbusSlave;
    c.m_master.m_strStatusWord = ValueText::Enable;
    c.m_user.m_strStatusWord = ValueText::Enable;
    c.m_custom.m_strStatusWord = ValueText::Enable;
    c.m_slave.m_strStatusWord = ValueText::Disable;
    EXPECT_EQ(StatusWordBytesOfSubnet(c), 0);
    c.m_strProtocol = ValueText::UserConfig;
    c.m_user.m_strCommMode = ValueText::ReceivingOnlyMode;  // the rule holds in both modes
    c.m_nCommandCount = 1;
    EXPECT_EQ(StatusWordBytesOfSubnet(c), 2);
}

// The count is held to the table's 48 commands before grouping, so a huge count gives 48/16×2=6
// and a negative one gives 0.
TEST(StatusWords, DamagedCommandCountIsClampedToTheTable) {
    CONFIG c;
    c.m_strProtocol = ValueText::ModbusMaster;
    c.m_master.m_strStatusWord = ValueText::Enable;
    c.m_nCommandCount = 1000000;
    EXPECT_EQ(StatusWordBytesOfSubnet(c), 6);
    c.m_nCommandCount = -20;
    EXPECT_EQ(StatusWordBytesOfSubnet(c), 0);
}

// Slot 0 and slots past the model's count are left out: three subnets give 4+2+2, and two give 4+2
// because the custom subnet in slot 3 drops out.
TEST(StatusWords, SumCoversTheModelsSubnetsOnly) {
    struct Case {
        std::int32_t model;
        int bytes;
    } cases[] = {{kModelThreeSubnets, 4 + 2 + 2}, {kModelTwoSubnets, 4 + 2}};
    for (const auto& c : cases) {
        Project p = EmptyProject(c.model);
        CONFIG& zero = Subnet(p, 0, ValueText::ModbusSlave, true);  // slot 0 never has status words
        (void)zero;
        CONFIG& first = Subnet(p, 1, ValueText::ModbusMaster, true);
        for (int i = 0; i < 17; ++i) AddCommand(first, "1", "3", "1");
        Subnet(p, 2, ValueText::ModbusSlave, true);
        Subnet(p, 3, ValueText::CustomProtocol, true);
        EXPECT_EQ(GetStatusWordBytes(p), c.bytes) << "model " << c.model;
    }
}

// Block 1 holds 17 master commands (4 bytes) and block 2 a receive-only map of 20. Block 3 holds
// one poll command (2 bytes), or 0 on the two-subnet model.
TEST(StatusWords, AreaSizesPerModel) {
    auto build = [](std::int32_t model) {
        Project p = EmptyProject(model);
        CONFIG& first = Subnet(p, 1, ValueText::ModbusMaster, true);
        for (int i = 0; i < 17; ++i) AddCommand(first, "1", "3", "1");
        // A receive-only block replaces the status words, enabled or not.
        Subnet(p, 2, ValueText::UserConfig, true, ValueText::ReceivingOnlyMode).m_user.m_strMapLength = "20";
        AddCommand(Subnet(p, 3, ValueText::UserConfig, true, ValueText::PollMode), "1", "101", "");
        return p;
    };
    StatusBlockSizes three;
    three.blockSize = {4, 20, 2};
    three.receiveOnly = {false, true, false};
    EXPECT_EQ(GetStatusWordAreaSize(build(kModelThreeSubnets)), three);

    StatusBlockSizes two;
    two.blockSize = {4, 20, 0};
    two.receiveOnly = {false, true, false};
    EXPECT_EQ(GetStatusWordAreaSize(build(kModelTwoSubnets)), two);
}

// A length past the 32-bit range becomes the largest int32, even with the subnet disabled.
TEST(StatusWords, ReceiveOnlyBlockOfAbsurdLengthStaysInRange) {
    Project p = EmptyProject();
    Subnet(p, 1, ValueText::UserConfig, false, ValueText::ReceivingOnlyMode).m_user.m_strMapLength =
        "99999999999";
    EXPECT_EQ(GetStatusWordAreaSize(p).blockSize[0], std::numeric_limits<std::int32_t>::max());
}
