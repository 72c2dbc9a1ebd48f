/*
 * Derives the place, scale, alpha and drawing order of every item from a single scroll position.
 * collectItems builds the item list and the extent, so it has to run before layoutItems, which
 * turns them into rectangles and the draw list. The mouse handlers only change state such as the
 * drag offset, the velocities and the target; update moves the position and lays out again.
 * Drawing and tap detection both use the draw list of the last layout. While a finger is down the
 * drag is kept apart from the position, and the release adds it in.
 */
#include "screens/menus/GalleryWidget.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/Device.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofGraphics.h"
#include "platform/host/CrtRand.h"
#include "ui/WidgetHost.h"

// Truncating first treats both signs alike. Halfway between two items the lower index wins: a
// ratio of -1.5 gives -1, thus item 1.
float roundHalfTowardZero(float x) {
    const float t = std::trunc(x);
    const float f = x - t;
    if (f > 0.5f) return t + 1.0f;
    if (f < -0.5f) return t - 1.0f;
    return t;
}

namespace {

// An exponent below 1 makes the pull past an end lag behind the finger: 100 units beyond the end
// show as about 25.
constexpr float kRubberBand = 0.7f;

bool strictlyInside(const ofRectangle& r, const ofPoint& p) {
    return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height;
}

}  // namespace

void GalleryWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_itemDistance = static_cast<float>(xmlAttrInt(element, "base_dist", -1));
    m_itemWidth = static_cast<float>(xmlAttrInt(element, "base_width", -1));
    m_itemHeight = static_cast<float>(xmlAttrInt(element, "base_height", -1));
    m_startItem = xmlAttrInt(element, "def_element", -1);
    m_clipOff = xmlAttrInt(element, "def_disableclip", 0) != 0;
    if (Config* config = widgetSettings()) {
        const std::string text = config->getString("scroll_moved_mult");
        m_wheelMultiplier = text.empty() ? 1.0f : static_cast<float>(std::atof(text.c_str()));
    }
}

std::string GalleryWidget::indexKey() const { return getPathName() + kIndexKeySuffix; }

// A replaceable child gets a random place from 1 to n, so it never comes before the first of the
// items already listed: with n = 3, a random 7 gives 7 % 3 + 1 = 2, between the second and the
// third. The test for 0 avoids a division by zero. Each collection draws the places anew.
void GalleryWidget::collectItems() {
    collectItemsPlacing([](std::size_t n) {
        return n == 0 ? std::size_t{0} : static_cast<std::size_t>(host::crtRand()) % n + 1;
    });
}

// Compares addresses without following them, because a listed item may already be deleted.
bool GalleryWidget::itemsStale() const {
    for (const Widget* item : m_items)
        if (std::find(m_children.begin(), m_children.end(), item) == m_children.end()) return true;
    return false;
}

// The child leaves the tree first, so that the item list and the draw list are both rebuilt
// without it.
void GalleryWidget::removeChild(Widget* child) {
    Widget::removeChild(child);
    collectItems();
    layoutItems();
}

void GalleryWidget::arrangeChildren() {
    Widget::arrangeChildren();
    collectItems();
    layoutItems();
}

void GalleryWidget::willAppear() {
    Widget::willAppear();
    m_pressed = false;
    // Has to come before collectItems, which multiplies the distance into the extent: a width of
    // 600 gives a distance of 300, and four items then an extent of 900. The result replaces the
    // -1, so later appearances keep it.
    if (m_itemDistance == -1) m_itemDistance = getBounds().width / 2;
    collectItems();
    if (m_startItem >= 0) {
        m_animating = true;
        m_target = -m_itemDistance * static_cast<float>(m_startItem);
    } else {
        Config* config = widgetSettings();
        const int index = config ? config->getInt(indexKey()) : 0;
        m_position = -static_cast<float>(index) * m_itemDistance;
        Device* device = widgetDevice();
        // The key carries no path name and is shared by the galleries: the first one to get here
        // under a new version slides from its remembered item to its first, and the others stay
        // where they were.
        if (config && device && config->getString(kVersionKey) != device->getVersion()) {
            config->setString(kVersionKey, device->getVersion());
            m_animating = true;
            m_target = 0;
        }
    }
    layoutItems();
}

void GalleryWidget::didDisappear() {
    if (Config* config = widgetSettings()) config->setLong(indexKey(), getCurrentIndex());
    Widget::didDisappear();
}

int GalleryWidget::getCurrentIndex() const {
    if (m_items.empty()) return -1;
    // A gallery whose items sit on one spot has only its first item in front.
    if (m_itemDistance == 0) return 0;
    // With a distance of 300, a position of -460 gives -1.53, rounded to -2, thus index 2. The
    // drag offset is not counted, so the index stays the same during a drag until the release adds
    // it in.
    const float r = roundHalfTowardZero(m_position / m_itemDistance);
    int index = r > 0 ? 0 : static_cast<int>(-r);
    const int count = static_cast<int>(m_items.size());
    if (index >= count) index = count - 1;
    return index;
}

