// Sharing a reaction in the real program under an Xvfb of the test's own, in both forms (the wide
// one in English, the portrait one in Russian), against a fake Graph API over TLS on loopback. A
// player logged in to Facebook (a stored token) makes the first reaction the first episode leads
// to (Fire and Earth), presses the result screen's share button, sees the share box with the
// reaction and its switches, and says yes: the fake Graph gets the post with the reaction's text,
// the element's picture and the game's link, with the token as a header only, and the game reports
// the post in a box.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "screens/main/PortraitGeometry.h"
#include "support/GameTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;
namespace fs = std::filesystem;

constexpr char kToken[] = "LOOPTOKEN-share";
// The frame colour of the box's middle (ui/frame9.png's inside) and the result screen's sky.
const ofColor kFrame{218, 210, 188};
const ofColor kSky{27, 42, 74};

std::string point(const ofPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}
ofPoint centre(const ofRectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2, 0}; }
std::string tap(int frame, const ofPoint& p) {
    return std::to_string(frame) + " press " + point(p) + " 0\n" + std::to_string(frame + 1) + " release " + point(p) +
           " 0\n";
}

ofPoint atlasCell(const std::string& description) {
    TiXmlDocument doc;
    doc.Parse(readSourceFile(description).c_str());
    const TiXmlElement* size = doc.RootElement() ? doc.RootElement()->FirstChildElement("Size") : nullptr;
    int w = 0, h = 0;
    if (size) {
        size->QueryIntAttribute("width", &w);
        size->QueryIntAttribute("height", &h);
    }
    return ofPoint(static_cast<float>(w), static_cast<float>(h), 0);
}

// The frame of a named element anywhere in a layout element, in that element's coordinates.
ofRectangle frameOf(const TiXmlElement* e, const std::string& name) {
    for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
        float x = 0, y = 0, w = 0, h = 0;
        c->QueryFloatAttribute("x", &x);
        c->QueryFloatAttribute("y", &y);
        if (c->Attribute("name") && name == c->Attribute("name")) {
            c->QueryFloatAttribute("width", &w);
            c->QueryFloatAttribute("height", &h);
            return {x, y, w, h};
        }
        const ofRectangle inner = frameOf(c, name);
        if (inner.width > 0) return {inner.x + x, inner.y + y, inner.width, inner.height};
    }
    return {0, 0, 0, 0};
}

struct Places {

};
using Case = FormCase<Places>;

constexpr Case kLandscapeForm = formCase(named(kLandscape, "landscape_en"), Places{});
constexpr Case kPortraitForm = formCase(named(kPortrait, "portrait_ru", "RU"), Places{});

int widthOf(const Case& f) { return f.aspect[0] == '1' && f.aspect[1] == '3' ? 1366 : 1024; }

