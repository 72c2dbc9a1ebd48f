/*
 * Animates captions, icons and a flash from clocks that update() advances by the frame's
 * milliseconds; most positions and alphas are computed afresh from the clock, while the recentring
 * of the floating row moves step by step. Loading sets the timings and builds the icons, which
 * become children of their widget while it keeps plain pointers to move them. The captions animate
 * a new text only after willAppear() has made them active.
 */
#include "screens/menus/TeaserWidgets.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CSVReader.h"
#include "core/Installed.h"
#include "core/XmlUtils.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ElementImagesManager2.h"
#include "render/ScreenScaler.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Without an installed manager the size is zero, so rows and flights are still built, but with
// icons of no extent.
ofPoint iconSize() {
    const ElementImagesManager2* pictures = Installed<ElementImagesManager2>::get();
    return pictures ? pictures->elementSize : ofPoint(0, 0, 0);
}

// Milliseconds from a text of seconds, read in double precision ("0.4" is 400, not 400.00001).
double seconds(const TiXmlElement* element, const char* name, double def) {
    // The default is already in milliseconds and serves for a missing attribute or a value that is
    // not finite. A text that is no number is read as 0, not as the default.
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text) return def;
    const double value = std::strtod(text, nullptr) * 1000.0;
    return std::isfinite(value) ? value : def;
}

float number(const TiXmlElement* element, const char* name, float def) {
    return element && element->Attribute(name) ? xmlAttrFloat(element, name, def) : def;
}

ElementImage* addIcon(Widget& parent, const std::string& name, const ofRectangle& frame) {
    auto* icon = new ElementImage(name, std::string());
    icon->setOwned(true);
    icon->setRect(frame);
    parent.addChild(icon, 0, true);
    return icon;
}

}  // namespace

// Two rows, "Fire,Water" and "A,B,C", give "Fire", "Water" and an empty name: the width comes from
// the widest row, the names from row 0 alone.
std::vector<std::string> parseElementNames(const std::string& text) {
    std::vector<std::string> names;
    if (text.empty()) return names;
    CSVReader csv(',', '"');
    csv.parseText(text);
    std::size_t widest = 0;
    for (std::size_t row = 0; row < csv.rowCount(); ++row) widest = std::max(widest, csv.cellCount(static_cast<std::uint32_t>(row)));
    for (std::size_t i = 0; i < widest; ++i) names.push_back(csv.cell(0, static_cast<std::uint32_t>(i)));
    return names;
}

// --- BlinkFullScreen ----------------------------------------------------------------------------

void BlinkFullScreen::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    // A negative time counts as no flash.
    m_duration = std::max(0.0, seconds(element, "time", 0));
    setVisible(false);
}

void BlinkFullScreen::setVisible(bool visible) {
    Widget::setVisible(visible);
    // Hiding leaves the remaining time alone; only a show refills it.
    if (visible) m_remaining = m_duration;
}

void BlinkFullScreen::update(double dtMs) {
    Widget::update(dtMs);
    if (m_remaining <= 0) return;
    m_remaining -= dtMs;
    if (m_remaining <= 0) {
        m_remaining = 0;
        setVisible(false);
    }
}

int BlinkFullScreen::currentAlpha() const {
    // A flash of no duration is over before it is seen.
    if (m_duration <= 0) return 0;
    // Fades linearly: with 100 of 400 ms left the alpha is 63 (63.75 cut down).
    return static_cast<int>(m_remaining / m_duration * 255.0);
}

void BlinkFullScreen::drawSelf() {
    setDrawColor(255, 255, 255, currentAlpha());
    ofFill();
    const ofRectangle window = ScreenScaler::instance().wholeWindowInDesign();
    ScreenScaler::instance().drawRect(window.x, window.y, window.width, window.height);
    // Back to opaque white, so the flash's alpha does not carry over to what is drawn next.
    setDrawColor(255, 255, 255, 255);
}

// --- TeaserTextFromLeft ---------------------------------------------------------------------------

void TeaserTextFromLeft::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Label::loadFromXml(filePath, element);
    m_moveTime = seconds(element, "move_time", 500);
    m_amp = number(element, "amp", 5);
    m_speed = number(element, "speed", 0);
    // The resting x is taken at load because update() later overwrites the widget's own position.
    m_baseX = getRect().x;
}

void TeaserTextFromLeft::willAppear() {
    Widget::willAppear();
    if (getRect().height == 0) fitSizeToChildren(false);
    m_elapsed = 0;
    m_active = true;
}

void TeaserTextFromLeft::setText(bool translate, const std::string& text) {
    Label::setText(translate, text);
    if (!m_active) return;
    // Negative time is the slide and time from 0 on is the sway, so one clock runs both. The
    // update with 0 ms puts the text at its starting place at once, before a frame can show it at
    // rest.
    m_elapsed = -m_moveTime;
    update(0);
}

