/*
 * Runs a serial upload as a fixed sequence of request-reply exchanges: the gateway type first,
 * then each subnet slot's parameters with the Modbus Master command count and pages. Last come the
 * general commands of slots whose read record shows a User Config poll or transmission code. Every
 * exchange goes through Exchange, which sends over the serial line, waits by the given timing and
 * parses the reply into the result's tables, checking the function code. The first failure shows a
 * message through Fail, which also updates the view's status, and ends the run with completed left
 * false.
 */
#include "transfer/SerialUpload.h"

#include "model/NumberText.h"
#include "res/StringTable.h"
#include "res/TransferText.h"
#include "transfer/DeviceFrame.h"
#include "transfer/ReplyParser.h"
#include "transfer/RequestFrames.h"
#include "transfer/SerialExchange.h"
#include "transfer/UploadedConfig.h"

namespace {

constexpr std::uint8_t kLowestGatewayType = 1;
constexpr std::uint8_t kHighestGatewayType = 5;
// The general-command failures of subnets 1, 2 and 3.
constexpr int kGeneralCountFailed[3] = {TransferText::Subnet1GeneralCountFailed,
                                        TransferText::Subnet2GeneralCountFailed,
                                        TransferText::Subnet3GeneralCountFailed};
constexpr int kGeneralFrameFailed[3] = {TransferText::Subnet1GeneralFrameFailed,
                                        TransferText::Subnet2GeneralFrameFailed,
                                        TransferText::Subnet3GeneralFrameFailed};

// "Reading subnet", the subnet's number (slot + 1), then the pieces.
std::string ReadingSubnet(int slot, std::initializer_list<std::string> pieces) {
    // Slot 0 prints as subnet 1.
    std::string text = LoadString(TransferText::ReadingSubnet) + FormatDecimal(slot + 1);
    for (const std::string& piece : pieces) text += piece;
    return text;
}

bool ReadsGeneralCommands(const SubnetRecord& record) {
    // Byte 0 of a read subnet record is its protocol code; only User Config in poll or
    // transmission mode has general commands to read.
    return record[0] == kProtocolUserPoll || record[0] == kProtocolUserTransmission;
}

}  // namespace

SerialUpload::SerialUpload(SerialLine& line, MillisecondClock& clock, const TransferTiming& timing,
                           UserPrompt& prompt, SerialTransferView& view)
    : m_line(line), m_clock(clock), m_timing(timing), m_prompt(prompt), m_view(view) {}

SerialUploadResult SerialUpload::Run(const ProjectState& state) {
    SerialUploadResult result;
    // The form is chosen from the open project, not the gateway, and is kept in the result so
    // BuildUploadedProject decodes the records in the form they were read.
    result.form = SubnetFormFor(state);
    UploadTables& tables = result.tables;

    m_view.SetStatus(0, LoadString(TransferText::Uploading));
    m_view.SetStatus(1, LoadString(TransferText::PleaseWait));
    // Markers stay hidden until the gateway type is accepted.
    m_view.ShowMarkers(false);

    if (!ReadGatewayType(tables)) return result;
    const std::uint8_t type = tables.GatewayTypeInfo[0];
    // A PROFINET gateway is read whatever the project's bus type. Any other type must match the
    // project's bus type; a mismatch skips the reading yet still returns completed, with only the
    // gateway type read.
    if (type == GATEWAY_TYPE_PROFINET || type == GatewayTypeOf(state.BusType)) {
        m_view.ShowMarkers(true);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!ReadSubnet(slot, result.form, tables)) return result;
            m_view.MarkSubnetDone(slot);
        }
        // General commands are read only after every slot's record is in, since the record decides
        // which slots have any.
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (ReadsGeneralCommands(tables.UploadSubnetRecords[slot]) && !ReadGeneralCommands(slot, tables))
                return result;
    }
    result.completed = true;
    return result;
}

bool SerialUpload::ReadGatewayType(UploadTables& tables) {
    const Outcome outcome = Exchange(BuildHeaderFrames().TypeRequestFrame, m_timing.serialUploadType,
                                     kSerialReplyBuffer, FN_READ_GATEWAY_TYPE, 0, 0, {}, tables);
    if (outcome == Outcome::TimedOut) {
        Fail(TransferText::UploadTypeTimeout, LoadString(TransferText::UploadTypeTimeout));
        return false;
    }
    // The type becomes the new project's bus type: only the five known ones.
    const std::uint8_t type = tables.GatewayTypeInfo[0];
    // A wrong reply code and an out-of-range type both give the same error text.
    if (outcome == Outcome::Failed || type < kLowestGatewayType || type > kHighestGatewayType) {
        Fail(TransferText::UploadError, LoadString(TransferText::UploadError));
        return false;
    }
    return true;
}

