// The effector recipes of the match-three board and its falls: every end time of the timetable,
// the bump's offset and axes, the fall's acceleration, delay, retargeting, landing squash and
// click, the stagger of a refill and where new elements start.

#include <gtest/gtest.h>

#include <functional>

#include "DirectMatchSupport.h"
#include "minigames/directmatch/FallEffector.h"
#include "minigames/directmatch/MoveAnimations.h"

namespace {

using namespace zs::test;
using namespace zs_directmatch;

// Seconds until every effector of the sprites has finished, stepped 1 ms at a time.
double timeToFinish(const std::vector<RenderedMatch2Element*>& sprites, double limit = 5) {
    // The total is a double but the steps are 0.001f floats, so the result can be off by about a
    // step; the recipe check allows 0.003.
    double t = 0;
    auto done = [&] {
        for (auto* s : sprites)
            if (!s->effectorsFinished()) return false;
        return true;
    };
    // The check comes before the first step, so sprites without effectors give 0. The limit ends
    // the loop for an effector that doesn't finish, and the test then fails with about 5 instead
    // of hanging.
    while (!done() && t < limit) {
        for (auto* s : sprites) s->update(0.001f);
        t += 0.001;
    }
    return t;
}

class DirectMatchAnimations : public BoardFixture {
public:
    // The returned pointer stays valid while more sprites are added, since a growing vector moves
    // only the unique_ptrs and not the sprites. Clearing owned ends its life.
    RenderedMatch2Element* sprite(const Cell& cell) {
        owned.push_back(std::make_unique<RenderedMatch2Element>(board->findElement("Fire")));
        owned.back()->setPosition(board->cellCentre(cell));
        return owned.back().get();
    }
    std::vector<RenderedMatch2Element*> sprites(int count, int row) {
        std::vector<RenderedMatch2Element*> out;
        for (int i = 0; i < count; ++i) out.push_back(sprite({i, row}));
        return out;
    }
    std::vector<std::unique_ptr<RenderedMatch2Element>> owned;
};

// play starts a recipe on fresh sprites and returns those to be stepped; end is the time in
// seconds when the last of them must be done. A sprite left out of the list isn't measured.
struct Recipe {
    const char* name;
    double end;
    std::function<std::vector<RenderedMatch2Element*>(DirectMatchAnimations&, const LayoutMatchDirect&)> play;
};

TEST_F(DirectMatchAnimations, EveryRecipeEndsAtItsTime) {
    using Fixture = DirectMatchAnimations;
    const Recipe recipes[] = {
        {"bumpAndRecoil", 0.25,
         [](Fixture& f, const LayoutMatchDirect& b) {
             auto* m = f.sprite({0, 0});
             auto* o = f.sprite({1, 0});
             bumpAndRecoil(b, m, o);
             return std::vector{m, o};
         }},
        {"bumpAndReturn", 0.25,
         [](Fixture& f, const LayoutMatchDirect& b) {
             auto* s = f.sprite({0, 0});
             bumpAndReturn(b, s, b.cellCentre({0, 1}));
             return std::vector{s};
         }},
        {"recoilAndShudder", 0.375,
         [](Fixture& f, const LayoutMatchDirect& b) {
             auto* s = f.sprite({0, 0});
             recoilAndShudder(b, s, b.cellCentre({1, 0}));
             return std::vector{s};
         }},
        {"shudderAway", 0.375,
         [](Fixture& f, const LayoutMatchDirect& b) {
             auto* s = f.sprite({0, 0});
             shudderAway(s, b.cellCentre({1, 0}));
             return std::vector{s};
         }},
        {"popIn", 0.25, [](Fixture& f, const LayoutMatchDirect&) { auto* s = f.sprite({0, 0}); popIn(s); return std::vector{s}; }},
        {"popOut", 0.25, [](Fixture& f, const LayoutMatchDirect&) { auto* s = f.sprite({0, 0}); popOut(s); return std::vector{s}; }},
        {"explodeElement at 0.5", 1.125,
         [](Fixture& f, const LayoutMatchDirect&) {
             auto* s = f.sprite({0, 0});
             // The expected 1.125 is the start time 0.5 plus 0.625 for the explosion itself.
             explodeElement(s, 0.5f, -1);
             return std::vector{s};
         }},
        {"playDoubleSweep, 3 on the longer side", 0.375 + 0.25 + 0.625,
         [](Fixture& f, const LayoutMatchDirect& b) {
             auto r = f.sprites(2, 0);
             // The longer line has 3 sprites and adds 0.25 to the end; the triple sweep's longest
             // part has 2 and adds 0.125. Both fit a step of 0.125 for each sprite after the
             // first.
             auto one = f.sprites(1, 1), three = f.sprites(3, 2);
             playDoubleSweep(r[0], b, r[1], one, three, {0, 0});
             r.insert(r.end(), one.begin(), one.end());
             r.insert(r.end(), three.begin(), three.end());
             return r;
         }},
        {"playDoubleSweep, empty line", 0.875,
         [](Fixture& f, const LayoutMatchDirect& b) {
             auto r = f.sprites(2, 0);
             playDoubleSweep(r[0], b, r[1], {}, {}, {0, 0});
             return r;
         }},
        {"playTripleSweep, 2 on the longest part", 0.75 + 0.125 + 0.625,
         [](Fixture& f, const LayoutMatchDirect& b) {
             auto r = f.sprites(3, 0);
             auto two = f.sprites(2, 1), one = f.sprites(1, 2);
             playTripleSweep(r[0], b, r[1], r[2], one, two, {}, one, {0, 0});
             r.insert(r.end(), two.begin(), two.end());
             r.insert(r.end(), one.begin(), one.end());
             return r;
         }},
        {"playTripleSweep, empty cross", 1.25,
         [](Fixture& f, const LayoutMatchDirect& b) {
             auto r = f.sprites(3, 0);
             playTripleSweep(r[0], b, r[1], r[2], {}, {}, {}, {}, {0, 0});
             return r;
         }},
        {"showHintNudge", 2.0,
         [](Fixture& f, const LayoutMatchDirect&) {
             auto* a = f.sprite({0, 0});
             auto* c = f.sprite({1, 0});
             showHintNudge(a, c);
             return std::vector{a, c};
         }},
        {"landingSquash", 0.125,
         [](Fixture& f, const LayoutMatchDirect&) {
             auto* s = f.sprite({0, 0});
             landingSquash(s);
             return std::vector{s};
         }},
    };
    for (const Recipe& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        // Frees the last recipe's sprites before the next one makes its own, so no effector is
        // carried over.
        owned.clear();
        EXPECT_NEAR(timeToFinish(recipe.play(*this, *board)), recipe.end, 0.003);
    }
}

TEST_F(DirectMatchAnimations, ABumpStopsShortByThreeSixteenthsOfACell) {
    // Cells are 52 wide and high, and 52 x 3 / 16 = 9.75.
    EXPECT_FLOAT_EQ(bumpOffset(*board).x, 9.75f);
    EXPECT_FLOAT_EQ(bumpOffset(*board).y, 9.75f);
    struct Case {
        Cell to;
        float dx, dy, squashX, squashY;
    };
    // Half way through the knock the sprite squashes along the motion and stretches across it.
    for (const Case& c : {Case{{1, 0}, 1, 0, 0.45f, 1.2f}, Case{{0, 1}, 0, 1, 1.2f, 0.45f}}) {
        auto* s = sprite({0, 0});
        const ofPoint from = s->position, target = board->cellCentre(c.to);
        bumpToward(s, 0.25f, target, bumpOffset(*board));
        timeToFinish({s});
        // For the cell (1, 0) the target is (82, 61), so the sprite must stop at x 82 - 9.75 =
        // 72.25 and keep y 61.
        EXPECT_FLOAT_EQ(s->position.x, c.dx ? target.x - 9.75f : from.x);
        EXPECT_FLOAT_EQ(s->position.y, c.dy ? target.y - 9.75f : from.y);
        // bumpToward is only the way in, so the sprite is still squashed when it ends. A recipe
        // that is to end at rest has to add the way back.
        EXPECT_NEAR(s->scaleX, c.squashX, 1e-4);
        EXPECT_NEAR(s->scaleY, c.squashY, 1e-4);
    }
    auto* still = sprite({0, 0});
    const ofPoint at = still->position;
    // With no distance there is no direction either; taking the offset off regardless would shift
    // the sprite by 9.75. The squash then takes the vertical axis.
    bumpToward(still, 0.25f, at, bumpOffset(*board));
    timeToFinish({still});
    EXPECT_EQ(still->position, at) << "a target at its own place: no move, still a squash";
    EXPECT_NEAR(still->scaleY, 0.45f, 1e-4);
}

TEST_F(DirectMatchAnimations, ASecondResultIsInvisibleUntilItsTurn) {
    auto r = sprites(3, 0);
    playTripleSweep(r[0], *board, r[1], r[2], {}, {}, {}, {}, {0, 0});
    // t isn't reset between the two loops, so both limits count from the start of the sweep. They
    // lie just short of 0.375 and 0.75, the turns of the second and third results.
    double t = 0;
    for (; t < 0.37; t += 0.01) {
        for (auto* s : r) s->update(0.01f);
        ASSERT_EQ(r[1]->colour.a, 0) << t;
    }
    for (; t < 0.74; t += 0.01) {
        for (auto* s : r) s->update(0.01f);
        ASSERT_EQ(r[2]->colour.a, 0) << t;
    }
    EXPECT_EQ(r[1]->colour.a, 255) << "never faded in gradually";
    // The sweep runs to 1.25 and is here at about 0.74, so the reset comes in mid-animation. It
    // must drop the effectors as well, or a running one could change the look again on the next
    // update.
    resetElementLook(r[0], board->cellCentre({2, 2}));
    EXPECT_TRUE(r[0]->getEffectors().empty());
    EXPECT_EQ(r[0]->scaleX, 1);
    EXPECT_EQ(r[0]->rotation, 0);
}

// --- Falls ---------------------------------------------------------------------------------------

class DirectMatchFalls : public BoardFixture {
protected:
    void SetUp() override { fill({". . .", ". . .", ". . ."}); }
    // Steps the sprite at the rate until its fall effector is gone; seconds from the start.
    double fallTime(RenderedMatch2Element* s, double rate) {
        double t = 0;
        // The loop watches the fall effector and not effectorsFinished, because the landing leaves
        // a squash running on the sprite. The 10 seconds keep a fall that doesn't land from
        // hanging the test.
        while (LayoutMatchDirect::findFallEffector(s) && t < 10) {
            s->update(static_cast<float>(1 / rate));
            t += 1 / rate;
        }
        return t;
    }
};

TEST_F(DirectMatchFalls, AFallLandsInTheSameTimeAtAnyFrameRate) {
    std::vector<double> times;
    for (double rate : {60.0, 144.0}) {
        RenderedMatch2Element s(board->findElement("Fire"));
        board->startFall(&s, {30, -26}, {0, 2}, 0);
        times.push_back(fallTime(&s, rate));
        // Exact equality holds at both rates only because the landing puts the sprite on the
        // centre, whatever the last step overshot.
        EXPECT_EQ(s.position.y, board->cellCentre({0, 2}).y);
    }
    // 165 units from y -26 to row 2 (139) at 50 per update per second of fall: 20 updates at 60 a
    // second, and one more to end.
    EXPECT_NEAR(times[0], 0.35, 1.0 / 60 + 0.001);
    // A landing is seen only at the end of an update, so the two rates may differ by up to one of
    // the longer frames.
    EXPECT_NEAR(times[0], times[1], 1.0 / 60 + 0.001);
}

TEST_F(DirectMatchFalls, DelayStartBelowAndRetarget) {
    RenderedMatch2Element waiting(board->findElement("Fire"));
    board->startFall(&waiting, {30, -26}, {0, 0}, 0.5f);
    // 29 updates make 0.483 seconds, still inside the delay of 0.5; the 3 below bring it to 0.533,
    // just past it.
    for (int i = 0; i < 29; ++i) waiting.update(1.0f / 60);
    EXPECT_EQ(waiting.position.y, -26) << "the delay keeps it where it started";
    for (int i = 0; i < 3; ++i) waiting.update(1.0f / 60);
    EXPECT_GT(waiting.position.y, -26);

    RenderedMatch2Element below(board->findElement("Fire"));
    // y grows downwards, so 200 lies below the centre of row 0 at 61.
    board->startFall(&below, {30, 200}, {0, 0}, 0);
    below.update(1.0f / 60);
    EXPECT_EQ(below.position.y, board->cellCentre({0, 0}).y) << "snapped up in its first update";

    RenderedMatch2Element moved(board->findElement("Fire"));
    board->startFall(&moved, {30, -26}, {0, 0}, 0);
    moved.update(1.0f / 60);
    // The effector reads its row while falling, so writing it changes the landing place without a
    // new fall. It must be written before the landing, while the effector is still there to be
    // found.
    LayoutMatchDirect::findFallEffector(&moved)->row = 2;
    fallTime(&moved, 60);
    EXPECT_EQ(moved.position.y, board->cellCentre({0, 2}).y);
}

TEST_F(DirectMatchFalls, ALandingSquashesThirteenUnitsAndClicks) {
    RenderedMatch2Element s(board->findElement("Fire"));
    // The start is already row 0's centre, 35 + 26 = 61, so the fall has no distance and just the
    // landing is left to look at.
    board->startFall(&s, {30, 61}, {0, 0}, 0);
    fallTime(&s, 1000);
    EXPECT_EQ(application.sounds, (std::vector<std::string>{"element_click"}));
    float lowest = 0;
    double t = 0;
    while (!s.effectorsFinished()) {
        s.update(0.001f);
        t += 0.001;
        lowest = std::max(lowest, s.position.y);
    }
    EXPECT_NEAR(lowest, 61 + 13, 0.05);
    EXPECT_NEAR(t, 0.125, 0.003);
    EXPECT_EQ(s.position.y, 61);
    EXPECT_FLOAT_EQ(s.scaleY, 1);
}

TEST_F(DirectMatchFalls, ClicksComeAtMostOnceATenthOfASecond) {
    for (const auto& [gap, clicks] : {std::pair{0.05, 1u}, std::pair{0.15, 2u}}) {
        application.sounds.clear();
        // A new throttle for both cases: it remembers the last click, and the second case starts
        // at 1000 again.
        ClickThrottle throttle;
        playLandingClick(&host, throttle, 1000);
        playLandingClick(&host, throttle, 1000 + gap);
        EXPECT_EQ(application.sounds.size(), clicks) << gap;
    }
}

TEST_F(DirectMatchFalls, CellCentresFromTheOrigin) {
    EXPECT_EQ(board->cellCentre({0, 0}), ofPoint(30, 61));
    // 4 + 5 x 52 + 26 = 290 and 35 + 6 x 52 + 26 = 373. The cell lies outside the 3 x 3 board, so
    // this is plain arithmetic without a bounds check.
    EXPECT_EQ(board->cellCentre({5, 6}), ofPoint(290, 373));
    board->cellSize = {51, 51};
    EXPECT_EQ(board->cellCentre({1, 1}), ofPoint(4 + 51 + 25, 35 + 51 + 25)) << "halves cut to whole units";
}

TEST_F(DirectMatchFalls, ARemovedBottomElementLetsTheColumnDownRowByRow) {
    fill({"Fire Fire", "Water Fire", "Earth Fire"});
    delete board->grid.at(0, 2).element;
    // The grid holds raw pointers, so the cell must be emptied before gravity looks at it, or the
    // freed element would pass for a live one.
    board->grid.at(0, 2).element = nullptr;
    board->applyGravity();
    // Gravity first moves Water and Fire down a row into fallingGrid; refill then finds only the
    // top cell of the column without an element.
    board->refill();
    auto delay = [&](int x, int y) { return LayoutMatchDirect::remainingFallDelay(board->fallingGrid.at(x, y).element); };
    ASSERT_NE(board->fallingGrid.at(0, 2).element, nullptr);
    EXPECT_EQ(board->fallingGrid.at(0, 2).element->elementName(), "Water");
    EXPECT_FLOAT_EQ(delay(0, 2), 0);
    EXPECT_FLOAT_EQ(delay(0, 1), 0.0625f);
    EXPECT_FLOAT_EQ(delay(0, 0), 0.125f) << "the new element enters the top cell one step after the last";
    EXPECT_FLOAT_EQ(board->fallingGrid.at(0, 0).element->position.y, -26);
}

TEST_F(DirectMatchFalls, AnEmptyBoardFillsColumnByColumnFromTheBottomLeft) {
    board->openedElements = {"Fire", "Water", "Earth", "Air"};
    board->applyOpenedElements(board->openedElements);
    board->refill();
    auto* f = &board->fallingGrid;
    auto delay = [&](int x, int y) { return LayoutMatchDirect::remainingFallDelay(f->at(x, y).element); };
    EXPECT_FLOAT_EQ(delay(0, 2), 0);
    EXPECT_FLOAT_EQ(delay(1, 2), 0.25f);
    EXPECT_FLOAT_EQ(delay(2, 2), 0.5f);
    EXPECT_FLOAT_EQ(delay(0, 1), 0.0625f);
    // The delay is 0.25 per column plus 0.0625 per row above the bottom: for (2, 0) that is 2 x
    // 0.25 + 2 x 0.0625 = 0.625.
    EXPECT_FLOAT_EQ(delay(2, 0), 0.625f);
    EXPECT_FLOAT_EQ(f->at(1, 2).element->position.y, -26);
    EXPECT_FLOAT_EQ(f->at(1, 1).element->position.y, -26 - 52) << "stacked one cell above the one below";
    EXPECT_FLOAT_EQ(f->at(1, 0).element->position.y, -26 - 104);
    // A fall already running is redirected, not restarted, when a cell below it empties.
    frames(1);
    // Kept to show by its address that the effector found after the settling is this one, with
    // just its row changed.
    FallEffector* top = LayoutMatchDirect::findFallEffector(f->at(0, 0).element);
    ASSERT_NE(top, nullptr);
    RenderedMatch2Element* e = f->at(0, 2).element;
    f->at(0, 2).element = nullptr;
    delete e;
    board->settleColumn(0);
    EXPECT_EQ(LayoutMatchDirect::findFallEffector(f->at(0, 1).element), top);
    EXPECT_EQ(top->row, 1);
    // Everything lands and settles full.
    frames(200);
    EXPECT_FALSE(board->elementsFalling());
    for (const std::string& row : picture()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
}

}  // namespace