void TeaserTextFromLeft::update(double dtMs) {
    Widget::update(dtMs);
    if (!m_active) return;
    m_elapsed += dtMs;
    float x = m_baseX;
    if (m_elapsed < 0) {
        // a move time of 0 never slides: the elapsed time is 0 already
        const double share = m_moveTime > 0 ? m_elapsed / m_moveTime : 0.0;
        // The share runs from -1 to 0 and the text slows as it arrives. With a design width of
        // 1000 it starts 1000 to the left, is about 293 away at half time (1 - cos 45°) and ends
        // at the resting x.
        x = m_baseX - static_cast<float>(1.0 - std::cos(kPi / 2 * share)) *
                          static_cast<float>(ScreenScaler::instance().designWidth);
    } else {
        // A full sway takes 2 / speed seconds: speed 2 and amp 5 reach 5 to the right after 0.25
        // s. A speed of 0 keeps the text still.
        x = m_baseX + m_amp * std::sin(kPi * m_speed * static_cast<float>(m_elapsed / 1000.0));
    }
    setPosition(x, getRect().y);
}

// --- TeaserTextAlpha ------------------------------------------------------------------------------

void TeaserTextAlpha::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Label::loadFromXml(filePath, element);
    m_duration = seconds(element, "duration", 0);
    m_from = number(element, "from", 0);
    m_to = number(element, "to", 1);
    m_amp = number(element, "amp", 0);
    m_speed = number(element, "speed", 0);
}

void TeaserTextAlpha::willAppear() {
    Widget::willAppear();
    if (getRect().height == 0) fitSizeToChildren(false);
    setAlpha(m_from);
    m_elapsed = 0;
    // Read on each appearance, unlike in TeaserTextFromLeft, so a place given after loading
    // counts.
    m_baseX = getRect().x;
    m_active = true;
}

void TeaserTextAlpha::setText(bool translate, const std::string& text) {
    Label::setText(translate, text);
    if (!m_active) return;
    // The fade and the sway share this clock, so a new text also starts again from the resting x.
    m_elapsed = 0;
    update(0);
}

void TeaserTextAlpha::update(double dtMs) {
    Widget::update(dtMs);
    if (!m_active) return;
    m_elapsed += dtMs;
    // Testing for the end first keeps a duration of 0 from dividing by zero. From 0 to 1 over 2000
    // ms, the alpha after 500 ms is 0.25.
    setAlpha(m_duration <= m_elapsed ? m_to
                                     : m_from + (m_to - m_from) * static_cast<float>(m_elapsed / m_duration));
    const float x = m_baseX + m_amp * std::sin(kPi * m_speed * static_cast<float>(m_elapsed / 1000.0));
    setPosition(x, getRect().y);
}

// --- FloatingElements -----------------------------------------------------------------------------

FloatingElements::~FloatingElements() = default;

void FloatingElements::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (element && element->Attribute("elements")) {
        const float s = iconSize().x;
        const std::vector<std::string> names = parseElementNames(element->Attribute("elements"));
        // Centres the row: three icons of 100 in a width of 600 start at 150, 250 and 350.
        float x = std::trunc((getRect().width - static_cast<float>(names.size()) * s) * 0.5f);
        for (const std::string& name : names) {
            m_icons.push_back(addIcon(*this, name, {x, 0, s, s}));
            x = std::trunc(x + s);
        }
    }
    m_dropTime = seconds(element, "drop_time", 500);
    m_speed = number(element, "speed", 2);
    m_amp = number(element, "amp", 7);
    m_dropping = nullptr;
    m_timer = 0;
}

void FloatingElements::update(double dtMs) {
    Widget::update(dtMs);
    m_timer += dtMs;
    if (!m_icons.empty()) {
        const float s = iconSize().x;
        const float targetX = std::trunc((getRect().width - static_cast<float>(m_icons.size()) * s) * 0.5f);
        // True after a drop has shortened the row. With icons left at 250 and 350 the target is
        // 200, so the row moves left at one icon width per second, for about half a second. It is
        // decided once per frame, before any icon moves, so all take the same step and keep their
        // spacing.
        const bool recentre = targetX < m_icons.front()->getRect().x;
        for (std::size_t i = 0; i < m_icons.size(); ++i) {
            ElementImage* icon = m_icons[i];
            const float x = recentre ? icon->getRect().x - static_cast<float>(dtMs / 1000.0) * s : icon->getRect().x;
            // Each icon is a quarter wave ahead of the one before it, which makes the row ripple.
            const float y = m_amp * std::sin(kPi * m_speed * static_cast<float>(m_timer / 1000.0) +
                                             static_cast<float>(i) * kPi / 2);
            icon->setPosition(x, y);
        }
    }
    if (!m_dropping) return;
    // a drop time of 0 ends the fall at once
    const double p = m_dropTime > 0 ? (m_timer - m_dropStart) / m_dropTime : 1.0;
    // Falls at constant speed to the widget's height: from 0 towards 300 in 500 ms, the icon is at
    // 150 with alpha 0.5 after 250 ms.
    const float y = m_dropStartY + (getRect().height - m_dropStartY) * static_cast<float>(p);
    m_dropping->setPosition(m_dropping->getRect().x, y);
    m_dropping->setAlpha(static_cast<float>(1.0 - std::min(1.0, p)));
    if (y > getRect().height - 1) deleteDropping();
}

