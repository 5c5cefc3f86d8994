/*
 * Checks, before a download, each in-use command of every Modbus Master slot. The data count must
 * be decimal digits and not negative. The mapping address must be hex digits and not negative. The
 * first failing command returns its code, message, slot and command index, and an empty result
 * means every command passed.
 */
#include "mapping/DownloadChecks.h"
#include "model/NumberText.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"
#include "platform/CodePage.h"
#include "res/MappingText.h"
#include "res/StringTable.h"
#include "res/TextFormat.h"

namespace {

// The message is filled with the slot number and the command's index value as shown text.
MappingResult Failure(MappingCode code, int messageId, int slot, int command, const INSTRUCTION& cmd) {
    MappingResult r;
    r.code = code;
    r.messageId = messageId;
    r.message = FormatText(LoadString(messageId), {FormatDecimal(slot), ShownText(cmd.m_strIndexValue)});
    r.slot = slot;
    r.command = command;
    return r;
}

}  // namespace

MappingResult CheckCommandParams(const Project& project) {
    for (int s = 0; s <= project.m_State.LastSlot(); ++s) {
        const CONFIG& c = project.m_Config[s];
        if (!IsModbusMaster(c)) continue;
        for (int i = 0; i < c.CommandsInUse(); ++i) {
            const INSTRUCTION& cmd = c.m_command[i];
            // "-1" would otherwise pass every check and be sent to the gateway as a count.
            const std::string& count = cmd.m_strDataCount;
            if (count.empty())
                return Failure(MappingCode::DataCountEmpty, MappingText::DownloadDataCountNull, s, i, cmd);
            // An empty count and a malformed count share one message and differ only in the result
            // code; the address checks below do the same.
            if (!HasDecimalDigits(count) || ParseDecimal(count) < 0)
                return Failure(MappingCode::DataCountInvalid, MappingText::DownloadDataCountNull, s, i, cmd);
            const std::string& address = cmd.m_strMappingAddress;
            if (address.empty())
                return Failure(MappingCode::MappingAddressEmpty, MappingText::DownloadMappingAddressNull, s,
                               i, cmd);
            if (!HasHexDigits(address) || ParseHex(address) < 0)
                return Failure(MappingCode::MappingAddressInvalid, MappingText::DownloadMappingAddressNull, s,
                               i, cmd);
        }
    }
    return {};
}
