/*
 * While shown, the shop listens for three events and in each frame rewrites the mana count,
 * advances the queued flights, then updates the layout and the game flow. An item animation event
 * names a good, whose icon is flown to its status-bar counter by one chain of effectors; the
 * chain's last steps send the events that tell of the arrival. A good that can't fly gets the
 * power event at once instead. Both classes here add their listeners on appearing and drop them on
 * disappearing, and again in the destructor. The second class picks one child by a setting and
 * picks again when the pentagram is bought.
 */
#include "shop/screens/LayoutShop.h"

#include <memory>

#include "GameFlow/GameFlow.h"
#include "anim/ActionKinds.h"
#include "anim/WidgetEffectors.h"
#include "anim/base/EffectorGroup.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "game/Pentagram.h"
#include "render/ScalingFont.h"
#include "shop/model/Commodity.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/screens/PriceTag.h"
#include "shop/screens/ShopItem.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

constexpr const char* kEventShopDiscount = "e_shop_discount";
constexpr const char* kPlayWahAnim = "play_wah_anim";

// These three goods share one counter, the pentagram button, and only their flights end with the
// power event.
bool isLight(const std::string& name) { return name == "light1" || name == "light2" || name == "light3"; }

// The product id of an "event_inapp_buy"; empty when it carries none.
std::string boughtProduct(Event* event) {
    // Without a document or a root the id is empty, which the callers treat like any product other
    // than the pentagram.
    JsonDocument* document = eventDocument(event);
    return document && document->root() ? document->rootNode().child("id").getString() : std::string();
}

std::unique_ptr<ActionSendEvent> sendOnArrival(const char* name) {
    auto action = std::make_unique<ActionSendEvent>();
    action->eventName = name;
    return action;
}

}  // namespace

LayoutShop::LayoutShop() = default;

LayoutShop::~LayoutShop() {
    // The event manager may be gone before the last widget dies, so its existence is asked first.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void LayoutShop::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Layout::loadFromXml(filePath, element);
    constexpr const char* kGlowTutorial = "GlowTutorialTwoAHalf";
    Device* device = widgetDevice();
    // This runs after the base has built the children, so a tutorial that the layout file already
    // brings is found and not added twice.
    if (!device || device->getShortGameID() != "zs" || findChild(kGlowTutorial, false)) return;
    if (std::unique_ptr<Widget> tutorial = Factory::create<Widget>(kGlowTutorial)) {
        tutorial->setName(kGlowTutorial);
        addOwnedChild(std::move(tutorial), 2000, true);
    }
}

void LayoutShop::willAppear() {
    Layout::willAppear();
    // Both pointers are looked up anew at each appearing and stay null when the layout lacks the
    // child; their users check for that.
    m_manaTag = dynamic_cast<PriceTag*>(findChild("mana_amount_tag", true));
    m_manaLabel = dynamic_cast<Label*>(findChild("mana_amount_label", true));
    // The count reads on as the label's own words, in their colour.
    if (m_manaTag && m_manaLabel && m_manaTag->getLabel()) m_manaTag->getLabel()->setColor(m_manaLabel->getTextColor());
    Config* config = widgetSettings();
    // An emptied list of discounts lets the next one be announced again.
    if (config && config->getString(cfg::kPriceShopDiscounts).empty())
        config->setBool(cfg::kPriceShopDiscountsAnnounced, false);
    EventManager& bus = widgetEvents();
    bus.addListener(kEventShopDiscount, this);
    bus.addListener(kEventInappBuy, this);
    bus.addListener(kEventShopItemAnim, this);
    placeManaTag();
}

void LayoutShop::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Layout::didDisappear();
}

void LayoutShop::arrangeChildren() {
    Layout::arrangeChildren();
    // The tag's place is computed from the label's rectangle, so the base must have arranged the
    // label first.
    placeManaTag();
}

void LayoutShop::placeManaTag() {
    if (!m_manaTag || !m_manaLabel) return;
    const ofRectangle label = m_manaLabel->getRect();
    // A translated label holds a key, not the words on screen, so the localized text is what has
    // to be measured.
    const std::string text =
        m_manaLabel->isTranslated() ? localizeOrKey(m_manaLabel->getText()) : m_manaLabel->getText();
    const ScalingFont* font = m_manaLabel->getFont();
    const float textWidth = font ? font->stringWidth(text) : 0;
    // The text is centred in the label, so its right end is the label's middle plus half the text.
    // A label at x 100, 200 wide, with 80 units of text ends at 100 + 280 / 2 = 240, and the tag
    // stands at 245. Without a font the width counts as 0. The tag's y is kept.
    m_manaTag->setPosition(label.x + (label.width + textWidth) / 2 + kTagGap, m_manaTag->getRect().y);
}

