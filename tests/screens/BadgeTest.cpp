/*
 * Tests badges that turn a count into one of a row of images. The fixture registers three pictures
 * of different widths and builds a badge of a chosen tag from a layout; the tests then send events
 * or set game properties and read the shown index, where -1 means no image. The derived badges get
 * their count from new games of one type or from the progress gained since the last view.
 */
#include "screens/main/Badge.h"

#include <gtest/gtest.h>

#include <string>

#include "StatusBarTestSupport.h"
#include "core/EventPayload.h"
#include "render/ScalingImage.h"

using namespace zs::test;

namespace {

class BadgeTest : public StatusBarFixture {
protected:
    BadgeTest() {
        picture("badges/b1.png", 20, 18);
        picture("badges/b2.png", 22, 18);
        picture("badges/b3.png", 24, 18);
    }
    Badge* appearBadge(const std::string& tag = "Badge", const std::string& attributes = R"(events="e_count, e_other")") {
        appear("<Widget><" + tag + " name=\"badge\" " + attributes +
               "><File>badges/b1.png</File><File></File><File>badges/b2.png</File><File>badges/b3.png</File></" + tag +
               "></Widget>");
        return find<Badge>("badge");
    }
};

struct CountCase {
    std::int32_t count;
    std::int32_t index;
};

TEST_F(BadgeTest, ACountPicksItsImageAndCountsPastTheLastKeepTheLast) {
    Badge* badge = appearBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getImageFiles().size(), 3u);  // the empty file is skipped
    EXPECT_EQ(badge->getEventNames(), (std::vector<std::string>{"e_count", "e_other"}));
    // A count n shows image n - 1, held at the last index, 2; zero and below show nothing. The
    // order matters for the size check: count 1 comes first and sets 20 by 18, and after the final
    // count 2 shows the 22 wide picture, the width must still be 20.
    const CountCase cases[] = {{1, 0}, {3, 2}, {4, 2}, {50, 2}, {0, -1}, {-2, -1}, {2, 1}};
    for (const CountCase& c : cases) {
        sendNumberEvent("e_count", 0, c.count);
        EXPECT_EQ(badge->getShownIndex(), c.index) << "count " << c.count;
        EXPECT_EQ(badge->getImage() != nullptr, c.index >= 0) << "count " << c.count;
    }
    // The first image sized the badge, which had no size of its own.
    EXPECT_FLOAT_EQ(badge->getRect().width, 20);
    EXPECT_FLOAT_EQ(badge->getRect().height, 18);
}

TEST_F(BadgeTest, TheSameCountLoadsTheImageOnceAndAnUncheckedParameterIsNotRead) {
    Badge* badge = appearBadge();
    sendNumberEvent("e_other", 0, 2);
    ScalingImage* shown = badge->getImage();
    sendNumberEvent("e_other", 0, 2);
    EXPECT_EQ(badge->getImage(), shown);
    // Had the bare pointer been read as a count, 5 would have moved the index to 2; it stays at 1
    // from the count of 2 before.
    std::int32_t five = 5;
    sendNamedEvent("e_count", 0, toEventParam(&five));  // a bare pointer
    EXPECT_EQ(badge->getShownIndex(), 1);
    // Every appearance starts empty.
    root->willDisappear();
    root->didDisappear();
    root->willAppear();
    EXPECT_EQ(badge->getShownIndex(), -1);
    EXPECT_EQ(badge->getImage(), nullptr);
}

TEST_F(BadgeTest, EpisodeBadgeCountsNewGamesOfItsTypeOnly) {
    flow->findGame("q1")->getProperty("new") = "1";
    flow->findGame("m1")->getProperty("new") = "1";
    EpisodeBadge* badge = dynamic_cast<EpisodeBadge*>(appearBadge("EpisodeBadge", R"(game_type="quest" events="e_recount")"));
    ASSERT_NE(badge, nullptr);
    // Both q1 and m1 are marked new, but one counts for the type "quest", giving index 0; counting
    // both would give 1. No event was needed, so the badge counts when it appears.
    EXPECT_EQ(badge->getShownIndex(), 0);
    flow->findGame("q1")->getProperty("new") = "0";
    sendNamedEvent("e_recount", 0, 0);
    EXPECT_EQ(badge->getShownIndex(), -1);

    // Drops the first tree, and with it the badge pointer above, before another is built.
    root.reset();
    EpisodeBadge* typeless = dynamic_cast<EpisodeBadge*>(appearBadge("EpisodeBadge", R"(events="e_recount")"));
    flow->findGame("q1")->getProperty("new") = "1";
    sendNamedEvent("e_recount", 0, 0);
    EXPECT_EQ(typeless->getShownIndex(), -1);
}

struct TensCase {
    std::uint32_t percent;
    std::int32_t last;
    std::int32_t tens;
};

TEST(QuestProgressBadge, GainedTensTruncateTowardZero) {
    // 20 after 45 is -25, which gives -2 and not -3, and 5 after 14 is -9, which gives 0. The
    // percent is unsigned, so the difference has to be taken in signed numbers.
    const TensCase cases[] = {{47, 30, 1}, {39, 30, 0}, {100, 0, 10}, {20, 45, -2}, {5, 14, 0}};
    for (const TensCase& c : cases)
        EXPECT_EQ(QuestProgressBadge::gainedTens(c.percent, c.last), c.tens) << c.percent << " after " << c.last;
    EXPECT_EQ(progressPercent({1, 3}), 33u);
    // A total of zero gives 0 percent instead of a division by zero.
    EXPECT_EQ(progressPercent({0, 0}), 0u);
    EXPECT_EQ(progressPercent({3, 3}), 100u);
}

TEST_F(BadgeTest, QuestProgressBadgeShowsOnlyAGainOfATenOrMore) {
    Game* game = flow->getCurrentGame();
    const std::uint32_t percent = progressPercent(game->getProgress(false, false, false));
    // The property is set before the badge appears, since no event follows to update it. The cast
    // keeps the result signed: a percent below 10 would otherwise wrap to a huge number. Ten
    // gained is one ten, so the first image shows.
    game->getProperty("last_viewed_progress") = std::to_string(static_cast<int>(percent) - 10);
    Badge* badge = appearBadge("QuestProgressBadge", "");
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getShownIndex(), 0);
    root.reset();
    game->getProperty("last_viewed_progress") = std::to_string(percent + 20);
    badge = appearBadge("QuestProgressBadge", "");
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->getShownIndex(), -1);
}

}  // namespace
