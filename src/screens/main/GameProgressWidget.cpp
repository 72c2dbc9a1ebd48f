/*
 * Two widgets driven by the game flow. The first looks up a named game at each appearance and
 * writes its progress as a percentage. The second follows the current game: it swaps two children
 * by completion and moves on to the next game, on a command or on an event, both of which it
 * receives only between willAppear and didDisappear.
 */
#include "screens/main/GameProgressWidget.h"

#include "GameFlow/GameFlow.h"
#include "core/SafeFormat.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "core/IAppInterface.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

Game* currentGame(const Widget& widget) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->getCurrentGame() : nullptr;
}

}  // namespace

// --- GameProgressWidget ------------------------------------------------------------------------

void GameProgressWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_gameName = xmlAttrString(element, "game", "");
    m_hideCompleted = xmlAttrInt(element, "hide", 1) != 0;
    m_includeClosedButDiscovered = xmlAttrInt(element, "includeClosedButDiscovered", 0) != 0;
}

// Truncates, so 199 of 200 (99.5) shows 99 and 100 is kept for a finished game. The cast to float
// matters: the double product can land a hair under 100 when done equals total, and rounding to
// float first keeps that from being cut to 99.
int GameProgressWidget::floatPercent(int done, int total) {
    if (total <= 0) return 0;
    const float percent = static_cast<float>(done * (100.0 / total));
    return static_cast<int>(percent);
}

void GameProgressWidget::willAppear() {
    Widget::willAppear();
    GameFlow* flow = widgetGameFlow();
    m_game = flow ? flow->findGame(m_gameName) : nullptr;
    m_valueLabel = dynamic_cast<Label*>(findChild("value", true));
    // Without the game or the label nothing is changed, the widget's visibility included.
    if (!m_game || !m_valueLabel) return;
    const bool hidden = (m_game->isCompleted() && m_hideCompleted) || !m_game->isUnlockedOrByEpisode();
    setVisible(!hidden);
    const auto progress = m_game->getProgress(false, false, m_includeClosedButDiscovered);
    m_valueLabel->setText(false, safeFormat("%d%%", {floatPercent(progress.first, progress.second)}));
}

// --- NextEpisodeWidget -------------------------------------------------------------------------

NextEpisodeWidget::~NextEpisodeWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void NextEpisodeWidget::willAppear() {
    Widget::willAppear();
    swapChildren();
    widgetCommands().registerHandler(kHandlerName, this);
    widgetEvents().addListener("e_next_episode", this);
}

void NextEpisodeWidget::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    widgetCommands().unregisterHandler(kHandlerName, this);
    Widget::didDisappear();
}

bool NextEpisodeWidget::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name != "next") return false;
    startNextEpisode();
    return true;
}

bool NextEpisodeWidget::onEvent(Event* event) {
    if (!event || event->name != "e_next_episode") return false;
    // The order matters: the children are swapped after the start, so they reflect whichever game
    // is current by then, and "e_next_episode_after" goes out last, when the swap and the message
    // are done. The "next" command only starts the game and does none of this.
    startNextEpisode();
    swapChildren();
    if (GameFlow* flow = widgetGameFlow()) flow->showSwitchedToEpisodeMessage();
    sendNamedEvent(widgetEvents(), "e_next_episode_after", 0, 0);
    return false;
}

void NextEpisodeWidget::swapChildren() {
    Game* game = currentGame(*this);
    Widget* base = findChild(getPropertyOr("base", "hints"), true);
    Widget* next = findChild(getPropertyOr("next", "next_episode"), true);
    // All three are needed; with one missing, both children keep their visibility.
    if (!game || !base || !next) return;
    base->setVisible(!game->isCompleted());
    next->setVisible(game->isCompleted());
}

void NextEpisodeWidget::startNextEpisode() {
    GameFlow* flow = widgetGameFlow();
    Game* game = currentGame(*this);
    // A current game can only come from a flow, so this check also covers the use of flow below.
    if (!game) return;
    const std::string next = flow->getLibrary().getNextGame(game->getName());
    // An empty name means the list has no next game; the game's type then decides between the end
    // screen and going back.
    if (!next.empty()) {
        widgetCommands().dispatch(Command("play_episode", {next, "crossfade", "1"}, ""));
    } else if (game->getGameType() == "main") {
        if (IAppInterface* app = IAppInterface::instance()) app->switchLayout(kEndLayout, "");
    } else {
        widgetCommands().dispatch(Command("back", {""}, "cur_layout"));
    }
}
