/*
 * Looks at the groups screen and points at the player's next move. Events do little: onEvent turns
 * state 0 into 1 on a reaction and marks the tutorial out of date; the next step does the work in
 * stepPortrait or stepLandscape. Both let skipWhenFinalIsOpen jump to state 2, then handle state 2
 * (finish), 1 (the note about the new element) or 0 (guiding). An exit that leaves m_upToDate
 * false is tried again next frame, while setting it true waits for the next event. Arrows are
 * taken away before each step, so a step shows again whatever should stay.
 */
#include "progress/TutorialCreateLava.h"

#include <tinyxml.h>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/MessageBoard.h"
#include "game/Game.h"
#include "core/IApplication.h"
#include "screens/main/BaseElementImage.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupLandscapeWidgetElements.h"
#include "screens/main/GroupLandscapeWidgetGroups.h"
#include "screens/main/LayoutGroups.h"
#include "screens/main/PaneControllerWidget.h"

namespace {

constexpr const char* kExpand = "arrow_group_expand";
constexpr const char* kCollapse = "arrow_group_collapse";
constexpr const char* kElement = "arrow_element";
constexpr const char* kGoal = "arrow_goal";
const ofPoint kNoOffset(0, 0, 0);

// One side of the landscape screen, filled by findPane. The methods use the pointers unchecked, so
// call them only after findPane returned true.
struct LandscapePane {
    PaneControllerWidget* controller = nullptr;
    GroupLandscapeWidgetGroups* groups = nullptr;
    BaseGroupLandscapeWidgetElements* elements = nullptr;

    bool switching() const { return controller->isSwitching(); }
    bool onGamePage() const { return controller->getCurrentPage() == "game"; }
    bool ready() const { return !switching() && onGamePage(); }
    bool shows(const std::string& group) const { return elements->getGroupName() == group; }
    Widget* groupPicture(const std::string& group) const {
        // Null when neither lookup finds the group; showAtWidget then hides the arrow. With the
        // names Air, Fire the group Fire has index 1 and gives pictures[1]; the second bound in
        // the loop covers a picture list shorter than the names.
        if (Widget* named = groups->findChild(group, true)) return named;
        // The grid's pictures carry no names; they stand in the order of its group names.
        const auto& names = groups->getGroupNames();
        const auto& pictures = groups->getPictures();
        for (std::size_t i = 0; i < names.size() && i < pictures.size(); ++i)
            if (names[i] == group) return pictures[i];
        return nullptr;
    }
    Widget* groupButton() const {
        if (Widget* button = elements->findChild("group", false)) return button;
        return elements->getGroupButton();
    }
};

// Both lists of the pane's "game" page; false when any part is missing.
bool findPane(BaseGroupLandscapeGameWidget& game, int index, LandscapePane& pane) {
    // On a false return the pane may be partly filled, so the caller must not use it.
    pane.controller = game.getPaneController(index);
    if (!pane.controller) return false;
    Widget* page = pane.controller->findPage("game");
    if (!page) return false;
    pane.groups = dynamic_cast<GroupLandscapeWidgetGroups*>(page->findChild("groups", false));
    pane.elements = dynamic_cast<BaseGroupLandscapeWidgetElements*>(page->findChild("elements", false));
    return pane.groups && pane.elements;
}

}  // namespace

ofRectangle offsetRect(const ofPoint& point, const ofRectangle& rect) {
    return ofRectangle(rect.x + point.x, rect.y + point.y, rect.width, rect.height);
}

TutorialCreateLava::TutorialCreateLava() {
    // Only the reaction event moves the state; the others just cause a new look at the screen.
    listenTo({kEventElementSelected, kEventElementReaction, kEventWidgetDidChange, kEventGroupLayoutChanged});
}

// The events are left while this class's strings and its onEvent still exist; when the base
// destructor runs they are already gone.
TutorialCreateLava::~TutorialCreateLava() { leaveAllEvents(); }

void TutorialCreateLava::loadFromXml(const TiXmlElement* element) {
    if (!element) return;
    // An absent attribute keeps the default from the header, so an element with none of them
    // teaches Fire with Earth for Lava.
    const std::pair<const char*, std::string*> fields[] = {
        {"final_element", &m_finalElement}, {"first_element", &m_firstElement},
        {"second_element", &m_secondElement}, {"first_group", &m_firstGroup},
        {"second_group", &m_secondGroup},
    };
    for (const auto& [attribute, field] : fields)
        if (const char* value = element->Attribute(attribute)) *field = value;
    if (const char* id = element->Attribute("id")) m_id = id;
    readActions(element);
}

