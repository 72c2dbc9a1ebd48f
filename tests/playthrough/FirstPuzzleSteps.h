#pragma once
// The first puzzle (the storm from five Air, two Earth, two Fire and two Water) solved by a
// player's input from the moment its screen shows, in each form: a wrong reaction (Water and Fire
// make Steam) undone on the way, then Water and Water (Sea), Air and Air (Pressure), Air and
// Pressure (Wind, in a group of its own) and Sea and Wind: the storm, the win box and its Continue.
// Frames as PlayRun takes them; each step leaves the screen's animations their time at 60 frames a
// second.

#include "PlayThroughSupport.h"
#include "screens/main/PortraitGeometry.h"

namespace zs::test {

// The frames of the moments worth a screenshot, counted as the steps' frames.
struct FirstPuzzleMoments {
    int spiral;  // the undo's swirl
    int undone;  // the result screen with the undo's banner
    int last;    // before the last reaction
    int win;     // the win box
    int done;    // the win box's Continue pressed, the puzzle's screen back
};

// The wide form (game/puzzle of 1366x768): reactions by dragging a card of the left pane onto one
// of the right.
namespace wide_puzzle {

// The element cards of an open group, left to right 96 apart, rows 112 apart, in the left pane;
// the right pane's 640 further on.
constexpr int kFirstCardX = 115, kCardStep = 96, kFirstRowY = 200, kRowStep = 112;
inline int cardX(int index, bool left = true) { return kFirstCardX + kCardStep * (index % 6) + (left ? 0 : 640); }
inline int cardY(int index) { return kFirstRowY + kRowStep * (index / 6); }
constexpr int kGroupX = 363, kGroupY = 364;  // a pane's one group
constexpr int kUndoX = 275, kUndoY = 724, kGoalX = 1091, kContinueX = 683, kContinueY = 706, kMenuX = 138;

inline void openBoth(PlayRun& run, int frame) {
    run.click(frame, kGroupX, kGroupY);
    run.click(frame + 120, kGroupX + 640, kGroupY);
}
// The left pane's card dragged onto the right pane's.
inline void pair(PlayRun& run, int frame, int left, int right) {
    run.drag(frame, cardX(left), cardY(left), cardX(right, false), cardY(right));
}

// From the puzzle's screen shown at the frame from.
inline FirstPuzzleMoments solve(PlayRun& run, int from) {
    const int o = from - 450;
    // Eleven cards in name order: five Air, two Earth, two Fire, two Water.
    openBoth(run, o + 450);
    pair(run, o + 700, 9, 7);  // Water onto Fire: Steam, a wrong step
    run.click(o + 1200, kContinueX, kContinueY);
    run.click(o + 1350, kUndoX, kUndoY);  // taken back
    run.click(o + 1750, kContinueX, kContinueY);
    openBoth(run, o + 1900);
    pair(run, o + 2150, 9, 10);  // Water onto Water: Sea
    run.click(o + 2650, kContinueX, kContinueY);
    openBoth(run, o + 2800);
    pair(run, o + 3050, 0, 1);  // Air onto Air: Pressure
    run.click(o + 3550, kContinueX, kContinueY);
    openBoth(run, o + 3700);
    pair(run, o + 3950, 0, 7);  // Air onto Pressure: Wind, in a group of its own
    run.click(o + 4450, kContinueX, kContinueY);
    run.click(o + 4600, 315, 363);   // Elements on the left,
    run.click(o + 4720, 1051, 363);  // Weather on the right
    run.drag(o + 4850, cardX(6), cardY(6), cardX(0, false), cardY(0));  // Sea onto Wind: the storm
    run.click(o + 5350, kContinueX, kContinueY);
    run.click(o + 5600, 683, 560);  // the win box's Continue
    return {o + 1420, o + 1700, o + 4840, o + 5500, o + 5700};
}

}  // namespace wide_puzzle

// The 4:3 form (game/puzzle of 1024x768): reactions by two taps each, the columns placed by the
// screen's own geometry.
namespace four_three_puzzle {

// Its play field, the one group in the full grid (a tap on its left half opens it on the left, its
// narrowed picture on the right), the undo button, the result's Continue, the win box's Continue,
// the toolbar's menu button.
const ofRectangle kField(80, 72, 864, 600);
constexpr int kCellW = 88, kCellH = 104;
constexpr int kGroupX = 505, kGroupY = 371, kNarrowGroupX = 910;
constexpr int kUndoX = 272, kUndoY = 726, kContinueX = 512, kContinueY = 705, kMenuX = 104, kMenuY = 726;

inline ofPoint card(int count, int index, bool left) {
    const ofRectangle r = portrait::columnLayout(count, left, kCellW, kCellH, kField).entries.at(static_cast<size_t>(index));
    return {r.x + r.width / 2, r.y + r.height / 2, 0};
}
inline void tap(PlayRun& run, int frame, const ofPoint& p) { run.click(frame, static_cast<int>(p.x), static_cast<int>(p.y)); }
inline void openBoth(PlayRun& run, int frame) {
    run.click(frame, kGroupX, kGroupY);
    run.click(frame + 80, kNarrowGroupX, kGroupY);
}
// Two taps: the left column's entry, then the right column's.
inline void pair(PlayRun& run, int frame, int count, int left, int right) {
    tap(run, frame, card(count, left, true));
    tap(run, frame + 50, card(count, right, false));
}

// From the puzzle's screen shown at the frame from.
inline FirstPuzzleMoments solve(PlayRun& run, int from) {
    const int o = from - 450;
    // Eleven cards, in name order: five Air, two Earth, two Fire, two Water.
    openBoth(run, o + 450);
    pair(run, o + 650, 11, 9, 7);  // Water and Fire: Steam, a wrong step
    run.click(o + 1000, kContinueX, kContinueY);
    run.click(o + 1100, kUndoX, kUndoY);  // taken back
    run.click(o + 1500, kContinueX, kContinueY);
    openBoth(run, o + 1600);
    pair(run, o + 1750, 11, 9, 10);  // Water and Water: Sea
    run.click(o + 2100, kContinueX, kContinueY);
    openBoth(run, o + 2200);
    pair(run, o + 2350, 10, 0, 1);  // Air and Air: Pressure
    run.click(o + 2700, kContinueX, kContinueY);
    openBoth(run, o + 2800);
    pair(run, o + 2950, 9, 0, 7);  // Air and Pressure: Wind, in a group of its own
    run.click(o + 3300, kContinueX, kContinueY);
    run.click(o + 3400, 495, 326);  // Elements on the left, Weather on the right
    run.click(o + 3500, 910, 405);
    run.click(o + 3650, 126, 112);  // Sea (the left column's last), then Wind, alone beside Weather:
    run.click(o + 3700, 812, 372);  // the storm
    run.click(o + 4000, kContinueX, kContinueY);
    run.click(o + 4200, 512, 560);  // the win box's Continue
    return {o + 1160, o + 1460, o + 3640, o + 4150, o + 4300};
}

}  // namespace four_three_puzzle

}  // namespace zs::test
