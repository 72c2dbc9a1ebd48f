#pragma once
// The tile of one episode in the episode lists ("EpisodeButton", "EpisodeControl"): the game is the
// one the widget's own name names. The layout gives it children with fixed names, which it shows
// and hides by the episode's state (open, locked, completed, adult under the kids-safe option):
// "play" (a button, state "ready" once completed, with the element count in its "statsElements"),
// "ready", "locked", "icon_locked", "icon", "unloced_progress", "unloced_reset", "icon_buy", and
// the cue "anim_click_me" played on the episode to play next. Missing children are skipped. It
// refreshes at each appearance and whenever any game is unlocked. Main thread only.

#include <string>

#include "anim/base/Effector.h"
#include "core/Event.h"
#include "ui/Widget.h"

class Game;
class GameFlow;

class EpisodeButton : public Widget, public EffectorDelegate, public EventListener {
public:
    static constexpr const char* kStatsFormat = "TITLE_EPISODE_ELEMENTS";

    EpisodeButton() = default;
    ~EpisodeButton() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    // "e_game_unlocked": every button refreshes, whichever game it was. Never consumes.
    bool onEvent(Event* event) override;
    void effectorFinished(Effector* /*effector*/) override {}

    void refresh();
    // The game exists, is open (without the kids-safe rule) and not completed, is of the main
    // type, and comes first among the open, not completed games of the main game's package, in
    // the flow given (false without one).
    static bool isNextEpisode(GameFlow* flow, const std::string& game);
    // Unlocked by itself or by its game-list entry; the adult rule applies when kidsSafe is set.
    static bool isOpen(const Game* game, bool kidsSafe);

    bool hidesProgress() const { return m_hideProgress; }

private:
    bool m_hideProgress = true;
};
