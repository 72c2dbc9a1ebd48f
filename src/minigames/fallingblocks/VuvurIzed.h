#pragma once
// The falling-blocks game ("VuvurIzed"): elements of the game record's episode fall into a board of
// 6 columns by 7 rows (unless the layout says otherwise); a piece that comes to rest reacts with
// its neighbours (resolveLanding), the results take their places, new finds count towards three
// levels and the score grows. Board logic and the sprite layer run on seconds, the widget and its
// effectors on milliseconds. The widget's own space: cell (0, 0) has its top-left corner at
// boardOrigin, cells are cellWidth x cellHeight at a pitch of cellWidth + cellGapX. Main thread only.
//
// The frame (update): a pending restart; the widget's children and the game record; the HUD and
// the widget effectors; then, while not paused and no box is open: in play the activity, the level
// checks, the difficulty, the falling piece and the board; the detached graphics of effects1 and
// effects2, deleted once their effectors end; the state changes that open the boxes; the autosave.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "core/Command.h"
#include "core/DialogDelegate.h"
#include "minigames/HudElements.h"
#include "minigames/Pause.h"
#include "minigames/ReactionRecord.h"
#include "minigames/fallingblocks/EltsGrid.h"
#include "minigames/fallingblocks/IMTGame.h"
#include "minigames/fallingblocks/RenderedTetrisElement.h"
#include "minigames/fallingblocks/TargetElement.h"
#include "minigames/fallingblocks/VuvurIzedTut.h"
#include "ui/Widget.h"

class Dictionary;
class Game;
class ScalingImage;

// (row, column).
using BoardCell = std::pair<int, int>;

// Player actions per period, for the difficulty.
struct ActivityCounter {
    // Every key: previous = current, current = 0.
    void rollOver();
    // Every current and previous = 0.
    void reset();

    std::map<int, std::pair<float, float>> counts{{0, {0.0f, 0.0f}}};  // key -> (current, previous)
    float timer = 0;
    float period = 5.0f;  // seconds
};

struct LevelInfo {
    std::string name;
    int threshold = 0;           // found elements that complete the level
    float difficultyCap = 1.0f;  // highest difficulty while the level is current
    std::string infoText;        // shown in the level-up box
    bool completed = false;
};

struct ScoreCounter {
    // Adds the kind's points to score and scoreToShow; a kind not in the table adds nothing.
    void add(int kind);

    int score = 0;
    int scoreToShow = 0;  // points since the last floating "+N"
    std::map<int, int> points{{0, 10}, {1, 30}, {2, 150}, {3, 20}};
};

class VuvurIzed : public Widget, public Pause, public IMTGame, public CommandHandler, public DialogDelegate {
public:
    static constexpr const char* kGameName = "vuvurized";
    static constexpr const char* kStartEpisode = "main_game_1";
    static constexpr const char* kLevelUpBox = "/message_box/msg_box_god.xml";
    static constexpr const char* kGameOverBox = "/message_box/message_box_minigame_end.xml";
    static constexpr int kGameOverDialogId = 1;
    static constexpr int kLevelUpDialogId = 2;
    // The HUD tag of the level-complete marks (key 0 of a HUD graphic).
    static constexpr const char* kLevelCompleteTag = "lvlComplete";
    // Cell properties while a landing is resolved, and the piece's stack count.
    static constexpr std::int32_t kResultKey = 0;
    static constexpr std::int32_t kDirectKey = 1;
    static constexpr std::int32_t kStackCountKey = 100;
    enum State { kPlaying = 0, kLevelDone = 1, kGameOverAnim = 2, kGameOverShown = 3, kLevelAnimDone = 4, kStopped = 5 };
    enum BoxState { kNoBox = 0, kLevelUpOpen = 1, kGameOverOpen = 2 };
    enum StartMode { kNewGame = 0, kContinue = 1, kReplayLevel = 2 };
    enum Side { kSideNone = 0, kSideLeft = 1, kSideRight = 2, kSideBelow = 3, kSideAbove = 4 };

    VuvurIzed();
    ~VuvurIzed() override;

    // --- The widget's own operations -------------------------------------------------------------
    // The element table, the first-time settings once, the level marks gone, then the saved game.
    virtual void restart();
    virtual bool pointerPressed(int x, int y);
    virtual bool pointerDragged(int x, int y);
    virtual bool pointerReleased(int x, int y);
    // Saves, then stops play.
    virtual void stopAndSave();

