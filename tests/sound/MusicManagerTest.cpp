// The music manager against a recording factory: what music.xml makes, how lists order their
// tracks, the cross-fade levels over time, the enable flag and single tracks.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "app/sound/MusicManager.h"
#include "core/Installed.h"
#include "platform/host/CrtRand.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::RecordingMusic;
using zs::test::RecordingSoundFactory;
using zs::test::ScopedDevice;

// The path the fixture writes music.xml under in the memory device and loads it from, so both
// sides must use the same constant.
constexpr char kPath[] = "data/sounds/music.xml";

// Gives each test its own memory device, recording sound factory and music manager. Member order
// matters: the device stands before the scope that takes its address, the factory scope before the
// reference into it, and the manager comes last, so it is destroyed first, while the factory and
// the device are still there.
class MusicManagerTest : public ::testing::Test {
protected:
    MusicManagerTest()
        : m_scopedDevice(&device), m_scopedFactory(std::make_unique<RecordingSoundFactory>()),
          factory(static_cast<RecordingSoundFactory&>(soundFactory())) {}

    // Puts the two XML fragments into one document on the memory device and loads it. A later call
    // overwrites the file.
    void load(const std::string& tracks, const std::string& lists) {
        device.dataFiles[kPath] = "<Musics>" + tracks + lists + "</Musics>";
        music.load(kPath);
    }
    // Three tracks a, b, c; lists "A" (a), "B" (b), "seq" (a, b, c) with the cross-fade given.
    void loadStandard(const std::string& crossfade) {
        // Only b has a volume of its own, 0.5, so that a test can tell a track's volume from its
        // list's level. The cross-fade is given in seconds: "2" becomes 2000 ms.
        load(R"(<Music name="a">a.ogg</Music><Music name="b" volume="0.5">b.ogg</Music><Music name="c">c.ogg</Music>)",
             "<PlayLists crossfade=\"" + crossfade + R"(">
                <List id="A"><Item name="a"/></List>
                <List id="B"><Item name="b"/></List>
                <List id="seq"><Item name="a"/><Item name="b"/><Item name="c"/></List>
              </PlayLists>)");
    }
    // Tracks are recorded under their file path, not their name in music.xml, so this finds a
    // track only where the file is called name.ogg. at() throws for a path no track was made for,
    // which fails the test.
    RecordingMusic& track(const std::string& name) { return *factory.tracks.at("data/sounds/" + name + ".ogg"); }

    MemoryDevice device;

private:
    ScopedDevice m_scopedDevice;
    ScopedSoundFactory m_scopedFactory;

protected:
    RecordingSoundFactory& factory;
    MusicManager music;
};

TEST_F(MusicManagerTest, LoadKeepsFirstListOfAnIdDropsUnknownItemsAndReadsTheCrossFade) {
    zs::test::LogCapture log;
    // Five entries leave two tracks: the second b takes the place of the first, and the entries
    // with an empty name or an empty file are dropped.
    load(R"(<Music name="a" volume="0.8">a.ogg</Music><Music name="b">b.ogg</Music>
            <Music name="b">b2.ogg</Music><Music name="">x.ogg</Music><Music name="empty"></Music>)",
         R"(<PlayLists crossfade="1.5">
              <List id="one" type="Shuffle"><Item name="a" min="2" max="4"/><Item name="nope"/><Item name="b"/></List>
              <List id="one"><Item name="a"/></List>
              <List><Item name="a"/></List>
              <List id="bad" type="shuffle"><Item name="a" min="3" max="1"/></List>
              <List id="none"/>
            </PlayLists>)");
    ASSERT_EQ(music.tracks().size(), 2u);
    EXPECT_EQ(music.tracks().at("b").sound()->getName(), "data/sounds/b2.ogg") << "a later track replaces";
    EXPECT_FLOAT_EQ(music.tracks().at("a").sound()->getVolumeFactor(), 0.8f);
    EXPECT_DOUBLE_EQ(music.crossFadeMs(), 1500.0);
    // Two lists share the id "one". The shuffle order and the two items checked below show that
    // the first was kept, as the second has no type and a single item.
    MusicManager::PlayList* one = music.findPlayList("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->order(), MusicManager::PlayList::kShuffle);
    // Three items are written, but "nope" names no track and is dropped, so b moves up to index 1.
    // Without min it repeats once.
    ASSERT_EQ(one->items().size(), 2u);
    EXPECT_EQ(one->items()[0].minRepeat, 2);
    EXPECT_EQ(one->items()[0].maxRepeat, 4);
    EXPECT_EQ(one->items()[1].minRepeat, 1);
    EXPECT_DOUBLE_EQ(one->fadeDuration(), 1500.0);
    EXPECT_EQ(music.findPlayList("none")->fadeDuration(), 0.0) << "a list without items keeps no fade";
    // A maximum below the minimum is raised to it: min 3, max 1 gives 3, with a line in the log.
    EXPECT_EQ(music.findPlayList("bad")->items()[0].maxRepeat, 3);
    EXPECT_TRUE(log.contains("max 1 is below min 3"));
    // The list without an id cannot be found under the empty name either.
    EXPECT_EQ(music.findPlayList(""), nullptr);
}

