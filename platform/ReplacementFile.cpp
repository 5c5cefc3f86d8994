#include "platform/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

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

}  // namespace

ReplacementFile::~ReplacementFile() {
    if (!m_temporary.empty() && !m_committed) ::unlink(m_temporary.c_str());
}

bool ReplacementFile::Create(const std::string& path, std::string& error) {
    m_target = ResolvedTarget(path);
    m_folder = FolderOf(m_target);

    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        error = m_target + " is a folder";
        return false;
    }

    std::random_device seed;
    std::mt19937 random(seed());
    int raw = -1;
    for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
        const std::string name =
            m_folder + "/." + NameOf(m_target) + ".tmp" + std::to_string(random() % 1000000000u);
        raw = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw >= 0) m_temporary = name;
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) {
        error = Reason("cannot create a file in " + m_folder);
        return false;
    }
    m_fd.Reset(raw);
    if (exists && ::fchmod(raw, old.st_mode & 07777) != 0) {
        error = Reason("cannot set permissions");
        return false;
    }
    return true;
}

bool ReplacementFile::Commit(std::string& error) {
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
