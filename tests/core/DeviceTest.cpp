#include "core/Device.h"

#include <gtest/gtest.h>

#include "support/MemoryDevice.h"

using zs::test::MemoryDevice;

TEST(Device, QueryTableAnswersByGetterName) {
    MemoryDevice d;
    struct Row {
        const char* name;
        std::string expected;
    };
    const Row rows[] = {
        {"getUDID", "test-udid"},       {"getVersion", "3.1.58"},     {"getStore", "GLIMMERCHEST"},
        {"getGameID", "ZibbleSky"},     {"getShortGameID", "zs"},     {"getDeviceResolution", "1366x768"},
        {"getRevision", ""},            {"getDeviceType", "PC"},      {"getGameType", "PAID"},
        {"getAppearanceVersionType", "PAID"},
        {"hasLeaderboard", "true"},     {"hasInApp", "false"},        {"hasVibrationSupport", "false"},
        {"hasVideoAvail", "true"},      {"hasGiftLink", "false"},     {"canReview", "false"},
        {"remoteNotificationState", "true"},
        {"isFacebookConnected", "false"}, {"isDebugMode", "false"},   {"isLootsieConnected", "false"},
        {"currGameIsOver", "false"},    {"isNoAdsInappVisible", "false"},
        {"getTags", ""},                {"languagesNumber", "0"},     {"getZSLink", "http://games.test/zs"},
        {"noSuchQuery", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(d.queryByName(row.name), row.expected) << row.name;
}

TEST(Device, QueryTableFollowsTheDevicesState) {
    MemoryDevice d;
    d.deviceType = 0;
    EXPECT_EQ(d.queryByName("getDeviceType"), "UNKNOWN");
    d.deviceType = 4;
    EXPECT_EQ(d.queryByName("getDeviceType"), "UNKNOWN");
    d.deviceType = 3;
    EXPECT_EQ(d.queryByName("getDeviceType"), "PHONE");
    d.remoteNotifications = false;
    EXPECT_EQ(d.queryByName("remoteNotificationState"), "false");
    d.hasRemote = false;
    EXPECT_EQ(d.queryByName("remoteNotificationState"), "none");
    d.reviewLink = "http://review";
    EXPECT_EQ(d.queryByName("canReview"), "true");
    d.addTag("b");
    d.addTag("a");
    EXPECT_EQ(d.queryByName("getTags"), "a, b, ");
}

TEST(Device, HooksOfHigherLayersAnswerTheirQueries) {
    MemoryDevice d;
    DeviceQueryHooks hooks;
    hooks.isSocialConnected = [](const std::string& n) { return n == "twitter"; };
    hooks.languagesNumber = [] { return 2; };
    d.queryHooks() = hooks;
    EXPECT_EQ(d.queryByName("isTwitterConnected"), "true");
    EXPECT_EQ(d.queryByName("isFacebookConnected"), "false");
    EXPECT_EQ(d.queryByName("languagesNumber"), "2");
    d.queryHooks() = DeviceQueryHooks();
    EXPECT_EQ(d.queryByName("languagesNumber"), "0");
}

TEST(Device, SharingSupportIsAnyNetwork) {
    MemoryDevice d;
    EXPECT_FALSE(d.hasSharingSupport());
    d.winShare = true;
    EXPECT_TRUE(d.hasSharingSupport());
}

TEST(Device, PriceTextsReadAsNumbers) {
    EXPECT_EQ(priceDigitsValue("$4.99"), 499);
    EXPECT_EQ(priceDigitsValue("$1.99"), 199);
    EXPECT_EQ(priceDigitsValue("free"), 0);
    EXPECT_EQ(priceDigitsValue(""), 0);
    EXPECT_FLOAT_EQ(priceNumberValue("$4.99"), 4.99f);
    EXPECT_FLOAT_EQ(priceNumberValue("0.99 USD"), 0.99f);
    EXPECT_FLOAT_EQ(priceNumberValue("33.00"), 33.0f);
    EXPECT_FLOAT_EQ(priceNumberValue("none"), 0.0f);
}

TEST(Device, GlobalDeviceIsInstalledAndRestored) {
    Device* before = getDevice();
    {
        MemoryDevice d;
        zs::test::ScopedDevice scope(&d);
        EXPECT_EQ(getDevice(), &d);
    }
    EXPECT_EQ(getDevice(), before);
}

TEST(Device, GameTypeWords) {
    EXPECT_EQ(gameTypeWord(4), "PAID");
    EXPECT_EQ(gameTypeWord(16), "F2P");
    EXPECT_EQ(gameTypeFromString("Paid"), 4);
    EXPECT_EQ(gameTypeFromString("bogus"), 0);
}
