// The artifact records and their manager: recipes as multisets, availability from the opened
// elements, the new-artifact count and its event, one notification for any number of artifacts,
// the save file, and the answers the episode tree asks for locked episodes.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "GameFlowTestSupport.h"
#include "HeadlessApplication.h"
#include "HostileXml.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/EventPayload.h"
#include "core/IReload.h"
#include "core/SavePath.h"
#include "progress/ArtifactMng.h"

namespace {

using zs::test::EventRecorder;
using zs::test::HeadlessApplication;
using zs::test::MemoryDevice;
using Names = std::vector<std::string>;

// Six artifact entries give five records, because "map" comes twice. The root name, the Note, the
// stray blanks and the empty list pieces in the first recipe are deliberate input for the reading
// test. The other tests lean on these recipes: whistle needs Water twice and Fire, map needs Sky,
// Star and Night, bell needs Bell and Storm, and two entries have no recipe at all.
const char* const kDefinitions = R"(<Whatever>
  <Artifact id="whistle">
    <Name>ART_W</Name><Desc>ART_W_DESC</Desc><Enigma>ART_W_ENIGMA</Enigma>
    <CloseImg>/artifacts/w_closed.png</CloseImg><OpenImg>/artifacts/w.png</OpenImg>
    <ComingSoonImage>/artifacts/soon.png</ComingSoonImage>
    <SortIndex>7</SortIndex>
    <Elements> Water , Fire,, Water ,</Elements>
  </Artifact>
  <Note id="ignored"/>
  <Artifact id="map"><Elements>Sky,Star</Elements></Artifact>
  <Artifact id="bell"><Elements>Bell,Storm</Elements></Artifact>
  <Artifact id="empty"/>
  <Artifact id="artifact_promo"><CloseImg>/promo.png</CloseImg></Artifact>
  <Artifact id="map"><Name>ART_MAP_AGAIN</Name><Elements>Sky,Star,Night</Elements></Artifact>
</Whatever>)";

// Builds an opened-element table from names alone. The mapped pointers stay null, so it suits only
// code that looks at the keys.
ElementTable tableOf(std::initializer_list<const char*> names) {
    ElementTable table;
    for (const char* name : names) table[name] = nullptr;
    return table;
}

// Takes the place of the application's notification manager. A click notification becomes one line
// of its four texts joined by blanks, so a test can compare the whole call at once. Unlock
// notifications are dropped.
class RecordingLog : public INotificationManager {
public:
    void addUnlockNotification(const std::string&, const std::string&, const std::string&) override {}
    void addClickNotification(const std::string& message, const std::string& icon, const std::string& command,
                              const std::string& parameter) override {
        lines.push_back(message + " " + icon + " " + command + " " + parameter);
    }
    Names lines;
};

class ArtifactMngTest : public ::testing::Test {
protected:
    // Runs before any make(), which matters because a manager reads its files while it is being
    // constructed. A test that wants other definitions or a save must likewise change the device
    // before it calls make().
    ArtifactMngTest() {
        setSaveFolder("");
        device.dataFiles[kArtifactsFile] = kDefinitions;
        app.notifications = &log;
    }
    // The test owns the manager. Only the first live one loads, so a test that wants a fresh load
    // must let the earlier one go first.
    std::unique_ptr<ArtifactMng> make() { return std::make_unique<ArtifactMng>(); }
    // Gives the save file's text, or an empty string as long as nothing was written. It uses find,
    // since operator[] would add an empty document to the device just by looking.
    std::string saved() const {
        auto it = device.documents.find(kArtifactsSaveFile);
        return it == device.documents.end() ? std::string() : it->second;
    }

    // The device is declared before the scoped device that keeps its address, so it is built
    // earlier and destroyed later.
    MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    HeadlessApplication app;
    RecordingLog log;
};

