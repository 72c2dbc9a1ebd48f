#pragma once
// The toolbar button that leads to the shop ("ShopToolbarButton"): its direct child "price_tag"
// (a price display) shows the player's mana, refreshed when shown and on every
// "commodity_cgf_changed". Main thread only.

#include "core/Event.h"
#include "screens/main/ToolbarButton.h"

class ShopToolbarButton : public ToolbarButton, public EventListener {
public:
    ShopToolbarButton() = default;
    // Leaves every event list while the bus exists.
    ~ShopToolbarButton() override;

    void willAppear() override;
    void didDisappear() override;
    // Refreshes the price; never consumes.
    bool onEvent(Event* event) override;
    // Nothing without a "price_tag" price display or a "mana" commodity.
    void refreshPrice();
};
