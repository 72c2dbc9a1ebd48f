// The chest on a fake clock: the offer window and interval in the settings, the countdown, the box
// that waits for the advertisement (scripted), the first chest and the weighted table, and the
// settings that are broken or lie in the future.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "ScriptedAdService.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "platform/host/CrtRand.h"
#include "shop/model/BonusChecker.h"
#include "shop/screens/ChestButton.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/MessageBoxChest.h"
#include "ui/KButton.h"
#include "ui/MessageBoxTestSupport.h"

namespace {

using zs::test::EventRecorder;

// The names used by the chest's bonus settings have to be among these goods to be granted. "gold"
// is absent, which the test of an unknown name relies on.
constexpr char kGoodsXml[] =
    "<Commodities>"
    "<Commodity name=\"mana\" icon=\"shop/mana.png\" long_desc=\"MANA_LONG\"/>"
    "<Commodity name=\"hint1\" icon=\"shop/hint1.png\" long_desc=\"HINT1_LONG\"/>"
    "<Commodity name=\"hint2\" icon=\"shop/hint1.png\"/>"
    "</Commodities>";

// Reads the layout from the source tree at run time, so the tests follow changes to the real
// layout files. A file that cannot be opened yields an empty string.
std::string shippedLayout(const std::string& name) {
    std::ifstream in(zs::test::sourceDir() + "/data/aspect/1024x768/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Passes reward boxes to the fixture's dialog queue. It holds references only, so the queue and
// the layout delegate must outlive it.
struct TestRewardBoxes : RewardBoxQueue {
    TestRewardBoxes(DialogManager& queue, DialogLayoutDelegate& layout) : m_queue(queue), m_layout(layout) {}
    void queueBox(KMessageBox& box, DialogDelegate* delegate, int id, const std::string& c1,
                  const std::string& c2) override {
        box.fill("", c1, c2);
        m_queue.enqueue(&box, &m_layout, delegate, id);
    }

private:
    DialogManager& m_queue;
    DialogLayoutDelegate& m_layout;
};

struct NoVideoDevice : zs::test::MemoryDevice {
    bool hasVideoAvail() override { return false; }
};

class Chest : public zs::test::MessageBoxFixture {
protected:
    // Goods and chest classes are set up before the menu is loaded, because its markup creates a
    // ChestButton by name. The chest classes go into the shared factory, those of the goods into
    // the fixture's own. The chest pointer belongs to the menu and is valid only as long as the
    // menu is.
    Chest() {
        registerCommodityClasses(kinds);
        registerChestClasses(Factory::instance());
        device.dataFiles["shop/test_commodities.xml"] = kGoodsXml;
        goods.loadCommodities("shop/test_commodities.xml", kinds);
        app.commodities = &goods;
        host.rewardBoxes = &rewards;
        addLayout(MessageBoxChest::kLayout, shippedLayout(MessageBoxChest::kLayout));
        addLayout(MessageBoxChestSuccess::kLayout, shippedLayout(MessageBoxChestSuccess::kLayout));
        set(cfg::kChestEnable, "1");
        set(cfg::kInitgameParamsMana, "0");
        menu = load(R"(<Widget><ChestButton name="chest" width="80" height="80"><Text name="timer_text"/></ChestButton></Widget>)");
        menu->willAppear();
        chest = dynamic_cast<ChestButton*>(menu->findChild("chest", true));
    }
    // Closes the boxes while the chest that opened them still exists, then frees the menu. The
    // host's pointer is cleared last, because rewards is a member of this class and is destroyed
    // before the host is.
    ~Chest() override {
        queue.closeAll(true);
        menu.reset();
        host.rewardBoxes = nullptr;
    }
    void set(const char* key, const std::string& value) { app.config().setString(key, value); }
    std::string get(const char* key) { return app.config().getString(key); }
    std::int64_t now() const { return kStart + offset; }
    // Seconds count from kStart, not from the previous call. The clock moves first and then a
    // single update runs, so the button sees the whole jump at once.
    void at(std::int64_t seconds) {
        offset = seconds;
        clock.setWallSeconds(now());
        menu->update(16);
    }
    std::string timer() {
        auto* label = dynamic_cast<Label*>(chest->findChild("timer_text", true));
        return label ? label->getText() : "<none>";
    }
    std::int64_t count(const char* name) { return goods.getCommodity(name)->getCount(); }
    // The named button of the box, as its delegate hears a click.
    static void press(KMessageBox* box, const std::string& name) {
        // A failed assertion here leaves only this helper, so the calling test goes on with its
        // next line.
        ASSERT_NE(box, nullptr);
        auto* button = dynamic_cast<KButton*>(box->findChild(name, true));
        ASSERT_NE(button, nullptr) << name;
        box->buttonClicked(button);
    }

    static constexpr std::int64_t kStart = 1'800'000'000;
    std::int64_t offset = 0;
    // Takes milliseconds, hence the factor of 1000, whereas at() sets the clock in seconds.
    zs::test::FakeClock clock{kStart * 1000};
    Factory kinds;
    CommodityManager goods;
    TestRewardBoxes rewards{queue, delegates};
    std::unique_ptr<Widget> menu;
    ChestButton* chest = nullptr;
};

TEST_F(Chest, AFreshProfileIsOfferedTheChestForItsWindowThenOneIntervalLater) {
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->isVisible());
    EventRecorder announced({kChestShow, kChestHide});
    at(0);
    EXPECT_TRUE(chest->isShown());
    EXPECT_TRUE(chest->isVisible());
    EXPECT_EQ(timer(), "FORMAT_TIME_MINUTES_SECONDS") << "five minutes to go (keys without localisation)";
    // The window covers seconds 0 to 299, so 299 still shows the chest and 300 is the first second
    // without it. The next interval counts from the end of the window: the chest is absent at 300
    // + 86399 and back at 300 + 86400.
    at(299);
    EXPECT_TRUE(chest->isShown());
    at(300);
    EXPECT_FALSE(chest->isShown()) << "the 300 s window ran out";
    EXPECT_EQ(announced.lines, (std::vector<std::string>{kChestShow, kChestHide}));
    at(300 + 86399);
    EXPECT_FALSE(chest->isShown());
    at(300 + 86400);
    EXPECT_TRUE(chest->isShown()) << "back one interval later";
}

TEST_F(Chest, OnlyAWholeNonZeroNumberEnablesItAndNoVideoMeansNoChest) {
    // "1x" starts with a digit but is not a number as a whole, so it does not count. The setting
    // is read anew on each query, so no update is needed in between.
    for (const char* value : {"true", "0", "", "1x"}) {
        SCOPED_TRACE(value);
        set(cfg::kChestEnable, value);
        EXPECT_FALSE(chest->isChestDue());
    }
    set(cfg::kChestEnable, "2");
    EXPECT_TRUE(chest->isChestDue());
    // Declared before the scope that points to it, so that it outlives the scope.
    NoVideoDevice noVideo;
    zs::test::ScopedDevice scoped(&noVideo);
    EXPECT_FALSE(chest->isChestDue());
}

TEST_F(Chest, AStoredTimeInTheFutureIsTakenAsNow) {
    set(cfg::kChestLastTimeShown, std::to_string(kStart + 10 * 86400));  // the clock was set back
    at(0);
    EXPECT_FALSE(chest->isShown());
    // The update overwrites the future time with the present one. The chest is therefore due at
    // 86400 s and not ten days later than that.
    EXPECT_EQ(get(cfg::kChestLastTimeShown), std::to_string(kStart));
    at(86400);
    EXPECT_TRUE(chest->isShown()) << "one interval, not ten days more";
    zs::test::LogCapture log;
    set(cfg::kChestShownTimeInterval, "-5");
    EXPECT_TRUE(chest->isChestDue()) << "a broken interval is the default day";
    EXPECT_TRUE(log.contains("chest_shown_time_interval"));
}

TEST_F(Chest, TheFirstChestGivesItsBonusAfterTheAdvertisementOnce) {
    // With true the answer is held back until deliver(), which allows the check that nothing is
    // granted in between. Without it the answer comes during the press, as the later tests use it.
    zs::test::ScriptedAdService ads(true);
    at(0);
    chest->buttonClicked(chest);
    EXPECT_EQ(get(cfg::kChestLastTimeShown), std::to_string(kStart)) << "the offer ends";
    frames(3);
    MessageBoxChest* box = chest->box();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getParent(), nullptr) << "shown";
    press(box, "continue");
    EXPECT_EQ(ads.chestClicks, 1);
    EXPECT_EQ(count("mana"), 0) << "nothing before the advertisement ends";
    ads.deliver();
    EXPECT_EQ(count("mana"), 100);
    EXPECT_EQ(get(cfg::kChestFirstTimeOpen), "0");
    EXPECT_TRUE(box->isDismissing());
    // A second answer, here during the fade, grants nothing more.
    sendNamedEvent(kEventAdChestResultOk, 0, 0);
    EXPECT_EQ(count("mana"), 100);
    // Lets the fade run to its end, after which the success box is on screen. The chest box itself
    // counts as finished only once "take" has been pressed there.
    frames(40);
    MessageBoxChestSuccess* success = box->successBox();
    ASSERT_NE(success, nullptr);
    EXPECT_NE(success->getParent(), nullptr);
    EXPECT_EQ(labelText(success, "amount"), "100");
    EXPECT_EQ(labelText(success, "text"), "MANA_LONG");
    press(success, "take");
    frames(40);
    EXPECT_TRUE(box->isFinished());
}

TEST_F(Chest, AFailedAdvertisementOrClosingStillCountsAsAShowing) {
    zs::test::ScriptedAdService ads;
    ads.chestSucceeds = false;
    at(0);
    chest->buttonClicked(chest);
    frames(3);
    // Time moves on by 100 s while the box is open, so the stored time shows which moment counts:
    // the end of the box, kStart + 100, and not the click at kStart. The first-chest flag stays
    // "1", so the first bonus is not used up.
    at(100);
    press(chest->box(), "continue");
    frames(40);
    EXPECT_TRUE(chest->box()->isFinished());
    EXPECT_EQ(get(cfg::kChestLastTimeShown), std::to_string(kStart + 100));
    EXPECT_EQ(count("mana"), 0);
    EXPECT_EQ(get(cfg::kChestFirstTimeOpen), "1");
}

TEST_F(Chest, LaterChestsFollowTheWeightedTable) {
    const std::vector<ChestBonus> table = parseChestBonuses(get(cfg::kChestBonuses));
    std::vector<std::int32_t> totals;
    for (const ChestBonus& entry : table) totals.push_back(entry.total);
    // Totals are running sums of the weights, here 45, 25, 15, 10 and 5.
    EXPECT_EQ(totals, (std::vector<std::int32_t>{45, 70, 85, 95, 100}));
    // The rand values suit r = 1 + rand * 99 / 32768, which runs from 1 to just under 100. For
    // example 32768 * 80 / 99 is 26479 and gives r of about 81, between the totals 70 and 85, so
    // the third entry wins with 30 mana.
    struct Case {
        int rand;
        const char* name;
        int amount;
    } cases[] = {
        {0, "mana", 20},                  // r = 1
        {32768 * 44 / 99, "mana", 20},    // r just under 45
        {32768 * 45 / 99, "hint1", 1},    // r just over 45
        {32768 * 80 / 99, "mana", 30},
        {32768 * 90 / 99, "mana", 50},
        {32767, "hint2", 1},              // r just under 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rand);
        const ChestBonus* entry = pickChestBonus(table, chestDraw(c.rand, table.back().total));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->amount, c.amount);
    }
    EXPECT_EQ(pickChestBonus(table, 0.5)->total, 45) << "no entry matches: the first";
    // An empty table has no first entry to fall back on, so the result is null.
    EXPECT_EQ(pickChestBonus({}, 5), nullptr);

