/*
 * Tests the title's achievement rules against the current game, the four main games, the opened
 * elements and a line of text. The check first takes a snapshot of progress, hint counts and
 * completion flags, then walks the rules, completing by id each one that holds. Rules do not
 * depend on each other's results, and most leave it to the manager to ignore repeats. Missing
 * games or a missing flow read as no hints and not completed.
 */
#include "ZibbleSky/AchievementsCheckerZibbleSky.h"

#include <initializer_list>

#include "GameFlow/GameFlow.h"
#include "core/CSVReader.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "progress/AchievementsMng.h"

namespace {

// A game's "HINT_USED" as a number; 0 without the game or the property.
int hintsUsed(const GameFlow* flow, const char* gameName) {
    Game* game = flow ? flow->findGame(gameName) : nullptr;
    if (!game || !game->hasProperty(kHintUsed)) return 0;
    return parseInt(game->getPropertyOr(kHintUsed, "0"));
}

bool completed(const GameFlow* flow, const char* gameName) {
    Game* game = flow ? flow->findGame(gameName) : nullptr;
    return game && game->isCompleted();
}

// An id the manager has no record of counts as not done.
bool notDone(const AchievementsMng& manager, const char* id) {
    const Achievement* record = manager.find(id);
    return !record || !record->done;
}

// Tests names only; how often an element was opened does not matter.
bool holdsAll(const Game::ElementMap& opened, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!opened.count(name)) return false;
    return true;
}

}  // namespace

void AchievementsCheckerZibbleSky::check(AchievementsMng& manager, const std::string& text,
                                         const Game::ElementMap& opened, const std::set<std::string>& openedGroups) {
    GameFlow* flow = manager.gameFlow();
    Game* game = flow ? flow->getCurrentGame() : nullptr;
    const std::string gameName = game ? game->getName() : std::string();
    auto complete = [&manager](const char* id) { manager.complete(id, 0); };

    const std::size_t openedCount = opened.size();
    bool currentComplete = false;
    if (game) {
        const auto [found, total] = game->getProgress(false, false, false);
        // Equality is the whole test, so a game reporting 0 of 0 also counts as complete.
        currentComplete = found == total;
    }
    const int hints1 = hintsUsed(flow, "main_game_1");
    // A game that cannot be found adds 0 to the sum. Hints of 1, 0, 1 and 0 give 2, which is still
    // below the limit of 3 used further down.
    const int hintsAll =
        hints1 + hintsUsed(flow, "main_game_2") + hintsUsed(flow, "main_game_3") + hintsUsed(flow, "main_game_4");
    const bool done1 = completed(flow, "main_game_1");
    const bool done2 = completed(flow, "main_game_2");
    const bool done3 = completed(flow, "main_game_3");
    const bool done4 = completed(flow, "main_game_4");

    CSVReader cells(',', '"');
    // The text is read as one comma-separated row, with quotes protecting commas. For
    // "Fire,Fire,Steam" the first two cells match each other, and the third is looked up among the
    // opened elements.
    cells.parseText(text);
    const std::string c0 = cells.cell(0, 0), c1 = cells.cell(0, 1), c2 = cells.cell(0, 2);
    const bool mainGame = game && game->getGameType() == "main";

    if (c0 == "Follower") complete("605982");
    if (currentComplete) {
        static const std::pair<const char*, const char*> quests[] = {
            {"quest_1", "740512"}, {"quest_2", "605862"}, {"quest_3", "844452"},
            {"quest_20th", "610000"}, {"quest_lost", "610001"},
        };
        for (const auto& [quest, id] : quests)
            if (gameName == quest) complete(id);
    }
    if (c0 == "Reviewer") {
        // earned a minute after the review link was opened, through the manager's timer
        Achievement* reviewer = manager.find("605992");
        // Each further check with this text sets the delay back to 60 until the achievement is
        // done.
        if (reviewer && !reviewer->done) reviewer->dt = 60;
    }
    if (c0 == "Fan Club Member") complete("605962");
    // The empty test keeps a blank text from passing as two equal cells.
    if (!c0.empty() && c0 == c1) complete("605892");
    if (c0 == "Follower") complete("605982");
    // The count must be exactly 3 at the moment of the check; 2 or 4 does not qualify.
    if (auto it = opened.find(c2); it != opened.end() && it->second && it->second->count == 3) complete("605872");
    if (openedCount >= 6) complete("605732");
    if (openedGroups.size() >= 10) complete("605742");
    // This count is the map's own, so it asks whether the name is present, not how many there are.
    if (mainGame && opened.count("Life")) complete("605752");
    if (mainGame && opened.count("Human")) complete("605762");
    if (mainGame && opened.count("Games")) complete("605812");
    if (done1) {
        complete("605772");
        // Nested under completion, since a game not yet finished would otherwise qualify with 0
        // hints.
        if (hints1 < 2) complete("605822");
    }
    if (done2) complete("605782");
    if (done3) complete("605792");
    if (done4) {
        complete("605802");
        if (hintsAll < 3) complete("605942");
    }
    if (holdsAll(opened, {"White russian", "Tequila", "Rum", "Absinthe", "B52", "Beer", "Vodka"})) complete("605852");
    if (gameName == "main_game_4" && holdsAll(opened, {"Chaos", "Death", "Darkness"})) complete("605832");
    // The order matters: flow is tested before it is dereferenced, and the exhaustion query runs
    // only while the achievement is still open and its element has been found.
    if (opened.count("Philosophers stone") && notDone(manager, "605912") && flow &&
        flow->isElementExhausted("Philosophers stone"))
        complete("605912");
    if (done1 && done2 && done3 && done4 && notDone(manager, "605842") && flow && flow->isElementExhausted(""))
        complete("605842");
}
