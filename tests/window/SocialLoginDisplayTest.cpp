// The Facebook login in the real program under an Xvfb of the test's own, in both forms (the wide
// one in English, the portrait one in Russian), against a fake dialog and a fake Graph API of the
// test's own on loopback. The options' Facebook switch asks for a login: the game iconifies and the
// login window opens on the dialog page. The first time the page closes itself (the login fails
// and the switch stays off); the second time it redirects with its code and state, the fake token
// endpoint checks the PKCE verifier, the window closes, the game comes back and the switch is on.
// Where the login page cannot be loaded at all (nothing listens) or never finishes (a server that
// accepts and never answers), the window closes by itself and the game comes back with a plain
// message box.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "menus/MenuDisplaySupport.h"
#include "online/social/LoginWatch.h"
#include "support/LoopbackHttpServer.h"
#include "support/MemoryDevice.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;
namespace fs = std::filesystem;

struct Places {
    int switchX, switchY;  // the centre of the Facebook switch
};
using Case = FormCase<Places>;

constexpr Case kLandscapeForm = formCase(named(kLandscape, "landscape_en"), Places{528, 570});
constexpr Case kPortraitForm = formCase(named(kPortrait, "portrait_ru", "RU"), Places{416, 570});

const ofColor kSwitchOn{70, 180, 90}, kSwitchOff{110, 116, 140};

constexpr char kCode[] = "LOOPCODE-1";
constexpr char kToken[] = "LOOPTOKEN-7f3a";

// A value of the query ("a=1&b=2"), percent-decoded.
std::string parameter(const std::string& query, const std::string& name) {
    std::string value;
    LoginWatch::queryParameter(query, name, value);
    return value;
}

// The fake dialog: the same page each time; the first time it closes itself, then it redirects
// with the code and the state it was given.
class FakeDialog {
public:
    FakeDialog() {
        server.route("/dialog/oauth", [this](const RecordedRequest& r) {
            std::lock_guard<std::mutex> guard(lock);
            challenge = parameter(r.query, "code_challenge");
            const std::string target = parameter(r.query, "redirect_uri") + "?code=" + kCode +
                                       "&state=" + parameter(r.query, "state");
            const std::string action = ++requests == 1 ? "window.close();" : "location.href = '" + target + "';";
            ScriptedReply reply = scriptedReply(200, page(action));
            reply.contentType = "text/html; charset=utf-8";
            return reply;
        });
    }
    static std::string page(const std::string& action) {
        return "<!DOCTYPE html><html><head><title>Log in</title><style>"
               "body{margin:0;font-family:sans-serif;background:#eef1f7;color:#1c2b4a}"
               "header{background:#3b5bdb;color:#fff;font-size:28px;font-weight:bold;padding:18px 28px}"
               "main{margin:48px auto;width:420px;background:#fff;border-radius:10px;padding:28px;"
               "box-shadow:0 2px 8px rgba(0,0,0,.2);text-align:center}"
               "h1{font-size:22px}.go{display:inline-block;margin-top:18px;background:#3b5bdb;color:#fff;"
               "padding:10px 36px;border-radius:6px;font-weight:bold}"
               "</style></head><body><header>Loopback login</header><main><h1>Zibble Sky</h1>"
               "<p>would like to know your name and post what you discover.</p><div class=go>Continue</div>"
               "</main><script>setTimeout(function(){" +
               action + "}, 2500);</script></body></html>";
    }
    std::string lastChallenge() {
        std::lock_guard<std::mutex> guard(lock);
        return challenge;
    }
    LoopbackHttpServer server;
    std::mutex lock;
    std::string challenge;
    int requests = 0;
};

class SocialLoginDisplay : public DisplayTest<Places> {};

