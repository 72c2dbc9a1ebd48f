#pragma once
// The effector recipes of every visible motion on the match-three board: knocks, recoils,
// shudders, pop-ins, the spinning explosion of swept elements and the sweeps of two- and
// three-result reactions. Times are seconds on the sprite's own effector clock from the call;
// positions are design units. None keeps state. Main thread only.

#include <vector>

#include "kit/ofTypes.h"
#include "minigames/directmatch/Grid.h"

namespace zs_directmatch {

class LayoutMatchDirect;
class RenderedMatch2Element;

using Sprite = RenderedMatch2Element;
using SpriteList = std::vector<RenderedMatch2Element*>;

// Per axis: +1 or -1, or 0 where the two lie within 0.0001.
ofPoint signOf(const ofPoint& from, const ofPoint& to);
// |dx| > |dy|; ties count as vertical.
bool isHorizontalMove(const ofPoint& from, const ofPoint& to);

void squashInto(Sprite* sprite, bool vertical, float duration, float delay, float squash, const ofPoint& from,
                const ofPoint& to);
void squashOut(Sprite* sprite, bool vertical, float duration, float delay, float squash, const ofPoint& from,
               const ofPoint& to);
// 3/16 of the board's cell on each axis (9.75 for 52-unit cells).
ofPoint bumpOffset(const LayoutMatchDirect& board);

void bumpToward(Sprite* sprite, float duration, const ofPoint& target, const ofPoint& offset);
void bumpBack(Sprite* sprite, float duration, float delay, const ofPoint& target, const ofPoint& offset);
void recoilFrom(Sprite* sprite, float duration, const ofPoint& target, const ofPoint& offset);
void recoilBack(Sprite* sprite, float duration, float delay, const ofPoint& target, const ofPoint& offset);
void shudder(Sprite* sprite, const ofPoint& target, float delay, float duration, float amplitude);
void popIn(Sprite* sprite);
void popOut(Sprite* sprite);
// spin +1 or -1: four turns that way while it shrinks.
void explodeElement(Sprite* sprite, float start, float spin);
void resetElementLook(Sprite* sprite, const ofPoint& position);

// Mover knocks into other, which gives way; neither returns (0.25 s).
void bumpAndRecoil(const LayoutMatchDirect& board, Sprite* mover, Sprite* other);
// To the target and back (0.25 s).
void bumpAndReturn(const LayoutMatchDirect& board, Sprite* sprite, const ofPoint& target);
// Pushed away and back, then a shudder (0.375 s).
void recoilAndShudder(const LayoutMatchDirect& board, Sprite* sprite, const ofPoint& target);
void shudderAway(Sprite* sprite, const ofPoint& target);

// The two results at the cell, then the line's sprites exploding outward from the pair.
void playDoubleSweep(Sprite* first, const LayoutMatchDirect& board, Sprite* second, const SpriteList& firstSide,
                     const SpriteList& secondSide, const Cell& cell);
// The three results, then the cross's four parts: row before, row after, column before, after.
void playTripleSweep(Sprite* first, const LayoutMatchDirect& board, Sprite* second, Sprite* third,
                     const SpriteList& rowBefore, const SpriteList& rowAfter, const SpriteList& columnBefore,
                     const SpriteList& columnAfter, const Cell& cell);
// The nudge of a move that would react: both lean, shudder, and stay busy until 2 s.
void showHintNudge(Sprite* a, Sprite* b);

}  // namespace zs_directmatch
