/*
 * Implements the widgets that show time-limited offers and rewards: countdowns, the starter kit
 * switch, the sale tile and the event-counting reward. Times are compared in seconds of one clock,
 * the host's frame clock or else the wall clock. Widgets look up their named descendants when they
 * appear or refresh, and the countdowns are then advanced by update(). The sale tile passes its
 * end time to a nested InappTimer and buys only after a confirmation box reports the middle
 * button. Purchase events make the kit control and the sale tile evaluate their offers again.
 */
#include "shop/screens/OfferWidgets.h"

#include <tinyxml.h>

#include "anim/AnimationController.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/TimeFormat.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/Commodity.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/model/InAppManager.h"
#include "shop/screens/InAppWidget.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kModule[] = "OfferWidgets";
constexpr char kStarterKitChild[] = "inappStarterKit";

// The host's frame clock; the wall clock without one.
std::int64_t appClock(const WidgetHost* host) {
    const std::int64_t now = widgetClock(host);
    // A clock value of 0 is taken as "no clock" and replaced by the wall time.
    return now ? now : host::clock().wallSeconds();
}

Label* timeLabelOf(Widget* widget) { return dynamic_cast<Label*>(widget->findChild("time", true)); }

void showTime(Label* label, std::int64_t seconds) {
    if (!label) return;
    label->setText(false, formatTimeSpan(timeLeftFormat(), seconds, label->getTextColor()));
}

bool starterKitOffered(WidgetHost* host) {
    InAppManager* inApps = shopPurchases(host);
    return inApps && inApps->isStarterKitAvailable();
}

// Walks the whole subtree, including what lies below a controller, and stops only controllers that
// are playing.
void stopAnimations(Widget* widget) {
    for (Widget* child : widget->getChildren()) {
        if (!child) continue;
        if (auto* anim = dynamic_cast<AnimationController*>(child); anim && anim->getState() == AnimationController::kPlaying)
            anim->stop();
        stopAnimations(child);
    }
}

}  // namespace

// The widget passed in is not tested itself. A child is tested before its own descendants, and
// those before the next sibling.
Widget* findFirstInAppWidget(Widget* widget) {
    if (!widget) return nullptr;
    for (Widget* child : widget->getChildren()) {
        if (!child) continue;
        if (dynamic_cast<InAppWidget*>(child)) return child;
        if (Widget* found = findFirstInAppWidget(child)) return found;
    }
    return nullptr;
}

// --- InappTimer -------------------------------------------------------------------------------------

InappTimer::InappTimer() : TimerWidget("InappTimer") {}

// The end second itself is already over: with an end of 1000 the timer runs at 999 and not at
// 1000. An end of 0 never runs.
bool InappTimer::isRunning() { return m_endTime != 0 && appClock(host()) < m_endTime; }

// Only shows the widget; the end time is left alone, and a timer that is not running stays as it
// is.
void InappTimer::start() {
    if (isRunning() && !isShown()) setVisible(true);
}

void InappTimer::stop() {
    if (isShown()) setVisible(false);
}

void InappTimer::refreshText() {
    const std::int64_t clock = appClock(host());
    const std::int64_t left = m_endTime > clock ? m_endTime - clock : 0;
    // update() comes here repeatedly while the timer runs, so the text is rebuilt only when the
    // number of seconds changes. An end of 1000 at clock 940 gives 60, and later calls within that
    // second return here.
    if (left == m_shownTime) return;
    m_shownTime = left;
    showTime(m_timeLabel, left);
}

void InappTimer::setEndTime(std::int64_t end) {
    m_endTime = end;
    // A running countdown has at least 1 second left, so 0 differs from it and forces the next
    // refreshText() to write the label, even if the new end leaves the same time as before.
    m_shownTime = 0;
    start();
}

void InappTimer::willAppear() {
    Widget::willAppear();
    // Settles the visibility at once, so an expired timer does not appear until the first update.
    if (isRunning())
        start();
    else
        stop();
    m_timeLabel = timeLabelOf(this);
}

void InappTimer::update(double dtMs) {
    Widget::update(dtMs);
    // Once the end is reached the text is no longer refreshed; the widget is just hidden, and only
    // if it still shows.
    if (isRunning())
        refreshText();
    else if (isShown())
        stop();
}

// --- StarterKitTimer --------------------------------------------------------------------------------

StarterKitTimer::StarterKitTimer() : Widget("StarterKitTimer") {}

