#pragma once
// An invisible widget ("FirstVisitBonus") that a layout places on a screen: the first time the
// screen is shown it shows the pack of its property "pack_id" in the reward box (which grants it)
// with the text key of "desc", and sets the setting named by "cfg_id" so that it never comes
// again. Never on a Steam store. Main thread only.

#include "ui/Widget.h"

class FirstVisitBonus : public Widget {
public:
    FirstVisitBonus() = default;
    // A "pack_id" that names no pack grants nothing, is logged, and leaves "cfg_id" unset, so a
    // pack that comes with a later configuration is still given.
    void willAppear() override;
};
