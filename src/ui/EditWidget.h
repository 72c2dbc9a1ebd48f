#pragma once
// The one-line text field ("EditWidget"): a label that takes keys while focused, with a blinking
// cursor, a selection by mouse or Shift and the cursor keys, copy and paste through the device's
// clipboard, and key repetition (at once, after 500 ms, then every 150 ms). A listener decides
// which characters are accepted and how long the text may be, and hears changes and Enter; by
// default the field is its own listener: printable ASCII, at most 12 characters. Typed and pasted
// text pass the same filter. Main thread only.

#include <cstdint>
#include <string>

#include "ui/Label.h"

class EditWidget;

class EditListener {
public:
    virtual ~EditListener() = default;
    // key: a Unicode code point (typed through the window's input method, or ASCII and Latin-1
    // keys where it has none; pasted text is decoded from UTF-8), also the window's other key
    // codes, which a listener refuses.
    virtual bool acceptsCharacter(int key) = 0;
    // In bytes.
    virtual unsigned maxLength() = 0;
    // In characters (UTF-8 sequences); 0: only the byte limit.
    virtual unsigned maxCharacters() { return 0; }
    virtual void textChanged(EditWidget* /*field*/) {}
    virtual void returnPressed(EditWidget* /*field*/) {}

protected:
    EditListener() = default;
};

class EditWidget : public Label, public EditListener {
public:
    // Key codes of the window.
    enum Key : int {
        kCopy = 3,
        kBackspace = 8,
        kEnter = 13,
        kPaste = 22,
        kLeft = 356,
        kRight = 358,
        kHome = 362,
        kEnd = 363,
        kControlLeft = 0x301,
        kControlRight = 0x302,
        kAltLeft = 0x501,
        kAltRight = 0x502,
        kShiftLeft = 0x901,
        kShiftRight = 0x902,
    };
    static constexpr double kFirstRepeatMs = 500;
    static constexpr double kRepeatMs = 150;
    static constexpr double kBlinkMs = 500;

    // A key action: acts once when its key goes down, and repeats while it is held.
    class EditAction {
    public:
        explicit EditAction(EditWidget& owner) : m_owner(owner) {}
        virtual ~EditAction() = default;
        virtual void reset() { key = 0; }
        virtual void keyPressed(int code) = 0;
        virtual void keyReleased(int code) = 0;
        virtual void update(double dtMs);

        int key = 0;  // the key repeating; 0 idle
        double repeatTimer = 0;
        unsigned repeatCount = 0;

    protected:
        virtual void perform() = 0;
        // Takes the key, acts once and starts the repetition.
        void start(int code);
        void repeatStep();
        EditWidget& m_owner;
    };
    class Printer : public EditAction {
    public:
        using EditAction::EditAction;
        void keyPressed(int code) override;
        void keyReleased(int code) override;
        // A character from the input method: printed once when accepted; the server repeats it.
        void type(int code);

    protected:
        void perform() override;
    };
    class Eraser : public EditAction {
    public:
        using EditAction::EditAction;
        void keyPressed(int code) override;
        void keyReleased(int code) override;

    protected:
        void perform() override;
    };
    class CursorMover : public EditAction {
    public:
        using EditAction::EditAction;
        void reset() override;
        void keyPressed(int code) override;
        void keyReleased(int code) override;

    protected:
        void perform() override;
    };
    class Buffer : public EditAction {
    public:
        using EditAction::EditAction;
        void keyPressed(int code) override;
        void keyReleased(int code) override;
        void update(double) override {}

    protected:
        void perform() override;
    };

    EditWidget();
    explicit EditWidget(const std::string& name);

    // Printable ASCII.
    bool acceptsCharacter(int key) override { return key >= 0x20 && key <= 0x7E; }
    unsigned maxLength() override { return 12; }

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void drawSelf() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void update(double dtMs) override;
    void setText(bool translate, const std::string& text) override;

    // The index of the character boundary nearest before x (design units); the length beyond.
    int charIndexAt(float x) const;
    // The text with only what the listener accepts, whole UTF-8 sequences at a time.
    std::string filterText(const std::string& text);

    int cursor() const { return m_cursor; }
    int selectionStart() const { return m_selectionStart; }
    int selectionLength() const { return m_selectionLength; }
    bool hasSelection() const { return m_selectionLength > 0; }
    void setSelection(int start, int length);
    bool isFocused() const { return m_focused; }
    void setFocused(bool focused) { m_focused = focused; }
    // A field that keeps the focus is the only one of its box: presses beside it (on the box's
    // buttons) leave the focus where it is. XML attribute "keep_focus".
    bool keepsFocus() const { return m_keepFocus; }
    void setKeepFocus(bool keep) { m_keepFocus = keep; }
    EditListener* listener() const { return m_listener; }
    void setListener(EditListener* listener) { m_listener = listener; }
    double blinkTime() const { return m_blinkTime; }
    // Whether the cursor is drawn now.
    bool cursorShown() const;
    const std::string& getDefaultText() const { return m_defaultText; }
    std::uint32_t getCursorColor() const { return m_cursorColour; }
    std::uint32_t getSelectionColor() const { return m_selectionColour; }

private:
    friend class EditAction;
    // The selection, or the character before the cursor, erased; true when the text changed.
    void eraseSelection();
    void insertText(const std::string& bytes);
    void relayout();
    void changed();
    float textWidth(int from, int count) const;

    int m_cursor = 0;
    CursorMover m_cursorMover{*this};
    Eraser m_eraser{*this};
    Printer m_printer{*this};
    Buffer m_buffer{*this};
    double m_blinkTime = 0;
    int m_selectionStart = 0;
    int m_selectionLength = 0;
    bool m_focused = false;
    bool m_keepFocus = false;
    bool m_shiftDown = false;
    bool m_altDown = false;
    bool m_controlDown = false;
    int m_dragAnchor = 0;
    EditListener* m_listener = nullptr;  // not owned
    std::uint32_t m_selectedTextColour = 0xFFFFFFFFu;
    std::uint32_t m_selectionColour = 0xC0000000u;
    std::uint32_t m_cursorColour = 0xFF000000u;
    std::string m_defaultText = "USER_DEF_NAME";
};
