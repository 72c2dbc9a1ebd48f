#pragma once
// The status bar: small widgets the game screens' layouts place anywhere, each showing one piece
// of the player's standing in the current game (elements found, groups opened, progress, one
// commodity, the artifact described, a quest's end message) or switching a pane controller's
// pages. They find their children by name when they appear (a missing child, or one of another
// class, makes what needs it do nothing), hear the event bus from willAppear to didDisappear and
// never consume an event. Formats come from the data and are filled through safeFormat. Main
// thread only.

#include <cstdint>
#include <string>

#include "core/Command.h"
#include "core/Event.h"
#include "ui/Widget.h"

class AnimationController;
class Label;
class PaneControllerWidget;
class TiXmlElement;

// The decimal text of the number ("%d").
std::string intToString(std::int32_t value);

// The blink of a counter's number: one per counter class, shared by all of its instances (each
// instance's update advances the one elapsed time).
struct ColorBlinker {
    double elapsedMs = 0;
    bool active = false;
    std::uint32_t blinkColor = 0;  // 0xAARRGGBB
    std::int32_t pulseCount = 0;
    double durationMs = 0;
    std::uint32_t pulseIndex = 0;

    // Starts over from the blink colour.
    void start(std::uint32_t color, std::int32_t pulses, double durationMs);
    // The colour to draw for the base colour now; advances at most one pulse per call.
    std::uint32_t current(std::uint32_t baseColor);
};

// Channel-wise blend of two 0xAARRGGBB words, t in [0, 1] (more is not clamped), truncated.
std::uint32_t blendColor(std::uint32_t from, std::uint32_t to, double t);

// The family's shared steps: the widget leaves the bus when it disappears and when destroyed.
class StatusBarWidget : public Widget, public EventListener {
public:
    ~StatusBarWidget() override;
    void didDisappear() override;
    bool onEvent(Event* /*event*/) override { return false; }

protected:
    StatusBarWidget() = default;
    // The alias through the localization when there is one, else as it stands.
    static std::string localizedAlias(const std::string& alias);
};

// A count of found things and a total, the count in a blinking colour: "alias" is a format with two
// %s, count first. The event "event_update_statusbar" recounts and starts the blink.
class BaseStatusBarCounter : public StatusBarWidget {
public:
    static constexpr double kBlinkMs = 1500;
    static constexpr std::int32_t kBlinkPulses = 3;
    static constexpr std::uint32_t kBlinkColor = 0xFFFF0000u;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void update(double dtMs) override;
    bool onEvent(Event* event) override;
    virtual void refresh() = 0;

    std::uint32_t getCount() const { return m_count; }
    std::uint32_t getTotal() const { return m_total; }
    const std::string& getAlias() const { return m_alias; }
    Label* getValueLabel() const { return m_valueLabel; }

protected:
    BaseStatusBarCounter() = default;
    virtual ColorBlinker& blinker() = 0;
    void updateText();

    Label* m_valueLabel = nullptr;  // not owned: the child "value"
    std::string m_alias;
    std::uint32_t m_count = 0;
    std::uint32_t m_total = 0;
};

class BaseStatusBarElements : public BaseStatusBarCounter {
public:
    static ColorBlinker& sharedBlinker();

protected:
    ColorBlinker& blinker() override { return sharedBlinker(); }
};

class BaseStatusBarGroups : public BaseStatusBarCounter {
public:
    static ColorBlinker& sharedBlinker();

protected:
    ColorBlinker& blinker() override { return sharedBlinker(); }
};

// Found and total elements of the current game (start elements included), the numbers of its
// episode tile.
class StatusBarElements : public BaseStatusBarElements {
public:
    void refresh() override;
};

// Opened and all groups of the current game.
class StatusBarGroups : public BaseStatusBarGroups {
public:
    void refresh() override;
};

