#pragma once
// A top-level window holding one embedded browser (WebKitGTK), for the pages a login needs. The
// browser lives in a module of its own (BrowserModule.h), loaded on the first use, so the program
// links no GTK nor WebKit. It runs on a context that keeps nothing on disk, so every window starts
// signed out. Its navigation events reach virtual operations a subclass overrides: whether an
// address may load, a load finished, the finished page's body, a load failed, and the window's end.
// A page cannot open new windows or a context menu; a page that closes itself, or Escape, ends the
// window.
//
// GTK runs on the default GLib main context, which the game window's idle pass dispatches
// (kit::pumpGlibMainContext); everything here is main thread only. Without the module, a display
// (or where GTK cannot start) create fails and no window exists.

#include <memory>
#include <string>

class HTMLWindow {
public:
    HTMLWindow();
    // Closes a window still open without calling onWindowDestroyed: the owner is going.
    virtual ~HTMLWindow();
    HTMLWindow(const HTMLWindow&) = delete;
    HTMLWindow& operator=(const HTMLWindow&) = delete;

    // Whether a browser window can be made here: the module loaded and GTK started on a display.
    static bool available();

    // Makes and shows the window with the browser; false when none could be made.
    bool create(const std::string& title, int width = 640, int height = 560);
    // A load of the main page not finished after this long is stopped and reaches navigateError
    // as kZsBrowserLoadTimedOut (BrowserModule.h); 0 or less: no limit (the default). Kept for
    // the windows created later.
    void setLoadTimeout(long milliseconds);
    // Loads the address: 0, or -5 without a window.
    int navigate(const std::string& address);
    void resize(int width, int height);
    // Destroys the window; onWindowDestroyed runs once (also when the user closes it).
    void close();
    bool isOpen() const;
    // The browser's current address; "" without one.
    std::string currentAddress() const;
    // Saves what the browser shows as a PNG once the next load finished (or at once when it
    // already has); for the test runs. False without a window.
    bool snapshotTo(const std::string& path);

    // The window's end, once, after the browser's data of this run were dropped.
    virtual void onWindowDestroyed() {}
    // Every navigation of the main page before it starts (redirects too); false refuses it.
    virtual bool beforeNavigate(const std::string& /*address*/) { return true; }
    // A load of the main page finished at the address.
    virtual bool navigateComplete(const std::string& /*address*/) { return true; }
    // The finished page's body as HTML.
    virtual bool documentComplete(const std::string& /*bodyHtml*/) { return true; }

    struct Impl;  // the GTK side

protected:
    // A load failed (no network, no server): logged here; the window stays open.
    virtual void navigateError(int code);

private:
    std::unique_ptr<Impl> m_impl;
};
