#include "platform/win/browser/HTMLWindow.h"

#include <webkit2/webkit2.h>

#include <cstdlib>

#include "kit/ofLog.h"

namespace {

constexpr char kModule[] = "HTMLWindow";
constexpr char kBodyScript[] = "document.body ? document.body.innerHTML : ''";

}  // namespace

struct HTMLWindow::Impl {
    HTMLWindow* owner = nullptr;         // not owned: the window object this belongs to
    GtkWidget* window = nullptr;         // null once destroyed
    WebKitWebView* view = nullptr;       // owned by the window
    WebKitWebContext* context = nullptr;  // owned: one reference
    GCancellable* pending = nullptr;     // owned; cancels the body reads and snapshots in flight
    bool reported = false;               // onWindowDestroyed ran, or must not run
    bool loaded = false;                 // a load finished since the last navigate
    std::string snapshotPath;            // "" when no snapshot is asked for

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
        auto* self = static_cast<Impl*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
        if (self->owner->beforeNavigate(uri ? uri : "")) return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        if (event == WEBKIT_LOAD_STARTED) self->loaded = false;
        if (event != WEBKIT_LOAD_FINISHED) return;
        self->loaded = true;
        const char* uri = webkit_web_view_get_uri(view);
        self->owner->navigateComplete(uri ? uri : "");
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
        auto* self = static_cast<Impl*>(data);
        if (jsc_value_is_string(value)) {
            gchar* text = jsc_value_to_string(value);
            if (self->window) self->owner->documentComplete(text ? text : "");
            g_free(text);
        }
        g_object_unref(value);
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        // refused navigations and loads replaced by others are no errors
        if (error->domain == WEBKIT_POLICY_ERROR ||
            (error->domain == WEBKIT_NETWORK_ERROR && error->code == WEBKIT_NETWORK_ERROR_CANCELLED))
            return FALSE;
        (void)uri;  // addresses of a login carry codes: not logged
        self->owner->navigateError(error->code);
        return FALSE;
    }

    static void onClose(WebKitWebView*, gpointer data) { static_cast<Impl*>(data)->destroyWindow(); }

    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
        return TRUE;  // no context menu
    }

    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

    static void onDestroy(GtkWidget*, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        self->window = nullptr;
        self->view = nullptr;
        g_cancellable_cancel(self->pending);
        if (self->reported) return;
        self->reported = true;
        self->owner->onWindowDestroyed();
    }

    static void onSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
        GError* error = nullptr;
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!surface) {
            g_clear_error(&error);
            return;
        }
        auto* self = static_cast<Impl*>(data);
        if (cairo_surface_write_to_png(surface, self->snapshotPath.c_str()) != CAIRO_STATUS_SUCCESS)
            ofLogError(kModule) << "could not write " << self->snapshotPath;
        else
            ofLogNotice(kModule) << "page saved as " << self->snapshotPath;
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

HTMLWindow::HTMLWindow() : m_impl(std::make_unique<Impl>()) { m_impl->owner = this; }

HTMLWindow::~HTMLWindow() {
    Impl& impl = *m_impl;
    impl.reported = true;  // the owner is going: no callback into it
    if (impl.pending) g_cancellable_cancel(impl.pending);
    if (impl.view) g_signal_handlers_disconnect_by_data(impl.view, &impl);
    impl.destroyWindow();
    if (impl.pending) g_object_unref(impl.pending);
    if (impl.context) g_object_unref(impl.context);
}

bool HTMLWindow::available() {
    static const bool started = [] {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland)) return false;
        // the game's number formats must not follow the desktop's locale
        gtk_disable_setlocale();
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    return started;
}

bool HTMLWindow::create(const std::string& title, int width, int height) {
    Impl& impl = *m_impl;
    if (impl.window) return true;
    if (!available()) {
        ofLogWarning(kModule) << "no display for a browser window";
        return false;
    }
    if (!impl.context) impl.context = webkit_web_context_new_ephemeral();
    if (!impl.pending) impl.pending = g_cancellable_new();
    impl.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(impl.window), title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(impl.window), width, height);
    impl.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", impl.context, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(impl.view);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    gtk_container_add(GTK_CONTAINER(impl.window), GTK_WIDGET(impl.view));
    g_signal_connect(impl.view, "decide-policy", G_CALLBACK(Impl::onDecidePolicy), &impl);
    g_signal_connect(impl.view, "load-changed", G_CALLBACK(Impl::onLoadChanged), &impl);
    g_signal_connect(impl.view, "load-failed", G_CALLBACK(Impl::onLoadFailed), &impl);
    g_signal_connect(impl.view, "close", G_CALLBACK(Impl::onClose), &impl);
    g_signal_connect(impl.view, "context-menu", G_CALLBACK(Impl::onContextMenu), &impl);
    g_signal_connect(impl.view, "create", G_CALLBACK(Impl::onCreate), &impl);
    g_signal_connect(impl.window, "destroy", G_CALLBACK(Impl::onDestroy), &impl);
    impl.reported = false;
    gtk_widget_show_all(impl.window);
    return true;
}

int HTMLWindow::navigate(const std::string& address) {
    Impl& impl = *m_impl;
    if (!impl.view) return -5;
    impl.loaded = false;
    webkit_web_view_load_uri(impl.view, address.c_str());
    return 0;
}

void HTMLWindow::resize(int width, int height) {
    if (m_impl->window) gtk_window_resize(GTK_WINDOW(m_impl->window), width, height);
}

void HTMLWindow::close() { m_impl->destroyWindow(); }

bool HTMLWindow::isOpen() const { return m_impl->window != nullptr; }

std::string HTMLWindow::currentAddress() const {
    const char* uri = m_impl->view ? webkit_web_view_get_uri(m_impl->view) : nullptr;
    return uri ? uri : "";
}

bool HTMLWindow::snapshotTo(const std::string& path) {
    Impl& impl = *m_impl;
    if (!impl.view || path.empty()) return false;
    impl.snapshotPath = path;
    if (impl.loaded) impl.takeSnapshot();
    return true;
}

void HTMLWindow::navigateError(int code) {
    Impl& impl = *m_impl;
    ofLogWarning(kModule) << "Navigate Error, code is: " << code;
    if (!impl.window) return;
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(impl.window), GTK_DIALOG_DESTROY_WITH_PARENT,
                                            GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "Navigate Error, code is: %d", code);
    g_signal_connect_swapped(box, "response", G_CALLBACK(gtk_widget_destroy), box);
    gtk_widget_show(box);
}
