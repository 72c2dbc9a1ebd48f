// The landscape groups screen in the real program, under an Xvfb of the test's own on a
// 1920x1080 screen (the 16:9 aspect): the shipped main game's group in both panes, and one
// element dragged from the left pane onto one of the right, which makes the reaction.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BankPlateCheck.h"
#include "support/GameTestSupport.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

using zs::test::Screenshot;

const char* const kAspect = "1366x768";

// The frame of a named element anywhere in a layout file, in the coordinates of its parent.
ofRectangle frameOf(const TiXmlElement* e, const std::string& name) {
    for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
        if (c->Attribute("name") && name == c->Attribute("name")) {
            float x = 0, y = 0, w = 0, h = 0;
            c->QueryFloatAttribute("x", &x);
            c->QueryFloatAttribute("y", &y);
            c->QueryFloatAttribute("width", &w);
            c->QueryFloatAttribute("height", &h);
            return {x, y, w, h};
        }
        const ofRectangle inner = frameOf(c, name);
        if (inner.width > 0 || inner.x != 0 || inner.y != 0) {
            float x = 0, y = 0;
            c->QueryFloatAttribute("x", &x);
            c->QueryFloatAttribute("y", &y);
            return {inner.x + x, inner.y + y, inner.width, inner.height};
        }
    }
    return {0, 0, 0, 0};
}

std::string point(const ofPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

ofPoint centre(const ofRectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2, 0}; }

}  // namespace

TEST(LandscapeDisplay, BothPanesOpenTheShippedGroupAndADragAcrossThemReacts) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();

    // Where the layout puts the panes and the slots; a new game has one group, "Elements", with
    // Air, Earth, Fire and Water (found ones in name order: slots 0 to 3).
    TiXmlDocument layout;
    layout.Parse(zs::test::readSourceFile(std::string("data/aspect/") + kAspect + "/game/groups_landscape.xml").c_str());
    const TiXmlElement* screen = layout.RootElement();
    const ofRectangle left = frameOf(screen, "left"), right = frameOf(screen, "right");
    ASSERT_GT(left.width, 0);
    // One group: one 64-unit picture centred in the pane (the group atlas's cell).
    const ofPoint leftGroup = centre(left), rightGroup = centre(right);
    const TiXmlElement* leftPane = nullptr;
    for (const TiXmlElement* e = screen->FirstChildElement(); e && !leftPane; e = e->NextSiblingElement())
        for (const TiXmlElement* c = e->FirstChildElement("PaneController"); c; c = c->NextSiblingElement("PaneController"))
            if (std::string(c->Attribute("name")) == "left") leftPane = c;
    ASSERT_NE(leftPane, nullptr);
    const ofRectangle slots = frameOf(leftPane, "elements_placeholder");
    // A point on an icon's card at the slot's origin, beside its picture and outside the ring an
    // empty slot draws: the card's left margin, low down.
    const auto slot = [&](const ofRectangle& pane, int i) {
        const ofRectangle s = frameOf(leftPane, std::to_string(i));
        return ofPoint(pane.x + s.x + 4, pane.y + s.y + 70, 0);
    };
    ASSERT_GT(slots.width, 0);
    const ofPoint water = slot(left, 3), fire = slot(right, 2);

    zs::test::ProgramRun program;
    program.storeWindowed("1");
    const fs::path work = program.file("work");
    fs::create_directories(work);
    const ofPoint play(683, 384, 0);
    zs::test::mirrorDataWithStartScreen(work.string(), kAspect, static_cast<int>(play.x), static_cast<int>(play.y));
    program.setStartFolder(work.string());
    std::string script = "400 press " + point(play) + " 0\n401 release " + point(play) + " 0\n";
    script += "470 press " + point(leftGroup) + " 0\n471 release " + point(leftGroup) + " 0\n";
    script += "480 press " + point(rightGroup) + " 0\n481 release " + point(rightGroup) + " 0\n";
    script += "540 press " + point(water) + " 0\n";
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        script += std::to_string(540 + i) + " drag " +
                  point(ofPoint(water.x + (fire.x - water.x) * t, water.y + (fire.y - water.y) * t, 0)) + "\n";
    }
    script += "552 release " + point(fire) + " 0\n";
    program.writeScript(script);
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "620", "--test-input", program.scriptFile(), "--test-screenshot",
                              "460:" + program.file("groups.png"), "--test-screenshot",
                              "530:" + program.file("open.png")}),
              0)
        << program.output();
    EXPECT_EQ(program.report()["width"], 1366);
    // ZS_KEEP_SCREENSHOTS names a folder to keep the screenshots in, for a look at them.
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS")) {
        for (const char* name : {"groups.png", "open.png"})
            fs::copy_file(program.file(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
    }

    Screenshot groups;
    ASSERT_TRUE(groups.load(program.file("groups.png")));
    // The night sky at the top, the group picture in each pane standing out of the pane.
    EXPECT_TRUE(groups.patchNear(0, 0, 12, 12, {14, 22, 52}, 20)) << "the groups background";
    const ofPoint besideLeft(left.x + 20, left.y + left.height / 2, 0);
    EXPECT_FALSE(groups.patchAround(static_cast<int>(leftGroup.x), static_cast<int>(leftGroup.y),
                                    groups.at(static_cast<int>(besideLeft.x), static_cast<int>(besideLeft.y)), 30))
        << "the group picture of the left pane";
    // The toolbar's Bank: the new player's mana and its bolt on the plate, inside its rim.
    const ofRectangle plate = zs::test::bankPlateRect(std::string("data/aspect/") + kAspect + "/game/groups_landscape.xml");
    ASSERT_GT(plate.width, 0);
    for (const std::string& fault : zs::test::bankPlateFaults(groups, plate)) ADD_FAILURE() << fault;

    Screenshot open;
    ASSERT_TRUE(open.load(program.file("open.png")));
    const ofColor emptySlot = open.at(static_cast<int>(slot(left, 10).x), static_cast<int>(slot(left, 10).y));
    EXPECT_FALSE(open.patchAround(static_cast<int>(water.x), static_cast<int>(water.y), emptySlot, 30, 4))
        << "Water in the left pane";
    EXPECT_FALSE(open.patchAround(static_cast<int>(fire.x), static_cast<int>(fire.y), emptySlot, 30, 4))
        << "Fire in the right pane";
    // An element not found yet: the question dot of its mark in the middle of its slot, not at a corner.
    const ofRectangle unfound = frameOf(leftPane, "10");
    const ofPoint middle(left.x + unfound.x + unfound.width / 2, left.y + unfound.y + unfound.height / 2, 0);
    // (the dot is a few pixels across: a patch of 3 x 3)
    EXPECT_FALSE(open.patchAround(static_cast<int>(middle.x), static_cast<int>(middle.y), emptySlot, 60, 1))
        << "the dot of an empty slot's mark";

    // The drop made the reaction: the game's save now holds the result.
    EXPECT_NE(zs::test::fileContaining((work / "temp").string(), "\"Steam\""), "") << program.output();
}

