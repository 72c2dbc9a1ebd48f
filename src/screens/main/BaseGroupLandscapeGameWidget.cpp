/*
 * Runs a board of two panes, each showing either its list of groups or the elements of one open
 * group, with other pages such as the search over them. Requests by name are queued as pane
 * actions; update works on the front one while no pane is animating and repeats its steps until
 * both panes show what was asked. The maps m_controllers and m_paneWidgets, keyed 0 for left and 1
 * for right, are filled when the board appears, and nearly everything else looks its widgets up
 * there. Opening, closing and page changes are also announced as events for other parts of the
 * program.
 */
#include "screens/main/BaseGroupLandscapeGameWidget.h"

#include <cmath>

#include "GameFlow/GameFlow.h"
#include "anim/WidgetEffectors.h"
#include "core/Command.h"
#include "core/KEvent.h"
#include "core/IAppInterface.h"
#include "kit/ofLog.h"
#include "render/ScreenScaler.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupLandscapeWidgetElements.h"
#include "screens/main/GroupLandscapeWidgetGroups.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "kit/ofGraphics.h"
#include "ui/WidgetHost.h"

namespace {

Game* currentGame(const Widget& widget) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->getCurrentGame() : nullptr;
}

void send(WidgetHost* host, const std::string& name, EventParam first, EventParam second) {
    if (!EventManager::exists()) return;
    Event event(name, first, second);
    ::widgetEvents(host).sendEvent(&event);
}

// Converts the corner only; width and height are passed on unchanged.
ofRectangle originIn(const ofRectangle& r, Widget* from, Widget* to) {
    const ofPoint origin = Widget::convertPointTo(ofPoint(r.x, r.y, 0), from, to);
    return {origin.x, origin.y, r.width, r.height};
}

// The red glow of an icon of a failed pair, keeping the icon's opacity; white again at its end.
class FailedPairTintEffector : public EffectorWidget {
public:
    explicit FailedPairTintEffector(Widget* target) : EffectorWidget(ReactionRequest::kFailedPairMs) { m_target = target; }
    void apply(float /*progress*/) override {
        // Marked finished before the tint is worked out, so the last call uses exactly m_duration
        // and leaves the end colour, however late the frame comes.
        if (timeIsUp()) markFinished();
        if (!m_target) return;
        const std::uint32_t tint = ReactionRequest::failedPairTint(isFinished() ? m_duration : getElapsedTime());
        // Colour comes from the tint, the top byte from the icon: tint 0x00FF8080 on an icon of
        // 0x80FFFFFF gives 0x80FF8080.
        m_target->setColor((tint & 0x00FFFFFFu) | (m_target->getColor() & 0xFF000000u));
    }
};

}  // namespace

BaseGroupLandscapeGameWidget::BaseGroupLandscapeGameWidget() {
    m_overlay.setName("drag_overlay");
    m_blocker.setName("input_blocker");
}

BaseGroupLandscapeGameWidget::~BaseGroupLandscapeGameWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    delete m_dragIcon;
    m_dragIcon = nullptr;
    // The blocker and the overlay are members but hang in the widget tree, the blocker under the
    // topmost widget. They must leave it before they are destroyed, or their parents would keep
    // dangling pointers.
    m_blocker.detachFromParent();
    m_overlay.detachFromParent();
}

void BaseGroupLandscapeGameWidget::clearInteractionState() {
    m_pressed = nullptr;
    m_dragIcon = nullptr;
    m_selected = nullptr;
    m_dropTarget = nullptr;
}

// The layout relies on these words: they name the pane controllers and end the names of the search
// buttons.
std::string BaseGroupLandscapeGameWidget::paneName(int pane) const {
    return pane == 0 ? "left" : pane == 1 ? "right" : "";
}

