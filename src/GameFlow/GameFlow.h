#pragma once
// The owner of every game mode: reads the game list, creates and restores one Game per entry,
// keeps which game is current and switches between games, runs the commands that the current
// game's conditions release, is the one entry through which the screens combine elements (taking
// the light cost first), unlocks games, counts opened elements over packages, answers the hint,
// adult-filter and mark-timer questions, and animates the pentagram percentage for display.
// One instance per application; it is the owner of its games (GameOwner) and is handed to whoever
// reads it: widget trees through their host, the managers through their owner, conditions as
// their owner. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GameFlow/ReactionResults.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/Factory.h"
#include "core/IReload.h"
#include "core/IUpdatable.h"
#include "game/EpisodeLibrary.h"
#include "game/Game.h"
#include "game/GameOwner.h"
#include "game/OpenedElementsManager.h"
#include "game/Pentagram.h"

class Command;
class ICommodity;

// The delegate of the not-enough-mana box: its left button leads to the shop.
class GotoBankHandler : public DialogDelegate {
public:
    // messageBoxes: how the boxes answer (null: no dialog is a box). Not owned.
    explicit GotoBankHandler(const MessageBoxQuery* messageBoxes = nullptr) : m_messageBoxes(messageBoxes) {}
    void dialogDidClose(Dialog* dialog, int dialogId) override;

private:
    const MessageBoxQuery* m_messageBoxes;
};

class GameFlow : public DialogDelegate, public IUpdatable, public IReload, public EventListener, public GameOwner {
public:
    static constexpr const char* kGameListFile = "data/zibble_sky.xml";
    static constexpr const char* kShowLocationQueue = "showLocation";
    static constexpr const char* kQuestFailedBoxLayout = "/message_box/message_box_loose.xml";
    static constexpr int kQuestFailedDialogId = 1;
    // The class name under which the shop registers the widget that unlocks games for mana.
    static constexpr const char* kUnlockGameWidgetClass = "UnlockGameWidget";

    // gameListSymbols: the resolver of the game list's conditions (EpisodeLibrary); messageBoxes:
    // how the quest-failed and not-enough-mana boxes answer (null: no dialog is a box). Not owned.
    explicit GameFlow(SymbolResolver* gameListSymbols = nullptr, const MessageBoxQuery* messageBoxes = nullptr);
    ~GameFlow() override;
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    // --- Loading, switching, resetting, unlocking -------------------------------------------
    // Reads the game list (the application's data path of listPath) and creates, binds and
    // restores every game not yet made; a game with progress is unlocked. A game made by an
    // earlier load is bound to its new episode and restored, or deleted when the list no longer
    // names it. No game is current afterwards.
    void loadGames(const std::string& listPath = kGameListFile);
    // What the flow's owner hands every condition of the game list, after the flow handed it
    // itself (LogicCondition::setOwner): each load runs it over the conditions it read.
    void setConditionSetUp(std::function<void(LogicCondition&)> setUp) { m_conditionSetUp = std::move(setUp); }
    // The object of kUnlockGameWidgetClass the first load made; null before it or without the class.
    im::FactoryObject* unlockGameWidget() const { return m_unlockGameWidget.get(); }
    // From here until releaseSaveWrites every game, also one made by a later load, keeps its
    // saves instead of writing them (reads answer the kept text); the release writes each kept
    // save once. The first start loads, converts and upgrades each save in several steps this way.
    void holdSaveWrites();
    void releaseSaveWrites();
    // Deletes every game and empties every table and text; the pentagram, the package tables and
    // the percentage stay.
    void clear();
    // After a profile switch or a cloud load: clear and load again, when games were loaded.
    void reload() override;

    // null for an empty name or a name without a game
    Game* findGame(const std::string& name) const override;
    const std::string& getCurrentGameName() const { return m_currentGameName; }
    // No game check: the name may be empty.
    void setCurrentGameName(const std::string& name) { m_currentGameName = name; }
    Game* getCurrentGame() const override { return findGame(m_currentGameName); }
    bool isMainGame() const { return m_isMainGame; }

