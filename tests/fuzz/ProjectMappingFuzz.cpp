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

// The colours the dialog repaints after a tick: every cell and bit the item touched.
void Recolour(const ConflictMap& map, const ByteExtent& extent) {
    if (extent.first < 0 || extent.count < 0 || extent.first + extent.count > ConflictMap::Bytes(extent.side))
        __builtin_trap();
    for (int address = extent.first; address < extent.first + extent.count; ++address) {
        if (extent.side == MapSide::Input) {
            InputCellColour(map, address);
            for (int bit = 0; bit < kBitsPerByte; ++bit) InputBitColour(map, address, bit);
        } else {
            OutputCellColour(map, address);
            for (int bit = 0; bit < kBitsPerByte; ++bit) OutputBitColour(map, address, bit);
        }
    }
}

void ShowConflicts(Project& project) {
    SilentPrompt prompt;
    ConflictDetection conflicts(project);
    conflicts.ListTexts();
    for (std::size_t i = 0; i < conflicts.Items().size(); ++i)
        for (const bool checked : {false, true})
            for (const ByteExtent& extent : conflicts.SetChecked(i, checked, prompt))
                Recolour(conflicts.Map(), extent);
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
