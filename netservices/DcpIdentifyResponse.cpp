/*
 * Parses a captured DCP Identify response. Base finds the frame id, tagged or not, and the walk
 * then hands each block to ReadBlock, which fills the IP, name and ID fields. IsFamilyGateway
 * decides from the result whether the device belongs in the list.
 */
#include "netservices/DcpIdentifyResponse.h"

#include <algorithm>

#include "netservices/DcpFrames.h"
#include "platform/Ipv4Text.h"

namespace {

constexpr std::uint16_t kFrameIdIdentifyResponse = 0xFEFF;
constexpr std::uint16_t kVlanTag = 0x8100;
constexpr std::size_t kBlockHeader = 4;
constexpr std::size_t kBlockInfo = 2;

std::string Dotted(const std::uint8_t* bytes) {
    return FormatIpv4({bytes[0], bytes[1], bytes[2], bytes[3]});
}

// 0 for an untagged response, 4 for a tagged one.
std::optional<std::size_t> Base(ByteView f) {
    // The caller has already required more than 100 bytes, so reading up to byte 19 here stays in
    // range.
    if (GetBe16(&f[12]) == ETHERTYPE_PROFINET && GetBe16(&f[14]) == kFrameIdIdentifyResponse) return 0;
    if (GetBe16(&f[12]) == kVlanTag && GetBe16(&f[16]) == ETHERTYPE_PROFINET &&
        GetBe16(&f[18]) == kFrameIdIdentifyResponse)
        return 4;
    return std::nullopt;
}

void ReadBlock(std::uint8_t option, std::uint8_t suboption, ByteView data, DcpIdentifyResponse& out) {
    if (option == 0x01 && suboption == 0x02) {  // IP parameter: BlockInfo, address, mask, gateway
        // Blocks too short for their values are skipped; a later block of the same kind overwrites
        // an earlier one.
        if (data.size() < kBlockInfo + 12) return;
        out.ip = Dotted(&data[2]);
        out.mask = Dotted(&data[6]);
        out.gateway = Dotted(&data[10]);
    } else if (option == 0x02 && suboption == 0x02) {  // NameOfStation after the BlockInfo
        if (data.size() < kBlockInfo) return;
        out.stationName.assign(data.begin() + kBlockInfo, data.end());
    } else if (option == 0x02 && suboption == 0x03) {  // DeviceID: BlockInfo, VendorID, DeviceID
        if (data.size() < kBlockInfo + 4) return;
        out.vendorId = GetBe16(&data[2]);
        out.deviceId = GetBe16(&data[4]);
    }
}

}  // namespace

std::optional<DcpIdentifyResponse> ParseDcpIdentifyResponse(ByteView f) {
    if (f.size() <= kMinIdentifyResponseExclusive) return std::nullopt;
    const auto base = Base(f);
    if (!base) return std::nullopt;

    DcpIdentifyResponse response;
    std::copy_n(f.begin() + 6, 6, response.source.begin());
    // An untagged frame has its data length at 24 and its blocks from 26; a tag shifts both by
    // four.
    const std::size_t dataLength = GetBe16(&f[*base + 24]);
    std::size_t at = *base + 26;
    std::size_t walked = 0;
    // The walk stops when the data length is used up, when a block would start past byte 200, or
    // when fewer than four bytes remain for a header. What was read so far is returned.
    while (walked < dataLength && at <= kLastBlockStart && at + kBlockHeader <= f.size()) {
        const std::size_t length = GetBe16(&f[at + 2]);
        // A block that runs past the captured bytes rejects the whole frame.
        if (at + kBlockHeader + length > f.size()) return std::nullopt;
        ReadBlock(f[at], f[at + 1], f.subspan(at + kBlockHeader, length), response);
        // An odd length gets one padding byte: a 5-byte block advances 4 + 5 + 1 = 10.
        const std::size_t step = kBlockHeader + length + length % 2;
        at += step;
        walked += step;
    }
    return response;
}

bool IsFamilyGateway(const DcpIdentifyResponse& r, const DcpFamily& family) {
    if (r.ip.empty() || r.mask.empty() || r.gateway.empty() || r.stationName.empty()) return false;
    // The device ID must match exactly; the vendor ID may be either of the family's two.
    if (!r.vendorId || !r.deviceId || *r.deviceId != family.deviceId) return false;
    return std::find(family.vendorIds.begin(), family.vendorIds.end(), *r.vendorId) != family.vendorIds.end();
}
