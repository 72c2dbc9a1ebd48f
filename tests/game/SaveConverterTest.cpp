#include "game/SaveConverter.h"

#include <gtest/gtest.h>

#include "core/Config.h"
#include "support/MemoryDevice.h"

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

TEST(SaveConverter, LegacySettingsAreRecognisedByGameId) {
    struct Row {
        const char* gameId;
        const char* text;
        bool legacy;
    };
    const char* zs16 = "max_episode 3\nhas_save_princess 1\npassed_save_princess 0\n";
    const Row rows[] = {
        {"ZibbleSky", zs16, true},
        {"ZibbleSky", "version 1.6\nmax_episode 3\nhas_save_princess 1\npassed_save_princess 0\n", false},
        {"ZibbleSky", "max_episode 3\nhas_save_princess 1\n", false},
        {"ZibbleSky", "", false},
        {"ZibbleFiend", "max_episode 2\n", true},
        {"ZibbleFiend", "max_episode 2\nversion 1.4\n", false},
        {"ZibbleFiend", "episode 2\n", false},
        {"ZibbleCastles", zs16, false},
    };
    for (const auto& row : rows) {
        MemoryDevice device;
        device.gameId = row.gameId;
        ScopedDevice scoped(&device);
        Config store;
        Config::parse(row.text, store, true);
        EXPECT_EQ(hasLegacyProgress(&store), row.legacy) << row.gameId << ": " << row.text;
    }
    EXPECT_FALSE(hasLegacyProgressZS16x(nullptr));
    EXPECT_FALSE(hasLegacyProgressZF14x(nullptr));
}

TEST(SaveConverter, InstalledCheckKeepsAnOldPlayerFileAside) {
    MemoryDevice device;
    ScopedDevice scoped(&device);
    device.documents["config.txt"] = "max_episode 3\nhas_save_princess 1\npassed_save_princess 1\nsound 0\n";
    installLegacyProgressCheck();
    Config config;
    config.setPlayerPathProvider([] { return std::string("config.txt"); });
    config.setDefaults();
    config.load();
    Config::setLegacyDetector({});
    EXPECT_FALSE(config.has("max_episode"));
    EXPECT_TRUE(config.getBool("options_sound"));
    auto legacy = config.makeLegacyConfig();
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(legacy->getString("sound"), "0");
}
