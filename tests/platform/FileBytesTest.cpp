#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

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

    fs::path m_dir;
};

const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 0xFF};

}  // namespace

TEST_F(FileBytesTest, WritesANewFileAndReadsItBack) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(Path("a.chg"), kNew, error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(Path("a.chg"), bytes, error)) << error;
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
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; covered by the size-limit test";
    Put(Path("a.chg"), "old");
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path("a.chg"), kNew, error));
    EXPECT_FALSE(error.empty());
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
    EXPECT_FALSE(ReadFileBytes(Path("missing.chg"), bytes, error));
    EXPECT_NE(error.find("missing.chg"), std::string::npos);
    EXPECT_TRUE(bytes.empty());

    error.clear();
    EXPECT_FALSE(ReadFileBytes(m_dir.string(), bytes, error));
    EXPECT_FALSE(error.empty());

    // A FIFO would block a plain open for reading.
    ASSERT_EQ(::mkfifo(Path("fifo.chg").c_str(), 0600), 0);
    error.clear();
    EXPECT_FALSE(ReadFileBytes(Path("fifo.chg"), bytes, error));
    EXPECT_FALSE(error.empty());

    Put(Path("empty.chg"), "");
    EXPECT_TRUE(ReadFileBytes(Path("empty.chg"), bytes, error));
    EXPECT_TRUE(bytes.empty());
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
