#include "platform/host/Launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <thread>

extern char** environ;

namespace host {

bool spawnDetached(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) return false;
    std::vector<std::string> args;
    args.reserve(arguments.size() + 1);
    args.push_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child keeps only the standard streams: sockets and save files of ours that lack
    // close-on-exec must not live on in a browser.
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return false;
    pid_t pid = 0;
    int started = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (started == 0) started = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    // A waiting thread keeps the finished child from staying a zombie for the rest of the run.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool isOpenableAddress(const std::string& address) {
    static const char* const kSchemes[] = {"http://", "https://", "mailto:"};
    std::string lower;
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
        lower += static_cast<char>(std::tolower(u));
    }
    for (const char* scheme : kSchemes) {
        std::string s = scheme;
        if (lower.size() > s.size() && lower.compare(0, s.size(), s) == 0) return true;
    }
    return false;
}

}  // namespace host
