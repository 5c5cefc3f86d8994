#include "platform/ProgramArguments.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string_view>
#include <vector>

namespace {

// A start no argument a user types has (a control character), then the argument's position.
constexpr std::string_view kStandInMark =
    "\x01"
    "argument-";

struct Kept {
    std::vector<std::string> bytes;    // by position; empty where no stand-in was needed
    std::deque<std::string> standIns;  // their texts stay where argv points
};

Kept& Arguments() {
    static Kept kept;
    return kept;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

namespace ProgramArguments {

void Keep(int argc, char** argv) {
    Kept& kept = Arguments();
    kept.bytes.assign(static_cast<std::size_t>(std::max(argc, 0)), std::string());
    for (int i = 1; i < argc; ++i) {
        if (!argv[i] || IsAscii(argv[i])) continue;
        kept.bytes[static_cast<std::size_t>(i)] = argv[i];
        kept.standIns.push_back(std::string(kStandInMark) + std::to_string(i));
        argv[i] = kept.standIns.back().data();
    }
}

std::string Bytes(const std::string& parsed) {
    const Kept& kept = Arguments();
    if (parsed.size() <= kStandInMark.size() || parsed.compare(0, kStandInMark.size(), kStandInMark) != 0)
        return parsed;
    const std::string digits = parsed.substr(kStandInMark.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 9)
        return parsed;
    const std::size_t position = std::stoul(digits);
    if (position >= kept.bytes.size() || kept.bytes[position].empty()) return parsed;
    return kept.bytes[position];
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::string folder(256, '\0');
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE) return path;
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return folder + (folder.back() == '/' ? "" : "/") + path;
}

}  // namespace ProgramArguments