void StarterKitTimer::willAppear() {
    Widget::willAppear();
    m_timeLabel = timeLabelOf(this);
    // Starts inactive with the label hidden, so a widget without settings stays that way.
    m_active = false;
    if (m_timeLabel) m_timeLabel->setVisible(false);
    Config* config = widgetSettings();
    if (!config) return;
    // Signed 64-bit arithmetic lets a first run later than the clock come out negative instead of
    // wrapping. With a first run at 1000 and a period of 600, clock 1500 gives 500 and activates
    // the timer, while 1601 gives 601 and does not.
    const std::int64_t since = appClock(host()) - std::int64_t{config->getUInt(cfg::kNotifyFirstRunTime)};
    if (since < 0 || since <= std::int64_t{config->getUInt(cfg::kSocialNetStarterKitTimeout)}) {
        m_active = true;
        if (m_timeLabel) m_timeLabel->setVisible(true);
    }
}

void StarterKitTimer::update(double dtMs) {
    Widget::update(dtMs);
    if (!m_active) return;
    // Asked on each update while active, so a purchase made on screen ends the countdown. Only
    // another willAppear() can activate it again.
    if (!starterKitOffered(host())) {
        m_active = false;
        if (m_timeLabel) m_timeLabel->setVisible(false);
        return;
    }
    Config* config = widgetSettings();
    if (!config) return;
    // A first run at 1000, a period of 600 and a clock of 1500 leave 100 seconds.
    const std::uint32_t left = config->getUInt(cfg::kNotifyFirstRunTime) + config->getUInt(cfg::kSocialNetStarterKitTimeout) -
                               static_cast<std::uint32_t>(appClock(host()));
    showTime(m_timeLabel, left);
}

// --- StarterKitControl ------------------------------------------------------------------------------

StarterKitControl::StarterKitControl() : Widget("ShowStarterKit") {}

StarterKitControl::~StarterKitControl() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void StarterKitControl::willAppear() {
    Widget::willAppear();
    // Refreshing on appearing catches a purchase made while the control was off screen and not
    // subscribed.
    refresh();
    widgetEvents().addListener(kEventInappBuy, this);
}

void StarterKitControl::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

bool StarterKitControl::onEvent(Event* event) {
    if (event && event->name == kEventInappBuy) refresh();
    return false;
}

void StarterKitControl::refresh() {
    Widget* kit = findChild(kStarterKitChild, true);
    if (!kit) return;
    const bool offered = starterKitOffered(host());
    kit->setVisible(offered);
    // Only direct children are switched here, through the condition flag; the kit was found at any
    // depth and has its own visibility set above.
    for (Widget* child : getChildren())
        if (child && child != kit) child->setConditionVisible(!offered);
    sendNamedEvent(widgetEvents(), kEventScrollviewContentChanged, 0, 0);
}

bool StarterKitControl::markBought(Config& config) {
    markStarterKitBought(config);
    return true;
}

// --- SaleInAppWidget --------------------------------------------------------------------------------

SaleInAppWidget::SaleInAppWidget() : Widget("SaleInAppWidget") {}

SaleInAppWidget::~SaleInAppWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void SaleInAppWidget::willAppear() {
    Widget::willAppear();
    // Has to be found before refresh(), because findSale() hands the sale's end to it.
    m_timer = dynamic_cast<InappTimer*>(findChild("timer", true));
    refresh();
    widgetEvents().addListener(kEventInappGiven, this);
}

void SaleInAppWidget::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

void SaleInAppWidget::update(double dtMs) {
    Widget::update(dtMs);
    // The end second still counts here, although the nested timer is already over at that second.
    setConditionVisible(m_endTime >= appClock(host()));
}

bool SaleInAppWidget::onEvent(Event* event) {
    if (event && event->name == kEventInappGiven) refresh();
    return false;
}

// Follows the chain from bonus product id to catalogue entry, offer product under its key and that
// product's bonus. A gap at any step leaves the bonus without a pack, which counts as no sale. On
// success the end time, the timer and the "buy" button's delegate are set together.
bool SaleInAppWidget::findSale() {
    InAppManager* inApps = shopPurchases(host());
    if (inApps) {
        m_productId = inApps->getBonusProduct(true);
        if (!m_productId.empty()) {
            const InAppProduct* entry = inApps->findCatalogueProduct(m_productId);
            const InAppProduct* current = entry ? inApps->findOfferProduct(entry->key) : nullptr;
            const InAppOfferBonus bonus = current ? inApps->getOfferBonus(*current) : InAppOfferBonus{};
            if (bonus.pack) {
                m_endTime = bonus.endTime;
                if (m_timer) m_timer->setEndTime(m_endTime);
                if (auto* buy = dynamic_cast<KButton*>(findChild("buy", true))) buy->setDelegate(this);
                return true;
            }
        }
    }
    // The empty id also disarms buttonClicked().
    m_productId.clear();
    return false;
}

