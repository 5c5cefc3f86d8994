#pragma once

// The editor's state that the selection sets and the grid, the commands and the
// context menu read.
struct EditorState {
    // Subnet slot of the item selected last.
    int CurrentSubnet = 0;
    bool m_bFieldBusItem = false;
    int m_nCurNode = 0;     // 1-based
    int m_nCurCommand = 0;  // 1-based
    // The shown subnet's Output Mode is "Pulse Output": its Output Pulse row is editable.
    bool m_bPulseOutput = false;
    bool m_bEnableAddNode = false;
    bool m_bEnableAddCommand = false;
    bool m_bEnableDeleteNode = false;
    bool m_bEnableDeleteCommand = false;
};
