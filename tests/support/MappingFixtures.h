/*
 * Assembles small Project values for the mapping tests. EmptyProject sets the bus type and model,
 * Subnet sets a slot's protocol and status words, and AddNode, AddCommand and AddFrame append
 * entries at the slot's current counts. Frame commands get their request and response sides
 * written into the command's frame bytes through UserFrameRecord, and FrameAddress reads one
 * side's mapping address back.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Project.h"
#include "model/SubnetProtocol.h"
#include "model/UserFrameRecord.h"

// Small projects for the mapping tests, built field by field so that every
// expected address can be worked out by hand.
namespace fixture {

inline Project EmptyProject(std::int32_t model = kModelThreeSubnets) {
    Project p;
    p.m_State.BusType = kBusTypeProfinet;
    p.m_State.GatewayModel = model;
    return p;
}

// Sets a slot's protocol (and User Config mode) and that protocol's status word.
inline CONFIG& Subnet(Project& p, int slot, std::string_view protocol, bool statusWord = false,
                      std::string_view commMode = ValueText::PollMode) {
    CONFIG& c = p.m_Config[slot];
    c.m_strProtocol = protocol;
    // The same Enable or Disable text goes to all four protocol blocks, so the flag holds
    // whichever protocol the slot uses.
    const std::string word(statusWord ? ValueText::Enable : ValueText::Disable);
    c.m_master.m_strStatusWord = word;
    c.m_slave.m_strStatusWord = word;
    c.m_custom.m_strStatusWord = word;
    c.m_user.m_strStatusWord = word;
    c.m_user.m_strCommMode = commMode;
    return c;
}

// The node goes at index m_nNodeCount, so successive calls fill entries 0, 1, 2 in order.
inline void AddNode(CONFIG& c, const std::string& address) {
    c.m_node[c.m_nNodeCount].m_strAddress = address;
    c.m_node[c.m_nNodeCount].m_strName = "Node-" + address;
    ++c.m_nNodeCount;
}

// A command with the fields the conflict maps read: function code, mapping address
// (hex), count, bit offset and byte swap.
inline INSTRUCTION MappedCommand(const char* fc, const char* mapping, const char* count,
                                 const char* bitOffset = "0", const char* byteSwap = "No Swap") {
    INSTRUCTION c;
    c.m_strFunctionCode = fc;
    c.m_strMappingAddress = mapping;
    c.m_strDataCount = count;
    c.m_strBitOffset = bitOffset;
    c.m_strByteSwap = byteSwap;
    return c;
}

inline INSTRUCTION& AddCommand(CONFIG& c, const std::string& slave, const std::string& fc,
                               const std::string& count, const std::string& bitOffset = "",
                               const std::string& mapping = "") {
    // The command goes at index m_nCommandCount. It is returned by reference so that callers can
    // set further fields in place.
    INSTRUCTION& cmd = c.m_command[c.m_nCommandCount];
    cmd.m_strSlaveAddress = slave;
    cmd.m_strFunctionCode = fc;
    cmd.m_strStartAddress = "0";
    cmd.m_strDataCount = count;
    cmd.m_strBitOffset = bitOffset;
    cmd.m_strMappingAddress = mapping;
    // The index value is the 1-based position, so the first command added gets "1".
    cmd.m_strIndexValue = std::to_string(c.m_nCommandCount + 1);
    ++c.m_nCommandCount;
    return cmd;
}

// One side of a user frame. The unit defaults to NoData, so a side left unset carries no data.
struct FrameSide {
    std::uint8_t unit = UserFrame::NoData;
    std::uint16_t count = 0;
    std::uint8_t bitOffset = 0;
    std::uint16_t address = 0;
};

// Byte fields are written directly at side plus the field's offset. The count word and the mapping
// address go through a UserFrameRecord built on the same array.
inline void SetSide(FrameBytes& bytes, int side, const FrameSide& f) {
    UserFrameRecord frame(bytes);
    bytes[side + UserFrame::DataUnit] = f.unit;
    frame.SetWord(side + UserFrame::DataCount, f.count);
    bytes[side + UserFrame::BitOffset] = f.bitOffset;
    frame.SetMapAddress(side, f.address);
}

inline INSTRUCTION& AddFrame(CONFIG& c, const std::string& slave, const std::string& fc,
                             const FrameSide& request, const FrameSide& response) {
    // The count is passed empty because a frame command carries its sizes in the frame bytes.
    INSTRUCTION& cmd = AddCommand(c, slave, fc, "");
    SetSide(cmd.m_byFrame, UserFrame::Request, request);
    SetSide(cmd.m_byFrame, UserFrame::Response, response);
    return cmd;
}

inline std::uint16_t FrameAddress(const INSTRUCTION& cmd, int side) {
    // Reads from a copy of the frame, so cmd is left as it was.
    FrameBytes bytes = cmd.m_byFrame;
    return UserFrameRecord(bytes).MapAddress(side);
}

}  // namespace fixture
