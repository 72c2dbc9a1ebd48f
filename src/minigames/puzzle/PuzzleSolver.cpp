/*
 * Finds the shortest way from the elements held to the target, as a breadth-first search over
 * numbered reactions. The constructor turns the table of filtered reactions into compact rows;
 * analyse then seeds a start state from the game, expands waiting states in creation order and
 * turns the first goal into a remaining count and a hint. States live in one growing vector and
 * are referred to by index. A failed search leaves its mark in a game property, which getProgress
 * reads before the count in memory.
 */
#include "minigames/puzzle/PuzzleSolver.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"

namespace {

constexpr const char* kDeadEndProperty = "deadEndProgress";

// The count of id in sorted counts; 0 when absent.
std::int32_t countOf(const PuzzleState::Counts& counts, std::uint32_t id) {
    auto it = std::lower_bound(counts.begin(), counts.end(), id,
                               [](const auto& entry, std::uint32_t key) { return entry.first < key; });
    return it != counts.end() && it->first == id ? it->second : 0;
}

// Adds delta to the count of id; a count reaching 0 or less leaves the table.
void addCount(PuzzleState::Counts& counts, std::uint32_t id, std::int32_t delta) {
    // The table must stay sorted by id: countOf does a binary search in it, and seen and
    // hashCounts match two tables only when their entries come in the same order.
    auto it = std::lower_bound(counts.begin(), counts.end(), id,
                               [](const auto& entry, std::uint32_t key) { return entry.first < key; });
    if (it != counts.end() && it->first == id) {
        it->second += delta;
        if (it->second <= 0) counts.erase(it);
    } else if (delta > 0) {
        counts.insert(it, {id, delta});
    }
}

}  // namespace

PuzzleSolver::PuzzleSolver(Game& game) : m_game(game) {
    if (LogicEpisode* episode = game.getEpisode()) {
        const std::string table = episode->getPropertyOr("filteredReactions", "");
        if (episode->hasProperty("minimumReactions")) {
            const std::string text = episode->getPropertyOr("minimumReactions", "");
            const int minimum = leadingInt(text);
            if (minimum < 1) {
                // 0 would make the progress (x, 0), which its readers divide by.
                ofLogError("Puzzle") << episode->getFilePath() << ": minimumReactions \"" << text
                                     << "\" is below 1; 15 is used";
            } else {
                m_minimumReactions = minimum;
            }
        }
        m_remaining = m_minimumReactions;
        m_target = episode->getPropertyOr("targetElement", "");
        if (!table.empty()) readReactionsTable(resolveRelativePath(episode->getFilePath(), table), m_filteredReactions);
    }
    m_targetId = elementId(m_target);
    for (const auto& [source, record] : m_filteredReactions) {
        Row row;
        row.record = &record;
        row.key = keyId(reactionKey(record));
        for (const std::string& name : source.names()) {
            const std::uint32_t id = elementId(name);
            // Only neighbouring repeats are merged, so this relies on names() listing equal names
            // together: a, a, b becomes (a, 2), (b, 1).
            if (!row.needs.empty() && row.needs.back().first == id) {
                ++row.needs.back().second;
            } else {
                row.needs.emplace_back(id, 1);
            }
        }
        std::sort(row.needs.begin(), row.needs.end());
        for (const std::string& name : record.result.names()) row.gives.push_back(elementId(name));
        m_rows.push_back(std::move(row));
    }
    // Sized for the ids known now. Elements that analyse numbers later get ids past the end, and
    // expand skips those because no row needs them.
    m_rowsByFirstNeed.resize(m_elementIds.size());
    for (std::uint32_t r = 0; r < m_rows.size(); ++r)
        if (!m_rows[r].needs.empty()) m_rowsByFirstNeed[m_rows[r].needs.front().first].push_back(r);
}

std::uint32_t PuzzleSolver::elementId(const std::string& name) {
    // emplace leaves a known name alone and returns its old id; a new one gets the current size,
    // so ids run 0, 1, 2 without gaps and can index a vector.
    return m_elementIds.emplace(name, static_cast<std::uint32_t>(m_elementIds.size())).first->second;
}

std::uint32_t PuzzleSolver::keyId(const std::string& key) {
    return m_keyIds.emplace(key, static_cast<std::uint32_t>(m_keyIds.size())).first->second;
}

int PuzzleSolver::recordedDeadEnd(const Game& game) { return leadingInt(game.getPropertyOr(kDeadEndProperty, "")); }

void PuzzleSolver::clearDeadEnd() { m_game.setProperty(kDeadEndProperty, "-1"); }

bool PuzzleSolver::canApply(const PuzzleState& state, const Row& row) const {
    // Uses among the game's last reactions count too: a reaction made twice there can serve once
    // more on a path.
    if (countOf(state.reactionCounts, row.key) >= kMaxUsesOnPath) return false;
    for (const auto& [id, used] : row.needs)
        if (countOf(state.elements, id) < used) return false;
    return true;
}

void PuzzleSolver::apply(PuzzleState& state, const Row& row) const {
    // Sources leave before results arrive, so a reaction that returns its own source works: a
    // count of 1 is erased, then inserted again as 1. canApply must have passed, since addCount
    // would silently drop a shortfall.
    for (const auto& [id, used] : row.needs) addCount(state.elements, id, -used);
    for (std::uint32_t id : row.gives) addCount(state.elements, id, 1);
    addCount(state.reactionCounts, row.key, 1);
    if (state.firstReaction < 0) state.firstReaction = static_cast<int>(row.key);
}

