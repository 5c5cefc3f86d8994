#pragma once

#include <string>

#include "platform/FileDescriptor.h"

// The new contents of a file, written beside it under a temporary name and renamed
// over it by Commit, so that the target holds either its old or its new contents,
// never a part. Without a successful Commit the temporary file is removed.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the empty temporary file in the target's folder; an existing target's
    // permissions are taken over, and a symbolic link is replaced through. A target
    // that is a folder is refused. On failure `error` says why.
    bool Create(const std::string& path, std::string& error);

    int Descriptor() const { return m_fd.get(); }
    const std::string& TemporaryPath() const { return m_temporary; }
    // The file that Commit replaces (the link's file for a symbolic link).
    const std::string& Target() const { return m_target; }

    // Flushes the temporary file to disk and renames it over the target.
    bool Commit(std::string& error);

private:
    FileDescriptor m_fd;
    std::string m_target;
    std::string m_folder;
    std::string m_temporary;
    bool m_committed = false;
};
