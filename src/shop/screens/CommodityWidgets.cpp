/*
 * Draws icons, amounts, counts and remaining times of goods into named child widgets. A bonus pack
 * picks one view of its layout and fills the item widgets inside it; each of these takes a
 * reference to its icon from the image manager and gives it back by name. The count, mana and
 * timer widgets bring themselves up to date on appearing, then follow bus events, and leave the
 * bus both on disappearing and in the destructor. Mana and timer also work per frame. The mana
 * widgets share one blinker, so a blink started through one colours the others too.
 */
#include "shop/screens/CommodityWidgets.h"

#include <limits>

#include <tinyxml.h>

#include "core/Config.h"
#include "core/EventNames.h"
#include "core/Installed.h"
#include "core/SafeFormat.h"
#include "core/TimeFormat.h"
#include "core/XmlUtils.h"
#include "core/Wallet.h"
#include "render/ImageManager.h"
#include "render/ScalingFont.h"
#include "screens/main/StatusBar.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

template <class T>
T* childAs(Widget* parent, const std::string& name, bool recursive) {
    // The cast turns a child of another class into null, so callers need a single test for a
    // missing parent, a missing child and a wrong class.
    return parent ? dynamic_cast<T*>(parent->findChild(name, recursive)) : nullptr;
}

void hideChild(Widget* parent, const std::string& name, bool recursive) {
    if (Widget* child = parent ? parent->findChild(name, recursive) : nullptr) child->setVisible(false);
}

void leaveBus(WidgetHost* host, EventListener* listener) {
    ::widgetEvents(host).removeListenerFromAll(listener);
}

// Fills a CommodityWidget with an item and refreshes it while it has a good.
void fillItem(CommodityWidget* widget, Commodity* commodity, std::uint32_t amount) {
    if (!widget) return;
    widget->setCommodity(commodity);
    widget->setAmount(amount);
    if (commodity) widget->refresh();
}

void fillItem(CommodityWidget* widget, const BonusPackItem& item) { fillItem(widget, item.commodity, item.amount); }

// The mana display of a view: a CommodityWidget "mana" with the good mana, else "+<m>" in the
// label "mana".
void showMana(Widget* view, std::int32_t mana) {
    if (auto* widget = childAs<CommodityWidget>(view, "mana", true)) {
        CommodityManager* goods = shopCommodities(view->host());
        Commodity* commodity = goods ? goods->getCommodity("mana") : nullptr;
        widget->setCommodity(commodity);
        widget->setAmount(static_cast<std::uint32_t>(mana));
        if (commodity) widget->refresh();
        return;
    }
    if (auto* label = childAs<Label>(view, "mana", true)) label->setText(false, "+" + std::to_string(mana));
}

bool isLight(const std::string& name) { return name == "light1" || name == "light2" || name == "light3"; }

}  // namespace

CommodityManager* shopCommodities(const WidgetHost* host) {
    return dynamic_cast<CommodityManager*>(widgetService<ICommodityManager>(host));
}

// --- CommodityWidget ---------------------------------------------------------------------------

CommodityWidget::CommodityWidget() = default;

// Covers a widget that is destroyed while it still holds an icon; releaseIcon() does nothing when
// none is held.
CommodityWidget::~CommodityWidget() { releaseIcon(); }

void CommodityWidget::refresh() {
    if (auto* image = childAs<KImage>(this, "img", true)) {
        // One reference at a time: a second fill lets go of the icon the first one took.
        releaseIcon();
        // Without a commodity the name is empty, which leads to the branch that clears the image.
        const std::string icon = m_commodity ? m_commodity->getInfo().icon : std::string();
        ImageManager* images = Installed<ImageManager>::get();
        if (!icon.empty() && images) {
            image->setImage(images->getImage(icon));
            // The name is kept because the reference is given back by name, and setCommodity() may
            // have put another good in place by then.
            m_heldIcon = icon;
        } else {
            image->setImage(nullptr);
        }
    }
    const bool direct = m_commodity && isLight(m_commodity->getName());
    if (auto* amount = childAs<Label>(this, "amount", !direct)) amount->setText(false, std::to_string(m_amount));
}

void CommodityWidget::releaseIcon() {
    if (m_heldIcon.empty()) return;
    if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_heldIcon);
    // Emptied so that a second call can't give the same reference back twice.
    m_heldIcon.clear();
}

