/*
 * Runs AchievementsMng over in-memory files, a recording notification manager and a checker that
 * echoes its text, then compares records, notifications, saved text and write counts. The manager
 * reads the definitions and the save while it is constructed, so a test puts both in place before
 * calling make(). After that the tests drive it by direct calls, by named events and by app.tick,
 * which fires its timer. A second manager made over the same device shows what survives a restart.
 */
#include <gtest/gtest.h>

#include "RecordingSocialHandler.h"

#include <memory>
#include <string>
#include <vector>

#include "HostileXml.h"
#include "EventRecorder.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/SavePath.h"
#include "core/INotificationManager.h"
#include "online/social/SocialTaskQueue.h"
#include "progress/AchievementsMng.h"
#include "progress/IAchievementsChecker.h"

namespace {

using zs::test::EventRecorder;
using zs::test::HeadlessApplication;
using zs::test::MemoryDevice;
using Lines = std::vector<std::string>;

// Six Achievement elements but five distinct ids, because "a" is defined twice, and the ids are
// deliberately out of order. The Note carries an id under another tag and must not become a
// record. ACH_REVIEW, ACH_ROW and ACH_STEP give no image or points, so they rely on defaults.
const char* const kDefinitions = R"(<Achievements>
  <Achievement name="ACH_B" desc="ACH_B_DESC" image="/achievements/b.png" points="10" openfeintid="b"/>
  <Achievement name="ACH_A" desc="ACH_A_DESC" image="/achievements/a.png" points="5" openfeintid="a"/>
  <Note openfeintid="ignored"/>
  <Achievement name="ACH_REVIEW" openfeintid="605992"/>
  <Achievement name="ACH_ROW" openfeintid="701332"/>
  <Achievement name="ACH_STEP" openfeintid="go_to_main_game_2"/>
  <Achievement name="ACH_A_AGAIN" image="/achievements/a2.png" openfeintid="a"/>
</Achievements>)";

// Counts the writes of each document.
class CountingDevice : public MemoryDevice {
public:
    // Counts the write before forwarding it, so a write of identical text is still seen. The base
    // class must still store the data, as saved() and later managers read it from there.
    bool writeDocumentFile(const std::string& path, const std::string& data) override {
        ++writes[path];
        return MemoryDevice::writeDocumentFile(path, data);
    }
    std::map<std::string, int> writes;
};

class RecordingLog : public INotificationManager {
public:
    void addUnlockNotification(const std::string&, const std::string&, const std::string&) override {}
    void addClickNotification(const std::string& message, const std::string& icon, const std::string& command,
                              const std::string& parameter) override {
        // The parts are joined by single spaces, so an empty icon shows up as two spaces in a row,
        // as in the expected "ACH_STEP  layout Achievements".
        lines.push_back(message + " " + icon + " " + command + " " + parameter);
    }
    Lines lines;
};

// Completes the id its text names (c0) and records every text.
Lines& checkedTexts() {
    // The factory creates the checker, so a test holds no pointer to it and the texts go to a
    // function-local static instead. That static outlives a test, which is why the fixture clears
    // it.
    static Lines texts;
    return texts;
}
class EchoChecker : public IAchievementsChecker {
public:
    void check(AchievementsMng& manager, const std::string& text, const Game::ElementMap&,
               const std::set<std::string>&) override {
        checkedTexts().push_back(text);
        // Takes what stands before the first comma: "a,b,c\n" completes "a". Without a comma, find
        // gives npos and the whole text is the id. Texts such as "Mana,25" or "nothing," name no
        // defined record, so they complete nothing.
        manager.complete(text.substr(0, text.find(',')), 0);
    }
};

class AchievementsMngTest : public ::testing::Test {
protected:
    AchievementsMngTest() {
        setSaveFolder("");
        checkedTexts().clear();
        device.dataFiles[kAchievementsFile] = kDefinitions;
        app.notifications = &log;
        checkers.registerClass("achievements_checker", factoryCreate<EchoChecker>);
    }
    std::unique_ptr<AchievementsMng> make() { return std::make_unique<AchievementsMng>(&checkers); }
    // A missing document and an empty one both give an empty string here; writes() tells whether
    // anything was written.
    std::string saved() const {
        auto it = device.documents.find(kAchievementsSaveFile);
        return it == device.documents.end() ? std::string() : it->second;
    }
    int writes() const {
        auto it = device.writes.find(kAchievementsSaveFile);
        return it == device.writes.end() ? 0 : it->second;
    }
    // The event carries the address of the text, not a copy, so the string has to live until the
    // send returns. The tests look at the outcome straight after this call.
    void check(const std::string& text) { sendNamedEvent(kEventCheckAchievement, 0, toEventParam(&text)); }

