#pragma once

#include <cstdint>

// Gateway families (bus types); this program creates only PROFINET projects, the
// others come from the project files of sibling products.
inline constexpr std::int32_t kBusTypeDeviceNet = 0;
inline constexpr std::int32_t kBusTypeProfibus = 1;
inline constexpr std::int32_t kBusTypeProfinet = 2;
inline constexpr std::int32_t kBusTypeProfibusAdaptive = 3;  // Profibus with rotary-switch address
inline constexpr std::int32_t kBusTypeEthernet = 4;
inline constexpr std::int32_t kModelThreeSubnets = 0;  // QR850-XT-3SP
inline constexpr std::int32_t kModelTwoSubnets = 1;    // QR850-XT-SP

// Values that several subsystems share about the open project.
struct ProjectState {
    std::int32_t BusType = 0;
    std::int32_t GatewayModel = kModelThreeSubnets;
    // Two-subnet model: the slot of the RS-232 subnet (1 or 2); 2 also writes the file's layout marker.
    std::int32_t PortLayout = 0;
    std::int32_t SubnetCountMode = 0;
    bool DataFilterMode = false;
    bool ExtendedSubnetParams = false;
    bool ConfigModified = false;
    bool ProjectLoaded = false;
    std::int32_t LoadedConfigVersion = 0;
    // Command mapping addresses are module I/Q addresses rather than buffer addresses.
    bool PlcAddressMode = false;
    // The conflict dialog showed a conflict since it was last opened; the serial download asks about it.
    bool ConflictFound = false;

    // Last slot that belongs to the current gateway model (3 or 2).
    int LastSlot() const { return GatewayModel == kModelTwoSubnets ? 2 : 3; }

    bool operator==(const ProjectState&) const = default;
};
