#include "platform/ProgramArguments.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string_view>

namespace {

// A start no argument a user types has (a control character), then the argument's position.
constexpr std::string_view kStandInMark = "\001argument-";

struct KeptArgument {
    std::string standIn;  // argv points at its text while the program runs
    std::string bytes;
};

// A deque, so push_back never moves earlier entries and the argv pointers into their standIn texts
// stay valid.
std::deque<KeptArgument>& Kept() {
    static std::deque<KeptArgument> kept;
    return kept;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

namespace ProgramArguments {

void Keep(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!argv[i] || IsAscii(argv[i])) continue;
        // Argument 3 outside ASCII becomes the mark followed by "3", which no other argument can
        // equal.
        Kept().push_back({std::string(kStandInMark) + std::to_string(i), argv[i]});
        // argv now points into the kept string, which must not be changed while the program runs.
        argv[i] = Kept().back().standIn.data();
    }
}

std::string Bytes(const std::string& parsed) {
    for (const KeptArgument& kept : Kept())
        if (kept.standIn == parsed) return kept.bytes;
    return parsed;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::string folder(256, '\0');
    // The buffer doubles while getcwd reports ERANGE: 256, 512, 1024 and so on; any other error
    // returns the path unchanged.
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE) return path;
        folder.resize(folder.size() * 2);
    }
    // The buffer is cut at the first null, where getcwd's text ends.
    folder.resize(folder.find('\0'));
    // No slash is added when the working folder already ends with one, as "/" does.
    return folder + (folder.back() == '/' ? "" : "/") + path;
}

}  // namespace ProgramArguments
