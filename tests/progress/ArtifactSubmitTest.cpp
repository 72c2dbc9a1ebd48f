// The attempt counter of the crafting screen: the display in and out of the free-to-play mode,
// spending to 0 and the countdown, the refill a day after the last one, a clock set back, the
// stored times (64-bit, the older 32-bit form, lenient text), the refill purchase with its
// balance check and the handler that lives only while the widget is shown.

#include "progress/ArtifactSubmit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "FakeClock.h"
#include "GameFlowTestSupport.h"
#include "HeadlessApplication.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/SavePath.h"
#include "progress/ArtifactMng.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/KButton.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

using zs::test::EventRecorder;

// In seconds, like the stored refill times. The fake clock is built from milliseconds, hence the
// factor 1000 in the fixture.
constexpr std::int64_t kStart = 1'700'000'000;

// A host that does no more than resolve layout names: "box.xml" becomes "aspect/box.xml", the key
// under which the fixture stores the dialog.
class BoxHost : public WidgetHost {
public:
    std::string getLayoutPath(const std::string& name) override { return "aspect/" + name; }
    ofPoint getMousePosition() override { return ofPoint(); }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
};

using RecordingHandler = zs::test::CommandRecorder;

// The widget keeps its attempts and its refill time as properties of the live manager, so the
// tests set up state through store() and check it through getPropertyOr().
class ArtifactSubmitTest : public ::testing::Test {
protected:
    ArtifactSubmitTest() {
        host.setFace(&app);
        setSaveFolder("");
        registerBasicWidgetClasses();
        Widget::clearXmlCache();
        device.dataFiles["aspect/box.xml"] = R"(<Dialog name="box" width="300" height="200">
  <Button name="left" x="0" y="150" width="90" height="40"/>
  <Button name="right" x="200" y="150" width="90" height="40"/>
</Dialog>)";
        app.commodities = &goods;
        goods.goods["mana"].count = 500;
        // Made last in the constructor, when the device and the save folder are ready for it to
        // load from. There are no definitions here, because only its property table is needed.
        manager = std::make_unique<ArtifactMng>();
    }
    ~ArtifactSubmitTest() override { Widget::clearXmlCache(); }

    // The widget with its two parts, in or out of the free-to-play mode.
    std::unique_ptr<ArtifactSubmit> make(bool limited) {
        // Set on the device before the widget is built, so the mode already holds during its
        // construction.
        device.gameType = limited ? 16 : 4;
        auto submit = std::make_unique<ArtifactSubmit>();
        submit->setHost(&host);
        // Both parts need a label named "value", which the helper value() fetches without a null
        // check.
        for (const char* part : {"attempts", "timer"}) {
            auto widget = std::make_unique<Widget>(part);
            widget->addOwnedChild(std::make_unique<Label>("value"));
            submit->addOwnedChild(std::move(widget));
        }
        return submit;
    }
    static std::string value(ArtifactSubmit& submit, const char* part) {
        return static_cast<Label*>(submit.findChild(part, false)->findChild("value", false))->getText();
    }
    static bool shown(ArtifactSubmit& submit, const char* part) { return submit.findChild(part, false)->isVisible(); }
    // Both arguments are strings, so mind their order: the time comes first, then the attempts.
    // This changes the property table only; a widget picks the values up in willAppear.
    void store(const std::string& lastTime, const std::string& attempts) {
        manager->setProperty("submitLastTime", lastTime);
        manager->setProperty("submitAttempts", attempts);
    }
    void advanceSeconds(std::int64_t s) { clock.advanceMillis(s * 1000); }
    // A message box answered with the button.
    void answer(ArtifactSubmit& submit, int dialogId, const char* button) {
        // Plays a whole dialog by hand: the box appears, a button is clicked and the widget is
        // told that it closed. "left" is the accepting button and "right" the declining one. This
        // box is separate from the request recorded in app.boxes.
        KMessageBox box("box.xml");
        box.setHost(&host);
        box.willAppear();
        box.buttonClicked(dynamic_cast<KButton*>(box.findChild(button, true)));
        submit.dialogDidClose(&box, dialogId);
    }

    // The order of the members matters. The device precedes the scoped device that points to it,
    // the host precedes the pool that is given its address, and the manager comes last so that it
    // is destroyed first.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    zs::test::FakeClock clock{kStart * 1000};
    zs::test::HeadlessApplication app;
    zs::test::FakeCommodities goods;
    BoxHost host;
    KMessageBoxManager pool{&host};
    std::unique_ptr<ArtifactMng> manager;
};

