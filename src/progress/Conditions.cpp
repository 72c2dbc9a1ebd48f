/*
 * Evaluates conditions on game progress that are described by XML attributes. loadFromXml stores a
 * condition's own attributes and then hands the element to the base class. isMet and getValueText
 * look up the GameFlow, and mostly its current game, anew on every call, so a switch to another
 * game shows without reloading. When the GameFlow is missing, the tests defined here report unmet.
 * registerConditions ties the XML names to the classes, so conditions can be created by name.
 */
#include "progress/Conditions.h"

#include <tinyxml.h>

#include <array>

#include "GameFlow/GameFlow.h"
#include "core/CSVReader.h"
#include "core/SafeFormat.h"
#include "core/StringUtils.h"
#include "game/Game.h"

namespace {

// Null both when the condition's owner is no GameFlow and when no game is current, so callers need
// a single check.
Game* currentGame(const LogicCondition& condition) {
    GameFlow* flow = conditionFlow(condition);
    return flow ? flow->getCurrentGame() : nullptr;
}

// A missing attribute and an empty one look the same to callers; the null test also keeps
// std::string from being built from a null pointer.
std::string attribute(const TiXmlElement* element, const char* name) {
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "";
}

// A text that is no number counts as 0.
std::int32_t numberAttribute(const TiXmlElement* element, const char* name) {
    // A missing attribute is an empty text and so gives 0, a value at which CountElements and
    // ProgressPercents are never met.
    bool whole = false;
    const int value = parseInt(attribute(element, name), &whole);
    return whole ? value : 0;
}

}  // namespace

