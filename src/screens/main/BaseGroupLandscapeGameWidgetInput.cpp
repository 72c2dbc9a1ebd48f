// Drag and drop and taps of the landscape game widget.

#include <cmath>
#include <limits>

#include "anim/WidgetEffectors.h"
#include "core/Event.h"
#include "core/KEvent.h"
#include "core/IAppInterface.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupLandscapeWidgetElements.h"
#include "ui/WidgetHost.h"

namespace {

// Does nothing while no event manager exists. The event lives on the stack, so its address is good
// only until sendEvent returns.
void send(WidgetHost* host, const std::string& name, EventParam first, EventParam second) {
    if (!EventManager::exists()) return;
    Event event(name, first, second);
    ::widgetEvents(host).sendEvent(&event);
}

// Machine epsilon: a drag call at exactly the press point sends no drag event, while practically
// any real movement does.
constexpr float kMoveEpsilon = std::numeric_limits<float>::epsilon();

}  // namespace

// Climbs from the icon's parent until it meets the elements page of pane 0 or 1. Returns -1 for
// null and for an icon outside both pages, such as a search list item; find() is used because a
// const method cannot insert a missing pane.
int BaseGroupLandscapeGameWidget::paneOfIcon(const Widget* icon) const {
    const auto elementsOf = [this](int pane) -> const Widget* {
        const auto found = m_paneWidgets.find(pane);
        return found == m_paneWidgets.end() ? nullptr : found->second.second;
    };
    for (const Widget* w = icon ? icon->getParent() : nullptr; w; w = w->getParent()) {
        if (elementsOf(0) && w == elementsOf(0)) return 0;
        if (elementsOf(1) && w == elementsOf(1)) return 1;
    }
    return -1;
}

// Leaves share untouched when the page has no list, so callers set it to 0 first.
BaseElementImage* BaseGroupLandscapeGameWidget::searchItemUnder(Widget* page, Widget* dragged, float* share) {
    auto* list = page ? dynamic_cast<AlphabetWidget*>(page->findChild("search", true)) : nullptr;
    return list ? list->findItemUnder(dragged, share) : nullptr;
}

// Undoes what elementPressed set up: the copy goes and the hidden icon shows again. The pointer is
// null before the event goes out, so a listener that asks for the drag icon gets null, not a
// deleted widget.
void BaseGroupLandscapeGameWidget::cancelDrag() {
    if (m_dragIcon) {
        delete m_dragIcon;
        m_dragIcon = nullptr;
        send(host(), "event_element_drag", toEventParam(this), 0);
    }
    if (m_pressed) {
        m_pressed->setVisible(true);
        m_pressed = nullptr;
    }
}

void BaseGroupLandscapeGameWidget::clearDropTarget() {
    if (!m_dropTarget) return;
    m_dropTarget->setScale(1.0f);
    m_dropTarget = nullptr;
}

void BaseGroupLandscapeGameWidget::startSelectionEffect(BaseElementImage* icon) {
    if (!icon) return;
    auto* wobble = new EffectorWidgetRotateSin();
    wobble->setTarget(icon);
    wobble->speed = static_cast<float>(10.0 / M_PI);  // sin(10 t)
    wobble->amp = 5.0f;
    const ofRectangle b = icon->getBounds();
    // Rotation turns around the pivot, so it is put at the middle of the icon: bounds 0, 0, 80, 60
    // give 40, 30.
    icon->setPivot(ofPoint(b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0));
    icon->setExtraLayerShown(true);
    m_effects.addNamed(wobble, "selection", true);
}

// Listeners get two events: the empty one from clearSelection, then the new icon. The pane comes
// from the tapped icon, not from what iconToSelect returned, and an icon outside both panes leaves
// m_selectedPane as it was.
void BaseGroupLandscapeGameWidget::selectElement(BaseElementImage* icon) {
    clearSelection();
    m_selected = iconToSelect(icon);
    startSelectionEffect(m_selected);
    const int pane = paneOfIcon(icon);
    if (pane >= 0) m_selectedPane = pane;
    send(host(), "event_element_selected", toEventParam(this), toEventParam(icon));
}

