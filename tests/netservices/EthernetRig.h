#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "netservices/TransferDeviceServices.h"
#include "sim/GatewaySim.h"
#include "support/EthernetFakes.h"
#include "support/EthernetProjects.h"
#include "support/FakeDeviceSearch.h"
#include "support/FakeNetwork.h"
#include "support/ScriptedPrompt.h"
#include "transfer/EthernetDownload.h"
#include "transfer/EthernetUpload.h"
#include "transfer/UdpTransferLink.h"

// The Ethernet transfers end to end on loopback: the real device query and transfer
// socket against the simulated gateway, the station rename over a recorded raw
// Ethernet, and the pauses recorded by a virtual clock (the query's time-out is shortened).
class EthernetRig : public testing::Test {
protected:
    static constexpr std::uint32_t TypeOf(int model) {
        return model == kModelTwoSubnets ? sim::kTypeTwoSubnets : sim::kTypeThreeSubnets;
    }

    void SetUp() override { StartGateway({}); }

    // A new gateway of this identity, and every recording afresh.
    void StartGateway(const sim::Identity& identity, sim::Options options = {}) {
        options.identity = identity;
        gateway = std::make_unique<sim::GatewaySim>(options);
        ASSERT_TRUE(gateway->Start());
        net.devicePort = gateway->Port();
        net.localPort = 0;  // parallel tests would fight over one fixed port
        // Time-outs a busy machine's gateway meets; only dropped replies wait them out.
        net.queryTimeout = std::chrono::milliseconds(300);
        net.dcpSetPause = std::chrono::milliseconds(0);
        timing.devicePort = gateway->Port();
        devices = std::make_unique<DeviceServices>(DeviceServices{search, raw, net});
        query = std::make_unique<TransferDeviceQuery>(net);
        prompt = std::make_unique<ScriptedPrompt>();
        rename = std::make_unique<TransferStationRename>(*devices, *prompt);
        transport = std::make_unique<UdpTransferTransport>(timing);
        clock = std::make_unique<LoggingClock>();
        view = std::make_unique<RecordingEthernetView>();
        services = std::make_unique<EthernetTransferServices>(EthernetTransferServices{
            *transport, *query, *rename, *clock, timing, TransferSettings{}, std::nullopt});
    }

    // The gateway, as Device Select found it.
    void Select(Project& project) {
        ethfix::SelectSimDevice(project, project.m_Device);
        project.m_Device.SelectedDevice = FoundGateway(1, ethfix::kSimIp);
    }

    EthernetDownload::Outcome Download(Project& project) {
        download = std::make_unique<EthernetDownload>(*services, *prompt, *view);
        return download->Download(project);
    }

    EthernetUploadResult Upload(const Project& open) {
        EthernetUpload upload(*services, *prompt, *view);
        return upload.Upload(open);
    }

    std::unique_ptr<sim::GatewaySim> gateway;
    NetTiming net;
    TransferTiming timing;
    FakeDeviceSearch search;
    RecordingEthernet raw;
    std::unique_ptr<DeviceServices> devices;
    std::unique_ptr<TransferDeviceQuery> query;
    std::unique_ptr<ScriptedPrompt> prompt;
    std::unique_ptr<TransferStationRename> rename;
    std::unique_ptr<UdpTransferTransport> transport;
    std::unique_ptr<LoggingClock> clock;
    std::unique_ptr<RecordingEthernetView> view;
    std::unique_ptr<EthernetTransferServices> services;
    std::unique_ptr<EthernetDownload> download;
};