    // Makes the named game current (restored from its save) unless it is current already, then
    // runs the released commands.
    void leaveCurrentGame(const std::string& name);
    // Full reset of the game and of the games its episode chains to with reset "next".
    void resetGame(const std::string& name);
    // Unlocks the game, with its unlock notification unless silent; the game, or null.
    Game* unlockGame(const std::string& name, bool silent);
    // The main package game to play next: the remembered one, else the first not completed.
    std::string getGameToPlay();
    // Names of the games unlocked by themselves or by their episode, in name order.
    std::vector<std::string> getUnlockedGames() const;
    // The target opens the source's opened elements and is saved; nothing for an unknown name.
    void inheritProgress(const std::string& source, const std::string& target);

    // --- Reactions and frames ----------------------------------------------------------------
    // The screens' entry for combining two elements in the current game: takes the light cost,
    // then lets the game react. Always false.
    bool react(const ReactionSource& source, const ReactionResult& result);
    // Light of the result's elements, new ones at the "new" cost, opened ones at the "old" cost;
    // held at 255.
    unsigned getReactionLightCost(const ReactionResult& result);
    unsigned getElementLightCost(const std::string& name);
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    // "pentagram_power_changed" starts the percentage animation; never consumes.
    bool onEvent(Event* event) override;
    // The percentage of the pentagram as the status bar shows it now.
    double getShownPowerPercent() const { return m_powerPercentShown; }
    bool isPowerPercentAnimating() const { return m_powerPercentAnimating; }

    // --- Game commands -----------------------------------------------------------------------
    void runGameCommands();
    // Runs one command on the current game; see the command table in GameFlowCommands.cpp.
    bool handleCommand(Command* command);
    void requestLayout(const std::string& layout, const std::string& param, Command* command);
    // Called by the application after it switched to the requested layout.
    void applyPendingFinish();
    const std::string& getRequestedLayoutName() const { return m_requestedLayoutName; }
    const std::string& getRequestedLayoutParam() const { return m_requestedLayoutParam; }
    Command* getPendingCommand() const { return m_pendingCommand; }
    // True when the ghost element was made real for the price in mana.
    bool buyGhostElement(const std::string& name, std::int64_t price);
    // The quest-failed box closed.
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // --- Location messages -------------------------------------------------------------------
    void queueNextLocation();
    void showSwitchedToEpisodeMessage();

    // --- Counts, package tables, filters, hints, mark timers ----------------------------------
    // (opened, total) distinct element names of the main package's games. Opened names come
    // from unlocked games up to and including lastGame (all games when it is empty); withStart
    // false leaves out each game's start elements.
    std::pair<uint32_t, uint32_t> getElementCounts(const std::string& lastGame, bool withStart);
    std::pair<uint32_t, uint32_t> getQuestElementCounts();
    std::pair<uint32_t, uint32_t> getPuzzleElementCounts();
    // Opened counts of the main package (start elements included), the quests and the puzzles.
    std::tuple<uint32_t, uint32_t, uint32_t> getOpenedCounts();
    void collectPackageReactions();
    bool isElementExhausted(const std::string& name) const;
    void applyKidsSafe();
    bool isHiddenByKidsSafe(const std::string& name) const;
    void clearNewFlags(const std::string& gameType);
    std::int32_t getReactionPropertyTotal(const std::string& property) const;
    unsigned refreshHintCommodity(int level);
    LogicReactionInfo pickHintReaction();
    void useHint(int level);
    bool isFinalMarkActive() const;
    bool isNonPairedMarkActive() const;

