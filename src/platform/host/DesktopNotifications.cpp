/*
 * Shows delayed desktop notifications through libnotify, loaded at run time. schedule() first asks
 * available(), which looks for a notification service on the session bus and keeps the answer. It
 * then puts a Waiting entry on a GLib timer, and onDue turns the entry into a shown notification.
 * The timers and the click callbacks depend on the default GLib main context being run. State owns
 * the entries, notifications and callbacks until cancelAll() or its destructor releases them.
 */
#include "platform/host/DesktopNotifications.h"

#include "platform/host/SharedLibrary.h"

#include <gio/gio.h>
#include <libnotify/notify.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";

// libnotify and the GIO and GObject under it (a dozen libraries with gdk-pixbuf's) are opened when
// notifications are first asked about, not at the start; the program links GLib alone.
struct NotifyApi {
    // decltype takes only the signature from the headers, so naming a function here creates no
    // link dependency. The pointers are usable only after notifyApi() has bound the whole set.
    decltype(&::notify_init) init = nullptr;
    decltype(&::notify_uninit) uninit = nullptr;
    decltype(&::notify_notification_new) create = nullptr;
    decltype(&::notify_notification_add_action) addAction = nullptr;
    decltype(&::notify_notification_show) show = nullptr;
    decltype(&::notify_notification_close) close = nullptr;
    decltype(&::g_object_unref) unref = nullptr;
    decltype(&::g_dbus_address_get_for_bus_sync) busAddress = nullptr;
    decltype(&::g_dbus_connection_new_for_address_sync) connect = nullptr;
    decltype(&::g_dbus_connection_call_sync) call = nullptr;
    decltype(&::g_dbus_connection_close_sync) disconnect = nullptr;
};

// Null when libnotify cannot be had; why then says why.
const NotifyApi* notifyApi(std::string* why = nullptr) {
    static SharedLibrary library{"libnotify.so.4", "libnotify.so"};
    // Bound once, on the first call, and the outcome is kept, a failure included. One missing
    // function makes the whole result null, so callers never see a partly filled table.
    static const NotifyApi* loaded = [] () -> const NotifyApi* {
        static NotifyApi api;
        const bool bound = library.bind(api.init, "notify_init") && library.bind(api.uninit, "notify_uninit") &&
                           library.bind(api.create, "notify_notification_new") &&
                           library.bind(api.addAction, "notify_notification_add_action") &&
                           library.bind(api.show, "notify_notification_show") &&
                           library.bind(api.close, "notify_notification_close") &&
                           library.bind(api.unref, "g_object_unref") &&
                           library.bind(api.busAddress, "g_dbus_address_get_for_bus_sync") &&
                           library.bind(api.connect, "g_dbus_connection_new_for_address_sync") &&
                           library.bind(api.call, "g_dbus_connection_call_sync") &&
                           library.bind(api.disconnect, "g_dbus_connection_close_sync");
        return bound ? &api : nullptr;
    }();
    if (!loaded && why) *why = "libnotify is not available (" + library.error() + ")";
    return loaded;
}

// One scheduled notification. It belongs to State::waiting until onDue takes it out and deletes
// it, or a cancel removes its timer and deletes it.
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
        // The timer goes before its entry is deleted, as onDue would otherwise be called with a
        // dangling pointer.
        for (Waiting* w : waiting) {
            if (w->source) g_source_remove(w->source);
            delete w;
        }
        for (NotifyNotification* n : shown) {
            // notifyApi() is not null here: shown is filled only by onDue, and that is scheduled
            // only after available() succeeded, which requires the library.
            notifyApi()->close(n, nullptr);
            notifyApi()->unref(n);
        }
        // Deleted after the notifications are closed and released, since their actions hold these
        // pointers as callback data.
        for (auto* c : confirms) delete c;
        if (initialised) notifyApi()->uninit();
    }
};

namespace {

// data is the function object kept in State::confirms; an empty one, from a caller that passed no
// callback, is skipped.
void onAction(NotifyNotification* /*notification*/, char* /*action*/, gpointer data) {
    auto* confirm = static_cast<std::function<void()>*>(data);
    if (confirm && *confirm) (*confirm)();
}

// Timer callback for one entry. It takes the entry off the list, shows the notification and
// deletes the entry; G_SOURCE_REMOVE then ends the timer.
gboolean onDue(gpointer data) {
    auto* w = static_cast<Waiting*>(data);
    DesktopNotifications::State* state = w->owner;
    auto& list = state->waiting;
    // Off the list first, so a later cancelAll() neither deletes the entry twice nor removes a
    // source that has already ended.
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    // libnotify is initialised when the first notification falls due. After a failure the flag
    // stays false, so the next one tries again.
    if (!state->initialised) state->initialised = notifyApi()->init(state->appName.c_str());
    NotifyNotification* n = notifyApi()->create(state->appName.c_str(), w->message.c_str(), nullptr);
    // Without a button text no action is added, and onConfirm is dropped with the entry.
    if (!w->confirm.empty()) {
        // Moved to the heap because the action can fire long after w is deleted; confirms keeps it
        // for release.
        auto* confirm = new std::function<void()>(std::move(w->onConfirm));
        state->confirms.push_back(confirm);
        // "default" is the action that notification servers invoke for a click on the notification
        // itself. The null last argument means libnotify does not free the callback data.
        notifyApi()->addAction(n, "default", w->confirm.c_str(), onAction, confirm, nullptr);
    }
    // create gave us one reference: shown keeps it on success, otherwise it is released here.
    if (notifyApi()->show(n, nullptr)) state->shown.push_back(n);
    else notifyApi()->unref(n);
    delete w;
    return G_SOURCE_REMOVE;
}

// A session bus the environment names (every desktop session does); without one nothing is loaded
// to look further.
bool sessionBusNamed() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    // With XDG_RUNTIME_DIR=/run/user/1000 this tests for /run/user/1000/bus. Only its existence is
    // checked; connecting is left to askBus().
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0;
}

