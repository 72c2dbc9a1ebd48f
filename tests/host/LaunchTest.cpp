#include "platform/host/Launch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/TempDir.h"

TEST(HostLaunch, OnlyWebAndMailAddressesAreOpenable) {
    const struct {
        const char* address;
        bool openable;
    } rows[] = {
        {"http://www.quenlix.example/games/#all", true},
        {"https://example.org/a?b=c&d=e", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:someone@example.org?subject=Hi", true},
        {"file:///etc/passwd", false},
        {"; rm -rf ~", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
        {"www.quenlix.example", false},
        {"http://x.org/\nrm -rf ~", false},  // control characters never pass
        {" http://x.org", false},
    };
    for (const auto& r : rows) EXPECT_EQ(host::isOpenableAddress(r.address), r.openable) << r.address;
}

TEST(HostLaunch, ArgumentsReachTheProgramLiterally) {
    zs::test::TempDir dir;
    // Through a shell this would create two files; started directly, one file has the whole name.
    std::string name = dir.file("a;touch b");
    ASSERT_TRUE(host::spawnDetached("touch", {name}));
    for (int i = 0; i < 200 && !dir.exists("a;touch b"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(dir.exists("a;touch b"));
    EXPECT_FALSE(dir.exists("b"));
}

// A started program gets none of our open files or sockets beyond the standard three.
TEST(HostLaunch, ProgramInheritsNoOpenFiles) {
    zs::test::TempDir dir;
    dir.write("held.txt", "x");
    int fd = ::open(dir.file("held.txt").c_str(), O_RDONLY);  // deliberately without O_CLOEXEC
    ASSERT_GE(fd, 3);
    std::string probe = "if [ -e /proc/self/fd/" + std::to_string(fd) + " ]; then touch '" + dir.file("leaked") +
                        "'; else touch '" + dir.file("clean") + "'; fi";
    ASSERT_TRUE(host::spawnDetached("sh", {"-c", probe}));
    for (int i = 0; i < 300 && !dir.exists("leaked") && !dir.exists("clean"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(fd);
    EXPECT_TRUE(dir.exists("clean"));
    EXPECT_FALSE(dir.exists("leaked"));
}

TEST(HostLaunch, MissingProgramIsReported) {
    EXPECT_FALSE(host::spawnDetached("zs-no-such-program-here", {}));
    EXPECT_FALSE(host::spawnDetached("", {}));
}