void BaseGroupLandscapeGameWidget::willAppear() {
    Widget::willAppear();
    // Drops the pointers from an earlier appearance; setupPane looks the widgets up afresh.
    m_paneWidgets.clear();
    setupPane(0);
    setupPane(1);
    if (!m_overlay.getParent()) addChild(&m_overlay, 2000, true);
    m_overlay.setRect(getBounds());
    m_overlay.setVisible(false);
    attachSearchButton(0);
    attachSearchButton(1);
    widgetEvents().addListener("e_open_group", this);
}

void BaseGroupLandscapeGameWidget::setupPane(int pane) {
    auto* controller = dynamic_cast<PaneControllerWidget*>(findChild(paneName(pane), true));
    // Stored even when null, so users of the map check each controller before calling it.
    m_controllers[pane] = controller;
    if (!controller) return;
    const PaneWidgets widgets = findPaneWidget(controller);
    if (widgets.first) {
        // openGroup copies this index to the elements widget and builds effect names from it, so
        // it must be set before any group opens.
        widgets.first->setPaneIndex(pane);
        widgets.first->setDelegate(this);
        widgets.first->setVisible(true);
    }
    if (widgets.second) {
        widgets.second->setDelegate(this);
        // The elements start visible only in a pane that has no list of groups to open them from.
        widgets.second->setVisible(!widgets.first);
    }
    m_paneWidgets[pane] = widgets;
    controller->setDelegate(this);
    // The pane's search list hands its presses and drags to the game.
    Widget* search = controller->findPage("search_panel");
    if (auto* list = search ? dynamic_cast<AlphabetWidget*>(search->findChild("search", true)) : nullptr)
        list->setElementDelegate(this);
}

BaseGroupLandscapeGameWidget::PaneWidgets BaseGroupLandscapeGameWidget::findPaneWidget(
    PaneControllerWidget* controller) {
    Widget* page = controller ? controller->findWidget(&controller->switcher(), "game") : nullptr;
    if (!page) return {nullptr, nullptr};
    return {dynamic_cast<GroupLandscapeWidgetGroups*>(page->findChild("groups", true)),
            dynamic_cast<BaseGroupLandscapeWidgetElements*>(page->findChild("elements", true))};
}

KButton* BaseGroupLandscapeGameWidget::getSearchButton(int pane) {
    return dynamic_cast<KButton*>(findChild("search_button_" + paneName(pane), false));
}

void BaseGroupLandscapeGameWidget::attachSearchButton(int pane) {
    if (KButton* button = getSearchButton(pane)) button->setDelegate(this);
}

PaneControllerWidget* BaseGroupLandscapeGameWidget::getPaneController(int pane) const {
    // Uses find and not the index operator, so asking for an unknown pane, such as -1 from
    // buttonClicked, adds no empty entry.
    const auto found = m_controllers.find(pane);
    return found == m_controllers.end() ? nullptr : found->second;
}

void BaseGroupLandscapeGameWidget::removeInputBlocker() { m_blocker.detachFromParent(); }

void BaseGroupLandscapeGameWidget::detachPanes() {
    for (auto& [pane, controller] : m_controllers)
        if (controller) controller->setDelegate(nullptr);
}

void BaseGroupLandscapeGameWidget::didDisappear() {
    removeInputBlocker();
    detachPanes();
    widgetEvents().removeListenerFromAll(this);
    cancelDrag();
    clearSelection();
    m_effects.clear();
    m_overlay.detachFromParent();
    // Actions still waiting are dropped, so the next appearance does not carry out old requests.
    m_actions.clear();
    Widget::didDisappear();
}

void BaseGroupLandscapeGameWidget::cancelInteraction() {
    // Sent before cancelDrag, so that listeners get the drag icon as it was during the drag.
    send(host(), "event_element_up", toEventParam(this), toEventParam(m_dragIcon));
    clearDropTarget();
    cancelDrag();
    m_overlay.setVisible(false);
    Widget::cancelInteraction();
}

// Covers page switches and the panes' own animations. The effects in m_effects are not counted, so
// a shaking pair does not hold up queued actions.
bool BaseGroupLandscapeGameWidget::isAnimating() {
    for (const auto& [pane, controller] : m_controllers)
        if (controller && controller->isSwitching()) return true;
    for (const auto& [pane, widgets] : m_paneWidgets) {
        if (widgets.first && widgets.first->landscapePaneIsAnimating()) return true;
        if (widgets.second && widgets.second->isAnimating()) return true;
    }
    return false;
}

