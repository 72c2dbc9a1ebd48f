#pragma once
// Pixel counts of the menus' screenshots, the clicks and steps of their input scripts and the main
// menu's page control.

#include <string>
#include <vector>

#include "support/Screenshot.h"

namespace zs::test {

// Screenshot's pixel counts in the free form the menus' tests call them.
inline int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) {
    return shot.countNear(x0, y0, x1, y1, color, tolerance);
}
inline bool anyNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance = 8) {
    return shot.anyNear(x0, y0, x1, y1, color, tolerance);
}

// A press at the frame and its release two frames later, as script lines.
inline std::string click(int frame, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    return std::to_string(frame) + " press" + at + std::to_string(frame + 2) + " release" + at;
}

// Steps a script along: every action some frames after the one before, frames counted from the
// end of the splash.
class ScriptSteps {
public:
    explicit ScriptSteps(int start) : m_frame(start) {}
    ScriptSteps& click(int x, int y, int wait = 90) {
        m_text += zs::test::click(m_frame, x, y);
        m_frame += wait;
        return *this;
    }
    ScriptSteps& type(const std::string& keys, int wait = 60) {
        for (char c : keys) {
            m_text += std::to_string(m_frame) + " key " + c + "\n" + std::to_string(m_frame + 1) + " keyup " + c + "\n";
            m_frame += 4;
        }
        m_frame += wait;
        return *this;
    }
    ScriptSteps& enter(int wait = 90) {
        m_text += std::to_string(m_frame) + " key 13\n" + std::to_string(m_frame + 1) + " keyup 13\n";
        m_frame += wait;
        return *this;
    }
    // The Escape key: the back key of the screen in front.
    ScriptSteps& escape(int wait = 90) {
        m_text += std::to_string(m_frame) + " key 27\n" + std::to_string(m_frame + 1) + " keyup 27\n";
        m_frame += wait;
        return *this;
    }
    ScriptSteps& wait(int frames) {
        m_frame += frames;
        return *this;
    }
    // A screenshot option for the current frame.
    ScriptSteps& shot(std::vector<std::string>& options, const std::string& file, int wait = 20) {
        options.push_back("--test-screenshot");
        options.push_back(std::to_string(m_frame) + ":" + file);
        m_frame += wait;
        return *this;
    }
    int frame() const { return m_frame; }
    const std::string& text() const { return m_text; }

private:
    int m_frame;
    std::string m_text;
};

// The main menu's page control, centred at x: a 48-wide button, a dot of 18 per planet, the next
// button, 12 apart.
inline constexpr int kMainMenuPlanets = 6;
inline int pageControlLeft(int centre) { return centre - (48 + 12 + kMainMenuPlanets * 30 + 48) / 2; }
// The left edge of a dot (with 2 to spare), and the centre of the next button.
inline int dotLeft(int centre, int dot) { return pageControlLeft(centre) + 58 + dot * 30; }
inline int nextButtonX(int centre) { return pageControlLeft(centre) + 60 + kMainMenuPlanets * 30 + 24; }

}  // namespace zs::test
