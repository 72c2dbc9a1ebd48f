#include "platform/host/Clipboard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>

extern char** environ;

namespace {
// A private X server (Xvfb) for the test's lifetime. Several test processes start servers at the
// same time, so each tries display numbers of its own and checks that it can connect. -noreset:
// a server that resets when its last client leaves may exit on the way.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int attempt = 0; attempt < 20 && m_name.empty(); ++attempt) {
            int number = 100 + static_cast<int>((getpid() * 7 + attempt * 131) % 20000);
            if (start(number)) break;
            stop();
        }
    }
    ~VirtualDisplay() { stop(); }
    bool ready() const { return !m_name.empty(); }
    const char* name() const { return m_name.c_str(); }

private:
    // True when the server runs on the number and accepts a connection.
    bool start(int number) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string display = ":" + std::to_string(number), fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset",
                              "-screen", "0", "64x64x24", nullptr};
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = m_pid ? read(fds[0], buf, sizeof buf - 1) : 0;  // the number, once it listens
        close(fds[0]);
        if (n <= 0) return false;
        Display* probe = XOpenDisplay(display.c_str());
        if (!probe) return false;
        XCloseDisplay(probe);
        m_name = display;
        return true;
    }
    void stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = 0;
    }

    pid_t m_pid = 0;
    std::string m_name;
};
}  // namespace

TEST(Clipboard, WithoutADisplayTheClipboardIsEmpty) {
    host::Clipboard clipboard(":32767");  // no server there
    EXPECT_FALSE(clipboard.hasDisplay());
    clipboard.setText("lost");
    EXPECT_EQ(clipboard.text(), "");
}

TEST(Clipboard, TextPassesBetweenProgramsAndTheLastOwnerWins) {
    VirtualDisplay display;
    if (!display.ready()) GTEST_SKIP() << "Xvfb is not available";
    host::Clipboard first(display.name()), second(display.name());
    ASSERT_TRUE(first.hasDisplay());
    EXPECT_EQ(second.text(), "");  // nobody owns it yet

    const std::string text = "Zibble \xD0\xBD\xD0\xB5\xD0\xB1\xD0\xBE & <sky>";
    first.setText(text);
    EXPECT_EQ(second.text(), text);  // asked through the server
    EXPECT_EQ(first.text(), text);

    second.setText("second");
    EXPECT_EQ(first.text(), "second");
    first.setText("");  // an empty text changes nothing
    EXPECT_EQ(first.text(), "second");
}
