/*
 * Runs the portrait groups screen's life cycle, its frame update, its commands and events, and the
 * registration of its classes. willAppear() clears the old state, reads what other screens left on
 * the message board and queues the first picture of the group list; update() then works that
 * queue, moves the owned pictures and panels and ends transitions that are due. Since those
 * pictures and panels are not children, appearing, updating and disappearing must be passed on to
 * them by hand. m_panelState decides which commands apply and which buttons show.
 */
#include "screens/main/LayoutGroups.h"

#include <cmath>
#include <cstdlib>

#include "GameFlow/GameFlow.h"
#include "core/CSVReader.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Factory.h"
#include "core/KEvent.h"
#include "core/Localization.h"
#include "core/MessageBoard.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "core/INotificationManager.h"
#include "render/ImageManager.h"
#include "screens/main/ConditionCheckerWidget.h"
#include "screens/main/GroupPortraitWidgetGroups.h"
#include "screens/main/GroupsDrawer.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/KMessageBox.h"
#include "ui/WidgetHost.h"

namespace {

// Message board queues read once at each appearance: the first carries CSV rows of starting
// rectangles, the second the name of an element to select.
constexpr const char* kInitialQueue = "GROUPS_INITIAL";
constexpr const char* kSelectQueue = "SELECT_ELEMENT";

MessageBoard* board(WidgetHost* host) {
    return ::widgetBoard(host);
}

// The event lives on the stack, so it and the text behind json are valid only until sendEvent
// returns; a listener must not keep a pointer to it.
void sendKEvent(WidgetHost* host, const std::string& name, EventParam sender, std::string_view json) {
    KEvent event(name, sender, json);
    ::widgetEvents(host).sendEvent(&event);
}

}  // namespace

LayoutGroups::LayoutGroups() { reset(); }

LayoutGroups::~LayoutGroups() {
    // The owned widgets live outside the tree; the dialog may still be attached.
    if (m_hintDialog) m_hintDialog->detachFromParent();
    // This looks at the dialog to find the receiver slot, so it has to run while m_hintDialog
    // still exists.
    leaveAdHints();
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

// Null without a game flow or a current game; callers check before use.
Game* LayoutGroups::currentGame() const {
    GameFlow* flow = widgetGameFlow();
    return flow ? flow->findGame(flow->getCurrentGameName()) : nullptr;
}

// The screen reaches the ad-hint listener through its dialog: it stops being the receiver before
// it lets the dialog go.
void LayoutGroups::leaveAdHints() {
    auto* control = dynamic_cast<HintDialogControl*>(m_hintDialog.get());
    AdHintReceiverSlot* slot = control ? control->adHintReceivers() : nullptr;
    // The slot is cleared only when it points at this screen, so another receiver that has taken
    // it over stays in place.
    if (slot && slot->getPendingReceiver() == this) slot->setPendingReceiver(nullptr);
}

// Used by the constructor and by every willAppear(). The dialog is detached before it is
// destroyed, so its parent keeps no pointer to it. The selected, drag and hover pointers refer to
// panels emptied here, so they are dropped too. The from and to pictures and panels are left as
// they are.
void LayoutGroups::reset() {
    m_transitionStart = m_transitionEnd = 0;
    m_panelState = 0;
    m_groupPictures.clear();
    m_leftPanel.clear();
    m_rightPanel.clear();
    if (m_hintDialog) {
        m_hintDialog->detachFromParent();
        leaveAdHints();
        m_hintDialog.reset();
    }
    m_fromState = m_toState = 0;
    m_selectedPanel = nullptr;
    m_dragPanel = nullptr;
    m_hoverPanel = nullptr;
    m_dragCopy.reset();
}

void installGroupScreenOverlays(Widget& layout) {
    // Overlays of other features, each once, made by name (absent until their features register them).
    std::vector<std::string> overlays;
    Device* device = layout.widgetDevice();
    // The two tutorials come as a pair: if the layout already holds either one, neither is added.
    if (device && device->getShortGameID() == "zs" && !layout.findChild("GlowTutorialOne", true) &&
        !layout.findChild("GlowTutorialThree", true)) {
        overlays.push_back("GlowTutorialOne");
        overlays.push_back("GlowTutorialThree");
    }
    for (const char* name : {"CommodityPresenter", "ActionNotification"})
        if (!layout.findChild(name, true)) overlays.push_back(name);
    for (const std::string& name : overlays) {
        std::unique_ptr<Widget> overlay = Factory::create<Widget>(name);
        if (!overlay) continue;
        overlay->setName(name);
        layout.addOwnedChild(std::move(overlay), 0, true);
    }
}

void announceSceneStart(Widget& screen) {
    MessageBoard* messages = board(screen.host());
    const EventParam sender = toEventParam(&screen);
    constexpr std::string_view kPlay = "{\"cmd\":\"play\"}";
    if (messages && messages->hasMessages("msg_id_transition_from_planet")) {
        // Clearing the queue makes this a one-time branch: the next start without a new transition
        // message sends "e_ui_init" instead.
        messages->clearMessages("msg_id_transition_from_planet");
        sendKEvent(screen.host(), "e_show_scene", sender, kPlay);
        sendKEvent(screen.host(), "e_ui_show", sender, kPlay);
    } else {
        sendKEvent(screen.host(), "e_ui_init", sender, kPlay);
    }
}

void LayoutGroups::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    // The base must build the layout's children first, because the overlay search looks among them
    // and would otherwise add second copies.
    Layout::loadFromXml(filePath, element);
    installGroupScreenOverlays(*this);
}

