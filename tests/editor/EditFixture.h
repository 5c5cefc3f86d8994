#pragma once

#include <string>

#include "support/SampleProjects.h"

// Turns a subnet into a User Config subnet in Poll Mode whose commands are general
// commands numbered 1, 2, ...
inline void MakeUserConfig(Project& p, int slot) {
    CONFIG& c = p.m_Config[slot];
    c.m_strProtocol = "User Config";
    for (int i = 0; i < c.m_nCommandCount; ++i) c.m_command[i].m_strFunctionCode = std::to_string(101 + i);
}
