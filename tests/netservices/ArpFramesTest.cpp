/*
 * Checks the ARP frames used to test whether an IPv4 address is free. BuildArpProbe makes a
 * request from the local MAC, and ArpHolder reads a received frame and returns the MAC of the host
 * holding the asked address, or nothing.
 */
#include <gtest/gtest.h>

#include "netservices/ArpFrames.h"
#include "support/FrameMacs.h"
#include "support/HexBytes.h"

namespace {

// The address every probe and every holder case asks about.
const Ipv4Bytes kAsked{192, 168, 0, 10};

TEST(ArpFrames, ProbeIsAWhoHasFromTheZeroAddress) {
    EXPECT_EQ(ToHexText(BuildArpProbe(kLocal, kAsked)),
              ToHexText(HexBytes("FF FF FF FF FF FF | 02 00 00 00 00 01 | 08 06 |"
                                 "00 01 | 08 00 | 06 | 04 | 00 01 |"
                                 "02 00 00 00 00 01 | 00 00 00 00 |"
                                 "00 00 00 00 00 00 | C0 A8 00 0A")));
}

struct HolderCase {
    const char* name;
    const char* frame;
    bool holds;
};

// A frame names a holder when it is a well-formed ARP request or reply whose sender address is the
// asked one; its sender MAC is the holder. Bytes after the 42-byte ARP frame are ignored, while 41
// bytes, another operation, EtherType or protocol type are refused.
TEST(ArpFrames, HolderOfTheAskedAddress) {
    // Replies and requests of a host at 192.168.0.10 with MAC 00-1A-2B-3C-4D-5E.
    const HolderCase cases[] = {
        {"reply",
         "02 00 00 00 00 01 001A2B3C4D5E 0806 0001 0800 06 04 0002 001A2B3C4D5E C0A8000A 020000000001 "
         "00000000",
         true},
        {"its own request",
         "FFFFFFFFFFFF 001A2B3C4D5E 0806 0001 0800 06 04 0001 001A2B3C4D5E C0A8000A 000000000000 C0A80001",
         true},
        {"with Ethernet padding",
         "02 00 00 00 00 01 001A2B3C4D5E 0806 0001 0800 06 04 0002 001A2B3C4D5E C0A8000A 020000000001 "
         "00000000 "
         "000000000000000000000000000000000000",
         true},
        {"another address",
         "020000000001 001A2B3C4D5E 0806 0001 0800 06 04 0002 001A2B3C4D5E C0A8000B 020000000001 00000000",
         false},
        // Our own probe: the asked address is its target, not its sender.
        {"the probe",
         "FFFFFFFFFFFF 020000000001 0806 0001 0800 06 04 0001 020000000001 00000000 000000000000 C0A8000A",
         false},
        {"operation 3",
         "020000000001 001A2B3C4D5E 0806 0001 0800 06 04 0003 001A2B3C4D5E C0A8000A 020000000001 00000000",
         false},
        {"not ARP",
         "020000000001 001A2B3C4D5E 0800 0001 0800 06 04 0002 001A2B3C4D5E C0A8000A 020000000001 00000000",
         false},
        {"other protocol",
         "020000000001 001A2B3C4D5E 0806 0001 86DD 06 04 0002 001A2B3C4D5E C0A8000A 020000000001 00000000",
         false},
        {"41 bytes",
         "020000000001 001A2B3C4D5E 0806 0001 0800 06 04 0002 001A2B3C4D5E C0A8000A 020000000001 000000",
         false},
    };
    for (const HolderCase& c : cases) {
        const auto holder = ArpHolder(HexBytes(c.frame), kAsked);
        EXPECT_EQ(holder.has_value(), c.holds) << c.name;
        if (holder) {
            EXPECT_EQ(*holder, (MacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})) << c.name;
            // FormatMac writes the six bytes in upper-case hex joined by dashes.
            EXPECT_EQ(FormatMac(*holder), "00-1A-2B-3C-4D-5E");
        }
    }
}

}  // namespace
