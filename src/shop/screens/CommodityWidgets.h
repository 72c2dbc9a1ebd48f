#pragma once
// The widgets that show goods and bonus packs on the game screens and in the shop, made from layout
// files under their class names ("CommodityWidget", "BonusPackWidget", "CommodityQuantity",
// "ManaWidget", "FrameItemTimer"). They find their parts as named children (a missing child, or
// one of another class, makes what needs it do nothing), read the goods through the application's
// CommodityManager at the moment of use and never change a count. The listeners hear the bus from
// willAppear to didDisappear and never consume an event. Main thread only.

#include <cstdint>
#include <string>

#include "core/Event.h"
#include "core/Factory.h"
#include "ui/Widget.h"

class BonusPack;
class Commodity;
class CommodityFrame;
class CommodityManager;
class KImage;
class Label;
class WidgetHost;
struct ColorBlinker;

// The goods the host offers (WidgetHost::service<ICommodityManager>) as the shop's own manager;
// null without a host, without goods, or for another kind.
CommodityManager* shopCommodities(const WidgetHost* host);

// One good's icon ("img", any depth) and an amount ("amount"; a direct child for the lights, any
// depth for the rest), filled by BonusPackWidget.
class CommodityWidget : public Widget {
public:
    CommodityWidget();
    ~CommodityWidget() override;

    // commodity: not owned, may be null; held until the widget disappears.
    void setCommodity(Commodity* commodity) { m_commodity = commodity; }
    void setAmount(std::uint32_t amount) { m_amount = amount; }
    Commodity* getCommodity() const { return m_commodity; }
    std::uint32_t getAmount() const { return m_amount; }

    // Shows the current commodity's icon (none for an empty icon name) and the amount in decimal.
    void refresh();
    // Lets go of the icon's image-manager reference and forgets the commodity.
    void didDisappear() override;

private:
    void releaseIcon();

    Commodity* m_commodity = nullptr;  // not owned
    std::uint32_t m_amount = 0;
    std::string m_heldIcon;  // the icon whose image-manager reference this widget holds; empty: none
};

// A bonus pack's contents: the view "small" for one item, "big" for two or more, "x2box" for the
// extra mana of a double-mana offer. No state of its own: the operations take the widget.
class BonusPackWidget : public Widget {
public:
    // pack may be null. hideWhenEmpty: the widget hides itself for no pack or an empty one;
    // otherwise it shows an empty "small" view and keeps its own visibility.
    static void setBonusPack(Widget* widget, const BonusPack* pack, bool hideWhenEmpty);
    // "x2box" with "+<extra>" in its label "x2mana"; the pack views are hidden.
    static void setDoubleMana(Widget* widget, bool visible, std::int32_t extra);
};

// The count of one named good ("commodity") in its label "value", refreshed on
// "commodity_cgf_changed".
class CommodityQuantity : public Widget, public EventListener {
public:
    CommodityQuantity();
    ~CommodityQuantity() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    bool onEvent(Event* event) override;
    void refresh();

private:
    Commodity* m_commodity = nullptr;  // not owned
    Label* m_valueLabel = nullptr;     // not owned: the child "value"
};

// The player's mana in its label "value", drawn in the shared blinker's colour, with the images
// "icon" and "glow" placed beside the number. "blink_mana" starts the shared blinker (kBlinkPulses
// over kBlinkMs, in the widget's "flash_color" property, opaque red by default) and refreshes.
class ManaWidget : public Widget, public EventListener {
public:
    static constexpr double kBlinkMs = 1500;
    static constexpr std::int32_t kBlinkPulses = 3;

    ManaWidget();
    ~ManaWidget() override;

    // One for every ManaWidget; lives for the whole run.
    static ColorBlinker& sharedBlinker();

    void willAppear() override;
    void didDisappear() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    bool onEvent(Event* event) override;
    void refresh();

    std::int32_t getShownCount() const { return m_shownCount; }

private:
    void appear();

    Commodity* m_commodity = nullptr;  // not owned: "mana"
    std::int32_t m_shownCount = 0;
};

// The time left on a timed good ("commodity": a frame or luck) in its label "time", shown only
// while the good is active; "event" names the event (first parameter the good) that makes it look
// again.
class FrameItemTimer : public Widget, public EventListener {
public:
    // What the label shows for a right owned for good (an end time of the largest value).
    static constexpr const char* kEndlessText = "FRAME_ENDLESS";
    FrameItemTimer();
    ~FrameItemTimer() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    bool onEvent(Event* event) override;

    void checkActive();
    void tick();
    bool isActive() const { return m_active; }

private:
    void setActive(bool active);

    std::string m_commodityName;
    std::string m_eventName;
    CommodityFrame* m_frame = nullptr;  // not owned
    Label* m_timeLabel = nullptr;       // not owned: the child "time"
    bool m_active = false;
};

// The five classes, once per registry.
void registerCommodityWidgetClasses(Factory& registry = Factory::instance());
