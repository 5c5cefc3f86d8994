#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Project.h"

// Projects of the Ethernet transfer tests, built over the program's own new project.
namespace ethfix {

// The address the simulated gateway answers on.
inline const std::string kSimIp = "127.0.0.1";

// A new PROFINET project as File > New leaves it, for the model (and layout) given.
std::unique_ptr<Project> Fresh(int model = kModelThreeSubnets, int layout = 1);

// The program's example project (two modules, "Node-1" with a read and a write command
// in every subnet).
std::unique_ptr<Project> Example(int model = kModelThreeSubnets, int layout = 1);

// The large project. Three-subnet model: Modbus Master with 48 commands of four slaves,
// User Config polling with 30 general commands (all the gateway keeps) of three slaves,
// Modbus Slave. Two-subnet model: Custom Protocol and User Config receiving only. Both
// with 32 modules in 33 grid rows and every value away from its default.
std::unique_ptr<Project> Large(int model = kModelThreeSubnets, int layout = 1);

// One small project for the golden request streams (three-subnet model): subnet 1
// Modbus Master with one read command, subnet 2 User Config polling with one general
// command, subnet 3 Modbus Slave; no modules, 256 bytes each way.
std::unique_ptr<Project> Small();

// Makes the simulated gateway the device chosen in Device Select. The row's IP, mask
// and gateway texts (which an upload takes over the gateway's) are the project's own.
void SelectSimDevice(const Project& project, DeviceState& device);

}  // namespace ethfix
