/*
 * Runs the crafting screen: the player drags element icons into slots, and submit() compares them
 * with the recipe of the current artifact. A drag begins with a slot event in onFormEvent(), which
 * puts a copy of the icon on the drag layer; the mouse methods move that copy, and the release
 * drops it into a slot or deletes it. Hint controls are made anew for each showing and started by
 * useHint(). ArtifactSubmit keeps the attempts, and the submit button has to be refreshed after
 * any change to them, the slots or the artifact.
 */
#include "progress/ArtifactsLayout.h"

#include <cmath>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/Localization.h"
#include "core/MessageBoard.h"
#include "core/SharedConstants.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "core/Wallet.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialTaskQueue.h"
#include "progress/ArtCompleteWidget.h"
#include "progress/ArtifactMng.h"
#include "progress/ArtifactSubmit.h"
#include "progress/HintItem.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/ElementSlot.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetTransform.h"

// Shared by all instances, so a newly made screen can return to the artifact shown last.
std::string ArtifactsLayout::s_lastArtifactId;

namespace {

void showChild(Widget* parent, const char* name, bool visible) {
    if (!parent) return;
    // Looks at direct children only, so equally named parts deeper in the tree are not touched.
    if (Widget* child = parent->findChild(name, false)) child->setVisible(visible);
}

MessageBoard* board(WidgetHost* host) {
    return ::widgetBoard(host);
}

ofPoint centreOf(const ofRectangle& r) { return ofPoint(r.x + r.width / 2, r.y + r.height / 2, 0); }

// The drag layer does not own the icon, so ownership is handed over first; otherwise removeChild()
// would not delete it. An icon without a parent, as when the layout has no drag layer, is deleted
// directly. The caller has to clear its own pointer.
void deleteIcon(Widget* icon) {
    if (!icon) return;
    if (Widget* parent = icon->getParent()) {
        icon->setOwned(true);
        parent->removeChild(icon);  // deletes it, now or at the end of a walk
    } else {
        delete icon;
    }
}

}  // namespace

ArtifactsLayout::ArtifactsLayout() = default;

ArtifactsLayout::~ArtifactsLayout() {
    // The check keeps the destructor from using an event manager that no longer exists.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    // The controls belong to m_hintControls and not to the tree, so they leave the tree before the
    // list frees them.
    for (auto& control : m_hintControls) control->detachFromParent();
}

void ArtifactsLayout::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Layout::loadFromXml(filePath, element);
    if (!findChild("ArtCompleteWidget", false)) addOwnedChild(std::make_unique<ArtCompleteWidget>(), 0, true);
}

bool ArtifactsLayout::reaches(float distance, float frameRadius, float iconRadius) {
    // The icon may miss the frame's edge by 35% of its radius: with a frame radius of 40 and an
    // icon radius of 30, a distance of up to 50.5 counts.
    return distance <= frameRadius + 0.35f * iconRadius;
}

