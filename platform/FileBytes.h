#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Far above any file the program reads; a bigger one is refused unread.
inline constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

enum class FileRead {
    Done,
    Failed,  // missing, unreadable, or not a regular file
    TooBig,  // more than kMaxFileBytes
};

// Reads a whole regular file of at most kMaxFileBytes. A folder, FIFO or device,
// and a file over the limit, are refused before they are opened. On failure
// `bytes` is empty and `error` holds a short reason.
FileRead ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Replaces `path` with `bytes` so that the target holds either its old or its
// new contents, never a part: a temporary file in the same folder is written,
// flushed to disk and renamed over the target. The temporary file is private
// (0600) until the data is in place; then it takes the target's owner and group, as
// far as the user may set them, and its permissions, or the usual ones (0666 less
// the umask) for a new file. A target that may not be
// written (no write permission, or not a regular file) is refused and left alone.
// Temporary files that killed saves of the same target left behind are removed.
// On failure the target is unchanged and no temporary file of this save remains.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
