#pragma once
// The reaction result screen ("ReactionResult"): the result elements of the last reaction with
// their group pictures, which of them are new, the property changes, the light a new element
// brings, a quote, the share, wiki and promotion buttons; it plays the result sounds, raises the
// result events and grants the progress rewards. "back" returns to the game screen, once per
// show. Where the icons go and how they move is the business of the two forms
// (LayoutReactionResultPortrait, LayoutReactionResultLandscape). Main thread only.
//
// The result comes from the game flow's ReactionResults, taken once per show (the reaction screen
// or a command of the game left it there).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "GameFlow/ReactionRules.h"
#include "game/Game.h"
#include "ui/Layout.h"

class Label;
class MessageBoxShareReaction;

class LayoutReactionResult : public Layout {
public:
    struct ResultEntry {
        Game::ElementInfo* element;  // not owned: the game's record
        bool isNew;
    };

    LayoutReactionResult();
    ~LayoutReactionResult() override;

    // Builds the whole screen for the next queued result.
    void willAppear() override;
    // "share", "wiki", "promo", "back".
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    virtual void placeResults(Game* game, Widget* groups, Widget* elements) = 0;
    virtual void setupShareButtons(const ReactionOutcome& result);
    // Runs the application's "game_layout" with the same parameters.
    virtual bool returnToGame(const std::vector<std::string>& params);
    virtual Widget* createElementImage(Game::ElementInfo* element) = 0;

    // False only without a game.
    bool shareLastReaction(const std::vector<std::string>& params);

    Game* getGame() const { return m_game; }
    const std::vector<ResultEntry>& getResults() const { return m_results; }
    const std::map<std::string, bool>& getResultFlags() const { return m_resultFlags; }
    int getNewElementCount() const { return m_newElementCount; }
    const std::string& getTitleElementName() const { return m_titleElementName; }
    EffectorGroup& effects() { return m_effects; }
    MessageBoxShareReaction* shareBox() const { return m_shareBox.get(); }

protected:
    void readResults(const ReactionOutcome& result, Game* game);
    void updatePromoButton(const Game::ElementInfo& element);
    void grantProgressRewards();
    void grantProgressCommodity(const std::string& name);
    void showTitleElement();
    void startNewElementFlash();
    void playResultSounds(bool hasNew);
    // The frame's common steps of both forms: the game flow, the own dialog queue, the widgets,
    // then the effects.
    void commonUpdate(double dtMs);
    void setChildVisible(const char* name, bool visible);

    std::string m_titleElementName;
    EffectorGroup m_effects;

private:
    struct SavedText {
        Label* label;  // not owned: a child
        std::string text;
    };
    void showLightLine();
    void showProperties(const ReactionOutcome& result);

    std::map<std::string, bool> m_resultFlags;
    std::vector<ResultEntry> m_results;
    std::vector<Widget*> m_shownProperties;  // not owned: children
    std::vector<SavedText> m_savedPointTexts;
    Game* m_game = nullptr;  // not owned
    int m_newElementCount = 0;
    bool m_isUndo = false;  // the shown result is an undo: the elements given back
    std::unique_ptr<MessageBoxShareReaction> m_shareBox;
    bool m_backHandled = false;
};
