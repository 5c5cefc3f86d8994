#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileDescriptor.h"
#include "platform/ReplacementFile.h"

namespace {

std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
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
    ReplacementFile file;
    if (!file.Create(path, error)) return false;
    if (!WriteAll(file.Descriptor(), bytes)) {
        error = Reason("cannot write " + file.Target());
        return false;
    }
    return file.Commit(error);
}
