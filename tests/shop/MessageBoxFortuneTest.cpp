/*
 * Drives the fortune wheel screen against a small hand-built layout, a fake clock and a config
 * that outlives each wheel. A test usually writes slot settings as JSON, calls show() so that a
 * new wheel reads them, then spins frame by frame or in one step and looks at the mana, boxes,
 * events and saved settings. Since the wheel reads its slots when it appears, a change of slots
 * needs another show() to count. The random parts are handled by seeding, by slot tables with one
 * possible winner, or by checks that hold for whichever order was drawn. The last suite loads the
 * shipped layouts instead, to prove that they hold the widgets the wheel looks for.
 */
#include "shop/screens/MessageBoxFortune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "FakeBoxes.h"
#include "FakeClock.h"
#include "GameTestSupport.h"
#include "LogCapture.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "screens/IconTestSupport.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "anim/AnimationController.h"
#include "ui/ClassTables.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/KButton.h"
#include "ui/Label.h"

namespace {

using namespace zs::test;

constexpr float kPi = 3.14159265358979f;

// Joins the captured lines with line breaks, so that a failed log check prints all that was
// logged.
std::string joined(const LogCapture& log) {
    std::string out;
    for (const std::string& line : log.lines()) out += line + "\n";
    return out;
}
// Each sector holds one child for each of these names, and the wheel shows the one that matches
// the sector's slot. A slot name that is missing here has no picture to show in the test layout.
const char* const kItems[] = {"mana", "gray", "dotted", "disable_repetitions", "hint1", "hint2", "hint3",
                              "_JACKPOT_", "_CHEST_", "_SPIN_"};

// Every widget the wheel looks for, each sector with an item per slot name.
std::string wheelXml() {
    std::string xml = "<Layout name=\"Fortune\"><Widget name=\"wheel_table\" x=\"100\" y=\"100\" width=\"400\" height=\"400\">";
    for (int k = 0; k < 8; ++k) {
        xml += "<Widget name=\"slot_" + std::to_string(k) + "\" width=\"400\" height=\"400\">";
        for (const char* item : kItems)
            xml += std::string("<Widget name=\"") + item + "\" width=\"400\" height=\"400\"><Text name=\"txt\"/></Widget>";
        // autoPlay is 0 so that the animation stands still until the wheel starts it; the test of
        // the winning sector relies on finding it not playing before the stop.
        xml += "<AnimController name=\"win_anim\" autoPlay=\"0\"><EfxWait duration=\"0.5\"/></AnimController></Widget>";
    }
    xml += "</Widget><Widget name=\"wheel_arrow\" width=\"20\" height=\"60\"/>";
    for (int i = 1; i <= 3; ++i) xml += "<Widget name=\"price_" + std::to_string(i) + "\"><Text name=\"txt\"/></Widget>";
    xml += "<Widget name=\"stars\">";
    for (int i = 1; i <= 3; ++i)
        xml += "<Widget name=\"star" + std::to_string(i) + "\"><Widget name=\"star_full\"/><Widget name=\"star_empty\"/></Widget>";
    // The countdown label's own text is the format the wheel fills in: countdownFormat() is
    // expected to return it with its %s.
    xml += "</Widget>"
           "<Button name=\"spin\" width=\"100\" height=\"40\"><Text name=\"price\"/></Button>"
           "<Button name=\"spin_free\" width=\"100\" height=\"40\"/><Button name=\"spin_disabled\" width=\"100\" height=\"40\"/>"
           "<Button name=\"other\" width=\"100\" height=\"40\"/>"
           "<Text name=\"countdown\" text=\"Next free spin: %s\"/></Layout>";
    return xml;
}

// A slot table: name, quantity, appear, choose (-1 leaves the member out).
struct SlotRow {
    const char* name;
    int quantity, appear, choose;
};
// Writes the rows as a slot table in the order given, which matters because configuration order
// decides between slots of weight 0. {"mana", 30, 100, 2} becomes "mana": {"quantity": 30,
// "appear_prob": 100, "choose_prob": 2}. The extra members go into the _JACKPOT_ row and are
// dropped if there is none.
std::string slotsJson(std::initializer_list<SlotRow> rows, const std::string& extra = "") {
    std::string text = "{";
    for (const SlotRow& row : rows) {
        // The text starts as a lone brace of length 1, so a greater length means that a row is
        // already there and a comma is due.
        if (text.size() > 1) text += ", ";
        text += std::string("\"") + row.name + "\": {";
        std::string members;
        auto add = [&](const char* key, int value) {
            // As any negative value leaves the member out, a row cannot carry a negative number;
            // the test that needs one writes its JSON by hand.
            if (value < 0) return;
            members += (members.empty() ? "" : ", ") + std::string("\"") + key + "\": " + std::to_string(value);
        };
        add("quantity", row.quantity);
        add("appear_prob", row.appear);
        add("choose_prob", row.choose);
        if (std::string(row.name) == "_JACKPOT_" && !extra.empty()) members += (members.empty() ? "" : ", ") + extra;
        text += members + "}";
    }
    return text + "}";
}

// Holds one wheel at a time together with the goods, bonus checker and clock it works with. Tests
// reach the screen through buttonClicked, handleCommand, update and stepPhysics, without real
// input or real time.
class FortuneWheel : public IconFixture {
protected:
    FortuneWheel() {
        loadShippedData(device);
        registerContainerWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerCommodityClasses(registry);
        EXPECT_TRUE(goods.loadCommodities("data/shop/commodities.xml", registry));
        app.commodities = &goods;
        device.inApp = true;
        host.bonusChecker = &checker;
        checker.setFace(&app);  // its fallback reward box
        setMana(1000);
        CommandRegistry::instance().registerHandler("blink", &blink);
        // Registered under the name that show() loads, so every wheel made by show() is built from
        // this layout.
        addLayout("fortune_test.xml", wheelXml());
    }
    ~FortuneWheel() override {
        // The wheel goes first, while the host still points to a live checker. Then the pointer is
        // cleared, because the checker is a member of this class and is destroyed before the base
        // part of the fixture.
        wheel.reset();
        host.bonusChecker = nullptr;
    }

    Config& settings() { return app.config(); }
    // Sets the value under both flags, the second to 0, so that count("mana") equals the number
    // passed in and the price checks can work with exact balances.
    void setMana(std::uint32_t earned) {
        auto* mana = dynamic_cast<CommodityInConfig*>(goods.getCommodity("mana"));
        mana->setValue(earned, false);
        mana->setValue(0, true);
    }
    std::int64_t count(const char* good) { return goods.getCommodity(good)->getCount(); }

