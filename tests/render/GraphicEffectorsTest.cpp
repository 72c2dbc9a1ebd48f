/*
 * Steps effectors by hand and checks the item state they write. addEffector already applies an
 * effector whose range has begun, update adds time to its clock, and progress through the range,
 * shaped by a modifier where one is given, becomes a position, colour, offset, rotation or scale.
 * An effector past its end writes its final state and leaves the item, which deletes it unless
 * ownedByGraphic is false. Tests that look at an effector after it has finished must therefore
 * clear that flag first.
 */
#include "render/GraphicEffectors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/Graphic.h"

namespace {

using namespace graphic;

// An item of a chosen size in design units.
class Box : public Graphic {
public:
    Box(int w, int h) : m_w(w), m_h(h) {}
    int getWidth() override { return m_w; }
    int getHeight() override { return m_h; }

private:
    int m_w, m_h;
};

// Counts its own destruction, to catch a second delete or a leak.
class CountedEffector : public Effector {
public:
    CountedEffector(const Range& r, int& deaths) : Effector(r), m_deaths(deaths) {}
    ~CountedEffector() override { ++m_deaths; }

private:
    // A reference to the test's own counter, which can still be read once the effector is gone.
    int& m_deaths;
};

// Expand follows 1 - cos(t pi/2), diminish sin(t pi/2) and the arc (1 - cos(t pi)) / 2. At t =
// 0.25 the arc has covered only about 0.146, while at 0.5 it is exactly half way. Times past 1
// count as 1.
TEST(GraphicModifiers, MapProgressAlongTheirCosineSegments) {
    struct Case {
        const char* name;
        const modifiers::BaseModifier& modifier;
        float t, expected;
    };
    const modifiers::SinExpand expand;
    const modifiers::SinDiminish diminish;
    const modifiers::FullArc arc;
    const Case cases[] = {
        {"expand 0", expand, 0, 0},          {"expand 0.5", expand, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {"expand 1", expand, 1, 1},          {"expand past 1", expand, 3, 1},
        {"diminish 0.5", diminish, 0.5f, std::sin(0.25f * 3.14159265f)},
        {"arc 0", arc, 0, 0},                {"arc 0.25", arc, 0.25f, (1 - std::cos(0.25f * 3.14159265f)) / 2},
        {"arc 0.5", arc, 0.5f, 0.5f},        {"arc 1", arc, 1, 1},
        {"arc past 1", arc, 1.7f, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.modifier.modify(c.t), c.expected, 1e-5f) << c.name;
}

TEST(GraphicEffectors, FullArcMoveIsHalfWayAtHalfTimeAndExactlyAtTheEndAfterPassingIt) {
    Box box(0, 0);
    box.addEffector(new MoveEffector({0, 1}, {0, 0}, {100, 0}, new modifiers::FullArc));
    EXPECT_EQ(box.position.x, 0);  // attaching applies the start at once
    box.update(0.5f);
    EXPECT_NEAR(box.position.x, 50, 1e-4f);
    // The clock stands at 1.2, so progress is held at 1 and the target is written exactly, which
    // allows the comparison without a tolerance.
    box.update(0.7f);  // past the end
    EXPECT_EQ(box.position.x, 100);
    EXPECT_TRUE(box.getEffectors().empty());  // finished and removed
}

TEST(GraphicEffectors, AlphaFadesTruncatedAndEndsOnItsTarget) {
    struct Case {
        float from, to, time, expected;
    };
    // Half of 255 is 127.5 and becomes 127; a quarter of the way down is 191.25 and becomes 191.
    const Case cases[] = {{255, 0, 0.5f, 127}, {255, 0, 0.25f, 191}, {0, 255, 0.5f, 127},
                          {255, 0, 2.0f, 0},   {10, 200, 1.0f, 200}};
    for (const Case& c : cases) {
        Box box(4, 4);
        box.addEffector(new AlphaEffector({0, 1}, {c.from, c.to}));
        box.update(c.time);
        EXPECT_EQ(box.colour.a, c.expected) << c.from << "->" << c.to << " at " << c.time;
    }
}

TEST(GraphicEffectors, OffsetShakeOfTheFallingBlocksFadesToRestAtTheAbsoluteEnd) {
    Box box(10, 10);
    box.addEffector(new ShakeEffector({0.7f, 1.7f}, 0, 0, 4, 12.5836f));
    EXPECT_EQ(box.offset.y, 0);  // before the range nothing is written
    struct Step {
        float dt, time;
    };
    const Step steps[] = {{0.8f, 0.8f}, {0.3f, 1.1f}, {0.4f, 1.5f}};
    for (const Step& s : steps) {
        box.update(s.dt);
        // The fade is measured from time 0 to the absolute end 1.7, not over the range's own
        // length. At 0.8 k is 1 - 0.8 / 1.7 = 0.53, giving an offset of about 1.48; at 1.7 k is 0
        // and so is the sine.
        const float k = 1 - s.time / 1.7f;
        EXPECT_NEAR(box.offset.y, 4 * std::sin(12.5836f * k), 1e-4f) << s.time;
        EXPECT_EQ(box.offset.x, 0);
    }
    box.update(1.0f);
    EXPECT_NEAR(box.offset.y, 0, 1e-6f);
    EXPECT_TRUE(box.effectorsFinished());
}

TEST(GraphicEffectors, SwingStartsAndEndsMidRange) {
    Box box(10, 10);
    // The rotation swings around the middle of 0 and 1, hence 0.5 both on attaching and at the
    // end.
    box.addEffector(new ShakeEffector({0, 1}, {0, 1}));
    EXPECT_NEAR(box.rotation, 0.5f, 1e-5f);
    box.update(1.0f);
    EXPECT_NEAR(box.rotation, 0.5f, 1e-4f);
}

TEST(GraphicEffectors, TimeModelEdges) {
    int begins = 0;
    // begins refers to the test's counter, but applies lives in the probe, so the probe must
    // outlast its removal from the item.
    struct Probe : Effector {
        Probe(const Range& r, int& b) : Effector(r), begins(b) {}
        void begin() override { ++begins; }
        void apply() override { ++applies; }
        int& begins;
        int applies = 0;
    };
    // jumping over the whole range writes the end state without begin
    auto* jump = new Probe({0.2f, 0.4f}, begins);
    Box box(1, 1);
    box.addEffector(jump);
    // Cleared before the step that finishes the probe; otherwise the item would delete it and the
    // reads below would touch freed memory.
    jump->ownedByGraphic = false;
    EXPECT_EQ(jump->applies, 0);
    box.updateEffectors(1.0f);
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(jump->applies, 1);
    EXPECT_TRUE(jump->isFinished());
    EXPECT_TRUE(box.getEffectors().empty());
    delete jump;  // not owned by the item: it only let go

    // an empty range finishes on its first step with progress 1
    Box scaled(2, 2);
    // Attaching is already the first step, so the scale reaches 3 without an update.
    scaled.addEffector(new ScaleEffector({0, 0}, {1, 3}, ScaleEffector::Both));
    EXPECT_EQ(scaled.scaleX, 3);
    EXPECT_TRUE(scaled.effectorsFinished());

    // speed 2 covers the range in half the time
    Box fast(0, 0);
    auto* move = new MoveEffector({0, 1}, {0, 0}, {10, 0});
    move->speed = 2;
    fast.addEffector(move);
    // 0.25 x 2 = 0.5 of the range, so half of the distance of 10.
    fast.update(0.25f);
    EXPECT_NEAR(fast.position.x, 5, 1e-5f);
}

TEST(GraphicEffectors, FinishedEffectorIsDeletedOnceByItsOwner) {
    int deaths = 0;
    {
        // The inner scope destroys the item after its effector has finished, so a second delete
        // would show as a count of 2.
        Box box(1, 1);
        box.addEffector(new CountedEffector({0, 0.1f}, deaths));
        box.update(0.2f);
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 1);

    // kept by the caller: the item lets go of it when done, the caller deletes it
    auto* kept = new CountedEffector({0, 0.1f}, deaths);
    kept->ownedByGraphic = false;
    {
        Box box(1, 1);
        box.addEffector(kept);
        box.update(0.2f);
        // Still 1 from the first half: finishing has not deleted the caller's effector.
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(box.getEffectors().empty());
    }
    EXPECT_EQ(deaths, 1);
    delete kept;
    EXPECT_EQ(deaths, 2);
}

// Neither effector can end by the passing of time: one starts over and the other has speed 0.
// finishEffectors must not wait for them, or the test would hang.
TEST(GraphicEffectors, FinishingLoopingOrStalledEffectorsReturns) {
    Box box(0, 0);
    box.addEffector(new RotateEffector({0, 1, true}, {0, 1}));
    auto* stalled = new MoveEffector({0, 5}, {0, 0}, {10, 0});
    stalled->speed = 0;
    box.addEffector(stalled);
    box.update(0.5f);
    box.finishEffectors();
    EXPECT_TRUE(box.effectorsFinished());
    EXPECT_NEAR(box.rotation, 1, 1e-5f);  // the loop stopped at its end state
}

TEST(GraphicEffectors, JellySquashesAndLeavesAZeroSizeItemUnscaled) {
    Box sized(20, 20);
    auto* jelly = new JellyEffector({0, 1}, 50, 50, JellyEffector::Squash);
    sized.addEffector(jelly);
    sized.update(0.25f);  // p 0.25: d = 3.75 + 3.75 sin(pi + 3pi/2) = 7.5
    EXPECT_NEAR(sized.position.y, 57.5f, 1e-4f);
    // The distance left to 60 is 2.5, so scaleY is 2 x 2.5 / 20 = 0.25, and scaleX widens to 1 +
    // 0.75 x 0.3 = 1.225.
    EXPECT_NEAR(sized.scaleY, std::fabs(2 * (60 - 57.5f) / 20), 1e-5f);
    EXPECT_NEAR(sized.scaleX, 1 + (1 - sized.scaleY) * 0.3f, 1e-5f);

    // The scale is derived by dividing by the height, so a height of 0 must leave it at 1 while
    // the movement still takes place.
    Box empty(0, 0);
    empty.addEffector(new JellyEffector({0, 1}, 50, 50, JellyEffector::Squash));
    empty.update(0.25f);
    EXPECT_NEAR(empty.position.y, 57.5f, 1e-4f);
    EXPECT_EQ(empty.scaleX, 1);
    EXPECT_EQ(empty.scaleY, 1);
}

TEST(GraphicEffectors, PressAgainstWallKeepsTheWallSideInPlace) {
    Box box(20, 10);
    box.setPosition({100, 100});
    box.addEffector(new PressAgainstWallEffector({0, 1}, 100, 100, Right, 0.5f, PressAgainstWallEffector::Flatten, 1,
                                                 0.6f));
    box.update(0.5f);  // s = 1 - 0.5 * 0.5
    EXPECT_NEAR(box.scaleX, 0.75f, 1e-5f);
    // The right side starts at 100 + 10 = 110. At scale 0.75 the half width is 7.5, so the centre
    // has to move to 102.5 to keep it there.
    EXPECT_NEAR(box.position.x + 20 * box.scaleX / 2, 110, 1e-4f);
    // The clock is at 0.8, but progress stops at 0.6: 1 - 0.5 x 0.6 = 0.7.
    box.update(0.3f);  // past the limit: held at 0.6
    EXPECT_NEAR(box.scaleX, 0.7f, 1e-5f);
    box.update(0.1f);
    EXPECT_NEAR(box.scaleX, 0.7f, 1e-5f);
}

}  // namespace
