/*
 * Turns key and mouse events into edits of a UTF-8 string and draws it with its selection and
 * cursor. Cursor and selection are byte offsets into getText(), not character counts. keyPressed
 * hands a key to small action objects, whose perform methods work directly on the owner's fields;
 * update repeats a held key through the same perform. Edits by key or paste end in insertText or
 * eraseSelection, which store the text, lay it out, move the cursor and only then tell the
 * listener. willAppear installs the field as its own listener if none was set; without a listener
 * nothing can be typed or pasted.
 */
#include "ui/EditWidget.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "core/Device.h"
#include "core/LayoutValues.h"
#include "core/Localization.h"
#include "core/XmlUtils.h"
#include "kit/TypedText.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ScalingFont.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

namespace {

// Bytes after the first in a UTF-8 sequence have the form 10xxxxxx; the boundary and counting
// helpers rest on this test.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence a lead byte starts; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // 0xF8 to 0xFF also arrive here and count as one byte, which decodeAt then refuses.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The code point of the whole sequence at i, n its length; -1 for a cut or broken one.
long decodeAt(const std::string& text, std::size_t i, std::size_t n) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A single byte is valid only as ASCII; a lone continuation byte ends here as -1.
    if (n == 1) return lead < 0x80 ? lead : -1;
    if (i + n > text.size()) return -1;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C3 A9 that gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    long code = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte)) return -1;
        code = (code << 6) | (byte & 0x3F);
    }
    return code;
}

// A key code as the window gives it (ASCII, Latin-1 bytes, or a code point) in UTF-8.
std::string encodeUtf8(int code) {
    std::string out;
    const auto c = static_cast<unsigned>(code);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The reverse of decodeAt: 0xE9 becomes 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The start of the character before the byte index (whole UTF-8 sequences).
int previousBoundary(const std::string& text, int index) {
    if (index <= 0) return 0;
    // Steps back over continuation bytes to the lead byte. In 61 C3 A9, index 3 goes to 2, a
    // continuation byte, and then to 1.
    int i = index - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(text[static_cast<std::size_t>(i)]))) --i;
    return i;
}

// The end of the character at the byte index, never past the text: in 61 C3 A9, index 1 gives 3.
int nextBoundary(const std::string& text, int index) {
    const int length = static_cast<int>(text.size());
    if (index >= length) return length;
    int i = index + 1;
    while (i < length && isContinuation(static_cast<unsigned char>(text[static_cast<std::size_t>(i)]))) ++i;
    return i;
}

