// Widget geometry: the frame, the transform, alpha, fitting, arrangement and point conversion.

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "ui/Widget.h"

// The position is held twice, in m_frame and in the transform, and both must change together:
// fitting and conversion read the frame, drawing and hit tests the transform.
void Widget::setPosition(float x, float y) {
    m_frame.x = x;
    m_frame.y = y;
    m_transform.setTranslation(ofPoint(x, y, 0));
}

void Widget::setPosition(const ofPoint& point) {
    m_frame.x = point.x;
    m_frame.y = point.y;
    m_transform.setTranslation(point);
}

void Widget::setRect(const ofRectangle& r) {
    // Compared before m_frame is overwritten; afterwards the sizes would be equal and no
    // arrangement would be requested.
    const bool resized = r.width != m_frame.width || r.height != m_frame.height;
    if (!(r == m_frame)) {
        m_frame = r;
        m_bounds = ofRectangle(0, 0, r.width, r.height);
        m_transform.setTranslation(ofPoint(r.x, r.y, 0));
        // Keeping z at -1 keeps the pivot automatic, so it follows the next resize too. A 100 by
        // 40 frame gives (50, 20, -1).
        if (m_transform.isPivotAutomatic()) m_transform.setPivot(ofPoint(r.width / 2, r.height / 2, -1));
    }
    if (resized) {
        m_arrangeNeeded = true;
        // Only a change of size is reported to the parent; a plain move is not.
        if (m_parent) m_parent->onChildResized();
    }
}

// Narrower than setRect: the position and pivot stay as they are and the parent is not told. Only
// this widget's own children are marked for arranging.
void Widget::setSize(const ofRectangle& r) {
    if (r.width != m_bounds.width || r.height != m_bounds.height) m_arrangeNeeded = true;
    m_bounds = ofRectangle(0, 0, r.width, r.height);
    m_frame.width = r.width;
    m_frame.height = r.height;
}

void Widget::setAlpha(float alpha) {
    // NaN counts as 0.
    const float clamped = alpha > 1.0f ? 1.0f : (alpha > 0.0f ? alpha : 0.0f);
    // The fraction is cut off, not rounded: 0.5 gives 127.5, stored as 127. The clamp above keeps
    // the value within one byte, so the shift fills just the top byte and the low 24 colour bits
    // survive.
    const auto byte = static_cast<std::uint32_t>(clamped * 255.0f);
    m_color = (m_color & 0x00FFFFFFu) | (byte << 24);
}

void Widget::setScale(float s) { m_transform.setScale(ofPoint(s, s, 0)); }

void Widget::setRotation(float degrees) {
    normalizeAngle(degrees);
    m_transform.setRotation(degrees);
}

