#pragma once
// The condition kinds that episodes and the condition checker name in their "Condition" elements,
// registered with the class factory. Each tests the player's progress in the current game (the
// game flow's current one) afresh at every check and keeps no state beyond what it loaded.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Factory.h"
#include "game/LogicCondition.h"

class GameFlow;

// The game flow that read the condition (its owner); null before one did.
GameFlow* conditionFlow(const LogicCondition& condition);

namespace Conditions {

// Always holds: its commands run as soon as the episode is played.
class Initial : public LogicCondition {
public:
    bool isMet() override { return true; }
};

// The base of the kinds with an "elements" list: one line of comma-separated names, in order,
// repeats kept.
class ElementListCondition : public LogicCondition {
public:
    ~ElementListCondition() override;
    void loadFromXml(const TiXmlElement* element) override;
    const std::vector<std::string>& elements() const { return m_elements; }

protected:
    std::vector<std::string> m_elements;
};

// Every listed element the game knows and shows is open; an empty list holds.
class CheckElements : public ElementListCondition {
public:
    bool isMet() override;
    // "open/counted"; "" without a current game.
    std::string getValueText() override;
};

// The reaction of exactly the listed names has been made (a name twice: with itself).
class CheckReaction : public ElementListCondition {
public:
    bool isMet() override;
};

// At least "count" (> 0) elements are open.
class CountElements : public LogicCondition {
public:
    void loadFromXml(const TiXmlElement* element) override;
    bool isMet() override;
    // The number of open visible elements.
    std::string getValueText() override;
    std::int32_t count() const { return m_count; }

private:
    std::int32_t m_count = 0;
};

// Every visible element is open.
class AllElements : public LogicCondition {
public:
    bool isMet() override;
};

// Every visible quest element is open (holds when there is none).
class QuestElements : public LogicCondition {
public:
    bool isMet() override;
    // "open/total" of the visible quest elements.
    std::string getValueText() override;
};

// One listed element is open.
class AnyElement : public ElementListCondition {
public:
    bool isMet() override;
};

// One listed element has a start count above 0.
class AnyElementReaction : public ElementListCondition {
public:
    bool isMet() override;
};

// The percentage of opened elements of the named game (or of the main package without a name)
// has reached "percents" (> 0).
class ProgressPercents : public LogicCondition {
public:
    ~ProgressPercents() override;
    void loadFromXml(const TiXmlElement* element) override;
    bool isMet() override;
    // The percentage, two digits at least ("05").
    std::string getValueText() override;
    // Whole percent, rounded down; 0 for an unknown game or an empty one.
    std::uint32_t percentage() const;

private:
    std::int32_t m_percents = 0;
    std::string m_game;
};

// A reaction property summed over every game's made reactions, compared with a number or
// ("$name") with another property's total.
class CheckReactionPropertyValue : public LogicCondition {
public:
    ~CheckReactionPropertyValue() override;
    void loadFromXml(const TiXmlElement* element) override;
    bool isMet() override;

private:
    std::string m_property;
    std::string m_conditionOperator;
    std::string m_value;
};

}  // namespace Conditions

// Registers every condition kind once per registry (a second call there registers nothing).
void registerConditions(Factory& registry = Factory::instance());
