/*
 * Presents one hint commodity with its count, recharge countdown and buttons, and carries out its
 * purchase for mana. Loading reads the names, texts and price; willAppear then finds the commodity
 * and subscribes, and refresh redraws the parts from the commodity's current state. Button clicks
 * go out as events, and the boxes that follow report back through the dialog callbacks, where a
 * confirmed purchase reaches buyForMana.
 */
#include "progress/HintItem.h"

#include <tinyxml.h>

#include <algorithm>

#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "progress/AdHintListener.h"
#include "progress/StaticHintItem.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/WidgetHost.h"

// The listener is shared, so making an item clears the pending receiver whoever set it.
HintItem::HintItem() { AdHintListener::instance().setPendingReceiver(nullptr); }

HintItem::~HintItem() = default;  // the EventListener part leaves every name

void HintItem::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    if (const char* commodity = element->Attribute("commodity")) m_commodityName = commodity;
    const char* priceKey = element->Attribute("price");
    Config* config = widgetSettings();
    // The "price" attribute holds the name of a settings key, not a number. A missing or empty
    // attribute, or no config, gives kDefaultPrice.
    m_price = priceKey && *priceKey && config ? config->getUInt(priceKey) : kDefaultPrice;
    if (const char* qty = element->Attribute("qty")) m_quantity = parseInt(qty);
    if (const char* text = element->Attribute("msg_buy")) m_buyMessage = text;
    if (const char* text = element->Attribute("msg_no_mana")) m_noManaMessage = text;
    if (const char* text = element->Attribute("desc")) m_description = text;
}

// Asks under this widget's own name, the same name onEvent compares an answer with before storing
// its flag in m_adOffer.
bool HintItem::canOfferAdHint() { return askForAdOffer(host(), getName(), m_adOffer); }

void HintItem::willAppear() {
    Widget::willAppear();
    EventManager& bus = widgetEvents();
    // Subscribed before canOfferAdHint asks below, so that an answer sent during the call is not
    // missed.
    bus.addListener(kEventAdPresenceResponse, this);
    // Must come before refresh, which does nothing while m_commodity is null.
    m_commodity = findAppCommodity(m_commodityName);
    for (const char* name : {"use", "use_d", "buy"}) {
        if (auto* button = dynamic_cast<KButton*>(findChild(name, true))) button->setDelegate(this);
    }
    if (auto* description = dynamic_cast<Label*>(findChild("desc", true))) description->setText(true, m_description);
    showAdOffer(*this, this, canOfferAdHint(), "use", "use_d");
    refresh();
    bus.addListener(kCommodityCgfChanged, this);
    bus.addListener(kEventInappConfigChange, this);
}

void HintItem::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

void HintItem::refresh() {
    if (!m_commodity) return;
    const bool has = m_commodity->getCount() > 0;
    if (auto* remain = dynamic_cast<Label*>(findChild("remain", true)))
        remain->setText(false, std::to_string(m_commodity->getCount()));
    setHintPartShown(findChild("use", true), has);
    setHintPartShown(findChild("use_d", true), !has);
    setHintPartShown(findChild("use_disable", true), !has);
    auto* timer = dynamic_cast<Label*>(findChild("timer", true));
    auto* bar = dynamic_cast<ProgressBarWidget*>(findChild("bar", true));
    const auto* recharging = dynamic_cast<const IRechargingCommodity*>(m_commodity);
    // The countdown is shown only when no hint is left; with some in stock, a running recharge
    // keeps the plain look below.
    if (!has && recharging && recharging->isRecharging()) {
        const std::int64_t now = widgetClock();
        std::int64_t remaining = recharging->getRechargeEndTime() - now;
        if (timer) {
            timer->setText(false, formatHintCountdown(remaining, timer->getTextColor()));
            timer->setVisible(true);
        }
        setHintPartShown(findChild("text", true), false);
        if (bar) {
            const std::int64_t interval = recharging->getRechargeInterval();
            if (interval != 0) {
                // Clamped so the bar stays between 0 and 1 even when the clock has passed the end
                // time. With an interval of 600 and 150 remaining, the bar stands at 0.75; at 5
                // past the end it is full.
                remaining = std::clamp<std::int64_t>(remaining, 0, interval);
                bar->setValue(1.0 - static_cast<double>(remaining) / static_cast<double>(interval));
            } else {
                // A zero interval would mean dividing by zero, so the bar is simply full.
                bar->setValue(1.0);
            }
        }
        setHintPartShown(findChild("border_enable", true), true);
        setHintPartShown(findChild("border_disable", true), true);
        // Returning here keeps the code below from hiding the timer again.
        return;
    }
    setHintPartShown(timer, false);
    setHintPartShown(findChild("text", true), true);
    if (bar) bar->updateBarImages();
    setHintPartShown(findChild("border_enable", true), has);
    setHintPartShown(findChild("border_disable", true), !has);
}

