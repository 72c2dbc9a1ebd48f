// The scripted scene: stages in document order with their captions, times and actions, the clock
// that follows the scene's own music, skipping in its three forms, the effects' ids, and the
// scene of the parameter the game flow opened the screen with.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "MenuTestSupport.h"
#include "SceneTestSupport.h"
#include "anim/AnimationController.h"
#include "core/EventNames.h"
#include "screens/menus/TeaserWidgets.h"
#include "ui/Label.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

// A host that hands out a layout parameter, as the application does after "game_layout".
class ParamHost : public TestHost {
public:
    std::string getLayoutParam(const std::string& layout) const override {
        return layout == "Teaser" ? param : std::string();
    }
    std::string param;
};

const char* const kFourStages =
    R"(<Layout %ROOT%>
         <Text name="teaser_text" x="0" y="600" width="1366" height="60"/>
         <Image name="star" x="100" y="100" width="10" height="10"/>
         <Image name="moon" x="300" y="100" width="10" height="10"/>
         <Stage text="S1" time="2"/>
         <Stage text="S2" time="2"/>
         <Stage text="S3" time="2"/>
         <Stage text="S4" time="2"/>
       </Layout>)";

class TeaserScreen : public SceneFixture {
protected:
    // The scene loaded from "teaser/teaser.xml"; %ROOT% in the text becomes the root's attributes.
    LayoutTeaser& load(std::string xml, const std::string& root = "") {
        xml.replace(xml.find("%ROOT%"), 6, root);
        addLayout("teaser/teaser.xml", xml);
        teaser = std::make_unique<LayoutTeaser>();
        teaser->setSound(&sound);
        teaser->setLayoutName("Teaser");
        teaser->setHost(&host);
        teaser->setLayoutFile("teaser/teaser.xml");
        teaser->loadPendingLayoutFile();
        return *teaser;
    }
    void show() {
        teaser->willAppear();
        teaser->didAppear();
    }
    std::string caption() { return static_cast<Label*>(teaser->findChild("teaser_text", true))->getText(); }

    std::unique_ptr<LayoutTeaser> teaser;
};

TEST_F(TeaserScreen, StagesRunInOrderEachForItsTimeOrTheRootsStageTime) {
    load(R"(<Layout %ROOT%>
              <Text name="teaser_text" width="100" height="20"/>
              <Stage text="A" time="1"/>
              <Stage text="B"/>
              <Stage text="C"/>
            </Layout>)",
         R"(stage_time="0.5")");
    show();
    EXPECT_EQ(caption(), "A") << "the first stage runs at the show";
    teaser->update(999);
    EXPECT_EQ(caption(), "A");
    teaser->update(1);
    EXPECT_EQ(caption(), "B");
    EXPECT_EQ(teaser->stageEnd(), 1500) << "a stage without time lasts the root's stage time";
    teaser->update(500);
    EXPECT_EQ(caption(), "C");
    EXPECT_TRUE(teaser->isFinished());
    teaser->update(10000);
    EXPECT_EQ(caption(), "C") << "the screen never leaves by itself";
}

TEST_F(TeaserScreen, WithoutAnyStageTimeTheNextStageRunsOnTheNextUpdateOnly) {
    load(R"(<Layout %ROOT%><Text name="teaser_text"/><Stage text="A"/><Stage text="B"/><Stage text="C"/></Layout>)");
    show();
    teaser->update(0);
    EXPECT_EQ(caption(), "B") << "one stage per update";
    teaser->update(0);
    EXPECT_EQ(caption(), "C");
}

TEST_F(TeaserScreen, TheClockFollowsTheMusicWhileATrackPlays) {
    load(kFourStages, R"(music="teaser_theme")");
    show();
    EXPECT_EQ(sound.take(), Strings{"music teaser_theme"});
    sound.position = 2500;
    teaser->update(16);
    EXPECT_EQ(teaser->clock(), 2500);
    EXPECT_EQ(caption(), "S2");
}

