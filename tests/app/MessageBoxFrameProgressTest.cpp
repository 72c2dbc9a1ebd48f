/*
 * Opens message boxes by command over a small running game and checks which panels, texts and
 * buttons the shipped layouts show. The fixture builds an application over an in-memory device,
 * loads one unlocked quest, and counts the elements open at the start. Tests then change a
 * setting, open a box, let some frames pass and look up its widgets by path or name. Boxes are
 * closed between openings, since a pooled box is used again. Everything runs once for each aspect
 * folder.
 */
#include "app/MessageBoxFrameProgress.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeClock.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "app/Application.h"
#include "core/ConfigKeys.h"
#include "core/SavePath.h"
#include "game/Pentagram.h"
#include "shop/screens/MessageBoxPentagram.h"
#include "ui/KButton.h"
#include "support/GameFlowTestSupport.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

namespace {

using zs::test::ScopedDevice;

// The shipped box layouts of both aspects over a game whose start elements are opened.
class FrameProgressBox : public ::testing::TestWithParam<const char*> {
protected:
    // Classes are registered and the data put in place before load() and switchLayout(), which
    // build on them. The episode and the package list are written into the device by hand, so the
    // game holds one known quest.
    void SetUp() override {
        setSaveFolder("");
        zs::test::registerTestConditions();
        registerBasicWidgetClasses();
        registerEffectorClasses();
        registerAnimationWidgetClasses();
        registerSkeletonWidgetClass();
        device.addDataTree(zs::test::sourceDir() + "/data/aspect", "data/aspect");
        app.setDataFolder("");
        app.setAspectFolder(GetParam());
        app.setupConfig();
        zs::test::writeEpisode(device, "q1", zs::test::kFlowElements, zs::test::kFlowReactions,
                               "<GameType>quest</GameType><Start><Element>Water</Element><Element>Fire</Element></Start>");
        device.dataFiles["data/zibble_sky.xml"] =
            "<Game><Package name=\"q1\" file=\"ep/q1/episode.xml\" unlocked=\"1\"/></Game>";
        app.load();
        auto layouts = std::make_unique<LayoutManager>();
        layouts->addDescriptor("Screen", "Layout", "");
        app.setLayoutManager(std::move(layouts));
        app.switchLayout("Screen", "");
        // The root has the same size for both aspects; only the aspect folder differs between the
        // two runs.
        app.getRootWidget().setRect({0, 0, 1366, 768});
        frames(2);
        // Read after the frames have run. Tests set their thresholds relative to this count, so
        // they don't depend on its exact value.
        opened = app.getGameFlow().getElementCounts(std::string(), true).first;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.update(16);
    }
    // Opens the box for the feature and lets it appear.
    MessageBoxFrameProgress* open(const std::string& feature) {
        app.handleCommand("msg_box_commodity", {feature});
        frames(3);
        // The cast gives null when no dialog is open or when it is of another class, so callers
        // assert on the result before using it.
        return dynamic_cast<MessageBoxFrameProgress*>(app.getDialogQueue().currentDialog());
    }
    void closeBox() {
        app.closeAllDialogs();
        frames(2);
    }
    // False means either hidden or absent. A test that must tell the two apart also looks the
    // widget up with findChild.
    static bool shown(Widget* box, const std::string& path) {
        Widget* w = findWidgetByPath(path, box);
        return w && w->isVisible();
    }
    static std::string text(Widget* box, const std::string& name) {
        auto* label = dynamic_cast<Label*>(box->findChild(name, true));
        return label ? label->getText() : "<none>";
    }

    // The order of these members matters: the device is installed and the clock set before the
    // application is constructed, and the application is destroyed while both still exist.
    zs::test::SaveRecordingDevice device;
    ScopedDevice scoped{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
    Application app;
    std::uint32_t opened = 0;
};

TEST_P(FrameProgressBox, ShowsTheProgressUntilTheFeatureIsReached) {
    ASSERT_GT(opened, 0u);
    Config& config = *app.getConfig();
    // One more than the count leaves the feature just out of reach. With 2 elements open the limit
    // is 3, the bar stands at 2/3 and the label reads "2/3".
    config.setUInt(cfg::kSteamDottedEnableAfter, opened + 1);
    MessageBoxFrameProgress* box = open("dotted");
    ASSERT_NE(box, nullptr) << "the shipped layout";
    EXPECT_EQ(text(box, "msg"), "STEAM_DOTTED_DESC");
    EXPECT_TRUE(shown(box, "in_progress"));
    EXPECT_FALSE(shown(box, "finish"));
    EXPECT_TRUE(shown(box, "in_progress/dotted"));
    EXPECT_FALSE(shown(box, "in_progress/gray"));
    EXPECT_FALSE(shown(box, "in_progress/disable_repetitions"));
    ASSERT_NE(box->getProgressBar(), nullptr);
    EXPECT_DOUBLE_EQ(box->getProgressBar()->getValue(), static_cast<double>(opened) / (opened + 1));
    EXPECT_EQ(text(box, "pr_label"), std::to_string(opened) + "/" + std::to_string(opened + 1));
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextMiddle), "DISMISS");
    closeBox();

