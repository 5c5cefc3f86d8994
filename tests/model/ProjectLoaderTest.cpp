/*
 * Tests the step from a LoadedProject read from disk into the live Project, and back again.
 * LoadProjectObjects copies each slot according to the file version and skips slot 0 for Profinet
 * files. UpgradeReceiveOnlyMapping (which the version-100 load applies but the version-300 load
 * does not) and RecalcByteCounts rework texts of a project. LoadProject runs a reset callback,
 * copies the objects and sets the project state, and BuildSaveObjects makes the image to be
 * written. Live and file projects are filled with the distinct words live and file, so each
 * expectation shows which side a member came from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/ProjectLoader.h"
#include "support/ProjectCompare.h"

namespace {

using Member = std::function<std::string&(CONFIG&)>;
// Pairs a member's printable name with an accessor that returns a reference, so one table can both
// fill and check the member.
struct NamedMember {
    const char* name;
    Member get;
};
// Stringifies the member expression for the name and wraps c.expr in a lambda returning a
// reference. The outer braces make it an aggregate initializer for NamedMember.
#define MEMBER(expr)                                             \
    {                                                            \
#expr, [](CONFIG & c) -> std::string& { return c.expr; } \
    }

// Members every version carries.
const std::vector<NamedMember> kAlways = {
    MEMBER(m_strProtocol),
    MEMBER(m_master.m_strBaudRate),
    MEMBER(m_master.m_strDataBits),
    MEMBER(m_master.m_strParity),
    MEMBER(m_master.m_strStopBits),
    MEMBER(m_master.m_strTransMode),
    MEMBER(m_master.m_strRespTimeout),
    MEMBER(m_master.m_strPollDelay),
    MEMBER(m_master.m_strOutputMode),
    MEMBER(m_master.m_strOutputPulse),
    MEMBER(m_master.m_strScanRate),
    MEMBER(m_slave.m_strBaudRate),
    MEMBER(m_slave.m_strDataBits),
    MEMBER(m_slave.m_strParity),
    MEMBER(m_slave.m_strStopBits),
    MEMBER(m_slave.m_strSlaveAddress),
    MEMBER(m_slave.m_strTransMode),
    MEMBER(m_user.m_strBaudRate),
    MEMBER(m_user.m_strDataBits),
    MEMBER(m_user.m_strParity),
    MEMBER(m_user.m_strStopBits),
    MEMBER(m_user.m_strTransMode),
    MEMBER(m_user.m_strRespTimeout),
    MEMBER(m_user.m_strPollDelay),
    MEMBER(m_user.m_strOutputMode),
    MEMBER(m_user.m_strOutputPulse),
    MEMBER(m_user.m_strScanRate),
    MEMBER(m_user.m_strControlMode),
    MEMBER(m_user.m_strCharTimeout),
    MEMBER(m_user.m_strFrameLength),
    MEMBER(m_user.m_strAutoSend),
    MEMBER(m_user.m_strAutoSendCycle),
    MEMBER(m_user.m_strUseCrc),
    MEMBER(m_user.m_strCommInterface),
    MEMBER(m_user.m_strDebugInterface),
    MEMBER(m_user.m_strValidDataLength),
    MEMBER(m_user.m_strCommMode),
    MEMBER(m_user.m_strCharInterval),
    MEMBER(m_user.m_strCheckMode),
    MEMBER(m_custom.m_strBaudRate),
    MEMBER(m_custom.m_strDataBits),
    MEMBER(m_custom.m_strParity),
    MEMBER(m_custom.m_strStopBits),
};

// Members only files of version 200 and later carry.
const std::vector<NamedMember> kSince200 = {
    MEMBER(m_master.m_strStatusWord), MEMBER(m_slave.m_strStatusWord), MEMBER(m_slave.m_strByteSwap),
    MEMBER(m_slave.m_strReserved1),   MEMBER(m_slave.m_strReserved2),  MEMBER(m_slave.m_strReserved3),
    MEMBER(m_user.m_strStatusWord),   MEMBER(m_user.m_strMapAddress),  MEMBER(m_user.m_strMapLength),
    MEMBER(m_user.m_strReserved1),    MEMBER(m_user.m_strReserved2),   MEMBER(m_user.m_strReserved3),
    MEMBER(m_custom.m_strStatusWord), MEMBER(m_custom.m_strByteSwap),  MEMBER(m_custom.m_strReserved1),
    MEMBER(m_custom.m_strReserved2),  MEMBER(m_custom.m_strReserved3),
};
#undef MEMBER

using CommandMember = std::function<std::string&(INSTRUCTION&)>;
// The command counterpart of NamedMember: a name for failure messages and a reference accessor
// into an INSTRUCTION.
struct NamedCommandMember {
    const char* name;
    CommandMember get;
};
#define CMEMBER(m)                                              \
    {                                                           \
#m, [](INSTRUCTION & i) -> std::string& { return i.m; } \
    }
// Command texts that every version carries. m_strByteSwap is left out because old files get a
// fixed value for it, which is checked separately.
const std::vector<NamedCommandMember> kCommandAlways = {
    CMEMBER(m_strSlaveAddress), CMEMBER(m_strFunctionCode),   CMEMBER(m_strStartAddress),
    CMEMBER(m_strDataCount),    CMEMBER(m_strMappingAddress), CMEMBER(m_strBitOffset),
    CMEMBER(m_strByteCount),    CMEMBER(m_strCheckType),      CMEMBER(m_strScanType),
};
// Command texts carried only from version 200 on. For older files these keep the live project's
// values.
const std::vector<NamedCommandMember> kCommandSince200 = {
    CMEMBER(m_strCommandIndex),  CMEMBER(m_strIndexValue),   CMEMBER(m_strFastOutput),
    CMEMBER(m_strTimeoutAction), CMEMBER(m_strRespByteSwap), CMEMBER(m_strReserved1),
    CMEMBER(m_strReserved2),     CMEMBER(m_strReserved3),
};
#undef CMEMBER

// A slot whose every listed text is `value`; the protocol and function code are
// plain words, so neither the receive-only upgrade nor the byte counts touch it.
void FillSlot(CONFIG& c, const std::string& value, int nodes, int commands) {
    for (const auto& m : kAlways) m.get(c) = value;
    for (const auto& m : kSince200) m.get(c) = value;
    // The auto-demotion texts stay out of kSince200 because the loader can replace them with
    // defaults. They are set here and covered by their own test.
    c.m_master.m_strAutoDemotion = value;
    c.m_master.m_strDemotionTimes = value;
    c.m_master.m_strDemotionTime = value;
    c.m_nNodeCount = nodes;
    c.m_nCommandCount = commands;
    // All kMaxNodes nodes and kMaxCommands commands are filled, beyond the counts too, so the
    // tests can see that entries past the loaded counts are left alone.
    for (int i = 0; i < kMaxNodes; ++i) c.m_node[i] = NODE{value + "-addr", value + "-name"};
    for (int i = 0; i < kMaxCommands; ++i) {
        INSTRUCTION& k = c.m_command[i];
        for (const auto& m : kCommandAlways) m.get(k) = value;
        for (const auto& m : kCommandSince200) m.get(k) = value;
        k.m_strByteSwap = value;
        // The node index is the length of value and the frame is filled with its first byte, so
        // value must not be empty. For file the frame bytes are all 'f'.
        k.m_nNodeIndex = static_cast<std::int32_t>(value.size());
        k.m_byFrame.fill(static_cast<std::uint8_t>(value[0]));
    }
}

// A Profinet file with two nodes and three commands per slot, fewer than the live project's five
// and six. Nodes from index 2 and commands from index 3 therefore show what loading leaves
// untouched.
LoadedProject FileWithVersion(std::int32_t version) {
    LoadedProject file;
    file.BusType = kBusTypeProfinet;
    file.LoadedConfigVersion = version;
    for (int k = 0; k < kSlotCount; ++k) FillSlot(file.config[k], "file", 2, 3);
    return file;
}

Project LiveProject() {
    Project live;
    for (int k = 0; k < kSlotCount; ++k) FillSlot(live.m_Config[k], "live", 5, 6);
    return live;
}

struct VersionCase {
    std::int32_t version;
    bool hasVersion200Members;
};

class LoadByVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(LoadByVersion, CopiesTheMembersTheVersionCarries) {
    const VersionCase v = GetParam();
    Project project = LiveProject();
    LoadProjectObjects(project, FileWithVersion(v.version));

    // Slot 0 is skipped because the file is Profinet. Each later slot takes every always-present
    // text and both counts from the file, and the version-200 texts only when the version carries
    // them.
    for (int k = 1; k < kSlotCount; ++k) {
        CONFIG& c = project.m_Config[k];
        for (const auto& m : kAlways) EXPECT_EQ(m.get(c), "file") << "slot " << k << " " << m.name;
        for (const auto& m : kSince200)
            EXPECT_EQ(m.get(c), v.hasVersion200Members ? "file" : "live") << "slot " << k << " " << m.name;
        EXPECT_EQ(c.m_nNodeCount, 2);
        EXPECT_EQ(c.m_nCommandCount, 3);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(c.m_node[i], (NODE{"file-addr", "file-name"}));
        // Entries beyond the loaded counts are not part of the file.
        for (int i = 2; i < 5; ++i) EXPECT_EQ(c.m_node[i], (NODE{"live-addr", "live-name"}));
        for (int i = 0; i < 3; ++i) {
            INSTRUCTION& command = c.m_command[i];
            for (const auto& m : kCommandAlways) EXPECT_EQ(m.get(command), "file") << m.name;
            for (const auto& m : kCommandSince200)
                EXPECT_EQ(m.get(command), v.hasVersion200Members ? "file" : "live") << m.name;
            // Old files don't keep the live byte swap; the loader writes No Swap instead.
            EXPECT_EQ(command.m_strByteSwap, v.hasVersion200Members ? "file" : "No Swap");
            EXPECT_EQ(command.m_nNodeIndex, 4);
            // Byte 62 reads 'f' for every version, version 0 included, so the file's frame is
            // always copied.
            EXPECT_EQ(command.m_byFrame[62], 'f');
        }
        // Command 3 lies beyond the file's count of 3, so it keeps the live text and the live
        // frame.
        EXPECT_EQ(c.m_command[3].m_strFunctionCode, "live");
        EXPECT_EQ(c.m_command[3].m_byFrame[0], 'l');
    }
}

// 0xFFFFFFFF is read with the full layout, so it is loaded as a new file too.
INSTANTIATE_TEST_SUITE_P(Versions, LoadByVersion,
                         ::testing::Values(VersionCase{0, false}, VersionCase{99, false},
                                           VersionCase{100, false}, VersionCase{199, false},
                                           VersionCase{200, true}, VersionCase{300, true},
                                           VersionCase{-1, true}));

TEST(LoadProjectObjects, AutoDemotionDefaultsWhenTheFileLeavesItEmpty) {
    struct Case {
        std::int32_t version;
        std::string fileDemotion;
        std::string demotion, times, time;
    } cases[] = {
        {200, "", "Disable", "3", "10000"},
        {300, "", "Disable", "3", "10000"},
        {300, "Enable", "Enable", "file", "file"},
        {150, "", "live", "live", "live"},
    };
    // From version 200, an empty auto-demotion text brings in all three defaults, replacing the
    // file's times and time as well. A non-empty text keeps the file's three values. At 150 none
    // of the three is copied, so the live texts stay.
    for (const Case& c : cases) {
        Project project = LiveProject();
        LoadedProject file = FileWithVersion(c.version);
        // Every slot gets the same demotion text, slot 0 included, though the Profinet load
        // ignores slot 0.
        for (CONFIG& config : file.config) config.m_master.m_strAutoDemotion = c.fileDemotion;
        LoadProjectObjects(project, file);
        for (int k = 1; k < kSlotCount; ++k) {
            const MASTERPARAM& m = project.m_Config[k].m_master;
            EXPECT_EQ(m.m_strAutoDemotion, c.demotion) << c.version << " '" << c.fileDemotion << "'";
            EXPECT_EQ(m.m_strDemotionTimes, c.times) << c.version;
            EXPECT_EQ(m.m_strDemotionTime, c.time) << c.version;
        }
    }
}

TEST(LoadProjectObjects, IgnoresSlotZeroOfAProfinetFile) {
    Project project = LiveProject();
    const CONFIG before = project.m_Config[0];
    LoadProjectObjects(project, FileWithVersion(300));
    // SameConfig compares the whole slot, so no member of slot 0 may change when a Profinet file
    // loads.
    EXPECT_TRUE(SameConfig(project.m_Config[0], before));
}

// The other gateway families keep their serial line in slot 0.
TEST(LoadProjectObjects, TakesSlotZeroOfTheOtherFamilies) {
    // Every listed bus type other than Profinet's takes slot 0 from the file, down to its command
    // count.
    for (const std::int32_t busType : {0, 1, 3, 4}) {
        Project project = LiveProject();
        LoadedProject file = FileWithVersion(300);
        file.BusType = busType;
        LoadProjectObjects(project, file);
        EXPECT_EQ(project.m_Config[0].m_strProtocol, "file") << busType;
        EXPECT_EQ(project.m_Config[0].m_nCommandCount, file.config[0].m_nCommandCount) << busType;
    }
}

TEST(LoadProjectObjects, TakesTheModuleTableAndFieldBusTexts) {
    Project project;
    project.m_Modules.EditInIndex = 7;
    project.m_FieldBus.m_nInSize[0] = 99;  // the live record's module copies are unused
    LoadedProject file = FileWithVersion(300);
    file.fieldBus.m_strIpAddress = "10.0.0.5";
    file.fieldBus.m_strDns2 = "8.8.4.4";
    file.fieldBus.m_nInSize[1] = 64;
    // Entry 511 lies far past the row count of 2, so this checks that the whole 512-entry table is
    // copied and not just the rows in use.
    file.fieldBus.m_nOutStart[511] = 300;
    file.fieldBus.m_nRowKind[1] = ModuleInput;
    file.fieldBus.m_nInCount = 1;
    file.fieldBus.m_nOutCount = 0;
    file.fieldBus.m_nModuleRowCount = 2;

    // The module arrays and counts go to m_Modules, while m_FieldBus takes only the texts.
    // EditInIndex is not part of the file and keeps its 7.
    LoadProjectObjects(project, file);

    EXPECT_EQ(project.m_FieldBus.m_strIpAddress, "10.0.0.5");
    EXPECT_EQ(project.m_FieldBus.m_strDns2, "8.8.4.4");
    EXPECT_EQ(project.m_FieldBus.m_nInSize[0], 99);
    EXPECT_EQ(project.m_Modules.InSize[1], 64);
    EXPECT_EQ(project.m_Modules.OutStart[511], 300);
    EXPECT_EQ(project.m_Modules.RowKind[1], ModuleInput);
    EXPECT_EQ(project.m_Modules.InCount, 1);
    EXPECT_EQ(project.m_Modules.OutCount, 0);
    EXPECT_EQ(project.m_Modules.RowCount, 2);
    EXPECT_EQ(project.m_Modules.EditInIndex, 7);
}

TEST(LoadProjectObjects, PlcAddressModeFollowsTheModuleRows) {
    // The mode follows the row count: off for 0 and 1 rows, on for 2 and 33. Starting from the
    // opposite value makes each case show a real write.
    for (auto [rows, mode] : {std::pair{0, false}, {1, false}, {2, true}, {33, true}}) {
        Project project;
        project.m_State.PlcAddressMode = !mode;
        LoadedProject file = FileWithVersion(300);
        file.fieldBus.m_nModuleRowCount = rows;
        LoadProjectObjects(project, file);
        EXPECT_EQ(project.m_State.PlcAddressMode, mode) << rows;
    }
}

TEST(LoadProjectObjects, OldFilesGetReceiveOnlyMappingNewFilesKeepTheirs) {
    for (std::int32_t version : {100, 300}) {
        Project project;
        LoadedProject file = FileWithVersion(version);
        // The trailing blank is part of the receive-only mode text. The version-100 load renumbers
        // slots 1 and 3 as the first and second receive-only slots, giving addresses 0 and 80 with
        // length 128. The version-300 load keeps the file's address and length texts.
        for (int k : {1, 3}) {
            file.config[k].m_strProtocol = "User Config";
            file.config[k].m_user.m_strCommMode = "Receiving Only Mode ";
            file.config[k].m_user.m_strMapAddress = "3f0";
        }
        LoadProjectObjects(project, file);
        if (version < 200) {
            EXPECT_EQ(project.m_Config[1].m_user.m_strMapAddress, "0");
            EXPECT_EQ(project.m_Config[3].m_user.m_strMapAddress, "80");
            EXPECT_EQ(project.m_Config[3].m_user.m_strMapLength, "128");
        } else {
            EXPECT_EQ(project.m_Config[1].m_user.m_strMapAddress, "3f0");
            EXPECT_EQ(project.m_Config[3].m_user.m_strMapLength, "file");
        }
    }
}

TEST(UpgradeReceiveOnlyMapping, NumbersReceiveOnlySlotsInSlotOrder) {
    struct Case {
        const char* protocol[4];
        const char* mode[4];
        const char* address[4];
    } cases[] = {
        {{"User Config", "User Config", "User Config", "User Config"},
         {"Receiving Only Mode ", "Receiving Only Mode ", "Receiving Only Mode ", "Receiving Only Mode "},
         {"0", "80", "100", "180"}},
        {{"Modbus Master", "User Config", "User Config", "User Config"},
         {"Receiving Only Mode ", "Poll Mode", "Receiving Only Mode ", "Receiving Only Mode "},
         {"x", "x", "0", "80"}},
        // Without its trailing blank the mode text is not the receive-only mode.
        {{"User Config", "User Config", "Modbus Slave", "User Config"},
         {"Receiving Only Mode", "Receiving Only Mode ", "Receiving Only Mode ", "Receiving Only Mode "},
         {"x", "0", "x", "80"}},
    };
    // Only slots whose protocol is User Config and whose mode matches the receive-only text
    // exactly are numbered, counting from 0 in slot order and skipping the rest. The addresses
    // step by 80 per numbered slot (0, 80, 100, 180), matching 0x80 = 128, the length each
    // numbered slot gets. All other slots keep x in both texts.
    for (const Case& c : cases) {
        Project project;
        for (int k = 0; k < kSlotCount; ++k) {
            project.m_Config[k].m_strProtocol = c.protocol[k];
            project.m_Config[k].m_user.m_strCommMode = c.mode[k];
            project.m_Config[k].m_user.m_strMapAddress = "x";
            project.m_Config[k].m_user.m_strMapLength = "x";
        }
        UpgradeReceiveOnlyMapping(project);
        for (int k = 0; k < kSlotCount; ++k) {
            EXPECT_EQ(project.m_Config[k].m_user.m_strMapAddress, c.address[k]) << "slot " << k;
            EXPECT_EQ(project.m_Config[k].m_user.m_strMapLength,
                      std::string(c.address[k]) == "x" ? "x" : "128");
        }
    }
}

TEST(RecalcByteCounts, ByFunctionCodeAndDataCount) {
    struct Case {
        const char* code;
        const char* count;
        const char* byteCount;
        const char* bitOffset;
    } cases[] = {
        {"1", "8", "1", "3"},
        {"1", "9", "2", "3"},
        {"2", "0", "0", "3"},
        {"15", "17", "3", "3"},
        {"15", "-1", "0", "3"},   // not filled in
        {"2", "-15", "-1", "3"},  // (-15 + 7) / 8 truncates toward zero
        {"1", "  12xyz", "2", "3"},
        {"3", "8", "16", ""},
        {"4", "-1", "-2", ""},
        {"16", "abc", "0", ""},
        {"16", "99999999999999999999", "9223372036854775807", ""},
        {"5", "100", "1", "3"},
        {"6", "7", "2", ""},
        {"101", "5", "old", "3"},  // User Config general command
        {"03", "5", "old", "3"},   // the code text must match exactly
        {"", "5", "old", "3"},
    };
    Project project;
    CONFIG& config = project.m_Config[2];
    config.m_nCommandCount = static_cast<int>(std::size(cases));
    // As the cases show, the count is parsed as a leading integer: blanks are skipped, parsing
    // stops at the first non-digit, no digits gives 0, and a value beyond 64 bits saturates at the
    // largest 64-bit value, which is also the register result.
    for (size_t i = 0; i < std::size(cases); ++i) {
        INSTRUCTION& k = config.m_command[i];
        k.m_strFunctionCode = cases[i].code;
        k.m_strDataCount = cases[i].count;
        k.m_strByteCount = "old";
        k.m_strBitOffset = "3";
    }
    RecalcByteCounts(project);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(config.m_command[i].m_strByteCount, cases[i].byteCount)
            << cases[i].code << " " << cases[i].count;
        EXPECT_EQ(config.m_command[i].m_strBitOffset, cases[i].bitOffset)
            << cases[i].code << " " << cases[i].count;
    }
}

TEST(RecalcByteCounts, CoversEverySlotButNotCommandsBeyondTheCount) {
    Project project;
    // Only command 0 lies within each slot's count of 1, so command 1 must keep old. Code 3 with
    // count 4 gives 4 * 2 = 8 in every slot, slot 0 included.
    for (CONFIG& c : project.m_Config) {
        c.m_nCommandCount = 1;
        for (INSTRUCTION& k : c.m_command) {
            k.m_strFunctionCode = "3";
            k.m_strDataCount = "4";
            k.m_strByteCount = "old";
        }
    }
    RecalcByteCounts(project);
    for (const CONFIG& c : project.m_Config) {
        EXPECT_EQ(c.m_command[0].m_strByteCount, "8");
        EXPECT_EQ(c.m_command[1].m_strByteCount, "old");
    }
}

TEST(LoadProject, SetsTheStateFromTheFile) {
    Project live = LiveProject();
    live.m_State.ConfigModified = true;
    live.m_State.DataFilterMode = true;
    live.m_State.ExtendedSubnetParams = true;
    LoadedProject file = FileWithVersion(300);
    file.PortLayout = 2;
    file.BusType = 3;
    file.GatewayModel = 1;
    file.DataFilterMode = false;
    file.ExtendedSubnetParams = true;

    // The layout, bus type, model, version and both flags go into the state; the project is marked
    // loaded and ConfigModified is cleared. The empty callback means the reset does nothing.
    LoadProject(live, file, {});

    EXPECT_EQ(live.m_State.PortLayout, 2);
    EXPECT_EQ(live.m_State.BusType, 3);
    EXPECT_EQ(live.m_State.GatewayModel, 1);
    EXPECT_EQ(live.m_State.LoadedConfigVersion, 300);
    EXPECT_FALSE(live.m_State.DataFilterMode);
    EXPECT_TRUE(live.m_State.ExtendedSubnetParams);
    EXPECT_TRUE(live.m_State.ProjectLoaded);
    EXPECT_FALSE(live.m_State.ConfigModified);
    EXPECT_EQ(live.m_Config[1].m_strProtocol, "file");
}

TEST(LoadProject, FlagsAbsentFromOldFilesKeepTheirValues) {
    Project live;
    live.m_State.DataFilterMode = true;
    LoadedProject file = FileWithVersion(99);
    // The version-99 file leaves both optional flags unset. DataFilterMode therefore keeps the
    // live true, and ExtendedSubnetParams keeps its default false.
    LoadProject(live, file, {});
    EXPECT_TRUE(live.m_State.DataFilterMode);
    EXPECT_FALSE(live.m_State.ExtendedSubnetParams);
}

// Members an old file lacks come from the reset, not from the project open before.
TEST(LoadProject, ResetsBeforeCopyingSoNothingLeaksFromThePreviousProject) {
    Project live = LiveProject();
    LoadedProject file = FileWithVersion(100);
    file.BusType = 3;
    file.DataFilterMode = true;
    int busTypeSeen = -1;
    bool filterSeen = false;
    // The callback already sees the file's bus type and filter flag, so the state is set before
    // the reset runs. The file's flag still wins after the reset clears it.
    LoadProject(live, file, [&](Project& p) {
        busTypeSeen = p.m_State.BusType;
        filterSeen = p.m_State.DataFilterMode;
        for (CONFIG& c : p.m_Config) FillSlot(c, "reset", 0, 0);
        p.m_State.DataFilterMode = false;  // a reset may clear it; the file's value wins
    });
    EXPECT_EQ(busTypeSeen, 3);
    EXPECT_TRUE(filterSeen);
    EXPECT_TRUE(live.m_State.DataFilterMode);
    // Version 100 lacks the status word and index value, so they hold the reset's text rather than
    // the live project's.
    EXPECT_EQ(live.m_Config[1].m_master.m_strStatusWord, "reset");
    EXPECT_EQ(live.m_Config[1].m_command[0].m_strIndexValue, "reset");
    EXPECT_EQ(live.m_Config[1].m_strProtocol, "file");
    EXPECT_EQ(live.m_Config[0].m_strProtocol, "file");  // bus type 3 keeps its line in slot 0
    EXPECT_EQ(live.m_Config[0].m_master.m_strStatusWord, "reset");
}

TEST(BuildSaveObjects, SnapshotsTheProjectAndTheLiveModuleTable) {
    Project project = LiveProject();
    project.m_State.PortLayout = 2;
    project.m_State.BusType = 2;
    project.m_State.GatewayModel = 1;
    project.m_State.DataFilterMode = true;
    project.m_State.ExtendedSubnetParams = false;
    project.m_FieldBus.m_strGateway = "192.168.0.1";
    project.m_FieldBus.m_nInSize[0] = 11;  // stale copy inside the live record
    // A single input-output module of 64 yields two rows and one input and one output count, as
    // the expectations below show.
    project.m_Modules.Add(ModuleInputOutput, 64);

    // The image takes the texts from m_FieldBus but the module arrays and counts from m_Modules,
    // so the stale 11 gives way to the 64 added. Nodes and commands past each slot's count are
    // written as default values.
    const ProjectFileImage image = BuildSaveObjects(project);

    EXPECT_EQ(image.PortLayout, 2);
    EXPECT_EQ(image.BusType, 2);
    EXPECT_EQ(image.GatewayModel, 1);
    EXPECT_TRUE(image.DataFilterMode);
    EXPECT_FALSE(image.ExtendedSubnetParams);
    EXPECT_EQ(image.fieldBus.m_strGateway, "192.168.0.1");
    EXPECT_EQ(image.fieldBus.m_nInSize[0], 64);
    EXPECT_EQ(image.fieldBus.m_nInStart[0], 256);
    EXPECT_EQ(image.fieldBus.m_nRowKind[1], ModuleInputOutput);
    EXPECT_EQ(image.fieldBus.m_nModuleRowCount, 2);
    EXPECT_EQ(image.fieldBus.m_nInCount, 1);
    EXPECT_EQ(image.fieldBus.m_nOutCount, 1);
    for (int k = 0; k < kSlotCount; ++k) {
        const CONFIG& c = image.config[k];
        EXPECT_EQ(c.m_strProtocol, "live");
        EXPECT_EQ(c.m_master, project.m_Config[k].m_master);
        EXPECT_EQ(c.m_user, project.m_Config[k].m_user);
        EXPECT_EQ(c.m_nNodeCount, 5);
        EXPECT_EQ(c.m_node[4], project.m_Config[k].m_node[4]);
        EXPECT_EQ(c.m_node[5], NODE{});  // beyond the count
        EXPECT_EQ(c.m_command[5], project.m_Config[k].m_command[5]);
        EXPECT_EQ(c.m_command[6], INSTRUCTION{});
    }
}

}  // namespace
