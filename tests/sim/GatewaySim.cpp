/*
 * Simulates the gateway on a UDP socket for tests. Start binds the socket and spawns Run, which
 * receives datagrams and hands each one to Handle. Handle records the request, looks up the faults
 * planned for the next reply number, lets Answer build a reply from the simulated memory, data
 * areas and identity, then spoils, delays, duplicates or drops that reply before Send records and
 * sends it. Answer dispatches on the command word and mode to the identity, I/O buffer, restart,
 * parameter, single-frame and batch paths, and AnswerFrame serves one function-coded frame against
 * a subnet. m_mutex guards the state that the test thread's getters share with the worker.
 */
#include "sim/GatewaySim.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "sim/SimFrames.h"
#include "transfer/ByteOrder.h"

namespace sim {

GatewaySim::GatewaySim(Options options) : m_options(std::move(options)) {}

GatewaySim::~GatewaySim() {
    Stop();
}

// Returns false if the socket cannot be opened, given its receive timeout, bound, or asked for its
// port; the 10 ms timeout lets Run see m_stop between receives.
bool GatewaySim::Start() {
    // Reset so that a simulator started again after an Offline fault is reachable.
    m_offline = false;
    m_closed = false;
    auto socket = UdpSocket::Open();
    if (!socket || !socket->SetReceiveTimeout(std::chrono::milliseconds(10))) return false;
    // everyAddress binds the wildcard address with address reuse; otherwise only loopback is
    // bound.
    if (m_options.everyAddress
            ? !(socket->SetReuseAddress(true) && socket->Bind(Ipv4Endpoint::Any(m_options.port)))
            : !socket->Bind(Ipv4Endpoint::Loopback(m_options.port)))
        return false;
    const auto local = socket->LocalEndpoint();
    if (!local) return false;
    // The bound port is read back, so a configured port of 0 yields the one the system chose.
    m_port = local->port;
    m_socket = std::move(*socket);
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void GatewaySim::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_serialThread.joinable()) m_serialThread.join();
    m_socket.Close();
    // Both serial descriptors are closed and set to -1, so a second Stop skips them.
    for (int* fd : {&m_serialMaster, &m_serialSlave}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void GatewaySim::SetIdentity(const Identity& identity) {
    std::lock_guard lock(m_mutex);
    m_options.identity = identity;
}

// Faults are keyed by the number the reply will have, since NextPlans looks up m_replies + 1;
// several faults for one reply are applied in the order they were added.
void GatewaySim::AddFault(int replyNumber, Fault fault, std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_faults[replyNumber].push_back({fault, delay});
}

Memory GatewaySim::GetMemory() const {
    std::lock_guard lock(m_mutex);
    return m_memory;
}

void GatewaySim::SetMemory(const Memory& memory) {
    std::lock_guard lock(m_mutex);
    m_memory = memory;
}

DataArea GatewaySim::GetDataArea(int area) const {
    std::lock_guard lock(m_mutex);
    // at throws for an area index outside m_dataAreas.
    return m_dataAreas.at(static_cast<std::size_t>(area));
}

void GatewaySim::SetDataArea(int area, const DataArea& bytes) {
    std::lock_guard lock(m_mutex);
    m_dataAreas.at(static_cast<std::size_t>(area)) = bytes;
}

std::vector<Datagram> GatewaySim::Datagrams() const {
    std::lock_guard lock(m_mutex);
    return m_datagrams;
}

// Only the incoming side of the record, in arrival order.
std::vector<Bytes> GatewaySim::Received() const {
    std::lock_guard lock(m_mutex);
    std::vector<Bytes> in;
    for (const Datagram& d : m_datagrams)
        if (d.direction == Datagram::Direction::In) in.push_back(d.bytes);
    return in;
}

int GatewaySim::Restarts() const {
    std::lock_guard lock(m_mutex);
    return m_restarts;
}

int GatewaySim::Rejected() const {
    std::lock_guard lock(m_mutex);
    return m_rejected;
}

// Polls every 2 ms, checking the count before the deadline so that a count already reached returns
// true at once.
bool GatewaySim::WaitForReceived(std::size_t n, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (Received().size() >= n) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// m_closed is set by Run once an Offline fault has closed the socket.
bool GatewaySim::WaitOffline(std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!m_closed) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Sent outside the request and reply flow: it is recorded like a reply, but m_replies does not
// count it.
void GatewaySim::SendUnasked(const Bytes& datagram, const Ipv4Endpoint& to) {
    Send(datagram, to);
}

// Any device type other than kTypeTwoSubnets is given three subnets.
int GatewaySim::SubnetCount() const {
    return m_options.identity.deviceType == kTypeTwoSubnets ? 2 : 3;
}

void GatewaySim::Run() {
    Bytes buffer(2048);
    while (!m_stop) {
        // An Offline fault takes effect here, after the reply that carried it has been sent; the
        // thread then ends and the socket stays closed.
        if (m_offline) {
            m_socket.Close();
            m_closed = true;
            return;
        }
        const ReceiveResult got = m_socket.Receive(buffer);
        // An oversized datagram is recorded as the whole 2048-byte buffer and counted as rejected,
        // with no answer.
        if (got.status == ReceiveStatus::Truncated) {
            std::lock_guard lock(m_mutex);
            m_datagrams.push_back(
                {Datagram::Direction::In, buffer, got.from, std::chrono::steady_clock::now()});
            ++m_rejected;
            continue;
        }
        if (!got.Ok()) continue;
        // Trimmed to the received size before handling.
        Handle(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got.size)), got.from);
    }
}

// Returns the faults for the coming reply; a PreviousRequest fault rewrites the request through
// AskForPrevious before Answer sees it. A request that gets no answer leaves m_replies unchanged,
// so the next request looks up the same plans again.
std::vector<GatewaySim::Plan> GatewaySim::NextPlans(Bytes& request, bool serial) {
    const auto it = m_faults.find(m_replies + 1);
    if (it == m_faults.end()) return {};
    for (const Plan& plan : it->second)
        if (plan.fault == Fault::PreviousRequest) AskForPrevious(request, serial);
    return it->second;
}

void GatewaySim::Handle(const Bytes& request, const Ipv4Endpoint& from) {
    Bytes reply;
    std::vector<Plan> plans;
    {
        std::lock_guard lock(m_mutex);
        m_datagrams.push_back({Datagram::Direction::In, request, from, std::chrono::steady_clock::now()});
        // Copied so that the record keeps the request as it arrived, even if a fault rewrites it.
        Bytes asked = request;
        plans = NextPlans(asked, false);
        // Rejected requests and restarts get no reply, and m_replies counts only answered
        // requests.
        if (!Answer(asked, reply)) return;
        ++m_replies;
    }

    // Identity, parameter and data-area answers carry no frame; an upload batch answer
    // has its first frame behind the element header.
    const bool identity = GetBe32(reply.data()) == 3 || GetBe32(reply.data()) == kIoBufferCommand;
    const std::uint32_t mode = identity ? 0 : GetBe32(reply.data() + 8);
    // Example: a batch upload answer longer than kBatchFirstFrame has its frame there; every other
    // answer with a frame has it at kFrameAt.
    const std::size_t at = mode == 2 && reply.size() > kBatchFirstFrame ? kBatchFirstFrame : kFrameAt;
    // The frame spoilers run only when the reply holds at least three bytes at the frame's offset.
    const bool hasFrame = !identity && mode != 0 && reply.size() >= at + 3;
    bool duplicate = false;
    for (const Plan& plan : plans) {
        switch (plan.fault) {
            case Fault::Drop:
                // Nothing is sent, not even a reply held by an earlier Duplicate, although this
                // reply number was already counted.
                return;
            case Fault::PreviousRequest:  // taken care of before the answer
                break;
            case Fault::Duplicate:
                duplicate = true;
                break;
            case Fault::Delay:
                // Sleeps on the receive thread, so later requests wait as well.
                std::this_thread::sleep_for(plan.delay);
                break;
            case Fault::WrongEcho:
                // Changes the last byte of the leading command word.
                ++reply[3];
                break;
            case Fault::WrongSize:
                // Adds a byte without touching the length word, so the length word no longer
                // matches the size.
                reply.push_back(0);
                break;
            case Fault::ShortByOne:
                // Removes a byte, again leaving the length word as it was.
                if (!reply.empty()) reply.pop_back();
                break;
            case Fault::Offline:
                m_offline = true;
                break;
            case Fault::CountOutOfRange:
                // For a parameter upload answer, writes a module count one above the limit at
                // offset 44, where the download check in Answer reads it.
                if (!identity && mode == 0 && reply.size() >= 48)
                    PutBe32(reply.data() + 44, kMaxModules + 1);
                else if (hasFrame)
                    SpoilFrame(reply, at, plan.fault);
                break;
            default:
                if (!hasFrame) break;
                SpoilFrame(reply, at, plan.fault);
                // Only these two spoilers have the header length rewritten afterwards; the others
                // keep the length word that was built before them.
                if (plan.fault == Fault::ErrorReply || plan.fault == Fault::EmptyPage) FixLength(reply);
                break;
        }
    }
    // A reply held by a Duplicate fault goes out again just before the next reply, so it arrives
    // late and out of order.
    if (m_late) {
        Send(m_late->first, m_late->second);
        m_late.reset();
    }
    if (duplicate) m_late.emplace(reply, from);
    Send(std::move(reply), from);
}

void GatewaySim::Send(Bytes reply, const Ipv4Endpoint& to) {
    {
        // Recorded first, so a test that has the reply also finds it in the record.
        std::lock_guard lock(m_mutex);
        m_datagrams.push_back({Datagram::Direction::Out, reply, to, std::chrono::steady_clock::now()});
    }
    m_socket.SendTo(reply, to);
}

// Builds the reply for one request; false means no datagram goes back. The length word at offset 4
// must equal the request's size minus the header. Rejections are counted in m_rejected, but a
// restart returns false without being counted.
bool GatewaySim::Answer(const Bytes& request, Bytes& reply) {
    auto reject = [this] {
        ++m_rejected;
        return false;
    };
    if (request.size() < kHeader || GetBe32(request.data() + 4) != request.size() - kHeader) return reject();
    const std::uint32_t command = GetBe32(request.data());

    if (command == 3) {  // device query: the 68-byte identity
        if (request.size() != kHeader) return reject();
        const Identity& id = m_options.identity;
        // 68 bytes with 60 in the length word; bytes not written below stay zero.
        reply.assign(68, 0);
        PutBe32(reply.data(), 3);
        PutBe32(reply.data() + 4, 60);
        PutBe32(reply.data() + 8, id.deviceType);
        PutBe16(reply.data() + 24, id.firmwareMajor);
        PutBe16(reply.data() + 26, id.firmwareMinor);
        std::copy(id.mac.begin(), id.mac.end(), reply.begin() + 28);
        reply[34] = id.plcConnected;
        std::copy(id.ip.begin(), id.ip.end(), reply.begin() + 36);
        PutBe32(reply.data() + 64, id.remoteConfigAllowed ? 1 : 0);
        return true;
    }

    // An I/O buffer request that AnswerIoBuffer refuses is counted through reject and gets no
    // reply.
    if (command == kIoBufferCommand) return AnswerIoBuffer(request, reply) || reject();

    if (command == 0x0A) {  // restart: guard word, no answer
        const std::string& word = m_options.restartGuardWord;
        // The eight bytes after the header must equal the configured guard word; if the configured
        // word is not eight characters long, every restart is rejected.
        if (request.size() != kHeader + 8 || word.size() != 8 ||
            !std::equal(word.begin(), word.end(), request.begin() + kHeader))
            return reject();
        ++m_restarts;
        return false;
    }

    if ((command != 5 && command != 6) || request.size() < kFrameAt) return reject();
    const std::uint32_t mode = GetBe32(request.data() + 8);

    if (mode == 0 && command == 6) {  // parameter download
        if (request.size() < 48) return reject();
        const std::uint32_t modules = GetBe32(request.data() + 44);
        // Each module adds 12 bytes to a 48-byte base, so two modules need exactly 72 bytes.
        if (modules > kMaxModules || request.size() != 48 + 12 * modules) return reject();
        m_memory.parameters.assign(request.begin() + kFrameAt, request.end());
        reply = Packet(6, 0, {});
        return true;
    }
    if (mode == 0 && command == 5) {  // parameter upload
        if (request.size() != 16) return reject();
        Bytes block = m_memory.parameters;
        // Before any download, an upload answers with a zero block that reaches offset 48.
        if (block.empty()) block.assign(48 - kFrameAt, 0);
        reply = Packet(5, 0, block);
        return true;
    }
    if (mode == 1) {
        // The frame must fill the rest of the request: its length byte plus three, so a frame with
        // length byte 1 makes the request kFrameAt + 4 bytes.
        if (!WholeFrame(request.data() + kFrameAt, request.size() - kFrameAt) ||
            request.size() != kFrameAt + request[kFrameAt + 1] + 3)
            return reject();
        Bytes frame;
        const Context context = command == 6 ? Context::WriteSingle : Context::ReadSingle;
        // A function not allowed in this context, or one that AnswerFrame refuses, still gets a
        // reply carrying the refusal, and is counted as rejected.
        if (!Allowed(context, request[kFrameAt])) {
            ++m_rejected;
            frame = Refuse(request[kFrameAt], NotHere);
        } else if (!AnswerFrame(request.data() + kFrameAt, frame)) {
            ++m_rejected;
        }
        reply = Packet(command, 1, frame);
        return true;
    }
    if (mode == 2 && command == 5) return AnswerBatch(request, reply);
    return reject();
}

bool GatewaySim::AnswerBatch(const Bytes& request, Bytes& reply) {
    // Byte 12 must be zero, and byte 13 holds the element count.
    if (request.size() > kMaxBatch || request.size() < 14 || request[12] != 0) {
        ++m_rejected;
        return false;
    }
    // Elements: BE32 frame length, the frame, a zero after an odd-length frame.
    std::vector<std::size_t> frames;
    std::size_t pos = 14;
    // Example: a frame with length byte 2 is 5 bytes long, so its element takes 4 + 5 + 1 = 10
    // bytes.
    for (int k = 0; k < request[13]; ++k) {
        if (pos + 4 > request.size()) break;
        const std::uint32_t length = GetBe32(request.data() + pos);
        const std::size_t at = pos + 4;
        if (length < 3 || at + length > request.size() || !WholeFrame(request.data() + at, length) ||
            request[at + 1] + 3u != length)
            break;
        pos = at + length;
        if (length % 2) {
            if (pos >= request.size() || request[pos] != 0) break;
            ++pos;
        }
        frames.push_back(at);
    }
    // An element that fails to parse, or bytes left after the last element, rejects the whole
    // batch with no reply.
    if (frames.size() != request[13] || pos != request.size()) {
        ++m_rejected;
        return false;
    }

    // A batch made only of 0x1A frames is an upload; any other batch is a download, handled frame
    // by frame.
    const bool upload = !frames.empty() && std::all_of(frames.begin(), frames.end(),
                                                       [&](std::size_t at) { return request[at] == 0x1A; });
    if (upload) {
        if (frames.size() > 8) {
            ++m_rejected;
            return false;
        }
        // Count at byte 1 and 63 as a BE32 at byte 2, then one slot per frame kBatchStride apart
        // from byte 6, with 63 bytes of room for the last slot.
        Bytes payload(kBatchFirstFrame - kFrameAt + kBatchStride * (frames.size() - 1) + 63, 0);
        payload[1] = static_cast<std::uint8_t>(frames.size());
        PutBe32(payload.data() + 2, 63);
        for (std::size_t k = 0; k < frames.size(); ++k) {
            Bytes frame;
            // A refused frame still fills its slot, with the refusal.
            if (!AnswerFrame(request.data() + frames[k], frame)) ++m_rejected;
            std::copy(frame.begin(), frame.end(), payload.begin() + 6 + kBatchStride * k);
        }
        reply = Packet(5, 2, payload);
        return true;
    }

    // Frames are applied in order; the first refused one ends the batch with a reply holding only
    // its refusal, and the frames before it stay applied.
    for (std::size_t at : frames) {
        Bytes frame;
        const bool allowed = Allowed(Context::DownloadBatch, request[at]);
        if (!allowed) frame = Refuse(request[at], NotHere);
        if (!allowed || !AnswerFrame(request.data() + at, frame)) {
            ++m_rejected;
            reply = Packet(5, 2, frame);
            return true;
        }
    }
    reply = Packet(5, 2, {});
    return true;
}

// Reads or writes a slice of data area 0 or 1: operation 0 reads count bytes, and operation 1
// writes the bytes that follow the request header. A request of any other shape returns false.
bool GatewaySim::AnswerIoBuffer(const Bytes& request, Bytes& reply) {
    if (request.size() < kIoRequest) return false;
    const std::uint16_t operation = GetBe16(request.data() + 8);
    const std::uint16_t area = GetBe16(request.data() + 10);
    const std::size_t offset = GetBe16(request.data() + 12);
    const std::size_t count = GetBe16(request.data() + 14);
    // A request past the area's end is never answered.
    if (area > 1 || count == 0 || count > kMaxIoTransfer || offset + count > kDataAreaSize) return false;
    DataArea& bytes = m_dataAreas[area];
    // Header, three bytes the monitor does not read, the count, then the data.
    reply.assign(kIoRequest - 4, 0);
    PutBe32(reply.data(), kIoBufferCommand);
    if (operation == 0 && request.size() == kIoRequest) {
        // A read answer puts the count at byte 11 and appends the data.
        reply[11] = static_cast<std::uint8_t>(count);
        reply.insert(reply.end(), bytes.begin() + static_cast<long>(offset),
                     bytes.begin() + static_cast<long>(offset + count));
    } else if (operation == 1 && request.size() == kIoRequest + count) {
        // A write answer carries only the header.
        std::copy(request.begin() + kIoRequest, request.end(), bytes.begin() + static_cast<long>(offset));
    } else {
        return false;
    }
    FixLength(reply);
    return true;
}

// One request frame (whole, sum checked). False with a refusal in `out`.
bool GatewaySim::AnswerFrame(const std::uint8_t* frame, Bytes& out, bool serial) {
    // Function byte, length byte, then data; for every function except 0x01, data[0] names the
    // subnet.
    const std::uint8_t function = frame[0];
    const std::size_t length = frame[1];
    const std::uint8_t* data = frame + 2;
    auto refuse = [&](Refusal why) {
        out = Refuse(function, why);
        return false;
    };
    auto lengthIs = [&](std::size_t expected) { return length == expected; };

    if (function == 0x01) {
        if (!lengthIs(0)) return refuse(BadLength);
        out = Frame(0x01, Bytes(m_options.typeInfo.begin(), m_options.typeInfo.end()));
        return true;
    }
    if (length < 1) return refuse(BadLength);
    const std::uint8_t s = data[0];
    // Serial requests may address subnets 0 to 3, network requests 1 to SubnetCount, so a
    // two-subnet type refuses subnet 3 over the network.
    if (s < (serial ? 0 : 1) || s > (serial ? 3 : SubnetCount())) return refuse(UnknownSubnet);
    Subnet& subnet = m_memory.subnets[s];

    switch (function) {
        case 0x03:  // subnet parameters: 13 bytes, or 22 in the long form
            // The length counts the subnet byte, so 14 stores 13 record bytes and 23 stores 22;
            // the record is zeroed first, so a short write clears the tail of the long form.
            if (!lengthIs(14) && !lengthIs(23)) return refuse(BadLength);
            subnet.record.fill(0);
            std::copy(data + 1, data + length, subnet.record.begin());
            out = Ack(function);
            return true;
        case 0x04: {
            if (!lengthIs(1)) return refuse(BadLength);
            // Reads back 13 or 22 bytes according to the option, whichever form was written.
            const std::size_t size = m_options.extendedSubnetReplies ? 22 : 13;
            Bytes reply{s};
            reply.insert(reply.end(), subnet.record.begin(), subnet.record.begin() + static_cast<long>(size));
            out = Frame(0x04, reply);
            return true;
        }
        case 0x05:
            if (!lengthIs(14)) return refuse(BadLength);
            // All 14 bytes are stored, including the subnet byte, which 0x06 replaces with the
            // subnet asked for.
            std::copy(data, data + 14, subnet.demotion.begin());
            out = Ack(function);
            return true;
        case 0x06: {
            if (!lengthIs(1)) return refuse(BadLength);
            Bytes reply(subnet.demotion.begin(), subnet.demotion.end());
            reply[0] = s;
            out = Frame(0x06, reply);
            return true;
        }
        case 0x10: {
            if (!lengthIs(13)) return refuse(BadLength);
            // data[1] is the command index, followed by 11 record bytes.
            if (data[1] >= kMaxCommandIndex) return refuse(IndexTooHigh);
            auto& record = subnet.commands[data[1]];
            std::copy(data + 2, data + 13, record.begin());
            out = Ack(function);
            return true;
        }
        case 0x14:
            if (!lengthIs(3)) return refuse(BadLength);
            // Both guard bytes must match the configured pair before the subnet's commands are
            // erased.
            if (data[1] != m_options.eraseGuard[0] || data[2] != m_options.eraseGuard[1])
                return refuse(BadGuard);
            subnet.commands.clear();
            out = Ack(function);
            return true;
        case 0x15: {
            if (!lengthIs(1)) return refuse(BadLength);
            const auto count = static_cast<std::uint16_t>(subnet.commands.size());
            // The count is sent as a big-endian 16-bit value after the subnet byte.
            out = Frame(0x15, {s, static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)});
            return true;
        }
        case 0x16: {  // up to 20 commands a page, each with its index
            if (!lengthIs(2)) return refuse(BadLength);
            // Page p covers indices 20p to 20p+19; page 2 returns commands 40 to 59, each as an
            // index byte followed by its record.
            const int first = data[1] * 20;
            Bytes reply{s};
            for (const auto& [index, record] : subnet.commands) {
                if (index < first || index >= first + 20) continue;
                reply.push_back(index);
                reply.insert(reply.end(), record.begin(), record.end());
            }
            out = Frame(0x16, reply);
            return true;
        }
        case 0x17:
            if (!lengthIs(1)) return refuse(BadLength);
            subnet.userFrames.clear();
            out = Ack(function);
            return true;
        case 0x18: {
            if (!lengthIs(60)) return refuse(BadLength);
            if (data[1] >= kMaxUserFrames) return refuse(IndexTooHigh);
            auto& stored = subnet.userFrames[data[1]];
            std::copy(data + 2, data + 60, stored.begin());
            out = Ack(function);
            return true;
        }
        case 0x19:
            if (!lengthIs(1)) return refuse(BadLength);
            // The count as two bytes, the first always zero.
            out = Frame(0x19, {s, 0, static_cast<std::uint8_t>(subnet.userFrames.size())});
            return true;
        case 0x1A: {
            if (!lengthIs(2)) return refuse(BadLength);
            // A missing index is answered with zeros, padded to 60 bytes counting the subnet and
            // index bytes.
            Bytes reply{s, data[1]};
            if (auto it = subnet.userFrames.find(data[1]); it != subnet.userFrames.end())
                reply.insert(reply.end(), it->second.begin(), it->second.end());
            else
                reply.resize(60, 0);
            out = Frame(0x1A, reply);
            return true;
        }
        default:
            return refuse(NotHere);
    }
}

// Upper-case hex bytes separated by single spaces; {0x01, 0xAB} gives "01 AB". digits holds a
// space, two digits and the terminator.
std::string ToHex(const Bytes& bytes) {
    std::string out;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", bytes[i]);
        out += digits;
    }
    return out;
}

}  // namespace sim
