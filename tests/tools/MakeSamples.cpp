// Writes the committed sample files: tests/data/*.chg and the fuzz seeds.
// Run by hand after a deliberate change of the format:
//   make_chg_samples tests/data tests/fuzz/corpus/projects
#include <cstdio>
#include <string>

#include "model/ArchiveWriter.h"
#include "model/ModuleTable.h"
#include "model/ProjectFile.h"
#include "model/UserFrameRecord.h"
#include "platform/FileBytes.h"
#include "support/CodePageFiles.h"

namespace {

// The serial settings every subnet of the samples starts from.
void SetParameters(CONFIG& c) {
    // Every sample slot starts from these values and is then changed slot by slot; the brace lists
    // fill each parameter struct in member order, so they must keep the order of the declared
    // fields.
    c.m_strProtocol = "Modbus Master";
    c.m_master = {"19200", "8",    "None", "1",       "RTU",     "1000", "100",
                  "Cycle", "1000", "10",   "Disable", "Disable", "3",    "10000"};
    c.m_slave = {"19200", "8", "None", "1", "1", "RTU", "Disable", "No Swap", "", "", ""};
    c.m_custom = {"19200", "8", "None", "1", "Disable", "No Swap", "", "", ""};
    c.m_user = {"19200",
                "8",
                "None",
                "1",
                "RTU",
                "1000",
                "100",
                "Cycle",
                "1000",
                "10",
                "Frame that got the Time Interval between Characters",
                "10",
                "255",
                "Disable",
                "1000",
                "Disable",
                "RS485",
                "RS232",
                "Disable",
                "Receiving Only Mode ",
                "10",
                "None",
                "Disable",
                "0",
                "128",
                "",
                "",
                ""};
}

// Copies the totals the ModuleTable reached after its Add calls into FIELDBUS, so the file's
// module fields match the modules added.
void CopyModules(FIELDBUS& f, const ModuleTable& modules) {
    f.m_nInStart = modules.InStart, f.m_nInSize = modules.InSize;
    f.m_nOutStart = modules.OutStart, f.m_nOutSize = modules.OutSize, f.m_nRowKind = modules.RowKind;
    f.m_nInCount = modules.InCount, f.m_nOutCount = modules.OutCount, f.m_nModuleRowCount = modules.RowCount;
}

// The main sample: bus type 2, an EtherNet/IP field bus with two modules, slot 1 Modbus Master
// with two commands, slot 2 User Config with one general command, and slot 3 with a long reserved
// text.
ProjectFileImage Sample() {
    ProjectFileImage image;
    image.PortLayout = 2;
    image.BusType = 2;
    image.GatewayModel = 1;

    ModuleTable modules;
    modules.Add(ModuleInputOutput, 16);
    modules.Add(ModuleInput, 8);
    FIELDBUS& f = image.fieldBus;
    f = FIELDBUS{"EtherNet/IP", "",        "24",     "16", "Manually Assign", "192.168.1.10", "255.255.255.0",
                 "192.168.1.1", "0.0.0.0", "0.0.0.0"};
    // Called after the brace assignment above, which resets every FIELDBUS member it does not
    // list; in the other order the module fields would be lost.
    CopyModules(f, modules);

    // Applied to every slot first; the edits below then override slots 1 to 3.
    for (CONFIG& c : image.config) SetParameters(c);

    CONFIG& master = image.config[1];
    master.m_nNodeCount = 2;
    master.m_nCommandCount = 2;
    master.m_node[0] = {"1", "Node-1"};
    // A node name holding a quote, a CR LF pair and a byte above 0x7F, so the sample carries texts
    // that need escaping and a non-ASCII byte.
    master.m_node[1] = {"2", "Pump \"B\"\r\n\xE9"};
    INSTRUCTION& read = master.m_command[0];
    read = {"1",         "3", "0", "10",      "0", "", "20",   "No Swap", "", "CRC",
            "Fast Scan", 1,   {},  "Disable", "1", "", "Hold", "",        "", ""};
    INSTRUCTION& write = master.m_command[1];
    write = {"2",         "15", "100", "12",     "4000", "3", "2",     "No Swap", "", "CRC",
             "Slow Scan", 2,    {},    "Enable", "2",    "",  "Clear", "",        "", ""};

    CONFIG& user = image.config[2];
    user.m_strProtocol = "User Config";
    user.m_user.m_strCommMode = "Poll Mode";
    user.m_nNodeCount = 1;
    user.m_nCommandCount = 1;
    user.m_node[0] = {"5", "Node-1"};
    INSTRUCTION& general = user.m_command[0];
    general = {"5",         "101", "", "",        "",  "",    "",     "No Swap", "No Swap", "",
               "Fast Scan", 1,     {}, "Disable", "1", "101", "Hold", "",        "",        ""};
    FrameBytes& frame = general.m_byFrame;
    frame[UserFrame::Function] = UserFrame::kDialogFunction;
    frame[UserFrame::Length] = UserFrame::kLengthValue;
    frame[UserFrame::Slot] = 2;
    UserFrameRecord record(frame);
    frame[UserFrame::Request + UserFrame::HeaderLength] = 2;
    frame[UserFrame::Request + UserFrame::Header] = 0x01;
    frame[UserFrame::Request + UserFrame::Header + 1] = 0x10;
    record.SetMapAddress(UserFrame::Request, 0x4010);
    frame[UserFrame::Request + UserFrame::DataUnit] = UserFrame::Bits;
    record.SetWord(UserFrame::Request + UserFrame::DataCount, 10);
    frame[UserFrame::Request + UserFrame::BitOffset] = 3;
    frame[UserFrame::Request + UserFrame::Check] = UserFrame::Crc;
    // The response part gets a one-byte header and the same check kind as the request.
    frame[UserFrame::Response + UserFrame::HeaderLength] = 1;
    frame[UserFrame::Response + UserFrame::Header] = 0x01;
    frame[UserFrame::Response + UserFrame::Check] = UserFrame::Crc;
    // Called last, after every request and response byte of the frame has been written.
    record.UpdateSum();

    // A reserved text long enough for the three-byte length prefix.
    image.config[3].m_user.m_strReserved1 = std::string(300, 'r');
    return image;
}

// Fills the fields that vary between OtherFamily's commands; the rest are fixed to "No Swap",
// "CRC", the 1 after the scan type and "Hold", the same values Sample's read command holds.
INSTRUCTION Command(const char* slave, const char* code, const char* start, const char* count,
                    const char* mapping, const char* bitOffset, const char* bytes, const char* scan,
                    const char* fast, const char* index) {
    return {slave, code, start, count, mapping, bitOffset, bytes,  "No Swap", "", "CRC",
            scan,  1,    {},    fast,  index,   "",        "Hold", "",        "", ""};
}

// A project of another gateway family (bus type 0, 1, 3 or 4), as their project files
// hold it: the serial line in slot 0, commands in every slot and two modules.
ProjectFileImage OtherFamily(std::int32_t busType, std::int32_t model, const char* slot0Protocol) {
    ProjectFileImage image;
    image.PortLayout = 1;
    image.BusType = busType;
    image.GatewayModel = model;
    ModuleTable modules;
    modules.Add(ModuleInput, 16);
    modules.Add(ModuleOutput, 8);
    image.fieldBus =
        FIELDBUS{"DeviceNet",     "5",           "16",      "8",      "Manually Assign", "192.168.1.20",
                 "255.255.255.0", "192.168.1.1", "0.0.0.0", "0.0.0.0"};
    CopyModules(image.fieldBus, modules);

    for (CONFIG& c : image.config) SetParameters(c);
    CONFIG& first = image.config[0];
    first.m_strProtocol = slot0Protocol;
    first.m_user.m_strValidDataLength = "Enable";
    first.m_nNodeCount = 1;
    first.m_node[0] = {"3", "Node-1"};
    first.m_nCommandCount = 2;
    first.m_command[0] = Command("3", "3", "100", "10", "0010", "", "20", "Fast Scan", "Disable", "1");
    // Texts of "-1" in start and mapping, like the slave "-1" below, keep such values in the
    // family samples.
    first.m_command[1] = Command("3", "5", "-1", "1", "-1", "2", "1", "Slow Scan", "Enable", "2");
    const INSTRUCTION others[] = {
        Command("4", "16", "200", "4", "4000", "", "8", "Fast Scan", "Disable", "1"),
        Command("-1", "1", "0", "16", "-1", "0", "2", "Fast Scan", "Disable", "1"),
        Command("6", "6", "7", "1", "4010", "", "2", "Fast Scan", "Disable", "1"),
    };
    // Slots 1 onward take others[slot - 1], so kSlotCount may be at most 4: slot 0 plus the three
    // entries.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        CONFIG& c = image.config[slot];
        c.m_nNodeCount = 1;
        c.m_node[0] = {"4", "Node-1"};
        c.m_nCommandCount = 1;
        c.m_command[0] = others[slot - 1];
    }
    return image;
}

