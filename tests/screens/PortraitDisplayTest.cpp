// The portrait groups screen in the real program, under an Xvfb of the test's own on a 1280x1024
// screen (the 4:3 aspect): the shipped main game's group list, its first group opened, and one
// element dragged onto another, which makes the reaction.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "screens/main/PortraitGeometry.h"
#include "support/GameTestSupport.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

using zs::test::Screenshot;

// The size the description file gives every picture of an atlas.
ofPoint atlasCell(const std::string& description) {
    TiXmlDocument doc;
    doc.Parse(zs::test::readSourceFile(description).c_str());
    const TiXmlElement* size = doc.RootElement() ? doc.RootElement()->FirstChildElement("Size") : nullptr;
    int w = 0, h = 0;
    if (size) {
        size->QueryIntAttribute("width", &w);
        size->QueryIntAttribute("height", &h);
    }
    return ofPoint(static_cast<float>(w), static_cast<float>(h), 0);
}

// An element icon's size: the largest frame picture the element description's layout names, as the
// element picture manager takes it.
ofPoint iconSize(const std::string& folder) {
    TiXmlDocument doc;
    doc.Parse(zs::test::readSourceFile(folder + "/elements/elements.xml").c_str());
    ofPoint size;
    const TiXmlElement* layout = doc.FirstChildElement("Layout");
    for (const TiXmlElement* e = layout ? layout->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        if (!e->Attribute("image")) continue;
        Screenshot frame;
        if (!frame.load(std::string(zs::test::sourceDir()) + "/" + folder + "/" + e->Attribute("image"))) continue;
        size.x = std::max(size.x, static_cast<float>(frame.width()));
        size.y = std::max(size.y, static_cast<float>(frame.height()));
    }
    return size;
}

// The frame the layout gives one of its widgets.
ofRectangle layoutRect(const std::string& file, const std::string& name) {
    TiXmlDocument doc;
    doc.Parse(zs::test::readSourceFile(file).c_str());
    for (const TiXmlElement* e = doc.RootElement() ? doc.RootElement()->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        if (!e->Attribute("name") || name != e->Attribute("name")) continue;
        float x = 0, y = 0, w = 0, h = 0;
        e->QueryFloatAttribute("x", &x);
        e->QueryFloatAttribute("y", &y);
        e->QueryFloatAttribute("width", &w);
        e->QueryFloatAttribute("height", &h);
        return ofRectangle(x, y, w, h);
    }
    return {};
}

std::string point(const ofPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

}  // namespace

TEST(PortraitDisplay, GroupsScreenOfTheShippedMainGameAndADragThatReacts) {
    zs::test::XvfbServer x(1280, 1024);
    if (!x.running()) GTEST_SKIP() << x.error();

    // Where the screen puts things: the field of its layout and the shipped picture sizes.
    const ofRectangle field = layoutRect("data/aspect/1024x768/game/groups.xml", "field");
    ASSERT_GT(field.width, 0);
    const ofPoint group = atlasCell("data/resolution/1024x768/groups/groups.xml");
    const ofPoint element = iconSize("data/resolution/1024x768");
    ASSERT_GT(element.x, 0);
    // A new game: one group, "Elements", with the four start elements Air, Earth, Fire, Water.
    const int cell = portrait::scaledCell(group.x, portrait::fullGridScale(1).scale);
    const ofRectangle picture = portrait::fullGridRects(1, cell, cell, field)[0];
    const ofPoint groupCentre(picture.x + picture.width / 2 - 4, picture.y + picture.height / 2, 0);  // left half
    const auto column = portrait::columnLayout(4, true, static_cast<int>(element.x), static_cast<int>(element.y), field);
    const auto centreOf = [](const ofRectangle& r) { return ofPoint(r.x + r.width / 2, r.y + r.height / 2, 0); };
    const ofPoint fire = centreOf(column.entries[2]), water = centreOf(column.entries[3]);

    zs::test::ProgramRun program;
    program.storeWindowed("1");
    // A new player: the program starts in a folder of the run's own, so its save folder ("temp",
    // beside data/) starts empty. Its data is the shipped data, except that the portrait index opens
    // on a start screen whose one button plays the game to play: the way in through the menus is
    // theirs to test.
    const fs::path work = program.file("work");
    const ofPoint playCentre(512, 384, 0);
    zs::test::mirrorDataWithStartScreen(work.string(), "1024x768", static_cast<int>(playCentre.x), static_cast<int>(playCentre.y));
    program.setStartFolder(work.string());
    // The script and the screenshots count frames drawn from the end of the splash.
    std::string script = "400 press " + point(playCentre) + " 0\n401 release " + point(playCentre) + " 0\n";
    script += "470 press " + point(groupCentre) + " 0\n471 release " + point(groupCentre) + " 0\n";
    script += "530 press " + point(water) + " 0\n";
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        script += std::to_string(530 + i) + " drag " +
                  point(ofPoint(water.x + (fire.x - water.x) * t, water.y + (fire.y - water.y) * t, 0)) + "\n";
    }
    script += "540 release " + point(fire) + " 0\n";
    program.writeScript(script);
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "600", "--test-input", program.scriptFile(), "--test-screenshot",
                              "460:" + program.file("groups.png"), "--test-screenshot",
                              "520:" + program.file("column.png")}),
              0)
        << program.output();
    EXPECT_EQ(program.report()["width"], 1024);
    // ZS_KEEP_SCREENSHOTS names a folder to keep the screenshots in, for a look at them.
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS")) {
        for (const char* name : {"groups.png", "column.png"})
            fs::copy_file(program.file(name), fs::path(keep) / ("portrait_" + std::string(name)),
                          fs::copy_options::overwrite_existing);
    }

    Screenshot groups;
    ASSERT_TRUE(groups.load(program.file("groups.png")));
    // The night sky of the background at the top, the group picture in the middle.
    EXPECT_TRUE(groups.near(5, 5, {14, 22, 52}, 20)) << "the groups background";
    EXPECT_FALSE(groups.near(static_cast<int>(groupCentre.x), static_cast<int>(groupCentre.y), groups.at(5, 200), 30))
        << "the picture of the group";

    Screenshot open;
    ASSERT_TRUE(open.load(program.file("column.png")));
    EXPECT_FALSE(open.near(static_cast<int>(water.x), static_cast<int>(water.y), open.at(5, 200), 30))
        << "an element of the open column";
    // The column's group picture is whole at the screen's left edge: its dark border is on the screen.
    const int headerMiddle = static_cast<int>(column.header.y + column.header.height / 2);
    EXPECT_TRUE(open.near(2, headerMiddle, {185, 74, 74}, 30)) << "the left border of the column's group picture";

    // The drop made the reaction: the game's save now holds the result.
    EXPECT_NE(zs::test::fileContaining((work / "temp").string(), "\"Steam\""), "") << program.output();
}