void TutorialCreateLava::resetCommands() {
    TutorialCondition::resetCommands();
    // Arms the repeated landscape evaluation again, so the expand arrows wait for one extra pass
    // after a reset.
    m_paneSettle = true;
}

// Changes the number only: unlike finish, it does not save, set the config flag or send the
// completion event.
void TutorialCreateLava::skipToEnd() { m_state = kCompleted; }

// The orientation is asked at each evaluation, so after a turn of the screen the next step takes
// the other branch.
void TutorialCreateLava::step() {
    if (tutorialLayoutsAreLandscape(host())) stepLandscape();
    else stepPortrait();
}

bool TutorialCreateLava::onEvent(Event* event) {
    if (currentGameName() != kGameName) m_popup.removeAllArrows();
    // Which elements reacted does not matter here. The test for state 0 keeps later reactions from
    // pulling state 2 or 999 back to 1.
    if (m_state == 0 && event && event->name == kEventElementReaction) m_state = 1;
    m_upToDate = false;
    return false;
}

// One left-side key stands for the whole set of side texts: if it gives an empty text, callers use
// the neutral keys. Without a loaded language the side texts are assumed to exist.
bool TutorialCreateLava::sideTextsAvailable() {
    Localization* localization = mainLocalization();
    if (!localization || !localization->isLanguageLoaded()) return true;
    return !localization->localize("TUTORIAL_TAP_GROUP_TO_EXPAND_L", true).empty();
}

// Must run before the caller's test for state 2, so that the same evaluation goes on to finish.
// State 1 is left alone because its note is still to be shown.
void TutorialCreateLava::skipWhenFinalIsOpen() {
    Game* game = currentGame();
    if (game && m_state == 0 && game->isElementOpen(m_finalElement)) m_state = 2;
}

void TutorialCreateLava::finish() {
    m_upToDate = true;
    // Set before the save and the event, so the save holds 999 and listeners already find the
    // tutorial completed.
    m_state = kCompleted;
    m_popup.removeAllArrows();
    saveCurrentGame();
    if (Config* config = appConfig()) config->setBool(cfg::kTutorialComplete, true);
    sendNamedEvent(kEventTutorialComplete, toEventParam(this), 0);
}

