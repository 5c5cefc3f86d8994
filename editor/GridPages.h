#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/EditorState.h"
#include "editor/TreeModel.h"
#include "model/Project.h"

// The parameter grid: a label column and a value column.
inline constexpr int kGridRows = 40;
inline constexpr int kGridCols = 2;
inline constexpr int kLabelCol = 0;
inline constexpr int kValueCol = 1;

// The grid pages, one per kind of selected item and subnet layout. Further row
// tables (help texts, row gates, choices) are keyed by the page and the row.
enum class PageId {
    None,   // no page: the grid keeps what it shows
    Empty,  // a cleared grid (the Ethernet root of bus type 4)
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
    FamilyUserPlainSubnet,  // User Config on bus types 0, 1, 4; unknown protocols
    Node,
    UserCommand,
    ModbusCommand,
};

bool IsSubnetPage(PageId page);

// What a page reads: the project and the selected item.
struct PageContext {
    const Project& project;
    ItemRef item;

    const ProjectState& State() const { return project.m_State; }
    const CONFIG& Subnet() const { return project.m_Config[item.slot]; }
    const NODE& Node() const { return Subnet().m_node[item.index - 1]; }
    const INSTRUCTION& Command() const { return Subnet().m_command[item.index - 1]; }
};

using ValueOf = std::string (*)(const PageContext&);
using LabelOf = int (*)(const PageContext&);
using RowRule = bool (*)(const PageContext&);

// How a stored value is written into its cell.
enum class Shown {
    AsStored,
    BlankIfNotFilled,  // "-1" shows an empty cell
    HexAddress,        // the stored hexadecimal text with "H"; "-1" or empty shows an empty cell
};

// One row of a page. A row left out of a page's table has an empty label and value
// and a white value cell.
struct RowSpec {
    int row = 0;
    int labelId = 0;                  // string id of the label; 0: none
    const char* labelText = nullptr;  // a fixed label without a string id
    LabelOf labelOf = nullptr;        // a label that depends on the project, over labelId
    ValueOf value = nullptr;          // nullptr: the value cell stays empty
    Shown shown = Shown::AsStored;
    RowRule grey = nullptr;  // the value cell is read-only (grey) when this holds
};

// The rows of a page in row order; empty for None and Empty.
std::span<const RowSpec> PageRows(PageId page);
const RowSpec* FindRowSpec(PageId page, int row);

struct PageRow {
    int row = 0;
    std::string label;
    std::string value;
    bool grey = false;
    bool operator==(const PageRow&) const = default;
};

// One row as the page shows it now.
PageRow RenderRow(const RowSpec& spec, const PageContext& context);
// The value text of a stored value under a display rule.
std::string ShownValue(const std::string& stored, Shown shown);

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

// Rows 2 to 4 of a User Config command's page once its frame was edited: a row whose side of
// the frame has a data field is white with the stored value, any other shows "No Swap" or
// "Clear" on grey. The command keeps its stored values.
std::vector<PageRow> FrameEditedRows(const Project& project, const ItemRef& command);

// Writes the editor state that showing `page` sets.
void ApplyPageState(const GridPage& page, EditorState& state);

// A selection change: normalises a shown Modbus command, builds its page and sets
// the editor state. The view only draws the result.
GridPage SelectItem(Project& project, EditorState& state, const ItemRef& item);
