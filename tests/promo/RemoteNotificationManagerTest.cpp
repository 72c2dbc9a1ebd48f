/*
 * Feeds remote notifications to their manager and follows them until they are done.
 * addNotification() only queues; a layout change event then takes the next one, which may show a
 * box, run a command or grant goods, and its number goes into a list in the settings so that it is
 * not handled twice. Hooks record commands and token requests, the headless application collects
 * the boxes, and answer() plays the player closing the newest one. The last test covers the on/off
 * switch, which combines a stored choice, the device's own setting and the push token.
 */
#include "promo/RemoteNotificationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "support/EventRecorder.h"
#include "support/FakeBoxes.h"
#include "support/HeadlessApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

namespace {

class RemoteNotifications : public ::testing::Test {
protected:
    RemoteNotifications() {
        // The manager creates notifications by kind name from this factory; a kind that is not
        // registered is refused.
        registerRemoteNotificationKinds(classes);
        hooks.classes = &classes;
        hooks.settings = [this] { return &app.config(); };
        hooks.requestSetToken = [this] { ++tokenRequests; };
        // Records a command as its name and parameters joined by bars, for example "layout|Shop",
        // and runs nothing.
        hooks.runCommand = [this](const std::string& name, const std::vector<std::string>& params) {
            std::string line = name;
            for (const std::string& p : params) line += "|" + p;
            commands.push_back(line);
            return true;
        };
        hooks.goods = [this]() -> CommodityLookup* { return &goods; };
        hooks.face = &app;
        registerCommodityClasses(goodsClasses);
        goods.loadDefaultCommodities();
    }
    static void layoutChanged() { sendNamedEvent(kEventLayoutDidChange, 0, 0); }
    std::string processed() { return app.config().getString(cfg::kProcessedRemoteNotifications); }
    // Closes the newest box with the result.
    void answer(int result) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(app.boxes.empty());
        DialogDelegate* delegate = app.boxes.back().delegate.get();
        ASSERT_NE(delegate, nullptr);
        // The result is the number of the way the box was closed: 1 is the first button, and the
        // tests use 2 to 4 for the others.
        delegate->dialogDidClose(fakes.box(result), app.boxes.back().dialogId);
    }

    // The order of declaration matters: the device is installed before the application is built
    // and is destroyed after it.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    zs::test::HeadlessApplication app;
    zs::test::FakeBoxes fakes;
    Factory classes;
    RemoteNotificationHooks hooks;
    int tokenRequests = 0;
    std::vector<std::string> commands;
    Factory goodsClasses;
    CommodityManager goods;
};

TEST_F(RemoteNotifications, OneIsHandledPerLayoutChangeAndEachNumberOnlyOnce) {
    bool loaded = false;
    hooks.ready = [&] { return loaded; };
    RemoteNotificationManager manager(hooks);
    // Only 3 and 12 are whole numbers in range. The letter, the quoted cell with a trailing
    // letter, the negative number and the one beyond 32 bits are skipped, and none of them may
    // stop the reading of the rest.
    app.config().setString(cfg::kProcessedRemoteNotifications, "3, x,12,\"4\"x,-1,99999999999");
    EXPECT_FALSE(manager.addNotification("nonsense", 1, "{}"));
    ASSERT_TRUE(manager.addNotification("n", 7, R"({"m":"NEWS_ONE"})"));
    // Number 12 is already processed but is still accepted here; the check comes when its turn
    // does.
    ASSERT_TRUE(manager.addNotification("reminder", 12, ""));
    ASSERT_TRUE(manager.addNotification("r", 8, ""));
    EXPECT_EQ(manager.pending().size(), 3u);
    EXPECT_TRUE(app.boxes.empty()) << "nothing before a layout change";
    layoutChanged();
    EXPECT_TRUE(app.boxes.empty()) << "nor before the program has loaded";
    EXPECT_EQ(manager.pending().size(), 3u);

    loaded = true;
    layoutChanged();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "NEWS_ONE");
    // The number is stored when the box opens, not when it closes, so a program that ends in
    // between does not show the news again.
    EXPECT_EQ(processed(), "3,7,12") << "junk cells skipped, the new number in order";
    layoutChanged();
    EXPECT_EQ(manager.pending().size(), 2u) << "the news is still on screen";
    answer(2);
    // One layout change is enough for both: a number already processed is dropped without using up
    // the turn, and 8 is handled in the same step.
    layoutChanged();
    EXPECT_TRUE(manager.pending().empty()) << "12 was dropped as processed, 8 handled";
    EXPECT_EQ(processed(), "3,7,8,12");
    ASSERT_NE(manager.current(), nullptr);
    EXPECT_TRUE(manager.current()->isDone()) << "a reminder only counts as seen";
    EXPECT_EQ(app.boxes.size(), 1u);
    // A finished notification stays current until the next layout change, which releases it when
    // nothing is waiting.
    layoutChanged();
    EXPECT_EQ(manager.current(), nullptr);
}