TEST_F(TeaserScreen, ASkipHurriesTheSceneAsItsMusicAllows) {
    struct Case {
        const char* what;
        const char* root;
        bool otherMusicPlays;  // a track the scene did not start
        bool seekable;
        std::string afterSkip, afterUpdate;
        Strings sound;  // after the show
        Strings skipTexts;
    } cases[] = {
        {"own seekable music: the music jumps to the stage's end", R"(music="theme")", false, true, "S1", "S2",
         {"seek 2000"}, {"S2"}},
        {"own music that cannot seek: every stage left runs now", R"(music="theme")", false, false, "S4", "S4", {}, {}},
        {"another track plays: one stage now", "", true, true, "S2", "S2", {}, {"S3"}},
        {"no music: one stage now", "", false, true, "S2", "S2", {}, {"S3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound = FakeTeaserSound();
        sound.seekable = c.seekable;
        sound.playing = c.otherMusicPlays;
        load(kFourStages, c.root);
        show();
        sound.take();
        EventRecorder skips({kEventTeaserSkip}, [](Event& e) { return std::string(reinterpret_cast<const char*>(e.param2)); });
        teaser->skip();
        EXPECT_EQ(caption(), c.afterSkip);
        EXPECT_EQ(sound.take(), c.sound);
        EXPECT_EQ(skips.take(), c.skipTexts) << "the next stage's text";
        teaser->update(1);
        EXPECT_EQ(caption(), c.afterUpdate);
    }
}

TEST_F(TeaserScreen, AfterTheLastStageSkipsChangeNothingAndSendNothing) {
    load(kFourStages);
    show();
    EventRecorder skips({kEventTeaserSkip});
    for (int i = 0; i < 3; ++i) teaser->skip();
    EXPECT_EQ(skips.count(), 2) << "no text after the last stage";
    EXPECT_EQ(caption(), "S4");
    teaser->skip();
    teaser->onBackPressed();
    EXPECT_EQ(caption(), "S4");
    EXPECT_EQ(skips.count(), 2);
}

TEST_F(TeaserScreen, AReleaseSkipsOnlyWhenTheSceneAllowsItButTheBackKeyAlways) {
    load(kFourStages, R"(skip="0")");
    show();
    EXPECT_TRUE(teaser->mouseReleased({10, 10, 0}));
    EXPECT_EQ(caption(), "S1");
    teaser->onBackPressed();
    EXPECT_EQ(caption(), "S2");

    load(kFourStages, R"(skip="1")");
    show();
    teaser->mouseReleased({10, 10, 0});
    EXPECT_EQ(caption(), "S2");
}

TEST_F(TeaserScreen, TheSkipHintShowsExactlyWhileTheSceneCanBeSkipped) {
    const std::string withHint =
        R"(<Layout %ROOT%><Image name="skip"/><Stage time="1"/></Layout>)";
    for (const char* root : {R"(skip="0")", ""}) {
        load(withHint, root);
        show();
        EXPECT_EQ(teaser->findChild("skip", false)->isVisible(), std::string(root).empty()) << root;
    }
}

TEST_F(TeaserScreen, EffectsWithoutAnIdAreNamedAfterTheirItemAndTheShowingsCounter) {
    load(R"(<Layout %ROOT%>
              <Image name="star" width="10" height="10"/><Image name="moon" width="10" height="10"/>
              <Text name="label"/>
              <Stage time="1">
                <Action name="rotate_speed" item="star" speed="90"/>
                <Action name="move_speed" item="star" speed_x="10"/>
                <Action name="scale_sin" item="moon" amp="0.1"/>
                <Action name="rotate_sin" item="moon" id="swing" amp="5"/>
                <Action name="move_sin" item="moon" id="" amp_x="5"/>
                <Action name="rotate_speed" item="label" speed="90"/>
                <Action name="rotate_speed" item="nobody" speed="90"/>
                <Action name="rotate_speed" item="moon"/>
                <Action name="scale_sin" item="moon"/>
                <Action name="fly" item="moon"/>
              </Stage>
              <Stage time="1"><Action name="stop" id="star1"/></Stage>
            </Layout>)");
    show();
    const EffectorGroup& effects = teaser->effects();
    EXPECT_EQ(effects.size(), 5u) << "not for a label, a missing item or a missing required attribute";
    EXPECT_NE(effects.findNamed("star1"), nullptr);
    EXPECT_NE(effects.findNamed("star2"), nullptr);
    EXPECT_NE(effects.findNamed("moon3"), nullptr) << "one counter for every item";
    EXPECT_NE(effects.findNamed("swing"), nullptr);
    EXPECT_EQ(effects.findNamed("moon4"), nullptr) << "an id given, even empty, takes no number";
    Effector* second = effects.findNamed("star2");
    teaser->update(1000);
    EXPECT_EQ(effects.size(), 4u) << "stop removes only the first";
    EXPECT_EQ(effects.findNamed("star1"), nullptr);
    EXPECT_EQ(effects.findNamed("star2"), second);
    EXPECT_NEAR(teaser->findChild("star", true)->getTransform().rotation(), 90, 0.5f) << "turned at 90 a second";

    teaser->didDisappear();
    EXPECT_TRUE(teaser->effects().empty()) << "the effects end with the showing";
    show();
    EXPECT_NE(teaser->effects().findNamed("star1"), nullptr) << "the counter starts again at each show";
}

TEST_F(TeaserScreen, CommandsGoToTheirHandlerWithTheParamFirstAndCustomOnesToTheirWidget) {
    RecordingHandler handler;
    CommandRegistry::instance().registerHandler("scene_test", &handler);
    load(R"(<Layout %ROOT%>
              <FloatingElements name="row" width="640" height="100" elements="Fire,Water"/>
              <Stage time="1">
                <Action name="command" cmd="go" param="first" handler="scene_test"><Param value="second"/></Action>
                <Action name="command" handler="scene_test"/>
                <Action name="custom" item="row" cmd="drop"/>
              </Stage>
            </Layout>)");
    show();
    EXPECT_EQ(handler.take(), Strings{"go first|second"});
    auto* row = dynamic_cast<FloatingElements*>(teaser->findChild("row", true));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->icons().size(), 1u) << "the row dropped an icon";
    CommandRegistry::instance().unregisterHandler("scene_test", &handler);
}

TEST_F(TeaserScreen, ANewVoiceStopsTheLastAndASkipStopsTheOnePlaying) {
    load(R"(<Layout %ROOT%>
              <Stage time="1"><Action name="voice" id="v1"/></Stage>
              <Stage time="1"><Action name="voice" id="v2"/><Action name="voice"/></Stage>
              <Stage time="1"/>
            </Layout>)");
    show();
    teaser->update(1000);
    EXPECT_EQ(sound.take(), (Strings{"voice v1", "stop voice v1 1", "voice v2"}));
    teaser->skip();
    EXPECT_EQ(sound.take(), Strings{"stop voice v2 2"});
    teaser->skip();
    EXPECT_EQ(sound.take(), Strings{}) << "nothing left to stop";
}

TEST_F(TeaserScreen, EachStageFlashesTheBlinkWithItsSoundAndFinishesTheControllersTheLastOneStarted) {
    load(R"(<Layout %ROOT%>
              <BlinkFullScreen name="blink" time="0.2"/>
              <Widget name="group">
                <Image name="pic" width="10" height="10"/>
                <AnimController name="anim" autoPlay="0"><EfxAlpha path="../pic" from="0" to="1" duration="10"/></AnimController>
              </Widget>
              <Stage time="1"><Action name="show" item="group"/></Stage>
              <Stage time="1"/>
            </Layout>)");
    show();
    Widget* blink = teaser->findChild("blink", false);
    EXPECT_TRUE(blink->isVisible());
    EXPECT_EQ(sound.take(), Strings{"sound quest_intro_transition"});
    auto* anim = dynamic_cast<AnimationController*>(teaser->findChild("anim", true));
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getState(), AnimationController::kPlaying) << "\"show\" plays the item's controllers";
    teaser->update(1000);
    EXPECT_NEAR(teaser->findChild("pic", true)->getAlpha(), 1.0f, 0.01f) << "the next stage shows their end at once";
}

