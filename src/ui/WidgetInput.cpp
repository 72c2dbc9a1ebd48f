// Widget input routing: presses are offered to the children from the topmost down, and the child
// that takes one keeps the gesture until its release or cancellation.

#include "ui/Widget.h"
#include "ui/WidgetHost.h"

namespace {

// Brings each touch from the space of the widget's parent into the widget's own, keeping the ids
// so that a finger can be followed through the tree.
Widget::TouchMap mapTouches(const Widget& widget, const Widget::TouchMap& touches) {
    Widget::TouchMap local;
    for (const auto& [id, point] : touches) local.emplace(id, widget.toLocal(point));
    return local;
}

}  // namespace

// Takes a point in the parent's space, so each level of the routing undoes just one matrix. For a
// widget at (100, 50) with scale 2 and pivot (0, 0), the point (120, 70) becomes (10, 10).
ofPoint Widget::toLocal(const ofPoint& point) const {
    return affineTransformPoint(point, affineInverse(m_transform.getMatrix()));
}

// All four comparisons are strict: points on an edge miss, a widget without width or height is
// never hit, and NaN coordinates from a singular transform miss too.
bool Widget::hitTestLocal(const ofPoint& p) const {
    return 0 < p.x && p.x < m_bounds.width && 0 < p.y && p.y < m_bounds.height;
}

bool Widget::mousePressed(const ofPoint& point) {
    // Cleared before the hit test, so a press that misses cannot leave the child of an earlier
    // gesture to receive later drags.
    m_capturedChild = nullptr;
    const ofPoint local = toLocal(point);
    if (!hitTestLocal(local)) return false;
    ChildWalk walk(*this);
    // Counts down because the last child is drawn on top. The entry is tested for null as well,
    // since the walk can yield an empty one.
    for (std::size_t i = walk.size(); i-- > 0;) {
        Widget* child = walk.at(i);
        if (!child || !child->isVisible()) continue;
        if (child->mousePressed(local)) {
            // A child that left during its own press took it but holds nothing.
            if (child->m_parent == this) m_capturedChild = child;
            return true;
        }
    }
    return false;
}

// No hit test here: the captured child keeps getting drags after the pointer has left the bounds.
void Widget::mouseDragged(const ofPoint& point) {
    if (!m_capturedChild) return;
    ChildWalk walk(*this);
    m_capturedChild->mouseDragged(toLocal(point));
}

// m_releasedToChild records that a child received the release, whatever it returned. The capture
// is cleared only after the child's handler has run, so it is still set during that call.
bool Widget::mouseReleased(const ofPoint& point) {
    m_releasedToChild = false;
    if (!m_capturedChild) return false;
    Widget* child = m_capturedChild;
    ChildWalk walk(*this);
    const bool taken = child->mouseReleased(toLocal(point));
    m_releasedToChild = true;
    m_capturedChild = nullptr;
    return taken;
}

bool Widget::mouseMoved(const ofPoint& point) {
    const ofPoint local = toLocal(point);
    if (!hitTestLocal(local)) return false;
    ChildWalk walk(*this);
    for (std::size_t i = walk.size(); i-- > 0;) {
        Widget* child = walk.at(i);
        if (child && child->isVisible() && child->mouseMoved(local)) return true;
    }
    return false;
}

// The argument is an amount, not a position, so the pointer is fetched separately and taken from
// design units to local space through the inverse of the whole chain. The children get the amount
// unchanged and repeat the lookup themselves.
bool Widget::mouseScrolled(const ofPoint& scroll) {
    const ofPoint pointer = affineTransformPoint(widgetMousePosition(), affineInverse(getGlobalTransform()));
    if (!hitTestLocal(pointer)) return false;
    ChildWalk walk(*this);
    for (std::size_t i = walk.size(); i-- > 0;) {
        Widget* child = walk.at(i);
        if (child && child->isVisible() && child->mouseScrolled(scroll)) return true;
    }
    return false;
}

