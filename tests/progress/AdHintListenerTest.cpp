/*
 * Checks when AdHintListener offers an ad hint and what a watched ad hands out. Tests write
 * settings into app.config() and move the fixture's clock with wait; isAdHintAvailable then
 * refills the record for the time that has passed, up to its maximum, and answers, and table()
 * shows the quantity left. The listener is a singleton that hears events once instance() has
 * created it, so tests that send events touch ads() first. destroyInstance drops its records where
 * a case needs a fresh start.
 */
#include "progress/AdHintListener.h"

#include <gtest/gtest.h>

#include <memory>

#include "EventRecorder.h"
#include "HintTestSupport.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "ui/Dialog.h"

namespace {

using namespace zs::test;

class AdHints : public HintFixture {
protected:
    // Looked up at each call instead of being stored, since a reference kept across
    // destroyInstance would dangle.
    AdHintListener& ads() { return AdHintListener::instance(); }
    void setTable(const std::string& json) { app.config().setString(cfg::kAdHintsConfig, json); }
    // Advances the fixed clock by whole seconds.
    void wait(std::int64_t seconds) { clock.advanceMillis(seconds * 1000); }
};

TEST_F(AdHints, DefaultsOfferHint1OnlyAndOneMoreASecondAfterEachUse) {
    EXPECT_TRUE(ads().isAdHintAvailable("hint1"));
    EXPECT_FALSE(ads().isAdHintAvailable("hint2"));
    EXPECT_FALSE(ads().isAdHintAvailable("hint3"));
    EXPECT_FALSE(ads().isAdHintAvailable("hint4")) << "no record, no ad";
    ads().useAdHint("hint1");
    EXPECT_EQ(ads().table().at("hint1").quantity, 0u);
    EXPECT_EQ(ads().table().at("hint1").last_use_time, static_cast<std::uint32_t>(now()));
    EXPECT_FALSE(ads().isAdHintAvailable("hint1"));
    wait(1);
    EXPECT_TRUE(ads().isAdHintAvailable("hint1"));
    ads().useAdHint("hint1");
    // The quantity is unsigned, so a plain decrement at 0 would wrap to 4294967295 and offer hints
    // without end. The second use in a row has to leave it at 0.
    ads().useAdHint("hint1");
    EXPECT_EQ(ads().table().at("hint1").quantity, 0u) << "stays at 0";
}

TEST_F(AdHints, RefillTable) {
    // The refill is elapsed seconds divided by resp_rate, whole units, capped at max_quantity: 25
    // / 10 adds 2, 9 / 10 adds 0, and 1000 / 10 would add 100 but stops at 3. In the float row
    // 10.5 counts as 10 and 2.9 as 2, so 35 seconds would give 3 and the cap leaves 2.
    struct Row {
        const char* what;
        const char* table;
        std::int64_t waitSeconds;
        std::uint32_t quantity;  // after the check
        bool available;
    };
    const Row rows[] = {
        {"one per ten seconds, three at most", R"({"hint1": {"enabled":1, "max_quantity":3, "resp_rate":10, "quantity":0, "last_use_time":LAST}})", 25, 2, true},
        {"capped at max_quantity", R"({"hint1": {"enabled":1, "max_quantity":3, "resp_rate":10, "quantity":0, "last_use_time":LAST}})", 1000, 3, true},
        {"not yet", R"({"hint1": {"enabled":1, "max_quantity":3, "resp_rate":10, "quantity":0, "last_use_time":LAST}})", 9, 0, false},
        {"disabled", R"({"hint1": {"enabled":0, "max_quantity":3, "resp_rate":10, "quantity":2, "last_use_time":LAST}})", 0, 2, false},
        {"a rate of 0 refills nothing", R"({"hint1": {"enabled":1, "max_quantity":3, "resp_rate":0, "quantity":0, "last_use_time":LAST}})", 5000, 0, false},
        {"floats are truncated", R"({"hint1": {"enabled":1.7, "max_quantity":2.9, "resp_rate":10.5, "quantity":0, "last_use_time":LAST}})", 35, 2, true},
        {"a clock set back adds nothing", R"({"hint1": {"enabled":1, "max_quantity":3, "resp_rate":10, "quantity":0, "last_use_time":FUTURE}})", 0, 0, false},
        {"more than max_quantity from the setting is capped", R"({"hint1": {"enabled":1, "max_quantity":3, "resp_rate":10, "quantity":7, "last_use_time":LAST}})", 0, 3, true},
        {"other value types count as 0", R"({"hint1": {"enabled":"yes", "max_quantity":3, "resp_rate":10, "quantity":1, "last_use_time":LAST}})", 0, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh listener for each row, so that quantities from the row before cannot carry over.
        AdHintListener::destroyInstance();
        std::string table = row.table;
        // Taken inside the loop because wait moves the clock in the rows before; a time computed
        // once would add their waiting to later rows.
        const std::string last = std::to_string(now());
        // A last use 100000 seconds ahead of the clock. An unsigned subtraction would turn this
        // into a huge elapsed time and fill the record, where the row expects 0.
        const std::string future = std::to_string(now() + 100000);
        if (auto at = table.find("LAST"); at != std::string::npos) table.replace(at, 4, last);
        if (auto at = table.find("FUTURE"); at != std::string::npos) table.replace(at, 6, future);
        setTable(table);
        ads().loadConfig();
        wait(row.waitSeconds);
        // Asked before the quantity is read, as this check does the refill the next line looks at.
        const bool available = ads().isAdHintAvailable("hint1");
        EXPECT_EQ(ads().table().at("hint1").quantity, row.quantity);
        EXPECT_EQ(available, row.available);
    }
}

TEST_F(AdHints, ABrokenOrEmptySettingLeavesTheTableAsItWas) {
    // Gives the listener its default records first, so the broken settings below have a table to
    // leave untouched.
    EXPECT_TRUE(ads().isAdHintAvailable("hint1"));
    for (const char* text : {"", "{}", "{broken", "[1, 2]"}) {
        SCOPED_TRACE(text);
        setTable(text);
        EXPECT_TRUE(ads().isAdHintAvailable("hint1"));
        EXPECT_FALSE(ads().isAdHintAvailable("hint2"));
    }
    AdHintListener::destroyInstance();
    setTable("{broken");
    EXPECT_FALSE(ads().isAdHintAvailable("hint1")) << "records start at zero until a valid setting arrives";
}

TEST_F(AdHints, APurchasePausesEveryOfferForTheInactiveInterval) {
    // Creates the listener; without it nothing here would record the time of the purchase.
    ads();
    sendNamedEvent(kEventInappBuy, 0, 0);
    EXPECT_EQ(app.config().getUInt(cfg::kLastInappTime), static_cast<std::uint32_t>(now()));
    EXPECT_FALSE(ads().isAdHintAvailable("hint1"));
    // 604800 seconds are seven days. The pause lasts through that exact second and ends one second
    // later.
    wait(604800);
    EXPECT_FALSE(ads().isAdHintAvailable("hint1")) << "exactly the interval is not past it";
    wait(1);
    EXPECT_TRUE(ads().isAdHintAvailable("hint1"));
    // The interval is looked up from the config when it is needed: 60 takes effect on the existing
    // listener, and 61 seconds are then enough.
    app.config().setUInt(cfg::kAdHintInappInactiveInterval, 60);
    sendNamedEvent(kEventInappBuy, 0, 0);
    wait(61);
    EXPECT_TRUE(ads().isAdHintAvailable("hint1"));
}

TEST_F(AdHints, AWatchedAdGrantsTheHintToTheReceiver) {
    Chooser receiver;
    ads().setPendingReceiver(&receiver);
    std::string name = "hint3";
    EXPECT_TRUE(sendNamedEvent(kEventAdHintReturn, 0, toEventParam(&name)));
    // The number in the name selects the hint: "hint3" is counted at index 2, while the receiver
    // is told 3.
    EXPECT_EQ(goods.hints[2].count, 1);
    EXPECT_EQ(receiver.chosen, (std::vector<int>{3}));
    EXPECT_EQ(ads().table().at("hint3").last_use_time, static_cast<std::uint32_t>(now()));

    std::string unknown = "hint9";
    EXPECT_FALSE(sendNamedEvent(kEventAdHintReturn, 0, toEventParam(&unknown))) << "passes on, consumes nothing";
    EXPECT_EQ(receiver.chosen.size(), 1u);
}

TEST_F(AdHints, WithoutAReceiverTheArtifactScreensTakeTheHint) {
    ads();
    EventRecorder artifacts({kEventArtifactUseHint}, [](Event& e) { return *eventParamAs<std::string>(e.param2); });
    std::string name = "hint1";
    EXPECT_TRUE(sendNamedEvent(kEventAdHintReturn, 0, toEventParam(&name)));
    EXPECT_EQ(artifacts.take(), (std::vector<std::string>{"hint1"}));
    // The name is passed on as an artifact event instead, so no hint is added to the goods.
    EXPECT_EQ(goods.hints[0].count, 0);
}

TEST_F(AdHints, TheScreensReachTheListenerThroughTheirHintDialog) {
    std::unique_ptr<Dialog> dialog = Factory::create<Dialog>("HintDialog");
    dialog->setHost(&host);
    auto* control = dynamic_cast<HintDialogControl*>(dialog.get());
    ASSERT_NE(control, nullptr);
    Chooser receiver;
    ASSERT_EQ(control->adHintReceivers(), &ads());
    control->adHintReceivers()->setPendingReceiver(&receiver);
    EXPECT_EQ(ads().getPendingReceiver(), &receiver);
    AdHintListener::destroyInstance();
    // After the listener is gone the dialog returns null and does not bring a new one into being,
    // so callers have to check the pointer.
    EXPECT_EQ(control->adHintReceivers(), nullptr);
}

}  // namespace
