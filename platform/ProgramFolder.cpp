/*
 * Finds the running program's file through the /proc/self/exe link and derives its folder and the
 * paths of files beside it.
 */
#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <climits>

std::string ProgramFolderOf(const std::string& programPath) {
    const auto slash = programPath.find_last_of('/');
    return slash == std::string::npos ? std::string() : programPath.substr(0, slash);
}

std::string GetProgramPath() {
    char path[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length n.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    return std::string(path, static_cast<std::size_t>(n));
}

std::string GetProgramFolder() {
    return ProgramFolderOf(GetProgramPath());
}

std::string FileBesideProgram(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}