    // A chest after the first draws from the table.
    set(cfg::kChestFirstTimeOpen, "0");
    // The fixed seed makes the draw the same on each run. The test asks only that something was
    // gained, not which entry won.
    host::crtSrand(7);
    zs::test::ScriptedAdService ads;
    at(0);
    chest->buttonClicked(chest);
    frames(3);
    press(chest->box(), "continue");
    const std::int64_t gained = count("mana") + count("hint1") + count("hint2");
    EXPECT_GT(gained, 0);
}

TEST_F(Chest, BrokenTablesEndWhereTheyBreakAndGrantNothingUnknown) {
    zs::test::LogCapture log;
    // Entries are triples of name, weight and amount. Reading stops at the "x", so the well-formed
    // hint2 entry behind it is lost too. A missing amount or a negative weight ends the table in
    // the same way.
    EXPECT_EQ(parseChestBonuses("mana 10 5 hint1 x 1 hint2 5 1").size(), 1u);
    EXPECT_EQ(parseChestBonuses("mana 10").size(), 0u);
    EXPECT_EQ(parseChestBonuses("mana -10 5").size(), 0u);
    EXPECT_EQ(parseChestBonuses("").size(), 0u);
    EXPECT_TRUE(log.contains("chest_bonuses"));
    // The two weights add up to 4294967294, beyond a signed 32-bit total, so the second total is
    // held at the limit and equals the first.
    const auto huge = parseChestBonuses("mana 2147483647 1 hint1 2147483647 1");
    ASSERT_EQ(huge.size(), 2u);
    EXPECT_EQ(huge[1].total, 2147483647) << "the running total stops at the top";

    // A name no good bears: nothing granted, the success box shows 0.
    set(cfg::kChestFirstTimeBonus, "gold 100");
    zs::test::ScriptedAdService ads;
    at(0);
    chest->buttonClicked(chest);
    frames(3);
    press(chest->box(), "continue");
    frames(40);
    ASSERT_NE(chest->box()->successBox(), nullptr);
    // The box shows what was really granted, not the 100 that the setting asked for.
    EXPECT_EQ(labelText(chest->box()->successBox(), "amount"), "0");
    EXPECT_EQ(count("mana"), 0);
}

}  // namespace
