#pragma once

#include "export/SheetGrid.h"
#include "model/Project.h"

// The PROFINET gateway's workbook: "Master Command", "Ethernet", "General Command",
// "Subnet" and "PROFINET Module", filled in that order. The five sheets must be in `book`.
void FillProfinetWorkbook(const Project& project, SheetGrid& book);
