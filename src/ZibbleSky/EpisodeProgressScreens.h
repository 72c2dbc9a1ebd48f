#pragma once
// The progress screens of the special episodes, opened by an episode's data by layout name. Each
// reads the current game of the game flow every time it appears and sets the visibility, states,
// positions and small swings of named widgets of its layout file; what they look like is layout
// data. Every screen but the survivor one then shows "objectives" while the game is not
// completed and "complete" once it is. Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "core/Factory.h"
#include "ui/Layout.h"

class Game;

// A button "pos_NN" inside "progress" per decade "1900s" ... "1990s", "complete" when every
// visible element of that group is found (also when it has none).
class Layout20thProgress : public Layout {
public:
    void willAppear() override;
};

// The "arrow" turned from -22.5 to +22.5 degrees with the progress, swinging while under way.
class LayoutSkyVsFiendProgress : public Layout {
public:
    void willAppear() override;
    void update(double dtMs) override;
    const EffectorGroup& swings() const { return m_swings; }

private:
    EffectorGroup m_swings;
};

// Pairs "cross_NN_1"/"cross_NN_2": the first k pairs switched to their second picture.
class LayoutPrincessProgress : public Layout {
public:
    void willAppear() override;
    std::size_t pairCount() const { return m_pairs.size(); }

private:
    std::vector<std::pair<Widget*, Widget*>> m_pairs;  // not owned
};

// The "angel" and "demon" raised above "start_point" by the numbers of "number_1" and "number_2"
// times the step of "count_text".
class LayoutQADProgress : public Layout {
public:
    void willAppear() override;
    void update(double dtMs) override;
    const EffectorGroup& swings() const { return m_swings; }

private:
    EffectorGroup m_swings;
};

// Per receiver, "<receiver>_01" until all its presents are open, then "<receiver>_02".
class LayoutSantaProgress : public Layout {
public:
    void willAppear() override;
    void updateObjective(Game& game, const std::string& receiver, const std::vector<std::string>& presents);
};

// One marker "pos_NN" inside "progress" for how far the game has come, then one of three endings
// chosen by the game's last element.
class LayoutSurvivorProgress : public Layout {
public:
    void willAppear() override;
    std::size_t markerCount() const { return m_markers.size(); }

private:
    std::vector<Widget*> m_markers;  // not owned
};

// The leading signed decimal number of the text after white space; 0 without one.
int leadingInteger(const std::string& text);
// A "done/total" text read as its number: the three characters from the first "/" on are taken
// out first, so "3/10" reads 3 and "12/100" reads 120.
int numberBeforeSlash(const std::string& text);
// (n - 1) x done / total in unsigned arithmetic; 0 for a total or an n of 0.
unsigned progressIndex(unsigned n, unsigned done, unsigned total);
// The arrow's angle in degrees for the progress, in [0, 360); done 0 of total gives 337.5.
float skyVsFiendAngle(unsigned done, unsigned total);

// "Layout20thProgress", "LayoutSkyVsFiendProgress", "LayoutPrincessProgress", "LayoutQADProgress",
// "LayoutSantaProgress", "LayoutSurvivorProgress".
void registerEpisodeProgressScreens(Factory& registry);
