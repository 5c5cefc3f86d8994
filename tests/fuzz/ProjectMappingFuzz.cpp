// The mapping work on an opened project: the checks before a download, the conflict
// dialog's maps and colours with every item unticked and ticked again, and Automap
// followed by the checks of its result.
#include <cstddef>
#include <cstdint>

#include "FuzzProject.h"
#include "mapping/Automap.h"
#include "mapping/ConflictDetection.h"
#include "mapping/DownloadChecks.h"

namespace {

void RunChecks(const Project& project) {
    CheckCommandParams(project);
    CheckMappingRange(project);
    CheckMappingConflict(project);
    CheckConfigComplete(project);
}

// The cells the dialog repaints after a tick, read as the grids and the bit popup
// read them. Every touched byte lies inside its map, and a red cell means a conflict.
void Recolour(const ConflictDetection& conflicts, const ByteExtent& extent) {
    if (extent.first < 0 || extent.count < 0 || extent.first + extent.count > ConflictMap::Bytes(extent.side))
        __builtin_trap();
    for (int address = extent.first; address < extent.first + extent.count; ++address) {
        const bool output = address >= kOutputGridBase;
        const int cell = output ? address - kOutputGridBase : address;
        const int row = cell / kConflictGridByteColumns, column = cell % kConflictGridByteColumns + 1;
        const CellColour colour =
            output ? conflicts.OutputCell(row, column) : conflicts.InputCell(row, column);
        if (colour == CellColour::Red && !conflicts.ConflictFound()) __builtin_trap();
        for (int bit = 0; bit < kBitsPerByte; ++bit)
            output ? conflicts.OutputCellBit(row, column, bit) : conflicts.InputCellBit(row, column, bit);
    }
}

void ShowConflicts(Project& project) {
    SilentPrompt prompt;
    ConflictDetection conflicts(project);
    conflicts.ListTexts();
    for (std::size_t i = 0; i < conflicts.Items().size(); ++i)
        for (const bool checked : {false, true})
            for (const ByteExtent& extent : conflicts.SetChecked(i, checked, prompt))
                Recolour(conflicts, extent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<Project> project = LoadFuzzProject({data, size});
    if (!project) return 0;
    RunChecks(*project);
    ShowConflicts(*project);

    Project mapped = *project;
    const bool automapped = Automap(mapped, false).Passed();
    // A refused Automap changes nothing.
    if (!automapped && !(mapped == *project)) __builtin_trap();
    if (automapped) {
        RunChecks(mapped);
        ShowConflicts(mapped);
    }
    return 0;
}
