/*
 * Opens a serial device for this program alone, puts it into raw mode and moves bytes without
 * blocking. ReadState must succeed before Configure, which applies LineSettings through
 * ApplyLineSettings over the state read last and keeps that state and the baud rate in step. Write
 * waits only when the device stalls; Read and BytesWaiting never wait. Failures keep errno in
 * m_error for LastError.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace {

struct Speed {
    unsigned bps;
    speed_t code;
};

// One table serves both directions: SpeedCode refuses a rate missing from it, and BaudRateOf reads
// a code missing from it as 0.
constexpr std::array<Speed, 16> kSpeeds{{{300, B300},
                                         {600, B600},
                                         {1200, B1200},
                                         {1800, B1800},
                                         {2400, B2400},
                                         {4800, B4800},
                                         {9600, B9600},
                                         {19200, B19200},
                                         {38400, B38400},
                                         {57600, B57600},
                                         {115200, B115200},
                                         {230400, B230400},
                                         {460800, B460800},
                                         {500000, B500000},
                                         {576000, B576000},
                                         {921600, B921600}}};

std::optional<speed_t> SpeedCode(unsigned bps) {
    for (const Speed& s : kSpeeds)
        if (s.bps == bps) return s.code;
    return std::nullopt;
}

std::optional<tcflag_t> SizeFlag(int bits) {
    switch (bits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        case 8:
            return CS8;
        default:
            return std::nullopt;
    }
}

// A write that the device does not take within this time has failed.
constexpr int kWriteStallMs = 2000;

}  // namespace

unsigned BaudRateOf(speed_t speed) {
    for (const Speed& s : kSpeeds)
        if (s.code == speed) return s.bps;
    return 0;
}

// Each requested value is checked before the copy is built, so any refusal returns with `state`
// untouched.
bool ApplyLineSettings(termios& state, const LineSettings& settings) {
    speed_t speed = cfgetospeed(&state);
    if (settings.baudRate) {
        const auto code = SpeedCode(*settings.baudRate);
        if (!code) return false;
        speed = *code;
    }
    // An empty dataBits keeps the size bits the port had; an empty baudRate keeps its output
    // speed, which is then set as both speeds.
    tcflag_t size = state.c_cflag & CSIZE;
    if (settings.dataBits) {
        const auto flag = SizeFlag(*settings.dataBits);
        if (!flag) return false;
        size = *flag;
    }
    tcflag_t parity = 0;
    switch (settings.parity) {
        case 0:
            break;
        case 1:
            parity = PARENB | PARODD;
            break;
        case 2:
            parity = PARENB;
            break;
        case 3:  // mark: the stick bit with odd parity holds the bit at 1
            parity = PARENB | CMSPAR | PARODD;
            break;
        case 4:
            parity = PARENB | CMSPAR;
            break;
        default:
            return false;
    }
    if (settings.stopBits != 1 && settings.stopBits != 2) return false;

    termios t = state;
    // cfmakeraw turns off echo, line editing and translation; the masks below then clear software
    // and hardware flow control and every size, parity and stop bit before only the chosen ones
    // are set.
    cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver; 7 bits, even parity
    // and 2 stop bits give CS7|PARENB|CSTOPB, with input parity checking on.
    t.c_cflag |= CLOCAL | CREAD | size | parity;
    if (parity) t.c_iflag |= INPCK;
    if (settings.stopBits == 2) t.c_cflag |= CSTOPB;
    // VMIN and VTIME of 0 make read return at once with whatever is queued, possibly nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return false;
    state = t;
    return true;
}

// The source's descriptor becomes -1, so its destructor's Close does nothing.
SerialPort::SerialPort(SerialPort&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_error(other.m_error),
      m_state(other.m_state),
      m_haveState(other.m_haveState),
      m_baud(other.m_baud) {}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
        m_state = other.m_state;
        m_haveState = other.m_haveState;
        m_baud = other.m_baud;
    }
    return *this;
}

std::optional<SerialPort> SerialPort::Open(const std::string& path, int* error) {
    auto fail = [error](int code) -> std::optional<SerialPort> {
        if (error) *error = code;
        return std::nullopt;
    };
    // Non-blocking so that neither the open nor a read waits for the line.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    // Wrapped before the checks, so each failing return below closes the descriptor through the
    // destructor.
    SerialPort port(fd);
    if (!::isatty(fd)) return fail(ENOTTY);
    // The lock refuses a second opener whatever its rights; TIOCEXCL adds the
    // kernel's own refusal for programs that do not lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(errno == EWOULDBLOCK ? EBUSY : errno);
    ::ioctl(fd, TIOCEXCL);
    if (error) *error = 0;
    return port;
}

void SerialPort::Close() {
    if (m_fd < 0) return;
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    // With the state cleared, Configure refuses until a state is read again.
    m_fd = -1;
    m_haveState = false;
    m_baud = 0;
}

bool SerialPort::Fail() {
    m_error = errno;
    return false;
}

bool SerialPort::ReadState() {
    if (m_fd < 0) return false;
    if (::tcgetattr(m_fd, &m_state) != 0) return Fail();
    m_haveState = true;
    m_baud = BaudRateOf(cfgetospeed(&m_state));
    return true;
}

bool SerialPort::Configure(const LineSettings& settings) {
    if (m_fd < 0 || !m_haveState) return false;
    // Built over the state read last, so values the settings leave empty stay as they were;
    // m_state changes only after the port accepts the new state.
    termios wanted = m_state;
    if (!ApplyLineSettings(wanted, settings)) return false;
    if (::tcsetattr(m_fd, TCSANOW, &wanted) != 0) return Fail();
    m_state = wanted;
    m_baud = BaudRateOf(cfgetospeed(&m_state));
    return true;
}

void SerialPort::Purge() {
    if (m_fd >= 0) ::tcflush(m_fd, TCIOFLUSH);
}

bool SerialPort::Write(std::span<const std::uint8_t> bytes) {
    if (m_fd < 0) return false;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        // A signal retries at once; EAGAIN or a write of nothing waits up to kWriteStallMs for
        // room, and a timeout, error or hangup there fails as EIO.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return Fail();
        pollfd ready{m_fd, POLLOUT, 0};
        if (::poll(&ready, 1, kWriteStallMs) <= 0 || (ready.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            m_error = EIO;
            return false;
        }
    }
    return true;
}

long SerialPort::BytesWaiting() {
    if (m_fd < 0) return -1;
    int waiting = 0;
    // FIONREAD gives the count without taking bytes; on failure -1 is returned and errno recorded.
    if (::ioctl(m_fd, FIONREAD, &waiting) != 0) {
        Fail();
        return -1;
    }
    return waiting;
}

std::size_t SerialPort::Read(std::span<std::uint8_t> buffer) {
    if (m_fd < 0 || buffer.empty()) return 0;
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
        // Zero is returned both when nothing is waiting and on a failure; only failures other than
        // EAGAIN set m_error.
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN) Fail();
        return 0;
    }
}
