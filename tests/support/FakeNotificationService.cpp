/*
 * The constructor starts a bus daemon, waits for its socket, points the environment at it and, if
 * asked, starts a thread that registers the object and takes the name. From then on GDBus calls
 * onMethod on that thread, which records calls under the mutex in Impl, while the accessors hand
 * the test copies taken under the same mutex. The destructor undoes these steps in reverse:
 * thread, daemon, folder, environment.
 */
#include "FakeNotificationService.h"

#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace zs::test {

namespace {

// GDBus checks incoming calls against this description before onMethod sees them, so the argument
// types here must agree with the format strings used there.
constexpr char kIntrospection[] =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
    "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    "</interface></node>";

}  // namespace

// The mutex guards notifies, closed and nextId. The connection is opened, used and closed on the
// service thread only.
struct FakeNotificationService::Impl {
    mutable std::mutex mutex;
    std::vector<Notify> notifies;
    std::vector<std::uint32_t> closed;
    std::uint32_t nextId = 1;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GDBusConnection* connection = nullptr;
    std::thread thread;
    bool owned = false;
};

namespace {

void onMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
              GDBusMethodInvocation* invocation, gpointer data) {
    auto* impl = static_cast<FakeNotificationService::Impl*>(data);
    const std::string name = method;
    if (name == "Notify") {
        const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        GVariantIter* actions = nullptr;
        GVariant* hints = nullptr;
        gint32 timeout = 0;
        // The "&s" strings point into parameters and must not be freed, whereas the iterator and
        // the hints are owned here and are released below. The copies in n outlive the call.
        g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                      &timeout);
        FakeNotificationService::Notify n;
        n.appName = app;
        n.summary = summary;
        n.body = body;
        const gchar* a = nullptr;
        while (g_variant_iter_next(actions, "&s", &a)) n.actions.push_back(a);
        g_variant_iter_free(actions);
        g_variant_unref(hints);
        std::uint32_t id = 0;
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            // A replacing call keeps the id it names and uses up no new one: after ids 1 and 2, a
            // call replacing 1 gets 1 again, and the next fresh call gets 3. It is still appended
            // as a record of its own.
            id = replaces ? replaces : impl->nextId++;
            n.id = id;
            impl->notifies.push_back(n);
        }
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
    } else if (name == "CloseNotification") {
        guint32 id = 0;
        g_variant_get(parameters, "(u)", &id);
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            impl->closed.push_back(id);
        }
        // A null value answers with an empty tuple; the caller still needs this reply to finish
        // its call.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "GetCapabilities") {
        const gchar* caps[] = {"actions", "body", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "fake", "zibblesky-tests", "1", "1.2"));
    }
}

const GDBusInterfaceVTable kVTable = {onMethod, nullptr, nullptr, {nullptr}};

}  // namespace

