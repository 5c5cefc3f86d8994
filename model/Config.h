/*
 * Declares the parameter records of the master, slave, custom and user modes. It also declares the
 * fixed node and command tables of 48 entries each, and CONFIG, which holds one of each together
 * with the table counts. Every record compares member by member through a defaulted ==, so any
 * differing text, reserved fields included, makes two records unequal. The counts may hold values
 * outside 0..48, as a file gives them, so loops over the tables use NodesInUse and CommandsInUse
 * rather than the raw counts.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One subnet's configuration records. Every parameter is 8-bit text, numbers
// included; "-1" means the user has not filled the value in.

inline constexpr int kMaxNodes = 48;
inline constexpr int kMaxCommands = 48;
// This is the byte length of each command's m_byFrame.
inline constexpr int kFrameSize = 63;
inline constexpr int kSlotCount = 4;

// Parameters are compared with this text to tell an empty value; it is not a number to convert.
inline const std::string NotFilled = "-1";

using FrameBytes = std::array<std::uint8_t, kFrameSize>;

struct MASTERPARAM {
    std::string m_strBaudRate;
    std::string m_strDataBits;
    std::string m_strParity;
    std::string m_strStopBits;
    std::string m_strTransMode;
    std::string m_strRespTimeout;
    std::string m_strPollDelay;
    std::string m_strOutputMode;
    std::string m_strOutputPulse;
    std::string m_strScanRate;
    std::string m_strStatusWord;
    std::string m_strAutoDemotion;
    std::string m_strDemotionTimes;
    std::string m_strDemotionTime;
    bool operator==(const MASTERPARAM&) const = default;
};

struct SLAVEPARAM {
    std::string m_strBaudRate;
    std::string m_strDataBits;
    std::string m_strParity;
    std::string m_strStopBits;
    std::string m_strSlaveAddress;
    std::string m_strTransMode;
    std::string m_strStatusWord;
    std::string m_strByteSwap;
    std::string m_strReserved1;
    std::string m_strReserved2;
    std::string m_strReserved3;
    bool operator==(const SLAVEPARAM&) const = default;
};

struct CUSTOMPARAM {
    std::string m_strBaudRate;
    std::string m_strDataBits;
    std::string m_strParity;
    std::string m_strStopBits;
    std::string m_strStatusWord;
    std::string m_strByteSwap;
    std::string m_strReserved1;
    std::string m_strReserved2;
    std::string m_strReserved3;
    bool operator==(const CUSTOMPARAM&) const = default;
};

struct USERPARAM {
    std::string m_strBaudRate;
    std::string m_strDataBits;
    std::string m_strParity;
    std::string m_strStopBits;
    std::string m_strTransMode;
    std::string m_strRespTimeout;
    std::string m_strPollDelay;
    std::string m_strOutputMode;
    std::string m_strOutputPulse;
    std::string m_strScanRate;
    std::string m_strControlMode;
    std::string m_strCharTimeout;
    std::string m_strFrameLength;
    std::string m_strAutoSend;
    std::string m_strAutoSendCycle;
    std::string m_strUseCrc;
    std::string m_strCommInterface;
    std::string m_strDebugInterface;
    std::string m_strValidDataLength;
    std::string m_strCommMode;
    std::string m_strCharInterval;
    std::string m_strCheckMode;
    std::string m_strStatusWord;
    std::string m_strMapAddress;
    std::string m_strMapLength;
    std::string m_strReserved1;
    std::string m_strReserved2;
    std::string m_strReserved3;
    bool operator==(const USERPARAM&) const = default;
};

struct NODE {
    std::string m_strAddress;
    std::string m_strName;
    bool operator==(const NODE&) const = default;
};

struct INSTRUCTION {
    std::string m_strSlaveAddress;
    std::string m_strFunctionCode;
    std::string m_strStartAddress;
    std::string m_strDataCount;
    std::string m_strMappingAddress;
    std::string m_strBitOffset;
    std::string m_strByteCount;
    std::string m_strByteSwap;
    std::string m_strRespByteSwap;
    std::string m_strCheckType;
    std::string m_strScanType;
    // This is the only numeric member among the command's text fields.
    std::int32_t m_nNodeIndex = 0;
    // The bytes start zeroed. Being an array, they compare byte by byte in ==.
    FrameBytes m_byFrame{};
    std::string m_strFastOutput;
    std::string m_strIndexValue;
    std::string m_strCommandIndex;
    std::string m_strTimeoutAction;
    std::string m_strReserved1;
    std::string m_strReserved2;
    std::string m_strReserved3;
    bool operator==(const INSTRUCTION&) const = default;
};

struct CONFIG {
    std::string m_strProtocol;
    MASTERPARAM m_master;
    SLAVEPARAM m_slave;
    CUSTOMPARAM m_custom;
    USERPARAM m_user;
    std::int32_t m_nNodeCount = 0;
    std::int32_t m_nCommandCount = 0;
    // The snapshot constructor does not set this, so a snapshot always carries 0 here.
    std::int32_t m_nFileVersion = 0;
    // The slots past the counts keep whatever they held before. The snapshot constructor leaves
    // them default-constructed.
    std::array<NODE, kMaxNodes> m_node{};
    std::array<INSTRUCTION, kMaxCommands> m_command{};

    CONFIG() = default;
    // Snapshot constructor: copies only the nodes and commands below the counts.
    CONFIG(const std::string& protocol, const MASTERPARAM& master, const SLAVEPARAM& slave,
           const CUSTOMPARAM& custom, const USERPARAM& user, std::int32_t nodeCount,
           std::int32_t commandCount, const std::array<NODE, kMaxNodes>& nodes,
           const std::array<INSTRUCTION, kMaxCommands>& commands);

    // Counts clamped to the table size, for loops over the entries in use.
    int NodesInUse() const;
    // This yields 0..kMaxCommands whatever m_nCommandCount holds, so indexing m_command with it
    // stays in range.
    int CommandsInUse() const;

    // This compares whole arrays and m_nFileVersion too. Two configs whose entries in use agree
    // still differ if their leftover slots or file versions differ.
    bool operator==(const CONFIG&) const = default;
};
