#include "platform/host/DesktopNotifications.h"

#include <gio/gio.h>
#include <libnotify/notify.h>

#include <algorithm>
#include <vector>

namespace host {

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";

struct Waiting {
    DesktopNotifications::State* owner = nullptr;
    guint source = 0;
    std::string message, confirm;
    std::function<void()> onConfirm;
};

}  // namespace

struct DesktopNotifications::State {
    std::string appName;
    bool initialised = false;
    std::vector<Waiting*> waiting;             // owned
    std::vector<NotifyNotification*> shown;    // one reference each
    std::vector<std::function<void()>*> confirms;  // owned, one per shown notification with an action

    ~State() {
        for (Waiting* w : waiting) {
            if (w->source) g_source_remove(w->source);
            delete w;
        }
        for (NotifyNotification* n : shown) {
            notify_notification_close(n, nullptr);
            g_object_unref(n);
        }
        for (auto* c : confirms) delete c;
        if (initialised) notify_uninit();
    }
};

namespace {

void onAction(NotifyNotification* /*notification*/, char* /*action*/, gpointer data) {
    auto* confirm = static_cast<std::function<void()>*>(data);
    if (confirm && *confirm) (*confirm)();
}

gboolean onDue(gpointer data) {
    auto* w = static_cast<Waiting*>(data);
    DesktopNotifications::State* state = w->owner;
    auto& list = state->waiting;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (!state->initialised) state->initialised = notify_init(state->appName.c_str());
    NotifyNotification* n = notify_notification_new(state->appName.c_str(), w->message.c_str(), nullptr);
    if (!w->confirm.empty()) {
        auto* confirm = new std::function<void()>(std::move(w->onConfirm));
        state->confirms.push_back(confirm);
        notify_notification_add_action(n, "default", w->confirm.c_str(), onAction, confirm, nullptr);
    }
    if (notify_notification_show(n, nullptr)) state->shown.push_back(n);
    else g_object_unref(n);
    delete w;
    return G_SOURCE_REMOVE;
}

// An owner of the service, or one the bus can start; "" or why not.
std::string askBus() {
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!address) {
        std::string why = std::string("no session bus (") + (error ? error->message : "unknown") + ")";
        g_clear_error(&error);
        return why;
    }
    // A connection of our own: the process-wide one would stay bound to this bus.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (!bus) {
        std::string why = std::string("no session bus (") + (error ? error->message : "unknown") + ")";
        g_clear_error(&error);
        return why;
    }
    bool found = false;
    GVariant* owner = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", kService),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (owner) {
        gboolean has = FALSE;
        g_variant_get(owner, "(b)", &has);
        found = has;
        g_variant_unref(owner);
    }
    if (!found) {
        GVariant* names = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "ListActivatableNames", nullptr,
                                                      G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
                                                      nullptr);
        if (names) {
            GVariantIter* iter = nullptr;
            const gchar* name = nullptr;
            g_variant_get(names, "(as)", &iter);
            while (g_variant_iter_next(iter, "&s", &name)) found = found || g_strcmp0(name, kService) == 0;
            g_variant_iter_free(iter);
            g_variant_unref(names);
        }
    }
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return found ? std::string() : std::string("nothing on the session bus owns ") + kService;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string appName) : m_state(std::make_unique<State>()) {
    m_state->appName = std::move(appName);
}

DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::available() {
    if (m_answer < 0) {
        m_problem = askBus();
        m_answer = m_problem.empty() ? 1 : 0;
    }
    return m_answer == 1;
}

void DesktopNotifications::schedule(const std::string& message, const std::string& confirmText, int delaySeconds,
                                    std::function<void()> onConfirm) {
    if (!available()) return;
    auto* w = new Waiting{m_state.get(), 0, message, confirmText, std::move(onConfirm)};
    m_state->waiting.push_back(w);
    const guint seconds = delaySeconds > 0 ? static_cast<guint>(delaySeconds) : 0;
    w->source = seconds == 0 ? g_idle_add(onDue, w) : g_timeout_add_seconds(seconds, onDue, w);
}

void DesktopNotifications::cancelAll() {
    for (Waiting* w : m_state->waiting) {
        if (w->source) g_source_remove(w->source);
        delete w;
    }
    m_state->waiting.clear();
    for (NotifyNotification* n : m_state->shown) {
        notify_notification_close(n, nullptr);
        g_object_unref(n);
    }
    m_state->shown.clear();
    for (auto* c : m_state->confirms) delete c;
    m_state->confirms.clear();
}

std::size_t DesktopNotifications::waitingCount() const { return m_state->waiting.size(); }

std::size_t DesktopNotifications::shownCount() const { return m_state->shown.size(); }

}  // namespace host
