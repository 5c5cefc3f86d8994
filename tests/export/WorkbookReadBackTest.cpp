/*
 * Exports projects to xlsx, reads each file back through a separate reader and checks it two ways.
 * First, the file must match, cell for cell, the workbook the exporter builds in memory. Second,
 * chosen rows must hold the expected texts. ExportAndReadBack builds the grid with
 * WorkbookExport::Build, writes the file with Export, reads it with ReadBackWorkbook and compares
 * the two in ExpectSameWorkbook. ReadRow then picks out row texts for the spot checks. One test
 * edits the sample project to reach edge cases. The other opens project files of several gateway
 * families and compares their sheet lists and rows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WorkbookNames.h"
#include "XlsxReadBack.h"
#include "export/WorkbookExport.h"
#include "model/ProjectFile.h"
#include "model/ProjectLoader.h"
#include "model/UserFrameRecord.h"
#include "platform/FileBytes.h"
#include "support/SampleProjects.h"
#include "support/TempDir.h"

namespace {

// Texts of columns first..last of one row as read back ("" where no value came back).
std::vector<std::string> ReadRow(const ReadBackBook& book, const std::string& sheet, int row, int first,
                                 int last) {
    std::vector<std::string> texts;
    const ReadBackSheet* s = book.Find(sheet);
    // EXPECT rather than ASSERT because ASSERT only works in functions returning void; the empty
    // vector returned below then also fails the caller's comparison.
    EXPECT_NE(s, nullptr) << "no sheet " << sheet;
    if (!s) return texts;
    for (int c = first; c <= last; ++c) {
        const auto it = s->cells.find({row, c});
        // An absent cell yields "", so ReadRow cannot tell it from a cell read back with empty
        // text; the exact cell count in ExpectSameWorkbook covers that.
        texts.push_back(it == s->cells.end() ? "" : it->second.text);
    }
    return texts;
}

// Turns literals into std::string so EXPECT_EQ compares texts rather than pointers.
std::vector<std::string> Texts(std::initializer_list<const char*> texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}

// The file holds exactly the workbook built in memory: the sheets in order, every
// cell as a string with the same text and no other cell, the template's widths.
void ExpectSameWorkbook(const ReadBackBook& file, const SheetGrid& book) {
    // Stops this helper when the reader failed, printing its status message; sheets are compared
    // by index below, so their order must match too.
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_EQ(file.sheets.size(), book.Sheets().size());
    for (std::size_t i = 0; i < file.sheets.size(); ++i) {
        const ReadBackSheet& read = file.sheets[i];
        const SheetGrid::Sheet& built = book.Sheets()[i];
        EXPECT_EQ(read.name, built.name);
        std::map<std::pair<int, int>, ReadBackCell> expected;
        // Every built cell is expected back as a string ("s"), so a text like "0012" that the
        // writer stored as a number would fail here.
        for (const auto& [key, text] : built.cells) expected[key] = {"s", text};
        // Equal counts plus a lookup of every expected key means the file holds no cell beyond the
        // built ones.
        EXPECT_EQ(read.cells.size(), expected.size()) << built.name;
        for (const auto& [key, cell] : expected) {
            const auto it = read.cells.find(key);
            if (it == read.cells.end()) {
                // Continue past a missing cell so the remaining cells are still reported, without
                // dereferencing end().
                ADD_FAILURE() << built.name << " (" << key.first << ", " << key.second << ") missing";
                continue;
            }
            EXPECT_EQ(it->second, cell) << built.name << " (" << key.first << ", " << key.second << ")";
        }
        // The file's width adds the cell padding of the default font to the template's.
        EXPECT_EQ(read.widths.size(), built.columnWidths.size()) << built.name;
        for (const auto& [column, width] : built.columnWidths) {
            const auto it = read.widths.find(column);
            ASSERT_NE(it, read.widths.end()) << built.name << " column " << column;
            // The read-back width must lie in [template, template + 1): a template width of 12.5
            // accepts 12.5 up to just under 13.5.
            EXPECT_GE(it->second, width) << built.name << " column " << column;
            EXPECT_LT(it->second, width + 1) << built.name << " column " << column;
        }
    }
}

// Exports `project`, reads the file back and checks it against the workbook in memory.
ReadBackBook ExportAndReadBack(const Project& project, const std::string& target) {
    // Build and Export run on the same exporter and project; the grid from Build is the reference
    // the written file must equal.
    const WorkbookExport exporter(kBeside);
    SheetGrid book;
    EXPECT_EQ(exporter.Build(project, book).outcome, WorkbookExport::Outcome::Written);
    const auto result = exporter.Export(project, target);
    EXPECT_EQ(result.outcome, WorkbookExport::Outcome::Written) << result.message;
    // If Export wrote nothing, the reader fails and ExpectSameWorkbook's ASSERT on ok reports it.
    const ReadBackBook file = ReadBackWorkbook(target);
    ExpectSameWorkbook(file, book);
    // The read-back book is returned so callers can check individual rows.
    return file;
}

TEST(WorkbookReadBack, ProfinetWorkbookKeepsEveryTextAsAString) {
    Project project = sample::Example();
    // Slot 1 becomes a user protocol with one command whose request frame is filled byte by byte
    // through the UserFrame offsets.
    CONFIG& user = project.m_Config[1];
    user.m_strProtocol = "User Config";
    user.m_command[0].m_strFunctionCode = "101";
    FrameBytes& frame = user.m_command[0].m_byFrame;
    // Header length 2 over header bytes 0x01 0x03 is expected back as "01 03 " in General Command
    // column 4, trailing space included.
    frame[UserFrame::Request + UserFrame::HeaderLength] = 2;
    frame[UserFrame::Request + UserFrame::Header] = 0x01;
    frame[UserFrame::Request + UserFrame::Header + 1] = 0x03;
    frame[UserFrame::Request + UserFrame::DataUnit] = UserFrame::Bytes;
    frame[UserFrame::Request + UserFrame::DataCount + 1] = 0x10;
    user.m_nCommandCount = 1;
    INSTRUCTION& read = project.m_Config[2].m_command[0];
    // The expected Master Command row leaves column 4 empty for this start address, shows the
    // mapping address as "0010H" and keeps the scan type "0012" as text.
    read.m_strStartAddress = "-1";
    read.m_strMappingAddress = "0010";
    read.m_strScanType = "0012";  // digits stay text
    project.m_Config[3].m_strProtocol = "Modbus Slave";
    // Leading and trailing blanks and a tab must survive untrimmed into Subnet row 4, column 8.
    project.m_Config[3].m_slave.m_strTransMode = "  RTU \t";
    // Expected back as "input-128byte" at address "256" in PROFINET Module row 2.
    project.m_Modules.Add(ModuleInput, 128);

    TempDir dir;
    // No extension: the name is taken as it is given.
    const ReadBackBook file = ExportAndReadBack(project, dir.File("plant"));
    // An ASSERT failing inside the helper only leaves the helper, so the test checks ok again
    // before using the file.
    ASSERT_TRUE(file.ok);
    std::vector<std::string> names;
    for (const auto& s : file.sheets) names.push_back(s.name);
    EXPECT_EQ(names, Texts({"Master Command", "General Command", "Subnet", "Ethernet", "PROFINET Module"}));

    EXPECT_EQ(ReadRow(file, "Master Command", 2, 1, 11),
              Texts({"2", "1", "3", "", "8", "0010H", "", "16", "No Swap", "CRC", "0012"}));
    EXPECT_EQ(ReadRow(file, "General Command", 2, 1, 8),
              Texts({"1", "1", "1", "01 03 ", "0000", "0010", "", ""}));
    EXPECT_EQ(ReadRow(file, "Subnet", 1, 1, 3), Texts({"Subnet", "Protocol", "Baud Rate"}));
    EXPECT_EQ(ReadRow(file, "Subnet", 4, 1, 8),
              Texts({"3", "Modbus Slave", "19200", "8", "None", "1", "3", "  RTU \t"}));
    EXPECT_EQ(ReadRow(file, "PROFINET Module", 2, 1, 3), Texts({"1", "input-128byte", "256"}));
}

// Project files of the other gateway families, exported and read back.
TEST(WorkbookReadBack, OtherFamiliesFromTheirProjectFiles) {
    // An expected "" matches a cell that came back with no value.
    const char* t = "";  // no value
    struct Row {
        const char* sheet;
        int row;
        std::vector<std::string> texts;  // from column 1
    };
    struct Case {
        const char* file;
        std::vector<std::string> sheets;  // empty: no workbook
        std::vector<Row> rows;
    };
    const std::vector<std::string> kq = {"Command List", "Field Bus", "Subnet", "Ethernet",
                                         "PROFINET Module"};
    const std::vector<Row> modules = {
        {"PROFINET Module", 2, Texts({"1", "input-16byte", "256", t})},
        {"PROFINET Module", 3, Texts({"2", "output-8byte", t, "256"})},
    };
    // Command rows reused by the bus0, bus1 and bus4 cases.
    const Row first = {"Command List", 2,
                       Texts({"1", "3", "3", "100", "10", "0010H", t, "20", "No Swap", "CRC", "Fast Scan",
                              "Disable", "Hold", "1"})};
    const Row second = {
        "Command List", 3,
        Texts({"2", "3", "5", t, "1", t, "2", "1", "No Swap", "CRC", "Slow Scan", "Enable", "Hold", "2"})};
    // Each Row is checked from column 1 over as many columns as it lists texts. So {t} checks only
    // that column 1 is empty, as for bus0's row 7 after its five commands.
    std::vector<Case> cases = {
        {"bus0.chg",
         kq,
         {first,
          second,
          {"Command List", 4, Texts({"3", "4", "16", "200", "4", "4000H", t, "8"})},
          {"Command List", 5, Texts({"4", t, "1", "0", "16", t, "0", "2"})},
          {"Command List", 6, Texts({"5", "6", "6", "7", "1", "4010H", t, "2"})},
          {"Command List", 7, Texts({t})},
          {"Command List", 1, Texts({"No.", "Slave Address", "Function Code"})},
          {"Field Bus", 2, Texts({"DeviceNet", "5", t, "16", "8", t})},
          {"Subnet", 2,
           Texts({"1", "Modbus Master", "19200", "8", "None", "1", t, "RTU", "1000", "100", "Cycle", "1000",
                  "10", t})},
          {"Ethernet", 1, Texts({t, t})}}},
        {"bus1.chg",
         kq,
         {first,
          {"Command List", 5, Texts({"4", t, "1"})},
          {"Command List", 6, Texts({t})},
          {"Field Bus", 2, Texts({"Profibus", t, t, "16", "8"})},
          {"Subnet", 2, Texts({"1", "Modbus Slave", "19200", "8", "None", "1", "1", "RTU", t})}}},
        {"bus4.chg",
         kq,
         {first,
          {"Command List", 1,
           Texts({"No.", "Slave Address", "Function Code", "Starting Address", "Number of Data",
                  "Mapping Address (hex)", "Bit Offset", "Number of Bytes", "Byte Swap / Data Filter",
                  "Subnet", "Type of Scan"})},
          {"Field Bus", 2, Texts({t, t, t, t, t})},
          {"Subnet", 2, Texts({"1", "Custom Protocol", "19200", "8", "None", "1", t})}}},
        {"bus3-master.chg",
         {"Field Bus", "Subnet", "Command List"},
         {{"Field Bus", 2,
           Texts({"Profibus", "Setting through the rotary code switch ", "Adaptive", "16", "8", t})},
          {"Subnet", 2,
           Texts({"Modbus Master", "19200", "8", "None", "1", "RTU", "1000", "100", "Cycle", "10", "Enable",
                  t})},
          {"Command List", 2,
           Texts({"1", "3", "3", "100", "10", "20", "0010H", t, "No Swap", "Fast Scan", t})},
          {"Command List", 3, Texts({"2", "3", "5", t, "1", "1", t, "2", "No Swap", "Slow Scan"})},
          {"Command List", 4, Texts({t})}}},
        {"bus3-slave.chg",
         {"Field Bus", "Subnet"},
         {{"Field Bus", 2,
           Texts({"Profibus", "Setting through the rotary code switch ", "Adaptive", "16", "8", t})},
          {"Subnet", 2, Texts({"Modbus Slave", "19200", "8", "None", "1", "1", "RTU", "Enable", t})},
          {"Subnet", 3, Texts({t})}}},
        {"bus3-user.chg",
         {"Field Bus", "Subnet"},
         {{"Field Bus", 2,
           Texts({"Profibus", "Setting through the rotary code switch ", "Adaptive", "16", "8", "Enable"})},
          {"Subnet", 2,
           Texts({"User Config", "19200", "8", "None", "1",
                  "Frame that got the Time Interval between Characters", "10", "255", "Disable", "1000",
                  "Disable", "Enable", t})}}},
        {"bus3-custom.chg", {}, {}},
    };
    // Taken by non-const reference because the module rows are appended to the case itself.
    for (Case& c : cases) {
        if (c.sheets == kq) c.rows.insert(c.rows.end(), modules.begin(), modules.end());
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_EQ(ReadFileBytes(std::string(TEST_DATA_DIR) + "/" + c.file, bytes, error), FileRead::Done)
            << error;
        const ProjectFileReadResult read = ReadProjectFile(bytes);
        ASSERT_TRUE(read.ok) << c.file << ": " << read.error;
        Project project;
        // Loads the staged file over a default-constructed Project, with the third argument left
        // empty.
        LoadProject(project, read.project, {});

        TempDir dir;
        const std::string target = dir.File("family.xlsx");
        // A case without sheets must be refused with NoWorkbook and leave no file at all, not even
        // a partial one, in the temp directory.
        if (c.sheets.empty()) {
            EXPECT_EQ(WorkbookExport(kBeside).Export(project, target).outcome,
                      WorkbookExport::Outcome::NoWorkbook);
            EXPECT_TRUE(dir.Names().empty()) << c.file;
            continue;
        }
        // Also compares the whole file against the in-memory workbook before the row checks.
        const ReadBackBook file = ExportAndReadBack(project, target);
        std::vector<std::string> names;
        for (const auto& s : file.sheets) names.push_back(s.name);
        EXPECT_EQ(names, c.sheets) << c.file;
        // The last column checked is set by the number of expected texts, so trailing columns
        // beyond them are ignored.
        for (const Row& row : c.rows)
            EXPECT_EQ(ReadRow(file, row.sheet, row.row, 1, static_cast<int>(row.texts.size())), row.texts)
                << c.file << " " << row.sheet << " row " << row.row;
    }
}

}  // namespace
