#pragma once
// GameProgressWidget ("GameProgressWidget") shows one named game's completion ("47%") in its child
// "value", hidden for a game that is not open and, unless "hide" is 0, for a completed one.
// NextEpisodeWidget ("NextEpisodeWidget") shows its child named by the property "base" while the
// current game is not completed and the one named by "next" once it is; the command "next" to the
// handler "next_episode", or the event "e_next_episode", starts the next game of the list (the
// main game's end screen "GameOver" after its last one; other packages go back). Main thread only.

#include <string>
#include <vector>

#include "core/Command.h"
#include "core/Event.h"
#include "ui/Widget.h"

class Game;
class Label;

class GameProgressWidget : public Widget {
public:
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;

    // done * (100 / total) in single precision, truncated; 0 for a total of 0 (or less).
    static int floatPercent(int done, int total);

private:
    Label* m_valueLabel = nullptr;  // not owned
    Game* m_game = nullptr;         // not owned; looked up at each appearance
    std::string m_gameName;
    bool m_hideCompleted = true;
    bool m_includeClosedButDiscovered = false;
};

class NextEpisodeWidget : public Widget, public CommandHandler, public EventListener {
public:
    static constexpr const char* kHandlerName = "next_episode";
    static constexpr const char* kEndLayout = "GameOver";

    ~NextEpisodeWidget() override;
    void willAppear() override;
    void didDisappear() override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    bool onEvent(Event* event) override;

    void swapChildren();
    void startNextEpisode();
};
