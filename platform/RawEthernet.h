#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>

// Raw Ethernet frames on one network adapter: capture with a filter, and send.
// Implemented over libpcap on live adapters and over savefiles for tests.

enum class RawOpenError {
    None,
    PermissionDenied,  // the program lacks CAP_NET_RAW (or CAP_NET_ADMIN for promiscuous mode)
    NoSuchAdapter,
    NotEthernet,
    Failed,
};

class RawLink {
public:
    using FrameHandler = std::function<void(std::span<const std::uint8_t> captured)>;

    virtual ~RawLink() = default;
    // A capture filter in the packet-capture library's syntax; false when it does not compile or apply.
    virtual bool SetFilter(const std::string& expression) = 0;
    virtual bool Send(std::span<const std::uint8_t> frame) = 0;
    // Hands each captured frame (its captured bytes, never more) to onFrame until a stop
    // is requested, the source ends or fails. A stop request ends the loop at once.
    virtual void ReceiveLoop(std::stop_token stop, const FrameHandler& onFrame) = 0;
    // The same loop, which also ends by itself once `deadline` has passed.
    virtual void ReceiveUntil(std::chrono::steady_clock::time_point deadline, std::stop_token stop,
                              const FrameHandler& onFrame) = 0;
    virtual std::string LastError() const = 0;
};

struct RawOpenResult {
    std::unique_ptr<RawLink> link;  // null when the open failed
    RawOpenError error = RawOpenError::None;
    std::string message;  // the library's text for a failure
};

// Opens adapters by name.
class RawEthernet {
public:
    virtual ~RawEthernet() = default;
    virtual RawOpenResult Open(const std::string& adapter) = 0;
};
