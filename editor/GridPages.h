#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/EditorState.h"
#include "editor/GridRow.h"
#include "editor/TreeModel.h"
#include "model/Project.h"

// The grid pages, one per kind of selected item and subnet layout. Each page has one
// table of row descriptions (editor/GridRow.h) with everything its rows need.
enum class PageId {
    None,      // no page: the grid keeps what it shows
    Empty,     // a cleared grid (the Ethernet root of bus type 4)
    FieldBus,  // the "Field Bus" root of bus types 0, 1 and 3: a cleared grid, the editor state kept
    Ethernet,
    // PROFINET gateway subnets
    MasterSubnet,
    SlaveSubnet,
    CustomSubnet,
    UserPollSubnet,
    UserReceiveSubnet,
    UnknownSubnet,  // a protocol name the program does not know
    // subnets of the other gateway families (bus types 0, 1, 3, 4)
    FamilyMasterSubnet,
    FamilySlaveSubnet,
    FamilyCustomSubnet,
    FamilyUserSubnet,       // User Config on bus type 3
    FamilyUserPlainSubnet,  // User Config on bus types 0, 1, 4
    FamilyUnknownSubnet,    // a protocol name the program does not know
    Node,
    UserCommand,
    ModbusCommand,
};

bool IsSubnetPage(PageId page);

// The rows of a page in row order; empty for None, Empty and FieldBus.
std::span<const RowSpec> PageRows(PageId page);
const RowSpec* FindRowSpec(PageId page, int row);

// The row description of a grid row of an item; none when the item shows no page or
// its page has no such row. The root item's rows answer clicks on every bus type.
const RowSpec* ItemRowSpec(const Project& project, const ItemRef& item, int row);

struct EnableFlags {
    bool addNode = false;
    bool addCommand = false;
    bool deleteNode = false;
    bool deleteCommand = false;
    bool operator==(const EnableFlags&) const = default;
};

// A page to show and the editor state it sets. Fields left empty keep the
// editor's current value.
struct GridPage {
    PageId id = PageId::None;
    ItemRef item;
    std::vector<PageRow> rows;  // only the rows the page writes, in row order
    bool configButton = false;  // the "Configuration" button stands over the value cell of row 9
    std::string diagnostic;     // a message to show with the page
    std::optional<EnableFlags> enable;
    std::optional<bool> pulseOutput;
    std::optional<int> curNode;
    std::optional<int> curCommand;
};

// Which page an item shows.
PageId ChoosePage(const Project& project, const ItemRef& item);

// The page of an item, read from the project without changing it.
GridPage BuildPage(const Project& project, const ItemRef& item);

// Brings a Modbus command in line with its subnet before it is shown: the slave
// address of its owning node and the check type of the transmission mode. Does not
// mark the project modified. False when the command has no owning node.
bool NormaliseCommand(Project& project, int slot, int commandIndex);

// The swap and time-out rows of a User Config command's page once its frame was edited: a row whose side of
// the frame has a data field is white with the stored value, any other shows "No Swap" or
// "Clear" on grey. The command keeps its stored values.
std::vector<PageRow> FrameEditedRows(const Project& project, const ItemRef& command);

// Writes the editor state that showing `page` sets.
void ApplyPageState(const GridPage& page, EditorState& state);

// A selection change: normalises a shown Modbus command, builds its page and sets
// the editor state. The view only draws the result.
GridPage SelectItem(Project& project, EditorState& state, const ItemRef& item);
