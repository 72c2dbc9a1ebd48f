// Pointer input of the portrait groups screen: opening and closing groups, selecting, dragging
// and dropping elements, and the reactions they ask for.

#include <cmath>

#include "GameFlow/GameFlow.h"
#include "core/EventNames.h"
#include "core/KEvent.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "platform/host/CrtRand.h"
#include "screens/main/LayoutGroups.h"
#include "ui/WidgetHost.h"

namespace {
// The event is a local object and is passed by address, so a listener must not keep the pointer
// after the call. A null sender asks for the events of a null host.
void sendInteraction(Widget* sender) {
    KEvent event("e_user_interaction", toEventParam(sender), "{}");
    ::widgetEvents(sender ? sender->host() : nullptr).sendEvent(&event);
}
}  // namespace

// The half is measured over the whole field, not over the picture, and is written even when no
// group is hit. With a field at x 100 and width 600, a point at x 350 gives 250 < 300, the left
// half; the exact middle counts as right.
std::string LayoutGroups::groupAt(const ofPoint& point, bool* leftHalf) const {
    if (leftHalf) *leftHalf = point.x - m_fieldRect.x < m_fieldRect.width * 0.5f;
    for (const auto& [group, picture] : m_groupPictures)
        if (strictlyInside(picture->getRect(), point)) return group;
    return {};
}

// The left panel is asked first and wins if both claim the point. A miss gives a null panel and
// index -1, so callers test the panel before they use the index.
std::pair<GroupPanel*, int> LayoutGroups::elementAt(const ofPoint& point) {
    int index = m_leftPanel.indexAt(point);
    if (index >= 0) return {&m_leftPanel, index};
    index = m_rightPanel.indexAt(point);
    if (index >= 0) return {&m_rightPanel, index};
    return {nullptr, -1};
}

bool LayoutGroups::headerAt(const GroupPanel& panel, const ofPoint& point) const {
    return panel.showsGroup() && strictlyInside(panel.header().getRect(), point);
}

// The dialog object can outlive its showing: it counts as shown while it has a parent, so the
// pointer alone proves nothing.
bool LayoutGroups::hintDialogAt(const ofPoint& point) const {
    return m_hintDialog && m_hintDialog->getParent() && strictlyInside(m_hintDialog->getRect(), point);
}

bool LayoutGroups::isOpen(const std::string& element) {
    Game* game = currentGame();
    return game && game->isElementOpen(element);
}

// A press goes first to the base layout, then to the group pictures, then to the elements. It is
// refused while a transition runs, because the columns are then being moved and will be rebuilt at
// its end, and while another drag is in progress.
bool LayoutGroups::mousePressed(const ofPoint& point) {
    if (isTransitionRunning()) return false;
    if (Layout::mousePressed(point)) return true;
    if (hintDialogAt(point) || m_dragPanel) return false;
    for (auto& entry : m_groupPictures) entry.second->mousePressed(point);
    const auto [panel, index] = elementAt(point);
    if (!panel) return false;
    const std::string name = panel->nameAt(index);
    // No drag starts for an element that is not open, so the release that follows takes the path
    // without a drag in mouseReleased.
    if (!isOpen(name)) {
        showGhostPurchase(name);
        return false;
    }
    // A group picture lying over the element takes the press: it is consumed without a drag, which
    // lets the release open that group.
    if (!groupAt(point, nullptr).empty()) return true;
    if (startDrag(point) && m_dragCopy)
        sendNamedEvent(widgetEvents(), "event_element_down", toEventParam(static_cast<Widget*>(this)),
                       toEventParam(static_cast<Widget*>(m_dragCopy.get())));
    return true;
}

// The element itself stays in its column; a separate copy follows the pointer. m_dragPanel and
// m_dragIndex remember the source, so that the release can tell a tap from a drop.
bool LayoutGroups::startDrag(const ofPoint& point) {
    const auto [panel, index] = elementAt(point);
    if (!panel) return false;
    m_dragPanel = panel;
    m_dragIndex = index;
    ElementImage* source = panel->elementAt(index);
    m_dragCopy = source->getElement() ? makeForTree<ElementImage>(source->getElement())
                                      : makeForTree<ElementImage>(panel->nameAt(index), "");
    m_dragCopy->setRect(source->getRect());
    m_dragCopy->setAlpha(source->getAlpha());
    m_dragCopy->setRotation(0);
    // The copy is upright and at scale 1.2 whatever the source's own rotation or scale, so a
    // wobbling selected element is not dragged tilted.
    m_dragCopy->setScale(1.2f);
    m_dragCopy->willAppear();
    const ofPoint origin = source->getPosition();
    // Keeps the grabbed spot under the pointer. Pressing at (130, 90) on an element at (100, 80)
    // stores (30, 10); moving to (200, 200) then puts the copy at (170, 190).
    m_grabOffset = ofPoint(point.x - origin.x, point.y - origin.y, 0);
    sendInteraction(this);
    return true;
}

