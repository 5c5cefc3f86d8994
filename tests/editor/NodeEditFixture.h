/*
 * Shared setup for the node editing tests: a Project, a ScriptedPrompt that records each message
 * shown, and an EditContext bound to both. Helpers choose the gateway layout, switch a slot to
 * User Config, fill the node and command tables and build the ItemRef targets that the editing
 * functions take.
 */
#pragma once

#include <initializer_list>
#include <string>

#include "editor/EditContext.h"
#include "model/Project.h"
#include "support/ScriptedPrompt.h"

// Nodes and commands of every slot alike (the parameter blocks are not compared).
inline bool SameTables(const Project& a, const Project& b) {
    // Whole node and command arrays are compared, so entries past the counts must match too.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CONFIG& x = a.m_Config[slot];
        const CONFIG& y = b.m_Config[slot];
        if (x.m_strProtocol != y.m_strProtocol || x.m_nNodeCount != y.m_nNodeCount ||
            x.m_nCommandCount != y.m_nCommandCount || x.m_node != y.m_node || x.m_command != y.m_command)
            return false;
    }
    return true;
}

// A small project: every slot "Modbus Master" on the PROFINET gateway, no nodes.
struct NodeEditFixture {
    Project project;
    ScriptedPrompt prompt;
    // Declared after project and prompt because members are built in declaration order and edit
    // takes both by reference.
    EditContext edit{project, prompt};

    NodeEditFixture() {
        project.m_State.BusType = kBusTypeProfinet;
        for (auto& config : project.m_Config) config.m_strProtocol = "Modbus Master";
    }

    void TwoSubnets(int layout) {
        project.m_State.GatewayModel = kModelTwoSubnets;
        project.m_State.PortLayout = layout;
    }

    void UserConfig(int slot, const char* mode = "Poll Mode") {
        project.m_Config[slot].m_strProtocol = "User Config";
        project.m_Config[slot].m_user.m_strCommMode = mode;
    }

    void Nodes(int slot, std::initializer_list<const char*> addresses) {
        CONFIG& config = project.m_Config[slot];
        // Restarts the node table at zero and overwrites from the front; commands and entries past
        // the new count keep whatever they held.
        config.m_nNodeCount = 0;
        for (const char* address : addresses) {
            config.m_node[config.m_nNodeCount].m_strAddress = address;
            config.m_node[config.m_nNodeCount].m_strName = std::string("Node-") + address;
            ++config.m_nNodeCount;
        }
    }

    void NodeCount(int slot, int count) {
        CONFIG& config = project.m_Config[slot];
        config.m_nNodeCount = count;
        // Only addresses "1" to count are set, names are left as they were, for cases that need
        // just a node total.
        for (int i = 0; i < count; ++i) config.m_node[i].m_strAddress = std::to_string(i + 1);
    }

    // Appends a command of the node at 1-based position node; returns it.
    INSTRUCTION& Command(int slot, int node, const std::string& functionCode) {
        CONFIG& config = project.m_Config[slot];
        // Appends at the current count and clears the entry first, so a reused entry carries
        // nothing over.
        INSTRUCTION& command = config.m_command[config.m_nCommandCount++];
        command = INSTRUCTION{};
        command.m_nNodeIndex = node;
        // node is 1-based, so node 1 reads m_node[0]; the address is copied at this call and is
        // not tied to later changes of the node.
        command.m_strSlaveAddress = config.m_node[node - 1].m_strAddress;
        command.m_strFunctionCode = functionCode;
        return command;
    }

    // Subnet items carry index 0; node and command indexes are 1-based positions in their slot's
    // tables.
    static ItemRef Subnet(int slot) { return {ItemKind::Subnet, slot, 0}; }
    static ItemRef Node(int slot, int index) { return {ItemKind::Node, slot, index}; }
    static ItemRef CommandItem(int slot, int index) { return {ItemKind::Command, slot, index}; }
};