void CommodityWidget::didDisappear() {
    if (m_commodity) {
        if (auto* image = childAs<KImage>(this, "img", true)) {
            releaseIcon();
            image->setImage(nullptr);
        }
    }
    // From here on the widget has to be given a commodity again before refresh() can show an icon.
    m_commodity = nullptr;
    Widget::didDisappear();
}

// --- BonusPackWidget ---------------------------------------------------------------------------

void BonusPackWidget::setBonusPack(Widget* widget, const BonusPack* pack, bool hideWhenEmpty) {
    if (!widget) return;
    Widget* small = widget->findChild("small", true);
    Widget* big = widget->findChild("big", true);
    if (!pack || pack->items.empty()) {
        if (hideWhenEmpty) {
            widget->setVisible(false);
            return;
        }
        if (small) {
            hideChild(small, "mana", false);
            hideChild(small, "bonus", false);
            small->setVisible(true);
        }
        if (big) big->setVisible(false);
        return;
    }
    widget->setVisible(true);
    // Both views are hidden first because the same widget can be filled again with a pack of
    // another size, which uses the other view.
    if (small) small->setVisible(false);
    if (big) big->setVisible(false);
    const bool one = pack->items.size() == 1;
    // A layout without the fitting view falls back to the widget itself. For example, two items
    // and no "big" make the code look for "bonus1" and "bonus2" among the widget's own children.
    Widget* view = one ? (small ? small : widget) : (big ? big : widget);
    view->setVisible(true);

    // A pack's own text replaces the amounts: it goes into the label "mana", and no item widget is
    // filled.
    if (!pack->text.empty()) {
        hideChild(view, "bonus", false);
        if (auto* label = childAs<Label>(view, "mana", true)) {
            label->setText(false, pack->text);
            if (one) label->setVisible(true);
        }
        return;
    }
    // The signed cast turns an amount with all 32 bits set into -1, which the single-item view
    // shows as "?" instead of a number.
    const auto mana = static_cast<std::int32_t>(pack->getItemAmount("mana"));
    if (one) {
        if (mana > 0) {
            hideChild(view, "bonus", false);
            showMana(view, mana);
        } else if (mana == -1) {
            hideChild(view, "bonus", false);
            if (auto* label = childAs<Label>(view, "mana", true)) label->setText(false, "?");
        } else {
            hideChild(view, "mana", false);
            fillItem(childAs<CommodityWidget>(view, "bonus", true), pack->items[0]);
        }
        return;
    }
    // At most two entries are drawn, however many items the pack has.
    if (mana > 0) {
        hideChild(view, "bonus1", false);
        showMana(view, mana);
        // Counts on the mana being items[0], so that items[1] is the other good.
        fillItem(childAs<CommodityWidget>(view, "bonus2", true), pack->items[1]);
    } else {
        hideChild(view, "mana", false);
        fillItem(childAs<CommodityWidget>(view, "bonus1", true), pack->items[0]);
        fillItem(childAs<CommodityWidget>(view, "bonus2", true), pack->items[1]);
    }
}

void BonusPackWidget::setDoubleMana(Widget* widget, bool visible, std::int32_t extra) {
    if (!widget) return;
    widget->setVisible(visible);
    hideChild(widget, "small", true);
    hideChild(widget, "big", true);
    if (Widget* box = widget->findChild("x2box", true)) box->setVisible(true);
    if (auto* label = childAs<Label>(widget, "x2mana", true)) label->setText(false, "+" + std::to_string(extra));
}

// --- CommodityQuantity -------------------------------------------------------------------------

CommodityQuantity::CommodityQuantity() = default;
// Leaves the bus once more for a widget destroyed without didDisappear(), so that the bus keeps no
// pointer to it.
CommodityQuantity::~CommodityQuantity() { leaveBus(host(), this); }

void CommodityQuantity::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    const std::string name = xmlAttrString(element, "commodity", "");
    // The good is looked up once, at load. Without the attribute, or without goods to ask, no good
    // is set here and refresh() returns early.
    if (!name.empty()) {
        CommodityManager* goods = shopCommodities(host());
        m_commodity = goods ? goods->getCommodity(name) : nullptr;
    }
    m_valueLabel = childAs<Label>(this, "value", true);
}

void CommodityQuantity::willAppear() {
    Widget::willAppear();
    // Drawn on each appearance because count changes are not heard while the widget is hidden.
    refresh();
    widgetEvents().addListener(kCommodityCgfChanged, this);
}