// Ends the gesture without touching m_releasedToChild, as a cancellation is not a release.
void Widget::mouseCancelled(const ofPoint& point) {
    if (Widget* child = m_capturedChild) {
        ChildWalk walk(*this);
        child->mouseCancelled(toLocal(point));
    }
    m_capturedChild = nullptr;
}

// Reaches hidden children too, so a widget hidden in the middle of a gesture is also told.
void Widget::cancelInteraction() {
    ChildWalk walk(*this);
    for (std::size_t i = 0; i < walk.size(); ++i)
        if (Widget* child = walk.at(i)) child->cancelInteraction();
}

bool Widget::touchesBegan(const TouchMap& touches) {
    // Only the root does this. The call already runs down the whole tree, and repeating it at
    // every level would be wasted work.
    if (!m_parent) cancelInteraction();
    m_capturedChild = nullptr;
    const TouchMap local = mapTouches(*this, touches);
    // One touch outside refuses the whole set, so the fingers of a gesture must all start inside
    // the widget. An empty map passes this loop.
    for (const auto& entry : local)
        if (!hitTestLocal(entry.second)) return false;
    ChildWalk walk(*this);
    for (std::size_t i = walk.size(); i-- > 0;) {
        Widget* child = walk.at(i);
        if (!child || !child->isVisible()) continue;
        if (child->touchesBegan(local)) {
            if (child->m_parent == this) m_capturedChild = child;
            return true;
        }
    }
    return false;
}

void Widget::touchesMoved(const TouchMap& touches) {
    if (!m_capturedChild) return;
    ChildWalk walk(*this);
    m_capturedChild->touchesMoved(mapTouches(*this, touches));
}

// There is no return value, so m_releasedToChild is the only sign that a child got the end of the
// gesture.
void Widget::touchesEnded(const TouchMap& touches) {
    m_releasedToChild = false;
    if (!m_capturedChild) return;
    Widget* child = m_capturedChild;
    ChildWalk walk(*this);
    child->touchesEnded(mapTouches(*this, touches));
    m_releasedToChild = true;
    m_capturedChild = nullptr;
}

void Widget::touchesCancelled(const TouchMap& touches) {
    if (!m_capturedChild) return;
    Widget* child = m_capturedChild;
    ChildWalk walk(*this);
    child->touchesCancelled(mapTouches(*this, touches));
    m_capturedChild = nullptr;
}

// Keys are not captured or consumed: every child gets them in drawing order, whether visible or
// not.
void Widget::keyPressed(int key) {
    ChildWalk walk(*this);
    for (std::size_t i = 0; i < walk.size(); ++i)
        if (Widget* child = walk.at(i)) child->keyPressed(key);
}

void Widget::keyReleased(int key) {
    ChildWalk walk(*this);
    for (std::size_t i = 0; i < walk.size(); ++i)
        if (Widget* child = walk.at(i)) child->keyReleased(key);
}

// A hidden ancestor hides everything below it, so the whole chain up to the root is checked.
bool Widget::isSelectable() {
    for (const Widget* w = this; w; w = w->m_parent)
        if (!w->isVisible()) return false;
    return true;
}

// Simulates a click at the widget's centre. In the layout on screen it goes through the host in
// design units and is routed from there; in any other tree the widget's own handlers are called
// directly.
void Widget::select() {
    Widget* top = this;
    while (top->m_parent) top = top->m_parent;
    const ofPoint centre(m_bounds.width / 2, m_bounds.height / 2);
    WidgetHost* host = this->host();
    if (host && host->getCurrentLayout() == top) {
        const ofPoint design = affineTransformPoint(centre, getGlobalTransform());
        host->touchBegan(design);
        host->touchEnded(design);
        return;
    }
    // mousePressed expects the parent's space, so only this widget's matrix is applied. An
    // unscaled 100 by 40 widget at (10, 20) is pressed at (60, 40), which toLocal turns back into
    // (50, 20).
    const ofPoint inParent = affineTransformPoint(centre, m_transform.getMatrix());
    mousePressed(inParent);
    mouseReleased(inParent);
}
