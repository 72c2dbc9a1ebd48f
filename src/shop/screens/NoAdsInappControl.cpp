/*
 * Decides whether the offer to remove advertising is worth showing, and shows or hides the control
 * and its child to match. A static check reads device, settings and purchases afresh on each call,
 * so the control keeps no answer of its own between refreshes. Appearing refreshes first and then
 * subscribes to two events, which run the same refresh; disappearing or destruction drops the
 * subscriptions.
 */
#include "shop/screens/NoAdsInappControl.h"

#include "core/Config.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/SharedConstants.h"
#include "shop/model/InAppManager.h"
#include "ui/WidgetHost.h"

namespace {
constexpr char kChild[] = "inappNoAds";
constexpr char kProductSetting[] = "inappNoAds";
constexpr char kBought[] = "ad_inapp_bought";
}  // namespace

NoAdsInappControl::NoAdsInappControl() : Widget("ShowNoAds") {}

NoAdsInappControl::~NoAdsInappControl() {
    // Covers a control destroyed without having disappeared, which would otherwise stay registered
    // as a listener.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

bool NoAdsInappControl::isNoAdsInappAvailable(WidgetHost* host) {
    Device* device = ::widgetDevice(host);
    if (device && device->getGameTypeText() == "PAID") return false;
    Config* config = ::widgetSettings(host);
    const std::string product = config ? config->getString(kProductSetting) : std::string();
    // A missing Config also ends here, as an empty product; that is why the last line can use
    // config unchecked.
    if (product.empty()) return false;
    JsonDocument doc(product);
    const std::string id = doc.root() ? doc.rootNode().child("id").getString() : std::string();
    InAppManager* inApps = shopPurchases(host);
    InAppPriceInfo* record = inApps ? inApps->findProduct(id) : nullptr;
    if (!record || priceDigitsValue(record->priceText) == 0) return false;
    return !config->getBool(kBought);
}

void NoAdsInappControl::refresh() {
    Widget* child = findChild(kChild, true);
    // Without the child nothing changes: the control keeps its visibility and no layout event goes
    // out.
    if (!child) return;
    const bool available = isNoAdsInappAvailable(host());
    child->setVisible(available);
    setVisible(available);
    sendNamedEvent(widgetEvents(), kEventScrollviewContentChanged, toEventParam(this), 0);
}

void NoAdsInappControl::willAppear() {
    Widget::willAppear();
    refresh();
    EventManager& bus = widgetEvents();
    bus.addListener(kEventInappBuy, this);
    bus.addListener(kKeyNoAdsBought, this);
}

void NoAdsInappControl::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

bool NoAdsInappControl::onEvent(Event* event) {
    if (event && (event->name == kEventInappBuy || event->name == kKeyNoAdsBought)) refresh();
    return false;
}

void registerNoAdsClass(Factory& registry) { registry.registerClass("ShowNoAds", factoryCreate<NoAdsInappControl>); }
