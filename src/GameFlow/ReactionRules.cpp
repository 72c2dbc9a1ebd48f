/*
 * Decides whether two elements may react in the current game, then carries the reaction out. The
 * check runs the rules in a fixed order, stops at the first that fails and leaves the game as it
 * was; its outcome is then handed to apply, which reacts through the GameFlow and measures what
 * changed by comparing the state before and after. Apply looks the game up again by name, so an
 * outcome kept across a change of game is turned down.
 */
#include "GameFlow/ReactionRules.h"

#include <algorithm>

#include "GameFlow/GameFlow.h"
#include "game/Game.h"
#include "core/ICommodity.h"
#include "game/LogicEpisode.h"
#include "game/LogicReactionInfo.h"

// With a guard count of 3, a pair made before is refused in an ordinary episode but passes in a
// "puzzle". A null guard refuses nothing.
bool repetitionGuardRefuses(bool made, const ICommodity* guard, const std::string& type) {
    const bool repeats = type == "puzzle" || type == "zozeride" || type == "vuvurized";
    return made && guard && guard->getCount() != 0 && !repeats;
}

ReactionOutcome ReactionRules::check(const std::string& a, const std::string& b) const {
    ReactionOutcome outcome;
    outcome.first = a;
    outcome.second = b;
    Game* game = m_flow.findGame(m_flow.getCurrentGameName());
    if (!game) {
        outcome.refusal = ReactionRefusal::NoGame;
        return outcome;
    }
    outcome.game = m_flow.getCurrentGameName();
    const ReactionSource source(a, b);
    // An element combined with itself is one source, as the reaction screen counts them.
    for (const std::string& name : source.names())
        if (std::find(outcome.sources.begin(), outcome.sources.end(), name) == outcome.sources.end())
            outcome.sources.push_back(name);
    // The sources, property changes and guard flags are filled in before the rules run, so a
    // refused outcome carries them too.
    if (LogicEpisode* episode = game->getEpisode()) {
        auto found = episode->getReactions().find(source);
        if (found != episode->getReactions().end()) outcome.propertyChanges = found->second.propertyChanges;
    }
    outcome.madeBefore = game->isReactionMade(LogicReactionInfo(source));
    ICommodity* guard = m_goods ? m_goods->getCommodity(kRepetitionGood) : nullptr;
    outcome.repetitionGuarded = outcome.madeBefore && guard && guard->getCount() > 0;
    if (repetitionGuardRefuses(outcome.madeBefore, guard, game->getGameType())) {
        outcome.refusal = ReactionRefusal::Repeated;
        return outcome;
    }
    const ReactionResult& result = game->findReactionResult(source);
    if (result.empty()) {
        outcome.refusal = ReactionRefusal::NothingMade;
        return outcome;
    }
    if (!game->hasLight()) {
        outcome.refusal = ReactionRefusal::NoLight;
        return outcome;
    }
    // Gets source.names() and not outcome.sources, where a repeated name was dropped, so an
    // element combined with itself can still be counted twice.
    if (!game->hasEnoughSources(source.names())) {
        outcome.refusal = ReactionRefusal::NotEnoughSources;
        return outcome;
    }
    if (!game->canPlaceResults(result.names(), source.names(), kFreeSlotLimit)) {
        outcome.refusal = ReactionRefusal::NoFreeSlot;
        return outcome;
    }
    // New: not among the opened elements, ghosts included.
    const auto& opened = game->getOpenedElements();
    for (const std::string& name : result.names()) outcome.results.push_back({name, opened.count(name) == 0});
    return outcome;
}

bool ReactionRules::apply(ReactionOutcome& outcome) {
    Game* game = m_flow.findGame(m_flow.getCurrentGameName());
    if (!outcome.accepted() || !game || outcome.game != m_flow.getCurrentGameName()) return false;
    const ReactionSource source(outcome.first, outcome.second);
    // Held by value, so the result stays unchanged while react alters the game.
    const ReactionResult result = game->findReactionResult(source);
    const std::size_t groupsBefore = game->getOpenedGroups().size();
    const int powerBefore = static_cast<int>(m_flow.getPentagram().getPower());
    m_flow.react(source, result);
    // Power 12 before and 9 after gives 3; a reaction that leaves more power than it found gives
    // 0, not a negative cost.
    outcome.lightSpent = std::max(0, powerBefore - static_cast<int>(m_flow.getPentagram().getPower()));
    outcome.openedGroup = game->getOpenedGroups().size() != groupsBefore;
    // Newness comes from the flags set by check, because after react the results may already be
    // among the opened elements.
    outcome.newElements.clear();
    for (const ReactionResultEntry& entry : outcome.results)
        if (entry.isNew) outcome.newElements.push_back(entry.name);
    return true;
}

ReactionOutcome announcedElement(const std::string& game, const std::string& element) {
    ReactionOutcome outcome;
    outcome.game = game;
    outcome.results.push_back({element, true});
    outcome.newElements.push_back(element);
    return outcome;
}
