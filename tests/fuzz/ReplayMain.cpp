// Runs the fuzz entry point over every file in the given folders, so that the
// seeds (and any crash a fuzz run found, once added) stay checked in every build.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) continue;
            std::vector<std::uint8_t> bytes;
            std::string error;
            if (!ReadFileBytes(entry.path().string(), bytes, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
