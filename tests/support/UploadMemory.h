#pragma once

#include <algorithm>
#include <cstdint>

#include "sim/GatewaySim.h"
#include "support/HexBytes.h"

// Configurations of the simulated gateway for the Ethernet upload tests, written out by hand.
namespace ethfix {

// Subnet 1 Modbus Master with three commands, subnet 2 User Config polling with two
// general commands, subnet 3 Modbus Slave.
inline sim::Memory UploadMemory() {
    sim::Memory memory;
    auto set = [](sim::Subnet& subnet, const char* hex) {
        const auto bytes = HexBytes(hex);
        std::copy(bytes.begin(), bytes.end(), subnet.record.begin());
    };
    set(memory.subnets[1], "00 05 00 00 00 00 00 01 2C 00 03 00 0A");
    for (std::uint8_t k = 0; k < 3; ++k) memory.subnets[1].commands[k] = {1, 3, 0, k, 0, 1, 0, k, 0, 0, 0};
    set(memory.subnets[2], "03 05 00 00 00 00 00 01 2C 00 03 00 0A");
    for (std::uint8_t i = 0; i < 2; ++i) memory.subnets[2].userFrames[i] = {};
    set(memory.subnets[3], "01 05 00 00 00 03 00 00 00 00 00 00 00");
    return memory;
}

// The same with every page and batch full: 48 Modbus commands (pages 0, 1 and 2) and
// 16 general commands (two batches of 8), general command i with first body byte i.
inline sim::Memory FullUploadMemory() {
    sim::Memory memory = UploadMemory();
    for (std::uint8_t k = 0; k < 48; ++k) memory.subnets[1].commands[k] = {1, 3, 0, k, 0, 1, 0, k, 0, 0, 0};
    for (std::uint8_t i = 0; i < 16; ++i) memory.subnets[2].userFrames[i] = {i};
    return memory;
}

}  // namespace ethfix