// The ids come back in sorted order, not in the order of the definitions.
TEST_F(ArtifactMngTest, DefinitionsAreReadByIdWithTheirRecipeTrimmedAndALaterIdWins) {
    auto manager = make();
    EXPECT_EQ(manager->getArtifactIds(), (Names{"artifact_promo", "bell", "empty", "map", "whistle"}));
    const Artifact* whistle = manager->getArtifact("whistle");
    ASSERT_NE(whistle, nullptr);
    EXPECT_EQ(whistle->Name, "ART_W");
    EXPECT_EQ(whistle->Desc, "ART_W_DESC");
    EXPECT_EQ(whistle->getEnigma(), "ART_W_ENIGMA");
    EXPECT_EQ(whistle->closeImg, "/artifacts/w_closed.png");
    EXPECT_EQ(whistle->openImg, "/artifacts/w.png");
    EXPECT_EQ(whistle->comingSoonImage, "/artifacts/soon.png");
    EXPECT_EQ(whistle->sortIndex, 7);
    // The list " Water , Fire,, Water ," splits into five pieces. Blanks are trimmed and the two
    // empty pieces dropped, but the second Water stays, because a recipe counts its elements.
    EXPECT_EQ(whistle->elements, (Names{"Water", "Fire", "Water"}));
    EXPECT_EQ(manager->getArtifact("map")->Name, "ART_MAP_AGAIN");
    // Three elements, not five: the later entry replaces the recipe of the earlier one and does
    // not add to it.
    EXPECT_EQ(manager->getArtifact("map")->elements.size(), 3u);
    EXPECT_TRUE(manager->getArtifact("artifact_promo")->isPromo);
    EXPECT_FALSE(whistle->isPromo);
    EXPECT_EQ(manager->getArtifact(""), nullptr);
    EXPECT_EQ(manager->getArtifact("nothing"), nullptr);
    EXPECT_EQ(ArtifactMng::instance(), manager.get());
    // start state: available, nothing opened, seen or announced
    EXPECT_TRUE(whistle->Available);
    // One check for three flags; it fails as soon as one of them is set.
    EXPECT_FALSE(whistle->Opened || whistle->OldAvailable || whistle->NotificationCompl);
}