namespace Conditions {

ElementListCondition::~ElementListCondition() = default;

void ElementListCondition::loadFromXml(const TiXmlElement* element) {
    if (element && element->Attribute("elements")) {
        CSVParser line(',', '"');
        line.feed(element->Attribute("elements"));
        // Just the first row is used, and front() needs at least one. Names are appended, so
        // loading the same object twice would list them twice.
        if (line.rowCount() > 0)
            for (const std::string& name : line.rows().front()) m_elements.push_back(name);
    }
    LogicCondition::loadFromXml(element);
}

namespace {

// (open, counted) over the listed names the game knows and shows; stops at the first that is not
// open when firstMissStops is set.
std::pair<int, int> countListed(Game& game, const std::vector<std::string>& names, bool firstMissStops,
                                bool* allOpen) {
    // Unknown names and adult elements hidden by the setting are left out of both numbers and do
    // not spoil allOpen. With one open, one unknown and one closed name the result is (1, 2). When
    // firstMissStops ends the loop early the counts are partial, so only allOpen is of use then.
    int open = 0;
    int counted = 0;
    if (allOpen) *allOpen = true;
    for (const std::string& name : names) {
        const Game::ElementInfo* element = game.findElement(name);
        if (!element || (element->Adult && game.isHideAdult())) continue;
        ++counted;
        if (game.isElementOpen(name)) {
            ++open;
        } else {
            if (allOpen) *allOpen = false;
            if (firstMissStops) break;
        }
    }
    return {open, counted};
}

}  // namespace

// Met when no counted name is closed; a list that is empty, or whose names are all skipped, is
// therefore met too.
bool CheckElements::isMet() {
    Game* game = currentGame(*this);
    if (!game) return false;
    bool allOpen = true;
    countListed(*game, m_elements, true, &allOpen);
    return allOpen;
}

std::string CheckElements::getValueText() {
    Game* game = currentGame(*this);
    if (!game) return {};
    // Needs the full count, so the loop is not stopped at the first closed element as in isMet.
    const auto [open, counted] = countListed(*game, m_elements, false, nullptr);
    return safeFormat("%d/%d", {open, counted});
}

bool CheckReaction::isMet() {
    Game* game = currentGame(*this);
    if (!game) return false;
    ReactionSource source;
    // The names go into the source unfiltered; unlike CheckElements, unknown or hidden ones are
    // not skipped here.
    for (const std::string& name : m_elements) source.add(name);
    return game->isReactionMade(LogicReactionInfo(source));
}

void CountElements::loadFromXml(const TiXmlElement* element) {
    m_count = numberAttribute(element, "count");
    LogicCondition::loadFromXml(element);
}

bool CountElements::isMet() {
    Game* game = currentGame(*this);
    // Rejecting zero and below keeps an unset count from being met at once, and a negative one
    // from turning into a huge value in the unsigned cast below.
    if (!game || m_count <= 0) return false;
    return game->getOpenedElements().size() >= static_cast<std::size_t>(m_count);
}

std::string CountElements::getValueText() {
    Game* game = currentGame(*this);
    // Without a game the text is "0", where the "%d/%d" conditions give an empty text.
    const std::size_t open = game ? game->getOpenedElements().size() : 0;
    return safeFormat("%d", {static_cast<long long>(open)});
}

bool AllElements::isMet() {
    Game* game = currentGame(*this);
    if (!game) return false;
    // Compares sizes, not names, so it relies on the opened list holding no duplicates and nothing
    // from outside the element table.
    return game->getOpenedElements().size() == game->getElements().size();
}

namespace {

// Counts over the whole element table, passing over null entries and elements without the Quest
// mark. Five quest elements with three open give (3, 5), shown as "3/5".
std::pair<int, int> questCounts(Game& game) {
    int open = 0;
    int total = 0;
    for (const auto& [name, element] : game.getElements()) {
        if (!element || !element->Quest) continue;
        ++total;
        if (game.isElementOpen(name)) ++open;
    }
    return {open, total};
}

}  // namespace

bool QuestElements::isMet() {
    Game* game = currentGame(*this);
    if (!game) return false;
    const auto [open, total] = questCounts(*game);
    // A game without quest elements gives 0 == 0 and counts as met.
    return open == total;
}

std::string QuestElements::getValueText() {
    Game* game = currentGame(*this);
    if (!game) return {};
    const auto [open, total] = questCounts(*game);
    return safeFormat("%d/%d", {open, total});
}

// One open name is enough; an empty list is never met, the opposite of CheckElements.
bool AnyElement::isMet() {
    Game* game = currentGame(*this);
    if (!game) return false;
    for (const std::string& name : m_elements)
        if (game->isElementOpen(name)) return true;
    return false;
}

bool AnyElementReaction::isMet() {
    Game* game = currentGame(*this);
    if (!game) return false;
    for (const std::string& name : m_elements) {
        const Game::ElementInfo* element = game->findElement(name);
        // Looks at the element's count, not at whether it is open; unknown names are passed over
        // by the null test.
        if (element && element->count > 0) return true;
    }
    return false;
}

ProgressPercents::~ProgressPercents() = default;

void ProgressPercents::loadFromXml(const TiXmlElement* element) {
    m_percents = numberAttribute(element, "percents");
    m_game = attribute(element, "game");
    LogicCondition::loadFromXml(element);
}

// Takes the numbers from the named game, or from the GameFlow's totals when no game is named. Any
// lack of data ends as 0 percent, which isMet can never accept because it demands a positive goal.
std::uint32_t ProgressPercents::percentage() const {
    GameFlow* flow = conditionFlow(*this);
    if (!flow) return 0;
    std::uint64_t opened = 0;
    std::uint64_t total = 0;
    if (!m_game.empty()) {
        Game* game = flow->findGame(m_game);
        if (!game) return 0;
        const auto [done, all] = game->getProgress(false, false, false);
        // The pair is signed, so negative values must be turned away before the casts to unsigned.
        if (done < 0 || all <= 0) return 0;
        opened = static_cast<std::uint64_t>(done);
        total = static_cast<std::uint64_t>(all);
    } else {
        const auto [done, all] = flow->getElementCounts(std::string(), true);
        opened = done;
        total = all;
    }
    if (total == 0) return 0;
    // Multiplying first keeps the fraction until the division, which rounds down: 2 of 3 gives 200
    // / 3 = 66, and 199 of 200 gives 99, so 100 is not reached early. The 64-bit type leaves room
    // for the product.
    return static_cast<std::uint32_t>(opened * 100 / total);
}

bool ProgressPercents::isMet() {
    return m_percents > 0 && percentage() >= static_cast<std::uint32_t>(m_percents);
}

// Padded to two digits: 5 percent reads "05", and no data reads "00".
std::string ProgressPercents::getValueText() { return safeFormat("%02d", {percentage()}); }

CheckReactionPropertyValue::~CheckReactionPropertyValue() = default;

void CheckReactionPropertyValue::loadFromXml(const TiXmlElement* element) {
    m_property = attribute(element, "property");
    m_conditionOperator = attribute(element, "conditionOperator");
    m_value = attribute(element, "value");
    LogicCondition::loadFromXml(element);
}

bool CheckReactionPropertyValue::isMet() {
    GameFlow* flow = conditionFlow(*this);
    if (!flow) return false;
    std::int32_t threshold = 0;
    // A leading "$" makes the rest of the value the name of another property, whose total becomes
    // the threshold; otherwise the value is read as a number, with 0 for a text that is none.
    if (!m_value.empty() && m_value[0] == '$') {
        threshold = flow->getReactionPropertyTotal(m_value.substr(1));
    } else {
        bool whole = false;
        const int value = parseInt(m_value, &whole);
        threshold = whole ? value : 0;
    }
    const std::int32_t left = flow->getReactionPropertyTotal(m_property);
    const std::string& op = m_conditionOperator;
    if (op == "<") return left < threshold;
    if (op == ">") return left > threshold;
    if (op == "==") return left == threshold;
    if (op == ">=") return left >= threshold;
    if (op == "<=") return left <= threshold;
    // A missing or unknown operator is never met, whatever the two numbers are.
    return false;
}

}  // namespace Conditions

// The cast gives null for a missing owner as well as for one of another type, so each caller has
// to test the result.
GameFlow* conditionFlow(const LogicCondition& condition) { return dynamic_cast<GameFlow*>(condition.owner()); }

void registerConditions(Factory& registry) {
    // Built once, on the first call. A new condition needs a row here and a larger array size; a
    // size above the number of rows would leave empty rows for runFactoryRows.
    static const std::array<FactoryRow, 10> rows{{
        {"initial", &factoryCreate<Conditions::Initial>},
        {"check_elements", &factoryCreate<Conditions::CheckElements>},
        {"check_reaction", &factoryCreate<Conditions::CheckReaction>},
        {"count_elements", &factoryCreate<Conditions::CountElements>},
        {"all_elements", &factoryCreate<Conditions::AllElements>},
        {"quest_elements", &factoryCreate<Conditions::QuestElements>},
        {"any_element", &factoryCreate<Conditions::AnyElement>},
        {"any_element_reaction", &factoryCreate<Conditions::AnyElementReaction>},
        {"progress_percents", &factoryCreate<Conditions::ProgressPercents>},
        {"check_rection_property", &factoryCreate<Conditions::CheckReactionPropertyValue>},
    }};
    runFactoryRows(rows, registry);
}
