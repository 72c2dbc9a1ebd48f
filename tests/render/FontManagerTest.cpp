/*
 * Feeds font configurations from an in-memory device to a FontManager and checks what it makes of
 * them. loadConfig turns the XML into sets of font descriptions, loadFonts builds the fonts of one
 * language from those sets, and getFont finds the results by name, so the tests call them in that
 * order. Configuration text comes from the fixture's device, while font files are opened from the
 * source tree through the path function given to the manager. The screen scaler and the current
 * character map live outside the fixture, so it puts them in a known state around each test.
 */
#include "render/FontManager.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MemoryDevice.h"
#include "render/FreeTypeFace.h"
#include "render/ScreenScaler.h"

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {

// The folder matters as well as the name: relative font paths in the configuration are resolved
// against it.
const char* kConfigPath = "data/resolution/1024x768/fontconfig.xml";

// Reduces a set to name and path so that a whole set can be compared at once. A set that does not
// exist gives an empty map, the same as one without fonts.
std::map<std::string, std::string> paths(const FontManager& manager, const std::string& set) {
    std::map<std::string, std::string> out;
    const auto* sets = manager.fontSets();
    if (!sets || !sets->count(set)) return out;
    for (const auto& [name, d] : sets->at(set)) out[name] = d.path;
    return out;
}

class FontManagerTest : public ::testing::Test {
protected:
    // A scale factor or character map left by another test would change measured widths and the
    // glyphs that fonts hold.
    void SetUp() override {
        ScreenScaler::resetInstance();
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
    }
    void TearDown() override { CharacterMap::setCurrent(nullptr); }
    // Replaces the text stored earlier under the same path, so a test can call it in a loop; the
    // manager sees the change at its next loadConfig.
    void config(const std::string& xml) { device.dataFiles[kConfigPath] = xml; }

    // Declared before the scope that points at it, so it is destroyed after that scope has ended.
    MemoryDevice device;
    ScopedDevice scope{&device};
    // fonts are opened from the repository's data folder, where the build put them
    FontManager manager{[](const std::string& path) { return zs::test::sourceDir() + "/data/" + path; }};
};

}  // namespace

// In the common set the later of two fonts with the same name wins, but of two languages with the
// same name the first one wins. Language names are compared without regard to case and stored in
// upper case.
TEST_F(FontManagerTest, ReadsTheCommonSetAndLanguagesOverIt) {
    config(R"(<Fonts>
        <Font name="small" path="A.ttf" size="10"/>
        <Font name="big" path="/fonts/B.ttf" size="20"/>
        <Font name="small" path="../A2.ttf" size="11"/>
        <Font name="" path="x.ttf" size="1"/>
        <Font name="nopath" size="1"/>
        <Font name="nosize" path="x.ttf" size="0"/>
        <Language name="de"><Font name="small" path="C.ttf" size="10"/></Language>
        <Language name="FR"><Font name="big" path="D.ttf" size="10"/></Language>
        <Language name="De"><Font name="small" path="E.ttf" size="10"/></Language>
        <Language name=""><Font name="small" path="F.ttf" size="10"/></Language>
        <Other><Font name="hidden" path="G.ttf" size="10"/></Other>
    </Fonts>)");
    manager.loadConfig(kConfigPath);
    using Paths = std::map<std::string, std::string>;
    // "../A2.ttf" climbs from data/resolution/1024x768 to data/resolution. A leading slash means
    // the root of the data folder, not of the file system, so "/fonts/B.ttf" becomes
    // "fonts/B.ttf".
    EXPECT_EQ(paths(manager, "common"), (Paths{{"small", "data/resolution/A2.ttf"}, {"big", "fonts/B.ttf"}}));
    EXPECT_EQ(paths(manager, "DE"), (Paths{{"small", "data/resolution/1024x768/C.ttf"}}));  // the first "de"
    EXPECT_EQ(paths(manager, "FR"), (Paths{{"big", "data/resolution/1024x768/D.ttf"}}));
    // The sets are common, DE and FR; the second "De" neither adds a set nor replaces the first.
    EXPECT_EQ(manager.fontSets()->size(), 3u);
}

