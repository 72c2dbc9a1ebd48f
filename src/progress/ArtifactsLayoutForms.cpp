/*
 * Turns taps, drags and slot events into elements placed in the artifact's slots, with two input
 * schemes over one base class. Alphabet icons arrive in elementPressed, elementDragged and
 * elementReleased; a copy made by makeDragIcon is what lands in a slot, never the alphabet's own
 * icon. Slot events come back through onEvent, which then refreshes the submit and reset buttons.
 * Landscape keeps a drag in m_selectedIcon and m_dragIcon between calls, while portrait keeps the
 * chosen slot in m_targetSlot. Events a form does not treat itself go on to onFormEvent.
 */
#include "progress/ArtifactsLayoutForms.h"

#include "core/EventPayload.h"
#include "progress/HintDialog.h"
#include "render/ScreenScaler.h"
#include "screens/main/ElementImage.h"
#include "screens/main/ElementSlot.h"
#include "ui/WidgetTransform.h"
#include "ui/WidgetHost.h"

namespace {

// The slot of a slot event and its action ("add", "remove", "click"); null for another sender.
ElementSlot* slotOf(Event* event, const std::vector<ElementSlot*>& slots, std::string* action) {
    // The parameter is just an address until it is found among our own slots; it must not be
    // dereferenced before that check.
    auto* slot = reinterpret_cast<ElementSlot*>(event->param1);
    bool known = false;
    for (ElementSlot* own : slots) known = known || own == slot;
    // An event without texts gives an empty action, which callers see as neither "add" nor
    // "click".
    const std::vector<std::string>* texts = eventTexts(event);
    *action = texts && !texts->empty() ? (*texts)[0] : std::string();
    return known ? slot : nullptr;
}

}  // namespace

// --- Landscape ---------------------------------------------------------------------------------

ArtifactsLandscapeLayout::ArtifactsLandscapeLayout() = default;
ArtifactsLandscapeLayout::~ArtifactsLandscapeLayout() = default;

void ArtifactsLandscapeLayout::willAppear() {
    ArtifactsLayout::willAppear();
    // Registered here rather than in the base call, since the two forms answer a used hint
    // differently.
    widgetEvents().addListener(kEventHintUse, this);
}

void ArtifactsLandscapeLayout::elementPressed(BaseElementImage* icon, const ofPoint& /*point*/) {
    // Pressing the icon that is still selected ends the selection, so the next drag can start
    // afresh.
    if (icon && icon == m_selectedIcon) clearSelection();
}

void ArtifactsLandscapeLayout::elementDragged(BaseElementImage* icon, const ofPoint& /*point*/) {
    // Drag calls keep coming while the pointer moves; a set m_selectedIcon means the copy exists
    // already, so the later ones do nothing.
    if (!icon || m_selectedIcon) return;
    auto* element = dynamic_cast<ElementImage*>(icon);
    if (!element) return;
    // A copy left from an earlier drag is detached before it is deleted, so the drag layer keeps
    // no pointer to it.
    if (m_dragIcon) {
        m_dragIcon->detachFromParent();
        delete m_dragIcon;
    }
    m_selectedIcon = element;
    m_dragIcon = makeDragIcon(icon, false);
    if (m_dragLayer) m_dragLayer->addChild(m_dragIcon, 0, true);
    // The original is hidden while its copy travels, so the element does not show twice.
    m_selectedIcon->setVisible(false);
}

void ArtifactsLandscapeLayout::elementReleased(BaseElementImage* icon, const ofPoint& point) {
    // A copy under way means this release is no plain tap. A point with both coordinates negative
    // is ignored as well; (-1, 5) still passes.
    if (!icon || m_dragIcon || (point.x < 0 && point.y < 0)) return;
    // The slot is sought before anything changes, so a tap with all slots full leaves the
    // selection as it was.
    ElementSlot* slot = firstEmptySlot();
    if (!slot) return;
    if (m_selectedIcon) clearSelection();
    m_dragIcon = makeDragIcon(icon, false);
    dropDragIcon(slot);
}

