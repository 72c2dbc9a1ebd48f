#pragma once
// An invisible widget of a menu layout ("ResetBtnAnim") that slides other widgets of the layout,
// its victims (the episodes' reset buttons), between their places and places shifted by an offset,
// showing or hiding them, on the commands "toggle", "show" and "hide" sent to its handler name. A
// victim moves only while its episode is unlocked, so a locked episode never shows its button.
// Each appearance puts the victims back to the "showStartup" state without animation. Main thread
// only.

#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "core/Command.h"
#include "ui/Widget.h"

class ResetBtnAnimator : public Widget, public CommandHandler {
public:
    struct Victim {
        ofPoint shownPosition;
        ofPoint hiddenPosition;
        ofPoint offset;           // "offset_x", "offset_y"
        float duration = 1.0f;    // seconds
        float showDelay = 1.0f;   // seconds
        float hideDelay = 1.0f;   // seconds; the show delay when absent
        std::string name;         // the widget, searched in the whole layout
        std::string episode;      // the game whose unlock lets it move
        Widget* widget = nullptr;  // not owned; null when the layout has none of that name
    };

    ResetBtnAnimator() = default;
    ~ResetBtnAnimator() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    // "toggle", "show", "hide": answered true, acted on only while no slide runs.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    void hide();
    bool isShown() const { return m_shown; }
    bool isAnimating() const { return !m_animation.isFinished(); }
    const std::vector<Victim>& getVictims() const { return m_victims; }
    const std::string& getHandlerName() const { return m_handlerName; }

private:
    void animate();
    void animateVictim(const Victim& victim);

    EffectorGroup m_animation;
    std::string m_handlerName;
    bool m_shown = false;
    bool m_showAtStart = false;
    bool m_positionsCaptured = false;
    std::vector<Victim> m_victims;
};
