/*
 * Loads XML descriptions into an ElementImagesManager2 and checks the element pictures, style
 * frames, colours and captions it returns. Pictures are cells of images borrowed by reference
 * count from an installed ImageManager, with rectangles in design units, that is, pixels divided
 * by the ScreenScaler factor. Most tests write PNGs to a temporary folder, register the
 * description with an in-memory device, then load and query. buildAtlas later moves the loaded
 * pictures into one image without changing their sizes. The last test runs the same steps over the
 * real art, once for each resolution folder.
 */
#include "render/ElementImagesManager2.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "GameFlowTestSupport.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "TestImages.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofxXmlSettings.h"
#include "render/BackgroundDescription.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"

namespace {

using Style = ElementImagesManager2::Style;

class ElementImagesManager2Test : public ::testing::Test {
protected:
    ElementImagesManager2Test() : m_scoped(&graphics) {}

    void SetUp() override {
        // The scaler is a process-wide singleton, so a factor set by one test would otherwise
        // change the design units of the next.
        ScreenScaler::resetInstance();
        ofResetMainThread();
        GraphicsBackend::current();
        images = std::make_unique<ImageManager>();
        images->setDataPath(dir.file("data") + "/");
        images->setResolution(0, {"1024x768", 1.0f});
        m_imageScope = std::make_unique<Installed<ImageManager>::Scope>(images.get());
    }
    void TearDown() override {
        // The scope holds a raw pointer to the ImageManager, so it has to go before the manager is
        // destroyed.
        m_imageScope.reset();
        images.reset();
        ScreenScaler::resetInstance();
    }

    void put(const std::string& name, int w, int h) {
        // ASSERT in a helper returns only from the helper: a failed write marks the test as
        // failed, but its body runs on.
        ASSERT_TRUE(zs::test::writeSolidPng(dir.file("data/resolution/1024x768/" + name), w, h, 0x80a0c0ffu));
    }
    // Pictures are read from disk but descriptions from the device, filed under the path the
    // ImageManager resolves for resolution 0. Data path and resolution must therefore be set
    // before this call.
    void describe(const std::string& name, const std::string& xml) {
        device.dataFiles[images->getImagePath(name, 0)] = xml;
    }
    // Every frame picture the built-in table names, wide w and tall h.
    void putBuiltInFrames(int w, int h) {
        for (const char* name : {"border_solid", "border_dotted", "border_gray", "border_orange", "border_shadow",
                                 "border_select", "substrate", "border_overflow"})
            put(std::string("elements/") + name + ".png", w, h);
    }

