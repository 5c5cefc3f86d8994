#pragma once

#include <cstdint>
#include <memory>

#include "model/Project.h"
#include "sim/GatewaySim.h"

// Configurations for the serial transfer tests, each written out by hand.
namespace serialfix {

inline constexpr int kMasterCommands = 45;  // three pages of 20
inline constexpr int kGeneralCommands = 2;

// Bytes 4..61 of general command i of slot s as the gateway keeps them.
std::array<std::uint8_t, 58> GeneralBody(int slot, int index);

// A PROFINET gateway's memory: slot 0 Modbus Master with 45 commands of slaves 1, 2
// and 3, slot 1 User Config polling with two general commands (and long-form
// values when `extended`), slot 2 Modbus Slave, slot 3 User Config receiving only.
sim::Memory GatewayConfiguration(bool extended);

// The project that configuration gives, over a new project `fresh`.
std::unique_ptr<Project> ExpectedUpload(const Project& fresh, bool extended);

// A project of `busType` built on a new project, every value one the serial
// frames carry: Modbus Master, User Config polling with two general commands,
// Modbus Slave and Custom Protocol in slots 0 to 3.
std::unique_ptr<Project> RoundTripProject(const Project& fresh, std::int32_t busType);

// What an upload of that project gives back: the same, with the general commands'
// frames as the gateway returns them (1A 3C s i, the body, a new sum).
std::unique_ptr<Project> RoundTripExpected(const Project& sent);

// A new project of bus type 2 with the values a new project starts from.
std::unique_ptr<Project> FreshProject();

}  // namespace serialfix