bool ArtifactsLandscapeLayout::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == "event_element_slot") {
        std::string action;
        ElementSlot* slot = slotOf(event, m_slots, &action);
        // With an alphabet icon selected, an action other than "add" from one of our slots puts a
        // fresh copy of that element there. The selection ends even when the icon has no element
        // info.
        if (m_selectedIcon && slot && action != "add") {
            Game::ElementInfo* info = m_selectedIcon->getElement();
            if (info) slot->setElement(new ElementImage(info, info->name));
            clearSelection();
        }
        updateSubmitButton();
        updateResetButton();
    } else if (event->name == kEventHintUse) {
        // Taken before the fallback below, so onFormEvent does not get this event from here.
        changePane({"back"});
    } else {
        onFormEvent(event, false);
    }
    return false;
}

// --- Portrait ----------------------------------------------------------------------------------

ArtifactsPortraitLayout::ArtifactsPortraitLayout() : m_hintDialog(std::make_unique<HintDialog>(kHintLayout)) {}

ArtifactsPortraitLayout::~ArtifactsPortraitLayout() {
    // While open, the dialog is a child of this layout but owned by m_hintDialog. Members are
    // destroyed before the base class, so it must leave the child list first.
    if (m_hintDialog) m_hintDialog->detachFromParent();
}

void ArtifactsPortraitLayout::willAppear() {
    ArtifactsLayout::willAppear();
    // A target from the previous appearance must not receive the first tap of this one.
    m_targetSlot = nullptr;
    widgetEvents().addListener(kEventHintUse, this);
    widgetEvents().addListener(kEventArtifactsShowAlphabet, this);
}

// The parent link is the open state; no separate flag has to be kept in step with it.
bool ArtifactsPortraitLayout::isHintDialogOpen() const { return m_hintDialog && m_hintDialog->getParent(); }

bool ArtifactsPortraitLayout::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "toggle_hint_dlg") {
        toggleHintDialog();
        return true;
    }
    if (name == "back") {
        // With the alphabet shown, "back" closes just that; a second "back" then leaves the
        // screen.
        if (m_alphabetShown) {
            hideAlphabet();
        } else {
            widgetCommands().dispatch(Command("layout", {"back"}, ""));
        }
        return true;
    }
    return ArtifactsLayout::handleCommand(name, params);
}

void ArtifactsPortraitLayout::showAlphabet() {
    // A target already chosen is kept. With no empty slot it stays null, and elementReleased then
    // ignores taps on the alphabet.
    if (!m_targetSlot) m_targetSlot = firstEmptySlot();
    sendTextListEvent(widgetEvents(), "show_alphabet", toEventParam(this), {"play"});
    m_alphabetShown = true;
}

void ArtifactsPortraitLayout::hideAlphabet() {
    sendTextListEvent(widgetEvents(), "hide_alphabet", toEventParam(this), {"play"});
    m_alphabetShown = false;
}

void ArtifactsPortraitLayout::elementReleased(BaseElementImage* icon, const ofPoint& point) {
    // Without a target there is nowhere to put the element, so the tap is dropped before any copy
    // is made.
    if (!icon || !m_targetSlot || (point.x < 0 && point.y < 0)) return;
    if (m_dragIcon) {
        m_dragIcon->detachFromParent();
        delete m_dragIcon;
    }
    m_dragIcon = makeDragIcon(icon, false);
    dropDragIcon(m_targetSlot);
    hideAlphabet();
    // Cleared last, because dropDragIcon needs it; a further tap on the alphabet then does nothing
    // until a new target is set.
    m_targetSlot = nullptr;
}

