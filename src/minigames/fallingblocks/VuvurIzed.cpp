/*
 * Runs the falling-blocks game: it builds the element and reaction tables from the game record,
 * starts, replays or restores a play, and advances and draws it. update drives everything, and
 * gameState and boxState decide how far a frame gets: an open box or a pause holds the play while
 * the heads-up graphics go on. Finished levels and lost games pass through an animation state and
 * a message box, and dialogDidClose leads back into play.
 */
#include "minigames/fallingblocks/VuvurIzed.h"

#include <algorithm>
#include <cmath>

#include "GameFlow/GameFlow.h"
#include "core/Event.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "game/EpisodeLibrary.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "ui/WidgetHost.h"

namespace {

constexpr const char* kModule = "VuvurIzed";

}  // namespace

// --- Counters ---------------------------------------------------------------------------------------

void ActivityCounter::rollOver() {
    // Afterwards second holds the period just ended and first collects the new one: {5, 2} becomes
    // {0, 5}.
    for (auto& [key, value] : counts) {
        value.second = value.first;
        value.first = 0;
    }
}

void ActivityCounter::reset() {
    for (auto& [key, value] : counts) value = {0.0f, 0.0f};
}

void ScoreCounter::add(int kind) {
    auto it = points.find(kind);
    // A kind without an entry scores nothing; find is used because operator[] would add it to the
    // table.
    if (it == points.end()) return;
    score += it->second;
    scoreToShow += it->second;
}

// --- Life ----------------------------------------------------------------------------------------------

VuvurIzed::VuvurIzed() { target.game = this; }

// Frees the play without saving it; a state worth keeping must go through stopAndSave before.
VuvurIzed::~VuvurIzed() { stopPlay(); }

void VuvurIzed::restart() {
    // The tables come first, because starting a game looks its names up in them.
    loadElements();
    if (!configured) configure();
    removeHudGraphics(kLevelCompleteTag);
    startGame(kContinue);
}

void VuvurIzed::stopAndSave() {
    // Saving has to come first: stopPlay deletes the falling piece, empties the queue and leaves
    // the playing state.
    saveState();
    stopPlay();
}

void VuvurIzed::configure() {
    configured = true;
    boardOrigin = ofPoint(-2, 42);
    controlMode = 1;
    stepsPerCell = 2;
    settleSpeed = 150;
    stepPeriodSlow = 3.5f;
    stepPeriodFast = 1.2f;
    stepPeriod = 1.5f;
    // The tutorial's anchors: each descendant's origin carried through the screen into this
    // widget's own space, whole units.
    const AffineMatrix2D toLocal = affineInverse(getGlobalTransform());
    std::string json = "{";
    for (const char* name : {"MT_TUT_01", "MT_TUT_02", "MT_TUT_03"}) {
        Widget* anchor = findChild(name, true);
        // An anchor the layout lacks is left out of the JSON.
        if (!anchor) continue;
        const ofPoint onScreen = affineTransformPoint(ofPoint(0, 0), anchor->getGlobalTransform());
        const ofPoint local = affineTransformPoint(onScreen, toLocal);
        // The text starts as a lone brace, so a length above 1 means an entry is already there and
        // a comma is due.
        if (json.size() > 1) json += ",";
        json += std::string("\"") + name + "\":{\"x\":" + std::to_string(static_cast<int>(local.x)) +
                ",\"y\":" + std::to_string(static_cast<int>(local.y)) + "}";
    }
    tutorial.setup(json + "}");
    if (tutorial.renderer) tutorial.renderer->fonts = widgetService<FontManager>(host());
}

void VuvurIzed::loadElements(Game* source) {
    // Pieces keep pointers to entries of this table. After a reload an old piece must be deleted
    // or given a new entry before its entry is used again.
    elements.clear();
    reactions.clear();
    if (!source) {
        GameFlow* flow = widgetGameFlow();
        // Without a game flow the record used last stays in use.
        source = flow ? flow->findGame(flow->getCurrentGameName()) : game;
    }
    game = source;
    if (!game) {
        ofLogError(kModule) << "no game record is current: the board has no elements";
        return;
    }
    // Each definition is copied and starts as not found, so finds have to be restored or set
    // afterwards.
    for (const auto& [name, info] : game->getElements())
        if (info) elements[name] = MTElement{*info, false, false};
    if (LogicEpisode* episode = game->getEpisode())
        for (const auto& [names, reaction] : episode->getReactions())
            if (names.size() == 2 && !reaction.result.empty()) reactions.push_back(makeReactionRecord(reaction));
    indexReactions();
}

