// Stands in for libFuzzer where the compiler has none: feeds the target a fixed,
// repeatable series of inputs: the seed files as they are, then mutations of them, or
// without seeds random inputs and mutations of earlier ones.
//   <target> [runs] [file...]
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
    std::vector<std::vector<std::uint8_t>> seeds;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(seeds.back().data(), seeds.back().size());
    }
    std::vector<std::uint8_t> input;
    for (long run = 0; run < runs; ++run) {
        if (!seeds.empty()) {
            // Inputs that random bytes never make (whole project files) come from the seeds.
            input = seeds[Next() % seeds.size()];
            if (!input.empty())
                for (std::uint64_t k = 0, n = 1 + Next() % 8; k < n; ++k)
                    input[Next() % input.size()] ^= static_cast<std::uint8_t>(1 + Next() % 255);
            if (Next() % 8 == 0) input.resize(Next() % (input.size() + 1));
        } else if (input.empty() || Next() % 4 == 0) {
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
    std::printf("%zu seeds, %ld inputs\n", seeds.size(), runs);
    return 0;
}
