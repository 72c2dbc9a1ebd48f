#include "core/DataPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace {

// Runs in a temporary folder holding "data/" and "documents/" trees; restores the working
// folder and the resolver's settings afterwards.
class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        for (const char* file : {"data/sounds/click.wav", "data/sounds/both.wav", "documents/sounds/both.wav",
                                 "plain/bare.txt", "data/images/title.png", "data/images/EN/title.png",
                                 "documents/images/RU/title.png", "data/images/RU/title.png"}) {
            m_dir.write(file, "x");
        }
        std::filesystem::current_path(m_dir.path());
        m_cwd = std::filesystem::current_path().string();
    }
    void TearDown() override {
        std::filesystem::current_path(m_previous);
        ofEnableDataPath();
        ofSetDataPathRoot("data/");
        setDocumentsPathRoot("documents/");
        setLocaleFolder("");
    }

    zs::test::TempDir m_dir;
    std::filesystem::path m_previous;
    std::string m_cwd;
};

}  // namespace

TEST_F(DataPathTest, NamesResolveToTheirFirstExistingVariant) {
    struct Row {
        const char* path;
        const char* locale;
        bool switchOn;
        bool absolute;
        std::string expected;  // "{cwd}" stands for the working folder
    };
    const Row rows[] = {
        {"sounds/click.wav", "", true, false, "data/sounds/click.wav"},
        {"sounds/both.wav", "", true, false, "documents/sounds/both.wav"},  // documents first
        {"plain/bare.txt", "", true, false, "plain/bare.txt"},              // the bare name exists
        {"sounds", "", true, false, "documents/sounds"},                    // folders count
        {"images/{loc}/title.png", "", true, false, "data/images/title.png"},
        {"images/{loc}/title.png", "EN", true, false, "data/images/EN/title.png"},
        {"images/{loc}/title.png", "RU", true, false, "documents/images/RU/title.png"},
        {"images/{loc}/title.png", "DE", true, false, "data/images/title.png"},  // no such language: plain file
        {"images/title.png{loc}", "", true, false, "data/images/title.png"},     // the marker at the end
        {"fonts/a.ttf", "", true, false, "data/fonts/a.ttf"},                    // nowhere: data root in front
        {"C:/x.ttf", "", true, false, "C:/x.ttf"},
        {"/x.ttf", "", true, false, "/x.ttf"},
        {"data/x.ttf", "", true, false, "data/x.ttf"},
        {"", "", true, false, "documents/"},
        {"fonts/a.ttf", "", false, false, "fonts/a.ttf"},                        // switch off: unchanged
        {"images/{loc}/none.png", "", false, false, "images/none.png"},
        {"sounds/click.wav", "", false, false, "data/sounds/click.wav"},         // roots are still tried
        {"a/b.png", "", true, true, "{cwd}/data/a/b.png"},                       // joined with "/"
        {"/abs/b.png", "", true, true, "/abs/b.png"},
        {"sounds/click.wav", "", true, true, "data/sounds/click.wav"},
        {"a/b.png", "", false, true, "a/b.png"},
    };
    for (const auto& row : rows) {
        setLocaleFolder(row.locale);
        if (row.switchOn) {
            ofEnableDataPath();
        } else {
            ofDisableDataPath();
        }
        std::string expected = row.expected;
        if (expected.rfind("{cwd}", 0) == 0) expected = m_cwd + expected.substr(5);
        EXPECT_EQ(ofToDataPath(row.path, row.absolute), expected)
            << row.path << " locale=" << row.locale << " on=" << row.switchOn << " abs=" << row.absolute;
    }
}

TEST_F(DataPathTest, EmptyNameWithoutRootFoldersGetsTheDataRoot) {
    std::filesystem::remove_all("documents");
    std::filesystem::remove_all("data");
    EXPECT_EQ(ofToDataPath(""), "data/");
    EXPECT_EQ(ofToDataPath("", true), m_cwd + "/data/");
}

TEST_F(DataPathTest, FileExistsWithRootsRewritesOnlyWhenFound) {
    struct Row {
        const char* path;
        bool found;
        const char* after;
    };
    const Row rows[] = {
        {"plain/bare.txt", true, "plain/bare.txt"},
        {"sounds/both.wav", true, "documents/sounds/both.wav"},
        {"sounds/click.wav", true, "data/sounds/click.wav"},
        {"sounds/none.wav", false, "sounds/none.wav"},
        {"", true, "documents/"},
    };
    for (const auto& row : rows) {
        std::string path = row.path;
        EXPECT_EQ(fileExistsWithRoots(path), row.found) << row.path;
        EXPECT_EQ(path, row.after) << row.path;
    }
    EXPECT_TRUE(fileExists("data"));
    EXPECT_TRUE(fileExists("data/sounds/click.wav"));
    EXPECT_FALSE(fileExists("data/sounds/none.wav"));
    EXPECT_FALSE(fileExists(""));
}

TEST_F(DataPathTest, RootsAreSettings) {
    ofSetDataPathRoot("plain/");
    setDocumentsPathRoot("nowhere/");
    EXPECT_EQ(ofGetDataPathRoot(), "plain/");
    EXPECT_EQ(getDocumentsPathRoot(), "nowhere/");
    EXPECT_EQ(ofToDataPath("bare.txt"), "plain/bare.txt");
    EXPECT_EQ(ofToDataPath("sounds/click.wav"), "plain/sounds/click.wav");
    EXPECT_EQ(ofToDataPath("data/sounds/click.wav"), "data/sounds/click.wav");
    ofDisableDataPath();
    EXPECT_FALSE(ofIsDataPathEnabled());
    setLocaleFolder("EN");
    EXPECT_EQ(getLocaleFolder(), "EN");
}
