/*
 * Keeps a hint entry's widgets in step with its commodity and turns button presses into a delegate
 * call, a shop visit or an advertisement event. On appearing, the entry wires its buttons, settles
 * the ad offer once and refreshes; after that update refreshes it from the commodity's current
 * count. The free functions hold the steps that do not depend on the entry's class: commodity
 * lookup, ad request, panel switching and finding the number from a button. The commodity is
 * looked up afresh each time, so no pointer to it is kept between frames.
 */
#include "progress/StaticHintItem.h"

#include "core/Event.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MessageBoard.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "core/TimeFormat.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "progress/AdHintListener.h"
#include "ui/HintDialogDelegate.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/ScrollView.h"
#include "ui/WidgetHost.h"

namespace {

// Writes both the plain visible mark and the condition mark, unlike setHintPartShown, which writes
// the first alone.
void showBoth(Widget* widget, bool shown) {
    if (!widget) return;
    widget->setVisible(shown);
    widget->setConditionVisible(shown);
}

// Gives 0 for a null widget, an empty name or a name parseInt does not report as a whole number,
// so 0 cannot serve as a hint number.
int decimalName(const Widget* widget) {
    if (!widget) return 0;
    bool whole = false;
    const int value = parseInt(widget->getName(), &whole);
    return whole && !widget->getName().empty() ? value : 0;
}

}  // namespace

void setHintPartShown(Widget* part, bool shown) {
    if (part) part->setVisible(shown);
}

// The offer is taken by reference because a listener may write it while the request is being sent.
// Passed by value, the return would give the answer from before the request.
bool askForAdOffer(WidgetHost* host, const std::string& entryName, const bool& offer) {
    const std::string commodityName = "hint" + entryName;
    ICommodity* commodity = findAppCommodity(commodityName);
    // A missing commodity passes this test, so the decision is then left to the listener.
    if (commodity && commodity->getCount() != 0) return false;
    if (!AdHintListener::instance().isAdHintAvailable(commodityName)) return false;
    AdPresenceRequest request = makeAdPresenceRequest(entryName, false);
    // The request lives on this function's stack, so its address is valid only until the function
    // returns.
    sendNamedEvent(::widgetEvents(host), kEventAdPresenceRequest, 0, toEventParam(&request));
    return offer;
}

void showAdOffer(Widget& entry, KButtonDelegate* delegate, bool offer, const char* useName, const char* disabledName) {
    Widget* panel = entry.findChild("hint_for_ad_" + entry.getName(), true);
    // An entry without an ad panel keeps its use buttons untouched, even when an offer exists.
    if (!panel) return;
    if (auto* adButton = dynamic_cast<KButton*>(panel->findChild("ad_button", true))) adButton->setDelegate(delegate);
    showBoth(entry.findChild(useName, true), !offer);
    showBoth(entry.findChild(disabledName, true), !offer);
    showBoth(panel, offer);
}

ICommodity* findAppCommodity(const std::string& name) {
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    return goods ? goods->getCommodity(name) : nullptr;
}

std::string formatHintCountdown(std::int64_t seconds, std::uint32_t colour) {
    // The mask drops the top byte of the colour: 0xFF3366CC becomes 0x3366CC.
    return formatTimeSpan(standardTimeFormat(), seconds, colour & 0xFFFFFFu);
}

// For a button directly inside entry "2" the parent gives 2. For "ad_button" directly inside
// "hint_for_ad_2", the parent's name is no number, so the entry above it gives 2. Deeper nesting
// gives 0.
int hintNumberOfButton(const Widget* button) {
    if (!button || !button->getParent()) return 0;
    const Widget* parent = button->getParent();
    int n = decimalName(parent);
    if (n == 0) n = decimalName(parent->getParent());
    return n;
}

StaticHintItem::~StaticHintItem() = default;

ICommodity* StaticHintItem::findCommodity() const { return findAppCommodity(commodityName()); }

bool StaticHintItem::canOfferAdHint() { return askForAdOffer(host(), getName(), m_adOffer); }