    // --- The screen -----------------------------------------------------------------------------------
    // The Widget attributes, then "grid_width", "grid_height" and "cell_size" (values of 0 or less,
    // or absent, keep 6, 7 and 64).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // The effect pictures, the game made current, a restart requested, the "vuvurized" handler, the
    // start event.
    void willAppear() override;
    // The handler removed, the game saved and play stopped.
    void willDisappear() override;
    // The effect pictures released, the finish event with the saved score.
    void didDisappear() override;
    // A press goes to pointerPressed only inside the bounds (and when no child took it); drags and
    // releases always reach the game.
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    // Keys do nothing here, nor reach the children.
    void keyPressed(int key) override;
    // A running tutorial takes the tap: true when it did.
    virtual bool tutorialClick(int x, int y);
    // Steps the falling piece toward the point (clamped into the grid): sideways in its row, then
    // down, stopping before a taken or blocked cell; never up. True when its cell did not change.
    virtual bool movePieceToward(float x, float y);
    // The falling piece takes the first queued element, which takes the piece's place in the queue.
    void swapPiece();

    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    void drawSelf() override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // --- IMTGame -----------------------------------------------------------------------------------
    HudElements& getHud() override { return hud; }
    std::map<std::string, MTElement>& getElements() override { return elements; }
    Widget* getWidget() override { return this; }
    MTElement* findElementEntry(const std::string& name) override;

    // --- Game start and levels -----------------------------------------------------------------------
    void configure();
    // The table of the game flow's current game; with source given, that game's.
    void loadElements(Game* source = nullptr);
    void startGame(int mode);
    void newGame();
    void buildLevels();
    // The first level not completed, else the last; null without levels.
    LevelInfo* currentLevel();
    bool allLevelsCompleted() const;
    // Playing on the first level and the tutorial's "startup" step neither running nor shown.
    bool startupTutorialDue();
    void completeLevel(LevelInfo& level);
    void showGameOver();
    // Deletes every HUD graphic tagged so under key 0.
    void removeHudGraphics(const std::string& tag);
    // Falling piece, aim and detached graphics deleted, queue emptied, state 5.
    void stopPlay();
    // The save: the board, levels, score, finds and tutorial marks as the Dictionary text of the
    // game record's "userData", then the record's file (Game::save). Nothing without a game record.
    void saveState();
    // The text saveState stores.
    std::string saveText();
    // True when a saved game was found, accepted and applied; false leaves a new game to start.
    // A refused save (no "userData", another version, another grid size) logs one line; by then
    // the levels are rebuilt and the falling piece, aim and detached graphics are gone.
    bool loadState();
    // "version", else "formatVersion", is saveFormatVersion's text.
    static bool isSaveVersionAccepted(const Dictionary& data);
    static const char* saveFormatVersion();

    // --- Geometry ----------------------------------------------------------------------------------
    ofPoint cellCenter(int row, int column) const;
    ofPoint cellCenter(const BoardCell& cell) const { return cellCenter(cell.first, cell.second); }
    // Always a cell of the grid (clamped); (0, 0) for an empty grid.
    BoardCell cellAt(const ofPoint& point) const;

    // --- Small computations ------------------------------------------------------------------------
    // from + (to - from) x difficulty, kept between from and to.
    float lerpClamped(float from, float to) const;
    // The same in whole numbers, truncated toward zero.
    int lerpClampedInt(int from, int to) const;
    static float distance(const ofPoint& p, const ofPoint& q);
    // The other source of every record naming the name, each once, in record order; a record of the
    // name with itself gives the name.
    static void collectPartners(std::vector<std::string>& out, const std::string& name,
                                const std::vector<ReactionRecord>& records);
    // The first record of (a, b) or (b, a); null when none, and for an empty name (a record of one
    // source is no pair).
    static const ReactionRecord* findPair(const std::vector<ReactionRecord>& records, const std::string& a,
                                          const std::string& b);
    static void removeName(std::vector<std::string>& names, const std::string& name);
    // The same two lookups over the index of `reactions` (built by indexReactions, which
    // loadElements runs): the first record of a pair, and a name's partners in record order.
    void indexReactions();
    const ReactionRecord* reactionOf(const std::string& a, const std::string& b) const;
    const std::vector<std::string>& partnersOf(const std::string& name) const;
    static std::string joinNames(const std::vector<std::string>& names, const std::string& separator);