    // An entry already present stays.
    void addPackageMadeReaction(const Game::ReactionInfo& reaction) override { m_packageMadeReactions.insert(reaction); }
    uint32_t countOpenedPackageElements() override { return getElementCounts(std::string(), true).first; }
    OpenGraphPoster* getOpenGraphPoster() const override { return m_openGraph; }
    // Not owned; outlives the flow or is set back to null first.
    void setOpenGraphPoster(OpenGraphPoster* poster) { m_openGraph = poster; }
    const Game::MadeReactions& getPackageMadeReactions() const { return m_packageMadeReactions; }
    const ReactionTable& getPackageAvailableReactions() const { return m_packageAvailableReactions; }

    EpisodeLibrary& getLibrary() { return m_library; }
    OpenedElementsManager& getOpenedElements() { return m_openedElements; }
    Pentagram& getPentagram() { return m_pentagram; }
    // The reaction and its results on their way to the reaction and result screens.
    ReactionResults& reactionResults() { return m_reactionResults; }
    // From a reaction made (react) until its result screen has gone
    // ("event_return_to_game_from_reaction"): what the reaction's conditions show may wait for
    // that instead of covering the reaction and its result.
    bool isReactionOnScreen() const { return m_reactionOnScreen; }
    const std::map<std::string, std::unique_ptr<Game>>& getGames() const { return m_games; }

private:
    struct CommandContext;
    using CommandHandlerFn = bool (GameFlow::*)(CommandContext&);
    using CommandTable = std::map<std::string, CommandHandlerFn, std::less<>>;
    // Command name -> handler; each handler answers as handleCommand does.
    static const CommandTable& commandTable();
    bool commandFinish(CommandContext& c);
    bool commandShowTeaser(CommandContext& c);
    bool commandTeaserShown(CommandContext& c);
    bool commandOpenElement(CommandContext& c);
    bool commandNextEpisode(CommandContext& c);
    bool commandUnlock(CommandContext& c);
    bool commandInheritProgress(CommandContext& c);
    bool commandSetReactionBackground(CommandContext& c);
    bool commandComplete(CommandContext& c);
    bool commandFailed(CommandContext& c);
    bool commandShowLayout(CommandContext& c);
    bool commandEnableDailyBonus(CommandContext& c);
    bool commandSetStatus(CommandContext& c);
    bool commandPromoDialog(CommandContext& c);
    bool commandAddElementToOpenList(CommandContext& c);

    void loadGame(const std::string& name);
    void applyUnlockCommands();
    void rememberMainEpisode(const std::string& name);
    void saveCurrentGame();
    // Writes again the saves whose last write failed, of every game but skip (may be null).
    void retryPendingSaves(const Game* skip, double dtMs);
    bool m_holdingSaves = false;
    std::pair<uint32_t, uint32_t> countGamesOfType(const std::string& type);
    ICommodity* findCommodity(const std::string& name) const;

    EpisodeLibrary m_library;
    OpenGraphPoster* m_openGraph = nullptr;  // not owned
    std::string m_currentGameName;
    std::map<std::string, std::unique_ptr<Game>> m_games;
    bool m_isMainGame = false;
    bool m_reactionOnScreen = false;
    std::string m_requestedLayoutName;
    std::string m_requestedLayoutParam;
    Command* m_pendingCommand = nullptr;   // not owned: a command of the current game's episode
    Command* m_announcedCommand = nullptr;  // not owned, never dereferenced: the last pending one
    OpenedElementsManager m_openedElements;
    Pentagram m_pentagram;
    ReactionResults m_reactionResults;
    double m_powerPercentFrom = 0.0;
    double m_powerPercentShown = 0.0;
    double m_powerPercentTo = 0.0;
    bool m_powerPercentAnimating = false;
    ReactionTable m_packageAvailableReactions;
    Game::MadeReactions m_packageMadeReactions;
    const MessageBoxQuery* m_messageBoxes;  // not owned; may be null
    GotoBankHandler m_gotoBank;  // serves every not-enough-mana box: it keeps no state
    // Made by the class factory at the first load and kept to the end; null while the shop has
    // registered no such class.
    std::unique_ptr<im::FactoryObject> m_unlockGameWidget;
    std::function<void(LogicCondition&)> m_conditionSetUp;
};