void LayoutShop::update(double dtMs) {
    if (m_manaTag) {
        // The count is read afresh in each frame, so a change of mana needs no event to show up
        // here.
        CommodityManager* goods = shopCommodities(host());
        if (Commodity* mana = goods ? goods->getCommodity("mana") : nullptr)
            m_manaTag->setText(false, std::to_string(mana->getCount()));
    }
    m_flights.update(dtMs);
    Layout::update(dtMs);
    if (GameFlow* flow = widgetGameFlow()) flow->update(dtMs);
}

bool LayoutShop::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventInappBuy) {
        if (boughtProduct(event) != "inapp_pentagram")
            if (Config* config = widgetSettings()) config->setBool(cfg::kInappMade, true);
    } else if (event->name == kEventShopItemAnim) {
        const std::string* name = eventRecord<std::string>(event);
        // Without a flight no chain would report the arrival, so the power event goes out here; a
        // light that does fly sends it at the end of its chain.
        if (!name || !flyToStatusBar(*name)) sendNamedEvent(widgetEvents(), kPentagramPowerChanged, 0, 0);
    } else if (event->name == kEventShopDiscount) {
        Config* config = widgetSettings();
        if (config && !config->getBool(cfg::kPriceShopDiscountsAnnounced)) {
            if (WidgetHost* ui = host())
                ui->showMessageBox(nullptr, 0, "SHOP_DISCOUNTS_ANNOUNCE_MSG", "DISMISS", "");
            // The mark is kept in the settings, so further discount events stay silent until
            // willAppear finds the list of discounts empty and clears it.
            config->setBool(cfg::kPriceShopDiscountsAnnounced, true);
        }
    }
    return false;
}

