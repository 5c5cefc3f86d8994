/*
 * Checks that ReadProjectFile refuses damaged files with one exact error text per fault, and that
 * it still accepts every value at the edge of its allowed range. ValidFile writes a small image
 * through WriteProjectFile. WithInt and WithBytes each take a fresh copy of that image and patch
 * one spot, found by the fixed offsets below, so each case differs from a known good file in
 * exactly one place. ValidFileOffsetsHold checks those offsets first, because the patch cases
 * depend on them: if the writer's layout moves, that test fails before the others report
 * misleading reasons.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "model/ProjectFile.h"
#include "support/ByteBuilder.h"
#include "support/LargestProject.h"
#include "support/SampleFrame.h"

// Files the reader must refuse. Offsets below are those of a file without the
// layout marker and with empty FIELDBUS texts:
//   0 bus type | 4 FIELDBUS tag (schema at 6, name at 10) | 18 ten texts | 28 modules
//   10268 row count, 10272 input count, 10276 output count | 10280 CONFIG tag (schema
//   at 10282, name at 10286) | 10292 slot 0 record: node count at 10357, command
//   count at 10361 | 10379 slot 1 tag

namespace {

// These byte positions hold only while ValidFile's contents and the writer's layout stay as they
// are. For example, a non-empty FIELDBUS text would shift every later offset.
constexpr std::size_t kFieldBusSchema = 6, kFieldBusName = 10, kFirstText = 18;
constexpr std::size_t kRowCount = 10268, kInCount = 10272, kOutCount = 10276;
// The two-byte name length sits just before the name, so a patch starting at kConfigNameLength
// replaces the length and the name together.
constexpr std::size_t kConfigSchema = 10282, kConfigNameLength = 10284, kConfigName = 10286;
// Slot 0's record: version at kConfigName + 6, then the gateway model.
constexpr std::size_t kGatewayModel = kConfigName + 6 + 4;
constexpr std::size_t kNodeCount = 10357, kCommandCount = 10361, kSlot1Tag = 10379;

// Module entry i is five ints from 28 + 20 i: input start, output start, input size,
// output size, row kind.
enum ModuleColumn { InStart, OutStart, InSize, OutSize };
// Each of the 512 entries takes 20 bytes. Entry 511's output size therefore lands at 28 + 10220 +
// 12 = 10260, and the table ends at 10268, where the row count begins.
constexpr std::size_t ModuleAt(std::size_t entry, ModuleColumn column) {
    return 28 + 20 * entry + 4 * static_cast<std::size_t>(column);
}

using Bytes = std::vector<std::uint8_t>;

// A small valid file: slot 1 holds a node and a User Config command, slots 0, 2, 3 are empty.
Bytes ValidFile() {
    ProjectFileImage image;
    image.BusType = 2;
    image.fieldBus.m_nModuleRowCount = 1;
    CONFIG& c = image.config[1];
    c.m_strProtocol = "User Config";
    c.m_nNodeCount = 1;
    c.m_nCommandCount = 1;
    c.m_node[0] = {"1", "Node-1"};
    c.m_command[0].m_strFunctionCode = "101";
    c.m_command[0].m_nNodeIndex = 1;
    c.m_command[0].m_byFrame = SampleFrame();
    return WriteProjectFile(image);
}

// Stores the value little-endian in two's complement over four bytes, so -1 becomes FF FF FF FF
// and 513 becomes 01 02 00 00. The file keeps its length, and offset + 4 must lie inside it.
Bytes WithInt(std::size_t offset, std::int32_t value) {
    Bytes b = ValidFile();
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
}

// Replaces `count` bytes at `offset` with the given hex bytes.
Bytes WithBytes(std::size_t offset, std::size_t count, const char* hex, const std::string& ascii = "") {
    Bytes b = ValidFile();
    // The hex bytes come first and the ASCII text follows, so a length prefix can be written
    // together with the name it counts.
    const Bytes patch = ByteBuilder().Hex(hex).Ascii(ascii).bytes();
    // Erasing and then inserting lets the patch be longer or shorter than count, so the file grows
    // or shrinks. For example, the longer class name replaces 2 + 6 bytes with 2 + 7, pushing
    // every later byte on by one.
    b.erase(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + count));
    b.insert(b.begin() + static_cast<long>(offset), patch.begin(), patch.end());
    return b;
}

}  // namespace

TEST(ProjectFileRefusal, ValidFileOffsetsHold) {
    const Bytes b = ValidFile();
    // Byte 1 at kRowCount matches the m_nModuleRowCount of 1 set in ValidFile. Slot 1's tag is the
    // little-endian pair 03 80, which the refusal cases swap for other tags.
    EXPECT_EQ(b[kFieldBusName], 'F');
    EXPECT_EQ(b[kConfigName], 'C');
    EXPECT_EQ(b[kRowCount], 1);
    EXPECT_EQ(b[kSlot1Tag], 0x03);
    EXPECT_EQ(b[kSlot1Tag + 1], 0x80);
    const ProjectFileReadResult r = ReadProjectFile(b);
    ASSERT_TRUE(r.ok) << r.error;
    // Reading the file back shows it is valid before any damage is applied, and that slot 1's
    // frame survives the round trip.
    EXPECT_EQ(r.project.config[1].m_command[0].m_byFrame, SampleFrame());
}

TEST(ProjectFileRefusal, EveryTruncationIsRefused) {
    const Bytes b = ValidFile();
    // Every strict prefix, from zero bytes up to one byte short of the whole file, must fail. A
    // cut inside a length-prefixed text may report the text error instead of the plain end-of-file
    // one, so both reasons are allowed.
    for (std::size_t size = 0; size < b.size(); ++size) {
        const ProjectFileReadResult r = ReadProjectFile(std::span(b.data(), size));
        ASSERT_FALSE(r.ok) << "accepted the first " << size << " bytes";
        ASSERT_TRUE(r.error == "file ends early" || r.error == "text length past the end of the file")
            << size << ": " << r.error;
    }
}

// The integer cases step just outside each range: counts of nodes and commands at 49 and -1,
// module counts at 513, row counts at 0 and 34, starts at -1 and 65536, sizes at 513. Entry 511 is
// hit too, so unused table entries are checked as well.
TEST(ProjectFileRefusal, BadFilesAreRefused) {
    // As the expectations show, FF FF introduces a new class; a tag with the high bit set names a
    // class read earlier (01 FIELDBUS, 03 CONFIG), while 02 and 04 are the objects; a tag without
    // that bit is an object reference; 00 00 is null; and FF 7F starts a long tag followed by four
    // more bytes.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty file", {}, "file ends early"},
        {"other class name", WithBytes(kFieldBusName, 8, "", "FIELDBUX"), "unknown class name"},
        {"longer class name", WithBytes(kConfigNameLength, 8, "07 00", "CONFIGX"), "unknown class name"},
        {"lower-case class name", WithBytes(kConfigName, 6, "", "config"), "unknown class name"},
        {"class name of 64 bytes", WithBytes(kConfigNameLength, 8, "40 00", std::string(64, 'C')),
         "class name too long"},
        {"FIELDBUS schema 2", WithBytes(kFieldBusSchema, 2, "02 00"), "wrong schema"},
        {"CONFIG schema 0", WithBytes(kConfigSchema, 2, "00 00"), "wrong schema"},
        {"CONFIG where FIELDBUS belongs", WithBytes(4, 14, "FF FF 01 00 06 00", "CONFIG"),
         "record of the wrong class"},
        {"FIELDBUS class where CONFIG belongs", WithBytes(kSlot1Tag, 2, "01 80"),
         "record of the wrong class"},
        {"class tag at the FIELDBUS object", WithBytes(kSlot1Tag, 2, "02 80"),
         "class tag points at an object"},
        {"class tag at a CONFIG object", WithBytes(kSlot1Tag, 2, "04 80"), "class tag points at an object"},
        {"class tag not yet read", WithBytes(kSlot1Tag, 2, "05 80"), "class tag names no class read so far"},
        {"class tag 0", WithBytes(kSlot1Tag, 2, "00 80"), "class tag names no class read so far"},
        {"object reference", WithBytes(kSlot1Tag, 2, "02 00"), "object reference where a record is expected"},
        {"null object", WithBytes(kSlot1Tag, 2, "00 00"), "null object where a record is expected"},
        {"long object tag", WithBytes(kSlot1Tag, 2, "FF 7F 03 00 00 80"), "unsupported long object tag"},
        {"gateway model 2", WithInt(kGatewayModel, 2), "gateway model out of range"},
        {"gateway model -1", WithInt(kGatewayModel, -1), "gateway model out of range"},
        {"node count 49", WithInt(kNodeCount, 49), "node count out of range"},
        {"node count -1", WithInt(kNodeCount, -1), "node count out of range"},
        {"node count lowest", WithInt(kNodeCount, INT_MIN), "node count out of range"},
        {"command count 49", WithInt(kCommandCount, 49), "command count out of range"},
        {"command count -1", WithInt(kCommandCount, -1), "command count out of range"},
        {"input count 513", WithInt(kInCount, 513), "module count out of range"},
        {"input count -1", WithInt(kInCount, -1), "module count out of range"},
        {"output count 513", WithInt(kOutCount, 513), "module count out of range"},
        {"row count 0", WithInt(kRowCount, 0), "module row count out of range"},
        {"row count 34", WithInt(kRowCount, 34), "module row count out of range"},
        {"input start -1", WithInt(ModuleAt(0, InStart), -1), "module start out of range"},
        {"output start 65536", WithInt(ModuleAt(0, OutStart), 65536), "module start out of range"},
        {"input size 513", WithInt(ModuleAt(0, InSize), 513), "module size out of range"},
        {"input size largest int", WithInt(ModuleAt(1, InSize), INT_MAX), "module size out of range"},
        {"output size -1", WithInt(ModuleAt(0, OutSize), -1), "module size out of range"},
        {"start of the last, unused entry", WithInt(ModuleAt(511, InStart), INT_MIN),
         "module start out of range"},
        {"size of the last, unused entry", WithInt(ModuleAt(511, OutSize), 0x10000),
         "module size out of range"},
        {"text past the end", WithBytes(kFirstText, 1, "FF FF FF FF FF FF 7F"),
         "text length past the end of the file"},
        {"text of the 64-bit form", WithBytes(kFirstText, 1, "FF FF FF FF FF FF FF"),
         "text length out of range"},
        {"UTF-16 text past the end", WithBytes(kFirstText, 1, "FF FE FF FF FF FF 00 00 00 40"),
         "text length past the end of the file"},
    };
    // The text cases replace the single length byte of the first, empty text at 18 with a longer
    // length form. This grows the file and makes that text claim more bytes than follow, or use a
    // length form the reader rejects.
    for (const Case& c : cases) {
        const ProjectFileReadResult r = ReadProjectFile(c.bytes);
        // EXPECT rather than ASSERT, so one run reports every case that is accepted, or refused
        // for the wrong reason.
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error, c.reason) << c.what;
    }

    // The last text of the file claims more bytes than are left.
    Bytes last = ValidFile();
    // The final byte is the one-byte length of that empty last text. Raising it to 5 keeps the
    // file length unchanged while asking for five bytes past it.
    last.back() = 0x05;
    const ProjectFileReadResult r = ReadProjectFile(last);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "text length past the end of the file");
}

TEST(ProjectFileRefusal, LimitsThemselvesAreAccepted) {
    // Each value is the edge that the refusal cases step one past: counts of 512, row count 33,
    // start 65535 and size 512, tried on both the first and the last table entry.
    for (auto [offset, value] : {std::pair{kInCount, 512},
                                 {kOutCount, 512},
                                 {kRowCount, 33},
                                 {ModuleAt(0, InStart), 65535},
                                 {ModuleAt(511, OutStart), 65535},
                                 {ModuleAt(0, InSize), 512},
                                 {ModuleAt(511, OutSize), 512}}) {
        const ProjectFileReadResult r = ReadProjectFile(WithInt(offset, value));
        EXPECT_TRUE(r.ok) << offset << ": " << r.error;
    }

    // 48 nodes and 48 commands in three subnets, 32 modules.
    const ProjectFileImage image = LargestProjectImage();
    // A full round trip through WriteProjectFile at 48 nodes and 48 commands, where 49 of either
    // was refused above.
    const ProjectFileReadResult r = ReadProjectFile(WriteProjectFile(image));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.project.fieldBus, image.fieldBus);
    // The row count written for this image is 33, the upper edge of the accepted range.
    EXPECT_EQ(r.project.fieldBus.m_nModuleRowCount, 33);
    // Slot 0 is left out of the comparison. For the other slots, the expected record copies the
    // image and sets 300, the version read back from the writer's output.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        CONFIG expected = image.config[slot];
        expected.m_nFileVersion = 300;
        EXPECT_EQ(r.project.config[slot], expected) << slot;
    }
}
