/*
 * Keeps the list of names that new cells can get and draws from it by weight. Weights depend on
 * the whole pool and the board's pair table, so addNames recomputes all of them after growing the
 * list. pickRandom uses them as they stood at the last recomputation, so a change of board alone
 * does not alter them.
 */
#include "minigames/directmatch/SpawnPool.h"

#include <algorithm>
#include <unordered_set>

#include "minigames/MiniGameFunctions.h"
#include "minigames/ReactionRecord.h"
#include "minigames/directmatch/LayoutMatchDirect.h"
#include "platform/host/CrtRand.h"

namespace zs_directmatch {

void SpawnPool::addNames(const std::vector<std::string>& names) {
    bool added = false;
    for (const std::string& name : names) {
        // The test sees names appended earlier in this loop, so duplicates within the argument are
        // dropped too.
        if (contains(name)) continue;
        m_entries.push_back(Entry{name, 0, 0, false});
        added = true;
    }
    if (added) recomputeWeights();
}

bool SpawnPool::contains(const std::string& name) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
}

void SpawnPool::recomputeWeights() {
    std::unordered_set<std::string> names;
    names.reserve(m_entries.size());
    for (const Entry& e : m_entries) names.insert(e.name);
    const bool kidsSafe = isKidsSafeOn();
    const PairTable* table = m_board ? &m_board->reactionsByElement : nullptr;
    for (Entry& e : m_entries) {
        e.weight = 0;
        const auto row = table ? table->find(e.name) : PairTable::const_iterator{};
        if (table && row != table->end()) {
            // Every partner of e that the pool holds, e itself included: the row's partners are
            // few, so walk them rather than the pool (the weight is a sum: the order is free).
            for (const auto& [partner, found] : row->second) {
                if (!found || !names.count(partner)) continue;
                const ReactionRecord& record = *found;
                if (kidsSafe && !m_board->isReactionAllowed(record)) continue;
                // Empty result slots add nothing. A reaction with one result in the pool and one
                // outside it adds 3 + 10 = 13.
                for (const std::string* result : {&record.result1, &record.result2, &record.result3})
                    if (!result->empty()) e.weight += names.count(*result) ? 3 : 10;
            }
        }
        e.noPartner = e.weight == 0;
    }
}

std::string SpawnPool::pickRandom() {
    int total = 0;
    for (Entry& e : m_entries) {
        // Skipped entries keep an old cumulative value, so the search below must skip them too.
        if (e.noPartner) continue;
        total += e.weight;
        e.cumulative = total;
    }
    if (total <= 0) return {};
    // Weights 3 and 10 give sums 3 and 13 and r from 0 to 12: 0 to 2 picks the first, 3 to 12 the
    // second. The check above keeps the divisor from being zero.
    const int r = host::crtRand() % total;
    for (const Entry& e : m_entries)
        if (!e.noPartner && e.cumulative > r) return e.name;
    return {};
}

}  // namespace zs_directmatch