    // A new wheel loaded and shown.
    MessageBoxFortune& show() {
        // The assignment destroys the wheel of an earlier show(), so a reference returned by that
        // call must not be used any more. Progress carries over to the new wheel only through the
        // settings.
        wheel = std::make_unique<MessageBoxFortune>();
        wheel->setHost(&host);
        wheel->loadFromFile("fortune_test.xml");
        wheel->willAppear();
        return *wheel;
    }
    Widget* find(const std::string& name) { return wheel->findChild(name, true); }
    bool shown(const std::string& name) {
        Widget* w = find(name);
        return w && w->isVisible();
    }
    std::string text(Widget* parent, const std::string& label) {
        auto* l = parent ? dynamic_cast<Label*>(parent->findChild(label, true)) : nullptr;
        return l ? l->getText() : "<none>";
    }
    // Calls the handler directly, without asking whether the button is visible, so a test can also
    // click a button that the wheel has hidden.
    void click(const std::string& button) { wheel->buttonClicked(dynamic_cast<KButton*>(find(button))); }
    // Frames until the prize is paid (a hang guard of 2000 frames); the number of frames.
    int spinToPrize() {
        // A first spin stays under 20 turns, or about 125.7 radians. That gives 1000 x sqrt(125.7)
        // + 100 ms of turning and 1000 ms of delay, about 12300 ms or 739 frames of 16.67 ms, so
        // the guard of 2000 leaves ample room.
        int frames = 0;
        while (wheel->isSpinning() && frames < 2000) {
            wheel->update(16);
            ++frames;
        }
        return frames;
    }
    // Runs one spin at once: the whole turn and the second after it in one step.
    void quickSpin() {
        // startSpin() has to come first, because it draws the target from which spinDuration()
        // follows. The single step then covers both the stop and the payout.
        wheel->startSpin();
        wheel->stepPhysics(wheel->spinDuration() + MessageBoxFortune::kPrizeDelayMs);
    }

