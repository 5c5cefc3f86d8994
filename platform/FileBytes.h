#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Reads a whole regular file; a folder, FIFO or device is refused. On failure returns false with a short reason in `error`.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Replaces `path` with `bytes` so that the target holds either its old or its
// new contents, never a part: a temporary file in the same folder is written,
// flushed to disk and renamed over the target. An existing target keeps its
// permissions. On failure the target is unchanged and no temporary file remains.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