// A PROFINET project of a gateway with the extended subnet parameters: a Master, a
// Slave on RS-232 and a User Config subnet, and a filled slot 0 that the gateway
// does not use.
ProjectFileImage Extended() {
    // Slot 1 keeps the Modbus Master that SetParameters gave it and its one command; slot 0 keeps
    // the Custom Protocol and its two commands.
    ProjectFileImage image = OtherFamily(2, 0, "Custom Protocol");
    image.ExtendedSubnetParams = true;
    image.fieldBus.m_strBusName = "PROFINET";
    image.config[2].m_strProtocol = "Modbus Slave";
    image.config[2].m_user.m_strCommInterface = "RS232";
    // Both counts go to 0, so the node and command entries OtherFamily wrote in this slot, and in
    // slot 3 below, lie outside the counts.
    image.config[2].m_nNodeCount = 0;
    image.config[2].m_nCommandCount = 0;
    CONFIG& user = image.config[3];
    user.m_strProtocol = "User Config";
    user.m_user.m_strCommMode = "Poll Mode";
    user.m_nNodeCount = 0;
    user.m_nCommandCount = 0;
    return image;
}

ProjectFileImage Empty() {
    ProjectFileImage image;
    image.BusType = 2;
    // Everything else stays as a default-built image; only the bus type and one module row are
    // set.
    image.fieldBus.m_nModuleRowCount = 1;
    return image;
}

