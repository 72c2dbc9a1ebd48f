/*
 * Hands the oldest waiting play or result to its caller, moving it out of the queue before the
 * entry is dropped; an empty queue gives nullopt.
 */
#include "GameFlow/ReactionResults.h"

std::optional<ReactionPlay> ReactionResults::takeReaction() {
    if (m_plays.empty()) return std::nullopt;
    ReactionPlay play = std::move(m_plays.front());
    m_plays.pop_front();
    return play;
}

std::optional<ReactionOutcome> ReactionResults::takeResult() {
    if (m_results.empty()) return std::nullopt;
    ReactionOutcome result = std::move(m_results.front());
    m_results.pop_front();
    return result;
}
