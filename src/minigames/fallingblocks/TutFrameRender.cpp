/*
 * Draws a tutorial hint: a stretched frame with centred text and an arrow whose tip side meets the
 * target's centre. The constructor takes the pictures from the image manager and the destructor
 * gives them back by name. draw measures the text, lets bubbleRect place the bubble and drawFrame
 * fill it, then puts the arrow and the text on top.
 */
#include "minigames/fallingblocks/TutFrameRender.h"

#include <algorithm>

#include "core/Installed.h"
#include "kit/ofGraphics.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScalingFont.h"
#include "render/ScalingImage.h"

namespace {

// A missing picture counts as 0 wide and high, so the layout sums need no null checks.
float widthOf(ScalingImage* image) { return image ? image->getWidth() : 0.0f; }
float heightOf(ScalingImage* image) { return image ? image->getHeight() : 0.0f; }

}  // namespace

TutFrameRender::TutFrameRender()
    : arrowNames{"tutorial/dialog_help_arrow_left.png", "tutorial/dialog_help_arrow_right.png",
                 "tutorial/dialog_help_arrow_up.png", "tutorial/dialog_help_arrow_down.png"} {
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return;
    for (std::size_t i = 0; i < arrows.size(); ++i)
        arrows[i] = arrowNames[i].empty() ? nullptr : images->getImage(arrowNames[i]);
    frame = images->getImage(kFrameName);
}

TutFrameRender::~TutFrameRender() {
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return;
    // Released by name, so arrowNames must still hold the names the pictures were loaded under.
    for (std::size_t i = 0; i < arrows.size(); ++i)
        if (arrows[i]) images->releaseImage(arrowNames[i]);
    if (frame) images->releaseImage(kFrameName);
}

// Example: text 80 x 20 grows to 100 x 25; a 60 x 60 frame makes that 120 x 60. For kLeft with a
// 30 x 20 arrow, p = (200, 100) and s = 0.5, x is 200 + 30 - 17.4 = 212.6 and y is 100 - 30 - 10 =
// 60. The factors 0.145 and 0.855 add up to 1, so on each side the bubble overlaps the arrow's box
// by 14.5 percent of its own extent.
ofRectangle TutFrameRender::bubbleRect(const ofPoint& p, float tw, float th, int direction, float s) const {
    float w = tw * 1.25f, h = th * 1.25f;
    if (frame) {
        const float fw = widthOf(frame), fh = heightOf(frame);
        w = std::max(w + fw / 3, fw);
        h = std::max(h + fh / 3, fh);
    }
    // The range test comes before the index, so an unknown direction gives no arrow instead of
    // reading outside the array.
    ScalingImage* arrow = direction >= 0 && direction < 4 ? arrows[static_cast<std::size_t>(direction)] : nullptr;
    const float aw = widthOf(arrow), ah = heightOf(arrow);
    switch (direction) {
        case kLeft: return {p.x + aw - 0.145f * w, p.y - s * h - ah / 2, w, h};
        case kRight: return {p.x - aw - 0.855f * w, p.y - s * h - ah / 2, w, h};
        case kUp: return {p.x - s * w - aw / 2, p.y + ah - 0.145f * h, w, h};
        case kDown: return {p.x - s * w - aw / 2, p.y - ah - 0.855f * h, w, h};
        default: return {p.x, p.y, w, h};
    }
}

void TutFrameRender::draw(const std::string& text, const ofRectangle& target, int direction, float s) {
    ++clock;
    const ofPoint p(target.x + target.width / 2, target.y + target.height / 2);
    ScalingFont* font = fonts ? fonts->getFont("font") : nullptr;
    float tw = 0, th = 0;
    if (font) {
        const ofRectangle box = font->getStringBoundingBox(text, 0, 0);
        tw = box.width;
        th = box.height;
    }
    ofEnableAlphaBlending();
    ofSetColor(255, 255, 255);
    const ofRectangle bubble = bubbleRect(p, tw, th, direction, s);
    drawFrame(bubble, ofPoint(0, 0, -1), frame);

    ScalingImage* arrow = direction >= 0 && direction < 4 ? arrows[static_cast<std::size_t>(direction)] : nullptr;
    if (arrow) {
        const float aw = widthOf(arrow), ah = heightOf(arrow);
        switch (direction) {
            case kLeft: arrow->draw(p.x, p.y - ah / 2); break;
            case kRight: arrow->draw(p.x - aw, p.y - ah / 2); break;
            case kUp: arrow->draw(p.x - aw / 2, p.y); break;
            // Only kDown gets here, since arrow is null for directions outside 0 to 3.
            default: arrow->draw(p.x - aw / 2, p.y - ah); break;
        }
    }
    if (font) {
        ofSetColor(105, 50, 1);
        font->drawString(text, bubble.x + (bubble.width - tw) / 2, bubble.y + (bubble.height - th) / 2);
        ofSetColor(255, 255, 255);
    }
}

void TutFrameRender::drawFrame(const ofRectangle& rect, const ofPoint& corner, ScalingImage* picture) {
    if (!picture) return;
    const float pw = picture->getWidth(), ph = picture->getHeight();
    if (pw <= 0 || ph <= 0) return;
    const float cx = corner.z < 0 ? pw / 3 : corner.x;
    const float cy = corner.z < 0 ? ph / 3 : corner.y;
    // Corners keep their size and the middle takes the rest: a 90 x 60 picture in thirds has
    // corners of 30 x 20, so a 200 x 100 rectangle leaves a middle of 140 x 60. In a rectangle
    // narrower than two corners the middle is 0 and the corners run past its edge.
    const float midW = std::max(rect.width - 2 * cx, 0.0f), midH = std::max(rect.height - 2 * cy, 0.0f);
    const float srcMidW = std::max(pw - 2 * cx, 0.0f), srcMidH = std::max(ph - 2 * cy, 0.0f);
    const float xs[3] = {rect.x, rect.x + cx, rect.x + cx + midW};
    const float ys[3] = {rect.y, rect.y + cy, rect.y + cy + midH};
    const float ws[3] = {cx, midW, cx};
    const float hs[3] = {cy, midH, cy};
    const float sxs[3] = {0, cx, pw - cx};
    const float sys[3] = {0, cy, ph - cy};
    const float sws[3] = {cx, srcMidW, cx};
    const float shs[3] = {cy, srcMidH, cy};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (ws[col] <= 0 || hs[row] <= 0) continue;
            picture->drawSubsection(xs[col], ys[row], ws[col], hs[row], sxs[col], sys[row], sws[col], shs[row]);
        }
}