TEST_F(MusicManagerTest, CrossFadeDefaultsToHalfASecondAndAMissingFileLoadsNothing) {
    load(R"(<Music name="a">a.ogg</Music>)", R"(<PlayLists><List id="A"><Item name="a"/></List></PlayLists>)");
    EXPECT_DOUBLE_EQ(music.crossFadeMs(), 500.0);
    MusicManager other;
    other.load("data/sounds/missing.xml");
    EXPECT_TRUE(other.tracks().empty());
    other.setPlayList("A");
    EXPECT_EQ(other.getPlayListName(), "");
    EXPECT_FALSE(other.playMusic("a"));
}

TEST_F(MusicManagerTest, TheFirstSwitchStartsAtFullLevelWithoutFade) {
    loadStandard("2");
    music.setPlayList("B");
    EXPECT_EQ(music.getPlayListName(), "B");
    EXPECT_TRUE(track("b").isPlaying());
    EXPECT_FLOAT_EQ(track("b").volume, 0.5f) << "the track's own volume times the list's full level";
    EXPECT_EQ(music.findPlayList("B")->fade(), MusicManager::PlayList::kFadeNone);
}

TEST_F(MusicManagerTest, CrossFadeLevelsRunInStraightLinesOverTheFadeTime) {
    loadStandard("2");
    music.setPlayList("A");
    music.update(16);
    // A list is already playing, so this switch fades, unlike the first. Until the next update the
    // levels stay at their starting points, 1 for A and 0 for B.
    music.setPlayList("B");
    EXPECT_FLOAT_EQ(track("a").volume, 1.0f);
    EXPECT_FLOAT_EQ(track("b").volume, 0.0f);
    struct Instant {
        double ms;
        float a, b;  // list levels
    };
    // The level moves by elapsed time over 2000 ms: after 250 ms that is 0.125, so B stands at
    // 0.125 and A at 0.875.
    const Instant instants[] = {{250, 0.875f, 0.125f}, {500, 0.75f, 0.25f}, {1000, 0.5f, 0.5f},
                                {1500, 0.25f, 0.75f},  {2000, 0.0f, 1.0f}};
    double now = 0;
    for (const Instant& at : instants) {
        // The clock runs on from one instant to the next: five steps of 50 ms reach 250, five more
        // reach 500. Each instant is a multiple of 50, so no step overshoots it.
        for (; now < at.ms; now += 50) music.update(50);
        SCOPED_TRACE(at.ms);
        EXPECT_NEAR(music.findPlayList("A")->volume(), at.a, 1e-4);
        EXPECT_NEAR(music.findPlayList("B")->volume(), at.b, 1e-4);
        EXPECT_NEAR(track("b").volume, 0.5f * at.b, 1e-4) << "the track's own volume scales its list's level";
    }
    EXPECT_TRUE(track("a").isPlaying()) << "the fade ends on the frame after the level is reached";
    music.update(50);
    EXPECT_TRUE(track("a").paused()) << "a faded-out list pauses where it was";
    EXPECT_FALSE(music.findPlayList("A")->playing());
    EXPECT_EQ(music.findPlayList("B")->fade(), MusicManager::PlayList::kFadeNone);
    EXPECT_FLOAT_EQ(track("b").volume, 0.5f);

    music.setPlayList("A");
    EXPECT_EQ(factory.journal.count("resume data/sounds/a.ogg"), 1) << "back to a paused list: it resumes";
}

