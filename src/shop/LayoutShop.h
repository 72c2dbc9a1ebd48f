#pragma once
// The shop screen ("Shop") as far as the hints need it: its goods stand in a scroll view named
// "scroll_field", each named after its commodity ("hint1" ...), so a request in the queue
// "q_scroll_to_element" scrolls to the good a hint entry asked for. A press on a good's "buy"
// button sends "event_shop_item_click" with the good's name (a checked RecordEvent<std::string>)
// and "event_shop_item_buy" with the good (a RecordEvent<ICommodity>, null when no good has the
// name); the sale itself belongs to the shop's own screens. Main thread only.

#include <string>

#include "ui/KButton.h"
#include "ui/Layout.h"

class LayoutShop : public Layout, public KButtonDelegate {
public:
    static constexpr const char* kScrollField = "scroll_field";

    LayoutShop();
    ~LayoutShop() override;

    // The layout, then the shop's glow tutorial (for this title's own short game id, made by name).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void buttonClicked(KButton* button) override;
    // "back" leaves the shop; every other name is left to the layout.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
};

// "LayoutShop", once per registry.
void registerShopLayoutClasses(Factory& registry = Factory::instance());
