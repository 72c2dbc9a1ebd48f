#pragma once
// The falling-blocks game's tutorial, as far as the game needs it until its steps are built: a
// table of named steps that is empty, so that no step ever starts and every step counts as shown.

#include <map>
#include <memory>
#include <string>

#include "minigames/fallingblocks/TutFrameRender.h"

class VuvurIzedTut {
public:
    VuvurIzedTut() = default;
    virtual ~VuvurIzedTut() = default;

    virtual void clear() {
        m_shown.clear();
        active = false;
    }
    // Starts nothing: the table holds no step yet.
    void start(const std::string& /*step*/) {}
    // A new game: nothing running, no step shown.
    void reset() {
        active = false;
        m_shown.clear();
    }
    bool isRunning() const { return active; }
    // A step not in the table counts as shown (there is nothing to show), so the game never waits
    // for it.
    bool isShown(const std::string& step) const {
        auto it = m_shown.find(step);
        return it == m_shown.end() || it->second;
    }
    virtual void draw() {}
    // A tap in the game's local space; true when the tutorial took it (never while no step runs).
    virtual bool click(int /*x*/, int /*y*/) { return false; }

    std::string currentStep;
    int frameIndex = 0;
    bool active = false;

private:
    std::map<std::string, bool> m_shown;  // by step name
};