void CommodityQuantity::didDisappear() {
    leaveBus(host(), this);
    Widget::didDisappear();
}

bool CommodityQuantity::onEvent(Event* event) {
    if (event && event->name == kCommodityCgfChanged) refresh();
    return false;
}

void CommodityQuantity::refresh() {
    if (!m_commodity || !m_valueLabel) return;
    m_valueLabel->setText(false, safeFormat("%d", {static_cast<std::int32_t>(m_commodity->getCount())}));
}

// --- ManaWidget --------------------------------------------------------------------------------

ManaWidget::ManaWidget() {
    CommodityManager* goods = shopCommodities(host());
    m_commodity = goods ? goods->getCommodity("mana") : nullptr;
}

ManaWidget::~ManaWidget() { leaveBus(host(), this); }

// Created at the first call and then kept, so the mana widgets all read the same blink state.
ColorBlinker& ManaWidget::sharedBlinker() {
    static ColorBlinker blinker;
    return blinker;
}

void ManaWidget::willAppear() {
    Widget::willAppear();
    appear();
}

void ManaWidget::appear() {
    // A widget made before the goods were loaded finds its mana now.
    if (!m_commodity)
        if (CommodityManager* goods = shopCommodities(host())) m_commodity = goods->getCommodity("mana");
    // The blinker is shared, so the widget that appeared last sets the colour for the others too,
    // until a "blink_mana" starts a blink with the colour of the widget that receives it.
    if (findChild("value", true)) sharedBlinker().blinkColor = getColorProperty("flash_color");
    refresh();
    EventManager& bus = widgetEvents();
    bus.addListener("blink_mana", this);
    bus.addListener(kCommodityCgfChanged, this);
    bus.addListener("update_mana_widget", this);
}

void ManaWidget::didDisappear() {
    leaveBus(host(), this);
    Widget::didDisappear();
}

void ManaWidget::update(double dtMs) {
    Widget::update(dtMs);
    ColorBlinker& blink = sharedBlinker();
    blink.elapsedMs += dtMs;
    // The colour depends on elapsed time only during a blink; otherwise the events are enough to
    // keep the number current, and no redraw per frame is needed.
    if (blink.active) refresh();
}

bool ManaWidget::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kCommodityCgfChanged) {
        refresh();
    } else if (event->name == "blink_mana") {
        sharedBlinker().start(getColorProperty("flash_color"), kBlinkPulses, kBlinkMs);
        refresh();
    } else if (event->name == "update_mana_widget") {
        appear();
    }
    return false;
}

void ManaWidget::refresh() {
    if (!m_commodity) return;
    // Stored before the label is looked up, so getShownCount() is right even in a layout without
    // "value".
    m_shownCount = static_cast<std::int32_t>(m_commodity->getCount());
    auto* label = childAs<Label>(this, "value", true);
    if (!label) return;
    label->setNoFormat(true);
    const ofRectangle frame = label->getRect();
    const std::uint32_t colour = sharedBlinker().current(label->getTextColor());
    // %08x writes the colour as eight hex digits with leading zeros kept, for example 00ff0000.
    label->setText(false, safeFormat("{{color=%08x}}%d{{/color}}", {colour, m_shownCount}));

    // The font measures in design units already (the scaler's factor is applied inside).
    Config* config = widgetSettings();
    // Affects only the width used for placing the images: when the setting and the wallet both say
    // unlimited, the icon and glow are placed for a three-digit text, whatever the count is.
    const bool unlimited =
        config && config->getBool("mana_unlimited_enable") && Wallet::unlimitedMana(config);
    const std::string measured = unlimited ? std::string("666") : safeFormat("%d", {m_shownCount});
    const ScalingFont* font = label->getFont();
    const int width = font ? static_cast<int>(font->stringWidth(measured)) : 0;

    if (auto* icon = childAs<KImage>(this, "icon", true)) {
        const ofRectangle box = icon->getRect();
        // Only the low four bits are compared. With a frame at x 100 and 200 wide, a number 60
        // wide and an icon 30 wide, value 1 puts the icon at 100 - 30 = 70, left of the frame, and
        // value 3 at 100 + 200 - 60 - 30 = 210, just left of a number that ends at the right edge.
        // Other values leave the icon where it is.
        const std::uint32_t align = label->getAlign() & 0xF;
        if (align == 1) icon->setPosition(frame.x - box.width, box.y);
        else if (align == 3) icon->setPosition(frame.x + frame.width - width - box.width, box.y);
    }
    if (auto* glow = childAs<KImage>(this, "glow", true)) {
        const ofRectangle box = glow->getRect();
        // The middle of a number that ends at the frame's right edge: with the frame at 100, 200
        // wide, and a number 60 wide it is 270, so a glow 40 wide starts at 250. The alignment is
        // not looked at here.
        const int centre = static_cast<int>(frame.x + frame.width - width / 2);
        glow->setPosition(centre - box.width * 0.5f, box.y);
    }
}