// Numbers that are no finite number within a font's reach are refused, logged, and the font's
// default stands: a "nan" line height once became INT_MIN in every text height.
TEST_F(FontManagerTest, SizesAndLineHeightsThatAreNoSaneNumberAreRefused) {
    // The last two rows lie just outside the range of a 32-bit int on either side. 1e38 still fits
    // a float but is far beyond that range, and 1e999 overflows even a double.
    const struct {
        const char* written;
        float read;
        bool logged;
    } rows[] = {
        {"27.9", 27.9f, false}, {"nan", 0, true},   {"inf", 0, true},        {"-inf", 0, true},
        {"1e38", 0, true},      {"1e999", 0, true}, {"-2147483649", 0, true}, {"2147483648", 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.written);
        // Each value is tried as the line height of f and as the size of g. f has a valid size of
        // its own, so it stays in the set and its line height can be read.
        config(std::string(R"(<Fonts><Font name="f" path="F.ttf" size="20" line_height=")") + r.written +
               R"("/><Font name="g" path="G.ttf" size=")" + r.written + R"("/></Fonts>)");
        // A new capture for each row keeps a message logged for one value from satisfying the
        // check of the next.
        zs::test::LogCapture log;
        manager.loadConfig(kConfigPath);
        const auto& common = manager.fontSets()->at("common");
        EXPECT_FLOAT_EQ(common.at("f").lineHeight, r.read);
        EXPECT_EQ(common.count("g"), r.logged ? 0u : 1u);  // a font without a size is left out
        EXPECT_EQ(log.contains("line_height"), r.logged);
    }
}

TEST_F(FontManagerTest, MakesTheFontsOfALanguage) {
    config(R"(<Fonts>
        <Font name="small" path="/fonts/DejaVuSans.ttf" size="16" line_height="27.9"/>
        <Font name="big" path="/fonts/DejaVuSans.ttf" size="30" line_height="36"/>
        <Language name="ru"><Font name="big" path="/fonts/DejaVuSans-Bold.ttf" size="30" line_height="40"/></Language>
    </Fonts>)");
    manager.loadConfig(kConfigPath);
    // Set before loadFonts, because the scale decides the size at which faces are rasterised: 16 x
    // 2 = 32.
    manager.setFontScale(2);
    // The language has its own "big" but no "small", so "small" comes from the common set. The
    // list names the fonts whose glyphs are rendered during loading.
    manager.loadFonts("RU", {"small"});
    ScalingFont* small = manager.getFont("small");
    ScalingFont* big = manager.getFont("big");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(manager.getFont("Small"), nullptr);  // names are exact
    EXPECT_FLOAT_EQ(small->getLineHeight(), 27);    // truncated
    EXPECT_FLOAT_EQ(small->pixelSize(), 32);        // rasterised at the font scale
    EXPECT_NE(small->glyph(small->drawnSlot('a'))->image, nullptr);
    // "big" was not in the list: the slot for the character exists, but it has no image yet.
    EXPECT_EQ(big->glyph(big->drawnSlot('a'))->image, nullptr);
    EXPECT_NE(big->fileName().find("DejaVuSans-Bold.ttf"), std::string::npos);

    // The set is stored as "RU" and loadFonts compares the name as given, so lower case does not
    // find it.
    manager.loadFonts("ru", {});  // not the language's own set: the common one
    ASSERT_NE(manager.getFont("big"), nullptr);
    // "DejaVuSans.ttf" is not a part of "DejaVuSans-Bold.ttf", so this search does tell the two
    // files apart.
    EXPECT_NE(manager.getFont("big")->fileName().find("DejaVuSans.ttf"), std::string::npos);
}

TEST_F(FontManagerTest, AFontThatDoesNotLoadIsNotRegistered) {
    config(R"(<Fonts>
        <Font name="gone" path="/fonts/missing.ttf" size="16"/>
        <Font name="small" path="/fonts/DejaVuSans.ttf" size="16"/>
    </Fonts>)");
    zs::test::LogCapture log;
    manager.loadConfig(kConfigPath);
    manager.loadFonts("EN", {});
    EXPECT_EQ(manager.getFont("gone"), nullptr);
    EXPECT_NE(manager.getFont("small"), nullptr);
    // The message carries the path after the manager's path function has been applied, which is
    // the file that was really tried.
    EXPECT_TRUE(log.contains("Font \"gone\" failed to load from file \"" + zs::test::sourceDir() +
                             "/data/fonts/missing.ttf\""));
}

TEST_F(FontManagerTest, ABrokenOrMissingConfigurationMakesNoFonts) {
    for (const char* text : {"", "<Fonts", "<Other><Font name=\"a\" path=\"/fonts/DejaVuSans.ttf\" size=\"9\"/></Other>"}) {
        // The empty row stores nothing, so loadConfig meets a missing file. It has to come first,
        // since later rows leave their text in the device.
        if (*text) config(text);
        manager.loadConfig(kConfigPath);
        manager.loadFonts("EN", {});
        EXPECT_EQ(manager.getFont("a"), nullptr) << text;
        ASSERT_NE(manager.fontSets(), nullptr);
        // Either no set at all or an empty common set is accepted; empty() is asked first because
        // at() throws when the set is absent.
        EXPECT_TRUE(manager.fontSets()->empty() || manager.fontSets()->at("common").empty()) << text;
    }
}