// The taps from the start screen to the first reaction: the group opened, then Fire and Earth.
std::string toTheFirstReaction(const Case& f, const ofPoint& play) {
    if (widthOf(f) == 1024) {
        TiXmlDocument layout;
        layout.Parse(readSourceFile("data/aspect/1024x768/game/groups.xml").c_str());
        const ofRectangle field = frameOf(layout.RootElement(), "field");
        const ofPoint group = atlasCell("data/resolution/1024x768/groups/groups.xml");
        const ofPoint element = atlasCell("data/resolution/1024x768/elements/elements.xml");
        const int cell = portrait::scaledCell(group.x, portrait::fullGridScale(1).scale);
        const ofRectangle full = portrait::fullGridRects(1, cell, cell, field)[0];
        const int narrowCell = portrait::scaledCell(group.x, portrait::narrowGridScale(1).scale);
        const ofRectangle narrow = portrait::narrowGridRects(1, narrowCell, narrowCell, field, 0)[0];
        const auto left = portrait::columnLayout(4, true, static_cast<int>(element.x), static_cast<int>(element.y), field);
        // found elements in name order: Air, Earth, Fire, Water
        return tap(400, play) + tap(470, ofPoint(full.x + full.width / 2 - 4, full.y + full.height / 2, 0)) +
               tap(520, centre(narrow)) + tap(570, centre(left.entries[2])) + tap(610, centre(left.entries[1]));
    }
    TiXmlDocument layout;
    layout.Parse(readSourceFile("data/aspect/1366x768/game/groups_landscape.xml").c_str());
    const TiXmlElement* screen = layout.RootElement();
    const ofRectangle left = frameOf(screen, "left"), right = frameOf(screen, "right");
    const TiXmlElement* leftPane = nullptr;
    for (const TiXmlElement* e = screen->FirstChildElement(); e && !leftPane; e = e->NextSiblingElement())
        for (const TiXmlElement* c = e->FirstChildElement("PaneController"); c; c = c->NextSiblingElement("PaneController"))
            if (std::string(c->Attribute("name")) == "left") leftPane = c;
    const auto slot = [&](const ofRectangle& pane, int i) {
        const ofRectangle s = frameOf(leftPane, std::to_string(i));
        return ofRectangle(pane.x + s.x, pane.y + s.y, 64, 64);
    };
    return tap(400, play) + tap(470, centre(left)) + tap(530, centre(right)) + tap(590, centre(slot(left, 2))) +
           tap(630, centre(slot(right, 1)));
}

class ReactionShareDisplay : public DisplayTest<Places> {};

