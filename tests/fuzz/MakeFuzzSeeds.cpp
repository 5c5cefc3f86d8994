// Writes the committed seeds of the fuzz targets that make_chg_samples does not write:
// one valid reply of each kind for ReplyParserFuzz (UDP and serial), typical texts for TextParsersFuzz,
// and the example and largest projects for the targets that open a project.
// Run by hand after a deliberate change of a format: make_fuzz_seeds tests/fuzz/corpus
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzProject.h"
#include "editor/ProjectDefaults.h"
#include "model/ProjectFile.h"
#include "platform/FileBytes.h"
#include "support/HexBytes.h"
#include "support/LargestProject.h"

namespace {

struct Seed {
    const char* name;
    const char* hex;  // the two bytes of what was asked (see ReplyFuzzInput.h), then the packet
};

// Single frames come in command 5, length 4 + frame, mode 1.
const Seed kReplies[] = {
    {"01-gateway-type", "00 00 | 00 00 00 05 00 00 00 0F 00 00 00 01 | 01 08 03 00 00 00 00 00 00 01 0D"},
    {"03-write-ack", "02 00 | 00 00 00 05 00 00 00 07 00 00 00 01 | 03 00 03"},
    {"04-subnet-record",
     "03 00 | 00 00 00 05 00 00 00 15 00 00 00 01 |"
     "04 0E 02 00 09 00 00 00 00 00 03 E8 0A 04 01 0A 21"},
    {"04-subnet-record-long",
     "84 00 | 00 00 00 05 00 00 00 1E 00 00 00 01 | 04 17 03 01 02 03 04 05 06 07 08 09"
     "0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 1B"},
    {"05-demotion-ack", "02 00 | 00 00 00 06 00 00 00 07 00 00 00 01 | 05 00 05"},
    {"06-demotion",
     "02 00 | 00 00 00 06 00 00 00 15 00 00 00 01 |"
     "06 0E 01 00 01 03 00 00 00 00 13 88 00 00 00 00 B4"},
    {"15-command-count", "02 00 | 00 00 00 05 00 00 00 0A 00 00 00 01 | 15 03 01 00 2A 43"},
    // Page 1 of subnet 2 counting 21 commands: command 20 alone.
    {"16-command-page",
     "0B 01 | 00 00 00 05 00 00 00 14 00 00 00 01 |"
     "16 0D 02 14 05 06 07 08 09 0A 0B 0C 0D 0E 0F A7"},
    {"19-general-count", "03 00 | 00 00 00 05 00 00 00 0A 00 00 00 01 | 19 03 02 00 05 23"},
    {"1a-general-frame",
     "02 03 | 00 00 00 05 00 00 00 43 00 00 00 01 |"
     "1A 3C 01 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B"
     "1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F 30 31 32 33 34 35 36 37"
     "38 39 3A 3B 3C 3D B7"},
    {"81-error", "00 00 | 00 00 00 05 00 00 00 09 00 00 00 01 | 81 02 00 01 84"},
    {"95-error", "02 00 | 00 00 00 05 00 00 00 09 00 00 00 01 | 95 02 01 00 98"},
    // Two general commands of subnet 1 from index 0: frames at bytes 18 and 84.
    {"upload-batch",
     "12 00 | 00 00 00 05 00 00 00 8B 00 00 00 02 00 00 00 00 00 00 |"
     "1A 3C 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
     "00 00 00 00 00 00 57 | 00 00 00 |"
     "1A 3C 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
     "00 00 00 00 00 00 58"},

    // The serial line carries the frames bare.
    {"serial-01-gateway-type", "00 00 | 01 08 03 00 00 00 00 00 00 01 0D"},
    {"serial-15-command-count", "02 00 | 15 03 01 00 2A 43"},
    // The upload's parameter answer: one input module of 16 bytes at I 256.
    {"parameter-block",
     "00 00 | 00 00 00 05 00 00 00 34 00 00 00 00 00 00 00 00 |"
     "C0 A8 00 0A FF FF FF 00 C0 A8 00 01 00 00 00 00 00 00 00 00 |"
     "00 10 00 00 00 00 00 00 00 00 00 01 | 00 00 03 F8 00 00 00 01 01 00 00 00"},
};

const char* const kTexts[] = {
    "0",         "-123",  "  +42abc", "3ffH",  "43ff",     "192.168.0.10",     "0x7f.1",
    "01 03 0a ", "0D 0A", "0010",     "5A A5", "GWREBOOT", "http://localhost", "https://example.com:8080/a",
};

bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (WriteFileAtomically(path, bytes, error)) return true;
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", error.c_str());
    return false;
}

// The project of the first start, on the three- and the two-subnet model.
std::vector<std::uint8_t> ExampleProject(std::int32_t model) {
    Project project;
    project.m_State.BusType = kBusTypeProfinet;
    project.m_State.GatewayModel = model;
    project.m_State.PortLayout = model == kModelTwoSubnets ? 2 : 0;
    ResetProject(project);
    CreateDefaultProject(project);
    return SaveFuzzProject(project);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_fuzz_seeds CORPUS_DIR\n", stderr);
        return 2;
    }
    const std::string corpus = argv[1];
    bool ok = true;
    for (const Seed& seed : kReplies)
        ok = ok && Save(corpus + "/ReplyParserFuzz/" + seed.name, HexBytes(seed.hex));
    int n = 0;
    for (const char* text : kTexts) {
        const std::string s(text);
        ok = ok && Save(corpus + "/TextParsersFuzz/text" + std::to_string(++n), {s.begin(), s.end()});
    }
    ok = ok && Save(corpus + "/projects/example.chg", ExampleProject(kModelThreeSubnets));
    ok = ok && Save(corpus + "/projects/example-two-subnets.chg", ExampleProject(kModelTwoSubnets));
    ok = ok && Save(corpus + "/projects/largest.chg", WriteProjectFile(LargestProjectImage()));
    return ok ? 0 : 1;
}
