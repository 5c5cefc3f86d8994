/*
 * Compares two CONFIG records group by group and reports the first difference as a gtest
 * AssertionFailure with a short message naming it. If nothing differs, it reports success.
 */
#pragma once

#include <gtest/gtest.h>

#include "model/Config.h"

// Field-by-field equality of two subnet records, for EXPECT_TRUE with a message.
inline ::testing::AssertionResult SameConfig(const CONFIG& a, const CONFIG& b) {
    if (a.m_strProtocol != b.m_strProtocol) return ::testing::AssertionFailure() << "protocol differs";
    if (!(a.m_master == b.m_master)) return ::testing::AssertionFailure() << "master block differs";
    if (!(a.m_slave == b.m_slave)) return ::testing::AssertionFailure() << "slave block differs";
    if (!(a.m_custom == b.m_custom)) return ::testing::AssertionFailure() << "custom block differs";
    if (!(a.m_user == b.m_user)) return ::testing::AssertionFailure() << "user block differs";
    if (a.m_nNodeCount != b.m_nNodeCount || a.m_nCommandCount != b.m_nCommandCount)
        return ::testing::AssertionFailure() << "counts differ";
    // Both loops run over the full arrays rather than the counts, so entries past the counts must
    // match as well.
    for (int i = 0; i < kMaxNodes; ++i)
        if (!(a.m_node[i] == b.m_node[i])) return ::testing::AssertionFailure() << "node " << i << " differs";
    for (int i = 0; i < kMaxCommands; ++i)
        if (!(a.m_command[i] == b.m_command[i]))
            return ::testing::AssertionFailure() << "command " << i << " differs";
    return ::testing::AssertionSuccess();
}