// The next place is counted from the front item, not from a pending target, so a second call
// before the position has passed halfway aims at the same item.
void GalleryWidget::scrollToNext() {
    const int index = getCurrentIndex();
    if (index < 0 || index >= static_cast<int>(m_items.size()) - 1) return;
    m_target = -m_itemDistance * static_cast<float>(index + 1);
    m_animating = true;
}

void GalleryWidget::scrollToPrevious() {
    const int index = getCurrentIndex();
    if (index <= 0) return;
    m_target = -m_itemDistance * static_cast<float>(index - 1);
    m_animating = true;
}

void GalleryWidget::scrollToItem(Widget* item) {
    if (!item || m_items.empty()) return;
    auto it = std::find(m_items.begin(), m_items.end(), item);
    const std::size_t place = it == m_items.end() ? m_items.size() - 1 : static_cast<std::size_t>(it - m_items.begin());
    m_target = -static_cast<float>(place) * m_itemDistance;
    m_animating = true;
}

ofPoint GalleryWidget::getParallaxOffset() {
    // One item (or items on one spot) has nothing to scroll: the first item's value.
    if (m_extent == 0) return ofPoint(0, 0.5f, 0);
    return ofPoint(-(m_position + m_dragOffset) / m_extent, 0.5f, 0);
}

void GalleryWidget::layoutItems() {
    m_drawList.clear();
    if (m_items.empty()) return;
    const float W = getBounds().width;
    float P = m_position + m_dragOffset;
    if (P > 0) {
        P = std::pow(P, kRubberBand);
    } else if (P < -m_extent) {
        P = -m_extent - std::pow(-m_extent - P, kRubberBand);
    }
    const ofPoint centre = m_transform.pivot();
    const ofPoint boundsCentre(getBounds().width / 2, getBounds().height / 2, 0);
    float X = centre.x + P;
    // a is the distance from the centre in gallery widths. The front item has a = 0 and full size;
    // at half a width, cos(0.5) is about 0.88 and its sixth power about 0.46, which serves as both
    // scale factor and alpha.
    for (Widget* item : m_items) {
        // A gallery of no width keeps its items at full size.
        const float a = W > 0 ? (X - centre.x) / W : 0.0f;
        const float c = std::cos(a);
        const float f = std::pow(c, 6.0f);
        item->setScale(item->getXmlScale().x * f);
        item->setAlpha(f);
        const float w = m_itemWidth != -1 ? m_itemWidth : item->getBounds().width;
        const float h = m_itemHeight != -1 ? m_itemHeight : item->getBounds().height;
        item->setRect(ofRectangle(X - w / 2, centre.y - h / 2, w, h));
        // The band is wider than the gallery by one item width, so an item is dropped from drawing
        // only when its centre is half its own width beyond the side.
        const ofRectangle band(boundsCentre.x - (item->getBounds().width + W) / 2, boundsCentre.y - W / 2,
                               item->getBounds().width + W, W);
        if (strictlyInside(band, ofPoint(X, centre.y, 0))) m_drawList.emplace_back(item, c);
        // The rays fade faster than their item: half strength at a = 0.25, gone at a = 0.5.
        const float raysAlpha = std::pow(std::cos(static_cast<float>(M_PI) * a), 2.0f);
        for (Widget* child : item->getChildren())
            if (child->getName() == "rays" || child->getName() == "rays_down") child->setAlpha(raysAlpha);
        X += m_itemDistance;
    }
    // The cosine is greatest at the centre, which puts the front item last and so on top. Items
    // equally far away keep their item order.
    std::stable_sort(m_drawList.begin(), m_drawList.end(),
                     [](const auto& l, const auto& r) { return l.second < r.second; });
}

// Easing weakens the pull while a flick still runs. From 120 units away the step is 10 at rest, 5
// at a speed of 2.5, and 20 when not eased. The frame time plays no part in it.
float GalleryWidget::stepTowards(float target, bool eased) {
    const float d = target - m_position;
    const float factor = eased ? (kSnapSpeed - std::fabs(m_velocity.x)) / kSnapSpeed : 2.0f;
    m_position += d / kStepDivisor * factor;
    return target - m_position;
}

void GalleryWidget::snapToNearest() {
    if (m_itemDistance == 0) return;
    stepTowards(roundHalfTowardZero(m_position / m_itemDistance) * m_itemDistance, true);
}

