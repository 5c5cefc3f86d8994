/*
 * Builds the text rows of the module grid from a module table. Each row's kind is paired, in
 * order, with the next unused input and output entries.
 */
#include "mapping/ModuleGridTexts.h"

#include <algorithm>

#include "mapping/ModuleCatalogue.h"

std::string ModuleRowName(ModuleKind kind, int size) {
    return CatalogueKindText(kind) + "-" + std::to_string(size) + "byte";
}

std::vector<ModuleGridRow> ModuleGridTexts(const ModuleTable& table) {
    // Rows from lastRow on, and rows that are skipped, keep their four empty strings.
    std::vector<ModuleGridRow> rows(kMaxModuleRows);
    rows[0] = {"No.", "Module", "I Address", "Q Address"};
    // Counts from a damaged file must not index past the block arrays.
    const int lastRow = std::min<int>(table.RowCount, kMaxModuleRows);
    const int inCount = std::clamp<int>(table.InCount, 0, kModuleEntries);
    const int outCount = std::clamp<int>(table.OutCount, 0, kModuleEntries);
    int in = 0;
    int out = 0;
    for (int r = 1; r < lastRow; ++r) {
        const auto kind = static_cast<ModuleKind>(table.RowKind[r]);
        const bool hasIn = KindHasInput(kind) && in < inCount;
        const bool hasOut = KindHasOutput(kind) && out < outCount;
        // A kind whose input or output entries are used up is skipped, and so is its other side's
        // entry. The entries stay for later rows instead of shifting them.
        if (KindHasInput(kind) != hasIn || KindHasOutput(kind) != hasOut) continue;
        if (!hasIn && !hasOut) continue;
        ModuleGridRow& row = rows[r];
        row[0] = std::to_string(r);
        // A row with both sides shows its input size. An output-only row shows its output size.
        row[1] = ModuleRowName(kind, hasIn ? table.InSize[in] : table.OutSize[out]);
        if (hasIn) row[2] = std::to_string(table.InStart[in++]);
        if (hasOut) row[3] = std::to_string(table.OutStart[out++]);
    }
    return rows;
}
