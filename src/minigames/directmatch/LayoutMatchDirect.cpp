/*
 * Runs the match-three game: sets the board up, steps and draws it each frame, keeps score and
 * levels, and reports changes as JSON events. startGame builds the element, reaction and level
 * tables, then loads a saved game or begins a new one. From then on update drives everything while
 * gameState is 3: stepGame settles and refills the board, reapActions deletes finished actions,
 * and updateBoard moves what remains. Consequences of a move arrive through action destructors,
 * which call back into this class, so the moment of deletion matters. m_closing mutes those
 * callbacks while the board is torn down.
 */
#include "minigames/directmatch/LayoutMatchDirect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "core/Event.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/directmatch/FieldAction.h"
#include "platform/host/Clock.h"
#include "platform/host/CrtRand.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

namespace zs_directmatch {

namespace {

constexpr const char* kModule = "Zozeride";
// newGame opens these first; a name the element table lacks is replaced by the table's first
// element.
const char* const kStartElements[] = {"Fire", "Water", "Earth", "Air"};

// The document and the event live on the stack, so a receiver may use them during sendEvent but
// must copy whatever it wants to keep.
void sendDocument(const char* name, LayoutMatchDirect* sender, const std::string& json) {
    JsonDocument document(json);
    DocumentEvent event(name, toEventParam(sender), &document);
    ::widgetEvents(sender ? sender->host() : nullptr).sendEvent(&event);
}

// Each holder is nulled as its sprite goes, so the grid keeps its size and a second call finds
// nothing to delete.
void deleteSprites(ElementGrid& grid) {
    for (auto& column : grid.columns)
        for (GridElementHolder& holder : column) {
            delete holder.element;
            holder.element = nullptr;
        }
}

}  // namespace

LayoutMatchDirect::LayoutMatchDirect() {
    hintTimer = hintDelay;
    spawnPool.setBoard(this);
}

LayoutMatchDirect::~LayoutMatchDirect() {
    clearBoard();
    started = false;
}

// Actions go before the grids because deleting an action can put its sprites back into cells; in
// the other order those sprites would be left behind.
void LayoutMatchDirect::clearBoard() {
    // An action's end applies its result; while the board goes, results are dropped instead
    // (no reaction reported, no level-up box), and sprites put back are deleted with the grids.
    m_closing = true;
    // Both lists are looked at afresh on every round, and an action is unlinked before its delete,
    // since its destructor may call back into the board and touch the lists.
    while (!actions.empty() || !shuffleActions.empty()) {
        std::list<FieldAction*>& list = actions.empty() ? shuffleActions : actions;
        FieldAction* action = list.front();
        list.pop_front();
        delete action;
    }
    deleteSprites(grid);
    deleteSprites(fallingGrid);
    m_closing = false;
}

// --- Game start ------------------------------------------------------------------------------------

void LayoutMatchDirect::restart() {
    // Continues a saved game when one loads, as startGame tries loadState before newGame.
    startGame();
    removeHudItems(kLevelCompleteKey);
}

void LayoutMatchDirect::startGame() {
    started = true;
    noReactionsText = std::make_unique<graphic::RenderedText>(widgetFont(host(), "medium"), localizeOrKey("BEJ_NO_REACTIONS"));
    const ScreenScaler& scaler = ScreenScaler::instance();
    noReactionsText->setPosition(
        ofPoint(static_cast<float>(scaler.designWidth) / 2, static_cast<float>(scaler.designHeight) / 2));
    helpText = std::make_unique<graphic::WrappedText>(widgetFont(host(), "author"), localizeOrKey("BEJ_HELP_MSG"));
    // Inside the board's clip (0..320 across, 31..406 down) with a margin, lines a little apart.
    helpText->setBox(14, 48, 292, 340);
    helpText->setImages(widgetTextImages(host()));
    helpText->lineHeight = 22;
    helpText->setScale(1.0f);
    helpText->setColor(ofColor(48, 38, 25, 255));

    // What the last appearance left on the board goes first: the grids do not own their sprites.
    clearBoard();
    for (ElementGrid* g : {&grid, &fallingGrid, &scratchGrid}) {
        g->clear();
        g->setSize(gridWidth, gridHeight);
    }
    // The order matters: buildLevels takes its last targets from the game record chosen here, and
    // newGame needs the elements and reactions.
    buildElementTables();
    buildLevels();
    if (!loadState()) newGame();
    gameState = 3;
    // Seeds the generator from the running clock before the first refill and before stepGame draws
    // its random hint.
    host::crtSrand(host::clockSeed(static_cast<std::uint32_t>(host::clock().monotonicMillis())));
    if (noActionsRunning()) {
        applyGravity();
        refill();
    }
    checkNoMoves();
    // Sent without animation: these calls set the displays to their starting values rather than
    // report a gain.
    sendOpenElement(false);
    sendChangedScore(false);
}

// Without a source the flow's current game is used, or the game already held when there is no
// flow. If that yields no record, the function logs and returns with the previous tables
// untouched.
void LayoutMatchDirect::buildElementTables(Game* source) {
    if (!source) {
        GameFlow* flow = widgetGameFlow();
        source = flow ? flow->findGame(flow->getCurrentGameName()) : game;
    }
    game = source;
    if (!game) {
        ofLogError(kModule) << "no game record is current: the board has no elements";
        return;
    }
    const Game::ElementMap& visible = game->getElements();
    // Entries are added and never replaced here, so an element already known keeps its opened flag
    // when the tables are built again.
    for (const auto& [name, info] : visible)
        if (info && !elements.count(name)) elements[name] = ElementEntry{*info, false};

    // reactionsByElement holds addresses of records inside reactions, so the two are cleared
    // together and the table is filled once reactions is complete.
    reactions.clear();
    reactionsByElement.clear();
    if (LogicEpisode* episode = game->getEpisode()) {
        for (const auto& [names, reaction] : episode->getReactions())
            if (names.size() == 2 && !reaction.result.empty()) reactions.push_back(makeReactionRecord(reaction));
    }
    // An empty name counts as shown because a reaction may leave result slots unused; empty
    // sources are refused separately below.
    auto shown = [&](const std::string& name) { return name.empty() || visible.count(name) != 0; };
    for (const ReactionRecord& record : reactions) {
        if (!shown(record.sourceA) || !shown(record.sourceB) || record.sourceA.empty() || record.sourceB.empty())
            continue;
        if (!shown(record.result1) || !shown(record.result2) || !shown(record.result3)) continue;
        // Stored under both orders, so a lookup need not care which element was moved. A later
        // record for the same pair replaces the earlier one.
        reactionsByElement[record.sourceA][record.sourceB] = &record;
        reactionsByElement[record.sourceB][record.sourceA] = &record;
    }
}

// With 250 elements the targets are 30, 60, 100, 250 and 250. The last row is a resting place:
// advanceLevel stops there and stepGame no longer tests its target.
void LayoutMatchDirect::buildLevels() {
    const int total = game ? static_cast<int>(game->getElements().size()) : static_cast<int>(elements.size());
    // Without a text of its own the key stands as it is (it holds no placeholder to fill).
    const std::string thirdFormat = localizeOrKey("BEJ_LVL_03_INFO");
    std::string third = thirdFormat == "BEJ_LVL_03_INFO" ? thirdFormat : safeFormat(thirdFormat, {total});
    if (third.size() > 511) third.resize(511);
    levels = {
        {30, localizeOrKey("BEJ_LVL_01_INFO"), false}, {60, localizeOrKey("BEJ_LVL_02_INFO"), false},
        {100, third, false},                          {total, localizeOrKey("BEJ_LVL_04_INFO"), false},
        {total, "", false},
    };
}

void LayoutMatchDirect::newGame() {
    level = 0;
    score = 0;
    tutorial.reset(host());
    spawnPool.clear();
    openedElements.clear();
    for (const char* name : kStartElements) {
        std::string use = name;
        if (!elements.count(use)) {
            if (elements.empty()) {
                ofLogError(kModule) << "the game's episode has no elements: the board stays empty";
                break;
            }
            // The table's first key stands in for any missing name. If all four are missing, the
            // duplicate check below leaves a single opened element.
            use = elements.begin()->first;
            ofLogError(kModule) << "the game's episode lacks the start element \"" << name << "\": \"" << use
                                << "\" is used";
        }
        if (!containsName(openedElements, use)) openedElements.push_back(use);
    }
    // A copy, because openResults appends to openedElements: looping over the live list would
    // invalidate the iterators and would let fresh results react in turn.
    const std::vector<std::string> start = openedElements;
    const bool kidsSafe = isKidsSafeOn();
    // Covers ordered pairs, each element with itself included: four start elements give sixteen
    // lookups.
    for (const std::string& a : start)
        for (const std::string& b : start)
            if (const ReactionRecord* record = pairTableFind(reactionsByElement, a, b))
                if (!kidsSafe || isReactionAllowed(*record)) openResults(*record, false);
    // Needed even though openResults applies the list itself: when no start pair reacts, this is
    // the call that marks the start elements and fills the spawn pool.
    applyOpenedElements(openedElements);
}

// Recomputes the flags from the whole list, so an element missing from names becomes closed again.
// Names unknown to the table get no flag but are still passed to the spawn pool.
void LayoutMatchDirect::applyOpenedElements(const std::vector<std::string>& names) {
    for (auto& [name, entry] : elements) entry.opened = false;
    for (const std::string& name : names) {
        auto it = elements.find(name);
        if (it != elements.end()) it->second.opened = true;
    }
    spawnPool.addNames(names);
}

// Returns how many elements were newly opened. The list is applied and the event sent even when
// that is zero.
int LayoutMatchDirect::openResults(const ReactionRecord& record, bool showTutorial) {
    int count = 0;
    for (const std::string* result : {&record.result1, &record.result2, &record.result3}) {
        if (result->empty()) continue;
        const ElementEntry* entry = findElement(*result);
        // The flag is refreshed only after the loop, so the list is searched too: a record giving
        // the same new element twice opens and counts it once.
        if ((entry && entry->opened) || containsName(openedElements, *result)) continue;
        openedElements.push_back(*result);
        ++count;
    }
    if (count > 0 && showTutorial) tutorial.trigger("new_element");
    applyOpenedElements(openedElements);
    sendOpenElement(true);
    return count;
}

// The pointer leads into the table itself; an unknown name gives null.
const ElementEntry* LayoutMatchDirect::findElement(const std::string& name) const {
    auto it = elements.find(name);
    return it == elements.end() ? nullptr : &it->second;
}

// A single adult result is enough to refuse the reaction; empty slots and names without an entry
// do not count against it.
bool LayoutMatchDirect::isReactionAllowed(const ReactionRecord& record) const {
    for (const std::string* result : {&record.result1, &record.result2, &record.result3}) {
        if (result->empty()) continue;
        const ElementEntry* entry = findElement(*result);
        if (entry && entry->definition.Adult) return false;
    }
    return true;
}

// The kids-safe filter is applied at lookup and not when the table is built, so switching the mode
// needs no rebuild.
const ReactionRecord* LayoutMatchDirect::findReaction(const std::string& a, const std::string& b) const {
    const ReactionRecord* record = pairTableFind(reactionsByElement, a, b);
    if (!record) return nullptr;
    if (isKidsSafeOn() && !isReactionAllowed(*record)) return nullptr;
    return record;
}

// Works for cells off the grid as well. With an origin of 10 and cells 40 wide, column 2 gives 10
// + 80 + 20 = 110 and column -1 gives -10.
ofPoint LayoutMatchDirect::cellCentre(const Cell& cell) const {
    const int x = fieldOrigin.x + cell.x * cellSize.width + cellSize.width / 2;
    const int y = fieldOrigin.y + cell.y * cellSize.height + cellSize.height / 2;
    return ofPoint(static_cast<float>(x), static_cast<float>(y));
}

// --- Actions, score, levels ------------------------------------------------------------------------

void LayoutMatchDirect::addAction(FieldAction* action) {
    // Takes ownership in every case: the caller must not use the pointer afterwards, as the action
    // may already be deleted.
    if (!action) return;
    // An action that is finished on arrival, such as a pair move with an empty cell, is deleted at
    // once, so its destructor applies its end right here.
    if (m_closing || action->isFinished()) {
        delete action;
        return;
    }
    actions.push_back(action);
}

void LayoutMatchDirect::scoreChanged() {
    sendChangedScore(true);
    sendDocument("event_gamecenter_report_score", this,
                 "{\"name\":\"500212\",\"score\":" + std::to_string(score) + "}");
}

void LayoutMatchDirect::levelUp() {
    if (m_closing || levels.empty()) return;
    // Keeps the index inside the table: with five levels, a level of 7 would read row 4.
    const std::size_t index = static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(levels.size()) - 1));
    levels[index].passed = true;
    // Built before advanceLevel, so the box shows the text of the level just passed and not of the
    // next one.
    const std::string text = safeFormat("%s\n\n%s", {localizeOrKey("LVL_UP"), levels[index].info});
    if (WidgetHost* face = host())
        face->showLayoutMessageBox(kLevelUpBox, this, kLevelUpDialogId, text, "CONTINUE", "");
    // Any state but 3 halts the game part of update; dialogDidClose sets it back to 3.
    gameState = 2;
    advanceLevel();
    // Saved after advanceLevel so that the stored game already stands on the new level.
    saveState();
}

