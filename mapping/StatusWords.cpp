/*
 * Works out the input bytes the subnets' status words take, per subnet and summed. The size comes
 * from each subnet's protocol and its status word setting. A receive-only User Config subnet
 * reports its mapping length as its block instead.
 */
#include "mapping/StatusWords.h"

#include <algorithm>
#include <limits>

#include "model/NumberText.h"
#include "model/Project.h"
#include "model/SubnetProtocol.h"

namespace {

int BitsInWords(int commands) {
    // Rounds commands up to whole 16-bit words and returns bytes. 17 commands give (17+15)/16 = 2
    // words, so 4 bytes; 0 commands give 0.
    return (commands + 15) / 16 * 2;
}

int IfEnabled(const std::string& statusWord, int bytes) {
    return statusWord == ValueText::Enable ? bytes : 0;
}

}  // namespace

int StatusWordBytesOfSubnet(const CONFIG& c) {
    // The count is clamped to the table so a damaged record cannot inflate the area.
    const int commands = c.CommandsInUse();
    // Any protocol not tested here takes no status words.
    if (c.m_strProtocol == ValueText::ModbusMaster)
        return IfEnabled(c.m_master.m_strStatusWord, BitsInWords(commands));
    if (c.m_strProtocol == ValueText::UserConfig)
        return IfEnabled(c.m_user.m_strStatusWord, BitsInWords(commands));
    if (c.m_strProtocol == ValueText::ModbusSlave) return IfEnabled(c.m_slave.m_strStatusWord, 2);
    if (c.m_strProtocol == ValueText::CustomProtocol) return IfEnabled(c.m_custom.m_strStatusWord, 2);
    return 0;
}

int GetStatusWordBytes(const Project& project) {
    int total = 0;
    // Subnets are numbered from 1 to LastSlot, so m_Config[0] is not read.
    for (int s = 1; s <= project.m_State.LastSlot(); ++s)
        total += StatusWordBytesOfSubnet(project.m_Config[s]);
    return total;
}

StatusBlockSizes GetStatusWordAreaSize(const Project& project) {
    StatusBlockSizes sizes;
    for (int s = 1; s <= project.m_State.LastSlot(); ++s) {
        const CONFIG& c = project.m_Config[s];
        // Subnet s is stored at index s-1 of the per-subnet arrays.
        auto& size = sizes.blockSize[s - 1];
        size = StatusWordBytesOfSubnet(c);
        if (IsUserConfigReceiveOnly(c)) {
            sizes.receiveOnly[s - 1] = true;
            constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
            constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
            // ParseDecimal's 64-bit result is clamped into the int32 range before the cast, so an
            // oversized length text cannot wrap around.
            size = static_cast<std::int32_t>(std::clamp(ParseDecimal(c.m_user.m_strMapLength), kMin, kMax));
        }
    }
    return sizes;
}