TEST_P(ReactionShareDisplay, AReactionGoesToTheFakeGraphThroughTheShareBox) {
    const Case& f = GetParam();

    TempDir certificates;
    const TestCertificate certificate = TestCertificate::make(certificates.path(), "127.0.0.1");
    LoopbackHttpServer graph(certificate);
    graph.route("/me/feed", scriptedReply(200, R"({"id":"1007_1"})"));
    graph.route("/me", scriptedReply(200, R"({"id":"1007","name":"Anna"})"));
    graph.fallback([](const RecordedRequest&) { return scriptedReply(200, R"({"id":"1"})"); });

    std::ostringstream settings;
    settings << "social_net_facebook_account_id 4242\n"
             << "social_net_facebook_graph_url " << graph.url("/") << "\n"
             << "social_net_FaceBookToken " << kToken << "\nsocial_net_FaceBookUser 1007\n"
             << "options_language " << f.language << "\n";
    const int width = widthOf(f);
    const ofPoint play(width / 2.0f, 384, 0);
    program.storeWindowed("1");
    const fs::path work = program.file("work");
    mirrorDataWithStartScreen(work.string(), f.aspect, static_cast<int>(play.x), static_cast<int>(play.y),
                              {{"config.txt", settings.str()}});
    program.setStartFolder(work.string());

    // the result screen's share button, the box's yes (reaction/reaction_result.xml,
    // message_box/message_box_share_reaction.xml)
    TiXmlDocument result, box;
    result.Parse(readSourceFile(std::string("data/aspect/") + f.aspect + "/reaction/reaction_result.xml").c_str());
    box.Parse(readSourceFile(std::string("data/aspect/") + f.aspect + "/message_box/message_box_share_reaction.xml").c_str());
    const ofRectangle share = frameOf(result.RootElement(), "share_container");
    ASSERT_GT(share.width, 0);
    ofRectangle dialog;
    box.RootElement()->QueryFloatAttribute("x", &dialog.x);
    box.RootElement()->QueryFloatAttribute("y", &dialog.y);
    box.RootElement()->QueryFloatAttribute("width", &dialog.width);
    box.RootElement()->QueryFloatAttribute("height", &dialog.height);
    const ofRectangle yes = frameOf(box.RootElement(), "left");
    const ofPoint yesAt(dialog.x + yes.x + 80, dialog.y + yes.y + 24, 0);

    std::string script = toTheFirstReaction(f, play);
    script += tap(880, ofPoint(share.x + 80, share.y + 24, 0));
    script += tap(980, yesAt);
    program.writeScript(script);
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames", "--test-frames", "1070",
                                        "--test-input", program.scriptFile(), "--test-trusted-certificates",
                                        certificate.certificateFile};
    for (const auto& [frame, name] : std::vector<std::pair<int, std::string>>{
             {870, "result.png"}, {970, "share_box.png"}, {1060, "shared.png"}}) {
        options.push_back("--test-screenshot");
        options.push_back(std::to_string(frame) + ":" + program.file(name));
    }
    ASSERT_EQ(run(options, 120'000), 0) << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"); keep && *keep) {
        std::error_code error;
        for (const char* name : {"result.png", "share_box.png", "shared.png"})
            fs::copy_file(program.file(name), fs::path(keep) / (std::string("share_") + f.name + "_" + name),
                          fs::copy_options::overwrite_existing, error);
    }

    // the post: the reaction's text, the element's picture, the game's link, the token as a header
    ASSERT_TRUE(graph.waitForRequests(1, std::chrono::seconds(5)));
    std::vector<RecordedRequest> posts;
    for (const RecordedRequest& r : graph.requests())
        if (r.method == "POST" && r.path == "/me/feed") posts.push_back(r);
    ASSERT_EQ(posts.size(), 1u) << program.output();
    const RecordedRequest& post = posts[0];
    EXPECT_NE(post.body.find("message="), std::string::npos) << post.body;
    EXPECT_NE(post.body.find("%2Felements%2F" + std::string(f.language[0] == 'E' ? "en" : "ru") + "%2F"),
              std::string::npos)
        << post.body;
    EXPECT_NE(post.body.find("link="), std::string::npos) << post.body;
    ASSERT_EQ(post.headers.count("Authorization"), 1u);
    EXPECT_EQ(post.headers.at("Authorization"), std::string("Bearer ") + kToken);
    EXPECT_EQ(post.target.find(kToken), std::string::npos);
    EXPECT_EQ(post.body.find(kToken), std::string::npos);
    EXPECT_EQ(program.output().find(kToken), std::string::npos) << "the token is never logged";

    Screenshot before, shown, after;
    ASSERT_TRUE(before.load(program.file("result.png")));
    ASSERT_TRUE(shown.load(program.file("share_box.png")));
    ASSERT_TRUE(after.load(program.file("shared.png")));
    // the share button on the result screen, over its sky
    EXPECT_LT(before.countNear(static_cast<int>(share.x), static_cast<int>(share.y), static_cast<int>(share.x + 160),
                               static_cast<int>(share.y + 48), kSky, 12),
              160 * 48 / 2)
        << "the share button";
    // the box's frame between its question and its switches
    const int x0 = static_cast<int>(dialog.x) + 30, x1 = static_cast<int>(dialog.x + dialog.width) - 30;
    const int y0 = static_cast<int>(dialog.y) + 240, y1 = static_cast<int>(dialog.y) + 252;
    EXPECT_GT(shown.countNear(x0, y0, x1, y1, kFrame, 24), (x1 - x0) * (y1 - y0) / 2) << "the share box";
    // after yes the share box is gone and the handler's report stands in the default box
    const int top0 = static_cast<int>(dialog.y) + 44, top1 = static_cast<int>(dialog.y) + 56;
    EXPECT_LT(after.countNear(x0, top0, x1, top1, kFrame, 24), (x1 - x0) * (top1 - top0) / 10) << "gone after yes";
    const int report0 = (width - 520) / 2 + 30, report1 = (width + 520) / 2 - 30;
    EXPECT_GT(after.countNear(report0, 420, report1, 440, kFrame, 24), (report1 - report0) * 20 / 2)
        << "the post's report";
}

INSTANTIATE_TEST_SUITE_P(Forms, ReactionShareDisplay, ::testing::Values(kLandscapeForm, kPortraitForm),
                         FormName());

}  // namespace