// Builds the lookup tables that spare the play a scan of all records. pairIndex points at elements
// of reactions, so adding to that vector later would leave the pointers dangling.
void VuvurIzed::indexReactions() {
    pairIndex.clear();
    partnerIndex.clear();
    for (const ReactionRecord& record : reactions) {
        if (record.sourceA.empty() || record.sourceB.empty()) continue;
        // emplace keeps the first record of a pair, as the scan of findPair finds it
        pairIndex[record.sourceA].emplace(record.sourceB, &record);
        // Stored both ways, so A+B is found from either name. For A+A this second emplace changes
        // nothing.
        pairIndex[record.sourceB].emplace(record.sourceA, &record);
        for (const auto& [name, partner] : {std::pair{&record.sourceA, &record.sourceB}, std::pair{&record.sourceB, &record.sourceA}}) {
            std::vector<std::string>& list = partnerIndex[*name];
            if (!containsName(list, *partner)) list.push_back(*partner);
        }
    }
}

// The order of a and b makes no difference, since indexReactions enters a pair under both names.
const ReactionRecord* VuvurIzed::reactionOf(const std::string& a, const std::string& b) const {
    return pairTableFind(pairIndex, a, b);
}

const std::vector<std::string>& VuvurIzed::partnersOf(const std::string& name) const {
    // The shared empty list lets an unknown name return a reference too. Other references last
    // only until the index is rebuilt.
    static const std::vector<std::string> kNone;
    auto it = partnerIndex.find(name);
    return it == partnerIndex.end() ? kNone : it->second;
}

void VuvurIzed::startGame(int mode) {
    // Zeroed before the mode is looked at, because the replay branch then sets the score the level
    // began with.
    scoreCounter.score = 0;
    scoreCounter.scoreToShow = 0;
    if (mode == kContinue) {
        // A state that cannot be loaded falls back to a new game.
        if (!loadState()) newGame();
    } else if (mode == kNewGame) {
        newGame();
    } else if (mode == kReplayLevel) {
        levelTime = 0;
        // Replay goes back to the finds and the score recorded when the level began.
        restoreFoundNames(openAtLevelStart);
        reactiveElements = openAtLevelStart;
        scoreCounter.score = scoreAtLevelStart;
    }
    chooseNewTarget();
    stateTime = 0;
    hintPeriod = 1.5f;
    // Read after the branches because newGame sizes the grid; 8 columns give 7.
    hintRadiusEasy = grid.width - 1;
    // startupTutorialDue, asked below, is true only in this state.
    gameState = kPlaying;
    hintTimer = 0;
    hintRadiusHard = 2;
    partnersOfFalling.clear();
    queue.clear();
    for (int i = 0; i < queueLength; ++i) refillQueue();
    LevelInfo* level = currentLevel();
    if (level && level->threshold <= foundCount && boxState == kLevelUpOpen) {
        // With the box state left standing, update would return before it reaches the play and its
        // level check.
        boxState = kNoBox;
        removeHudGraphics(kLevelCompleteTag);
    }
    // A game that opens with the startup tutorial gets its first piece from the tap that ends it.
    if (!startupTutorialDue()) spawnPiece();
    sendScoreChanged(false);
    sendFoundChanged(false);
    activity.reset();
    difficulty = computeDifficulty();
}

void VuvurIzed::newGame() {
    buildLevels();
    tutorial.reset();
    levelTime = 0;
    foundCount = 0;
    elementTotal = countPlayableElements();
    swapElement.clear();
    // The table can outlive a game, so finds of the previous one are wiped here.
    for (auto& [name, entry] : elements) {
        entry.found = false;
        entry.isNew = false;
    }
    grid.clear();
    grid.resize(gridWidth, gridHeight);

    reactiveElements.clear();
    const LogicEpisode* start = nullptr;
    if (GameFlow* flow = widgetGameFlow()) start = flow->getLibrary().findEpisode(kStartEpisode);
    if (!start && game) start = game->getEpisode();  // a game outside the shipped list starts from its own
    if (start)
        for (const std::string& name : start->getStartElements()) {
            MTElement* entry = findElementEntry(name);
            // A start element the table does not know is skipped and not counted as found.
            if (!entry) continue;
            reactiveElements.push_back(name);
            entry->found = true;
            ++foundCount;
        }
    // Taken once the start elements are marked, so replaying the first level gives back just
    // these.
    collectFoundNames(openAtLevelStart);
    scoreAtLevelStart = 0;
}

