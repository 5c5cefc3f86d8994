#pragma once

#include <string>

// The path with `extension` (such as ".xlsx") added when its file name has none; a
// leading dot alone (".hidden") is no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);
