#pragma once
// The reaction screen ("Reaction"): the two combined elements fly from where they were dropped
// to the meeting point along random curves, trailed by particles, while the light counter counts
// the spent light down; on arrival they vanish, the results appear (spreading sideways when
// there are several) with a burst of particles and the sound "flash". When everything has played,
// or on a click, the back key or the command "skip", the reaction's outcome is passed on, once,
// to the result screen "ReactionResult". BaseLayoutReaction holds the timeline; LayoutReaction
// ("LayoutReaction") makes the icons. Main thread only.
//
// The play comes from the game flow's ReactionResults (the request left it there); the outcome
// goes back there for the result screen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "GameFlow/ReactionRules.h"
#include "GameFlow/ReactionResults.h"
#include "core/CriticalSection.h"
#include "ui/Layout.h"

class Label;

// The light counter of the reaction screen: shows power + cost at the start and runs down to
// the power in the last third of the flight, in elements' worth of light.
class PowerCounter {
public:
    // Nothing without a label (not owned).
    void start(Label* label, int cost, double flightTimeMs);
    void show(Label* label, int value);
    // clockMs: time since the screen appeared.
    void update(double clockMs);
    void forgetLabel() { m_label = nullptr; }
    Label* label() const { return m_label; }
    int lastShown() const { return m_lastShown; }

private:
    Label* m_label = nullptr;  // not owned
    std::string m_format;
    int m_cost = 0;
    double m_flightTime = 0;
    int m_lastShown = 255;
    int m_startValue = 0;
};

class BaseLayoutReaction : public Layout {
public:
    static constexpr const char* kResultLayout = "ReactionResult";
    static constexpr const char* kGroupsLayout = "Groups";

    BaseLayoutReaction();
    ~BaseLayoutReaction() override;

    void willAppear() override;
    // The created widgets and the effectors go; the counter forgets its label.
    void didDisappear() override;
    // A click anywhere skips to the result; children get no release.
    bool mouseReleased(const ofPoint& point) override;
    void onAppPause() override;
    void takeResumeTarget(std::string& out) override;
    void onBackPressed() override;
    void update(double dtMs) override;
    // "skip" hands over, "initialize" goes to the groups screen; every command answers false.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    virtual void setupPowerLabel();
    virtual void setupElements() = 0;
    virtual void setupAnimation();
    virtual void setupPentagram();
    virtual const std::string& getGameName() const { return m_gameName; }
    virtual double getFlightTime() const { return m_flightTime; }
    // Deleted by the screen in didDisappear (it leaves its parent then).
    virtual void trackWidget(Widget* widget);
    virtual void addNamedEffector(const std::string& name, Effector* effector, bool owned);
    virtual void addEffector(Effector* effector, bool owned);
    virtual const std::vector<ReactionResultEntry>& getResults() const { return m_results; }

    // Posts the outcome for the result screen and switches there, at most once per show.
    void finishReaction();

    bool isFinished() const { return m_finished; }
    double reactionClock() const { return m_reactionClock; }
    int cost() const { return m_cost; }
    EffectorGroup& effects() { return m_effects; }
    const PowerCounter& powerCounter() const { return m_counter; }
    std::size_t createdWidgetCount() const { return m_createdWidgets.size(); }

    // Light flight time: 1000 ms with a full pentagram, 3000 ms with an empty one of maximum 100.
    static double flightTimeFor(unsigned maxPower, unsigned power);
    // The meeting point: the frame origin of "center", or (0, 0).
    ofPoint meetingPoint();

protected:
    // The play of this show (empty before the first, or when none waited).
    const ReactionPlay& play() const { return m_play; }

private:
    double m_reactionClock = 0;
    double m_flightTime = 0;
    std::vector<ReactionResultEntry> m_results;
    std::vector<std::unique_ptr<Widget>> m_createdWidgets;
    std::uint8_t m_cost = 0;
    EffectorGroup m_effects;
    ReactionPlay m_play;
    CriticalSection m_finishLock;
    bool m_finished = false;
    std::string m_gameName;
    PowerCounter m_counter;
    std::string m_pentagramImage;  // the picture shown, held until the next show
};
