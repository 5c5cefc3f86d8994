#pragma once

// The editor's state that the selection sets and the grid, the commands and the
// context menu read.
struct EditorState {
    // Subnet slot of the item selected last.
    int currentSubnet = 0;
    bool fieldBusItem = false;
    int curNode = 0;     // 1-based
    int curCommand = 0;  // 1-based
    // The shown subnet's Output Mode is "Pulse Output": its Output Pulse row is editable.
    bool pulseOutput = false;
    bool enableAddNode = false;
    bool enableAddCommand = false;
    bool enableDeleteNode = false;
    bool enableDeleteCommand = false;
};
