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

#include "BankPlateCheck.h"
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

// The search list's cards of a new game, one under another by their letters: Air, Earth, Fire, Water.
constexpr int kFoundCardX = 164;
constexpr int kFoundCardY[] = {190, 326, 462, 598};
const ofColor kCardCream{252, 246, 230};

int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += shot.near(x, y, color, tolerance) ? 1 : 0;
    return n;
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
    EXPECT_TRUE(groups.patchNear(0, 0, 12, 12, {14, 22, 52}, 20)) << "the groups background";
    EXPECT_FALSE(groups.patchAround(static_cast<int>(groupCentre.x), static_cast<int>(groupCentre.y), groups.at(5, 200), 30))
        << "the picture of the group";
    // The toolbar's Bank: the new player's mana and its bolt on the plate, inside its rim.
    const ofRectangle plate = zs::test::bankPlateRect("data/aspect/1024x768/game/groups.xml");
    ASSERT_GT(plate.width, 0);
    for (const std::string& fault : zs::test::bankPlateFaults(groups, plate)) ADD_FAILURE() << fault;

    Screenshot open;
    ASSERT_TRUE(open.load(program.file("column.png")));
    EXPECT_FALSE(open.patchAround(static_cast<int>(water.x), static_cast<int>(water.y), open.at(5, 200), 30, 4))
        << "an element of the open column";
    // The column's group picture is whole: its dark left border is on the screen, left of the
    // header's middle (the picture is centred in the header, at most a little larger than its pixels).
    const int headerMiddle = static_cast<int>(column.header.y + column.header.height / 2);
    bool border = false;
    for (int px = std::max(0, static_cast<int>(column.header.x)); px < column.header.x + column.header.width / 2; ++px)
        border = border || open.near(px, headerMiddle, {185, 74, 74}, 30);
    EXPECT_TRUE(border) << "the left border of the column's group picture";

    // The drop made the reaction: the game's save now holds the result.
    EXPECT_NE(zs::test::fileContaining((work / "temp").string(), "\"Steam\""), "") << program.output();
}

// The toolbar's Search opens the list of the elements found so far; a tap on one goes back to the
// groups screen with its group open.
TEST(PortraitDisplay, TheToolbarsSearchListsTheFoundElementsAndAPickedOneOpensItsGroup) {
    zs::test::XvfbServer x(1280, 1024);
    if (!x.running()) GTEST_SKIP() << x.error();

    zs::test::ProgramRun program;
    program.storeWindowed("1");
    const fs::path work = program.file("work");
    const ofPoint playCentre(512, 384, 0);
    zs::test::mirrorDataWithStartScreen(work.string(), "1024x768", static_cast<int>(playCentre.x), static_cast<int>(playCentre.y));
    program.setStartFolder(work.string());
    const ofPoint searchButton(308, 726, 0), fire(kFoundCardX, kFoundCardY[2], 0);
    std::string script = "400 press " + point(playCentre) + " 0\n401 release " + point(playCentre) + " 0\n";
    script += "470 press " + point(searchButton) + " 0\n471 release " + point(searchButton) + " 0\n";
    script += "600 press " + point(fire) + " 0\n601 release " + point(fire) + " 0\n";
    program.writeScript(script);
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "760", "--test-input",
                              program.scriptFile(), "--test-screenshot", "460:" + program.file("groups.png"),
                              "--test-screenshot", "590:" + program.file("search.png"), "--test-screenshot",
                              "740:" + program.file("picked.png")}),
              0)
        << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS")) {
        for (const char* name : {"groups.png", "search.png", "picked.png"})
            fs::copy_file(program.file(name), fs::path(keep) / ("portrait_search_" + std::string(name)),
                          fs::copy_options::overwrite_existing);
    }
    Screenshot groups, list, picked;
    ASSERT_TRUE(groups.load(program.file("groups.png")));
    ASSERT_TRUE(list.load(program.file("search.png")));
    ASSERT_TRUE(picked.load(program.file("picked.png")));
    const ofColor green{70, 150, 70};
    EXPECT_GT(countNear(groups, 238, 710, 378, 742, green, 50), 2000) << "the toolbar's Search";
    EXPECT_GT(countNear(list, 440, 36, 590, 74, {255, 244, 216}, 40), 300) << "the search's title";
    for (const int y : kFoundCardY)
        EXPECT_GT(countNear(list, kFoundCardX - 30, y - 30, kFoundCardX + 30, y + 40, kCardCream, 25), 1000)
            << "a found element's card at " << y;
    // Back on the groups screen, the picked element's group open in a column.
    EXPECT_GT(countNear(picked, 238, 710, 378, 742, green, 50), 2000) << "the groups screen again";
    EXPECT_GT(countNear(picked, 60, 60, 964, 680, kCardCream, 25), 5000) << "the picked element's group open";
}
