/*
 * Exercises the file helpers against real temporary folders. The core is WriteFileAtomic, which
 * puts the bytes in a temporary file beside the target and then moves it over the target, so a
 * failure leaves the old content whole. The other tests cover capped reads, listing, deletion,
 * folder creation and renames. Links, pipes and folders are placed where a plain file is expected,
 * to pin down what each helper refuses or leaves alone. Contents are prepared and read back with
 * the raw helpers, so the code under test does not check itself.
 */
#include "engine/platform/files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace engine::files {
namespace {

using testing_support::ReadRaw;
using testing_support::TempDir;
using testing_support::WriteRaw;

// GoogleTest builds a new fixture for each test, so no files carry over. tmp must stay declared
// before target, whose initialiser uses it.
class FilesTest : public ::testing::Test {
protected:
    TempDir tmp;
    fs::path target = tmp / "Wallet.txt";
    // The explicit length keeps the bytes after the NUL; without it the string would end after
    // "old record ", 11 bytes instead of 55.
    const std::string oldBytes = std::string("old record \0 with a NUL and more bytes than the new one", 55);
};

TEST_F(FilesTest, AtomicWriteReplacesTheTargetInBothModes) {
    for (Durability d : {Durability::Rename, Durability::SyncFirst}) {
        WriteRaw(target, oldBytes);
        const std::string bytes("new\0\xff", 5);
        const Status s = WriteFileAtomic(target, bytes, d);
        ASSERT_TRUE(s.ok()) << s.error();
        EXPECT_EQ(ReadRaw(target), bytes);  // shorter than before: nothing of the old tail left
        // The move uses up the temporary file, so its name must be free again after success.
        EXPECT_FALSE(fs::exists(TempPathFor(target)));
    }
    ASSERT_TRUE(WriteFileAtomic(tmp / "empty.txt", "").ok());
    EXPECT_EQ(ReadRaw(tmp / "empty.txt"), "");
    // The suffix is added to the whole name rather than replacing the extension, so Wallet.txt and
    // Wallet.dat would not share a temporary file.
    EXPECT_EQ(TempPathFor(target).filename(), "Wallet.txt.tmp");
}

TEST_F(FilesTest, StrayTemporaryFromAnEarlierCrashIsReplaced) {
    WriteRaw(target, oldBytes);
    // Far longer than the new content: if the stray file were reused without being cut, "fresh"
    // would be followed by 9,995 old bytes.
    WriteRaw(TempPathFor(target), std::string(10'000, 'j'));
    ASSERT_TRUE(WriteFileAtomic(target, "fresh").ok());
    EXPECT_EQ(ReadRaw(target), "fresh");
    EXPECT_FALSE(fs::exists(TempPathFor(target)));
}

TEST_F(FilesTest, LinkAtTheTemporaryNameIsNotFollowed) {
    TempDir outside;
    WriteRaw(outside / "victim", "victim");
    // Opening the temporary name through this link would overwrite the victim, and moving the link
    // into place would turn the target into a link.
    fs::create_symlink(outside / "victim", TempPathFor(target));
    ASSERT_TRUE(WriteFileAtomic(target, "fresh").ok());
    EXPECT_EQ(ReadRaw(target), "fresh");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(ReadRaw(outside / "victim"), "victim");
    // Looks at the link itself; a plain exists() follows it and would miss one that dangles.
    EXPECT_FALSE(fs::exists(fs::symlink_status(TempPathFor(target))));
}

// Each way the write can fail leaves the old target exactly as it was and says why.
TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndReportsIt) {
    // arrange sets up the obstacle and where picks the path to write. In the last two cases that
    // path is not Wallet.txt, which then only has to stay untouched.
    struct Case {
        const char* name;
        void (*arrange)(const fs::path& target);
        fs::path (*where)(const fs::path& target);
    } cases[] = {
        {"temporary name taken by a folder",
         [](const fs::path& t) { fs::create_directory(TempPathFor(t)); },
         [](const fs::path& t) { return t; }},
        {"target is a folder with files",
         [](const fs::path& t) {
             // A file cannot be renamed over a folder, so here the failure comes at the last step,
             // when the temporary file may already exist.
             fs::create_directory(t.parent_path() / "dir.txt");
             WriteRaw(t.parent_path() / "dir.txt" / "inside", "x");
         },
         [](const fs::path& t) { return t.parent_path() / "dir.txt"; }},
        {"folder missing", [](const fs::path&) {},
         [](const fs::path& t) { return t.parent_path() / "no-such-folder" / "Wallet.txt"; }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path t = dir / "Wallet.txt";
        WriteRaw(t, oldBytes);
        c.arrange(t);
        const fs::path writeTo = c.where(t);
        const Status s = WriteFileAtomic(writeTo, "new bytes");
        EXPECT_FALSE(s.ok()) << c.name;
        EXPECT_FALSE(s.error().empty()) << c.name;
        EXPECT_EQ(ReadRaw(t), oldBytes) << c.name;
        // No temporary file is left behind by a failure that got as far as creating one.
        std::error_code ec;
        // Asks for a regular file rather than for anything at all, because the first case puts a
        // folder at this name on purpose.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(TempPathFor(writeTo), ec))) << c.name;
    }
}

TEST_F(FilesTest, UnwritableFolderFailsCleanly) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    WriteRaw(target, oldBytes);
    ::chmod(tmp.path().c_str(), 0555);
    // With mode 0555 the folder can be entered and read, but no name can be created in it. The
    // write therefore stops at the temporary file, which is the path the error has to name.
    const Status s = WriteFileAtomic(target, "new");
    ::chmod(tmp.path().c_str(), 0755);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error().find("Wallet.txt.tmp"), std::string::npos) << s.error();
    EXPECT_EQ(ReadRaw(target), oldBytes);
}

TEST_F(FilesTest, RefusesAPathWithoutAFileName) {
    EXPECT_FALSE(WriteFileAtomic(fs::path(), "x").ok());
    // Joining an empty path adds a trailing separator, which leaves the file name empty although
    // the folder exists.
    EXPECT_FALSE(WriteFileAtomic(tmp.path() / "", "x").ok());
}

TEST_F(FilesTest, ReadsWholeFilesWithinTheCap) {
    const std::string bytes("0123456789\0tail", 15);
    WriteRaw(target, bytes);
    // The cap is inclusive: 15 bytes pass with a cap of 15 and are refused with 14, not cut short.
    auto all = ReadFile(target, bytes.size());
    ASSERT_TRUE(all.ok()) << all.error();
    EXPECT_EQ(all.value(), bytes);
    EXPECT_EQ(all.error(), "");

    auto over = ReadFile(target, bytes.size() - 1);
    EXPECT_FALSE(over.ok());
    EXPECT_NE(over.error().find("too large"), std::string::npos) << over.error();

    const std::string big(100'000, 'b');  // larger than one read
    WriteRaw(tmp / "big", big);
    auto b = ReadFile(tmp / "big", big.size());
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.value(), big);

    WriteRaw(tmp / "empty", "");
    // A cap of zero still admits an empty file, so empty content is a success and not an error.
    auto e = ReadFile(tmp / "empty", 0);
    ASSERT_TRUE(e.ok());
    EXPECT_TRUE(e.value().empty());

    // A pipe at the path is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0644), 0);
    EXPECT_FALSE(ReadFile(tmp / "pipe", 100).ok());

    EXPECT_FALSE(ReadFile(tmp / "missing", 100).ok());
    EXPECT_FALSE(ReadFile(tmp.path(), 100).ok());  // a folder
}

TEST_F(FilesTest, ListsOnlyRegularFilesDirectlyInTheFolder) {
    WriteRaw(tmp / "b.txt", "b");
    WriteRaw(tmp / "a.txt", "a");
    WriteRaw(tmp / "c.txt.tmp", "c");
    fs::create_directory(tmp / "sub");
    WriteRaw(tmp / "sub" / "deep.txt", "d");
    TempDir outside;
    WriteRaw(outside / "secret.txt", "s");
    // Both links lead to things that exist, so a listing that followed them would report link.txt
    // or reach secret.txt.
    fs::create_symlink(outside / "secret.txt", tmp / "link.txt");
    fs::create_directory_symlink(outside.path(), tmp / "linkdir");

    auto listed = ListFiles(tmp.path());
    ASSERT_TRUE(listed.ok()) << listed.error();
    // b.txt was written first, yet a.txt is expected first: the result is sorted and does not
    // depend on directory order. Temporary files are listed too, so callers must filter them out
    // themselves.
    const std::vector<fs::path> expected = {tmp / "a.txt", tmp / "b.txt", tmp / "c.txt.tmp"};
    EXPECT_EQ(listed.value(), expected);

    EXPECT_FALSE(ListFiles(tmp / "missing").ok());
    EXPECT_FALSE(ListFiles(tmp / "a.txt").ok());
}

TEST_F(FilesTest, DeletesFilesAndLinksButNotFolders) {
    WriteRaw(target, "x");
    ASSERT_TRUE(DeleteFile(target).ok());
    EXPECT_FALSE(fs::exists(target));
    // The goal is that the file is absent, so deleting it twice succeeds both times.
    EXPECT_TRUE(DeleteFile(target).ok());  // already gone

    TempDir outside;
    WriteRaw(outside / "kept.txt", "k");
    fs::create_symlink(outside / "kept.txt", tmp / "link.txt");
    ASSERT_TRUE(DeleteFile(tmp / "link.txt").ok());
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "link.txt")));
    EXPECT_EQ(ReadRaw(outside / "kept.txt"), "k");

    // The folder is empty on purpose: std::filesystem::remove would delete it, so DeleteFile has
    // to refuse folders explicitly.
    fs::create_directory(tmp / "folder");
    EXPECT_FALSE(DeleteFile(tmp / "folder").ok());
    EXPECT_TRUE(fs::is_directory(tmp / "folder"));
}