void FloatingElements::deleteDropping() {
    if (!m_dropping) return;
    // The icon left m_icons when its drop began, so only m_dropping still points to it and must be
    // cleared.
    removeChild(m_dropping);
    m_dropping = nullptr;
}

bool FloatingElements::handleCommand(const std::string& name, const std::vector<std::string>&) {
    if (name != "drop") return false;
    // A drop during a fall removes the falling icon at once, even when the row is empty and the
    // answer is false.
    deleteDropping();
    if (m_icons.empty()) return false;
    m_dropping = m_icons.front();
    // Out of the row but still a child: update() stops bobbing it and moves it by the fall alone.
    m_icons.erase(m_icons.begin());
    m_dropStart = m_timer;
    m_dropStartY = m_dropping->getRect().y;
    return true;
}

// --- TeaserElementImage ---------------------------------------------------------------------------

void TeaserElementImage::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (element && element->Attribute("element")) setElementName(element->Attribute("element"));
}

// --- FlyingElements -------------------------------------------------------------------------------

FlyingElements::~FlyingElements() = default;

void FlyingElements::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (element && element->Attribute("elements")) {
        const ofPoint size = iconSize();
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        const float dw = static_cast<float>(ScreenScaler::instance().designWidth);
        const float dh = static_cast<float>(ScreenScaler::instance().designHeight);
        const std::vector<std::string> names = parseElementNames(element->Attribute("elements"));
        for (std::size_t i = 0; i < names.size(); ++i) {
            Item item{addIcon(*this, names[i], {0, 0, static_cast<float>(w), static_cast<float>(h)}), {}};
            for (int k = 0; k < 5; ++k) {
                // Each icon starts one design width further left than the one before, so they
                // cross one after another. With a design width of 1000 and icons 100 wide, the
                // first path has x = -200, 850, 1900, 2950, 4000 and the second starts at -1200.
                const float x = -(static_cast<float>(i) * dw) - 2.0f * static_cast<float>(w) +
                                static_cast<float>(k) * (dw + static_cast<float>(w / 2));
                // The height varies by 0 to 99 below a quarter of the screen, drawn anew for each
                // point, which bends the path.
                const float y = dh * 0.25f + static_cast<float>(std::rand() % 100);
                item.path.addPoint(ofPoint(x, y, 0));
            }
            const ofPoint start = item.path.points().front();
            item.icon->setRect({start.x, start.y, static_cast<float>(w), static_cast<float>(w)});
            m_items.push_back(std::move(item));
        }
    }
    m_flyTime = seconds(element, "time", 5000);
}

void FlyingElements::update(double dtMs) {
    // Time stands still while hidden, so a flight shown again goes on from where it stopped.
    if (!isVisible()) return;
    m_elapsed += dtMs;
    // a fly time of 0 puts every icon at the end of its path
    const float t = m_flyTime > 0 ? static_cast<float>(m_elapsed / m_flyTime) : 1.0f;
    for (Item& item : m_items)
        if (auto point = item.path.sample(t)) item.icon->setPosition(point->x, point->y);
}

// --- Registration ---------------------------------------------------------------------------------

namespace {

// The names are the keys under which the factory builds these classes, so changing one affects the
// layouts that use it.
const FactoryRow kTeaserWidgetRows[] = {
    {"BlinkFullScreen", factoryCreate<BlinkFullScreen>},
    {"TeaserTextFromLeft", factoryCreate<TeaserTextFromLeft>},
    {"TeaserTextAlpha", factoryCreate<TeaserTextAlpha>},
    {"FloatingElements", factoryCreate<FloatingElements>},
    {"ElementImage", factoryCreate<TeaserElementImage>},
    {"FlyingElements", factoryCreate<FlyingElements>},
};

}  // namespace

void registerTeaserWidgetClasses(Factory& registry) { runFactoryRows(kTeaserWidgetRows, registry); }