void ArtifactsLayout::willAppear() {
    Widget::willAppear();
    if (m_slots.empty())
        if (Widget* row = findChild("slots", true))
            for (Widget* child : row->getChildren())
                if (auto* slot = dynamic_cast<ElementSlot*>(child)) m_slots.push_back(slot);
    m_submitWidget = dynamic_cast<ArtifactSubmit*>(findChild("right", true));

    // The artifact named by the newest message, or the one shown last.
    if (MessageBoard* messages = board(host())) {
        const std::string id = messages->popMessage(kKeyArtifactId);
        if (!id.empty()) s_lastArtifactId = id;
    }
    ArtifactMng* manager = ArtifactMng::instance();
    // With no message so far the id is empty and the artifact null; the screen still opens, with
    // its submit button disabled or offering attempts.
    m_artifact = manager ? manager->getArtifact(s_lastArtifactId) : nullptr;
    if (m_artifact) {
        if (auto* enigma = dynamic_cast<Label*>(findChild("enigma", true))) enigma->setText(true, m_artifact->getEnigma());
        if (auto* icon = dynamic_cast<KImage*>(findChild("icon", true))) icon->setImage(m_artifact->getImage());
    }

    // Clears out controls that an earlier showing may have left in the tree.
    for (auto& control : m_hintControls) control->detachFromParent();
    m_hintControls.clear();
    // Made for this screen and shown before they join it.
    m_hintControls.push_back(makeForTree<FiftyFiftyHintControl>(this));
    m_hintControls.push_back(makeForTree<GroupHintControl>(this));
    m_hintControls.push_back(makeForTree<ElementHintControl>(this));
    for (auto& control : m_hintControls) {
        control->willAppear();
        addChild(control.get(), 0, true);
    }

    m_dragLayer = findChild("drag", true);
    m_submitButton = findChild("submit", true);
    m_resetButton = findChild("reset_all", true);
    // Each showing begins with an empty recipe. The button updates come after it because they read
    // the slots, and after the submit widget and the buttons have been looked up.
    clearSlots();
    updateSubmitButton();
    updateResetButton();

    EventManager& events = widgetEvents();
    for (const char* name : {"event_element_slot", "event_element_slot_dragged", kEventArtifactAttemptChange,
                             kEventArtifactUseHint, kEventArtifactNeedBuyHint})
        events.addListener(name, this);

    // Looked up again at each showing, and null when the pane has no such page.
    m_alphabet = nullptr;
    if (PaneControllerWidget* left = pane())
        if (Widget* page = left->findWidget(nullptr, "alphabet"))
            m_alphabet = dynamic_cast<AlphabetWidget*>(page->findChild("search", true));
    if (m_alphabet) {
        m_alphabet->setElementDelegate(this);
        // The source has to be in place before rebuild(), so that the list is built from the
        // elements the fifty-fifty hint leaves visible.
        m_alphabet->setElementSource(&FiftyFiftyHintControl::getShownElements);
        m_alphabet->rebuild();
    }
    sendTextListEvent(widgetEvents(), "EFF_ART_RIGHT_SHOW", toEventParam(this), {"play"});
}

void ArtifactsLayout::didDisappear() {
    // Done first, so events raised while the hints shut down no longer reach this screen.
    widgetEvents().removeListenerFromAll(this);
    for (auto& control : m_hintControls) {
        // A hint still running is switched off before its control is freed below.
        if (control->isActive()) {
            control->setActive(false);
            control->deactivate();
        }
        control->didDisappear();
        control->detachFromParent();
    }
    m_hintControls.clear();
    // A drag cut short by leaving the screen gets no release, so its icon is deleted here.
    // m_selectedIcon is not owned and is merely forgotten.
    deleteIcon(m_dragIcon);
    m_dragIcon = nullptr;
    m_selectedIcon = nullptr;
    if (auto* icon = dynamic_cast<KImage*>(findChild("icon", true))) icon->setImage(nullptr);
    Widget::didDisappear();
}

void ArtifactsLayout::update(double dtMs) {
    Layout::update(dtMs);
    m_effects.update(dtMs);
}

PaneControllerWidget* ArtifactsLayout::pane() const {
    return dynamic_cast<PaneControllerWidget*>(const_cast<ArtifactsLayout*>(this)->findChild("left", true));
}

void ArtifactsLayout::clearSlots() {
    for (ElementSlot* slot : m_slots) slot->setElement(nullptr);
}

// Shows one of three faces. "buy" wins whenever attempts are limited and used up, whatever the
// slots hold. Otherwise "normal" needs an uncrafted artifact and an element in every slot, and
// "disabled" covers the other cases: with 100 attempts left, one empty slot is enough to disable
// it.
void ArtifactsLayout::updateSubmitButton() {
    bool can = m_artifact && !m_artifact->Opened;
    for (ElementSlot* slot : m_slots)
        if (!slot->getElement()) can = false;
    const bool limited = m_submitWidget && m_submitWidget->isLimited();
    if (limited && m_submitWidget->getAttempts() <= 0) can = false;
    if (limited && m_submitWidget->getAttempts() == 0) {
        showChild(m_submitButton, "disabled", false);
        showChild(m_submitButton, "normal", false);
        showChild(m_submitButton, "buy", true);
        return;
    }
    showChild(m_submitButton, "disabled", !can);
    showChild(m_submitButton, "normal", can);
    showChild(m_submitButton, "buy", false);
}

void ArtifactsLayout::updateResetButton() {
    bool any = false;
    for (ElementSlot* slot : m_slots) any = any || slot->getElement() != nullptr;
    showChild(m_resetButton, "disabled", !any);
    showChild(m_resetButton, "normal", any);
}

