#pragma once
// The sale pop-up of the main groups screen. Nothing in the game asks it to show a sale yet, so it
// is a widget that draws nothing; the groups screen adds one under this name. Main thread only.

#include "ui/Widget.h"

class ActionNotification : public Widget {
public:
    static constexpr const char* kName = "ActionNotification";

    ActionNotification() : Widget(kName) {}
};

class Factory;
// Registers "CommodityPresenter" and "ActionNotification", the overlays the groups screen adds.
void registerShopOverlayClasses(Factory& registry);
