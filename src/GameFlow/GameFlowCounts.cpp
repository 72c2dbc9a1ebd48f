// Counts over packages, the package reaction tables, the adult filter, "new" marks, property
// totals, hints and mark timers.

#include <set>
#include <string>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "core/ICommodity.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "game/LogicEpisode.h"

namespace {
// Whether the property holds a non-zero integer.
bool flagProperty(const StringStringProperty& owner, const std::string& key) {
    return owner.hasProperty(key) && parseInt(owner.getPropertyOr(key, std::string())) != 0;
}
}  // namespace

// Sets keep names distinct, so an element found in two games counts once. With games a, b, c and
// lastGame b, opened names come from a and b, while the total still covers all three. A lastGame
// outside the package never stops the counting.
std::pair<uint32_t, uint32_t> GameFlow::getElementCounts(const std::string& lastGame, bool withStart) {
    std::set<std::string> opened;
    std::set<std::string> total;
    bool counting = true;
    for (const std::string& name : m_library.getPackageGames(m_library.getMainGame(), true)) {
        if (Game* game = findGame(name)) {
            static const std::set<std::string> none;
            const LogicEpisode* episode = game->getEpisode();
            // The exclusion holds per game: a start element of one episode still counts when
            // another game has it as an ordinary element.
            const std::set<std::string>& excluded = withStart || !episode ? none : episode->getStartElements();
            if (counting && game->isUnlockedOrByEpisode()) {
                for (const auto& entry : game->getOpenedElements())
                    if (!excluded.count(entry.first)) opened.insert(entry.first);
            }
            for (const auto& entry : game->getElements())
                if (!excluded.count(entry.first)) total.insert(entry.first);
        }
        // Stands outside the game check, so a listed name ends the counting even when no game
        // exists for it, and after its own elements were taken in.
        if (!lastGame.empty() && lastGame == name) counting = false;
    }
    return {static_cast<uint32_t>(opened.size()), static_cast<uint32_t>(total.size())};
}

// Walks the whole game list rather than a package and takes the type from the episode. Locked
// games add to the total but not to the opened names.
std::pair<uint32_t, uint32_t> GameFlow::countGamesOfType(const std::string& type) {
    std::set<std::string> opened;
    std::set<std::string> total;
    for (const std::string& name : m_library.getGameNames()) {
        LogicEpisode* episode = m_library.findEpisode(name);
        Game* game = findGame(name);
        if (!episode || !game || episode->getGameType() != type) continue;
        if (game->isUnlockedOrByEpisode())
            for (const auto& entry : game->getOpenedElements()) opened.insert(entry.first);
        for (const auto& entry : game->getElements()) total.insert(entry.first);
    }
    return {static_cast<uint32_t>(opened.size()), static_cast<uint32_t>(total.size())};
}

std::pair<uint32_t, uint32_t> GameFlow::getQuestElementCounts() { return countGamesOfType(kGameModeQuest); }

std::pair<uint32_t, uint32_t> GameFlow::getPuzzleElementCounts() { return countGamesOfType(kGameModePuzzle); }

// The three counts are independent, so an element opened in both a quest and a puzzle is in both
// numbers.
std::tuple<uint32_t, uint32_t, uint32_t> GameFlow::getOpenedCounts() {
    return {getElementCounts(std::string(), true).first, getQuestElementCounts().first,
            getPuzzleElementCounts().first};
}

// Rebuilds both tables from the games as they are now. Between rebuilds addPackageMadeReaction
// adds to the made ones, and isElementExhausted is only as current as these tables.
void GameFlow::collectPackageReactions() {
    m_packageAvailableReactions.clear();
    m_packageMadeReactions.clear();
    for (const std::string& name : m_library.getPackageGames(m_library.getMainGame(), true)) {
        Game* game = findGame(name);
        if (!game) continue;
        for (const auto& [source, reaction] : game->getAvailableReactions())
            m_packageAvailableReactions.emplace(source, static_cast<const LogicReactionInfo&>(reaction));
        for (const auto& made : game->getMadeReactions()) m_packageMadeReactions.insert(made);
    }
}

// True when no available reaction with the element remains unmade: with two such reactions and one
// made, the answer is false. An empty name asks about all reactions of the package, and an element
// without reactions counts as exhausted.
bool GameFlow::isElementExhausted(const std::string& name) const {
    for (const auto& [source, reaction] : m_packageAvailableReactions) {
        if (!name.empty() && !source.contains(name)) continue;
        if (!m_packageMadeReactions.count(Game::ReactionInfo(reaction))) return false;
    }
    return true;
}