void StaticHintItem::willAppear() {
    Widget::willAppear();
    for (const char* name : {"use_enable", "use_disable", "buy"}) {
        if (auto* button = dynamic_cast<KButton*>(findChild(name, true))) button->setDelegate(this);
    }
    // The offer is settled here, not in update. The refresh that follows writes the plain visible
    // mark but not the condition mark, so the latter keeps what the offer set.
    showAdOffer(*this, this, canOfferAdHint(), "use_enable", "use_disable");
    refresh();
}

void StaticHintItem::update(double dtMs) {
    Widget::update(dtMs);
    refresh();
}

void StaticHintItem::refresh() {
    ICommodity* commodity = findCommodity();
    // A missing commodity is shown as a count of 0, which brings up the disabled button.
    const std::int64_t count = commodity ? commodity->getCount() : 0;
    Widget* useEnable = findChild("use_enable", true);
    Widget* useDisable = findChild("use_disable", true);
    setHintPartShown(useEnable, count > 0);
    setHintPartShown(useDisable, count == 0);
    if (auto* remain = dynamic_cast<Label*>(findChild("remain", true))) remain->setText(false, std::to_string(count));
    Widget* caption = useDisable ? useDisable->findChild("text", false) : nullptr;
    auto* time = dynamic_cast<Label*>(findChild("time", true));
    auto* bar = dynamic_cast<ProgressBarWidget*>(findChild("bar", true));
    const auto* recharging = dynamic_cast<const IRechargingCommodity*>(commodity);
    // The countdown needs an empty count as well as a running recharge; a hint that recharges with
    // units left takes the ordinary path below.
    if (count == 0 && recharging && recharging->isRecharging()) {
        setHintPartShown(caption, false);
        setHintPartShown(findChild("icon_on", true), true);
        setHintPartShown(findChild("icon_off", true), true);
        setHintPartShown(time, true);
        const std::int64_t now = widgetClock();
        const std::int64_t remaining = recharging->getRechargeEndTime() - now;
        if (time) time->setText(false, formatHintCountdown(remaining, time->getTextColor()));
        if (bar) {
            const std::int64_t interval = recharging->getRechargeInterval();
            // The bar shows the elapsed share: 150 s left of a 600 s interval give 1 - 0.25 =
            // 0.75. An interval of 0 counts as full, which avoids the division.
            bar->setValue(interval != 0 ? 1.0 - static_cast<double>(remaining) / static_cast<double>(interval) : 1.0);
        }
        // Falling through would hide the countdown again and bring back the caption.
        return;
    }
    setHintPartShown(caption, true);
    setHintPartShown(findChild("icon_on", true), count > 0);
    setHintPartShown(findChild("icon_off", true), count == 0);
    if (bar) bar->updateBarImages();
    setHintPartShown(time, false);
}

void StaticHintItem::buttonClicked(KButton* button) {
    // The delegate is required for every press, including those that lead to the shop or the
    // advertisement.
    if (!m_delegate || !button || !button->getParent()) return;
    const int n = hintNumberOfButton(button);
    if (n == 0) return;
    const std::string& name = button->getName();
    if (name == "use_enable") {
        m_delegate->hintDialogDidClose(n);
        return;
    }
    if (name == "buy" || name == "use_disable") {
        // For hint 2 the message carries scrollID "scroll_field" and itemID "hint2". It is queued
        // before the layout switch, so it is already waiting when the shop comes up.
        JsonDocument request("{}");
        request.addChild("scrollID", JSON_STRING).setString("scroll_field");
        request.addChild("itemID", JSON_STRING).setString("hint" + std::to_string(n));
        if (MessageBoard* board = widgetBoard())
            board->addMessage(ScrollView::kScrollRequestQueue, request.toString(""));
        if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("Shop", "");
        return;
    }
    // A substring match, so a longer name containing "ad_button" counts too. The event carries the
    // address of a local string, valid only during the send.
    if (name.find("ad_button") != std::string::npos) {
        const std::string commodity = commodityName();
        sendNamedEvent(widgetEvents(), kEventAdHintClicked, 0, toEventParam(&commodity));
    }
}
