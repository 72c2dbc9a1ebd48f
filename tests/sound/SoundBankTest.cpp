// The sound bank against a recording factory: what sounds.xml files, which variant a request
// plays, when files are opened (at load, or by one loader thread per request) and given back.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "app/sound/SoundBank.h"
#include "platform/host/CrtRand.h"
#include "platform/win/sound/SoundSystem.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::RecordingSoundFactory;
using zs::test::ScopedDevice;

// The key of the document in the memory device and the path given to the bank. File names in the
// document are resolved against its folder: "lazy.ogg" becomes "data/sounds/lazy.ogg".
constexpr char kPath[] = "data/sounds/sounds.xml";

class SoundBankTest : public ::testing::Test {
protected:
    // The reference is bound to whatever soundFactory() returns, so the scoped factory must be
    // installed first. Members are built in the order of their declaration, which therefore has to
    // stay device, scoped device, scoped factory, factory, bank.
    SoundBankTest()
        : m_scopedDevice(&device), m_scopedFactory(std::make_unique<RecordingSoundFactory>()),
          factory(static_cast<RecordingSoundFactory&>(soundFactory())) {}

    // Replaces the document and loads it. Files that a test wants to exist, such as those of
    // voices, must be put on the device before this call.
    void load(const std::string& body) {
        device.dataFiles[kPath] = "<Sounds>" + body + "</Sounds>";
        bank.load(kPath);
    }
    // Waits for every loader the bank started.
    void settle() { bank.releaseLazySounds(); }

    MemoryDevice device;

private:
    ScopedDevice m_scopedDevice;
    ScopedSoundFactory m_scopedFactory;

protected:
    RecordingSoundFactory& factory;
    SoundBank bank;  // last: destroyed (and its loaders joined) first
};

// The two attributes are not parsed alike. For preload, text that is no plain number counts as on,
// so "true" and "0x" preload while "0", " 0" and empty text don't. For loop the leading integer
// decides: "1x" and "-3" loop, "true" has no such number and doesn't.
TEST_F(SoundBankTest, PreloadAndLoopAttributesFollowTheirOwnReadings) {
    struct Case {
        const char* attributes;
        bool preload;
        bool loop;
    };
    const Case cases[] = {
        {"", false, false},
        {R"(preload="0" loop="0")", false, false},
        {R"(preload="" loop="")", false, false},
        {R"(preload="1" loop="1")", true, true},
        {R"(preload="2" loop="-3")", true, true},
        {R"(preload="true" loop="true")", true, false},
        {R"(preload="0x" loop="1x")", true, false},
        {R"(preload=" 0" loop=" 1")", false, true},
    };
    std::string body;
    // Case i becomes sound "s<i>" with file "s<i>.ogg", so the second loop can find both the entry
    // and its journal lines from the index alone.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        body += "<Sound name=\"s" + std::to_string(i) + "\" " + cases[i].attributes + ">s" + std::to_string(i) +
                ".ogg</Sound>";
    load(body);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        const std::string name = "s" + std::to_string(i);
        // Has to stop the test on failure: operator[] below would otherwise create an empty list
        // of variants, and [0] would read past its end.
        ASSERT_EQ(bank.effects().count(name), 1u);
        const SoundEntry& entry = bank.effects()[name][0];
        EXPECT_EQ(entry.preload, cases[i].preload);
        EXPECT_EQ(entry.loop, cases[i].loop);
        EXPECT_EQ(entry.sound() != nullptr, cases[i].preload) << "preloaded entries are opened by load";
        EXPECT_EQ(factory.journal.count("create data/sounds/" + name + ".ogg"), cases[i].preload ? 1 : 0);
    }
}

