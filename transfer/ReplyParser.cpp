/*
 * Validates reply frames from the gateway and copies what they carry into UploadTables. Reply
 * reads a frame as function byte, length byte, data, then an 8-bit sum at offset length + 2.
 * ParseDeviceFrame switches on the function code, and each case checks the length, the sum and the
 * subnet asked before copying, so a rejected reply leaves the tables as they were. ParsePage
 * validates a whole command page against the command count stored earlier, and ParseReplyFrame
 * drops the packet's 12-byte prefix first.
 */
#include "transfer/ReplyParser.h"

#include <algorithm>
#include <bitset>
#include <tuple>

#include "transfer/DeviceFrame.h"
#include "transfer/RequestFrames.h"

namespace {

// Each page entry is one command-index byte followed by one command record.
constexpr std::size_t kPageEntrySize = 1 + kCommandRecordSize;
constexpr int kMaxPageEntries = kCommandsPerPage;

class Reply {
public:
    explicit Reply(ByteView frame) : m_frame(frame) {}

    // These accessors read bytes 0 and 1 unchecked, so ParseDeviceFrame refuses frames shorter
    // than kOverhead before building a Reply.
    std::uint8_t Function() const { return m_frame[0]; }
    std::size_t Length() const { return m_frame[1]; }
    // The whole frame arrived and its sum is right.
    bool Complete() const {
        // The sum covers the function byte, the length byte and the data. For length 3, bytes 0 to
        // 4 are summed and compared with byte 5.
        const std::size_t length = Length();
        return m_frame.size() >= length + DeviceFrame::kOverhead &&
               Sum8(m_frame.first(length + 2)) == m_frame[length + 2];
    }
    bool Is(std::size_t length) const { return Length() == length && Complete(); }
    // A subnet reply also has to name the subnet that was asked.
    bool IsFor(std::size_t length, const ReplyQuery& asked) const {
        // The slot is bounds-checked here because callers use it to index the per-subnet tables.
        // Byte 2 must echo the subnet asked.
        return Is(length) && asked.slot >= 0 && asked.slot < kSlotCount && m_frame[2] == asked.slot;
    }
    const std::uint8_t* At(std::size_t offset) const { return m_frame.data() + offset; }

private:
    ByteView m_frame;
};

std::uint8_t ParsePage(const Reply& reply, const ReplyQuery& asked, UploadTables& tables) {
    const std::size_t length = reply.Length();
    // The length is one subnet byte plus whole entries. For example, two entries give 1 + 2 ×
    // kPageEntrySize.
    if (length < 1 || (length - 1) % kPageEntrySize != 0) return 0;
    const std::size_t entries = (length - 1) / kPageEntrySize;
    if (entries > kMaxPageEntries || !reply.IsFor(length, asked)) return 0;
    if (asked.index < 0 || asked.index > kMaxCommands / kCommandsPerPage) return 0;
    // The page's own commands, every one of them: another page's, or a page short of
    // commands, would leave commands of this one zero.
    const int first = asked.index * kCommandsPerPage;
    // For a subnet of 45 commands, page 2 starts at 40 and must hold clamp(5, 0, 20) = 5 entries,
    // while page 3 must hold 0. This relies on the count read earlier in this upload.
    const int count = std::clamp(tables.UploadCommandCounts[asked.slot] - first, 0, kMaxPageEntries);
    if (entries != static_cast<std::size_t>(count)) return 0;
    // The first pass only validates and the second only copies, so a page that fails anywhere
    // stores nothing.
    std::bitset<kMaxPageEntries> seen;
    for (std::size_t k = 0; k < entries; ++k) {
        // The index byte is absolute, so subtracting first gives the position within the page. A
        // repeated index fails through the seen bit.
        const int place = *reply.At(3 + k * kPageEntrySize) - first;
        if (place < 0 || place >= count || seen.test(static_cast<std::size_t>(place))) return 0;
        seen.set(static_cast<std::size_t>(place));
    }
    for (std::size_t k = 0; k < entries; ++k) {
        const std::uint8_t* entry = reply.At(3 + k * kPageEntrySize);
        // entry[0] was proved to lie in first to first + count − 1 by the first pass, so it
        // indexes the record table in range.
        CommandRecord& record = tables.UploadCommandRecords[asked.slot][entry[0]];
        std::copy_n(entry + 1, record.size(), record.begin());
    }
    return FN_READ_COMMAND_PAGE;
}

}  // namespace