void LayoutMatchDirect::advanceLevel() {
    // Stops at the last row. The table must not be empty, or level would become -1; levelUp checks
    // this first.
    level = std::min(level + 1, static_cast<int>(levels.size()) - 1);
    sendOpenElement(true);
}

// Opens "Void" once, when at least 100 elements are open: at 99 nothing happens, at 100 the count
// becomes 101.
void LayoutMatchDirect::grantVoid() {
    const ElementEntry* entry = findElement("Void");
    if (!entry || entry->opened || openedElements.size() < 100) return;
    openedElements.push_back("Void");
    applyOpenedElements(openedElements);
    sendOpenElement(true);
}

// The level itself is not raised here; that follows when the queued action ends and is deleted.
void LayoutMatchDirect::queueLevelComplete() {
    shuffleActions.push_back(new ShuffleLevelCompleteFieldAction(this));
    if (noReactionsText) {
        noReactionsText->clearEffectors();
        // The text is drawn whenever a shuffle action is live, so it is made invisible for this
        // one.
        noReactionsText->setAlpha(0);
    }
}

void LayoutMatchDirect::queueShuffle() {
    shuffleActions.push_back(new ShuffleClearFieldAction(this));
    if (noReactionsText) {
        // Drops what is left of an earlier fade, then starts again from full opacity, since the
        // same text object serves each shuffle.
        noReactionsText->clearEffectors();
        noReactionsText->setAlpha(255);
        noReactionsText->addEffector(new graphic::AlphaEffector(graphic::Range{1.0f, 2.0f}, graphic::Range{255, 0}));
    }
}

