/*
 * Tests the serial port layer on Linux in two ways. ApplyLineSettings is fed the cooked termios
 * from Cooked(), and the result is compared flag by flag. SerialPort itself is opened on a
 * pseudo-terminal pair made by Pty, so bytes written on the master arrive at the port and the
 * port's writes come back out of the master. The port tests open the port, call ReadState and then
 * Configure before moving any bytes. WaitForWaiting polls because data written to the master
 * reaches the slave side only after a short delay.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/SerialPort.h"
#include "platform/SerialPortList.h"

// The serial port layer: line settings as termios flags, and a real port on a
// pseudo-terminal pair that the test makes.

namespace {

using namespace std::chrono_literals;

// A pty pair; the test keeps the slave open too, so it can read the settings back.
class Pty {
public:
    // openpty writes the slave's device path into name. If it fails, path stays empty, and that is
    // what the first port test checks before opening.
    Pty() {
        char name[128] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
    }
    // A descriptor is closed only when openpty set it; after a failure both stay -1 and nothing is
    // closed.
    ~Pty() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    // Reads the attributes from the slave, which is the same terminal the port configured through
    // its own descriptor, so this shows what the port really set.
    termios Settings() const {
        termios t{};
        ::tcgetattr(slave, &t);
        return t;
    }
    // ASSERT_EQ in a void helper ends only this helper on failure. The calling test goes on
    // running but is marked failed when the write is short.
    void Send(const std::vector<std::uint8_t>& bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master = -1;
    int slave = -1;
    std::string path;
};

// A cooked terminal as a fresh port starts: echo, line editing, signals, XON/XOFF, CR mapping.
termios Cooked() {
    // Starting from zero clears every flag not named below. The flags that are set are the ones
    // raw mode must clear. 7-bit even parity at 9600 is set so the case that leaves rate and size
    // out can see them kept.
    termios t{};
    t.c_iflag = ICRNL | IXON | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS7 | CREAD | PARENB | HUPCL;
    t.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    return t;
}

// Polls up to 200 times, 5 ms apart, which is about one second, and gives false if fewer than n
// bytes ever arrive.
bool WaitForWaiting(SerialPort& port, long n) {
    for (int i = 0; i < 200; ++i) {
        if (port.BytesWaiting() >= n) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// The table pairs parity codes 0 to 4 with none, odd, even, mark and space. For example {300, 7,
// 1, 2} must give B300, CS7, PARENB|PARODD and CSTOPB. Mark is CMSPAR with PARODD, space is CMSPAR
// alone. In the last case the missing rate and size keep Cooked()'s B9600 and CS7, while parity 0
// still clears PARENB.
TEST(LineSettings, RawModeWithTheGivenValues) {
    struct Case {
        const char* name;
        LineSettings settings;
        speed_t speed;
        tcflag_t size;
        tcflag_t parity;  // PARENB, PARODD, CMSPAR as set
        bool twoStops;
    } cases[] = {
        {"115200 8N1", {115200u, 8, 0, 1}, B115200, CS8, 0, false},
        {"300 7O2", {300u, 7, 1, 2}, B300, CS7, PARENB | PARODD, true},
        {"19200 6E1", {19200u, 6, 2, 1}, B19200, CS6, PARENB, false},
        {"4800 8 mark", {4800u, 8, 3, 1}, B4800, CS8, PARENB | CMSPAR | PARODD, false},
        {"600 8 space", {600u, 8, 4, 2}, B600, CS8, PARENB | CMSPAR, true},
        {"rate and size kept", {std::nullopt, std::nullopt, 0, 1}, B9600, CS7, 0, false},
    };
    for (const Case& c : cases) {
        termios t = Cooked();
        ASSERT_TRUE(ApplyLineSettings(t, c.settings)) << c.name;
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.name;
        EXPECT_EQ(cfgetispeed(&t), c.speed) << c.name;
        EXPECT_EQ(t.c_cflag & CSIZE, c.size) << c.name;
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity) << c.name;
        // Input parity checking (INPCK) must be on exactly when a parity bit is enabled.
        EXPECT_EQ((t.c_iflag & INPCK) != 0, c.parity != 0) << c.name;
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.name;
        // Raw: no echo, no line editing, no signals, no flow control, no translation.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << c.name;
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u) << c.name;
        EXPECT_EQ(t.c_oflag & OPOST, 0u) << c.name;
        // Both flags must be on: CLOCAL ignores modem control lines, and CREAD enables the
        // receiver.
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD)) << c.name;
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u) << c.name;
        // With VMIN and VTIME both zero, a non-canonical read returns at once with whatever is
        // waiting, possibly nothing.
        EXPECT_EQ(t.c_cc[VMIN], 0) << c.name;
        EXPECT_EQ(t.c_cc[VTIME], 0) << c.name;
    }
}

// A refused setting must leave the termios unchanged byte for byte, so every value is checked
// before any field is written. The cases are parity codes 5 and -1 outside 0..4, three stop bits,
// a rate of 14400 (which has no termios speed constant) and a data size of 4.
TEST(LineSettings, RefusedValuesLeaveTheStateAlone) {
    const LineSettings refused[] = {
        {std::nullopt, std::nullopt, 5, 1},  // parity code past "Space"
        {std::nullopt, std::nullopt, -1, 1}, {std::nullopt, std::nullopt, 0, 3},
        {14400u, std::nullopt, 0, 1},        {std::nullopt, 4, 0, 1},
    };
    for (const LineSettings& settings : refused) {
        termios t = Cooked();
        const termios before = t;
        EXPECT_FALSE(ApplyLineSettings(t, settings));
        EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
    }
}

// Configure's effect is read back through the test's own slave descriptor, not through the port's
// view of itself.
TEST(SerialPort, SettingsReachThePort) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    auto port = SerialPort::Open(pty.path);
    ASSERT_TRUE(port);
    ASSERT_TRUE(port->ReadState());
    ASSERT_TRUE(port->Configure({115200u, 8, 0, 2}));
    EXPECT_EQ(port->BaudRate(), 115200u);
    const termios t = pty.Settings();
    EXPECT_EQ(cfgetospeed(&t), B115200);
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | ICRNL), 0u);
    // A pseudo-terminal keeps 8 bits without parity whatever it is told: those are
    // covered by the table above.
}

// Raw 19200 8N1 must pass the eight bytes through unchanged in both directions: master to Read,
// and Write to master.
TEST(SerialPort, BytesPassUnchanged) {
    Pty pty;
    auto port = SerialPort::Open(pty.path);
    ASSERT_TRUE(port && port->ReadState() && port->Configure({19200u, 8, 0, 1}));
    // 03 is ^C, 11/13 are XON/XOFF, 0D is CR: raw mode must not touch them.
    const std::vector<std::uint8_t> bytes{0x03, 0x00, 0x03, 0x11, 0x13, 0x0D, 0x0A, 0xFF};
    pty.Send(bytes);
    ASSERT_TRUE(WaitForWaiting(*port, static_cast<long>(bytes.size())));
    std::vector<std::uint8_t> got(16);
    // The buffer holds 16 bytes; Read's count shrinks it to the bytes actually received, so the
    // comparison sees exactly those.
    got.resize(port->Read(got));
    EXPECT_EQ(got, bytes);
    EXPECT_TRUE(port->Write(bytes));
    std::vector<std::uint8_t> echoed(16);
    // The pause gives all eight written bytes time to reach the master, so the single read below
    // gets them together.
    std::this_thread::sleep_for(20ms);
    const ssize_t n = ::read(pty.master, echoed.data(), echoed.size());
    ASSERT_EQ(n, static_cast<ssize_t>(bytes.size()));
    echoed.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(echoed, bytes);
}

// Open claims the path exclusively: a second Open fails and reports EBUSY through error. Moving
// the port moves the claim, so the path stays refused until the moved-to port is closed.
TEST(SerialPort, ASecondOpenIsRefusedUntilTheFirstCloses) {
    Pty pty;
    auto first = SerialPort::Open(pty.path);
    ASSERT_TRUE(first);
    int error = 0;
    EXPECT_FALSE(SerialPort::Open(pty.path, &error));
    EXPECT_EQ(error, EBUSY);
    SerialPort moved = std::move(*first);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(SerialPort::Open(pty.path));
    moved.Close();
    EXPECT_TRUE(SerialPort::Open(pty.path));
}

// Purge drops bytes that have already arrived: afterwards BytesWaiting is 0 and Read returns 0.
TEST(SerialPort, PurgeDropsWaitingBytes) {
    Pty pty;
    auto port = SerialPort::Open(pty.path);
    ASSERT_TRUE(port && port->ReadState() && port->Configure({19200u, 8, 0, 1}));
    pty.Send({1, 2, 3, 4, 5});
    ASSERT_TRUE(WaitForWaiting(*port, 5));
    port->Purge();
    EXPECT_EQ(port->BytesWaiting(), 0);
    std::vector<std::uint8_t> buffer(8);
    EXPECT_EQ(port->Read(buffer), 0u);
}

// /dev/null opens but is not a terminal, which gives ENOTTY; a path that does not exist gives
// ENOENT.
TEST(SerialPort, WhatIsNoSerialPortIsRefused) {
    int error = 0;
    EXPECT_FALSE(SerialPort::Open("/dev/null", &error));
    EXPECT_EQ(error, ENOTTY);
    EXPECT_FALSE(SerialPort::Open("/dev/ttyNoSuchPort7", &error));
    EXPECT_EQ(error, ENOENT);
    // Windows names mean nothing here.
    EXPECT_FALSE(SerialPort::Open("COM1"));
}

// A default-built port is closed. Every call on it fails, and BytesWaiting reports -1 rather than
// 0.
TEST(SerialPort, AClosedPortDoesNothing) {
    SerialPort port;
    const std::vector<std::uint8_t> bytes{1};
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.ReadState());
    EXPECT_FALSE(port.Write(bytes));
    EXPECT_EQ(port.BytesWaiting(), -1);
}

// Every listed name must be a /dev path. The sort puts ACM before S before USB, and within a
// prefix compares the trailing number as a value, so ttyS2 comes before ttyS10.
TEST(SerialPortList, DevicePathsInAStableOrder) {
    for (const std::string& name : ListSerialPorts()) {
        EXPECT_EQ(name.rfind("/dev/", 0), 0u) << name;
        EXPECT_EQ(name.find("COM"), std::string::npos) << name;
    }
    std::vector<std::string> names{"/dev/ttyUSB0", "/dev/ttyS10",   "/dev/ttyACM1", "/dev/ttyS2",
                                   "/dev/ttyS0",   "/dev/ttyUSB10", "/dev/ttyUSB2"};
    std::sort(names.begin(), names.end(), SerialPortNameLess);
    EXPECT_EQ(names, (std::vector<std::string>{"/dev/ttyACM1", "/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10",
                                               "/dev/ttyUSB0", "/dev/ttyUSB2", "/dev/ttyUSB10"}));
}

}  // namespace