void LayoutGroups::mouseDragged(const ofPoint& point) {
    if (isTransitionRunning()) return;
    Layout::mouseDragged(point);
    // While the hint dialog is shown, moves inside it are swallowed. The first move outside
    // detaches it and then goes on as an ordinary drag in the same call.
    if (m_hintDialog && m_hintDialog->getParent()) {
        if (hintDialogAt(point)) return;
        m_hintDialog->detachFromParent();
    }
    if (!m_dragPanel) {
        for (auto& entry : m_groupPictures) entry.second->mouseDragged(point);
        return;
    }
    if (!m_dragCopy) return;
    m_dragCopy->setPosition(point.x - m_grabOffset.x, point.y - m_grabOffset.y);
    const ofRectangle r = m_dragCopy->getRect();
    // The target is looked up under the centre of the copy, not under the pointer. mouseReleased
    // uses the same point, so the hovered element and the one dropped on agree.
    const auto [panel, index] = elementAt(ofPoint(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0));
    m_hoverPanel = panel;
    m_hoverIndex = index;
    sendNamedEvent(widgetEvents(), "event_element_drag", toEventParam(static_cast<Widget*>(this)),
                   toEventParam(static_cast<Widget*>(m_dragCopy.get())));
}

bool LayoutGroups::mouseReleased(const ofPoint& point) {
    if (isTransitionRunning()) return false;
    // Read before the base class handles the release, because a button released there may open or
    // close a dialog and change the answer.
    const bool toDialog = !openDialogs().empty();
    // Only a hint dialog shown before this release goes: the release on the hints button that
    // opens it keeps it.
    const bool hintShown = m_hintDialog && m_hintDialog->getParent();
    const bool insideHint = hintDialogAt(point);
    Layout::mouseReleased(point);
    if (hintShown) {
        if (m_hintDialog->getParent()) takeHintDialogOff();  // the button's release may have closed it
        if (insideHint) return true;
    }
    if (toDialog) return true;
    // Without a drag the release is a click on the panels: a group picture comes before the
    // headers, and the half of the field it lies in picks the column to open.
    if (!m_dragPanel) {
        for (auto& entry : m_groupPictures) entry.second->mouseReleased(point);
        bool leftHalf = false;
        const std::string group = groupAt(point, &leftHalf);
        if (!group.empty()) {
            openGroup(group, leftHalf);
        } else if (headerAt(m_leftPanel, point)) {
            closeLeftGroup();
        } else if (headerAt(m_rightPanel, point)) {
            closeRightGroup();
        }
        return true;
    }
    sendNamedEvent(widgetEvents(), "event_group_layout_changed", toEventParam(static_cast<Widget*>(this)), 0);
    // The drop point is the centre of the copy; the pointer position serves when there is no copy.
    ofPoint centre = point;
    if (m_dragCopy) {
        const ofRectangle r = m_dragCopy->getRect();
        centre = ofPoint(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0);
    }
    const auto [panel, index] = elementAt(centre);
    GroupPanel* dragPanel = m_dragPanel;
    const int dragIndex = m_dragIndex;
    // A drop on empty space neither reacts nor deselects; it just ends the drag.
    if (panel) {
        const std::string name = panel->nameAt(index);
        // With nothing selected, a tap selects the element. Tapping the same one again reaches
        // clickElement, which deselects it, while tapping a different one reacts the two and
        // clears the selection.
        if (panel == dragPanel && index == dragIndex) {
            // A tap: the second one of two different elements reacts them.
            if (m_selectedPanel && !(m_selectedPanel == panel && m_selectedIndex == index)) {
                react(panel, index, m_selectedPanel, m_selectedIndex);
                deselect();
            } else if (isOpen(name)) {
                clickElement(panel, index);
            } else {
                showGhostPurchase(name);
            }
        } else {
            // The element dropped on becomes the first operand and the dragged one the second. The
            // selection goes in either case, so an earlier tap cannot pair up with a later one.
            if (isOpen(name)) react(panel, index, dragPanel, dragIndex);
            else showGhostPurchase(name);
            deselect();
        }
    }
    if (m_dragCopy)
        sendNamedEvent(widgetEvents(), "event_element_up", toEventParam(static_cast<Widget*>(this)),
                       toEventParam(static_cast<Widget*>(m_dragCopy.get())));
    // m_dragPanel is what marks a drag as running. The copy is left in place here and is replaced
    // by the next startDrag.
    m_dragPanel = nullptr;
    m_hoverPanel = nullptr;
    return true;
}

// Ends the drag without a reaction, a change of selection or an event_element_up.
void LayoutGroups::mouseCancelled(const ofPoint& /*point*/) {
    if (isTransitionRunning() || !m_dragPanel) return;
    m_dragPanel = nullptr;
    m_hoverPanel = nullptr;
}

