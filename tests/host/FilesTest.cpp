/*
 * Checks the file helpers on real files, each test in a temporary folder of its own. The main
 * subject is writeFileAtomic, which must leave either the whole old file or the whole new one,
 * even when the disk is full or the process is killed. Tests therefore compare the folder's full
 * list of names as well as the contents, so that a forgotten temporary file shows. The rest covers
 * reading, deleting, and removing folders without following links.
 */
#include "platform/host/Files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

using zs::test::TempDir;
namespace fs = std::filesystem;

namespace {
// Names in the folder, temporary leftovers included.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Files may grow to at most `bytes` while it lives: a bigger write fails with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Must come before the limit: by default SIGXFSZ ends the process, and only when it is
        // ignored does the write return an error.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit r = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    // The limit goes first and the signal handler second, so there is no moment with the limit in
    // force and the signal deadly. The limit holds for the whole process, so keep this object's
    // scope short.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};
}  // namespace

TEST(HostFiles, ReadAppendsToWhatTheCallerHolds) {
    TempDir dir;
    std::string big(1500, 'x');  // several read blocks
    // A zero byte in the middle shows that the contents are handled by length and not as a C
    // string.
    big[700] = '\0';
    dir.write("big.bin", big);
    std::string out = "head:";
    ASSERT_TRUE(host::readFileAppend(dir.file("big.bin"), out));
    EXPECT_EQ(out, "head:" + big);

    // A failed read must leave the caller's text as it was.
    out = "kept";
    EXPECT_FALSE(host::readFileAppend(dir.file("missing.txt"), out));
    EXPECT_EQ(out, "kept");
}

TEST(HostFiles, SafeWriteReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    // The old text is longer than the new one, so writing over it in place without cutting it off
    // would leave a visible tail.
    dir.write("save.xml", "old content that is longer");
    ASSERT_TRUE(host::writeFileAtomic(dir.file("save.xml"), "new"));
    EXPECT_EQ(dir.read("save.xml"), "new");
    // Empty contents are a valid write and still create the file.
    ASSERT_TRUE(host::writeFileAtomic(dir.file("fresh.txt"), ""));
    EXPECT_TRUE(dir.exists("fresh.txt"));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"fresh.txt", "save.xml"}));
}

TEST(HostFiles, FailedWriteKeepsThePreviousFile) {
    TempDir dir;
    dir.write("main_save.xml", "<save level=\"7\"/>");
    {
        // 64 KiB against a limit of 4 KiB: the write fails part of the way through. The limit ends
        // with the block, before the results are read.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(host::writeFileAtomic(dir.file("main_save.xml"), std::string(64 * 1024, 'z')));
    }
    EXPECT_EQ(dir.read("main_save.xml"), "<save level=\"7\"/>");
    // The temporary file of the failed write must be gone as well.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"main_save.xml"}));
}

TEST(HostFiles, SafeWriteRefusesWhatItCannotReplace) {
    TempDir dir;
    dir.write("folder/inside.txt", "x");
    const std::string rows[] = {
        dir.file("folder"),            // a folder is never replaced by a file
        dir.file("no/such/file.txt"),  // the folder does not exist
        dir.file("folder/"),           // no file name
        "",
    };
    for (const auto& path : rows) EXPECT_FALSE(host::writeFileAtomic(path, "data")) << path;
    EXPECT_EQ(dir.read("folder/inside.txt"), "x");
}

TEST(HostFiles, NewFilesAreTheOwnersAndOldFilesKeepTheirPermissions) {
    TempDir dir;
    // Answers the permission bits alone, without the file type that st_mode also holds.
    auto modeOf = [&](const char* name) {
        struct stat st{};
        ::stat(dir.file(name).c_str(), &st);
        return st.st_mode & 0777;
    };
    // A new file can be read and written by its owner only; one that exists passes its own mode on
    // to its replacement, here 0644.
    ASSERT_TRUE(host::writeFileAtomic(dir.file("config.txt"), "token abc\n"));
    EXPECT_EQ(modeOf("config.txt"), 0600u);
    dir.write("shared.txt", "a 1\n");
    ::chmod(dir.file("shared.txt").c_str(), 0644);
    ASSERT_TRUE(host::writeFileAtomic(dir.file("shared.txt"), "a 2\n"));
    EXPECT_EQ(modeOf("shared.txt"), 0644u);
}

TEST(HostFiles, DeleteRemovesFilesOnly) {
    TempDir dir;
    dir.write("a.txt", "a");
    dir.write("sub/b.txt", "b");
    EXPECT_TRUE(host::deleteFile(dir.file("a.txt")));
    EXPECT_FALSE(dir.exists("a.txt"));
    EXPECT_FALSE(host::deleteFile(dir.file("a.txt")));
    // A folder is refused even though it exists, and what is inside it stays.
    EXPECT_FALSE(host::deleteFile(dir.file("sub")));
    EXPECT_TRUE(dir.exists("sub/b.txt"));
}

TEST(HostFiles, RemoveFolderTakesTheTreeButNotWhatLinksPointAt) {
    TempDir dir;
    dir.write("keep/precious.txt", "p");
    dir.write("tree/a.txt", "a");
    dir.write("tree/.hidden", "h");
    dir.write("tree/deep/er/b.txt", "b");
    // Both links lead out of the tree, one to a folder and one to a file. Removal that followed
    // them would delete precious.txt.
    fs::create_directory_symlink(dir.file("keep"), dir.file("tree/deep/link-to-folder"));
    fs::create_symlink(dir.file("keep/precious.txt"), dir.file("tree/link-to-file"));

    EXPECT_TRUE(host::removeFolder(dir.file("tree")));
    EXPECT_FALSE(dir.exists("tree"));
    EXPECT_EQ(dir.read("keep/precious.txt"), "p");
}