    // --- Reactions, discoveries, score ---------------------------------------------------------------
    // 0 nothing reacted, or reactions without converted same-element pieces; 1 a row blast; 2 when
    // same-element pieces were converted too.
    int resolveLanding(const BoardCell& landed);
    void applyReactionResults(const ReactionRecord& record);
    void processDiscoveries(const std::vector<std::string>& names, const ReactionRecord* record);
    // True for a first find. A name without an entry is ignored: not counted, marked or saved.
    bool markFound(const std::string& name);
    bool hasUnfoundPartner(const std::string& name);
    void collectFoundNames(std::vector<std::string>& out) const;
    void restoreFoundNames(const std::vector<std::string>& names);
    int countPlayableElements() const;
    void chooseNewTarget();
    float computeDifficulty();
    void sendScoreChanged(bool playAni);
    void sendFoundChanged(bool playAni);
    // Every non-empty result has an entry that is not marked Adult.
    bool allResultsPlayable(const ReactionRecord& record);

    // --- Board queries ------------------------------------------------------------------------------
    bool isSettled(const BoardCell& cell) const;
    bool isRestingCell(const BoardCell& cell) const;
    // Above, right, below, left: the ones inside the grid.
    void neighbourCells(const BoardCell& cell, std::vector<BoardCell>& out) const;
    // False when the cell's piece began to settle into the cell below.
    bool startSettling(const BoardCell& cell);
    void collectPiecesNear(const BoardCell& start, int radius, std::vector<BoardCell>& out) const;
    void collectReachablePieces(const std::vector<BoardCell>& starts, std::vector<BoardCell>& out) const;
    // Smallest and largest row and column; all 0 for no cells.
    struct CellSpan {
        float minRow = 0, minColumn = 0, maxRow = 0, maxColumn = 0;
    };
    CellSpan cellBounds(const std::vector<BoardCell>& cells) const;
    // The side of the cell seen from the other (kSideLeft ... kSideAbove), kSideNone when not beside.
    static int sideOf(const BoardCell& from, const BoardCell& cell);
    static int stackCountOf(RenderedTetrisElement& piece);
    void mergeStackCount(RenderedTetrisElement& piece, RenderedTetrisElement& old);

    // --- Animations -----------------------------------------------------------------------------------
    // The landed piece slides into the first reacting neighbour; the fuse's length (1.0 s).
    float fuseWithLanded(RenderedTetrisElement* landed, RenderedTetrisElement* neighbour, RenderedTetrisElement* result);
    void fuseCopy(RenderedTetrisElement* old, RenderedTetrisElement* copy, RenderedTetrisElement* result, float t, int side);
    // 1 when at least one row was blasted.
    int matchBlast(const BoardCell& landed, const std::vector<BoardCell>& reacting);
    // "+N" over the middle of the cells, then the score event; nothing for no cells or 0 points.
    void showScoreText(const std::vector<BoardCell>& cells);
    void addHoldEffector(RenderedTetrisElement* piece, float start);
    // A smoke puff at the point in effects1 (null without smoke pictures).
    graphic::RenderedImage* addSmoke(const ofPoint& at);
    // A new piece of the element (null without an entry), at the point, in the replaced look's
    // starting alpha.
    RenderedTetrisElement* makePiece(const std::string& name, const ofPoint& at, int alpha);

