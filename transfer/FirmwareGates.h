#pragma once

#include <cstdint>

#include "model/ProjectState.h"

// What a gateway's firmware version allows, as its device query reported it.
struct FirmwareVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;

    bool AtLeast(std::int32_t wantMajor, std::int32_t wantMinor) const {
        return major > wantMajor || (major == wantMajor && minor >= wantMinor);
    }

    // Batches in both directions (older firmware takes and gives one frame at a time).
    bool Batches() const { return AtLeast(1, 1); }
    // The general commands' settings travel in the high nibbles of their frames.
    bool OptionNibbles() const { return AtLeast(1, 3); }
    bool DemotionParams() const { return AtLeast(1, 4); }
    // The three-subnet model takes 7 data bits from 1.5 on.
    bool DataBits7(std::int32_t gatewayModel) const {
        return gatewayModel != kModelThreeSubnets || !(major == 1 && minor < 5);
    }
    // The two-subnet model's RS-232 line is subnet 2 from firmware 2.0, subnet 1 before.
    std::int32_t PortLayout() const { return major >= 2 ? 2 : 1; }

    bool operator==(const FirmwareVersion&) const = default;
};
