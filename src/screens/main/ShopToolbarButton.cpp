/*
 * Writes the amount of mana the player holds into the button's tag, once at each appearance and
 * again on each commodity event received until the button disappears.
 */
#include "screens/main/ShopToolbarButton.h"

#include <string>

#include "core/EventNames.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "ui/PriceDisplay.h"
#include "ui/WidgetHost.h"

ShopToolbarButton::~ShopToolbarButton() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void ShopToolbarButton::willAppear() {
    ToolbarButton::willAppear();
    refreshPrice();
    widgetEvents().addListener(kCommodityCgfChanged, this);
}

void ShopToolbarButton::didDisappear() {
    // Pairs with the addListener() in willAppear(), so a hidden button does no refreshing.
    widgetEvents().removeListenerFromAll(this);
    ToolbarButton::didDisappear();
}

bool ShopToolbarButton::onEvent(Event* /*event*/) {
    refreshPrice();
    return false;
}

// The tag is looked up on each call, so no child pointer is stored. If any link of the chain is
// missing, the old text stays.
void ShopToolbarButton::refreshPrice() {
    auto* tag = dynamic_cast<PriceDisplay*>(findChild("price_tag", false));
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    ICommodity* mana = goods ? goods->getCommodity("mana") : nullptr;
    if (tag && mana) tag->setText(false, std::to_string(mana->getCount()));
}
