#pragma once
// The match-three game: a board of element cells (6 columns by 7 rows unless the layout says
// otherwise) filled from the elements this game has opened, four levels passed by the number of
// opened elements, the score, and the running board actions. Its own space is 320 design units
// wide: cell (0, 0) has its top-left corner at fieldOrigin. Board actions and effectors run on
// seconds, the widget's update on milliseconds. Main thread only.
//
// The frame (update): the widget's children and the game record's timers, the HUD; then, while
// playing and not paused: autosave, settling (landed elements, gravity and refill, level
// progress), the finished actions reaped, every sprite and action advanced, the effectors.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "core/DialogDelegate.h"
#include "minigames/HudElements.h"
#include "minigames/Pause.h"
#include "minigames/ReactionRecord.h"
#include "minigames/directmatch/FallEffector.h"
#include "minigames/directmatch/Grid.h"
#include "minigames/directmatch/RenderedMatch2Element.h"
#include "minigames/directmatch/SpawnPool.h"
#include "minigames/directmatch/Tutorial.h"
#include "ui/Widget.h"

class Game;

namespace zs_directmatch {

class FieldAction;

struct LevelInfo {
    int target = 0;    // opened elements that end the level
    std::string info;  // shown in the level-up box
    bool passed = false;
};

struct Size {
    int width = 0;
    int height = 0;
};

class LayoutMatchDirect : public Widget, public Pause, public DialogDelegate {
public:
    // The level-up box.
    static constexpr const char* kLevelUpBox = "/message_box/msg_box_god.xml";
    static constexpr int kLevelUpDialogId = 1;
    // The HUD property key of the level-complete marks.
    static constexpr const char* kLevelCompleteKey = "lvlComplete";
    static constexpr float kAutosaveSeconds = 60;

    LayoutMatchDirect();
    ~LayoutMatchDirect() override;

    // A complete start: tables, levels, the saved state or a new game, the first refill.
    virtual void restart();
    virtual bool pointerPressed(int x, int y);
    virtual bool pointerDragged(int x, int y);
    virtual bool pointerReleased(int x, int y);
    // Writes the save (the "userData" dictionary) into the game record and saves the record;
    // without a record the text is built and dropped.
    virtual void saveState();
    // HUD graphics that are buttons carry kHudButtonValue under this key, their name under
    // kHudNameKey.
    static constexpr std::int32_t kHudButtonKey = 4;
    static constexpr const char* kHudButtonValue = "hud";
    static constexpr std::int32_t kHudNameKey = 2;

    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    void drawSelf() override;
    void keyPressed(int key) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // --- What the board actions call back ----------------------------------------------------
    // Takes the action: one already finished is deleted at once (its result applies now).
    void addAction(FieldAction* action);
    void scoreChanged();
    // Opens the record's results not opened yet; how many were new.
    int openResults(const ReactionRecord& record, bool showTutorial);
    void levelUp();
    // Null for a name the game has no entry of.
    const ElementEntry* findElement(const std::string& name) const;
    bool isReactionAllowed(const ReactionRecord& record) const;
    // The reaction of the pair, or null (none, or forbidden while kids-safe is on).
    const ReactionRecord* findReaction(const std::string& a, const std::string& b) const;
    // Centre of the cell in widget units (integer halves).
    ofPoint cellCentre(const Cell& cell) const;

