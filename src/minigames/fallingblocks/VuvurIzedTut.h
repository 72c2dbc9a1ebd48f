#pragma once
// The falling-blocks game's tutorial: named steps of help frames (a short text in a bubble whose
// arrow points at a place of the game), one step running at a time, each tap moving to its next
// frame; the steps already shown are remembered (the save keeps them). The game uses one step,
// "startup", whose three frames point at the anchors "MT_TUT_01" to "MT_TUT_03" of its layout.
// Frames are in the game widget's own space. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "minigames/fallingblocks/TutFrameRender.h"

// One help frame.
struct TutFrame {
    static constexpr int kHitInsideOnly = 1;  // flags bit 0: a tap counts only inside hitRect

    int flags = 0;
    float box[4] = {0, 0, 0, 0};  // x, y, width, height as the renderer draws it
    std::string text;
    int kind = 0;                   // the arrow: 0 left, 1 right, 2 up, 3 down
    double hitRect[4] = {0, 0, 0, 0};  // x, y, width, height
    float placement = 0;            // where the arrow meets the bubble, a fraction of its edge
};

struct TutStep {
    std::vector<TutFrame> frames;  // shown in order
    std::string name;
    bool shown = false;  // ran to its end once
};

class VuvurIzedTut {
public:
    static constexpr const char* kStartup = "startup";
    static constexpr float kAnchorSize = 30;

    VuvurIzedTut() = default;
    virtual ~VuvurIzedTut();
    VuvurIzedTut(const VuvurIzedTut&) = delete;
    VuvurIzedTut& operator=(const VuvurIzedTut&) = delete;

    // Every step and the renderer deleted: the table is empty and nothing runs.
    virtual void clear();
    // Builds "startup" from the anchors' JSON, {"MT_TUT_01": {"x": 10, "y": 20}, ...}: a member
    // that is missing, or not a number, reads 0. Text that does not parse leaves every frame at
    // (0, 0), with one logged line.
    virtual void setup(const std::string& json);
    // The same step at fixed places of the screen scaler's design size.
    virtual void setupDefault();
    // The running step's current frame through the renderer; nothing while no step runs.
    virtual void draw();

    // No step running, none shown (a new game).
    void reset();
    // Runs the named step from its first frame; nothing for an unknown step, one already shown,
    // or while a step runs.
    void start(const std::string& step);
    // A tap in the game's space: false while no step runs, or outside a hit-inside-only frame;
    // otherwise the next frame and true.
    bool click(int x, int y);
    // The next frame; after the last the step counts as shown and stops.
    void next();
    // The shown steps' names in name order, the separator between two.
    std::string shownStepsText(const std::string& separator) const;
    void markShown(const std::string& step);

    bool isRunning() const { return active; }
    // A step not in the table counts as shown (there is nothing to show), so the game never waits
    // for it.
    bool isShown(const std::string& step) const;
    const TutStep* findStep(const std::string& name) const;
    // The running step's current frame; null while none runs.
    const TutFrame* currentFrame() const;

    std::map<std::string, std::unique_ptr<TutStep>> steps;  // by name
    std::string currentStep;
    int frameIndex = 0;
    bool active = false;
    std::unique_ptr<TutFrameRender> renderer;  // made by setup and setupDefault

private:
    // The startup step's three frames at the points, the renderer made.
    void buildStartup(const std::vector<std::pair<float, float>>& points);
};
