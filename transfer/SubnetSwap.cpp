/*
 * Exchanges subnets 1 and 2 of the project member by member: the protocol, every parameter block,
 * the nodes, the commands and their counts. Subnet 0 is untouched.
 */
#include "transfer/SubnetSwap.h"

#include <utility>

void SwapSubnetParameters(Project& project) {
    CONFIG& a = project.m_Config[1];
    CONFIG& b = project.m_Config[2];
    std::swap(a.m_strProtocol, b.m_strProtocol);
    std::swap(a.m_master, b.m_master);
    std::swap(a.m_slave, b.m_slave);
    std::swap(a.m_custom, b.m_custom);
    std::swap(a.m_user, b.m_user);
    std::swap(a.m_nNodeCount, b.m_nNodeCount);
    std::swap(a.m_nCommandCount, b.m_nCommandCount);
    std::swap(a.m_node, b.m_node);
    std::swap(a.m_command, b.m_command);
}
