#pragma once
// A private D-Bus session bus (its own dbus-daemon in a temporary folder) and, when asked, a fake
// org.freedesktop.Notifications on it (GDBus, on a thread and main context of its own) that
// records every Notify and CloseNotification. While the object lives, DBUS_SESSION_BUS_ADDRESS
// names its bus (or the bus it was told to pretend, for "no bus"); the old value comes back after.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zs::test {

class FakeNotificationService {
public:
    struct Notify {
        std::string appName, summary, body;
        std::vector<std::string> actions;  // key, label, key, label ...
        std::uint32_t id = 0;
    };

    // withService: also own org.freedesktop.Notifications; otherwise the bus has no owner of it.
    explicit FakeNotificationService(bool withService);
    // A session bus address that leads nowhere ("no bus").
    static std::unique_ptr<FakeNotificationService> noBus();
    ~FakeNotificationService();
    FakeNotificationService(const FakeNotificationService&) = delete;
    FakeNotificationService& operator=(const FakeNotificationService&) = delete;

    bool started() const { return m_started; }
    const std::string& address() const { return m_address; }
    std::vector<Notify> notifies() const;
    std::vector<std::uint32_t> closed() const;

    struct Impl;

private:
    FakeNotificationService() = default;
    std::unique_ptr<Impl> m_impl;
    std::string m_address;
    std::string m_previous;
    bool m_hadPrevious = false;
    bool m_started = false;
    int m_daemonPid = 0;
    std::string m_folder;
};

}  // namespace zs::test
