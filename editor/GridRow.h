#pragma once

#include <string>
#include <vector>

#include "editor/TreeModel.h"
#include "model/Project.h"

// The parameter grid: a label column and a value column.
inline constexpr int kGridRows = 40;
inline constexpr int kGridCols = 2;
inline constexpr int kLabelCol = 0;
inline constexpr int kValueCol = 1;

// What a row reads: the project, the selected item and, for a click, the view's
// Pulse Output flag as the last page fill or commit left it.
struct PageContext {
    const Project& project;
    ItemRef item;
    bool pulseOutput = false;

    const ProjectState& State() const { return project.m_State; }
    const CONFIG& Subnet() const { return project.m_Config[item.slot]; }
    const NODE& Node() const { return Subnet().m_node[item.index - 1]; }
    const INSTRUCTION& Command() const { return Subnet().m_command[item.index - 1]; }
};

struct CommitContext;  // editor/CommitRules.h

using ValueOf = std::string (*)(const PageContext&);
using LabelOf = int (*)(const PageContext&);
using RowRule = bool (*)(const PageContext&);
using HelpOf = int (*)(const PageContext&);
using ChoicesOf = std::vector<std::string> (*)(const PageContext&);
// Writes a chosen or typed value into the model and says what changed.
using CommitRule = void (*)(CommitContext&, const std::string& value);

// How a stored value is written into its cell.
enum class Shown {
    AsStored,
    BlankIfNotFilled,  // "-1" shows an empty cell
    HexAddress,        // the stored hexadecimal text with "H"; "-1" or empty shows an empty cell
};

// Help of a row: a string id, or one of these.
inline constexpr int kNoHelp = 0;      // the Info page keeps what it shows
inline constexpr int kBlankHelp = -1;  // the Info page is emptied

// Everything one grid row is: what the page shows in it, what a click on it does and
// how an edited value reaches the model. A row left out of a page's table shows
// nothing, gives no help and opens no editor.
struct RowSpec {
    int row = 0;

    // The page.
    int labelId = 0;                  // string id of the label; 0: none
    const char* labelText = nullptr;  // a fixed label without a string id
    LabelOf labelOf = nullptr;        // a label that depends on the project, over labelId
    ValueOf value = nullptr;          // nullptr: the value cell stays empty
    Shown shown = Shown::AsStored;
    RowRule grey = nullptr;  // the value cell is read-only (grey) when this holds

    // A click.
    int helpId = kNoHelp;
    HelpOf helpOf = nullptr;      // help that depends on the project, over helpId
    RowRule opens = nullptr;      // a click on the value opens an editor when this holds; nullptr: never
    ChoicesOf choices = nullptr;  // the combo box's list; none or an empty list: the edit box

    // A commit.
    CommitRule select = nullptr;  // a choice picked in the combo box; the close rule follows it
    CommitRule close = nullptr;   // the combo box closed, with its selected text
    CommitRule typed = nullptr;   // a value typed into the edit box

    // Whether the page writes anything into the row when it is filled.
    bool Drawn() const { return labelId || labelText || labelOf || value || grey; }
};

struct PageRow {
    int row = 0;
    std::string label;
    std::string value;
    bool grey = false;
    bool operator==(const PageRow&) const = default;
};

// The value text of a stored value under a display rule.
std::string ShownValue(const std::string& stored, Shown shown);

// One row as the page shows it now.
PageRow RenderRow(const RowSpec& spec, const PageContext& context);

// The help id, whether an editor opens and the choices of a row.
int RowHelpId(const RowSpec& spec, const PageContext& context);
bool RowOpens(const RowSpec& spec, const PageContext& context);
std::vector<std::string> RowChoiceList(const RowSpec& spec, const PageContext& context);
