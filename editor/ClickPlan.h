#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/EditTarget.h"
#include "model/Project.h"

enum class ClickAction { None, ModuleDialog, Combo, Edit };

// What a click on a grid cell does: the help text for the Info page (none keeps
// the page as it is) and which editor, if any, opens over the cell.
struct ClickPlan {
    std::optional<std::string> help;
    ClickAction action = ClickAction::None;
    std::vector<std::string> choices;  // for ClickAction::Combo
};

ClickPlan PlanClick(const Project& project, const EditTarget& target, bool pulseOutput);
