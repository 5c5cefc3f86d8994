#pragma once

#include "export/SheetGrid.h"
#include "model/Project.h"

// The workbooks of the other gateway families, read from their project files.

// Bus types 0, 1 and 4 ("KQ"): "Command List", "Field Bus", "Subnet", "Ethernet" (left
// as the template has it) and "PROFINET Module".
void FillKqWorkbook(const Project& project, SheetGrid& book);
// Bus type 3: "Field Bus", "Subnet" and, for a Modbus Master slot 0, "Command List".
void FillBusType3Workbook(const Project& project, SheetGrid& book);