// Counts the bytes that start a character, so 61 C3 A9 counts as 2.
unsigned characterCount(const std::string& text) {
    unsigned count = 0;
    for (char c : text)
        if (!isContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

// Whether the text holds room for count more characters under the listener's character limit.
bool roomFor(EditListener& listener, const std::string& text, unsigned count) {
    const unsigned max = listener.maxCharacters();
    return max == 0 || characterCount(text) + count <= max;
}

// Leaves the draw colour and the fill mode set for whatever is drawn next.
void fillRect(float x, float y, float w, float h, std::uint32_t argb) {
    setDrawColor(argb);
    ofFill();
    ScreenScaler::instance().drawRect(x, y, w, h);
}

}  // namespace

// --- Key actions -------------------------------------------------------------------------------

void EditWidget::EditAction::repeatStep() {
    ++repeatCount;
    repeatTimer = repeatCount == 1 ? kFirstRepeatMs : kRepeatMs;
}

// The timer is set before the action runs, so the first repetition is due 500 ms after the press.
void EditWidget::EditAction::start(int code) {
    key = code;
    repeatCount = 0;
    repeatTimer = 0;
    repeatStep();
    perform();
}

void EditWidget::EditAction::update(double dtMs) {
    if (key == 0) return;
    // An update repeats at most once, however long it took, and the timer restarts at the full 150
    // ms without carrying the excess over. With 16 ms updates the first repetition comes at the
    // 32nd, after 512 ms.
    repeatTimer -= dtMs;
    if (repeatTimer <= 0) {
        repeatStep();
        perform();
    }
}

void EditWidget::Printer::keyPressed(int code) {
    if (m_owner.m_listener && m_owner.m_listener->acceptsCharacter(code)) start(code);
}

// The code is ignored: releasing any key that reaches the printer stops the repetition.
void EditWidget::Printer::keyReleased(int) { key = 0; }

void EditWidget::Printer::type(int code) {
    if (!m_owner.m_listener || !m_owner.m_listener->acceptsCharacter(code)) return;
    // Ends the repetition of a key still held. The key is then set only for the length of perform,
    // so update finds it 0 and does not repeat the character.
    reset();
    key = code;
    perform();
    key = 0;
}

void EditWidget::Printer::perform() {
    EditWidget& f = m_owner;
    // The selection goes first, so its bytes count as free room: with 12 of 12 bytes used and 3
    // selected, an ASCII character fits afterwards (9 + 1).
    if (f.hasSelection()) f.eraseSelection();
    const std::string bytes = encodeUtf8(key);
    // The listener is tested again because update calls this long after keyPressed did. Both
    // limits must hold: an accented Latin letter such as C3 A9 takes two bytes of maxLength but
    // one of maxCharacters.
    if (f.m_listener && f.getText().size() + bytes.size() <= f.m_listener->maxLength() &&
        roomFor(*f.m_listener, f.getText(), 1))
        f.insertText(bytes);
}

void EditWidget::Eraser::keyPressed(int code) {
    if (code == kBackspace) start(code);
}

void EditWidget::Eraser::keyReleased(int code) {
    if (code == kBackspace) reset();
}

// While the key is held, the first call removes the selection if there is one, and the later ones
// a character each.
void EditWidget::Eraser::perform() { m_owner.eraseSelection(); }

void EditWidget::CursorMover::reset() {
    key = 0;
    repeatTimer = 0;
    repeatCount = 0;
}

void EditWidget::CursorMover::keyPressed(int code) {
    // The first cursor key held wins; another one pressed meanwhile is ignored.
    if (key == 0 && (code == kLeft || code == kRight || code == kHome || code == kEnd)) start(code);
}

void EditWidget::CursorMover::keyReleased(int code) {
    if (code == kLeft || code == kRight || code == kHome || code == kEnd) reset();
}

void EditWidget::CursorMover::perform() {
    EditWidget& f = m_owner;
    const int length = static_cast<int>(f.getText().size());
    const int old = f.m_cursor;
    const std::string& text = f.getText();
    int to = key == kLeft ? previousBoundary(text, old) : key == kRight ? nextBoundary(text, old) : key == kHome ? 0 : length;
    to = std::clamp(to, 0, length);
    // At either end nothing moves, and the selection and the blink phase stay as they are.
    if (to == old) return;
    f.m_cursor = to;
    // Restarts the blink in its visible half, so the cursor can be followed while it moves.
    f.m_blinkTime = 0;
    int& start = f.m_selectionStart;
    int& count = f.m_selectionLength;
    if (!f.m_shiftDown) {
        start = count = 0;
    } else if (count <= 0) {
        // A new selection spans the old and the new position: Shift and Left from 5 to 4 gives
        // start 4, length 1.
        start = std::min(old, to);
        count = std::abs(to - old);
    } else if (key == kLeft) {
        if (start < to) {
            --count;
        } else if (start == to) {
            start = count = 0;
        } else {
            --start;
            ++count;
        }
    } else if (key == kRight) {
        if (start == old) {
            ++start;
            --count;
        } else {
            ++count;
        }
    } else if (key == kHome) {
        // The end of the selection away from the cursor stays fixed. With bytes 2 to 5 selected,
        // Home from 5 selects 0 to 2, and Home from 2 selects 0 to 5.
        const int far = start < old ? start : start + count;
        start = 0;
        count = far;
    } else {
        // The same for End: with 2 to 5 selected in a text of 8, the cursor at 5 gives 2 to 8, and
        // the cursor at 2 gives 5 to 8.
        if (start < old) {
            count = length - start;
        } else {
            start += count;
            count = length - start;
        }
    }
}

void EditWidget::Buffer::keyPressed(int code) {
    // The key stays set after a paste until a release, so a key press reported again while it is
    // held does not paste twice.
    if (key == 0 && (code == kCopy || code == kPaste)) {
        key = code;
        perform();
    }
}

void EditWidget::Buffer::keyReleased(int) { reset(); }

void EditWidget::Buffer::perform() {
    EditWidget& f = m_owner;
    Device* device = f.widgetDevice();
    if (key == kCopy) {
        // Copying frees the action at once, without waiting for the release.
        reset();
        if (f.hasSelection() && device)
            device->setClipboardText(f.getText().substr(f.m_selectionStart, f.m_selectionLength));
        return;
    }
    if (f.hasSelection()) f.eraseSelection();
    if (!device || !f.m_listener) return;
    // Filtered before it is measured, so that refused characters use up no room.
    std::string pasted = f.filterText(device->getClipboardText());
    const std::size_t max = f.m_listener->maxLength();
    const std::size_t length = f.getText().size();
    // Also keeps the unsigned subtraction max - length below from wrapping around.
    if (pasted.empty() || length >= max) return;
    // With room for 2 bytes, 61 C3 A9 is first cut at 2, which is a continuation byte, then at 1,
    // and only the 61 is kept.
    if (length + pasted.size() > max) {
        // Cut at a character boundary: the profile folder is named after this text.
        std::size_t cut = max - length;
        while (cut > 0 && isContinuation(static_cast<unsigned char>(pasted[cut]))) --cut;
        pasted.resize(cut);
    }
    // Drops the last character in each pass until the character limit holds. A pass removes at
    // least one byte, so the loop ends even when nothing fits.
    while (!pasted.empty() && !roomFor(*f.m_listener, f.getText(), characterCount(pasted))) {
        std::size_t cut = pasted.size() - 1;
        while (cut > 0 && isContinuation(static_cast<unsigned char>(pasted[cut]))) --cut;
        pasted.resize(cut);
    }
    if (pasted.empty()) return;
    f.insertText(pasted);
}

// --- The field ---------------------------------------------------------------------------------

EditWidget::EditWidget() = default;

EditWidget::EditWidget(const std::string& name) : Label(name) {}

void EditWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Label::loadFromXml(filePath, element);
    // The cursor and the selection are measured from the left edge: the text starts there.
    m_align = anchorFromName("W");
    // Without an element the colours and the default text keep the values they already had.
    if (!element) return;
    m_selectedTextColour = xmlAttrHex(element, "c_select_txt", 0xFFFFFFFFu);
    m_selectionColour = xmlAttrHex(element, "c_select", 0xC0000000u);
    m_cursorColour = xmlAttrHex(element, "c_cursor", 0xFF000000u);
    // A localization key, looked up at each appearance in willAppear.
    m_defaultText = xmlAttrString(element, "def_txt", "USER_DEF_NAME");
    m_keepFocus = xmlAttrInt(element, "keep_focus", 0) != 0;
}

