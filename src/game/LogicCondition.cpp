/*
 * Builds an episode's conditions from XML through the class factory and keeps them in a table by
 * id, where the first one that holds and still has open commands can be looked up. The completed
 * flag of each command is the state they share: isDone reads it, resetting clears it and the save
 * form carries it. loadConditions writes only into conditions already in the table, so
 * readConditions has to run first.
 */
#include "game/LogicCondition.h"

#include <tinyxml.h>

#include <typeinfo>

#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

void LogicCondition::loadFromXml(const TiXmlElement* element) {
    if (!element) return;
    // An absent attribute leaves the id as it was. The commands below are appended, so loading one
    // object twice would list them twice.
    if (const char* id = element->Attribute("id")) m_id = id;
    readActions(element);
}

void LogicCondition::readActions(const TiXmlElement* element) {
    readCommandElement(m_commands, element);
    readCommandElements(m_commands, element, "Action");
}

void LogicCondition::saveState(TiXmlElement*) {}
void LogicCondition::loadState(const TiXmlElement*) {}

void LogicCondition::resetCommands() {
    for (auto& c : m_commands) c.completed = false;
}

void LogicCondition::completeCommands() {
    for (auto& c : m_commands) c.completed = true;
}

bool LogicCondition::isDone() const {
    for (const auto& c : m_commands)
        if (!c.completed) return false;
    return true;
}

bool LogicCondition::isMet() { return false; }
std::string LogicCondition::getValueText() { return {}; }
void LogicCondition::skipToEnd() {}

// The pointer goes into the command vector, so it must not be kept while commands are added.
Command* LogicCondition::findCommand(const std::string& commandId) {
    for (auto& c : m_commands)
        if (c.id == commandId) return &c;
    return nullptr;
}

std::unique_ptr<LogicCondition> createLogicCondition(const std::string& className, const Factory& registry) {
    return Factory::create<LogicCondition>(className, registry);
}

void readConditions(const TiXmlElement* parent, ConditionTable& table, const std::string& file,
                    const Factory& registry) {
    if (!parent) return;
    // Counts skipped entries too, because continue still runs the loop's step: with a first entry,
    // a second without a class and a third without an id, the third becomes "_2".
    int i = 0;
    for (const TiXmlElement* e = parent->FirstChildElement("Condition"); e;
         e = e->NextSiblingElement("Condition"), ++i) {
        const char* className = e->Attribute("class");
        if (!className) {
            ofLogError("Conditions") << file << ":" << e->Row() << ": a condition without \"class\" is skipped";
            continue;
        }
        std::unique_ptr<LogicCondition> condition = createLogicCondition(className, registry);
        if (!condition) {
            // the kinds may be registered by a later part of the program; not an error of the data
            ofLogVerbose("Conditions") << file << ":" << e->Row() << ": no condition class \"" << className
                                       << "\"; skipped";
            continue;
        }
        condition->loadFromXml(e);
        if (condition->id().empty()) condition->setId("_" + std::to_string(i));
        // A copy, because the emplace below moves the condition away and the log line still needs
        // the id.
        const std::string id = condition->id();
        if (!table.emplace(id, std::move(condition)).second)
            ofLogError("Conditions") << file << ":" << e->Row() << ": condition \"" << id
                                     << "\" is defined again; the first is kept";
    }
}

LogicCondition* findReadyCondition(ConditionTable& table) {
    // Byte-wise order puts "_10" before "_2". isDone is asked first, so isMet is not called for a
    // condition whose commands are all completed; one with no commands counts as done and is
    // passed over.
    for (auto& [id, condition] : table)
        if (!condition->isDone() && condition->isMet()) return condition.get();
    return nullptr;
}

void clearConditions(ConditionTable& table) { table.clear(); }

bool isConditionOfClass(const LogicCondition& condition, const std::string& className, const Factory& registry) {
    // A throwaway object supplies the type to compare. The match is exact: a class derived from
    // the registered one does not count.
    std::unique_ptr<LogicCondition> probe = createLogicCondition(className, registry);
    return probe && typeid(*probe) == typeid(condition);
}

void resetConditions(ConditionTable& table, bool initialOnly, const Factory& registry) {
    std::unique_ptr<LogicCondition> initial = initialOnly ? createLogicCondition("initial", registry) : nullptr;
    for (auto& [id, condition] : table) {
        // When no "initial" class is registered, initialOnly resets nothing.
        if (initialOnly && (!initial || typeid(*initial) != typeid(*condition))) continue;
        condition->resetCommands();
    }
}

void saveConditions(const ConditionTable& table, TiXmlElement* parent) {
    if (!parent) return;
    for (const auto& [id, condition] : table) {
        TiXmlElement* e = xmlAddElement(parent, "Condition");
        e->SetAttribute("id", id.c_str());
        // The kind writes into the same element that then receives the commands, so it must not
        // add "Command" children of its own: loadConditions would read them as flags.
        condition->saveState(e);
        for (const auto& command : condition->commands()) {
            TiXmlElement* c = xmlAddElement(e, "Command");
            if (!command.id.empty()) c->SetAttribute("id", command.id.c_str());
            c->SetAttribute("completed", command.completed ? "1" : "0");
        }
    }
}

namespace {
// A whole decimal number other than 0.
bool isCompletedText(const char* text) {
    bool accepted = false;
    const int value = parseInt(text, &accepted);
    return accepted && value != 0;
}
}  // namespace

void loadConditions(ConditionTable& table, const TiXmlElement* element) {
    if (!element) return;
    int i = 0;
    for (const TiXmlElement* e = element->FirstChildElement("Condition"); e;
         e = e->NextSiblingElement("Condition"), ++i) {
        const char* idText = e->Attribute("id");
        if (!idText) continue;
        std::string id = idText;
        if (id.empty()) id = "_" + std::to_string(i);
        auto it = table.find(id);
        if (it == table.end()) continue;
        LogicCondition& condition = *it->second;
        // Runs before the flags are restored, so the saved flags win over what a kind does to its
        // commands here.
        condition.loadState(e);
        const TiXmlElement* first = e->FirstChildElement("Command");
        if (!first) continue;
        auto& commands = condition.commands();
        // The first entry decides for the whole list. If it has no id, all entries are paired by
        // place, even later ones with an id; if it has one, only entries without an id go by
        // place. k also counts entries without "completed", which keeps the places right.
        const bool byId = first->Attribute("id") != nullptr;
        std::size_t k = 0;
        for (const TiXmlElement* c = first; c; c = c->NextSiblingElement("Command"), ++k) {
            const char* done = c->Attribute("completed");
            if (!done) continue;
            const char* commandId = c->Attribute("id");
            Command* command = nullptr;
            if (byId && commandId) {
                command = condition.findCommand(commandId);
            } else if (k < commands.size()) {
                // the save lists every command in order, so an entry without id is paired by its place
                command = &commands[k];
            }
            if (command) command->completed = isCompletedText(done);
        }
    }
}
