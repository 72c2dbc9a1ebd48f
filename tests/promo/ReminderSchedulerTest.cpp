/*
 * Checks when reminders are scheduled as the player leaves the program and what they say. The
 * fixture supplies settings, goods, the free-to-play switch and the clock through hooks, and an
 * in-memory device provides the notification file and records each scheduled reminder as a line of
 * text, action and delay in seconds. A test loads the file, signals the loss or gain of focus or
 * calls a scheduling method directly, then drains the recorded lines. Time zone, clock and random
 * seed are fixed, so the results can be repeated.
 */
#include "promo/ReminderScheduler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/ConfigKeys.h"
#include "platform/host/CrtRand.h"
#include "support/GameFlowTestSupport.h"
#include "support/LogCapture.h"

namespace {

using zs::test::GameFlowFixture;

// 2023-11-14 00:00:00 UTC.
constexpr std::int64_t kMidnight = 1'699'920'000;

// Sets TZ for the scope.
class FixedZone {
public:
    explicit FixedZone(const char* zone) {
        // The value is copied because setenv() may invalidate the pointer from getenv(). m_had
        // tells a variable that was unset from one that was empty, so the destructor can restore
        // either.
        if (const char* was = std::getenv("TZ")) m_was = was, m_had = true;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; local time conversions could otherwise go on using
        // the former zone.
        tzset();
    }
    ~FixedZone() {
        if (m_had) setenv("TZ", m_was.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string m_was;
    bool m_had = false;
};

// A good that recharges while end is not 0; end is an absolute time in seconds on the same clock
// as the now hook.
class Hint : public zs::test::FakeCommodity, public IRechargingCommodity {
public:
    std::int64_t end = 0;
    bool isRecharging() const override { return end != 0; }
    std::int64_t getRechargeEndTime() const override { return end; }
    std::int64_t getRechargeInterval() const override { return 600; }
};

class Hints : public ICommodityManager {
public:
    Hint hints[3];
    zs::test::FakeCommodity mana;
    ICommodity* getCommodity(const std::string& name) override {
        if (name == "hint1") return &hints[0];
        if (name == "hint2") return &hints[1];
        // This good lacks the recharging interface, so the scheduler has to test for it and not
        // assume it of a hint name.
        if (name == "hint3") return &mana;  // no recharging good: skipped
        return nullptr;
    }
};

// Mixes good and bad entries. Of the four intervals 3600 and 86400 are usable; episode "0" has one
// usable text and one empty one; the second episode has no name; "m2" carries an element and so is
// listed among the element episodes.
constexpr const char* kData =
    "<Notifications>"
    "<Interval value=\"3600\"/><Interval value=\"x\"/><Interval value=\"\"/><Interval value=\"86400\"/>"
    "<Episode name=\"0\"><Notification text=\"{1} and {2} make {res}!\" action=\"CONFIRM_START\"/>"
    "<Notification text=\"\" action=\"X\"/></Episode>"
    "<Episode><Notification text=\"A\" action=\"B\"/></Episode>"
    "<Episode name=\"m2\" element=\"Steam\"><Notification text=\"NOTIFY_M2\" action=\"CONFIRM_M2\"/></Episode>"
    "</Notifications>";

class Reminders : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        device.localNotifications = true;
        // A fixed seed makes the random choices of episode, text and extra delay the same on every
        // run.
        host::crtSrand(7);
        // The hooks read the members when they are called, so a test can change now, f2p or a hint
        // after the scheduler has been built.
        hooks.settings = [this] { return &app.config(); };
        hooks.commodities = [this] { return &hints; };
        hooks.freeToPlay = [this] { return f2p; };
        hooks.now = [this] { return now; };
        hooks.titleHook = [this] { ++titleCalls; };
        set(cfg::kOptionsNotifications, "1");
        device.dataFiles[ReminderScheduler::kFile] = kData;
    }
    // Swapping empties the device's list, so a call returns only what was scheduled since the
    // previous one.
    std::vector<std::string> scheduled() {
        std::vector<std::string> out;
        out.swap(device.scheduled);
        return out;
    }
    // The delay follows the last bar: "NOTIFY_HINT_1|CONFIRM_NOTIFY_HINT_1|600" gives 600.
    static int delayOf(const std::string& line) { return std::stoi(line.substr(line.rfind('|') + 1)); }

