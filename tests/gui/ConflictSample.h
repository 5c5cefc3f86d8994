#pragma once

#include "model/Project.h"
#include "support/MappingFixtures.h"

// Subnet 1's status words (2 bytes) under a register read at 0; coils from bit 6
// of byte 0x12; a register write at 0x4000 and a second one at 0x4001; a command
// without a mapping address.
inline void FillConflictSample(Project& project) {
    CONFIG& s1 = project.m_Config[1];
    s1.m_strProtocol = "Modbus Master";
    s1.m_master.m_strStatusWord = "Enable";  // 5 commands: 2 bytes
    s1.m_command[0] = fixture::MappedCommand("3", "0", "1");
    s1.m_command[1] = fixture::MappedCommand("1", "12", "4", "6");
    s1.m_command[2] = fixture::MappedCommand("16", "4000", "1");
    s1.m_command[3] = fixture::MappedCommand("6", "4001", "1");
    s1.m_command[4] = fixture::MappedCommand("3", "", "1");
    s1.m_nCommandCount = 5;
}