void ArtifactsLayout::submit() {
    // Without an artifact there is nothing to compare with: the button stays as it is.
    if (!m_artifact) return;
    // No attempt left: the button offers more instead.
    if (m_submitWidget && m_submitWidget->isLimited() && m_submitWidget->getAttempts() == 0) {
        m_submitWidget->handleCommand("buy", {});
        return;
    }
    // Empty slots are skipped, so the list can be shorter than the row; the names come in slot
    // order.
    std::vector<std::string> names;
    for (ElementSlot* slot : m_slots)
        if (Widget* icon = slot->getElement()) names.push_back(icon->getName());
    if (m_artifact->matches(names)) {
        // A correct recipe for an artifact that is already crafted, a promo or not available
        // changes nothing and costs no attempt.
        if (!m_artifact->isPromo && m_artifact->Available && !m_artifact->Opened) {
            // Set before the save so that the save contains it; listeners of the creation event
            // then find the artifact already crafted.
            m_artifact->Opened = true;
            if (ArtifactMng* manager = ArtifactMng::instance()) manager->save();
            ArtifactEvent created(kEventArtifactCreation, toEventParam(this), m_artifact);
            widgetEvents().sendEvent(&created);
            postOpenGraphArtifact(m_artifact->id, SocialTaskQueue::instance());
            setResumeTarget("back");
        }
    } else {
        sendTextListEvent(widgetEvents(), "EFF_SUBMIT_FAILED", toEventParam(this), {"play"});
        // spendAttempt() ignores the call in the unlimited mode and sends no event, which is why
        // the button is refreshed below.
        if (m_submitWidget) m_submitWidget->spendAttempt();
        sendTextListEvent(widgetEvents(), kEventArtifactCreationAttempt, toEventParam(m_artifact), names);
    }
    updateSubmitButton();
}

void ArtifactsLayout::shareArtifact(const std::vector<std::string>& params) {
    if (m_artifact && !params.empty()) m_artifact->share(params[0], m_artifact->Name, SocialTaskQueue::instance());
}

// The first in row order, null when all are filled.
ElementSlot* ArtifactsLayout::firstEmptySlot() const {
    for (ElementSlot* slot : m_slots)
        if (!slot->getElement()) return slot;
    return nullptr;
}

// Finds the slot under the dragged icon. The icon's centre goes to the screen and then into each
// frame's own coordinates, so the distance is measured in the same units as that frame's radius,
// even if the frame is scaled.
ElementSlot* ArtifactsLayout::findDropSlot() {
    if (!m_dragIcon) return nullptr;
    const ofRectangle bounds = m_dragIcon->getBounds();
    const ofRectangle screen = affineTransformRect(bounds, m_dragIcon->getGlobalTransform());
    const float iconRadius = std::min(bounds.width, bounds.height) / 2;
    float best = -1;
    ElementSlot* bestSlot = nullptr;
    for (ElementSlot* slot : m_slots) {
        Widget* frame = slot->getFrame();
        if (!frame) continue;
        const ofRectangle fb = frame->getBounds();
        const float frameRadius = std::min(fb.width, fb.height) / 2;
        const ofPoint inFrame = affineTransformPoint(centreOf(screen), affineInverse(frame->getGlobalTransform()));
        const ofPoint centre = centreOf(fb);
        const float d = std::hypot(inFrame.x - centre.x, inFrame.y - centre.y);
        // The nearest frame in reach wins; at equal distances the earlier slot stays. bestSlot,
        // not the starting -1, tells whether there is a candidate yet.
        if (reaches(d, frameRadius, iconRadius) && (!bestSlot || d < best)) {
            best = d;
            bestSlot = slot;
        }
    }
    return bestSlot;
}

void ArtifactsLayout::moveDragIcon(const ofPoint& screenPoint) {
    if (!m_dragIcon || !m_dragLayer) return;
    // The icon's position is relative to the drag layer, hence the inverse transform. Centring
    // example: a point at (200, 150) and an icon of 60 by 40 give (170, 130).
    const ofPoint p = affineTransformPoint(screenPoint, affineInverse(m_dragLayer->getGlobalTransform()));
    const ofRectangle r = m_dragIcon->getRect();
    m_dragIcon->setPosition(p.x - r.width / 2, p.y - r.height / 2);
}

void ArtifactsLayout::sendHintHide() { sendNamedEvent(widgetEvents(), kEventHintHide, 0, 0); }