void BaseGroupLandscapeGameWidget::clearSelection() {
    // The wobble goes before the angle is reset, so it cannot turn the icon again afterwards. The
    // empty selection event below is sent even when nothing was selected.
    m_effects.removeNamed("selection");
    if (m_selected) {
        m_selected->setExtraLayerShown(false);
        if (m_selected->getTransform().rotation() != 0) m_selected->setRotation(0);
        m_selected = nullptr;
    }
    send(host(), "event_element_selected", toEventParam(this), 0);
}

// A press that follows another without a release first drops the old copy and shows the old icon
// again. A ghost element starts no drag, so m_pressed stays null and elementReleased makes the
// offer from the icon it is given.
void BaseGroupLandscapeGameWidget::elementPressed(BaseElementImage* icon, const ofPoint& point) {
    cancelDrag();
    if (!icon) return;
    Game::ElementInfo* element = icon->getElement();
    if (element && element->ghostTime > 0) return;
    if (icon == m_selected)
        icon->getTransform().setRotation(0);
    else
        otherElementPressed(m_selected, icon);
    for (const char* name : {"wrong_1", "wrong_2", "wrong_tint_1", "wrong_tint_2"})
        if (Effector* shake = m_effects.findNamed(name)) {
            // A failed-pair shake still running is stepped past its full length before it is
            // removed, so its icon is not left in the middle of a swing.
            shake->update(shake->getDuration() + 1000.0);
            m_effects.removeNamed(name);
        }
    m_dragIcon = createElementIcon(element, "drag");
    if (m_dragIcon) {
        const ofRectangle b = icon->getBounds();
        // The copy lives in the overlay, so the icon's corner is converted to overlay coordinates
        // once and kept as the origin for the whole drag.
        m_dragStart = Widget::convertPointTo(ofPoint(b.x, b.y, 0), icon, &m_overlay);
        m_dragIcon->setDelegate(this);
        m_dragIcon->update(0);
        const float w = b.width, h = b.height;
        // The copy is 1.3 times as large, so its corner moves back by half of the extra 0.3 to
        // keep it centred: an icon 100 wide gives a copy 130 wide that starts 15 further left.
        m_dragStart.x -= w * 0.2999999523f * 0.5f;
        m_dragStart.y -= h * 0.2999999523f * 0.5f;
        m_dragIcon->setRect({m_dragStart.x, m_dragStart.y, w * kCopyScale, h * kCopyScale});
        m_overlay.addChild(m_dragIcon, 0, true);
        m_overlay.setVisible(true);
    }
    m_pressPoint = point;
    // Recorded even when no copy could be made; the drag and tap branches check m_dragIcon
    // themselves. The icon stays hidden until cancelDrag shows it.
    m_pressed = icon;
    icon->setVisible(false);
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound("element_click");
    if (EventManager::exists()) {
        KEvent interaction("e_user_interaction", toEventParam(this), "{}");
        widgetEvents().sendEvent(&interaction);
    }
    send(host(), "event_element_down", toEventParam(this), toEventParam(m_dragIcon));
}

// The first hit wins, not the largest share: an overlap in pane 0 hides a bigger one in pane 1,
// and a search list is asked only when no page has a hit. With a null result share is 0 and pane
// is left unset.
BaseElementImage* BaseGroupLandscapeGameWidget::findDropCandidate(float& share, bool searchListsOnly, int* pane) {
    share = 0;
    if (!searchListsOnly)
        for (int p = 0; p < 2; ++p) {
            // Indexing adds an empty pair for a pane not yet set up, which the null check then
            // skips.
            BaseGroupLandscapeWidgetElements* elements = m_paneWidgets[p].second;
            if (!elements || !elements->isVisible()) continue;
            float s = 0;
            if (ElementImage* hit = elements->findOverlappedElement(m_dragIcon, &s)) {
                share = s;
                if (pane) *pane = p;
                return hit;
            }
        }
    for (int p = 0; p < 2; ++p) {
        PaneControllerWidget* controller = getPaneController(p);
        if (!controller || controller->getCurrentPage() != "search_panel") continue;
        float s = 0;
        if (BaseElementImage* hit = searchItemUnder(controller->findPage("search_panel"), m_dragIcon, &s)) {
            share = s;
            if (pane) *pane = p;
            return hit;
        }
    }
    return nullptr;
}

