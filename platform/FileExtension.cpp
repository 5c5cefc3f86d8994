/*
 * Adds the extension unless the last path component has a dot after its first character: "a.b/c"
 * gets one, "c.txt" does not.
 */
#include "platform/FileExtension.h"

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    const auto slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return hasExtension ? path : path + extension;
}