// An owner of the service, or one the bus can start; "" or why not.
std::string askBus() {
    if (!sessionBusNamed()) return "no session bus (DBUS_SESSION_BUS_ADDRESS unset, no bus in XDG_RUNTIME_DIR)";
    std::string missing;
    const NotifyApi* api = notifyApi(&missing);
    if (!api) return missing;
    GError* error = nullptr;
    gchar* address = api->busAddress(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!address) {
        std::string why = std::string("no session bus (") + (error ? error->message : "unknown") + ")";
        g_clear_error(&error);
        return why;
    }
    // A connection of our own: the process-wide one would stay bound to this bus.
    GDBusConnection* bus = api->connect(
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
    // The call blocks for at most 2000 ms. Its error is not collected: a failed or late reply
    // gives null and counts as no owner.
    GVariant* owner = api->call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", kService),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (owner) {
        gboolean has = FALSE;
        g_variant_get(owner, "(b)", &has);
        found = has;
        g_variant_unref(owner);
    }
    // A service that is not running may still be started by the bus on demand, so the names it can
    // activate are searched too. This can add another 2000 ms to the wait.
    if (!found) {
        GVariant* names = api->call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "ListActivatableNames", nullptr,
                                                      G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
                                                      nullptr);
        if (names) {
            GVariantIter* iter = nullptr;
            const gchar* name = nullptr;
            // "&s" in the loop below borrows each string from names, so name is not freed and
            // names must live until the loop ends.
            g_variant_get(names, "(as)", &iter);
            while (g_variant_iter_next(iter, "&s", &name)) found = found || g_strcmp0(name, kService) == 0;
            g_variant_iter_free(iter);
            g_variant_unref(names);
        }
    }
    api->disconnect(bus, nullptr, nullptr);
    api->unref(bus);
    return found ? std::string() : std::string("nothing on the session bus owns ") + kService;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string appName) : m_state(std::make_unique<State>()) {
    m_state->appName = std::move(appName);
}

DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::available() {
    // A negative m_answer means the bus was not asked yet. The answer, yes or no, is then kept, so
    // the blocking queries run once and a service that appears later is not noticed.
    if (m_answer < 0) {
        m_problem = askBus();
        m_answer = m_problem.empty() ? 1 : 0;
    }
    return m_answer == 1;
}

void DesktopNotifications::schedule(const std::string& message, const std::string& confirmText, int delaySeconds,
                                    std::function<void()> onConfirm) {
    if (!available()) return;
    // Holds a raw pointer to State, which is valid because both cancelAll() and the State
    // destructor remove the timer first.
    auto* w = new Waiting{m_state.get(), 0, message, confirmText, std::move(onConfirm)};
    m_state->waiting.push_back(w);
    // Zero and negative delays both become 0, so -5 does not wrap to a huge unsigned value.
    const guint seconds = delaySeconds > 0 ? static_cast<guint>(delaySeconds) : 0;
    // Without a delay the notification is shown from the main loop's next idle moment, not inside
    // this call. The source id is kept so that the timer can be cancelled.
    w->source = seconds == 0 ? g_idle_add(onDue, w) : g_timeout_add_seconds(seconds, onDue, w);
}

// Drops waiting entries and closes shown notifications in the destructor's order, but leaves
// libnotify initialised, so schedule() can be used again afterwards.
void DesktopNotifications::cancelAll() {
    for (Waiting* w : m_state->waiting) {
        if (w->source) g_source_remove(w->source);
        delete w;
    }
    m_state->waiting.clear();
    for (NotifyNotification* n : m_state->shown) {
        notifyApi()->close(n, nullptr);
        notifyApi()->unref(n);
    }
    m_state->shown.clear();
    // Safe to delete only now that no notification of ours can refer to them.
    for (auto* c : m_state->confirms) delete c;
    m_state->confirms.clear();
}

std::size_t DesktopNotifications::waitingCount() const { return m_state->waiting.size(); }

// Counts notifications kept since the last cancelAll(); one the user has closed still counts, as
// nothing removes it from the list before that.
std::size_t DesktopNotifications::shownCount() const { return m_state->shown.size(); }

}  // namespace host
