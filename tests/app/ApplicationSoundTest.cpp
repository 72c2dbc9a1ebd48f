// The application's sound switches as the settings set them (options, profile switch, save
// conversion): each takes effect at once, not at the next frame.

#include <gtest/gtest.h>

#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "app/Application.h"
#include "core/IAppInterface.h"
#include "ui/Layout.h"

#include <tinyxml.h>

namespace {

using zs::test::MemoryDevice;
using zs::test::RecordingSoundFactory;
using zs::test::ScopedDevice;

TEST(ApplicationSound, SoundVoiceAndMusicSwitchesTakeEffectAtOnce) {
    MemoryDevice device;
    ScopedDevice scopedDevice(&device);
    ScopedSoundFactory scopedFactory(std::make_unique<RecordingSoundFactory>());
    auto& factory = static_cast<RecordingSoundFactory&>(soundFactory());
    device.dataFiles["data/sounds/sounds.xml"] =
        R"(<Sounds><Sound name="hint" preload="1">hint.ogg</Sound><Voice name="miss" preload="1">miss.ogg</Voice></Sounds>)";
    device.dataFiles["data/sounds/miss.ogg"] = "x";
    device.dataFiles["data/sounds/music.xml"] =
        R"(<Musics><Music name="m">m.ogg</Music><PlayLists><List id="menu"><Item name="m"/></List></PlayLists></Musics>)";

    Application app;
    app.getSoundBank().load("data/sounds/sounds.xml");
    app.getMusicManager().load("data/sounds/music.xml");
    app.getMusicManager().setAppFlag(true);
    app.getMusicManager().setPlayList("menu");
    auto& track = *factory.tracks.at("data/sounds/m.ogg");
    ASSERT_TRUE(track.isPlaying());

    // As the game model reaches the application after a profile switch or a conversion.
    IAppInterface::instance()->setSoundSwitches(false, false, false);
    EXPECT_TRUE(track.paused()) << "music pauses before the next frame";
    app.playSound("hint");
    EXPECT_EQ(app.getSoundBank().playVoice("miss"), kNoChannel);
    EXPECT_EQ(factory.journal.count("playChannel data/sounds/hint.ogg"), 0);
    EXPECT_FALSE(app.isSoundOn());
    EXPECT_FALSE(app.isVoiceOn());
    EXPECT_FALSE(app.isMusicOn());

    IAppInterface::instance()->setSoundSwitches(true, true, true);
    EXPECT_TRUE(track.isPlaying()) << "and resumes at once";
    app.playSound("hint");
    EXPECT_NE(app.getSoundBank().playVoice("miss"), kNoChannel);
    EXPECT_EQ(factory.journal.count("playChannel data/sounds/hint.ogg"), 1);
    EXPECT_EQ(factory.journal.count("playChannel data/sounds/miss.ogg"), 1);
}

// A screen's play list reaches the application's music as the screen appears: the list sounds,
// and is the one the host reports (the screens had asked a host that passed nothing on).
TEST(ApplicationSound, AScreenAppearingAsksTheMusicForItsPlayList) {
    MemoryDevice device;
    ScopedDevice scopedDevice(&device);
    ScopedSoundFactory scopedFactory(std::make_unique<RecordingSoundFactory>());
    auto& factory = static_cast<RecordingSoundFactory&>(soundFactory());
    device.dataFiles["data/sounds/music.xml"] =
        R"(<Musics><Music name="m">m.ogg</Music><Music name="g">g.ogg</Music><PlayLists crossfade="0">)"
        R"(<List id="menu"><Item name="m"/></List><List id="game"><Item name="g"/></List></PlayLists></Musics>)";
    Application app;
    app.getMusicManager().load("data/sounds/music.xml");
    app.getMusicManager().setAppFlag(true);

    TiXmlDocument xml;
    xml.Parse(R"(<Layout name="Menu" play_list="menu"/>)");
    Layout menu;
    menu.setHost(&app);
    menu.loadFromXml("", xml.RootElement());
    menu.willAppear();
    EXPECT_EQ(menu.host()->getPlayListName(), "menu");
    EXPECT_TRUE(factory.tracks.at("data/sounds/m.ogg")->isPlaying());

    menu.host()->setPlayList("game");
    EXPECT_EQ(app.getMusicManager().getPlayListName(), "game");
}

}  // namespace
