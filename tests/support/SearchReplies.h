#pragma once

#include <string>
#include <vector>

#include "support/HexBytes.h"

// A gateway's 68-byte answer to the device query, written out field by field:
// `type` bytes 8-11, `firmware` 24-27 (major, minor), `mac` 28-33, `ip` 36-39 and
// `remote` 64-67, each as hex pairs; the rest is zero apart from the echo of command 3.
inline std::vector<std::uint8_t> SearchReply(const std::string& type, const std::string& firmware,
                                             const std::string& mac, const std::string& ip,
                                             const std::string& remote = "00 00 00 01") {
    const std::string twelveZeros = "00 00 00 00 00 00 00 00 00 00 00 00";
    return HexBytes("00 00 00 03 00 00 00 3C |" + type + "|" + twelveZeros + "|" + firmware + "|" + mac +
                    "| 00 00 |" + ip + "|" + twelveZeros + twelveZeros + "|" + remote);
}

// Two gateways of the two models: 192.168.0.20 with firmware 2.0 and 192.168.0.21 with 1.12.
inline std::vector<std::uint8_t> ThreeSubnetReply() {
    return SearchReply("00 00 46 51", "00 02 00 00", "02 42 52 4B 0A BC", "C0 A8 00 14");
}
inline std::vector<std::uint8_t> TwoSubnetReply() {
    return SearchReply("00 00 46 B5", "00 01 00 0C", "02 42 52 4B 0A BD", "C0 A8 00 15", "00 00 00 02");
}
