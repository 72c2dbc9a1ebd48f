/*
 * Owns and reads the X11 CLIPBOARD selection through a private connection and a window that is
 * never mapped. A worker thread drains the connection's events: it serves other programs from
 * ownText and hands the reply to a waiting text() through answer and the condition variable. xlock
 * serialises Xlib use while the worker runs, stateLock the shared text and flags. Code that needs
 * both takes xlock first; the reverse order could deadlock. When the display cannot be opened, no
 * worker starts and calls return early.
 */
#include "platform/host/Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

struct Clipboard::State {
    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0, utf8 = 0, targets = 0, textAtom = 0, incr = 0, property = 0;

    std::mutex xlock;  // every Xlib call on display
    std::mutex readLock;  // one text() request at a time
    std::mutex stateLock;
    std::condition_variable answered;
    bool owned = false;       // guarded by stateLock
    std::string ownText;      // guarded by stateLock
    bool waiting = false;     // a SelectionNotify is expected; guarded by stateLock
    bool gotAnswer = false;   // guarded by stateLock
    std::string answer;       // guarded by stateLock

    std::atomic<bool> stop{false};
    // Runs only when the display opened, and uses this State by reference until the destructor
    // joins it.
    std::thread worker;

    void run();
    void handle(XEvent& ev);
    void serve(const XSelectionRequestEvent& req);
    std::string readProperty();
};

namespace {
// A failed request on a clipboard connection (a requestor window that vanished ...) must not end
// the process, as Xlib's default handler would; errors of other connections go to the handler
// that was installed before.
std::mutex g_handlerLock;
XErrorHandler g_previousHandler = nullptr;
std::vector<Display*> g_clipboardDisplays;  // guarded by g_handlerLock

// Returning 0 swallows the error of a listed display. The previous handler is called after
// g_handlerLock is released, so it can run for long or reach code that takes the lock.
int clipboardErrorHandler(Display* display, XErrorEvent* error) {
    XErrorHandler previous;
    {
        std::lock_guard<std::mutex> g(g_handlerLock);
        for (Display* d : g_clipboardDisplays)
            if (d == display) return 0;
        previous = g_previousHandler;
    }
    return previous ? previous(display, error) : 0;
}

void registerDisplay(Display* display) {
    std::lock_guard<std::mutex> g(g_handlerLock);
    if (g_clipboardDisplays.empty()) {
        XErrorHandler before = XSetErrorHandler(clipboardErrorHandler);
        // Storing our own handler as the previous one would make it call itself without end, which
        // matters when the list has been emptied and a display is added again.
        if (before != clipboardErrorHandler) g_previousHandler = before;
    }
    g_clipboardDisplays.push_back(display);
}

void unregisterDisplay(Display* display) {
    std::lock_guard<std::mutex> g(g_handlerLock);
    // The handler stays installed; once a display is off the list, its errors go to the previous
    // handler.
    std::erase(g_clipboardDisplays, display);
}
}  // namespace

Clipboard::Clipboard(const char* displayName) : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.display = XOpenDisplay(displayName);
    if (!s.display) return;
    registerDisplay(s.display);
    s.window = XCreateSimpleWindow(s.display, DefaultRootWindow(s.display), 0, 0, 1, 1, 0, 0, 0);
    s.clipboard = XInternAtom(s.display, "CLIPBOARD", False);
    s.utf8 = XInternAtom(s.display, "UTF8_STRING", False);
    s.targets = XInternAtom(s.display, "TARGETS", False);
    s.textAtom = XInternAtom(s.display, "TEXT", False);
    s.incr = XInternAtom(s.display, "INCR", False);
    s.property = XInternAtom(s.display, "ZS_CLIPBOARD", False);
    XFlush(s.display);
    // Started last, because run() uses the window and atoms without checking them.
    s.worker = std::thread([&s] { s.run(); });
}

Clipboard::~Clipboard() {
    State& s = *m_state;
    if (!s.display) return;
    s.stop = true;
    // The worker notices stop after at most one poll timeout and the events then pending. Once it
    // is joined, no other thread of this object uses the connection, so the calls below need no
    // xlock.
    s.worker.join();
    XDestroyWindow(s.display, s.window);
    XCloseDisplay(s.display);
    // Comes after the close, since XCloseDisplay can still deliver errors of earlier requests and
    // these must find the display listed.
    unregisterDisplay(s.display);
}

bool Clipboard::hasDisplay() const { return m_state->display != nullptr; }

void Clipboard::State::run() {
    int fd = ConnectionNumber(display);
    while (!stop) {
        // The 20 ms timeout bounds the wait for stop. It also picks up events that a round trip on
        // another thread has already moved into Xlib's queue, for which the descriptor no longer
        // becomes readable.
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 20);
        // Held while handle() runs, so serve() and readProperty() must not lock xlock again: the
        // mutex is not recursive.
        std::lock_guard<std::mutex> x(xlock);
        while (XPending(display) > 0) {
            XEvent ev;
            XNextEvent(display, &ev);
            handle(ev);
        }
    }
}