    zs::test::TempDir dir;
    RecordingGraphics graphics;
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scopedDevice{&device};
    std::unique_ptr<ImageManager> images;

private:
    ScopedGraphics m_scoped;
    std::unique_ptr<Installed<ImageManager>::Scope> m_imageScope;
};

// x and y count cells of 40 by 30 pixels, so Fire starts at pixel 40,0 and Water at 0,30. The
// tests never write missing.png, which makes Ash the picture that fails to load.
const char* kSheet =
    "<Background><Size width=\"40\" height=\"30\"/>"
    "<Layer name=\"Fire\" x=\"1\" y=\"0\" path=\"atlas.png\"/>"
    "<Layer name=\"Water\" x=\"0\" y=\"1\" path=\"atlas.png\" addition=\"drop.png\"/>"
    "<Layer name=\"Steam\" x=\"0\" y=\"0\" path=\"/shared/other.png\"/>"
    "<Layer name=\"Ash\" x=\"0\" y=\"0\" path=\"missing.png\"/>"
    "</Background>";

TEST_F(ElementImagesManager2Test, PicturesAreCellsOfSharedAtlasesInDesignUnits) {
    put("elements/atlas.png", 80, 60);
    put("elements/drop.png", 12, 14);
    put("shared/other.png", 40, 30);
    // With factor 2, Fire's pixel cell 40,0,40,30 becomes 20,0,20,15 in design units.
    ScreenScaler::instance().setScaleFactor(2.0f);
    describe("elements/elements.xml", kSheet);
    {
        ElementImagesManager2 manager;
        EXPECT_FALSE(manager.isLoaded());
        manager.load("elements/elements.xml");
        EXPECT_TRUE(manager.isLoaded());

        const SubImage fire = manager.getImageRect("Fire");
        const SubImage water = manager.getImageRect("Water");
        ASSERT_FALSE(fire.empty());
        EXPECT_EQ(fire.image, water.image);  // one atlas, loaded once
        // Fire and Water both use this atlas, yet the manager holds a single reference to it.
        EXPECT_EQ(images->useCount("elements/atlas.png"), 1u);
        EXPECT_EQ(fire.rect, ofRectangle(20, 0, 20, 15));  // pixels halved into design units
        EXPECT_EQ(water.rect, ofRectangle(0, 15, 20, 15));
        // Only a layer with an addition has an inner picture, and Fire has none.
        EXPECT_TRUE(manager.getImageInnerRect("Fire").empty());
        const SubImage drop = manager.getImageInnerRect("Water");
        ASSERT_FALSE(drop.empty());
        EXPECT_EQ(drop.rect, ofRectangle(0, 0, drop.image->getWidth(), drop.image->getHeight()));
        // "/" takes the path from the data root instead of the description's folder
        EXPECT_FALSE(manager.getImageRect("Steam").empty());
        // an atlas that does not load leaves the picture without an image
        EXPECT_TRUE(manager.getImageRect("Ash").empty());
        EXPECT_TRUE(manager.getImageRect("Nobody").empty());
        EXPECT_TRUE(manager.getImageInnerRect("Nobody").empty());
    }
    // every reference the manager took went back
    EXPECT_EQ(images->useCount("elements/atlas.png"), 0u);
    EXPECT_EQ(images->useCount("elements/drop.png"), 0u);
}

TEST_F(ElementImagesManager2Test, ALaterLoadAddsButNeverReplaces) {
    put("elements/atlas.png", 80, 60);
    put("elements/b.png", 80, 60);
    describe("elements/a.xml", kSheet);
    describe("elements/b.xml",
             "<Background><Size width=\"10\" height=\"10\"/>"
             "<Layer name=\"Fire\" x=\"3\" y=\"3\" path=\"b.png\"/><Layer name=\"Earth\" x=\"1\" y=\"1\" path=\"b.png\"/>"
             "</Background><Layout><Solid color=\"ff112233\"/></Layout>");
    ElementImagesManager2 manager;
    manager.load("elements/a.xml");
    const SubImage fire = manager.getImageRect("Fire");
    manager.load("elements/b.xml");
    // Fire was defined by a.xml, so the cell at 30,30 that b.xml gives it is ignored, while the
    // new name Earth is added.
    EXPECT_EQ(manager.getImageRect("Fire").image, fire.image);
    EXPECT_EQ(manager.getImageRect("Fire").rect, fire.rect);
    EXPECT_EQ(manager.getImageRect("Earth").rect, ofRectangle(10, 10, 10, 10));
    // a.xml has no Layout, so the first load already settled on the built-in styles, and the Solid
    // colour in b.xml comes too late.
    EXPECT_EQ(manager.getStyleColor(Style::Solid), 0xff000000u);  // the built-in style stays
}

TEST_F(ElementImagesManager2Test, TheAtlasHoldsEveryFrameAndSheetWithTheirTexelsAndEdges) {
    // each picture a pattern of its own, so that a texel read from the wrong place shows
    auto pattern = [](unsigned seed) {
        // Red and green carry the pattern, blue stays 0 and alpha is full, which is why the
        // comparison below reads just two bytes of a texel. The seed shifts both channels, so the
        // four files differ.
        return [seed](int x, int y) {
            const unsigned r = static_cast<unsigned>(x * 37 + y * 11) + seed * 50, g = static_cast<unsigned>(x * 5 + y * 53) + seed * 90;
            return ((r & 0xffu) << 24) | ((g & 0xffu) << 16) | 0xffu;
        };
    };
    ASSERT_TRUE(zs::test::writePng(dir.file("data/resolution/1024x768/elements/atlas.png"), 80, 60, pattern(1)));
    ASSERT_TRUE(zs::test::writePng(dir.file("data/resolution/1024x768/elements/drop.png"), 12, 14, pattern(2)));
    ASSERT_TRUE(zs::test::writePng(dir.file("data/resolution/1024x768/elements/frame.png"), 50, 60, pattern(3)));
    ASSERT_TRUE(zs::test::writePng(dir.file("data/resolution/1024x768/elements/shadow.png"), 50, 60, pattern(4)));
    ScreenScaler::instance().setScaleFactor(2.0f);
    describe("elements/elements.xml",
             "<Background><Size width=\"40\" height=\"30\"/>"
             "<Layer name=\"Fire\" x=\"1\" y=\"0\" path=\"atlas.png\"/>"
             "<Layer name=\"Water\" x=\"0\" y=\"1\" path=\"atlas.png\" addition=\"drop.png\"/>"
             "<Layer name=\"Ash\" x=\"0\" y=\"0\" path=\"missing.png\"/>"
             "</Background><Layout><Solid image=\"elements/frame.png\"/><Shadow image=\"elements/shadow.png\"/>"
             "<Transparency/></Layout>");
    ElementImagesManager2 manager;
    manager.load("elements/elements.xml");
    struct Use {
        const char* name;
        // Copied before buildAtlas, which redirects the manager's rectangles to the atlas; the old
        // position is needed to work out where each image landed.
        SubImage before;
        const char* file;
        int w, h;
    };
    std::vector<Use> uses = {
        {"Fire", manager.getImageRect("Fire"), "elements/atlas.png", 80, 60},
        {"Water", manager.getImageRect("Water"), "elements/atlas.png", 80, 60},
        {"drop", manager.getImageInnerRect("Water"), "elements/drop.png", 12, 14},
        {"frame", manager.getStyleRect(Style::Solid), "elements/frame.png", 50, 60},
        {"shadow", manager.getStyleRect(Style::Shadow), "elements/shadow.png", 50, 60},
    };
    // The count is of images, not of pictures: Fire and Water share one sheet, and the missing
    // file of Ash adds nothing.
    EXPECT_EQ(manager.buildAtlas(), 4);  // the sheet, the addition and the two frames
    ScalingImage* atlas = manager.atlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(atlas->hasTexture());
    // A second call finds the atlas built and has nothing left to pack.
    EXPECT_EQ(manager.buildAtlas(), 0);  // once
    const SubImage after[] = {manager.getImageRect("Fire"), manager.getImageRect("Water"),
                              manager.getImageInnerRect("Water"), manager.getStyleRect(Style::Solid),
                              manager.getStyleRect(Style::Shadow)};
    ofImage file;
    for (size_t u = 0; u < uses.size(); ++u) {
        const Use& use = uses[u];
        SCOPED_TRACE(use.name);
        EXPECT_EQ(after[u].image, atlas);
        // Packing may move a picture but must keep its size in design units, or elements would be
        // drawn larger or smaller than before.
        EXPECT_EQ(after[u].rect.width, use.before.rect.width);
        EXPECT_EQ(after[u].rect.height, use.before.rect.height);
        // the rectangle's texels in the atlas are those of the picture's own image, and the texels
        // around the image repeat its edge
        file.setUseTexture(false);
        file.clear();
        ASSERT_EQ(file.loadImage(dir.file(std::string("data/resolution/1024x768/") + use.file), 1.0f, false), 0);
        // The picture's offset within its own image is part of both rectangles, so the difference
        // is where that image's corner lies in the atlas. Times 2 turns design units back into
        // pixels. If the sheet lands at pixel p, Fire moves from 20 to p/2 + 20, which gives x0 =
        // p.
        const int x0 = static_cast<int>(std::lround((after[u].rect.x - use.before.rect.x) * 2));
        const int y0 = static_cast<int>(std::lround((after[u].rect.y - use.before.rect.y) * 2));
        // red and green of a texel
        auto atlasAt = [&](int x, int y) {
            // The atlas has four bytes per pixel and its own row width; the loaded file may have
            // another pixel size, hence bpp() in fileAt.
            const unsigned char* p = &atlas->pixels()[(static_cast<size_t>(y0 + y) * atlas->pixelWidth() + x0 + x) * 4];
            return p[0] * 256 + p[1];
        };
        auto fileAt = [&](int x, int y) {
            const unsigned char* p = &file.pixels()[(static_cast<size_t>(y) * use.w + x) * file.bpp()];
            return p[0] * 256 + p[1];
        };
        // Runs one texel past each side. There the clamp asks for the nearest edge texel, so the
        // atlas must repeat the border; without it, filtered drawing would blend in whatever lies
        // next to the picture.
        for (int y = -1; y <= use.h; ++y)
            for (int x = -1; x <= use.w; ++x)
                ASSERT_EQ(atlasAt(x, y), fileAt(std::clamp(x, 0, use.w - 1), std::clamp(y, 0, use.h - 1))) << x << "," << y;
    }
    // a picture that never loaded stays without an image
    EXPECT_TRUE(manager.getImageRect("Ash").empty());
    // a later load's pictures stay on their own image
    put("elements/b.png", 20, 20);
    describe("elements/b.xml",
             "<Background><Size width=\"10\" height=\"10\"/><Layer name=\"Earth\" x=\"1\" y=\"1\" path=\"b.png\"/>"
             "</Background>");
    manager.load("elements/b.xml");
    ASSERT_FALSE(manager.getImageRect("Earth").empty());
    EXPECT_NE(manager.getImageRect("Earth").image, atlas);
    // Earth's pixel cell 10,10,10,10 is halved by the factor 2 still in force. The finished atlas
    // is not reopened for it.
    EXPECT_EQ(manager.getImageRect("Earth").rect, ofRectangle(5, 5, 5, 5));
}

TEST_F(ElementImagesManager2Test, WithoutPicturesThereIsNoAtlas) {
    // The Layout element is there but names no frame picture, which also keeps the built-in frames
    // out, so nothing is left to pack.
    describe("elements/elements.xml", "<Background/><Layout><Transparency/></Layout>");
    ElementImagesManager2 manager;
    manager.load("elements/elements.xml");
    EXPECT_EQ(manager.buildAtlas(), 0);
    EXPECT_EQ(manager.atlas(), nullptr);
}

TEST_F(ElementImagesManager2Test, WithoutLayoutTheTenBuiltInStylesHold) {
    putBuiltInFrames(50, 40);
    // Overwrites the 50 by 40 file just written, making this frame the largest in both directions.
    put("elements/border_select.png", 56, 44);  // the largest sets the cell size
    describe("elements/elements.xml", kSheet);
    ElementImagesManager2 manager;
    manager.load("elements/elements.xml");

    struct Case {
        int style;
        bool framed;
    };
    // Styles 2 to 11 exist; 1 and 12 lie just outside and answer with an empty frame and opaque
    // black. Style 7 is built in but has no frame.
    const Case cases[] = {{2, true}, {3, true}, {4, true}, {5, true}, {6, true},  {7, false},
                          {8, true}, {9, true}, {10, true}, {11, true}, {1, false}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(!manager.getStyleRect(c.style).empty(), c.framed);
        EXPECT_EQ(manager.getStyleColor(c.style), 0xff000000u);
    }
    // Nine framed styles draw on eight pictures, because these two share one.
    EXPECT_EQ(manager.getStyleRect(Style::Final).image, manager.getStyleRect(Style::Duplicate).image);
    EXPECT_EQ(manager.elementSize, ofPoint(56, 44, 0));
}

TEST_F(ElementImagesManager2Test, LayoutDefinesOnlyTheStylesItNames) {
    put("frames/solid.png", 30, 20);
    put("frames/ghost.png", 20, 36);
    describe("elements/elements.xml",
             "<Layout color=\"ff102030\">"
             "<Solid image=\"frames/solid.png\" color=\"ffaabbcc\"/>"
             "<Ghost image=\"frames/ghost.png\"/>"
             "<Dublicate color=\"not hex\"/>"
             "<Overflow image=\"frames/absent.png\"/>"
             "</Layout>");
    ElementImagesManager2 manager;
    manager.load("elements/elements.xml");

    struct Case {
        int style;
        bool framed;
        std::uint32_t color;
    };
    // Once a Layout is present it replaces the built-in table, so styles 3 and 10, which it does
    // not name, get an empty frame and plain black rather than the colour of "Layout".
    const Case cases[] = {
        {2, true, 0xffaabbccu},   // its own colour
        {5, true, 0xff102030u},   // the colour of "Layout"
        {6, false, 0xff102030u},  // no picture; a colour that is not hex gives the default
        {11, false, 0xff102030u}, // a picture that fails leaves the frame empty
        {3, false, 0xff000000u},  // not named: not defined
        {10, false, 0xff000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(!manager.getStyleRect(c.style).empty(), c.framed);
        EXPECT_EQ(manager.getStyleColor(c.style), c.color);
    }
    EXPECT_EQ(manager.getStyleRect(Style::Solid).rect, ofRectangle(0, 0, 30, 20));
    // The maximum is taken per axis: width 30 comes from the solid frame, height 36 from the ghost
    // frame.
    EXPECT_EQ(manager.elementSize, ofPoint(30, 36, 0));
}

TEST_F(ElementImagesManager2Test, AMissingOrBrokenFileGivesTheBuiltInStylesAndNoPictures) {
    // The text breaks off inside an attribute, so parsing fails; none.xml is not registered with
    // the device at all. Both must end in the same state.
    describe("elements/broken.xml", "<Background><Size width=");
    for (const char* file : {"elements/none.xml", "elements/broken.xml"}) {
        SCOPED_TRACE(file);
        ElementImagesManager2 manager;
        manager.load(file);
        // Loaded means that load has run, not that a description was found or understood.
        EXPECT_TRUE(manager.isLoaded());
        EXPECT_TRUE(manager.getImageRect("Fire").empty());
        // The built-in styles are defined here, but their picture files were not written, so no
        // frame contributes a size.
        EXPECT_EQ(manager.elementSize, ofPoint(0, 0, 0));  // no frame picture loaded
        EXPECT_EQ(manager.getStyleColor(Style::Transparency), 0xff000000u);
        EXPECT_TRUE(manager.getStyleRect(Style::Solid).empty());
    }
}

TEST_F(ElementImagesManager2Test, ImageCacheTakesOneReferencePerPath) {
    put("cached.png", 4, 4);
    ElementImagesManager2 manager;
    // An empty path and a file that cannot be loaded both give null, so callers have to check the
    // result.
    EXPECT_EQ(manager.getImage(""), nullptr);
    EXPECT_EQ(manager.getImage("absent.png"), nullptr);
    ScalingImage* image = manager.getImage("cached.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(manager.getImage("cached.png"), image);
    // The repeated request is answered from the manager's own cache and takes no second reference,
    // so one release per path is enough.
    EXPECT_EQ(images->useCount("cached.png"), 1u);
}

TEST_F(ElementImagesManager2Test, CaptionsFollowTheStyle) {
    ElementImagesManager2 manager;
    struct Case {
        int style;
        const char* caption;
    };
    // Style 5 replaces the name with LOCKED, and styles 8, 9 and 11 show no caption. Numbers
    // outside 2 to 11, here 0 and 12, also give an empty text. No description is loaded, so
    // captions do not depend on one.
    const Case cases[] = {{2, "Fire"}, {3, "Fire"},    {4, "Fire"}, {5, "LOCKED"}, {6, "Fire"}, {7, "Fire"},
                          {8, ""},     {9, ""},        {10, "Fire"}, {11, ""},     {0, ""},     {12, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(manager.getStateText("Fire", c.style), c.caption);  // keys while no localization exists
    }
}

class ElementFrameStyleTest : public zs::test::GameFlowFixture {};

TEST_F(ElementFrameStyleTest, GhostBeatsFinalWhichBeatsNoPair) {
    GameFlow flow;
    // The manager keeps to the flow it is given, so flow is declared first and outlives it.
    ElementImagesManager2 manager(&flow);
    const std::string now = "1700000000";
    struct Case {
        bool ghost, final, hasPair, finalMarks, pairMarks;
        int style;
    };
    // A ghost gives 5 whatever else is set. A final element gives 4 only while the final marks are
    // on. With them off, the third row falls through to the missing pair and gives 3, and with the
    // pair marks off too, the fourth row ends at the plain 2.
    const Case cases[] = {
        {true, true, false, true, true, 5},
        {false, true, false, true, true, 4},
        {false, true, false, false, true, 3},
        {false, true, false, false, false, 2},
        {false, false, true, true, true, 2},
        {false, false, false, true, false, 2},
    };
    for (const Case& c : cases) {
        set(cfg::kInitgameParamsFinal, c.finalMarks ? now : "0");
        set(cfg::kInitgameParamsNonpaired, c.pairMarks ? now : "0");
        Game::ElementInfo element;
        element.ghostTime = c.ghost ? 1'700'000'100 : 0;
        element.Final = c.final;
        element.HasPair = c.hasPair;
        EXPECT_EQ(manager.frameStyleOf(element), c.style)
            << c.ghost << c.final << c.hasPair << c.finalMarks << c.pairMarks;
    }
}

}  // namespace

// The shipped art: every element and group the episodes name has its picture in every folder.
class ShippedElementArtTest : public ElementImagesManager2Test {
protected:
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(ShippedElementArtTest, EveryElementAndGroupHasItsPictureInEveryFolder) {
    const std::filesystem::path data = ZS_DATA_DIR;
    std::set<std::string> elements, groups;
    for (const auto& episode : std::filesystem::directory_iterator(data / "episodes")) {
        TiXmlDocument document;
        // readFile returns an empty string for a file that is not there; that fails to parse, and
        // the episode is skipped.
        if (!document.Parse(readFile(episode.path() / "elements.xml").c_str())) continue;
        for (const TiXmlElement* e = document.RootElement() ? document.RootElement()->FirstChildElement("Element") : nullptr;
             e; e = e->NextSiblingElement("Element")) {
            // GetText and Attribute return null when there is nothing to read, and a std::string
            // must not be built from null.
            if (e->GetText()) elements.insert(e->GetText());
            if (const char* group = e->Attribute("group")) groups.insert(group);
        }
    }
    // Without these floors, a wrong data folder would leave both sets empty and the loops below
    // would pass without checking a name.
    ASSERT_GT(elements.size(), 100u);
    ASSERT_GT(groups.size(), 10u);

    // The factor is the folder's height divided by 768: 1536 gives 2, 384 gives 0.5.
    const std::pair<const char*, float> folders[] = {{"2732x1536", 2.0f}, {"2048x1536", 2.0f}, {"1366x768", 1.0f},
                                                     {"1024x768", 1.0f},  {"683x384", 0.5f},   {"512x384", 0.5f}};
    for (const auto& [folder, scale] : folders) {
        SCOPED_TRACE(folder);
        images->setDataPath(data.string());
        images->setResolution(0, {folder, 1.0f});
        ScreenScaler::instance().setScaleFactor(scale);
        const std::string base = data.string() + "/resolution/" + folder + "/";
        // The device is keyed by the resolved path, so this must follow setDataPath and
        // setResolution; with the previous folder's path, the manager would not find the new
        // description.
        device.dataFiles[images->getImagePath("elements/elements.xml", 0)] = readFile(base + "elements/elements.xml");

        // A new manager for each folder, because a later load never replaces a name and the first
        // folder's pictures would be checked again and again.
        ElementImagesManager2 manager;
        manager.load("elements/elements.xml");
        for (const std::string& name : elements) {
            const SubImage picture = manager.getImageRect(name);
            EXPECT_FALSE(picture.empty()) << name;
            // A cell of 64 units is 128 pixels wide at factor 2 and 32 pixels at 0.5.
            EXPECT_EQ(picture.rect.width, 64.0f) << name;  // one design-unit cell whatever the folder
        }
        // Walks the whole style range and expects a frame for each style except Transparency,
        // which has none by design of the table.
        for (int style = ElementImagesManager2::Solid; style <= ElementImagesManager2::Overflow; ++style)
            EXPECT_EQ(manager.getStyleRect(style).empty(), style == ElementImagesManager2::Transparency) << style;
        EXPECT_EQ(manager.elementSize, ofPoint(88, 104, 0));  // the frame, with room for the caption

        ofxXmlSettings groupSheet;
        ASSERT_TRUE(groupSheet.loadFromBuffer(readFile(base + "groups/groups.xml")));
        // Group art is read directly, without the manager. The table's keys are sheet paths
        // relative to groups/, so each can be looked up on disk, and no colours are requested.
        const BackgroundTable table = readBackgroundDescription(groupSheet, nullptr);
        std::set<std::string> pictured;
        for (const auto& [path, layers] : table) {
            EXPECT_TRUE(std::filesystem::exists(base + "groups/" + path)) << path;
            // A group may sit on any of the sheets, so the names are pooled before the check
            // below.
            for (const auto& [name, layer] : layers) pictured.insert(name);
        }
        for (const std::string& group : groups) EXPECT_TRUE(pictured.count(group)) << group;
    }
}
