// The Identify-response parser reads frames that any host on the LAN may send.
#include <cstdint>
#include <vector>

#include "netservices/DcpIdentifyResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact copy: the sanitizer sees any read past the captured bytes.
    const std::vector<std::uint8_t> frame(data, data + size);
    if (const auto response = ParseDcpIdentifyResponse(frame)) IsFamilyGateway(*response);
    // Steer towards responses: a tagged or untagged Identify response header in front.
    if (size < 2) return 0;
    std::vector<std::uint8_t> steered(frame);
    const bool tagged = data[0] & 1;
    const std::size_t base = tagged ? 4 : 0;
    if (steered.size() < base + 26) steered.resize(base + 26);
    if (tagged) {
        steered[12] = 0x81;
        steered[13] = 0x00;
    }
    steered[base + 12] = 0x88;
    steered[base + 13] = 0x92;
    steered[base + 14] = 0xFE;
    steered[base + 15] = 0xFF;
    if (const auto response = ParseDcpIdentifyResponse(steered)) IsFamilyGateway(*response);
    return 0;
}
