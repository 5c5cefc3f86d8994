#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kModuleEntries = 512;

using ModuleArray = std::array<std::int32_t, kModuleEntries>;

// The Ethernet/PROFINET side of a project. The module members carry the module
// table only in records written to or read from a file; the live record leaves them unused.
struct FIELDBUS {
    std::string m_strBusName;
    std::string m_strDeviceNetAddress;
    std::string m_strInputBytes;
    std::string m_strOutputBytes;
    std::string m_strIpMode;
    std::string m_strIpAddress;
    std::string m_strSubnetMask;
    std::string m_strGateway;
    std::string m_strDns1;
    std::string m_strDns2;
    ModuleArray m_nInSize{};
    ModuleArray m_nInStart{};
    ModuleArray m_nOutSize{};
    ModuleArray m_nOutStart{};
    ModuleArray m_nRowKind{};
    std::int32_t m_nInCount = 0;
    std::int32_t m_nOutCount = 0;
    std::int32_t m_nModuleRowCount = 0;

    bool operator==(const FIELDBUS&) const = default;
};
