#pragma once
// Small builders of the widget effectors the landscape panes chain together (times in ms, linear).

#include <string>

#include "kit/ofTypes.h"

class Effector;
class GroupImage;
class GroupImagesManager;
class Widget;

namespace landscape {

Effector* setVisible(Widget* target, bool visible, double delayMs = 0);
Effector* alpha(Widget* target, float from, float to, double durationMs);
Effector* rect(Widget* target, const ofRectangle& from, const ofRectangle& to, double durationMs);
Effector* scale(Widget* target, float from, float to, double durationMs);
Effector* sendEvent(const std::string& name, double delayMs);
// The zero-size rectangle at the centre of r.
ofRectangle centreOf(const ofRectangle& r);
void playEffectSound(const std::string& name);
// The group's picture with its new-element badge, as large as the group pictures of groups (the
// screen's; may be null); named widgetName, else after the group. Made for the screen's tree, it
// loads and shows through the screen's host until it is attached.
GroupImage* makeGroupPicture(const std::string& group, const std::string& widgetName, GroupImagesManager* groups,
                             const Widget& screen);

}  // namespace landscape
