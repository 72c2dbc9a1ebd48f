#include "platform/host/Launch.h"

#include <gtest/gtest.h>

#include <chrono>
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

TEST(HostLaunch, MissingProgramIsReported) {
    EXPECT_FALSE(host::spawnDetached("zs-no-such-program-here", {}));
    EXPECT_FALSE(host::spawnDetached("", {}));
}
