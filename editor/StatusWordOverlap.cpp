/*
 * Finds the first subnet command whose input mapping starts inside the channel status words and
 * turns it into a message naming the subnet, node and command index. Slots are checked in order,
 * and within a slot the commands in use are checked in order. The search stops at the first hit.
 * CheckStatusWordOverlap takes the status word size from the project and shows the message through
 * the prompt.
 */
#include "editor/StatusWordOverlap.h"

#include "mapping/StatusWords.h"
#include "model/NumberText.h"
#include "model/SubnetProtocol.h"
#include "model/UserFrameRecord.h"
#include "platform/CodePage.h"
#include "res/MappingText.h"
#include "res/StringTable.h"

namespace {

constexpr int kOutOfRangeId = MappingText::MappingOutOfRange;

// Only Modbus Master and User Config subnets are checked; commands of any other protocol never
// report.
bool MapsIntoStatusWords(const CONFIG& config, const INSTRUCTION& command, int end) {
    if (IsModbusMaster(config)) {
        const std::string& mapping = command.m_strMappingAddress;
        // An empty or NotFilled mapping counts as unmapped. Otherwise the text is read as hex:
        // with end 8, "6" gives 6 and reports, while "A" gives 10 and does not.
        return !mapping.empty() && mapping != NotFilled && ParseHex(mapping) < end;
    }
    if (IsUserConfig(config)) {
        // The record reads a local copy of the frame bytes rather than the const command's own
        // bytes.
        FrameBytes frame = command.m_byFrame;
        const UserFrameRecord record(frame);
        // Only the response side counts, and only when its unit is bytes or bits.
        const auto unit = record.DataUnit(UserFrame::Response);
        return (unit == UserFrame::Bytes || unit == UserFrame::Bits) &&
               record.MapAddress(UserFrame::Response) < end;
    }
    return false;
}

}  // namespace

std::optional<std::string> StatusWordOverlapMessage(const Project& project, int statusWordEnd) {
    // Slot 0 is skipped; slots run from 1 to LastSlot, so the lowest slot and then the lowest
    // command index decide which overlap is reported.
    for (int slot = 1; slot <= project.m_State.LastSlot(); ++slot) {
        const CONFIG& config = project.m_Config[slot];
        for (int i = 0; i < config.CommandsInUse(); ++i) {
            const INSTRUCTION& command = config.m_command[i];
            if (MapsIntoStatusWords(config, command, statusWordEnd))
                return "Subnet" + FormatDecimal(slot) + "Node" + ShownText(command.m_strSlaveAddress) +
                       "Command index" + ShownText(command.m_strIndexValue) + LoadString(kOutOfRangeId);
        }
    }
    return std::nullopt;
}

void CheckStatusWordOverlap(const Project& project, UserPrompt& prompt) {
    if (auto message = StatusWordOverlapMessage(project, GetStatusWordBytes(project)))
        prompt.MessageText(*message);
}