void Clipboard::State::handle(XEvent& ev) {
    switch (ev.type) {
    case SelectionRequest:
        serve(ev.xselectionrequest);
        break;
    case SelectionClear: {
        std::lock_guard<std::mutex> g(stateLock);
        owned = false;
        ownText.clear();
        break;
    }
    case SelectionNotify: {
        // None means the owner could not convert to the requested type; the reader then gets an
        // empty answer at once instead of waiting for the timeout.
        std::string got = ev.xselection.property == None ? std::string() : readProperty();
        std::lock_guard<std::mutex> g(stateLock);
        // With no reader waiting, as after a timeout, the text is dropped.
        if (waiting) {
            answer = std::move(got);
            gotAnswer = true;
            answered.notify_all();
        }
        break;
    }
    default:
        break;
    }
}

// Answers one request of another program. The reply starts as a refusal (property None) and names
// a property only after the data was written there, so an unknown target or a lost selection still
// gets an answer.
void Clipboard::State::serve(const XSelectionRequestEvent& req) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = req.display;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    reply.property = None;
    Atom prop = req.property == None ? req.target : req.property;  // obsolete clients pass None

    std::string text;
    bool have;
    {
        std::lock_guard<std::mutex> g(stateLock);
        have = owned;
        text = ownText;
    }
    if (have && req.selection == clipboard) {
        if (req.target == targets) {
            // Xlib takes format 32 data as an array of longs, which Atom matches, and the count 4
            // is in elements, not bytes.
            Atom list[] = {targets, utf8, XA_STRING, textAtom};
            XChangeProperty(display, req.requestor, prop, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(list), 4);
            reply.property = prop;
        } else if (req.target == utf8 || req.target == XA_STRING || req.target == textAtom) {
            // TEXT leaves the choice of encoding to the owner, so it is answered as UTF8_STRING.
            Atom type = req.target == XA_STRING ? XA_STRING : utf8;
            XChangeProperty(display, req.requestor, prop, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            reply.property = prop;
        }
    }
    XSendEvent(display, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

std::string Clipboard::State::readProperty() {
    std::string out;
    long offset = 0;
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, offset, 65536, False, AnyPropertyType, &type, &format,
                               &count, &after, &data) != Success) {
            out.clear();
            break;
        }
        // Incremental transfers are for texts far larger than anything the game copies.
        bool usable = type != incr && format == 8;
        if (usable && data) out.append(reinterpret_cast<const char*>(data), count);
        if (data) XFree(data);
        if (!usable) {
            out.clear();
            break;
        }
        if (after == 0) break;
        // Offsets count 4-byte units while count is in bytes here. A text of 300000 bytes gives
        // 262144 in the first read, so the offset becomes 65536 and the second read fetches the
        // remaining 37856.
        offset += static_cast<long>(count / 4);
    }
    XDeleteProperty(display, window, property);
    return out;
}

std::string Clipboard::text() {
    State& s = *m_state;
    if (!s.display) return {};
    // The window has one transfer property and State one answer slot, so a second reader waits
    // until the first is done.
    std::lock_guard<std::mutex> one(s.readLock);
    {
        // Asks the server who owns it: a SelectionClear for this window may still be on its way.
        std::lock_guard<std::mutex> x(s.xlock);
        Window owner = XGetSelectionOwner(s.display, s.clipboard);
        if (owner == None) return {};
        std::lock_guard<std::mutex> g(s.stateLock);
        // Our own text is returned directly, without a request to ourselves through the worker.
        if (owner == s.window) return s.ownText;
        // Set before the request goes out and with xlock held, so the worker cannot handle the
        // reply before the flags are ready.
        s.waiting = true;
        s.gotAnswer = false;
        s.answer.clear();
        XConvertSelection(s.display, s.clipboard, s.utf8, s.property, s.window, CurrentTime);
        XFlush(s.display);
    }
    // xlock is free by now; the worker needs it to fetch the reply. An answer that came before
    // this wait is caught by the predicate.
    std::unique_lock<std::mutex> g(s.stateLock);
    s.answered.wait_for(g, std::chrono::seconds(1), [&s] { return s.gotAnswer; });
    s.waiting = false;
    return s.gotAnswer ? s.answer : std::string();
}

void Clipboard::setText(const std::string& text) {
    State& s = *m_state;
    if (!s.display || text.empty()) return;
    {
        std::lock_guard<std::mutex> g(s.stateLock);
        // Stored before ownership is claimed, so a request that follows the claim at once already
        // finds the new text.
        s.ownText = text;
        s.owned = true;
    }
    std::lock_guard<std::mutex> x(s.xlock);
    XSetSelectionOwner(s.display, s.clipboard, s.window, CurrentTime);
    // The server may ignore the claim, so the result is asked for; without ownership the copy is
    // dropped again.
    bool mine = XGetSelectionOwner(s.display, s.clipboard) == s.window;
    XFlush(s.display);
    if (!mine) {
        std::lock_guard<std::mutex> g(s.stateLock);
        s.owned = false;
        s.ownText.clear();
    }
}

Clipboard& systemClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

}  // namespace host