// Each appearance starts afresh: the text returns to the default, the focus is lost and held keys
// are forgotten, so none goes on repeating from an earlier showing.
void EditWidget::willAppear() {
    Widget::willAppear();
    if (!m_listener) m_listener = this;
    m_cursorMover.reset();
    m_eraser.reset();
    m_printer.reset();
    m_focused = m_shiftDown = m_altDown = m_controlDown = false;
    const Localization* localization = mainLocalization();
    // Already localized here, hence false. setText can only pull the cursor back to the new
    // length, so it is put at the end afterwards.
    setText(false, localization ? localization->localize(m_defaultText) : m_defaultText);
    m_cursor = static_cast<int>(getText().size());
    relayout();
}

// The flag is ignored and the text is taken as it stands. The listener is not told of text set
// this way.
void EditWidget::setText(bool /*translate*/, const std::string& text) {
    Label::setText(false, text);
    const int length = static_cast<int>(text.size());
    m_cursor = std::min(m_cursor, length);
    // A selection that no longer fits is dropped, not trimmed: start 2, length 3 in a text cut to
    // 4 bytes reaches 5 and is cleared.
    if (m_selectionStart > length || m_selectionStart + m_selectionLength > length) setSelection(0, 0);
}

// Stored unchecked: the caller keeps both values, in bytes, inside the text.
void EditWidget::setSelection(int start, int length) {
    m_selectionStart = start;
    m_selectionLength = length;
}