void BaseGroupLandscapeGameWidget::update(double dtMs) {
    if (GameFlow* flow = widgetGameFlow()) flow->update(dtMs);
    // Read before the effects and children advance. Together with the check after them it picks
    // out the frame in which the last animation ended.
    const bool wasAnimating = isAnimating();
    m_effects.update(dtMs);
    Widget::update(dtMs);
    if (isAnimating()) return;
    // An empty queue also counts as done, so the layout notice goes out after animations that no
    // queued action started. If the front action still has a step to take, the result is false and
    // the notice waits.
    if (runNextPaneAction()) {
        m_actionWaitMs = 0;
        if (wasAnimating) {
            Command command("grp_layout_changed", {}, "layout_groups");
            widgetCommands().dispatch(command);
            send(host(), "event_group_layout_changed", toEventParam(this), 0);
        }
    } else if ((m_actionWaitMs += dtMs) > kPaneActionTimeoutMs) {
        // Time adds up only in frames that get past the animation check, so a long opening does
        // not use up the limit. It ends an action that can never finish, for example one for a
        // pane without an elements widget, which would otherwise block all later ones. The blocker
        // goes too, since the dropped action may have been the one due to remove it.
        ofLogWarning("GroupLandscapeGameWidget") << "a pane action did not complete; dropped";
        m_actions.pop_front();
        m_actionWaitMs = 0;
        removeInputBlocker();
    }
}

bool BaseGroupLandscapeGameWidget::runNextPaneAction() {
    if (m_actions.empty()) return true;
    // A copy, because reacting or selecting may change the queue while the names are still needed.
    // The queue is checked again before the pop for the same reason.
    const PaneAction action = m_actions.front();
    bool done = true;
    if (action.openLeft && !stepToGroup(0, action.leftGroup, false)) done = false;
    // The right pane is stepped even when the left is not ready, so both animate together. The
    // action is done only in a call where both report their group as shown.
    if (action.openRight && !stepToGroup(1, action.rightGroup, false)) done = false;
    if (!done) return false;
    if (action.react) {
        reactByNames(action.leftElement, action.rightElement);
        removeInputBlocker();
    } else {
        if (!action.leftElement.empty()) selectElementByName(m_paneWidgets[0].second, action.leftElement);
        if (!action.rightElement.empty()) selectElementByName(m_paneWidgets[1].second, action.rightElement);
    }
    if (!m_actions.empty()) m_actions.pop_front();
    return true;
}

// An open flag asks for that pane to be brought to its group; without it the pane is left alone
// and the group name ignored. The element names are used only after the panes are ready.
void BaseGroupLandscapeGameWidget::queuePaneAction(std::pair<bool, bool> open,
                                                   std::pair<std::string, std::string> groups, bool react,
                                                   std::pair<std::string, std::string> elements) {
    m_actions.push_back({open.first, open.second, std::move(groups.first), std::move(groups.second), react,
                         std::move(elements.first), std::move(elements.second)});
}

void BaseGroupLandscapeGameWidget::queueOpenGroups(bool openLeft, const std::string& left, bool openRight,
                                                   const std::string& right) {
    queuePaneAction({openLeft, openRight}, {left, right}, false, {"", ""});
}

// An empty group name stands for the list of groups: stepToGroup closes whatever is open and is
// then satisfied.
void BaseGroupLandscapeGameWidget::queueCloseGroups() { queuePaneAction({true, true}, {"", ""}, false, {"", ""}); }

void BaseGroupLandscapeGameWidget::queueCloseGroup(int pane) {
    queuePaneAction({pane == 0, pane == 1}, {"", ""}, false, {"", ""});
}

