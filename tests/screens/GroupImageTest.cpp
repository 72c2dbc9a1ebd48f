#include "screens/main/GroupImage.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "IconTestSupport.h"
#include "GameFlow/GameFlow.h"
#include "kit/ofGraphics.h"
#include "LogCapture.h"
#include "render/CharacterMap.h"
#include "render/ScalingImage.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/PortraitGeometry.h"
#include "ui/LayoutManager.h"

using namespace zs::test;

namespace {

class GroupImageTest : public IconFixture {
protected:
    // Groups of 80 x 60 pixels on one atlas, read through the manager at a scale factor.
    void loadGroups(const std::string& layers, float scaleFactor = 1.0f) {
        ScreenScaler::instance().setScaleFactor(scaleFactor);
        put("groups/atlas.png", 160, 120);
        put("groups/other.png", 80, 60);
        describe("groups/groups.xml",
                 "<Background><Size width=\"80\" height=\"60\"/>" + layers + "</Background>");
        groups = std::make_unique<GroupImagesManager>();
        groups->load("groups/groups.xml");
        host.groups = groups.get();
    }
    std::unique_ptr<GroupImagesManager> groups;
};

const char* kLayers =
    "<Layer name=\"Animals\" x=\"1\" y=\"0\" path=\"atlas.png\" bgcolor=\"ff80c040\"/>"
    "<Layer name=\"Plants\" x=\"0\" y=\"1\" path=\"atlas.png\" bgcolor=\"green\"/>"
    "<Layer name=\"Animals\" x=\"0\" y=\"0\" path=\"other.png\" bgcolor=\"ff0000ff\"/>"
    "<Layer name=\"Metals\" x=\"1\" y=\"1\" path=\"atlas.png\"/>";

TEST_F(GroupImageTest, TheFirstLayerOfANameWinsAndOnlyHexadecimalColoursCount) {
    loadGroups(kLayers, 2.0f);
    EXPECT_TRUE(groups->isLoaded());
    struct Case {
        const char* group;
        ofRectangle rect;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"Animals", ofRectangle(40, 0, 40, 30), 0xff80c040u},  // pixels halved into design units
        {"Plants", ofRectangle(0, 30, 40, 30), 0xffffffffu},
        {"Metals", ofRectangle(40, 30, 40, 30), 0xffffffffu},
        {"Nobody", ofRectangle(0, 0, 0, 0), 0xffffffffu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(groups->getGroupImage(c.group).rect, c.rect) << c.group;
        EXPECT_EQ(groups->getGroupColor(c.group), c.colour) << c.group;
    }
    EXPECT_EQ(groups->getGroupImage("Animals").image, groups->getGroupImage("Plants").image);  // one atlas
    EXPECT_TRUE(groups->getGroupImage("Nobody").empty());
    EXPECT_EQ(groups->groupPictureSize, ofPoint(40, 30, 0));
    EXPECT_EQ(images->useCount("groups/atlas.png"), 1u);
    host.groups = nullptr;
    groups.reset();  // the references go back
    EXPECT_EQ(images->useCount("groups/atlas.png"), 0u);
}

TEST_F(GroupImageTest, AMissingDescriptionLeavesNoPicturesAndIsNotReadAgain) {
    LogCapture log;
    GroupImagesManager missing;
    missing.load("groups/groups.xml");
    EXPECT_TRUE(missing.isLoaded());
    EXPECT_TRUE(missing.getGroupImage("Animals").empty());
    EXPECT_EQ(missing.getGroupColor("Animals"), 0xffffffffu);
    EXPECT_EQ(missing.groupPictureSize, ofPoint(0, 0, 0));
    EXPECT_TRUE(log.contains("groups/groups.xml"));
    // a button of no size divides nowhere
    GroupImage button("Animals", "", &missing);
    button.setShowHalo(true);
    button.setHost(&host);
    button.loadResources(false);
    button.draw();
    EXPECT_EQ(button.getBounds(), ofRectangle(0, 0, 0, 0));
}

TEST_F(GroupImageTest, AButtonIsAsLargeAsTheGroupPicturesAndShowsItsGroup) {
    loadGroups(kLayers);
    GroupImage button("Animals", "", groups.get());
    EXPECT_EQ(button.getName(), "Animals");
    EXPECT_EQ(button.getBounds(), ofRectangle(0, 0, 80, 60));
    EXPECT_FALSE(button.isHoverable());
    EXPECT_EQ(button.getOptions() & KButton::kPressEffectsOption, 0u);
    GroupImage named("Animals", "first", groups.get());
    EXPECT_EQ(named.getName(), "first");
    button.loadResources(false);
    EXPECT_EQ(button.getSubImage().image, groups->getGroupImage("Animals").image);
    EXPECT_EQ(button.getTexRect(), ofRectangle(80, 0, 80, 60));
    EXPECT_EQ(button.getSoundName(), "");
    button.releaseResources();
}

TEST_F(GroupImageTest, XmlAttributesAreReadAfterTheWidgetsOwn) {
    loadGroups(kLayers);
    auto top = load("<W><GroupImage name=\"g\" group=\"Plants\" show_badge=\"0\" show_halo=\"1\" show_text=\"1\"/></W>");
    auto* button = dynamic_cast<GroupImage*>(top->findChild("g", false));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getGroup(), "Plants");
    EXPECT_FALSE(button->showsBadge());
    EXPECT_TRUE(button->showsHalo());
    EXPECT_TRUE(button->showsText());
}