std::string EditWidget::filterText(const std::string& text) {
    std::string out;
    // Lets the filter work before the first willAppear has set a listener.
    EditListener* listener = m_listener ? m_listener : this;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = sequenceLength(lead);
        long code = decodeAt(text, i, n);
        // A lone continuation or cut sequence is never kept.
        if (code < 0) n = 1;
        if (code >= 0 && listener->acceptsCharacter(static_cast<int>(code))) out.append(text, i, n);
        // A broken sequence costs a single byte, so what follows it is still read: of E2 41 the E2
        // is dropped and the 41 kept.
        i += n;
    }
    return out;
}

void EditWidget::eraseSelection() {
    // -1 marks that there is nothing before the cursor; a selection overrides it below.
    int start = m_cursor > 0 ? previousBoundary(getText(), m_cursor) : -1;
    int count = m_cursor - start;
    if (hasSelection()) {
        start = m_selectionStart;
        count = m_selectionLength;
        setSelection(0, 0);
    }
    if (start < 0) return;
    std::string text = getText();
    const std::size_t before = text.size();
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    if (text.size() == before) return;
    // Goes to the base class, since the cursor and the selection are dealt with here.
    Label::setText(false, text);
    relayout();
    // Set before changed(), so a listener that reads the cursor finds it matching the new text.
    m_cursor = start;
    changed();
}

// Checks no limit and leaves the selection alone: callers erase it and test the room first.
void EditWidget::insertText(const std::string& bytes) {
    std::string text = getText();
    text.insert(static_cast<std::size_t>(m_cursor), bytes);
    Label::setText(false, text);
    relayout();
    m_cursor += static_cast<int>(bytes.size());
    changed();
}

void EditWidget::changed() {
    if (m_listener) m_listener->textChanged(this);
}

// Empties the earlier layout results so that layoutText builds them anew from the current text.
void EditWidget::relayout() {
    m_translate = false;
    m_shownText.clear();
    m_textBounds = ofRectangle();
    m_textRuns.clear();
    layoutText(0, false);
}

// --- Keys and the clock ------------------------------------------------------------------------

void EditWidget::keyPressed(int key) {
    if (!m_focused) {
        Widget::keyPressed(key);
        return;
    }
    if (key == kShiftLeft || key == kShiftRight) m_shiftDown = true;
    if (key == kAltLeft || key == kAltRight) m_altDown = true;
    if (key == kControlLeft || key == kControlRight) m_controlDown = true;
    // Copy, paste and Enter are taken out first, so their codes are never offered to the listener
    // as characters.
    if (key == kCopy || key == kPaste) {
        m_buffer.keyPressed(key);
    } else if (key == kEnter) {
        if (m_listener) m_listener->returnPressed(this);
    } else if (kit::isTypedTextKey(key)) {
        m_printer.type(static_cast<int>(kit::typedCodePoint(key)));
    } else {
        // With an input method the character comes marked as typed text; its key's own code
        // would print it twice, or as a Latin-1 byte.
        if (!kit::hasTypedTextSource() || !kit::isCharacterKey(key)) m_printer.keyPressed(key);
        // All three actions see the key and each picks its own; the printer relies on the listener
        // to refuse cursor keys and Backspace.
        m_cursorMover.keyPressed(key);
        m_eraser.keyPressed(key);
    }
}

void EditWidget::keyReleased(int key) {
    if (!m_focused) {
        Widget::keyReleased(key);
        return;
    }
    if (key == kShiftLeft || key == kShiftRight) m_shiftDown = false;
    if (key == kAltLeft || key == kAltRight) m_altDown = false;
    if (key == kControlLeft || key == kControlRight) m_controlDown = false;
    if (key == kCopy || key == kPaste) {
        m_buffer.keyReleased(key);
    } else {
        m_printer.keyReleased(key);
        m_cursorMover.keyReleased(key);
        m_eraser.keyReleased(key);
    }
}

void EditWidget::update(double dtMs) {
    Widget::update(dtMs);
    m_printer.update(dtMs);
    m_eraser.update(dtMs);
    m_cursorMover.update(dtMs);
    m_blinkTime += dtMs;
}

bool EditWidget::cursorShown() const {
    // Even half-seconds show the cursor: 0 to 499 ms visible, 500 to 999 hidden, and 1200 gives 2,
    // visible again.
    return m_focused && static_cast<long long>(std::floor(m_blinkTime / kBlinkMs)) % 2 == 0;
}

