#pragma once

#include <sys/types.h>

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

    // Creates the empty temporary file in the target's folder, private (0600) until
    // Commit gives it the target's owner, group and permissions, or the usual ones
    // (0666 less the umask) for a new file. A symbolic link is replaced through. A target that may
    // not be written (no write permission, or not a regular file) is refused and left
    // alone. Temporary files that killed saves of the same target left behind are
    // removed first; the name fits however long the target's is. On failure `error`
    // says why.
    bool Create(const std::string& path, std::string& error);

    int Descriptor() const { return m_fd.get(); }
    const std::string& TemporaryPath() const { return m_temporary; }
    // The file that Commit replaces (the link's file for a symbolic link).
    const std::string& Target() const { return m_target; }

    // Gives the temporary file the target's owner and group, and its permissions,
    // flushes it to disk and renames it over the target. An owner the user may not
    // give a file to stays the user; a group the user may not set becomes the user's,
    // with no more rights than others had.
    bool Commit(std::string& error);

private:
    FileDescriptor m_fd;
    std::string m_target;
    std::string m_folder;
    std::string m_temporary;
    mode_t m_mode = 0;
    // The replaced file's owner and group; none for a new file.
    bool m_replaces = false;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    bool m_committed = false;
};
