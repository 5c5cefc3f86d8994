#pragma once

#include <string>
#include <vector>

// The computer's serial ports as device paths ("/dev/ttyS0", "/dev/ttyUSB0",
// "/dev/ttyACM0"...): built-in ports only where the hardware exists. Sorted by
// name with numbers in numeric order, so the list does not change between runs.
std::vector<std::string> ListSerialPorts();

// The order the list uses: "/dev/ttyS2" before "/dev/ttyS10".
bool SerialPortNameLess(const std::string& a, const std::string& b);
