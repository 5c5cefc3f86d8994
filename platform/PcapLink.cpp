/*
 * Wraps one libpcap handle as a RawLink that filters, sends, and hands received frames to a
 * callback. Receiving depends on whether a live wait was given. A live adapter is polled in
 * non-blocking mode together with an eventfd that a stop request signals, so a stop does not wait
 * out the time-out. A savefile is read frame by frame until it ends. Errors are kept as text for
 * LastError, either libpcap's message or a fixed description, and the handle is closed with the
 * link.
 */
#include "platform/PcapLink.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// The descriptor that wakes a waiting capture when a stop is requested.
class WakeFd {
public:
    // Non-blocking, so Signal never blocks; on failure m_fd is negative, which LiveLoop checks
    // before use.
    WakeFd() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~WakeFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    WakeFd(const WakeFd&) = delete;
    WakeFd& operator=(const WakeFd&) = delete;
    int Get() const { return m_fd; }
    // Writing 8 bytes adds one to the eventfd counter and makes the descriptor readable, which
    // ends the poll in LiveLoop.
    void Signal() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
    }

private:
    int m_fd;
};

// Passed through pcap_dispatch's user pointer, so the plain-function callback can reach the
// handler.
struct DispatchContext {
    const RawLink::FrameHandler* onFrame;
};

// caplen is the number of bytes captured, which can be fewer than the frame's length when the
// snapshot length cut it.
void OnPacket(u_char* user, const pcap_pkthdr* header, const u_char* bytes) {
    const auto* context = reinterpret_cast<const DispatchContext*>(user);
    (*context->onFrame)(std::span<const std::uint8_t>(bytes, header->caplen));
}

}  // namespace

PcapLink::PcapLink(pcap_t* handle, std::optional<std::chrono::milliseconds> liveWait)
    : m_handle(handle), m_liveWait(liveWait) {}

PcapLink::~PcapLink() {
    if (m_handle) pcap_close(std::exchange(m_handle, nullptr));
}

// libpcap's error text for the handle describes its latest failing call, so this is called right
// after one.
void PcapLink::Fail() {
    m_error = pcap_geterr(m_handle);
}

bool PcapLink::SetFilter(const std::string& expression) {
    bpf_program program{};
    // Optimised, netmask 0: the filter tests Ethernet fields only.
    if (pcap_compile(m_handle, &program, expression.c_str(), 1, 0) != 0) {
        Fail();
        return false;
    }
    const bool set = pcap_setfilter(m_handle, &program) == 0;
    if (!set) Fail();
    // pcap_setfilter keeps its own copy of the program, so the compiled code is freed whether or
    // not setting it worked.
    pcap_freecode(&program);
    return set;
}

bool PcapLink::Send(std::span<const std::uint8_t> frame) {
    // Any failure leaves libpcap's reason in m_error.
    if (pcap_sendpacket(m_handle, frame.data(), static_cast<int>(frame.size())) == 0) return true;
    Fail();
    return false;
}

void PcapLink::ReceiveLoop(std::stop_token stop, const FrameHandler& onFrame) {
    Loop(std::move(stop), onFrame, std::nullopt);
}

void PcapLink::ReceiveUntil(std::chrono::steady_clock::time_point deadline, std::stop_token stop,
                            const FrameHandler& onFrame) {
    Loop(std::move(stop), onFrame, deadline);
}

void PcapLink::Loop(std::stop_token stop, const FrameHandler& onFrame, Deadline deadline) {
    // A savefile has no time of its own: it ends with its last frame.
    if (m_liveWait)
        LiveLoop(std::move(stop), onFrame, deadline);
    else
        SavefileLoop(std::move(stop), onFrame);
}

void PcapLink::SavefileLoop(std::stop_token stop, const FrameHandler& onFrame) {
    while (!stop.stop_requested()) {
        pcap_pkthdr* header = nullptr;
        const u_char* bytes = nullptr;
        // pcap_next_ex gives 1 for a frame, PCAP_ERROR_BREAK at the end of a savefile and
        // PCAP_ERROR on a read error; only the last is recorded.
        const int result = pcap_next_ex(m_handle, &header, &bytes);
        if (result < 0) {
            if (result == PCAP_ERROR) Fail();
            return;  // the end of the file
        }
        if (result == 1) onFrame(std::span<const std::uint8_t>(bytes, header->caplen));
    }
}

void PcapLink::LiveLoop(std::stop_token stop, const FrameHandler& onFrame, Deadline deadline) {
    // A fresh eventfd for each call, so a wake from an earlier stop cannot end this loop.
    const WakeFd wake;
    const int fd = pcap_get_selectable_fd(m_handle);
    // Without the capture's selectable descriptor, the wake descriptor, or non-blocking reads, the
    // loop could neither wait nor return promptly, so it gives up with a message.
    if (wake.Get() < 0 || fd < 0 || pcap_setnonblock(m_handle, 1, nullptr) != 0) {
        m_error = "the capture cannot wait for frames";
        return;
    }
    // If the stop was already requested, the callback runs at once and the loop condition sees it
    // as well.
    const std::stop_callback onStop(stop, [&wake] { wake.Signal(); });
    DispatchContext context{&onFrame};
    while (!stop.stop_requested()) {
        auto wait = *m_liveWait;
        if (deadline) {
            // Rounded up so the poll never ends before the deadline: 0.4 ms left gives a 1 ms wait
            // rather than 0, and once nothing is left the loop returns.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            // With a 1000 ms live wait and 250 ms left before the deadline, this round waits 250
            // ms.
            wait = std::min(wait, left);
        }
        pollfd waits[2] = {{fd, POLLIN, 0}, {wake.Get(), POLLIN, 0}};
        // A stop wakes the wait at once; the time-out only bounds it.
        const int ready = ::poll(waits, 2, static_cast<int>(wait.count()));
        if (ready < 0) {
            // A signal that interrupts the poll starts the round again, recomputing the time left.
            if (errno == EINTR) continue;
            m_error = std::strerror(errno);
            return;
        }
        // Checked before dispatching, so frames still buffered when the stop came are not handed
        // over.
        if (stop.stop_requested() || (waits[1].revents & POLLIN)) return;
        if (waits[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            m_error = "the adapter went away";
            return;
        }
        // Also after a time-out: a buffered block may be ready without waking the poll.
        const int handled = pcap_dispatch(m_handle, -1, OnPacket, reinterpret_cast<u_char*>(&context));
        // PCAP_ERROR_BREAK ends the loop without a message; only PCAP_ERROR records libpcap's
        // text.
        if (handled < 0) {
            if (handled == PCAP_ERROR) Fail();
            return;
        }
    }
}
