#pragma once
// The match-three game's tutorial: six short texts, each shown once per game in the layout's
// panel when the player first meets its moment ("startup", "match", "nomatch", "new_element",
// "chain", "rockz"). Due steps queue; the tutorial asks the layout over the event bus to hide its
// tool bar, fills the Label "tutorial" of the current layout, asks for the panel, and once the
// panel is hidden again and nothing waits asks for the tool bar back. The layout answers each
// request with its report when its animation ends. Steps exist from reset on; before that every
// trigger is ignored. Main thread only.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/Event.h"

class Label;
class WidgetHost;

namespace zs_directmatch {

struct TutorialStep {
    bool shown = false;
    bool autoHide = false;  // the layout hides it after its own display time
    std::string text;
};

class Tutorial : public EventListener {
public:
    // Requests to the layout, and its reports.
    static constexpr const char* kHideToolBar = "e_bj_hide_tool_bar";
    static constexpr const char* kShowToolBar = "e_bj_show_tool_bar";
    static constexpr const char* kShowTutorial = "e_bj_show_tutorial";
    static constexpr const char* kAutoHideTutorial = "e_bj_auto_hide_tutorial";
    static constexpr const char* kHideTutorial = "e_bj_hide_tutorial";
    static constexpr const char* kHudHidden = "e_bj_hud_hidden";
    static constexpr const char* kHudShowed = "e_bj_hud_showed";
    static constexpr const char* kTutorialShowed = "e_bj_tutorial_showed";
    static constexpr const char* kTutorialHidden = "e_bj_tutorial_hidden";
    static constexpr int kShown = 0, kHidden = 1, kMoving = 2;

    Tutorial() = default;
    ~Tutorial() override;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // The keys of every step, in byte order: the save keeps one mark per key.
    static const std::vector<std::string>& stepKeys();

    // Every step not shown, the bus joined, the panel hidden and the tool bar shown; the label
    // taken from the host's current layout (none without a host).
    void reset(WidgetHost* host = nullptr);
    // Leaves the bus, drops the queue and the steps.
    void clear();
    void trigger(const std::string& key);
    // Hides the panel when it shows (or brings) that step and the tutorial holds the board.
    void hideStep(const std::string& key);
    bool isBlocking() const;
    std::string activeStep() const;
    bool isSlowMotion() const;
    bool onEvent(Event* event) override;

    bool wasShown(const std::string& key) const;
    // For the save; a key without a step is ignored.
    void setShown(const std::string& key, bool shown);

    std::map<std::string, TutorialStep> steps;
    std::deque<std::string> queue;
    std::string currentStep;
    int panelState = kHidden;
    int toolBarState = kShown;
    Label* label = nullptr;  // not owned
    std::vector<std::string> triggered;  // every key the board told it since the last reset

private:
    bool isAutoHide(const std::string& key) const;
    void hideToolBar();
    void showToolBar();
    void showNext();
    void send(const char* name);
    bool m_listening = false;
};

}  // namespace zs_directmatch
