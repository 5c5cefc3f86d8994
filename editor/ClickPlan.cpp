/*
 * Decides what a grid click does. Help text is always computed, but only column 1 can open
 * anything. On the PROFINET gateway, root row 9 opens the module dialog. Other rows open a combo
 * box when they have fixed choices and an edit box otherwise.
 */
#include "editor/ClickPlan.h"

#include "editor/RowChoices.h"
#include "editor/RowGate.h"
#include "editor/RowHelp.h"

namespace {
constexpr int kProfinetConfigRow = 9;
}

ClickPlan PlanClick(const Project& project, const EditTarget& target, bool pulseOutput) {
    ClickPlan plan;
    plan.help = RowHelpText(project, target);
    if (target.col != 1) return plan;
    if (target.kind == ItemKind::Root) {
        if (project.m_State.BusType == kBusTypeProfinet && target.row == kProfinetConfigRow)
            plan.action = ClickAction::ModuleDialog;
        return plan;
    }
    if (!RowOpensEditor(project, target, pulseOutput)) return plan;
    plan.choices = RowChoices(project, target);
    plan.action = plan.choices.empty() ? ClickAction::Edit : ClickAction::Combo;
    return plan;
}