namespace {

// The first shop item of the name below the widget: the status bar's counters carry the same
// names ("gray", "dotted" ...) and may come first in the tree.
Widget* findShopItem(Widget& root, const std::string& name) {
    // Depth first, parents before their children. A widget that has the name but isn't a ShopItem
    // doesn't end the search; its own children are still looked through.
    for (Widget* child : root.getChildren()) {
        if (!child) continue;
        if (child->getName() == name && dynamic_cast<ShopItem*>(child)) return child;
        if (Widget* found = findShopItem(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Every check comes before the first effector is queued, so a false result leaves the chain
// untouched. The steps queued are the flight, the fade-out, the resizing and the move home, then
// the arrival events.
bool LayoutShop::flyToStatusBar(const std::string& itemName) {
    Widget* item = findShopItem(*this, itemName);
    auto* icon = item ? dynamic_cast<KImage*>(item->findChild("anim_icon", true)) : nullptr;
    Widget* statusBar = findChild("status_bar", true);
    if (!icon || !statusBar) return false;
    const bool light = isLight(itemName);
    // A good outside this list has no counter and ends the call with false. The pointer may refer
    // to itemName's own characters, so it must not be kept beyond this call.
    const char* targetName = light ? "pentagram_btn"
                             : itemName == "gray" || itemName == "dotted" || itemName == "disable_repetitions"
                                 ? itemName.c_str()
                                 : nullptr;
    Widget* target = targetName ? statusBar->findChild(targetName, true) : nullptr;
    if (!target) return false;
    const float bend = itemName == "gray" || itemName == "dotted" ? 0.0f : 1.0f;

    const ofPoint start = icon->getPosition();
    const ofPoint end = Widget::convertPointTo(start, target, icon);  // the target in the icon's parent
    const float iconWidth = icon->getBounds().width;
    const float targetWidth = target->getBounds().width;
    // An icon 100 wide and a counter 50 wide give 0.5; an icon without width keeps its size
    // instead of dividing by zero.
    const float grow = iconWidth > 0 ? targetWidth / iconWidth : 1.0f;

    auto flight = std::make_unique<EffectorGroup>();
    auto scale = std::make_unique<EffectorWidgetScale>();
    scale->setTarget(icon);
    scale->from = 1.0f;
    scale->to = grow;
    scale->setDuration(kFlightMs);
    flight->add(scale.release(), true);
    flight->add(new EffectorWidgetAlpha(icon, 0, 0.5f, 1.0f, 0.7f), true);
    auto path = std::make_unique<EffectorWidgetSplineMove>();
    path->setTarget(icon);
    path->setDuration(kFlightMs);
    // The middle point sits at half height, beside the end. From (100, 600) to (400, 200) it is
    // (500, 400); for "gray" and "dotted", whose bend is 0, it is (400, 400).
    path->points = {start, ofPoint(end.x + kBend * bend, (end.y + start.y) / 2, 0), end};
    flight->add(path.release(), true);
    m_flights.add(flight.release());

    // Takes up the 0.7 that the flight's own fade was given last and goes on to 0, so that the
    // steps bringing the icon home pass unseen.
    m_flights.add(new EffectorWidgetAlpha(icon, 0, 0.1f, 0.7f, 0.0f));
    auto shrink = std::make_unique<EffectorWidgetScale>();
    shrink->setTarget(icon);
    shrink->from = 1.0f;
    // The reciprocal of the flight's factor: the 100 wide icon that went to 0.5 for a counter of
    // 50 gets 2 here.
    shrink->to = targetWidth > 0 ? iconWidth / targetWidth : 1.0f;
    m_flights.add(shrink.release());
    auto back = std::make_unique<EffectorWidgetMove>();
    back->setTarget(icon);
    back->mode = "t";
    // The icon is the shop item's own widget, not a copy, so it has to return to where it started.
    back->to = start;
    m_flights.add(back.release());
    // Queued behind the move home, so the splash starts only once the icon is back in its place.
    m_flights.add(sendOnArrival(kPlayWahAnim).release());
    if (light) m_flights.add(sendOnArrival(kPentagramPowerChanged).release());

    // The splash stands centred on the counter (on the light's whole group for the lights).
    if (Widget* wah = statusBar->findChild("wah", true)) {
        Widget* reference = light && target->getParent() ? target->getParent() : target;
        // A position counts in the parent's coordinates, so the reference's origin is converted
        // into those of the splash's parent. With a reference 200 wide and a splash 80 wide, the
        // splash starts 60 to the right of that origin.
        const ofPoint origin = Widget::convertPointTo(ofPoint(), reference, wah->getParent());
        const ofRectangle area = reference->getBounds();
        const ofRectangle splash = wah->getBounds();
        wah->setPosition(origin.x + (area.width - splash.width) / 2, origin.y + (area.height - splash.height) / 2);
    }
    return true;
}

bool LayoutShop::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "back") {
        if (WidgetHost* ui = host()) ui->switchLayout("back", "");
        return true;
    }
    return Layout::handleCommand(name, params);
}

// --- AdditionalControll ------------------------------------------------------------------------

AdditionalControll::AdditionalControll() = default;

AdditionalControll::~AdditionalControll() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void AdditionalControll::willAppear() {
    Widget::willAppear();
    // False, because no purchase is being reported now; a pentagram bought earlier is recognized
    // by the light type in refresh.
    refresh(false);
    widgetEvents().addListener(kEventInappBuy, this);
}

void AdditionalControll::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::didDisappear();
}

bool AdditionalControll::onEvent(Event* event) {
    // The pentagram is the one product that can change the choice, so other purchases cause no
    // refresh.
    if (event && event->name == kEventInappBuy && boughtProduct(event) == "inapp_pentagram") refresh(true);
    return false;
}

void AdditionalControll::refresh(bool pentagramBought) {
    // All three are hidden first, so a changed choice never leaves the former child on screen
    // beside the new one.
    for (const char* name : {"add_pentagram_rm", "add_bonuspack_rm", "add_bonuspack"})
        if (Widget* child = findChild(name, false)) child->setVisible(false);
    Config* config = widgetSettings();
    std::string name = config ? config->getString(cfg::kSocialNetAdditionalCommodity) : std::string();
    // An offer for a pentagram the player already has is replaced by the bonus pack. The argument
    // covers the moment of purchase, without relying on the light type having changed by then.
    if (name == "add_pentagram_rm" && (pentagramBought || Pentagram::getLightType() == 3)) name = "add_bonuspack_rm";
    if (Widget* shown = findChild(name, false)) shown->setVisible(true);
    // Showing or hiding a child can change the height of the content, so the event is sent after
    // the visibility is settled.
    sendNamedEvent(widgetEvents(), kEventScrollviewContentChanged, 0, 0);
}

void registerShopLayoutClasses(Factory& registry) {
    static const FactoryRow rows[] = {
        {"LayoutShop", &factoryCreate<LayoutShop>},
        {"AdditionalControll", &factoryCreate<AdditionalControll>},
    };
    runFactoryRows(rows, registry);
}
