#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/EditTarget.h"
#include "model/Project.h"

enum class ClickAction { None, ModuleDialog, Combo, Edit };

// What a click on a grid cell does: the help text for the Info page (none keeps
// the page as it is) and which editor, if any, opens over the cell. All of it comes
// from the clicked row's description.
struct ClickPlan {
    std::optional<std::string> help;
    ClickAction action = ClickAction::None;
    std::vector<std::string> choices;  // for ClickAction::Combo
};

// pulseOutput is the view's flag as the last page fill or commit left it.
ClickPlan PlanClick(const Project& project, const EditTarget& target, bool pulseOutput);

// The help text that a click on a grid row writes into the Info page. No value
// means the row has no text and the Info page keeps what it shows; an empty text
// empties it.
std::optional<std::string> RowHelpText(const Project& project, const EditTarget& target);

// Whether a click on the target's value cell may open an in-place editor. The
// Ethernet page opens no editor (its PROFINET row runs a dialog instead).
bool RowOpensEditor(const Project& project, const EditTarget& target, bool pulseOutput);

// The fixed choices of a grid row, in list order; an empty list means the row is
// typed into the edit box.
std::vector<std::string> RowChoices(const Project& project, const EditTarget& target);

// The list entry an opened combo box starts on: the cell's current text. -1 (no
// entry selected) when the cell holds a value the list does not offer, so that
// closing the combo without a choice tests nothing that the user did not pick.
int InitialChoice(const std::vector<std::string>& choices, const std::string& cellText);
