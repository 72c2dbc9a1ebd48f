#pragma once
// An invisible widget of a layout ("AnimController") that owns one action tree and plays it: when
// it appears (autoPlay), on the commands "play", "stop" and "pause" sent to its handler name, and
// on the events it listens to. Main thread only.
//
// Events: a KEvent or another document event gives the command in its member "cmd" and forces a
// restart when "force" is true; a string-list event gives the command as its first entry (when
// not empty) and the rest as parameters; any other event plays.

#include <memory>
#include <string>
#include <vector>

#include "anim/EffectorWidget.h"
#include "core/Command.h"
#include "core/Event.h"
#include "ui/AnimationPlayback.h"
#include "ui/Widget.h"

class AnimationController : public Widget, public CommandHandler, public EventListener, public AnimationPlayback {
public:
    enum State { kStopped = 0, kPlaying = 1, kPaused = 2 };

    AnimationController() = default;
    explicit AnimationController(const std::string& name) : Widget(name) {}
    // Leaves the command registry and the event bus (their bases see to it) and deletes the action.
    ~AnimationController() override;

    // Restarts the action when forced or stopped, else resumes it; nothing more while "start_if"
    // is false.
    void play(bool force) override;
    // Resets the action and stops.
    void stop() override;
    void pause() { m_state = kPaused; }

    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    // Never consumes the event.
    bool onEvent(Event* event) override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    void didDisappear() override;
    // Advances the action only; the controller's own children are not updated.
    void update(double dtMs) override;

    // action: taken over; its targets are resolved when the controller next appears.
    void setAction(std::unique_ptr<EffectorWidget> action) { m_action = std::move(action); }
    EffectorWidget* getAction() const { return m_action.get(); }
    int getState() const { return m_state; }
    const std::string& getHandlerName() const { return m_handlerName; }
    void setHandlerName(const std::string& name) { m_handlerName = name; }
    bool isAutoPlay() const { return m_autoPlay; }
    void setAutoPlay(bool autoPlay) { m_autoPlay = autoPlay; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const std::vector<std::string>& getEventNames() const { return m_eventNames; }

    // Whether the action is reset and the state stopped once the controller has disappeared;
    // cleared by code whose animation must survive its disappearing.
    bool stopOnDisappear = true;

private:
    bool runCommand(const std::string& name, bool force);

    std::string m_handlerName;
    std::unique_ptr<EffectorWidget> m_action;
    bool m_autoPlay = true;
    int m_state = kStopped;
    std::vector<std::string> m_eventNames;
    bool m_enabled = true;
    std::string m_startCondition;
};
