// Stands in for libFuzzer where the compiler has none: feeds the target a fixed,
// repeatable series of inputs, random ones and mutations of earlier ones.
//   <target> [runs] [file...]   files are fed first, as they are
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::uint64_t g_state = 0x9E3779B97F4A7C15u;

std::uint64_t Next() {
    g_state ^= g_state << 13;
    g_state ^= g_state >> 7;
    g_state ^= g_state << 17;
    return g_state;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::vector<std::uint8_t> input;
    for (long run = 0; run < runs; ++run) {
        if (input.empty() || Next() % 4 == 0) {
            input.resize(Next() % 700);
            for (auto& b : input) b = static_cast<std::uint8_t>(Next());
        } else {
            // Mutate: flip bytes, cut, or grow.
            switch (Next() % 3) {
                case 0:
                    for (int k = 0; k < 4; ++k)
                        input[Next() % input.size()] = static_cast<std::uint8_t>(Next());
                    break;
                case 1:
                    input.resize(Next() % (input.size() + 1));
                    break;
                default:
                    input.push_back(static_cast<std::uint8_t>(Next()));
                    break;
            }
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs\n", runs);
    return 0;
}
