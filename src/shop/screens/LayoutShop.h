#pragma once
// The shop screen ("LayoutShop"): its goods are ShopItems in the scroll view "scroll_field", each
// named after its commodity, so a request in the queue "q_scroll_to_element" scrolls to the good a
// hint entry asked for. The screen keeps the mana tag beside its label, flies a bought good's
// icon to its counter of the status bar ("status_bar": "pentagram_btn" for the lights, "gray",
// "dotted", "disable_repetitions"; the splash "wah" plays on "play_wah_anim"), announces running
// discounts once, records an in-app purchase ("inapp_made") and runs the game flow while shown.
//
// "AdditionalControll" shows one of its direct children "add_bonuspack", "add_pentagram_rm" and
// "add_bonuspack_rm", as "social_net_additional_commodity" says. Main thread only.

#include <string>

#include "anim/base/EffectorChain.h"
#include "core/Event.h"
#include "ui/Layout.h"

class Label;
class PriceTag;

class LayoutShop : public Layout, public EventListener {
public:
    static constexpr const char* kScrollField = "scroll_field";
    static constexpr double kFlightMs = 500;
    static constexpr float kBend = 100;      // design units the path bows out by
    static constexpr float kTagGap = 5;      // between the label's centred text and the tag

    LayoutShop();
    ~LayoutShop() override;

    // The layout, then the shop's glow tutorial (for this title's own short game id, made by name).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    // The widget arrangement, then the mana tag to the right of the label's centred text.
    void arrangeChildren() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    bool onEvent(Event* event) override;
    // "back" leaves the shop; every other name is left to the layout.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    // Queues the flight of the item's "anim_icon" to its status-bar counter; false when the item,
    // its icon, the status bar or the counter is missing (a good without a counter).
    bool flyToStatusBar(const std::string& itemName);

    const EffectorChain& flights() const { return m_flights; }

private:
    void placeManaTag();

    Label* m_manaLabel = nullptr;  // not owned: "mana_amount_label"
    PriceTag* m_manaTag = nullptr; // not owned: "mana_amount_tag"
    EffectorChain m_flights;       // one purchase's flight after the other
};

class AdditionalControll : public Widget, public EventListener {
public:
    AdditionalControll();
    ~AdditionalControll() override;

    void willAppear() override;
    void didDisappear() override;
    bool onEvent(Event* event) override;
    // pentagramBought: the pentagram product was just bought.
    void refresh(bool pentagramBought);
};

// "LayoutShop" and "AdditionalControll", once per registry.
void registerShopLayoutClasses(Factory& registry = Factory::instance());