// --- FrameItemTimer ----------------------------------------------------------------------------

FrameItemTimer::FrameItemTimer() = default;
FrameItemTimer::~FrameItemTimer() { leaveBus(host(), this); }

void FrameItemTimer::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_commodityName = xmlAttrString(element, "commodity", "");
    m_eventName = xmlAttrString(element, "event", "");
}

void FrameItemTimer::willAppear() {
    Widget::willAppear();
    CommodityManager* goods = shopCommodities(host());
    // A good that exists but is no CommodityFrame also gives null, and the timer then stays
    // inactive.
    m_frame = goods && !m_commodityName.empty() ? dynamic_cast<CommodityFrame*>(goods->getCommodity(m_commodityName))
                                                : nullptr;
    m_timeLabel = childAs<Label>(this, "time", true);
    // Hides the label first, because checkActive() returns without touching it when there is no
    // frame.
    setActive(false);
    checkActive();
    if (!m_eventName.empty()) widgetEvents().addListener(m_eventName, this);
}

void FrameItemTimer::didDisappear() {
    leaveBus(host(), this);
    Widget::didDisappear();
}

void FrameItemTimer::setActive(bool active) {
    m_active = active;
    if (m_timeLabel) m_timeLabel->setVisible(active);
}

void FrameItemTimer::checkActive() {
    if (!m_frame) return;
    const CommodityAvailability state = m_frame->getAvailability(nullptr, nullptr);
    // Both states count as a running right; any other one hides the label.
    setActive(state == kCommodityOwned || state == kCommodityNothingToBuy);
}

void FrameItemTimer::update(double dtMs) {
    Widget::update(dtMs);
    if (m_active) tick();
}

void FrameItemTimer::tick() {
    if (!m_frame) {
        setActive(false);
        return;
    }
    // The clock is cut to 32 unsigned bits, then widened to 64 for the comparison with the end
    // time, so it can't turn negative there.
    const auto now = static_cast<std::uint32_t>(widgetClock());
    const std::int64_t end = m_frame->getEndTime();
    // Has to be tested first: the largest value also passes now < end and would be formatted as an
    // enormous span.
    if (end == std::numeric_limits<std::int64_t>::max()) {
        // A right owned for good: no time is left to count.
        if (m_timeLabel) m_timeLabel->setText(true, kEndlessText);
    } else if (now < end) {
        // With an end of 1000 and now 940 the span is 60; at now 1000 nothing is left and the
        // timer switches off.
        if (m_timeLabel)
            m_timeLabel->setText(false,
                                 formatTimeSpan(standardTimeFormat(), end - now, m_timeLabel->getTextColor()));
    } else {
        // Once off, the frame is not asked again per frame; the named event or the next appearance
        // has to call checkActive().
        setActive(false);
    }
}

bool FrameItemTimer::onEvent(Event* event) {
    // The parameter is compared as the address of the Commodity base, which may differ from the
    // CommodityFrame address, so the cast has to match the pointer type the event is sent with.
    if (event && m_frame && event->name == m_eventName &&
        event->param1 == toEventParam(static_cast<const Commodity*>(m_frame)))
        checkActive();
    return false;
}

void registerCommodityWidgetClasses(Factory& registry) {
    // A widget class added here needs its own row, or this function doesn't register it.
    static const FactoryRow rows[] = {
        {"CommodityWidget", &factoryCreate<CommodityWidget>},
        {"BonusPackWidget", &factoryCreate<BonusPackWidget>},
        {"CommodityQuantity", &factoryCreate<CommodityQuantity>},
        {"ManaWidget", &factoryCreate<ManaWidget>},
        {"FrameItemTimer", &factoryCreate<FrameItemTimer>},
    };
    runFactoryRows(rows, registry);
}
