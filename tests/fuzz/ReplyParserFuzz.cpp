// The parsers of the gateway's replies, which read what any host on the LAN (or anything on
// the serial line) may send.
#include <cstdint>
#include <memory>

#include "transfer/ConfigPacket.h"
#include "transfer/DemotionPackets.h"
#include "transfer/DeviceFrame.h"
#include "transfer/ParameterBlock.h"
#include "transfer/ReplyParser.h"
#include "transfer/SerialReplyParser.h"
#include "transfer/UploadBatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto tables = std::make_unique<UploadTables>();
    static const std::uint8_t kCodes[] = {0x01, 0x03, 0x04, 0x05, 0x06, 0x10, 0x14, 0x15,
                                          0x16, 0x17, 0x18, 0x19, 0x1A, 0x81, 0x95, 0x83};
    if (size < 2) return 0;
    ReplyQuery asked;
    asked.slot = (data[0] & 7) - 1;  // -1..6: outside the tables too
    asked.index = data[1] & 0x3F;
    asked.form = data[0] & 0x80 ? SubnetFrameForm::Extended : SubnetFrameForm::Normal;
    ByteVector packet(data + 2, data + size);

    // Steer towards known functions and right sums, so that the storing paths run.
    if (packet.size() > 12 && (data[1] & 0x80)) packet[12] = kCodes[data[1] % std::size(kCodes)];
    ParseReplyFrame(packet, asked, *tables);
    if (packet.size() >= 15) {
        const std::size_t length = packet[13];
        if (12 + length + 2 < packet.size()) {
            packet[12 + length + 2] = Sum8(ByteView(packet).subspan(12, length + 2));
            ParseReplyFrame(packet, asked, *tables);
        }
    }

    // The serial line carries the frames bare.
    DownloadReplyData download;
    ParseDownloadReply(packet, download);
    ParseUploadReply(packet, asked, *tables);

    ParseUploadBatchReply(packet, asked.slot, asked.index, (data[0] >> 3) & 0x0F, *tables);
    ParseDemotionAnswer(packet, asked.slot);
    IsDemotionAck(packet);
    ParameterBlock::Decode(packet, PKT_CONFIG_READ);
    DeviceFrame::Decode(packet);
    return 0;
}
