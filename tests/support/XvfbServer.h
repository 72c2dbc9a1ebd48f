#pragma once
// A virtual X server of a display test's own: started on a free display (Xvfb picks it and writes
// it to a pipe, -displayfd), stopped with the object. Tests skip when Xvfb is not installed.

#include <string>
#include <vector>

namespace zs::test {

class XvfbServer {
public:
    // A screen of width × height × 24 bits.
    explicit XvfbServer(int width = 1920, int height = 1080);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return m_pid > 0 && !m_display.empty(); }
    // ":N", the value for DISPLAY; "" when it did not start.
    const std::string& display() const { return m_display; }
    const std::string& error() const { return m_error; }

private:
    int m_pid = -1;
    std::string m_display;
    std::string m_error;
};

// The factor every program run's time cap is multiplied by: $ZS_TEST_TIME_SCALE (a positive
// number, e.g. 2 on a slow or crowded machine), 1 when it is unset or not a positive number.
double testTimeScale();

// The time cap of a run that takes normalMs on a quiet machine: a hang guard, four times as long
// (runProgram scales it).
inline int hangGuardMs(int normalMs) { return 4 * normalMs; }

// Runs a program to its end or until timeoutMs × testTimeScale() (then it is killed, and *output
// ends with a line that says so): argv[0] is the path, env entries "NAME=value" are added to this
// process's environment. Standard output and error go to *output when given; it starts in
// workingFolder when that is not empty. Answers the exit code; -1 when it could not start, was
// killed or timed out. timeoutMs is a hang guard, several times the run's normal length.
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeoutMs,
               std::string* output = nullptr, const std::string& workingFolder = {});

// The program binary of this build.
std::string programPath();

}  // namespace zs::test
