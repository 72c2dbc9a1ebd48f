#include "platform/win/window/XTextInput.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/ofLog.h"

namespace {

// The code points of a UTF-8 text; a byte that starts no whole sequence stands for U+FFFD.
void decodeUtf8(const char* text, int length, const std::function<void(char32_t)>& each) {
    for (int i = 0; i < length;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int size = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t code = size == 1 ? lead : size == 2 ? lead & 0x1F : size == 3 ? lead & 0x0F : lead & 0x07;
        bool whole = size > 0 && i + size <= length;
        for (int k = 1; whole && k < size; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) whole = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!whole) {
            each(0xFFFD);
            ++i;
            continue;
        }
        each(code);
        i += size;
    }
}

// An input method of the locale: the one XMODIFIERS names, else Xlib's own (compose sequences and
// every keysym's character), so a desktop without an input-method server still gets its text.
XIM openInputMethod(Display* display) {
    // The input method reads the character set of LC_CTYPE when opened; the rest of the program
    // keeps the C locale.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    const char* local = std::setlocale(LC_CTYPE, "");
    const std::string name = local ? local : "";
    if (name.empty() || name == "C" || name == "POSIX" || !XSupportsLocale()) std::setlocale(LC_CTYPE, "C.UTF-8");
    XIM im = nullptr;
    if (XSetLocaleModifiers("")) im = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!im && XSetLocaleModifiers("@im=none")) im = XOpenIM(display, nullptr, nullptr, nullptr);
    std::setlocale(LC_CTYPE, before.c_str());
    return im;
}

}  // namespace

struct XTextInput::Connection {
    Display* display = nullptr;
    XIM im = nullptr;
    XIC ic = nullptr;
    Window window = 0;
    int wake[2] = {-1, -1};  // written to stop the reader
    std::thread reader;
    std::mutex lock;
    std::vector<char32_t> typed;  // read, not yet handed on (under lock)

    void read();
    void handle(XEvent& event);
};

void XTextInput::Connection::read() {
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) continue;
        if (waits[1].revents != 0) return;
    }
}

void XTextInput::Connection::handle(XEvent& event) {
    if (event.type == MappingNotify) {
        // Tools that type text (xdotool) bind a spare key to the character, press it and take
        // the binding back at once: the new map is read now, before the key press is looked up,
        // or the key reads as whatever the key is bound to by then.
        XRefreshKeyboardMapping(&event.xmapping);
        if (event.xmapping.request == MappingKeyboard)
            (void)XkbKeycodeToKeysym(display, static_cast<KeyCode>(event.xmapping.first_keycode), 0, 0);
        return;
    }
    if (XFilterEvent(&event, None)) return;
    if (event.type == FocusIn) XSetICFocus(ic);
    if (event.type == FocusOut) XUnsetICFocus(ic);
    if (event.type != KeyPress) return;
    std::vector<char> text(32);
    KeySym symbol = NoSymbol;
    Status status = 0;
    int length = Xutf8LookupString(ic, &event.xkey, text.data(), static_cast<int>(text.size()), &symbol, &status);
    if (status == XBufferOverflow) {
        text.resize(static_cast<std::size_t>(length) + 1);
        length = Xutf8LookupString(ic, &event.xkey, text.data(), static_cast<int>(text.size()), &symbol, &status);
    }
    if (status != XLookupChars && status != XLookupBoth) return;
    std::lock_guard<std::mutex> guard(lock);
    decodeUtf8(text.data(), length, [&](char32_t code) {
        // Backspace, Enter, Escape and Delete are keys, which the keyboard callback gives.
        if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0)) typed.push_back(code);
    });
}

XTextInput::XTextInput() = default;

XTextInput::~XTextInput() { close(); }

bool XTextInput::isOpen() const { return m_connection != nullptr; }

bool XTextInput::open(unsigned long window) {
    close();
    auto c = std::make_unique<Connection>();
    c->window = static_cast<Window>(window);
    c->display = XOpenDisplay(nullptr);
    if (!c->display) {
        ofLogError("XTextInput") << "no second connection to the X server: typed text is Latin-1 only";
        return false;
    }
    c->im = openInputMethod(c->display);
    if (c->im) {
        c->ic = XCreateIC(c->im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, c->window,
                          XNFocusWindow, c->window, nullptr);
    }
    if (!c->ic || ::pipe(c->wake) != 0) {
        ofLogError("XTextInput") << "no X input method: typed text is Latin-1 only";
        if (c->ic) XDestroyIC(c->ic);
        if (c->im) XCloseIM(c->im);
        XCloseDisplay(c->display);
        return false;
    }
    long filtered = 0;
    XGetICValues(c->ic, XNFilterEvents, &filtered, nullptr);
    XSelectInput(c->display, c->window, KeyPressMask | KeyReleaseMask | FocusChangeMask | filtered);
    XSetICFocus(c->ic);
    XFlush(c->display);
    // The connection is the reader's alone from here until close joins it: key presses are
    // looked up as they come, not a frame later.
    c->reader = std::thread([raw = c.get()] { raw->read(); });
    m_connection = std::move(c);
    return true;
}

void XTextInput::close() {
    if (!m_connection) return;
    Connection& c = *m_connection;
    if (c.reader.joinable()) {
        const char stop = 1;
        (void)!::write(c.wake[1], &stop, 1);
        c.reader.join();
    }
    if (c.ic) XDestroyIC(c.ic);
    if (c.im) XCloseIM(c.im);
    if (c.display) XCloseDisplay(c.display);
    for (int fd : c.wake)
        if (fd >= 0) ::close(fd);
    m_connection.reset();
}

void XTextInput::poll(const std::function<void(char32_t)>& typed) {
    if (!m_connection) return;
    std::vector<char32_t> codes;
    {
        std::lock_guard<std::mutex> guard(m_connection->lock);
        codes.swap(m_connection->typed);
    }
    for (char32_t code : codes) typed(code);
}