void VuvurIzed::buildLevels() {
    levels.clear();
    // The levels ask for 10 finds, 40 finds and finally as many as there are elements. The first
    // has no text because the box at a level's end quotes the level that follows.
    levels.push_back({"1", 10, 0.3f, "", false});
    levels.push_back({"2", 40, 1.0f, localizeOrKey("MT_LVL_02_INFO"), false});
    const int total = game ? static_cast<int>(game->getElements().size()) : static_cast<int>(elements.size());
    levels.push_back({"3", total, 1.0f, localizeOrKey("MT_LVL_03_INFO"), false});
}

// The first unfinished level in list order, or the last one when all are finished; null only for
// an empty list. The pointer holds until the levels are rebuilt.
LevelInfo* VuvurIzed::currentLevel() {
    if (levels.empty()) return nullptr;
    for (LevelInfo& level : levels)
        if (!level.completed) return &level;
    return &levels.back();
}

bool VuvurIzed::startupTutorialDue() {
    const LevelInfo* level = currentLevel();
    // Comparing with the front entry limits the tutorial to the first level.
    return gameState == kPlaying && !tutorial.isRunning() && !tutorial.isShown(VuvurIzedTut::kStartup) && level &&
           level == &levels.front();
}

// An empty list counts as completed, as all_of is true over nothing.
bool VuvurIzed::allLevelsCompleted() const {
    return std::all_of(levels.begin(), levels.end(), [](const LevelInfo& l) { return l.completed; });
}

void VuvurIzed::completeLevel(LevelInfo& level) {
    // Set first, since currentLevel below skips finished levels to find the next one.
    level.completed = true;
    stateTime = 0;
    levelTime = 0;
    gameState = kLevelDone;
    // Finds and score at this moment become what a replay of the next level starts from, and they
    // are recorded before the save.
    collectFoundNames(openAtLevelStart);
    scoreAtLevelStart = scoreCounter.score;
    saveState();
    clearBoardForLevel(0.5f, 0.0f, 4.0f * static_cast<float>(M_PI));
    // The current level is already the next one: the box tells what it asks.
    LevelInfo* next = currentLevel();
    const std::string text = safeFormat("%s\n\n%s", {localizeOrKey("LVL_UP"), next ? next->infoText : std::string()});
    if (WidgetHost* face = host())
        face->showLayoutMessageBox(kLevelUpBox, this, kLevelUpDialogId, text, "CONTINUE", "");
    boxState = kLevelUpOpen;
}

// update calls this once the last effects are gone and leaves the animation state straight after,
// so the box and the score report come once per game over.
void VuvurIzed::showGameOver() {
    const std::string text = safeFormat(localizeOrKey("MT_YOUR_SCORE"), {scoreCounter.score});
    if (WidgetHost* face = host())
        face->showLayoutMessageBox(kGameOverBox, this, kGameOverDialogId, text, "CONTINUE", "");
    JsonDocument document("{\"name\":\"500202\",\"score\":" + std::to_string(scoreCounter.score) + "}");
    DocumentEvent event("event_gamecenter_report_score", toEventParam(this), &document);
    widgetEvents().sendEvent(&event);
    boxState = kGameOverOpen;
}

void VuvurIzed::removeHudGraphics(const std::string& tag) {
    // The matches are collected before any is removed, so the search does not walk a list that is
    // changing.
    std::vector<graphic::Graphic*> found;
    hud.findByProperty(found, 0, tag);
    for (graphic::Graphic* item : found) hud.removeGraphic(item);
}

void VuvurIzed::deleteAll(std::vector<graphic::Graphic*>& list) {
    // The list is emptied before the deletes, so it never holds a pointer to a deleted graphic.
    const std::vector<graphic::Graphic*> items = std::move(list);
    list.clear();
    for (graphic::Graphic* item : items) delete item;
}

void VuvurIzed::stopPlay() {
    delete fallingPiece;
    // The pointers are nulled so that a second call, such as the destructor's after stopAndSave,
    // deletes nothing twice. Pieces standing on the grid stay.
    fallingPiece = nullptr;
    delete aim;
    aim = nullptr;
    deleteAll(effects1);
    deleteAll(effects2);
    queue.clear();
    stateTime = 0;
    gameState = kStopped;
}

