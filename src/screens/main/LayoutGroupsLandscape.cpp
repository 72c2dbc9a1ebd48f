/*
 * Turns commands, events, the back key and hint requests into calls on the game widget and into
 * further commands. willAppear finds the game widget and registers the screen as command handler
 * and event listener, and didDisappear takes both registrations back, so the two belong in pairs.
 * Commands run through a table filled by the constructor and events through onEvent; both lead to
 * the same toolbar, hint and episode methods. A hint first picks a reaction, then shows its
 * elements, and last tells the game flow that it was used. Meanwhile update polls the number of
 * new log entries and holds one named badge picture at a time.
 */
#include "screens/main/LayoutGroupsLandscape.h"

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Installed.h"
#include "core/MessageBoard.h"
#include "core/INotificationManager.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "platform/host/CrtRand.h"
#include "render/ImageManager.h"
#include "screens/main/BaseGroupLandscapeGameWidget.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/WidgetHost.h"

namespace {

Game* currentGame(const Widget& widget) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->getCurrentGame() : nullptr;
}

void dispatch(WidgetHost* host, const std::string& name, std::vector<std::string> params, const std::string& handler) {
    Command command(name, std::move(params), handler);
    ::widgetCommands(host).dispatch(command);
}

// Parameters can point at a caller's local, as the empty string in nextEpisode does, so a listener
// must not keep them.
void send(WidgetHost* host, const std::string& name, EventParam first, EventParam second) {
    Event event(name, first, second);
    ::widgetEvents(host).sendEvent(&event);
}

// The names willAppear subscribes to. A new branch in onEvent needs its name here too, or the
// screen is not subscribed to that event; didDisappear needs no list, as it removes the listener
// from all of them.
const char* const kEvents[] = {"event_artifact_use_hint", "event_artifact_need_buy_hint", "event_update_buttons",
                               "e_next_episode"};

}  // namespace

// The handlers capture this and run later, so they look at m_game when called: it stays null until
// willAppear has found the widget.
LayoutGroupsLandscape::LayoutGroupsLandscape() {
    m_commands["grp_layout_changed"] = [this](const std::vector<std::string>&) { updateToolbar(); };
    m_commands["close_groups"] = [this](const std::vector<std::string>&) {
        if (m_game) m_game->queueCloseGroups();
    };
    m_commands["close_group"] = [this](const std::vector<std::string>& p) {
        // "right" and "1" mean pane 1; any other text, such as "left" or "0", closes pane 0.
        if (m_game && !p.empty()) m_game->queueCloseGroup(p[0] == "right" || p[0] == "1" ? 1 : 0);
    };
    m_commands["left_pane"] = [this](const std::vector<std::string>& p) {
        // The second parameter is optional: {"hint1", "crossfade2"} calls showPanel(0, "hint1",
        // "crossfade2"), while {"hint1"} alone passes an empty third argument.
        if (m_game && !p.empty()) m_game->showPanel(0, p[0], p.size() > 1 ? p[1] : "");
    };
    m_commands["right_pane"] = [this](const std::vector<std::string>& p) {
        if (m_game && !p.empty()) m_game->showPanel(1, p[0], p.size() > 1 ? p[1] : "");
    };
    // Shows a pair as hint 3 does, but sends no use_hint_3 event and does not report a used hint
    // to the game flow.
    m_commands["initialize"] = [this](const std::vector<std::string>&) {
        LogicReactionInfo reaction;
        pickHintReaction(reaction, 0);
        if (reaction.source.empty() || reaction.result.empty()) {
            if (IAppInterface* ui = IAppInterface::instance())
                ui->showMessageBox(nullptr, 0, "HINT_NO_ELEMENTS_CANT_DO", "DISMISS", "");
            return;
        }
        showPair(reaction);
    };
    m_commands["next_episode"] = [this](const std::vector<std::string>&) { nextEpisode(); };
    m_commands["layout"] = [this](const std::vector<std::string>& p) { dispatch(host(), "layout", p, ""); };
    m_commands["location"] = [this](const std::vector<std::string>&) {
        if (GameFlow* flow = widgetGameFlow()) flow->queueNextLocation();
    };
}

LayoutGroupsLandscape::~LayoutGroupsLandscape() {
    // Covers a screen destroyed without didDisappear. The test keeps the destructor from calling
    // instance() when there is no event manager.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void LayoutGroupsLandscape::willAppear() {
    Layout::willAppear();
    // A missing child or one of another type gives null, which the users of m_game check for. It
    // has to be set before updateToolbar, which does nothing without it.
    m_game = dynamic_cast<BaseGroupLandscapeGameWidget*>(findChild("game", true));
    widgetCommands().registerHandler(kHandlerName, this);
    updateToolbar();
    for (const char* name : kEvents) widgetEvents().addListener(name, this);
    Game* game = currentGame(*this);
    if (game && !game->hasLight()) dispatch(host(), "msg_box", {"no_enough_light"}, "");
    if (GameFlow* flow = widgetGameFlow()) flow->showSwitchedToEpisodeMessage();
    send(host(), "e_ui_init", toEventParam(this), 0);
    send(host(), "e_layout_groups_will_appear", toEventParam(this), 0);
    const std::string background = getProperty("reaction_bkg");
    // An empty property leaves the background the game already has.
    if (game && !background.empty()) game->setProperty("reaction_game_background", background);
}