TEST_F(MusicManagerTest, SwitchingBackBeforeTheFadeOutEndedRestartsTheTrackAtLevelZero) {
    loadStandard("2");
    music.setPlayList("A");
    // A position other than zero, so that a restart can be told from a resume.
    track("a").position = 700;
    music.setPlayList("B");
    // A quarter of the fade: A is still sounding at level 0.75 when it is asked for again. It
    // starts over from level 0 instead of climbing back from 0.75.
    music.update(500);
    music.setPlayList("A");
    EXPECT_EQ(track("a").starts, 2);
    EXPECT_EQ(track("a").position, 0.0);
    EXPECT_FLOAT_EQ(track("a").volume, 0.0f);
    EXPECT_EQ(music.findPlayList("A")->fade(), MusicManager::PlayList::kFadeIn);
}

TEST_F(MusicManagerTest, ASequentialListPlaysItsTracksInFileOrderForEver) {
    loadStandard("0");
    music.setPlayList("seq");
    std::string heard;
    // Seven rounds cover the list twice and then its first track again. Two tracks sounding at
    // once would add two letters in a round and spoil the string.
    for (int i = 0; i < 7; ++i) {
        for (const char* name : {"a", "b", "c"})
            if (track(name).isPlaying()) heard += name;
        for (const char* name : {"a", "b", "c"}) track(name).finish();
        music.update(16);
    }
    EXPECT_EQ(heard, "abcabca");
}

TEST_F(MusicManagerTest, ShuffleRepeatsAnItemWithinItsRangeAndNeverPicksTheSameNext) {
    load(R"(<Music name="a">a.ogg</Music><Music name="b">b.ogg</Music><Music name="c">c.ogg</Music>)",
         R"(<PlayLists crossfade="0"><List id="mix" type="SHUFFLE">
              <Item name="a" min="2" max="4"/><Item name="b" min="2" max="4"/><Item name="c" min="2" max="4"/>
            </List></PlayLists>)");
    // A fixed seed, set before the list makes its first draw, keeps the check that all three
    // lengths turn up from depending on chance.
    host::crtSrand(5);
    music.setPlayList("mix");
    std::vector<std::pair<std::string, int>> runs;  // track, plays in a row
    for (int i = 0; i < 300; ++i) {
        std::string now;
        for (const char* name : {"a", "b", "c"})
            if (track(name).isPlaying()) now = name;
        ASSERT_FALSE(now.empty());
        // Plays of one track in a row count as one run. Were an item picked again right after
        // itself, its runs would join: 3 and 2 plays would show as 5, above the limit of 4.
        if (!runs.empty() && runs.back().first == now)
            ++runs.back().second;
        else
            runs.push_back({now, 1});
        track(now).finish();
        music.update(16);
    }
    runs.pop_back();  // the last run may be cut short
    std::set<int> lengths;
    for (const auto& run : runs) {
        EXPECT_GE(run.second, 2);
        EXPECT_LE(run.second, 4);
        lengths.insert(run.second);
    }
    // Both ends of the range must turn up, so min and max are inclusive.
    EXPECT_EQ(lengths, (std::set<int>{2, 3, 4}));
}

TEST_F(MusicManagerTest, ShuffleWithMaximumBelowMinimumPlaysTheMinimum) {
    // In "wide" the distance from min to max is 4294967294, more than a 32-bit int holds.
    load(R"(<Music name="a">a.ogg</Music><Music name="b">b.ogg</Music>)",
         R"(<PlayLists crossfade="0"><List id="mix" type="shuffle">
              <Item name="a" min="3" max="2"/><Item name="b" min="3" max="2"/></List>
              <List id="wide" type="shuffle"><Item name="a" min="-2147483647" max="2147483647"/><Item name="b"/></List>
            </PlayLists>)");
    music.setPlayList("mix");
    EXPECT_EQ(music.findPlayList("mix")->repeatTarget(), 3);
    music.setPlayList("wide");  // counts at the ends of the integers draw without overflow
    // No expectation stands in this loop: it only drives the draws and the changes of track with
    // the extreme counts.
    for (int i = 0; i < 20; ++i) {
        for (const char* name : {"a", "b"}) track(name).finish();
        music.update(16);
    }
}

