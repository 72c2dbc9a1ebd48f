/*
 * Builds a list of conditions from the layout and turns each one into text properties whenever the
 * widget appears. Loading creates the condition and lets it read its own element. Appearing gives
 * it the game flow, asks for its text and, if a value was given, whether it is met.
 */
#include "screens/main/ConditionCheckerWidget.h"

#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "game/LogicCondition.h"
#include "kit/ofLog.h"

namespace {
// A null from Attribute can't initialise a std::string, so a missing attribute reads the same as
// an empty one.
std::string attributeOr(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? std::string(value) : std::string();
}
}  // namespace

ConditionCheckerWidget::ConditionCheckerWidget() = default;
// Defined here because destroying the entries needs the complete LogicCondition type, which the
// header only declares.
ConditionCheckerWidget::~ConditionCheckerWidget() = default;

void ConditionCheckerWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    for (const TiXmlElement* child = element->FirstChildElement("Condition"); child;
         child = child->NextSiblingElement("Condition")) {
        const std::string className = attributeOr(child, "class");
        Entry entry;
        entry.name = attributeOr(child, "name");
        entry.condition = createLogicCondition(className);
        if (!entry.condition || entry.name.empty()) {
            ofLogError("ConditionCheckerWidget") << filePath << " line " << child->Row()
                                                 << ": condition dropped (class \"" << className << "\", name \""
                                                 << entry.name << "\")";
            continue;
        }
        entry.condition->loadFromXml(child);
        entry.value = attributeOr(child, "value");
        entry.valueFalse = attributeOr(child, "value_false");
        m_entries.push_back(std::move(entry));
    }
}

void ConditionCheckerWidget::willAppear() {
    for (Entry& entry : m_entries) {
        entry.condition->setOwner(widgetGameFlow());
        const std::string text = entry.condition->getValueText();
        // An entry named "done" writes "done_str" whatever the condition's state.
        setProperty(entry.name + "_str", text);
        if (entry.value.empty()) {
            setProperty(entry.name, text);
        } else if (entry.condition->isMet()) {
            setProperty(entry.name, entry.value);
        } else if (!entry.valueFalse.empty()) {
            setProperty(entry.name, entry.valueFalse);
        } else {
            // Removal keeps a value from an earlier show from lingering.
            removeProperty(entry.name);
        }
    }
    Widget::willAppear();
}
