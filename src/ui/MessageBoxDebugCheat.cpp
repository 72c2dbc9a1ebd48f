/*
 * Draws a scrolling list of settings over a black screen. The keys are collected once in the
 * constructor, while drawSelf fetches the values of the visible rows on every frame. The list
 * position is the sum of a settled scroll offset and the offset of the drag in progress; releasing
 * folds the second into the first, and update then lets the last drag speed run out.
 */
#include "ui/MessageBoxDebugCheat.h"

#include <algorithm>
#include <cctype>

#include "core/Config.h"
#include "kit/ofGraphics.h"
#include "render/ScalingFont.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

namespace {

Config* settings(WidgetHost* host) {
    return ::widgetSettings(host);
}

// Parts of a key that mark its value as a secret.
constexpr const char* kSecretParts[] = {"pin_code", "pincode", "token", "secret", "access", "password",
                                        "decryption_key", "signature_key"};

}  // namespace

MessageBoxDebugCheat::MessageBoxDebugCheat(const std::string& layoutPath) : KMessageBox(layoutPath) {
    if (Config* config = settings(host())) config->collectKeys(m_keys, "");
    const ScreenScaler& scaler = ScreenScaler::instance();
    setRect({0, 0, static_cast<float>(scaler.designWidth), static_cast<float>(scaler.designHeight)});
}

MessageBoxDebugCheat::~MessageBoxDebugCheat() = default;

// Compares in lower case and matches anywhere in the key, so "Push_Token" is masked because it
// contains "token".
bool MessageBoxDebugCheat::isSecretKey(const std::string& key) {
    std::string lower = key;
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(std::begin(kSecretParts), std::end(kSecretParts),
                       [&](const char* part) { return lower.find(part) != std::string::npos; });
}

std::string MessageBoxDebugCheat::rowText(const std::string& key, const std::string& value) {
    // An empty secret stays empty instead of masked, so the row still shows that the key has no
    // value.
    return key + " = " + (isSecretKey(key) && !value.empty() ? std::string(kMask) : value);
}

void MessageBoxDebugCheat::willAppear() {
    KMessageBox::willAppear();
    if (Widget* close = findChild("close", true)) {
        ofRectangle rect = close->getRect();
        // Puts the button flush with the right edge: with a design width of 1000 and a button 60
        // wide, x becomes 940.
        rect.x = static_cast<float>(ScreenScaler::instance().designWidth) - rect.width;
        rect.y = 0;
        close->setRect(rect);
    }
}

void MessageBoxDebugCheat::didDisappear() {
    KMessageBox::didDisappear();
    m_closed = true;
}

void MessageBoxDebugCheat::drawSelf() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    ofFill();
    ofSetColor(0, 0, 0, 255);
    const ofRectangle window = scaler.wholeWindowInDesign();
    // The black is drawn before the font and settings are checked, so the screen below is covered
    // even when no row can be drawn.
    scaler.drawRect(window.x, window.y, window.width, window.height);
    ofSetColor(255, 255, 255, 255);
    ScalingFont* font = widgetFont(host(), "small");
    Config* config = settings(host());
    if (!font || !config) return;
    const float bottom = window.y + window.height;
    float y = 0;
    for (const std::string& key : m_keys) {
        // y advances for skipped rows too, which keeps each row in its place. Without scrolling
        // the first row is drawn at 20 and the second at 40.
        y += kRowHeight;
        const float rowY = m_dragOffset.y + m_scrollOffset.y + y;
        if (rowY <= -kRowHeight || rowY >= bottom) continue;
        font->drawString(rowText(key, config->getString(key)), m_dragOffset.x + m_scrollOffset.x, rowY);
    }
}

bool MessageBoxDebugCheat::mousePressed(const ofPoint& point) {
    KMessageBox::mousePressed(point);
    m_pressPoint = m_lastPoint = point;
    m_dragging = true;
    return true;
}

void MessageBoxDebugCheat::mouseDragged(const ofPoint& point) {
    Widget::mouseDragged(point);
    if (!m_dragging) return;
    // Measured from the press point, not added up per event, so the list follows the pointer
    // exactly.
    m_dragOffset = ofPoint(point.x - m_pressPoint.x, point.y - m_pressPoint.y, 0);
    m_velocity = ofPoint(point.x - m_lastPoint.x, point.y - m_lastPoint.y, 0);
    m_lastPoint = point;
}

bool MessageBoxDebugCheat::mouseReleased(const ofPoint& point) {
    const bool taken = Widget::mouseReleased(point);
    m_dragging = false;
    // The sum of both offsets is the same before and after, so the list does not jump on release.
    m_scrollOffset = ofPoint(m_scrollOffset.x + m_dragOffset.x, m_scrollOffset.y + m_dragOffset.y, 0);
    m_dragOffset = ofPoint(0, 0, 0);
    return taken;
}

void MessageBoxDebugCheat::update(double dtMs) {
    KMessageBox::update(dtMs);
    if (m_dragging) return;
    const auto dt = static_cast<float>(dtMs);
    // Dividing by a value that grows with the frame time slows the list without ever reversing it.
    // With friction 1 and a 100 ms frame, k is 1 / 2, so a speed of 8 drops to 4 and the list
    // moves 4 * 100 * 0.05 = 20.
    const float k = 1.0f / (m_friction * dt * 0.01f + 1.0f);
    m_velocity = ofPoint(m_velocity.x * k, m_velocity.y * k, 0);
    m_scrollOffset = ofPoint(m_scrollOffset.x + m_velocity.x * dt * 0.05f, m_scrollOffset.y + m_velocity.y * dt * 0.05f, 0);
}