void ArtifactsLayout::dropDragIcon(ElementSlot* slot) {
    if (!m_dragIcon || !slot) return;
    ElementImage* icon = m_dragIcon;
    // The member is cleared because the icon now passes to the slot; mouseReleased() and
    // didDisappear() would otherwise still treat it as theirs to delete.
    m_dragIcon = nullptr;
    icon->detachFromParent();
    slot->setElement(icon);
    // The old position was in drag layer coordinates and would put the icon off its place in the
    // slot.
    icon->setPosition(0, 0);
    sendHintHide();
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound("element_click");
}

void ArtifactsLayout::clearSelection() {
    // The effect goes before the rotation is reset, or its next step could turn the icon again.
    m_effects.removeNamed("selection");
    if (m_selectedIcon && m_selectedIcon->getTransform().rotation() != 0) m_selectedIcon->setRotation(0);
    m_selectedIcon = nullptr;
}

// Makes a hidden copy that the caller has to own. With byName it is built from the element's name
// and keeps the source widget's name; otherwise it uses the element itself when there is one, and
// is named after the element.
ElementImage* ArtifactsLayout::makeDragIcon(BaseElementImage* from, bool byName) {
    if (!from) return nullptr;
    ElementImage* icon = nullptr;
    if (!byName && from->getElement()) {
        icon = new ElementImage(from->getElement(), from->getElement()->name);
    } else {
        const std::string name = from->getElementName();
        icon = new ElementImage(name, byName ? from->getName() : name);
    }
    icon->setVisible(false);
    return icon;
}

bool ArtifactsLayout::mousePressed(const ofPoint& point) {
    // The children get the press first, since a slot event during this call can create m_dragIcon.
    // The test below therefore has to follow it.
    const bool result = Layout::mousePressed(point);
    if (m_dragIcon) {
        // The point arrives in this layout's coordinates, while moveDragIcon() expects screen
        // coordinates.
        moveDragIcon(affineTransformPoint(point, getGlobalTransform()));
        m_dragIcon->setVisible(true);
        return false;
    }
    return result;
}

void ArtifactsLayout::mouseDragged(const ofPoint& point) {
    if (m_dragIcon) {
        m_dragIcon->setVisible(true);
        moveDragIcon(affineTransformPoint(point, getGlobalTransform()));
    }
    Layout::mouseDragged(point);
}

bool ArtifactsLayout::mouseReleased(const ofPoint& point) {
    if (!m_dragIcon) return Layout::mouseReleased(point);
    // Moved to the release point first, because findDropSlot() judges by where the icon is.
    moveDragIcon(affineTransformPoint(point, getGlobalTransform()));
    if (ElementSlot* slot = findDropSlot()) {
        dropDragIcon(slot);
    } else {
        deleteIcon(m_dragIcon);
        m_dragIcon = nullptr;
    }
    // The source icon becomes visible again whether or not the drop hit a slot.
    if (m_selectedIcon) {
        m_selectedIcon->setVisible(true);
        m_selectedIcon = nullptr;
    }
    return true;
}

void ArtifactsLayout::useHint(const std::string& name) {
    if (name.empty()) return;
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    ICommodity* commodity = goods ? goods->getCommodity(name) : nullptr;
    // A hint the player has none of does nothing here; the offer to buy comes through a separate
    // event.
    if (!commodity || commodity->getCount() <= 0) return;
    for (auto& control : m_hintControls) {
        // A control that is already active is passed over, so a second tap neither restarts the
        // hint nor sends another use event.
        if (control->getName() != name || control->isActive()) continue;
        control->setActive(true);
        control->activate();
        if (IAppInterface* ui = IAppInterface::instance()) ui->playSound("hint");
        sendNamedEvent(widgetEvents(), kEventHintUse, toEventParam(this), toEventParam(commodity));
        return;
    }
}

