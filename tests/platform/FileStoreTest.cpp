/*
 * Tests ReadWholeFile and WriteFileReplacing on real files in a TempDir. Reading must return the
 * exact bytes, a zero byte included, and must refuse an oversized, missing or non-regular path
 * with a distinct status. Writing must replace the contents and leave no other name in the folder.
 * It must keep an existing file's mode, give a new file 0644 under umask 022, write through a
 * symlink to its target, and create nothing when it fails.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FileStore.h"
#include "support/TempDir.h"

namespace {

// Copies each char to one byte, so embedded zero bytes survive.
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(ReadWholeFile, ReadsARegularFileAndRefusesOthers) {
    TempDir dir;
    const std::string file = dir.File("a.chg");
    // The length argument keeps the zero byte at which a plain literal would end.
    TempDir::Write(file, std::string("x\0y", 3));

    FileReadResult ok = ReadWholeFile(file, 100);
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.bytes, (std::vector<std::uint8_t>{'x', 0, 'y'}));

    // The file holds 3 bytes, one more than the limit of 2.
    EXPECT_EQ(ReadWholeFile(file, 2).status, FileReadStatus::TooLarge);
    EXPECT_EQ(ReadWholeFile(dir.File("missing"), 100).status, FileReadStatus::CannotOpen);
    EXPECT_EQ(ReadWholeFile(dir.path(), 100).status, FileReadStatus::NotRegularFile);

    // A FIFO would block a plain open for reading.
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(fifo, 100).status, FileReadStatus::NotRegularFile);

    TempDir::Write(dir.File("empty"), "");
    FileReadResult empty = ReadWholeFile(dir.File("empty"), 100);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.empty());
}

TEST(WriteFileReplacing, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string file = dir.File("p.chg");
    TempDir::Write(file, "old contents");
    ::chmod(file.c_str(), 0640);

    ASSERT_TRUE(WriteFileReplacing(file, Bytes("new")));
    EXPECT_EQ(TempDir::Read(file), "new");
    // Only p.chg listed means no temporary file was left beside it.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"p.chg"});
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // keeps the replaced file's permissions
}

TEST(WriteFileReplacing, CreatesANewFileWithTheUsualPermissions) {
    TempDir dir;
    const std::string file = dir.File("new.chg");
    // The old mask is restored before any ASSERT can return early, so a failure cannot leak umask
    // 022 into later tests.
    const mode_t old = ::umask(022);
    const bool ok = WriteFileReplacing(file, Bytes("abc"));
    ::umask(old);
    ASSERT_TRUE(ok);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(WriteFileReplacing, FollowsASymbolicLink) {
    TempDir dir;
    const std::string target = dir.File("target.chg");
    const std::string link = dir.File("link.chg");
    TempDir::Write(target, "old");
    std::filesystem::create_symlink(target, link);

    ASSERT_TRUE(WriteFileReplacing(link, Bytes("new")));
    // The link itself must stay a link, and the new contents must land in its target.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::Read(target), "new");
}

TEST(WriteFileReplacing, FailureLeavesTheOldFile) {
    TempDir dir;
    EXPECT_FALSE(WriteFileReplacing(dir.File("no-such-folder/p.chg"), Bytes("x")));
    EXPECT_FALSE(WriteFileReplacing(dir.path(), Bytes("x")));  // a folder is not replaced
    EXPECT_FALSE(WriteFileReplacing("", Bytes("x")));
    // None of the three failed writes may leave a file or a temporary behind.
    EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