// The current game's progress in whole percent ("alias" a format with one %s); a game with nothing
// to count shows 0. Recounts on "event_element_opened".
class StatusBarProgress : public StatusBarWidget {
public:
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    bool onEvent(Event* event) override;
    void refresh();

private:
    Label* m_valueLabel = nullptr;  // not owned
    std::string m_alias;
    bool m_includeClosedButDiscovered = false;
};

// Whether the player holds the commodity: "icon_on" or "icon_off"; hidden when no such commodity.
// "event_statusbar_item_flash" with the commodity's name (a text list) plays the child "flash".
class StatusBarItem : public StatusBarWidget {
public:
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    bool onEvent(Event* event) override;
    void refresh();
    const std::string& getCommodityName() const { return m_commodity; }

private:
    std::string m_commodity;
};

// The description record of an artifact, as the artifact header reads it.
class BaseInfo {
public:
    BaseInfo() = default;
    explicit BaseInfo(const TiXmlElement* element);
    virtual ~BaseInfo() = default;

    std::string id;
    std::string Name;
    std::string Desc;
};

// "set_art_desc_header": param2 points at the record (not owned; the sender keeps it alive).
class BaseInfoEvent : public Event {
public:
    BaseInfoEvent(std::string eventName, EventParam sender, const BaseInfo* info)
        : Event(std::move(eventName), sender, toEventParam(info)), m_info(info) {}
    // Null when param2 no longer points at the record.
    const BaseInfo* info() const { return param2 == toEventParam(m_info) ? m_info : nullptr; }

private:
    const BaseInfo* m_info;  // not owned; may be null
};

// The name of the artifact being described: hears "set_art_desc_header" (a BaseInfoEvent) for
// its whole life, so a sender before it appears is not missed.
class StatusBarArtDescHeader : public StatusBarWidget {
public:
    StatusBarArtDescHeader();
    void willAppear() override;
    void didDisappear() override { Widget::didDisappear(); }
    bool onEvent(Event* event) override;
    void refresh();
    const std::string& getArtifactName() const { return m_artifactName; }

private:
    Label* m_textLabel = nullptr;  // not owned
    std::string m_artifactName;
};

// The current game's "game_status" text, or the child "progress" while there is none.
class StatusBarQuestEndMsg : public StatusBarWidget {
public:
    void willAppear() override;
    bool onEvent(Event* event) override;
    void refresh();

private:
    Label* m_textLabel = nullptr;  // not owned
    Widget* m_progress = nullptr;  // not owned
};

// A quest's goal: its quest elements by name, the found ones marked, and how many are found
// ("alias" a format with two %s: the names, then "found/total"; "STATUS_QUEST_GOAL" by default).
// Recounts on "event_element_opened". A game without quest elements shows nothing.
class StatusBarQuestGoal : public StatusBarWidget {
public:
    static constexpr const char* kDefaultAlias = "STATUS_QUEST_GOAL";

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    bool onEvent(Event* event) override;
    void refresh();

private:
    Label* m_valueLabel = nullptr;  // not owned: the child "value"
    std::string m_alias = kDefaultAlias;
};

// Switches the pages of its child "controller" (a PaneControllerWidget) by the event named in
// "events" (a text list: page [animation]) or the command "change" to its "handler" name. Asking
// for the shown page again goes one level deeper without switching; "back" comes up one level and
// switches back only from the first. As it appears it shows the page named by the current game's
// type ("main", "quest", "puzzle") when the controller has one, so a quest shows its own page.
class StatusBarControl : public StatusBarWidget, public CommandHandler {
public:
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    bool onEvent(Event* event) override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void changePage(const std::string& page, const std::string& animation);

    std::int32_t getDepth() const { return m_depth; }
    PaneControllerWidget* getController() const { return m_controller; }

private:
    PaneControllerWidget* m_controller = nullptr;  // not owned
    std::string m_eventName;
    std::string m_handlerName;
    std::int32_t m_depth = 0;  // kept across appearances
};