TEST(GroupImageBadge, BadgePictureByNewCount) {
    struct Case {
        std::uint32_t count;
        const char* badge;
    };
    const Case cases[] = {{0, ""}, {1, "interface/new1.png"}, {2, "interface/new2.png"}, {3, "interface/new3.png"},
                          {7, "interface/new3.png"}};
    for (const Case& c : cases) EXPECT_EQ(GroupImage::badgeFor(c.count), c.badge) << c.count;
}

TEST_F(GroupImageTest, TheBadgeFollowsTheCurrentGameAndSitsInTheTopRightCorner) {
    loadGroups(kLayers);
    for (const char* name : {"interface/new1.png", "interface/new2.png", "interface/new3.png"}) put(name, 20, 20);
    writeEpisode(device, "m1", "<Element group=\"Animals\">Bee</Element>", "", "<GameType>main</GameType>");
    device.dataFiles["data/zibble_sky.xml"] =
        "<Game><Package name=\"m1\" file=\"ep/m1/episode.xml\" unlocked=\"1\" main=\"1\"/></Game>";
    GameFlow flow;
    host.flow = &flow;
    flow.loadGames();
    flow.setCurrentGameName("m1");
    Game* game = flow.getCurrentGame();
    ASSERT_NE(game, nullptr);

    auto top = load("<W><GroupImage name=\"g\" group=\"Animals\" width=\"80\" height=\"60\"/></W>");
    auto* button = dynamic_cast<GroupImage*>(top->findChild("g", false));
    ASSERT_NE(button, nullptr);
    top->willAppear();
    top->update(16);
    EXPECT_EQ(button->getMarkName(), "");
    for (int i = 0; i < 7; ++i) game->addNewInGroup("Animals");
    top->update(16);
    EXPECT_EQ(button->getMarkName(), "interface/new3.png");
    EXPECT_EQ(images->useCount("interface/new3.png"), 1u);
    button->arrangeChildren();
    EXPECT_EQ(button->getMark().getRect(), ofRectangle(60, 0, 20, 20));

    // drawn at twice its layout size, the badge is twice as large and still in the corner
    button->setSize(ofRectangle(0, 0, 160, 120));
    button->arrangeChildren();
    EXPECT_EQ(button->getMark().getRect(), ofRectangle(120, 0, 40, 40));

    game->clearNewCounts();
    top->update(16);
    EXPECT_EQ(button->getMarkName(), "");
    EXPECT_EQ(images->useCount("interface/new3.png"), 0u);

    // built in code there is no layout size: the badge keeps its own
    GroupImage coded("Animals", "", groups.get());
    coded.setHost(&host);
    for (int i = 0; i < 1; ++i) game->addNewInGroup("Animals");
    coded.update(16);
    coded.arrangeChildren();
    EXPECT_EQ(coded.getMark().getRect(), ofRectangle(60, 0, 20, 20));
}

