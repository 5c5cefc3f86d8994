#pragma once

#include <optional>
#include <string>

#include "editor/EditContext.h"
#include "res/ViewText.h"

// One row of the Command Select list: the Modbus function it adds and the fixed values
// that the single-write functions carry.
struct ModbusCommandChoice {
    const char* functionCode;
    const char* dataCount;
    const char* byteCount;
    int nameId;  // string id of the function's name, also its tree label
};

inline constexpr int kModbusChoiceCount = 8;
inline constexpr ModbusCommandChoice kModbusChoices[kModbusChoiceCount] = {
    {"1", "", "", ViewText::FunctionName01},   {"2", "", "", ViewText::FunctionName02},
    {"3", "", "", ViewText::FunctionName03},   {"4", "", "", ViewText::FunctionName04},
    {"5", "1", "1", ViewText::FunctionName05}, {"6", "1", "2", ViewText::FunctionName06},
    {"15", "", "", ViewText::FunctionName15},  {"16", "", "", ViewText::FunctionName16},
};

// String id of a Modbus function's name (functions 1-6, 15, 16), or 0.
int ModbusFunctionNameId(const std::string& functionCode);

// How Add Command proceeds on the selected item: a general command with its frame dialog on
// a User Config subnet of the PROFINET gateway, else the Command Select list.
enum class AddCommandRoute { None, General, CommandSelect };
AddCommandRoute RouteOfAddCommand(const Project& project, const ItemRef& target);

// Adds the Modbus command of a Command Select row to the target node. Like every operation
// below, it numbers the commands' index values afresh.
EditOutcome AddModbusCommand(EditContext& edit, const ItemRef& target, int row);

// Adds a general command with an all-zero frame to the target node and gives it the
// smallest free command number. The caller then lets the user edit its frame.
struct GeneralCommandAdded {
    ItemRef command;
    std::string dialogTitle;
};
std::optional<GeneralCommandAdded> AddGeneralCommand(EditContext& edit, const ItemRef& target);

// Deletes a command item's command; later commands move up one place.
EditOutcome DeleteCommand(EditContext& edit, const ItemRef& target);

// The command of a command item, or nullptr when the item names no command in use.
INSTRUCTION* CommandOf(Project& project, const ItemRef& item);
const INSTRUCTION* CommandOf(const Project& project, const ItemRef& item);

// A double-click on this item opens the frame dialog: a general command of a User Config
// subnet on the PROFINET gateway.
bool OpensFrameDialog(const Project& project, const ItemRef& item);
// "Node-<slave address> Command-<number>", the frame dialog's title.
std::string FrameDialogTitle(const INSTRUCTION& command);