// An empty project whose CONFIG records use the older layout `version`.
std::vector<std::uint8_t> OldEmpty(std::int32_t version) {
    // Keeps the header and FIELDBUS of a current empty file and appends CONFIG records in an older
    // layout.
    std::vector<std::uint8_t> bytes = WriteProjectFile(Empty());
    // Anything past these 10280 bytes, the current CONFIG records, is cut off.
    bytes.resize(4 + 14 + 10262);  // header and FIELDBUS
    // The FIELDBUS tag only numbers its class and object here; its bytes are already in place.
    ArchiveWriter records;
    // Written first so the CONFIG tags that follow are numbered as in a file holding the FIELDBUS
    // before them; tagSize marks its bytes, which are skipped when appending.
    records.ObjectTag(kFieldBusClass);
    const std::size_t tagSize = records.bytes().size();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        records.ObjectTag(kConfigClass);
        records.Int(version);
        // Version 200 and up has 57 texts, older 37; from 100 on, two more ints and six more texts
        // follow. So 99 gives 37 texts and 2 ints, 150 gives 37 texts, 4 ints and 6 texts, and 250
        // gives 57 texts, 4 ints and 6 texts.
        const int texts = version >= 200 ? 57 : 37;
        for (int i = 0; i < texts; ++i) records.Text("");
        records.Int(0), records.Int(0);
        if (version >= 100) {
            records.Int(0), records.Int(0);
            for (int i = 0; i < 6; ++i) records.Text("");
        }
    }
    // Appends from tagSize on, so the FIELDBUS tag written above is not doubled in the file.
    bytes.insert(bytes.end(), records.bytes().begin() + static_cast<long>(tagSize), records.bytes().end());
    return bytes;
}

