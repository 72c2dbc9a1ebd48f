#pragma once
// The pop-up of the notification log ("Notification"): placed in the game screens, it shows the
// records whose pop-up was never shown, one at a time, each in its children "clicker" (a button
// sending the record's command), "msg" (a label) and "icon" (an image); a missing child is
// skipped. It starts only after "e_notification_can_show" since it appeared, never while a dialog
// is on screen, about to show or queued; a record counts as shown half a second after its pop-up
// appeared. The layout's data plays the pop-up on "show_achi" and sends
// "event_achievement_animation_end" when it is over, which frees the widget for the next record.
// Main thread only.

#include "core/Event.h"
#include "ui/Widget.h"

class Factory;
class KButton;
class KImage;
class Label;
class NotificationInfo;

class NotificationWidget : public Widget, public EventListener {
public:
    static constexpr float kShownAfterSeconds = 0.5f;
    static constexpr const char* kAppearSound = "notification_appear";
    static constexpr const char* kShowEvent = "show_achi";
    static constexpr const char* kCanShowEvent = "e_notification_can_show";

    NotificationWidget() = default;
    explicit NotificationWidget(const std::string& name) : Widget(name) {}
    ~NotificationWidget() override;

    void willAppear() override;
    void didDisappear() override;
    // dtMs: ms since the last frame.
    void update(double dtMs) override;
    // Never consumes.
    bool onEvent(Event* event) override;

    NotificationInfo* current() const { return m_current; }
    bool canShow() const { return m_canShow; }

private:
    void tryShowNext();
    void fill(const NotificationInfo& record);
    void clearDisplay();
    bool dialogsBusy() const;

    NotificationInfo* m_current = nullptr;  // not owned: the notification manager's
    bool m_dialogShown = false;
    bool m_canShow = false;
    bool m_counting = false;
    float m_timer = 0;  // seconds
    std::string m_iconName;  // the icon image held for m_current; "" when none
};

// "Notification".
void registerNotificationWidgetClass(Factory& registry);
