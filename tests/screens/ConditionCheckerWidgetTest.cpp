// The condition checker publishes conditions as its own text properties.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "core/Factory.h"
#include "game/LogicCondition.h"
#include "screens/main/ConditionCheckerWidget.h"
#include "support/LogCapture.h"

namespace {

// Holds while "holds" is 1; its text is "text".
class FixedCondition : public LogicCondition {
public:
    // An attribute left out keeps its default: the condition does not hold and its text is empty.
    void loadFromXml(const TiXmlElement* element) override {
        LogicCondition::loadFromXml(element);
        if (const char* v = element->Attribute("holds")) m_holds = std::string(v) == "1";
        if (const char* v = element->Attribute("text")) m_text = v;
    }
    bool isMet() override { return m_holds; }
    std::string getValueText() override { return m_text; }

private:
    bool m_holds = false;
    std::string m_text;
};

// The class has to be registered before the widget loads, because conditions are made from their
// "class" attribute. The XML document dies when this returns, so the widget can keep no pointers
// into it.
std::unique_ptr<ConditionCheckerWidget> load(const std::string& xml) {
    Factory::instance().registerClass("checker_fixed", &factoryCreate<FixedCondition>);
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    auto widget = std::make_unique<ConditionCheckerWidget>();
    widget->loadFromXml("test/checker.xml", doc.RootElement());
    return widget;
}

}  // namespace

TEST(ConditionCheckerWidget, PublishesValuesAndTextsEachTimeItAppears) {
    auto widget = load(R"(<ConditionCheckerWidget>
        <Condition class="checker_fixed" name="yes" holds="1" text="3/7" value="on" value_false="off"/>
        <Condition class="checker_fixed" name="no" holds="0" text="t" value="on" value_false="off"/>
        <Condition class="checker_fixed" name="gone" holds="0" text="x" value="yes"/>
        <Condition class="checker_fixed" name="plain" holds="0" text="42"/>
    </ConditionCheckerWidget>)");
    ASSERT_EQ(widget->entries().size(), 4u);
    // A leftover value, to show that willAppear() removes the property and does not merely leave
    // it unset.
    widget->setProperty("gone", "stale");
    widget->willAppear();
    struct Row {
        const char* key;
        const char* value;  // null: absent
    };
    // A condition that holds publishes "value", one that does not publishes "value_false". With a
    // "value" but no "value_false", as in "gone", the property is removed; with neither, as in
    // "plain", the condition's text stands in. The "_str" property carries the text in all four
    // cases.
    const Row rows[] = {{"yes", "on"},     {"yes_str", "3/7"}, {"no", "off"},   {"no_str", "t"},
                        {"gone", nullptr}, {"gone_str", "x"},  {"plain", "42"}, {"plain_str", "42"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        if (row.value) {
            ASSERT_TRUE(widget->hasProperty(row.key));
            EXPECT_EQ(widget->getPropertyOr(row.key, "?"), row.value);
        } else {
            EXPECT_FALSE(widget->hasProperty(row.key));
        }
    }
}

TEST(ConditionCheckerWidget, UnknownClassesAndEmptyNamesAreDroppedWithAMessage) {
    // The capture has to exist before load(), since the messages come during loading.
    zs::test::LogCapture log;
    auto widget = load(R"(<ConditionCheckerWidget>
        <Condition class="no_such_condition_class" name="a"/>
        <Condition class="checker_fixed" name=""/>
        <Condition class="checker_fixed" name="kept"/>
    </ConditionCheckerWidget>)");
    ASSERT_EQ(widget->entries().size(), 1u);
    EXPECT_EQ(widget->entries()[0].name, "kept");
    // The message names the path that was passed to loadFromXml(), so a bad entry can be traced to
    // its layout.
    EXPECT_TRUE(log.contains("test/checker.xml"));
}
