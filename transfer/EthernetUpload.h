#pragma once

#include <memory>

#include "model/Project.h"
#include "transfer/EthernetDownload.h"
#include "transfer/ParameterBlock.h"
#include "transfer/UploadTables.h"

// What one Ethernet upload read. The project is built from it only when it is complete.
struct EthernetUploadResult {
    bool completed = false;
    // The device's answer to the query: its model and layout, and the device state with
    // its firmware (which the caller keeps whatever the outcome).
    ProjectState state;
    DeviceState device;
    FirmwareVersion firmware;
    ParameterBlock parameters;
    std::unique_ptr<UploadTables> tables = std::make_unique<UploadTables>();
};

// The "Upload Config" dialog without its window: the device query (whose reply gives
// the model and layout), the PLC question, the rename of a station a PLC holds, the
// upload, and the restoration of the station name. It only reads: the open project is
// untouched, and a new one is built from a complete result by BuildEthernetUploadedProject.
class EthernetUpload {
public:
    EthernetUpload(EthernetTransferServices& services, UserPrompt& prompt, EthernetTransferView& view);

    EthernetUploadResult Upload(const Project& open);

private:
    bool Exchange(EthernetUploadResult& result);

    EthernetTransferServices& m_services;
    UserPrompt& m_prompt;
    EthernetTransferView& m_view;
};

// The uploaded project over `fresh` (a project as File > New leaves it, without asking
// for the model): the device's model and layout, the Ethernet side and the modules,
// every subnet read, the demotion parameters and the general commands, with the byte
// counts recomputed.
Project BuildEthernetUploadedProject(const EthernetUploadResult& result, Project fresh);
