/*
 * Holds, as static tables of RowSpec, the rows of each grid page. Each row says how it reads its
 * value, when it greys, which help it shows, whether it opens an editor and which commit rule
 * takes the edit. The Ethernet, node and command tables live here; the subnet tables come from the
 * *SubnetRows functions. PageRows maps a PageId to its table, and FindRowSpec searches that table
 * by row number. Pages without rows get an empty span.
 */
#include <vector>

#include "editor/CommitRules.h"
#include "editor/GridPages.h"
#include "editor/GridRowNames.h"
#include "editor/PageTables.h"
#include "editor/RowParts.h"
#include "editor/ViewTexts.h"
#include "res/EditText.h"

// The row tables of the Ethernet, node and command pages, and the tables by page.

namespace {

using namespace RowParts;

// Named arrays with static storage rather than string literals, because only such arrays can be
// template arguments of FieldBusOr. kDefaultDns serves both DNS rows and kDefaultBytes both byte
// totals.
constexpr char kDefaultIp[] = "192.168.0.10";
constexpr char kDefaultMask[] = "255.255.255.0";
constexpr char kDefaultGateway[] = "192.168.0.1";
constexpr char kDefaultDns[] = "0.0.0.0";
constexpr char kDefaultBytes[] = "512";

// No row opens an editor: the IP texts change through the IP assignment, the byte
// totals through the PROFINET configuration, whose dialog the PROFINET row opens.
// Rows but the first give help on the PROFINET gateway only.
const std::vector<RowSpec> kEthernet = {
    {.row = EthernetRow::ProtocolsMode,
     .labelId = ViewText::ProtocolsMode,
     .value = Profinet,
     .helpId = EditText::HelpEthernetProtocol},
    {.row = EthernetRow::AssignIpMode,
     .labelId = ViewText::AssignIpMode,
     .value = FieldBus<&FIELDBUS::m_strIpMode>,
     .grey = Always,
     .helpOf = EthernetHelp<EditText::HelpIpMode, EditText::HelpIpMode>},
    {.row = EthernetRow::IpAddress,
     .labelId = ViewText::IpAddress,
     .value = FieldBusOr<&FIELDBUS::m_strIpAddress, kDefaultIp>,
     .grey = Always,
     .helpOf = EthernetHelp<EditText::HelpIpAddressXt3Sp, EditText::HelpIpAddressXtSp>},
    {.row = EthernetRow::SubnetMask,
     .labelId = ViewText::SubnetMask,
     .value = FieldBusOr<&FIELDBUS::m_strSubnetMask, kDefaultMask>,
     .grey = Always,
     .helpOf = EthernetHelp<EditText::HelpSubnetMaskXt3Sp, EditText::HelpSubnetMaskXtSp>},
    {.row = EthernetRow::DefaultGateway,
     .labelId = ViewText::DefaultGateway,
     .value = FieldBusOr<&FIELDBUS::m_strGateway, kDefaultGateway>,
     .grey = Always,
     .helpOf = EthernetHelp<EditText::HelpGatewayXt3Sp, EditText::HelpGatewayXtSp>},
    {.row = EthernetRow::Dns1,
     .labelText = "DNS1",
     .value = FieldBusOr<&FIELDBUS::m_strDns1, kDefaultDns>,
     .grey = Always,
     .helpOf = EthernetHelp<EditText::HelpDns1Xt3Sp, EditText::HelpDns1XtSp>},
    {.row = EthernetRow::Dns2,
     .labelText = "DNS2",
     .value = FieldBusOr<&FIELDBUS::m_strDns2, kDefaultDns>,
     .grey = Always,
     .helpOf = EthernetHelp<EditText::HelpDns2Xt3Sp, EditText::HelpDns2XtSp>},
    {.row = EthernetRow::InputBytes,
     .labelId = ViewText::InputBytes,
     .value = FieldBusOr<&FIELDBUS::m_strInputBytes, kDefaultBytes>,
     .helpOf = EthernetHelp<EditText::HelpInputBytesXt3Sp, EditText::HelpInputBytesXtSp>},
    {.row = EthernetRow::OutputBytes,
     .labelId = ViewText::OutputBytes,
     .value = FieldBusOr<&FIELDBUS::m_strOutputBytes, kDefaultBytes>,
     .helpOf = EthernetHelp<EditText::HelpOutputBytesXt3Sp, EditText::HelpOutputBytesXtSp>},
    {.row = EthernetRow::ProfinetConfig,
     .labelId = ViewText::ProfinetConfig,
     .helpOf = EthernetHelp<EditText::HelpProfinetXt3Sp, EditText::HelpProfinetXtSp>},
};

// The node page has one row, the node address. It always opens an editor and is committed by
// TypedNodeAddress. Its label and help come from functions rather than fixed ids.
const std::vector<RowSpec> kNode = {
    {.row = NodeRow::Address,
     .labelOf = NodeLabel,
     .value = NodeAddress,
     .shown = Shown::BlankIfNotFilled,
     .helpOf = NodeHelp,
     .opens = Always,
     .typed = TypedNodeAddress},
};

// A User Config command's swaps and time-out action apply only to a frame that
// carries data (counted in bytes or bits).
const std::vector<RowSpec> kUserCommand = {
    {.row = UserCommandRow::Number,
     .labelId = ViewText::CommandNumber,
     .value = CommandNumber,
     .helpId = EditText::HelpCommandNumber,
     .opens = Always,
     .typed = TypedCommandNumber},
    {.row = UserCommandRow::FastOutput,
     .labelId = ViewText::FastOutput,
     .value = Command<&INSTRUCTION::m_strFastOutput>,
     .grey = UserFastOutputLocked,
     .helpId = EditText::HelpFastOutput,
     .opens = Not<UserFastOutputLocked>,
     .choices = Fixed<kDisableFirst>,
     .select = SelectCommandField<&INSTRUCTION::m_strFastOutput>},
    {.row = UserCommandRow::RequestByteSwap,
     .labelId = ViewText::RequestByteSwap,
     .value = Command<&INSTRUCTION::m_strByteSwap>,
     .grey = RequestWithoutData,
     .helpId = EditText::HelpByteSwap,
     .opens = Not<RequestWithoutData>,
     .choices = Fixed<kByteSwaps>,
     .select = SelectCommandField<&INSTRUCTION::m_strByteSwap>},
    {.row = UserCommandRow::ResponseByteSwap,
     .labelId = ViewText::ResponseByteSwap,
     .value = Command<&INSTRUCTION::m_strRespByteSwap>,
     .grey = ResponseWithoutData,
     .helpId = EditText::HelpByteSwap,
     .opens = Not<ResponseWithoutData>,
     .choices = Fixed<kByteSwaps>,
     .select = SelectCommandField<&INSTRUCTION::m_strRespByteSwap>},
    {.row = UserCommandRow::TimeoutAction,
     .labelId = ViewText::TimeoutAction,
     .value = Command<&INSTRUCTION::m_strTimeoutAction>,
     .grey = ResponseWithoutData,
     .helpId = EditText::HelpUserTimeoutAction,
     .opens = Not<ResponseWithoutData>,
     .choices = Fixed<kTimeoutActions>,
     .select = SelectCommandField<&INSTRUCTION::m_strTimeoutAction>},
    {.row = UserCommandRow::IndexValue,
     .labelId = ViewText::IndexValue,
     .value = Command<&INSTRUCTION::m_strIndexValue>,
     .grey = Always,
     .helpId = EditText::HelpIndexValue},
};

// The slave address follows the owning node and the check type the transmission
// mode; the function code is fixed when the command is added.
const std::vector<RowSpec> kModbusCommand = {
    {.row = ModbusCommandRow::SlaveAddress,
     .labelId = ViewText::SlaveAddressRange,
     .value = Command<&INSTRUCTION::m_strSlaveAddress>,
     .shown = Shown::BlankIfNotFilled,
     .grey = Always,
     .helpId = EditText::HelpCommandSlaveAddress},
    {.row = ModbusCommandRow::FunctionCode,
     .labelId = ViewText::FunctionCode,
     .value = Command<&INSTRUCTION::m_strFunctionCode>,
     .grey = Always,
     .helpId = EditText::HelpFunctionCode},
    {.row = ModbusCommandRow::StartAddress,
     .labelId = ViewText::StartingAddress,
     .value = Command<&INSTRUCTION::m_strStartAddress>,
     .shown = Shown::BlankIfNotFilled,
     .helpId = EditText::HelpStartAddress,
     .opens = Always,
     .typed = TypedStartAddress},
    {.row = ModbusCommandRow::DataCount,
     .labelId = ViewText::NumberOfData,
     .value = Command<&INSTRUCTION::m_strDataCount>,
     .shown = Shown::BlankIfNotFilled,
     .grey = DataCountLocked,
     .helpOf = DataCountHelp,
     .opens = Not<DataCountLocked>,
     .typed = TypedDataCount},
    {.row = ModbusCommandRow::MappingAddress,
     .labelId = ViewText::MappingAddressHex,
     .value = Command<&INSTRUCTION::m_strMappingAddress>,
     .shown = Shown::HexAddress,
     .helpId = EditText::HelpMappingAddress,
     .opens = Always,
     .typed = TypedMappingAddress},
    {.row = ModbusCommandRow::BitOffset,
     .labelId = ViewText::BitOffset,
     .value = Command<&INSTRUCTION::m_strBitOffset>,
     .shown = Shown::BlankIfNotFilled,
     .grey = BitOffsetLocked,
     .helpId = EditText::HelpBitOffset,
     .opens = Not<BitOffsetLocked>,
     .typed = TypedBitOffset},
    {.row = ModbusCommandRow::ByteCount,
     .labelId = ViewText::NumberOfBytes,
     .value = Command<&INSTRUCTION::m_strByteCount>,
     .shown = Shown::BlankIfNotFilled,
     .grey = Always,
     .helpId = kBlankHelp},
    {.row = ModbusCommandRow::ByteSwap,
     .labelOf = ByteSwapLabel,
     .value = Command<&INSTRUCTION::m_strByteSwap>,
     .helpOf = ByteSwapHelp,
     .opens = Not<ByteSwapLocked>,
     .choices = SwapsOrFilters,
     .select = SelectCommandField<&INSTRUCTION::m_strByteSwap>},
    {.row = ModbusCommandRow::CheckType,
     .labelId = ViewText::TypeOfCheck,
     .value = Command<&INSTRUCTION::m_strCheckType>,
     .grey = Always,
     .helpId = kBlankHelp},
    {.row = ModbusCommandRow::ScanType,
     .labelId = ViewText::TypeOfScan,
     .value = Command<&INSTRUCTION::m_strScanType>,
     .helpId = EditText::HelpScanType,
     .opens = Always,
     .choices = Fixed<kScanTypes>,
     .select = SelectCommandField<&INSTRUCTION::m_strScanType>},
    {.row = ModbusCommandRow::FastOutput,
     .labelId = ViewText::FastOutput,
     .value = Command<&INSTRUCTION::m_strFastOutput>,
     .grey = FastOutputLocked,
     .helpId = EditText::HelpFastOutput,
     .opens = Not<IsReadCode>,
     .choices = Fixed<kDisableFirst>,
     .select = SelectCommandField<&INSTRUCTION::m_strFastOutput>},
    {.row = ModbusCommandRow::TimeoutAction,
     .labelId = ViewText::TimeoutAction,
     .value = Command<&INSTRUCTION::m_strTimeoutAction>,
     .grey = Not<IsReadCode>,
     .helpId = EditText::HelpTimeoutAction,
     .opens = Not<IsWriteCode>,
     .choices = Fixed<kTimeoutActions>,
     .select = SelectCommandField<&INSTRUCTION::m_strTimeoutAction>},
    {.row = ModbusCommandRow::IndexValue,
     .labelId = ViewText::IndexValue,
     .value = Command<&INSTRUCTION::m_strIndexValue>,
     .grey = Always,
     .helpId = EditText::HelpIndexValue,
     .opens = IsOtherCode},
};

}  // namespace