void TutorialCreateLava::stepPortrait() {
    Widget* current = tutorialCurrentLayout(host());
    auto* layout = dynamic_cast<LayoutGroups*>(current);
    if (!layout || layout->getName() != "Groups") return;  // looked at again next frame
    const Widget* game = layout->findChild("game", true);
    // Added to each rectangle below: with the game widget at (0, 100), an entry at (20, 40) is
    // pointed at as (20, 140).
    const ofPoint pos = game ? game->getPosition() : ofPoint(0, 0, 0);
    auto rectOf = [&](const Widget* widget) { return offsetRect(pos, widget->getRect()); };

    skipWhenFinalIsOpen();
    const bool sides = sideTextsAvailable();
    GroupPanel& a = layout->leftPanel();
    GroupPanel& b = layout->rightPanel();

    if (m_state == 2) {
        finish();
        return;
    }
    if (m_state == 1) {
        if (IApplication* app = IApplication::instance())
            if (MessageBoard* board = app->getMessageBoard()) board->popMessage("END_REACTION");
        // Where the new element went: the group of the first element, which holds it in our data.
        GroupImage* entry = layout->findNamedEntry(m_firstGroup, true);
        // Without an entry the rectangle is all zero, which showAtRect takes as nothing to point
        // at and hides the arrow.
        const ofRectangle rect = entry ? rectOf(entry) : ofRectangle(0, 0, 0, 0);
        m_popup.showAtRect(kExpand, "TUTORIAL_NOTE_NEW_ELEMENT", kTutorialLeft, rect, kNoOffset, nullptr);
        m_upToDate = true;
        // The note stays until a group is open. Then state 2 is set with the tutorial up to date,
        // so finish runs in the evaluation after the next event.
        if (a.showsGroup() || b.showsGroup()) {
            m_popup.removeAllArrows();
            m_state = 2;
        }
        return;
    }
    if (m_state != 0) return;

    const std::string& ga = a.group();
    const std::string& gb = b.group();
    // The sides are interchangeable: Earth left and Fire right is case 2 as well. The second group
    // open alone is case 4, so it is closed first and the player starts again from the first
    // group.
    if (ga.empty() && gb.empty()) m_guideCase = 0;
    else if ((ga == m_firstGroup && gb.empty()) || (gb == m_firstGroup && ga.empty())) m_guideCase = 1;
    else if ((ga == m_firstGroup && gb == m_secondGroup) || (gb == m_firstGroup && ga == m_secondGroup)) m_guideCase = 2;
    else m_guideCase = 4;

    switch (m_guideCase) {
        case 0:
            if (GroupImage* entry = layout->findNamedEntry(m_firstGroup, true))
                m_popup.showAtRect(kExpand, "TUTORIAL_CLICK_GROUP_TO_EXPAND", kTutorialLeft, rectOf(entry), kNoOffset,
                                   nullptr);
            break;
        case 1:
            if (GroupImage* entry = layout->findNamedEntry(m_secondGroup, true)) {
                // The first group in the left panel leaves the right one for the second group, so
                // arrow and text take the right side, and the other way round.
                const bool right = ga == m_firstGroup;
                const char* text = !sides ? "TUTORIAL_CLICK_GROUP_TO_EXPAND"
                                   : right ? "TUTORIAL_TAP_GROUP_TO_EXPAND_R"
                                           : "TUTORIAL_TAP_GROUP_TO_EXPAND_L";
                m_popup.showAtRect(kExpand, text, right ? kTutorialRight : kTutorialLeft, rectOf(entry), kNoOffset,
                                   nullptr);
            }
            break;
        case 2: {
            // Picking the first element moves the arrow to the second one in the other panel;
            // losing the selection moves it back at the next evaluation.
            const bool firstPicked = layout->isSelectedElement(m_firstElement);
            const std::string& group = firstPicked ? m_secondGroup : m_firstGroup;
            const std::string& element = firstPicked ? m_secondElement : m_firstElement;
            GroupPanel& panel = ga == group ? a : b;
            // From the open sky beside the column: an arrow from below would lie on the next card.
            const std::int32_t direction = &panel == &a ? kTutorialLeft : kTutorialRight;
            if (ElementImage* icon = panel.findElementWidget(element))
                m_popup.showAtRect(kElement, "TUTORIAL_CLICK_ELEMENT", direction, rectOf(icon), kNoOffset, nullptr);
            break;
        }
        default: {
            // Chooses the panel to close, sparing the one that shows the first group. Air left and
            // Fire right closes the left; with the first group in neither, the left closes if it
            // shows anything, else the right.
            bool left = true;
            if (ga == m_firstGroup) left = false;
            else if (gb == m_firstGroup) left = true;
            else left = !ga.empty();
            GroupPanel& panel = left ? a : b;
            const char* text = !sides ? "TUTORIAL_TAP_GROUP_TO_COLLAPSE"
                               : left ? "TUTORIAL_TAP_GROUP_TO_COLLAPSE_L"
                                      : "TUTORIAL_TAP_GROUP_TO_COLLAPSE_R";
            m_popup.showAtRect(kCollapse, text, left ? kTutorialLeft : kTutorialRight, rectOf(&panel.header()),
                               kNoOffset, nullptr);
            break;
        }
    }
    m_upToDate = true;
}

