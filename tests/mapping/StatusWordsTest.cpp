#include <gtest/gtest.h>

#include "mapping/StatusWords.h"
#include "support/MappingFixtures.h"

using namespace fixture;

TEST(StatusWords, BytesOfOneSubnet) {
    struct Case {
        std::string_view protocol;
        bool enabled;
        int commands;
        int bytes;
    } cases[] = {
        {kModbusMaster, true, 0, 0},   {kModbusMaster, true, 1, 2},
        {kModbusMaster, true, 16, 2},  {kModbusMaster, true, 17, 4},
        {kModbusMaster, true, 32, 4},  {kModbusMaster, true, 33, 6},
        {kModbusMaster, true, 48, 6},  {kModbusMaster, false, 17, 0},
        {kUserConfig, true, 17, 4},    {kUserConfig, false, 3, 0},
        {kModbusSlave, true, 0, 2},    {kModbusSlave, false, 0, 0},
        {kCustomProtocol, true, 5, 2}, {kCustomProtocol, false, 5, 0},
        {"Modbus", true, 5, 0},        {"", true, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocol << " " << c.enabled << " " << c.commands);
        Project p = EmptyProject();
        CONFIG& subnet = Subnet(p, 1, c.protocol, c.enabled);
        for (int i = 0; i < c.commands; ++i) AddCommand(subnet, "1", "3", "1");
        EXPECT_EQ(StatusWordBytesOfSubnet(subnet), c.bytes);
    }
}

TEST(StatusWords, OnlyTheCurrentProtocolsBlockCounts) {
    CONFIG c;
    c.m_strProtocol = kModbusSlave;
    c.m_master.m_strStatusWord = kEnable;
    c.m_user.m_strStatusWord = kEnable;
    c.m_custom.m_strStatusWord = kEnable;
    c.m_slave.m_strStatusWord = kDisable;
    EXPECT_EQ(StatusWordBytesOfSubnet(c), 0);
    c.m_strProtocol = kUserConfig;
    c.m_user.m_strCommMode = kReceivingOnlyMode;  // the rule holds in both modes
    c.m_nCommandCount = 1;
    EXPECT_EQ(StatusWordBytesOfSubnet(c), 2);
}

TEST(StatusWords, DamagedCommandCountIsClampedToTheTable) {
    CONFIG c;
    c.m_strProtocol = kModbusMaster;
    c.m_master.m_strStatusWord = kEnable;
    c.m_nCommandCount = 1000000;
    EXPECT_EQ(StatusWordBytesOfSubnet(c), 6);
    c.m_nCommandCount = -20;
    EXPECT_EQ(StatusWordBytesOfSubnet(c), 0);
}

TEST(StatusWords, SumCoversTheModelsSubnetsOnly) {
    struct Case {
        std::int32_t model;
        int bytes;
    } cases[] = {{kModelThreeSubnets, 4 + 2 + 2}, {kModelTwoSubnets, 4 + 2}};
    for (const auto& c : cases) {
        Project p = EmptyProject(c.model);
        CONFIG& zero = Subnet(p, 0, kModbusSlave, true);  // slot 0 never has status words
        (void)zero;
        CONFIG& first = Subnet(p, 1, kModbusMaster, true);
        for (int i = 0; i < 17; ++i) AddCommand(first, "1", "3", "1");
        Subnet(p, 2, kModbusSlave, true);
        Subnet(p, 3, kCustomProtocol, true);
        EXPECT_EQ(GetStatusWordBytes(p), c.bytes) << "model " << c.model;
    }
}

TEST(StatusWords, AreaSizesPerModel) {
    auto build = [](std::int32_t model) {
        Project p = EmptyProject(model);
        CONFIG& first = Subnet(p, 1, kModbusMaster, true);
        for (int i = 0; i < 17; ++i) AddCommand(first, "1", "3", "1");
        // A receive-only block replaces the status words, enabled or not.
        Subnet(p, 2, kUserConfig, true, kReceivingOnlyMode).m_user.m_strMapLength = "20";
        AddCommand(Subnet(p, 3, kUserConfig, true, kPollMode), "1", "101", "");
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

TEST(StatusWords, ReceiveOnlyBlockOfAbsurdLengthStaysInRange) {
    Project p = EmptyProject();
    Subnet(p, 1, kUserConfig, false, kReceivingOnlyMode).m_user.m_strMapLength = "99999999999";
    EXPECT_EQ(GetStatusWordAreaSize(p).blockSize[0], std::numeric_limits<std::int32_t>::max());
}