void BaseGroupLandscapeGameWidget::queueSelectElement(const std::string& name, int pane) {
    // For a pane other than 0 or 1 both names stay empty, and the action passes without doing
    // anything.
    queuePaneAction({false, false}, {"", ""}, false, {pane == 0 ? name : "", pane == 1 ? name : ""});
}

GroupLandscapeWidgetGroups* BaseGroupLandscapeGameWidget::groupsForElements(
    BaseGroupLandscapeWidgetElements* elements) const {
    for (const auto& [pane, widgets] : m_paneWidgets)
        if (elements && widgets.second == elements) return widgets.first;
    return nullptr;
}

BaseGroupLandscapeWidgetElements* BaseGroupLandscapeGameWidget::elementsForGroups(
    GroupLandscapeWidgetGroups* groups) const {
    for (const auto& [pane, widgets] : m_paneWidgets)
        if (groups && widgets.first == groups) return widgets.second;
    return nullptr;
}

void BaseGroupLandscapeGameWidget::sendGroupEvent(const std::string& group, int pane, const std::string& action) {
    // The document lives on the stack, so a listener may use it only during the send.
    JsonDocument document("{}");
    const JsonNode root = document.rootNode();
    root.addChild("group_id", JSON_STRING).setString(group);
    root.addChild("page_id", JSON_INT).setInt(pane);
    root.addChild("action", JSON_STRING).setString(action);
    send(host(), "e_group", 0, toEventParam(&document));
}

void BaseGroupLandscapeGameWidget::openGroup(GroupLandscapeWidgetGroups* groups, const std::string& group,
                                             bool instant) {
    // Done before the widgets are checked, so the group loses its new marks even when the pane
    // cannot show it.
    if (Game* game = currentGame(*this)) game->clearNewInGroup(group);
    BaseGroupLandscapeWidgetElements* elements = elementsForGroups(groups);
    // setGroup replaces the icons below, so a selection among them has to be cleared while its
    // icon still exists.
    if (elements && m_selected && m_selected->isInside(elements)) clearSelection();
    if (!elements || !groups) return;
    const double duration = instant ? 0.0 : kGroupMs;
    // The red glow ends white while its icon still lives; the group's icons are made anew.
    const std::string tint = "wrong_tint_" + std::to_string(groups->getPaneIndex() + 1);
    // A step longer than the whole duration makes the effector apply its end colour. Removing it
    // alone would skip that.
    if (Effector* glow = m_effects.findNamed(tint)) glow->update(glow->getDuration() + 1000.0);
    m_effects.removeNamed(tint);
    elements->setPaneIndex(groups->getPaneIndex());
    elements->setGroup(group);
    m_effects.removeNamed("wrong_" + std::to_string(groups->getPaneIndex() + 1));
    groups->setProperty("current_group", group);
    // The groups widget animates in its own coordinates, so the place where the elements will
    // appear is converted into them.
    const ofRectangle target = originIn(elements->getPlaceholderRect(), elements, groups);
    const double delay = 0;
    groups->animateGroupOpen(group, target, duration, delay);
    elements->playOpenAnimation(group, duration);
    sendGroupEvent(group, groups->getPaneIndex(), "open");
    // From here on stepToGroup and showPaneContent see this group as the pane's current one,
    // because they ignore the name held by a hidden elements widget.
    elements->setVisible(true);
}

// Only starts the closing. stepToGroup treats the group as open until the elements widget is
// hidden or has an empty group name, so callers must not take the return of this method as the
// end.
void BaseGroupLandscapeGameWidget::closeGroup(BaseGroupLandscapeWidgetElements* elements, const std::string& group,
                                              bool instant) {
    if (elements) {
        if (m_selected && m_selected->isInside(elements)) clearSelection();
        if (GroupLandscapeWidgetGroups* groups = groupsForElements(elements)) {
            const double duration = instant ? 0.0 : kGroupMs;
            groups->setProperty("current_group", "");
            const ofRectangle source = originIn(elements->getPlaceholderRect(), elements, groups);
            groups->animateGroupClose(group, source, duration);
            elements->playCloseAnimation(group, duration);
            sendGroupEvent(group, groups->getPaneIndex(), "close");
        }
    }
    cancelDrag();
}

