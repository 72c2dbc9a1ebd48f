#pragma once
// What the browser module (libzs_browser.so, built beside the program and loaded on the first login)
// offers: one WebKitGTK window per view, its navigation events reported through plain function
// pointers. The program itself links no GTK nor WebKit; HTMLWindow loads the module. Plain C types
// only, so either side may be built apart. Main thread only.

extern "C" {

struct ZsBrowserEvents {
    void* owner;
    // Every navigation of the main page before it starts (redirects too); 0 refuses it.
    int (*beforeNavigate)(void* owner, const char* address);
    // A load of the main page finished at the address.
    void (*navigateComplete)(void* owner, const char* address);
    // The finished page's body as HTML.
    void (*documentComplete)(void* owner, const char* bodyHtml);
    // A load failed (no network, no server): the browser's error code, or kZsBrowserLoadTimedOut.
    void (*loadFailed)(void* owner, int code);
    // The window's end, once, whoever closed it (the user, Escape, a page, the owner).
    void (*destroyed)(void* owner);
    // One line for the program's log: 0 notice, 1 warning, 2 error.
    void (*log)(void* owner, int level, const char* text);
};

struct ZsBrowserApi {
    int version;  // kZsBrowserApiVersion
    // GTK started on a display: 1, else 0.
    int (*available)();
    // Makes and shows a window; null when none could be made. events is copied.
    void* (*create)(const ZsBrowserEvents* events, const char* title, int width, int height);
    void (*navigate)(void* view, const char* address);
    void (*resize)(void* view, int width, int height);
    // Destroys the window: destroyed runs once (unless release came first).
    void (*close)(void* view);
    int (*isOpen)(void* view);
    // The current address into out (size bytes with its end); its full length.
    unsigned long (*currentAddress)(void* view, char* out, unsigned long size);
    // Saves what the browser shows as a PNG once the next load finished (or at once): 1, else 0.
    int (*snapshotTo)(void* view, const char* path);
    // Closes the window without any further event and frees the view.
    void (*release)(void* view);
    // A load of the main page not finished after this long is stopped and reported as failed with
    // kZsBrowserLoadTimedOut; 0 or less: no limit (the default).
    void (*setLoadTimeout)(void* view, long milliseconds);
};

constexpr int kZsBrowserApiVersion = 2;
// loadFailed's code for a page that did not finish loading in time (no code of the browser's own).
constexpr int kZsBrowserLoadTimedOut = -1000;
constexpr char kZsBrowserEntry[] = "zs_browser_api";
constexpr char kZsBrowserModuleFile[] = "libzs_browser.so";

// The module's one entry.
const ZsBrowserApi* zs_browser_api();
}
