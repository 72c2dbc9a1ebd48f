/*
 * Starts child processes with posix_spawn and bounds how long the tests wait for them. XvfbServer
 * keeps one Xvfb running from constructor to destructor and learns its display number through a
 * pipe, while runProgram runs a program to its end and collects its output through a temporary
 * file. Both use the same polling wait and the same way of stopping a child.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace zs::test {

namespace {

// Waits for the child to end up to timeoutMs; true with its status when it did.
bool waitFor(int pid, int timeoutMs, int& status) {
    // The steady clock keeps the limit unaffected by changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Asks with SIGTERM first and gives the child 3 s to finish; SIGKILL cannot be ignored, so the
// last waitpid may block until the child is reaped.
void stop(int pid) {
    int status = 0;
    kill(pid, SIGTERM);
    if (!waitFor(pid, 3000, status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

// The pointers borrow the strings' own buffers, so texts must outlive the result and stay
// unchanged until the spawn. The closing null ends the list, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        m_error = "pipe failed";
        return;
    }
    // Only the read end closes on exec; Xvfb must inherit the write end, whose number it gets
    // after -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     std::to_string(width) + "x" + std::to_string(height) + "x24",
                                     "-nolisten", "tcp", "-noreset"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto argv = pointers(args);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, read() sees end of file if Xvfb exits early,
    // and the loop below ends before its 15 s.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        m_error = "cannot start Xvfb: " + std::string(std::strerror(rc));
        return;
    }
    m_pid = pid;
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // Short polls let the deadline be checked again about every 100 ms while nothing arrives.
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1) break;
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        m_error = "Xvfb gave no display";
        stop(m_pid);
        m_pid = -1;
        return;
    }
    // The digits before the newline become the name: "99\n" gives ":99".
    m_display = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (m_pid > 0) stop(m_pid);
}

double testTimeScale() {
    const char* text = std::getenv("ZS_TEST_TIME_SCALE");
    if (!text || !*text) return 1.0;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    // The whole text must be a number above zero: "2.5" gives 2.5, while "2x", "0" and "-1" give
    // 1.
    return end && *end == '\0' && scale > 0.0 ? scale : 1.0;
}

int runProgram(const std::vector<std::string>& argvIn, const std::vector<std::string>& env, int timeoutMs,
               std::string* output, const std::string& workingFolder) {
    std::vector<std::string> args = argvIn;
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& mine : env) {
            // Names are compared with their "=", so an entry for "PATH=" does not replace
            // "PATHEXT=".
            if (entry.substr(0, entry.find('=') + 1) == mine.substr(0, mine.find('=') + 1)) replaced = true;
        }
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    char outName[] = "/tmp/zs-program-XXXXXX";
    int outFd = mkstemp(outName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        // Sharing one descriptor keeps both streams in one file, in the order they were written.
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
    }
    // The folder changes before the program is executed, so a relative args[0] is looked up from
    // workingFolder.
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    auto argv = pointers(args);
    auto envp = pointers(environment);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int result = -1;
    bool timedOut = false;
    const double capMs = timeoutMs * testTimeScale();
    if (rc == 0) {
        int status = 0;
        // The cap stays below the int limit of 2147483647 before the cast; 60000 ms at scale 2
        // gives 120000.
        if (waitFor(pid, static_cast<int>(std::min(capMs, 2.0e9)), status)) {
            // A child ended by a signal has no exit code and leaves result at -1.
            if (WIFEXITED(status)) result = WEXITSTATUS(status);
        } else {
            stop(pid);
            timedOut = true;
        }
    }
    if (outFd >= 0) {
        close(outFd);
        if (output) {
            std::ifstream in(outName);
            std::ostringstream text;
            text << in.rdbuf();
            *output = text.str();
            if (timedOut)
                *output += "\n[runProgram] " + args[0] + " killed by its hang guard after " +
                           std::to_string(static_cast<long long>(capMs / 1000)) + " s (ZS_TEST_TIME_SCALE scales it)\n";
        }
        unlink(outName);
    }
    return result;
}

std::string programPath() {
    if (const char* p = std::getenv("ZS_PROGRAM")) return p;
    return ZS_PROGRAM_PATH;
}

}  // namespace zs::test
