#pragma once
// The match-three mini-game as a layout places it ("Zozeride"): the board widget made current
// under the game record "zozeride" when it appears, started afresh at its first update (nothing is
// drawn before that), saved when it goes. Layout attributes "grid_width", "grid_height" and
// "cell_size" (each taken only when above 0). While it shows, the layout's HUD buttons reach it
// as commands to the handler "zozeride" whose name is the button's ("hint", "help", "back", "log").
// The layout's own way back (its "back" button, which the back key presses) sends "leave" with the
// name of the tool bar's button back to the board: from the help or log page that button is
// pressed, from the board the screen is left (the application's "back").
// Main thread only.

#include "core/Command.h"
#include "minigames/directmatch/LayoutMatchDirect.h"

class Zozeride : public zs_directmatch::LayoutMatchDirect {
public:
    static constexpr const char* kGameName = "zozeride";

    Zozeride() = default;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    void didDisappear() override;
    void drawSelf() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    void update(double dtMs) override;

    bool restartPending = false;

private:
    void leave(const std::string& boardButton);

    // Our widget tree hands a release only to the widget that took its press, so the layout's
    // buttons send their name here instead of reaching the board's HUD path.
    class HudCommands : public CommandHandler {
    public:
        explicit HudCommands(Zozeride& owner) : m_owner(owner) {}
        bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    private:
        Zozeride& m_owner;
    };
    HudCommands m_hudCommands{*this};
};
