#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/GridRow.h"

// The pieces the row tables of the grid pages (editor/*Rows.cpp) are built from:
// value sources, grey and gate rules, choice lists and help selectors.
namespace RowParts {

using List = std::vector<std::string>;

// Value sources.
template <std::string FIELDBUS::*field>
std::string FieldBus(const PageContext& c) {
    return c.project.m_FieldBus.*field;
}

// The Ethernet page shows a default for an empty text; the model keeps the empty text.
template <std::string FIELDBUS::*field, const char* fallback>
std::string FieldBusOr(const PageContext& c) {
    const std::string& text = c.project.m_FieldBus.*field;
    return text.empty() ? std::string(fallback) : text;
}

template <std::string MASTERPARAM::*field>
std::string Master(const PageContext& c) {
    return c.Subnet().m_master.*field;
}

template <std::string SLAVEPARAM::*field>
std::string Slave(const PageContext& c) {
    return c.Subnet().m_slave.*field;
}

template <std::string CUSTOMPARAM::*field>
std::string Custom(const PageContext& c) {
    return c.Subnet().m_custom.*field;
}

template <std::string USERPARAM::*field>
std::string User(const PageContext& c) {
    return c.Subnet().m_user.*field;
}

template <std::string INSTRUCTION::*field>
std::string Command(const PageContext& c) {
    return c.Command().*field;
}

std::string Protocol(const PageContext& c);
std::string Profinet(const PageContext& c);
std::string NodeAddress(const PageContext& c);
std::string CommandNumber(const PageContext& c);
// The interface the subnet does not use; shown, never stored.
std::string OtherInterface(const PageContext& c);
std::string ExtendedInterface(const PageContext& c);
std::string ExtendedOtherInterface(const PageContext& c);
std::string Bus3Interface(const PageContext& c);
std::string Bus3OtherInterface(const PageContext& c);

// Labels.
int NodeLabel(const PageContext& c);
int ByteSwapLabel(const PageContext& c);

// Row rules, for grey cells and for the rows that open an editor.
bool Always(const PageContext& c);
template <RowRule rule>
bool Not(const PageContext& c) {
    return !rule(c);
}
bool IsBusType3(const PageContext& c);
bool IsProfinet(const PageContext& c);
bool ProfinetOrBus3(const PageContext& c);
bool IsExtended(const PageContext& c);    // the extended subnet parameters
bool ProtocolOpen(const PageContext& c);  // bus types 1 and 4 fix the protocol
bool PulseOpen(const PageContext& c);     // the view's Pulse Output flag
bool NotBusType4(const PageContext& c);
bool MasterPulseLocked(const PageContext& c);
bool UserPulseLocked(const PageContext& c);
bool StatusWordOpen(const PageContext& c);
bool DemotionLocked(const PageContext& c);
bool DemotionOff(const PageContext& c);
bool DemotionOpen(const PageContext& c);
bool DemotionTimingOpen(const PageContext& c);
bool SlaveRow13Grey(const PageContext& c);
bool FrameLengthLocked(const PageContext& c);
bool AutoSendOff(const PageContext& c);
bool UserFastOutputLocked(const PageContext& c);
bool RequestWithoutData(const PageContext& c);
bool ResponseWithoutData(const PageContext& c);
bool IsReadCode(const PageContext& c);
bool IsWriteCode(const PageContext& c);
bool IsOtherCode(const PageContext& c);
bool DataCountLocked(const PageContext& c);
bool BitOffsetLocked(const PageContext& c);
bool ByteSwapLocked(const PageContext& c);
bool FastOutputLocked(const PageContext& c);

// Choices.
extern const List kDataBits;
extern const List kParities;
extern const List kStopBits;
extern const List kTransModes;
extern const List kOutputModes;
extern const List kCommModes;
extern const List kControlModes;
extern const List kCheckModes;
extern const List kEnableFirst;
extern const List kDisableFirst;
extern const List kByteSwaps;
extern const List kDataFilters;
extern const List kInterfaces;
extern const List kTimeoutActions;
extern const List kScanTypes;

template <const List& list>
List Fixed(const PageContext&) {
    return list;
}
List Protocols(const PageContext& c);
List BaudRates(const PageContext& c);
List SwapsOrFilters(const PageContext& c);

// Help.
template <int threeSubnets, int twoSubnets>
int EthernetHelp(const PageContext& c) {
    if (c.State().BusType != kBusTypeProfinet) return kNoHelp;
    return c.State().GatewayModel == kModelTwoSubnets ? twoSubnets : threeSubnets;
}
int UserStatusHelp(const PageContext& c);
int UserMapLengthHelp(const PageContext& c);
int NodeHelp(const PageContext& c);
int DataCountHelp(const PageContext& c);
int ByteSwapHelp(const PageContext& c);

// Row 0 of a subnet page: the protocol, chosen from the bus type's list.
RowSpec ProtocolRow();
// Rows 1 to 4: the serial settings of the protocol's block. dataBitsOpen: whether the
// data bits row opens an editor.
std::vector<RowSpec> SerialRows(ValueOf baudRate, ValueOf dataBits, ValueOf parity, ValueOf stopBits,
                                RowRule dataBitsOpen);

// Rows 17 and 18, the demotion counts of a Master page, give an empty help text on
// the pages of the other protocols.
std::vector<RowSpec> BlankHelpRows();

// The rows of all parts in their order.
std::vector<RowSpec> Join(std::initializer_list<std::vector<RowSpec>> parts);

// A subnet page: its rows with the help of rows 0 to 14, which every subnet page
// shares, and on the PROFINET gateway their labels; in row order.
std::vector<RowSpec> SubnetPage(std::vector<RowSpec> rows, bool labelled);

}  // namespace RowParts