void LayoutMatchDirect::removeHudItems(const std::string& key) {
    // Matches are gathered first and removed afterwards, so the hud is not changed while it is
    // being searched.
    std::vector<graphic::Graphic*> found;
    hud.findByProperty(found, 0, key);
    for (graphic::Graphic* item : found) hud.removeGraphic(item);
}

void LayoutMatchDirect::dialogDidClose(Dialog* /*dialog*/, int dialogId) {
    // Other dialogs leave the state alone, so closing one of them cannot resume the game.
    if (dialogId != kLevelUpDialogId) return;
    removeHudItems(kLevelCompleteKey);
    gameState = 3;
}


// --- The frame ---------------------------------------------------------------------------------------

void LayoutMatchDirect::update(double dtMs) {
    Widget::update(dtMs);
    if (game) game->update(dtMs);
    float dt = static_cast<float>(dtMs / 1000.0);
    hud.update(dt);
    // The widget, the game record and the hud have been stepped by now, so they keep moving
    // through a pause or an open level-up box.
    if (pauseDepth > 0 || gameState != 3) return;

    // The start-up step shows its hint again each time the last nudge has played out.
    if (tutorial.isBlocking() && tutorial.activeStep() == "startup") {
        RenderedMatch2Element* first = grid.elementAt(hintMove[0]);
        if (first && first->effectorsFinished() && noActionsRunning() && !elementsFalling()) showHint(hintMove);
    }
    // Counts unscaled time, as slow motion shrinks dt only further down.
    autosaveTimer -= dt;
    if (autosaveTimer <= 0) {
        saveState();
        autosaveTimer = kAutosaveSeconds;
    }
    stepGame();
    reapActions(actions);
    reapActions(shuffleActions);
    // From here on the hint countdown and the board run slowed: a frame of 0.020 s counts as 0.003
    // s. The effectors at the end still get the full time.
    if (tutorial.isSlowMotion()) dt *= 0.15f;
    // The hint countdown moves only while the board is at rest; reapActions sets it back to
    // hintDelay once a move has played out.
    if (noActionsRunning() && !elementsFalling()) {
        if (hintTimer <= 0) {
            hintTimer = 0;
            showRandomHint();
        }
        hintTimer -= dt;
    }
    // Runs after reaping, so an action whose animation ends in this step is still drawn once and
    // is deleted on the next active frame.
    updateBoard(dt);
    effectors.update(dtMs);
}