TEST_P(SocialLoginDisplay, TheSwitchLogsInThroughTheBrowserWindowAndAClosedPageIsAFailure) {
    const Case& f = GetParam();

    TempDir certificates;
    const TestCertificate certificate = TestCertificate::make(certificates.path(), "127.0.0.1");
    FakeDialog dialog;
    LoopbackHttpServer graph(certificate);
    std::mutex verified;
    bool verifierMatched = false;
    graph.route("/oauth/access_token", [&](const RecordedRequest& r) {
        const std::string verifier = parameter(r.body, "code_verifier");
        const bool ok = parameter(r.body, "code") == kCode && !verifier.empty() &&
                        LoginWatch::codeChallenge(verifier) == dialog.lastChallenge() &&
                        parameter(r.body, "client_id") == "4242";
        std::lock_guard<std::mutex> guard(verified);
        verifierMatched = verifierMatched || ok;
        return ok ? scriptedReply(200, std::string(R"({"access_token":")") + kToken + R"(","token_type":"bearer"})")
                  : scriptedReply(400, R"({"error":{"message":"bad verifier"}})");
    });
    graph.route("/me", scriptedReply(200, R"({"id":"100001","name":"Anna"})"));

    // the program's settings: our loopback services, a redirect address where nothing listens
    // (it must never be loaded)
    TempDir work;
    std::ostringstream settings;
    settings << "social_net_facebook_account_id 4242\n"
             << "social_net_facebook_dialog_url " << dialog.server.url("/dialog/oauth") << "\n"
             << "social_net_facebook_graph_url " << graph.url("/") << "\n"
             << "social_net_facebook_redirect_url http://127.0.0.1:" << LoopbackHttpServer::unusedPort()
             << "/games/zibble-sky/\n"
             << "options_language " << f.language << "\n";
    mirrorFolder((fs::path(sourceDir()) / "data").string(), work.file("data"), {{"config.txt", settings.str()}});
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    std::vector<std::string> options{"--test-frames", "0", "--test-after-splash", "--test-input-frames",
                                     "--test-trusted-certificates", certificate.certificateFile,
                                     "--test-browser-shot", program.file("browser.png")};
    ScriptSteps s(600);
    s.click(56, 712, 200);  // the options
    s.type("Anna").enter();  // the first player's name
    s.shot(options, program.file("options_before.png"));
    s.click(f.switchX, f.switchY, 120);  // the first login: its page closes itself
    s.shot(options, program.file("options_failed.png"));
    s.click(f.switchX, f.switchY, 160);  // the second: the page redirects
    s.shot(options, program.file("options_connected.png"));
    options[1] = std::to_string(s.frame() + 10);
    program.writeScript(s.text());
    options.push_back("--test-input");
    options.push_back(program.scriptFile());
    ASSERT_EQ(run(options, 90'000), 0) << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"); keep && *keep) {
        std::error_code error;
        for (const char* name : {"browser.png", "options_before.png", "options_failed.png", "options_connected.png"})
            fs::copy_file(program.file(name), fs::path(keep) / (std::string("social_") + f.name + "_" + name),
                          fs::copy_options::overwrite_existing, error);
    }

    EXPECT_EQ(dialog.requests, 2) << program.output();
    {
        std::lock_guard<std::mutex> guard(verified);
        EXPECT_TRUE(verifierMatched) << "the token endpoint saw the verifier of the dialog's challenge";
    }
    const std::string output = program.output();
    EXPECT_NE(output.find("the login window closed without a login"), std::string::npos) << output;
    EXPECT_NE(output.find("logged in"), std::string::npos) << output;
    EXPECT_EQ(output.find(kToken), std::string::npos) << "the token is never logged";
    EXPECT_EQ(output.find(kCode), std::string::npos) << "nor the code";

    Screenshot before, failed, connected, page;
    ASSERT_TRUE(before.load(program.file("options_before.png")));
    ASSERT_TRUE(failed.load(program.file("options_failed.png")));
    ASSERT_TRUE(connected.load(program.file("options_connected.png")));
    auto shows = [&](const Screenshot& shot, const ofColor& colour) {
        return countNear(shot, f.switchX - 40, f.switchY - 18, f.switchX + 40, f.switchY + 18, colour, 30) > 400;
    };
    EXPECT_TRUE(shows(before, kSwitchOff)) << "the switch starts off";
    EXPECT_TRUE(shows(failed, kSwitchOff)) << "a closed page is no login";
    EXPECT_TRUE(shows(connected, kSwitchOn)) << "logged in";
    ASSERT_TRUE(page.load(program.file("browser.png"))) << "the login page was saved";
    EXPECT_GT(countNear(page, 0, 0, page.width(), 60, {59, 91, 219}, 20), 2000) << "the page's blue header";

    // the token sits in its own file of the player's folder, not in the settings
    const std::string saves = work.file("temp");
    std::vector<std::string> holders;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(saves, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find(kToken) != std::string::npos) holders.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(holders, std::vector<std::string>{"social_token.dat"});
    // the user id was asked for with the token as a header, and kept
    bool idAsked = false;
    for (const RecordedRequest& r : graph.requests())
        idAsked = idAsked || (r.method == "GET" && r.path == "/me" && r.headers.count("Authorization") != 0 &&
                              r.headers.at("Authorization") == std::string("Bearer ") + kToken &&
                              r.target.find(kToken) == std::string::npos);
    EXPECT_TRUE(idAsked);
    EXPECT_NE(output.find("the player's user id arrived"), std::string::npos) << output;
}

// Pixels of the box that differ between the two pictures by more than a little.
int differingPixels(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!b.near(x, y, a.at(x, y), 24)) ++n;
    return n;
}

// A port on loopback whose connections the kernel accepts and nobody ever answers.
class SilentListener {
public:
    SilentListener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_fd, 16) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() {
        if (m_fd >= 0) ::close(m_fd);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

struct FailureCase {
    const char* name;
    bool silentServer;  // else nothing listens
    int waitFrames;     // after the switch; a hidden game draws at most 10 frames a second
    const char* logLine;
};

const FailureCase kFailures[] = {
    {"no_network", false, 160, "login failed: the page could not be loaded"},
    // the page's limit is 5 s: 200 frames cannot pass before it while the game is hidden
    {"silent_server", true, 200, "login failed: the page did not finish loading in 5 s"},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SocialLoginFailure : public ::testing::TestWithParam<FailureCase> {};

// The login page cannot load (nothing listens), or never finishes (a server that accepts and never
// answers): the window closes by itself, and the game comes back with its plain message box.
TEST_P(SocialLoginFailure, APageThatCannotLoadClosesTheWindowAndTheGameSaysSo) {
    const FailureCase& c = GetParam();
    const Case& f = kLandscapeForm;
    XvfbServer x(f.screenW, f.screenH);
    if (!x.running()) GTEST_SKIP() << x.error();
    TempDir work;
    SilentListener silent;
    ASSERT_TRUE(!c.silentServer || silent.port() > 0);
    std::ostringstream settings;
    const int port = c.silentServer ? silent.port() : LoopbackHttpServer::unusedPort();
    settings << "social_net_facebook_account_id 4242\n"
             << "social_net_facebook_dialog_url http://127.0.0.1:" << port << "/dialog/oauth\n"
             << "social_net_facebook_graph_url http://127.0.0.1:" << port << "/\n"
             << "social_net_facebook_redirect_url http://127.0.0.1:" << port << "/games/zibble-sky/\n"
             << "social_net_login_page_timeout 5\n"
             << "options_language " << f.language << "\n";
    mirrorFolder((fs::path(sourceDir()) / "data").string(), work.file("data"), {{"config.txt", settings.str()}});

    ProgramRun program;
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    std::vector<std::string> options{"--test-frames", "0", "--test-after-splash", "--test-input-frames"};
    ScriptSteps s(600);
    s.click(56, 712, 200);  // the options
    s.type("Anna").enter();
    s.shot(options, program.file("options_before.png"));
    s.click(f.switchX, f.switchY, c.waitFrames);  // the login: its page fails
    s.shot(options, program.file("login_failed.png"));
    s.click(f.screenW / 2, f.screenH / 2, 1);  // nothing under the box reacts yet
    s.shot(options, program.file("box_still_up.png"));
    options[1] = std::to_string(s.frame() + 10);
    program.writeScript(s.text());
    options.push_back("--test-input");
    options.push_back(program.scriptFile());
    ASSERT_EQ(program.run(x, options, 90'000), 0) << program.output();
    for (const char* name : {"options_before.png", "login_failed.png"})
        keepScreenshot(program.file(name), std::string("social_") + c.name + "_" + name);
    const std::string output = program.output();
    EXPECT_NE(output.find(c.logLine), std::string::npos) << output;
    EXPECT_NE(output.find("the login window closed without a login"), std::string::npos) << output;
    EXPECT_EQ(output.find("Navigate Error"), std::string::npos) << output;

    Screenshot before, failed, still;
    ASSERT_TRUE(before.load(program.file("options_before.png")));
    ASSERT_TRUE(failed.load(program.file("login_failed.png")));
    ASSERT_TRUE(still.load(program.file("box_still_up.png")));
    // the game draws again, with its message box over the options, and a click there keeps it
    const int cx = 1366 / 2, cy = 768 / 2;
    EXPECT_GT(differingPixels(before, failed, cx - 150, cy - 60, cx + 150, cy + 60), 20000)
        << "a message box in the middle of the game";
    EXPECT_LT(differingPixels(failed, still, cx - 150, cy - 60, cx + 150, cy + 60), 2000) << "the box stays up";
    const ofColor paper{226, 217, 194}, button{78, 147, 78};
    for (const Screenshot* shot : {&failed, &still}) {
        EXPECT_TRUE(shot->patchAround(683, 270, paper, 16)) << "the box's paper above its text";
        EXPECT_TRUE(shot->patchAround(620, 501, button, 16, 6)) << "its Close button";
    }
    EXPECT_FALSE(before.patchAround(683, 270, paper, 16)) << "no box before the login";
}

INSTANTIATE_TEST_SUITE_P(Pages, SocialLoginFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Forms, SocialLoginDisplay, ::testing::Values(kLandscapeForm, kPortraitForm),
                         FormName());

}  // namespace
