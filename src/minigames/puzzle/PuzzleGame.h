#pragma once
// The game of a puzzle episode (episode type "puzzle"; factory names "PuzzleGame" and "puzzle"):
// the player holds counted instances of elements, a reaction uses one instance of each source up
// (two of an element combined with itself) and adds one of each result, a group holds at most 10
// instances, and the first reaction that makes the target wins. Its solver gives the progress, the
// hint and dead ends; the newest reaction can be undone. Owned by the game flow. Main thread only.
//
// Game properties it keeps (saved with the game): "showStatusBar" "1" (set on construction),
// "gameWin" "1" once won, "showWinDlg" ("1" once the win box was shown, "0" after an undo withdrew
// the win), "deadEndProgress" (the remaining count frozen at a dead end; "-1" or below 1: none).
// Episode properties it reads: "targetElement", "minimumReactions" (15 when absent or below 1),
// "filteredReactions" (the solver's reaction table, beside the episode file).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "minigames/puzzle/PuzzleSolver.h"

class MessageBoard;

class PuzzleGame : public Game {
public:
    // The message queue of the application's message board that receives an undone reaction.
    static constexpr const char* kUndoQueue = "REACTION_ELEMENTS";

    PuzzleGame();
    ~PuzzleGame() override;

    // Game::reset, then a new solver and its first analysis.
    void reset(int mode) override;
    // The group's opened elements in name order, each once per instance it holds.
    void collectGroupElements(const std::string& group, bool ownedOnly, std::vector<ElementInfo*>& out) override;
    // Uses the sources up, adds the results; the target among them wins. An unknown pair, or one
    // without a result, changes nothing.
    void react(const ReactionSource& source) override;
    // Appends (repeats kept) and keeps the newest kMaxLastReactions.
    void addLastReaction(const LogicReactionInfo& reaction) override;
    // The solver's (done, total); the flags change nothing. (0, 15) before the first reset.
    std::pair<int, int> getProgress(bool withStart, bool withReset, bool byDiscovered) override;
    std::pair<int, int> getProgress() { return getProgress(false, false, false); }
    // A copy of the solver's hint, or an empty record; nothing random.
    LogicReactionInfo pickRandomHint() override;
    bool usesLight() const override { return false; }
    // Whether the results fit: no group may hold more than limit instances after the reaction
    // (sources of a group make room in it).
    bool canPlaceResults(const std::vector<std::string>& results, const std::vector<std::string>& sources,
                         int limit) override;
    // Whether the player holds every source (an element combined with itself needs 2).
    bool hasEnoughSources(const std::vector<std::string>& sources) override;

    // The episode's "targetElement"; "" when absent.
    std::string getTargetElement() const;
    // Takes the newest reaction back and posts its description (JSON: "game", "sources" = its
    // results, "results" = its sources as {"name", "new": false}, "isUndo" true) to kUndoQueue
    // of the board (none posted for null). Nothing happens without a last reaction. An undo of the
    // winning reaction withdraws the win while a path to the target remains.
    void undo(MessageBoard* board);
    // One instance of the element less (not below 0); at 0 it closes, and its group with it when
    // the group holds nothing else. Unknown names do nothing.
    void consumeElement(const std::string& name);
    void recordReactionMade(const LogicReactionInfo& reaction);
    // The made count falls by one; at 0 the record leaves the table.
    void unrecordReactionMade(const LogicReactionInfo& reaction);
    void revertReaction(const LogicReactionInfo& reaction);
    // The instances held in the group (0 for a group without opened elements).
    int countGroupInstances(const std::string& group);
    // The JSON text undo posts for the reaction, as the named game's.
    static std::string undoMessage(const std::string& gameName, const LogicReactionInfo& reaction);

    // Null before the first reset.
    PuzzleSolver* solver() const { return m_solver.get(); }

private:
    std::unique_ptr<PuzzleSolver> m_solver;
};
