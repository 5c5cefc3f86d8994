/*
 * Tests check that the string-table texts the editor shows equal the stored value texts, that the
 * two subnet root labels follow the port layout, and which function codes get names.
 */
#include <gtest/gtest.h>

#include "editor/ViewTexts.h"
#include "model/ValueText.h"
#include "res/StringTable.h"

// The stored values the editor compares with are the texts the user picks them from.
TEST(ViewTexts, ValueNamesMatchTheirStringTableTexts) {
    // DemotionDisable and Disable map to the same value text.
    struct Case {
        int id;
        std::string_view value;
    } cases[] = {
        {ViewText::ModbusMaster, ValueText::ModbusMaster},
        {ViewText::ModbusSlave, ValueText::ModbusSlave},
        {ViewText::CustomProtocol, ValueText::CustomProtocol},
        {ViewText::UserConfig, ValueText::UserConfig},
        {ViewText::PollMode, ValueText::PollMode},
        {ViewText::ReceivingOnlyMode, ValueText::ReceivingOnlyMode},
        {ViewText::FrameByCharInterval, ValueText::FrameByCharInterval},
        {ViewText::DemotionDisable, ValueText::Disable},
        {ViewText::Disable, ValueText::Disable},
        {ViewText::Enable, ValueText::Enable},
        {ViewText::NumberOfBytesMode, ValueText::NumberOfBytes},
        {ViewText::ParityNone, ValueText::None},
        {ViewText::ParityOdd, ValueText::Odd},
        {ViewText::ParityEven, ValueText::Even},
        {ViewText::ParityMark, ValueText::Mark},
        {ViewText::ParitySpace, ValueText::Space},
        {ViewText::CrcCheck, ValueText::CrcCheck},
        {ViewText::LrcCheck, ValueText::LrcCheck},
        {ViewText::SumCheck, ValueText::SumCheck},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadString(c.id), c.value) << c.id;
    // The receiving-only text ends with a blank, which a comparison must keep.
    EXPECT_EQ(LoadString(ViewText::ReceivingOnlyMode).back(), ' ');
}

TEST(ViewTexts, TwoSubnetLabelsByPortLayout) {
    // Layout 1 puts RS232 on subnet 1, and layout 2 swaps the two ports.
    EXPECT_EQ(TwoSubnetRootLabels(1),
              std::make_pair(std::string("Subnet1-RS232"), std::string("Subnet2-RS485")));
    EXPECT_EQ(TwoSubnetRootLabels(2),
              std::make_pair(std::string("Subnet1-RS485"), std::string("Subnet2-RS232")));
    // the same labels under their second ids
    EXPECT_EQ(LoadString(64098), LoadString(ViewText::Subnet1Rs232));
    EXPECT_EQ(LoadString(64099), LoadString(ViewText::Subnet2Rs485));
}

TEST(ViewTexts, FunctionNames) {
    struct Case {
        const char* code;
        const char* name;
    } cases[] = {
        {"1", "01 Read Coil Status"},
        {"5", "05 Force Single Coil"},
        {"6", "06 Preset Single Register"},
        {"15", "15 Force Multiple Coils"},
        {"16", "16 Preset Multiple Registers"},
        {"7", ""},
        {"0", ""},
        {"", ""},
        {"-1", ""},
        {"105", ""},
        {"99999999999999999999", ""},
    };
    // Only codes 1, 5, 6, 15 and 16 are named here. Unknown, empty, negative and oversized codes
    // give the empty text.
    for (const auto& c : cases) EXPECT_EQ(FunctionName(c.code), c.name) << c.code;
}
