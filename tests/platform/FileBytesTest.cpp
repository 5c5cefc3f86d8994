#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/FileBytes.h"

namespace fs = std::filesystem;

namespace {

class FileBytesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "filebytes-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the folder, to see that no temporary file is left behind.
    std::vector<std::string> Names(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The names in the folder other than `keep`: what saves left behind.
    std::vector<std::string> Others(const std::string& keep) const {
        std::vector<std::string> names = Names(m_dir);
        std::erase(names, keep);
        return names;
    }

    fs::path m_dir;
};

const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 0xFF};

// Runs `body` in a child process and gives its exit status (from waitpid).
int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return status;
}

// A save killed in the middle of writing its data, as a power cut or kill -9 would:
// the file size limit stops the process with SIGXFSZ inside write().
bool KilledSave(const std::string& path) {
    const int status = InChild([&] {
        const rlimit noCore{0, 0}, limit{1000, 1000};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        std::string error;
        WriteFileAtomically(path, std::vector<std::uint8_t>(100000, 0x55), error);
        return 0;
    });
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// An owner and a group no account of the machine has, which only root can give a file.
constexpr uid_t kOtherOwner = 12345;
constexpr gid_t kOtherGroup = 12345;

// Runs `body` as an ordinary user, whom permission bits bind; root is needed to switch.
int AsNobody(const std::function<int()>& body) {
    return InChild([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 100;
        return body();
    });
}

// Runs `body` as user nobody with `group` as primary group and `others` besides.
int AsNobodyIn(gid_t group, const std::vector<gid_t>& others, const std::function<int()>& body) {
    return InChild([&] {
        if (::setgroups(others.size(), others.data()) != 0 || ::setgid(group) != 0 || ::setuid(kNobody) != 0)
            return 100;
        return body();
    });
}

// Saves `path` as an ordinary user and expects the save to be refused with a reason.
void ExpectRefusedToNobody(const std::string& path) {
    const int status = AsNobody([&] {
        std::string error;
        return WriteFileAtomically(path, kNew, error) ? 1 : error.empty() ? 2 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save was reported as done, 2: refused without a reason";
}

// Whether a file was opened since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        m_ok = m_fd >= 0 && ::inotify_add_watch(m_fd, path.c_str(), IN_OPEN) >= 0;
    }
    ~OpenWatch() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    bool Watching() const { return m_ok; }
    bool Opened() const {
        alignas(inotify_event) char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
    bool m_ok = false;
};

}  // namespace

TEST_F(FileBytesTest, WritesANewFileAndReadsItBack) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(Path("a.chg"), kNew, error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(ReadFileBytes(Path("a.chg"), bytes, error), FileRead::Done) << error;
    EXPECT_EQ(bytes, kNew);
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
}

TEST_F(FileBytesTest, ReplacesAnExistingFileKeepingItsPermissions) {
    Put(Path("a.chg"), "old contents that are longer");
    fs::permissions(Path("a.chg"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(Path("a.chg"), kNew, error)) << error;
    EXPECT_EQ(Get(Path("a.chg")), std::string("new\0\xFF", 5));
    EXPECT_EQ(fs::status(Path("a.chg")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
}

TEST_F(FileBytesTest, WritesThroughASymbolicLink) {
    fs::create_directory(m_dir / "real");
    Put(Path("real/a.chg"), "old");
    fs::create_symlink(m_dir / "real" / "a.chg", m_dir / "link.chg");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(Path("link.chg"), kNew, error)) << error;
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.chg"));
    EXPECT_EQ(Get(Path("real/a.chg")), std::string("new\0\xFF", 5));
    EXPECT_EQ(Names(m_dir / "real"), std::vector<std::string>{"a.chg"});
}

TEST_F(FileBytesTest, TargetThatIsAFolderIsLeftAlone) {
    fs::create_directory(m_dir / "a.chg");
    Put(Path("a.chg/inside"), "kept");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path("a.chg"), kNew, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(m_dir / "a.chg"));
    EXPECT_EQ(Get(Path("a.chg/inside")), "kept");
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
}

TEST_F(FileBytesTest, MissingFolderFails) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path("no/such/a.chg"), kNew, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(m_dir / "no"));
}

