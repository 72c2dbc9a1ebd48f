#pragma once
// The in-game tutorials are conditions of an episode ("Condition" elements naming one of the four
// tutorial classes). The game flow asks the current game's conditions every frame whether they
// hold; a tutorial answers from its state and only looks at the screen again (removing its arrows
// and running one step) after an event it listens to has marked it out of date. Its progress is
// one number, "state" (999: completed), kept in its "Condition" element of the game's own save.
// Main thread only: the flow's update, the bus's synchronous delivery and the save code.

#include <cstdint>
#include <string>

#include "core/Event.h"
#include "core/Factory.h"
#include "game/LogicCondition.h"
#include "progress/TutorialPopup.h"

class Game;

class TutorialCondition : public LogicCondition, public EventListener {
public:
    static constexpr std::int32_t kCompleted = 999;

    TutorialCondition();
    // Takes its arrows away, leaves every event, then the pop-up goes.
    ~TutorialCondition() override;

    // "state" as a decimal number.
    void saveState(TiXmlElement* element) override;
    // "state" when present (0 when it is not wholly a decimal number); out of date either way.
    void loadState(const TiXmlElement* element) override;
    void resetCommands() override;
    void completeCommands() override;
    // Completed at state 999, whatever its commands say.
    bool isDone() const override;
    // Out of date: the arrows go and step runs once, on the screen of the host set (none: no
    // screen to point at); then whether the state is 999.
    bool isMet() override;
    // One evaluation of the situation on screen.
    virtual void step() = 0;

    // Marks the tutorial out of date; never consumes the event.
    bool onEvent(Event* event) override;

    std::int32_t state() const { return m_state; }
    void setState(std::int32_t state) { m_state = state; }
    bool isUpToDate() const { return m_upToDate; }
    void setUpToDate(bool upToDate) { m_upToDate = upToDate; }
    TutorialPopup& popup() { return m_popup; }
    // The screen the last step looked at; null before the first or without a host.
    WidgetHost* host() const { return m_popup.host(); }
    // The screen to look at: the game flow's owner hands its host as the flow reads the tutorial
    // (GameFlow::setConditionSetUp); not owned.
    void setHost(WidgetHost* host) { m_host = host; }

protected:
    // Subscribes the listener part to each name.
    void listenTo(std::initializer_list<const char*> names);
    void leaveAllEvents();
    // The current game of the flow that read the tutorial (conditionFlow), or null; its name, or "".
    Game* currentGame() const;
    std::string currentGameName() const;
    // Game::save of the current game, when there is one.
    void saveCurrentGame() const;

    bool m_upToDate = false;
    std::int32_t m_state = 0;
    TutorialPopup m_popup;
    WidgetHost* m_host = nullptr;
};

// "tutorial_show_search", "tutorial_create_lava", "tutorial_hint_dialog", "tutorial_show_hint";
// each once per registry.
void registerTutorialConditions(Factory& registry = Factory::instance());