void BaseGroupLandscapeGameWidget::elementDragged(BaseElementImage* /*icon*/, const ofPoint& point) {
    if (!m_dragIcon) return;
    const ofPoint delta(point.x - m_pressPoint.x, point.y - m_pressPoint.y, 0);
    // Placed from the press point, not from the last move, so rounding does not add up over a long
    // drag.
    m_dragIcon->setPosition(m_dragStart.x + delta.x, m_dragStart.y + delta.y);
    if (std::hypot(delta.x, delta.y) > kMoveEpsilon)
        send(host(), "event_element_drag", toEventParam(this), toEventParam(m_dragIcon));
    float share = 0;
    BaseElementImage* found = findDropCandidate(share, false, nullptr);
    // The old target gets its scale back before m_dropTarget is overwritten, or it would stay
    // enlarged. With the same icon found, a share of 0.35 keeps the highlight and 0.25 drops it.
    if (found != m_dropTarget || share <= kDropThreshold) clearDropTarget();
    if (found && share > kDropThreshold && canReact({found->getElementName(), found, {}},
                                                    {m_dragIcon->getElementName(), m_dragIcon, {}})) {
        m_dropTarget = found;
        m_dropTarget->setScale(kTargetScale);
    }
}

void BaseGroupLandscapeGameWidget::elementReleased(BaseElementImage* icon, const ofPoint& point) {
    // Sent while the drag copy still exists; cancelDrag deletes it at the end.
    send(host(), "event_element_up", toEventParam(this), toEventParam(m_dragIcon));
    Game::ElementInfo* released = icon ? icon->getElement() : nullptr;
    // The cases are tried in order: a released ghost, a drop on a target, then a tap. A ghost on
    // either end leads to the purchase offer instead of a reaction.
    if (released && released->ghostTime > 0) {
        offerGhostElement(released);
    } else if (m_dropTarget) {
        Game::ElementInfo* target = m_dropTarget->getElement();
        if (target && target->ghostTime > 0) {
            offerGhostElement(target);
        } else {
            // React comes before the clean-up because it needs m_dropTarget and m_pressed, which
            // clearDropTarget and cancelDrag set to null.
            react(m_dropTarget, m_pressed);
            clearSelection();
        }
    } else if (m_dragIcon && m_pressed) {
        const float dx = point.x - m_pressPoint.x, dy = point.y - m_pressPoint.y;
        const float width = m_dragIcon->getRect().width;
        // A release closer than the copy's width counts as a tap. With a width of 130, a move of
        // 50 by 100 gives 12500 against 16900 and is still a tap.
        if (dx * dx + dy * dy < width * width) {
            if (m_selected) {
                // A second tap on the selected icon only deselects it; a tap on another icon
                // reacts the two.
                if (m_selected != m_pressed) react(m_selected, m_pressed);
                clearSelection();
            } else {
                const bool wasVisible = m_pressed->isVisible();
                m_pressed->setVisible(true);
                float share = 0;
                int pane = -1;
                // With nothing selected, a tapped icon whose copy lies over an open search list
                // opens its group in that pane and is selected there by name. Elsewhere the icon
                // itself is selected.
                BaseElementImage* item = findDropCandidate(share, true, &pane);
                m_pressed->setVisible(wasVisible);
                if (item && pane >= 0) {
                    // Name and record are read before showGroupNow changes the pane, and the
                    // selection is queued because the group may still be opening.
                    const std::string name = m_pressed->getElementName();
                    Game::ElementInfo* record = m_pressed->getElement();
                    showGroupNow(pane, record ? record->group : std::string());
                    queueSelectElement(name, pane);
                } else {
                    selectElement(m_pressed);
                }
            }
        }
    }
    clearDropTarget();
    cancelDrag();
    m_overlay.setVisible(false);
}