// Covers one document with good and bad entries side by side: the bad ones must neither be filed
// nor keep the others from being filed. The variants of a name keep the order of the document.
TEST_F(SoundBankTest, FilesAreResolvedVolumesReadAndEmptyEntriesSkipped) {
    zs::test::LogCapture log;
    load(R"(<Sound name="a" preload="1" volume="0.25">sfx/a.ogg</Sound>
            <Sound name="a" volume="abc">/other/a2.ogg</Sound>
            <Sound name="b"></Sound>
            <Sound>sfx/nameless.ogg</Sound>
            <Voice name="v">voice/v.ogg</Voice>)");
    ASSERT_EQ(bank.effects().size(), 1u) << "no name or no file: skipped";
    const auto& variants = bank.effects()["a"];
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].file, "data/sounds/sfx/a.ogg");
    EXPECT_FLOAT_EQ(variants[0].volume, 0.25f);
    EXPECT_EQ(factory.journal.count("volume data/sounds/sfx/a.ogg 0.250"), 1) << "a preloaded sound gets its volume";
    EXPECT_EQ(variants[1].file, "other/a2.ogg") << "a leading / names the file from the data root";
    // A volume that can't be read falls back to full and is logged, instead of dropping the
    // variant.
    EXPECT_FLOAT_EQ(variants[1].volume, 1.0f);
    EXPECT_TRUE(log.contains("volume \"abc\" of a is not a number"));
}

TEST_F(SoundBankTest, AVoiceIsFiledOnlyWhenItsFileExists) {
    // The content doesn't matter at load: a single byte is enough for the voice to be filed.
    device.dataFiles["data/sounds/voice/here.ogg"] = "x";
    load(R"(<Voice name="here">voice/here.ogg</Voice>
            <Voice name="gone">voice/gone.ogg</Voice>
            <Sound name="gone">voice/gone.ogg</Sound>)");
    EXPECT_EQ(bank.voiceVariantCount(), 1);
    EXPECT_EQ(bank.voices().count("gone"), 0u);
    EXPECT_EQ(bank.effects().count("gone"), 1u) << "an effect is filed whether or not its file exists";
    EXPECT_EQ(bank.playVoice("gone"), kNoChannel);
    // The request for the unfiled voice ended at the lookup; it didn't start a loader for a file
    // that isn't there.
    EXPECT_EQ(bank.loaderCount(), 0u);
}

TEST_F(SoundBankTest, MissingFileOrRootLeavesTheBankEmpty) {
    zs::test::LogCapture log;
    bank.load("data/sounds/none.xml");
    EXPECT_TRUE(log.contains("cannot read data/sounds/none.xml"));
    // The entry is valid and set to preload, so only the wrong root element can keep it out of the
    // tables.
    device.dataFiles[kPath] = R"(<Other><Sound name="a" preload="1">a.ogg</Sound></Other>)";
    bank.load(kPath);
    EXPECT_TRUE(bank.effects().empty());
    EXPECT_EQ(bank.playSound("a"), kNoChannel);
}

TEST_F(SoundBankTest, VariantPicksFollowTheSeededFifteenBitGenerator) {
    load(R"(<Sound name="hit" preload="1">0.ogg</Sound>
            <Sound name="hit" preload="1">1.ogg</Sound>
            <Sound name="hit" preload="1">2.ogg</Sound>)");
    // The bank's generator and the local one start from the same seed and must stay in step, which
    // demands exactly one draw per request. A second draw in playSound, or one skipped, would
    // shift all later picks.
    host::crtSrand(77);
    host::CrtRandom expected(77);
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) {
        // Drops the lines of the preload and of the previous request, so that the journal can be
        // compared as a whole: one request gives one line.
        factory.journal.clear();
        EXPECT_NE(bank.playSound("hit"), kNoChannel);
        // next() gives 0 to 32767, so the quotient stays below 1 and the index below 3. A draw of
        // 10922 gives 0.9999 and picks variant 0, 10923 gives 1.00003 and picks 1, and 32767 gives
        // 2.9999 and picks 2.
        const int variant = static_cast<int>(expected.next() / 32768.0 * 3);
        ASSERT_EQ(factory.journal.lines(),
                  std::vector<std::string>{"playChannel data/sounds/" + std::to_string(variant) + ".ogg"})
            << "request " << i;
        ++counts[variant];
    }
    for (int v = 0; v < 3; ++v) EXPECT_NEAR(counts[v], 1000, 100) << "variant " << v;
}