void LayoutGroups::willAppear() {
    // The panels' headers are drawn by the screen, never attached: they take its host for the group
    // pictures and the portrait look.
    for (GroupPanel* panel : {&m_leftPanel, &m_rightPanel, &m_fromLeft, &m_toLeft, &m_fromRight, &m_toRight})
        panel->header().setHost(host());
    reset();
    Widget::willAppear();
    if (m_leftPanel.showsGroup()) m_leftPanel.willAppear();
    if (m_rightPanel.showsGroup()) m_rightPanel.willAppear();
    for (PictureMap* map : {&m_groupPictures, &m_fromPictures, &m_toPictures})
        for (auto& entry : *map) entry.second->willAppear();
    for (GroupPanel* panel : {&m_fromLeft, &m_toLeft, &m_fromRight, &m_toRight}) panel->willAppear();

    Widget* field = findChild("field", true);
    // Without a "field" widget the whole screen counts as the field.
    m_fieldRect = field ? field->getRect() : getBounds();

    auto* background = dynamic_cast<KImage*>(findChild("bkg", true));
    m_backgroundName = background ? background->getImagePath() : std::string();
    Game* game = currentGame();
    if (game) game->setProperty("game_background", m_backgroundName);
    m_reactionBackground = getPropertyOr("reaction_bkg", "");
    if (m_reactionBackground.empty()) {
        // Only the file name gets the prefix: "a/b.png" becomes "a/reaction_b.png". A name without
        // a slash is used unchanged, and a "reaction_bkg" property takes precedence over both.
        const std::size_t slash = m_backgroundName.rfind('/');
        m_reactionBackground = slash == std::string::npos ? m_backgroundName
                                                          : m_backgroundName.substr(0, slash + 1) + "reaction_" +
                                                                m_backgroundName.substr(slash + 1);
    }
    if (game) game->setProperty("reaction_game_background", m_reactionBackground);

    installGroupsDrawer();

    m_dragPanel = nullptr;
    m_hoverPanel = nullptr;
    if (ElementImage* selected = m_selectedPanel ? m_selectedPanel->elementAt(m_selectedIndex) : nullptr)
        selected->setRotation(0);
    m_selectedPanel = nullptr;
    m_selectedIndex = -1;
    m_shakeTable.clear();
    m_clock = 0;

    // The order matters: readInitialRects() may set m_panelState to 0, and readSelectRequest()
    // chooses the groups to open by that state.
    readInitialRects();
    readSelectRequest();
    // Queued rather than called, so the group list is built from update() and not in the middle of
    // appearing.
    if (m_panelState == 0) push(&LayoutGroups::showInitialGroups);
    updateButtonVisibility();
    if (GameFlow* flow = widgetGameFlow()) flow->showSwitchedToEpisodeMessage();
    EventManager& bus = widgetEvents();
    for (const char* name : {"e_open_group", "e_next_episode_after", "event_kill_hint_dialog"})
        bus.addListener(name, this);
    if (game && !game->hasLight()) widgetCommands().dispatch(Command("msg_box", {"no_enough_light"}, ""));
    announceSceneStart(*this);
    // The screen has several base classes, so its Widget part can have an address of its own; the
    // cast makes sure that the Widget pointer is sent.
    sendNamedEvent(widgetEvents(), "e_layout_groups_will_appear", toEventParam(static_cast<Widget*>(this)), 0);
}