TEST_F(FileBytesTest, ReadOnlyFolderLeavesTargetUnchanged) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the save as another user";
    Put(Path("a.chg"), "old");
    fs::permissions(Path("a.chg"), fs::perms::all);
    fs::permissions(m_dir, fs::perms::all & ~fs::perms::others_write);
    ExpectRefusedToNobody(Path("a.chg"));
    EXPECT_EQ(Get(Path("a.chg")), "old");
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
}

// The write itself fails part-way (file size limit): the old file stays whole.
TEST_F(FileBytesTest, FailedWriteLeavesTargetUnchanged) {
    Put(Path("a.chg"), "old");
    const std::vector<std::uint8_t> big(100000, 0x55);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written = WriteFileAtomically(Path("a.chg"), big, error);
        ::_exit(written ? 1 : error.empty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write was reported as done, 2: without a reason";
    EXPECT_EQ(Get(Path("a.chg")), "old");
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
}

TEST_F(FileBytesTest, ReadFailuresSayWhy) {
    std::vector<std::uint8_t> bytes{1};
    std::string error;
    EXPECT_EQ(ReadFileBytes(Path("missing.chg"), bytes, error), FileRead::Failed);
    EXPECT_NE(error.find("missing.chg"), std::string::npos);
    EXPECT_TRUE(bytes.empty());

    error.clear();
    EXPECT_EQ(ReadFileBytes(m_dir.string(), bytes, error), FileRead::Failed);
    EXPECT_FALSE(error.empty());

    Put(Path("empty.chg"), "");
    EXPECT_EQ(ReadFileBytes(Path("empty.chg"), bytes, error), FileRead::Done);
    EXPECT_TRUE(bytes.empty());
}

// What the file dialog may hand over that is not a project: refused before it is
// opened, since opening a FIFO or device can block or act.
TEST_F(FileBytesTest, SpecialFilesAndHugeFilesAreRefusedUnopened) {
    ASSERT_EQ(::mkfifo(Path("fifo.chg").c_str(), 0600), 0);
    Put(Path("huge.chg"), "x");
    fs::resize_file(Path("huge.chg"), kMaxFileBytes + 1);  // sparse: nothing is written
    Put(Path("grown.chg"), "x");
    fs::resize_file(Path("grown.chg"), std::uintmax_t{100} << 30);
    const bool device = ::mknod(Path("null.chg").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;

    const struct {
        const char* name;
        FileRead expected;
    } cases[] = {
        {"fifo.chg", FileRead::Failed},
        {"huge.chg", FileRead::TooBig},
        {"grown.chg", FileRead::TooBig},
        {"null.chg", FileRead::Failed},
    };
    for (const auto& c : cases) {
        if (std::string(c.name) == "null.chg" && !device) {
            std::printf("no device node case: mknod is not permitted here\n");
            continue;
        }
        const OpenWatch watch(Path(c.name));
        ASSERT_TRUE(watch.Watching()) << c.name;
        std::vector<std::uint8_t> bytes{1};
        std::string error;
        EXPECT_EQ(ReadFileBytes(Path(c.name), bytes, error), c.expected) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_TRUE(bytes.empty()) << c.name;
        EXPECT_FALSE(watch.Opened()) << c.name << " was opened";
    }
}

TEST_F(FileBytesTest, AFileOfTheLimitIsRead) {
    Put(Path("full.chg"), "x");
    fs::resize_file(Path("full.chg"), kMaxFileBytes);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_EQ(ReadFileBytes(Path("full.chg"), bytes, error), FileRead::Done) << error;
    EXPECT_EQ(bytes.size(), kMaxFileBytes);
    EXPECT_EQ(bytes.front(), 'x');
}

TEST_F(FileBytesTest, NewFileGetsTheUsualPermissions) {
    const mode_t old = ::umask(022);
    std::string error;
    const std::vector<std::uint8_t> bytes{'a', 'b', 'c'};
    const bool ok = WriteFileAtomically(Path("new.chg"), bytes, error);
    ::umask(old);
    ASSERT_TRUE(ok) << error;
    struct stat st {};
    ASSERT_EQ(::stat(Path("new.chg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A save killed mid-write leaves its temporary file; the next save of the same file
// removes it, whatever the length of its name, and leaves other files' alone.
TEST_F(FileBytesTest, ASaveRemovesWhatKilledSavesOfTheSameFileLeft) {
    Put(Path("other.chg"), "other");
    ASSERT_TRUE(KilledSave(Path("other.chg")));
    const std::vector<std::string> otherLeft = Others("other.chg");
    ASSERT_EQ(otherLeft.size(), 1u);
    const auto readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;

    for (const std::string& name :
         {std::string("a.chg"), std::string(242, 'b') + ".chg", std::string(251, 'c') + ".chg"}) {
        SCOPED_TRACE(name.size());
        Put(Path(name), "old");
        fs::permissions(Path(name), readable);
        for (int kill = 0; kill < 3; ++kill) ASSERT_TRUE(KilledSave(Path(name))) << "the save was not killed";
        EXPECT_EQ(Get(Path(name)), "old");

        // Each killed save removed the one before it: only the last one's is left.
        std::vector<std::string> left = Others(name);
        std::erase(left, "other.chg");
        std::erase(left, otherLeft[0]);
        ASSERT_EQ(left.size(), 1u);
        // Private while the data goes in, though the target may be read by all.
        EXPECT_EQ(fs::status(Path(left[0])).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);

        std::string error;
        ASSERT_TRUE(WriteFileAtomically(Path(name), kNew, error)) << error;
        EXPECT_EQ(Get(Path(name)), std::string("new\0\xFF", 5));
        EXPECT_EQ(fs::status(Path(name)).permissions() & fs::perms::all, readable);
        std::vector<std::string> expected{name, "other.chg", otherLeft[0]};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(m_dir), expected);
        fs::remove(Path(name));
    }
}

// The temporary file of a save still in progress is locked; another save leaves it.
TEST_F(FileBytesTest, ASaveInProgressKeepsItsTemporaryFile) {
    Put(Path("a.chg"), "old");
    ASSERT_TRUE(KilledSave(Path("a.chg")));
    const std::vector<std::string> left = Others("a.chg");
    ASSERT_EQ(left.size(), 1u);
    const int busy = ::open(Path(left[0]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    std::string error;
    EXPECT_TRUE(WriteFileAtomically(Path("a.chg"), kNew, error)) << error;
    EXPECT_EQ(Others("a.chg"), left);

    ::close(busy);
    EXPECT_TRUE(WriteFileAtomically(Path("a.chg"), kNew, error)) << error;
    EXPECT_TRUE(Others("a.chg").empty());
}

// Every legal name length saves: the temporary name is cut to fit, between characters.
TEST_F(FileBytesTest, NamesUpToTheLongestLegalOneSave) {
    const std::string twoByte = "\xC3\xA9";  // é
    std::string accented;
    while (accented.size() + twoByte.size() <= 250) accented += twoByte;
    for (const std::string& name : {std::string(241, 'x'), std::string(242, 'x'), std::string(250, 'x'),
                                    std::string(255, 'x'), accented + "x.chg"}) {
        SCOPED_TRACE(name.size());
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(Path(name), kNew, error)) << error;
        ASSERT_TRUE(WriteFileAtomically(Path(name), kNew, error)) << error;  // over the first
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(ReadFileBytes(Path(name), bytes, error), FileRead::Done) << error;
        EXPECT_EQ(bytes, kNew);
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{name});
        fs::remove(Path(name));
    }
    // A temporary name cut inside the accented name still ends a whole character.
    ASSERT_TRUE(KilledSave(Path(accented + "x.chg")));
    const std::vector<std::string> left = Others(accented + "x.chg");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_LE(left[0].size(), 255u);
    const std::size_t cut = left[0].find('~');
    ASSERT_NE(cut, std::string::npos) << left[0];
    EXPECT_EQ(left[0].substr(1, cut - 1), accented.substr(0, cut - 1));
    EXPECT_EQ((cut - 1) % 2, 0u) << "cut inside a character";
}

// A file that may not be written is refused as a save in place would be, though the
// folder would let the rename replace it. The mode check binds root too.
TEST_F(FileBytesTest, WriteProtectedTargetIsRefused) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                                 fs::perms::owner_read, fs::perms::none}) {
        Put(Path("a.chg"), "old");
        fs::permissions(Path("a.chg"), mode);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(Path("a.chg"), kNew, error));
        EXPECT_NE(error.find("write-protected"), std::string::npos) << error;
        EXPECT_EQ(Get(Path("a.chg")), "old");
        EXPECT_EQ(fs::status(Path("a.chg")).permissions() & fs::perms::all, mode);
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
        fs::remove(Path("a.chg"));
    }
}

// Write bits that are the owner's or a group's only: another user may not write the file.
TEST_F(FileBytesTest, TargetAnotherUserMayNotWriteIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the save as another user";
    fs::permissions(m_dir, fs::perms::all);
    const auto notOthers = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read;
    Put(Path("a.chg"), "old");
    fs::permissions(Path("a.chg"), notOthers);
    ExpectRefusedToNobody(Path("a.chg"));
    EXPECT_EQ(Get(Path("a.chg")), "old");
    EXPECT_EQ(fs::status(Path("a.chg")).permissions() & fs::perms::all, notOthers);
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
}

TEST_F(FileBytesTest, TargetThatIsNotARegularFileIsLeftAlone) {
    ASSERT_EQ(::mkfifo(Path("fifo.chg").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path("fifo.chg"), kNew, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_fifo(Path("fifo.chg")));
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"fifo.chg"});
}