bool ArtifactsPortraitLayout::mousePressed(const ofPoint& point) {
    if (isHintDialogOpen()) {
        // The press is taken into the dialog's own coordinates, where its bounds are given. With a
        // plain shift of (100, 50), a press at (130, 60) becomes (30, 10). The edges count as
        // inside.
        const ofPoint local = affineTransformPoint(point, affineInverse(m_hintDialog->getTransform().getMatrix()));
        const ofRectangle b = m_hintDialog->getBounds();
        const bool inside = local.x >= b.x && local.x <= b.x + b.width && local.y >= b.y && local.y <= b.y + b.height;
        if (!inside) {
            toggleHintDialog();
            // The base class does not get this press, so a control under it, the hints button
            // included, does not react to the press that closes the dialog.
            return false;
        }
    }
    return ArtifactsLayout::mousePressed(point);
}

bool ArtifactsPortraitLayout::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == "event_element_slot") {
        std::string action;
        ElementSlot* slot = slotOf(event, m_slots, &action);
        if (slot && action == "click") {
            showAlphabet();
            // Set after showAlphabet, which picks a target of its own: with slots 1 and 2 empty
            // and a click on 2, it chooses slot 1, and this line replaces it with 2.
            m_targetSlot = slot;
        }
        updateSubmitButton();
        updateResetButton();
    } else if (event->name == kEventHintUse) {
        // The check matters because toggling a closed dialog would open it.
        if (isHintDialogOpen()) toggleHintDialog();
    } else if (event->name == kEventArtifactsShowAlphabet) {
        showAlphabet();
    } else {
        onFormEvent(event, true);
    }
    return false;
}

ArtifactsPortraitLayout::Placement ArtifactsPortraitLayout::placeHintDialog(const ofPoint& target,
                                                                              const ofRectangle& anchor,
                                                                              float bkgWidth, float layoutWidth) {
    // Subtracting the anchor's offset puts the anchor on the target: target (300, 400) and anchor
    // (120, 20) give (180, 380). The height is not clamped, and tailX has a meaning only when
    // tailMoved is set.
    Placement p{target.x - anchor.x, target.y - anchor.y, false, 0};
    if (p.x < -10) {
        p.tailMoved = true;
        p.tailX = target.x;
        p.x = -10;
    } else if (layoutWidth < bkgWidth + p.x + 10) {
        p.tailMoved = true;
        p.tailX = target.x;
        p.x = layoutWidth - bkgWidth + 10;
    }
    return p;
}

void ArtifactsPortraitLayout::toggleHintDialog() {
    if (!m_hintDialog) return;
    if (!isHintDialogOpen()) {
        // Not attached yet while it appears: it loads and sounds through this screen's host.
        m_hintDialog->setHost(host());
        // Must run before the lookups below, since the dialog's children exist only once it has
        // loaded.
        m_hintDialog->willAppear();
        Widget* anchor = m_hintDialog->findChild("anchor", false);
        Widget* hints = findChild("hints", true);
        Widget* tail = m_hintDialog->findChild("bkg_tail", true);
        Widget* bkg = m_hintDialog->findChild("bkg", true);
        // If either widget is missing, the dialog still opens, at the position it already has.
        if (anchor && hints) {
            const ofPoint target =
                Widget::convertPointTo(ofPoint(hints->getBounds().width / 2, 0, 0), hints, this);
            const ofRectangle a = anchor->getRect();
            const float layoutWidth = static_cast<float>(ScreenScaler::instance().designWidth);
            const Placement p = placeHintDialog(target, a, bkg ? bkg->getBounds().width : 0, layoutWidth);
            if (p.tailMoved && tail) tail->setPosition(p.tailX, a.y);
            m_hintDialog->setPosition(p.x, p.y);
        }
        m_hintDialog->fitSizeToChildren(false);
        addChild(m_hintDialog.get(), 1000, true);
        sendTextListEvent(widgetEvents(), "bar_pane", toEventParam(this), {"mana"});
        return;
    }
    // Detaching is what makes isHintDialogOpen false; the dialog object itself stays alive for the
    // next opening.
    m_hintDialog->detachFromParent();
    m_hintDialog->didDisappear();
    sendTextListEvent(widgetEvents(), "bar_pane", toEventParam(this), {"empty"});
}
