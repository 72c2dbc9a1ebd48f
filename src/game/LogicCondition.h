#pragma once
// Scripted conditions of an episode: each condition is an object whose class the data names, and it
// carries a list of commands that the game releases one at a time once the condition holds. The
// completed flag of each command is kept in the game save. The condition kinds themselves live in
// the progression subsystem and plug in through the class factory.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/Factory.h"

class GameOwner;
class TiXmlElement;

class LogicCondition : public im::FactoryObject {
public:
    LogicCondition() = default;
    ~LogicCondition() override = default;
    LogicCondition(const LogicCondition&) = delete;
    LogicCondition& operator=(const LogicCondition&) = delete;

    // Takes "id" when present, then readActions. Nothing for a null element.
    virtual void loadFromXml(const TiXmlElement* element);
    // Appends the command written on the element itself (when it has "cmd"), then one per "Action".
    virtual void readActions(const TiXmlElement* element);
    // A kind's own state in the game save; the base keeps none.
    virtual void saveState(TiXmlElement* element);
    virtual void loadState(const TiXmlElement* element);
    virtual void resetCommands();
    virtual void completeCommands();
    // Every command completed (true for none).
    virtual bool isDone() const;
    // Whether the condition holds now; the base never does.
    virtual bool isMet();
    // The current value for display ("3/7", "42"); empty in the base.
    virtual std::string getValueText();
    // Moves a tutorial step to its end; nothing in the base.
    virtual void skipToEnd();

    // The first command with that id, or null.
    Command* findCommand(const std::string& commandId);

    const std::string& id() const { return m_id; }
    void setId(const std::string& id) { m_id = id; }
    std::vector<Command>& commands() { return m_commands; }
    const std::vector<Command>& commands() const { return m_commands; }
    // The games the condition reads: the game flow that read it, or whoever made it, hands them
    // in (not owned; outlives the condition). Null until then.
    GameOwner* owner() const { return m_owner; }
    void setOwner(GameOwner* owner) { m_owner = owner; }

protected:
    std::string m_id;
    std::vector<Command> m_commands;  // in reading order
    GameOwner* m_owner = nullptr;
};

// The conditions of an episode by id (byte-wise order); owns them.
using ConditionTable = std::map<std::string, std::unique_ptr<LogicCondition>>;

// The condition registered under the class name (compared without case); null for a name that is
// not registered or names a class that is no condition.
std::unique_ptr<LogicCondition> createLogicCondition(const std::string& className,
                                                     const Factory& registry = Factory::instance());

// Reads every "Condition" child of parent into the table: the class from "class", an id "_<n>" (n
// counting every "Condition") when it has none; the first condition of an id wins. Skipped entries
// are logged with the file and line (file: for messages only, may be empty).
void readConditions(const TiXmlElement* parent, ConditionTable& table, const std::string& file = {},
                    const Factory& registry = Factory::instance());
// The first condition in id order that is not done and holds; null when none.
LogicCondition* findReadyCondition(ConditionTable& table);
void clearConditions(ConditionTable& table);
// resetCommands on every condition, or with initialOnly only on those of the class registered as
// "initial".
void resetConditions(ConditionTable& table, bool initialOnly, const Factory& registry = Factory::instance());
// True when the condition is of the class registered under the name.
bool isConditionOfClass(const LogicCondition& condition, const std::string& className,
                        const Factory& registry = Factory::instance());

// The save form: one "Condition" (attribute "id") per condition, its own state, and one "Command"
// (attributes "id" when not empty, "completed" "1"/"0") per command.
void saveConditions(const ConditionTable& table, TiXmlElement* parent);
// Restores the completed flags (and each condition's state) from the save form; conditions and
// commands that the definition does not know are ignored.
void loadConditions(ConditionTable& table, const TiXmlElement* element);
