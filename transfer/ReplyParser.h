#pragma once

#include <cstdint>

#include "transfer/ByteOrder.h"
#include "transfer/SubnetFrame.h"
#include "transfer/UploadTables.h"

// What the reply answers: the request's subnet byte and, for a general-command read,
// the command asked (the place its frame goes to), for a command page the page asked.
struct ReplyQuery {
    int slot = 0;
    int index = 0;
    SubnetFrameForm form = SubnetFrameForm::Normal;
};

// Checks the reply frame at byte 12 of a received packet (the span is exactly the
// bytes received) and stores what it carries. Returns the frame's function code,
// or 0 when the frame fails a check: shorter than its length byte says, wrong sum
// or length, another subnet than asked, an index or count beyond the tables, or an
// answer to another request: a general command carries the number asked (byte 3),
// and page p of a subnet of c commands (the count this upload read) holds exactly
// the commands 20p .. 20p + n - 1, n = min(20, c - 20p), each once. A failed reply
// stores nothing. Error replies 0x81 and 0x95 are checked and returned
// as they are; codes that carry nothing to check are returned unchanged.
std::uint8_t ParseReplyFrame(ByteView packet, const ReplyQuery& asked, UploadTables& tables);

// The same checks on a bare frame, as the serial line carries it: the span is
// exactly the bytes received, the frame starting at the first.
std::uint8_t ParseDeviceFrame(ByteView frame, const ReplyQuery& asked, UploadTables& tables);

inline constexpr std::size_t kReplyFrameOffset = 12;
