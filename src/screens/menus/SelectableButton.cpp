/*
 * Links buttons through one broadcast: entering a scalable button sends its name, and each
 * instance compares that name with its own to show or hide its effect. Leaving sends nothing, so
 * the effect stays until another name is hovered. Instances listen from construction to
 * destruction.
 */
#include "screens/menus/SelectableButton.h"

#include <vector>

#include "anim/AnimationController.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/StringUtils.h"
#include "ui/WidgetHost.h"

SelectableButton::SelectableButton() { widgetEvents().addListener(kButtonHovered, this); }

SelectableButton::~SelectableButton() {
    // At shutdown the manager may be gone before the button.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

bool SelectableButton::mouseMoved(const ofPoint& point) {
    // Read before the base call, which may change the hover state.
    const bool was = isHovering();
    const bool hovered = KButton::mouseMoved(point);
    if (!parseBool(getPropertyOr("scalable", ""))) return hovered;
    if (isHovering() && !was) {
        // Without this child no event goes out either.
        if (auto* start = dynamic_cast<AnimationController*>(findChild(kHoverStart, false))) {
            start->play(true);
            sendTextListEvent(widgetEvents(), kButtonHovered, toEventParam(this), {getName()});
        }
    } else if (!isHovering()) {
        if (auto* end = dynamic_cast<AnimationController*>(findChild(kHoverEnd, false))) end->play(true);
    }
    return hovered;
}

bool SelectableButton::onEvent(Event* event) {
    if (!event || event->name != kButtonHovered) return false;
    const std::vector<std::string>* texts = eventTexts(event);
    const bool mine = texts && !texts->empty() && texts->front() == getName();
    if (Widget* effect = findChild("select_effect", true)) effect->setVisible(mine);
    return false;
}
