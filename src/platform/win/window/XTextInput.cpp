#include "platform/win/window/XTextInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <string>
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
};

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
    if (!c->ic) {
        ofLogError("XTextInput") << "no X input method: typed text is Latin-1 only";
        if (c->im) XCloseIM(c->im);
        XCloseDisplay(c->display);
        return false;
    }
    long filtered = 0;
    XGetICValues(c->ic, XNFilterEvents, &filtered, nullptr);
    XSelectInput(c->display, c->window, KeyPressMask | KeyReleaseMask | FocusChangeMask | filtered);
    XSetICFocus(c->ic);
    XFlush(c->display);
    m_connection = std::move(c);
    return true;
}

void XTextInput::close() {
    if (!m_connection) return;
    Connection& c = *m_connection;
    if (c.ic) XDestroyIC(c.ic);
    if (c.im) XCloseIM(c.im);
    if (c.display) XCloseDisplay(c.display);
    m_connection.reset();
}

void XTextInput::poll(const std::function<void(char32_t)>& typed) {
    if (!m_connection) return;
    Connection& c = *m_connection;
    while (XPending(c.display) > 0) {
        XEvent event;
        XNextEvent(c.display, &event);
        if (event.type == MappingNotify) {
            // xdotool and layout switches remap keys while typing
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        if (XFilterEvent(&event, None)) continue;
        if (event.type == FocusIn) XSetICFocus(c.ic);
        if (event.type == FocusOut) XUnsetICFocus(c.ic);
        if (event.type != KeyPress) continue;
        std::vector<char> text(32);
        KeySym symbol = NoSymbol;
        Status status = 0;
        int length = Xutf8LookupString(c.ic, &event.xkey, text.data(), static_cast<int>(text.size()), &symbol, &status);
        if (status == XBufferOverflow) {
            text.resize(static_cast<std::size_t>(length) + 1);
            length = Xutf8LookupString(c.ic, &event.xkey, text.data(), static_cast<int>(text.size()), &symbol, &status);
        }
        if (status != XLookupChars && status != XLookupBoth) continue;
        decodeUtf8(text.data(), length, [&](char32_t code) {
            // Backspace, Enter, Escape and Delete are keys, which the keyboard callback gives.
            if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0)) typed(code);
        });
    }
}
