// The browser module: WebKitGTK windows for the login pages (BrowserModule.h). The browser runs on
// a context of its own that keeps nothing on disk, so every window starts signed out. A page cannot
// open new windows or a context menu; a page that closes itself, or Escape, ends the window. A load
// that fails is reported and WebKit's own error page is not shown; so is a load of the main page
// that has not finished within the owner's limit (a server that accepts and never answers).
//
// GTK runs on the default GLib main context, which the game window's idle pass dispatches.

#include <gdk/gdkkeysyms.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/browser/BrowserModule.h"
#include "platform/win/browser/PageLoadDeadline.h"

namespace {

constexpr char kBodyScript[] = "document.body ? document.body.innerHTML : ''";

struct View {
    ZsBrowserEvents events{};
    GtkWidget* window = nullptr;          // null once destroyed
    WebKitWebView* view = nullptr;        // owned by the window
    WebKitWebContext* context = nullptr;  // owned: one reference
    GCancellable* pending = nullptr;      // owned; cancels the body reads and snapshots in flight
    bool reported = false;                // destroyed ran, or must not run
    bool loaded = false;                  // a load finished since the last navigate
    std::string snapshotPath;             // "" when no snapshot is asked for
    PageLoadDeadline deadline{0};         // its limit 0: no limit
    guint deadlineTimer = 0;              // the GLib source watching the deadline; 0 none

    void log(int level, const std::string& text) const {
        if (events.log) events.log(events.owner, level, text.c_str());
    }

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
        auto* self = static_cast<View*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
        if (self->events.beforeNavigate(self->events.owner, uri ? uri : "")) return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    static std::int64_t nowMs() { return g_get_monotonic_time() / 1000; }

    void stopDeadline() {
        deadline.finished();
        if (deadlineTimer) g_source_remove(deadlineTimer);
        deadlineTimer = 0;
    }

    void watchDeadline() {
        if (deadlineTimer) g_source_remove(deadlineTimer);
        const std::int64_t left = deadline.remainingMs(nowMs());
        deadlineTimer = g_timeout_add(static_cast<guint>(left > 0 ? left : 1), onDeadline, this);
    }

    static gboolean onDeadline(gpointer data) {
        auto* self = static_cast<View*>(data);
        self->deadlineTimer = 0;
        if (!self->window || !self->deadline.running()) return G_SOURCE_REMOVE;
        if (!self->deadline.expired(nowMs())) {
            self->watchDeadline();  // woken early: wait for the rest
            return G_SOURCE_REMOVE;
        }
        self->deadline.finished();
        self->events.loadFailed(self->events.owner, kZsBrowserLoadTimedOut);
        // the owner may have closed the window meanwhile
        if (self->view) webkit_web_view_stop_loading(self->view);
        return G_SOURCE_REMOVE;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<View*>(data);
        if (event == WEBKIT_LOAD_STARTED) {
            self->loaded = false;
            if (self->deadline.limitMs() > 0) {
                self->deadline.started(nowMs());
                self->watchDeadline();
            }
        }
        if (event != WEBKIT_LOAD_FINISHED) return;
        self->stopDeadline();
        self->loaded = true;
        const char* uri = webkit_web_view_get_uri(view);
        self->events.navigateComplete(self->events.owner, uri ? uri : "");
        // the owner may have closed the window meanwhile
        if (!self->window) return;
        webkit_web_view_evaluate_javascript(view, kBodyScript, -1, nullptr, nullptr, self->pending, onBody, self);
        if (!self->snapshotPath.empty()) self->takeSnapshot();
    }

    static void onBody(GObject* source, GAsyncResult* result, gpointer data) {
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
            // cancelled: the window, and maybe its owner, are gone; data must not be touched
            g_clear_error(&error);
            return;
        }
        auto* self = static_cast<View*>(data);
        if (jsc_value_is_string(value)) {
            gchar* text = jsc_value_to_string(value);
            if (self->window) self->events.documentComplete(self->events.owner, text ? text : "");
            g_free(text);
        }
        g_object_unref(value);
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
        auto* self = static_cast<View*>(data);
        // refused navigations and loads replaced by others are no errors
        if (error->domain == WEBKIT_POLICY_ERROR ||
            (error->domain == WEBKIT_NETWORK_ERROR && error->code == WEBKIT_NETWORK_ERROR_CANCELLED))
            return FALSE;
        (void)uri;  // addresses of a login carry codes: not logged
        self->events.loadFailed(self->events.owner, error->code);
        return TRUE;  // no error page of WebKit's own: the owner closes the window
    }