    // --- Game start ----------------------------------------------------------------------------
    void startGame();
    // The element tables of the game: when null, the game flow's current one (without a game flow,
    // the game set before).
    void buildElementTables(Game* game = nullptr);
    void buildLevels();
    void newGame();
    // Applies the game record's save; false (and one logged line for a save that is there but
    // unusable) when a new game must start instead. A rejected save changes nothing.
    bool loadState();
    static const char* saveFormatVersion() { return "1.0"; }
    // The save's text as saveState would store it: the board as it stands once every fall ends.
    std::string saveText();
    void applyOpenedElements(const std::vector<std::string>& names);
    void grantVoid();
    void advanceLevel();
    void queueLevelComplete();
    void queueShuffle();
    void removeHudItems(const std::string& key);
    // --- The player's moves and hints ----------------------------------------------------------
    // A move: the cell the player pressed or selected first, and the cell it meets.
    struct Move {
        Cell a, b;
        bool operator==(const Move& other) const = default;
    };
    // The cell under a point of widget space; (-1, -1) left of or above the board, cells beyond
    // the board right of or below it.
    Cell cellAt(int x, int y) const;
    static bool isAdjacent(const Cell& a, const Cell& b);
    // Selects the tapped element (it rocks), or tries the move with the selected neighbour.
    void tapCell(const Cell& cell);
    // Clears the selection; when both cells hold elements, starts the move between them.
    void tryMove(const Cell& a, const Cell& b);
    void stopBoardAnimations();
    void hudButtonPressed(const std::string& name);
    void copyGrid();
    // Every reacting pair of settled neighbours, once from each side, column by column.
    std::vector<Move> findPossibleMoves();
    // Queues a shuffle when the settled board has no move left.
    void checkNoMoves();
    void showRandomHint();
    void showHint(const Move& move);
    void showHint(const Cell hint[2]) { showHint(Move{hint[0], hint[1]}); }
    // The element put back at its cell's centre, unturned and unscaled, its effectors gone.
    void resetCellLook(const Cell& cell);

    // --- The frame -----------------------------------------------------------------------------
    void stepGame();
    void reapActions(std::list<FieldAction*>& list);
    bool noActionsRunning() const { return actions.empty() && shuffleActions.empty(); }
    bool elementsFalling() const;
    void updateBoard(float dt);

    // --- Falls and refill ----------------------------------------------------------------------
    bool isCellFree(int column, int row) const;
    Cell lowestFreeCell(const Cell& cell) const;
    void applyGravity();
    void settleColumn(int column);
    void refill();
    void dropNewElement(int column, int row, RenderedMatch2Element* element, float delay);
    void startFall(RenderedMatch2Element* element, const ofPoint& from, const Cell& target, float delay);
    bool settleLanded();
    RenderedMatch2Element* firstFallingBelow(const Cell& cell) const;
    RenderedMatch2Element* fallingToTheLeft(const Cell& cell) const;
    static FallEffector* findFallEffector(RenderedMatch2Element* element);
    static float remainingFallDelay(RenderedMatch2Element* element);
    // The stagger rule: when a fall planned into the cell starts.
    float fallDelayFor(const Cell& target) const;

    // --- Events --------------------------------------------------------------------------------
    void sendOpenElement(bool playAni);
    void sendChangedScore(bool playAni);

    // --- State ---------------------------------------------------------------------------------
    int gridWidth = 6, gridHeight = 7;
    Cell fieldOrigin{4, 35};
    int dragThreshold = 5;
    float hintDelay = 10;
    Size cellSize{52, 52};
    float autosaveTimer = kAutosaveSeconds;
    HudElements hud;
    bool started = false;
    bool pointerDown = false;
    std::map<std::string, ElementEntry> elements;
    std::vector<ReactionRecord> reactions;
    PairTable reactionsByElement;
    std::vector<std::string> openedElements;
    Cell pressPoint{0, 0};
    float hintTimer = 10;
    SpawnPool spawnPool;
    std::list<FieldAction*> actions;         // owned
    std::list<FieldAction*> shuffleActions;  // owned
    std::unique_ptr<graphic::RenderedText> noReactionsText;
    std::unique_ptr<graphic::WrappedText> helpText;
    int score = 0;
    int gameState = 3;  // 0 log page, 1 help page, 2 level-up box open, 3 playing
    Cell hintMove[2];
    std::vector<LevelInfo> levels;
    int level = 0;
    Cell selectedCell{-1, -1};
    std::vector<Cell> directions{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    ElementGrid grid;
    ElementGrid fallingGrid;
    ElementGrid scratchGrid;
    Tutorial tutorial;
    Game* game = nullptr;  // not owned: the game flow's record of this mini-game
    ClickThrottle clicks;
    EffectorGroup effectors;
    // Chained reactions since the player's last successful move.
    int chainLength = 0;

    // While the board goes, action ends apply nothing.
    bool isClosing() const { return m_closing; }

protected:
    // Deletes every action (their results dropped) and every sprite of both grids.
    void clearBoard();

private:
    bool m_closing = false;
};

}  // namespace zs_directmatch
