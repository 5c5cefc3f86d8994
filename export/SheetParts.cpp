/*
 * Holds what several gateway families' sheet code shares: sheet lookup by string id, the column
 * tables for Modbus commands and subnet rows, and the module sheet's filler.
 * SheetWriter::PutFields consumes the tables, writing each listed member into its column on one
 * row.
 */
#include "export/SheetParts.h"

#include <algorithm>
#include <string>

#include "model/NumberText.h"
#include "res/StringTable.h"

namespace {
using C = CellForm;
using I = INSTRUCTION;
using M = MASTERPARAM;
using S = SLAVEPARAM;
using U = CUSTOMPARAM;

const std::string kInputOutputModule = "input+output-";
const std::string kInputModule = "input-";
const std::string kOutputModule = "output-";
const std::string kModuleSizeUnit = "byte";
}  // namespace

// The name is loaded from the string table and must match a sheet name exactly, case included.
int FindSheetNamed(const SheetGrid& book, int nameId) {
    return book.FindSheet(LoadString(nameId));
}

// An absent sheet yields a writer on index -1, whose first write throws from the grid's
// bounds-checked At.
SheetWriter SheetNamed(SheetGrid& book, int nameId) {
    return SheetWriter(book, FindSheetNamed(book, nameId));
}

// Column 1 is left to the caller, which writes the slot number there.
const std::array<FieldCell<INSTRUCTION>, 13> kModbusCommandCells = {{
    {2, &I::m_strSlaveAddress, C::OrEmpty},
    {3, &I::m_strFunctionCode},
    {4, &I::m_strStartAddress, C::OrEmpty},
    {5, &I::m_strDataCount, C::OrEmpty},
    {6, &I::m_strMappingAddress, C::MappingWithH},
    {7, &I::m_strBitOffset},
    {8, &I::m_strByteCount, C::OrEmpty},
    {9, &I::m_strByteSwap},
    {10, &I::m_strCheckType},
    {11, &I::m_strScanType},
    {12, &I::m_strFastOutput},
    {13, &I::m_strTimeoutAction},
    {14, &I::m_strIndexValue},
}};

const std::array<FieldCell<MASTERPARAM>, 10> kMasterSubnetCells = {{
    {3, &M::m_strBaudRate},
    {4, &M::m_strDataBits},
    {5, &M::m_strParity},
    {6, &M::m_strStopBits},
    {8, &M::m_strTransMode},
    {9, &M::m_strRespTimeout, C::OrEmpty},
    {10, &M::m_strPollDelay, C::OrEmpty},
    {11, &M::m_strOutputMode},
    {12, &M::m_strOutputPulse, C::OrEmpty},
    {13, &M::m_strScanRate, C::OrEmpty},
}};

const std::array<FieldCell<SLAVEPARAM>, 6> kSlaveSubnetCells = {{
    {3, &S::m_strBaudRate},
    {4, &S::m_strDataBits},
    {5, &S::m_strParity},
    {6, &S::m_strStopBits},
    {7, &S::m_strSlaveAddress},
    {8, &S::m_strTransMode},
}};

const std::array<FieldCell<CUSTOMPARAM>, 4> kCustomSubnetCells = {{
    {3, &U::m_strBaudRate},
    {4, &U::m_strDataBits},
    {5, &U::m_strParity},
    {6, &U::m_strStopBits},
}};

void FillModuleSheet(const Project& project, SheetWriter sheet) {
    const ModuleTable& modules = project.m_Modules;
    // ParseDecimal of each stored count decides whether the sheet is filled at all; with neither
    // count above zero, the sheet stays as the template left it.
    const bool hasBytes = ParseDecimal(project.m_FieldBus.m_strInputBytes) > 0 ||
                          ParseDecimal(project.m_FieldBus.m_strOutputBytes) > 0;
    if (!hasBytes || modules.RowCount <= 0) return;
    // A row count read from elsewhere may exceed the table; stay inside it.
    const int rows = std::min<int>(modules.RowCount, kModuleEntries);
    int in = 0, out = 0;
    // `in` and `out` advance separately, and an input+output row uses one entry of each. Kinds
    // InputOutput, Input, Output on grid rows 1 to 3 read In[0] and Out[0], then In[1], then
    // Out[1]. Grid row k goes to sheet row k+1, and a row of any other kind stays blank.
    for (int k = 1; k < rows; ++k) {
        const int row = k + 1;
        const std::int32_t kind = modules.RowKind[k];
        if (kind == ModuleInputOutput) {
            sheet.PutDecimal(row, 1, k);
            sheet.Put(row, 2, kInputOutputModule + FormatDecimal(modules.InSize[in]) + kModuleSizeUnit);
            sheet.PutDecimal(row, 3, modules.InStart[in]);
            sheet.PutDecimal(row, 4, modules.OutStart[out]);
            ++in, ++out;
        } else if (kind == ModuleInput) {
            sheet.PutDecimal(row, 1, k);
            // For example, an input size of 16 gives "input-16byte".
            sheet.Put(row, 2, kInputModule + FormatDecimal(modules.InSize[in]) + kModuleSizeUnit);
            sheet.PutDecimal(row, 3, modules.InStart[in]);
            ++in;
        } else if (kind == ModuleOutput) {
            sheet.PutDecimal(row, 1, k);
            sheet.Put(row, 2, kOutputModule + FormatDecimal(modules.OutSize[out]) + kModuleSizeUnit);
            sheet.PutDecimal(row, 4, modules.OutStart[out]);
            ++out;
        }
    }
}