bool SerialUpload::ReadSubnet(int slot, SubnetFrameForm form, UploadTables& tables) {
    Outcome outcome = Exchange(BuildSubnetReadRequest(slot), m_timing.serialSubnet, kSerialReplyBuffer,
                               FN_READ_SUBNET, slot, 0, form, tables);
    if (outcome == Outcome::TimedOut) {
        Fail(TransferText::SubnetTimeout, LoadString(TransferText::SubnetTimeout));
        return false;
    }
    if (outcome == Outcome::Failed) {
        Fail(TransferText::SubnetFailed, ReadingSubnet(slot, {LoadString(TransferText::SubnetFailed)}), true);
        return false;
    }
    // Only a Modbus Master subnet has commands to read; other protocols finish the slot after its
    // record.
    if (tables.UploadSubnetRecords[slot][0] != kProtocolMaster) return true;

    outcome = Exchange(BuildCommandCountRequest(slot), m_timing.serialCommandCount, kSerialReplyBuffer,
                       FN_READ_COMMAND_COUNT, slot, 0, form, tables);
    if (outcome == Outcome::TimedOut) {
        Fail(TransferText::CommandCountTimeout, LoadString(TransferText::CommandCountTimeout));
        return false;
    }
    if (outcome == Outcome::Failed) {
        Fail(TransferText::CommandCountFailed,
             ReadingSubnet(slot, {LoadString(TransferText::CommandCountFailed)}), true);
        return false;
    }
    // The page count comes from the command count that the previous reply stored for this slot;
    // zero pages skips the loop.
    const int pages = CommandPageCount(tables.UploadCommandCounts[slot]);
    for (int page = 0; page < pages; ++page) {
        outcome = Exchange(BuildCommandPageRequest(slot, page), m_timing.serialCommandPage, kSerialPageBuffer,
                           FN_READ_COMMAND_PAGE, slot, page, form, tables);
        if (outcome == Outcome::TimedOut) {
            Fail(TransferText::CommandPageTimeout, LoadString(TransferText::CommandPageTimeout));
            return false;
        }
        if (outcome == Outcome::Failed) {
            Fail(TransferText::PageFailed,
                 ReadingSubnet(slot, {LoadString(TransferText::CommandList), FormatDecimal(page),
                                      LoadString(TransferText::PageFailed)}),
                 true);
            return false;
        }
    }
    return true;
}

bool SerialUpload::ReadGeneralCommands(int slot, UploadTables& tables) {
    // Subnets 1 to 3 have texts of their own; slot 0 gets the general upload error.
    auto fail = [&](const int(&ids)[3]) {
        // Returns false so each call site can end the method with it.
        const int id = slot == 0 ? TransferText::UploadError : ids[slot - 1];
        Fail(id, LoadString(id));
        return false;
    };
    // No time-out text here: a missing reply fails the reply check.
    if (Exchange(BuildUserCommandCountRequest(slot), m_timing.serialGeneralCount, kSerialGeneralBuffer,
                 FN_READ_USER_COMMAND_COUNT, slot, 0, {}, tables) != Outcome::Ok)
        return fail(kGeneralCountFailed);
    // The count read by the previous exchange bounds this loop; each frame is requested by its own
    // index i.
    for (int i = 0; i < tables.UploadGeneralCounts[slot]; ++i)
        if (Exchange(BuildUserCommandReadRequest(slot, i), m_timing.serialGeneralFrame, kSerialGeneralBuffer,
                     FN_READ_USER_COMMAND, slot, i, {}, tables) != Outcome::Ok)
            return fail(kGeneralFrameFailed);
    return true;
}

SerialUpload::Outcome SerialUpload::Exchange(ByteView request, const SerialExchangeTiming& timing,
                                             std::size_t capacity, std::uint8_t expected, int slot, int index,
                                             SubnetFrameForm form, UploadTables& tables) {
    const SerialReply reply = RunSerialExchange(m_line, m_clock, request, timing, capacity);
    // A time-out is returned without parsing; a reply that fails parsing or carries another code
    // becomes Failed.
    if (reply.timedOut) return Outcome::TimedOut;
    const ReplyQuery asked{slot, index, form};
    return ParseDeviceFrame(reply.bytes, asked, tables) == expected ? Outcome::Ok : Outcome::Failed;
}

void SerialUpload::Fail(int id, const std::string& text, bool subnetFailure) {
    m_prompt.Ask(id, text, PromptButtons::Ok);
    m_view.SetStatus(0, {});
    m_view.SetStatus(1, LoadString(TransferText::UploadFailed));
    // Hiding the markers also removes the icons of slots already marked done.
    if (subnetFailure) m_view.ShowMarkers(false);
}

Project BuildUploadedProject(const SerialUploadResult& result, Project fresh) {
    // Applies the tables to the fresh project in the form they were read, then the general
    // commands.
    ApplyUploadedConfig(result.tables, result.form, fresh);
    // The serial line carries no option nibbles.
    ApplyUploadedGeneralCommands(result.tables, false, fresh);
    return fresh;
}
