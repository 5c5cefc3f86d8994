#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/UdpSocket.h"

// A stand-in gateway on 127.0.0.1 for tests: it answers the device query and the
// configuration exchange from the gateway's side, keeps a configuration memory so
// that what was downloaded can be uploaded again, records every datagram, and can
// be told to spoil chosen replies.
namespace sim {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kTypeThreeSubnets = 18001;
inline constexpr std::uint32_t kTypeTwoSubnets = 18101;

struct Identity {
    std::uint32_t deviceType = kTypeThreeSubnets;
    std::uint16_t firmwareMajor = 2;
    std::uint16_t firmwareMinor = 0;
    std::array<std::uint8_t, 6> mac{0x02, 0x42, 0x52, 0x4B, 0x00, 0x01};
    std::uint8_t plcConnected = 0;
    std::array<std::uint8_t, 4> ip{127, 0, 0, 1};
    bool remoteConfigAllowed = true;
};

struct Options {
    std::uint16_t port = 0;  // 0: any free port, see Port()
    // Listen on every address of the namespace, sharing the port with other simulated
    // gateways there: each hears the broadcast search. Otherwise 127.0.0.1 alone.
    bool everyAddress = false;
    Identity identity;
    std::array<std::uint8_t, 8> typeInfo{3, 0, 0, 0, 0, 0, 0, 0};
    std::array<std::uint8_t, 2> eraseGuard{0x5A, 0xA5};
    std::string restartGuardWord = "GWREBOOT";
    // Answer FN_READ_SUBNET in the 26-byte form.
    bool extendedSubnetReplies = false;
};

struct Subnet {
    std::array<std::uint8_t, 22> record{};  // a normal-form write fills the first 13 bytes
    std::map<std::uint8_t, std::array<std::uint8_t, 11>> commands;    // by command index
    std::map<std::uint8_t, std::array<std::uint8_t, 58>> userFrames;  // bytes 4..61, by running number
    std::array<std::uint8_t, 14> demotion{};
    bool operator==(const Subnet&) const = default;
};

struct Memory {
    Bytes parameters;  // the parameter block from byte 12 on
    std::array<Subnet, 4> subnets{};
    bool operator==(const Memory&) const = default;
};

// The two data areas the I/O monitor reads and writes: 0 input, 1 output.
inline constexpr std::size_t kDataAreaSize = 1024;
using DataArea = std::array<std::uint8_t, kDataAreaSize>;

enum class Fault {
    Drop,             // send nothing
    Delay,            // send after the given delay
    BadSum,           // the reply frame's sum is off by one
    BadLength,        // the reply frame's length byte says 255
    ErrorReply,       // the frame becomes 0x80|f, 2, 0, 1, sum (0x81 to a type request, 0x95 to a count)
    WrongEcho,        // byte 3 of the header is not the request's command
    WrongSize,        // one byte more than the length field says
    ShortByOne,       // the last byte is left off
    WrongSubnet,      // the frame names the next subnet (sum kept right)
    IndexOutOfRange,  // a command page names command 48 (sum kept right)
    CountOutOfRange,  // counts above the tables (49 commands, 31 general commands; 33 modules)
    Offline,          // after this reply the gateway's port is closed: later datagrams are turned away
    // Answered as if the request asked for the one before it: general command i with
    // the frame of i - 1, command page p with page p - 1, an upload batch of commands
    // i.. with the batch of i - 8.. (nothing below 0); each answer right in itself.
    PreviousRequest,
    EmptyPage,  // a command page comes back with no entry: 16 01 s sum
    // UDP front end only: the reply goes out again just before the gateway's next
    // reply, a doubled datagram that comes in late, ahead of that next answer.
    Duplicate,
    // Serial front end only:
    StrayByte,  // one byte (0xEE) goes out before the reply
    Truncate,   // only the first half of the reply goes out
    Split,      // the reply goes out in two halves, the given delay apart
};

struct Datagram {
    enum class Direction { In, Out };
    Direction direction;
    Bytes bytes;
    Ipv4Endpoint peer;
    std::chrono::steady_clock::time_point at;
};

class GatewaySim {
public:
    explicit GatewaySim(Options options = {});
    ~GatewaySim();
    GatewaySim(const GatewaySim&) = delete;
    GatewaySim& operator=(const GatewaySim&) = delete;