void HintItem::update(double dtMs) {
    Widget::update(dtMs);
    const auto* recharging = dynamic_cast<const IRechargingCommodity*>(m_commodity);
    // The countdown depends on the clock and not on an event, so it is redrawn at every update
    // while the recharge runs. A null commodity casts to null and is skipped.
    if (recharging && recharging->isRecharging()) refresh();
}

void HintItem::buttonClicked(KButton* button) {
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "use") {
        // Passes the address of a member, so the name stays valid as long as this item does.
        sendNamedEvent(widgetEvents(), kEventArtifactUseHint, toEventParam(this), toEventParam(&m_commodityName));
    } else if (name == "buy" || name == "use_d") {
        sendNamedEvent(widgetEvents(), kEventArtifactNeedBuyHint, toEventParam(this), toEventParam(this));
    } else if (name.find("ad_button") != std::string::npos) {
        // An item named "2" asks for "hint2". The string is local, so a listener must not keep its
        // address after the branch ends.
        const std::string commodity = "hint" + getName();
        sendNamedEvent(widgetEvents(), kEventAdHintClicked, 0, toEventParam(&commodity));
    }
}

void HintItem::dialogDidClose(Dialog* dialog, int dialogId) {
    auto* box = dynamic_cast<KMessageBox*>(dialog);
    if (!box) return;
    // Handled whichever button closed the box, unlike the two cases below, which need result 1.
    if (dialogId == kNoManaBox) {
        // Asked again only where the bank can now be offered: without in-app support the host
        // would show this same box again and the player could never leave it.
        Config* config = widgetSettings();
        Device* device = widgetDevice();
        if (config && config->getBool(cfg::kSteamInappEnable) && device && device->hasInAppSupport())
            sendNamedEvent(widgetEvents(), kEventArtifactNeedBuyHint, toEventParam(this), toEventParam(this));
        refresh();
        sendNamedEvent(widgetEvents(), kEventInappConfigChange, toEventParam(this), 0);
    }
    if (box->getResult() != 1) return;
    if (dialogId == kBuyBox) buyForMana();
    else if (dialogId == kNoManaShopBox) openBank();
}

bool HintItem::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kCommodityCgfChanged || event->name == kEventInappConfigChange) {
        refresh();
    } else if (event->name == kEventAdPresenceResponse) {
        const auto* record = eventParamAs<const AdPresenceRequest>(event->param2);
        // Answers for other items arrive here too and are told apart by name.
        if (record && record->name == getName()) m_adOffer = record->flag;
    }
    return false;
}

// Returns true only when the hints were added. At price 50, a balance of 49 buys nothing unless
// unlimited is set, in which case the hints are added and nothing is spent. With 50 or more the
// price is taken even in unlimited mode. A missing mana commodity is accepted only when unlimited.
bool HintItem::buyForMana(bool unlimited) {
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    ICommodity* mana = goods ? goods->getCommodity("mana") : nullptr;
    if (!m_commodity || (!mana && !unlimited)) return false;
    // Only a spend that the mana covers buys: the box may have been answered after the mana went.
    // Unlimited mana gives the hints without taking a balance that is not there.
    const bool covered = mana && mana->getCount() >= static_cast<std::int64_t>(m_price);
    if (!covered && !unlimited) {
        refresh();
        return false;
    }
    if (covered) mana->spend(m_price);
    m_commodity->add(m_quantity, false);
    refresh();
    return true;
}

// Shows in the buy box the same m_price that buyForMana later charges; other boxes are left as
// they are.
void HintItem::dialogDidShow(Dialog* dialog, int dialogId) {
    if (dialogId != kBuyBox) return;
    if (auto* box = dynamic_cast<KMessageBox*>(dialog)) box->setPrice(std::to_string(m_price));
}

// Reached when the kNoManaShopBox box closes with result 1. It only dispatches the command; the
// hint purchase itself is not repeated here.
void HintItem::openBank() { widgetCommands().dispatch(Command("show_bank", {"crossfade"}, "")); }
