#pragma once
// Turns game conditions into the widget's own text properties, where the layout's expressions and
// texts read them. Each "Condition" child names a condition class (made through the class factory,
// which then reads the same element) and the property it writes:
//   <ConditionCheckerWidget>
//     <Condition class="..." id="..." name="done" value="yes" value_false="no"/>
//   </ConditionCheckerWidget>
// The properties are recomputed each time the widget appears and kept while it stays shown.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "ui/Widget.h"

class LogicCondition;

class ConditionCheckerWidget : public Widget {
public:
    struct Entry {
        std::unique_ptr<LogicCondition> condition;
        std::string name;
        std::string value;       // written while the condition holds; "" publishes the condition's text
        std::string valueFalse;  // written while it does not; "" removes the property
    };

    ConditionCheckerWidget();
    ~ConditionCheckerWidget() override;

    // The widget attributes, then one entry per "Condition" with a known class and a name.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Every entry in order, then the widget behaviour: name + "_str" gets the condition's text, and
    // name gets value / value_false (or the text when value is empty).
    void willAppear() override;

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
