/*
 * Runs the desktop notifications against a fake service on a session bus of the test's own. One
 * test covers the ways there can be no service, the other follows a reminder from scheduling
 * through showing to closing. Timers and bus messages are handled only while GLib's main context
 * is iterated, so a test has to pump before it can expect a reminder to show or a close to arrive.
 * The fake is created before the object under test, which must find it in place.
 */
#include "platform/host/DesktopNotifications.h"

#include <gtest/gtest.h>
#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/FakeNotificationService.h"

namespace {

// Iterates GLib's default main context (as the window's pump does) until done() or the guard.
template <class F>
bool pumpUntil(F done, int guardMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    while (!done()) {
        // Running out of time answers false, so a missing message fails the caller's ASSERT
        // instead of hanging the run.
        if (std::chrono::steady_clock::now() > end) return false;
        // FALSE makes the iteration return at once when nothing is ready; the short sleep then
        // keeps the loop from spinning.
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(DesktopNotifications, WithoutABusOrAnOwnerThereAreNone) {
    {
        auto noBus = zs::test::FakeNotificationService::noBus();
        host::DesktopNotifications notifications("Zibble Sky");
        EXPECT_FALSE(notifications.available());
        EXPECT_NE(notifications.problem().find("no session bus"), std::string::npos) << notifications.problem();
        // Without a service a reminder is dropped, not kept for later.
        notifications.schedule("M", "C", 0, {});
        EXPECT_EQ(notifications.waitingCount(), 0u);
    }
    {
        // no bus named at all: answered without asking anyone
        auto noBus = zs::test::FakeNotificationService::noBus();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // A copy, because the pointer from getenv may no longer hold the old value after setenv.
        const std::string keptRuntime = runtime ? runtime : "";
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // With no address set, a D-Bus client can still look for the user's bus in this folder. A
        // folder that does not exist keeps a real desktop's bus out of the test.
        setenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-folder", 1);
        host::DesktopNotifications notifications("Zibble Sky");
        EXPECT_FALSE(notifications.available());
        EXPECT_NE(notifications.problem().find("no session bus"), std::string::npos) << notifications.problem();
        // The environment belongs to the whole process, so later tests need the old value back, or
        // its absence.
        if (runtime) setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
    }
    // Here the bus runs but nobody owns the notification name, which must be told apart from
    // having no bus.
    zs::test::FakeNotificationService bus(false);
    ASSERT_TRUE(bus.started());
    host::DesktopNotifications notifications("Zibble Sky");
    EXPECT_FALSE(notifications.available());
    EXPECT_NE(notifications.problem().find("owns org.freedesktop.Notifications"), std::string::npos);
}

TEST(DesktopNotifications, ADueReminderShowsWithItsActionAndACancelClosesIt) {
    zs::test::FakeNotificationService service(true);
    ASSERT_TRUE(service.started());
    host::DesktopNotifications notifications("Zibble Sky");
    ASSERT_TRUE(notifications.available()) << notifications.problem();
    // Delays are in seconds: the first falls due well within the pump's guard of ten, the second,
    // an hour away, must still be waiting.
    notifications.schedule("Fire and Water make Steam!", "Play", 1, {});
    notifications.schedule("Later", "Play", 3600, {});
    EXPECT_EQ(notifications.waitingCount(), 2u);
    EXPECT_TRUE(service.notifies().empty()) << "nothing before its time";
    ASSERT_TRUE(pumpUntil([&] { return !service.notifies().empty(); }));
    const auto shown = service.notifies();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].appName, "Zibble Sky");
    EXPECT_EQ(shown[0].summary, "Zibble Sky");
    EXPECT_EQ(shown[0].body, "Fire and Water make Steam!");
    // Actions come as pairs of key and label; "default" is the key for a click on the notification
    // itself.
    EXPECT_EQ(shown[0].actions, (std::vector<std::string>{"default", "Play"}));
    EXPECT_EQ(notifications.waitingCount(), 1u);
    EXPECT_EQ(notifications.shownCount(), 1u);

    // Both counts drop at once, but the request to close reaches the service only while the
    // context is pumped.
    notifications.cancelAll();
    EXPECT_EQ(notifications.waitingCount(), 0u);
    EXPECT_EQ(notifications.shownCount(), 0u);
    ASSERT_TRUE(pumpUntil([&] { return !service.closed().empty(); }));
    // Just the reminder that was shown is closed, by the id the service gave it; the waiting one
    // never had an id.
    EXPECT_EQ(service.closed(), std::vector<std::uint32_t>{shown[0].id});
}

}  // namespace
