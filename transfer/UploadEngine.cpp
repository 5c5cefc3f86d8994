/*
 * Drives the upload's requests through GatewayExchange and leaves the results in the caller's
 * UploadTables. ReadParameters reads the parameter block on its own. ReadSubnets reads the gateway
 * type; for a PROFINET gateway it then reads each subnet, and the stored protocol byte decides
 * whether Modbus command pages or general commands follow; last come the demotion parameters. Each
 * reply is taken through a filter that both checks and stores it, and Plan announces each group of
 * requests first. Failures return false through Fail.
 */
#include "transfer/UploadEngine.h"

#include <algorithm>
#include <set>

#include "res/NetText.h"
#include "res/TransferText.h"
#include "transfer/ConfigPacket.h"
#include "transfer/DemotionPackets.h"
#include "transfer/DeviceFrame.h"
#include "transfer/ReplyParser.h"
#include "transfer/RequestFrames.h"
#include "transfer/UploadBatch.h"

namespace {

// Gateway type codes accepted by ReadSubnets; any code outside 1..5 is refused.
constexpr std::uint8_t kLowestGatewayType = 1;
constexpr std::uint8_t kHighestGatewayType = 5;

// Only these two User Config modes have general commands to read; receive-only mode reads none.
bool ReadsGeneralCommands(std::uint8_t protocolCode) {
    return protocolCode == kProtocolUserPoll || protocolCode == kProtocolUserTransmission;
}

}  // namespace

// Slots must be a permutation of 1..M for M entries. With three entries, 2,3,1 passes; 1,1,2 fails
// on the duplicate; 1,2,4 fails because 4 > 3. No entries at all passes.
bool ModuleSlotsFit(const ParameterBlock& block) {
    std::set<std::uint32_t> slots;
    for (const ModuleEntry& entry : block.modules)
        if (entry.slot < 1 || entry.slot > block.modules.size() || !slots.insert(entry.slot).second)
            return false;
    return true;
}

UploadEngine::UploadEngine(GatewayExchange& exchange, UserPrompt& prompt)
    : m_exchange(exchange), m_prompt(prompt) {}

// Text id 0 shows nothing. The result is always false, so callers can return it directly.
bool UploadEngine::Fail(int textId) {
    if (textId != 0) m_prompt.Message(textId);
    return false;
}

std::optional<ParameterBlock> UploadEngine::ReadParameters() {
    const ByteVector request = BuildParameterUploadRequest();
    // A missing reply, a block that does not decode, or misfitting module slots each use up one
    // try. Only a failed send stops early.
    for (int attempt = 0; attempt < kParameterTries; ++attempt) {
        const auto result = m_exchange.Request(request, kParameterReplyLimit);
        // A request that cannot be sent ends the upload without a message of its own.
        if (!result.sent) return std::nullopt;
        if (!result.reply) continue;
        auto block = ParameterBlock::Decode(*result.reply, PKT_CONFIG_READ);
        if (block && ModuleSlotsFit(*block)) return block;
    }
    Fail(TransferText::ReadConfigurationFailed);
    return std::nullopt;
}

UploadEngine::Reply UploadEngine::Read(ByteView frame, std::uint8_t expected, int slot, int index,
                                       UploadTables& tables) {
    const ByteVector packet = BuildSingleFramePacket(PKT_CONFIG_READ, frame);
    // The UDP path always reads the normal 13-byte subnet record.
    const ReplyQuery asked{slot, index, SubnetFrameForm::Normal};
    // Only the frame that answers this request is taken (and stored as it is taken).
    const auto result = m_exchange.Request(packet, SingleFrameReplyLimit(frame[0]), [&](ByteView reply) {
        return reply.size() > kReplyFrameOffset && reply[kReplyFrameOffset] == expected &&
               ParseReplyFrame(reply, asked, tables) == expected;
    });
    if (!result.sent) return Reply::NotSent;
    return result.reply ? Reply::Ok : Reply::Wrong;
}

bool UploadEngine::ReadSubnets(int lastSlot, FirmwareVersion firmware, UploadTables& tables) {
    using namespace TransferText;
    // One type request, one subnet read per slot, and one demotion query per slot when the
    // firmware has them. lastSlot 4 gives 9 with demotion and 5 without.
    m_exchange.Plan(1 + lastSlot + (firmware.DemotionParams() ? lastSlot : 0));
    switch (Read(BuildHeaderFrames().TypeRequestFrame, FN_READ_GATEWAY_TYPE, 0, 0, tables)) {
        case Reply::NotSent:
            return Fail(NetText::SendFailure);
        case Reply::Wrong:
            return Fail(GatewayTypeFailed);
        case Reply::Ok:
            break;
    }
    // The type becomes the new project's bus type: only the five known ones.
    const std::uint8_t type = tables.GatewayTypeInfo[0];
    if (type < kLowestGatewayType || type > kHighestGatewayType) return Fail(GatewayTypeFailed);
    // Only a PROFINET gateway has its subnets read; other types go straight to the demotion step.
    if (type == GATEWAY_TYPE_PROFINET)
        for (int slot = 1; slot <= lastSlot; ++slot)
            if (!ReadSubnet(slot, firmware, tables)) return false;
    // Demotion is queried for slots 1..lastSlot whenever the firmware has it, even when no subnet
    // was read.
    return !firmware.DemotionParams() || ReadDemotion(lastSlot, tables);
}