// Writes through WriteFileAtomically and prints its error with the tool's prefix; false on
// failure.
bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (WriteFileAtomically(path, bytes, error)) return true;
    std::fprintf(stderr, "make_chg_samples: %s\n", error.c_str());
    return false;
}

}  // namespace

// Exit 2 for a wrong argument count; otherwise the exit code is 0 or 1 by whether every file was
// saved.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_chg_samples DATA_DIR CORPUS_DIR\n", stderr);
        return 2;
    }
    const std::string data = argv[1], corpus = argv[2];
    const std::vector<std::uint8_t> sample = WriteProjectFile(Sample());
    // The full sample cut 100 bytes short, so its end is missing.
    std::vector<std::uint8_t> corrupt(sample.begin(), sample.end() - 100);

    std::vector<std::uint8_t> utf16 = WriteProjectFile(Empty());
    const std::uint8_t wide[] = {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0xE9, 0x00};
    // Offset 18 is the first byte after the 4-byte header and 14-byte FIELDBUS tag; one byte is
    // erased and the eight bytes of wide are inserted in its place.
    utf16.erase(utf16.begin() + 18);  // the first FIELDBUS text
    utf16.insert(utf16.begin() + 18, std::begin(wide), std::end(wide));

    // The && chain short-circuits, so after the first failed save no further file is written and
    // the exit code is 1.
    bool ok = Save(data + "/sample.chg", sample) && Save(data + "/corrupt.chg", corrupt);
    ok = ok && Save(corpus + "/sample.chg", sample) && Save(corpus + "/empty.chg", WriteProjectFile(Empty()));
    ok = ok && Save(corpus + "/version99.chg", OldEmpty(99)) &&
         Save(corpus + "/version150.chg", OldEmpty(150));
    ok = ok && Save(corpus + "/version250.chg", OldEmpty(250)) && Save(corpus + "/utf16.chg", utf16);

    // Projects of the other gateway families, for the workbook export and the grid.
    const struct {
        const char* name;
        std::int32_t busType;
        std::int32_t model;
        const char* slot0;
    } families[] = {
        {"bus0.chg", 0, 0, "Modbus Master"},          {"bus1.chg", 1, 1, "Modbus Slave"},
        {"bus4.chg", 4, 0, "Custom Protocol"},        {"bus3-master.chg", 3, 0, "Modbus Master"},
        {"bus3-slave.chg", 3, 0, "Modbus Slave"},     {"bus3-user.chg", 3, 0, "User Config"},
        {"bus3-custom.chg", 3, 0, "Custom Protocol"},
    };
    // Each family file goes to the data folder only, not to the corpus.
    for (const auto& f : families)
        ok = ok && Save(data + "/" + f.name, WriteProjectFile(OtherFamily(f.busType, f.model, f.slot0)));
    ok = ok && Save(data + "/extended.chg", WriteProjectFile(Extended()));

    // A node named in Chinese as a Chinese desktop saves it, and as a 16-bit text.
    const std::vector<std::uint8_t> gbk = FileWithNodeNamed(kGbkNodeName);
    ok = ok && Save(data + "/gbk-node.chg", gbk) &&
         Save(data + "/wide-node.chg", WithWideText(gbk, kGbkNodeName, kWideNodeName)) &&
         Save(data + "/wide-node-as-1252.chg", FileWithNodeNamed("?\?-1"));  // what Windows-1252 keeps
    return ok ? 0 : 1;
}
