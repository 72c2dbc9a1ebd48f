/*
 * Feeds a VideoAdManager a JSON list of ads and checks the layouts it registers, the map from
 * element to ad, and the video played when the play event arrives. The fixture stores the list in
 * an in-memory device and points the manager's hooks at its own Config and layout vector. The
 * device logs each playback as path and mode, and both tests compare these records after calling
 * load and sending the event.
 */
#include "promo/VideoAdManager.h"

#include <gtest/gtest.h>

#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/EventNames.h"
#include "core/SharedConstants.h"

namespace {

struct VideoDevice : zs::test::MemoryDevice {
    bool available = true;
    std::vector<std::string> played;  // "path|mode"
    bool isVideoAdAvailable() override { return available; }
    bool playVideoAd(const std::string& path, VideoAdDelegate*, int mode) override {
        played.push_back(path + "|" + std::to_string(mode));
        return true;
    }
};

struct VideoAds : ::testing::Test {
    VideoAds() : scoped(&device) {
        device.dataFiles["videoads/videoads.json"] = R"({
            "Promo1": {"layout": "promo1.xml", "files": ["promo1.mp4", "/movies/promo1_hd.mp4"]},
            "Silent": {"layout": "silent.xml", "files": []},
            "Bare": {"files": ["bare.mp4"]}
        })";
        VideoAdHooks hooks;
        hooks.addLayout = [this](const std::string& name, const std::string& cls, const std::string& path) {
            layouts.push_back(name + "|" + cls + "|" + path);
        };
        hooks.dataPath = [](const std::string& name) { return "data/" + name; };
        hooks.settings = [this] { return &config; };
        ads.setHooks(std::move(hooks));
    }
    // Declaration order matters: scoped needs the device's address, and ads comes last so that it
    // is destroyed before the config and layouts its hooks refer to.
    VideoDevice device;
    zs::test::ScopedDevice scoped;
    Config config;
    std::vector<std::string> layouts;
    VideoAdManager ads;
};

TEST_F(VideoAds, AdsWithFilesRegisterTheirLayoutsAndTheEventPlaysTheFirstText) {
    // Promo1 claims fire and lava, and its empty name is dropped. Nobody is not in the ad list, so
    // water goes nowhere. Bare keeps only air, since fire is taken.
    config.setString(kKeyVideoAdShowElements, R"({"Promo1": ["fire", "", "lava"], "Nobody": ["water"], "Bare": ["fire", "air"]})");
    ASSERT_TRUE(ads.load("videoads/videoads.json"));
    EXPECT_EQ(layouts, (std::vector<std::string>{"videoad_promo1_layout|Layout|videoads/promo1.xml"}))
        << "no files, no layout; no layout named, none added";
    ASSERT_EQ(ads.ads().size(), 2u);
    // A plain name gets the list's folder in front; a leading slash drops that folder and leaves
    // movies/promo1_hd.mp4.
    EXPECT_EQ(ads.ads().at("Promo1").files, (std::vector<std::string>{"videoads/promo1.mp4", "movies/promo1_hd.mp4"}));
    EXPECT_EQ(config.getUInt(kKeyVideoAdShowInterval), 3600u);
    EXPECT_EQ(ads.adsByElement(), (std::map<std::string, std::string>{{"air", "Bare"}, {"fire", "Promo1"}, {"lava", "Promo1"}}))
        << "an element listed twice keeps its first ad";
    const std::vector<std::string> texts = {"videoads/promo1.mp4"};
    sendNamedEvent(VideoAdManager::kPlayEvent, 0, toEventParam(&texts));
    // A zero parameter carries no texts, so this event must add nothing to played.
    sendNamedEvent(VideoAdManager::kPlayEvent, 0, 0);
    EXPECT_EQ(device.played, (std::vector<std::string>{"data/videoads/promo1.mp4|1"}));
}

TEST_F(VideoAds, ADeviceWithoutVideoAdsIgnoresTheListAndTheEvent) {
    device.available = false;
    EXPECT_FALSE(ads.load("videoads/videoads.json"));
    EXPECT_TRUE(ads.ads().empty());
    EXPECT_TRUE(layouts.empty());
    EXPECT_EQ(config.getString(kKeyVideoAdShowInterval), "") << "no defaults set";
    const std::vector<std::string> texts = {"videoads/promo1.mp4"};
    sendNamedEvent(VideoAdManager::kPlayEvent, 0, toEventParam(&texts));
    EXPECT_TRUE(device.played.empty());
}

}  // namespace
