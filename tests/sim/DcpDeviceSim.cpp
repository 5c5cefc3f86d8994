/*
 * Simulates DCP devices on a raw packet socket. Start spawns a worker thread that, inside a
 * network namespace when one is given, opens and binds an AF_PACKET socket for every EtherType;
 * Run then polls it and sends each frame to Handle or HandleArp. An Identify request is queued as
 * a Pending entry with a random delay, and Run sends the answer once it is due. Get and Set
 * requests are recorded as events, and a Set also rewrites the device's identity. m_mutex guards
 * the devices, events, name history and pending queue, which the worker writes and the test thread
 * reads through the getters; Stop joins the thread and closes the socket.
 */
#include "sim/DcpDeviceSim.h"

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>

#include "support/ArpReply.h"
#include "support/NetNamespace.h"

namespace sim {

namespace {

constexpr std::uint16_t kProfinet = 0x8892;
constexpr std::uint16_t kArp = 0x0806;
// The destination Identify matches besides a device's own MAC address.
constexpr MacAddress kMulticast{0x01, 0x0E, 0xCF, 0x00, 0x00, 0x00};

// Reads a big-endian 16-bit value; the caller has already checked that both bytes lie inside the
// frame.
std::uint16_t Be16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Appends one DCP block: option, suboption, a length counting the two-byte info word plus the
// value, the info word, the value, then a zero pad so the next block starts at an even offset.
// Example: a 5-byte value writes length 7 and appends 12 bytes.
void Block(std::vector<std::uint8_t>& out, std::uint8_t option, std::uint8_t suboption, std::uint16_t info,
           const std::vector<std::uint8_t>& value) {
    out.push_back(option);
    out.push_back(suboption);
    Put16(out, static_cast<std::uint16_t>(value.size() + 2));
    Put16(out, info);
    out.insert(out.end(), value.begin(), value.end());
    if (value.size() % 2) out.push_back(0);
}

}  // namespace

DcpDeviceSim::DcpDeviceSim(Options options) : m_options(std::move(options)) {
    // Each device's name history starts with its configured name, so StationNames(i) lines up with
    // devices[i].
    for (const DcpIdentity& d : m_options.devices) m_names.push_back({d.stationName});
}

DcpDeviceSim::~DcpDeviceSim() {
    Stop();
}

std::string DcpDeviceSim::Start() {
    std::mutex ready;
    std::condition_variable signal;
    bool done = false;
    // Cleared before the thread starts, so a Start after Stop runs the loop again.
    m_stop = false;
    m_thread = std::thread([&] {
        std::string error;
        // The namespace is entered on the worker thread, and the socket and interface index are
        // taken after it, so both refer to that namespace.
        if (!m_options.netns.empty() && !EnterNamespace(m_options.netns))
            error = "cannot enter " + m_options.netns;
        if (error.empty()) {
            m_fd = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(ETH_P_ALL));
            // if_nametoindex gives 0 for an unknown name, which the check below reports as an
            // error.
            m_ifindex = static_cast<int>(::if_nametoindex(m_options.interface.c_str()));
            sockaddr_ll link{};
            link.sll_family = AF_PACKET;
            link.sll_protocol = htons(ETH_P_ALL);
            link.sll_ifindex = m_ifindex;
            if (m_fd < 0 || m_ifindex == 0 ||
                ::bind(m_fd, reinterpret_cast<sockaddr*>(&link), sizeof link) != 0)
                error = "cannot open a packet socket on " + m_options.interface;
        }
        {
            // Notified under the lock: Start's locals live until it has seen `done`.
            std::lock_guard lock(ready);
            m_startError = error;
            done = true;
            signal.notify_one();
        }
        // Run is entered only once the socket is bound; on error the thread ends here, which lets
        // the Stop in Start join it.
        if (error.empty()) Run();
    });
    std::unique_lock lock(ready);
    // The predicate also covers a notify sent before this wait began.
    signal.wait(lock, [&] { return done; });
    if (!m_startError.empty()) {
        lock.unlock();
        // Stop joins the finished thread and closes a socket that opened but failed to bind.
        Stop();
        return m_startError;
    }
    return {};
}

