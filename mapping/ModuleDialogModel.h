#pragma once

#include <string_view>

#include "model/ModuleTable.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

enum class ModuleAddResult { Added, NotAModule, TooManyModules, InputFull, OutputFull };

// Sets the Ethernet side's input and output byte totals to the module table's.
void UpdateModuleTotals(Project& project);

// What the PROFINET configuration dialog does to the project: adding and removing
// modules with their limits, and the row selection that gates the Delete key.
// One model lives for one opening of the dialog, so a row clicked in an earlier
// opening can never be deleted.
class ModuleDialogModel {
public:
    ModuleDialogModel(Project& project, UserPrompt& prompt) : m_project(project), m_prompt(prompt) {}

    // Adds a module of the catalogue entry `itemText` under `parentText`. A refusal
    // is reported through the prompt and leaves the table and totals unchanged.
    ModuleAddResult AddFromCatalogue(std::string_view itemText, std::string_view parentText);
    ModuleAddResult Add(ModuleKind kind, int size);

    // A click on a grid row remembers it for the Delete key.
    void ClickRow(int row);
    // The Delete key: removes the clicked row once. True when the grid and the
    // project tree must be refreshed.
    bool DeleteKey();
    // Removes module row `row`; true when the row was at least 1 (the dialog then
    // refreshes, even when the row held no module).
    bool DeleteModuleRow(int row);

    int SelectedRow() const { return m_selectedRow; }
    bool RowClicked() const { return m_rowClicked; }

private:
    void UpdateTotals();

    Project& m_project;
    UserPrompt& m_prompt;
    int m_selectedRow = 0;
    bool m_rowClicked = false;
};