TEST_F(SoundBankTest, AFirstRequestStartsOneLoaderThatOpensAndPlaysTheSound) {
    load(R"(<Sound name="lazy">lazy.ogg</Sound>)");
    EXPECT_TRUE(factory.journal.lines().empty()) << "nothing is opened at load";
    EXPECT_EQ(bank.playSound("lazy"), kNoChannel) << "heard once the loader has opened it";
    EXPECT_EQ(bank.loaderCount(), 1u);
    // Joins the loader and then gives the sound back, which is why the journal below ends with a
    // delete.
    settle();
    EXPECT_EQ(factory.journal.lines(),
              (std::vector<std::string>{"create data/sounds/lazy.ogg", "volume data/sounds/lazy.ogg 1.000",
                                        "play data/sounds/lazy.ogg", "delete data/sounds/lazy.ogg"}))
        << "released again by the focus loss";
    factory.journal.clear();
    EXPECT_EQ(bank.playSound("lazy"), kNoChannel) << "a released sound is loaded again";
    // settle() can't be used here, as it would release the sound again. Polling instead lets the
    // loader finish and keeps what it loaded; it gives up after about 400 * 5 ms = 2 seconds, and
    // the ASSERT below then reports it.
    for (int i = 0; i < 400 && bank.loaderCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        bank.reapLoaders(true);  // only a finished loader goes
    }
    ASSERT_EQ(bank.loaderCount(), 0u);
    EXPECT_NE(bank.playSound("lazy"), kNoChannel) << "a loaded sound plays at once";
    EXPECT_EQ(bank.loaderCount(), 0u);
    // The loader uses play, which the journal writes differently, so this counts only the request
    // that found the sound loaded.
    EXPECT_EQ(factory.journal.count("playChannel data/sounds/lazy.ogg"), 1);
}

