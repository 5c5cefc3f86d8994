#include <gtest/gtest.h>

#include "transfer/SerialSettings.h"

// The serial settings shared for the run: the port list, the baud-rate default
// and what the settings dialog selects and stores.

namespace {

const std::vector<std::string> kPorts{"/dev/ttyUSB3", "/dev/ttyS1"};

TEST(SerialSettings, EnumSerialPortsAppendsInOrderAndResetsTheBaudByBusType) {
    for (std::int32_t busType : {0, 1, 2, 3, 4, 5}) {
        SerialSettings s;
        s.ComPortList = {"/dev/ttyACM0"};
        s.BaudRateIndex = 0;
        EnumSerialPorts(s, kPorts, busType);
        EXPECT_EQ(s.ComPortList, (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyUSB3", "/dev/ttyS1"}));
        EXPECT_EQ(s.BaudRateIndex, busType == 2 ? 7 : 6) << "bus type " << busType;
    }
    // Without any port the baud rate is reset all the same.
    SerialSettings none;
    none.BaudRateIndex = 2;
    RebuildPortList(none, {}, 2);
    EXPECT_TRUE(none.ComPortList.empty());
    EXPECT_EQ(none.BaudRateIndex, 7);
}

TEST(SerialSettings, RebuildEmptiesTheListFirst) {
    SerialSettings s;
    s.ComPortList = {"/dev/ttyACM0"};
    RebuildPortList(s, kPorts, 2);
    EXPECT_EQ(s.ComPortList, kPorts);
}

TEST(SerialSettings, TheOneTimeBaudDefault) {
    struct Case {
        std::int32_t busType;
        std::int32_t expected;
    } cases[] = {{0, 6}, {1, 6}, {2, 7}, {3, 6}, {4, 2}, {5, 2}};
    for (const Case& c : cases) {
        SerialSettings s;
        s.BaudRateIndex = 2;
        ApplyBaudDefault(s, c.busType);
        EXPECT_EQ(s.BaudRateIndex, c.expected) << "bus type " << c.busType;
        EXPECT_FALSE(s.BaudDefaultPending);
        // Used up: a later construction changes nothing.
        s.BaudRateIndex = 1;
        ApplyBaudDefault(s, 0);
        EXPECT_EQ(s.BaudRateIndex, 1);
    }
}

TEST(SerialSettings, BaudSequenceOverARun) {
    SerialSettings s;
    EXPECT_EQ(s.BaudRateIndex, 6);
    RebuildPortList(s, kPorts, 2);  // program start: the new project has bus type 2
    EXPECT_EQ(s.BaudRateIndex, 7);
    // A bus type 0 file is opened (the list stays) and the first serial transfer runs.
    ApplyBaudDefault(s, 0);
    EXPECT_EQ(s.BaudRateIndex, 6);
    EXPECT_EQ(LineSettingsFor(s).baudRate, 19200u);
    // File New, then the same file again: the default is used up, the reset stays.
    RebuildPortList(s, kPorts, 2);
    ApplyBaudDefault(s, 0);
    EXPECT_EQ(s.BaudRateIndex, 7);
    EXPECT_EQ(LineSettingsFor(s).baudRate, 115200u);
}

TEST(SerialSettings, DialogSelectionAndOk) {
    struct Case {
        const char* name;
        std::vector<std::string> ports;
        std::int32_t portIndex;
        int selected;
    } cases[] = {
        {"no port on the computer", {}, 0, -1},
        {"list order kept: index 0 is the first listed", kPorts, 0, 0},
        {"second entry", kPorts, 1, 1},
        {"index past the end", kPorts, 2, -1},
        {"nothing chosen before", kPorts, -1, -1},
    };
    for (const Case& c : cases) {
        SerialSettings s;
        s.ComPortList = c.ports;
        s.SerialPortIndex = c.portIndex;
        const SerialSettingsSelection selection = SelectionFor(s);
        EXPECT_EQ(selection, (SerialSettingsSelection{c.selected, 6, 0, 0, 0})) << c.name;
        // OK without touching anything stores what was selected.
        StoreSelection(s, selection);
        EXPECT_EQ(s.SerialPortIndex, c.selected) << c.name;
        EXPECT_EQ(s.BaudRateIndex, 6) << c.name;
        EXPECT_TRUE(s.SerialSettingsConfirmed) << c.name;
    }

    SerialSettings s;
    s.ComPortList = kPorts;
    s.SerialPortIndex = 1;
    s.BaudRateIndex = 7;
    s.ParityIndex = 4;
    s.DataBitsIndex = 3;
    s.StopBitsIndex = 1;
    SerialSettings before = s;
    StoreSelection(s, SelectionFor(s));
    before.SerialSettingsConfirmed = true;
    EXPECT_EQ(s, before);
    // Indexes outside the tables leave their boxes without a selection.
    s.BaudRateIndex = 8;
    s.ParityIndex = 5;
    s.DataBitsIndex = 4;
    s.StopBitsIndex = 2;
    EXPECT_EQ(SelectionFor(s), (SerialSettingsSelection{1, -1, -1, -1, -1}));
}

TEST(SerialSettings, LineSettingsFromTheIndexes) {
    struct Case {
        std::int32_t baud, parity, dataBits, stopBits;
        std::optional<unsigned> rate;
        std::optional<int> bits;
        int expectedParity;
        int expectedStop;
    } cases[] = {
        {0, 0, 0, 0, 300, 8, 0, 1},
        {5, 1, 1, 1, 9600, 7, 1, 2},
        {6, 2, 2, 0, 19200, 6, 2, 1},
        {7, 3, 0, 0, 115200, 8, 3, 1},
        {4, 4, 0, 0, 4800, 8, 4, 1},
        // Outside the tables: the port keeps its rate and byte size; "5" keeps the size too.
        {8, 0, 3, 0, std::nullopt, std::nullopt, 0, 1},
        {-1, 0, -1, -1, std::nullopt, std::nullopt, 0, 2},
        // The parity index goes to the port as it is, where -1 is refused.
        {6, -1, 0, 0, 19200, 8, -1, 1},
    };
    for (const Case& c : cases) {
        SerialSettings s;
        s.BaudRateIndex = c.baud;
        s.ParityIndex = c.parity;
        s.DataBitsIndex = c.dataBits;
        s.StopBitsIndex = c.stopBits;
        const LineSettings line = LineSettingsFor(s);
        EXPECT_EQ(line.baudRate, c.rate) << c.baud;
        EXPECT_EQ(line.dataBits, c.bits) << c.dataBits;
        EXPECT_EQ(line.parity, c.expectedParity);
        EXPECT_EQ(line.stopBits, c.expectedStop) << c.stopBits;
    }
}

}  // namespace
