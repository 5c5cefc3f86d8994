/*
 * Checks the property grid for sample projects of the other gateway families and of files with the
 * extended subnet parameters. Each file is opened through ProjectDocument the way the program
 * opens it, then reshaped by a lambda, and PageTable turns rows 0 to 19 of an item's page into
 * strings. Each string joins BuildPage's label, value and grey state with what PlanClick would
 * open on the value cell. A second test commits values to the User Config rows of bus3-user.chg
 * and checks the stored field and the redrawn rows. A third test edits each family's file, saves
 * it to a temporary directory, reopens it, and compares the raw subnet records with those of the
 * untouched file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EditFixture.h"
#include "editor/ClickPlan.h"
#include "editor/GridPages.h"
#include "editor/GridRowNames.h"
#include "editor/ProjectDefaults.h"
#include "model/ProjectDocument.h"
#include "model/ProjectFile.h"
#include "platform/FileBytes.h"
#include "support/ItemRefs.h"
#include "support/ProjectCompare.h"
#include "support/SampleProjects.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

// The grid of projects of the other gateway families (bus types 0, 1, 3 and 4) and of
// projects with the extended subnet parameters, read from the sample files in
// tests/data. Every subnet of those files starts from the same settings: Master 19200
// 8 None 1 RTU, timeout 1000, delay 100, Cycle, pulse 1000, scan 10, status word,
// Auto Demotion and Use CRC "Disable"; Slave address 1; User Config control by the
// character interval, time-out 10, frame length 255, Auto Send off, cycle 1000, RS485.

namespace {

using Lines = std::vector<std::string>;
using Shape = std::function<void(Project&)>;

// kBauds4 is the bus type 4 list, which drops 300 and 600 from the front of kBauds.
const std::string kBauds = "300|600|1200|2400|4800|9600|19200|38400|57600|115200";
const std::string kBauds4 = "1200|2400|4800|9600|19200|38400|57600|115200";
const std::string kSwaps =
    "No Swap|Double-byte Swap|Four-byte Register Swap|Four-byte Big-endian and Little-endian Swap";
// This text is a stored control mode, so it appears both as a cell value and as a combo entry next
// to "Number of bytes".
const std::string kByInterval = "Frame that got the Time Interval between Characters";

// Rows 1 to 12 of a Master subnet of the samples on a family that lets every serial
// setting be chosen.
const Lines kMasterSerialAndTiming = {"1 =19200 [" + kBauds + "]",
                                      "2 =8 [7|8]",
                                      "3 =None [None|Odd|Even|Mark|Space]",
                                      "4 =1 [1|2]",
                                      "5 = grey",
                                      "6 =RTU [RTU|ASCII]",
                                      "7 =1000 [edit]",
                                      "8 =100 [edit]",
                                      "9 =Cycle [Cycle|Forbidden|Change of Value]",
                                      "10 =1000 grey",
                                      "11 =10 [edit]",
                                      "12 = grey"};
// Rows 1 to 11 of a Slave subnet of the samples on bus types 0 to 3.
const Lines kSlaveSerial = {"1 =19200 [" + kBauds + "]",
                            "2 =8 [7|8]",
                            "3 =None [None|Odd|Even|Mark|Space]",
                            "4 =1 [1|2]",
                            "5 =1 [edit]",
                            "6 =RTU [RTU|ASCII]",
                            "7 = grey",
                            "8 = grey",
                            "9 = grey",
                            "10 = grey",
                            "11 = grey"};
// Rows 0 to 11 of a User Config subnet of bus type 3.
const Lines kUserSerial = {"0 =User Config [Modbus Master|Modbus Slave|User Config]",
                           "1 =19200 [" + kBauds + "]",
                           "2 =8 [7|8]",
                           "3 =None [None|Odd|Even|Mark|Space]",
                           "4 =1 [1|2]",
                           "5 = grey",
                           "6 = grey",
                           "7 = grey",
                           "8 = grey",
                           "9 = grey",
                           "10 = grey",
                           "11 = grey"};

// The parts are appended in the order given, so shared row blocks can sit between case-specific
// rows.
Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// TEST_DATA_DIR must be defined at compile time; the file name is joined to it with a forward
// slash.
std::string DataPath(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

// Opens a file the way the program does: the defaults first, then the file's records.
bool OpenInto(Project& project, const std::string& path) {
    // The prompt is a local ScriptedPrompt, so any question asked while opening gets its scripted
    // answer and never reaches a user.
    ScriptedPrompt prompt;
    ProjectDocument doc(project, prompt);
    // The builder ignores its bool argument and always resets the project to defaults, which the
    // file's records then overwrite.
    doc.SetProjectBuilder([](Project& p, bool) { ResetProject(p); });
    return doc.OpenDocumentFile(path);
}

// A failed open is recorded but not fatal, so the case still runs on whatever the project holds
// and fails on its rows, labelled with the file name.
Project Open(const std::string& name) {
    Project p;
    EXPECT_TRUE(OpenInto(p, DataPath(name))) << name;
    return p;
}

// The separator goes only between entries: {"RTU", "ASCII"} gives "RTU|ASCII", and an empty list
// gives "".
std::string Joined(const std::vector<std::string>& choices) {
    std::string text;
    for (const std::string& choice : choices) text += (text.empty() ? "" : "|") + choice;
    return text;
}

// Rows 0 to 19 of an item's page as "row label=value", with " grey" for a read-only
// cell and what a click on the value opens: " [edit]" or " [choice|choice]". Rows
// that show and open nothing are left out.
Lines PageTable(const Project& p, const ItemRef& item) {
    // The page is built once per item, and its pulseOutput (false when unset) is passed to every
    // PlanClick below.
    const GridPage page = BuildPage(p, item);
    const bool pulse = page.pulseOutput.value_or(false);
    Lines lines;
    // Only rows 0 to 19 are examined, so rows a page might add beyond 19 are not checked.
    for (int row = 0; row < 20; ++row) {
        // A row number missing from the page falls back to a default PageRow. If two rows share a
        // number, the last one wins.
        PageRow shown;
        for (const PageRow& r : page.rows)
            if (r.row == row) shown = r;
        const std::string number = std::to_string(row) + " ";
        // For example, "7 Response Timeout=1000" with grey false, or "5 Slave Address=" with grey
        // true giving "5 Slave Address= grey".
        std::string line = number + shown.label + "=" + shown.value + (shown.grey ? " grey" : "");
        // The click is planned on the value column of the same item and row, the way a user click
        // on that cell would be.
        const ClickPlan plan = PlanClick(p, {item.kind, item.slot, item.index, row, kValueCol}, pulse);
        if (plan.action == ClickAction::Edit) line += " [edit]";
        if (plan.action == ClickAction::Combo) line += " [" + Joined(plan.choices) + "]";
        // A line is dropped only when it is exactly "N =": no label, no value, not grey, and no
        // edit or combo.
        if (line != number + "=") lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Each case opens a sample file, applies its shape, and compares the whole page table for one
// item.
TEST(FamilyPages, PageOfEverySubnetKind) {
    // shape runs after the file is loaded, so it overrides what the file set; lines lists every
    // row PageTable keeps, in row order.
    struct Case {
        const char* name;
        const char* file;
        Shape shape;
        ItemRef item;
        Lines lines;
    } cases[] = {
        {"bus type 0 Master", "bus0.chg", sample::Nothing, SubnetItem(0),
         Concat({{"0 =Modbus Master [Modbus Master|Modbus Slave]"},
                 kMasterSerialAndTiming,
                 {"15 IO Channel Status Word=Disable [Enable|Disable]",
                  "16 Auto Demotion=Disable [Disable|Enable]", "17 Auto Demotion Times=3 grey",
                  "18 Auto Demotion Time=10000 grey"}})},
        {"bus type 0 Master with the extended subnet parameters", "bus0.chg",
         [](Project& p) { p.m_State.ExtendedSubnetParams = true; }, SubnetItem(0),
         Concat({{"0 =Modbus Master [Modbus Master|Modbus Slave]"},
                 kMasterSerialAndTiming,
                 {"15 IO Channel Status Word=Disable", "16 Auto Demotion=Disable",
                  "17 Auto Demotion Times=3 grey", "18 Auto Demotion Time=10000 grey"}})},
        {"bus type 0 User Config",
         "bus0.chg",
         [](Project& p) { p.m_Config[0].m_strProtocol = "User Config"; },
         SubnetItem(0),
         {"0 =User Config [Modbus Master|Modbus Slave]"}},
        {"bus type 1 Slave", "bus1.chg", sample::Nothing, SubnetItem(0),
         Concat({{"0 =Modbus Slave"},
                 kSlaveSerial,
                 {"15 IO Channel Status Word=Disable [Enable|Disable]",
                  "16 Byte Swap=No Swap [" + kSwaps + "]"}})},
        {"bus type 1 Slave with the extended subnet parameters", "bus1.chg",
         [](Project& p) { p.m_State.ExtendedSubnetParams = true; }, SubnetItem(0),
         Concat({{"0 =Modbus Slave"},
                 kSlaveSerial,
                 {"12 =RS485", "13 =RS232 grey", "15 IO Channel Status Word=Disable [Enable|Disable]",
                  "16 Byte Swap=No Swap [" + kSwaps + "]"}})},
        {"bus type 4 Custom Protocol on __1",
         "bus4.chg",
         sample::Nothing,
         SubnetItem(0),
         {"0 =Custom Protocol", "1 =19200 [" + kBauds4 + "]", "2 =8", "3 =None [None|Odd|Even|Mark|Space]",
          "4 =1 [1|2]", "5 = grey", "6 = grey", "7 = grey", "8 = grey", "9 = grey", "10 = grey", "11 = grey",
          "15 IO Channel Status Word=Disable [Enable|Disable]", "16 Byte Swap=No Swap [" + kSwaps + "]"}},
        {"bus type 4 Master on __2, the first subnet of the three-subnet model",
         "bus4.chg",
         sample::Nothing,
         SubnetItem(1),
         {"0 =Modbus Master", "1 =19200 [" + kBauds4 + "]", "2 =8", "3 =None [None|Odd|Even|Mark|Space]",
          "4 =1 [1|2]", "5 = grey", "6 =RTU", "7 =1000 [edit]", "8 =100 [edit]",
          "9 =Cycle [Cycle|Forbidden|Change of Value]", "10 =1000 grey", "11 =10 [edit]", "12 = grey",
          "15 IO Channel Status Word=Disable [Enable|Disable]", "16 Auto Demotion=Disable grey",
          "17 Auto Demotion Times=3 grey", "18 Auto Demotion Time=10000 grey"}},
        {"bus type 4 User Config",
         "bus4.chg",
         [](Project& p) { p.m_Config[0].m_strProtocol = "User Config"; },
         SubnetItem(0),
         {"0 =User Config"}},
        {"bus type 3 Master", "bus3-master.chg", sample::Nothing, SubnetItem(0),
         Concat({{"0 =Modbus Master [Modbus Master|Modbus Slave|User Config]"},
                 kMasterSerialAndTiming,
                 {"13 = grey", "14 = grey", "15 IO Channel Status Word=Disable grey",
                  "16 Auto Demotion=Disable grey", "17 Auto Demotion Times=3 grey",
                  "18 Auto Demotion Time=10000 grey"}})},
        // Bus type 3 opens the demotion counts of a Master subnet also with the extended
        // subnet parameters, which close them on the other families.
        {"bus type 3 Master with Auto Demotion on", "bus3-master.chg",
         [](Project& p) { p.m_Config[0].m_master.m_strAutoDemotion = "Enable"; }, SubnetItem(0),
         Concat({{"0 =Modbus Master [Modbus Master|Modbus Slave|User Config]"},
                 kMasterSerialAndTiming,
                 {"13 = grey", "14 = grey", "15 IO Channel Status Word=Disable grey",
                  "16 Auto Demotion=Enable grey", "17 Auto Demotion Times=3 [edit]",
                  "18 Auto Demotion Time=10000 [edit]"}})},
        {"bus type 3 Master with Auto Demotion on and the extended subnet parameters", "bus3-master.chg",
         [](Project& p) {
             // ExtendedSubnetParams is switched on in memory rather than read from a file, so the
             // same sample serves both states.
             p.m_State.ExtendedSubnetParams = true;
             p.m_Config[0].m_master.m_strAutoDemotion = "Enable";
         },
         SubnetItem(0),
         Concat({{"0 =Modbus Master [Modbus Master|Modbus Slave|User Config]"},
                 kMasterSerialAndTiming,
                 {"13 = grey", "14 = grey", "15 IO Channel Status Word=Disable grey",
                  "16 Auto Demotion=Enable grey", "17 Auto Demotion Times=3 [edit]",
                  "18 Auto Demotion Time=10000 [edit]"}})},
        {"bus type 0 Master with Auto Demotion on and the extended subnet parameters", "bus0.chg",
         [](Project& p) {
             // Here rows 15 to 18 carry neither " grey" nor a bracket: they are not read-only, yet
             // a click opens nothing, unlike the bus type 3 case above.
             p.m_State.ExtendedSubnetParams = true;
             p.m_Config[0].m_master.m_strAutoDemotion = "Enable";
         },
         SubnetItem(0),
         Concat({{"0 =Modbus Master [Modbus Master|Modbus Slave]"},
                 kMasterSerialAndTiming,
                 {"15 IO Channel Status Word=Disable", "16 Auto Demotion=Enable", "17 Auto Demotion Times=3",
                  "18 Auto Demotion Time=10000"}})},
        {"bus type 3 Slave", "bus3-slave.chg", sample::Nothing, SubnetItem(0),
         Concat({{"0 =Modbus Slave [Modbus Master|Modbus Slave|User Config]"},
                 kSlaveSerial,
                 {"12 = grey", "13 = grey", "14 = grey", "15 IO Channel Status Word=Disable grey",
                  "16 Byte Swap=No Swap grey", "17 = grey", "18 =RS485", "19 =RS232 grey"}})},
        {"bus type 3 Custom Protocol",
         "bus3-custom.chg",
         sample::Nothing,
         SubnetItem(0),
         {"0 =Custom Protocol [Modbus Master|Modbus Slave|User Config]", "1 =19200 [" + kBauds + "]", "2 =8",
          "3 =None [None|Odd|Even|Mark|Space]", "4 =1 [1|2]", "5 = grey", "6 = grey", "7 = grey", "8 = grey",
          "9 = grey", "10 = grey", "11 = grey", "15 IO Channel Status Word=Disable [Enable|Disable]",
          "16 Byte Swap=No Swap [" + kSwaps + "]"}},
        {"bus type 3 User Config", "bus3-user.chg", sample::Nothing, SubnetItem(0),
         Concat({kUserSerial,
                 {"12 =" + kByInterval + " [" + kByInterval + "|Number of bytes]", "13 =10 [edit]",
                  "14 =255 grey", "15 =Disable [Enable|Disable]", "16 =1000 grey",
                  "17 =Disable [Enable|Disable]", "18 =RS485 [RS485|RS232]", "19 =RS232 grey"}})},
        {"bus type 3 User Config counting bytes, sending by itself, on RS-232", "bus3-user.chg",
         [](Project& p) {
             // Together these three changes make rows 14 and 16 editable and swap the values shown
             // in rows 18 and 19.
             p.m_Config[0].m_user.m_strControlMode = "Number of bytes";
             p.m_Config[0].m_user.m_strAutoSend = "Enable";
             p.m_Config[0].m_user.m_strCommInterface = "RS232";
         },
         SubnetItem(0),
         Concat({kUserSerial,
                 {"12 =Number of bytes [" + kByInterval + "|Number of bytes]", "13 =10 [edit]",
                  "14 =255 [edit]", "15 =Enable [Enable|Disable]", "16 =1000 [edit]",
                  "17 =Disable [Enable|Disable]", "18 =RS232 [RS485|RS232]", "19 =RS485 grey"}})},
        {"bus type 3 command: the data filter",
         "bus3-master.chg",
         sample::Nothing,
         CommandItem(0, 1),
         {"0 Slave Address (0~247)=3 grey", "1 Function Code=3 grey", "2 Starting Address=100 [edit]",
          "3 Number of Data=10 [edit]", "4 Mapping Address (HEX)=0010H [edit]", "5 Bit Offset (0~7)= grey",
          "6 Number of Bytes=20 grey", "7 Data filter=No Swap [Full Word|High Byte|Low Byte]",
          "8 Type of Check=CRC grey", "9 Type of Scan=Fast Scan [Fast Scan|Slow Scan]",
          "10 Fast Output=Disable grey", "11 Actions After Response Timeout=Hold [Clear|Hold]",
          "12 Index Value=1 grey"}},
        {"extended Master on Subnet 1",
         "extended.chg",
         sample::Nothing,
         SubnetItem(1),
         {"0 Protocols Mode=Modbus Master [Modbus Master|Modbus Slave|Custom Protocol|User Config]",
          "1 Baud Rate=19200 [" + kBauds + "]", "2 Data Bits=8 [7|8]",
          "3 Parity Check=None [None|Odd|Even|Mark|Space]", "4 Stop Bits=1 [1|2]", "5 Slave Address= grey",
          "6 Transmission Mode=RTU [RTU|ASCII]", "7 Response Timeout=1000 [edit]",
          "8 Delay between Polls=100 [edit]", "9 Output Mode=Cycle [Cycle|Forbidden|Change of Value]",
          "10 Output Pulse=1000 grey", "11 Scan Rate=10 [edit]", "12 Communication Mode= grey",
          "13 Time Interval Between Characters= grey", "14 Check Mode= grey",
          "15 IO Channel Status Word=Disable", "16 Auto Demotion=Disable grey",
          "17 Auto Demotion Times=3 grey", "18 Auto Demotion Time=10000 grey"}},
        {"extended Slave on RS-232",
         "extended.chg",
         sample::Nothing,
         SubnetItem(2),
         {"0 Protocols Mode=Modbus Slave [Modbus Master|Modbus Slave|Custom Protocol|User Config]",
          "1 Baud Rate=19200 [" + kBauds + "]", "2 Data Bits=8 [7|8]",
          "3 Parity Check=None [None|Odd|Even|Mark|Space]", "4 Stop Bits=1 [1|2]", "5 Slave Address=1 [edit]",
          "6 Transmission Mode=RTU [RTU|ASCII]", "7 Response Timeout= grey", "8 Delay between Polls= grey",
          "9 Output Mode= grey", "10 Output Pulse= grey", "11 Scan Rate= grey",
          "12 Communication Mode=RS232 grey", "13 Time Interval Between Characters=RS485 grey",
          "14 Check Mode= grey", "15 IO Channel Status Word=Disable [Enable|Disable]",
          "16 Byte Swap=No Swap [" + kSwaps + "]"}},
        {"extended User Config keeps its communication modes",
         "extended.chg",
         sample::Nothing,
         SubnetItem(3),
         {"0 Protocols Mode=User Config [Modbus Master|Modbus Slave|Custom Protocol|User Config]",
          "1 Baud Rate=19200 [" + kBauds + "]", "2 Data Bits=8 [7|8]",
          "3 Parity Check=None [None|Odd|Even|Mark|Space]", "4 Stop Bits=1 [1|2]", "5 Slave Address= grey",
          "6 Transmission Mode=RTU [RTU|ASCII]", "7 Response Timeout=1000 [edit]",
          "8 Delay between Polls=100 [edit]", "9 Output Mode=Cycle [Cycle|Forbidden|Change of Value]",
          "10 Output Pulse=1000 grey", "11 Scan Rate= grey",
          "12 Communication Mode=Poll Mode [Poll Mode|Receiving Only Mode ]",
          "13 Time Interval Between Characters= grey", "14 Check Mode= grey",
          "15 IO Channel Status Word=Disable [Enable|Disable]"}},
    };
    // The file is opened anew for each case, so one case's shape never carries into the next.
    for (const auto& c : cases) {
        Project p = Open(c.file);
        c.shape(p);
        EXPECT_EQ(PageTable(p, c.item), c.lines) << c.name;
    }
}

// The commits of the rows that only these pages have: what is stored, and the rows the
// grid draws again as they then show.
TEST(FamilyPages, CommitsOfTheirOwnRows) {
    // Select goes to CommitSelection, Close to CommitComboClose, and Type to CommitTypedValue.
    enum class Action { Select, Close, Type };
    using Field = std::string USERPARAM::*;
    // stored is the expected value of field after the commit, and redrawn lists the rows
    // RedrawnRows returns, formatted like PageTable without the click part.
    struct Case {
        const char* name;
        Shape shape;
        int row;
        Action action;
        std::string value;
        Field field;
        std::string stored;
        Lines redrawn;
    };
    // Counting bytes opens the frame length row 14, which is grey by default, so the frame length
    // cases need this shape.
    const Shape byBytes = [](Project& p) { p.m_Config[0].m_user.m_strControlMode = "Number of bytes"; };
    // Auto Send on opens the cycle row 16, which the cycle cases edit.
    const Shape autoSend = [](Project& p) { p.m_Config[0].m_user.m_strAutoSend = "Enable"; };
    // Typed values outside a row's range keep the old text. The character time-out takes 1 to 300,
    // so "301", "0" and the non-canonical "050" leave "10". The frame length takes "111" but not
    // "112", and the cycle takes 1 to 65535.
    const Case cases[] = {
        {"control mode",
         sample::Nothing,
         FamilyUserRow::ControlMode,
         Action::Select,
         "Number of bytes",
         &USERPARAM::m_strControlMode,
         "Number of bytes",
         {"12 =Number of bytes", "14 =255"}},
        {"control mode back",
         byBytes,
         FamilyUserRow::ControlMode,
         Action::Select,
         kByInterval,
         &USERPARAM::m_strControlMode,
         kByInterval,
         {"12 =" + kByInterval, "14 =255 grey"}},
        {"character time-out min",
         sample::Nothing,
         FamilyUserRow::CharTimeout,
         Action::Type,
         "1",
         &USERPARAM::m_strCharTimeout,
         "1",
         {"13 =1"}},
        {"character time-out max",
         sample::Nothing,
         FamilyUserRow::CharTimeout,
         Action::Type,
         "300",
         &USERPARAM::m_strCharTimeout,
         "300",
         {"13 =300"}},
        {"character time-out above",
         sample::Nothing,
         FamilyUserRow::CharTimeout,
         Action::Type,
         "301",
         &USERPARAM::m_strCharTimeout,
         "10",
         {"13 =10"}},
        {"character time-out below",
         sample::Nothing,
         FamilyUserRow::CharTimeout,
         Action::Type,
         "0",
         &USERPARAM::m_strCharTimeout,
         "10",
         {"13 =10"}},
        {"character time-out not canonical",
         sample::Nothing,
         FamilyUserRow::CharTimeout,
         Action::Type,
         "050",
         &USERPARAM::m_strCharTimeout,
         "10",
         {"13 =10"}},
        {"frame length max",
         byBytes,
         FamilyUserRow::FrameLength,
         Action::Type,
         "111",
         &USERPARAM::m_strFrameLength,
         "111",
         {"14 =111"}},
        {"frame length above keeps the stored length",
         byBytes,
         FamilyUserRow::FrameLength,
         Action::Type,
         "112",
         &USERPARAM::m_strFrameLength,
         "255",
         {"14 =255"}},
        {"frame length min",
         byBytes,
         FamilyUserRow::FrameLength,
         Action::Type,
         "1",
         &USERPARAM::m_strFrameLength,
         "1",
         {"14 =1"}},
        {"auto send on opens the cycle",
         sample::Nothing,
         FamilyUserRow::AutoSend,
         Action::Select,
         "Enable",
         &USERPARAM::m_strAutoSend,
         "Enable",
         {"15 =Enable", "16 =1000"}},
        {"auto send leaves the status word",
         sample::Nothing,
         FamilyUserRow::AutoSend,
         Action::Select,
         "Enable",
         &USERPARAM::m_strStatusWord,
         "Disable",
         {"15 =Enable", "16 =1000"}},
        {"auto send off closes the cycle",
         autoSend,
         FamilyUserRow::AutoSend,
         Action::Select,
         "Disable",
         &USERPARAM::m_strAutoSend,
         "Disable",
         {"15 =Disable", "16 =1000 grey"}},
        {"auto send cycle max",
         autoSend,
         FamilyUserRow::AutoSendCycle,
         Action::Type,
         "65535",
         &USERPARAM::m_strAutoSendCycle,
         "65535",
         {"16 =65535"}},
        {"auto send cycle min",
         autoSend,
         FamilyUserRow::AutoSendCycle,
         Action::Type,
         "1",
         &USERPARAM::m_strAutoSendCycle,
         "1",
         {"16 =1"}},
        {"auto send cycle above",
         autoSend,
         FamilyUserRow::AutoSendCycle,
         Action::Type,
         "65536",
         &USERPARAM::m_strAutoSendCycle,
         "1000",
         {"16 =1000"}},
        {"auto send cycle zero",
         autoSend,
         FamilyUserRow::AutoSendCycle,
         Action::Type,
         "0",
         &USERPARAM::m_strAutoSendCycle,
         "1000",
         {"16 =1000"}},
        {"auto send cycle is not the mapping length",
         autoSend,
         FamilyUserRow::AutoSendCycle,
         Action::Type,
         "64",
         &USERPARAM::m_strMapLength,
         "128",
         {"16 =64"}},
        {"CRC chosen",
         sample::Nothing,
         FamilyUserRow::UseCrc,
         Action::Select,
         "Enable",
         &USERPARAM::m_strUseCrc,
         "Enable",
         {"17 =Enable"}},
        {"CRC combo closed on a choice",
         sample::Nothing,
         FamilyUserRow::UseCrc,
         Action::Close,
         "Enable",
         &USERPARAM::m_strUseCrc,
         "Enable",
         {"17 =Enable"}},
        {"CRC combo closed with nothing selected",
         sample::Nothing,
         FamilyUserRow::UseCrc,
         Action::Close,
         "",
         &USERPARAM::m_strUseCrc,
         "Disable",
         {"17 =Disable"}},
        {"interface chosen",
         sample::Nothing,
         FamilyUserRow::CommInterface,
         Action::Select,
         "RS232",
         &USERPARAM::m_strCommInterface,
         "RS232",
         {"18 =RS232", "19 =RS485 grey"}},
        {"interface combo closed on a choice",
         [](Project& p) { p.m_Config[0].m_user.m_strCommInterface = "RS232"; },
         FamilyUserRow::CommInterface,
         Action::Close,
         "RS485",
         &USERPARAM::m_strCommInterface,
         "RS485",
         {"18 =RS485", "19 =RS232 grey"}},
        {"interface combo closed with nothing selected",
         sample::Nothing,
         FamilyUserRow::CommInterface,
         Action::Close,
         "",
         &USERPARAM::m_strCommInterface,
         "RS485",
         {"18 =RS485", "19 =RS232 grey"}},
    };
    // Every case reopens bus3-user.chg, so commits never build on one another.
    for (const auto& c : cases) {
        Project p = Open("bus3-user.chg");
        c.shape(p);
        ScriptedPrompt prompt;
        // The target is the value column of the chosen row on subnet slot 0, the only subnet these
        // cases edit.
        const EditTarget t{ItemKind::Subnet, 0, 0, c.row, kValueCol};
        CommitResult r;
        switch (c.action) {
            case Action::Select:
                r = CommitSelection(p, t, c.value, prompt);
                break;
            case Action::Close:
                r = CommitComboClose(p, t, c.value, prompt);
                break;
            case Action::Type:
                r = CommitTypedValue(p, t, c.value, false, prompt);
                break;
        }
        // The pointer-to-member selects the case's field in slot 0's User Config record.
        EXPECT_EQ(p.m_Config[0].m_user.*c.field, c.stored) << c.name;
        Lines redrawn;
        // Only the rows the commit asks to redraw are listed, each rebuilt from the project after
        // the commit.
        for (const PageRow& row : RedrawnRows(p, t, r))
            redrawn.push_back(std::to_string(row.row) + " " + row.label + "=" + row.value +
                              (row.grey ? " grey" : ""));
        EXPECT_EQ(redrawn, c.redrawn) << c.name;
        // No commit here may put a question to the user; the prompt keeps every question it was
        // asked in asked.
        EXPECT_TRUE(prompt.asked.empty()) << c.name;
        // The project is marked modified even when a rejected value leaves the stored text
        // unchanged, as in the "301" and "0" cases.
        EXPECT_TRUE(p.m_State.ConfigModified) << c.name;
    }
}

namespace {

// The subnet records of a file as the reader finds them.
std::array<CONFIG, kSlotCount> RecordsOf(const std::string& path) {
    // The file is parsed straight from its bytes with ReadProjectFile, with no defaults applied
    // first, so these are the records as written on disk.
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_EQ(ReadFileBytes(path, bytes, error), FileRead::Done) << error;
    const ProjectFileReadResult read = ReadProjectFile(bytes);
    // Read failures are recorded without stopping, and the path and the reader's error go into the
    // message.
    EXPECT_TRUE(read.ok) << path << ": " << read.error;
    return read.project.config;
}

}  // namespace

// A file of each family opens, takes an edit through the grid, is saved and opens
// again with the edit. Every other subnet record of the file comes back as it was,
// those the tree does not show included; the PROFINET gateway alone leaves slot 0 of
// a file unread.
TEST(FamilyPages, EditedFileOpensAgainWithTheEdit) {
    // item and row choose the cell to edit, and field extracts from a subnet record the string
    // that the edit should change.
    struct Case {
        const char* file;
        ItemRef item;
        int row;
        const char* value;  // picked in the combo box, or typed when the row has no list
        std::function<std::string(const CONFIG&)> field;
    } cases[] = {
        {"bus0.chg", SubnetItem(0), SubnetRow::BaudRate, "9600",
         [](const CONFIG& c) { return c.m_master.m_strBaudRate; }},
        {"bus1.chg", SubnetItem(0), SlaveRow::SlaveAddress, "17",
         [](const CONFIG& c) { return c.m_slave.m_strSlaveAddress; }},
        {"bus4.chg", SubnetItem(1), MasterRow::ScanRate, "20",
         [](const CONFIG& c) { return c.m_master.m_strScanRate; }},
        {"bus3-master.chg", CommandItem(0, 1), ModbusCommandRow::ByteSwap, "High Byte",
         [](const CONFIG& c) { return c.m_command[0].m_strByteSwap; }},
        {"bus3-slave.chg", SubnetItem(0), SlaveRow::TransMode, "ASCII",
         [](const CONFIG& c) { return c.m_slave.m_strTransMode; }},
        {"bus3-user.chg", SubnetItem(0), FamilyUserRow::CommInterface, "RS232",
         [](const CONFIG& c) { return c.m_user.m_strCommInterface; }},
        {"bus3-custom.chg", SubnetItem(0), CustomRow::ByteSwap, "Double-byte Swap",
         [](const CONFIG& c) { return c.m_custom.m_strByteSwap; }},
        {"extended.chg", SubnetItem(2), SlaveRow::StatusWord, "Enable",
         [](const CONFIG& c) { return c.m_slave.m_strStatusWord; }},
    };
    for (const auto& c : cases) {
        // The untouched file's records are read first and serve as the reference for every slot
        // the edit must not change.
        const std::array<CONFIG, kSlotCount> original = RecordsOf(DataPath(c.file));
        Project p = Open(c.file);
        const int slot = c.item.slot;
        const EditTarget t{c.item.kind, slot, c.item.index, c.row, kValueCol};
        // The plan decides how the value is committed: as a combo pick when the cell opens a list,
        // otherwise as typed text.
        const ClickPlan plan = PlanClick(p, t, false);
        // A row that opens nothing would make the rest meaningless, so the test stops here for
        // this file.
        ASSERT_NE(plan.action, ClickAction::None) << c.file;
        ScriptedPrompt prompt;
        if (plan.action == ClickAction::Combo)
            CommitSelection(p, t, c.value, prompt);
        else
            CommitTypedValue(p, t, c.value, false, prompt);
        // The edit must land in memory before saving, so a later mismatch can only come from the
        // save or the reopen.
        ASSERT_EQ(c.field(p.m_Config[slot]), c.value) << c.file;

        TempDir dir;
        const std::string saved = dir.File(c.file);
        ProjectDocument doc(p, prompt);
        // The project is saved to a fresh file in a temporary directory, so the sample in
        // tests/data is never overwritten.
        ASSERT_TRUE(doc.SaveDocument(saved, false)) << c.file;
        Project again;
        // The saved file is reopened the same way as the samples, defaults first, so the checks
        // below see what a user would.
        ASSERT_TRUE(OpenInto(again, saved)) << c.file;
        EXPECT_EQ(c.field(again.m_Config[slot]), c.value) << c.file;
        EXPECT_EQ(again.m_State.BusType, p.m_State.BusType) << c.file;
        EXPECT_EQ(again.m_State.ExtendedSubnetParams, p.m_State.ExtendedSubnetParams) << c.file;

        const std::array<CONFIG, kSlotCount> written = RecordsOf(saved);
        // On the PROFINET bus type the comparison starts at slot 1. For example, bus type
        // kBusTypeProfinet gives firstKept 1.
        const int firstKept = p.m_State.BusType == kBusTypeProfinet ? 1 : 0;
        for (int k = firstKept; k < kSlotCount; ++k) {
            // The edited slot is skipped here because its record differs by design; its field is
            // checked after the loop.
            if (k == slot) continue;
            // Slots the tree does not show are compared as well, so the save must write back
            // records it never displayed.
            EXPECT_TRUE(SameConfig(written[k], original[k])) << c.file << " slot " << k;
        }
        // The edited value must also appear in the written record itself, not only after
        // reopening.
        EXPECT_EQ(c.field(written[slot]), c.value) << c.file;
        EXPECT_TRUE(prompt.asked.empty()) << c.file;
    }
}
