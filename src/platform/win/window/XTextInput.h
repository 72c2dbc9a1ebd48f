#pragma once
// The text a player types into the game window, read through the X input method (XIM) as UTF-8
// code points: freeglut's keyboard callback gives single Latin-1 bytes, so Cyrillic letters and
// composed characters never arrive through it. Key presses are not exclusive to one client, so a
// connection of its own selects them on the window beside freeglut's and hands each character on
// (control characters stay with the keyboard callback). A thread of its own reads that connection
// and looks each key up as it comes; the calls are the main thread's.

#include <functional>
#include <memory>

class XTextInput {
public:
    XTextInput();
    ~XTextInput();
    XTextInput(const XTextInput&) = delete;
    XTextInput& operator=(const XTextInput&) = delete;

    // Opens the connection (DISPLAY) and the input method for the window; false, logged, when the
    // server or no input method can be had (the keyboard callback's bytes are then all there is).
    bool open(unsigned long window);
    bool isOpen() const;
    void close();

    // Hands on what was typed since the last call, without waiting: each character, in order.
    void poll(const std::function<void(char32_t)>& typed);

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
