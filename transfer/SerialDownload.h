#pragma once

#include "model/Project.h"
#include "platform/MillisecondClock.h"
#include "platform/SerialLine.h"
#include "platform/UserPrompt.h"
#include "transfer/SerialReplyParser.h"
#include "transfer/SerialTransferView.h"
#include "transfer/TransferSettings.h"
#include "transfer/TransferTiming.h"

// The serial download: asks the gateway for its type and, when it is the type of
// the project's bus, writes every subnet slot (0 to 3) in order: the subnet frame
// (17 bytes, or 26 on bus type 3 or with extended subnet parameters), for Modbus
// Master the command erase and one frame per command; then the general commands
// of the User Config subnets that poll. Every frame must be acknowledged; the
// first that is not ends the download with its message. Completion is reported
// only after every frame was confirmed.
class SerialDownload {
public:
    SerialDownload(SerialLine& line, MillisecondClock& clock, const TransferTiming& timing,
                   const TransferSettings& settings, UserPrompt& prompt, SerialTransferView& view);

    // Runs from the first step. The general commands sent keep their rebuilt
    // frame bytes in `project`. True when the download completed.
    bool Run(Project& project);

private:
    bool CheckNodes(const Project& project);
    bool ReadGatewayType(const Project& project);
    void ShowSteps(std::uint8_t gatewayType);
    bool SendSubnets(Project& project);
    bool SendGeneralCommands(Project& project);
    // One frame and its acknowledgement; a failure shows "Subnet", the slot's number and the text.
    bool Send(ByteView frame, std::uint8_t expected, int slot, int timeoutText, int failedText);
    void Fail(int id, const std::string& text);

    SerialLine& m_line;
    MillisecondClock& m_clock;
    const TransferTiming& m_timing;
    const TransferSettings& m_settings;
    UserPrompt& m_prompt;
    SerialTransferView& m_view;
    DownloadReplyData m_reply;
};