    bool Start();
    void Stop();
    std::uint16_t Port() const { return m_port; }

    // Another model, another firmware, a PLC holding the device...
    void SetIdentity(const Identity& identity);
    // Spoils reply number n (counting from 1 every reply the gateway makes).
    void AddFault(int replyNumber, Fault fault, std::chrono::milliseconds delay = {});

    Memory GetMemory() const;
    void SetMemory(const Memory& memory);
    DataArea GetDataArea(int area) const;
    void SetDataArea(int area, const DataArea& bytes);
    // Both directions in order; a datagram too long to take is kept as its first 2048 bytes.
    std::vector<Datagram> Datagrams() const;
    std::vector<Bytes> Received() const;
    int Restarts() const;
    // Datagrams the gateway could not take (bad size, sum or layout) or refused
    // (wrong guard, unknown subnet); a refusal gets an error reply, the rest nothing.
    int Rejected() const;
    // Sends a datagram nobody asked for (a reply that comes too late) to `to`.
    void SendUnasked(const Bytes& datagram, const Ipv4Endpoint& to);
    // Waits until at least n datagrams have come in.
    bool WaitForReceived(std::size_t n, std::chrono::milliseconds timeout) const;
    // Waits until an Offline fault has closed the gateway's port.
    bool WaitOffline(std::chrono::milliseconds timeout) const;

    // The serial front end: the same gateway behind a pseudo-terminal pair, taking
    // bare frames on subnets 0 to 3. The program opens SerialPath(); requests and
    // replies are recorded as datagrams with no peer.
    bool StartSerial();
    const std::string& SerialPath() const { return m_serialPath; }

private:
    struct Plan {
        Fault fault;
        std::chrono::milliseconds delay;
    };

    void Run();
    // The faults planned for the next reply, with the request as they make the gateway
    // take it; under m_mutex.
    std::vector<Plan> NextPlans(Bytes& request, bool serial);
    void Handle(const Bytes& request, const Ipv4Endpoint& from);
    bool Answer(const Bytes& request, Bytes& reply);
    // One request frame; `serial` also takes subnet 0 and every function.
    bool AnswerFrame(const std::uint8_t* frame, Bytes& replyFrame, bool serial = false);
    bool AnswerBatch(const Bytes& request, Bytes& reply);
    // The I/O monitor's read or write of a data area.
    bool AnswerIoBuffer(const Bytes& request, Bytes& reply);
    void Send(Bytes reply, const Ipv4Endpoint& to);
    int SubnetCount() const;
    void RunSerial();
    void HandleSerial(const Bytes& request);
    void WriteSerial(const Bytes& bytes);

    Options m_options;
    std::uint16_t m_port = 0;
    UdpSocket m_socket;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_offline{false};
    std::atomic<bool> m_closed{false};
    int m_serialMaster = -1;
    int m_serialSlave = -1;  // held open so the line stays up between the program's opens
    std::string m_serialPath;
    std::thread m_serialThread;

    mutable std::mutex m_mutex;
    Memory m_memory;
    std::array<DataArea, 2> m_dataAreas{};
    std::vector<Datagram> m_datagrams;
    std::map<int, std::vector<Plan>> m_faults;
    // A Duplicate's second copy, sent before the next reply (UDP thread only).
    std::optional<std::pair<Bytes, Ipv4Endpoint>> m_late;
    int m_replies = 0;
    int m_restarts = 0;
    int m_rejected = 0;
};

std::string ToHex(const Bytes& bytes);

}  // namespace sim
