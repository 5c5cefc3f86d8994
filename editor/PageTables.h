#pragma once

#include <vector>

#include "editor/GridRow.h"

// The row tables of the subnet pages, one file per protocol group; PageRows()
// (editor/GridPageRows.cpp) hands them out by page.

// editor/ModbusSubnetRows.cpp: Modbus Master, Modbus Slave, Custom Protocol and unknown
// protocols; `family` for the other gateway families (bus types 0, 1, 3, 4).
const std::vector<RowSpec>& MasterSubnetRows(bool family);
const std::vector<RowSpec>& SlaveSubnetRows(bool family);
const std::vector<RowSpec>& CustomSubnetRows(bool family);
const std::vector<RowSpec>& UnknownSubnetRows(bool family);

// editor/UserSubnetRows.cpp: User Config.
const std::vector<RowSpec>& UserPollSubnetRows();
const std::vector<RowSpec>& UserReceiveSubnetRows();
const std::vector<RowSpec>& FamilyUserSubnetRows();       // bus type 3
const std::vector<RowSpec>& FamilyUserPlainSubnetRows();  // bus types 0, 1, 4
