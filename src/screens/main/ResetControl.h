#pragma once
// Two ways to start an episode over.
//
// ResetControl ("ResetControl") is an invisible controller: the commands "toggle", "show" and
// "hide" sent to its handler name announce the change with its "show" or "hide" event (sender,
// the texts ["play"]), on which the layout's effects move the reset buttons; the effects report
// their run with "eff_start" / "eff_finished", and no change is made meanwhile. At each appearance
// every widget named "reset" under a direct child of its container takes the start state.
// "unlock" goes on to the game flow.
//
// DragResetWidget ("DragResetWidget") is a slide-to-reset control: the player drags its handle
// ("drag") sideways onto its target ("target"); released with the centres closer than the
// threshold, a box asks "MESSAGEBOX_RESET_CONFIRM" and yes resets and plays the game "reset";
// otherwise the handle glides home. The "alpha" child shows as the handle leaves it. Main thread
// only.

#include <string>
#include <vector>

#include "core/Command.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/Widget.h"

class ResetControl : public Widget, public CommandHandler, public EventListener {
public:
    ResetControl() = default;
    ~ResetControl() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    // Takes the widget under control: its visibility becomes the shown state.
    virtual void addControlled(Widget* widget);
    // "toggle", "show", "hide" answer true; "eff_start", "eff_finished", "unlock" and others false.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    bool onEvent(Event* /*event*/) override { return false; }

    void show();
    void hide();
    bool isShown() const { return m_shown; }
    int getEffectCount() const { return m_effectCount; }
    const std::vector<Widget*>& getControlled() const { return m_controlled; }

private:
    void collectControlled();
    void announce(const std::string& eventName);

    std::string m_handlerName;
    std::string m_containerName;
    bool m_showStartup = false;
    std::string m_showEvent;
    std::string m_hideEvent;
    bool m_shown = false;
    int m_effectCount = 0;
    std::vector<Widget*> m_controlled;  // not owned: widgets of the same layout
};

class DragResetWidget : public Widget, public DialogDelegate {
public:
    enum DragState : int { kIdle = 0, kDragging = 1, kReturning = 2, kConfirming = 3 };
    // Units per second at which the handle closes its distance home.
    static constexpr double kReturnRate = 10.0;
    // A threshold at most this is a share of the target's width: 0.3 of it.
    static constexpr float kRelativeThresholdLimit = 1.0f;
    static constexpr double kTargetShare = 0.3;

    DragResetWidget() = default;
    ~DragResetWidget() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    // Yes (the left button) resets and plays; any other answer lets the handle glide home.
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    int getDragState() const { return m_dragState; }
    float getThreshold() const { return m_threshold; }
    const ofPoint& getHome() const { return m_home; }
    Widget* getHandle() const { return m_handle; }

private:
    // |x centre of a - x centre of b|
    static float centreDistance(const Widget* a, const Widget* b);

    Widget* m_handle = nullptr;      // not owned: direct children, found at loading
    Widget* m_target = nullptr;      // not owned
    Widget* m_fadeWidget = nullptr;  // not owned
    std::string m_resetGame;
    float m_threshold = 0.0f;
    ofPoint m_home;
    ofPoint m_grabOffset;
    int m_dragState = kIdle;
};
