#include "platform/FileBytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now so that a failing close can be reported.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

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

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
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

// Why a file may not be read at all (Done when it may): not a regular file, or too big.
FileRead Refusal(const std::string& path, const struct stat& st, std::string& error) {
    if (!S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return FileRead::Failed;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
        error = path + " is too big";
        return FileRead::TooBig;
    }
    return FileRead::Done;
}

}  // namespace

FileRead ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // Looked at before it is opened: opening a device or FIFO can block or act.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        error = Reason("cannot open " + path);
        return FileRead::Failed;
    }
    if (const FileRead refused = Refusal(path, before, error); refused != FileRead::Done) return refused;
    // Non-blocking, in case the name was swapped for a FIFO since.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = Reason("cannot open " + path);
        return FileRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = Reason("cannot read " + path);
        return FileRead::Failed;
    }
    if (const FileRead refused = Refusal(path, st, error); refused != FileRead::Done) return refused;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read " + path);
            bytes.clear();
            return FileRead::Failed;
        }
        if (n == 0) break;
        // The file may have grown since it was looked at.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            error = path + " is too big";
            bytes.clear();
            return FileRead::TooBig;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return FileRead::Done;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string target = ResolvedTarget(path);
    const std::string folder = FolderOf(target);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !MayReplace(target, old, error)) return false;
    const mode_t mode = exists ? old.st_mode & 07777 : 0666 & ~CurrentUmask();

    const std::string prefix = TemporaryPrefix(NameOf(target), NameMax(folder));
    RemoveLeftovers(folder, prefix);

    // mkostemp creates the file 0600: nobody else can open it while the data goes in.
    std::string temporary = folder + "/" + prefix + std::string(kRandomPart);
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        error = Reason("cannot create a file in " + folder);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = Reason(what);
        ::unlink(temporary.c_str());
        return false;
    };
    // Marks the file as in use, so that another save's clean-up leaves it alone.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return fail("cannot lock " + temporary);
    if (!WriteAll(fd.get(), bytes)) return fail("cannot write " + target);
    if (::fchmod(fd.get(), mode) != 0) return fail("cannot set permissions");
    if (::fsync(fd.get()) != 0) return fail("cannot flush " + target);
    if (!fd.Close()) return fail("cannot close " + target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("cannot replace " + target);

    // Make the rename itself durable; the new contents are already in place.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}