TEST(GroupImageHalo, AlphaGrowsFromFourFifthsToFullSize) {
    struct Case {
        float scale;
        std::uint32_t colour;
        int alpha;
    };
    const Case cases[] = {
        {0.8f, 0xffffffffu, 0}, {0.9f, 0xffffffffu, 127}, {1.0f, 0xffffffffu, 255},
        {1.5f, 0xffffffffu, 255}, {0.5f, 0xffffffffu, 0}, {1.0f, 0x80ffffffu, 128},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupImage::haloAlpha(c.scale, c.colour), c.alpha) << c.scale;
}

TEST_F(GroupImageTest, TheHaloIsLoadedOnlyInPortraitLayoutsAndDrawnInTheGroupsColour) {
    loadGroups(kLayers);
    put(GroupImage::kHaloImage, 100, 80);
    LayoutManager layouts;
    host.layouts = &layouts;
    layouts.landscape = true;
    GroupImage wide("Animals", "", groups.get());
    wide.setShowHalo(true);
    wide.setHost(&host);
    wide.loadResources(false);
    EXPECT_EQ(wide.getHaloImage(), nullptr);

    layouts.landscape = false;
    GroupImage tall("Animals", "", groups.get());
    tall.setShowHalo(true);
    tall.setHost(&host);
    tall.loadResources(false);
    ASSERT_NE(tall.getHaloImage(), nullptr);
    EXPECT_EQ(tall.getHaloColor(), 0xff80c040u);
    tall.setSize(ofRectangle(0, 0, 72, 54));  // 0.9 of the full size
    graphics.clearCalls();
    ofEnableAlphaBlending();  // as the screen draws
    tall.draw();
    // The halo is blended, and what is drawn after it is blended still.
    EXPECT_EQ(ofGetStyle().blendMode, OF_BLENDMODE_ALPHA);
    ofDisableAlphaBlending();
    const auto draws = textureDraws();
    ASSERT_EQ(draws.size(), 2u);  // the picture, then the halo over it
    EXPECT_EQ(draws[1].blend, OF_BLENDMODE_ALPHA);
    EXPECT_EQ(draws[1].color, ofColor(0x80, 0xc0, 0x40, 127));
    EXPECT_NEAR(draws[1].points[2].x - draws[1].points[0].x, 90, 0.01);
    EXPECT_NEAR(draws[1].points[0].x, (72 - 90) / 2.0, 0.01);
    tall.releaseResources();
    EXPECT_EQ(images->useCount(GroupImage::kHaloImage), 0u);
    host.layouts = nullptr;
}

TEST(GroupImageText, RectangleFollowsTheButtonSize) {
    EXPECT_EQ(GroupImage::textRectFor(80, 60), ofRectangle(3, 37, 76, 11.5f));
    EXPECT_EQ(GroupImage::textRectFor(0, 0), ofRectangle(1, -3, 0, 0));
}

TEST_F(GroupImageTest, TheNameFitsWithTheSmallerFont) {
    loadGroups(kLayers);
    font("medium", 24, 30);
    ScalingFont* small = font("small", 8, 10);
    GroupImage button("Animals", "", groups.get());
    button.setShowText(true);
    button.setHost(&host);
    button.willAppear();
    EXPECT_EQ(button.getText(), "Animals");
    EXPECT_EQ(button.fitLevel(), 1);  // 30 is taller than the 11.5 of the rectangle
    (void)small;
    font("group", 8, 10);
    GroupImage alone("Animals", "", groups.get());
    alone.setShowText(true);
    alone.setHost(&host);
    alone.willAppear();
    EXPECT_EQ(alone.fitLevel(), 0);
}

// The group names both shipped languages give, in file order.
std::vector<std::string> shippedGroupNames() {
    std::vector<std::string> names;
    for (const char* language : {"EN", "RU"}) {
        TiXmlDocument doc;
        const std::string path = sourceDir() + "/data/localization/" + language + "/group_names.xml";
        if (!doc.LoadFile(path.c_str())) ADD_FAILURE() << path;
        for (const TiXmlElement* e = doc.RootElement() ? doc.RootElement()->FirstChildElement("String") : nullptr; e;
             e = e->NextSiblingElement("String"))
            if (e->GetText()) names.push_back(e->GetText());
    }
    return names;
}

