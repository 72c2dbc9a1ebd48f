/*
 * Pins down the time model that the effectors share. Time counts up with each update, the delay is
 * subtracted, the rest is divided by the duration, clamped and passed through the curve, and the
 * result reaches the effector's own apply step. Reaching the end calls the finish hook and then
 * the delegate, once, until reset starts the course over. The curves, finish() and the loading of
 * the common attributes are tested on their own.
 */
#include "anim/base/Effector.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <set>

#include "RecordingEffector.h"
#include "platform/host/CrtRand.h"

using zs::test::RecordingEffector;

namespace {

struct CurveCase {
    const char* name;
    float t;
    float expected;
};

constexpr float kPi = 3.14159265358979323846f;

// "bounce" is already at 1 when t is 0.1 and comes back to 1 at 0.55 and at the end; what it does
// in between is tested separately.
TEST(TimeModifier, NamedCurvesGiveTheirValues) {
    const CurveCase cases[] = {
        {"linear", 0.25f, 0.25f},
        {"sinexpand", 0.0f, 0.0f},
        {"sinexpand", 1.0f, 1.0f},
        {"sinexpand", 0.5f, 1.0f - std::cos(0.5f * kPi / 2)},
        {"fullarc", 0.5f, 0.5f},
        {"fullarc", 1.0f, 1.0f},
        {"sindiminish", 0.5f, std::sin(0.5f * kPi / 2)},
        {"sindiminish", 1.0f, 1.0f},
        {"bounce", 0.0f, 0.0f},
        {"bounce", 0.025f, 0.5f},
        {"bounce", 0.1f, 1.0f},
        {"bounce", 0.55f, 1.0f},
        {"bounce", 1.0f, 1.0f},
    };
    for (const CurveCase& c : cases)
        EXPECT_NEAR(Effector::getModifier(c.name)(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
}

TEST(TimeModifier, NamesMatchExactlyElseLinear) {
    const char* unknown[] = {"Bounce", "LINEAR", "sin expand", "", "softBounce", "doubleWave", "bounce "};
    // The result is compared by address, so an unknown name must give the linear function itself
    // and not null. softBounce and doubleWave exist as functions but cannot be reached by name.
    for (const char* name : unknown) EXPECT_EQ(Effector::getModifier(name), &timeLinear) << name;
    EXPECT_EQ(Effector::getModifier("bounce"), &timeBounce);
    EXPECT_EQ(Effector::getModifier("sindiminish"), &timeSinDiminish);
}

TEST(TimeModifier, BounceOvershootsBetweenKneeAndEnd) {
    float highest = 0;
    // Samples from 0.101 to 0.999; the two ends are left out because the curve is exactly 1 there.
    for (int i = 1; i < 900; ++i) highest = std::max(highest, timeBounce(0.1f + i * 0.001f));
    EXPECT_GT(highest, 1.1f);
    EXPECT_LT(highest, 1.3f);
    float softest = 0;
    for (int i = 1; i < 900; ++i) softest = std::max(softest, softBounce(0.1f + i * 0.001f));
    EXPECT_GT(softest, 1.0f);
    EXPECT_LT(softest, highest);
    // Top at 0.125 and bottom at 0.375: a quarter and three quarters of a wave that is 0.5 long.
    EXPECT_NEAR(doubleWave(0.125f), 1.0f, 1e-5f);
    EXPECT_NEAR(doubleWave(0.375f), -1.0f, 1e-5f);
}

TEST(EffectorTimeModel, DelayThenDurationInFixedSteps) {
    RecordingEffector effector(500, 1000);
    std::vector<int> appliedAt;
    for (int step = 1; step <= 16; ++step) {
        // Comparing the counts shows in which steps a value was applied at all, including those
        // that apply 0.
        std::size_t before = effector.applied.size();
        effector.update(100);
        if (effector.applied.size() > before) appliedAt.push_back(step);
    }
    // Step 5 brings the time to 500 ms, which is progress 0; step 10 gives 0.5 and step 15 gives
    // 1. Step 16 comes after the end and is ignored. The assert guards the indexing below.
    ASSERT_EQ(effector.applied.size(), 11u);  // steps 5 to 15
    EXPECT_EQ(appliedAt.front(), 5);
    EXPECT_EQ(appliedAt.back(), 15);
    EXPECT_FLOAT_EQ(effector.applied.front(), 0.0f);
    EXPECT_FLOAT_EQ(effector.applied[5], 0.5f);
    EXPECT_FLOAT_EQ(effector.applied.back(), 1.0f);
    EXPECT_TRUE(effector.isFinished());
    EXPECT_EQ(effector.finishedCalls, 1);
    EXPECT_DOUBLE_EQ(effector.getTime(), 1500);  // no more time once finished
}

TEST(EffectorTimeModel, ZeroDurationAppliesTheEndAfterTheDelay) {
    RecordingEffector effector(200, 0);
    effector.update(100);
    EXPECT_TRUE(effector.applied.empty());
    // The delay is over at exactly 200 ms. With no duration to divide by, the end value is applied
    // directly.
    effector.update(100);
    ASSERT_EQ(effector.applied.size(), 1u);
    EXPECT_FLOAT_EQ(effector.applied[0], 1.0f);
    EXPECT_TRUE(effector.isFinished());
}

TEST(EffectorTimeModel, NegativeDelayStartsIntoTheCourse) {
    RecordingEffector effector(-250, 1000);
    // Elapsed time is time minus delay, 0 + 250 ms, so even an update of 0 ms shows a quarter of
    // the course.
    effector.update(0);
    ASSERT_EQ(effector.applied.size(), 1u);
    EXPECT_FLOAT_EQ(effector.applied[0], 0.25f);
    EXPECT_DOUBLE_EQ(effector.getElapsedTime(), 250);
}

TEST(EffectorTimeModel, ProgressIsClampedBeforeTheCurve) {
    RecordingEffector effector(0, 100);
    effector.setTimeModifier(Effector::getModifier("bounce"));
    // The curve gets 1 and not 2.5, and "bounce" is 1 there.
    effector.update(250);  // 2.5 times the duration
    ASSERT_EQ(effector.applied.size(), 1u);
    EXPECT_FLOAT_EQ(effector.applied[0], 1.0f);
}

struct RecordingDelegate : EffectorDelegate {
    void effectorFinished(Effector* effector) override { heard.push_back(effector); }
    std::vector<Effector*> heard;
};

TEST(EffectorTimeModel, DelegateHearsTheEndOnceAfterTheHook) {
    RecordingDelegate delegate;
    RecordingEffector effector(0, 100);
    effector.setDelegate(&delegate);
    effector.update(60);
    EXPECT_TRUE(delegate.heard.empty());
    effector.update(60);
    // A further update after the end must reach neither the hook nor the delegate.
    effector.update(60);
    ASSERT_EQ(delegate.heard.size(), 1u);
    EXPECT_EQ(delegate.heard[0], &effector);
    EXPECT_EQ(effector.finishedCalls, 1);
}

TEST(EffectorFinish, TimeDrivenKindShowsTheEndButRunsOnFromItsTime) {
    RecordingDelegate delegate;
    RecordingEffector effector(0, 1000);
    effector.setDelegate(&delegate);
    effector.update(500);
    // Shows the end value but leaves the time at 500 ms, so the next 100 ms give 0.6 and the
    // effector still has its real end ahead.
    effector.finish();
    EXPECT_FLOAT_EQ(effector.applied.back(), 1.0f);
    EXPECT_FALSE(effector.isFinished());
    EXPECT_TRUE(delegate.heard.empty());
    effector.update(100);
    EXPECT_FLOAT_EQ(effector.applied.back(), 0.6f);
}

TEST(EffectorFinish, OneShotKindFinishesAndNotifiesOnce) {
    RecordingDelegate delegate;
    // The third argument makes the one-shot kind, for which finish() is a real end, even with the
    // whole delay still ahead.
    RecordingEffector effector(1000, 0, true);
    effector.setDelegate(&delegate);
    effector.finish();
    effector.finish();  // already finished: nothing more
    EXPECT_TRUE(effector.isFinished());
    EXPECT_EQ(effector.applied.size(), 1u);
    EXPECT_EQ(delegate.heard.size(), 1u);
}

TEST(EffectorFinish, UsesTheCurveAtOne) {
    RecordingEffector effector(0, 1000);
    // A curve that ends at 0.5 tells the curve's value at 1 apart from a fixed 1.
    effector.setTimeModifier([](float t) { return t * 0.5f; });
    effector.finish();
    EXPECT_FLOAT_EQ(effector.applied.back(), 0.5f);
}

TEST(EffectorReset, RunsAgainFromTimeZero) {
    RecordingEffector effector(0, 100);
    effector.update(100);
    ASSERT_TRUE(effector.isFinished());
    effector.reset();
    EXPECT_FALSE(effector.isFinished());
    EXPECT_DOUBLE_EQ(effector.getTime(), 0);
    // The duration survives the reset: 50 of 100 ms give 0.5. The recorded values are kept too,
    // which is why the last one is read.
    effector.update(50);
    EXPECT_FLOAT_EQ(effector.applied.back(), 0.5f);
}


// A fatal assertion needs a void function and leaves only this helper, so the calling test goes on
// after a failure.
void loadFrom(const std::string& xml, Effector& effector) {
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_NE(document.RootElement(), nullptr) << xml;
    EXPECT_TRUE(effector.load(document.RootElement()));
}

TEST(EffectorLoad, CommonAttributes) {
    RecordingEffector effector(0, 777);
    // The text gives seconds and the effector keeps milliseconds, so 0.5 becomes 500.
    loadFrom(R"(<EfxAlpha delay="0.5" duration="1.25" modifier="fullarc" name="fade"/>)", effector);
    EXPECT_DOUBLE_EQ(effector.getDelay(), 500);
    EXPECT_DOUBLE_EQ(effector.getDuration(), 1250);
    EXPECT_EQ(effector.getTimeModifier(), &timeFullArc);
    EXPECT_EQ(effector.getName(), "fade");
}

TEST(EffectorLoad, MissingAttributesGiveDefaultsAndReplaceTheConstructorsDuration) {
    RecordingEffector effector(300, 777);
    effector.setTimeModifier(timeBounce);
    // Loading replaces what was set before, even where the element says nothing. Unreadable text
    // counts like a missing attribute, as the second load shows.
    loadFrom("<EfxAlpha/>", effector);
    EXPECT_DOUBLE_EQ(effector.getDelay(), 0);
    EXPECT_DOUBLE_EQ(effector.getDuration(), 0);
    EXPECT_EQ(effector.getTimeModifier(), &timeLinear);
    EXPECT_EQ(effector.getName(), "");
    loadFrom(R"(<EfxAlpha duration="soon" modifier="Bounce"/>)", effector);
    EXPECT_DOUBLE_EQ(effector.getDuration(), 0);
    EXPECT_EQ(effector.getTimeModifier(), &timeLinear);
}

TEST(EffectorLoad, DurationRangeIsDrawnAnewAtEachLoad) {
    // A fixed seed makes the drawn durations the same in every run.
    host::crtSrand(7);
    std::set<double> seen;
    for (int i = 0; i < 20; ++i) {
        RecordingEffector effector;
        loadFrom(R"(<EfxWait duration="0.5,1.5"/>)", effector);
        EXPECT_GE(effector.getDuration(), 500);
        EXPECT_LE(effector.getDuration(), 1500);
        seen.insert(effector.getDuration());
    }
    // More than 10 different values out of 20 leaves room for chance repeats but not for a range
    // drawn only once.
    EXPECT_GT(seen.size(), 10u);
}

}  // namespace
