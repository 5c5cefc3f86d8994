#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/SerialPort.h"

// The serial settings the transfers share for the whole run; nothing is kept
// between runs. Each index is a position in the settings dialog's lists.
struct SerialSettings {
    std::vector<std::string> ComPortList;
    // -1 after OK with no port selected.
    std::int32_t SerialPortIndex = 0;
    std::int32_t BaudRateIndex = 6;
    // The settings dialog's one-time bus-type default of BaudRateIndex is still to come.
    bool BaudDefaultPending = true;
    std::int32_t ParityIndex = 0;
    std::int32_t DataBitsIndex = 0;
    std::int32_t StopBitsIndex = 0;
    // The settings dialog has run once in this run.
    bool SerialSettingsConfirmed = false;

    bool operator==(const SerialSettings&) const = default;
};

// The values behind the indexes, in list order. There is no 38400 or 57600.
inline constexpr std::array<unsigned, 8> kSerialBaudRates{300, 600, 1200, 2400, 4800, 9600, 19200, 115200};
inline constexpr std::array<const char*, 8> kSerialBaudTexts{"300",  "600",  "1200",  "2400",
                                                             "4800", "9600", "19200", "115200"};
inline constexpr int kSerialParityCount = 5;  // "None", "Odd", "Even", "Mark", "Space"
inline constexpr std::array<int, 4> kSerialDataBits{8, 7, 6, 5};
inline constexpr std::array<const char*, 4> kSerialDataBitTexts{"8", "7", "6", "5"};
inline constexpr std::array<const char*, 2> kSerialStopBitTexts{"1", "2"};

inline constexpr std::int32_t kBaudIndex19200 = 6;
inline constexpr std::int32_t kBaudIndex115200 = 7;

// Appends the computer's ports to the list (it is not emptied and not sorted here)
// and resets the baud rate by bus type: 115200 for bus type 2, else 19200.
void EnumSerialPorts(SerialSettings& settings, const std::vector<std::string>& ports, std::int32_t busType);

// A project initialised without a file: the list is emptied and filled again.
void RebuildPortList(SerialSettings& settings, const std::vector<std::string>& ports, std::int32_t busType);

// The settings dialog's first construction in a run: 19200 for bus types 0, 1
// and 3, 115200 for 2, unchanged for any other; later constructions change nothing.
void ApplyBaudDefault(SerialSettings& settings, std::int32_t busType);

// The port's line settings by the indexes. A baud or data-bits index outside its
// table keeps the port's value (so data bits "5" keeps the byte size); the parity
// index goes to the port as it is, so one outside 0..4 is refused there; stop
// bits are one for index 0 and two otherwise.
LineSettings LineSettingsFor(const SerialSettings& settings);

// What the settings dialog shows and stores: one selection per box, -1 for a box
// without a selected entry.
struct SerialSettingsSelection {
    int port = -1;
    int baud = -1;
    int parity = -1;
    int dataBits = -1;
    int stopBits = -1;

    bool operator==(const SerialSettingsSelection&) const = default;
};

// The entries selected when the dialog opens; an index that names no entry
// (any index into an empty port list) leaves its box without a selection.
SerialSettingsSelection SelectionFor(const SerialSettings& settings);
// OK: every box's selection goes back into its index, and the settings count as confirmed.
void StoreSelection(SerialSettings& settings, const SerialSettingsSelection& selection);
