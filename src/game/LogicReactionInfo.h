#pragma once
// Reaction records: which elements combine (a sorted multiset of names, so an element combined with
// itself holds its name twice), what they give, under which conditions, and which named counters a
// reaction changes. Plus the two readers of an episode's reactions file (XML and table form).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/StringTriple.h"

// One side of a reaction: element names in byte-wise ascending order, repeats kept.
class ReactionInfoBase {
public:
    ReactionInfoBase() = default;
    // Both names; the same name twice when they are equal.
    ReactionInfoBase(const std::string& a, const std::string& b);
    virtual ~ReactionInfoBase() = default;
    ReactionInfoBase(const ReactionInfoBase&) = default;
    ReactionInfoBase& operator=(const ReactionInfoBase&) = default;

    // Inserts the name at its sorted place (after equal names).
    void add(const std::string& name);
    // Removes every occurrence of the name.
    void removeAll(const std::string& name);
    const std::vector<std::string>& names() const { return m_names; }
    std::size_t size() const { return m_names.size(); }
    bool empty() const { return m_names.empty(); }
    bool contains(const std::string& name) const;
    // The names joined with "," (no blanks).
    std::string toString() const;

    // Lexicographic over the sorted names; a prefix sorts first.
    bool operator<(const ReactionInfoBase& other) const { return m_names < other.m_names; }
    bool operator==(const ReactionInfoBase& other) const { return m_names == other.m_names; }

protected:
    std::vector<std::string> m_names;
};

// The key of the reaction table: the combined element names.
class ReactionSource : public ReactionInfoBase {
public:
    using ReactionInfoBase::ReactionInfoBase;
    ~ReactionSource() override = default;
};

// What a reaction gives: the result names, a flag per result (empty from the data files; the sharing
// of reactions reads it) and the conditions (mark, argument, result element) in file order.
class ReactionResult : public ReactionInfoBase {
public:
    using ReactionInfoBase::ReactionInfoBase;
    ~ReactionResult() override = default;

    // false for a name without a flag
    bool getElementFlag(const std::string& name) const;
    void setElementFlag(const std::string& name, bool flag) { m_flags[name] = flag; }
    const std::map<std::string, bool>& elementFlags() const { return m_flags; }

    const std::vector<StringTriple>& conditions() const { return m_conditions; }
    void addCondition(const StringTriple& condition) { m_conditions.push_back(condition); }

private:
    std::map<std::string, bool> m_flags;
    std::vector<StringTriple> m_conditions;
};

// A base that holds one time stamp (seconds since 1970; 0 by default).
class TimeHolder {
public:
    virtual ~TimeHolder() = default;
    virtual void setTime(int64_t time) { m_time = time; }
    virtual int64_t getTime() const { return m_time; }
    virtual std::string toString() const { return {}; }

protected:
    int64_t m_time = 0;
};

class LogicReactionInfo : public TimeHolder {
public:
    LogicReactionInfo() = default;
    explicit LogicReactionInfo(const ReactionSource& source) : source(source) {}
    LogicReactionInfo(const ReactionSource& source, const ReactionResult& result,
                      const std::vector<StringTriple>& propertyChanges)
        : source(source), result(result), propertyChanges(propertyChanges) {}
    ~LogicReactionInfo() override = default;
    LogicReactionInfo(const LogicReactionInfo& other) { *this = other; }
    // Copies the names, the result, the time (as the other's getTime answers it) and the changes.
    LogicReactionInfo& operator=(const LogicReactionInfo& other);

    // "A,B = C": the source text, " = ", the result text.
    std::string toString() const override;
    std::vector<StringTriple> getPropertyChanges() const { return propertyChanges; }

    ReactionSource source;
    ReactionResult result;
    std::vector<StringTriple> propertyChanges;  // (counter name, operator, value) in file order
};

// At most one reaction per source.
using ReactionTable = std::map<ReactionSource, LogicReactionInfo>;
// The line of the file where each kept reaction was read (for messages about the data).
using ReactionLines = std::map<ReactionSource, int>;

// The first condition whose third text is the name; three empty texts when there is none.
StringTriple findResultCondition(const std::vector<StringTriple>& conditions, const std::string& name);

// Clear the table and refill it from the reactions file (data path, read through the device): the
// XML form ("Reactions" holding "Reaction" with attributes e0, e1 ... and r0, r1 ...) or the table
// form (comma-separated rows: two sources, then results with conditions and "$name=+3" counter
// changes). The first reaction of a source wins. Broken entries are skipped and logged with the file
// and line. lines, when given, receives the line of every kept reaction. False when the file could
// not be read (or, in XML form, has no "Reactions").
bool readReactionsXml(const std::string& path, ReactionTable& table, ReactionLines* lines = nullptr);
bool readReactionsTable(const std::string& path, ReactionTable& table, ReactionLines* lines = nullptr);

// One cell of the table form after the two sources: a counter change or a result element with its
// conditions, added to the reaction.
void parseReactionCell(const std::string& cell, LogicReactionInfo& reaction);
