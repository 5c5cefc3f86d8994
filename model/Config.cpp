/*
 * Builds CONFIG snapshots and bounds their node and command counts to the fixed table sizes. The
 * stored counts stay as given; only the loops use the clamped values.
 */
#include "model/Config.h"

#include <algorithm>

namespace {
// A negative count gives 0. A count above capacity gives capacity; for example, 60 gives 48.
int Clamp(std::int32_t count, int capacity) {
    return std::clamp<int>(count, 0, capacity);
}
}  // namespace

CONFIG::CONFIG(const std::string& protocol, const MASTERPARAM& master, const SLAVEPARAM& slave,
               const CUSTOMPARAM& custom, const USERPARAM& user, std::int32_t nodeCount,
               std::int32_t commandCount, const std::array<NODE, kMaxNodes>& nodes,
               const std::array<INSTRUCTION, kMaxCommands>& commands)
    : m_strProtocol(protocol),
      m_master(master),
      m_slave(slave),
      m_custom(custom),
      m_user(user),
      m_nNodeCount(nodeCount),
      m_nCommandCount(commandCount) {
    // The members are initialised before this body runs, so NodesInUse already sees nodeCount.
    // Slots beyond it keep their default values.
    std::copy_n(nodes.begin(), NodesInUse(), m_node.begin());
    std::copy_n(commands.begin(), CommandsInUse(), m_command.begin());
}

int CONFIG::NodesInUse() const {
    return Clamp(m_nNodeCount, kMaxNodes);
}

int CONFIG::CommandsInUse() const {
    return Clamp(m_nCommandCount, kMaxCommands);
}
