/*
 * Builds the board's sprite animations by attaching timed effectors; nothing moves during these
 * calls, the sprites play them as their own time advances. Small helpers add one move or scale,
 * the squash functions combine them, and the bumps, recoils and sweeps are put together from
 * those. Steps follow one another by start times in seconds counted from the call, so a sequence
 * is attached in one go. Offsets are measured from the sprite's position at the call, which
 * therefore has to be its resting place.
 */
#include "minigames/directmatch/MoveAnimations.h"

#include <cmath>

#include "minigames/directmatch/LayoutMatchDirect.h"
#include "minigames/directmatch/RenderedMatch2Element.h"
#include "render/GraphicEffectors.h"

namespace zs_directmatch {

namespace {

constexpr float kPi = 3.14159265358979f;

using graphic::AlphaEffector;
using graphic::Effector;
using graphic::MoveEffector;
using graphic::RotateEffector;
using graphic::ScaleEffector;
using graphic::Range;
namespace mod = graphic::modifiers;

float signAxis(float from, float to) {
    const float d = to - from;
    // Cells of one row or column may differ by float noise on the shared axis; the tolerance turns
    // that into 0 instead of a sideways push.
    if (std::fabs(d) < 0.0001f) return 0;
    return d > 0 ? 1.0f : -1.0f;
}

Range span(float start, float end) { return Range{start, end, false}; }
Range values(float from, float to) { return Range{from, to, false}; }

void move(Sprite* s, float start, float end, const ofPoint& from, const ofPoint& to, mod::BaseModifier* m) {
    s->addEffector(new MoveEffector(span(start, end), from, to, m));
}
void scale(Sprite* s, float start, float end, float from, float to, int axis, mod::BaseModifier* m) {
    s->addEffector(new ScaleEffector(span(start, end), values(from, to), axis, m));
}

// The point short of the target by the offset (the target's coordinate where the sign is 0).
ofPoint shortOf(const ofPoint& pos, const ofPoint& target, const ofPoint& offset) {
    // From (30, 61) toward (82, 61) with an offset of 9.75 the sign is (1, 0) and the point is
    // (72.25, 61).
    const ofPoint sign = signOf(pos, target);
    return ofPoint(target.x - sign.x * offset.x, target.y - sign.y * offset.y);
}
// The point away from the target by the offset.
ofPoint awayFrom(const ofPoint& pos, const ofPoint& target, const ofPoint& offset) {
    // For a sprite at (82, 61) and a target at (30, 61) the sign is (-1, 0), so an offset of 9.75
    // gives (91.75, 61).
    const ofPoint sign = signOf(pos, target);
    return ofPoint(pos.x - sign.x * offset.x, pos.y - sign.y * offset.y);
}

// Shown at once at 1.5 times its size and shrinking away from start; invisible before when hidden.
void resultAt(Sprite* s, const ofPoint& at, float start, bool hidden) {
    if (!s) return;
    s->setPosition(at);
    if (hidden) {
        s->setAlpha(0);
        // Equal times and equal values make this a switch rather than a fade: the sprite turns
        // fully opaque at start.
        s->addEffector(new AlphaEffector(span(start, start), values(255, 255)));
    }
    scale(s, start, start + 0.5f, 1.5f, 0.01f, ScaleEffector::Both, new mod::SinDiminish);
}

// From the pair outward: first list from its last, second from its first.
void explodeLine(const SpriteList& list, bool fromLast, float start, float spin) {
    // A null entry is skipped but still uses up its 0.125 s, so the delay follows the distance
    // from the pair. Three sprites from the last with start 0.375 go off at 0.375, 0.5 and 0.625.
    float t = start;
    if (fromLast) {
        for (auto it = list.rbegin(); it != list.rend(); ++it, t += 0.125f)
            if (*it) explodeElement(*it, t, spin);
    } else {
        for (auto it = list.begin(); it != list.end(); ++it, t += 0.125f)
            if (*it) explodeElement(*it, t, spin);
    }
}

}  // namespace

ofPoint signOf(const ofPoint& from, const ofPoint& to) {
    return ofPoint(signAxis(from.x, to.x), signAxis(from.y, to.y));
}

bool isHorizontalMove(const ofPoint& from, const ofPoint& to) {
    // A tie counts as vertical, as it does for drags.
    return std::fabs(to.x - from.x) > std::fabs(to.y - from.y);
}

// The axis of travel shrinks to the squash factor while the other one widens to 1.2, so the flag
// must match the direction of the movement.
void squashInto(Sprite* sprite, bool vertical, float duration, float delay, float squash, const ofPoint& from,
                const ofPoint& to) {
    if (!sprite) return;
    const float end = delay + duration;
    move(sprite, delay, end, from, to, new mod::SinDiminish);
    scale(sprite, delay, end, 1.0f, squash, vertical ? ScaleEffector::Y : ScaleEffector::X, new mod::SinDiminish);
    scale(sprite, delay, end, 1.0f, 1.2f, vertical ? ScaleEffector::X : ScaleEffector::Y, new mod::SinDiminish);
}

// Undoes squashInto when given the same from and to: the sprite travels from the second point back
// to the first, so callers do not swap them.
void squashOut(Sprite* sprite, bool vertical, float duration, float delay, float squash, const ofPoint& from,
               const ofPoint& to) {
    if (!sprite) return;
    const float end = delay + duration;
    move(sprite, delay, end, to, from, new mod::SinExpand);
    scale(sprite, delay, end, squash, 1.0f, vertical ? ScaleEffector::Y : ScaleEffector::X, new mod::SinExpand);
    scale(sprite, delay, end, 1.2f, 1.0f, vertical ? ScaleEffector::X : ScaleEffector::Y, new mod::SinExpand);
}

ofPoint bumpOffset(const LayoutMatchDirect& board) {
    // For cells of 52 this is 9.75 on each axis; signOf later drops the axis that is not used.
    return ofPoint(static_cast<float>(board.cellSize.width) * 3 / 16, static_cast<float>(board.cellSize.height) * 3 / 16);
}

void bumpToward(Sprite* sprite, float duration, const ofPoint& target, const ofPoint& offset) {
    if (!sprite) return;
    const ofPoint pos = sprite->position;
    // With cells of 52 the sprite covers 42.25 units and stops 9.75 short of the target's centre.
    squashInto(sprite, !isHorizontalMove(pos, target), duration, 0, 0.45f, pos, shortOf(pos, target, offset));
}

// Must be attached together with bumpToward, while the sprite is still at rest. Called after the
// bump has played, it would take the displaced position for home.
void bumpBack(Sprite* sprite, float duration, float delay, const ofPoint& target, const ofPoint& offset) {
    if (!sprite) return;
    const ofPoint pos = sprite->position;
    squashOut(sprite, !isHorizontalMove(pos, target), duration, delay, 0.45f, pos, shortOf(pos, target, offset));
}

void recoilFrom(Sprite* sprite, float duration, const ofPoint& target, const ofPoint& offset) {
    if (!sprite) return;
    const ofPoint pos = sprite->position;
    squashInto(sprite, !isHorizontalMove(pos, target), duration, 0, 0.45f, pos, awayFrom(pos, target, offset));
}

// The counterpart of recoilFrom, with the same need to be attached before the sprite has moved.
void recoilBack(Sprite* sprite, float duration, float delay, const ofPoint& target, const ofPoint& offset) {
    if (!sprite) return;
    const ofPoint pos = sprite->position;
    squashOut(sprite, !isHorizontalMove(pos, target), duration, delay, 0.45f, pos, awayFrom(pos, target, offset));
}

void shudder(Sprite* sprite, const ofPoint& target, float delay, float duration, float amplitude) {
    if (!sprite) return;
    const ofPoint pos = sprite->position;
    // Points away from the target. For a sprite at (82, 61), a target at (30, 61) and an amplitude
    // of 13, it jerks out to (95, 61), swings back past its place to (75.5, 61) and returns. The
    // swing takes half the duration, the other two parts a quarter each.
    const ofPoint sign = signOf(target, pos);
    const ofPoint off(sign.x * amplitude, sign.y * amplitude);
    const ofPoint q(pos.x + off.x, pos.y + off.y);
    const ofPoint r(pos.x - off.x / 2, pos.y - off.y / 2);
    move(sprite, delay, delay + duration / 4, pos, q, new mod::SinDiminish);
    move(sprite, delay + duration / 4, delay + 3 * duration / 4, q, r, new mod::FullArc);
    move(sprite, delay + 3 * duration / 4, delay + duration, r, pos, new mod::FullArc);
}

void popIn(Sprite* sprite) {
    if (sprite) scale(sprite, 0, 0.25f, 1.5f, 1.0f, ScaleEffector::Both, new mod::SinDiminish);
}

void popOut(Sprite* sprite) {
    // Only shrinks the sprite to a hundredth of its size; taking it off the board is the caller's
    // part.
    if (sprite) scale(sprite, 0, 0.25f, 1.0f, 0.01f, ScaleEffector::Both, new mod::SinDiminish);
}

// Takes 0.625 s from start: it swells for 0.25 s, then shrinks while making four full turns (8
// pi). The sign of spin sets the direction.
void explodeElement(Sprite* sprite, float start, float spin) {
    if (!sprite) return;
    scale(sprite, start, start + 0.25f, 1.0f, 1.5f, ScaleEffector::Both, new mod::SinDiminish);
    scale(sprite, start + 0.25f, start + 0.625f, 1.5f, 0.01f, ScaleEffector::Both, new mod::SinDiminish);
    sprite->addEffector(
        new RotateEffector(span(start + 0.25f, start + 0.625f), values(0, 8 * kPi * spin), new mod::SinDiminish));
}

void resetElementLook(Sprite* sprite, const ofPoint& position) {
    if (!sprite) return;
    // Effectors go first, since one still running would overwrite the values set below. Alpha is
    // not restored.
    sprite->clearEffectors();
    sprite->setScale(1.0f);
    sprite->setRotation(0);
    sprite->setPosition(position);
}

// Leaves both sprites displaced and squashed at the end, as no return is attached. With either one
// missing, neither moves.
void bumpAndRecoil(const LayoutMatchDirect& board, Sprite* mover, Sprite* other) {
    if (!mover || !other) return;
    const ofPoint offset = bumpOffset(board);
    const ofPoint moverAt = mover->position, otherAt = other->position;
    bumpToward(mover, 0.25f, otherAt, offset);
    recoilFrom(other, 0.25f, moverAt, offset);
}

void bumpAndReturn(const LayoutMatchDirect& board, Sprite* sprite, const ofPoint& target) {
    const ofPoint offset = bumpOffset(board);
    bumpToward(sprite, 0.125f, target, offset);
    // The delay equals the length of the bump, so the return begins as the bump ends, at 0.125 s,
    // and is over at 0.25 s.
    bumpBack(sprite, 0.125f, 0.125f, target, offset);
}

void recoilAndShudder(const LayoutMatchDirect& board, Sprite* sprite, const ofPoint& target) {
    const ofPoint offset = bumpOffset(board);
    recoilFrom(sprite, 0.125f, target, offset);
    recoilBack(sprite, 0.125f, 0.125f, target, offset);
    // Starts at 0.25 s, when the recoil has brought the sprite back to the place the shudder is
    // measured from.
    shudder(sprite, target, 0.25f, 0.125f, 13);
}

void shudderAway(Sprite* sprite, const ofPoint& target) { shudder(sprite, target, 0.25f, 0.125f, 13); }

void playDoubleSweep(Sprite* first, const LayoutMatchDirect& board, Sprite* second, const SpriteList& firstSide,
                     const SpriteList& secondSide, const Cell& cell) {
    const ofPoint at = board.cellCentre(cell);
    resultAt(first, at, 0, false);
    resultAt(second, at, 0.375f, true);
    // The first list must end with the sprite nearest the pair and the second begin with it. The
    // explosions start as the second result appears, at 0.375 s, while the first result is still
    // shrinking until 0.5 s.
    explodeLine(firstSide, true, 0.375f, -1);
    explodeLine(secondSide, false, 0.375f, +1);
}

void playTripleSweep(Sprite* first, const LayoutMatchDirect& board, Sprite* second, Sprite* third,
                     const SpriteList& rowBefore, const SpriteList& rowAfter, const SpriteList& columnBefore,
                     const SpriteList& columnAfter, const Cell& cell) {
    const ofPoint at = board.cellCentre(cell);
    resultAt(first, at, 0, false);
    resultAt(second, at, 0.375f, true);
    resultAt(third, at, 0.75f, true);
    // All four arms wait for the third result. An arm of five sprites sets off its last one at
    // 0.75 + 4 * 0.125 = 1.25 s and is done at 1.875 s.
    explodeLine(rowBefore, true, 0.75f, -1);
    explodeLine(rowAfter, false, 0.75f, +1);
    explodeLine(columnBefore, true, 0.75f, -1);
    explodeLine(columnAfter, false, 0.75f, +1);
}

void showHintNudge(Sprite* a, Sprite* b) {
    if (!a || !b) return;
    const ofPoint pa = a->position, pb = b->position;
    const bool vertical = !isHorizontalMove(pa, pb);
    // Both lean along the direction from a to b: a goes 14 units toward b, while b gives way by 7.
    // The return ends at 0.5 s and the shudder at 1 s.
    const ofPoint sign = signOf(pa, pb);
    const ofPoint leanA(pa.x + 14 * sign.x, pa.y + 14 * sign.y);
    const ofPoint leanB(pb.x + 7 * sign.x, pb.y + 7 * sign.y);
    squashInto(a, vertical, 0.25f, 0, 0.875f, pa, leanA);
    squashOut(a, vertical, 0.25f, 0.25f, 0.875f, pa, leanA);
    shudder(a, pb, 0.5f, 0.5f, 7);
    squashInto(b, vertical, 0.25f, 0, 0.875f, pb, leanB);
    squashOut(b, vertical, 0.25f, 0.25f, 0.875f, pb, leanB);
    shudder(b, pa, 0.5f, 0.5f, 7);
    // Keeps the sprite's effectors unfinished for one more second after the shudder, until 2 s.
    a->addEffector(new Effector(span(1.0f, 2.0f)));
    b->addEffector(new Effector(span(1.0f, 2.0f)));
}

}  // namespace zs_directmatch
