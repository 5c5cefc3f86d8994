/*
 * Fills the five sheets of the PROFINET gateway's workbook, one function per sheet, called in turn
 * by FillProfinetWorkbook. Each gets a SheetWriter for a sheet found by name and writes cells by
 * 1-based row and column, mostly through FieldCell tables that pair a column with a record member.
 * Commands are split by slot protocol: user-config slots go to "General Command", with their frame
 * bytes spread over columns, and all other slots go to "Master Command".
 */
#include "export/ProfinetSheets.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "export/CellForms.h"
#include "export/SheetParts.h"
#include "model/GeneralCommand.h"
#include "model/SubnetProtocol.h"
#include "model/UserFrameRecord.h"
#include "model/ValueText.h"
#include "res/ExportText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

namespace {

using C = CellForm;

// Heading and value of the "Ethernet" sheet's two rows.
constexpr std::string_view kProfinetProtocol = "PROFINET";
constexpr std::string_view kDns1Heading = "DNS1";
constexpr std::string_view kDns2Heading = "DNS2";

// Rows run on across slots rather than restarting: slot 0 with two commands fills rows 2 and 3,
// and slot 1 with three then fills rows 4 to 6. Column 1 holds the slot, and columns 2 to 14 come
// from kModbusCommandCells.
void FillMasterCommand(const Project& project, SheetWriter sheet) {
    int row = 2;
    for (int slot = 0; slot <= project.m_State.LastSlot(); ++slot) {
        const CONFIG& subnet = project.m_Config[slot];
        // User-config slots are written by FillGeneralCommand instead, so each command lands on
        // one sheet only.
        if (IsUserConfig(subnet)) continue;
        for (int i = 0; i < subnet.CommandsInUse(); ++i, ++row) {
            sheet.PutDecimal(row, 1, slot);
            sheet.PutFields<INSTRUCTION>(row, subnet.m_command[i], kModbusCommandCells);
        }
    }
}

void FillEthernet(const Project& project, SheetWriter sheet) {
    using F = FIELDBUS;
    static constexpr FieldCell<FIELDBUS> values[] = {
        {2, &F::m_strIpMode}, {3, &F::m_strIpAddress}, {4, &F::m_strSubnetMask}, {5, &F::m_strGateway},
        {6, &F::m_strDns1},   {7, &F::m_strDns2},      {8, &F::m_strInputBytes}, {9, &F::m_strOutputBytes},
    };
    const int headingIds[] = {ViewText::ProtocolsMode, ViewText::AssignIpMode, ViewText::IpAddress,
                              ViewText::SubnetMask, ViewText::DefaultGateway};
    for (int c = 0; c < 5; ++c) sheet.Put(1, c + 1, LoadString(headingIds[c]));
    sheet.Put(1, 6, kDns1Heading);
    sheet.Put(1, 7, kDns2Heading);
    sheet.Put(1, 8, LoadString(ViewText::InputBytes));
    sheet.Put(1, 9, LoadString(ViewText::OutputBytes));
    sheet.Put(2, 1, kProfinetProtocol);
    sheet.PutFields<FIELDBUS>(2, project.m_FieldBus, values);
}

// A byte list of the frame, at most `capacity` bytes (a length byte may claim more).
void PutFrameBytes(SheetWriter& sheet, int row, int column, const FrameBytes& frame, int lengthAt,
                   int capacity) {
    // The length byte may claim more than the frame part holds, so it is cut to `capacity`: a
    // length byte of 20 with capacity 8 writes only the 8 bytes after it. A length of zero leaves
    // the cell as it was.
    const int length = std::min<int>(frame[lengthAt], capacity);
    if (length == 0) return;
    sheet.Put(row, column,
              ByteList(std::span(frame).subspan(static_cast<std::size_t>(lengthAt) + 1, length)));
}

// Big-endian word: bytes 0x12 then 0x34 give 0x1234.
std::uint16_t FrameWord(const FrameBytes& frame, int at) {
    return static_cast<std::uint16_t>(frame[at] << 8 | frame[at + 1]);
}

// One side (request or response) of a frame description: eight columns from `column`.
void PutFrameSide(SheetWriter& sheet, int row, int column, const FrameBytes& frame, int side) {
    namespace F = UserFrame;
    // `side` is the offset of the request or response part within the frame. Columns from
    // `column`: +0 header, +1 map address, +2 byte count, +3 and +4 count and bit offset, +5
    // constant, +6 check, +7 tail.
    PutFrameBytes(sheet, row, column, frame, side + F::HeaderLength, F::kMaxHeader);
    const int unit = frame[side + F::DataUnit];
    if (unit != F::NoData) sheet.Put(row, column + 1, HexWord(FrameWord(frame, side + F::MapAddress)));
    // A Bytes unit fills the count in column +2; any other unit with data fills +3 and +4 instead,
    // so one of the two stays blank.
    if (unit == F::Bytes) {
        sheet.Put(row, column + 2, HexWord(FrameWord(frame, side + F::DataCount)));
    } else if (unit != F::NoData) {
        sheet.Put(row, column + 3, HexWord(FrameWord(frame, side + F::DataCount)));
        sheet.Put(row, column + 4, HexWord(frame[side + F::BitOffset]));
    }
    PutFrameBytes(sheet, row, column + 5, frame, side + F::ConstantLength, F::kMaxConstant);
    const int checkIds[] = {ViewText::CrcCheck, ViewText::LrcCheck, ViewText::SumCheck};
    const int check = frame[side + F::Check];
    // Writing "" blanks the cell; a check value outside NoCheck and the Crc to SumCheck range
    // writes nothing there.
    if (check == F::NoCheck) sheet.Put(row, column + 6, "");
    if (check >= F::Crc && check <= F::SumCheck) sheet.Put(row, column + 6, LoadString(checkIds[check - 1]));
    PutFrameBytes(sheet, row, column + 7, frame, side + F::TailLength, F::kMaxTail);
}

// Only user-config slots appear here, with rows running on across slots as in FillMasterCommand.
// The request side takes columns 4 to 11, the response side 12 to 19, and the tail table 20 to 24.
void FillGeneralCommand(const Project& project, SheetWriter sheet) {
    using I = INSTRUCTION;
    static constexpr FieldCell<INSTRUCTION> tail[] = {
        {20, &I::m_strFastOutput},    {21, &I::m_strByteSwap},   {22, &I::m_strRespByteSwap},
        {23, &I::m_strTimeoutAction}, {24, &I::m_strIndexValue},
    };
    int row = 2;
    for (int slot = 0; slot <= project.m_State.LastSlot(); ++slot) {
        const CONFIG& subnet = project.m_Config[slot];
        if (!IsUserConfig(subnet)) continue;
        for (int i = 0; i < subnet.CommandsInUse(); ++i, ++row) {
            const INSTRUCTION& command = subnet.m_command[i];
            sheet.PutDecimal(row, 1, slot);
            sheet.Put(row, 2, command.m_strSlaveAddress);
            sheet.PutDecimal(row, 3, GeneralCommandNumber(command.m_strFunctionCode));
            PutFrameSide(sheet, row, 4, command.m_byFrame, UserFrame::Request);
            PutFrameSide(sheet, row, 12, command.m_byFrame, UserFrame::Response);
            sheet.PutFields<INSTRUCTION>(row, command, tail);
        }
    }
}

// The protocol checks run in order and the first match wins; a slot matching none gets nothing
// past column 2. `masterSeen` is only ever set here, so it stays true once any slot is a Modbus
// master.
void PutSubnetRow(const CONFIG& subnet, int row, SheetWriter& sheet, bool& masterSeen) {
    using M = MASTERPARAM;
    using S = SLAVEPARAM;
    using U = CUSTOMPARAM;
    using P = USERPARAM;
    static constexpr FieldCell<MASTERPARAM> masterMore[] = {
        {17, &M::m_strStatusWord, C::OrEmpty},
        {21, &M::m_strAutoDemotion},
        {22, &M::m_strDemotionTimes},
        {23, &M::m_strDemotionTime},
    };
    static constexpr FieldCell<SLAVEPARAM> slaveMore[] = {{17, &S::m_strStatusWord, C::OrEmpty},
                                                          {18, &S::m_strByteSwap, C::OrEmpty}};
    static constexpr FieldCell<CUSTOMPARAM> customMore[] = {{17, &U::m_strStatusWord, C::OrEmpty},
                                                            {18, &U::m_strByteSwap, C::OrEmpty}};
    static constexpr FieldCell<USERPARAM> userSerial[] = {
        {3, &P::m_strBaudRate}, {4, &P::m_strDataBits}, {5, &P::m_strParity}, {6, &P::m_strStopBits}};
    static constexpr FieldCell<USERPARAM> userPoll[] = {
        {8, &P::m_strTransMode, C::OrEmpty},  {9, &P::m_strRespTimeout, C::OrEmpty},
        {10, &P::m_strPollDelay, C::OrEmpty}, {11, &P::m_strOutputMode, C::OrEmpty},
        {14, &P::m_strCommMode, C::OrEmpty},  {17, &P::m_strStatusWord, C::OrEmpty},
    };
    static constexpr FieldCell<USERPARAM> userReceive[] = {
        {14, &P::m_strCommMode, C::OrEmpty},  {15, &P::m_strCharInterval, C::OrEmpty},
        {16, &P::m_strCheckMode, C::OrEmpty}, {19, &P::m_strMapAddress, C::OrEmpty},
        {20, &P::m_strMapLength, C::OrEmpty},
    };

    if (IsModbusMaster(subnet)) {
        sheet.PutFields<MASTERPARAM>(row, subnet.m_master, kMasterSubnetCells);
        sheet.PutFields<MASTERPARAM>(row, subnet.m_master, masterMore);
        masterSeen = true;
    } else if (IsSlave(subnet)) {
        sheet.PutFields<SLAVEPARAM>(row, subnet.m_slave, kSlaveSubnetCells);
        sheet.PutFields<SLAVEPARAM>(row, subnet.m_slave, slaveMore);
    } else if (IsCustom(subnet)) {
        sheet.PutFields<CUSTOMPARAM>(row, subnet.m_custom, kCustomSubnetCells);
        sheet.PutFields<CUSTOMPARAM>(row, subnet.m_custom, customMore);
    } else if (IsUserConfig(subnet)) {
        sheet.PutFields<USERPARAM>(row, subnet.m_user, userSerial);
        // Poll mode takes the transfer and timing columns; any other mode takes the receive
        // columns, and both write column 14.
        if (subnet.m_user.m_strCommMode == ValueText::PollMode)
            sheet.PutFields<USERPARAM>(row, subnet.m_user, userPoll);
        else
            sheet.PutFields<USERPARAM>(row, subnet.m_user, userReceive);
    }
}

// Subnets start at slot 1, one row each: slot 1 on row 2, slot 3 on row 4. Slot 0 has no row here.
void FillSubnet(const Project& project, SheetWriter sheet) {
    sheet.Put(1, 1, LoadString(ViewText::Subnet));
    bool masterSeen = false;
    for (int slot = 1; slot <= project.m_State.LastSlot(); ++slot) {
        const CONFIG& subnet = project.m_Config[slot];
        const int row = slot + 1;
        sheet.PutDecimal(row, 1, slot);
        sheet.Put(row, 2, subnet.m_strProtocol);
        PutSubnetRow(subnet, row, sheet, masterSeen);
    }
    // The three auto demotion headings go in only when some row has filled columns 21 to 23.
    if (masterSeen) {
        sheet.Put(1, 21, LoadString(ViewText::AutoDemotion));
        sheet.Put(1, 22, LoadString(ViewText::AutoDemotionTimes));
        sheet.Put(1, 23, LoadString(ViewText::AutoDemotionTime));
    }
}

}  // namespace

// Each SheetNamed needs its sheet in `book`. A missing sheet would give index -1, and the grid's
// bounds-checked At would throw on the first write, so Build checks the plan's sheet list first.
void FillProfinetWorkbook(const Project& project, SheetGrid& book) {
    FillMasterCommand(project, SheetNamed(book, ExportText::MasterCommand));
    FillEthernet(project, SheetNamed(book, ViewText::Ethernet));
    FillGeneralCommand(project, SheetNamed(book, ExportText::GeneralCommand));
    FillSubnet(project, SheetNamed(book, ViewText::Subnet));
    FillModuleSheet(project, SheetNamed(book, ExportText::ProfinetModule));
}
