#include "editor/ClickPlan.h"

#include <algorithm>

#include "editor/GridPages.h"
#include "editor/GridRowNames.h"
#include "res/StringTable.h"

ClickPlan PlanClick(const Project& project, const EditTarget& target, bool pulseOutput) {
    ClickPlan plan;
    plan.help = RowHelpText(project, target);
    if (target.col != kValueCol) return plan;
    if (target.kind == ItemKind::Root) {
        if (project.m_State.BusType == kBusTypeProfinet && target.row == EthernetRow::ProfinetConfig)
            plan.action = ClickAction::ModuleDialog;
        return plan;
    }
    if (!RowOpensEditor(project, target, pulseOutput)) return plan;
    plan.choices = RowChoices(project, target);
    plan.action = plan.choices.empty() ? ClickAction::Edit : ClickAction::Combo;
    return plan;
}

std::optional<std::string> RowHelpText(const Project& project, const EditTarget& target) {
    const RowSpec* spec = ItemRowSpec(project, target.Item(), target.row);
    if (!spec) return std::nullopt;
    const int id = RowHelpId(*spec, PageContext{project, target.Item()});
    if (id == kNoHelp) return std::nullopt;
    if (id == kBlankHelp) return std::string();
    return LoadString(id);
}

bool RowOpensEditor(const Project& project, const EditTarget& target, bool pulseOutput) {
    if (target.col != kValueCol || target.kind == ItemKind::Root) return false;
    const RowSpec* spec = ItemRowSpec(project, target.Item(), target.row);
    return spec && RowOpens(*spec, PageContext{project, target.Item(), pulseOutput});
}

std::vector<std::string> RowChoices(const Project& project, const EditTarget& target) {
    const RowSpec* spec = ItemRowSpec(project, target.Item(), target.row);
    if (!spec) return {};
    return RowChoiceList(*spec, PageContext{project, target.Item()});
}

int InitialChoice(const std::vector<std::string>& choices, const std::string& cellText) {
    const auto it = std::find(choices.begin(), choices.end(), cellText);
    return it == choices.end() ? -1 : static_cast<int>(it - choices.begin());
}