    // Members are built in declaration order: the device exists before scoped takes its address,
    // and it is in place before the application is built. Destruction runs in reverse, so scoped
    // ends while the device still exists.
    CountingDevice device;
    zs::test::ScopedDevice scoped{&device};
    HeadlessApplication app;
    RecordingLog log;
    Factory checkers;
};

TEST_F(AchievementsMngTest, DefinitionsAreReadInIdOrderALaterDefinitionReplacingAnEarlierOne) {
    auto manager = make();
    std::vector<std::string> ids;
    for (const auto& [id, record] : manager->achievements()) ids.push_back(id);
    // Ids compare as strings, so "605992" and "701332" come before the letters, whatever their
    // order in the definitions.
    EXPECT_EQ(ids, (Lines{"605992", "701332", "a", "b", "go_to_main_game_2"}));
    const Achievement* a = manager->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "ACH_A_AGAIN");
    EXPECT_EQ(a->image, "/achievements/a2.png");
    EXPECT_EQ(a->points, 0) << "the attributes of the replacing definition, defaults included";
    EXPECT_EQ(manager->find("b")->points, 10);
    EXPECT_EQ(manager->find("ignored"), nullptr);
    EXPECT_EQ(writes(), 0) << "nothing to save at a first start";
}

// The inner scope destroys the first manager before the save is examined, so the count of one
// write also shows that destruction does not save the pending delay of "a".
TEST_F(AchievementsMngTest, SaveKeepsTheAttributeOrderAndReadsBackAndIsNotRewrittenUnchanged) {
    {
        auto manager = make();
        manager->complete("b", 0);
        manager->complete("a", 30);
    }
    EXPECT_EQ(saved(), "<Achievements>\n"
                       "\t<Achievement done=\"0\" animationComplete=\"0\" openfeintid=\"605992\" dt=\"0\" />\n"
                       "\t<Achievement done=\"0\" animationComplete=\"0\" openfeintid=\"701332\" dt=\"0\" />\n"
                       "\t<Achievement done=\"0\" animationComplete=\"0\" openfeintid=\"a\" dt=\"0\" />\n"
                       "\t<Achievement done=\"1\" animationComplete=\"1\" openfeintid=\"b\" dt=\"0\" />\n"
                       "\t<Achievement done=\"0\" animationComplete=\"0\" openfeintid=\"go_to_main_game_2\" dt=\"0\" />\n"
                       "</Achievements>\n")
        << "a delay is not saved by itself";
    EXPECT_EQ(writes(), 1);

    auto manager = make();
    // The first manager's delay was never written and went away with it, so the save read here has
    // dt 0 for "a" and the delay is set anew.
    manager->complete("a", 30);
    check("nothing,");  // a check that completes nothing saves the pending delay...
    EXPECT_EQ(writes(), 2);
    EXPECT_NE(saved().find("openfeintid=\"a\" dt=\"30\""), std::string::npos);
    check("nothing,");  // ...and then finds nothing to write
    // An explicit save is skipped as well when nothing has changed since the last write.
    manager->save();
    EXPECT_EQ(writes(), 2);

    auto again = make();
    EXPECT_TRUE(again->find("b")->done);
    EXPECT_TRUE(again->find("b")->animationComplete);
    EXPECT_EQ(again->find("a")->dt, 30);
    EXPECT_EQ(writes(), 2) << "read back, nothing changed, nothing written";
}