    FixedZone zone{"UTC"};
    ReminderHooks hooks;
    Hints hints;
    bool f2p = false;
    std::int64_t now = kMidnight + 14 * 3600;  // mid-afternoon
    int titleCalls = 0;
};

TEST_F(Reminders, AReminderIsMovedIntoTheAfternoonOrEvening) {
    ReminderScheduler scheduler(hooks);
    struct Case {
        std::int64_t due;  // seconds after midnight
        std::int64_t shown;
    };
    // The allowed span runs from 12:00 up to, but not including, 22:00. Earlier times move to
    // 12:00 the same day, later ones to 12:00 the next day, which is 36 hours after the first
    // midnight.
    const Case cases[] = {
        {9 * 3600 + 30 * 60, 12 * 3600},          // 09:30 -> 12:00
        {23 * 3600 + 10 * 60, 36 * 3600},         // 23:10 -> 12:00 the next day
        {21 * 3600 + 59 * 60 + 59, 21 * 3600 + 59 * 60 + 59},  // stays
        {12 * 3600, 12 * 3600},
        {22 * 3600, 36 * 3600},
        {0, 12 * 3600},
    };
    // At midnight the delay equals the time of day, so due and shown compare directly with the
    // recorded delay.
    now = kMidnight;
    for (const Case& c : cases) {
        scheduler.scheduleReminder("M", "C", static_cast<std::uint32_t>(c.due));
        const auto lines = scheduled();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(delayOf(lines[0]), c.shown) << c.due;
    }
}

TEST_F(Reminders, EpisodesGetOneReminderAnIntervalAndTheExtraOne) {
    zs::test::LogCapture log;
    GameFlow flow;
    load(flow);
    // Episodes are chosen from the game flow, so it is loaded and set before the scheduler is
    // built.
    hooks.gameFlow = &flow;
    ReminderScheduler scheduler(hooks);
    scheduler.start(ReminderScheduler::kFile);
    EXPECT_EQ(device.notificationCancels, 1);
    EXPECT_EQ(scheduler.intervals(), (std::vector<std::uint32_t>{3600, 86400})) << "bad intervals skipped";
    EXPECT_EQ(scheduler.elementEpisodes(), std::vector<std::string>{"m2"});
    ASSERT_EQ(scheduler.episodeTexts().count("0"), 1u);
    EXPECT_EQ(scheduler.episodeTexts().at("0").size(), 1u) << "a notification without a text is skipped";
    EXPECT_TRUE(log.contains("without a name"));

    scheduler.onFocusLost();
    const auto lines = scheduled();
    ASSERT_EQ(lines.size(), 3u) << "two intervals, one extra";
    // m1, the package's first game, has few steps: its reminders speak as "0", with a reaction of m1.
    for (const std::string& line : lines) {
        EXPECT_NE(line.find(" make "), std::string::npos) << line;
        EXPECT_EQ(line.find('{'), std::string::npos) << "every placeholder filled: " << line;
        EXPECT_NE(line.find("|CONFIRM_START|"), std::string::npos) << line;
    }
    // From 14:00 an hour leads to 15:00 and a day to 14:00, both inside the allowed span. Moving a
    // reminder only ever delays it, so the interval is the lower bound.
    EXPECT_GE(delayOf(lines[0]), 3600);
    EXPECT_GE(delayOf(lines[1]), 86400);
    const int extra = delayOf(lines[2]);
    EXPECT_GE(extra, 3600);
    // The bound is generous. A draw of 8 hours from 14:00 falls on 22:00 and moves to noon the
    // next day, 22 hours away, still below 23.
    EXPECT_LE(extra, 82800 + 22 * 3600) << "1 to 23 hours, then moved into the afternoon";
    EXPECT_EQ(titleCalls, 1);

    scheduler.onFocusLost();
    EXPECT_TRUE(scheduled().empty()) << "two losses without a gain: one batch";
    scheduler.onFocusGained();
    EXPECT_EQ(device.notificationCancels, 2);
    set(cfg::kOptionsNotifications, "0");
    // The gain before this ended the previous absence, so the empty list comes from the setting
    // and not from the rule of one batch per absence.
    scheduler.onFocusLost();
    EXPECT_TRUE(scheduled().empty()) << "notifications switched off";
    scheduler.onFocusGained();
    set(cfg::kOptionsNotifications, "1");
    scheduler.onFocusLost();
    EXPECT_EQ(scheduled().size(), 3u) << "on again: the next absence schedules as usual";
}

TEST_F(Reminders, TextsFillTheReactionsNames) {
    ReminderScheduler scheduler(hooks);
    scheduler.load(ReminderScheduler::kFile);
    // The first two names fill {1} and {2}; the remaining ones are the results and are joined with
    // a comma in {res}.
    const auto three = scheduler.buildReminderTexts("0", {"Fire", "Water", "Steam", "Mud"});
    EXPECT_EQ(three.first, "Fire and Water make Steam, Mud!");
    EXPECT_EQ(three.second, "CONFIRM_START");
    // A bar inside a name would be confused with the bars that separate text, action and delay.
    EXPECT_EQ(scheduler.buildReminderTexts("0", {"Fire", "Wat|er"}).first, "Fire and Water make !")
        << "no result: {res} empty; bars removed";
    // The file has no texts for "m1", and the answer is a pair of empty strings.
    EXPECT_EQ(scheduler.buildReminderTexts("m1", {"Fire"}), (std::pair<std::string, std::string>{}));
    EXPECT_TRUE(scheduler.collectReminderArguments("m1").empty()) << "no game flow: no arguments";
}

TEST_F(Reminders, HintsOutsideFreeToPlayAndTheLightInIt) {
    // The delay is the end of the recharge minus now. Both ends, 14:10 and 16:00, lie within the
    // afternoon.
    hints.hints[0].end = now + 600;
    hints.hints[1].end = now + 7200;
    ReminderScheduler scheduler(hooks);
    scheduler.scheduleHintReminders();
    EXPECT_EQ(scheduled(), (std::vector<std::string>{"NOTIFY_HINT_1|CONFIRM_NOTIFY_HINT_1|600",
                                                     "NOTIFY_HINT_2|CONFIRM_NOTIFY_HINT_2|7200"}));
    hints.hints[0].end = now;
    scheduler.scheduleLightReminder();
    EXPECT_TRUE(scheduled().empty()) << "no light reminder outside free-to-play";
    // The second hint is still recharging for 7200 s, so only the switch can explain the empty
    // list.
    f2p = true;
    scheduler.scheduleHintReminders();
    EXPECT_TRUE(scheduled().empty()) << "no hint reminders in free-to-play";
}

TEST_F(Reminders, ABrokenFileLeavesNoEpisodeRemindersButTheHints) {
    // An empty file, a wrong root element and XML that breaks off are treated alike: a log line,
    // no intervals, and a scheduler that keeps working.
    for (const char* text : {"", "<Other/>", "<Notifications><Interval"}) {
        SCOPED_TRACE(text);
        device.dataFiles[ReminderScheduler::kFile] = text;
        zs::test::LogCapture log;
        GameFlow flow;
        load(flow);
        hooks.gameFlow = &flow;
        // One recharging hint proves that scheduling still runs after the failed load.
        hints.hints[1].end = now + 60;
        ReminderScheduler scheduler(hooks);
        scheduler.start(ReminderScheduler::kFile);
        EXPECT_TRUE(scheduler.intervals().empty());
        EXPECT_TRUE(log.contains("no episode reminders"));
        scheduler.onFocusLost();
        const auto lines = scheduled();
        ASSERT_EQ(lines.size(), 1u) << "the hint only: the extra episode reminder has no text";
        EXPECT_NE(lines[0].find("NOTIFY_HINT_2"), std::string::npos);
    }
}

}  // namespace
