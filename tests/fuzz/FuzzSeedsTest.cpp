/*
 * Checks the committed fuzz corpus. Each reply seed must parse and reach the value it is meant to
 * store, and each file in the reply folder must be covered by a case. Every project seed must open
 * as the program would open it. The largest project and every seed must fit under the fuzzers'
 * input size limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "FuzzProject.h"
#include "ReplyFuzzInput.h"
#include "model/ProjectFile.h"
#include "support/LargestProject.h"

namespace fs = std::filesystem;

namespace {

fs::path Corpus(const char* folder) {
    return fs::path(FUZZ_CORPUS_DIR) / folder;
}

// A file that cannot be opened reads as empty, which the checks below then report as a failure to
// parse or open.
std::vector<std::uint8_t> ReadSeed(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using Reached = std::function<bool(const ReplyOutcomes&, const UploadTables&)>;

}  // namespace

// Random bytes seldom pass a reply's checks: one valid reply of each kind lets the fuzzer
// start behind them. Each seed must reach what it stores.
TEST(FuzzSeeds, EveryReplySeedReachesWhatItIsFor) {
    // Each predicate pairs the frame kind or flag a seed must produce with, where the reply stores
    // data, one table value its packet carries.
    const std::pair<const char*, Reached> cases[] = {
        {"01-gateway-type", [](auto& o, auto& t) { return o.frame == 0x01 && t.GatewayTypeInfo[7] == 1; }},
        {"03-write-ack", [](auto& o, auto&) { return o.frame == 0x03; }},
        {"04-subnet-record",
         [](auto& o, auto& t) { return o.frame == 0x04 && t.UploadSubnetRecords[2][7] == 0x03; }},
        {"04-subnet-record-long",
         [](auto& o, auto& t) { return o.frame == 0x04 && t.UploadSubnetRecords[3][21] == 22; }},
        {"05-demotion-ack", [](auto& o, auto&) { return o.demotionAck; }},
        {"06-demotion",
         [](auto& o, auto& t) { return o.frame == 0x06 && o.demotionAnswer && t.UploadDemotion[1][3] == 3; }},
        {"15-command-count",
         [](auto& o, auto& t) { return o.frame == 0x15 && t.UploadCommandCounts[1] == 42; }},
        {"16-command-page",
         [](auto& o, auto& t) { return o.frame == 0x16 && t.UploadCommandRecords[2][20][10] == 0x0F; }},
        {"19-general-count",
         [](auto& o, auto& t) { return o.frame == 0x19 && t.UploadGeneralCounts[2] == 5; }},
        {"1a-general-frame",
         [](auto& o, auto& t) { return o.frame == 0x1A && t.UploadGeneralFrames[1][3][61] == 0x3D; }},
        {"81-error", [](auto& o, auto&) { return o.frame == 0x81; }},
        {"95-error", [](auto& o, auto&) { return o.frame == 0x95; }},
        {"upload-batch", [](auto& o, auto& t) { return o.batch && t.UploadGeneralFrames[1][1][3] == 1; }},
        {"parameter-block", [](auto& o, auto&) { return o.parameterBlock; }},
        {"serial-01-gateway-type", [](auto& o, auto&) { return o.serialDownload == 0x01; }},
        {"serial-15-command-count",
         [](auto& o, auto& t) { return o.serialUpload == 0x15 && t.UploadCommandCounts[1] == 42; }},
    };
    // Collects the case names for the check at 702.
    std::set<std::string> named;
    for (const auto& [name, reached] : cases) {
        named.insert(name);
        const std::vector<std::uint8_t> seed = ReadSeed(Corpus("ReplyParserFuzz") / name);
        ReplyFuzzInput input;
        ASSERT_TRUE(ReadReplyFuzzInput(seed.data(), seed.size(), input)) << name;
        // Fresh tables for each seed, so values left by an earlier seed cannot satisfy a later
        // predicate.
        const auto tables = std::make_unique<UploadTables>();
        const ReplyOutcomes outcomes = ParseReplyFuzzInput(input, *tables);
        EXPECT_TRUE(reached(outcomes, *tables)) << name;
    }
    // The reverse check: a seed added to the folder without a case here fails.
    for (const auto& entry : fs::directory_iterator(Corpus("ReplyParserFuzz")))
        EXPECT_TRUE(named.count(entry.path().filename().string()))
            << entry.path() << " is checked by no case";
}

TEST(FuzzSeeds, EveryProjectSeedOpens) {
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(Corpus("projects"))) {
        ++seeds;
        // LoadFuzzProject refuses empty bytes and anything the file reader rejects.
        EXPECT_TRUE(LoadFuzzProject(ReadSeed(entry.path()))) << entry.path();
    }
    // Keeps an empty folder from passing with no checks run.
    EXPECT_GT(seeds, 0);
}

// scripts/fuzz.sh's input limit lets the fuzzers grow a project as big as the editor
// allows, and take every seed whole.
TEST(FuzzSeeds, TheLargestProjectFitsTheInputLimit) {
    // FUZZ_MAX_LEN is the limit the build passes in; the largest project the editor allows must
    // serialize within it.
    EXPECT_LE(WriteProjectFile(LargestProjectImage()).size(), std::size_t{FUZZ_MAX_LEN});
    // Walks every corpus folder, counting only regular files against the limit.
    for (const auto& entry : fs::recursive_directory_iterator(FUZZ_CORPUS_DIR)) {
        if (entry.is_regular_file()) {
            EXPECT_LE(entry.file_size(), std::uintmax_t{FUZZ_MAX_LEN}) << entry.path();
        }
    }
}
