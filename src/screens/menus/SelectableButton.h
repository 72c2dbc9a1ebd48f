#pragma once
// A button that marks itself while the pointer is over it or over a namesake
// ("SelectableButton"): its child "select_effect" shows while the last hovered button of that
// name is hovered. With a non-zero property "scalable" the hover plays its child controllers
// "hover_start" (entering; then "button_hovered" goes out with the name) and "hover_end" (every
// move while not hovered). Main thread only.

#include <string>

#include "core/Event.h"
#include "ui/KButton.h"

class SelectableButton : public KButton, public EventListener {
public:
    static constexpr const char* kHoverStart = "hover_start";
    static constexpr const char* kHoverEnd = "hover_end";

    SelectableButton();
    ~SelectableButton() override;

    bool mouseMoved(const ofPoint& point) override;
    // "button_hovered" with a name (a one-text list): "select_effect" shows for that name only.
    bool onEvent(Event* event) override;
};