TEST_F(FilesTest, FoldersAndRenames) {
    const fs::path nested = tmp / "a" / "b" / "c";
    EXPECT_FALSE(FolderExists(nested));
    ASSERT_TRUE(CreateFolders(nested).ok());
    EXPECT_TRUE(FolderExists(nested));
    EXPECT_TRUE(CreateFolders(nested).ok());
    EXPECT_FALSE(FileExists(nested));

    WriteRaw(tmp / "plain", "p");
    EXPECT_TRUE(FileExists(tmp / "plain"));
    EXPECT_FALSE(FolderExists(tmp / "plain"));
    EXPECT_FALSE(CreateFolders(tmp / "plain" / "under").ok());
    // Something already at the path counts as success only if it is a folder.
    EXPECT_FALSE(CreateFolders(tmp / "plain").ok());

    WriteRaw(tmp / "to", "old");
    // The destination exists beforehand, so this also shows that a rename replaces it.
    ASSERT_TRUE(RenameFile(tmp / "plain", tmp / "to").ok());
    EXPECT_EQ(ReadRaw(tmp / "to"), "p");
    EXPECT_FALSE(fs::exists(tmp / "plain"));
    const Status missing = RenameFile(tmp / "plain", tmp / "other");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("plain"), std::string::npos);
}

}  // namespace
}  // namespace engine::files
