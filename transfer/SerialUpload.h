#pragma once

#include "model/Project.h"
#include "platform/MillisecondClock.h"
#include "platform/SerialLine.h"
#include "platform/UserPrompt.h"
#include "transfer/SerialTransferView.h"
#include "transfer/SubnetFrame.h"
#include "transfer/TransferTiming.h"
#include "transfer/UploadTables.h"

// What one serial upload read; the project is built from it only when complete.
struct SerialUploadResult {
    bool completed = false;
    UploadTables tables;
    SubnetFrameForm form = SubnetFrameForm::Normal;
};

// The serial upload: asks the gateway for its type and reads the configuration of
// a PROFINET gateway, or of a gateway of the open project's own type (the one the
// serial download writes to): every subnet slot's parameters, the Modbus Master
// commands page by page, then the general commands of the User Config subnets
// that poll. It only reads; the open project is untouched whatever happens.
class SerialUpload {
public:
    SerialUpload(SerialLine& line, MillisecondClock& clock, const TransferTiming& timing, UserPrompt& prompt,
                 SerialTransferView& view);

    // `state` is the open project's: its bus type and extended-parameter flag say
    // which gateway type is also read and in which form.
    SerialUploadResult Run(const ProjectState& state);

private:
    bool ReadGatewayType(UploadTables& tables);
    bool ReadSubnet(int slot, SubnetFrameForm form, UploadTables& tables);
    bool ReadGeneralCommands(int slot, UploadTables& tables);
    // Sends a request and checks that its reply answers it (the subnet `slot`, and the
    // general command or page `index`); the reply's data goes into `tables`.
    enum class Outcome { Ok, TimedOut, Failed };
    Outcome Exchange(ByteView request, const SerialExchangeTiming& timing, std::size_t capacity,
                     std::uint8_t expected, int slot, int index, SubnetFrameForm form, UploadTables& tables);
    void Fail(int id, const std::string& text, bool subnetFailure = false);

    SerialLine& m_line;
    MillisecondClock& m_clock;
    const TransferTiming& m_timing;
    UserPrompt& m_prompt;
    SerialTransferView& m_view;
};

// The new project of a completed upload, built over `fresh` (a project reset as
// File > New leaves it): the decoded configuration, and in every slot with general
// commands those commands (numbers 101, 102, ... of slave "1") under one node "1"
// named "Node-1".
Project BuildUploadedProject(const SerialUploadResult& result, Project fresh);