TEST_F(RemoteNotifications, NewsRunsOnlyAllowedCommandsFromItsFirstButton) {
    struct Case {
        const char* payload;
        int result;
        const char* ran;  // "" for nothing
    };
    // Short and long member names are equal, and the parameters may be one string or an array.
    // Results 3 and 4 run nothing even with an allowed command. With result 1 the name has to be
    // an allowed one, and for "url" the address must also be acceptable: https passes, file and
    // javascript do not.
    const Case cases[] = {
        {R"({"m":"N","b":"GO","a":"layout","p":"Shop"})", 1, "layout|Shop"},
        {R"({"message":"N","button":"GO","action":"show_bank","params":["crossfade"]})", 1, "show_bank|crossfade"},
        {R"({"m":"N","b":"GO","a":"url","p":"https://example.test/news"})", 1, "url|https://example.test/news"},
        {R"({"m":"N","b":"GO","a":"layout","p":"Shop"})", 3, ""},
        {R"({"m":"N","b":"GO","a":"layout","p":"Shop"})", 4, ""},
        {R"({"m":"N","b":"GO","a":"force_exit"})", 1, ""},
        {R"({"m":"N","b":"GO","a":"url","p":"file:///etc/passwd"})", 1, ""},
        {R"({"m":"N","b":"GO","a":"url","p":"javascript:void"})", 1, ""},
    };
    // The processed numbers live in the application's settings and outlast the manager of one
    // case, so a repeated number would be dropped without a box.
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        zs::test::LogCapture log;
        commands.clear();
        app.boxes.clear();
        RemoteNotificationManager manager(hooks);
        manager.addNotification("news", static_cast<std::uint32_t>(number++), c.payload);
        layoutChanged();
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].caption1, "GO");
        EXPECT_EQ(app.boxes[0].caption2, "MESSAGEBOX_CANCEL");
        answer(c.result);
        EXPECT_EQ(commands, *c.ran ? std::vector<std::string>{c.ran} : std::vector<std::string>{});
        // The refusal is logged only if the first button was pressed and the command was turned
        // down; closing the box another way logs nothing.
        EXPECT_EQ(log.contains("may not run"), c.result == 1 && !*c.ran);
        EXPECT_TRUE(manager.current()->isDone());
    }
}

TEST_F(RemoteNotifications, NewsWithoutAButtonOrAMessage) {
    RemoteNotificationManager manager(hooks);
    // The action has no button to start it, so the box gets a single caption and its closing runs
    // nothing.
    manager.addNotification("n", 1, R"({"m":"JUST_SAYING","a":"layout"})");
    manager.addNotification("n", 2, R"({"b":"GO","a":"layout","p":"Shop"})");
    manager.addNotification("n", 3, R"({"m":"AFTER"})");
    layoutChanged();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].caption1, "DISMISS") << "no button: one dismiss button";
    EXPECT_EQ(app.boxes[0].caption2, "");
    answer(2);
    // Takes the second notification, which has no message; the third has to wait for a change of
    // its own.
    layoutChanged();
    EXPECT_EQ(app.boxes.size(), 1u) << "no message: nothing shown";
    EXPECT_TRUE(manager.current()->isDone()) << "and done at once, so it blocks nothing";
    layoutChanged();
    ASSERT_EQ(app.boxes.size(), 2u);
    EXPECT_EQ(app.boxes[1].textKey, "AFTER");
}