// Closing the game-over box replays the level; closing the level-up box goes on with the next one
// and a fresh piece.
void VuvurIzed::dialogDidClose(Dialog* /*dialog*/, int dialogId) {
    if (dialogId == kGameOverDialogId) {
        boxState = kNoBox;
        startGame(kReplayLevel);
    } else if (dialogId == kLevelUpDialogId) {
        boxState = kNoBox;
        if (currentLevel()) {
            sendScoreChanged(true);
            sendFoundChanged(true);
        }
        stateTime = 0;
        gameState = kPlaying;
        spawnPiece();
    }
}

// The pointer stays good until the table is cleared, because map nodes do not move.
MTElement* VuvurIzed::findElementEntry(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = elements.find(name);
    return it == elements.end() ? nullptr : &it->second;
}

// --- The frame -----------------------------------------------------------------------------------------

void VuvurIzed::advanceDetached(std::vector<graphic::Graphic*>& list, float dt) {
    // Walk a copy: nothing here adds to the list, but a graphic's update must not see it move.
    const std::vector<graphic::Graphic*> items = list;
    for (graphic::Graphic* item : items) item->update(dt);
    // Finished graphics leave the list first and are deleted after it, so the list holds no dead
    // pointer while destructors run.
    std::vector<graphic::Graphic*> done;
    std::erase_if(list, [&](graphic::Graphic* item) {
        if (!item->effectorsFinished()) return false;
        done.push_back(item);
        return true;
    });
    for (graphic::Graphic* item : done) delete item;
}

void VuvurIzed::update(double dtMs) {
    if (restartPending) {
        restart();
        // Cleared only after the restart, and until then drawSelf draws nothing.
        restartPending = false;
    }
    Widget::update(dtMs);
    if (game) game->update(dtMs);
    const float dt = static_cast<float>(dtMs / 1000.0);
    stateTime += dt;

    if (startupTutorialDue()) {
        if (pauseDepth <= 0) {
            // A negative depth counts as 0, so the pause starts at 1 even from -1.
            pauseDepth = std::max(pauseDepth, 0) + 1;
            pause();
        }
        tutorial.start(VuvurIzedTut::kStartup);
    }
    effectors.update(dtMs);
    hud.update(dt);

    // Held here are the falling, the board, the detached effects and the autosave; the widget, the
    // game record and the heads-up graphics above have already moved on.
    if (pauseDepth > 0 || boxState != kNoBox) return;
    if (gameState == kPlaying) {
        activity.timer += dt;
        if (activity.timer >= activity.period) {
            // The overshoot is dropped: with a period of 10, a timer of 10.3 restarts at 0 and not
            // at 0.3.
            activity.timer = 0;
            activity.rollOver();
        }
        levelTime += dt;
        for (LevelInfo& each : levels)
            if (!each.completed && each.threshold <= foundCount) completeLevel(each);
        difficulty = computeDifficulty();
        if (fallingPiece) advanceFallingPiece(dt);
        // Tested again because the advance above can end the fall.
        if (fallingPiece) {
            if (dragging) pressTime += dt;
            updateAim();
            hintTimer += dt;
            if (hintTimer >= hintPeriod) {
                hintTimer = 0;
                showHint();
            }
        }
        updateBoard(dt);
    }
    advanceDetached(effects1, dt);
    advanceDetached(effects2, dt);
    // Checked after both lists have advanced, so the state changes in the frame in which the last
    // effect ends.
    if (gameState == kGameOverAnim && effects1.empty() && effects2.empty()) {
        showGameOver();
        stateTime = 0;
        gameState = kGameOverShown;
    } else if (gameState == kLevelDone && effects1.empty() && effects2.empty()) {
        gameState = kLevelAnimDone;
        stateTime = 0;
    }
    // Only a running play is autosaved, not a level or game-over animation.
    if (gameState == kPlaying) {
        autosaveTimer += dt;
        if (autosaveTimer >= autosavePeriod) {
            autosaveTimer = 0;
            saveState();
        }
    }
}

