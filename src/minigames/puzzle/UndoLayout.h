#pragma once
// The undo played backwards ("UndoLayout"): the undone reaction's results spiral into the centre
// of the widget "field" with particle trails (2.5 s), then the elements given back appear in a row
// (1 s), and the reaction-result screen follows with the same reaction marked as an undo. It
// reads the description PuzzleGame::undo posted to the queue "REACTION_ELEMENTS". Layout children
// used, each optional: "status_bar" (a pane controller, on the game type's page), "field" (the
// parent of the flying icons; else the layout), "reaction" (its children pulse). The layout
// property "particleSystemName" names the trails' particle file. Main thread only.

#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "kit/ofTypes.h"
#include "ui/Layout.h"

class UndoLayout : public Layout {
public:
    static constexpr double kFadeInMs = 500;
    static constexpr double kFlightMs = 2500;
    static constexpr double kRowMs = 1000;
    static constexpr double kPulseMs = 2000;
    static constexpr double kReactionFadeMs = 1000.0 / 3.0;
    static constexpr int kIconZ = 200;
    static constexpr int kTrailZ = 199;
    static constexpr float kRowGap = 4;
    static constexpr float kSpiralRadius = 256;
    static constexpr int kSpiralPoints = 32;  // then the target itself
    static constexpr float kSpiralTurn = 380;  // degrees turned while closing in

    UndoLayout();
    ~UndoLayout() override;

    // Starts the first stage.
    void willAppear() override;
    // The layout's dialog queue and widgets, then the animation.
    void update(double dtMs) override;
    // "stage_2" (the row of elements given back) and "end" (on to the reaction result).
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    // An ElementWidget "ele_<index>" showing the element, owned by parent, at z kIconZ.
    virtual Widget* createElementWidget(Widget* parent, int index, const std::string& element);

    // The spiral of one of count flights that starts at startAngle degrees and ends at target.
    static std::vector<ofPoint> spiralPoints(const ofPoint& target, int index, int count, float startAngle);
    const ofPoint& getCentre() const { return m_centre; }
    const std::string& getMessage() const { return m_message; }
    const std::vector<Widget*>& getCreatedWidgets() const { return m_createdWidgets; }
    EffectorGroup& getEffects() { return m_effects; }

private:
    void clear();
    void deleteCreatedWidgets();
    void addFlight(Widget* widget, const ofPoint& target, int index, int count, float startAngle);
    void startReactionPulse();
    void showResults();
    void end();

    EffectorGroup m_effects;
    std::vector<Widget*> m_createdWidgets;  // owned by their parents; deleted through them
    std::string m_message;
    ofPoint m_centre{0, 0, 0};
    Widget* m_field = nullptr;  // not owned: "field" or the layout itself
};
