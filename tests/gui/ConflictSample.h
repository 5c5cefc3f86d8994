#pragma once

#include "model/Project.h"

// A Modbus command of subnet 1 with its mapping address (hex), count and bit offset.
inline INSTRUCTION ConflictCommand(const char* fc, const char* mapping, const char* count,
                                   const char* bitOffset = "0") {
    INSTRUCTION c;
    c.m_strFunctionCode = fc;
    c.m_strMappingAddress = mapping;
    c.m_strDataCount = count;
    c.m_strBitOffset = bitOffset;
    return c;
}

// Subnet 1's status words (2 bytes) under a register read at 0; coils from bit 6
// of byte 0x12; a register write at 0x4000 and a second one at 0x4001; a command
// without a mapping address.
inline void FillConflictSample(Project& project) {
    CONFIG& s1 = project.m_Config[1];
    s1.m_strProtocol = "Modbus Master";
    s1.m_master.m_strStatusWord = "Enable";  // 5 commands: 2 bytes
    s1.m_command[0] = ConflictCommand("3", "0", "1");
    s1.m_command[1] = ConflictCommand("1", "12", "4", "6");
    s1.m_command[2] = ConflictCommand("16", "4000", "1");
    s1.m_command[3] = ConflictCommand("6", "4001", "1");
    s1.m_command[4] = ConflictCommand("3", "", "1");
    s1.m_nCommandCount = 5;
}