    static void onClose(WebKitWebView*, gpointer data) { static_cast<View*>(data)->destroyWindow(); }

    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer data) {
        if (event->keyval != GDK_KEY_Escape) return FALSE;
        static_cast<View*>(data)->destroyWindow();
        return TRUE;
    }

    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
        return TRUE;  // no context menu
    }

    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

    static void onDestroy(GtkWidget*, gpointer data) {
        auto* self = static_cast<View*>(data);
        self->window = nullptr;
        self->view = nullptr;
        self->stopDeadline();
        g_cancellable_cancel(self->pending);
        if (self->reported) return;
        self->reported = true;
        self->events.destroyed(self->events.owner);
    }

    static void onSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
        GError* error = nullptr;
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!surface) {
            g_clear_error(&error);
            return;
        }
        auto* self = static_cast<View*>(data);
        if (cairo_surface_write_to_png(surface, self->snapshotPath.c_str()) != CAIRO_STATUS_SUCCESS)
            self->log(2, "could not write " + self->snapshotPath);
        else
            self->log(0, "page saved as " + self->snapshotPath);
        self->snapshotPath.clear();
        cairo_surface_destroy(surface);
    }

    void takeSnapshot() {
        webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, pending,
                                     onSnapshot, this);
    }

    void destroyWindow() {
        if (window) gtk_widget_destroy(window);  // onDestroy runs from here
    }
};

int available() {
    static const bool started = [] {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland)) return false;
        // the game's number formats must not follow the desktop's locale
        gtk_disable_setlocale();
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    return started ? 1 : 0;
}

void* create(const ZsBrowserEvents* events, const char* title, int width, int height) {
    if (!events || !available()) return nullptr;
    auto* v = new View;
    v->events = *events;
    v->context = webkit_web_context_new_ephemeral();
    v->pending = g_cancellable_new();
    v->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(v->window), title ? title : "");
    gtk_window_set_default_size(GTK_WINDOW(v->window), width, height);
    v->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", v->context, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(v->view);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    gtk_container_add(GTK_CONTAINER(v->window), GTK_WIDGET(v->view));
    g_signal_connect(v->view, "decide-policy", G_CALLBACK(View::onDecidePolicy), v);
    g_signal_connect(v->view, "load-changed", G_CALLBACK(View::onLoadChanged), v);
    g_signal_connect(v->view, "load-failed", G_CALLBACK(View::onLoadFailed), v);
    g_signal_connect(v->view, "close", G_CALLBACK(View::onClose), v);
    g_signal_connect(v->view, "context-menu", G_CALLBACK(View::onContextMenu), v);
    g_signal_connect(v->view, "create", G_CALLBACK(View::onCreate), v);
    g_signal_connect(v->window, "key-press-event", G_CALLBACK(View::onKey), v);
    g_signal_connect(v->window, "destroy", G_CALLBACK(View::onDestroy), v);
    gtk_widget_show_all(v->window);
    return v;
}

void navigate(void* view, const char* address) {
    auto* v = static_cast<View*>(view);
    if (!v || !v->view) return;
    v->loaded = false;
    webkit_web_view_load_uri(v->view, address ? address : "");
}

void resize(void* view, int width, int height) {
    auto* v = static_cast<View*>(view);
    if (v && v->window) gtk_window_resize(GTK_WINDOW(v->window), width, height);
}

void close(void* view) {
    if (auto* v = static_cast<View*>(view)) v->destroyWindow();
}

int isOpen(void* view) {
    auto* v = static_cast<View*>(view);
    return v && v->window ? 1 : 0;
}

unsigned long currentAddress(void* view, char* out, unsigned long size) {
    auto* v = static_cast<View*>(view);
    const char* uri = v && v->view ? webkit_web_view_get_uri(v->view) : nullptr;
    const unsigned long length = uri ? std::strlen(uri) : 0;
    if (out && size > 0) {
        const unsigned long n = length < size ? length : size - 1;
        if (n) std::memcpy(out, uri, n);
        out[n] = '\0';
    }
    return length;
}

int snapshotTo(void* view, const char* path) {
    auto* v = static_cast<View*>(view);
    if (!v || !v->view || !path || !*path) return 0;
    v->snapshotPath = path;
    if (v->loaded) v->takeSnapshot();
    return 1;
}

void release(void* view) {
    auto* v = static_cast<View*>(view);
    if (!v) return;
    v->reported = true;  // the owner is going: no event into it
    v->stopDeadline();
    g_cancellable_cancel(v->pending);
    if (v->view) g_signal_handlers_disconnect_by_data(v->view, v);
    v->destroyWindow();
    g_object_unref(v->pending);
    g_object_unref(v->context);
    delete v;
}

void setLoadTimeout(void* view, long milliseconds) {
    auto* v = static_cast<View*>(view);
    if (!v) return;
    v->deadline.setLimitMs(milliseconds > 0 ? milliseconds : 0);
    if (milliseconds <= 0)
        v->stopDeadline();
    else if (v->deadline.running())
        v->watchDeadline();  // a load under way gets the new limit from its start
}

const ZsBrowserApi kApi{kZsBrowserApiVersion, available, create,     navigate, resize,        close,
                        isOpen,               currentAddress, snapshotTo, release, setLoadTimeout};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ZsBrowserApi* zs_browser_api() { return &kApi; }
