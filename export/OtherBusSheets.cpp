/*
 * Fills the export workbook's sheets for two bus layouts from the project. The Kq workbook gets
 * its command list, fieldbus, first-subnet and module sheets. The BusType3 workbook gets its
 * fieldbus and subnet sheets, plus the command list for a Modbus master only. Each fill writes to
 * row and column positions of a sheet already found by name, using SheetWriter. FieldCell tables
 * name which struct member lands in which column and how its stored text is formed.
 */
#include "export/OtherBusSheets.h"

#include <string_view>

#include "export/SheetParts.h"
#include "model/SubnetProtocol.h"
#include "model/ValueText.h"
#include "res/ExportText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

namespace {

using C = CellForm;

constexpr std::string_view kProfibus = "Profibus";
constexpr std::string_view kFirstSubnet = "1";

// Commands of every subnet from slot 0 to LastSlot go into one list starting at row 2, numbered
// without a break across subnets. For example, two commands in slot 0 and one in slot 1 fill rows
// 2 to 4, numbered 1 to 3.
void FillKqCommandList(const Project& project, SheetWriter sheet) {
    int row = 2;
    for (int slot = 0; slot <= project.m_State.LastSlot(); ++slot) {
        const CONFIG& subnet = project.m_Config[slot];
        for (int i = 0; i < subnet.CommandsInUse(); ++i, ++row) {
            sheet.PutDecimal(row, 1, row - 1);
            sheet.PutFields<INSTRUCTION>(row, subnet.m_command[i], kModbusCommandCells);
        }
    }
    // Only the Ethernet bus type gets the Subnet heading in column 10.
    if (project.m_State.BusType == kBusTypeEthernet) sheet.Put(1, 10, LoadString(ViewText::Subnet));
}

void FillKqFieldBus(const Project& project, SheetWriter sheet) {
    const FIELDBUS& bus = project.m_FieldBus;
    // Only DeviceNet and Profibus fill the row; any other bus type leaves the sheet unwritten,
    // byte counts included.
    if (project.m_State.BusType == kBusTypeDeviceNet) {
        sheet.Put(2, 1, ValueText::DeviceNet);
        sheet.PutStored(2, 2, bus.m_strDeviceNetAddress, C::OrEmpty);
    } else if (project.m_State.BusType == kBusTypeProfibus) {
        sheet.Put(2, 1, kProfibus);
    } else {
        return;
    }
    sheet.Put(2, 4, bus.m_strInputBytes);
    sheet.Put(2, 5, bus.m_strOutputBytes);
}

// Exports slot 0 only. A protocol that is neither a Modbus master nor a slave falls to the custom
// table.
void FillKqSubnet(const Project& project, SheetWriter sheet) {
    const CONFIG& subnet = project.m_Config[0];
    sheet.Put(2, 1, kFirstSubnet);
    sheet.Put(2, 2, subnet.m_strProtocol);
    if (IsModbusMaster(subnet))
        sheet.PutFields<MASTERPARAM>(2, subnet.m_master, kMasterSubnetCells);
    else if (IsSlave(subnet))
        sheet.PutFields<SLAVEPARAM>(2, subnet.m_slave, kSlaveSubnetCells);
    else
        sheet.PutFields<CUSTOMPARAM>(2, subnet.m_custom, kCustomSubnetCells);
}

void FillBusType3FieldBus(const Project& project, SheetWriter sheet) {
    const FIELDBUS& bus = project.m_FieldBus;
    sheet.Put(2, 1, kProfibus);
    // Columns 2 and 3 always carry fixed texts from the string table; column 6 is written only for
    // a User Config subnet.
    sheet.Put(2, 2, LoadString(ExportText::RotarySwitchSetting));
    sheet.Put(2, 3, LoadString(ExportText::Adaptive));
    sheet.Put(2, 4, bus.m_strInputBytes);
    sheet.Put(2, 5, bus.m_strOutputBytes);
    const CONFIG& subnet = project.m_Config[0];
    if (IsUserConfig(subnet)) sheet.Put(2, 6, subnet.m_user.m_strValidDataLength);
}

void FillBusType3Subnet(const Project& project, SheetWriter sheet) {
    using M = MASTERPARAM;
    using S = SLAVEPARAM;
    using U = USERPARAM;
    // Each table maps a member to its column. Members marked OrEmpty leave a NotFilled value
    // blank, and the others are written as stored.
    static constexpr FieldCell<MASTERPARAM> master[] = {
        {2, &M::m_strBaudRate},
        {3, &M::m_strDataBits},
        {4, &M::m_strParity},
        {5, &M::m_strStopBits},
        {6, &M::m_strTransMode},
        {7, &M::m_strRespTimeout, C::OrEmpty},
        {8, &M::m_strPollDelay, C::OrEmpty},
        {9, &M::m_strOutputMode},
        {10, &M::m_strScanRate, C::OrEmpty},
    };
    static constexpr FieldCell<SLAVEPARAM> slave[] = {
        {2, &S::m_strBaudRate}, {3, &S::m_strDataBits},     {4, &S::m_strParity},
        {5, &S::m_strStopBits}, {6, &S::m_strSlaveAddress}, {7, &S::m_strTransMode},
    };
    static constexpr FieldCell<USERPARAM> user[] = {
        {2, &U::m_strBaudRate},    {3, &U::m_strDataBits},    {4, &U::m_strParity},
        {5, &U::m_strStopBits},    {6, &U::m_strControlMode}, {7, &U::m_strCharTimeout},
        {8, &U::m_strFrameLength}, {9, &U::m_strAutoSend},    {10, &U::m_strAutoSendCycle},
        {11, &U::m_strUseCrc},
    };
    // Each protocol puts the valid data length one column past its table's last column: 11, 8 and
    // 12. A protocol that matches none of the three gets only its name in column 1.
    const CONFIG& subnet = project.m_Config[0];
    const std::string& validDataLength = subnet.m_user.m_strValidDataLength;
    sheet.Put(2, 1, subnet.m_strProtocol);
    if (IsModbusMaster(subnet)) {
        sheet.PutFields<MASTERPARAM>(2, subnet.m_master, master);
        sheet.Put(2, 11, validDataLength);
    } else if (IsSlave(subnet)) {
        sheet.PutFields<SLAVEPARAM>(2, subnet.m_slave, slave);
        sheet.Put(2, 8, validDataLength);
    } else if (IsUserConfig(subnet)) {
        sheet.PutFields<USERPARAM>(2, subnet.m_user, user);
        sheet.Put(2, 12, validDataLength);
    }
}

void FillBusType3CommandList(const Project& project, SheetWriter sheet) {
    using I = INSTRUCTION;
    static constexpr FieldCell<INSTRUCTION> cells[] = {
        {2, &I::m_strSlaveAddress, C::OrEmpty},
        {3, &I::m_strFunctionCode},
        {4, &I::m_strStartAddress, C::OrEmpty},
        {5, &I::m_strDataCount, C::OrEmpty},
        {6, &I::m_strByteCount, C::OrEmpty},
        {7, &I::m_strMappingAddress, C::MappingWithH},
        {8, &I::m_strBitOffset},
        {9, &I::m_strByteSwap},
        {10, &I::m_strScanType},
    };
    const CONFIG& subnet = project.m_Config[0];
    for (int i = 0; i < subnet.CommandsInUse(); ++i) {
        // Rows start at 2 and are numbered from 1; the mapping address gets its H suffix through
        // MappingWithH.
        sheet.PutDecimal(i + 2, 1, i + 1);
        sheet.PutFields<INSTRUCTION>(i + 2, subnet.m_command[i], cells);
    }
}

}  // namespace

// Each sheet is looked up by its string-table name before it is filled.
void FillKqWorkbook(const Project& project, SheetGrid& book) {
    FillKqCommandList(project, SheetNamed(book, ExportText::CommandList));
    FillKqFieldBus(project, SheetNamed(book, ViewText::FieldBusRoot));
    FillKqSubnet(project, SheetNamed(book, ViewText::Subnet));
    FillModuleSheet(project, SheetNamed(book, ExportText::ProfinetModule));
}

void FillBusType3Workbook(const Project& project, SheetGrid& book) {
    FillBusType3FieldBus(project, SheetNamed(book, ViewText::FieldBusRoot));
    FillBusType3Subnet(project, SheetNamed(book, ViewText::Subnet));
    // The command list is filled only when slot 0 is a Modbus master; otherwise that sheet is not
    // written.
    if (IsModbusMaster(project.m_Config[0]))
        FillBusType3CommandList(project, SheetNamed(book, ExportText::CommandList));
}
