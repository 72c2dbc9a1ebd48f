#pragma once
// Text typed through the window's input method reaches ofBaseApp::keyPressed as one code point
// marked with kTypedTextMark, apart from the window's key codes (a code point such as U+0165 may
// equal one of them). While the window delivers text that way, a character key's own code (a
// Latin-1 byte from the keyboard callback) is a key only: a text field takes its text from the
// marked code points instead. Main thread only.

namespace kit {

inline constexpr int kTypedTextMark = 0x40000000;

constexpr int typedTextKey(char32_t codePoint) { return kTypedTextMark | static_cast<int>(codePoint & 0x1FFFFF); }
constexpr bool isTypedTextKey(int key) { return key > 0 && (key & kTypedTextMark) != 0; }
constexpr char32_t typedCodePoint(int key) { return static_cast<char32_t>(key & ~kTypedTextMark); }

// A character code the keyboard callback gives (printable ASCII or Latin-1).
constexpr bool isCharacterKey(int key) { return (key >= 0x20 && key < 0x7F) || (key >= 0xA0 && key < 0x100); }

inline bool& typedTextSourceFlag() {
    static bool on = false;
    return on;
}
// Set by the window while its input method delivers text.
inline void setTypedTextSource(bool on) { typedTextSourceFlag() = on; }
inline bool hasTypedTextSource() { return typedTextSourceFlag(); }

}  // namespace kit