TEST_F(ArtifactSubmitTest, OutsideFreeToPlayTheCountIsAlwaysFullAndNeverTimed) {
    store(std::to_string(kStart), "3");
    auto submit = make(false);
    submit->willAppear();
    // The stored count stays 3 while the label shows a full 100/100: outside the limited mode only
    // the display is fixed, not the value.
    EXPECT_EQ(submit->getAttempts(), 3);
    EXPECT_EQ(value(*submit, "attempts"), "100/100");
    EXPECT_TRUE(shown(*submit, "attempts"));
    EXPECT_FALSE(shown(*submit, "timer"));
    submit->spendAttempt();
    EXPECT_EQ(submit->getAttempts(), 3) << "failed submits cost nothing";
    // With no attempts left the limited mode would switch to the timer, so 0 is the case that has
    // to be tried here.
    store(std::to_string(kStart), "0");
    submit->willAppear();
    EXPECT_FALSE(shown(*submit, "timer"));
}

TEST_F(ArtifactSubmitTest, TheLastAttemptSpentShowsTheTimeToTheRefill) {
    // The last refill was an hour ago, which leaves 86400 - 3600 = 82800 seconds, or 23 hours.
    // That is under a day, so the hours-and-minutes format is expected.
    store(std::to_string(kStart - 3600), "1");
    auto submit = make(true);
    submit->willAppear();
    EXPECT_EQ(value(*submit, "attempts"), "1/100");
    submit->spendAttempt();
    EXPECT_EQ(submit->getAttempts(), 0);
    EXPECT_FALSE(shown(*submit, "attempts"));
    EXPECT_TRUE(shown(*submit, "timer"));
    EXPECT_NE(value(*submit, "timer").find("FORMAT_TIME_HOURS_MINUTES"), std::string::npos)
        << "23 hours left: " << value(*submit, "timer");
    EXPECT_EQ(manager->getPropertyOr("submitAttempts", ""), "0") << "stored at once";
    // The test never calls save(), so the file can hold the new count only because spending the
    // attempt wrote it.
    EXPECT_NE(device.documents[kArtifactsSaveFile].find("<Property key=\"submitAttempts\">0</Property>"),
              std::string::npos);
    submit->spendAttempt();
    EXPECT_EQ(submit->getAttempts(), 0) << "never below 0";
}

TEST_F(ArtifactSubmitTest, ADayAfterTheLastRefillTheNextFrameRefills) {
    EventRecorder events({kEventArtifactAttemptChange});
    // The limit is exactly 86400 seconds: one second less gives nothing. A refill does not need an
    // empty counter, as the row with 37 shows, and it also happens outside the limited mode.
    const struct {
        std::int64_t secondsSince;
        const char* attempts;
        bool limited;
        bool refills;
    } cases[] = {
        {86399, "0", true, false}, {86400, "0", true, true}, {90000, "37", true, true},
        {86400, "5", false, true}, {0, "0", true, false},
    };
    for (const auto& c : cases) {
        store(std::to_string(kStart - c.secondsSince), c.attempts);
        auto submit = make(c.limited);
        submit->willAppear();
        // Drops what appearing may have sent, so that only the event of update() is counted.
        events.take();
        submit->update(16);
        EXPECT_EQ(events.count(), c.refills ? 1 : 0) << c.secondsSince << " s, " << c.attempts;
        if (c.refills) {
            EXPECT_EQ(submit->getAttempts(), 100);
            // The new refill time is the current time, not the old one plus a day. After 90000
            // seconds it is kStart, where adding a day would give kStart - 3600.
            EXPECT_EQ(submit->getLastRefillTime(), kStart);
            EXPECT_EQ(manager->getPropertyOr("submitLastTime", ""), std::to_string(kStart));
        } else {
            EXPECT_EQ(submit->getAttempts(), std::stoi(c.attempts));
        }
        events.take();
    }
}