bool UploadEngine::ReadSubnet(int slot, FirmwareVersion firmware, UploadTables& tables) {
    using namespace TransferText;
    switch (Read(BuildSubnetReadRequest(slot), FN_READ_SUBNET, slot, 0, tables)) {
        case Reply::NotSent:
            return Fail(SubnetSendFailure);
        case Reply::Wrong:
            return Fail(SubnetReadFailed);
        case Reply::Ok:
            break;
    }
    // Byte 0 of the record that Read's filter stored is the protocol, and it decides what is read
    // next.
    const std::uint8_t protocol = tables.UploadSubnetRecords[slot][0];
    if (protocol == kProtocolMaster) {
        m_exchange.Plan(1);
        switch (Read(BuildCommandCountRequest(slot), FN_READ_COMMAND_COUNT, slot, 0, tables)) {
            case Reply::NotSent:
                return Fail(NetText::SendFailure);
            case Reply::Wrong:
                return Fail(ModbusCommandCountFailed);
            case Reply::Ok:
                break;
        }
        // The stored command count decides how many pages are asked for.
        const int pages = CommandPageCount(tables.UploadCommandCounts[slot]);
        m_exchange.Plan(pages);
        // A page that does not come ends the upload without a message of its own.
        for (int page = 0; page < pages; ++page)
            if (Read(BuildCommandPageRequest(slot, page), FN_READ_COMMAND_PAGE, slot, page, tables) !=
                Reply::Ok)
                return false;
        return true;
    }
    // Modbus Slave, Custom and receive-only subnets need nothing beyond their record.
    if (ReadsGeneralCommands(protocol)) return ReadGeneralCommands(slot, firmware, tables);
    return true;
}

bool UploadEngine::ReadGeneralCommands(int slot, FirmwareVersion firmware, UploadTables& tables) {
    using namespace TransferText;
    m_exchange.Plan(1);
    const Reply counted =
        Read(BuildUserCommandCountRequest(slot), FN_READ_USER_COMMAND_COUNT, slot, 0, tables);
    // A failed send ends here without a message, unlike the batch path below, which shows
    // SendFailure.
    if (counted == Reply::NotSent) return false;
    if (counted == Reply::Wrong) return Fail(EthernetUploadFailed);
    // Clamped to 0..kMaxGeneralCommands, the size of the staging table; a count of 0 sends no
    // requests.
    const int count = std::clamp(tables.UploadGeneralCounts[slot], 0, kMaxGeneralCommands);

    if (!firmware.Batches()) {
        m_exchange.Plan(count);
        for (int i = 0; i < count; ++i) {
            const Reply got =
                Read(BuildUserCommandReadRequest(slot, i), FN_READ_USER_COMMAND, slot, i, tables);
            if (got == Reply::NotSent) return false;
            if (got == Reply::Wrong) return Fail(EthernetUploadFailed);
        }
        return true;
    }
    // Batches round up: 19 commands give 3 batches, starting at 0, 8 and 16, with 8, 8 and 3
    // requests.
    m_exchange.Plan((count + kUploadBatchMax - 1) / kUploadBatchMax);
    for (int first = 0; first < count; first += kUploadBatchMax) {
        const int n = std::min(kUploadBatchMax, count - first);
        const ByteVector batch = BuildUploadBatch(slot, first, n);
        // ParseUploadBatchReply is the filter, so the frames are stored as soon as the matching
        // answer is taken.
        const auto result = m_exchange.Request(batch, kUploadBatchReplyLimit, [&](ByteView reply) {
            return ParseUploadBatchReply(reply, slot, first, n, tables);
        });
        if (!result.sent) return Fail(NetText::SendFailure);
        if (!result.reply) return Fail(EthernetUploadFailed);
    }
    return true;
}

// One query per slot whatever its protocol; ApplyUploadedDemotion uses only Modbus Master slots.
bool UploadEngine::ReadDemotion(int lastSlot, UploadTables& tables) {
    using namespace TransferText;
    for (int slot = 1; slot <= lastSlot; ++slot) {
        const ByteVector query = BuildDemotionQuery(slot);
        const ReplyQuery asked{slot, 0, SubnetFrameForm::Normal};
        const auto result = m_exchange.Request(query, kDemotionAnswerSize, [&](ByteView reply) {
            // Both parsers must accept the answer, and the second must report FN_READ_DEMOTION.
            return ParseDemotionAnswer(reply, slot) &&
                   ParseReplyFrame(reply, asked, tables) == FN_READ_DEMOTION;
        });
        if (!result.sent) return Fail(NetText::SendFailure);
        if (!result.reply) return Fail(DemotionReadFailed);
    }
    return true;
}