TEST_F(FontManagerTest, ScalingFontWorksInDesignUnits) {
    config(R"(<Fonts><Font name="default" path="/fonts/DejaVuSans.ttf" size="20" line_height="24"/></Fonts>)");
    manager.loadConfig(kConfigPath);
    manager.loadFonts("EN", {});
    ScalingFont* font = manager.getFont("default");
    ASSERT_NE(font, nullptr);
    // The base class measures in raster pixels and ignores the screen scale, so this value is the
    // reference for the scaled results.
    const float base = font->ofTrueTypeFont::stringWidth("Hello");
    ScreenScaler::instance().scaleFactor = 2;
    EXPECT_FLOAT_EQ(font->stringWidth("Hello"), base / 2);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 12);
    const ofRectangle box = font->getStringBoundingBox("Hello", 10, 20, false, 0);
    // Design position (10, 20) is (20, 40) in pixels at factor 2. The line height of 0 passed
    // above has to give the same box as the font's own 24 here.
    const ofRectangle raw = font->ofTrueTypeFont::getStringBoundingBox("Hello", 20, 40, false, 24);
    EXPECT_FLOAT_EQ(box.x, raw.x / 2);
    EXPECT_FLOAT_EQ(box.height, raw.height / 2);
    // one character's range is its box, not its advance
    const std::uint32_t w = font->drawnSlot('W');
    EXPECT_FLOAT_EQ(font->getRangeWidth("W", 0, 1, false), (font->getLeft(w) + font->getWidth(w)) / 2);
    EXPECT_FLOAT_EQ(font->getRangeWidth("Wa", 0, 0, false), (font->getLeft(w) + font->getWidth(w)) / 2);

    font->unloadTextures();  // the context lost its textures: the line height survives the rebuild
    // Drawing is what brings the textures back, so their validity is checked after it.
    font->drawString("Hello", 0, 0);
    EXPECT_TRUE(font->texturesValid());
    EXPECT_FLOAT_EQ(font->getLineHeight(), 12);
    ScreenScaler::resetInstance();
}

TEST_F(FontManagerTest, ShippedConfigurationsCoverBothLanguagesAndThePriceSigns) {
    device.addDataTree(zs::test::sourceDir() + "/data/resolution", "data/resolution");
    // Latin, Cyrillic (Ёё included) and the currency signs prices use
    CharacterMap::setCurrent(std::make_shared<CharacterMap>(
        "AZaz\xD0\x81\xD0\x90\xD0\xAF\xD0\xB0\xD1\x8F\xD1\x91\xE2\x82\xBD$\xE2\x82\xAC\xC2\xA3\xC2\xA5"));
    // Two aspect ratios, each at half, full and double size.
    for (const char* res : {"683x384", "1366x768", "2732x1536", "512x384", "1024x768", "2048x1536"}) {
        const std::string path = std::string("data/resolution/") + res + "/fontconfig.xml";
        ASSERT_TRUE(device.dataFiles.count(path)) << path;
        manager.loadConfig(path);
        for (const char* language : {"EN", "RU"}) {
            manager.loadFonts(language, {"small"});
            for (const char* name : {"tiny", "veryverysmall", "verysmall", "small", "default", "font", "medium", "big",
                                     "title", "author"}) {
                ScalingFont* font = manager.getFont(name);
                ASSERT_NE(font, nullptr) << res << " " << name;
                // The face is opened anew from the font's file, so the check covers the file
                // itself and not just the glyphs rendered so far. Index 0 is the missing glyph.
                auto face = openFreeTypeFace(font->fileName());
                ASSERT_NE(face, nullptr) << font->fileName();
                for (const auto& [c, slot] : font->characterMap()->characters())
                    EXPECT_NE(face->glyphIndex(c), 0u) << font->fileName() << " U+" << std::hex << c;
            }
        }
    }
}

TEST(FontManager, FontScaleIsTheFitRoundedUpToAWholeNumber) {
    // 1.2 and 2.01 go up to 2 and 3, whole numbers stay as they are, and nothing falls below 1,
    // not even a fit of 0.
    const struct {
        float fit, scale;
    } rows[] = {{0.5f, 1}, {1.0f, 1}, {1.2f, 2}, {2.0f, 2}, {2.01f, 3}, {0.0f, 1}};
    for (const auto& r : rows) EXPECT_EQ(FontManager::fontScaleFor(r.fit), r.scale) << r.fit;
}
