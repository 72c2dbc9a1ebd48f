// Widget drawing: each widget draws itself and then its children (lowest z first) inside its
// transform, colour tint, blending and clip.

#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ScreenScaler.h"
#include "ui/Widget.h"

// A hidden widget returns before anything is pushed, so its whole subtree is skipped and the
// stacks stay level. The children run between pushTransform and popTransform, which is how they
// inherit this widget's matrix, tint and clip.
void Widget::draw() {
    if (!isVisible()) return;
    pushTransform();
    drawSelf();
    {
        ChildWalk walk(*this);
        for (std::size_t i = 0; i < walk.size(); ++i)
            if (Widget* child = walk.at(i)) child->draw();
    }
    popTransform();
}

// popTransform undoes these steps in reverse order, so a step added here needs its counterpart
// there.
void Widget::pushTransform() {
    if (m_additiveBlending) ofEnableBlendMode(OF_BLENDMODE_ADD);
    ofPushMatrix();
    applyTransform();
    pushColorTint(m_color);
    beginClip();
}

void Widget::popTransform() {
    // kClipInherit falls to the default branch of beginClip and sets no clip, so there is nothing
    // to pop for it.
    if (m_clipMode != kClipInherit) popClip();
    popColorTint();
    ofPopMatrix();
    if (m_additiveBlending) ofEnableAlphaBlending();
}

void Widget::applyTransform() {
    // Drawing works in design units times the scale factor; identity steps are left out.
    const float f = ScreenScaler::instance().scaleFactor;
    const ofPoint& t = m_transform.translation();
    const ofPoint& pivot = m_transform.pivot();
    const ofPoint& s = m_transform.scale();
    // Same order as WidgetTransform::getMatrix, so drawing and hit testing agree. With translation
    // (10, 0), pivot (50, 20) and factor 2 this moves by (120, 40), and the last step moves back
    // by (100, 40).
    if (t.x + pivot.x != 0 || t.y + pivot.y != 0) ofTranslate((t.x + pivot.x) * f, (t.y + pivot.y) * f, 0);
    if (m_transform.rotation() != 0) ofRotate(m_transform.rotation());
    if (s.x != 1 || s.y != 1) ofScale(s.x, s.y, 1);
    if (pivot.x != 0 || pivot.y != 0) ofTranslate(-pivot.x * f, -pivot.y * f, 0);
}

void Widget::beginClip() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    switch (m_clipMode) {
        case kClipOff: pushNoClip(); break;
        // The clip is a box along the axes, so a rotated widget clips to the box around its
        // corners.
        case kClipBounds: scaler.applyClipRect(affineTransformRect(m_bounds, getGlobalTransform())); break;
        case kClipRect: scaler.applyClipRect(affineTransformRect(m_clipRect, getGlobalTransform())); break;
        case kClipScreen:
            scaler.applyClipRect(ofRectangle(0, 0, static_cast<float>(scaler.designWidth),
                                             static_cast<float>(scaler.designHeight)));
            break;
        default: break;
    }
}
