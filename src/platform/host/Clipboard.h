#pragma once
// The desktop clipboard: the X11 CLIPBOARD selection, read and owned through a display connection
// of our own, so it works beside whatever windowing library the program uses. Without a display
// the clipboard is always empty. Texts are UTF-8.
//
// Threads: any thread may call text() and setText(); a worker thread owned by the object answers
// other programs' requests for the text it owns.

#include <memory>
#include <string>

namespace host {

class Clipboard {
public:
    // displayName null: $DISPLAY.
    explicit Clipboard(const char* displayName = nullptr);
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    bool hasDisplay() const;
    // The clipboard's text; "" when it is empty, holds no text, there is no display, or its owner
    // does not answer within a second.
    std::string text();
    // Owns the clipboard with a copy of the text until another program takes it or this object
    // ends. An empty text changes nothing.
    void setText(const std::string& text);

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// The process-wide clipboard on $DISPLAY, created on first use and kept to the end.
Clipboard& systemClipboard();

}  // namespace host
