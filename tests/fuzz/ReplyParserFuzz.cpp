// The parsers of the gateway's replies, which read what any host on the LAN (or anything on
// the serial line) may send.
#include <cstdint>
#include <memory>

#include "ReplyFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto tables = std::make_unique<UploadTables>();
    ReplyFuzzInput input;
    if (ReadReplyFuzzInput(data, size, input)) ParseReplyFuzzInput(input, *tables);
    return 0;
}
