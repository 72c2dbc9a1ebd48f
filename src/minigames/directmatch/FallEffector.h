#pragma once
// The drop of one board element into its cell: from its start time on it falls straight down,
// speeding up, aims at the centre of its target cell on every update (the board may retarget it
// while it runs), snaps to the cell's y when it gets there and ends with a squash and a click.
// Main thread only.

#include "render/GraphicEffectors.h"

class WidgetHost;

namespace zs_directmatch {

class LayoutMatchDirect;
class RenderedMatch2Element;

// The board's landing click: no two clicks closer than interval seconds of the system clock.
struct ClickThrottle {
    // Seconds of the system's millisecond clock; double, as a float of seconds since boot would
    // blur a tenth of a second after a few days.
    double lastClickTime = 0;
    double clickInterval = 0.1;
};

class FallEffector : public graphic::Effector {
public:
    // Acceleration in design units per update per second of fall, as measured at 60 updates a
    // second; each update's move is scaled by its step times 60, so the fall takes the same time at
    // any frame rate.
    static constexpr float kAcceleration = 50;
    static constexpr float kReferenceRate = 60;

    // The end time is set to the start time and the range loops, whatever is passed: the effector
    // waits until its clock reaches start (the fall's delay) and then applies until it lands.
    // board and element are not owned.
    FallEffector(float start, float end, bool loop, LayoutMatchDirect* board, int column, int row,
                 RenderedMatch2Element* element);

    void update(float dt) override;
    void apply() override;
    void end() override;
    FallEffector* clone() const;

    int column, row;      // the target cell
    float velocity = 0;   // design units per update at the reference rate
    float acceleration = kAcceleration;
    float lastStep = 0;   // seconds of the latest update

private:
    LayoutMatchDirect* m_board;       // not owned
    RenderedMatch2Element* m_element;  // not owned; the sprite it is bound to
};

// 13 units down and squashed on [0, 0.0625], back on [0.0625, 0.125].
void landingSquash(RenderedMatch2Element* sprite);
// "element_click" unless the last click was less than the interval ago; now in seconds.
void playLandingClick(WidgetHost* host, ClickThrottle& clicks, double now);
// The system's millisecond clock in seconds.
double clickClockNow();

}  // namespace zs_directmatch
