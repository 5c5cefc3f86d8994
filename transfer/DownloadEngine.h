#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/Project.h"
#include "platform/UserPrompt.h"
#include "transfer/ByteOrder.h"
#include "transfer/FirmwareGates.h"
#include "transfer/GatewayExchange.h"
#include "transfer/TransferSettings.h"
#include "transfer/UploadTables.h"

// What the configuration part of a download sends, decided before the first packet:
// frame by frame (firmware before 1.1) or in batches, and the demotion parameters
// from firmware 1.4 on. Building it rebuilds the stored frame records of the general
// commands (bytes 0..3 and the sum), as sending them always has.
struct DownloadPlan {
    struct Frame {
        ByteVector frame;
        std::uint8_t expected = 0;  // function code of the acknowledgement
        int failureText = 0;        // shown when it is not acknowledged; 0: none
        int slot = 0;
    };

    bool batched = false;
    std::vector<Frame> frames;         // frame by frame, in order
    std::vector<ByteVector> batches;   // batched: the packets, in order
    std::vector<ByteVector> demotion;  // one DemotionRequest per subnet, or none

    // Exchanges of the plan, for the gauge.
    int Exchanges() const;
};

DownloadPlan PlanConfiguration(Project& project, FirmwareVersion firmware, const TransferSettings& settings);

// The download's exchanges with the gateway: the parameter packet (Ethernet and
// PROFINET settings), then the subnets' configuration as planned, and the pause that
// lets the gateway store it. Each failure shows its message and ends the engine; the
// result says whether every exchange was confirmed.
class DownloadEngine {
public:
    DownloadEngine(GatewayExchange& exchange, UserPrompt& prompt);

    // Node addresses of the model's subnets (and of slot 0) are filled in; else
    // "Node address motian!". Runs before anything is sent.
    static bool CheckNodes(const Project& project, UserPrompt& prompt);

    // The parameter packet, up to three tries; "Write failure!" when none is confirmed.
    bool SendParameters(ByteView packet);
    // Modes 1 and 2, the demotion parameters, the final pause.
    bool SendConfiguration(const DownloadPlan& plan);

private:
    bool SendFrames(const DownloadPlan& plan);
    bool SendBatches(const DownloadPlan& plan);
    bool SendDemotionParams(const DownloadPlan& plan);
    bool Fail(int textId);

    GatewayExchange& m_exchange;
    UserPrompt& m_prompt;
    // Where acknowledgements are parsed into; a download reads nothing from them.
    std::unique_ptr<UploadTables> m_scratch;
};

inline constexpr int kMaxNodesOnTwoSubnets = 4;
