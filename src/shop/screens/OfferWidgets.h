#pragma once
// Small widgets that put offers on screen, made from layouts under their tags:
//   "ShowStarterKit"  StarterKitControl: the child "inappStarterKit" while the starter kit is
//                     offered, the control's other children while it is not;
//   "StarterKitTimer" how long the starter kit is still offered (its label "time");
//   "InappTimer"      a countdown to an end second of the application clock (label "time"),
//                     shown only while it runs; the bank's tiles and the offers set its end;
//   "SaleInAppWidget" the product whose purchase brings a bonus now, its countdown ("timer") and
//                     its "buy" button behind the box "message_box/message_box_confirm_inapp.xml";
//   "RewardCommodity" grants "qty" of "commodity" every "num" occurrences of "event", counted in
//                     the setting "reward_<commodity>_<event>_count".
// Time texts use the "FORMAT_TIME_*_LEFT" keys. Main thread only.

#include <cstdint>
#include <string>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/Factory.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class Config;
class Label;

// A widget that counts down and shows itself while it runs.
class TimerWidget : public Widget {
public:
    explicit TimerWidget(const std::string& name) : Widget(name) {}
    virtual bool isRunning() = 0;
    virtual bool isShown() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void refreshText() = 0;
};

class InappTimer : public TimerWidget {
public:
    InappTimer();

    void willAppear() override;
    void update(double dtMs) override;
    // The end time is set and the application clock is before it.
    bool isRunning() override;
    bool isShown() override { return isVisible(); }
    void start() override;
    void stop() override;
    void refreshText() override;

    // end: application-clock seconds; 0 for none. Restarts the countdown.
    void setEndTime(std::int64_t end);
    std::int64_t getEndTime() const { return m_endTime; }
    std::int64_t getShownTime() const { return m_shownTime; }

private:
    Label* m_timeLabel = nullptr;  // not owned: the descendant "time"
    std::int64_t m_endTime = 0;
    std::int64_t m_shownTime = 0;
};

class StarterKitTimer : public Widget {
public:
    StarterKitTimer();

    // Active while the first run (a time in the future counts) lies within the offer's period.
    void willAppear() override;
    // Hides the label for good once the kit is no longer offered.
    void update(double dtMs) override;
    bool isActive() const { return m_active; }

private:
    Label* m_timeLabel = nullptr;  // not owned: the descendant "time"
    bool m_active = false;
};

class StarterKitControl : public Widget, public EventListener {
public:
    StarterKitControl();
    ~StarterKitControl() override;

    void willAppear() override;
    void didDisappear() override;
    bool onEvent(Event* event) override;
    void refresh();

    // The application's "event_inapp_buy" of "inappStarterKit": the kit counts as bought.
    static bool markBought(Config& config);
};

class SaleInAppWidget : public Widget, public EventListener, public KButtonDelegate, public DialogDelegate {
public:
    static constexpr const char* kConfirmLayout = "message_box/message_box_confirm_inapp.xml";

    SaleInAppWidget();
    ~SaleInAppWidget() override;

    void willAppear() override;
    void didDisappear() override;
    // Condition-visible exactly while the sale's end has not passed.
    void update(double dtMs) override;
    bool onEvent(Event* event) override;
    void buttonClicked(KButton* button) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    void refresh();
    const std::string& productId() const { return m_productId; }
    std::int64_t endTime() const { return m_endTime; }

private:
    bool findSale();

    std::string m_productId;
    InappTimer* m_timer = nullptr;  // not owned: the descendant "timer"
    std::int64_t m_endTime = 0;
};

class RewardCommodity : public Widget, public EventListener {
public:
    RewardCommodity();
    ~RewardCommodity() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    bool onEvent(Event* event) override;
    void checkReward();

    const std::string& settingsKey() const { return m_settingsKey; }
    std::int32_t counter() const { return m_counter; }

private:
    std::string m_commodity;
    std::string m_event;
    std::int32_t m_quantity = 0;
    std::int32_t m_step = 0;
    std::int32_t m_counter = 0;
    std::string m_settingsKey;
};

// The first InAppWidget among the widget's descendants, depth first in child order; null for none.
Widget* findFirstInAppWidget(Widget* widget);

void registerOfferWidgetClasses(Factory& registry);
