/*
 * Flattens a reaction's name sets into fixed text fields and answers lookups over names and
 * records. Names beyond the second source and the third result are dropped, and fields without a
 * name stay empty, which the other code reads as none.
 */
#include "minigames/ReactionRecord.h"

#include <algorithm>

ReactionSource ReactionRecord::toSource() const { return ReactionSource(sourceA, sourceB); }

ReactionRecord makeReactionRecord(const LogicReactionInfo& reaction) {
    ReactionRecord record;
    const std::vector<std::string>& sources = reaction.source.names();
    if (!sources.empty()) record.sourceA = sources[0];
    if (sources.size() >= 2) record.sourceB = sources[1];
    const std::vector<std::string>& results = reaction.result.names();
    if (!results.empty()) record.result1 = results[0];
    if (results.size() >= 2) record.result2 = results[1];
    if (results.size() >= 3) record.result3 = results[2];
    return record;
}

// The two names are looked up separately, so a reaction of an element with itself passes when the
// list holds that name once.
bool bothSourcesInList(const std::vector<std::string>& names, const ReactionRecord& record) {
    if (record.sourceA.empty() || record.sourceB.empty() || names.empty()) return false;
    return containsName(names, record.sourceA) && containsName(names, record.sourceB);
}

bool containsName(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The order of the names counts: a record stored under [a][b] is not found by asking for b and a.
const ReactionRecord* pairTableFind(const PairTable& table, const std::string& a, const std::string& b) {
    const auto outer = table.find(a);
    if (outer == table.end()) return nullptr;
    const auto inner = outer->second.find(b);
    return inner == outer->second.end() ? nullptr : inner->second;
}