TEST_F(ArtifactMngTest, RecipesMatchAsMultisetsInAnyOrder) {
    auto manager = make();
    const Artifact& whistle = *manager->getArtifact("whistle");  // Water, Fire, Water
    const Artifact& empty = *manager->getArtifact("empty");
    // The rows rule out simpler comparisons. Water, Fire, Fire has the right length and the right
    // set of names but the wrong counts, and Water, Fire has the right names but one piece too
    // few. Names are compared with their case, so "water" is not Water.
    const struct {
        Names placed;
        bool matches;
    } cases[] = {
        {{"Water", "Fire", "Water"}, true},  {{"Fire", "Water", "Water"}, true},
        {{"Water", "Water", "Fire"}, true},  {{"Water", "Fire", "Fire"}, false},
        {{"Water", "Fire"}, false},          {{"Water", "Fire", "Water", "Water"}, false},
        {{"water", "Fire", "Water"}, false}, {{"Water", "Water", "Water"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        std::string text;
        // Joins the placed names only to label a failing row.
        for (const std::string& name : c.placed) text += name + " ";
        EXPECT_EQ(whistle.matches(c.placed), c.matches) << text;
    }
    // Two empty multisets are equal, so a plain comparison would report a match here. The empty
    // recipe has to be excluded on its own, or placing nothing would craft it.
    EXPECT_FALSE(empty.matches({})) << "an empty recipe matches nothing";
    EXPECT_FALSE(empty.matches({"Water"}));
}

TEST_F(ArtifactMngTest, AvailabilityNeedsEveryRecipeElementUnlessOpened) {
    auto manager = make();
    Artifact& whistle = *manager->getArtifact("whistle");
    // The first row opens Water once although the recipe uses it twice. Availability asks only
    // whether each name is in the table; how often it is needed matters to matches() alone.
    const struct {
        ElementTable table;
        bool opened;
        bool available;
    } cases[] = {
        {tableOf({"Water", "Fire"}), false, true},
        {tableOf({"Water", "Fire", "Earth"}), false, true},
        {tableOf({"Water"}), false, false},
        {tableOf({}), false, false},
        {tableOf({}), true, true},  // an opened artifact stays available
        {tableOf({"Fire"}), true, true},
    };
    for (const auto& c : cases) {
        whistle.Opened = c.opened;
        // Starts from the opposite of the expected value, so a row passes only if
        // updateAvailability really writes the flag. For the row with Water alone it goes from
        // true to false.
        whistle.Available = !c.available;
        whistle.updateAvailability(c.table);
        EXPECT_EQ(whistle.Available, c.available) << c.table.size() << " elements, opened " << c.opened;
    }
    Artifact& empty = *manager->getArtifact("empty");
    // The start state is already true, so it is cleared first to show that the call sets it.
    empty.Available = false;
    empty.updateAvailability(tableOf({}));
    EXPECT_TRUE(empty.Available) << "an empty recipe is always available";
}

TEST_F(ArtifactMngTest, NewArtifactCountsAreSentUntilTheyAreSeen) {
    auto manager = make();
    // the promo and the empty recipe are available on any table: seen already
    manager->getArtifact("artifact_promo")->OldAvailable = true;
    // Without these two marks both would be counted as new in the first step, which expects no
    // event.
    manager->getArtifact("empty")->OldAvailable = true;
    // Turns the payload of each event into text. An event without a number gives "no count", so it
    // shows up as a mismatch instead of a null access.
    EventRecorder events({kEventNewArtifacts}, [](Event& e) {
        const std::int32_t* count = eventNumber(&e);
        return count ? std::to_string(*count) : std::string("no count");
    });
    // The steps share one manager and build on each other. The second table completes whistle and
    // map, which gives 2, and the count is sent again on the same table because nobody has seen
    // them. Marking them seen sends -1, after which the same table sends nothing. Adding Bell and
    // Storm completes bell, and only that one counts, which gives 1.
    const struct {
        const char* step;
        ElementTable table;
        bool markSeen;
        Names sent;
    } steps[] = {
        {"nothing new", tableOf({"Earth"}), false, {}},
        {"two new", tableOf({"Water", "Fire", "Sky", "Star", "Night"}), false, {"2"}},
        {"still two", tableOf({"Water", "Fire", "Sky", "Star", "Night"}), false, {"2"}},
        {"seen", tableOf({"Water", "Fire", "Sky", "Star", "Night"}), true, {"-1"}},
        {"none after seeing", tableOf({"Water", "Fire", "Sky", "Star", "Night"}), false, {}},
        {"a third", tableOf({"Water", "Fire", "Sky", "Star", "Night", "Bell", "Storm"}), false, {"1"}},
    };
    for (const auto& s : steps) {
        if (s.markSeen) {
            // A step that marks as seen does not use its table.
            manager->markNewArtifactsSeen();
        } else {
            manager->checkNewArtifacts(s.table);
        }
        EXPECT_EQ(events.take(), s.sent) << s.step;
    }
    // The bell from the last step is still unseen, so the count stays readable after its event was
    // sent.
    EXPECT_EQ(manager->newArtifactCount(), 1);
    EXPECT_EQ(log.lines.size(), 0u) << "the check posts no notification";
}

TEST_F(ArtifactMngTest, OneNotificationForAnyNumberOfArtifactsAndNoneAgain) {
    auto manager = make();
    // Both are available on any table, so they would be announced by the first call. Setting the
    // flag beforehand leaves only whistle, map and bell to announce.
    for (const char* id : {"artifact_promo", "empty"}) manager->getArtifact(id)->NotificationCompl = true;
    // Earth is in no recipe, so this table makes nothing new available.
    manager->notifyNewArtifacts(tableOf({"Earth"}));
    EXPECT_TRUE(log.lines.empty());
    manager->notifyNewArtifacts(tableOf({"Water", "Fire", "Sky", "Star", "Night"}));
    ASSERT_EQ(log.lines.size(), 1u) << "two artifacts, one notification";
    EXPECT_EQ(log.lines[0], "ARTIFACT_NOTIF_MSG /artifacts_menu/lock_notif.png layout ArtifactsMenu");
    // Each of the two artifacts gets its flag although they shared a single notification;
    // otherwise the one left out would be announced at the next reaction.
    EXPECT_TRUE(manager->getArtifact("whistle")->NotificationCompl);
    EXPECT_TRUE(manager->getArtifact("map")->NotificationCompl);
    EXPECT_FALSE(manager->getArtifact("bell")->NotificationCompl);
    manager->notifyNewArtifacts(tableOf({"Water", "Fire", "Sky", "Star", "Night"}));
    EXPECT_EQ(log.lines.size(), 1u) << "the next reaction gives none";
    // notifyNewArtifacts changes the flags in memory only and does not write the file.
    EXPECT_TRUE(saved().empty()) << "the flags wait for the next save";
    // a seen artifact is not announced
    manager->getArtifact("bell")->OldAvailable = true;
    // This table completes bell, whose NotificationCompl is still false, so OldAvailable alone
    // keeps it quiet.
    manager->notifyNewArtifacts(tableOf({"Bell", "Storm"}));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ArtifactMngTest, SaveRoundTripKeepsFlagsOrderAndProperties) {
    {
        // This manager lives in its own block. It has to be gone before the second one is made,
        // which would otherwise stay empty and read nothing back.
        auto manager = make();
        Artifact& whistle = *manager->getArtifact("whistle");
        whistle.Opened = true;
        whistle.NotificationCompl = true;
        manager->getArtifact("bell")->Available = false;
        manager->getArtifact("map")->OldAvailable = true;
        manager->setProperty("submitAttempts", "37");
        manager->setProperty("submitLastTime", "1700000000");
        manager->save();
    }
    // Kept as a copy, since the save at the end of the test overwrites the document it is compared
    // with.
    const std::string text = saved();
    // id order, then the properties; the four flags in their order; tab indent
    EXPECT_LT(text.find("\"artifact_promo\""), text.find("\"bell\""));
    EXPECT_LT(text.find("\"map\""), text.find("\"whistle\""));
    EXPECT_LT(text.find("\"whistle\""), text.find("<Properties>"));
    EXPECT_NE(text.find("<Artifact id=\"whistle\">\n\t\t<Opened>1</Opened>\n\t\t<Available>1</Available>\n"
                        "\t\t<OldAvailable>0</OldAvailable>\n\t\t<NotificationCompl>1</NotificationCompl>\n"),
              std::string::npos)
        << text;
    // The root element is the very first text of the file, with no XML declaration before it.
    EXPECT_EQ(text.find("<Artifacts>"), 0u) << text;

    auto again = make();
    EXPECT_TRUE(again->getArtifact("whistle")->Opened);
    EXPECT_TRUE(again->getArtifact("whistle")->NotificationCompl);
    // The start state would be true, so false can only come from the saved entry. Loading keeps
    // the stored flag as it is and does not work it out again from the elements.
    EXPECT_FALSE(again->getArtifact("bell")->Available);
    EXPECT_TRUE(again->getArtifact("map")->OldAvailable);
    EXPECT_FALSE(again->getArtifact("map")->Opened);
    EXPECT_EQ(again->getPropertyOr("submitAttempts", ""), "37");
    EXPECT_EQ(again->getPropertyOr("submitLastTime", ""), "1700000000");
    again->save();
    EXPECT_EQ(saved(), text) << "written again unchanged";
}

TEST_F(ArtifactMngTest, SaveEntriesLoadLeniently) {
    // One entry names an id without a definition and one has no id at all. Neither may stop the
    // entries and properties around them from loading.
    device.documents[kArtifactsSaveFile] = R"(<Artifacts>
  <Artifact id="whistle"><Opened>1</Opened><OldAvailable>x</OldAvailable></Artifact>
  <Artifact id="gone"><Opened>1</Opened></Artifact>
  <Artifact><Opened>1</Opened></Artifact>
  <Properties><Property key="k">v</Property></Properties>
</Artifacts>)";
    auto manager = make();
    const Artifact& whistle = *manager->getArtifact("whistle");
    EXPECT_TRUE(whistle.Opened);
    EXPECT_FALSE(whistle.Available) << "an entry without \"Available\" loads not available";
    EXPECT_FALSE(whistle.OldAvailable) << "text that is no number reads as 0";
    EXPECT_TRUE(manager->getArtifact("map")->Available) << "no entry: the start state";
    EXPECT_FALSE(manager->getArtifact("map")->Opened);
    EXPECT_EQ(manager->getPropertyOr("k", ""), "v");

    // a reload reads the save again, the definitions stay
    device.documents[kArtifactsSaveFile] = "<Artifacts><Artifact id=\"map\"><Opened>1</Opened></Artifact></Artifacts>";
    // The save was replaced while the manager was alive, so its state changes only through this
    // call.
    manager->reload();
    EXPECT_TRUE(manager->getArtifact("map")->Opened);
    EXPECT_EQ(manager->getPropertyOr("k", "none"), "none") << "the property table is read again";
    // The definitions still give their five ids after the reload.
    EXPECT_EQ(manager->getArtifactIds().size(), 5u);
}

TEST_F(ArtifactMngTest, BrokenFilesLeaveADefaultAndAreLogged) {
    // Well-formed up to its end but never closed, so the parser reports an error and whistle keeps
    // its start state.
    device.documents[kArtifactsSaveFile] = "<Artifacts><Artifact id=\"whistle\">";
    {
        // The capture has to exist before make(), because the messages are written while the
        // manager is being constructed.
        zs::test::LogCapture logs;
        auto manager = make();
        EXPECT_TRUE(manager->getArtifact("whistle")->Available);
        EXPECT_FALSE(manager->getArtifact("whistle")->Opened);
        EXPECT_TRUE(logs.contains("artifacts_save.xml")) << "a broken save is logged";
    }
    device.dataFiles[kArtifactsFile] = "<Artifacts><Artifact id=";
    {
        zs::test::LogCapture logs;
        auto manager = make();
        EXPECT_FALSE(manager->hasArtifacts());
        EXPECT_EQ(manager->getArtifact("whistle"), nullptr);
        // The broken save is still on the device, but "artifacts_save.xml" does not contain
        // "artifacts.xml", so this check can only be met by a message about the definitions.
        EXPECT_TRUE(logs.contains("artifacts.xml"));
    }
    // A missing file ends the same way as a broken one: a usable manager without artifacts.
    device.dataFiles.erase(kArtifactsFile);
    auto manager = make();
    EXPECT_FALSE(manager->hasArtifacts()) << "no definitions: no artifacts";
}

TEST_F(ArtifactMngTest, HostileTextsAreLoggedAndLeaveDefaults) {
    // Copied because the loop overwrites the entry with each hostile text and has to put the good
    // definitions back for the next round.
    const std::string definitions = device.dataFiles[kArtifactsFile];
    for (const std::string& text : zs::test::hostileXmlTexts("Artifacts")) {
        // Only the first 60 characters go into the trace, which keeps a failure report readable
        // when a text is long.
        SCOPED_TRACE(text.substr(0, 60));
        device.dataFiles[kArtifactsFile] = definitions;
        device.documents[kArtifactsSaveFile] = text;
        {
            zs::test::LogCapture logs;
            auto manager = make();
            // With good definitions whistle must still be found, whatever the save holds.
            EXPECT_FALSE(manager->getArtifact("whistle")->Opened);
            EXPECT_TRUE(logs.contains("artifacts_save.xml"));
        }
        // The second half puts the same text in place of the definitions. The manager of the first
        // half ended with its block, so the one made below is again the first live one and loads.
        device.dataFiles[kArtifactsFile] = text;
        zs::test::LogCapture logs;
        auto manager = make();
        EXPECT_FALSE(manager->hasArtifacts());
        EXPECT_TRUE(logs.contains("artifacts.xml"));
    }
}

// An artifact with no id (or an empty one) was listed among the ids but found by nothing (found
// by fuzzing): it is skipped with its line, the others stay.
TEST_F(ArtifactMngTest, AnArtifactWithoutAnIdIsSkippedWithItsLine) {
    device.dataFiles[kArtifactsFile] =
        "<Artifacts>\n<Artifact><Elements>Sky,Star</Elements></Artifact>\n<Artifact id=\"\"/>\n<Artifact id=\"map\"/></Artifacts>";
    zs::test::LogCapture logs;
    auto manager = make();
    EXPECT_EQ(manager->getArtifactIds(), Names{"map"});
    EXPECT_TRUE(logs.contains("artifacts.xml line 2: an artifact without an id; skipped"));
    EXPECT_TRUE(logs.contains("artifacts.xml line 3: an artifact without an id; skipped"));
}

TEST_F(ArtifactMngTest, OnlyTheFirstLiveManagerLoadsAndItsEndClearsTheInstance) {
    auto first = make();
    auto second = make();
    EXPECT_EQ(ArtifactMng::instance(), first.get());
    EXPECT_FALSE(second->hasArtifacts()) << "a second manager stays empty";
    // Ending a manager that is not the instance must leave the instance alone.
    second.reset();
    EXPECT_EQ(ArtifactMng::instance(), first.get());
    const auto registered = IReload::registered();
    // The registry holds base pointers, so the manager is converted to IReload before it is looked
    // for.
    EXPECT_NE(std::find(registered.begin(), registered.end(), static_cast<IReload*>(first.get())), registered.end());
    first.reset();
    EXPECT_EQ(ArtifactMng::instance(), nullptr);
    // Once the first manager has ended the place is free, and a new one loads as usual.
    auto third = make();
    EXPECT_EQ(ArtifactMng::instance(), third.get());
    EXPECT_TRUE(third->hasArtifacts());
}

// The manager reads the flow its owner handed in, never another one that happens to be alive (a
// second application's, a test fixture's).
TEST_F(ArtifactMngTest, TheOpenedElementsAreTheHandedInFlowsAndNoneWithoutOne) {
    // Sets up one unlocked main episode whose base element is Water, enough for a flow to load and
    // to have something to open.
    zs::test::writeEpisode(device, "m1", "<Element group=\"Base\">Water</Element>\n", "", "<GameType>main</GameType>");
    device.dataFiles["data/zibble_sky.xml"] =
        "<Game><Package name=\"m1\" file=\"ep/m1/episode.xml\" unlocked=\"1\" main=\"1\"/></Game>";
    GameFlow flow;
    flow.loadGames();
    Game* game = flow.findGame("m1");
    ASSERT_NE(game, nullptr);
    const auto water = game->getElements().find("Water");
    ASSERT_NE(water, game->getElements().end());
    // Water is opened in the flow alone, so the manager can learn of it only through that flow.
    flow.getOpenedElements().addElement(game, water->second);
    auto manager = make();
    // The flow is alive and Water is already open in it, yet the table is empty until setGameFlow
    // is called.
    EXPECT_TRUE(ArtifactMng::openedElementTable().empty()) << "no flow handed in";
    manager->setGameFlow(&flow);
    EXPECT_EQ(ArtifactMng::openedElementTable().count("Water"), 1u);
    manager.reset();
    EXPECT_TRUE(ArtifactMng::openedElementTable().empty()) << "no live manager";
}

TEST_F(ArtifactMngTest, PicturesFollowTheState) {
    auto manager = make();
    Artifact& whistle = *manager->getArtifact("whistle");
    // Opened decides first: an opened artifact shows its open picture even when it is not
    // available. Only for one that is not opened does Available choose between the closed picture
    // and none.
    const struct {
        bool opened, available;
        const char* name;
    } cases[] = {
        {false, true, "/artifacts/w_closed.png"},
        {true, false, "/artifacts/w.png"},
        {true, true, "/artifacts/w.png"},
        {false, false, ""},  // a lock instead
    };
    for (const auto& c : cases) {
        whistle.Opened = c.opened;
        whistle.Available = c.available;
        EXPECT_EQ(whistle.imageName(), c.name);
    }
    // The definition gives this record a closed picture and it starts available but not opened, so
    // by the table above it would show /promo.png. The promo check has to come before that choice.
    EXPECT_EQ(manager->getArtifact("artifact_promo")->imageName(), "");
    EXPECT_EQ(manager->getArtifact("artifact_promo")->getImage(), nullptr) << "the promo record has no picture";
}

}  // namespace

