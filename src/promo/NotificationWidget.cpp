/*
 * Shows one unshown log record at a time as a pop-up, driven by update(). tryShowNext() borrows
 * the oldest waiting record from the log, fills the child widgets, starts the timer and sends the
 * event that plays the animation. When the timer runs out the record is marked shown, but
 * m_current stays set and blocks the next one until the animation's end event clears it. Events
 * only change state here; the next pop-up starts in a later update().
 */
#include "promo/NotificationWidget.h"

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/Factory.h"
#include "core/INotificationManager.h"
#include "core/Installed.h"
#include "game/NotificationInfo.h"
#include "render/ImageManager.h"
#include "ui/DialogManager.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

// The notification log the host offers; null without one.
INotificationManager* notificationLog(WidgetHost* host) { return widgetService<INotificationManager>(host); }

// The settings' sound switch; on while there are no settings.
bool soundOn(WidgetHost* host) {
    Config* config = ::widgetSettings(host);
    // An empty setting counts as on, so getBool is asked only when there is a value.
    return !config || config->getString(cfg::kOptionsSound).empty() || config->getBool(cfg::kOptionsSound);
}

}  // namespace

NotificationWidget::~NotificationWidget() {
    // Asks whether the bus exists first, as the widget may be destroyed after it.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void NotificationWidget::willAppear() {
    Widget::willAppear();
    EventManager& bus = widgetEvents();
    for (const char* name : {kEventAchievementAnimationEnd, kCanShowEvent, kEDialogShow, kEDialogHide})
        bus.addListener(name, this);
    m_timer = 0;
    m_counting = false;
    m_canShow = false;
}

void NotificationWidget::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    clearDisplay();
    m_timer = 0;
    // The record belongs to the log, which may replace its list while this widget is off screen.
    m_current = nullptr;
    m_counting = false;
    Widget::didDisappear();
}

bool NotificationWidget::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventAchievementAnimationEnd) {
        clearDisplay();
        m_current = nullptr;
    } else if (event->name == kEDialogShow) {
        m_dialogShown = true;
    } else if (event->name == kEDialogHide) {
        m_dialogShown = false;
    } else if (event->name == kCanShowEvent) {
        m_canShow = true;
    }
    return false;
}

void NotificationWidget::update(double dtMs) {
    Widget::update(dtMs);
    // At 16 ms a frame the 0.5 s fall to 0.004 after 31 updates and below zero on the 32nd, which
    // marks the record.
    if (m_timer > 0) m_timer -= static_cast<float>(dtMs / 1000.0);
    if (m_counting && m_timer <= 0) {
        // Null when the animation ended before the time was up; then nothing is marked.
        if (m_current)
            if (INotificationManager* log = notificationLog(host())) log->markShown(m_current);
        m_counting = false;
    }
    if (m_canShow) tryShowNext();
}

bool NotificationWidget::dialogsBusy() const {
    WidgetHost* host = this->host();
    DialogManager* dialogs = host ? host->getDialogManager() : nullptr;
    // A closing or queued dialog counts too, so no pop-up slips in between two dialogs.
    return dialogs && (dialogs->currentDialog() || dialogs->closingDialog() || dialogs->waitingCount() > 0);
}

void NotificationWidget::tryShowNext() {
    if (m_current || m_dialogShown || dialogsBusy()) return;
    INotificationManager* log = notificationLog(host());
    m_current = log ? log->getFirstUnshown() : nullptr;
    if (!m_current) return;
    m_timer = kShownAfterSeconds;
    m_counting = true;
    // Filled before the event goes out, so the animation starts with this record's content.
    fill(*m_current);
    const std::vector<std::string> play{"play"};
    sendTextListEvent(widgetEvents(), kShowEvent, toEventParam(static_cast<Widget*>(this)), play);
    if (soundOn(host()))
        if (WidgetHost* ui = host()) ui->playSound(kAppearSound);
}

void NotificationWidget::fill(const NotificationInfo& record) {
    if (auto* clicker = dynamic_cast<KButton*>(findChild("clicker", true))) {
        // The button is reused: without this a click would also run the previous record's command.
        clicker->getCommands().clear();
        if (!record.getClickCommand().empty())
            clicker->addCommand(record.getClickCommand(), record.getClickParam(), record.getClickHandler());
    }
    auto* msg = dynamic_cast<Label*>(findChild("msg", true));
    if (msg) msg->setText(false, record.toString());
    auto* icon = dynamic_cast<KImage*>(findChild("icon", true));
    if (icon) {
        // Gives back the previous record's image before another is taken. m_iconName is set only
        // when getImage succeeded, which keeps one release for each image obtained.
        clearDisplay();
        ImageManager* images = Installed<ImageManager>::get();
        ScalingImage* image = nullptr;
        if (!record.getIcon().empty() && images) {
            image = images->getImage(record.getIcon());
            if (image) m_iconName = record.getIcon();
        }
        icon->setImage(image);
        icon->setVisible(image != nullptr);
    }
    if (!msg) return;
    // Without an icon the message starts where the icon would (the panel's left padding), its
    // right edge kept, so no gap opens before the text; with one it keeps its own place.
    ofRectangle place = msg->getXmlRect();
    // The x values compare only under the same parent. With the icon at 10 and the message at 60,
    // 200 wide, the message moves to 10 and becomes 250 wide, its right edge still at 260.
    // Starting from the layout's rectangle keeps the widening from adding up over several records.
    if (icon && !icon->isVisible() && icon->getParent() == msg->getParent()) {
        const float iconX = icon->getXmlRect().x;
        if (iconX < place.x) {
            place.width += place.x - iconX;
            place.x = iconX;
        }
    }
    msg->setRect(place);
}

void NotificationWidget::clearDisplay() {
    auto* icon = dynamic_cast<KImage*>(findChild("icon", true));
    if (icon) {
        // Detached from the widget before the release below, so the icon no longer refers to an
        // image given back.
        icon->setImage(nullptr);
        icon->setVisible(false);
    }
    if (!m_iconName.empty())
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_iconName);
    m_iconName.clear();
}

namespace {
const FactoryRow kWidgetRows[] = {{"Notification", factoryCreate<NotificationWidget>}};
}  // namespace

void registerNotificationWidgetClass(Factory& registry) { runFactoryRows(kWidgetRows, registry); }