void DcpDeviceSim::Stop() {
    // Run checks the flag at least once per 2 ms poll, so the join waits about that long plus one
    // pass.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    // A second call finds the thread unjoinable and m_fd at -1, so it does nothing.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void DcpDeviceSim::Run() {
    std::vector<std::uint8_t> buffer(2048);
    while (!m_stop) {
        // Responses whose time has come.
        std::vector<Pending> due;
        {
            std::lock_guard lock(m_mutex);
            const auto now = std::chrono::steady_clock::now();
            // Entries not yet due are moved to the front; everything from split on is due, is
            // taken out under the lock, and is sent after the lock is released, because Respond
            // takes the lock itself.
            auto split = std::partition(m_pending.begin(), m_pending.end(),
                                        [&](const Pending& p) { return p.due > now; });
            due.assign(split, m_pending.end());
            m_pending.erase(split, m_pending.end());
        }
        for (const Pending& p : due) Respond(p);

        pollfd wait{m_fd, POLLIN, 0};
        // The 2 ms timeout bounds how late a due answer goes out; a timeout or error returns to
        // the top of the loop.
        if (::poll(&wait, 1, 2) <= 0) continue;
        sockaddr_ll from{};
        socklen_t length = sizeof from;
        const ssize_t got =
            ::recvfrom(m_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // An ETH_P_ALL socket also sees the frames this simulator sends; they are skipped so its
        // own answers are not handled as requests.
        if (got <= 0 || from.sll_pkttype == PACKET_OUTGOING) continue;
        Handle(buffer.data(), static_cast<std::size_t>(got));
    }
}

// 42 bytes is the Ethernet header plus a 28-byte ARP body; the target IP at offset 38 is matched
// against every device.
void DcpDeviceSim::HandleArp(const std::uint8_t* f, std::size_t size) {
    // A who-has request (Ethernet, IPv4) for the address of one of the devices.
    if (size < 42 || Be16(f + 14) != 1 || Be16(f + 16) != 0x0800 || f[18] != 6 || f[19] != 4 ||
        Be16(f + 20) != 1)
        return;
    // Replies are built under the lock and sent after it, so send never runs with m_mutex held.
    std::vector<std::vector<std::uint8_t>> replies;
    {
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < static_cast<int>(m_options.devices.size()); ++i) {
            const DcpIdentity& d = m_options.devices[static_cast<std::size_t>(i)];
            if (!std::equal(d.ip.begin(), d.ip.end(), f + 38)) continue;
            MacAddress asker;
            std::copy_n(f + 6, 6, asker.begin());
            // The asker is taken from the Ethernet source address, not from the ARP body.
            m_events.push_back({i, DcpEvent::Kind::Arp, {}, d.ip, asker});
            replies.push_back(ArpReplyFrame(d.mac, d.ip, f));
        }
    }
    for (const auto& r : replies) {
        [[maybe_unused]] const ssize_t sent = ::send(m_fd, r.data(), r.size(), 0);
    }
}

void DcpDeviceSim::Handle(const std::uint8_t* f, std::size_t size) {
    // ARP is checked before the VLAN test, so an ARP request is handled only when it arrives
    // untagged.
    if (size >= 14 && Be16(f + 12) == kArp) return HandleArp(f, size);
    // The kernel may have taken the VLAN tag off already.
    std::size_t base = 0;
    // With a tag, every offset below shifts by 4.
    if (size >= 18 && Be16(f + 12) == 0x8100) base = 4;
    // 26 bytes is the 14-byte Ethernet header plus the 12-byte DCP header: frame ID, service ID,
    // service type, xid, a 16-bit word and the data length.
    if (size < base + 26 || Be16(f + base + 12) != kProfinet) return;
    MacAddress to, from;
    std::copy_n(f, 6, to.begin());
    std::copy_n(f + 6, 6, from.begin());
    const std::uint16_t frameId = Be16(f + base + 14);
    const std::uint8_t service = f[base + 16];
    std::array<std::uint8_t, 4> xid;
    std::copy_n(f + base + 18, 4, xid.begin());
    const std::size_t dataLength = Be16(f + base + 24);
    const std::size_t blocks = base + 26;
    // A frame whose data length claims more than the frame holds is dropped; trailing bytes beyond
    // it are allowed.
    if (blocks + dataLength > size) return;

    std::lock_guard lock(m_mutex);
    // Every device is checked, so a multicast Identify gives one event and one queued answer per
    // device.
    for (int i = 0; i < static_cast<int>(m_options.devices.size()); ++i) {
        const DcpIdentity& device = m_options.devices[static_cast<std::size_t>(i)];
        const bool mine = to == device.mac;
        if (frameId == 0xFEFE && service == 5 && (mine || to == kMulticast)) {
            m_events.push_back({i, DcpEvent::Kind::Identify, {}, {}, from});
            // A linear congruential step from a fixed seed, so the delays repeat for the same
            // sequence of requests.
            m_seed = m_seed * 1103515245u + 12345u;
            const auto spread = m_options.responseSpread.count();
            // Example: a 10 ms spread takes (m_seed >> 8) % 11, a delay of 0 to 10 ms; a zero
            // spread makes the answer due on the next loop.
            const auto delay = spread > 0 ? std::chrono::milliseconds((m_seed >> 8) % (spread + 1))
                                          : std::chrono::milliseconds(0);
            m_pending.push_back({std::chrono::steady_clock::now() + delay, i, from, xid});
        } else if (mine && frameId == 0xFEFD && service == 3) {
            m_events.push_back({i, DcpEvent::Kind::Get, {}, {}, from});
        } else if (mine && frameId == 0xFEFD && service == 4) {
            // Walks the Set's blocks (option, suboption, 16-bit length, value padded to even); a
            // block running past the data stops the walk.
            for (std::size_t at = blocks; at + 4 <= blocks + dataLength;) {
                const std::size_t length = Be16(f + at + 2);
                if (at + 4 + length > blocks + dataLength) break;
                const std::uint8_t* data = f + at + 4;
                // The value starts with a two-byte qualifier, then four bytes each of IP, mask and
                // gateway, hence the minimum length of 14.
                if (f[at] == 1 && f[at + 1] == 2 && length >= 14) {
                    DcpEvent event{i, DcpEvent::Kind::SetIp, {}, {}, from};
                    std::copy_n(data + 2, 4, event.ip.begin());
                    // The new address is used by later ARP matching and Identify answers.
                    m_options.devices[static_cast<std::size_t>(i)].ip = event.ip;
                    std::copy_n(data + 6, 4, m_options.devices[static_cast<std::size_t>(i)].mask.begin());
                    std::copy_n(data + 10, 4, m_options.devices[static_cast<std::size_t>(i)].gateway.begin());
                    m_events.push_back(event);
                } else if (f[at] == 2 && f[at + 1] == 2 && length >= 2) {
                    // The name is the value after its two-byte qualifier, so length 2 sets an
                    // empty name.
                    const std::string name(data + 2, data + length);
                    m_options.devices[static_cast<std::size_t>(i)].stationName = name;
                    m_names[static_cast<std::size_t>(i)].push_back(name);
                    m_events.push_back({i, DcpEvent::Kind::SetName, name, {}, from});
                }
                at += 4 + length + length % 2;
            }
        }
    }
}