// The shipped group names, with a character map of their letters made current for the fonts.
std::vector<std::string> shippedGroupNamesMapped() {
    const std::vector<std::string> names = shippedGroupNames();
    std::string characters;
    for (const std::string& name : names) characters += name;
    CharacterMap::setCurrent(std::make_shared<CharacterMap>(characters));
    return names;
}

// A group picture of the side showing its name, laid out as on screen.
std::unique_ptr<GroupImage> namedPicture(const std::string& name, float side, WidgetHost* host) {
    auto picture = std::make_unique<GroupImage>(name, "");
    picture->setHost(host);
    picture->setShowText(true);
    picture->setRect(ofRectangle(0, 0, side, side));
    picture->willAppear();
    return picture;
}

// The 4:3 grids draw the shipped games' 96-unit pictures at 0.7 down to 0.5 of their size (up to
// fifteen groups, full or narrowed beside an open group), where "Elements" or
// "Инструменты" is wider than the strip in the smallest font: the name is drawn smaller rather than
// broken inside a word, and stays on its picture.
TEST_F(GroupImageTest, ShippedNamesOnTheSmallGridPicturesBreakOnlyBetweenWordsAndStayOnThePicture) {
    const std::vector<std::string> names = shippedGroupNamesMapped();
    ASSERT_GE(names.size(), 24u);
    // The shipped 1024x768 sizes.
    font("medium", 24, 30);
    font("small", 16, 20);
    font("verysmall", 14, 17);
    font("veryverysmall", 12, 15);
    int shrunk = 0;
    for (const float side : {96 * 0.7f, 96 * 0.6f, 96 * 0.5f}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name + " on a picture of " + std::to_string(side));
            // Without a localisation the group's name is shown as it stands.
            const std::unique_ptr<GroupImage> shown = namedPicture(name, side, &host);
            GroupImage& picture = *shown;
            std::string joined = picture.getText();
            std::replace(joined.begin(), joined.end(), '\n', ' ');
            EXPECT_EQ(joined, name) << "lines end only between words";
            graphics.clearCalls();
            picture.drawSelf();
            // Glyphs go as textured quads or, batched, as vertex arrays.
            std::vector<GraphicsCall> glyphs = textureDraws();
            for (const GraphicsCall& call : graphics.callsOf(GraphicsCall::Arrays)) glyphs.push_back(call);
            ASSERT_FALSE(glyphs.empty());
            float left = side, right = 0;
            for (const GraphicsCall& glyph : glyphs)
                for (const ofPoint& corner : glyph.points) {
                    // A quad's corners come transformed, an array's as given.
                    const ofPoint p = glyph.kind == GraphicsCall::Arrays ? glyph.matrix.transform(corner) : corner;
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                }
            // A glyph's quad keeps a few units of its page's border round the ink.
            EXPECT_GE(left, -4.0f) << "the name starts on the picture";
            EXPECT_LE(right, side + 4) << "and ends on it";
            EXPECT_GE(picture.textScale(), 0.45f) << "and is not shrunk past reading";
            if (picture.textScale() < 1.0f) ++shrunk;
        }
    }
    EXPECT_GT(shrunk, 0) << "some names need the smaller drawing at these sizes";
}

// The most groups one shipped episode opens.
int mostShippedGroups() {
    int most = 0;
    for (const auto& dir : std::filesystem::directory_iterator(std::filesystem::path(sourceDir()) / "data" / "episodes")) {
        TiXmlDocument doc;
        if (!doc.LoadFile((dir.path() / "elements.xml").string().c_str()) || !doc.RootElement()) continue;
        std::set<std::string> groups;
        for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Element"); e; e = e->NextSiblingElement("Element"))
            if (e->Attribute("group")) groups.insert(e->Attribute("group"));
        most = std::max(most, static_cast<int>(groups.size()));
    }
    return most;
}

