/*
 * Reads a whole regular file and replaces a file atomically. ReadFileBytes opens without blocking,
 * refuses anything but a regular file after fstat, then reads in 64 KiB chunks until end of file.
 * WriteFileAtomically leaves the temporary-file handling to ReplacementFile and only writes the
 * bytes between its Create and Commit.
 */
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
    // Must run right after the failing call, before anything else can change errno.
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
        // write may take fewer bytes than asked; the loop continues where it stopped, and an
        // interrupted call is retried.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // Non-blocking, so that a FIFO named as a project cannot hang the open.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = Reason("cannot open " + path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = Reason("cannot read " + path);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    // The fstat size is only a reservation hint: the loop reads until read returns 0.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read " + path);
            // Partly read bytes are dropped, so every failure leaves `bytes` empty (it was cleared
            // on entry for the earlier failures).
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return true;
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
