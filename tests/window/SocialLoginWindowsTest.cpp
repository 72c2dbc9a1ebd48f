#include "platform/win/window/SocialLoginWindows.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ConfigKeys.h"
#include "online/social/SocialHandler.h"
#include "platform/win/Win32ExternalCfg.h"
#include "platform/win/window/AppGlutWindow.h"
#include "support/HeadlessApplication.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class CountingHandler : public SocialHandler {
public:
    void onLoginFailed() override { ++failures; }  // a queued handler would end its task here
    void onLoggedIn() override { ++logins; }
    int failures = 0, logins = 0;
};

}  // namespace

// This program ships without a Facebook application: no window opens, the handler hears its
// failure at once and one log line says why, however often a login is asked for.
TEST(SocialLoginWindows, WithoutAnApplicationIdNoLoginRunsAndOneLineSaysSo) {
    zs::test::TempDir dir;
    Win32ExternalCfg external(dir.file("zs.cfg"));
    AppGlutWindow window(external);
    zs::test::HeadlessApplication app;
    ASSERT_EQ(app.config().getString(cfg::kSocialNetFacebookAccountId), "");
    zs::test::LogCapture log;
    SocialLoginWindows logins(window, "");
    CountingHandler handler;
    EXPECT_FALSE(logins.canLogInToFacebook());
    EXPECT_FALSE(logins.open(&handler, "Facebook authentication", 1));
    EXPECT_FALSE(logins.open(&handler, "Facebook authentication", 1));
    EXPECT_FALSE(logins.isOpen());
    EXPECT_EQ(handler.failures, 2);
    EXPECT_EQ(handler.logins, 0);
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("no Facebook application id") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(logins.open(nullptr, "Facebook authentication", 1));
}