TEST_F(MusicManagerTest, MusicSwitchedOffKeepsTheListCurrentButSilentUntilSwitchedOn) {
    loadStandard("0");
    // Music is off before any list is chosen, so the list becomes current without having sounded.
    // Once music is on again, the next update has it playing, with no new setPlayList.
    music.setAppFlag(false);
    music.setPlayList("A");
    EXPECT_EQ(music.getPlayListName(), "A");
    EXPECT_FALSE(track("a").isPlaying());
    music.update(16);
    EXPECT_FALSE(track("a").isPlaying());
    music.setAppFlag(true);
    music.update(16);
    EXPECT_TRUE(track("a").isPlaying());
    music.setAppFlag(false);
    EXPECT_FALSE(music.playMusic("b")) << "no single track while music is off";
}

// The requests a test hook hears: the list asked for, then held and resumed as the music setting
// goes off and on (once each, not every frame), and a single track.
TEST_F(MusicManagerTest, EachRequestIsToldOnceToTheLogHandedIn) {
    std::vector<std::string> told;
    music.setRequestLog({[&told](const std::string& request) { told.push_back(request); }});
    loadStandard("0");
    music.setPlayList("A");
    music.setPlayList("A");  // the current list: no request
    music.update(16);
    music.setAppFlag(false);
    for (int frame = 0; frame < 3; ++frame) music.update(16);
    music.setAppFlag(true);
    for (int frame = 0; frame < 3; ++frame) music.update(16);
    music.playMusic("b");
    // Three updates with music off give one "pause A", and three with it on one "play A". The
    // single track interrupts the list, yet adds only its own line and no second pause.
    EXPECT_EQ(told, (std::vector<std::string>{"list A", "pause A", "play A", "track b"}));
}

TEST_F(MusicManagerTest, ASingleTrackInterruptsTheListWhichResumesWhenItStops) {
    loadStandard("0");
    music.setPlayList("A");
    track("a").position = 1234;
    EXPECT_EQ(music.getMusicPosition(), 0.0) << "no single track yet";
    ASSERT_TRUE(music.playMusic("c"));
    // The list is paused within playMusic itself, before any update.
    EXPECT_TRUE(track("a").paused());
    EXPECT_TRUE(music.isMusicPlaying());
    EXPECT_EQ(music.getMusicName(), "c");
    music.update(100);
    EXPECT_DOUBLE_EQ(music.getMusicPosition(), 100.0) << "the single track is updated";
    music.setMusicPosition(40);
    EXPECT_DOUBLE_EQ(track("c").position, 40.0);
    EXPECT_TRUE(music.canSeekMusic());
    music.stopMusic("a");
    EXPECT_TRUE(music.isMusicPlaying()) << "another name does nothing";
    music.stopMusic("c");
    EXPECT_FALSE(music.isMusicPlaying());
    EXPECT_EQ(music.getMusicName(), "");
    music.update(16);
    EXPECT_TRUE(track("a").isPlaying());
    // Neither the 100 ms of the single track nor the 16 ms frame that resumes the list moves its
    // position: it is still 1234, not 1250.
    EXPECT_DOUBLE_EQ(track("a").position, 1234.0) << "resumed where it was paused";
    EXPECT_FALSE(music.playMusic("unknown"));
}

TEST_F(MusicManagerTest, LoadingAgainMakesTheListsAnewWithTheNewTracks) {
    loadStandard("0");
    music.setPlayList("A");
    // Counted before the second load, so that only tracks made by it can raise the number.
    const int made = factory.musicMade;
    music.load(kPath);  // the lists pointed at the tracks it replaces
    EXPECT_EQ(music.getPlayListName(), "");
    // New tracks were made (an address would not tell: the allocator may reuse the old one's).
    EXPECT_GT(factory.musicMade, made);
    // Loading leaves no list current, so A has to be chosen again, and it plays on the new track.
    music.setPlayList("A");
    EXPECT_TRUE(track("a").isPlaying());
    music.update(16);
}

TEST_F(MusicManagerTest, UnknownAndCurrentListNamesDoNothing) {
    loadStandard("1");
    music.setPlayList("A");
    // Drops what the first switch recorded, so that the journal shows only what the next two calls
    // do to the sounds.
    factory.journal.clear();
    music.setPlayList("A");
    // An unknown name does not stop the music: A stays current and nothing reaches the tracks.
    music.setPlayList("nope");
    EXPECT_TRUE(factory.journal.lines().empty());
    EXPECT_EQ(music.getPlayListName(), "A");
}

}  // namespace