std::uint8_t ParseReplyFrame(ByteView packet, const ReplyQuery& asked, UploadTables& tables) {
    // A packet too short to reach the frame is refused.
    if (packet.size() < kReplyFrameOffset) return 0;
    return ParseDeviceFrame(packet.subspan(kReplyFrameOffset), asked, tables);
}

std::uint8_t ParseDeviceFrame(ByteView frame, const ReplyQuery& asked, UploadTables& tables) {
    // This length guard lets Reply read its header bytes safely.
    if (frame.size() < DeviceFrame::kOverhead) return 0;
    const Reply reply(frame);
    const std::uint8_t function = reply.Function();
    switch (function) {
        case FN_READ_GATEWAY_TYPE:
            if (!reply.Is(tables.GatewayTypeInfo.size())) return 0;
            std::copy_n(reply.At(2), tables.GatewayTypeInfo.size(), tables.GatewayTypeInfo.begin());
            return function;

        case FN_WRITE_SUBNET:
        case FN_WRITE_DEMOTION:
        case FN_WRITE_COMMAND:
        case FN_ERASE_COMMANDS:
        case FN_ERASE_USER_COMMANDS:
        case FN_WRITE_USER_COMMAND:
            // Write and erase acknowledgements carry no data, so their length must be 0.
            return reply.Is(0) ? function : 0;

        case FN_READ_SUBNET: {
            // The record size follows the frame form that was asked for. The data is the subnet
            // byte plus the record, so the length is size + 1 and the record starts at byte 3.
            const std::size_t size =
                asked.form == SubnetFrameForm::Extended ? kSubnetRecordExtendedSize : kSubnetRecordNormalSize;
            if (!reply.IsFor(size + 1, asked)) return 0;
            std::copy_n(reply.At(3), size, tables.UploadSubnetRecords[asked.slot].begin());
            tables.SubnetRead[asked.slot] = true;
            return function;
        }

        case FN_READ_DEMOTION: {
            constexpr std::size_t kSize = std::tuple_size_v<DemotionBytes>;
            // The copy starts at byte 2, so the stored demotion bytes begin with the subnet byte
            // that IsFor checked.
            if (!reply.IsFor(kSize, asked)) return 0;
            std::copy_n(reply.At(2), kSize, tables.UploadDemotion[asked.slot].begin());
            tables.DemotionRead[asked.slot] = true;
            return function;
        }

        case FN_READ_COMMAND_COUNT: {
            if (!reply.IsFor(3, asked)) return 0;
            // The count is big-endian in bytes 3 and 4, after the subnet byte.
            const int count = GetBe16(reply.At(3));
            if (count > kMaxCommands) return 0;
            tables.UploadCommandCounts[asked.slot] = count;
            return function;
        }

        case FN_READ_COMMAND_PAGE:
            return ParsePage(reply, asked, tables);

        case FN_READ_USER_COMMAND_COUNT: {
            if (!reply.IsFor(3, asked)) return 0;
            // The gateway's count is the low byte; the high byte is not part of it.
            const int count = *reply.At(4);
            if (count > kMaxGeneralCommands) return 0;
            tables.UploadGeneralCounts[asked.slot] = count;
            return function;
        }

        case FN_READ_USER_COMMAND: {
            // Unlike the other reads, the whole frame from byte 0 is stored, and byte 3 must echo
            // the command index asked.
            if (!reply.IsFor(kFrameSize - DeviceFrame::kOverhead, asked)) return 0;
            if (asked.index < 0 || asked.index >= kMaxGeneralCommands || *reply.At(3) != asked.index)
                return 0;
            FrameBytes& stored = tables.UploadGeneralFrames[asked.slot][asked.index];
            std::copy_n(reply.At(0), stored.size(), stored.begin());
            return function;
        }

        case FN_ERROR_FLAG | FN_READ_GATEWAY_TYPE:
        case FN_ERROR_FLAG | FN_READ_COMMAND_COUNT:
            // An error reply to these two requests carries two data bytes and stores nothing.
            return reply.Is(2) ? function : 0;

        default:
            // Any other code is returned without a length or sum check and stores nothing.
            return function;
    }
}