TEST_F(TeaserScreen, LeavingStopsTheMusicAndReportsTheWatchTime) {
    load(kFourStages, R"(music="theme")");
    show();
    sound.take();
    sound.playing = false;
    teaser->update(300);
    teaser->update(200);
    EventRecorder watch({kEventTeaserWatchTime},
                        [](Event& e) { return std::to_string(static_cast<int>(*reinterpret_cast<const double*>(e.param2))); });
    teaser->willDisappear();
    teaser->didDisappear();
    EXPECT_EQ(sound.take(), Strings{"stop music theme"});
    EXPECT_EQ(watch.take(), Strings{"500"});
}

TEST_F(TeaserScreen, APauseKeepsTheMusicPositionOnlyWhenTheTrackCanSeek) {
    for (bool seekable : {true, false}) {
        SCOPED_TRACE(seekable ? "seekable" : "not seekable");
        sound = FakeTeaserSound();
        sound.seekable = seekable;
        load(kFourStages, R"(music="theme")");
        show();
        sound.position = 1234;
        sound.take();
        teaser->onAppPause();
        teaser->onAppResume();
        EXPECT_EQ(sound.take(), seekable ? (Strings{"stop music theme", "music theme", "seek 1234"})
                                         : Strings{"stop music theme"})
            << "a track that cannot seek stays silent";
    }
}

TEST_F(TeaserScreen, AFileWithoutStagesShowsItsWidgetsAndIsFinishedAtOnce) {
    load(R"(<Layout %ROOT%><Text name="teaser_text" text="STILL"/></Layout>)");
    show();
    EXPECT_TRUE(teaser->isFinished());
    teaser->skip();
    EXPECT_TRUE(teaser->isFinished());
}

TEST_F(TeaserScreen, TheGameFlowsParameterNamesTheSceneBesideTheScreensOwnFile) {
    ParamHost paramHost;
    load(kFourStages);
    addLayout("teaser/quest_9.xml", R"(<Layout><Text name="teaser_text"/><Stage text="Q9" time="1"/></Layout>)");
    paramHost.param = "quest_9";
    teaser->setHost(&paramHost);
    show();
    EXPECT_EQ(caption(), "Q9");
    EXPECT_EQ(teaser->scriptFile(), "teaser/quest_9.xml");
    teaser->didDisappear();

    for (const char* param : {"", "missing", "../teaser/quest_9"}) {
        paramHost.param = param;
        show();
        EXPECT_EQ(caption(), "S1") << "'" << param << "' falls back to the screen's own scene";
        teaser->didDisappear();
    }
}

}  // namespace