// Built from the device's current identity, so a name or IP set earlier shows up in later answers.
std::vector<std::uint8_t> DcpDeviceSim::IdentifyResponse(int index, const MacAddress& to,
                                                         const std::array<std::uint8_t, 4>& xid) const {
    const DcpIdentity& d = m_options.devices[static_cast<std::size_t>(index)];
    std::vector<std::uint8_t> blocks;
    const std::string vendor = "QR850 gateway (simulated)";
    Block(blocks, 2, 1, 0, {vendor.begin(), vendor.end()});
    Block(blocks, 2, 2, 0, {d.stationName.begin(), d.stationName.end()});
    Block(blocks, 2, 3, 0,
          {static_cast<std::uint8_t>(d.vendorId >> 8), static_cast<std::uint8_t>(d.vendorId),
           static_cast<std::uint8_t>(d.deviceId >> 8), static_cast<std::uint8_t>(d.deviceId)});
    Block(blocks, 2, 4, 0, {0x02, 0x00});
    std::vector<std::uint8_t> ip(d.ip.begin(), d.ip.end());
    ip.insert(ip.end(), d.mask.begin(), d.mask.end());
    ip.insert(ip.end(), d.gateway.begin(), d.gateway.end());
    // The IP block carries info word 1 and 12 bytes: address, mask, gateway.
    Block(blocks, 1, 2, 1, ip);
    Block(blocks, 2, 5, 0, {1, 2, 2, 1, 2, 2, 2, 3, 2, 4});

    std::vector<std::uint8_t> frame(to.begin(), to.end());
    frame.insert(frame.end(), d.mac.begin(), d.mac.end());
    // The 802.1Q type followed by an all-zero tag control word.
    if (m_options.tagged) frame.insert(frame.end(), {0x81, 0x00, 0x00, 0x00});
    Put16(frame, kProfinet);
    // Answers use frame ID 0xFEFF, while the requests matched in Handle use 0xFEFE and 0xFEFD.
    Put16(frame, 0xFEFF);
    frame.push_back(5);  // Identify
    frame.push_back(1);  // response, success
    // The request's xid is echoed so the asker can match the answer.
    frame.insert(frame.end(), xid.begin(), xid.end());
    Put16(frame, 0);
    // Block has already padded every block to even length, so this size covers the pads.
    Put16(frame, static_cast<std::uint16_t>(blocks.size()));
    frame.insert(frame.end(), blocks.begin(), blocks.end());
    return frame;
}

void DcpDeviceSim::Respond(const Pending& pending) {
    std::vector<std::uint8_t> frame;
    {
        // The device list is read under m_mutex like every other access to it; the send happens
        // after the lock is released.
        std::lock_guard lock(m_mutex);
        frame = IdentifyResponse(pending.device, pending.to, pending.xid);
    }
    [[maybe_unused]] const ssize_t sent = ::send(m_fd, frame.data(), frame.size(), 0);
}

std::vector<DcpEvent> DcpDeviceSim::Events() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy, so the caller can read it while the worker keeps recording.
    return m_events;
}

std::vector<std::string> DcpDeviceSim::StationNames(int device) const {
    std::lock_guard lock(m_mutex);
    // at throws std::out_of_range for an index outside the configured devices.
    return m_names.at(static_cast<std::size_t>(device));
}

Ipv4Bytes DcpDeviceSim::Ip(int device) const {
    std::lock_guard lock(m_mutex);
    return m_options.devices.at(static_cast<std::size_t>(device)).ip;
}

// Polls every 2 ms instead of waiting on a condition; the final check after the deadline catches
// events recorded during the last sleep.
bool DcpDeviceSim::WaitForEvents(std::size_t n, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (Events().size() >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Events().size() >= n;
}

}  // namespace sim
