/*
 * Locates a program's per-user settings file and reads single values from it. The folder comes
 * from XDG_CONFIG_HOME or the home folder, and the file name from the program's name.
 * ReadProfileValue scans the file line by line for a key inside a named group. ProfileCodePage
 * combines that lookup with the environment's code page to choose one, and ProgramCodePage does so
 * for this program under its title.
 */
#include "platform/ProfileFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/CodePage.h"
#include "res/AppText.h"
#include "res/StringTable.h"

namespace {

constexpr const char* kFileExtension = ".conf";

std::string_view Trimmed(std::string_view text) {
    // A carriage return counts as blank, so files with CRLF line ends read the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string HomeFolder() {
    // HOME wins over the password entry; an empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    // With neither source, the folder becomes "/.config".
    return {};
}

}  // namespace

std::string ProfileFolder() {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    return HomeFolder() + "/.config";
}

std::string ProfilePath(const std::string& name) {
    return ProfileFolder() + "/" + name + kFileExtension;
}

std::optional<std::string> ReadProfileValue(const std::string& path, std::string_view group,
                                            std::string_view key) {
    // A file that cannot be opened yields no lines, and so no value.
    std::ifstream file(path, std::ios::binary);
    std::string line;
    bool inGroup = false;
    while (std::getline(file, line)) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == ';' || text.front() == '#') continue;
        if (text.front() == '[') {
            // Any line starting with "[" ends the current group. "[ Project ]" selects Project,
            // while "[Project" selects nothing; for "[" alone, the back check fails before the
            // substring is taken.
            inGroup = text.back() == ']' && Trimmed(text.substr(1, text.size() - 2)) == group;
            continue;
        }
        const std::size_t equals = text.find('=');
        // Keys are compared exactly, case included; the first matching line in file order wins,
        // even when the group appears again later.
        if (!inGroup || equals == std::string_view::npos || Trimmed(text.substr(0, equals)) != key) continue;
        std::string_view value = Trimmed(text.substr(equals + 1));
        // Only one surrounding pair is removed: a value of "a b" in quotes gives a b, and a lone
        // quote stays as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::nullopt;
}

int ProfileCodePage(const std::string& name) {
    const std::optional<std::string> setting =
        ReadProfileValue(ProfilePath(name), kCodePageGroup, kCodePageKey);
    // A missing setting passes an empty text, leaving the choice to ChosenCodePage and the
    // environment's page.
    return ChosenCodePage(setting.value_or(""), CodePageOfEnvironment());
}

int ProgramCodePage() {
    // The profile is named after the program's title from the string table.
    return ProfileCodePage(LoadString(AppText::Title));
}
