#pragma once

#include <optional>
#include <string>
#include <string_view>

// The per-user settings file of a program, "<name>.conf" in the user's configuration folder:
// $XDG_CONFIG_HOME when that is an absolute path, else ~/.config. The program writes it
// through the toolkit; the test tools only read it, with the reader below.
std::string ProfileFolder();
std::string ProfilePath(const std::string& name);

// The value of `key` in "[group]" of such a file ("key=value" lines; blanks around either
// side and one pair of quotes around the value do not count). None when the file or the key
// is missing.
std::optional<std::string> ReadProfileValue(const std::string& path, std::string_view group,
                                            std::string_view key);

// Where the code page of project texts is set: "CodePage=" under "[Project]".
inline constexpr std::string_view kCodePageGroup = "Project";
inline constexpr std::string_view kCodePageKey = "CodePage";

// The code page of the program `name` (CodePage.h): its profile's setting when that names a
// supported page, else the locale's.
int ProfileCodePage(const std::string& name);
// The same for this program, whose profile is named after it: what the program and the test
// tools set as the current code page when they start.
int ProgramCodePage();
