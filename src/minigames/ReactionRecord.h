#pragma once
// The flat record of one two-source reaction that both mini-games play from, copied out of their
// episode's reactions when a game starts, and the small lookups over such records.

#include <map>
#include <string>
#include <vector>

#include "game/LogicReactionInfo.h"

// One reaction of two sources and up to three results; an empty text is none in every field.
// Results fill in order: result2 only after result1, result3 only after result2.
struct ReactionRecord {
    std::string sourceA;
    std::string sourceB;  // empty only for a source of one name
    std::string result1;
    std::string result2;
    std::string result3;

    // The source of the two names (the same name twice for a reaction of an element with itself).
    ReactionSource toSource() const;
    bool operator==(const ReactionRecord& other) const = default;
};

// table[a][b]: the record of a and b; pointers into the owner's vector of records.
using PairTable = std::map<std::string, std::map<std::string, const ReactionRecord*>>;

// The record of a model reaction: its first two source names and first three result names, in the
// sets' own (sorted) order. A source holding one element twice gives sourceA == sourceB.
ReactionRecord makeReactionRecord(const LogicReactionInfo& reaction);

// True when both sources are named and both stand in the list.
bool bothSourcesInList(const std::vector<std::string>& names, const ReactionRecord& record);
bool containsName(const std::vector<std::string>& names, const std::string& name);
// table[a][b] or null; never inserts.
const ReactionRecord* pairTableFind(const PairTable& table, const std::string& a, const std::string& b);