void SaleInAppWidget::refresh() {
    const bool sale = findSale();
    setConditionVisible(sale);
    // update() recomputes the condition flag from m_endTime, which findSale() leaves unchanged
    // when it finds nothing. The plain visibility is what records that there is no sale.
    setVisible(sale);
    if (!sale) stopAnimations(this);
}

void SaleInAppWidget::buttonClicked(KButton* /*button*/) {
    if (m_productId.empty()) return;
    RewardBoxQueue* boxes = hostRewardBoxes(host());
    KMessageBox* box = boxes ? boxes->takeBox(kConfirmLayout) : nullptr;
    if (!box) {
        // Without its box the sale would buy at a single press, unasked: it buys nothing.
        ofLogError(kModule) << "no box " << kConfirmLayout << " to confirm the purchase of " << m_productId
                            << "; nothing bought";
        return;
    }
    // The layout is loaded now so that the tile inside it can be found and named before the box is
    // queued.
    box->loadPendingLayoutFile();
    if (Widget* tile = findFirstInAppWidget(box)) tile->setName(m_productId);
    // Passing this widget as delegate brings the box's showing and closing back to the two methods
    // below.
    boxes->queueBox(*box, this, 0, "", "");
}

void SaleInAppWidget::dialogDidShow(Dialog* dialog, int /*dialogId*/) {
    // The box may show some time after it was queued, and a refresh may have changed the product.
    // Naming the tile again makes it match the id that dialogDidClose() reads.
    if (Widget* tile = findFirstInAppWidget(dialog)) tile->setName(m_productId);
}

void SaleInAppWidget::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    // Any other result, or a dialog that is not a message box, buys nothing.
    if (!isMessageBox(dialog) || messageBoxResult(dialog) != kMessageBoxMiddle) return;
    if (InAppManager* inApps = shopPurchases(host())) inApps->buy(m_productId);
}

// --- RewardCommodity --------------------------------------------------------------------------------

RewardCommodity::RewardCommodity() : Widget("RewardCommodity") {}

RewardCommodity::~RewardCommodity() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void RewardCommodity::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_commodity = xmlAttrString(element, "commodity", "");
    m_event = xmlAttrString(element, "event", "");
    m_quantity = xmlAttrInt(element, "qty", 0);
    // Without "num" the step is 0, and checkReward() then never grants.
    m_step = xmlAttrInt(element, "num", 0);
    // The commodity "mana" with the event "level_up" gives "reward_mana_level_up_count". Changing
    // this pattern would lose the counts players have stored.
    m_settingsKey = "reward_" + m_commodity + "_" + m_event + "_count";
}

void RewardCommodity::willAppear() {
    Widget::willAppear();
    Config* config = widgetSettings();
    // Resumes the stored count, so progress carries over from earlier sessions.
    m_counter = config && !m_settingsKey.empty() ? static_cast<std::int32_t>(config->getUInt(m_settingsKey)) : 0;
    // A stored count that already reaches the step, for instance after "num" was lowered in the
    // layout, is rewarded at once.
    checkReward();
    // This class has no didDisappear() of its own; its destructor is where it unsubscribes.
    if (!m_event.empty()) widgetEvents().addListener(m_event, this);
}

bool RewardCommodity::onEvent(Event* event) {
    if (event && event->name == m_event) {
        ++m_counter;
        checkReward();
    }
    return false;
}

void RewardCommodity::checkReward() {
    // With "num" 3 and "qty" 50, the third event brings the counter to 3, adds 50 and starts again
    // at 0. A counter of 5 still earns a single grant, and the excess is dropped.
    if (m_step != 0 && m_step <= m_counter) {
        CommodityManager* goods = shopCommodities(host());
        if (Commodity* commodity = goods ? goods->getCommodity(m_commodity) : nullptr; commodity && m_quantity != 0)
            commodity->add(m_quantity, false);
        // The count restarts even when the commodity is unknown or the quantity is 0, so such a
        // reward is not kept for later.
        m_counter = 0;
    }
    // Runs whether or not a reward was due, so partial progress is stored after each counted
    // event.
    if (Config* config = widgetSettings(); config && !m_settingsKey.empty()) config->setLong(m_settingsKey, m_counter);
}

void registerOfferWidgetClasses(Factory& registry) {
    registry.registerClass("InappTimer", factoryCreate<InappTimer>);
    registry.registerClass("StarterKitTimer", factoryCreate<StarterKitTimer>);
    registry.registerClass("ShowStarterKit", factoryCreate<StarterKitControl>);
    registry.registerClass("SaleInAppWidget", factoryCreate<SaleInAppWidget>);
    registry.registerClass("RewardCommodity", factoryCreate<RewardCommodity>);
}
