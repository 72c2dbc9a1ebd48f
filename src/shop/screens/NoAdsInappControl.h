#pragma once
// "ShowNoAds": shows its child "inappNoAds" (any depth), and itself, only while the offer to remove
// the advertising makes sense: the edition is not "PAID", the setting "inappNoAds" names a product
// the store prices (digits in its price text) and "ad_inapp_bought" is off. Refreshed at appearing,
// on "event_inapp_buy" and on "no_ads_bought"; each refresh asks an enclosing scroll view to lay
// its content out again. The same answer is the device query "isNoAdsInappVisible". Main thread
// only.

#include "core/Event.h"
#include "core/Factory.h"
#include "ui/Widget.h"

class NoAdsInappControl : public Widget, public EventListener {
public:
    NoAdsInappControl();
    ~NoAdsInappControl() override;

    // With the host's device, settings and purchases (null: none, so no offer).
    static bool isNoAdsInappAvailable(WidgetHost* host);
    void refresh();

    void willAppear() override;
    void didDisappear() override;
    bool onEvent(Event* event) override;
};

void registerNoAdsClass(Factory& registry);