// Every picture size a shipped game draws a group's name on: the 4:3 grids, full and narrowed
// beside an open group, for every number of groups a shipped episode opens, the open group's
// 64-unit header and the wide grid's whole picture. In the shipped fonts of the 1024x768 folder,
// every shipped name in both languages is squeezed to no less than four fifths (the Russian
// "Tools" was at 0.49 on the 48-unit pictures of eleven to eighteen groups): a smaller font, drawn
// at its own size, takes over before a larger one is squeezed further.
TEST_F(GroupImageTest, ShippedNamesOnEveryPictureSizeAreSqueezedToNoLessThanFourFifths) {
    const std::vector<std::string> names = shippedGroupNamesMapped();
    ASSERT_GE(names.size(), 24u);
    TiXmlDocument config;
    config.Parse(readSourceFile("data/resolution/1024x768/fontconfig.xml").c_str());
    std::map<ScalingFont*, float> sizes;
    for (const TiXmlElement* e = config.RootElement() ? config.RootElement()->FirstChildElement("Font") : nullptr; e;
         e = e->NextSiblingElement("Font")) {
        float size = 0, line = 0;
        e->QueryFloatAttribute("size", &size);
        e->QueryFloatAttribute("line_height", &line);
        if (std::string(e->Attribute("path")) != "/fonts/DejaVuSans.ttf") continue;
        sizes[font(e->Attribute("name"), size, static_cast<int>(line))] = size;
    }
    ASSERT_GE(sizes.size(), 5u);
    const int most = mostShippedGroups();
    ASSERT_GE(most, 12);
    std::set<float> sides{64.0f, 96.0f};
    for (int n = 1; n <= most; ++n) {
        sides.insert(static_cast<float>(portrait::scaledCell(96, portrait::fullGridScale(n).scale)));
        sides.insert(static_cast<float>(portrait::scaledCell(96, portrait::narrowGridScale(n).scale)));
    }
    EXPECT_TRUE(sides.count(48.0f)) << "the narrowed grid's half-size pictures";
    for (const float side : sides)
        for (const std::string& name : names) {
            SCOPED_TRACE(name + " on a picture of " + std::to_string(side));
            const std::unique_ptr<GroupImage> shown = namedPicture(name, side, &host);
            GroupImage& picture = *shown;
            EXPECT_GE(picture.textScale(), 0.8f) << "squeezed";
            ScalingFont* drawn = picture.textFont();
            ASSERT_TRUE(sizes.count(drawn)) << "a shipped font";
            EXPECT_GE(sizes[drawn], 9.0f) << "the smallest shipped size";
        }
}

// A picture placed after it appeared (the portrait grid sets the cell then) lays its name out again.
TEST_F(GroupImageTest, ThePictureLaysItsNameOutAgainForANewSize) {
    font("medium", 24, 30);
    font("small", 16, 20);
    font("verysmall", 14, 17);
    font("veryverysmall", 12, 15);
    GroupImage picture("Elements", "");
    picture.setShowText(true);
    picture.setRect(ofRectangle(0, 0, 240, 240));
    picture.setHost(&host);
    picture.willAppear();
    EXPECT_EQ(picture.fitLevel(), 0);
    picture.setRect(ofRectangle(0, 0, 48, 48));
    picture.drawSelf();
    EXPECT_EQ(picture.fitLevel(), 1);
    EXPECT_LT(picture.textScale(), 1.0f);
    EXPECT_EQ(picture.getText(), "Elements");
}

TEST_F(GroupImageTest, SetGroupReloadsOnlyForAnotherGroup) {
    loadGroups(kLayers);
    auto top = load("<W><GroupImage name=\"g\" group=\"Animals\"/></W>");
    auto* button = dynamic_cast<GroupImage*>(top->findChild("g", false));
    top->willAppear();
    top->didAppear();
    const ofRectangle before = button->getTexRect();
    EXPECT_EQ(before, groups->getGroupImage("Animals").rect);  // the cell, not the whole atlas
    button->setGroup("Animals");
    EXPECT_EQ(button->getTexRect(), before);
    button->setGroup("Metals");
    EXPECT_EQ(button->getTexRect(), groups->getGroupImage("Metals").rect);
    GroupImage copy("Plants", "", groups.get());
    copy.copyFrom(*button);
    EXPECT_EQ(copy.getGroup(), "Metals");
    EXPECT_EQ(copy.getRect(), button->getRect());
}

}  // namespace
