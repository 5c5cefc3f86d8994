#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads and crash-safe replacement of a file.

enum class FileReadStatus { Ok, CannotOpen, NotRegularFile, TooLarge, ReadError };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::CannotOpen;
    std::vector<std::uint8_t> bytes;
    bool ok() const { return status == FileReadStatus::Ok; }
};

// Reads a regular file of at most maxBytes; a FIFO or device is refused without
// blocking on it.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Writes a temporary file in the target's folder, flushes it to disk and renames
// it over the target, so the old file survives any failure. A symbolic link is
// followed: the file it points to is replaced. Returns false (and leaves the
// target untouched) on any error.
bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes);