TEST_F(RemoteNotifications, BonusGrantsThePackInItsBoxWithItsStatisticsRenamed) {
    BonusChecker checker;
    checker.setFace(&app);
    hooks.bonusChecker = [&checker] { return &checker; };
    // Keeps the text in the event's second parameter, with a null pointer recorded as an empty
    // line.
    zs::test::EventRecorder stats({kEventCommonSendStatCstring}, [](Event& e) {
        const char* text = eventParamAs<const char>(e.param2);
        return std::string(text ? text : "");
    });
    RemoteNotificationManager manager(hooks);
    // Compared as a difference, so the test does not depend on how much mana the default goods
    // start with.
    const std::int64_t before = goods.getCommodity("mana")->getCount();
    manager.addNotification("b", 5, R"({"m":"REMOTE_BONUS_GIFT","stat":"server","items":[{"name":"mana","amount":50}]})");
    manager.addNotification("bonus", 6, R"({"message":"NO_STAT","items":[{"name":"mana","amount":-7}]})");
    manager.addNotification("bonus", 7, R"({"m":"HUGE","items":[{"name":"mana","amount":99999999999}]})");
    layoutChanged();
    EXPECT_EQ(goods.getCommodity("mana")->getCount(), before + 50) << "needApply by default: granted as shown";
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_NE(app.boxes[0].textKey.find("REMOTE_BONUS_GIFT"), std::string::npos) << app.boxes[0].textKey;
    // The notification itself is the delegate of its box, so it must stay alive until the box has
    // closed.
    EXPECT_EQ(app.boxes[0].delegate.get(), dynamic_cast<const DialogDelegate*>(manager.current()));
    bool reported = false;
    // The text "server" from the payload is replaced by a fixed name; one matching line among all
    // the recorded statistics is enough.
    for (const std::string& line : stats.lines) reported = reported || line.find("\"remote_notification_bonus\"") != std::string::npos;
    EXPECT_TRUE(reported) << "the pack's statistics text is renamed";
    EXPECT_TRUE(manager.current()->isDone()) << "done at once";
    // No box is answered in between: a bonus is done as soon as it is handled, so two changes take
    // numbers 6 and 7. The first adds nothing, the second adds kMaxAmount on top of the earlier
    // 50.
    layoutChanged();
    layoutChanged();
    EXPECT_EQ(goods.getCommodity("mana")->getCount(), before + 50 + BonusPackItem::kMaxAmount)
        << "a negative amount grants nothing; one too large for 32 bits is clamped, not wrapped round";
    EXPECT_EQ(processed(), "5,6,7");
}

// A bonus's message is its "m", else its "message" (news read the long name first).
TEST_F(RemoteNotifications, ABonusShowsItsShortMessageFirst) {
    BonusChecker checker;
    checker.setFace(&app);
    hooks.bonusChecker = [&checker] { return &checker; };
    struct Case {
        const char* what;
        const char* members;
        const char* shown;
    };
    const Case cases[] = {
        {"both, the long one written first", R"("message":"LONG_MSG","m":"SHORT_MSG")", "SHORT_MSG"},
        {"both, the short one written first", R"("m":"SHORT_MSG","message":"LONG_MSG")", "SHORT_MSG"},
        {"the long only", R"("message":"LONG_MSG")", "LONG_MSG"},
    };
    // One manager serves all the cases, which works because a bonus does not block the next one.
    // The numbers 11, 12 and 13 differ, so none counts as processed.
    RemoteNotificationManager manager(hooks);
    int number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.boxes.clear();
        manager.addNotification("bonus", ++number,
                                std::string("{") + c.members + R"(,"items":[{"name":"mana","amount":5}]})");
        layoutChanged();
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_NE(app.boxes[0].textKey.find(c.shown), std::string::npos) << app.boxes[0].textKey;
        // The other text must be absent as well, or a box that showed both messages would pass.
        // Comparing with a std::string compares the characters and not the pointers.
        EXPECT_EQ(app.boxes[0].textKey.find(c.shown == std::string("SHORT_MSG") ? "LONG_MSG" : "SHORT_MSG"),
                  std::string::npos)
            << app.boxes[0].textKey;
    }
}

