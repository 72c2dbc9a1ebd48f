/*
 * Builds effectors on the heap with their target, range and times already set, so that a caller
 * only has to chain them and run them. The functions keep no state between calls. What they return
 * is a raw pointer that nothing here holds on to or deletes. The picture builder at the end hands
 * over its widget in the same way.
 */
#include "screens/main/LandscapeEffects.h"

#include "anim/ActionKinds.h"
#include "anim/WidgetEffectors.h"
#include "core/IAppInterface.h"
#include "screens/main/GroupImage.h"
#include "ui/KButton.h"

namespace landscape {

// A zero duration makes this a switch rather than a fade: it has only its delay, so in a chain it
// marks a moment.
Effector* setVisible(Widget* target, bool visible, double delayMs) {
    auto* effector = new EffectorWidgetSetVisible(visible);
    effector->setTarget(target);
    effector->setDelay(delayMs);
    effector->setDuration(0);
    return effector;
}

Effector* alpha(Widget* target, float from, float to, double durationMs) {
    auto* effector = new EffectorWidgetAlpha(target, 0.0f, 0.0f, from, to);
    effector->setDuration(durationMs);
    return effector;
}

Effector* rect(Widget* target, const ofRectangle& from, const ofRectangle& to, double durationMs) {
    auto* effector = new EffectorWidgetRectangle();
    effector->setTarget(target);
    effector->start = from;
    effector->end = to;
    effector->setDuration(durationMs);
    return effector;
}

Effector* scale(Widget* target, float from, float to, double durationMs) {
    auto* effector = new ActionScale();
    effector->setTarget(target);
    effector->start = ofPoint(from, from, 0);
    effector->end = ofPoint(to, to, 0);
    effector->setDuration(durationMs);
    return effector;
}

Effector* sendEvent(const std::string& name, double delayMs) {
    auto* effector = new ActionSendEvent();
    effector->eventName = name;
    effector->setDelay(delayMs);
    effector->setDuration(0);
    return effector;
}

// For {10, 20, 100, 40} this gives {60, 40, 0, 0}, usable as the start or end of rect() to grow
// from or shrink to the middle.
ofRectangle centreOf(const ofRectangle& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0, 0}; }

void playEffectSound(const std::string& name) {
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound(name);
}

GroupImage* makeGroupPicture(const std::string& group, const std::string& widgetName, GroupImagesManager* groups,
                             const Widget& screen) {
    // release() gives up ownership, so the caller must attach the picture or delete it.
    auto* picture = screen.makeForTree<GroupImage>(group, widgetName, groups).release();
    picture->setShowText(true);  // the picture's strip is for the name
    return picture;
}

}  // namespace landscape
