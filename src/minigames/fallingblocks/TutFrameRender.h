#pragma once
// The falling-blocks tutorial's help frame: an arrow picture pointing at a rectangle and a text
// bubble (a nine-slice frame) against it, the text in the font "font" of the fonts its owner hands
// it. The pictures are held
// through the image manager from construction to destruction. Main thread only.

#include <array>
#include <string>

#include "kit/ofTypes.h"

class FontManager;
class ScalingImage;

class TutFrameRender {
public:
    enum Direction { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
    static constexpr const char* kFrameName = "tutorial/dialog_help_small.png";

    // Loads the four arrows and the frame; a picture that does not load stays null and its part
    // is left out.
    TutFrameRender();
    virtual ~TutFrameRender();
    TutFrameRender(const TutFrameRender&) = delete;
    TutFrameRender& operator=(const TutFrameRender&) = delete;

    // The arrow of the direction centred on the target's centre and the bubble against it, placed
    // along the arrow's edge at the fraction s of the bubble's extent. Another direction draws the
    // bubble at the centre, without an arrow.
    void draw(const std::string& text, const ofRectangle& target, int direction, float s);
    // Nine slices of the picture over the rectangle; corner.z below 0 takes a third of the picture
    // for each corner, else corner.x by corner.y. Nothing without a picture.
    static void drawFrame(const ofRectangle& rect, const ofPoint& corner, ScalingImage* picture);
    // The bubble's rectangle for a text of tw x th beside the arrow of aw x ah (what draw uses).
    ofRectangle bubbleRect(const ofPoint& centre, float tw, float th, int direction, float s) const;

    std::array<std::string, 4> arrowNames;
    std::array<ScalingImage*, 4> arrows{};  // not owned: held through the image manager; may be null
    ScalingImage* frame = nullptr;          // likewise
    FontManager* fonts = nullptr;           // not owned; null: the bubble has no text
    int clock = 0;                          // draws so far
};
