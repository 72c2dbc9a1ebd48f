// The shipped sound data: every sound, voice, track and play list the game asks for by name is
// there, and every file it names opens, short and not silent.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <tinyxml.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "app/sound/MusicManager.h"
#include "app/sound/SoundBank.h"

namespace {

using zs::test::MemoryDevice;
using zs::test::RecordingSoundFactory;
using zs::test::ScopedDevice;

// Both fields stay 0 when the file can't be opened, so the lower bounds on length and peak also
// catch a missing or unreadable file; no caller checks the open separately.
struct Decoded {
    double seconds = 0;
    double peak = 0;
};

// Reads the whole file at once as floats. sf_readf_float counts frames, not single samples, so the
// buffer needs frames times channels: 22050 stereo frames fill 44100 floats. The length is frames
// over sample rate whatever the channel count, here 22050 / 44100 = 0.5 seconds.
Decoded decode(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    Decoded out;
    if (!file) return out;
    std::vector<float> pcm(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, pcm.data(), info.frames);
    sf_close(file);
    out.seconds = static_cast<double>(info.frames) / info.samplerate;
    // The loudest sample of any channel counts, positive or negative, so a sound present on one
    // side only still passes, while pure silence leaves the peak at 0.
    for (float v : pcm) out.peak = std::max(out.peak, static_cast<double>(std::fabs(v)));
    return out;
}

class ShippedSounds : public ::testing::Test {
protected:
    // The data tree is mounted under "data", so the bank and the music manager read the real files
    // by the paths the game uses. The same relative path appended to sourceDir() leads decode to
    // the file on disk.
    ShippedSounds() : m_scoped(&device), m_factory(std::make_unique<RecordingSoundFactory>()) {
        device.addDataTree(zs::test::sourceDir() + "/data", "data");
    }
    MemoryDevice device;

private:
    // Declared after device, so it is built with a device that already exists and goes before that
    // device is destroyed.
    ScopedDevice m_scoped;
    ScopedSoundFactory m_factory;
};

TEST_F(ShippedSounds, EveryNamedEffectAndVoiceIsFiledWithShortAudibleFiles) {
    SoundBank bank;
    bank.load("data/sounds/sounds.xml");
    const char* effects[] = {"sfx_btn_hover", "sfx_dlg_appear", "sfx_dlg_dismiss", "button_click", "wrong_click",
                             "flight", "flash", "element_click", "group_open", "group_close", "new_element",
                             "old_element", "synthesis_complete", "no", "hint", "encyclopedia_sorting_slide_0",
                             "encyclopedia_sorting_slide_1", "children_mode_on", "credits_screen_whoosh",
                             "hint_recharged", "hint_buy", "match_blast", "move", "notification_appear",
                             "quest_intro_transition", "wof_turn", "wof_win"};
    const char* voices[] = {"miss", "new_element", "god_thanks", "teaser_intro_1", "teaser_intro_2", "teaser_intro_3"};
    for (const char* name : effects) EXPECT_EQ(bank.effects().count(name), 1u) << name;
    for (const char* name : voices) EXPECT_EQ(bank.voices().count(name), 1u) << name << " (voices need their file)";
    // Goes through everything the bank filed, not just the names listed above, and through each
    // variant of a name.
    for (SoundBank::Table* table : {&bank.effects(), &bank.voices()})
        for (const auto& [name, variants] : *table)
            for (const SoundEntry& entry : variants) {
                SCOPED_TRACE(entry.file);
                const Decoded d = decode(zs::test::sourceDir() + "/" + entry.file);
                // The bounds are exclusive: a sound of exactly one second fails, and so does an
                // unopened file with its 0 seconds.
                EXPECT_GT(d.seconds, 0.02);
                EXPECT_LT(d.seconds, 1.0);
                EXPECT_GT(d.peak, 0.1);
            }
}

TEST_F(ShippedSounds, EveryPlayListTheScreensSwitchToHasTracksOfAFewSeconds) {
    MusicManager music;
    music.load("data/sounds/music.xml");
    for (const char* id : {"menu", "game", "minigame", "puzzle", "dialog"}) {
        const MusicManager::PlayList* list = music.findPlayList(id);
        // Must be an ASSERT: the next line dereferences the list.
        ASSERT_NE(list, nullptr) << id;
        EXPECT_FALSE(list->items().empty()) << id;
    }
    EXPECT_EQ(music.tracks().count("teaser_theme"), 1u);
    for (const auto& [name, track] : music.tracks()) {
        SCOPED_TRACE(track.file);
        const Decoded d = decode(zs::test::sourceDir() + "/" + track.file);
        // Tracks are held to a longer range than effects, above 2 and below 8 seconds; a file that
        // can't be opened fails here with 0.
        EXPECT_GT(d.seconds, 2.0);
        EXPECT_LT(d.seconds, 8.0);
        EXPECT_GT(d.peak, 0.1);
    }
}

// Every screen of both forms asks for a play list of the music file when it appears (the game's
// screens a list per game type too); only the splash and the first-hint screen keep the music
// that plays, and the teaser names its own track.
TEST_F(ShippedSounds, EveryScreenRequestsAPlayListOfTheMusicFile) {
    MusicManager music;
    music.load("data/sounds/music.xml");
    const std::set<std::string> keepTheMusic = {"WinSplash", "Hint1"};
    // Spot checks of the exact list for a few screens. Other screens only need to name a list that
    // exists.
    const std::map<std::string, std::string> expected = {{"MainMenu", "menu"}, {"Groups", "game"},
                                                         {"ReactionResult", "game"}, {"GameOver", "dialog"}};
    for (const char* aspect : {"1366x768", "1024x768"}) {
        const std::string folder = zs::test::sourceDir() + "/data/aspect/" + aspect + "/";
        TiXmlDocument index;
        // Stops the test if the index doesn't parse, since its root element is dereferenced right
        // after.
        ASSERT_TRUE(index.LoadFile((folder + "layouts.xml").c_str())) << aspect;
        int screens = 0;
        for (const TiXmlElement* entry = index.RootElement()->FirstChildElement("Layout"); entry;
             entry = entry->NextSiblingElement("Layout")) {
            const std::string name = entry->Attribute("name");
            SCOPED_TRACE(std::string(aspect) + " " + name);
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile((folder + entry->Attribute("xml")).c_str()));
            const TiXmlElement* root = layout.RootElement();
            // Comes after the layout was loaded, so the layout files of these screens must still
            // parse; they are just left out of the count and of the music checks.
            if (keepTheMusic.count(name)) continue;
            ++screens;
            // A screen naming its own track is done here: it needs no play list, and its play list
            // attributes are not looked at.
            if (const char* track = root->Attribute("music")) {
                EXPECT_EQ(music.tracks().count(track), 1u) << track;
                continue;
            }
            const char* list = root->Attribute("play_list");
            ASSERT_NE(list, nullptr) << "no play list";
            EXPECT_NE(music.findPlayList(list), nullptr) << list;
            // The lists per game type are optional, but one that is named must exist.
            for (const char* byType : {"play_list_quest", "play_list_puzzle"}) {
                if (const char* other = root->Attribute(byType)) {
                    EXPECT_NE(music.findPlayList(other), nullptr) << other;
                }
            }
            if (auto it = expected.find(name); it != expected.end()) {
                EXPECT_EQ(it->second, list);
            }
        }
        // Without this an index with no Layout entries would pass, as the loop would check
        // nothing. Each form needs at least 21 screens besides the ones that keep the music.
        EXPECT_GT(screens, 20) << aspect;
    }
}

}  // namespace
