// Opening and saving a project: what the program saves of an opened file opens
// again as the same project, and saves again to the same bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzProject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Project> opened = LoadFuzzProject({data, size});
    if (!opened) return 0;
    const std::vector<std::uint8_t> saved = SaveFuzzProject(*opened);
    std::optional<Project> reopened = LoadFuzzProject(saved);
    if (!reopened) __builtin_trap();
    // The saved file is of the newest layout, whatever the opened one was.
    reopened->m_State.LoadedConfigVersion = opened->m_State.LoadedConfigVersion;
    if (!(*reopened == *opened)) __builtin_trap();
    if (SaveFuzzProject(*reopened) != saved) __builtin_trap();
    return 0;
}
