// Fuzz entry point of the project file reader. Besides not crashing, whatever
// the reader accepts must write back into a file that reads the same again.
#include <cstddef>
#include <cstdint>

#include "model/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ProjectFileReadResult first = ReadProjectFile(std::span(data, size));
    if (!first.ok) {
        if (first.error.empty()) __builtin_trap();
        return 0;
    }
    const std::vector<std::uint8_t> written = WriteProjectFile(ImageOfLoaded(first.project));
    const ProjectFileReadResult second = ReadProjectFile(written);
    if (!second.ok || second.trailingBytes != 0) __builtin_trap();
    if (WriteProjectFile(ImageOfLoaded(second.project)) != written) __builtin_trap();
    return 0;
}
