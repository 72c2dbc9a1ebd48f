#pragma once
// The first tutorial ("tutorial_create_lava"): leads a new player of the first main episode
// through the first reaction. Open the group of the first element, open the group of the second
// beside it, pick the first element, combine it with the second, then notice where the new
// element appeared. Each evaluation looks at what the groups screen shows now (the portrait
// LayoutGroups or the landscape game widget) and points at the next thing to touch, so a player
// who wanders off is led back. Its end saves the game, sets "tutorial_complete" and sends
// "event_tutorial_complete".
// States: 0 guiding, 1 a reaction was made, 2 finishing, 999 completed. Main thread only.

#include <string>

#include "progress/TutorialCondition.h"

class LayoutGroups;
class Widget;

class TutorialCreateLava : public TutorialCondition {
public:
    static constexpr const char* kGameName = "main_game_1";

    TutorialCreateLava();
    ~TutorialCreateLava() override;

    // "final_element", "first_element", "second_element", "first_group", "second_group", "id",
    // then the commands.
    void loadFromXml(const TiXmlElement* element) override;
    void resetCommands() override;
    void skipToEnd() override;
    void step() override;
    virtual void stepPortrait();
    virtual void stepLandscape();
    bool onEvent(Event* event) override;

    // The portrait situation of the last evaluation: 0 no group open, 1 the first group open alone,
    // 2 both groups open, 4 anything else.
    int guideCase() const { return m_guideCase; }
    const std::string& finalElement() const { return m_finalElement; }
    const std::string& firstElement() const { return m_firstElement; }
    const std::string& secondElement() const { return m_secondElement; }
    const std::string& firstGroup() const { return m_firstGroup; }
    const std::string& secondGroup() const { return m_secondGroup; }
    bool paneSettle() const { return m_paneSettle; }

private:
    void finish();
    // Whether the texts for one side ("_L", "_R") exist in the current language.
    static bool sideTextsAvailable();
    // State 0 with the final element open already: finished at once.
    void skipWhenFinalIsOpen();

    int m_guideCase = 0;
    std::string m_finalElement = "Lava";
    std::string m_firstElement = "Fire";
    std::string m_secondElement = "Earth";
    std::string m_firstGroup = "Fire";
    std::string m_secondGroup = "Earth";
    bool m_paneSettle = true;  // landscape: the evaluation after a pane switch ends is repeated once
};

// The rectangle moved by the point's x and y.
ofRectangle offsetRect(const ofPoint& point, const ofRectangle& rect);