TEST(HostFiles, RemoveFolderOfALinkRemovesOnlyTheLink) {
    TempDir dir;
    dir.write("target/file.txt", "f");
    fs::create_directory_symlink(dir.file("target"), dir.file("link"));
    // The slash at the end is the point: the system resolves "link/" to the target folder, so the
    // helper has to deal with the slash to reach the link itself.
    EXPECT_TRUE(host::removeFolder(dir.file("link/")));
    EXPECT_FALSE(fs::is_symlink(dir.file("link")));
    EXPECT_EQ(dir.read("target/file.txt"), "f");
}

TEST(HostFiles, RemoveFolderAnswersFalseWhenNothingOrNotAFolderIsThere) {
    TempDir dir;
    dir.write("plain.txt", "x");
    const std::string rows[] = {"", dir.file("missing"), dir.file("plain.txt")};
    for (const auto& path : rows) EXPECT_FALSE(host::removeFolder(path)) << path;
    EXPECT_TRUE(dir.exists("plain.txt"));
}

// The link is replaced by an ordinary file. Writing through it would have changed elsewhere.txt.
TEST(HostFiles, SafeWriteOverALinkLeavesItsTargetAlone) {
    TempDir dir;
    dir.write("elsewhere.txt", "not a save");
    fs::create_symlink(dir.file("elsewhere.txt"), dir.file("main_save.xml"));
    ASSERT_TRUE(host::writeFileAtomic(dir.file("main_save.xml"), "<save/>"));
    EXPECT_FALSE(fs::is_symlink(dir.file("main_save.xml")));
    EXPECT_EQ(dir.read("main_save.xml"), "<save/>");
    EXPECT_EQ(dir.read("elsewhere.txt"), "not a save");
}

namespace {
// Counts by the marker anywhere in the name, whichever file the temporary belongs to.
std::size_t leftoversIn(const std::string& folder) {
    std::size_t n = 0;
    for (const std::string& name : namesIn(folder))
        if (name.find(".zibblesky.tmp.") != std::string::npos) ++n;
    return n;
}
}  // namespace

// Only the game's own temporaries ("<file>.zibblesky.tmp.XXXXXX") are its leftovers: another
// program's "*.tmp.XXXXXX" in the same folder is left alone.
TEST(HostFiles, NextWriteRemovesLeftoversOfKilledWritesButNotOneInUse) {
    TempDir dir;
    // A write to save.xml clears killed writes of other files in the folder too, so this one and
    // the next both go. The three after them stay: one lacks the game's marker, one only resembles
    // a temporary, and one has nothing after the last dot.
    dir.write("save.xml.zibblesky.tmp.AbC123", "a killed write");
    dir.write("other.txt.zibblesky.tmp.zzzzzz", "another file's killed write");
    dir.write("other.txt.tmp.zzzzzz", "another program's temporary file");
    dir.write("notes.tmp.txt", "not a leftover");
    dir.write("save.xml.zibblesky.tmp.", "not a leftover either");
    // A write still in progress holds its file locked.
    dir.write("save.xml.zibblesky.tmp.InUse1", "in progress");
    // A read-only descriptor is enough for flock. The lock belongs to this opening of the file, so
    // another opening in the same process still finds it taken.
    const int inUse = ::open(dir.file("save.xml.zibblesky.tmp.InUse1").c_str(), O_RDONLY);
    ASSERT_GE(inUse, 0);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

    ASSERT_TRUE(host::writeFileAtomic(dir.file("save.xml"), "new"));
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"notes.tmp.txt", "other.txt.tmp.zzzzzz", "save.xml", "save.xml.zibblesky.tmp.",
                                        "save.xml.zibblesky.tmp.InUse1"}));
    ::close(inUse);
    // The same file that survived the write above is removed now, because closing its descriptor
    // released the lock.
    host::removeStaleTemporaryFiles(dir.path());
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"notes.tmp.txt", "other.txt.tmp.zzzzzz", "save.xml",
                                                             "save.xml.zibblesky.tmp."}))
        << "free once its write let go of it";
    EXPECT_EQ(dir.read("save.xml"), "new");
    EXPECT_EQ(dir.read("other.txt.tmp.zzzzzz"), "another program's temporary file");
}

TEST(HostFiles, HundredsOfWritesKilledMidwayLeaveAtMostOneTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("save.xml");
    // Two contents of equal size but different letters, so a file mixed from both would match
    // neither.
    const std::string first(256 * 1024, 'a');
    const std::string second(256 * 1024, 'b');
    ASSERT_TRUE(host::writeFileAtomic(path, first));
    // A fixed seed gives the same series of delays in each run, although where a kill lands still
    // depends on the machine.
    unsigned seed = 7;
    for (int kill = 0; kill < 300; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test framework and
            // run the remaining tests a second time. Only the kill ends it.
            for (int i = 0;; ++i) host::writeFileAtomic(path, i % 2 ? first : second);
        }
        ::usleep(static_cast<useconds_t>(rand_r(&seed) % 4000));
        ::kill(child, SIGKILL);
        // The child is waited for before the folder is looked at, so it can no longer add or
        // rename a file during the count.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Each write clears what the killed one before it left, so leftovers do not pile up over
        // 300 kills; at most the latest remains.
        ASSERT_LE(leftoversIn(dir.path()), 1u) << "after kill " << kill;
    }
    const std::string kept = dir.read("save.xml");
    EXPECT_TRUE(kept == first || kept == second) << "the save is always one whole write";
    // One write that runs to its end also clears the last leftover.
    ASSERT_TRUE(host::writeFileAtomic(path, first));
    EXPECT_EQ(leftoversIn(dir.path()), 0u);
}
