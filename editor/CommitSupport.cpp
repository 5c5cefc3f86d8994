#include "editor/CommitSupport.h"

#include <algorithm>

#include "editor/EditValues.h"
#include "model/NumberText.h"

namespace {
constexpr std::int64_t kNumberBound = std::int64_t{1} << 40;
}

std::int64_t DecimalValue(const std::string& text) {
    return std::clamp(ParseDecimal(text), -kNumberBound, kNumberBound);
}

std::int64_t HexValue(const std::string& text) {
    return std::clamp(ParseHex(text), -kNumberBound, kNumberBound);
}

int StatusWordBytes(const Project& p) {
    int total = 0;
    for (int slot = 1; slot <= p.state.LastSlot(); ++slot) {
        const CONFIG& c = p.m_Config[slot];
        if (IsMaster(c) || IsUserConfig(c)) {
            const std::string& word = IsMaster(c) ? c.m_master.m_strStatusWord : c.m_user.m_strStatusWord;
            if (word == EditValue::Enable) total += (c.CommandsInUse() + 15) / 16 * 2;
        } else if (IsSlave(c) || IsCustom(c)) {
            const std::string& word = IsSlave(c) ? c.m_slave.m_strStatusWord : c.m_custom.m_strStatusWord;
            if (word == EditValue::Enable) total += 2;
        }
    }
    return total;
}

std::string OtherInterface(const std::string& value) {
    return value == EditValue::Rs232 ? std::string(EditValue::Rs485) : std::string(EditValue::Rs232);
}
