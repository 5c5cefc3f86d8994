#include "platform/ReplacementFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

namespace {

std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link is replaced through: the file it names gets the new contents.
std::string ResolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    }
    return path;
}

// Temporary files are "." + stem + ".tmp" + six characters that mkostemp picks.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::string_view kRandomPart = "XXXXXX";
// Older saves named their temporaries with up to nine digits; those are leftovers too.
constexpr std::size_t kLongestRandomPart = 9;
constexpr long kUsualNameMax = 255;

std::size_t NameMax(const std::string& folder) {
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return static_cast<std::size_t>(max > 0 ? max : kUsualNameMax);
}

std::string HashText(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The temporary names of a target start with this. A name too long to take the
// additions is cut, and a hash of the whole name keeps the prefix its own.
std::string TemporaryPrefix(const std::string& name, std::size_t nameMax) {
    const std::size_t added = 1 + kTemporaryMark.size() + kRandomPart.size();
    if (name.size() + added <= nameMax) return "." + name + std::string(kTemporaryMark);
    const std::string hash = "~" + HashText(name);
    std::size_t keep = nameMax > added + hash.size() ? nameMax - added - hash.size() : 0;
    // Cut between characters, not inside one (names are mostly UTF-8).
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return "." + name.substr(0, keep) + hash + std::string(kTemporaryMark);
}

bool IsTemporaryOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) return false;
    const std::string_view random = entry.substr(prefix.size());
    if (random.size() > kLongestRandomPart) return false;
    for (const char c : random)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Removes the temporary files that killed saves of the same target left behind.
// A save in progress holds a lock on its temporary file, so it is never removed.
void RemoveLeftovers(const std::string& folder, const std::string& prefix) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsTemporaryOf(entry->d_name, prefix)) continue;
        FileDescriptor fd(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
}

// Read from /proc: setting the umask to learn it would race with other threads.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// A target that an in-place save could not write is refused, even where the folder
// would let a rename replace it. Root passes every permission check but the one
// that no write bit is set at all.
bool MayReplace(const std::string& target, const struct stat& st, std::string& error) {
    if (S_ISDIR(st.st_mode)) {
        error = target + " is a folder";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = target + " is not a regular file";
        return false;
    }
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = target + " is write-protected";
        return false;
    }
    return true;
}

// Gives the file the owner and group of the file it replaces, as far as the user may,
// and returns the mode to set afterwards (a change of owner clears set-id bits).
mode_t KeepOwnership(int fd, uid_t owner, gid_t group, mode_t mode) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return mode;
    if (now.st_uid == owner && now.st_gid == group) return mode;
    if (::fchown(fd, owner, group) == 0) return mode;
    // Only root may give a file to another user; a member of the group may still keep it.
    if (now.st_gid == group || ::fchown(fd, static_cast<uid_t>(-1), group) == 0) return mode;
    // The user's own group had no rights of its own on the old file: it gets what others had.
    const mode_t others = mode & S_IRWXO;
    return (mode & ~S_IRWXG) | (others << 3);
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    if (!m_temporary.empty() && !m_committed) ::unlink(m_temporary.c_str());
}

bool ReplacementFile::Create(const std::string& path, std::string& error) {
    m_target = ResolvedTarget(path);
    m_folder = FolderOf(m_target);

    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    if (exists && !MayReplace(m_target, old, error)) return false;
    m_mode = exists ? old.st_mode & 07777 : 0666 & ~CurrentUmask();
    m_replaces = exists;
    m_owner = old.st_uid;
    m_group = old.st_gid;

    const std::string prefix = TemporaryPrefix(NameOf(m_target), NameMax(m_folder));
    RemoveLeftovers(m_folder, prefix);

    // mkostemp creates the file 0600: nobody else can open it while the data goes in.
    std::string temporary = m_folder + "/" + prefix + std::string(kRandomPart);
    m_fd.Reset(::mkostemp(temporary.data(), O_CLOEXEC));
    if (m_fd.get() < 0) {
        error = Reason("cannot create a file in " + m_folder);
        return false;
    }
    m_temporary = temporary;
    // Marks the file as in use, so that another save's clean-up leaves it alone.
    if (::flock(m_fd.get(), LOCK_EX | LOCK_NB) != 0) {
        error = Reason("cannot lock " + m_temporary);
        return false;
    }
    return true;
}

bool ReplacementFile::Commit(std::string& error) {
    // The target's owner, group and permissions only now that the data is in place;
    // the mode after the owner, whose change may clear set-id bits.
    const mode_t mode = m_replaces ? KeepOwnership(m_fd.get(), m_owner, m_group, m_mode) : m_mode;
    if (::fchmod(m_fd.get(), mode) != 0) {
        error = Reason("cannot set permissions");
        return false;
    }
    if (::fsync(m_fd.get()) != 0) {
        error = Reason("cannot flush " + m_target);
        return false;
    }
    if (!m_fd.Close()) {
        error = Reason("cannot close " + m_target);
        return false;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        error = Reason("cannot replace " + m_target);
        return false;
    }
    m_committed = true;
    // Make the rename itself durable; the new contents are already in place.
    FileDescriptor dir(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}
