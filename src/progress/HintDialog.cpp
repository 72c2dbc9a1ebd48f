/*
 * Runs the hint panel from appearing to removal. Each appearance subscribes to events, loads the
 * layout and passes the delegate to the entries; ad answers are then routed to the entry they
 * name. A kill event or an outside press leads to dismiss, and without a dialog queue the panel
 * detaches itself once its animation is done.
 */
#include "progress/HintDialog.h"

#include "core/EventNames.h"
#include "progress/AdHintListener.h"
#include "progress/StaticHintItem.h"
#include "ui/WidgetHost.h"

HintDialog::HintDialog() : HintDialog(std::string()) {}

HintDialog::HintDialog(const std::string& layoutPath) : Dialog(kDialogName) {
    AdHintListener::instance();  // the screens reach it through the dialog from now on
    setHintLayout(layoutPath);
}

HintDialog::~HintDialog() = default;  // the EventListener part leaves every name

AdHintReceiverSlot* HintDialog::adHintReceivers() const { return AdHintListener::existing(); }

void HintDialog::setHintLayout(const std::string& layoutPath) {
    setLayoutFile(layoutPath.empty() ? std::string(kDefaultLayout) : layoutPath);
}

void HintDialog::willAppear() {
    EventManager& bus = widgetEvents();
    bus.addListener(kEventAdPresenceResponse, this);
    // The layout is loaded here, so the entries can be found only afterwards.
    Dialog::willAppear();
    for (const char* name : {"3", "2", "1"}) {
        if (auto* item = dynamic_cast<StaticHintItem*>(findChild(name, false))) item->setDelegate(m_delegate);
    }
    // Subscribed before the announcement below, so a listener that answers it with a kill event is
    // heard.
    bus.addListener(kEventKillHintDialog, this);
    sendNamedEvent(widgetEvents(), kEventOpenHintDialog, toEventParam(this), 0);
}

void HintDialog::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
}

bool HintDialog::mousePressed(const ofPoint& point) {
    const ofPoint local = toLocal(point);
    if (!isAnimationDone()) return true;
    // Children get the press first; only one they leave is tested against the bounds. The edges
    // count as inside: with x 0 and width 400, 400 stays and 401 dismisses.
    if (Widget::mousePressed(point)) return true;
    const ofRectangle bounds = getBounds();
    const bool inside = local.x >= bounds.x && local.x <= bounds.x + bounds.width && local.y >= bounds.y &&
                        local.y <= bounds.y + bounds.height;
    if (!inside) dismiss();
    return true;
}

void HintDialog::dismiss() {
    if (isDismissing()) return;
    Dialog::dismiss();
    // While an effect still runs, update finishes the removal instead.
    if (isAnimationDone()) takeOffScreen();  // no dismiss effect to wait for
}

void HintDialog::update(double dtMs) {
    Dialog::update(dtMs);
    if (isDismissing() && isAnimationDone()) takeOffScreen();
}

void HintDialog::takeOffScreen() {
    // Shown without a dialog queue (a screen added it itself): nobody else takes it off.
    if (getManager() || !getParent()) return;
    willDisappear();
    // The object must outlive this call, because didDisappear still runs on it.
    detachFromParent();
    didDisappear();
}

bool HintDialog::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventKillHintDialog) {
        dismiss();
        return true;
    }
    if (event->name == kEventAdPresenceResponse) {
        const auto* record = eventParamAs<const AdPresenceRequest>(event->param2);
        if (record) {
            if (auto* item = dynamic_cast<StaticHintItem*>(findChild(record->name, false))) item->setAdOffer(record->flag);
        }
        return false;
    }
    return false;
}
