#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/ProgramArguments.h"

namespace {

// What the toolkit does to an argument before the program sees it: keeps plain ASCII as it is.
// Any other byte may change or the argument may vanish, so the stand-ins must be ASCII.
bool IsAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// Every argument outside ASCII reaches the toolkit as an ASCII stand-in that is no option; the
// stand-in gives back the user's bytes, UTF-8 or not; ASCII arguments stay where they are.
TEST(ProgramArguments, ArgumentsOutsideAsciiComeBackAsTheirBytes) {
    const std::vector<std::string> given = {
        "brackwell",
        "Pr\xC3\xBC"
        "fstand \xC3\xA4\xC3\xB6\xC3\xBC \xE6\xBC\xA2\xE5\xAD\x97.chg",  // UTF-8
        "plain.chg",
        "--display=:1",
        "Pr\xFC"
        "fstand.chg",  // Latin-1: no UTF-8
        "/tmp/\xCE\x88\xCF\x81\xCE\xB3\xCE\xBF.chg",
    };
    std::vector<std::string> storage = given;
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::vector<char*> before = argv;

    ProgramArguments::Keep(static_cast<int>(given.size()), argv.data());

    for (std::size_t i = 0; i < given.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string parsed = argv[i];
        EXPECT_TRUE(IsAscii(parsed)) << parsed;
        if (IsAscii(given[i])) {
            EXPECT_EQ(argv[i], before[i]) << "an ASCII argument was replaced";
        } else {
            EXPECT_NE(parsed.front(), '-') << "a stand-in must not read as an option";
        }
        EXPECT_EQ(ProgramArguments::Bytes(parsed), given[i]);
    }
    EXPECT_EQ(argv[given.size()], nullptr);
    // A text the toolkit did not get from a stand-in is itself.
    for (const char* text : {"other.chg",
                             "\x01"
                             "argument-",
                             "\x01"
                             "argument-2",
                             "\x01"
                             "argument-99"})
        EXPECT_EQ(ProgramArguments::Bytes(text), text);
}

TEST(ProgramArguments, ARelativePathIsTakenFromTheWorkingFolder) {
    char folder[4096];
    ASSERT_NE(::getcwd(folder, sizeof folder), nullptr);
    const std::string name =
        "Pr\xC3\xBC"
        "fstand.chg";
    EXPECT_EQ(ProgramArguments::AbsolutePath(name), std::string(folder) + "/" + name);
    EXPECT_EQ(ProgramArguments::AbsolutePath("sub/" + name), std::string(folder) + "/sub/" + name);
    EXPECT_EQ(ProgramArguments::AbsolutePath("/data/" + name), "/data/" + name);
}

}  // namespace