    // In milliseconds, so the wall clock starts at second 1'800'000'000. Tests store that number
    // as the last free spin time to say that the free spin was taken just now.
    FakeClock clock{1'800'000'000'000};
    Factory registry;
    CommodityManager goods;
    BonusChecker checker;
    FakeBoxes answers;
    CommandRecorder blink;
    std::unique_ptr<MessageBoxFortune> wheel;
};

// --- Free functions ----------------------------------------------------------------------------

TEST(FortuneFunctions, EaseSpinSignedRemainderAndTheWeightedPick) {
    // The curve is from + (to - from) x (sin((t^0.36 - 0.5) x pi) + 1) / 2. At t = 0 the sine is
    // -1 and the result is the start; at t = 1 it is 1 and the result is the end.
    EXPECT_FLOAT_EQ(easeSpin(2, 12, 0), 2);
    EXPECT_FLOAT_EQ(easeSpin(2, 12, 1), 12);
    // t^0.36 = 0.5 at t = 0.5^(1/0.36): half way.
    EXPECT_NEAR(easeSpin(2, 12, std::pow(0.5f, 1 / 0.36f)), 7, 1e-4);
    EXPECT_NEAR(easeSpin(0, 1, 0.25f), (std::sin((std::pow(0.25f, 0.36f) - 0.5f) * kPi) + 1) / 2, 1e-6);
    // 0.1^0.36 is about 0.437, so after a tenth of the time about 0.40 of the way is done.
    EXPECT_GT(easeSpin(0, 1, 0.1f), 0.3f) << "fast at the start";

    struct Row {
        float x, m, expected;
    };
    // The remainder keeps the sign of x, as fmod does: -7 by 3 gives -1 and not 2.
    for (const Row& r : {Row{7, 3, 1}, Row{-7, 3, -1}, Row{0, 3, 0}, Row{6, 3, 0}, Row{-0.5f, 2, -0.5f}, Row{2.5f, 1, 0.5f}})
        EXPECT_FLOAT_EQ(signedRemainder(r.x, r.m), r.expected) << r.x << " " << r.m;

    host::CrtRandom random(1);
    // No weights at all and no weight above 0 both give -1, so a caller must check the result
    // before using it as an index.
    EXPECT_EQ(pickWeightedIndex({}, random), -1);
    EXPECT_EQ(pickWeightedIndex({0, 0, -4}, random), -1);
    // The first draw of seed 1 is 41: r = 41 / 32768 x sum.
    host::CrtRandom one(1);
    EXPECT_EQ(one.next(), 41);
    // Two generators with the same seed, so that each of the next two picks gets the first draw,
    // 41, and its expected index can be worked out by hand.
    host::CrtRandom a(1), b(1);
    EXPECT_EQ(pickWeightedIndex({0, 1000, 1}, a), 1);  // r = 1.25: past the empty first, inside the second
    EXPECT_EQ(pickWeightedIndex({1, 32768}, b), 1);    // r = 41.0
    std::map<int, int> hits;
    host::CrtRandom many(7);
    // Weights 1, 0 and 2 should give the last index two thirds of the draws. Over 30000 draws the
    // standard error is about 0.003, so the tolerance of 0.02 is wide, and the fixed seed makes
    // the outcome repeat.
    for (int i = 0; i < 30000; ++i) ++hits[pickWeightedIndex({1, 0, 2}, many)];
    // count() is used because hits[1] would insert the key and so spoil the check.
    EXPECT_EQ(hits.count(1), 0u) << "a weight of 0 never wins";
    EXPECT_NEAR(hits[2] / 30000.0, 2.0 / 3.0, 0.02);
}

// --- Appearing ---------------------------------------------------------------------------------

TEST_F(FortuneWheel, TheDefaultsPutTheJackpotFirstIntoSectorOneAndShowEightPrizes) {
    // Apart from the jackpot the drawn slots and their sectors may differ from run to run, so the
    // checks look them up through wheelSlots() and sectorNumbers() and expect no fixed order.
    for (std::int64_t seconds : {1'800'000'000, 1'800'000'017, 1'900'000'123}) {
        SCOPED_TRACE(seconds);
        clock.setWallSeconds(seconds);
        MessageBoxFortune& w = show();
        ASSERT_EQ(w.wheelSlots().size(), 8u);
        EXPECT_EQ(w.wheelSlots()[0].name, "_JACKPOT_");
        EXPECT_EQ(w.wheelSlots()[0].appearWeight, MessageBoxFortune::kJackpotAppearWeight);
        EXPECT_EQ(w.sectorNumbers()[0], 1) << "the first drawn slot sits in sector 1";
        // Sorted on a copy to show that the sector numbers are a permutation of 0 to 7: no sector
        // is used twice or left empty. The wheel's own order must stay, since entry k belongs to
        // slot k.
        std::vector<int> sorted = w.sectorNumbers();
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        std::int64_t chooseSum = 0;
        for (const FortuneSlot& slot : w.wheelSlots()) {
            EXPECT_GT(slot.appearWeight, 0) << slot.name;
            chooseSum += slot.chooseWeight;
        }
        EXPECT_EQ(chooseSum, 10000) << "the defaults make exactly one cycle";
        // The built-in table is split in two: eight slots on the wheel and five left over, 13 in
        // all.
        ASSERT_EQ(w.configuredSlots().size(), 5u) << "the slots of appear weight 0 are left";
        for (const FortuneSlot& slot : w.configuredSlots()) EXPECT_EQ(slot.appearWeight, 0) << slot.name;

        // Each sector shows its slot's item alone, turned to its place, with the amount.
        for (std::size_t k = 0; k < 8; ++k) {
            const FortuneSlot& slot = w.wheelSlots()[k];
            Widget* sector = find("slot_" + std::to_string(w.sectorNumbers()[k]));
            ASSERT_NE(sector, nullptr);
            for (const char* item : kItems) {
                Widget* child = sector->findChild(item, false);
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(child->isVisible(), slot.name == item) << item << " in sector " << w.sectorNumbers()[k];
            }
            Widget* item = sector->findChild(slot.name, false);
            // Eight sectors of 45 degrees fill the circle, so the item in sector 3 is turned by
            // 135 degrees.
            EXPECT_FLOAT_EQ(item->getTransform().rotation(), 45.0f * static_cast<float>(w.sectorNumbers()[k]));
            // The names that start with an underscore and disable_repetitions carry no amount on
            // the wheel, so their label must be empty, not "0".
            const bool plain = slot.name[0] == '_' || slot.name == "disable_repetitions";
            EXPECT_EQ(text(item, "txt"), plain ? "" : std::to_string(slot.quantity)) << slot.name;
        }
        // The price list runs downwards: the first line shows the largest jackpot payout and the
        // third the smallest.
        EXPECT_EQ(text(find("price_1"), "txt"), "4800");
        EXPECT_EQ(text(find("price_2"), "txt"), "800");
        EXPECT_EQ(text(find("price_3"), "txt"), "120");
        EXPECT_FLOAT_EQ(find("wheel_arrow")->getTransform().rotation(), 354.6f);
        EXPECT_EQ(w.chestPackName(), "action_pack3");
        EXPECT_EQ(w.countdownFormat(), "Next free spin: %s");
    }
}

TEST_F(FortuneWheel, SlotMembersAreReadByTheirRulesAndBadOnesAreClampedOrLeftOut) {
    settings().setString(cfg::kFortuneWheelSlots,
                         R"({"hint1": {"quantity": 5.9, "appear_prob": "x", "choose_prob": 3},)"
                         R"( "gray": {"quantity": "lots", "appear_prob": -4, "choose_prob": 7.0e9},)"
                         R"( "mana": 12,)"
                         R"( "_JACKPOT_": {"appear_prob": 1, "mana1": "x", "mana2": -3, "mana3": 7.5, "bonus_pack": 12},)"
                         R"( "_CHEST_": {"bonus_pack": {"a": 1}}, "_SPIN_": {}})");
    // The capture has to exist before show(), since the complaints about bad members are logged
    // while the slots are read.
    LogCapture log;
    MessageBoxFortune& w = show();
    std::map<std::string, FortuneSlot> slots;
    // Collected by name, because apart from the leading jackpot the order on the wheel comes from
    // the draw.
    for (const FortuneSlot& s : w.wheelSlots()) slots[s.name] = s;
    ASSERT_EQ(slots.size(), 5u) << "\"mana\" is no object and is left out";
    // Fractions are cut off, not rounded: 5.9 gives 5, and below a payout of 7.5 gives 7.
    EXPECT_EQ(slots["hint1"].quantity, 5);
    EXPECT_EQ(slots["hint1"].appearWeight, 10) << "not a number";
    EXPECT_EQ(slots["hint1"].chooseWeight, 3);
    EXPECT_EQ(slots["gray"].quantity, 1) << "not a number";
    EXPECT_EQ(slots["gray"].appearWeight, 0) << "negative: clamped";
    EXPECT_EQ(slots["gray"].chooseWeight, MessageBoxFortune::kMaxSlotNumber) << "huge: clamped";
    // The configured appear_prob of 1 is overridden, as the jackpot has a fixed appear weight.
    // This is also why it takes the first place.
    EXPECT_EQ(slots["_JACKPOT_"].appearWeight, MessageBoxFortune::kJackpotAppearWeight);
    EXPECT_EQ(slots["_SPIN_"].appearWeight, 0) << "absent";
    // The three payouts show the three rules: "x" is no number and falls back to 10, -3 is clamped
    // to 0, and 7.5 is cut to 7.
    EXPECT_EQ(w.jackpotPayout(1), 10);
    EXPECT_EQ(w.jackpotPayout(2), 0);
    EXPECT_EQ(w.jackpotPayout(3), 7);
    EXPECT_EQ(w.chestPackName(), "free_bonus_smallest") << "the last one read wins; an object names the smallest";
    EXPECT_TRUE(log.contains("\"mana\" is no object")) << joined(log);
    EXPECT_TRUE(log.contains("\"mana2\" of the slot \"_JACKPOT_\" is -3")) << joined(log);
    EXPECT_EQ(w.wheelSlots()[0].name, "_JACKPOT_");
}

TEST_F(FortuneWheel, AnUnreadableSlotTextIsLoggedAndTheBuiltInSlotsAreUsed) {
    settings().setString(cfg::kFortuneWheelSlots, "{not json");
    LogCapture log;
    MessageBoxFortune& w = show();
    EXPECT_EQ(w.wheelSlots().size(), 8u);
    EXPECT_EQ(w.wheelSlots()[0].name, "_JACKPOT_");
    EXPECT_TRUE(log.contains("fortune_wheel_slots is no JSON object")) << joined(log);
}

TEST_F(FortuneWheel, FewSlotsFillTheWheelInConfigurationOrderAndAnEmptyWheelTakesNoMana) {
    // Only mana has an appear weight above 0, so it is drawn first although it is second in the
    // table. The draw then has nothing left to choose from, and hint1 and gray follow in their
    // configured order.
    settings().setString(cfg::kFortuneWheelSlots,
                         slotsJson({{"hint1", 5, 0, 1}, {"mana", 30, 100, 1}, {"gray", 12, 0, 1}}));
    MessageBoxFortune& w = show();
    ASSERT_EQ(w.wheelSlots().size(), 3u);
    EXPECT_EQ(w.wheelSlots()[0].name, "mana");
    EXPECT_EQ(w.wheelSlots()[1].name, "hint1");
    EXPECT_EQ(w.wheelSlots()[2].name, "gray");
    int visibleSectors = 0;
    for (int k = 0; k < 8; ++k)
        for (const char* item : kItems)
            if (Widget* i = find("slot_" + std::to_string(k))->findChild(item, false); i && i->isVisible()) ++visibleSectors;
    EXPECT_EQ(visibleSectors, 3) << "sectors without a slot show no prize";

    settings().setString(cfg::kFortuneWheelSlots, "{}");
    // A stored time of 1 lies far more than the cooldown of 7200 s in the past, so a free spin is
    // due, and the 1000 mana would cover a bought one. Neither click fails for want of time or
    // money.
    settings().setUInt(cfg::kFortuneLastFreeSpinTime, 1);
    show();
    EXPECT_TRUE(wheel->wheelSlots().empty());
    click("spin");
    click("spin_free");
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_EQ(count("mana"), 1000);
    EXPECT_TRUE(app.boxes.empty());
}

// --- The draw over a cycle ---------------------------------------------------------------------

TEST_F(FortuneWheel, OneCycleWinsEverySlotExactlyItsChooseWeightThenStartsAgain) {
    // The cycle is as long as the sum of the default choose weights, 10000. Each win uses up one
    // unit of its slot's weight, so after a full cycle the wins must equal the weights exactly,
    // whatever the order of the draws.
    settings().setUInt(cfg::kFortuneSpinSize, 10000);
    MessageBoxFortune& w = show();
    std::map<std::string, int> wins, weights;
    // The counter key is the name, an underscore and the quantity, as in mana_30. For the jackpot,
    // whose name already ends in an underscore, it is _JACKPOT__0. The quantity keeps two slots of
    // the same good apart.
    for (const FortuneSlot& slot : w.wheelSlots()) weights[slot.counterKey()] = slot.chooseWeight;
    EventRecorder actions({kEventFortuneAction}, [](Event& e) {
        const std::string* text = eventRecord<std::string>(&e);
        return text ? *text : std::string("<none>");
    });
    for (int spin = 0; spin < 10000; ++spin) {
        quickSpin();
        ASSERT_FALSE(w.isSpinning());
        // After a single spin the save already lists all eight slots, not just the winner.
        if (spin == 0) {
            JsonDocument saved(settings().getString(cfg::kFortuneSaveCounter));
            int keys = 0;
            for (JsonNode key : saved.rootNode().children()) {
                ++keys;
                EXPECT_TRUE(weights.count(key.name())) << key.name();
            }
            EXPECT_EQ(keys, 8);
            EXPECT_TRUE(saved.rootNode().child("mana_30").child("counter"));
            EXPECT_TRUE(saved.rootNode().child("_JACKPOT__0").child("counter"));
        }
        // The index starts at 0, so 9999 spins are done here, one short of the cycle. This is the
        // last point at which the count can be seen, because the next spin sets it back to 0.
        if (spin == 9998) {
            EXPECT_EQ(w.spinCount(), 9999u);
            EXPECT_EQ(settings().getUInt(cfg::kFortuneSpinCount), 9999u);
        }
    }
    ASSERT_EQ(actions.count(), 10000);
    for (const std::string& line : actions.take()) {
        JsonDocument stat(line);
        const std::string name = stat.rootNode().child("name").getString();
        const std::string amount = stat.rootNode().child("fortune_amount").getString();
        // The slots that start with an underscore report no fortune_amount, so their key is
        // completed with 0. disable_repetitions does report its amount and needs no special case
        // here, unlike in the label check.
        const bool plain = name[0] == '_' ;
        ++wins[name + "_" + (plain ? "0" : amount)];
    }
    EXPECT_EQ(wins, weights);
    // The cycle is over: the counters start again.
    EXPECT_EQ(w.spinCount(), 0u);
    EXPECT_EQ(settings().getUInt(cfg::kFortuneSpinCount), 0u);
    EXPECT_EQ(settings().getString(cfg::kFortuneSaveCounter), "");
}

TEST_F(FortuneWheel, UsedUpWeightsLetTheLastSlotWinAndSavedCountersAboveTheSpinCountReset) {
    settings().setString(cfg::kFortuneWheelSlots, slotsJson({{"mana", 30, 100, 2}, {"hint1", 5, 100, 2}}));
    settings().setUInt(cfg::kFortuneSpinSize, 100);
    MessageBoxFortune& w = show();
    // Both slots have the same appear weight, so either may come first. The keys are read from the
    // wheel, not assumed.
    const std::string first = w.wheelSlots()[0].counterKey(), last = w.wheelSlots()[1].counterKey();
    // Both counters equal their choose weight of 2, so nothing is left to draw. The entry gone_1
    // belongs to no slot on the wheel.
    settings().setString(cfg::kFortuneSaveCounter,
                         "{\"" + first + "\": {\"counter\": 2}, \"" + last + "\": {\"counter\": 2}, \"gone_1\": {\"counter\": 9}}");
    settings().setUInt(cfg::kFortuneSpinCount, 50);
    EXPECT_EQ(w.chooseWinningSlot(), 1) << "every weight used up: the last slot";
    // With true the saved counters are read into the slots and their sum is returned: 2 + 2 = 4.
    // The 9 of gone_1 is not counted.
    EXPECT_EQ(w.syncWinCounters(true), 4);
    // A counter sum above the spin count is a broken save: the cycle starts again.
    settings().setUInt(cfg::kFortuneSpinCount, 0);
    w.startSpin();
    w.stepPhysics(w.spinDuration() + 1000);
    EXPECT_EQ(settings().getString(cfg::kFortuneSaveCounter), "");
    EXPECT_EQ(w.spinCount(), 0u);

    // Keys of slots that are not on the wheel stay; a broken entry is replaced.
    settings().setUInt(cfg::kFortuneSpinCount, 10);
    settings().setString(cfg::kFortuneSaveCounter, "{\"" + first + "\": 5, \"gone_1\": {\"counter\": 9}}");
    w.syncWinCounters(true);
    // The saved entry is a bare 5 where an object with a counter is expected, so it is read as 0.
    EXPECT_EQ(w.wheelSlots()[0].winCounter, 0);
    // With false the counters are written back: the bare number becomes an object with an integer
    // counter, and the foreign key gone_1 keeps its 9.
    w.syncWinCounters(false);
    JsonDocument saved(settings().getString(cfg::kFortuneSaveCounter));
    EXPECT_EQ(saved.rootNode().child("gone_1").child("counter").getInt(), 9);
    EXPECT_EQ(saved.rootNode().child(first).child("counter").type(), JSON_INT);
}

TEST_F(FortuneWheel, ChangingTheSlotsResetsTheCycleTheCountersAndTheStarsAtTheNextAppearance) {
    // The first appearance records the slot text in the setting that ends in _last_save. The
    // progress is written only after it, so that the second show() meets an unchanged text and
    // keeps it.
    show();
    settings().setUInt(cfg::kFortuneSpinCount, 7);
    settings().setString(cfg::kFortuneSaveCounter, R"({"mana_30": {"counter": 7}})");
    settings().setUInt(cfg::kFortuneJackpotStars, 2);
    show();
    EXPECT_EQ(wheel->jackpotStars(), 2) << "unchanged slots keep the progress";
    EXPECT_EQ(wheel->spinCount(), 7u);
    // Now the text differs from the recorded one, so the next show() clears the spin count, the
    // counters and the stars together and records the new text.
    settings().setString(cfg::kFortuneWheelSlots, slotsJson({{"mana", 30, 100, 5}}));
    show();
    EXPECT_EQ(wheel->spinCount(), 0u);
    EXPECT_EQ(wheel->jackpotStars(), 0);
    EXPECT_EQ(settings().getString(cfg::kFortuneSaveCounter), "");
    EXPECT_EQ(settings().getString(std::string(cfg::kFortuneWheelSlots) + "_last_save"),
              settings().getString(cfg::kFortuneWheelSlots));
}

// --- The spin ----------------------------------------------------------------------------------

TEST_F(FortuneWheel, ASpinEasesToTheWinningSectorStopsAndPaysASecondLater) {
    MessageBoxFortune& w = show();
    w.random().seed(12345);
    // Clears what was played before, so that the comparison below sees only the sounds of this
    // spin.
    app.sounds.clear();
    w.startSpin();
    ASSERT_TRUE(w.isSpinning());
    EXPECT_EQ(app.sounds, (std::vector<std::string>{"wof_turn"}));
    const int selected = w.selectedSlot();
    ASSERT_GE(selected, 0);
    const float delta = w.targetAngle() - w.startAngle();
    // The time grows with the square root of the way: 100 radians take 1000 x 10 + 100 = 10100 ms.
    EXPECT_NEAR(w.spinDuration(), 1000 * std::sqrt(std::fabs(delta)) + 100, 1e-3);
    const float turns = std::floor(delta / (2 * kPi));
    EXPECT_GE(turns, 10);
    EXPECT_LE(turns, 19);
    // The way is split into whole turns, the winning sector's 45 degree steps and a rest. The rest
    // is the random offset within the sector, from 10 degrees back to 30 degrees on.
    const float into = delta - turns * 2 * kPi - w.sectorNumbers()[static_cast<std::size_t>(selected)] * kPi / 4;
    EXPECT_GE(into, -10 * kPi / 180 - 1e-4) << "no further back than 10 degrees";
    EXPECT_LT(into, 30 * kPi / 180 + 1e-4) << "no further on than 30 degrees";

    // Frames of 30 steps of 0.5555556 ms, whatever the frame time.
    int stopFrame = -1, frames = 0;
    float lastAngle = w.angle();
    bool arrowMoved = false;
    while (w.isSpinning() && frames < 3000) {
        // The frame times alternate between 100 and 5 ms to show that they have no effect: each
        // update advances the wheel by the same 16.67 ms.
        w.update(frames % 2 ? 5 : 100);
        ++frames;
        EXPECT_GE(w.angle(), lastAngle - 1e-4) << "never turns back";
        lastAngle = w.angle();
        arrowMoved = arrowMoved || w.arrowAngle() != 0;
        // Notes only the first stopped frame. The loop runs on until the prize is paid, because
        // isSpinning() stays true during the delay.
        if (stopFrame < 0 && w.isStopped()) stopFrame = frames;
        // Ten frames are about 167 ms, long before the wheel can stop, so just the disabled button
        // may be visible.
        if (frames == 10) {
            EXPECT_TRUE(shown("spin_disabled"));
            EXPECT_FALSE(shown("spin_free"));
            EXPECT_FALSE(shown("spin"));
        }
    }
    const double frameMs = 30 * 0.5555556;
    // A started frame counts in full: 10110 ms / 16.67 ms is 606.6, so the stop falls into frame
    // 607, and with the 1000 ms delay the prize falls into frame 667. The small subtraction keeps
    // rounding noise from adding a frame to an exact multiple.
    EXPECT_EQ(stopFrame, static_cast<int>(std::ceil(w.spinDuration() / frameMs - 1e-9)));
    EXPECT_EQ(frames, static_cast<int>(std::ceil((w.spinDuration() + 1000) / frameMs - 1e-9)));
    EXPECT_FLOAT_EQ(w.angle(), w.targetAngle());
    // The table turns against the wheel angle and its rotation is kept from 0 up to 360. A target
    // of 65 radians is -3724.2 degrees, which leaves -124.2 and becomes 235.8.
    float table = -w.targetAngle() * 180 / kPi;
    table = std::fmod(table, 360.0f);
    if (table < 0) table += 360;
    EXPECT_NEAR(find("wheel_table")->getTransform().rotation(), table, 1e-2);
    EXPECT_TRUE(arrowMoved) << "the pegs flap the arrow";
    EXPECT_EQ(app.sounds.back(), "wof_win");
    EXPECT_EQ(w.selectedSlot(), -1);
    // The buttons are refreshed by update(), so one more frame is needed after the payout before
    // the disabled button is gone.
    w.update(16);
    EXPECT_FALSE(shown("spin_disabled"));
    // The next spin starts from where this one stopped.
    const float stoppedAt = w.targetAngle();
    w.startSpin();
    EXPECT_FLOAT_EQ(w.startAngle(), stoppedAt);
    EXPECT_GT(w.targetAngle(), w.startAngle() + 19 * kPi);
}

TEST_F(FortuneWheel, TheWinningSectorPlaysItsAnimationWhenTheWheelStops) {
    // Mana is on the wheel with a choose weight of 0, so hint1 is sure to win while the wheel
    // still has two filled sectors.
    settings().setString(cfg::kFortuneWheelSlots, slotsJson({{"hint1", 5, 100, 1}, {"mana", 30, 100, 0}}));
    MessageBoxFortune& w = show();
    w.startSpin();
    // Read while the wheel turns, because selectedSlot() goes back to -1 once the prize is paid.
    const int sector = w.sectorNumbers()[static_cast<std::size_t>(w.selectedSlot())];
    auto* anim = dynamic_cast<AnimationController*>(find("slot_" + std::to_string(sector))->findChild("win_anim", true));
    ASSERT_NE(anim, nullptr);
    EXPECT_NE(anim->getState(), AnimationController::kPlaying);
    // Exactly the spin time without the delay: the wheel has stopped and the prize is still to
    // come. The animation therefore belongs to the stop, not to the payout.
    w.stepPhysics(w.spinDuration());
    EXPECT_TRUE(w.isStopped());
    EXPECT_EQ(anim->getState(), AnimationController::kPlaying);
}

// --- Prizes ------------------------------------------------------------------------------------

struct PrizeCase {
    const char* slot;
    int quantity;
    const char* stat;
    const char* good;   // "" grants none
    std::int64_t gain;
    bool box;
};
// GoogleTest finds this overload by the argument's type and prints the slot name in failures
// instead of the raw bytes of the struct.
void PrintTo(const PrizeCase& c, std::ostream* out) { *out << c.slot; }

class FortunePrize : public FortuneWheel, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(FortunePrize, TheWonSlotGrantsItsPrizeThroughTheRewardBoxAndReportsIt) {
    const PrizeCase& c = GetParam();
    // The slot is alone on the wheel, so it wins whatever the random draw gives.
    settings().setString(cfg::kFortuneWheelSlots, "{\"" + std::string(c.slot) + "\": {\"quantity\": " +
                                                      std::to_string(c.quantity) + ", \"appear_prob\": 100, \"choose_prob\": 10}}");
    show();
    // An empty name means that no good is checked. The count is taken before the spin, so that
    // only the difference matters and not the starting stock.
    const std::int64_t before = *c.good ? count(c.good) : 0;
    EventRecorder actions({kEventFortuneAction}, [](Event& e) {
        const std::string* text = eventRecord<std::string>(&e);
        return text ? *text : std::string("<none>");
    });
    LogCapture log;
    quickSpin();
    EXPECT_EQ(actions.take(), (std::vector<std::string>{c.stat}));
    if (*c.good) {
        EXPECT_EQ(count(c.good) - before, c.gain);
    }
    ASSERT_EQ(app.boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
        EXPECT_EQ(app.boxes[0].dialogId, 0);
    }
}

// The last three cases report the win but grant nothing and open no box: a chest without a pack, a
// good that does not exist and a quantity of 0. gray and disable_repetitions are the other way
// round: they open a box though no good is counted.
INSTANTIATE_TEST_SUITE_P(
    Slots, FortunePrize,
    ::testing::Values(PrizeCase{"hint1", 5, R"({"name" : "hint1" , "fortune_amount" : "5"})", "hint1", 5, true},
                      PrizeCase{"mana", 30, R"({"name" : "mana" , "fortune_amount" : "30"})", "mana", 30, true},
                      PrizeCase{"gray", 12, R"({"name" : "gray" , "fortune_amount" : "12"})", "", 0, true},
                      PrizeCase{"disable_repetitions", 0,
                                R"({"name" : "disable_repetitions" , "fortune_amount" : "0"})", "", 0, true},
                      PrizeCase{"_CHEST_", 0, R"({"name" : "_CHEST_" , "bonuspack" : ""})", "mana", 0, false},
                      PrizeCase{"no_such_good", 5, R"({"name" : "no_such_good" , "fortune_amount" : "5"})", "", 0, false},
                      PrizeCase{"hint2", 0, R"({"name" : "hint2" , "fortune_amount" : "0"})", "hint2", 0, false}));

TEST_F(FortuneWheel, TheChestPaysItsPackAndTheExtraSpinMakesAFreeSpinDue) {
    // With a pack named, the chest pays 3000 mana through one box; the prize cases above cover the
    // chest without one.
    settings().setString(cfg::kFortuneWheelSlots,
                         R"({"_CHEST_": {"bonus_pack": "action_pack3", "appear_prob": 100, "choose_prob": 1}})");
    show();
    EventRecorder actions({kEventFortuneAction}, [](Event& e) { return *eventRecord<std::string>(&e); });
    const std::int64_t mana = count("mana");
    quickSpin();
    EXPECT_EQ(actions.take(), (std::vector<std::string>{R"({"name" : "_CHEST_" , "bonuspack" : "action_pack3"})"}));
    EXPECT_EQ(count("mana") - mana, 3000);
    EXPECT_EQ(app.boxes.size(), 1u);

    settings().setString(cfg::kFortuneWheelSlots, R"({"_SPIN_": {"appear_prob": 100, "choose_prob": 1}})");
    // The last free spin is set to the present second, so none is due until the prize changes
    // that.
    settings().setUInt(cfg::kFortuneLastFreeSpinTime, 1'800'000'000);
    show();
    wheel->update(16);
    EXPECT_FALSE(shown("spin_free"));
    quickSpin();
    EXPECT_EQ(actions.take(), (std::vector<std::string>{R"({"name" : "_SPIN_"})"}));
    // The extra spin is not started by itself. Winning it sets the stored time to 0, which is far
    // more than the cooldown ago, so the next update offers the free button.
    EXPECT_EQ(settings().getUInt(cfg::kFortuneLastFreeSpinTime), 0u);
    wheel->update(16);
    EXPECT_TRUE(shown("spin_free")) << "a free spin at once";
}

TEST_F(FortuneWheel, JackpotStarsCollectAndTheThirdPaysManaThreeAtOnce) {
    settings().setString(cfg::kFortuneWheelSlots,
                         slotsJson({{"_JACKPOT_", -1, 100, 10}}, R"("mana1": 120, "mana2": 800, "mana3": 4800)"));
    MessageBoxFortune& w = show();
    EventRecorder actions({kEventFortuneAction}, [](Event& e) { return *eventRecord<std::string>(&e); });
    const std::int64_t mana = count("mana");
    for (int i = 1; i <= 3; ++i) {
        quickSpin();
        for (int s = 1; s <= 3; ++s) {
            // After two wins stars 1 and 2 are full and star 3 is empty. The third win pays at
            // once and clears the row, so all three are empty again.
            const bool full = i < 3 && s <= i;
            Widget* star = find("star" + std::to_string(s));
            EXPECT_EQ(star->findChild("star_full", false)->isVisible(), full) << i << " " << s;
            EXPECT_EQ(star->findChild("star_empty", false)->isVisible(), !full) << i << " " << s;
        }
    }
    EXPECT_EQ(actions.take(), (std::vector<std::string>{R"({"name" : "_JACKPOT_" , "stars" : "1"})",
                                                        R"({"name" : "_JACKPOT_" , "stars" : "2"})",
                                                        R"({"name" : "_JACKPOT_" , "stars" : "3"})"}));
    EXPECT_EQ(blink.lines, (std::vector<std::string>{"play ", "play ", "play "}));
    // Only the payout for three stars is made; the 120 and 800 for one and two stars are not added
    // on the way.
    EXPECT_EQ(count("mana") - mana, 4800);
    EXPECT_EQ(w.jackpotStars(), 0);
    EXPECT_EQ(settings().getUInt(cfg::kFortuneJackpotStars), 0u);
    EXPECT_EQ(app.boxes.size(), 1u) << "one box: the payout";
}

TEST_F(FortuneWheel, LeavingByBackPaysOneOrTwoStarsAndNothingWithoutStars) {
    settings().setString(cfg::kFortuneWheelSlots,
                         slotsJson({{"_JACKPOT_", -1, 100, 10}}, R"("mana1": 120, "mana2": 800, "mana3": 4800)"));
    for (int stars : {0, 1, 2}) {
        SCOPED_TRACE(stars);
        // Stored before show(), because the new wheel takes its star count from the settings when
        // it appears.
        settings().setUInt(cfg::kFortuneJackpotStars, static_cast<std::uint32_t>(stars));
        show();
        // Layouts and boxes of the previous round are dropped, so that the checks below count only
        // what leaving causes.
        app.layouts.clear();
        app.boxes.clear();
        const std::int64_t mana = count("mana");
        EXPECT_TRUE(wheel->handleCommand("back", {}));
        EXPECT_EQ(app.layouts, (std::vector<std::string>{"back|crossfade"}));
        // Leaving cashes in the collected stars: one pays mana1, two pay mana2. The count is then
        // cleared, so the same stars cannot be paid again.
        EXPECT_EQ(count("mana") - mana, stars == 0 ? 0 : stars == 1 ? 120 : 800);
        EXPECT_EQ(app.boxes.size(), stars == 0 ? 0u : 1u);
        EXPECT_EQ(settings().getUInt(cfg::kFortuneJackpotStars), 0u);
    }
    // A command that the wheel does not know returns false, which tells the caller that it was not
    // handled.
    EXPECT_FALSE(wheel->handleCommand("other", {}));
    // A stored count above three is clamped.
    settings().setUInt(cfg::kFortuneJackpotStars, 9);
    LogCapture log;
    show();
    EXPECT_EQ(wheel->jackpotStars(), 3);
    EXPECT_TRUE(log.contains("fortune_jackpot_stars is 9")) << joined(log);
}

TEST_F(FortuneWheel, LeavingWhileTheWheelTurnsStillPaysTheSpin) {
    settings().setString(cfg::kFortuneWheelSlots, slotsJson({{"mana", 30, 100, 5}}));
    // The wheel can be left by its own back command or by being taken off the screen, and both
    // must settle a running spin.
    for (const char* way : {"back", "disappear"}) {
        SCOPED_TRACE(way);
        show();
        app.boxes.clear();
        const std::int64_t mana = count("mana");
        wheel->startSpin();
        // Twenty frames are about 333 ms, while even the shortest spin lasts several seconds, so
        // the wheel is surely still turning.
        for (int i = 0; i < 20; ++i) wheel->update(16);
        ASSERT_TRUE(wheel->isSpinning());
        if (std::string(way) == "back")
            wheel->handleCommand("back", {});
        else
            wheel->willDisappear();
        EXPECT_FALSE(wheel->isSpinning());
        // The gain is exactly one prize. The angle also jumps to its target, as if the spin had
        // run to its end.
        EXPECT_EQ(count("mana") - mana, 30);
        EXPECT_EQ(app.boxes.size(), 1u);
        EXPECT_FLOAT_EQ(wheel->angle(), wheel->targetAngle());
    }
}

// --- Buttons -----------------------------------------------------------------------------------

TEST_F(FortuneWheel, TheFreeSpinIsDueOnAFreshProfileThenCountsDownItsCooldown) {
    // Nothing has stored a free spin time yet, so it counts as due at once.
    show();
    wheel->update(16);
    EXPECT_TRUE(shown("spin_free"));
    EXPECT_FALSE(shown("spin"));
    EXPECT_FALSE(shown("countdown"));
    EXPECT_FALSE(shown("spin_disabled"));
    EventRecorder spins({kEventFortuneSpin}, [](Event& e) { return *eventRecord<std::string>(&e); });
    click("spin_free");
    EXPECT_TRUE(wheel->isSpinning());
    // The cooldown runs from the click and not from the payout: the current second is stored as
    // the spin starts.
    EXPECT_EQ(settings().getUInt(cfg::kFortuneLastFreeSpinTime), 1'800'000'000u);
    EXPECT_EQ(count("mana"), 1000) << "free";
    spinToPrize();
    clock.advanceMillis(100'000);
    wheel->update(16);
    EXPECT_FALSE(shown("spin_free"));
    EXPECT_TRUE(shown("spin"));
    EXPECT_EQ(text(find("spin"), "price"), "100");
    ASSERT_TRUE(shown("countdown"));
    // 7200 s less the 100 s passed and the frames of the spin, shown in the standard format.
    const std::string shownText = dynamic_cast<Label*>(find("countdown"))->getText();
    // rfind with position 0 tests for a prefix: the label's own text must come before the time.
    EXPECT_EQ(shownText.rfind("Next free spin: ", 0), 0u) << shownText;
    EXPECT_NE(shownText.find("FORMAT_TIME_HOURS_MINUTES"), std::string::npos) << shownText;
    // 1'800'007'200 less the stored 1'800'000'000 is 7200, just the cooldown. The elapsed time has
    // to be greater, so the button appears one second later.
    clock.setWallSeconds(1'800'007'200);
    wheel->update(16);
    EXPECT_FALSE(shown("spin_free")) << "exactly the cooldown is not yet more than it";
    clock.setWallSeconds(1'800'007'201);
    wheel->update(16);
    EXPECT_TRUE(shown("spin_free"));
    // A clock set back before the stored time wraps: the free spin is offered.
    clock.setWallSeconds(1'799'999'000);
    // The difference is -1000 s, which as an unsigned 32-bit number is 4294966296 and so well
    // above 7200.
    wheel->update(16);
    EXPECT_TRUE(shown("spin_free"));
    // A button that starts no spin is still reported, as spin_disabled.
    click("other");
    EXPECT_EQ(spins.take(), (std::vector<std::string>{"spin_free", "spin_disabled"}));
}

TEST_F(FortuneWheel, ABoughtSpinTakesThePriceAndTooLittleManaLeadsToTheBank) {
    // With the free spin taken this very second, the tests below are about bought spins.
    settings().setUInt(cfg::kFortuneLastFreeSpinTime, 1'800'000'000);
    show();
    EventRecorder spins({kEventFortuneSpin}, [](Event& e) { return *eventRecord<std::string>(&e); });
    // One short of the price of 100, the nearest balance that must be refused; exactly 100 is
    // accepted further down.
    setMana(99);
    click("spin");
    EXPECT_FALSE(wheel->isSpinning());
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, MessageBoxFortune::kNoManaShopDialog);
    EXPECT_EQ(app.boxes[0].textKey, "SHOP_NO_MANA");
    EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_MORE");
    EXPECT_EQ(app.boxes[0].caption2, "MESSAGEBOX_CANCEL");
    EXPECT_EQ(app.boxes[0].delegate.get(), static_cast<DialogDelegate*>(wheel.get()));
    // The right button is the cancel caption and changes nothing. The left one, captioned
    // MESSAGEBOX_MORE, opens the money shop.
    wheel->dialogDidClose(answers.box(kMessageBoxRight), 2);
    EXPECT_TRUE(app.layouts.empty());
    wheel->dialogDidClose(answers.box(kMessageBoxLeft), 2);
    EXPECT_EQ(app.layouts, (std::vector<std::string>{"ShopMoney"}));

    // Without in-app purchases there is no shop to lead to, so the box has only a cancel button on
    // the left. Closing it under its own dialog id opens no layout, although the same side led to
    // the shop before.
    device.inApp = false;
    click("spin");
    ASSERT_EQ(app.boxes.size(), 2u);
    EXPECT_EQ(app.boxes[1].dialogId, MessageBoxFortune::kNoManaDialog);
    EXPECT_EQ(app.boxes[1].caption1, "MESSAGEBOX_CANCEL");
    EXPECT_EQ(app.boxes[1].caption2, "");
    wheel->dialogDidClose(answers.box(kMessageBoxLeft), 3);
    EXPECT_EQ(app.layouts.size(), 1u) << "leads nowhere";

    setMana(100);
    click("spin");
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_EQ(count("mana"), 0);
    click("spin");  // while it turns: nothing more is taken
    EXPECT_EQ(count("mana"), 0);
    spinToPrize();
    settings().setBool(cfg::kManaUnlimitedPurchased, true);
    click("spin");
    EXPECT_TRUE(wheel->isSpinning()) << "unlimited mana";
    // Each of the five clicks reports once, in order: two refusals, the spin paid with exactly
    // 100, the click while the wheel turned and the spin with unlimited mana.
    EXPECT_EQ(spins.take(),
              (std::vector<std::string>{"spin_no_money", "spin_no_money", "spin_buy", "spin_disabled", "spin_buy"}));
}

// --- The shipped layouts -----------------------------------------------------------------------

class ShippedFortune : public FortuneWheel, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedFortune, TheLayoutHoldsEveryWidgetTheWheelTurnsAndFills) {
    // Has to come before loadFromFile(), which builds the widgets of the layout from their
    // registered classes.
    registerCommodityWidgetClasses();
    for (const char* file : {"shop/fortune.xml", "shop/fortune_sector.xml"})
        addLayout(file, readSourceFile(std::string("data/aspect/") + GetParam() + "/" + file));
    LogCapture log;
    wheel = std::make_unique<MessageBoxFortune>();
    wheel->setHost(&host);
    wheel->loadFromFile("shop/fortune.xml");
    wheel->willAppear();
    // Only the pictures, which this fixture does not have, and the countdown text, whose localization
    // it does not load, may be missing.
    for (const std::string& line : log.lines())
        if (line.find("[ofImage]") == std::string::npos && line.find("[ImageManager]") == std::string::npos &&
            line.find("the countdown text \"FORTUNE_COUNTDOWN\"") == std::string::npos)
            ADD_FAILURE() << line;
    ASSERT_EQ(wheel->wheelSlots().size(), 8u);
    Widget* table = find("wheel_table");
    ASSERT_NE(table, nullptr);
    for (int k = 0; k < 8; ++k) {
        // Searched without recursion: the sectors must be direct children of the table, and the
        // items and win_anim direct children of their sector.
        Widget* sector = table->findChild("slot_" + std::to_string(k), false);
        ASSERT_NE(sector, nullptr) << k;
        EXPECT_NE(dynamic_cast<AnimationController*>(sector->findChild("win_anim", false)), nullptr) << k;
        for (const char* item : kItems) {
            Widget* child = sector->findChild(item, false);
            ASSERT_NE(child, nullptr) << item;
            EXPECT_NE(dynamic_cast<Label*>(child->findChild("txt", true)), nullptr) << item;
        }
    }
    for (std::size_t k = 0; k < 8; ++k) {
        const FortuneSlot& slot = wheel->wheelSlots()[k];
        Widget* item = table->findChild("slot_" + std::to_string(wheel->sectorNumbers()[k]), false)->findChild(slot.name, false);
        EXPECT_TRUE(item->isVisible()) << slot.name;
    }
    EXPECT_NE(find("wheel_arrow"), nullptr);
    EXPECT_EQ(text(find("price_1"), "txt"), "4800");
    EXPECT_EQ(text(find("price_3"), "txt"), "120");
    for (int s = 1; s <= 3; ++s) {
        Widget* star = find("stars")->findChild("star" + std::to_string(s), false);
        ASSERT_NE(star, nullptr);
        EXPECT_FALSE(star->findChild("star_full", false)->isVisible());
        EXPECT_TRUE(star->findChild("star_empty", false)->isVisible());
    }
    // The fixture registered a recorder under this name. Finding an animation here shows that the
    // shipped layout brings its own blink and that it has taken the recorder's place.
    EXPECT_NE(dynamic_cast<AnimationController*>(CommandRegistry::instance().find("blink")), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(find("spin")->findChild("price", true)), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(find("countdown")), nullptr);
    wheel->update(16);
    EXPECT_TRUE(shown("spin_free"));
    EXPECT_FALSE(shown("spin"));
    EXPECT_FALSE(shown("spin_disabled"));
    wheel->willDisappear();
}

// Runs the same checks on both screen forms, so a widget missing from just one of them is noticed.
INSTANTIATE_TEST_SUITE_P(BothForms, ShippedFortune, ::testing::Values("1366x768", "1024x768"));

}  // namespace