void VuvurIzed::drawSelf() {
    if (restartPending) return;
    if (boxState == kNoBox || boxState == kLevelUpOpen) {
        // Back to front: effects2 lie under the pieces, effects1 over them, and the heads-up
        // graphics cover both. The level-up box leaves the board visible, other boxes hide it.
        for (graphic::Graphic* item : effects2) item->draw();
        for (auto& row : grid.cells)
            for (GridElement& cell : row)
                if (cell.piece) cell.piece->draw();
        if (fallingPiece) fallingPiece->draw();
        if (aim && !(tutorial.isRunning() && tutorial.currentStep == VuvurIzedTut::kStartup)) aim->draw();
        // Pieces draw under their own tint, so white is set again for the effects.
        ofSetColor(255, 255, 255, 255);
        for (graphic::Graphic* item : effects1) item->draw();
    }
    hud.draw();
    if (tutorial.isRunning() && boxState == kNoBox) tutorial.draw();
}

// --- Geometry and small computations --------------------------------------------------------------------

ofPoint VuvurIzed::cellCenter(int row, int column) const {
    // The pitch is size plus gap, and a negative gap makes cells overlap. With 64-unit cells, a
    // gap of -12 and the origin (-2, 42), row 1, column 2 has its centre at x = -2 + 104 + 32 =
    // 134 and y = 42 + 52 + 32 = 126.
    const float pitchX = static_cast<float>(cellWidth + cellGapX), pitchY = static_cast<float>(cellHeight + cellGapY);
    return ofPoint(boardOrigin.x + static_cast<float>(column) * pitchX + static_cast<float>(cellWidth) / 2,
                   boardOrigin.y + static_cast<float>(row) * pitchY + static_cast<float>(cellHeight) / 2);
}

BoardCell VuvurIzed::cellAt(const ofPoint& point) const {
    const int pitchX = cellWidth + cellGapX, pitchY = cellHeight + cellGapY;
    int column = pitchX != 0 ? static_cast<int>((point.x - boardOrigin.x) / static_cast<float>(pitchX)) : 0;
    int row = pitchY != 0 ? static_cast<int>((point.y - boardOrigin.y) / static_cast<float>(pitchY)) : 0;
    // Points outside the board land on its nearest edge cell. An empty grid still yields row 0,
    // column 0, so the result does not prove that the cell exists.
    column = std::clamp(column, 0, std::max(grid.width - 1, 0));
    row = std::clamp(row, 0, std::max(grid.height - 1, 0));
    return {row, column};
}

float VuvurIzed::lerpClamped(float from, float to) const {
    const float value = from + (to - from) * difficulty;
    // from may be the larger end, hence min and max. From 3.5 to 1.2, difficulty 0.5 gives 2.35,
    // while 1.5 would give 0.05 and is held at 1.2.
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

int VuvurIzed::lerpClampedInt(int from, int to) const {
    // The cast drops the fraction: from 2 to 5 at difficulty 0.5 gives 3.5 and so 3.
    const int value = static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * difficulty);
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

float VuvurIzed::distance(const ofPoint& p, const ofPoint& q) { return std::hypot(p.x - q.x, p.y - q.y); }

void VuvurIzed::collectPartners(std::vector<std::string>& out, const std::string& name,
                                const std::vector<ReactionRecord>& records) {
    out.clear();
    if (name.empty()) return;
    for (const ReactionRecord& record : records) {
        const std::string* partner = nullptr;
        if (record.sourceA == name) partner = &record.sourceB;
        else if (record.sourceB == name) partner = &record.sourceA;
        // Partners come out once each, in record order; a reaction of a name with itself lists the
        // name as its own partner.
        if (partner && !partner->empty() && !containsName(out, *partner)) out.push_back(*partner);
    }
}

const ReactionRecord* VuvurIzed::findPair(const std::vector<ReactionRecord>& records, const std::string& a,
                                          const std::string& b) {
    // Without this test an empty name would match records that have an empty source.
    if (a.empty() || b.empty()) return nullptr;
    for (const ReactionRecord& record : records)
        if ((record.sourceA == a && record.sourceB == b) || (record.sourceA == b && record.sourceB == a)) return &record;
    return nullptr;
}

void VuvurIzed::removeName(std::vector<std::string>& names, const std::string& name) { std::erase(names, name); }

std::string VuvurIzed::joinNames(const std::vector<std::string>& names, const std::string& separator) {
    std::string out;
    // The separator goes before every name but the first: a and b with a comma give "a,b", and an
    // empty list gives an empty text.
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? separator : "") + names[i];
    return out;
}