void LayoutMatchDirect::updateBoard(float dt) {
    // Sprites held by an action are on neither grid, so they are stepped by that action and not a
    // second time here.
    for (int x = 0; x < grid.getWidth(); ++x)
        for (int y = 0; y < grid.getHeight(); ++y) {
            if (RenderedMatch2Element* e = grid.at(x, y).element) e->update(dt);
            if (fallingGrid.contains(x, y))
                if (RenderedMatch2Element* e = fallingGrid.at(x, y).element) e->update(dt);
        }
    // Actions may add actions while they run (none does today); walk a copy.
    for (FieldAction* action : std::vector<FieldAction*>(actions.begin(), actions.end())) action->update(dt);
    for (FieldAction* action : std::vector<FieldAction*>(shuffleActions.begin(), shuffleActions.end()))
        action->update(dt);
    // The message's time passes only while a shuffle action is live, matching when drawSelf shows
    // it.
    if (!shuffleActions.empty() && noReactionsText) noReactionsText->update(dt);
}

void LayoutMatchDirect::stepGame() {
    if (!settleLanded()) return;
    if (elementsFalling()) return;
    // Gravity waits for running actions because a cell may be empty merely for the length of a
    // bounce; filling it would take the place its sprite returns to.
    if (noActionsRunning()) {
        applyGravity();
        refill();
    }
    checkNoMoves();
    // The first settled board of a game shows the start-up step with a hint of a real move.
    if (!tutorial.wasShown("startup") && !elementsFalling() && noActionsRunning()) {
        const std::vector<Move> moves = findPossibleMoves();
        if (!moves.empty()) {
            const Move& pick = moves[static_cast<std::size_t>(host::crtRand()) % moves.size()];
            // Stored as a field because update repeats the same hint for as long as the start-up
            // step is active.
            hintMove[0] = pick.a;
            hintMove[1] = pick.b;
            tutorial.trigger("startup");
            showHint(hintMove);
        }
    }
    // Falling and running actions are tested again because the refill and checkNoMoves above may
    // have started some.
    if (level < static_cast<int>(levels.size()) - 1 && !elementsFalling() && noActionsRunning()) {
        // Comes before the target test so that a newly granted element already counts towards it.
        grantVoid();
        if (static_cast<int>(openedElements.size()) >= levels[static_cast<std::size_t>(level)].target)
            queueLevelComplete();
    }
}

