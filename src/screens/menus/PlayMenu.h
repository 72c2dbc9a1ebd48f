#pragma once
// The portrait play menu ("PlayMenu"): the episode widgets of its "content_widget" (each named
// "widget_" + the name of the episode button it holds) slide into their places when the menu
// appears, from around the episode named by the oldest "PLAY_MENU" board message, and slide out
// around a clicked episode, which moves to the container's origin. The buttons' own commands
// "play_episode" and "main_game" come here and go on to the application. Main thread only.

#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "ui/KButton.h"
#include "ui/Layout.h"

class PlayMenu : public Layout, public KButtonDelegate {
public:
    static constexpr const char* kMessageQueue = "PLAY_MENU";
    static constexpr const char* kContentName = "content_widget";
    static constexpr const char* kWidgetPrefix = "widget_";

    PlayMenu() = default;

    void willAppear() override;
    // Running slides stop where they stand.
    void didDisappear() override;
    void update(double dtMs) override;
    // "main_game" (layout, animation) and "play_episode" (game, ...); true for both.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void buttonClicked(KButton* button) override;

    const EffectorGroup& animations() const { return m_animations; }

private:
    // The design height the slides start beyond; never below 1.
    static float screenHeight();
    void slideTo(Widget* widget, const ofPoint& start, const ofPoint& end, float delaySeconds, const char* modifier);

    EffectorGroup m_animations;  // the slides; entries owned
};
