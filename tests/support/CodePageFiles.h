#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProjectFile.h"
#include "model/ProjectLoader.h"
#include "support/ScopedCodePage.h"

// The file with the first 8-bit text `narrow` written as the archive's 16-bit text instead:
// byte FF, word FFFE, a one-byte length in characters, then the UTF-16LE units.
inline std::vector<std::uint8_t> WithWideText(std::vector<std::uint8_t> file, const std::string& narrow,
                                              std::u16string_view wide) {
    std::vector<std::uint8_t> old{static_cast<std::uint8_t>(narrow.size())};
    old.insert(old.end(), narrow.begin(), narrow.end());
    std::vector<std::uint8_t> text{0xFF, 0xFE, 0xFF, static_cast<std::uint8_t>(wide.size())};
    for (char16_t unit : wide) {
        text.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        text.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const auto at = std::search(file.begin(), file.end(), old.begin(), old.end());
    if (at == file.end()) return {};
    file.insert(file.erase(at, at + static_cast<long>(old.size())), text.begin(), text.end());
    return file;
}

// A PROFINET project file whose subnet 1 holds one node, named `name` (project bytes).
inline std::vector<std::uint8_t> FileWithNodeNamed(const std::string& name) {
    Project p;
    p.m_State.BusType = kBusTypeProfinet;
    p.m_Config[1].m_strProtocol = "Modbus Master";
    p.m_Config[1].m_nNodeCount = 1;
    p.m_Config[1].m_node[0] = {"1", name};
    return WriteProjectFile(BuildSaveObjects(p));
}