void BaseGroupLandscapeGameWidget::showPanel(int pane, const std::string& page, const std::string& animation) {
    if (KButton* button = getSearchButton(pane)) {
        // The log page is a special case because it never becomes m_lastPage. After the search the
        // button says "close"; showing the log empties it, and showing the log once more, with the
        // search still remembered, sets "close" again.
        const bool close = page == "search_panel" || page == "hint1" ||
                           (page == "log_panel" && m_lastPage == "search_panel" && button->getState().empty());
        button->setState(close ? "close" : "");
    }
    if (pane == m_selectedPane && page != "elements") clearSelection();
    if (PaneControllerWidget* controller = getPaneController(pane)) controller->showPage(page, animation);
    if (page != "log_panel") m_lastPage = page;
    m_pendingElement = m_pressed ? m_pressed->getElementName() : "";
}

// Starts the page switch, the closing of the old group and the opening of the new one all in this
// call, where stepToGroup would spread them over several.
void BaseGroupLandscapeGameWidget::showPaneContent(int pane, const std::string& group, bool instant) {
    PaneControllerWidget* controller = getPaneController(pane);
    if (controller && controller->getCurrentPage() != "game") showPanel(pane, "game", "crossfade2");
    const PaneWidgets widgets = m_paneWidgets[pane];
    // A hidden elements widget may still carry the name of its last group, so the name counts only
    // while the widget is visible.
    const std::string shown = widgets.second && widgets.second->isVisible() ? widgets.second->getGroupName() : "";
    if (shown == group) return;
    if (!shown.empty()) closeGroup(widgets.second, shown, instant);
    openGroup(widgets.first, group, instant);
}

void BaseGroupLandscapeGameWidget::showGroupNow(int pane, const std::string& group) {
    const PaneWidgets widgets = m_paneWidgets[pane];
    if (widgets.second) {
        widgets.second->setPaneIndex(pane);
        widgets.second->setGroup(group);
    }
    // Set to null without touching the icon, because setGroup may already have replaced it.
    m_selected = nullptr;
    if (widgets.first) widgets.first->setVisible(false);
    if (widgets.second) {
        widgets.second->setVisible(true);
        // A duration of zero asks for the open state with no visible movement.
        widgets.second->playOpenAnimation(group, 0.0);
    }
    PaneControllerWidget* controller = getPaneController(pane);
    if (controller && controller->getCurrentPage() != "game") showPanel(pane, "game", "crossfade2");
}

void BaseGroupLandscapeGameWidget::spotlightElement(int pane, const std::string& group, const std::string& element) {
    setNeedsArrange();
    // The blocker has to cover the whole screen, not just this widget, so the window's size in
    // pixels is converted to design units.
    const ofRectangle screen = ScreenScaler::instance().screenRectToDesign(
        {0, 0, static_cast<float>(ofGetWidth()), static_cast<float>(ofGetHeight())});
    m_blocker.setRect(screen);
    Widget* top = this;
    while (top->getParent()) top = top->getParent();
    // Hung under the topmost widget to lie above the other screens' parts too. When two spotlights
    // follow each other, the second call finds it in place and does not add it twice.
    if (top != this && m_blocker.getParent() != top) {
        m_blocker.detachFromParent();
        top->addChild(&m_blocker, 2000, true);
    }
    PaneControllerWidget* controller = getPaneController(pane);
    if (controller && controller->getCurrentPage() != "game") {
        showPanel(pane, "game", "crossfade2");
        controller->update(0);
    }
    const PaneWidgets widgets = m_paneWidgets[pane];
    if (widgets.second) widgets.second->setGroup(group);
    m_effects.clear();
    m_selected = nullptr;
    const double duration = kSpotlightMs;
    // The right pane waits for as long as the left one's spotlight lasts, so the two elements are
    // shown one after the other.
    const double delay = pane == 0 ? 0.0 : kSpotlightMs;
    if (widgets.first && widgets.second)
        widgets.first->animateGroupOpen(group, widgets.second->getPlaceholderRect(), duration, delay);
    if (widgets.second) widgets.second->playSpotlightAnimation(element, duration, delay);
}