// Each row is name, x, y, width, height: "a,10,20,64,48" gives a the rectangle {10, 20, 64, 48}.
// Text that is not a number reads as 0. Old rectangles are dropped even when no message waits.
void LayoutGroups::readInitialRects() {
    MessageBoard* messages = board(host());
    const std::string text = messages ? messages->popMessage(kInitialQueue) : std::string();
    m_initialRects.clear();
    if (text.empty()) return;
    CSVParser parser(',', '"');
    parser.feed(text);
    for (std::uint32_t row = 0; row < parser.rowCount(); ++row) {
        const auto number = [&](std::uint32_t column) {
            return static_cast<float>(std::atof(parser.cell(row, column).c_str()));
        };
        m_initialRects.emplace_back(parser.cell(row, 0), ofRectangle(number(1), number(2), number(3), number(4)));
    }
    m_panelState = 0;
}

// Popping takes the request off the board, so it is tried once and is lost when there is no
// current game. An element not yet open leads to the ghost purchase offer and sets no pending
// click.
void LayoutGroups::readSelectRequest() {
    MessageBoard* messages = board(host());
    const std::string name = messages ? messages->popMessage(kSelectQueue) : std::string();
    Game* game = currentGame();
    if (name.empty() || !game) return;
    if (!game->isElementOpen(name)) {
        showGhostPurchase(name);
        return;
    }
    const auto& visible = game->getElements();
    auto found = visible.find(name);
    if (found != visible.end()) {
        const std::string& g = found->second->group;
        const std::string& a = m_leftPanel.group();
        const std::string& b = m_rightPanel.group();
        // Works out which pair (left, right) would show the element's group g while keeping an
        // open one. With only a open on the left, the request is {a, g}; with only b on the right,
        // {g, b}. With both open, a stays if m_lastOpenedSide is 1, otherwise b stays. If g is
        // already open, no groups are requested.
        switch (m_panelState) {
            case 0:
            case 1:
                m_pendingGroups = {g, ""};
                break;
            case 2:
                if (a != g) m_pendingGroups = {a, g};
                break;
            case 3:
                if (b != g) m_pendingGroups = {g, b};
                break;
            case 4:
                if (a != g && b != g) m_pendingGroups = m_lastOpenedSide == 1 ? std::make_pair(a, g) : std::make_pair(g, b);
                break;
            default:
                break;
        }
    }
    // Kept even when the element is missing from the map above; then only the click is pending,
    // with no group request.
    m_pendingClick = name;
}

// Puts the final arrangement on display at once: it relies on transition0To1() to fill the "to"
// pictures and panels, then copies them over the shown ones. The state goes back to the starting
// one, so the order of these calls matters.
void LayoutGroups::showInitialGroups() {
    transition0To1();
    m_panelState = m_fromState;
    copyPictures(m_groupPictures, m_toPictures);
    copyPanel(m_leftPanel, m_toLeft);
    copyPanel(m_rightPanel, m_toRight);
}

void LayoutGroups::didDisappear() {
    // The drawer goes at each disappearance and willAppear() installs one again. The loop stops
    // right after the removal, as the list of children has just changed.
    for (Widget* child : getChildren()) {
        if (child && child->getName() == kDrawerName) {
            removeChild(child);
            break;
        }
    }
    for (auto& entry : m_groupPictures) entry.second->didDisappear();
    m_leftPanel.didDisappear();
    m_rightPanel.didDisappear();
    for (PictureMap* map : {&m_fromPictures, &m_toPictures})
        for (auto& entry : *map) entry.second->didDisappear();
    for (GroupPanel* panel : {&m_fromLeft, &m_toLeft, &m_fromRight, &m_toRight}) panel->didDisappear();
    Widget::didDisappear();
}

