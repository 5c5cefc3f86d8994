/*
 * Reads whole files under a size cap and replaces files by writing a temporary and renaming it.
 * ReadWholeFile opens without blocking and checks the type and size from fstat. It checks the cap
 * again while reading, since the file can grow meanwhile. WriteFileReplacing resolves a symbolic
 * link, creates a unique temporary next to the target, gives it the target's mode, writes and
 * fsyncs it, renames it over the target and then fsyncs the folder. Fd closes each descriptor on
 * every return path.
 */
#include "platform/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Hands the descriptor over so the caller can close it and see the result; the destructor then
    // does nothing.
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // A bare file name lives in the current folder, and a name right under the root lives in "/"
    // rather than in an empty path.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a save really replaces: the target of a symbolic link, else the path itself.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        // realpath follows every link in the chain; if it fails, the link path itself is used.
        if (::realpath(path.c_str(), resolved)) return resolved;
    }
    return path;
}

mode_t NewFileMode(const std::string& target) {
    struct stat st {};
    // An existing target keeps all its permission bits, including setuid, setgid and sticky.
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and put back at once; with 022 a
    // new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    FileReadResult result;
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // The status keeps its default, CannotOpen.
    if (fd.get() < 0) return result;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = FileReadStatus::NotRegularFile;
        return result;
    }
    // A file already over the cap is refused before any byte is read.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileReadStatus::ReadError;
            return result;
        }
        if (n == 0) break;
        // The cap is checked again for each chunk because the file may have grown since fstat; the
        // bytes read so far are dropped.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            result.status = FileReadStatus::TooLarge;
            return result;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    result.status = FileReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (path.empty()) return false;
    const std::string target = ResolveTarget(path);
    struct stat st {};
    // An existing target that is a folder, a device or the like is refused; a missing one is
    // created by the rename.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;

    const std::string folder = FolderOf(target);
    // The temporary sits beside the target, so the rename stays within one file system; mkstemp
    // replaces the six Xs and creates the file exclusively.
    std::string temp = target + ".XXXXXX";
    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return false;

    bool ok = ::fchmod(fd.get(), NewFileMode(target)) == 0 &&
              WriteAll(fd.get(), bytes.data(), bytes.size()) && ::fsync(fd.get()) == 0;
    // The descriptor is closed whatever happened, and a failing close also fails the save.
    ok = (::close(fd.release()) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened or synced does not fail the save, since the rename has
    // already succeeded.
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}