// Unlinks finished actions first and deletes them later, which is when their consequences reach
// the board.
void LayoutMatchDirect::reapActions(std::list<FieldAction*>& list) {
    std::vector<FieldAction*> done;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->isFinished()) {
            done.push_back(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    // Deleted after the walk: an end may start new actions.
    for (FieldAction* action : done) delete action;
    // If a deleted action started a follow-up, gravity is left until that has finished too;
    // otherwise the emptied cells are refilled in this same frame.
    if (!done.empty() && noActionsRunning()) {
        hintTimer = hintDelay;
        applyGravity();
        refill();
    }
}

// A sprite in flight stands in fallingGrid, so one occupied cell there is enough.
bool LayoutMatchDirect::elementsFalling() const {
    for (const auto& column : fallingGrid.columns)
        for (const GridElementHolder& holder : column)
            if (holder.element) return true;
    return false;
}

void LayoutMatchDirect::drawSelf() {
    if (gameState == 3) {
        for (int x = 0; x < grid.getWidth(); ++x)
            for (int y = 0; y < grid.getHeight(); ++y) {
                if (RenderedMatch2Element* e = grid.at(x, y).element) e->draw();
                if (fallingGrid.contains(x, y))
                    if (RenderedMatch2Element* e = fallingGrid.at(x, y).element) e->draw();
            }
        // Drawn after the grids so that moving sprites pass over the resting ones; the hud comes
        // last, above everything.
        for (FieldAction* action : actions) action->draw();
        for (FieldAction* action : shuffleActions) action->draw();
        if (!shuffleActions.empty() && noReactionsText) noReactionsText->draw();
    } else if (gameState == 1 && helpText) {
        helpText->draw();
    }
    hud.draw();
}

// --- Events --------------------------------------------------------------------------------------------

void LayoutMatchDirect::sendOpenElement(bool playAni) {
    // The clamp keeps the lookup within the table, and an empty table reports a target of 0. With
    // 12 elements open on the first level the event carries "value":[12,30].
    const int target = levels.empty() ? 0 : levels[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(levels.size()) - 1))].target;
    sendDocument("e_bj_open_element", this,
                 "{\"value\":[" + std::to_string(openedElements.size()) + "," + std::to_string(target) +
                     "],\"playAni\":" + (playAni ? "true" : "false") + "}");
}

void LayoutMatchDirect::sendChangedScore(bool playAni) {
    sendDocument("e_bj_changed_score", this,
                 "{\"value\":" + std::to_string(score) + ",\"playAni\":" + (playAni ? "true" : "false") + "}");
}

}  // namespace zs_directmatch