void GalleryWidget::update(double dtMs) {
    Widget::update(dtMs);
    if (itemsStale()) collectItems();
    const float dt = static_cast<float>(dtMs);
    // The factor a speed keeps over this frame: about 0.86 after 16 ms, one half after 100 ms.
    const float d = 1.0f / (1.0f + kDamping * dt * 0.01f);
    // While the wheel still turns, it alone moves the carousel; snapping and the pull back from
    // the ends wait until its speed has died down.
    if (std::fabs(m_wheelVelocity) > 0.001f) {
        m_wheelVelocity *= d;
        m_position += m_wheelVelocity * dt * 0.05f;
        layoutItems();
        return;
    }
    if (m_pressed) {
        layoutItems();
        return;
    }
    m_velocity.x *= d;
    m_velocity.y *= d;
    m_velocity.z *= d;
    // 20 ms times 0.05 is 1, so a frame of that length moves the position by exactly the damped
    // velocity.
    m_position += m_velocity.x * dt * 0.05f;
    // The order matters: a running animation goes before the pull back to an end, and snapping
    // comes last, only for a position within the ends and a speed below kSnapSpeed, where the
    // eased factor is still positive. A faster flick runs on past items.
    if (m_animating) {
        if (std::fabs(stepTowards(m_target, true)) < 1.0f) m_animating = false;
    } else if (m_position > 0) {
        stepTowards(0, false);
    } else if (m_position < -m_extent) {
        stepTowards(-m_extent, false);
    } else if (std::fabs(m_velocity.x) < kSnapSpeed) {
        snapToNearest();
    }
    layoutItems();
}

void GalleryWidget::draw() {
    if (!isVisible()) return;
    pushTransform();
    if (m_clipOff) pushNoClip();
    drawSelf();
    // Items are children: one removed while drawing is only detached until the walk ends.
    ChildWalk walk(*this);
    // Walks a copy, so a layout triggered by an item's draw cannot invalidate the loop.
    for (const auto& [item, key] : std::vector<std::pair<Widget*, float>>(m_drawList)) item->draw();
    if (m_clipOff) popClip();
    popTransform();
}

bool GalleryWidget::mousePressed(const ofPoint& point) {
    // A press elsewhere on the screen is no gesture of the carousel: it would stay pressed (the
    // release goes only where the press was taken) and never move again.
    if (!hitTestLocal(toLocal(point))) return false;
    for (const auto& entry : m_drawList) entry.first->mouseCancelled(ofPoint(0, 0, 0));
    Widget::mousePressed(point);
    // A press stops the flick, the animation and the wheel, so the carousel holds still under the
    // finger.
    m_velocity = ofPoint(0, 0, 0);
    m_pressPoint = m_lastPoint = point;
    m_pressed = true;
    m_animating = false;
    m_wheelVelocity = 0;
    return true;
}

void GalleryWidget::mouseDragged(const ofPoint& point) {
    Widget::mouseDragged(point);
    if (!m_pressed) return;
    m_dragOffset = point.x - m_pressPoint.x;
    // Only the last move counts as the flick speed, not the average over the drag.
    m_velocity = ofPoint(point.x - m_lastPoint.x, point.y - m_lastPoint.y, point.z - m_lastPoint.z);
    m_lastPoint = point;
}

bool GalleryWidget::mouseReleased(const ofPoint& point) {
    const bool wasPressed = m_pressed;
    const ofPoint local = toLocal(point);
    // Only the net horizontal distance decides: a finger that went far and came back to within 10
    // units still taps.
    if (std::fabs(m_dragOffset) >= kTapDistance) {
        for (const auto& entry : m_drawList) entry.first->mouseCancelled(ofPoint(0, 0, 0));
    } else {
        // Searches from the top down, so where items overlap the visible one is hit. The front
        // item receives the release itself; another item is scrolled to the centre instead.
        for (auto it = m_drawList.rbegin(); it != m_drawList.rend(); ++it) {
            Widget* item = it->first;
            if (!strictlyInside(item->getRect(), local)) continue;
            if (item != this) {
                if (it == m_drawList.rbegin()) {
                    item->mouseReleased(local);
                } else {
                    scrollToItem(item);
                }
            }
            break;
        }
    }
    // The press went to the items; the capture it left ends with the gesture.
    m_capturedChild = nullptr;
    m_pressed = false;
    // Position plus drag stays the same sum, so the items do not jump on release.
    m_position += m_dragOffset;
    m_dragOffset = 0;
    return wasPressed;
}

bool GalleryWidget::mouseScrolled(const ofPoint& scroll) {
    const float step = scroll.y;
    if (step == 0) return false;
    const float s = -0.75f * step;
    // A turn that would push past an end sets no speed, yet the call still answers true. With a
    // multiplier of 1, a step of 4 gives a speed of -3, towards later items.
    if ((s < 0 && m_position > -m_extent) || (s > 0 && m_position < 0)) m_wheelVelocity = m_wheelMultiplier * s;
    return true;
}