TEST_F(RemoteNotifications, TheSwitchFollowsTheSettingsTheBoxesAndTheToken) {
    struct Start {
        const char* stored;  // "" for none yet
        bool deviceOn;
        int state;
        bool deviceAfter;
    };
    // State 0 is off, 1 is on but waiting for a token, 2 is on. Without a stored choice the
    // device's setting is adopted; otherwise the stored choice wins and the device is switched to
    // match. Stored "1" with the device off therefore gives state 1 and turns the device on.
    const Start starts[] = {
        {"", true, 2, true}, {"", false, 0, false}, {"1", false, 1, true}, {"0", true, 0, false}, {"1", true, 2, true},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(std::string("stored '") + s.stored + "' device " + (s.deviceOn ? "on" : "off"));
        app.config().setString(cfg::kConfigRemoteNotificationState, s.stored);
        device.remoteNotifications = s.deviceOn;
        RemoteNotificationManager manager(hooks);
        EXPECT_EQ(manager.state(), s.state);
        EXPECT_EQ(device.remoteNotifications, s.deviceAfter);
        EXPECT_FALSE(app.config().getString(cfg::kConfigRemoteNotificationState).empty());
    }

    // The last case left "1" stored and the device on, so this manager starts in state 2.
    RemoteNotificationManager manager(hooks);
    zs::test::EventRecorder done{"options_done"};
    // Only opens the question. State, device, stored choice and the named event change when the
    // box is closed with an accepting result.
    manager.setupRemoteNotifications(false, "options_done");
    answer(3);
    EXPECT_EQ(manager.state(), 2) << "no: nothing changes";
    EXPECT_EQ(done.count(), 0);
    manager.setupRemoteNotifications(false, "options_done");
    answer(4);
    EXPECT_EQ(manager.state(), 0) << "closing the off box is not a no";
    EXPECT_FALSE(device.remoteNotifications);
    EXPECT_FALSE(app.config().getBool(cfg::kConfigRemoteNotificationState));
    EXPECT_EQ(done.count(), 1);
    manager.setupRemoteNotifications(true, "");
    EXPECT_EQ(app.boxes.back().textKey, "MESSAGEBOX_SET_BONUSES_ON");
    answer(1);
    EXPECT_EQ(manager.state(), 1) << "on, waiting for the token";
    EXPECT_TRUE(device.remoteNotifications);
    EXPECT_EQ(done.count(), 1) << "no completion event named";

    // A token change without a token ends the waiting and switches to off; one with a token leads
    // to state 2, here even from off. Both send a token request, so the count grows by one each
    // time.
    app.config().setString(cfg::kSocialNetPushToken, "");
    sendNamedEvent(kEventRemoteNotificationTokenChanged, 0, 0);
    EXPECT_EQ(manager.state(), 0);
    EXPECT_EQ(tokenRequests, 1) << "set_token goes out also without a token";
    app.config().setString(cfg::kSocialNetPushToken, "tok");
    sendNamedEvent(kEventRemoteNotificationTokenChanged, 0, 0);
    EXPECT_EQ(manager.state(), 2);
    EXPECT_EQ(tokenRequests, 2);
}

}  // namespace