void LayoutGroupsLandscape::didDisappear() {
    Layout::didDisappear();
    widgetCommands().unregisterHandler(kHandlerName, this);
    widgetEvents().removeListenerFromAll(this);
}

void LayoutGroupsLandscape::update(double dtMs) {
    unsigned count = 0;
    if (IApplication* app = IApplication::instance())
        if (INotificationManager* log = app->getNotificationManager()) count = log->getNewInLogCount();
    // Runs on every update; setNewBadgeImage returns at once while a shown picture stays the same.
    // Without an application or a notification manager the count is 0 and the badge is cleared.
    setNewBadgeImage(badgeImageFor(count));
    Layout::update(dtMs);
}

// Forgets the badge name too, so the next update loads the picture again if there are still new
// entries.
void LayoutGroupsLandscape::releaseResources() { releaseNewBadge(); }

bool LayoutGroupsLandscape::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    const auto row = m_commands.find(name);
    if (row != m_commands.end()) row->second(params);
    return false;
}

bool LayoutGroupsLandscape::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == "event_artifact_use_hint") {
        // The second event parameter points at the name of the hint bought or used; a null or
        // another name does nothing.
        const auto* good = eventParamAs<std::string>(event->param2);
        if (good && *good == "hint1") useHint(1);
        if (good && *good == "hint2") useHint(2);
        if (good && *good == "hint3") useHint(3);
    } else if (event->name == "event_artifact_need_buy_hint") {
        dispatch(host(), "layout", {"Shop", ""}, "");
    } else if (event->name == "event_update_buttons") {
        updateToolbar();
    } else if (event->name == "e_next_episode") {
        // Leaving and entering again repeats the whole setup for the new episode. willAppear alone
        // would add the handler and the listeners a second time.
        didDisappear();
        willAppear();
    }
    return true;
}

void LayoutGroupsLandscape::onBackPressed() {
    // Back works in two steps: while a pane shows something other than groups it just closes the
    // panes, and the next press reaches the pause button.
    if (m_game && !m_game->allPanesShowGroups()) {
        m_game->queueCloseGroups();
        return;
    }
    if (Widget* toolbar = findChild("toolbar", true))
        if (auto* pause = dynamic_cast<KButton*>(toolbar->findChild("pause", true))) pause->showPressed();
    if (m_game) m_game->queueCloseGroups();
}

void LayoutGroupsLandscape::updateToolbar() {
    Widget* toolbar = findChild("toolbar", true);
    if (!toolbar || !m_game) return;
    const bool groupsOnly = m_game->allPanesShowGroups();
    Game* game = currentGame(*this);
    // Without a current game the episode counts as not completed, so the hint buttons stay and
    // next_episode is hidden.
    const bool completed = game && game->isCompleted();
    const auto show = [toolbar](const char* name, bool visible) {
        // A button the toolbar does not have is skipped, so a layout may leave some of them out.
        if (Widget* button = toolbar->findChild(name, true)) button->setVisible(visible);
    };
    show("pause", groupsOnly);
    show("back", !groupsOnly);
    show("next_episode", completed);
    show("hint", !completed);
    show("hint1", !completed);
}

// Counts above two share a picture: 3 and 40 both give interface/new3.png.
std::string LayoutGroupsLandscape::badgeImageFor(unsigned newCount) {
    if (newCount == 0) return "";
    if (newCount == 1) return "interface/new1.png";
    if (newCount == 2) return "interface/new2.png";
    return "interface/new3.png";
}

void LayoutGroupsLandscape::setNewBadgeImage(const std::string& name) {
    // Comes before the searches through the widget tree because update calls this method all the
    // time.
    if (!name.empty() && name == m_badgeName) return;
    Widget* toolbar = findChild("toolbar", true);
    Widget* log = toolbar ? toolbar->findChild("log", true) : nullptr;
    auto* badge = log ? dynamic_cast<KImage*>(log->findChild("badge", true)) : nullptr;
    // m_badgeName is left unchanged when there is no badge widget, so a later update tries again.
    if (!badge) return;
    // An empty name gets past the first test even when no badge is shown; it stops here.
    if (name == m_badgeName) return;
    // Must come before m_badgeName changes: the old picture is released by that name.
    releaseNewBadge();
    m_badgeName = name;
    ImageManager* images = Installed<ImageManager>::get();
    if (!name.empty() && images)
        badge->setImage(images->getImage(name));
    else
        badge->clearImage();
    badge->setNeedsArrange();
}

// Takes the picture off the widget first, then gives it back to the image manager. The release
// happens even when the badge widget can no longer be found, so the getImage call does not stay
// unmatched.
void LayoutGroupsLandscape::releaseNewBadge() {
    if (m_badgeName.empty()) return;
    Widget* toolbar = findChild("toolbar", true);
    Widget* log = toolbar ? toolbar->findChild("log", true) : nullptr;
    if (auto* badge = log ? dynamic_cast<KImage*>(log->findChild("badge", true)) : nullptr) badge->clearImage();
    if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_badgeName);
    m_badgeName.clear();
}