void LayoutGroups::update(double dtMs) {
    if (GameFlow* flow = widgetGameFlow()) flow->update(dtMs);
    updateBadge();
    Layout::update(dtMs);
    // The clock moves on before the transition checks below, so they see this frame's time.
    m_clock += dtMs;
    if (!isEmpty()) step(0);
    for (auto& entry : m_groupPictures) entry.second->update(dtMs);
    m_leftPanel.update(dtMs);
    m_rightPanel.update(dtMs);
    // An end time of 0 means that no transition runs. With an end of 1200 and a clock that steps
    // from 1190 to 1206, this frame interpolates once more and then ends the transition.
    if (m_transitionEnd > 0) interpolate();
    if (m_transitionEnd > 0 && m_transitionEnd <= m_clock) endTransition();
    updateSelectionWobble();
    updateShake(dtMs);
}

void LayoutGroups::updateBadge() {
    IApplication* app = IApplication::instance();
    INotificationManager* log = app ? app->getNotificationManager() : nullptr;
    const unsigned count = log ? log->getNewInLogCount() : 0;
    // Counts above 2 share one picture: 7 new entries show new3.png, and 0 shows none.
    const std::string wanted = count == 0 ? "" : count == 1 ? "interface/new1.png"
                                             : count == 2   ? "interface/new2.png"
                                                            : "interface/new3.png";
    Widget* toolbar = findChild("toolbar", false);
    auto* logButton = toolbar ? dynamic_cast<KButton*>(toolbar->findChild("log", true)) : nullptr;
    auto* badge = logButton ? dynamic_cast<KImage*>(logButton->findChild("badge", true)) : nullptr;
    if (!badge || (wanted == m_badgeImage && !wanted.empty())) return;
    if (wanted == m_badgeImage) return;
    ImageManager* images = Installed<ImageManager>::get();
    // m_badgeImage records the picture to give back, so the old one is released by name before the
    // new name replaces it.
    if (images && !m_badgeImage.empty()) images->releaseImage(m_badgeImage, false);
    m_badgeImage = wanted;
    badge->setImage(images && !wanted.empty() ? images->getImage(wanted) : nullptr);
}

void LayoutGroups::releaseResources() {
    if (!m_badgeImage.empty()) {
        Widget* toolbar = findChild("toolbar", false);
        Widget* logButton = toolbar ? toolbar->findChild("log", true) : nullptr;
        auto* badge = logButton ? dynamic_cast<KImage*>(logButton->findChild("badge", true)) : nullptr;
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_badgeImage, false);
        if (badge) badge->setImage(nullptr);
        // With the name empty, the next updateBadge() sees a change for any count above 0 and
        // fetches the picture again.
        m_badgeImage.clear();
    }
    Layout::releaseResources();
}

void LayoutGroups::updateButtonVisibility() {
    // Pause and back exclude each other: pause shows only in the group list (state 1), back in
    // every other state, 0 included.
    if (Widget* pause = findChild("pause", true)) pause->setVisible(m_panelState == 1);
    if (Widget* back = findChild("back", true)) back->setVisible(m_panelState != 1);
}

// "2groups" returns to the group list from whichever columns are open and is refused in states 0
// and 1, where there are none.
bool LayoutGroups::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name == "2groups") {
        switch (m_panelState) {
            case 2:
                transition2To1();
                return true;
            case 3:
                transition3To1();
                return true;
            case 4:
                transition4To1();
                return true;
            default:
                return false;
        }
    }
    if (name == "show_hints") {
        toggleHintDialog();
        return true;
    }
    if (name == "back") {
        transition1To0();
        // False although the transition was started, so the caller still sees "back" as not
        // handled.
        return false;
    }
    if (name == "location") {
        if (GameFlow* flow = widgetGameFlow()) flow->queueNextLocation();
        return true;
    }
    return false;
}

