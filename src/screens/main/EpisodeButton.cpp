/*
 * Shows an episode's state through named children of its tile. refresh looks the game up by the
 * widget's own name, derives open and completed from it, and sets each child's visibility from
 * these. It runs at each appearance and again on the unlock event, which is listened to only
 * between willAppear and willDisappear.
 */
#include "screens/main/EpisodeButton.h"

#include <cstdlib>

#include "GameFlow/GameFlow.h"
#include "anim/AnimationController.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/XmlUtils.h"
#include "game/Game.h"
#include "ui/KButton.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

bool kidsSafeOn(WidgetHost* host) {
    Config* config = ::widgetSettings(host);
    return config && config->getBool(cfg::kOptionsKidsSafe);
}

bool isAdult(const Game* game) {
    const LogicEpisode* episode = game ? game->getEpisode() : nullptr;
    // The property is text: a missing one reads as "0", and atoi also gives 0 for text that does
    // not start with a number, so both count as not adult.
    return episode && std::atoi(episode->getPropertyOr("adult", "0").c_str()) != 0;
}

void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

}  // namespace

EpisodeButton::~EpisodeButton() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void EpisodeButton::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    m_hideProgress = xmlAttrInt(element, "hide_progress", 1) != 0;
}

void EpisodeButton::willAppear() {
    Widget::willAppear();
    refresh();
    widgetEvents().addListener(kEGameUnlocked, this);
}

void EpisodeButton::willDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Widget::willDisappear();
}

bool EpisodeButton::onEvent(Event* event) {
    if (event && event->name == kEGameUnlocked) refresh();
    return false;
}

bool EpisodeButton::isOpen(const Game* game, bool kidsSafe) {
    if (!game || !game->isUnlockedOrByEpisode()) return false;
    return !(kidsSafe && isAdult(game));
}

// A name without a game gives a closed, uncompleted tile: the locked children show and the play
// button hides.
void EpisodeButton::refresh() {
    GameFlow* flow = widgetGameFlow();
    Game* game = flow ? flow->findGame(getName()) : nullptr;
    const bool open = isOpen(game, kidsSafeOn(host()));
    const bool completed = game && game->isCompleted();

    auto* play = dynamic_cast<KButton*>(findChild("play", true));
    if (play) {
        play->setVisible(open);
        // The state is used only when the button has a picture for it, already present or listed
        // by path; otherwise a completed episode keeps the default look.
        const bool hasReady = play->findStateImage("ready") || play->getStateImagePaths().count("ready");
        play->setState(completed && hasReady ? "ready" : "");
        // A tile that names no game has no count to show.
        auto* stats = dynamic_cast<Label*>(play->findChild("statsElements", false));
        if (stats && game) {
            const auto opened = static_cast<int>(game->getOpenedElements().size());
            const auto total = static_cast<int>(game->getElements().size());
            stats->setText(false, localizeFormat(kStatsFormat, {opened, total}));
        }
    }
    show(findChild("ready", true), completed);
    show(findChild("locked", false), !open);
    show(findChild("icon_locked", false), !open);
    show(findChild("icon", false), open);
    // With hide_progress at its default of 1, a completed open episode loses its progress child;
    // with 0 the child stays as long as the episode is open.
    show(findChild("unloced_progress", true), m_hideProgress ? open && !completed : open);
    show(findChild("unloced_reset", true), open);
    if (auto* cue = dynamic_cast<AnimationController*>(findChild("anim_click_me", true))) {
        if (isNextEpisode(flow, getName())) {
            cue->play(false);
        } else if (cue->getState() != AnimationController::kStopped) {
            // the episode was the next one until it was finished: its cue and glow go
            cue->stop();
            if (Widget* glow = findChild("glow", true)) glow->setAlpha(0.0f);
        }
    }
    show(findChild("icon_buy", true), !(flow && flow->isHiddenByKidsSafe(getName())));
}

// Walks the main game's package in library order and lets the first open, uncompleted game decide.
// With A completed, B locked, and C and D open, the answer is true for C alone. Kids-safe is
// passed as false, so an adult episode can be the next one even while its tile shows as locked.
bool EpisodeButton::isNextEpisode(GameFlow* flow, const std::string& name) {
    const Game* game = flow ? flow->findGame(name) : nullptr;
    if (!game || game->isCompleted() || !isOpen(game, false) || game->getGameType() != "main") return false;
    const EpisodeLibrary& library = flow->getLibrary();
    for (const std::string& other : library.getPackageGames(library.getMainGame(), true)) {
        const Game* candidate = flow->findGame(other);
        if (!candidate || candidate->isCompleted() || !isOpen(candidate, false)) continue;
        return other == name;
    }
    return false;
}