    // --- Pieces in play ---------------------------------------------------------------------------------
    // Tops the queue up by one name (nothing when it is full), then publishes it.
    void refillQueue();
    // "" only when there is nothing to choose from at all (no candidate, an empty table).
    std::string chooseNextElement(const std::vector<std::string>& candidates);
    // "e_mt_slot_N" for every queued name, the last one N = 0.
    void publishQueue();
    void publishSlot(const std::string& name, int index);
    struct FreeDepths {
        std::vector<int> columns;  // free cells from the top down to the first one that is not
        int minimum = 0, maximum = 0;
    };
    FreeDepths measureFreeDepths() const;
    BoardCell chooseSpawnCell() const;
    // The next queued element enters at the spawn cell; a taken spawn cell ends the game.
    void spawnPiece();
    // With a piece: the step timing restarts and an aim is made for it; null deletes the aim.
    void setFallingPiece(RenderedTetrisElement* piece);
    void updateAim();
    // The stepped fall: stepsPerCell jumps a step period, then the landing.
    void advanceFallingPiece(float dt);
    void landFallingPiece(const BoardCell& cell);
    // Cooldowns, settling into freed cells at settleSpeed, and the second look at results 1.5 s
    // after they appeared: react again, else back to full sight or, without partners, off the board.
    void updateBoard(float dt);
    // True when the element reacts with nothing; false for "".
    bool hasNoPartners(const std::string& name) const;
    // A partner of the falling piece near it wobbles (the frame calls it every hintPeriod).
    void showHint();
    // Two small swings, 0-0.4 s and 0.7-1.1 s.
    void wobble(RenderedTetrisElement* piece);
    // Detached pieces fade out in effects2; then every piece of the board, the falling piece and
    // the aim move to effects1 for the end animation.
    void fadeDetachedPieces();
    // Game over: the pieces fall off the screen, shrinking and fading (seconds).
    void collapseBoard(float duration);
    void clearBoardForLevel(float duration, float startAngle, float endAngle);

    // --- State (widths: int 32-bit, float 32-bit) --------------------------------------------------------
    int gameState = kPlaying;
    float stateTime = 0;
    bool configured = false;
    int boxState = kNoBox;
    float levelTime = 0;  // seconds played in the current level
    float difficulty = 0;
    int controlMode = 0;
    std::map<std::string, MTElement> elements;
    int foundCount = 0;
    int elementTotal = 0;
    std::vector<ReactionRecord> reactions;
    PairTable pairIndex;                                        // into reactions: first record of each pair
    std::map<std::string, std::vector<std::string>> partnerIndex;  // collectPartners of every source
    ActivityCounter activity;
    std::vector<std::string> reactiveElements;
    std::vector<std::string> openAtLevelStart;
    int scoreAtLevelStart = 0;
    std::vector<std::string> queue;
    int queueLength = 3;
    int cellWidth = 64, cellHeight = 64;
    int cellGapX = -12, cellGapY = -12;
    EltsGrid grid;
    int gridWidth = 6, gridHeight = 7;
    ofPoint boardOrigin{0, 0};
    bool dragging = false;
    // Pointer points in the widget's local space, whole units.
    ofPoint pressPoint, previousPoint, currentPoint, pieceStartPoint;
    float pressTime = 0;  // seconds since the drag began
    float tapTimeLimit = 0.3f;
    bool pointerDown = false;
    float settleSpeed = 0;
    std::vector<std::string> partnersOfFalling;
    float stepPeriod = 0, stepPeriodSlow = 0, stepPeriodFast = 0, stepTimer = 0;
    int stepsPerCell = 0, stepIndex = 0;
    float hintPeriod = 1.5f, hintTimer = 0;
    int hintRadiusEasy = 5, hintRadiusHard = 2;
    RenderedTetrisElement* fallingPiece = nullptr;  // owned
    RenderedTetrisElementAim* aim = nullptr;        // owned
    std::vector<graphic::Graphic*> effects1;        // owned: detached, drawn above the board
    std::vector<graphic::Graphic*> effects2;        // owned: detached, drawn below the board's pieces
    std::vector<ScalingImage*> smokeImages;         // not owned: held through the image manager
    ScalingImage* fallTraceImage = nullptr;         // likewise
    float holdDuration = 0.5f;
    int replacedAlpha = 127;
    HudElements hud;
    std::vector<LevelInfo> levels;
    std::string swapElement;
    float autosaveTimer = 0;
    float autosavePeriod = 5;  // seconds of play between periodic saves
    VuvurIzedTut tutorial;
    bool restartPending = false;
    Game* game = nullptr;  // not owned: the game flow's record of this mini-game
    EffectorGroup effectors;
    ScoreCounter scoreCounter;
    TargetElement target;
    int fuseDirection = kSideNone;

private:
    // Advances every graphic of the list and deletes those whose effectors are done.
    static void advanceDetached(std::vector<graphic::Graphic*>& list, float dt);
    static void deleteAll(std::vector<graphic::Graphic*>& list);
    void endAnimation(float duration, bool collapse, float startAngle, float endAngle);
};