// For the tables defined here the span views namespace-scope vectors, so it stays valid after the
// call.
std::span<const RowSpec> PageRows(PageId page) {
    switch (page) {
        case PageId::Ethernet:
            return kEthernet;
        case PageId::MasterSubnet:
        case PageId::FamilyMasterSubnet:
            // Each family page shares a row function with its plain counterpart, passing true for
            // the family variant. For example, FamilySlaveSubnet calls SlaveSubnetRows(true) and
            // SlaveSubnet calls SlaveSubnetRows(false).
            return MasterSubnetRows(page == PageId::FamilyMasterSubnet);
        case PageId::SlaveSubnet:
        case PageId::FamilySlaveSubnet:
            return SlaveSubnetRows(page == PageId::FamilySlaveSubnet);
        case PageId::CustomSubnet:
        case PageId::FamilyCustomSubnet:
            return CustomSubnetRows(page == PageId::FamilyCustomSubnet);
        case PageId::UnknownSubnet:
        case PageId::FamilyUnknownSubnet:
            return UnknownSubnetRows(page == PageId::FamilyUnknownSubnet);
        case PageId::UserPollSubnet:
            // The User Config subnet pages have no plain and family pair, so each has a function
            // of its own without a flag.
            return UserPollSubnetRows();
        case PageId::UserReceiveSubnet:
            return UserReceiveSubnetRows();
        case PageId::FamilyUserSubnet:
            return FamilyUserSubnetRows();
        case PageId::FamilyUserPlainSubnet:
            return FamilyUserPlainSubnetRows();
        case PageId::Node:
            return kNode;
        case PageId::UserCommand:
            // In the User Config command table, each row with a grey predicate opens its editor
            // only under Not of that same predicate. A greyed row there never opens an editor; a
            // change to one predicate changes both behaviours.
            return kUserCommand;
        case PageId::ModbusCommand:
            // In the Modbus command table, grey and opens are separate predicates. Fast Output
            // greys on FastOutputLocked but opens whenever the code is not a read code. Time-out
            // Action greys on Not<IsReadCode> but opens on Not<IsWriteCode>. Index Value is always
            // grey yet opens for IsOtherCode. A change to one predicate does not carry over to the
            // other.
            return kModbusCommand;
        // These pages draw no rows: the empty span leaves BuildPage's loop with nothing to render,
        // and FindRowSpec returns null for any row.
        case PageId::None:
        case PageId::Empty:
        case PageId::FieldBus:
            break;
    }
    // Also reached for any PageId the switch does not list, which then behaves like a page without
    // rows.
    return {};
}

// Linear search in table order, where the first spec with a matching row wins. Null means the page
// has no such row, which is always the case for a page with an empty table. For example,
// FindRowSpec(PageId::Node, NodeRow::Address) returns the only entry of kNode.
const RowSpec* FindRowSpec(PageId page, int row) {
    for (const RowSpec& spec : PageRows(page))
        if (spec.row == row) return &spec;
    return nullptr;
}
