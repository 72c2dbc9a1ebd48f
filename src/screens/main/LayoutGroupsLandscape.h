#pragma once
// The main game screen in its landscape form ("LayoutGroupsLandscape"): a toolbar and the game
// widget "game" with its two panes. The screen wires the toolbar, the back key, the three hints,
// the next-episode flow and its commands (handler "layout_groups") to the game widget. Main
// thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Event.h"
#include "game/LogicReactionInfo.h"
#include "ui/Layout.h"

class BaseGroupLandscapeGameWidget;
class Game;

class LayoutGroupsLandscape : public Layout, public EventListener {
public:
    static constexpr const char* kHandlerName = "layout_groups";

    LayoutGroupsLandscape();
    ~LayoutGroupsLandscape() override;

    void willAppear() override;
    void didDisappear() override;
    void releaseResources() override;
    void onBackPressed() override;
    void update(double dtMs) override;
    // Runs the row of its table; false in every case.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    bool onEvent(Event* event) override;

    virtual void pickHintReaction(LogicReactionInfo& out, int number);
    virtual void postHintElement(const std::string& element, const LogicReactionInfo& reaction);
    virtual void useHint(int number);

    void updateToolbar();
    // "" for none, else the badge picture for n new notifications.
    static std::string badgeImageFor(unsigned newCount);
    // The two elements a pair hint shows: a one-name source names its element twice.
    static std::pair<std::string, std::string> hintPair(const LogicReactionInfo& reaction);
    // The element the "new element" hint names: the first result of the reaction not found yet,
    // else one of its results at random (the run-time's rand()); empty for a reaction without results.
    static std::string hintElement(const LogicReactionInfo& reaction, Game& game);
    BaseGroupLandscapeGameWidget* getGameWidget() const { return m_game; }
    const std::string& getBadgeName() const { return m_badgeName; }

private:
    void setNewBadgeImage(const std::string& name);
    void releaseNewBadge();
    void showPair(const LogicReactionInfo& reaction);
    void nextEpisode();

    std::map<std::string, std::function<void(const std::vector<std::string>&)>> m_commands;
    BaseGroupLandscapeGameWidget* m_game = nullptr;  // not owned
    std::string m_badgeName;
};
