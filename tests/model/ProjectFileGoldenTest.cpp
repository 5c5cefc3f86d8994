/*
 * Pins the project file format byte for byte: each test builds the expected bytes by hand with
 * ByteBuilder, compares them with WriteProjectFile's output, and reads them back with
 * ReadProjectFile. A file holds an optional C8 00 00 00 marker, a four-byte 2, a record tagged
 * FIELDBUS with ten texts and the module table, a record tagged CONFIG for slot 0 and, for each
 * later slot, 03 80 and another config record. Numbers are little-endian, an empty text is one
 * zero byte, and each config record written here starts with version 300 (2C 01). Reading also
 * converts 16-bit texts through the code page, noting lost characters, and counts but ignores
 * trailing bytes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model/ProjectFile.h"
#include "support/ByteBuilder.h"
#include "support/CodePageFiles.h"
#include "support/SampleFrame.h"

namespace {

// The module block of a project without modules: 512 zero groups, row count 1, no blocks.
ByteBuilder& NoModules(ByteBuilder& b) {
    // Each of the 512 groups is five zero 4-byte fields, 20 bytes; the last 12 bytes are the row
    // count 1 and input and output counts of 0.
    return b.Fill(512 * 20).Hex("01 00 00 00  00 00 00 00  00 00 00 00");
}

std::vector<std::uint8_t> EmptyFieldBusRecord() {
    ByteBuilder b;
    b.Fill(10);  // ten empty texts
    // Ten one-byte texts, 10240 group bytes and 12 count bytes make the 10262 bytes checked in
    // EmptyProject.
    return NoModules(b).bytes();
}

// Version 300, the model, 57 empty texts, no nodes or commands, the two flags, six empty texts.
std::vector<std::uint8_t> EmptyConfigRecord(const char* model = "00 00 00 00",
                                            const char* flags = "00 00 00 00 00 00 00 00") {
    // 2C 01 is 300; the 87 bytes are 4 for the version, 4 for the model, 57 texts, 8 for the node
    // and command counts, 8 for the flags and 6 texts.
    return ByteBuilder()
        .Hex("2C 01 00 00")
        .Hex(model)
        .Fill(57)
        .Hex("00 00 00 00 00 00 00 00")
        .Hex(flags)
        .Fill(6)
        .bytes();
}

ProjectFileImage EmptyImage() {
    ProjectFileImage image;
    image.BusType = 2;
    // Row count 1 is the value an empty module table is written with.
    image.fieldBus.m_nModuleRowCount = 1;
    return image;
}

void ExpectBytes(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected) {
    EXPECT_EQ(actual, expected) << FirstDifference(actual, expected);
}

// What the reader gives back for an image: the records as stored, version 300.
void ExpectReadsBack(const std::vector<std::uint8_t>& bytes, const ProjectFileImage& image, int portLayout) {
    const ProjectFileReadResult r = ReadProjectFile(bytes);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.trailingBytes, 0u);
    const LoadedProject& p = r.project;
    // The port layout is passed separately because layouts 0 and 1 both read back as 1.
    EXPECT_EQ(p.PortLayout, portLayout);
    EXPECT_EQ(p.BusType, image.BusType);
    EXPECT_EQ(p.GatewayModel, image.GatewayModel);
    EXPECT_EQ(p.LoadedConfigVersion, 300);
    EXPECT_EQ(p.DataFilterMode, image.DataFilterMode);
    EXPECT_EQ(p.ExtendedSubnetParams, image.ExtendedSubnetParams);
    EXPECT_EQ(p.fieldBus, image.fieldBus);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        CONFIG expected = image.config[slot];
        // The reader stamps each slot with file version 300, which the image does not carry.
        expected.m_nFileVersion = 300;
        EXPECT_EQ(p.config[slot], expected) << "slot " << slot;
    }
}

}  // namespace

TEST(ProjectFileGolden, HeaderWithoutMarker) {
    // Without the marker the file starts straight with the four-byte 2 and the FIELDBUS tag, and
    // the reader takes layout 1.
    for (int layout : {0, 1}) {
        ProjectFileImage image = EmptyImage();
        image.PortLayout = layout;
        const auto bytes = WriteProjectFile(image);
        const auto head = ByteBuilder().Hex("02 00 00 00  FF FF 01 00 08 00").Ascii("FIELDBUS").bytes();
        ASSERT_GE(bytes.size(), head.size());
        ExpectBytes({bytes.begin(), bytes.begin() + static_cast<long>(head.size())}, head);
        ExpectReadsBack(bytes, image, 1);
    }
}

TEST(ProjectFileGolden, HeaderWithMarker) {
    ProjectFileImage image = EmptyImage();
    image.PortLayout = 2;
    const auto bytes = WriteProjectFile(image);
    // Layout 2 alone adds C8 00 00 00 (200) before everything else, and it reads back as layout 2.
    const auto head =
        ByteBuilder().Hex("C8 00 00 00  02 00 00 00  FF FF 01 00 08 00").Ascii("FIELDBUS").bytes();
    ASSERT_GE(bytes.size(), head.size());
    ExpectBytes({bytes.begin(), bytes.begin() + static_cast<long>(head.size())}, head);
    ExpectReadsBack(bytes, image, 2);
}

TEST(ProjectFileGolden, EmptyProject) {
    const auto fieldBus = EmptyFieldBusRecord();
    const auto config = EmptyConfigRecord();
    ASSERT_EQ(fieldBus.size(), 10262u);
    ASSERT_EQ(config.size(), 87u);

    ByteBuilder expected;
    expected.Hex("02 00 00 00").Hex("FF FF 01 00 08 00").Ascii("FIELDBUS").Append(fieldBus);
    expected.Hex("FF FF 01 00 06 00").Ascii("CONFIG").Append(config);
    // Later slots carry only 03 80 in place of the CONFIG tag, so each takes 87+2=89 bytes.
    for (int slot = 1; slot < 4; ++slot) expected.Hex("03 80").Append(config);
    // 4 + 14 (FF FF 01 00, length 8, FIELDBUS) + 10262 + 12 (the CONFIG tag) + 87 + 3*89 gives
    // 10646 bytes.
    ASSERT_EQ(expected.size(), 4u + 14 + 10262 + 12 + 87 + 3 * 89);

    const ProjectFileImage image = EmptyImage();
    ExpectBytes(WriteProjectFile(image), expected);
    ExpectReadsBack(expected, image, 1);
}

TEST(ProjectFileGolden, FieldBusTextsAndInterleavedModules) {
    ProjectFileImage image = EmptyImage();
    FIELDBUS& f = image.fieldBus;
    f = FIELDBUS{"EtherNet/IP",   "63",          "24", "16",     "DHCP", "192.168.1.10",
                 "255.255.255.0", "192.168.1.1", "",   "8.8.8.8"};
    // Two modules: input+output of 16 bytes (I 256, Q 256), input of 8 bytes (I 272).
    f.m_nInStart[0] = 256, f.m_nInSize[0] = 16, f.m_nOutStart[0] = 256, f.m_nOutSize[0] = 16;
    f.m_nInStart[1] = 272, f.m_nInSize[1] = 8;
    f.m_nRowKind[1] = 1, f.m_nRowKind[2] = 2;
    // An unused entry keeps what it holds, within what a block can be.
    f.m_nInStart[511] = 0xABCD, f.m_nOutStart[511] = 0xFFFF, f.m_nInSize[511] = 5, f.m_nOutSize[511] = 512;
    f.m_nRowKind[511] = 7;
    f.m_nModuleRowCount = 3, f.m_nInCount = 2, f.m_nOutCount = 1;

    ByteBuilder record;
    record.ShortTexts({"EtherNet/IP", "63", "24", "16", "DHCP", "192.168.1.10", "255.255.255.0",
                       "192.168.1.1", "", "8.8.8.8"});
    // Each group: I start, Q start, I size, Q size, row kind.
    record.Hex("00 01 00 00  00 01 00 00  10 00 00 00  10 00 00 00  00 00 00 00");
    // Group 1 is the input-only module: 0x110=272, no output, size 8, and row kind 1 from
    // m_nRowKind[1], as group 0 carries m_nRowKind[0].
    record.Hex("10 01 00 00  00 00 00 00  08 00 00 00  00 00 00 00  01 00 00 00");
    record.Hex("00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  02 00 00 00");
    // Groups 3 to 510 are zero: 3 written groups, 508 zero groups and group 511 make the 512.
    record.Fill(508 * 20);
    record.Hex("CD AB 00 00  FF FF 00 00  05 00 00 00  00 02 00 00  07 00 00 00");
    // Row count 3, two input blocks and one output block close the table.
    record.Hex("03 00 00 00  02 00 00 00  01 00 00 00");

    const auto bytes = WriteProjectFile(image);
    // The field-bus record starts after the four-byte 2 and the 14-byte tag.
    const std::size_t start = 4 + 14;
    ASSERT_GE(bytes.size(), start + record.size());
    ExpectBytes({bytes.begin() + start, bytes.begin() + static_cast<long>(start + record.size())}, record);
    ExpectReadsBack(bytes, image, 1);
}

TEST(ProjectFileGolden, ConfigWithNodeAndUserConfigCommand) {
    ProjectFileImage image = EmptyImage();
    image.GatewayModel = 1;
    image.DataFilterMode = true;
    image.ExtendedSubnetParams = false;

    // Every text carries its own label so that any field out of place shows.
    CONFIG& c = image.config[1];
    c.m_strProtocol = "User Config";
    c.m_master = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "M12", "M13", "M14"};
    c.m_slave = {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"};
    c.m_custom = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"};
    c.m_user = {"U1",  "U2",  "U3",  "U4",  "U5",  "U6",  "U7",  "U8",  "U9",  "U10",
                "U11", "U12", "U13", "U14", "U15", "U16", "U17", "U18", "U19", "U20",
                "U21", "U22", "U23", "U24", "U25", "U26", "U27", "U28"};
    c.m_nNodeCount = 1;
    c.m_nCommandCount = 1;
    c.m_node[0] = {"1", "Node-1"};
    INSTRUCTION& i = c.m_command[0];
    // Labelled by member number: i9 is the response byte swap, i12 the node index, i13 the frame.
    i.m_strSlaveAddress = "i1", i.m_strFunctionCode = "i2", i.m_strStartAddress = "i3",
    i.m_strDataCount = "i4";
    i.m_strMappingAddress = "i5", i.m_strBitOffset = "i6", i.m_strByteCount = "i7", i.m_strByteSwap = "i8";
    i.m_strRespByteSwap = "i9", i.m_strCheckType = "i10", i.m_strScanType = "i11", i.m_nNodeIndex = 1;
    i.m_byFrame = SampleFrame();
    i.m_strFastOutput = "i14", i.m_strIndexValue = "i15", i.m_strCommandIndex = "i16",
    i.m_strTimeoutAction = "i17";
    i.m_strReserved1 = "i18", i.m_strReserved2 = "i19", i.m_strReserved3 = "i20";
    // Entries beyond the counts are never written.
    c.m_node[1] = {"2", "Node-2"};
    c.m_command[1].m_strFunctionCode = "3";

    ByteBuilder slot1;
    slot1.Hex("2C 01 00 00  01 00 00 00");
    slot1.ShortTexts({"User Config"});
    slot1.ShortTexts(
        {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "M12", "M13", "M14"});
    slot1.ShortTexts({"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"});
    // The user texts are split: U1 to U4 and U11 to U28 come here, before the custom texts, and U5
    // to U10 close the record.
    slot1.ShortTexts({"U1",  "U2",  "U3",  "U4",  "U11", "U12", "U13", "U14", "U15", "U16", "U17",
                      "U18", "U19", "U20", "U21", "U22", "U23", "U24", "U25", "U26", "U27", "U28"});
    slot1.ShortTexts({"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"});
    slot1.Hex("01 00 00 00  01 00 00 00");
    slot1.ShortTexts({"1", "Node-1"});
    // Command texts follow member order up to i11, skipping i9; the node index comes next as a
    // number.
    slot1.ShortTexts({"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i10", "i11"});
    slot1.Hex("01 00 00 00");
    // The rest come in a fixed order of their own: i16, i15, i14, i17, then the response byte swap
    // i9, then the reserved texts, then the frame bytes.
    slot1.ShortTexts({"i16", "i15", "i14", "i17", "i9", "i18", "i19", "i20"});
    slot1.Hex(kSampleFrameHex);
    // The two flags: DataFilterMode true, then ExtendedSubnetParams false.
    slot1.Hex("01 00 00 00  00 00 00 00");
    slot1.ShortTexts({"U5", "U6", "U7", "U8", "U9", "U10"});

    // The model and the two flags are written into every slot's record, so the empty slots carry
    // them too.
    const auto empty = EmptyConfigRecord("01 00 00 00", "01 00 00 00 00 00 00 00");
    ByteBuilder expected;
    expected.Hex("02 00 00 00").Hex("FF FF 01 00 08 00").Ascii("FIELDBUS").Append(EmptyFieldBusRecord());
    expected.Hex("FF FF 01 00 06 00").Ascii("CONFIG").Append(empty);
    expected.Hex("03 80").Append(slot1);
    expected.Hex("03 80").Append(empty);
    expected.Hex("03 80").Append(empty);

    ExpectBytes(WriteProjectFile(image), expected);

    // Entries beyond the counts are not in the file and read back empty, so they are cleared
    // before comparing.
    c.m_node[1] = {};
    c.m_command[1] = {};
    ExpectReadsBack(expected, image, 1);
}

TEST(ProjectFileGolden, ExtendedSubnetFlagIsWrittenAsItIs) {
    ProjectFileImage image = EmptyImage();
    image.ExtendedSubnetParams = true;
    const auto bytes = WriteProjectFile(image);
    const auto record = EmptyConfigRecord("00 00 00 00", "00 00 00 00 01 00 00 00");
    ASSERT_GE(bytes.size(), record.size());
    // ExtendedSubnetParams is the second four-byte flag; the last slot's record ends the file, so
    // it is checked from the end.
    ExpectBytes({bytes.end() - static_cast<long>(record.size()), bytes.end()}, record);
    ExpectReadsBack(bytes, image, 1);
}

TEST(ProjectFileGolden, Utf16TextInAFileReadsAsWindows1252ByDefault) {
    ByteBuilder file;
    file.Hex("02 00 00 00").Hex("FF FF 01 00 08 00").Ascii("FIELDBUS");
    file.Hex("FF FE FF 06  4E 00 6F 00 64 00 E9 00 AC 20 00 4E");  // "Nodé€" and a CJK character
    // The remaining nine field-bus texts are empty.
    file.Fill(9);
    NoModules(file);
    file.Hex("FF FF 01 00 06 00").Ascii("CONFIG").Append(EmptyConfigRecord());
    for (int slot = 1; slot < 4; ++slot) file.Hex("03 80").Append(EmptyConfigRecord());

    const ProjectFileReadResult r = ReadProjectFile(file.bytes());
    ASSERT_TRUE(r.ok) << r.error;
    // Under code page 1252 é and € have one-byte forms, E9 and 80, while the CJK character becomes
    // '?' and the loss is noted.
    EXPECT_EQ(r.project.fieldBus.m_strBusName, "Nod\xE9\x80?");
    EXPECT_TRUE(r.lostCharacters);
}

// A node named in Chinese on a Chinese desktop: GBK bytes, or the same name as a 16-bit text.
// Under code page 936 both read as the GBK bytes, with nothing lost, and are written back so.
TEST(ProjectFileGolden, GbkAndSixteenBitNamesReadAlikeUnderCodePage936) {
    const std::vector<std::uint8_t> gbk = FileWithNodeNamed(kGbkNodeName);
    const std::vector<std::uint8_t> wide = WithWideText(gbk, kGbkNodeName, kWideNodeName);
    // A length and six bytes give way to FF FE FF, a length and four characters of two bytes.
    ASSERT_EQ(wide.size(), gbk.size() - 7 + 12);
    ScopedCodePage chinese(936);
    for (const auto* file : {&gbk, &wide}) {
        SCOPED_TRACE(file == &gbk ? "GBK" : "16-bit");
        const ProjectFileReadResult r = ReadProjectFile(*file);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(r.lostCharacters);
        EXPECT_EQ(r.project.config[1].m_node[0].m_strName, kGbkNodeName);
        // Both inputs are written back as the GBK bytes, so a 16-bit text is not kept as 16-bit
        // through a save.
        ExpectBytes(WriteProjectFile(ImageOfLoaded(r.project)), gbk);
    }
}

TEST(ProjectFileGolden, SixteenBitNameOutsideTheCodePageIsNoted) {
    const std::vector<std::uint8_t> wide =
        WithWideText(FileWithNodeNamed(kGbkNodeName), kGbkNodeName, kWideNodeName);
    ScopedCodePage western(1252);
    const ProjectFileReadResult r = ReadProjectFile(wide);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.lostCharacters);
    // Under 1252 the characters of the 16-bit name that the page lacks read as '?', and the loss
    // is flagged.
    EXPECT_EQ(r.project.config[1].m_node[0].m_strName, "?\?-1");
    EXPECT_FALSE(
        ReadProjectFile(FileWithNodeNamed(kGbkNodeName)).lostCharacters);  // 8-bit bytes lose nothing
}

TEST(ProjectFileGolden, WritingTwiceGivesTheSameBytes) {
    ProjectFileImage image = EmptyImage();
    image.config[2].m_strProtocol = "Modbus Master";
    image.config[2].m_nNodeCount = 2;
    image.config[2].m_node[0] = {"1", "Node-1"};
    image.config[2].m_node[1] = {"2", "Node-2"};
    // Writing, reading and writing again through ImageOfLoaded must give the first bytes back.
    const auto first = WriteProjectFile(image);
    const ProjectFileReadResult r = ReadProjectFile(first);
    ASSERT_TRUE(r.ok) << r.error;
    ExpectBytes(WriteProjectFile(ImageOfLoaded(r.project)), first);
}

TEST(ProjectFileGolden, TrailingBytesAreIgnored) {
    ByteBuilder file;
    // Three extra bytes after a complete file leave the read successful and are only counted.
    file.Append(WriteProjectFile(EmptyImage())).Hex("00 11 22");
    const ProjectFileReadResult r = ReadProjectFile(file.bytes());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.trailingBytes, 3u);
}