// Measures from the widget's own origin to the farthest right and bottom edges; the children are
// not moved. Children at (10, 0) sized 30 by 20 and at (0, 25) sized 50 by 10 give 50 by 35. With
// no children the size is kept, but when visibleOnly skips every child it becomes 0 by 0.
bool Widget::fitSizeToChildren(bool visibleOnly) {
    if (m_children.empty()) return false;
    float right = 0, bottom = 0;
    for (const Widget* child : m_children) {
        if (visibleOnly && !child->isVisible()) continue;
        const ofRectangle r = child->getRect();
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    // Must be worked out before setRect, which replaces the frame it compares with.
    const bool changed = right != m_frame.width || bottom != m_frame.height;
    setRect(ofRectangle(m_frame.x, m_frame.y, right, bottom));
    return changed;
}

// Climbs only while a size changes. A widget whose size stays the same gives its parent nothing
// new to measure, so the walk ends there.
void Widget::fitSizeToChildrenUpwards() {
    Widget* at = this;
    while (at && at->fitSizeToChildren(false)) at = at->m_parent;
}

// Works in two passes: the first adds up the centred children along the main axis, the second
// places each child and moves a cursor past it. The lowest four anchor bits choose the horizontal
// place and the next four the vertical one: 1 near edge, 2 centre, 3 far edge, anything else keeps
// the coordinate.
void Widget::arrangeChildren() {
    const float W = m_bounds.width, H = m_bounds.height;
    // Bits 8 to 11 only ask for rounding, so a child with nothing else set is not arranged. Hidden
    // children take up no room.
    auto arranged = [](const Widget* child) { return (child->m_anchor & ~0xF00u) != 0 && child->isVisible(); };
    float sumW = 0, sumH = 0;
    for (const Widget* child : m_children) {
        if (!arranged(child)) continue;
        const ofRectangle r = child->getRect();
        if (m_alignHorizontal && (child->m_anchor & 0xF) == 2) sumW += r.width;
        if (!m_alignHorizontal && ((child->m_anchor >> 4) & 0xF) == 2) sumH += r.height;
    }
    float left = 0, right = 0, top = 0, bottom = 0;
    // Centred children are placed as one group. With W 200 and widths 40 and 60 the group starts
    // at 50, so the children land at 50 and 90.
    float centreX = (W - sumW) / 2, centreY = (H - sumH) / 2;
    for (Widget* child : m_children) {
        if (!arranged(child)) continue;
        const ofRectangle r = child->getRect();
        const std::uint32_t horizontal = child->m_anchor & 0xF;
        const std::uint32_t vertical = (child->m_anchor >> 4) & 0xF;
        float x = r.x, y = r.y;
        switch (horizontal) {
            case 1: x = left; break;
            case 2: x = m_alignHorizontal ? centreX : (W - r.width) / 2; break;
            // Children at the far edge stack inwards, the first one outermost: with W 200, widths
            // 30 and 20 land at 170 and 150.
            case 3: x = W - right - r.width; break;
            default: break;
        }
        switch (vertical) {
            case 1: y = top; break;
            case 2: y = m_alignHorizontal ? (H - r.height) / 2 : centreY; break;
            case 3: y = H - bottom - r.height; break;
            default: break;
        }
        // Only cursors of the main axis advance; across it each child is aligned on its own and
        // may share a line with the others.
        if (m_alignHorizontal) {
            if (horizontal == 1) left += r.width;
            if (horizontal == 2) centreX += r.width;
            if (horizontal == 3) right += r.width;
        } else {
            if (vertical == 1) top += r.height;
            if (vertical == 2) centreY += r.height;
            if (vertical == 3) bottom += r.height;
        }
        if (((child->m_anchor >> 8) & 0xF) == 2) {
            x = std::floor(x);
            y = std::floor(y);
        }
        child->setPosition(x, y);
    }
}

// Each parent matrix goes on the left, so a point passes through this widget's matrix first and
// the root's last.
AffineMatrix2D Widget::getGlobalTransform() const {
    AffineMatrix2D m = m_transform.getMatrix();
    for (const Widget* w = m_parent; w; w = w->m_parent) m = affineConcat(w->m_transform.getMatrix(), m);
    return m;
}

// Climbs from b and returns the first widget that is also on a's chain, hence the nearest one. A
// widget counts as its own ancestor; separate trees or a null argument give null.
Widget* Widget::findCommonAncestor(const Widget* a, const Widget* b) {
    for (const Widget* candidate = b; candidate; candidate = candidate->m_parent) {
        for (const Widget* up = a; up; up = up->m_parent)
            if (up == candidate) return const_cast<Widget*>(candidate);
    }
    return nullptr;
}

// Adds frame origins from source up to the common ancestor, then subtracts those from target up to
// it. Scale and rotation play no part. With source at (10, 5) and target at (30, 0) under one
// parent, (1, 1) becomes (11, 6) and then (-19, 6). Without a common ancestor both loops run
// through their roots.
ofPoint Widget::convertPointTo(const ofPoint& point, const Widget* source, const Widget* target) {
    const Widget* common = findCommonAncestor(source, target);
    ofPoint p = point;
    for (const Widget* w = source; w && w != common; w = w->m_parent) {
        const ofRectangle r = w->getRect();
        p.x += r.x;
        p.y += r.y;
    }
    for (const Widget* w = target; w && w != common; w = w->m_parent) {
        const ofRectangle r = w->getRect();
        p.x -= r.x;
        p.y -= r.y;
    }
    return p;
}

ofPoint Widget::convertPointFrom(const ofPoint& point, const Widget* target, const Widget* source) {
    return convertPointTo(point, source, target);
}

void Widget::loadClip(const TiXmlElement* element) {
    // Reset first, so loading again without a clip attribute drops the earlier mode. Leaving the
    // attribute out differs from giving 0, which selects kClipOff and makes beginClip push a state
    // of its own.
    m_clipMode = kClipInherit;
    if (!element || !element->Attribute("clip")) return;
    if (xmlAttrInt(element, "clip", 0) == 0) {
        m_clipMode = kClipOff;
        return;
    }
    const char* rect = element->Attribute("clip_rect");
    if (!rect) {
        m_clipMode = kClipBounds;
    } else if (std::string(rect) == "screen") {
        m_clipMode = kClipScreen;
    } else {
        m_clipMode = kClipRect;
        m_clipRect = parseRect(rect);
    }
}
