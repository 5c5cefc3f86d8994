#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/SheetGrid.h"
#include "model/Project.h"

// Which template a project's workbook starts from, which of its sheets the export
// fills and how.
struct WorkbookPlan {
    std::string templateName;   // the template's file name beside the program
    std::vector<int> sheetIds;  // string ids of the sheets it needs, in lookup order
    void (*fill)(const Project&, SheetGrid&) = nullptr;
};

// The plan of the project's gateway family; none for a family that has no workbook
// (bus type 3 whose slot 0 runs none of its three protocols, or an unknown bus type).
std::optional<WorkbookPlan> PlanWorkbook(const Project& project);