// With the stored time ahead of the clock the time since the refill is negative, here -7200
// seconds. That must not pass for a day gone by, and the countdown must not drop to the hours
// format either.
TEST_F(ArtifactSubmitTest, AClockSetBackNeitherRefillsNorCountsBelowADay) {
    store(std::to_string(kStart + 7200), "0");  // the refill lies two hours ahead of the clock
    auto submit = make(true);
    submit->willAppear();
    submit->update(16);
    EXPECT_EQ(submit->getAttempts(), 0);
    EXPECT_NE(value(*submit, "timer").find("FORMAT_TIME_DAYS_HOURS"), std::string::npos) << value(*submit, "timer");
    // Moves the clock to kStart + 93600, which is exactly 86400 seconds after the stored time, so
    // the refill is due in this very frame.
    advanceSeconds(86400 + 7200);
    submit->update(16);
    EXPECT_EQ(submit->getAttempts(), 100) << "a day after the stored time";
}

TEST_F(ArtifactSubmitTest, StoredTimesReadAs64BitAndTheOlderFormStillReads) {
    // Reading is lenient: leading blanks are skipped, digits are taken up to the first other
    // character, and a text without a number gives 0.
    const struct {
        const char* text;
        std::int64_t read;
    } cases[] = {
        {"1700000000", 1700000000},
        {"5000000000", 5000000000},    // past 2038: kept, not wrapped
        {"-2147483648", -2147483648},  // a wrapped 32-bit time: long past, refills at once
        {"  42abc", 42},
        {"abc", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ArtifactSubmit::parseStoredTime(c.text, 0), c.read) << c.text;

    // a refill after 2038 is stored in full and read back the same
    clock.setWallSeconds(5'000'000'000);
    // A refill time of 0 lies far more than a day back, so the first update refills and stores the
    // new time. That time, 5000000000, is above the 32-bit limit of 2147483647.
    store("0", "0");
    auto submit = make(true);
    submit->willAppear();
    submit->update(16);
    EXPECT_EQ(manager->getPropertyOr("submitLastTime", ""), "5000000000");
    // A second widget reads the same property table, so it sees what the first one stored.
    auto again = make(true);
    again->willAppear();
    EXPECT_EQ(again->getLastRefillTime(), 5'000'000'000);
    EXPECT_EQ(again->getAttempts(), 100);
}

// store() is not called, so both properties are missing when the widget appears.
TEST_F(ArtifactSubmitTest, NothingStoredStartsFullAtTheCurrentTime) {
    auto submit = make(true);
    submit->willAppear();
    EXPECT_EQ(submit->getAttempts(), 100);
    EXPECT_EQ(submit->getLastRefillTime(), kStart);
    EXPECT_EQ(value(*submit, "attempts"), "100/100");
}

TEST_F(ArtifactSubmitTest, ThePriceComesFromTheSettingsOrTheBuiltInOne) {
    // A price of 0 is a valid setting and must not be taken for a missing one.
    const struct {
        const char* setting;
        std::uint32_t price;
    } cases[] = {{"30", 30}, {"0", 0}, {"", ArtifactSubmit::kDefaultPrice}};
    for (const auto& c : cases) {
        app.config().setString(cfg::kPriceAttempts, c.setting);
        EXPECT_EQ(make(true)->getPrice(), c.price) << '"' << c.setting << '"';
    }
}

TEST_F(ArtifactSubmitTest, BuyingARefillChecksTheBalanceAndSpendsOnlyWhenThere) {
    app.config().setString(cfg::kPriceAttempts, "30");
    // Only a minute has passed since the refill, so a full counter further down can come only from
    // the purchase.
    store(std::to_string(kStart - 60), "0");
    // Records the first text of each bar_pane event, or "?" when the event carries none.
    EventRecorder bar({"bar_pane"}, [](Event& e) {
        const std::vector<std::string>* texts = eventTexts(&e);
        return texts && !texts->empty() ? (*texts)[0] : std::string("?");
    });
    auto submit = make(true);
    submit->willAppear();
    ASSERT_TRUE(CommandRegistry::instance().dispatch(Command("buy", {}, "submit")));
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, ArtifactSubmit::kDialogBuy);
    EXPECT_EQ(app.boxes[0].textKey, "ART_BUY_ATTEMPTS_MSG");
    EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_YES");
    EXPECT_EQ(app.boxes[0].caption2, "MESSAGEBOX_NO");
    KMessageBox shownBox("box.xml");
    shownBox.setHost(&host);
    // The price is not part of the request for the box. The widget fills it in when it is told
    // that the box is shown.
    submit->dialogDidShow(&shownBox, ArtifactSubmit::kDialogBuy);
    EXPECT_EQ(shownBox.getPriceText(), "30");

    answer(*submit, ArtifactSubmit::kDialogBuy, "right");
    EXPECT_EQ(goods.goods["mana"].count, 500) << "\"no\" buys nothing";
    EXPECT_EQ(submit->getAttempts(), 0);

    // the balance fell while the box was open: nothing spent, nothing refilled
    goods.goods["mana"].count = 10;
    // The balance was 500 when the box was requested and is 10 now, below the price of 30. It
    // therefore has to be checked again when the answer arrives.
    answer(*submit, ArtifactSubmit::kDialogBuy, "left");
    EXPECT_EQ(goods.goods["mana"].count, 10);
    EXPECT_EQ(submit->getAttempts(), 0);

    goods.goods["mana"].count = 500;
    answer(*submit, ArtifactSubmit::kDialogBuy, "left");
    EXPECT_EQ(goods.goods["mana"].count, 470);
    EXPECT_EQ(submit->getAttempts(), 100);
    // A purchase also restarts the day: the refill time moves from kStart - 60 to kStart.
    EXPECT_EQ(submit->getLastRefillTime(), kStart);
    // One "mana" comes first, followed by a "back" for each of the three answers, whether or not
    // they led to a purchase.
    EXPECT_EQ(bar.take(), (std::vector<std::string>{"mana", "back", "back", "back"}));
}

TEST_F(ArtifactSubmitTest, WithoutEnoughManaTheBoxLeadsToTheBank) {
    app.config().setString(cfg::kPriceAttempts, "30");
    // One less than the price, the highest balance that must still be turned away.
    goods.goods["mana"].count = 29;
    RecordingHandler application;
    // Collects the commands that are not addressed to the widget, so the test can see the request
    // for the bank.
    CommandRegistry::instance().registerHandler("", &application);
    auto submit = make(true);
    submit->willAppear();
    CommandRegistry::instance().dispatch(Command("buy", {}, "submit"));
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, ArtifactSubmit::kDialogNoMana);
    EXPECT_EQ(app.boxes[0].textKey, "ART_MSG_NO_MANA");
    answer(*submit, ArtifactSubmit::kDialogNoMana, "right");
    EXPECT_TRUE(application.lines.empty());
    answer(*submit, ArtifactSubmit::kDialogNoMana, "left");
    EXPECT_EQ(application.lines, std::vector<std::string>{"show_bank crossfade"});
    EXPECT_EQ(goods.goods["mana"].count, 29);
    // The handler is a local object and the registry outlives the test, so it has to be taken out
    // before it is destroyed.
    CommandRegistry::instance().unregisterHandler("", &application);
}

TEST_F(ArtifactSubmitTest, TheBuyCommandReachesTheWidgetOnlyWhileShown) {
    auto submit = make(true);
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("buy", {}, "submit")));
    submit->willAppear();
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("buy", {}, "submit")));
    // The widget's handler is registered at this point, but a command it does not know still
    // counts as not handled.
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("sell", {}, "submit")));
    submit->didDisappear();
    EXPECT_FALSE(CommandRegistry::instance().dispatch(Command("buy", {}, "submit")));
    // Of the four commands sent, only the one accepted while the widget was shown opened a box.
    EXPECT_EQ(app.boxes.size(), 1u);
}

}  // namespace
