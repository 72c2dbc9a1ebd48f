// The screen's folders chosen from the data folder on disk: aspect, resolution with its
// fall-backs, and the shrink list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MemoryDevice.h"
#include "render/CharacterMap.h"
#include "app/Application.h"
#include "core/Installed.h"
#include "platform/win/WinDevice.h"
#include "render/ScreenScaler.h"
#include "support/TempDir.h"

namespace {

using zs::test::TempDir;

// Works on real folders through the Windows device, since the choices depend on which folders
// exist on disk. The tree is declared first and the application last, so the files and the device
// outlive it.
class ApplicationPaths : public ::testing::Test {
protected:
    ApplicationPaths() {
        ScreenScaler::resetInstance();
        app.setDataFolder(tree.path() + "/");
    }
    ~ApplicationPaths() override { ScreenScaler::resetInstance(); }

    // Folders with one file each, so that they exist on disk.
    void folders(const std::string& parent, const std::vector<std::string>& names) {
        for (const std::string& name : names) tree.write(parent + "/" + name + "/keep.txt", "");
    }
    // Must come after a scaler reset, which forgets the size, and before chooseAspect(), which
    // reads it.
    void window(unsigned w, unsigned h) { ScreenScaler::instance().reportWindowSize(w, h); }

    TempDir tree;
    WinDevice device;
    Installed<Device>::Scope scoped{&device};
    Application app;
};

TEST_F(ApplicationPaths, TheAspectFolderNearestTheWindowGivesTheDesignSize) {
    struct Case {
        unsigned w, h;
        std::vector<std::string> folders;
        const char* chosen;
        unsigned designW, designH;
    };
    // Folders are compared by width over height. A 1280x1024 window has 1.25, nearer to 1.33 than
    // to 1.78, so 1024x768 wins. Names such as "x768" or "1366x768b" are not sizes and are passed
    // over. In the ties, 2.0 lies midway between 1.5 and 2.5, and 0.5 midway between 0.375 and
    // 0.625.
    const Case cases[] = {
        {1280, 1024, {"1024x768", "1366x768"}, "1024x768", 1024, 768},
        {1920, 1080, {"1024x768", "1366x768"}, "1366x768", 1366, 768},
        {1366, 768, {"1024x768", "1366x768", "notes", "0x768", "x768", "1366x768b"}, "1366x768", 1366, 768},
        // equally far (a quarter wider and a quarter narrower): a wide window takes the wider,
        // a tall one the narrower
        {2000, 1000, {"1500x1000", "2500x1000"}, "2500x1000", 2500, 1000},
        {1000, 2000, {"375x1000", "625x1000"}, "375x1000", 375, 1000},
    };
    for (const Case& c : cases) {
        TempDir own;
        app.setDataFolder(own.path());
        for (const std::string& name : c.folders) own.write("data/aspect/" + name + "/keep.txt", "");
        // Without the reset, the design size of the case before would still stand when this one is
        // chosen.
        ScreenScaler::resetInstance();
        window(c.w, c.h);
        app.chooseAspect();
        EXPECT_EQ(app.getAspectFolder(), c.chosen) << c.w << "x" << c.h;
        EXPECT_EQ(ScreenScaler::instance().designWidth, c.designW) << c.w << "x" << c.h;
        EXPECT_EQ(ScreenScaler::instance().designHeight, c.designH) << c.w << "x" << c.h;
        EXPECT_EQ(app.getRootWidget().getRect().width, static_cast<float>(c.designW));
        EXPECT_EQ(app.getLayoutPath("layouts.xml"), own.path() + "/data/aspect/" + c.chosen + "/layouts.xml");
    }
}

TEST_F(ApplicationPaths, WithoutAnAspectFolderNothingChanges) {
    // Neither name can serve: one is no size at all, and the other has zeros, which give no
    // aspect.
    folders("data/aspect", {"readme", "0x0"});
    window(1024, 768);
    zs::test::LogCapture log;
    app.chooseAspect();
    EXPECT_EQ(app.getAspectFolder(), "");
    EXPECT_EQ(ScreenScaler::instance().designWidth, 0u);
    EXPECT_TRUE(log.contains("Cannot find proper aspect"));
    app.chooseResolution();  // no design size: no folder has its aspect
    EXPECT_EQ(app.getImageManager()->resolutionCount(), 0);
    // With no folder chosen the path simply lacks that part and is still well formed.
    EXPECT_EQ(app.getImagePath("a.png", 0), tree.path() + "/data/resolution/a.png");
}

TEST_F(ApplicationPaths, TheSmallestResolutionFolderAsLargeAsTheWindowIsChosen) {
    struct Case {
        unsigned w, h;
        const char* chosen;
        float scale;
    };
    // The scale is the chosen folder's width over the design width of 1024: 2048 gives 2.0 and 512
    // gives 0.5. A 1600x1200 window passes over 1024x768 as too small and takes 2048x1536.
    const Case cases[] = {
        {1600, 1200, "2048x1536", 2.0f},
        {800, 600, "1024x768", 1.0f},
        {1024, 768, "1024x768", 1.0f},
        {3000, 2250, "2048x1536", 2.0f},  // larger than all: the largest
        {400, 300, "512x384", 0.5f},
    };
    folders("data/aspect", {"1024x768"});
    // 1366x768 has another aspect and is never taken for a 4:3 design
    folders("data/resolution", {"512x384", "1024x768", "2048x1536", "1366x768", "fonts"});
    for (const Case& c : cases) {
        ScreenScaler::resetInstance();
        window(c.w, c.h);
        app.chooseAspect();
        app.chooseResolution();
        EXPECT_EQ(app.getImageManager()->resolveImage(0).folder, c.chosen) << c.w << "x" << c.h;
        // The chosen folder's own scale stays 1; its ratio to the design size is held by the
        // scaler alone.
        EXPECT_EQ(app.getImageManager()->resolveImage(0).scale, 1.0f);
        EXPECT_FLOAT_EQ(ScreenScaler::instance().scaleFactor, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(app.getImagePath("ui/a.png", 0), tree.path() + "/data/resolution/" + c.chosen + "/ui/a.png");
    }
}

TEST_F(ApplicationPaths, FallbackFoldersFollowTheChosenOneInFileOrder) {
    folders("data/aspect", {"1366x768"});
    folders("data/resolution", {"683x384"});
    // Writing this file also creates the 1366x768 folder that gets chosen. Only the first Fallback
    // element counts, a missing upscale reads as 1, and "old" is listed although no such folder
    // exists.
    tree.write("data/resolution/1366x768/fallback.xml",
               "<Fallback><Resolution value=\"683x384\" upscale=\"2\"/><Resolution value=\"old\"/></Fallback>"
               "<Fallback><Resolution value=\"ignored\"/></Fallback>");
    window(1366, 768);
    app.chooseAspect();
    app.chooseResolution();
    ImageManager& images = *app.getImageManager();
    ASSERT_EQ(images.resolutionCount(), 3);
    EXPECT_EQ(images.resolveImage(0).folder, "1366x768");
    EXPECT_EQ(images.resolveImage(1).folder, "683x384");
    EXPECT_EQ(images.resolveImage(1).scale, 2.0f);
    EXPECT_EQ(images.resolveImage(2).folder, "old");
    EXPECT_EQ(images.resolveImage(2).scale, 1.0f);
    // The index picks the folder: 0 is the chosen one and 1 the first fall-back.
    EXPECT_EQ(app.getImagePath("b.png", 1), tree.path() + "/data/resolution/683x384/b.png");
}

TEST_F(ApplicationPaths, TheShrinkListOfThisDeviceIsRead) {
    folders("data/aspect", {"1024x768"});
    // Each line is trimmed and split at its last blank into a device description and a file name.
    // The third line is the first whose description is exactly "PC", and the search ends there, so
    // later.txt is never read.
    tree.write("data/resolution/1024x768/shrink_images_devices.txt",
               "Tablet   tablet.txt\n"
               "PC  double.txt\n"  // two blanks: the description ends in a blank and is not "PC"
               "  PC pc.txt  \n"
               "PC later.txt\n");
    // These lines split the same way, so "ui/big bkg.png" keeps its inner blank, and a tab
    // separates as well as a blank. A line without a divisor adds nothing.
    tree.write("data/resolution/1024x768/pc.txt", "ui/big bkg.png 2\nno_divisor\nui/odd.png x\n  ui/icon.png\t4  \n");
    tree.write("data/resolution/1024x768/later.txt", "ui/later.png 2\n");
    window(1024, 768);
    app.chooseAspect();
    app.chooseResolution();
    // Comes after chooseResolution() because the list lies in the chosen resolution folder.
    app.loadShrinkList();
    ImageManager& images = *app.getImageManager();
    EXPECT_EQ(images.shrinkDivisor("ui/big bkg.png"), 2.0f);
    EXPECT_EQ(images.shrinkDivisor("ui/icon.png"), 4.0f);
    // An unreadable divisor gives the same 0 as a picture that is not listed, so callers must take
    // 0 as no shrinking and not divide by it.
    EXPECT_EQ(images.shrinkDivisor("ui/odd.png"), 0.0f);
    EXPECT_EQ(images.shrinkDivisor("ui/later.png"), 0.0f);
}

TEST_F(ApplicationPaths, DataPathsJoinWithOneSlash) {
    app.setDataFolder("/opt/zs//");
    // Slashes at the end of the folder and at the start of the name are folded into one, and an
    // empty name gives the folder without a slash.
    EXPECT_EQ(app.getDataPath("data/x.xml"), "/opt/zs/data/x.xml");
    EXPECT_EQ(app.getDataPath("/data/x.xml"), "/opt/zs/data/x.xml");
    EXPECT_EQ(app.getDataPath(""), "/opt/zs");
    app.setSavePath("saves//");
    EXPECT_EQ(app.getCachePath("feature.xml"), "saves/cache/feature.xml");
    // A slash at the end of the name is kept, so the result can serve as a folder prefix.
    EXPECT_EQ(app.getCachePath("promo_resources/"), "saves/cache/promo_resources/");
    app.setSavePath("");
    EXPECT_EQ(app.getImagePath("a.png", 0), "");  // no image manager yet
}

}  // namespace

namespace {

// The shipped texts and fonts on the in-memory device.
class ApplicationFonts : public ::testing::Test {
protected:
    // With an empty data folder the paths start at "data/", just as the trees are keyed on the
    // device. No load is run; the test calls the steps for texts and fonts itself.
    ApplicationFonts() {
        ScreenScaler::resetInstance();
        device.addDataTree(zs::test::sourceDir() + "/data/localization", "data/localization");
        device.addDataTree(zs::test::sourceDir() + "/data/resolution/1024x768", "data/resolution/1024x768");
        app.setDataFolder("");
        app.setupConfig();
    }
    ~ApplicationFonts() override { ScreenScaler::resetInstance(); }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    Application app;
};

TEST_F(ApplicationFonts, TheFontsDrawTheFixedCharactersAndThoseOfTheChosenLanguage) {
    struct Case {
        const char* setting;
        const char* language;
        const char* sample;  // a character only that language's texts bring
        bool sampleDrawn;
    };
    // The order of the cases matters: the Russian ones come first, so the English ones also show
    // that characters of the language before are dropped and do not pile up.
    const Case cases[] = {
        {"RU", "RU", "\u00ab", true},  // the quotation marks of the Russian texts
        {"RU", "RU", "\u00ab", true},  // the same language again keeps its texts' characters
        {"XX", "EN", "\u00ab", false},  // no such folder: English
        {"EN", "EN", "\u00ab", false},
    };
    app.createLocalization();
    for (const Case& c : cases) {
        app.getConfig()->setString("options_language", c.setting);
        // Has to run before loadCharacterMap(), which needs the set collected here; it also
        // switches the texts to the language in the settings.
        app.loadFontCharacters();
        app.loadCharacterMap();
        EXPECT_EQ(mainLocalization()->currentLanguage(), c.language) << c.setting;
        const CharacterSet& drawn = app.fontCharacters();
        // the fixed set, whatever the language: digits, signs, both alphabets, the price signs
        for (const char* fixed : {"7", "@", "`", "\\", "Z", "\u00a3", "\u20ac", "\u0401", "\u044f", "\u20bd"})
            EXPECT_EQ(drawn.count(fixed), 1u) << fixed << " for " << c.setting;
        EXPECT_EQ(drawn.count(c.sample) == 1, c.sampleDrawn) << c.setting;
        ASSERT_NE(CharacterMap::current(), nullptr);
    }
}

}  // namespace