bool LayoutGroups::onEvent(Event* event) {
    if (event->name == "e_open_group") {
        // The texts are the group and then the side: {"a", "left"} opens a on the left. Fewer than
        // two texts, or another side word, opens nothing, yet the event still counts as handled.
        const auto* texts = eventParamAs<const std::vector<std::string>>(event->param2);
        if (texts && texts->size() >= 2) {
            if ((*texts)[1] == "left") transition1To2((*texts)[0]);
            else if ((*texts)[1] == "right") transition1To3((*texts)[0]);
        }
        return true;
    }
    if (event->name == "e_next_episode_after") {
        m_panelState = 0;
        // Replays a full disappearance and appearance for the new episode. didDisappear() has to
        // come first, as the reset in willAppear() destroys the group pictures it must still
        // reach.
        didDisappear();
        willAppear();
        return false;
    }
    if (event->name == "event_kill_hint_dialog") {
        if (m_hintDialog && m_hintDialog->getParent()) takeHintDialogOff();
        return false;
    }
    return false;
}

void LayoutGroups::onBackPressed() {
    // Back is ignored while a transition runs, so the panel state cannot change under the
    // animation.
    if (isTransitionRunning()) return;
    auto* pause = dynamic_cast<KButton*>(findChild("pause", true));
    // In the group list, back takes off an attached hint dialog and presses the pause button; in
    // other states, or without that button, the base class decides.
    if (m_panelState == 1 && pause) {
        if (m_hintDialog && m_hintDialog->getParent()) takeHintDialogOff();
        pause->showPressed();
        return;
    }
    Layout::onBackPressed();
}

bool LayoutGroups::updateGroups(std::set<std::string>& groups) {
    Game* game = currentGame();
    if (!game) return false;
    // Names are added to whatever the set already holds; it is not emptied first.
    for (const auto& entry : game->getOpenedGroups()) groups.insert(entry.first);
    return true;
}

int LayoutGroups::refreshGroups() {
    Game* game = currentGame();
    return game ? static_cast<int>(game->getOpenedGroups().size()) : 0;
}

// The picture stays owned by m_groupPictures, so the pointer is good only until the map is rebuilt
// or reset.
GroupImage* LayoutGroups::findNamedEntry(const std::string& group, bool enabled) {
    if (!enabled) return nullptr;
    auto found = m_groupPictures.find(group);
    return found == m_groupPictures.end() ? nullptr : found->second.get();
}

bool LayoutGroups::isSelectedElement(const std::string& name) const {
    // The name alone is not enough: reset() drops the selected panel but leaves m_selectedName as
    // it was.
    return m_selectedPanel && m_selectedIndex >= 0 && m_selectedName == name;
}

// --- Ghost elements ---------------------------------------------------------------------------------

std::int64_t LayoutGroups::ghostPrice(std::int64_t basePrice, int purchases) {
    return GhostPurchases::price(basePrice, purchases);
}

// The screen passes itself along, and the two dialog callbacks below hand their calls back to
// m_ghosts, which keeps the pending purchases.
void LayoutGroups::showGhostPurchase(const std::string& element) { m_ghosts.offer(widgetGameFlow(), element, this, widgetSettings()); }

void LayoutGroups::dialogDidShow(Dialog* dialog, int dialogId) { m_ghosts.dialogDidShow(dialog, dialogId); }

void LayoutGroups::dialogDidClose(Dialog* dialog, int dialogId) { m_ghosts.dialogDidClose(widgetGameFlow(), dialog, dialogId); }

// --- Registration -------------------------------------------------------------------------------------

namespace {
// These tables are only data; nothing is registered until registerPortraitScreenClasses() runs
// both against a factory.
const FactoryRow kPortraitWidgetRows[] = {
    {"GroupPortraitWidgetGroups", factoryCreate<GroupPortraitWidgetGroups>},
    {"ConditionCheckerWidget", factoryCreate<ConditionCheckerWidget>},
};
const FactoryRow kPortraitLayoutRows[] = {
    {"LayoutGroups", factoryCreate<LayoutGroups>},
};
}  // namespace

void registerPortraitScreenClasses(Factory& registry) {
    runFactoryRows(kPortraitWidgetRows, registry);
    runFactoryRows(kPortraitLayoutRows, registry);
}
