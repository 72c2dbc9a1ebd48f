/*
 * Finds the browser module at run time, checks its version and forwards a window's calls to it
 * through a table of C functions. Events come back through the static functions of Impl, which
 * turn the untyped owner pointer into the window object and call its virtual methods. The table is
 * looked up once per process and shared by the windows, while the view and the load limit belong
 * to one window. Methods that need a live window ask open() first, since a view can outlast its
 * window.
 */
#include "platform/win/browser/HTMLWindow.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "kit/ofLog.h"
#include "platform/win/browser/BrowserModule.h"

namespace {

constexpr char kModule[] = "HTMLWindow";

// The folder of the running program, with its "/"; "" when unknown.
std::string programFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length. For
    // /opt/game/bin the last slash is at index 9, and the first 10 characters, /opt/game/, are
    // returned.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string text(path, static_cast<size_t>(n));
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

// The module, loaded once on the first ask: beside the program, else in the build's folder (the
// test programs live below it). Null, with one logged line, when there is none.
const ZsBrowserApi* browserModule() {
    // A static local is initialised once, so a failed search is remembered too: a module put in
    // place later is not seen until the program restarts.
    static const ZsBrowserApi* api = [] () -> const ZsBrowserApi* {
        std::vector<std::string> places{programFolder() + kZsBrowserModuleFile};
#ifdef ZS_BROWSER_MODULE_DIR
        places.push_back(std::string(ZS_BROWSER_MODULE_DIR) + "/" + kZsBrowserModuleFile);
#endif
        std::string errors;
        for (const std::string& place : places) {
            void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* error = dlerror();
                errors += std::string(errors.empty() ? "" : "; ") + (error ? error : place);
                continue;
            }
            auto entry = reinterpret_cast<const ZsBrowserApi* (*)()>(dlsym(handle, kZsBrowserEntry));
            const ZsBrowserApi* found = entry ? entry() : nullptr;
            // Success leaves the handle open, because the returned table and its functions live
            // inside the loaded library. The version is compared before other fields are used, as
            // their layout may differ.
            if (found && found->version == kZsBrowserApiVersion) return found;
            errors += std::string(errors.empty() ? "" : "; ") + place + ": not the browser module of this build";
            dlclose(handle);
        }
        ofLogWarning(kModule) << "no browser module: " << errors;
        return nullptr;
    }();
    return api;
}

}  // namespace

struct HTMLWindow::Impl {
    HTMLWindow* owner = nullptr;  // not owned: the window object this belongs to
    const ZsBrowserApi* api = nullptr;
    void* view = nullptr;  // the module's; null before create and after the end
    long loadTimeoutMs = 0;

    // The owner pointer the module hands back is the Impl, not the window. The bool becomes an int
    // for the C interface, where 0 refuses the navigation.
    static int beforeNavigate(void* o, const char* address) {
        return static_cast<Impl*>(o)->owner->beforeNavigate(address) ? 1 : 0;
    }
    static void navigateComplete(void* o, const char* address) {
        static_cast<Impl*>(o)->owner->navigateComplete(address);
    }
    static void documentComplete(void* o, const char* body) { static_cast<Impl*>(o)->owner->documentComplete(body); }
    static void loadFailed(void* o, int code) { static_cast<Impl*>(o)->owner->navigateError(code); }
    static void destroyed(void* o) { static_cast<Impl*>(o)->owner->onWindowDestroyed(); }
    static void log(void*, int level, const char* text) {
        if (level >= 2)
            ofLogError(kModule) << text;
        else if (level == 1)
            ofLogWarning(kModule) << text;
        else
            ofLogNotice(kModule) << text;
    }
    // Asks the module each time, as the user or the page can end the window without a call through
    // this class.
    bool open() const { return view && api->isOpen(view); }
};

HTMLWindow::HTMLWindow() : m_impl(std::make_unique<Impl>()) { m_impl->owner = this; }

HTMLWindow::~HTMLWindow() {
    // release also frees a view whose window is already closed. It silences the events first, so
    // no virtual method is called on a half-destroyed object.
    if (m_impl->view) m_impl->api->release(m_impl->view);
}

bool HTMLWindow::available() {
    const ZsBrowserApi* api = browserModule();
    return api && api->available();
}

bool HTMLWindow::create(const std::string& title, int width, int height) {
    Impl& impl = *m_impl;
    // An open window is kept as it is: the new title and size are ignored.
    if (impl.open()) return true;
    if (!available()) {
        ofLogWarning(kModule) << "no display for a browser window";
        return false;
    }
    // A view left from a closed window still has to be freed before its pointer is overwritten.
    if (impl.view) impl.api->release(impl.view);
    impl.view = nullptr;
    impl.api = browserModule();
    // The table may live on the stack because the module copies it. The Impl it points to is on
    // the heap and keeps its address until the view is released.
    const ZsBrowserEvents events{&impl,          Impl::beforeNavigate, Impl::navigateComplete, Impl::documentComplete,
                                 Impl::loadFailed, Impl::destroyed,    Impl::log};
    impl.view = impl.api->create(&events, title.c_str(), width, height);
    // A new view starts without a limit, so the stored one is applied before the first navigate.
    if (impl.view) impl.api->setLoadTimeout(impl.view, impl.loadTimeoutMs);
    return impl.view != nullptr;
}

void HTMLWindow::setLoadTimeout(long milliseconds) {
    m_impl->loadTimeoutMs = milliseconds;
    if (m_impl->open()) m_impl->api->setLoadTimeout(m_impl->view, milliseconds);
}

int HTMLWindow::navigate(const std::string& address) {
    Impl& impl = *m_impl;
    if (!impl.open()) return -5;
    impl.api->navigate(impl.view, address.c_str());
    return 0;
}

void HTMLWindow::resize(int width, int height) {
    if (m_impl->open()) m_impl->api->resize(m_impl->view, width, height);
}

void HTMLWindow::close() {
    if (m_impl->view) m_impl->api->close(m_impl->view);
}

bool HTMLWindow::isOpen() const { return m_impl->open(); }

std::string HTMLWindow::currentAddress() const {
    const Impl& impl = *m_impl;
    if (!impl.open()) return {};
    // The first call passes no buffer and only gets the length. For 20 characters the second
    // passes 21, and the module copies 20 and writes its closing zero over the string's own
    // terminator.
    std::string address(impl.api->currentAddress(impl.view, nullptr, 0), '\0');
    impl.api->currentAddress(impl.view, address.data(), address.size() + 1);
    return address;
}

bool HTMLWindow::snapshotTo(const std::string& path) {
    Impl& impl = *m_impl;
    // True means the module accepted the request, not that the picture was written; the result of
    // the writing is only logged.
    return impl.open() && !path.empty() && impl.api->snapshotTo(impl.view, path.c_str()) != 0;
}

void HTMLWindow::navigateError(int code) { ofLogWarning(kModule) << "a page could not be loaded (error " << code << ")"; }