// Works as a toggle: a click on the selected element, or a null panel, deselects. Besides taps,
// runPendingRequests uses it for a click that had to wait for its group.
void LayoutGroups::clickElement(GroupPanel* panel, int index) {
    sendInteraction(this);
    if (!panel || (panel == m_selectedPanel && index == m_selectedIndex)) deselect();
    else select(panel, index);
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound("element_click");
}

void LayoutGroups::select(GroupPanel* panel, int index) {
    // The wobble may have left the earlier element tilted, and updateSelectionWobble will no
    // longer touch it once the selection moves on.
    if (ElementImage* previous = m_selectedPanel ? m_selectedPanel->elementAt(m_selectedIndex) : nullptr)
        previous->setRotation(0);
    m_selectedPanel = panel;
    m_selectedIndex = index;
    // The name outlives the index: endTransition rebuilds the columns and finds the selected
    // element again by this name.
    m_selectedName = panel ? panel->nameAt(index) : std::string();
    if (ElementImage* widget = panel ? panel->elementAt(index) : nullptr) {
        widget->setRotation(0);
        // The tutorials look again at what the player picked.
        sendNamedEvent(widgetEvents(), kEventElementSelected, toEventParam(static_cast<Widget*>(this)), toEventParam(widget));
    }
}

void LayoutGroups::deselect() {
    // The rotation is reset before the fields are cleared, since the widget can be reached only
    // through them.
    if (ElementImage* widget = m_selectedPanel ? m_selectedPanel->elementAt(m_selectedIndex) : nullptr)
        widget->setRotation(0);
    m_selectedIndex = -1;
    m_selectedPanel = nullptr;
}

void LayoutGroups::updateSelectionWobble() {
    ElementImage* widget = m_selectedPanel && m_selectedIndex >= 0 ? m_selectedPanel->elementAt(m_selectedIndex) : nullptr;
    if (!widget) return;
    // Swings by up to 5 degrees, nine full swings a second of m_clock, which counts milliseconds.
    double degrees = 5.0 * std::sin(m_clock / 1000.0 * 18.0 * M_PI);
    // Brings negative angles into the range from 0 up to 360: -5 becomes 355, while 5 goes through
    // 365 back to 5.
    degrees = std::fmod(degrees + 360.0, 360.0);
    widget->setRotation(static_cast<float>(degrees));
}

// --- The reaction request of the portrait form -----------------------------------------------------------

void LayoutGroups::react(GroupPanel* panelA, int indexA, GroupPanel* panelB, int indexB) {
    // The wobble of an earlier failed pair ends as soon as a new reaction is asked for, even when
    // the request then stops at one of the checks below.
    m_shakeTable.clear();
    if (!panelA || !panelB) return;
    ReactionOperand a{panelA->nameAt(indexA), panelA->elementAt(indexA), {}};
    ReactionOperand b{panelB->nameAt(indexB), panelB->elementAt(indexB), {}};
    // A pending pair whose element has left its column names nobody: no reaction, no failure.
    if (a.name.empty() || b.name.empty()) return;
    if (a.icon) a.rect = a.icon->getRect();
    if (b.icon) b.rect = b.icon->getRect();
    // The icons' panels, for the wobble.
    m_reactingPanels = {panelA, panelB};
    // wobbleFailedPair takes its keys from m_reactingPanels, which is filled just for the length
    // of this call.
    requestReaction(a, b);
    m_reactingPanels = {nullptr, nullptr};
}

// Two random phases keep the icons from swinging in step. The key holds the panel as well as the
// icon, and a null icon is accepted as a key.
void LayoutGroups::wobbleFailedPair(const ReactionOperand& a, const ReactionOperand& b) {
    constexpr float kTwoPi = 6.2831855f;
    m_shakeTable[{m_reactingPanels.first, a.icon}] = {0.0f, crtRandomReal(0.0f, kTwoPi), failedPairTint(0)};
    m_shakeTable[{m_reactingPanels.second, b.icon}] = {0.0f, crtRandomReal(0.0f, kTwoPi), failedPairTint(0)};
    m_shakeClock = 0;
}

void LayoutGroups::updateShake(double dtMs) {
    if (m_shakeTable.empty()) return;
    for (auto& entry : m_shakeTable) {
        // Five full swings of up to 3 units to either side over kShakeMs, whatever its length; the
        // phase shifts where in the swing an icon starts.
        entry.second.offset =
            static_cast<float>(3.0 * std::sin(m_shakeClock / kShakeMs * 10.0 * M_PI - entry.second.phase));
        entry.second.tint = failedPairTint(m_shakeClock);
    }
    // Advanced after the offsets are set, so the first frame is drawn at clock 0. Once the clock
    // passes kShakeMs the table is emptied, which ends the shake.
    m_shakeClock += dtMs;
    if (m_shakeClock > kShakeMs) m_shakeTable.clear();
}