// The hint number is ignored here; an override may use it. Without a game flow, out keeps what the
// caller put in.
void LayoutGroupsLandscape::pickHintReaction(LogicReactionInfo& out, int /*number*/) {
    if (GameFlow* flow = widgetGameFlow()) out = flow->pickHintReaction();
}

void LayoutGroupsLandscape::postHintElement(const std::string& element, const LogicReactionInfo& /*reaction*/) {
    if (MessageBoard* board = widgetBoard()) board->addMessage("HINT_ELEMENT", element);
}

// Names after the second are dropped, and a source without names gives two empty strings.
std::pair<std::string, std::string> LayoutGroupsLandscape::hintPair(const LogicReactionInfo& reaction) {
    const auto& names = reaction.source.names();
    if (names.empty()) return {};
    return {names[0], names.size() > 1 ? names[1] : names[0]};
}

std::string LayoutGroupsLandscape::hintElement(const LogicReactionInfo& reaction, Game& game) {
    // The hint's reaction is one of found elements: what it makes is the element the player lacks.
    const auto& results = reaction.result.names();
    if (results.empty()) return {};
    for (const std::string& name : results)
        if (!game.isElementOpen(name)) return name;
    // The cast to an unsigned type keeps the index in range: a random 7 with three results picks
    // index 1. The empty list was dealt with above, so the modulus is not zero.
    return results[static_cast<std::size_t>(host::crtRand()) % results.size()];
}

void LayoutGroupsLandscape::showPair(const LogicReactionInfo& reaction) {
    Game* game = currentGame(*this);
    if (!m_game || !game) return;
    const auto [first, second] = hintPair(reaction);
    Game::ElementInfo* a = game->findElement(first);
    Game::ElementInfo* b = game->findElement(second);
    // Both elements must be known to the game; otherwise the panes stay as they are.
    if (!a || !b) return;
    m_game->showElementPair(first, a->group, second, b->group);
}

void LayoutGroupsLandscape::useHint(int number) {
    LogicReactionInfo reaction;
    pickHintReaction(reaction, number);
    Game* game = currentGame(*this);
    IAppInterface* ui = IAppInterface::instance();
    // No usable reaction means a sound and a message, and the return comes before flow->useHint,
    // so the hint is not reported as used.
    if (reaction.source.empty() || reaction.result.empty() || !game) {
        if (ui) {
            ui->playSound("no");
            // Without a game this is false, and the general message is shown.
            const bool puzzle = game && game->getGameType() == "puzzle";
            ui->showMessageBox(nullptr, 0, puzzle ? "HINT_PUZZLE_DEADEND" : "HINT_NO_ELEMENTS_CANT_DO", "DISMISS", "");
        }
        return;
    }
    if (number == 1) {
        // Posted before the hint1 panel is requested, so the message is already on the board when
        // that panel opens.
        postHintElement(hintElement(reaction, *game), reaction);
        if (m_game) {
            m_game->showPanel(1, "hint1", "crossfade2");
            m_game->showPanel(0, "game", "crossfade2");
        }
        send(host(), "use_hint_1", toEventParam(this), 0);
    } else if (number == 2) {
        const auto [first, second] = hintPair(reaction);
        Game::ElementInfo* a = game->findElement(first);
        Game::ElementInfo* b = game->findElement(second);
        // Hint 2 gives away just the two groups, while hint 3 goes through showPair to the
        // elements themselves. The event below is sent even if an element was not found.
        if (m_game && a && b) m_game->showInBothPanes(a->group, b->group, true);
        send(host(), "use_hint_2", toEventParam(this), 0);
    } else if (number == 3) {
        showPair(reaction);
        send(host(), "use_hint_3", toEventParam(this), 0);
    }
    if (GameFlow* flow = widgetGameFlow()) flow->useHint(number);
}

void LayoutGroupsLandscape::nextEpisode() {
    GameFlow* flow = widgetGameFlow();
    Game* game = currentGame(*this);
    if (!flow || !game) return;
    // A next game is played at once. Without one, the main game goes to GameOver, and a quest or
    // puzzle goes back to the previous layout.
    const std::string next = flow->getLibrary().getNextGame(flow->getCurrentGameName());
    if (!next.empty()) {
        if (IAppInterface* ui = IAppInterface::instance()) ui->consumeFirstShowPlanet(next);
        dispatch(host(), "play_episode", {next, "crossfade"}, "");
        // A named local, because the event carries its address and it has to live until send
        // returns.
        std::string empty;
        send(host(), "event_step_next_episode", toEventParam(this), toEventParam(&empty));
    } else if (flow->isMainGame()) {
        dispatch(host(), "layout", {"GameOver", "crossfade"}, "");
    } else if (game->getGameType() == "quest" || game->getGameType() == "puzzle") {
        dispatch(host(), "layout", {"back", "crossfade"}, "");
    }
    // Without a next game anywhere else there is nowhere to go: nothing happens.
}