#include "progress/ArtifactsBadge.h"
#include "ui/BasicWidgetClasses.h"

namespace {

TEST_F(ArtifactMngTest, TheBadgeAsksForAFreshCountWhenItAppears) {
    registerBasicWidgetClasses();
    // The cache is static and outlives a test, so it is emptied before the badge is loaded and
    // again at the end.
    Widget::clearXmlCache();
    device.dataFiles["badge.xml"] =
        R"(<Badge events="NEW_ARTIFACTS"><File>/badges/new1.png</File><File>/badges/new2.png</File><File>/badges/new3.png</File></Badge>)";
    auto manager = make();
    // Leaves whistle and the empty recipe unseen. No flow is handed in, so the table is empty and
    // whistle does not become available.
    for (const char* id : {"artifact_promo", "bell", "map"}) manager->getArtifact(id)->OldAvailable = true;
    EventRecorder events({kEventNewArtifacts});
    ArtifactsBadge badge;
    badge.loadFromFile("badge.xml");
    badge.willAppear();
    // no opened elements: only the empty recipe is available and new
    EXPECT_EQ(events.count(), 1);
    manager->markNewArtifactsSeen();
    badge.didDisappear();
    // markNewArtifactsSeen sends an event of its own. It is taken out here so that the count below
    // covers only the second appearance.
    events.take();
    badge.willAppear();
    EXPECT_EQ(events.count(), 0) << "nothing new: no count is sent";
    Widget::clearXmlCache();
}

}  // namespace
