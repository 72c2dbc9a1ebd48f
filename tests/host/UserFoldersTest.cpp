#include "platform/host/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {
// Sets or unsets an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
}  // namespace

TEST(UserFolders, ConfigFolderFollowsTheXdgRules) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } rows[] = {
        {"/tmp/xdg-conf", "/home/p", "/tmp/xdg-conf"},
        {nullptr, "/home/p", "/home/p/.config"},
        {"", "/home/p/", "/home/p/.config"},
        {"relative/conf", "/home/p", "/home/p/.config"},  // relative values are ignored
        {nullptr, "/", "/.config"},
    };
    for (const auto& r : rows) {
        ScopedEnv xdg("XDG_CONFIG_HOME", r.xdg);
        ScopedEnv home("HOME", r.home);
        EXPECT_EQ(host::userConfigFolder(), r.expected);
    }
}

TEST(UserFolders, DataFolderFollowsTheXdgRules) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } rows[] = {
        {"/tmp/xdg-data", "/home/p", "/tmp/xdg-data"},
        {nullptr, "/home/p", "/home/p/.local/share"},
        {"", "/home/p//", "/home/p/.local/share"},
        {"relative/data", "/home/p", "/home/p/.local/share"},
        {nullptr, "/", "/.local/share"},
    };
    for (const auto& r : rows) {
        ScopedEnv xdg("XDG_DATA_HOME", r.xdg);
        ScopedEnv home("HOME", r.home);
        EXPECT_EQ(host::userDataFolder(), r.expected) << (r.xdg ? r.xdg : "unset") << " " << r.home;
    }
}