    // Reopened with the threshold reached: the same pooled box, now the finish panel.
    config.setUInt(cfg::kSteamDottedEnableAfter, opened);
    MessageBoxFrameProgress* again = open("dotted");
    // The same object must come back with its panels switched over, so nothing of the first
    // opening may linger in it.
    EXPECT_EQ(again, box);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(shown(again, "in_progress"));
    EXPECT_TRUE(shown(again, "finish"));
    EXPECT_TRUE(shown(again, "finish/dotted"));
    closeBox();
}

TEST_P(FrameProgressBox, DefaultsBadSettingsAndUnknownFeatures) {
    struct Case {
        const char* feature;
        const char* setting;
        const char* value;  // nullptr: the setting is missing
        const char* textKey;
        bool inProgress;
    };
    const Case cases[] = {
        {"gray", cfg::kSteamShowFinalEnableAfter, nullptr, "STEAM_GRAY_DESC", true},  // 40 by default
        {"disable_repetitions", cfg::kSteamDisableRepetitionEnableAfter, nullptr, "STEAM_NO_REPEAT_DESC", true},
        {"gray", cfg::kSteamShowFinalEnableAfter, "many", "STEAM_GRAY_DESC", false},  // not a number: 0
        {"sparkles", cfg::kSteamDottedEnableAfter, "100", "", false},
    };
    for (const Case& c : cases) {
        // A null value is stored as an empty text, and the box then falls back to its default. A
        // text such as "many" counts as 0, which any number of elements reaches, so the finish
        // panel shows. An unknown feature also gets the finish panel, with an empty message,
        // whatever the threshold of another feature says.
        if (c.value)
            app.getConfig()->setString(c.setting, c.value);
        else
            app.getConfig()->setString(c.setting, "");
        MessageBoxFrameProgress* box = open(c.feature);
        ASSERT_NE(box, nullptr) << c.feature;
        EXPECT_EQ(text(box, "msg"), c.textKey) << c.feature;
        EXPECT_EQ(shown(box, "in_progress"), c.inProgress) << c.feature;
        EXPECT_EQ(shown(box, "finish"), !c.inProgress) << c.feature;
        closeBox();
    }
}

TEST_P(FrameProgressBox, ThePentagramBoxHasEveryNamedChildOfItsLayout) {
    // The light's edition with the meter spent: a full meter closes the box at once.
    device.gameType = Pentagram::kLightGameType;
    app.getConfig()->setString(cfg::kInitgameParamsLightPower, "0");
    app.handleCommand("msg_box", {"no_enough_light"});
    frames(3);
    auto* box = dynamic_cast<MessageBoxPentagram*>(app.getDialogQueue().currentDialog());
    ASSERT_NE(box, nullptr) << "the shipped layout";
    for (const char* name : {"button_2", "button_3", "button_4", "title", "time", "button_2_desc", "button_2_text",
                             "button_3_text", "button_4_text"})
        EXPECT_TRUE(shown(box, std::string("*/") + name)) << name;
    // No advertisement can be shown here: what one would give is not offered.
    for (const char* name : {"tile_1", "button_1", "button_bottom"}) {
        // Present but hidden: the first check proves that the layout has the widget, so the second
        // can't pass just because it is absent.
        EXPECT_NE(box->findChild(name, true), nullptr) << name;
        EXPECT_FALSE(shown(box, std::string("*/") + name)) << name;
    }
    EXPECT_NE(dynamic_cast<KButton*>(box->findChild("close", true)), nullptr);
    closeBox();
}

INSTANTIATE_TEST_SUITE_P(BothAspects, FrameProgressBox, ::testing::Values("1366x768", "1024x768"));

}  // namespace
