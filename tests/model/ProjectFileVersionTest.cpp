/*
 * Builds CONFIG records byte by byte for each layout range (below 100, 100 to 199, 200 to 299, 300
 * and above) and checks which fields, flags and gateway model the reader takes from them.
 * RecordOfVersion and ExpectedOfVersion must change together. The first writes only the fields a
 * version stores; the second is the CONFIG the reader should return, with the absent fields left
 * empty. FileEndingWith puts such a record in slot 3 behind three current records, so the flag and
 * model results show what an old record leaves from the slots before it. The remaining tests cover
 * the optional layout marker before the bus type, and a class introduced twice.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "model/ProjectFile.h"
#include "support/ByteBuilder.h"
#include "support/SampleFrame.h"

// CONFIG records of older layouts, assembled field by field as each version
// stores them, and what the reader makes of them.

namespace {

// A record holding one node and one command, with the fields of `version` only.
// The model int (when present) is 1 and the flags (when present) are 0 and 1.
std::vector<std::uint8_t> RecordOfVersion(std::uint32_t version) {
    // Fields are appended in stored order, not struct order. U5 to U10 come last (from version
    // 100), and i9 waits for the version-200 group, so a mismatch here shows up as shifted texts
    // in the comparison.
    const bool v100 = version >= 100, v200 = version >= 200, v300 = version >= 300;
    ByteBuilder b;
    b.Int(static_cast<std::int32_t>(version));
    // Only a version of 300 or more stores the gateway model, placed right after the version.
    if (v300) b.Int(1);
    b.ShortTexts({"User Config"});
    b.ShortTexts({"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10"});
    if (v200) b.ShortTexts({"M11", "M12", "M13", "M14"});
    b.ShortTexts({"S1", "S2", "S3", "S4", "S5", "S6"});
    if (v200) b.ShortTexts({"S7", "S8", "S9", "S10", "S11"});
    b.ShortTexts({"U1", "U2", "U3", "U4", "U11", "U12", "U13", "U14", "U15", "U16", "U17", "U18", "U19",
                  "U20", "U21", "U22"});
    if (v200) b.ShortTexts({"U23", "U24", "U25", "U26", "U27", "U28"});
    b.ShortTexts({"C1", "C2", "C3", "C4"});
    if (v200) b.ShortTexts({"C5", "C6", "C7", "C8", "C9"});
    // Node count 1 and command count 1, so exactly one node and one command follow.
    b.Int(1).Int(1);
    b.ShortTexts({"7", "Node-7"});
    b.ShortTexts({"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i10", "i11"});
    // The command's node index sits between the first ten command texts and the version-200 texts.
    b.Int(1);
    // Stored as command index, index value, fast output, timeout action, response byte swap and
    // three reserved texts, which is why the labels run out of number order.
    if (v200) b.ShortTexts({"i16", "i15", "i14", "i17", "i9", "i18", "i19", "i20"});
    if (v100) b.Hex(kSampleFrameHex);
    if (v100) {
        // The two flags, data filter 0 then extended 1, differ from the current records' 1 and 1,
        // so the test can tell whose flags survived.
        b.Int(0).Int(1);
        b.ShortTexts({"U5", "U6", "U7", "U8", "U9", "U10"});
    }
    return b.bytes();
}

// The same record as the reader should give it back: what the version lacks stays empty.
CONFIG ExpectedOfVersion(std::uint32_t version) {
    const bool v100 = version >= 100, v200 = version >= 200;
    CONFIG c;
    // The version is read back as a signed int, so 0xFFFFFFFF is expected as -1.
    c.m_nFileVersion = static_cast<std::int32_t>(version);
    c.m_strProtocol = "User Config";
    c.m_master = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "", "", "", ""};
    c.m_slave = {"S1", "S2", "S3", "S4", "S5", "S6", "", "", "", "", ""};
    c.m_custom = {"C1", "C2", "C3", "C4", "", "", "", "", ""};
    USERPARAM& u = c.m_user;
    // USERPARAM holds U5 to U10 at positions five to ten, even though the record stores them last.
    u = {"U1",  "U2",  "U3",  "U4",  "",    "",    "",    "",    "", "", "U11", "U12", "U13", "U14",
         "U15", "U16", "U17", "U18", "U19", "U20", "U21", "U22", "", "", "",    "",    "",    ""};
    c.m_nNodeCount = 1;
    c.m_nCommandCount = 1;
    c.m_node[0] = {"7", "Node-7"};
    INSTRUCTION& i = c.m_command[0];
    i.m_strSlaveAddress = "i1", i.m_strFunctionCode = "i2", i.m_strStartAddress = "i3",
    i.m_strDataCount = "i4";
    i.m_strMappingAddress = "i5", i.m_strBitOffset = "i6", i.m_strByteCount = "i7", i.m_strByteSwap = "i8";
    i.m_strCheckType = "i10", i.m_strScanType = "i11", i.m_nNodeIndex = 1;
    if (v100) {
        i.m_byFrame = SampleFrame();
        u.m_strTransMode = "U5", u.m_strRespTimeout = "U6", u.m_strPollDelay = "U7";
        u.m_strOutputMode = "U8", u.m_strOutputPulse = "U9", u.m_strScanRate = "U10";
    }
    if (v200) {
        c.m_master.m_strStatusWord = "M11", c.m_master.m_strAutoDemotion = "M12";
        c.m_master.m_strDemotionTimes = "M13", c.m_master.m_strDemotionTime = "M14";
        c.m_slave.m_strStatusWord = "S7", c.m_slave.m_strByteSwap = "S8";
        c.m_slave.m_strReserved1 = "S9", c.m_slave.m_strReserved2 = "S10", c.m_slave.m_strReserved3 = "S11";
        u.m_strStatusWord = "U23", u.m_strMapAddress = "U24", u.m_strMapLength = "U25";
        u.m_strReserved1 = "U26", u.m_strReserved2 = "U27", u.m_strReserved3 = "U28";
        c.m_custom.m_strStatusWord = "C5", c.m_custom.m_strByteSwap = "C6";
        c.m_custom.m_strReserved1 = "C7", c.m_custom.m_strReserved2 = "C8", c.m_custom.m_strReserved3 = "C9";
        i.m_strCommandIndex = "i16", i.m_strIndexValue = "i15", i.m_strFastOutput = "i14";
        i.m_strTimeoutAction = "i17", i.m_strRespByteSwap = "i9";
        i.m_strReserved1 = "i18", i.m_strReserved2 = "i19", i.m_strReserved3 = "i20";
    }
    return c;
}

// Version 300, no nodes or commands, model 1, both flags set.
std::vector<std::uint8_t> CurrentEmptyRecord() {
    // The 57 empty texts cover every text of a version-300 record: 1 protocol, 14 master, 11
    // slave, 22 user and 9 custom. Then come zero nodes and commands, both flags set to 1, and the
    // six user texts stored last. Each empty text is a single zero byte.
    return ByteBuilder().Int(300).Int(1).Fill(57).Int(0).Int(0).Int(1).Int(1).Fill(6).bytes();
}

// Slots 0 to 2 are current records that set model 1 and both flags; slot 3 is `last`.
std::vector<std::uint8_t> FileEndingWith(const std::vector<std::uint8_t>& last) {
    ByteBuilder b;
    // Bus type 2 without the layout marker, then FIELDBUS with ten empty texts and an all-zero
    // module table, then row count 1 and zero input and output counts.
    b.Int(2).Hex("FF FF 01 00 08 00").Ascii("FIELDBUS").Fill(10).Fill(512 * 20).Int(1).Int(0).Int(0);
    b.Hex("FF FF 01 00 06 00").Ascii("CONFIG").Append(CurrentEmptyRecord());
    // 03 80 points back at the CONFIG class introduced for slot 0, so slots 1 to 3 carry only the
    // tag and the record.
    b.Hex("03 80").Append(CurrentEmptyRecord());
    b.Hex("03 80").Append(CurrentEmptyRecord());
    b.Hex("03 80").Append(last);
    return b.bytes();
}

}  // namespace

TEST(ProjectFileVersions, EachRangeReadsItsFields) {
    struct Case {
        std::uint32_t version;
        std::int32_t model;         // GatewayModel after the read
        bool dataFilter, extended;  // the flags after the read
    } cases[] = {
        // below 100: no model (0), flags kept from the records before
        {0, 0, true, true},
        {99, 0, true, true},
        // 100 to 199: frames, flags and poll timing; no model
        {100, 0, false, true},
        {199, 0, false, true},
        // 200 to 299: everything but the model
        {200, 0, false, true},
        {299, 0, false, true},
        // 300 and above, negative versions included
        {300, 1, false, true},
        {301, 1, false, true},
        {0x7FFFFFFF, 1, false, true},
        {0x80000000, 1, false, true},
        {0xFFFFFFFF, 1, false, true},
    };
    // Below version 100 the flags stay at the 1 and 1 set by the earlier slots. The model instead
    // falls to 0 even though those slots stored 1, so the model is not carried over from earlier
    // slots.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        const ProjectFileReadResult r = ReadProjectFile(FileEndingWith(RecordOfVersion(c.version)));
        ASSERT_TRUE(r.ok) << r.error;
        // Zero leftover bytes show the reader consumed exactly the fields RecordOfVersion wrote
        // for that version.
        EXPECT_EQ(r.trailingBytes, 0u);
        const LoadedProject& p = r.project;
        EXPECT_EQ(p.config[3], ExpectedOfVersion(c.version));
        // LoadedConfigVersion follows the last record read, the one in slot 3.
        EXPECT_EQ(p.LoadedConfigVersion, static_cast<std::int32_t>(c.version));
        EXPECT_EQ(p.GatewayModel, c.model);
        EXPECT_EQ(p.DataFilterMode, std::optional<bool>(c.dataFilter));
        EXPECT_EQ(p.ExtendedSubnetParams, std::optional<bool>(c.extended));
        // Slot 2 keeps 300, so a short last record changes no earlier slot.
        EXPECT_EQ(p.config[2].m_nFileVersion, 300);
    }
}

TEST(ProjectFileVersions, OldRecordsAloneSetNoFlags) {
    ByteBuilder b;
    // Bus type 4. Slot 0 is version 99 and slots 1 to 3 are version 50, and none of them stores
    // flags. Both optionals therefore stay empty, and the loaded version is the last slot's 50.
    b.Int(4).Hex("FF FF 01 00 08 00").Ascii("FIELDBUS").Fill(10).Fill(512 * 20).Int(1).Int(0).Int(0);
    b.Hex("FF FF 01 00 06 00").Ascii("CONFIG").Append(RecordOfVersion(99));
    for (int slot = 1; slot < 4; ++slot) b.Hex("03 80").Append(RecordOfVersion(50));
    const ProjectFileReadResult r = ReadProjectFile(b.bytes());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.project.BusType, 4);
    EXPECT_EQ(r.project.LoadedConfigVersion, 50);
    EXPECT_EQ(r.project.config[0].m_nFileVersion, 99);
    EXPECT_FALSE(r.project.DataFilterMode.has_value());
    EXPECT_FALSE(r.project.ExtendedSubnetParams.has_value());
}

TEST(ProjectFileVersions, HeaderMarkerIsAnyFirstIntOf200OrMore) {
    struct Case {
        std::int32_t first;
        bool marker;
    } cases[] = {{0, false},         {2, false},  {199, false}, {-1, false},
                 {INT32_MIN, false}, {200, true}, {201, true},  {INT32_MAX, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ByteBuilder b;
        b.Int(c.first);
        // With the marker present, the next int is the bus type. It is 3 here, so it can't be
        // mistaken for the marker value.
        if (c.marker) b.Int(3);
        b.Hex("FF FF 01 00 08 00").Ascii("FIELDBUS").Fill(10).Fill(512 * 20).Int(1).Int(0).Int(0);
        b.Hex("FF FF 01 00 06 00").Ascii("CONFIG").Append(CurrentEmptyRecord());
        for (int slot = 1; slot < 4; ++slot) b.Hex("03 80").Append(CurrentEmptyRecord());
        const ProjectFileReadResult r = ReadProjectFile(b.bytes());
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.project.PortLayout, c.marker ? 2 : 1);
        EXPECT_EQ(r.project.BusType, c.marker ? 3 : c.first);
    }
}

TEST(ProjectFileVersions, RepeatedNewClassTagIsAccepted) {
    // Introducing CONFIG again gives it a new number; the file stays valid.
    ByteBuilder b;
    // Each new-class header numbers both a class and its object. After FIELDBUS (class 1, object
    // 2), the numbers run on as the inline comments show, and the later tags 05 80 and 03 80 name
    // either copy.
    b.Int(2).Hex("FF FF 01 00 08 00").Ascii("FIELDBUS").Fill(10).Fill(512 * 20).Int(1).Int(0).Int(0);
    b.Hex("FF FF 01 00 06 00").Ascii("CONFIG").Append(CurrentEmptyRecord());  // class 3, object 4
    b.Hex("FF FF 01 00 06 00").Ascii("CONFIG").Append(CurrentEmptyRecord());  // class 5, object 6
    b.Hex("05 80").Append(CurrentEmptyRecord());
    b.Hex("03 80").Append(CurrentEmptyRecord());
    const ProjectFileReadResult r = ReadProjectFile(b.bytes());
    EXPECT_TRUE(r.ok) << r.error;
}
