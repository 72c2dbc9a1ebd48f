#pragma once
// Two small widgets driven by events. ScoreWidget ("ScoreWidget") shows one or two numbers of an
// event's JSON document {"value": [first, second], "playAni": bool} in its child label "value"
// (a format of one number also shows {"value": n})
// through a localised format, and can ask an animation to play when they change. SynergyWidget
// ("SynergyWidget") shows the pentagram's light as a bar mask (its direct child "_mask") that
// drains smoothly once the reaction screen has spent light. Main thread only.

#include <string>

#include "core/Event.h"
#include "ui/Widget.h"

class JsonDocument;
class Label;
class ProgressBarWidget;

class ScoreWidget : public Widget, public EventListener {
public:
    static constexpr const char* kDefaultDocument = "{\"value\":[0, 0];\"playAni\":false;}";
    static constexpr const char* kOneNumberDocument = "{\"value\":[0];\"playAni\":false;}";

    ScoreWidget() = default;
    explicit ScoreWidget(const std::string& name) : Widget(name) {}
    ~ScoreWidget() override;

    // "catch", "send", "alias" ("%d/%d" when "two" is not 0, else "%d"); then the label "value".
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Listens to the catch name and shows the default document.
    void willAppear() override;
    // Never consumes.
    bool onEvent(Event* event) override;
    void apply(JsonDocument* document);

    const std::string& getFormat() const { return m_format; }

private:
    std::string m_catchName;
    std::string m_sendName;
    std::string m_format = "%d";
    Label* m_valueLabel = nullptr;  // not owned: a child
};

class SynergyWidget : public Widget, public EventListener {
public:
    // Share of the remaining difference the shown percentage moves each update.
    static constexpr float kDrainStep = 0.026f;

    SynergyWidget();
    explicit SynergyWidget(const std::string& name);
    ~SynergyWidget() override;

    // The three percentages become the pentagram's.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    // "pentagram_power_changed" follows the light; "pentagram_power_changed_d" starts the drain.
    // Never consumes.
    bool onEvent(Event* event) override;
    // Per call, not per millisecond: the drain moves by kDrainStep of what is left.
    void update(double dtMs) override;

    int previousPercent() const { return m_previous; }
    int targetPercent() const { return m_target; }
    float displayedPercent() const { return m_displayed; }
    bool isDraining() const { return m_draining; }

private:
    void showDisplayed();

    ProgressBarWidget* m_mask = nullptr;  // not owned: a direct child
    int m_previous = 0;
    int m_target = 0;
    float m_displayed = 0;
    bool m_draining = false;
};