// The private default constructor starts no daemon and no thread, so started() stays false and
// both lists stay empty. The destructor still puts the old address back.
std::unique_ptr<FakeNotificationService> FakeNotificationService::noBus() {
    std::unique_ptr<FakeNotificationService> fake(new FakeNotificationService());
    if (const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS")) fake->m_previous = was, fake->m_hadPrevious = true;
    fake->m_address = "unix:path=/nonexistent/zibblesky-no-bus";
    setenv("DBUS_SESSION_BUS_ADDRESS", fake->m_address.c_str(), 1);
    return fake;
}

// An early return leaves started() false, but the object is complete, so the destructor still
// removes whatever was made up to that point.
FakeNotificationService::FakeNotificationService(bool withService) {
    if (const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS")) m_previous = was, m_hadPrevious = true;
    char pattern[] = "/tmp/zs-bus-XXXXXX";
    if (!mkdtemp(pattern)) return;
    m_folder = pattern;
    const std::string socket = m_folder + "/bus";
    m_address = "unix:path=" + socket;
    {
        // The block closes the stream, so the file is fully written before the daemon reads it.
        std::ofstream config(m_folder + "/bus.conf");
        config << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                  "<busconfig><type>session</type><listen>" << m_address << "</listen>"
                  "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
    }
    const std::string configPath = m_folder + "/bus.conf";
    const pid_t pid = fork();
    // If the program can't be run, the child must leave through _exit, which skips the exit
    // handlers and the stdio buffers it inherited from the test process.
    if (pid == 0) {
        execlp("dbus-daemon", "dbus-daemon", "--nofork", ("--config-file=" + configPath).c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return;
    m_daemonPid = pid;
    // The socket file shows that the daemon is listening. The wait is at most 200 rounds of 10 ms,
    // about two seconds, and a daemon that failed to start uses all of it.
    for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(socket)) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
    // For a bus without the service this is the final value; with the service it is set again
    // below, from whether the name was obtained.
    m_started = true;
    if (!withService) return;

    m_impl = std::make_unique<Impl>();
    Impl* impl = m_impl.get();
    impl->context = g_main_context_new();
    impl->loop = g_main_loop_new(impl->context, FALSE);
    std::mutex ready;
    bool done = false;
    std::condition_variable wake;
    impl->thread = std::thread([this, impl, &ready, &done, &wake] {
        // GDBus delivers calls to the context that is the thread default when the object is
        // registered, so this must come before the registration. Otherwise the calls would go to a
        // context that this loop doesn't run.
        g_main_context_push_thread_default(impl->context);
        GError* error = nullptr;
        impl->connection = g_dbus_connection_new_for_address_sync(
            m_address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (impl->connection) {
            GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
            // The object is registered before the name is requested, so a client that finds the
            // name owned also finds the object behind it.
            g_dbus_connection_register_object(impl->connection, "/org/freedesktop/Notifications", info->interfaces[0],
                                              &kVTable, impl, nullptr, nullptr);
            g_dbus_node_info_unref(info);
            GVariant* reply = g_dbus_connection_call_sync(
                impl->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            if (reply) {
                impl->owned = true;
                g_variant_unref(reply);
            }
        }
        g_clear_error(&error);
        {
            // done is set on failure too, so the constructor needn't sit out its whole timeout.
            // owned is written before this, which lets the constructor read it once it has seen
            // done.
            std::lock_guard<std::mutex> lock(ready);
            done = true;
        }
        wake.notify_all();
        g_main_loop_run(impl->loop);
        // Reached once the destructor quits the loop; the connection is closed while its context
        // is still this thread's default.
        if (impl->connection) {
            g_dbus_connection_close_sync(impl->connection, nullptr, nullptr);
            g_object_unref(impl->connection);
        }
        g_main_context_pop_thread_default(impl->context);
    });
    std::unique_lock<std::mutex> lock(ready);
    // The predicate covers a thread that finished its setup before the wait began, whose
    // notification would otherwise be missed.
    wake.wait_for(lock, std::chrono::seconds(10), [&] { return done; });
    m_started = impl->owned;
}

// The thread is joined before the loop and context are released, because it uses both until it
// ends. The bus outlives the thread, so the connection can still be closed in the ordinary way.
FakeNotificationService::~FakeNotificationService() {
    if (m_impl) {
        g_main_loop_quit(m_impl->loop);
        g_main_context_wakeup(m_impl->context);
        if (m_impl->thread.joinable()) m_impl->thread.join();
        g_main_loop_unref(m_impl->loop);
        g_main_context_unref(m_impl->context);
    }
    // The test for a positive pid matters: kill with 0 would signal the whole process group of the
    // test. Waiting reaps the child and makes sure that the daemon is gone before its folder is
    // removed.
    if (m_daemonPid > 0) {
        kill(m_daemonPid, SIGTERM);
        waitpid(m_daemonPid, nullptr, 0);
    }
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    // A variable that was unset is removed again, not left empty, since the two differ for code
    // that reads it.
    if (m_hadPrevious) setenv("DBUS_SESSION_BUS_ADDRESS", m_previous.c_str(), 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Without a service there is no Impl, and the list is empty. The copy is made under the lock
// because the service thread may be appending.
std::vector<FakeNotificationService::Notify> FakeNotificationService::notifies() const {
    if (!m_impl) return {};
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->notifies;
}

std::vector<std::uint32_t> FakeNotificationService::closed() const {
    if (!m_impl) return {};
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->closed;
}

}  // namespace zs::test