TEST_F(AchievementsMngTest, DelayedCompletionCountsDownOnTheFiveSecondTimerWithTruncation) {
    // The delay is kept in whole seconds, and the fraction is dropped at each firing. With 5001
    // ms, 60 - 5.001 = 54.999 becomes 54, then 48.999 becomes 48, so six seconds go each time and
    // ten firings suffice where 5000 ms needs twelve.
    const struct {
        double firingMs;
        std::vector<int> left;  // dt after each firing
    } cases[] = {
        {5000, {55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 0}},
        {5001, {54, 48, 42, 36, 30, 24, 18, 12, 6, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firingMs);
        // Without this the second case would read the first case's save, find 605992 already done
        // and take no delay.
        device.documents.clear();
        device.writes.clear();
        auto manager = make();
        manager->complete("605992", 60);
        EXPECT_EQ(manager->find("605992")->dt, 60);
        EXPECT_EQ(writes(), 0) << "the delay writes nothing itself";
        // Asking again while the delay is pending does not add to it: the first firing still
        // leaves 55 or 54, not a value counted down from 120.
        manager->complete("605992", 60);
        for (size_t i = 0; i < c.left.size(); ++i) {
            // Checked before the tick, so the record must still be open until the firing that
            // brings dt to 0. That firing both completes the record and saves, yet adds a single
            // write.
            EXPECT_FALSE(manager->find("605992")->done) << i;
            app.tick(c.firingMs);
            EXPECT_EQ(manager->find("605992")->dt, c.left[i]) << i;
            EXPECT_EQ(writes(), static_cast<int>(i + 1)) << "a save at every firing";
        }
        EXPECT_TRUE(manager->find("605992")->done);
        app.tick(c.firingMs);
        EXPECT_EQ(writes(), static_cast<int>(c.left.size())) << "nothing pending, nothing written";
        manager->complete("605992", 60);
        EXPECT_EQ(manager->find("605992")->dt, 0) << "a done record takes no delay";
    }
}

TEST_F(AchievementsMngTest, EachCompletionIsAnnouncedNotifiedPostedAndSavedOnceButTheStepIntoMainGameTwoEveryTime) {
    // Created before the manager so that it also catches what the constructor sends. The name is
    // copied out during the send, which matters because the manager blanks it for the start-up
    // events and restores it afterwards.
    EventRecorder events({kEventAchievement}, [](Event& e) { return eventParamAs<Achievement>(e.param2)->name; });
    auto manager = make();
    EXPECT_EQ(events.take(), (Lines{"", "", "", "", ""})) << "at start every record, with an empty name";
    EXPECT_EQ(manager->find("b")->name, "ACH_B") << "the name is back after the send";
    zs::test::ScopedRecordingNetwork facebook;

    manager->complete("b", 0);
    // Neither a repeated completion nor an unknown id leaves a trace in the events, the
    // notifications or the posts checked below.
    manager->complete("b", 0);
    manager->complete("unknown", 0);
    manager->complete("go_to_main_game_2", 0);
    manager->complete("go_to_main_game_2", 0);
    EXPECT_EQ(events.take(), (Lines{"ACH_B", "ACH_STEP", "ACH_STEP"}));
    EXPECT_EQ(log.lines, (Lines{"ACH_B /achievements/b.png layout Achievements", "ACH_STEP  layout Achievements",
                                "ACH_STEP  layout Achievements"}));
    ASSERT_EQ(facebook.requests().size(), 3u) << "one open-graph post a completion";
    EXPECT_EQ(facebook.requests().back().action, "opengraph");
    EXPECT_NE(facebook.requests().back().text.find("type=game.achievement&id=go_to_main_game_2"), std::string::npos)
        << facebook.requests().back().text;
    EXPECT_FALSE(manager->find("go_to_main_game_2")->done) << "armed again";

    // Announces "b" alone: the step record was completed twice but is no longer done, so it is
    // left out.
    manager->announceDone();
    EXPECT_EQ(events.take(), Lines{"ACH_B"});
}

TEST_F(AchievementsMngTest, AnEarnedButUnshownRecordInTheSaveIsNotifiedOnceAtStartAndRewritten) {
    // Three saved records for three cases: "b" is earned but not shown, "a" is earned and shown,
    // with a done value other than 1 and no dt, and "gone" has no definition. One notification is
    // expected, for "b".
    device.documents[kAchievementsSaveFile] =
        "<Achievements><Achievement done=\"1\" animationComplete=\"0\" openfeintid=\"b\" dt=\"0\"/>"
        "<Achievement done=\"7\" animationComplete=\"1\" openfeintid=\"a\"/>"
        "<Achievement done=\"1\" openfeintid=\"gone\"/></Achievements>";
    auto manager = make();
    EXPECT_EQ(log.lines, Lines{"ACH_B /achievements/b.png layout Achievements"});
    EXPECT_TRUE(manager->find("a")->done) << "any value but 0 is true";
    EXPECT_EQ(writes(), 1);
    EXPECT_NE(saved().find("done=\"1\" animationComplete=\"1\" openfeintid=\"b\""), std::string::npos);
    // The first manager wrote animationComplete="1" for "b", so a restart has nothing left to
    // notify or save.
    auto again = make();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(writes(), 1);
}

TEST_F(AchievementsMngTest, FiveDiscoveriesInARowEarnTheirAchievementAndAFailureStartsTheCountAgain) {
    auto manager = make();
    Config& config = app.config();
    // The running count lives in the application's config under kConsequentDiscoveries. Four
    // discoveries, a failure and five more make nine in total, yet the record is earned at the
    // last step, since the failure set the count back to 0.
    const struct {
        const char* event;
        unsigned count;
        bool done;
    } steps[] = {
        {kEventElementDiscovered, 1, false}, {kEventElementDiscovered, 2, false},
        {kEventElementDiscovered, 3, false}, {kEventElementDiscovered, 4, false},
        {kEventElementReactionFailed, 0, false}, {kEventElementDiscovered, 1, false},
        {kEventElementDiscovered, 2, false}, {kEventElementDiscovered, 3, false},
        {kEventElementDiscovered, 4, false}, {kEventElementDiscovered, 5, true},
    };
    for (const auto& s : steps) {
        // A false result lets the event travel on to other listeners.
        EXPECT_FALSE(sendNamedEvent(s.event, 0, 0)) << "never consumed";
        EXPECT_EQ(config.getUInt(kConsequentDiscoveries), s.count);
        EXPECT_EQ(manager->find("701332")->done, s.done) << s.count;
    }
}

TEST_F(AchievementsMngTest, GameEventsBecomeTheirTextsForTheCheckerAndResetKeepsDelays) {
    auto manager = make();
    // Sent by address, so it must outlive the send; the manager turns the number into the text
    // "Mana,25".
    const std::uint32_t mana = 25;
    sendNamedEvent(kManaSubtracted, 0, toEventParam(&mana));
    sendNamedEvent(kEventInappBuy, 0, 0);
    // A null parameter reaches the checker as an empty text rather than being dropped.
    sendNamedEvent(kEventCheckAchievement, 0, 0);
    check("a,b,c\n");
    EXPECT_EQ(checkedTexts(), (Lines{"Mana,25", "Fan Club Member\n", "", "a,b,c\n"}));
    EXPECT_TRUE(manager->find("a")->done);

    manager->complete("605992", 60);
    // Clears done and animationComplete and saves the result, but leaves dt alone, so the delay of
    // 60 set just before is still pending in memory and in the save.
    manager->resetAll();
    EXPECT_FALSE(manager->find("a")->done);
    EXPECT_FALSE(manager->find("a")->animationComplete);
    EXPECT_EQ(manager->find("605992")->dt, 60);
    EXPECT_NE(saved().find("done=\"0\" animationComplete=\"0\" openfeintid=\"605992\" dt=\"60\""), std::string::npos);
    EXPECT_EQ(saved().find("done=\"1\""), std::string::npos);
}

TEST_F(AchievementsMngTest, BrokenFilesAndAMissingCheckerAreLoggedAndLeaveDefaults) {
    device.dataFiles[kAchievementsFile] = "<Achievements><Achievement openfeintid=";
    device.documents[kAchievementsSaveFile] = "not xml";
    zs::test::LogCapture capture;
    // Nothing is registered here, so the check below cannot get a checker. It must log the class
    // name it looked for and carry on.
    Factory empty;
    AchievementsMng manager(&empty);
    EXPECT_TRUE(manager.achievements().empty());
    EXPECT_TRUE(capture.contains(kAchievementsFile));
    check("a,");
    EXPECT_TRUE(capture.contains("achievements_checker"));

    device.dataFiles[kAchievementsFile] = kDefinitions;
    // The same manager recovers once the definitions are readable. The save is still not XML, so
    // the five records come up with their defaults.
    manager.reload();
    EXPECT_EQ(manager.achievements().size(), 5u);
    EXPECT_FALSE(manager.find("a")->done);
}

// Both files were parsed in place: a deep text overflowed the stack at every start, a cut UTF-8
// sequence read past the text.
TEST_F(AchievementsMngTest, HostileTextsAreLoggedAndLeaveDefaults) {
    // Each text is used twice: first as the definitions, which must leave no records, then as the
    // save over good definitions, which must leave all five records at their defaults.
    for (const std::string& text : zs::test::hostileXmlTexts("Achievements")) {
        SCOPED_TRACE(text.substr(0, 60));
        device.dataFiles[kAchievementsFile] = text;
        // Removes the broken save left by the previous round, so that the definitions are the one
        // bad file in this half.
        device.documents.erase(kAchievementsSaveFile);
        {
            zs::test::LogCapture capture;
            Factory empty;
            AchievementsMng manager(&empty);
            EXPECT_TRUE(manager.achievements().empty());
            EXPECT_TRUE(capture.contains(kAchievementsFile));
        }
        device.dataFiles[kAchievementsFile] = kDefinitions;
        device.documents[kAchievementsSaveFile] = text;
        zs::test::LogCapture capture;
        auto manager = make();
        EXPECT_EQ(manager->achievements().size(), 5u);
        EXPECT_FALSE(manager->find("a")->done);
        EXPECT_TRUE(capture.contains(kAchievementsSaveFile));
    }
}

}  // namespace