void TutorialCreateLava::stepLandscape() {
    Widget* layout = tutorialCurrentLayout(host());
    if (!layout) return;
    auto* game = dynamic_cast<BaseGroupLandscapeGameWidget*>(layout->findChild("game", true));
    if (!game) return;
    // Index 0 is the left pane and 1 the right. While a part of either is missing the step returns
    // without marking itself done and is tried again next frame.
    LandscapePane left, right;
    if (!findPane(*game, 0, left) || !findPane(*game, 1, right)) return;

    const bool sides = sideTextsAvailable();
    skipWhenFinalIsOpen();
    if (m_state == 2) {
        finish();
        return;
    }
    if (m_state == 1) {
        Game* current = currentGame();
        // The first group in the left list's order that counts something new gets the note; with
        // none, the step waits for the next event.
        std::string withNew;
        for (const std::string& group : left.groups->getGroupNames()) {
            if (current && current->getNewCount(group) > 0) {
                withNew = group;
                break;
            }
        }
        if (withNew.empty()) {
            m_upToDate = true;
            return;
        }
        // A list that is hidden or still moving gives no steady place to point at, so this asks
        // for another try next frame.
        if (left.switching() || !left.groups->isVisible() || left.groups->landscapePaneIsAnimating()) {
            m_upToDate = false;
            return;
        }
        m_popup.showAtWidget(kExpand, "TUTORIAL_NOTE_NEW_ELEMENT", kTutorialLeft, left.groupPicture(withNew), kNoOffset);
        m_upToDate = true;
        // The note stays up until the next event, whose evaluation finds state 2 and finishes.
        m_state = 2;
        if (Config* config = appConfig()) config->setBool(cfg::kTutorialComplete, true);
        return;
    }
    if (m_state != 0) return;

    // Copied because m_paneSettle changes further down, while x must follow the value this
    // evaluation began with.
    const bool settle = m_paneSettle;
    const bool g0 = left.ready() && left.groups->isVisible();
    const bool a0 = left.ready() && left.elements->isVisible();
    const bool e0 = left.shows(m_firstGroup);
    // The left side is done: its element list is visible, shows the first group and has settled.
    // Only then does the right side get an arrow.
    const bool x = a0 && e0 && !settle;

    if (g0 && !settle) {
        // The tip just below the counter's box, clear of its digits.
        m_popup.showAtWidget(kGoal, "TUTORIAL_GOAL", kTutorialUp, layout->findChild("status_bar_elements", true),
                             ofPoint(50, 8, 0));
        m_popup.showAtWidget(kExpand, "TUTORIAL_CLICK_GROUP_TO_EXPAND", kTutorialLeft, left.groupPicture(m_firstGroup),
                             kNoOffset);
    } else if (a0 && !e0) {
        m_popup.showAtWidget(kCollapse, sides ? "TUTORIAL_TAP_GROUP_TO_COLLAPSE_L" : "TUTORIAL_TAP_GROUP_TO_COLLAPSE",
                             kTutorialLeft, left.groupButton(), kNoOffset);
    }
    // From m_paneSettle true with a resting pane, the first pass clears the flag and asks for a
    // repeat; the second runs with settle false and may show the expand arrows.
    if (m_paneSettle && !left.switching()) {
        m_paneSettle = false;
        m_upToDate = false;
        return;
    }
    // A switch still running now arms the repeat for the evaluation after it has ended.
    m_paneSettle = left.switching();

    if (x) {
        // The right pane goes through the same stages: list showing, point at the second group;
        // wrong group open, point at its button; right group open, point at the elements.
        const bool b1 = !right.switching() && right.elements->isVisible();
        const bool e1 = right.shows(m_secondGroup);
        if (!b1 && right.onGamePage()) {
            m_popup.showAtWidget(kExpand, "TUTORIAL_CLICK_GROUP_TO_EXPAND", kTutorialRight,
                                 right.groupPicture(m_secondGroup), kNoOffset);
        } else if (b1 && !e1 && right.onGamePage()) {
            m_popup.showAtWidget(kCollapse,
                                 sides ? "TUTORIAL_TAP_GROUP_TO_COLLAPSE_R" : "TUTORIAL_TAP_GROUP_TO_COLLAPSE",
                                 kTutorialRight, right.groupButton(), kNoOffset);
        } else if (b1 && e1) {
            std::string dragged;
            // An icon being dragged counts before a selected one, so the arrow moves on to the
            // second element as soon as the first is picked up.
            if (ElementImage* drag = game->getDragIcon()) dragged = drag->getElementName();
            else if (BaseElementImage* selected = game->getSelectedElement()) dragged = selected->getElementName();
            // From below, over the row of places still empty: beside the card it would lie on its
            // neighbour in the row.
            if (dragged == m_firstElement) {
                if (dragged != "Earth")
                    m_popup.showAtWidget(kElement, "TUTORIAL_CLICK_ELEMENT", kTutorialUp,
                                         right.elements->findElementIcon(m_secondElement), kNoOffset);
            } else {
                m_popup.showAtWidget(kElement, "TUTORIAL_CLICK_ELEMENT", kTutorialUp,
                                     left.elements->findElementIcon(m_firstElement), kNoOffset);
            }
        }
    }
    m_upToDate = true;
}