TEST(LandscapeDisplay, SearchButtonShowsTheOpenedElementsByLetter) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    TiXmlDocument layout;
    layout.Parse(zs::test::readSourceFile(std::string("data/aspect/") + kAspect + "/game/groups_landscape.xml").c_str());
    const ofRectangle left = frameOf(layout.RootElement(), "left");
    const ofRectangle list = frameOf(layout.RootElement(), "search");  // the left pane's, in the screen
    ASSERT_GT(list.width, 0);
    // Each pane's own Search button, the left one first; a shot after each press.
    const struct {
        const char* pane;
        const char* button;
        int pressFrame;
        const char* shot;
    } presses[] = {{"left", "search_button_left", 470, "search.png"}, {"right", "search_button_right", 540, "search_right.png"}};

    zs::test::ProgramRun program;
    program.storeWindowed("1");
    const fs::path work = program.file("work");
    fs::create_directories(work);
    const ofPoint play(683, 384, 0);
    zs::test::mirrorDataWithStartScreen(work.string(), kAspect, static_cast<int>(play.x), static_cast<int>(play.y));
    program.setStartFolder(work.string());
    std::string script = "400 press " + point(play) + " 0\n401 release " + point(play) + " 0\n";
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames", "--test-frames", "610", "--test-input", program.scriptFile()};
    for (const auto& p : presses) {
        const ofRectangle button = frameOf(layout.RootElement(), p.button);
        ASSERT_GT(button.x, 0) << p.button;
        const ofPoint search(button.x + 80, button.y + 24, 0);  // the middle of the 160 x 48 button
        script += std::to_string(p.pressFrame) + " press " + point(search) + " 0\n" + std::to_string(p.pressFrame + 1) +
                  " release " + point(search) + " 0\n";
        options.push_back("--test-screenshot");
        options.push_back(std::to_string(p.pressFrame + 60) + ":" + program.file(p.shot));
    }
    program.writeScript(script);
    ASSERT_EQ(program.run(x, options), 0) << program.output();

    for (const auto& p : presses) {
        SCOPED_TRACE(p.pane);
        if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"))
            fs::copy_file(program.file(p.shot), fs::path(keep) / p.shot, fs::copy_options::overwrite_existing);
        Screenshot shot;
        ASSERT_TRUE(shot.load(program.file(p.shot)));
        const ofRectangle pane = frameOf(layout.RootElement(), p.pane);
        // The first letter's first icon (Air) under its header, against the pane's own colour.
        const int x0 = static_cast<int>(pane.x + list.x - left.x + 32), y0 = static_cast<int>(list.y + 32 + 32);
        const ofColor background = shot.at(static_cast<int>(pane.x + pane.width - 10), static_cast<int>(pane.y + pane.height - 10));
        EXPECT_FALSE(shot.patchAround(x0, y0, background, 30, 4)) << "an icon of the " << p.pane << " pane's search list";
    }
}