void GameFlow::applyKidsSafe() {
    Config* config = appConfig();
    bool whole = false;
    const int value = config ? parseInt(config->getString(cfg::kOptionsKidsSafe), &whole) : 0;
    // Hiding needs a setting that is present and parsed as a non-zero number; without a
    // configuration nothing is hidden.
    const bool hide = whole && value != 0 && config && !config->getString(cfg::kOptionsKidsSafe).empty();
    for (const std::string& name : m_library.getGameNames())
        if (Game* game = findGame(name)) game->setHideAdult(hide);
    // No game is current afterwards, so the caller has to choose one again.
    m_currentGameName.clear();
    m_openedElements.applyKidsSafe();
    // Reads the games' reactions, so it follows the loop that gives each game the new setting.
    collectPackageReactions();
}

bool GameFlow::isHiddenByKidsSafe(const std::string& name) const {
    Game* game = findGame(name);
    // An unknown name or a game without an episode counts as not hidden.
    if (!game || !game->getEpisode()) return false;
    Config* config = appConfig();
    return config && config->getBool(cfg::kOptionsKidsSafe) && flagProperty(*game->getEpisode(), "adult");
}

void GameFlow::clearNewFlags(const std::string& gameType) {
    if (gameType.empty()) return;
    bool changed = false;
    for (const auto& [name, game] : m_games) {
        if (game->getGameType() != gameType || !flagProperty(*game, "new")) continue;
        game->setProperty("new", "0");
        game->save();
        changed = true;
    }
    // Sent once after the loop, however many games changed, so listeners find all flags of the
    // type already cleared. Nothing is sent when no flag was set.
    if (changed) sendNamedEvent(kEChangeFlagNew, toEventParam(this), 0);
}

std::int32_t GameFlow::getReactionPropertyTotal(const std::string& property) const {
    // Summed in 64 bits and narrowed only at the end, so large intermediate sums do not overflow.
    // Changes of "+" 5 and "-" 2 give 3; other operators are passed over. A reaction made in two
    // games counts twice.
    std::int64_t total = 0;
    for (const auto& [name, game] : m_games) {
        for (const auto& made : game->getMadeReactions()) {
            for (const StringTriple& change : made.getPropertyChanges()) {
                if (change.first != property) continue;
                if (change.second == "+") total += parseInt(change.third);
                else if (change.second == "-") total -= parseInt(change.third);
            }
        }
    }
    return static_cast<std::int32_t>(total);
}

unsigned GameFlow::refreshHintCommodity(int level) {
    ICommodity* hint = findCommodity("hint" + std::to_string(level));
    // The level is part of the commodity's name, so level 2 reads "hint2". A missing commodity or
    // a negative count gives 0, which keeps the unsigned result from wrapping.
    return hint ? static_cast<unsigned>(std::max<std::int64_t>(0, hint->getCount())) : 0u;
}

LogicReactionInfo GameFlow::pickHintReaction() {
    Game* game = getCurrentGame();
    // Without a current game the caller gets a default-constructed reaction, not an error.
    return game ? game->pickRandomHint() : LogicReactionInfo();
}

void GameFlow::useHint(int level) {
    IAppInterface* ui = IAppInterface::instance();
    if (ICommodity* hint = findCommodity("hint" + std::to_string(level))) {
        hint->spend(1);
        Game* game = getCurrentGame();
        if (game && game->getGameType() == kGameModeMain) {
            // Only main games keep this counter. A missing property reads as "0", so the first
            // hint stores "1", and the event below is sent after the new value is in place.
            const int used = parseInt(game->getPropertyOr(kHintUsed, "0"));
            game->setProperty(kHintUsed, std::to_string(used + 1));
        }
        sendNamedEvent(kEventHintUse, toEventParam(this), toEventParam(hint));
    }
    if (ui) ui->playSound("hint");
}

namespace {
// Either of two end times keeps the mark active, the end itself included. With ends 100 and 250
// the mark is active at 200 and at 250, but not at 251. Without a configuration or an application
// it is inactive.
bool markActive(const char* key, const char* boughtKey) {
    Config* config = appConfig();
    IApplication* app = IApplication::instance();
    if (!config || !app) return false;
    const std::int64_t now = app->clock();
    return now <= static_cast<std::int64_t>(config->getUInt(key)) ||
           now <= static_cast<std::int64_t>(config->getUInt(boughtKey));
}
}  // namespace

bool GameFlow::isFinalMarkActive() const { return markActive(cfg::kInitgameParamsFinal, cfg::kInitgameParamsFinalBuy); }

bool GameFlow::isNonPairedMarkActive() const {
    return markActive(cfg::kInitgameParamsNonpaired, cfg::kInitgameParamsNonpairedBuy);
}