void BaseGroupLandscapeGameWidget::selectElementByName(BaseGroupLandscapeWidgetElements* elements,
                                                       const std::string& name) {
    if (!elements) return;
    if (BaseElementImage* icon = elements->findElementIcon(name)) selectElement(icon);
}

void BaseGroupLandscapeGameWidget::reactByNames(const std::string& left, const std::string& right) {
    BaseGroupLandscapeWidgetElements* l = m_paneWidgets[0].second;
    BaseGroupLandscapeWidgetElements* r = m_paneWidgets[1].second;
    BaseElementImage* a = l ? l->findElementIcon(left) : nullptr;
    BaseElementImage* b = r ? r->findElementIcon(right) : nullptr;
    // If either icon is not in its open group, nothing reacts; the queued action still counts as
    // done and the blocker is removed.
    if (a && b) react(a, b);
}

void BaseGroupLandscapeGameWidget::react(BaseElementImage* a, BaseElementImage* b) {
    if (!a || !b) return;
    ReactionOperand first{a->getElementName(), a, originIn(a->getBounds(), a, nullptr)};
    ReactionOperand second{b->getElementName(), b, originIn(b->getBounds(), b, nullptr)};
    requestReaction(first, second);
}

void BaseGroupLandscapeGameWidget::wobbleFailedPair(const ReactionOperand& a, const ReactionOperand& b) {
    const Widget* icons[] = {a.icon, b.icon};
    for (int i = 0; i < 2; ++i) {
        // A missing icon is skipped but its number is not reused, so the second operand's effects
        // are still called "wrong_2" and "wrong_tint_2".
        if (!icons[i]) continue;
        auto* shake = new EffectorWidgetMoveSin(const_cast<Widget*>(icons[i]), ofPoint(10, 0, 0), ofPoint(3, 0, 0),
                                                ofPoint(10, 0, 0));
        shake->setDuration(kFailedPairMs);
        const std::string name = "wrong_" + std::to_string(i + 1);
        // The earlier shake of the same name is removed first, so a quick second failure starts
        // afresh and does not add to the first.
        m_effects.removeNamed(name);
        m_effects.addNamed(shake, name, true);
        const std::string tint = "wrong_tint_" + std::to_string(i + 1);
        m_effects.removeNamed(tint);
        m_effects.addNamed(new FailedPairTintEffector(const_cast<Widget*>(icons[i])), tint, true);
    }
}

unsigned BaseGroupLandscapeGameWidget::ghostPrice(unsigned basePrice, unsigned unlocks) {
    return static_cast<unsigned>(GhostPurchases::price(basePrice, unlocks));
}

void BaseGroupLandscapeGameWidget::offerGhostElement(Game::ElementInfo* element) {
    if (element) m_ghosts.offer(widgetGameFlow(), element->name, this, widgetSettings());
}

void BaseGroupLandscapeGameWidget::buttonClicked(KButton* button) {
    if (!button) return;
    int pane = -1;
    if (button->getName() == "search_button_left") pane = 0;
    if (button->getName() == "search_button_right") pane = 1;
    PaneControllerWidget* controller = getPaneController(pane);
    // For any other button pane is still -1 and the controller null. Clicks during a page switch
    // are ignored, so one switch cannot start inside another.
    if (pane < 0 || !controller || controller->isSwitching()) return;
    const std::string& page = controller->getCurrentPage();
    if (page == "hint1") {
        // Leaving the hint page sends no search event, since the search panel was neither opened
        // nor closed.
        showPanel(pane, "back", "crossfade2");
    } else if (page != "search_panel") {
        showPanel(pane, "search_panel", "crossfade2");
        // The event carries the address of a local variable, so listeners must read the pane
        // number during the send.
        send(host(), "e_search_panel_open", toEventParam(this), toEventParam(&pane));
    } else {
        showPanel(pane, "back", "crossfade2");
        send(host(), "e_search_panel_close", toEventParam(this), toEventParam(&pane));
    }
}