TEST_F(SoundBankTest, TwoLoadersForOneEntryMakeOneSound) {
    load(R"(<Sound name="lazy">lazy.ogg</Sound>)");
    // With the gate closed a loader stops inside the factory, so the second request is certain to
    // come while the sound is still missing.
    factory.closeGate();
    bank.playSound("lazy");
    factory.awaitWaiting(1);  // the first loader is inside the factory, holding the entry's lock
    bank.playSound("lazy");
    EXPECT_EQ(bank.loaderCount(), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the second one reaches the lock
    factory.openGate();
    settle();
    // The second loader has to look again once it holds the lock. If it trusted what it saw before
    // waiting, it would create the sound a second time.
    EXPECT_EQ(factory.journal.count("create data/sounds/lazy.ogg"), 1);
    // Each loader that found the sound missing plays it: twice, or once when the second
    // loader started only after the sound was made.
    const int plays = factory.journal.count("play data/sounds/lazy.ogg");
    EXPECT_GE(plays, 1);
    EXPECT_LE(plays, 2);
}

TEST_F(SoundBankTest, AFailedOpenLeavesTheEntryEmptyAndTheNextRequestTriesAgain) {
    load(R"(<Sound name="lazy">lazy.ogg</Sound>)");
    factory.failing = true;
    bank.playSound("lazy");
    settle();
    // Read only after settle() has joined the loader, which would otherwise write the entry at the
    // same time.
    EXPECT_EQ(bank.effects()["lazy"][0].sound(), nullptr);
    factory.failing = false;
    bank.playSound("lazy");
    settle();
    // Counts over both attempts: the failed one played nothing, the second one played once.
    EXPECT_EQ(factory.journal.count("play data/sounds/lazy.ogg"), 1);
}

TEST_F(SoundBankTest, ReleaseKeepsPreloadedSoundsAndGivesBackTheOthers) {
    device.dataFiles["data/sounds/line.ogg"] = "x";
    load(R"(<Sound name="kept" preload="1">kept.ogg</Sound>
            <Sound name="lazy">lazy.ogg</Sound>
            <Voice name="line">line.ogg</Voice>)");
    bank.playSound("lazy");
    bank.playVoice("line");
    // Both lazy sounds are fully loaded before the release starts, because the loaders are joined
    // first. The release then goes by the preload flag, in the effects and the voices alike.
    settle();
    EXPECT_NE(bank.effects()["kept"][0].sound(), nullptr);
    EXPECT_EQ(bank.effects()["lazy"][0].sound(), nullptr);
    EXPECT_EQ(bank.voices()["line"][0].sound(), nullptr);
    EXPECT_EQ(factory.journal.count("delete data/sounds/lazy.ogg"), 1);
    EXPECT_EQ(factory.journal.count("delete data/sounds/line.ogg"), 1);
    EXPECT_EQ(factory.journal.count("delete data/sounds/kept.ogg"), 0);
    EXPECT_NE(bank.playSound("kept"), kNoChannel);
}

TEST_F(SoundBankTest, SwitchesGateNewRequestsOfTheirOwnKindOnly) {
    device.dataFiles["data/sounds/v.ogg"] = "x";
    // Both are preloaded so that kNoChannel can only mean a closed switch. A lazy sound returns it
    // on its first request too.
    load(R"(<Sound name="s" preload="1">s.ogg</Sound><Voice name="v" preload="1">v.ogg</Voice>)");
    bank.setEffectsOn(false);
    EXPECT_EQ(bank.playSound("s"), kNoChannel);
    EXPECT_NE(bank.playVoice("v"), kNoChannel);
    bank.setVoicesOn(false);
    EXPECT_EQ(bank.playVoice("v"), kNoChannel);
    EXPECT_EQ(factory.journal.count("playChannel data/sounds/s.ogg"), 0);
    EXPECT_EQ(factory.journal.count("stop data/sounds/v.ogg"), 0) << "what plays goes on";
    bank.setEffectsOn(true);
    EXPECT_NE(bank.playSound("s"), kNoChannel);
}

TEST_F(SoundBankTest, StopWithoutAHandleStopsEveryVariantAndWithOneOnlyThatChannel) {
    device.dataFiles["data/sounds/a.ogg"] = "x";
    device.dataFiles["data/sounds/b.ogg"] = "x";
    load(R"(<Voice name="v" preload="1">a.ogg</Voice><Voice name="v" preload="1">b.ogg</Voice>)");
    SoundChannel none = kNoChannel;
    bank.stopSound("v", bank.voices(), none);
    // With kNoChannel as the handle each variant gets a plain stop, whether or not it is playing.
    EXPECT_EQ(factory.journal.count("stop data/sounds/a.ogg"), 1);
    EXPECT_EQ(factory.journal.count("stop data/sounds/b.ogg"), 1);
    SoundChannel handle = bank.playVoice("v");
    bank.stopSound("v", bank.voices(), handle);
    const std::string suffix = " " + std::to_string(handle);
    // The bank doesn't record which variant owns a channel, so it passes the handle to all of
    // them. That is harmless only as long as a sound ignores handles it didn't give out.
    EXPECT_EQ(factory.journal.count("stopChannel data/sounds/a.ogg" + suffix), 1)
        << "each variant is asked; only the one that started it acts";
    EXPECT_EQ(factory.journal.count("stopChannel data/sounds/b.ogg" + suffix), 1);
    // A name that isn't filed must be passed over quietly.
    bank.stopSound("unknown", bank.voices(), handle);
}

TEST_F(SoundBankTest, LoadAgainWaitsForRunningLoadersBeforeTheEntriesGo) {
    load(R"(<Sound name="lazy">lazy.ogg</Sound>)");
    factory.closeGate();
    bank.playSound("lazy");
    factory.awaitWaiting(1);
    // load blocks this thread until the loader is done, and the loader waits for the gate, so
    // another thread must open it or both would wait forever. The delay gives load time to reach
    // its wait.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        factory.openGate();
    });
    bank.load(kPath);  // the loader writes into its entry: it must end before the tables are cleared
    opener.join();
    EXPECT_EQ(bank.loaderCount(), 0u);
    // The loader finished its sound, and that sound went away with the old entry. The entry of the
    // new load starts empty.
    EXPECT_EQ(factory.journal.count("delete data/sounds/lazy.ogg"), 1);
    EXPECT_EQ(bank.effects()["lazy"][0].sound(), nullptr);
}

TEST_F(SoundBankTest, TheSoundSystemClosesOnlyAfterRunningLoadersHaveEnded) {
    load(R"(<Sound name="lazy">lazy.ogg</Sound>)");
    factory.closeGate();
    bank.playSound("lazy");
    factory.awaitWaiting(1);
    std::atomic<bool> closed{false};
    // Closing is expected to block while the gate is shut, so it runs in its own thread and leaves
    // this one free to look at the flag and open the gate.
    std::thread closer([&] {
        closeSoundSystem();
        closed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(closed.load()) << "a loader is still inside the factory";
    factory.openGate();
    closer.join();
    EXPECT_TRUE(closed.load());
    // The loader was not cut short: it still played its sound before the system closed.
    EXPECT_EQ(factory.journal.count("play data/sounds/lazy.ogg"), 1);
}

}  // namespace