// --- The mouse ---------------------------------------------------------------------------------

float EditWidget::textWidth(int from, int count) const {
    ScalingFont* font = getFont();
    if (!font || count <= 0) return 0;
    // The offsets are bytes and should enclose whole characters. Dividing by the scale factor
    // turns the font's width into the units of the mouse and the bounds.
    return font->stringWidth(getText().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count))) /
           ScreenScaler::instance().scaleFactor;
}

int EditWidget::charIndexAt(float x) const {
    const std::string& text = getText();
    const int length = static_cast<int>(text.size());
    for (int at = 0; at < length;) {
        const int next = nextBoundary(text, at);
        // A point inside a character gives that character's start. With characters 10 wide, x = 14
        // fails against 10, passes against 20 and returns 1; a negative x returns 0.
        if (x <= textWidth(0, next)) return at;
        at = next;
    }
    return length;
}

bool EditWidget::mousePressed(const ofPoint& point) {
    if (Widget::mousePressed(point)) return true;
    const ofPoint local = toLocal(point);
    if (!hitTestLocal(local)) {
        // The press is not consumed, so a widget beside the field can still take it.
        if (!m_keepFocus) m_focused = false;
        return false;
    }
    if (!m_focused) {
        // The press that gives the focus selects the whole text, so typing replaces it.
        setSelection(0, static_cast<int>(getText().size()));
        m_cursor = static_cast<int>(getText().size());
        m_focused = true;
    } else {
        // A press in a focused field starts an empty selection at the point hit; the cursor
        // follows with the drag or the release.
        setSelection(0, 0);
        const int i = charIndexAt(local.x);
        m_selectionStart = i;
        m_dragAnchor = i;
    }
    return true;
}

void EditWidget::mouseDragged(const ofPoint& point) {
    if (m_capturedChild) {
        Widget::mouseDragged(point);
        return;
    }
    const int i = charIndexAt(toLocal(point).x);
    int& start = m_selectionStart;
    int& count = m_selectionLength;
    // m_dragAnchor holds the index of the previous mouse event, so this compares directions step
    // by step. Moving right from 2 to 3 with 2 to 5 selected shrinks the selection to 3 to 5; from
    // 5 to 7 it grows to 2 to 7.
    if (i > m_dragAnchor) {
        if (count <= 0 && i > start) {
            count = i - start;
        } else {
            const int end = start + count;
            if (i > end) {
                count = i - start;
            } else {
                start = i;
                count = end - i;
            }
        }
    } else if (i < m_dragAnchor) {
        // Moving left mirrors this: from 5 to 3 with 2 to 5 selected leaves 2 to 3, and from 2 to
        // 1 gives 1 to 5.
        if (start <= i) {
            count = i - start;
        } else {
            count += start - i;
            start = i;
        }
    }
    m_dragAnchor = i;
    m_cursor = i;
}

bool EditWidget::mouseReleased(const ofPoint& point) {
    if (m_capturedChild) return Widget::mouseReleased(point);
    // With a selection the cursor stays where the drag or the focusing press put it.
    if (!hasSelection()) m_cursor = charIndexAt(toLocal(point).x);
    return true;
}

// --- Drawing -----------------------------------------------------------------------------------

void EditWidget::drawSelf() {
    ScalingFont* font = getFont();
    if (!font) return;
    const float lineHeight = font->getLineHeight() / ScreenScaler::instance().scaleFactor;
    // Drawn before the label so that the text lies on top of it. The bar is centred: a line of 20
    // in a field of 40 gives a height of 22 at y = 9.
    if (hasSelection()) {
        const float h = 1.1f * lineHeight;
        fillRect(textWidth(0, m_selectionStart), (m_bounds.height - h) * 0.5f, textWidth(m_selectionStart, m_selectionLength),
                 h, m_selectionColour);
    }
    relayout();
    Label::drawSelf();
    if (cursorShown()) {
        const float h = 1.25f * lineHeight;
        // The cursor colour carries an alpha value, which needs blending to take effect.
        ofEnableAlphaBlending();
        fillRect(textWidth(0, m_cursor), (m_bounds.height - h) * 0.5f, 2, h, m_cursorColour);
    }
}