bool BaseGroupLandscapeGameWidget::onEvent(Event* event) {
    // Requests that arrive while an effect still runs are ignored, not kept for later.
    if (!event || event->name != "e_open_group" || !m_effects.isFinished()) return false;
    const auto* words = eventParamAs<std::vector<std::string>>(event->param2);
    if (!words || words->empty()) return false;
    // The words are the group and an optional side: "metals", "left" goes to pane 0, while
    // "metals" alone or with any other side goes to pane 1.
    const int pane = words->size() > 1 && (*words)[1] == "left" ? 0 : 1;
    stepToGroup(pane, (*words)[0], false);
    return true;
}

void BaseGroupLandscapeGameWidget::paneWillChange(PaneControllerWidget* controller, const std::string& page) {
    JsonDocument document("{}");
    const JsonNode root = document.rootNode();
    // Any controller that is not the left pane's is reported as 1.
    root.addChild("page", JSON_INT).setInt(controller == getPaneController(0) ? 0 : 1);
    root.addChild("name", JSON_STRING).setString(page);
    root.addChild("element", JSON_STRING).setString(m_pendingElement);
    // Each remembered element is reported with one page change only; the next one sends an empty
    // name unless showPanel sets it again.
    m_pendingElement.clear();
    send(host(), "e_change_landscape_page", toEventParam(this), toEventParam(&document));
    cancelDrag();
}

// --- The main game's form -----------------------------------------------------------------------

bool GroupLandscapeGameWidget::allPanesShowGroups() {
    for (const auto& [pane, controller] : m_controllers) {
        // A pane with no current page yet counts as showing its groups.
        if (controller && !controller->getCurrentPage().empty() && controller->getCurrentPage() != "game")
            return false;
        const auto widgets = m_paneWidgets.find(pane);
        if (widgets != m_paneWidgets.end() && widgets->second.second && widgets->second.second->isVisible())
            return false;
    }
    return true;
}

void GroupLandscapeGameWidget::showInBothPanes(const std::string& left, const std::string& right, bool instant) {
    showPaneContent(0, left, instant);
    showPaneContent(1, right, instant);
}

// Takes at most one step in a call and returns true only when nothing is left to do, so it must be
// called again after each animation. With the search page up, "a" open and "b" asked for, the
// calls switch to the game page, close "a", open "b", and then return true.
bool GroupLandscapeGameWidget::stepToGroup(const int& pane, const std::string& group, bool instant) {
    PaneControllerWidget* controller = getPaneController(pane);
    const PaneWidgets widgets = m_paneWidgets[pane];
    if (controller && controller->getCurrentPage() != "game") {
        showPanel(pane, "game", "crossfade2");
        return false;
    }
    const std::string current =
        widgets.second && widgets.second->isVisible() ? widgets.second->getGroupName() : std::string();
    // Also true when both names are empty, which is how a request to close ends.
    if (current == group) return true;
    if (current.empty())
        openGroup(widgets.first, group, instant);
    else
        closeGroup(widgets.second, current, instant);
    return false;
}

void GroupLandscapeGameWidget::showElementPair(const std::string& e1, const std::string& g1, const std::string& e2,
                                               const std::string& g2) {
    clearSelection();
    spotlightElement(0, g1, e1);
    spotlightElement(1, g2, e2);
    // Both open flags are off, so the reaction needs no steps. It runs in the first update with no
    // pane animating, after any actions queued earlier, and then takes the blocker away.
    queuePaneAction({false, false}, {"", ""}, true, {e1, e2});
}

ElementImage* GroupLandscapeGameWidget::createElementIcon(Game::ElementInfo* element, const std::string& name) {
    // Without a record there is no icon at all, so callers have to expect null.
    return element ? new ElementImage(element, name) : nullptr;
}