bool PuzzleSolver::isGoal(const PuzzleState& state) const { return countOf(state.elements, m_targetId) >= 1; }

std::size_t PuzzleSolver::hashCounts(const PuzzleState::Counts& counts) const {
    std::size_t hash = 1469598103934665603ull;
    for (const auto& [id, count] : counts) {
        hash = (hash ^ id) * 1099511628211ull;
        hash = (hash ^ static_cast<std::uint32_t>(count)) * 1099511628211ull;
    }
    return hash;
}

bool PuzzleSolver::seen(const PuzzleState::Counts& counts, std::size_t hash) const {
    auto [first, last] = m_byCounts.equal_range(hash);
    // The hash only narrows the choice; the counts themselves decide, so a collision does not
    // discard a new state.
    for (auto it = first; it != last; ++it)
        if (m_states[it->second].reactionCounts == counts) return true;
    return false;
}

long PuzzleSolver::expand(std::size_t index) {
    ++m_expansions;
    long goal = -1;
    PuzzleState::Counts counts;
    // Only rows whose first source is held can apply; they are taken in table order.
    m_candidates.clear();
    for (const auto& [id, held] : m_states[index].elements)
        if (id < m_rowsByFirstNeed.size())
            m_candidates.insert(m_candidates.end(), m_rowsByFirstNeed[id].begin(), m_rowsByFirstNeed[id].end());
    // A row sits in one list at most, so none repeats here, but the lists were joined by element
    // id. Sorting restores table order, which settles which of several equally short paths is
    // created first.
    std::sort(m_candidates.begin(), m_candidates.end());
    for (std::uint32_t r : m_candidates) {
        const Row& row = m_rows[r];
        const PuzzleState& state = m_states[index];
        if (!canApply(state, row)) continue;
        counts = state.reactionCounts;
        addCount(counts, row.key, 1);
        const std::size_t hash = hashCounts(counts);
        if (seen(counts, hash)) continue;
        PuzzleState next = state;
        apply(next, row);
        next.depth = state.depth + 1;
        const bool isGoalState = isGoal(next);
        m_states.push_back(std::move(next));  // invalidates state
        m_byCounts.emplace(hash, static_cast<std::uint32_t>(m_states.size() - 1));
        if (goal < 0 && isGoalState) goal = static_cast<long>(m_states.size() - 1);
    }
    return goal;
}

void PuzzleSolver::deadEnd() {
    const int recorded = recordedDeadEnd(m_game);
    if (recorded > 0) {
        m_remaining = recorded;
    } else {
        // Freezes the last known distance: with 4 remaining of 15, "4" is stored and the progress
        // stays at (11, 15), whatever later searches find, until clearDeadEnd.
        m_game.setProperty(kDeadEndProperty, std::to_string(static_cast<unsigned>(std::max(m_remaining, 0))));
    }
    m_hint = nullptr;
}

void PuzzleSolver::analyse() {
    m_states.clear();
    m_byCounts.clear();
    m_openBegin = 0;
    m_expansions = 0;
    const Game::ElementMap& opened = m_game.getOpenedElements();
    // The states are gone by now, but the count and the hint of the previous analysis stay.
    if (opened.empty()) return;

    PuzzleState start;
    // The cap of 2^30 keeps the unsigned count positive after the cast, with room for results
    // added on a path.
    for (const auto& [name, element] : opened)
        addCount(start.elements, elementId(name), static_cast<std::int32_t>(std::min<std::uint32_t>(element->count, 1u << 30)));
    for (const LogicReactionInfo& reaction : m_game.getLastReactions())
        addCount(start.reactionCounts, keyId(reactionKey(reaction)), 1);
    const bool startIsGoal = isGoal(start);
    m_byCounts.emplace(hashCounts(start.reactionCounts), 0);
    m_states.push_back(std::move(start));

    long found = startIsGoal ? 0 : -1;
    for (int round = 1; found < 0; ++round) {
        // Spending the budget is treated like running out of states: a target that lies deeper
        // than the search got is also recorded as a dead end.
        if (round == kBudget || m_openBegin >= m_states.size()) {
            deadEnd();
            return;
        }
        // The oldest waiting state goes first, so depths never decrease and the first goal found
        // has the fewest reactions.
        found = expand(m_openBegin++);
        if (found < 0 && m_openBegin >= m_states.size()) {
            deadEnd();
            return;
        }
    }

    const PuzzleState& goal = m_states[static_cast<std::size_t>(found)];
    m_remaining = goal.depth;
    m_hint = nullptr;
    if (m_remaining <= 0) return;
    for (const Row& row : m_rows) {
        if (static_cast<int>(row.key) == goal.firstReaction) {
            m_hint = row.record;
            break;
        }
    }
}

std::pair<int, int> PuzzleSolver::getProgress() {
    const int recorded = recordedDeadEnd(m_game);
    if (recorded > 0) m_remaining = recorded;
    // Keeps the first number from going negative: 20 remaining against a minimum of 15 gives (0,
    // 15). The lowered value is stored, so remaining() shows it too.
    if (m_remaining > m_minimumReactions) m_remaining = m_minimumReactions;
    return {m_minimumReactions - m_remaining, m_minimumReactions};
}
