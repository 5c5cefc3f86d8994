/*
 * Times reading and writing the largest project file, both in memory and through a temporary file.
 * The project image and its serialized bytes are each built once, on first use, and shared by
 * every benchmark; both byte rates are reported against that one byte size. The temporary path
 * carries the process id, so two runs at the same time use different files. The disk benchmarks
 * delete that file when they finish.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/ProjectFile.h"
#include "platform/FileBytes.h"
#include "support/LargestProject.h"

namespace {

const ProjectFileImage& Largest() {
    static const ProjectFileImage image = LargestProjectImage();
    return image;
}

// Serialized once, so ParseLargest times only parsing, and both byte rates share this size.
const std::vector<std::uint8_t>& LargestBytes() {
    static const std::vector<std::uint8_t> bytes = WriteProjectFile(Largest());
    return bytes;
}

std::string BenchFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("brackwell-bench-" + std::to_string(::getpid()) + ".chg"))
            .string();
    return path;
}

void ParseLargest(benchmark::State& state) {
    for (auto _ : state) {
        ProjectFileReadResult r = ReadProjectFile(LargestBytes());
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
    // Bytes processed is the iteration count times the file size, so the report is a parse
    // throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargestBytes().size()));
}
BENCHMARK(ParseLargest);

void SerializeLargest(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = WriteProjectFile(Largest());
        benchmark::DoNotOptimize(bytes);
    }
    // Uses the cached file's size rather than each iteration's output.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargestBytes().size()));
}
BENCHMARK(SerializeLargest);

// Load from disk: read the file and parse it.
void LoadLargest(benchmark::State& state) {
    std::string error;
    // Written once before the timed loop, so each iteration measures only the read from disk and
    // the parse.
    if (!WriteFileAtomically(BenchFile(), LargestBytes(), error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        if (ReadFileBytes(BenchFile(), bytes, error) != FileRead::Done) state.SkipWithError(error.c_str());
        ProjectFileReadResult r = ReadProjectFile(bytes);
        benchmark::DoNotOptimize(r);
    }
    std::filesystem::remove(BenchFile());
}
BENCHMARK(LoadLargest);

// Save to disk: serialize and replace the file (with its flush to disk).
void SaveLargest(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = WriteProjectFile(Largest());
        if (!WriteFileAtomically(BenchFile(), bytes, error)) state.SkipWithError(error.c_str());
    }
    // Only the last write leaves a file behind, and it is removed here.
    std::filesystem::remove(BenchFile());
}
BENCHMARK(SaveLargest)->Unit(benchmark::kMillisecond);

}  // namespace