namespace {

struct Ownership {
    uid_t owner;
    gid_t group;
    mode_t mode;
};

Ownership OwnershipOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

void ExpectOwnership(const std::string& path, const Ownership& expected) {
    const Ownership now = OwnershipOf(path);
    EXPECT_EQ(now.owner, expected.owner);
    EXPECT_EQ(now.group, expected.group);
    EXPECT_EQ(now.mode, expected.mode) << std::oct << now.mode << " for " << expected.mode;
}

// Colleagues share a project folder through a group: a file saved over keeps its owner and
// group as it keeps its mode, set-id bits included (a change of owner clears them).
TEST_F(FileBytesTest, ReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file another owner and group";
    for (const mode_t mode : {mode_t{0660}, mode_t{06770}}) {
        SCOPED_TRACE(mode);
        Put(Path("a.chg"), "old");
        ASSERT_EQ(::chown(Path("a.chg").c_str(), kOtherOwner, kNoGroup), 0);
        ASSERT_EQ(::chmod(Path("a.chg").c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(Path("a.chg"), kNew, error)) << error;
        EXPECT_EQ(Get(Path("a.chg")), std::string("new\0\xFF", 5));
        ExpectOwnership(Path("a.chg"), {kOtherOwner, kNoGroup, mode});
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
    }
}

// A user may not give a file away, and may set only a group of their own: the save still
// goes through, keeping what the user may keep. A group that can't be kept gets no more
// rights than others had on the old file.
TEST_F(FileBytesTest, AnOrdinaryUserSavesKeepingWhatTheUserMayKeep) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the save as another user";
    fs::permissions(m_dir, fs::perms::all);
    const struct {
        const char* name;
        Ownership old;
        std::vector<gid_t> userGroups;  // besides the user's own group, kOtherGroup
        Ownership saved;
    } cases[] = {
        {"a member of the file's group", {0, kNoGroup, 0660}, {kNoGroup}, {kNobody, kNoGroup, 0660}},
        {"the owner, outside the file's group", {kNobody, 0, 0660}, {}, {kNobody, kOtherGroup, 0600}},
        {"anybody, by the others' rights", {0, 0, 0646}, {}, {kNobody, kOtherGroup, 0666}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Path("a.chg"), "old");
        ASSERT_EQ(::chown(Path("a.chg").c_str(), c.old.owner, c.old.group), 0);
        ASSERT_EQ(::chmod(Path("a.chg").c_str(), c.old.mode), 0);
        const int status = AsNobodyIn(kOtherGroup, c.userGroups, [&] {
            std::string error;
            return WriteFileAtomically(Path("a.chg"), kNew, error) ? 0 : 1;
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save failed, 100: the user could not be switched";
        EXPECT_EQ(Get(Path("a.chg")), std::string("new\0\xFF", 5));
        ExpectOwnership(Path("a.chg"), c.saved);
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.chg"});
        fs::remove(Path("a.chg"));
    }
}

}  // namespace
