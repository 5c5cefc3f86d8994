#pragma once

// The rows of the grid pages by name, one list per page; the value is the grid row.

namespace EthernetRow {
enum : int {
    ProtocolsMode,
    AssignIpMode,
    IpAddress,
    SubnetMask,
    DefaultGateway,
    Dns1,
    Dns2,
    InputBytes,
    OutputBytes,
    ProfinetConfig,  // the "Configuration" button stands over its value
};
}  // namespace EthernetRow

// Rows 0 to 14 stand in the same place on every subnet page; the PROFINET gateway
// labels them alike whatever the protocol.
namespace SubnetRow {
enum : int {
    Protocol,
    BaudRate,
    DataBits,
    Parity,
    StopBits,
    SlaveAddress,
    TransMode,
    RespTimeout,
    PollDelay,
    OutputMode,
    OutputPulse,
    ScanRate,
    CommMode,
    CharInterval,
    CheckMode,
    LabelledRows,  // how many
};
}  // namespace SubnetRow

namespace MasterRow {
using namespace SubnetRow;
enum : int {
    StatusWord = LabelledRows,
    AutoDemotion,
    DemotionTimes,
    DemotionTime,
};
}  // namespace MasterRow

namespace SlaveRow {
using namespace SubnetRow;
enum : int {
    StatusWord = LabelledRows,
    ByteSwap,
    Spare,          // empty; grey on bus type 3
    CommInterface,  // bus type 3
    OtherInterface,
    // With the extended subnet parameters.
    ExtendedInterface = CommMode,
    ExtendedOtherInterface = CharInterval,
};
}  // namespace SlaveRow

namespace CustomRow {
using namespace SubnetRow;
enum : int { StatusWord = LabelledRows, ByteSwap };
}  // namespace CustomRow

// User Config on the PROFINET gateway, in Poll Mode and in Receiving Only Mode.
namespace UserRow {
using namespace SubnetRow;
enum : int {
    StatusWord = LabelledRows,  // Poll Mode
    MapAddress = LabelledRows,  // Receiving Only Mode
    MapLength,
};
}  // namespace UserRow

// User Config on the other gateway families.
namespace FamilyUserRow {
using namespace SubnetRow;
enum : int {
    ControlMode = CommMode,
    CharTimeout,
    FrameLength,
    AutoSend,
    AutoSendCycle,
    UseCrc,
    CommInterface,
    OtherInterface,
};
}  // namespace FamilyUserRow

namespace NodeRow {
enum : int { Address };
}  // namespace NodeRow

namespace UserCommandRow {
enum : int { Number, FastOutput, RequestByteSwap, ResponseByteSwap, TimeoutAction, IndexValue };
}  // namespace UserCommandRow

namespace ModbusCommandRow {
enum : int {
    SlaveAddress,
    FunctionCode,
    StartAddress,
    DataCount,
    MappingAddress,
    BitOffset,
    ByteCount,
    ByteSwap,  // "Data filter" under the data filter mode and on bus type 3
    CheckType,
    ScanType,
    FastOutput,
    TimeoutAction,
    IndexValue,
};
}  // namespace ModbusCommandRow