void ArtifactsLayout::offerHintPurchase(HintItem* item) {
    if (!item) return;
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    ICommodity* mana = goods ? goods->getCommodity("mana") : nullptr;
    const PurchaseAnswer answer = Wallet(mana, widgetSettings()).canAfford(item->getPrice());
    IAppInterface* ui = IAppInterface::instance();
    // Too little mana: a device with in-app purchases gets a yes/no box, others a plain notice.
    // The item is the delegate of each box, so it handles the answers, not this screen.
    if (!answer) {
        if (!ui) return;
        Device* device = widgetDevice();
        if (device && device->hasInAppSupport())
            ui->showMessageBox(item, HintItem::kNoManaShopBox, item->getNoManaMessage(), "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        else
            ui->showMessageBox(item, HintItem::kNoManaBox, "SHOP_NO_MANA", "MESSAGEBOX_CANCEL", std::string());
        return;
    }
    // With unlimited mana there is no price to confirm, so the purchase happens without a box,
    // even when there is no interface.
    if (answer.unlimited) {
        item->buyForMana(true);
        return;
    }
    // The item puts its price into the box when it shows.
    if (ui)
        ui->showMessageBox(item, HintItem::kBuyBox, localizeFormat(item->getBuyMessage(), {item->getQuantity()}),
                           "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

void ArtifactsLayout::changePane(const std::vector<std::string>& params) {
    PaneControllerWidget* left = pane();
    if (!left) return;
    std::string page = params.empty() ? "hints" : params[0];
    // Asking for the hints while they are open closes them, so one button serves both ways.
    if (page == "hints" && left->getCurrentPage() == "hints") page = "back";
    left->showPage(page, params.size() > 1 ? params[1] : std::string());
}

void ArtifactsLayout::goBack(const std::vector<std::string>& params) {
    PaneControllerWidget* left = pane();
    const std::string animation = params.size() > 1 ? params[1] : std::string();
    // From any page but the alphabet, back stays on this screen and returns within the pane. On
    // the alphabet page, or without a pane, it leaves the screen.
    if (left && left->getCurrentPage() != "alphabet") {
        left->showPage("back", animation);
        return;
    }
    if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", animation);
}

bool ArtifactsLayout::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "slot_clear") {
        clearSlots();
        updateSubmitButton();
        updateResetButton();
        return true;
    }
    if (name == "submit") {
        submit();
        return true;
    }
    if (name == "dlg_hide") {
        // Other dialogs are not handled here; false tells the caller so.
        if (params.empty() || params[0] != "complete") return false;
        // Posted before the switch, so the message is already waiting when the next screen
        // appears.
        if (MessageBoard* messages = board(host())) messages->addMessage("opened_artifact", m_artifact ? m_artifact->id : "");
        if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "");
        return true;
    }
    if (name == "hint") {
        if (params.empty()) return false;
        useHint(params[0]);
        return true;
    }
    if (name == "change_pane") {
        changePane(params);
        return true;
    }
    if (name == "back") {
        goBack(params);
        return true;
    }
    if (name == "share") {
        shareArtifact(params);
        return true;
    }
    return Layout::handleCommand(name, params);
}

// Handles the events both forms of the screen share; portrait selects how the drag icon is built.
// True means the event is finished. "event_element_slot" is listened for but gets false here,
// which leaves it to the caller.
bool ArtifactsLayout::onFormEvent(Event* event, bool portrait) {
    if (event->name == "event_element_slot_dragged") {
        auto* slot = reinterpret_cast<ElementSlot*>(event->param1);
        auto* icon = eventParamAs<BaseElementImage>(event->param2);
        bool known = false;
        for (ElementSlot* own : m_slots) known = known || own == slot;
        // The slot pointer comes from an event and is only compared until it proves to be one of
        // this screen's own; the order of the tests matters, as the last one dereferences it. The
        // icon must also still be the one in that slot.
        if (!known || !icon || icon != dynamic_cast<BaseElementImage*>(slot->getElement())) return true;
        // At most one icon is dragged at a time; one left from an earlier drag goes first.
        deleteIcon(m_dragIcon);
        m_dragIcon = makeDragIcon(icon, portrait);
        if (m_dragLayer) {
            // The layer only displays the icon. This screen keeps ownership until the icon is
            // dropped into a slot or deleted.
            m_dragIcon->setOwned(false);
            m_dragLayer->addChild(m_dragIcon, 0, true);
        }
        // Emptied last, since the copy above reads from the icon the slot still holds.
        slot->setElement(nullptr);
        return true;
    }
    if (event->name == kEventArtifactAttemptChange) {
        // A refill arrives here from ArtifactSubmit and turns the "buy" face back into "normal" or
        // "disabled".
        updateSubmitButton();
        return true;
    }
    if (event->name == kEventArtifactUseHint) {
        if (const auto* name = eventParamAs<std::string>(event->param2)) useHint(*name);
        return true;
    }
    if (event->name == kEventArtifactNeedBuyHint) {
        offerHintPurchase(eventParamAs<HintItem>(event->param2));
        return true;
    }
    return false;
}
