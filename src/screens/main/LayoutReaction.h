#pragma once
// The reaction screen of the game ("LayoutReaction"): the icons of the two combined elements,
// named "0" and "1", fly from their drop rectangles to the meeting point; the result icons, all
// named "3", wait hidden there until the flight is over. Main thread only.

#include <string>

#include "game/Game.h"
#include "screens/main/BaseLayoutReaction.h"

class LayoutReaction : public BaseLayoutReaction {
public:
    // Random points of the flight lie within "elements" less the largest element picture; a
    // size of 0 or less draws them in a range of 1.
    void setupElements() override;

    // "x,y,w,h" (also ";" between); false for fewer than four numbers.
    static bool parseRect(const std::string& text, ofRectangle& out);
};
