/*
 * Tests the file layer that saves rely on, and the listing of resource folders. Writes are either
 * done at once or queued; reads and WaitForWrites wait for the queue, and a batch holds its writes
 * back until it goes out of scope. Other tests plant links, leftover temporary files, oversized
 * files and a pipe, and check that the right things are written, removed or refused. The last one
 * lists a folder from an index and then from the disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Lists one level only, folders included. Tests compare the whole set, so a temporary file left
// behind makes them fail.
std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

TEST(FilesTest, QueuedWritesLandInOrderAndABatchOnlyWhenItEnds) {
    TestSupport::TempDir dir;
    const std::string a = dir.File("a.txt"), b = dir.File("b.txt");
    ASSERT_TRUE(Host::Files::WriteTextAtomic(a, "old a"));
    // Fifty writes to one file: whatever is merged or skipped on the way, the last one, b49, has
    // to win.
    for (int i = 0; i < 50; ++i) Host::Files::QueueWrite(b, "b" + std::to_string(i));
    EXPECT_EQ(Host::Files::ReadText(b).value_or(""), "b49");  // a read waits for the writes before it
    {
        // The writes below are held until this object is destroyed at the closing brace.
        Host::Files::WriteBatch batch;
        Host::Files::QueueWrite(a, "new a");
        Host::Files::QueueWrite(b, "first b");
        Host::Files::QueueWrite(b, "second b");
        // A write held by an open batch does not count as pending yet, so the read that follows
        // returns the old text and does not wait for it.
        EXPECT_FALSE(Host::Files::IsWritePending(a));
        EXPECT_EQ(Host::Files::ReadText(a).value_or(""), "old a");  // a crash here keeps the old save
    }
    Host::Files::WaitForWrites();
    EXPECT_EQ(Host::Files::ReadText(a).value_or(""), "new a");
    // Two writes to the same file within a batch keep their order, so the later one stands.
    EXPECT_EQ(Host::Files::ReadText(b).value_or(""), "second b");
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"a.txt", "b.txt"}));
}

// A link planted where the old builds put their temporary file, or in the save's own place,
// must not carry the write out of the folder.
TEST(FilesTest, WritesNeverFollowALink) {
    TestSupport::TempDir dir, outside;
    const std::string victim = TestSupport::WriteFile(outside.File("victim.txt"), "not yours");
    const std::string save = dir.File("playerdata.txt"), other = dir.File("mapdata.txt");
    // The two links test two routes: one sits on a likely temporary name and is met by a direct
    // write, the other sits on the target itself and is met by a queued write.
    fs::create_symlink(victim, save + ".tmp");
    fs::create_symlink(victim, other);

    ASSERT_TRUE(Host::Files::WriteTextAtomic(save, "progress"));
    Host::Files::QueueWrite(other, "map");
    Host::Files::WaitForWrites();

    EXPECT_EQ(Host::Files::ReadText(victim).value_or(""), "not yours");
    EXPECT_FALSE(fs::is_symlink(save));
    // The link was replaced by a real file, not opened and written through.
    EXPECT_FALSE(fs::is_symlink(other));
    EXPECT_EQ(Host::Files::ReadText(save).value_or(""), "progress");
    EXPECT_EQ(Host::Files::ReadText(other).value_or(""), "map");
    EXPECT_TRUE(fs::is_symlink(save + ".tmp"));  // left alone by a write; a start clears it
}

TEST(FilesTest, StartRemovesOnlyTheTemporariesOfKilledSaves) {
    TestSupport::TempDir dir, outside;
    const std::string victim = TestSupport::WriteFile(outside.File("victim.txt"), "not yours");
    // The two forms of a leftover name: a bare .tmp, and .tmp- with a process number and sixteen
    // hex digits. 999999999 is higher than any process number Linux gives out, so its owner counts
    // as gone.
    for (const char* stale : {"hintdata.txt.tmp", "playerdata.txt.tmp-999999999-00ff12ab34cd56ef"})
        TestSupport::WriteFile(dir.File(stale), "{\"half");
    fs::create_symlink(victim, dir.File("mapdata.txt.tmp"));
    // A copy of the game running now may be writing this one.
    const std::string live = "inventorydata.txt.tmp-" + std::to_string(::getppid()) + "-0123456789abcdef";
    // Each name misses the pattern in some way: "mine" is no process number, "xyz" is not hex, and
    // old.tmp has no .txt before its ending. The last one fits, but its number is that of the
    // parent process, which is still running.
    const std::set<std::string> kept = {"playerdata.txt", "notes.tmp-mine", "scene1.tmp-7-xyz", "old.tmp",
                                        live};
    for (const std::string& name : kept) TestSupport::WriteFile(dir.File(name), "keep");
    fs::create_directory(dir.File("crosspromo.tmp"));

    // Two leftover files and the link make 3. Removing the link must not touch the file it points
    // to, which is checked at the end.
    EXPECT_EQ(Host::Files::RemoveStaleTemporaries(dir.Path()), 3);
    std::set<std::string> expected = kept;
    expected.insert("crosspromo.tmp");
    EXPECT_EQ(Names(dir.Path()), expected);
    EXPECT_EQ(Host::Files::ReadText(victim).value_or(""), "not yours");
}

TEST(FilesTest, ReadsRefuseWhatIsLargerThanTheirLimitBeforeReadingIt) {
    TestSupport::TempDir dir;
    const std::string path = TestSupport::WriteFile(dir.File("t.txt"), std::string(1000, 'x'));
    Host::Files::ReadFailure failure;
    // The limit itself is still allowed: 1000 bytes pass a limit of 1000 and fail one of 999.
    EXPECT_EQ(Host::Files::ReadText(path, 1000, &failure).value_or("").size(), 1000u);
    EXPECT_FALSE(Host::Files::ReadText(path, 999, &failure));
    EXPECT_EQ(failure.kind, Host::Files::ReadFailure::TooLarge);
    // The message gives both the limit and the real size.
    EXPECT_NE(failure.what.find("999"), std::string::npos);
    EXPECT_NE(failure.what.find("1000"), std::string::npos);

    EXPECT_FALSE(Host::Files::ReadText(dir.File("none.txt"), 10, &failure));
    EXPECT_EQ(failure.kind, Host::Files::ReadFailure::Missing);
    // A folder exists, so the failure is NotAFile and not Missing; callers can tell the two apart.
    EXPECT_FALSE(Host::Files::ReadText(dir.Path(), 10, &failure));
    EXPECT_EQ(failure.kind, Host::Files::ReadFailure::NotAFile);
    // A pipe in a save's place would otherwise wait for a writer forever.
    ASSERT_EQ(::mkfifo(dir.File("pipe.txt").c_str(), 0600), 0);
    EXPECT_FALSE(Host::Files::ReadText(dir.File("pipe.txt"), 10, &failure));
    EXPECT_EQ(failure.kind, Host::Files::ReadFailure::NotAFile);
}

// A packaged file system cannot be listed: its index says what each folder holds, and the
// files really there do not count.
TEST(ResourcesTest, AFolderOfAPackageIsListedFromItsIndex) {
    TestSupport::TempDir dir;
    fs::create_directories(dir.File("sprites"));
    ASSERT_TRUE(Host::Files::WriteTextAtomic(dir.File("sprites/unlisted.json"), "{}"));
    // The index is untidy on purpose: one line ends in \r\n, the entries are unsorted, one lies in
    // a subfolder, and spritesheet.json merely begins with the same letters as the folder.
    ASSERT_TRUE(
        Host::Files::WriteTextAtomic(dir.File("files.index"),
                                     "sprites/b.json\r\nsprites/a.json\nsprites/a.png\nsprites/sub/c.json\n"
                                     "spritesheet.json\nscenes/Menu.scene.json\n"));
    const std::string previous = Host::Resources::Root();
    Host::Resources::SetRoot(dir.Path());
    EXPECT_EQ(Host::Resources::ListFolder("sprites", ".json"),
              (std::vector<std::string>{"sprites/a.json", "sprites/b.json"}));
    // a.json, b.json and a.png. The file in sprites/sub is not counted, since a listing does not
    // go into subfolders.
    EXPECT_EQ(Host::Resources::ListFolder("sprites").size(), 3u);
    EXPECT_TRUE(Host::Resources::ListFolder("audio").empty());
    Host::Resources::SetRoot(previous);
    // Without an index, the folder as it lies.
    fs::remove(dir.File("files.index"));
    // Another spelling of the same folder; the paths returned are still relative to the root.
    Host::Resources::SetRoot(dir.Path() + "/.");
    EXPECT_EQ(Host::Resources::ListFolder("sprites", ".json"),
              (std::vector<std::string>{"sprites/unlisted.json"}));
    Host::Resources::SetRoot(previous);
}

}  // namespace
