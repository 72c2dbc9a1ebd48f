#include "ui/EditWidget.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "core/Device.h"
#include "core/Installed.h"
#include "core/LayoutValues.h"
#include "core/Localization.h"
#include "core/XmlUtils.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ScalingFont.h"
#include "render/ScreenScaler.h"

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence a lead byte starts; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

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

void EditWidget::EditAction::start(int code) {
    key = code;
    repeatCount = 0;
    repeatTimer = 0;
    repeatStep();
    perform();
}

void EditWidget::EditAction::update(double dtMs) {
    if (key == 0) return;
    repeatTimer -= dtMs;
    if (repeatTimer <= 0) {
        repeatStep();
        perform();
    }
}

void EditWidget::Printer::keyPressed(int code) {
    if (m_owner.m_listener && m_owner.m_listener->acceptsCharacter(code)) start(code);
}

void EditWidget::Printer::keyReleased(int) { key = 0; }

void EditWidget::Printer::perform() {
    EditWidget& f = m_owner;
    if (f.hasSelection()) f.eraseSelection();
    if (f.m_listener && f.getText().size() < f.m_listener->maxLength()) f.insertText(std::string(1, static_cast<char>(key)));
}

void EditWidget::Eraser::keyPressed(int code) {
    if (code == kBackspace) start(code);
}

void EditWidget::Eraser::keyReleased(int code) {
    if (code == kBackspace) reset();
}

void EditWidget::Eraser::perform() { m_owner.eraseSelection(); }

void EditWidget::CursorMover::reset() {
    key = 0;
    repeatTimer = 0;
    repeatCount = 0;
}

void EditWidget::CursorMover::keyPressed(int code) {
    if (key == 0 && (code == kLeft || code == kRight || code == kHome || code == kEnd)) start(code);
}

void EditWidget::CursorMover::keyReleased(int code) {
    if (code == kLeft || code == kRight || code == kHome || code == kEnd) reset();
}

void EditWidget::CursorMover::perform() {
    EditWidget& f = m_owner;
    const int length = static_cast<int>(f.getText().size());
    const int old = f.m_cursor;
    int to = key == kLeft ? old - 1 : key == kRight ? old + 1 : key == kHome ? 0 : length;
    to = std::clamp(to, 0, length);
    if (to == old) return;
    f.m_cursor = to;
    f.m_blinkTime = 0;
    int& start = f.m_selectionStart;
    int& count = f.m_selectionLength;
    if (!f.m_shiftDown) {
        start = count = 0;
    } else if (count <= 0) {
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
        const int far = start < old ? start : start + count;
        start = 0;
        count = far;
    } else {
        if (start < old) {
            count = length - start;
        } else {
            start += count;
            count = length - start;
        }
    }
}

void EditWidget::Buffer::keyPressed(int code) {
    if (key == 0 && (code == kCopy || code == kPaste)) {
        key = code;
        perform();
    }
}

void EditWidget::Buffer::keyReleased(int) { reset(); }

void EditWidget::Buffer::perform() {
    EditWidget& f = m_owner;
    Device* device = Installed<Device>::get();
    if (key == kCopy) {
        reset();
        if (f.hasSelection() && device)
            device->setClipboardText(f.getText().substr(f.m_selectionStart, f.m_selectionLength));
        return;
    }
    if (f.hasSelection()) f.eraseSelection();
    if (!device || !f.m_listener) return;
    std::string pasted = f.filterText(device->getClipboardText());
    const std::size_t max = f.m_listener->maxLength();
    const std::size_t length = f.getText().size();
    if (pasted.empty() || length >= max) return;
    if (length + pasted.size() > max) {
        // Cut at a character boundary: the profile folder is named after this text.
        std::size_t cut = max - length;
        while (cut > 0 && isContinuation(static_cast<unsigned char>(pasted[cut]))) --cut;
        pasted.resize(cut);
    }
    f.insertText(pasted);
}

// --- The field ---------------------------------------------------------------------------------

EditWidget::EditWidget() = default;

EditWidget::EditWidget(const std::string& name) : Label(name) {}

void EditWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Label::loadFromXml(filePath, element);
    // The cursor and the selection are measured from the left edge: the text starts there.
    m_align = anchorFromName("W");
    if (!element) return;
    m_selectedTextColour = xmlAttrHex(element, "c_select_txt", 0xFFFFFFFFu);
    m_selectionColour = xmlAttrHex(element, "c_select", 0xC0000000u);
    m_cursorColour = xmlAttrHex(element, "c_cursor", 0xFF000000u);
    m_defaultText = xmlAttrString(element, "def_txt", "USER_DEF_NAME");
}

void EditWidget::willAppear() {
    Widget::willAppear();
    if (!m_listener) m_listener = this;
    m_cursorMover.reset();
    m_eraser.reset();
    m_printer.reset();
    m_focused = m_shiftDown = m_altDown = m_controlDown = false;
    const Localization* localization = mainLocalization();
    setText(false, localization ? localization->localize(m_defaultText) : m_defaultText);
    m_cursor = static_cast<int>(getText().size());
    relayout();
}

void EditWidget::setText(bool /*translate*/, const std::string& text) {
    Label::setText(false, text);
    const int length = static_cast<int>(text.size());
    m_cursor = std::min(m_cursor, length);
    if (m_selectionStart > length || m_selectionStart + m_selectionLength > length) setSelection(0, 0);
}

void EditWidget::setSelection(int start, int length) {
    m_selectionStart = start;
    m_selectionLength = length;
}

std::string EditWidget::filterText(const std::string& text) {
    std::string out;
    EditListener* listener = m_listener ? m_listener : this;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = sequenceLength(lead);
        bool whole = i + n <= text.size();
        for (std::size_t k = 1; whole && k < n; ++k) whole = isContinuation(static_cast<unsigned char>(text[i + k]));
        if (!whole) n = 1;
        bool accepted = whole || n == 1;
        for (std::size_t k = 0; accepted && k < n; ++k)
            accepted = listener->acceptsCharacter(static_cast<unsigned char>(text[i + k]));
        // A lone continuation or cut sequence is never kept.
        if (accepted && !(n == 1 && lead >= 0x80)) out.append(text, i, n);
        i += n;
    }
    return out;
}

void EditWidget::eraseSelection() {
    int start = m_cursor - 1;
    int count = 1;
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
    Label::setText(false, text);
    relayout();
    m_cursor = start;
    changed();
}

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
    if (key == kCopy || key == kPaste) {
        m_buffer.keyPressed(key);
    } else if (key == kEnter) {
        if (m_listener) m_listener->returnPressed(this);
    } else {
        m_printer.keyPressed(key);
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
    return m_focused && static_cast<long long>(std::floor(m_blinkTime / kBlinkMs)) % 2 == 0;
}

// --- The mouse ---------------------------------------------------------------------------------

float EditWidget::textWidth(int from, int count) const {
    ScalingFont* font = getFont();
    if (!font || count <= 0) return 0;
    return font->stringWidth(getText().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count))) /
           ScreenScaler::instance().scaleFactor;
}

int EditWidget::charIndexAt(float x) const {
    const int length = static_cast<int>(getText().size());
    for (int i = 1; i <= length; ++i)
        if (x <= textWidth(0, i)) return i - 1;
    return length;
}

bool EditWidget::mousePressed(const ofPoint& point) {
    if (Widget::mousePressed(point)) return true;
    const ofPoint local = toLocal(point);
    if (!hitTestLocal(local)) {
        m_focused = false;
        return false;
    }
    if (!m_focused) {
        setSelection(0, static_cast<int>(getText().size()));
        m_cursor = static_cast<int>(getText().size());
        m_focused = true;
    } else {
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
    if (!hasSelection()) m_cursor = charIndexAt(toLocal(point).x);
    return true;
}

// --- Drawing -----------------------------------------------------------------------------------

void EditWidget::drawSelf() {
    ScalingFont* font = getFont();
    if (!font) return;
    const float lineHeight = font->getLineHeight() / ScreenScaler::instance().scaleFactor;
    if (hasSelection()) {
        const float h = 1.1f * lineHeight;
        fillRect(textWidth(0, m_selectionStart), (m_bounds.height - h) * 0.5f, textWidth(m_selectionStart, m_selectionLength),
                 h, m_selectionColour);
    }
    relayout();
    Label::drawSelf();
    if (cursorShown()) {
        const float h = 1.25f * lineHeight;
        ofEnableAlphaBlending();
        fillRect(textWidth(0, m_cursor), (m_bounds.height - h) * 0.5f, 2, h, m_cursorColour);
    }
}
