// The shipped data of the portrait groups screen: the layout index names its class where the
// aspect is portrait, its layout holds every part the screen looks for, and the pictures and
// arrangement files it names exist.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <map>

#include "core/Factory.h"
#include "screens/main/GroupPortraitWidgetGroups.h"
#include "screens/main/LayoutGroups.h"
#include "support/GameTestSupport.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/KButton.h"
#include "ui/KImage.h"

namespace fs = std::filesystem;

namespace {

// An attribute missing from the index is held as an empty string, so a reader need not test for
// null.
struct IndexEntry {
    std::string className, xml;
};

// aspect -> (layout name -> entry), for every aspect folder.
std::map<std::string, std::map<std::string, IndexEntry>> readIndexes(std::map<std::string, std::string>& folders) {
    // Fills two maps in one pass: the result by aspect and layout name, and the caller's folders
    // from aspect to folder name. Callers need the second because a folder is named by its size,
    // not by its aspect.
    std::map<std::string, std::map<std::string, IndexEntry>> out;
    for (const auto& dir : fs::directory_iterator(fs::path(zs::test::sourceDir()) / "data" / "aspect")) {
        TiXmlDocument doc;
        doc.Parse(zs::test::readSourceFile("data/aspect/" + dir.path().filename().string() + "/layouts.xml").c_str());
        const TiXmlElement* root = doc.RootElement();
        // Skips a folder whose index gave no root element or names no aspect, since there is no
        // key to file it under.
        if (!root || !root->Attribute("aspect")) continue;
        const std::string aspect = root->Attribute("aspect");
        folders[aspect] = dir.path().filename().string();
        for (const TiXmlElement* e = root->FirstChildElement("Layout"); e; e = e->NextSiblingElement("Layout"))
            out[aspect][e->Attribute("name") ? e->Attribute("name") : ""] = {
                e->Attribute("class") ? e->Attribute("class") : "", e->Attribute("xml") ? e->Attribute("xml") : ""};
    }
    return out;
}

}  // namespace

TEST(PortraitLayoutsData, ThePortraitIndexNamesThePortraitGroupsScreen) {
    std::map<std::string, std::string> folders;
    auto indexes = readIndexes(folders);
    // A missing portrait aspect yields an empty string from operator[] and stops the test here.
    // The paths below are written with this folder name and rely on it.
    ASSERT_EQ(folders["portrait"], "1024x768");
    ASSERT_TRUE(indexes["portrait"].count("Groups"));
    const IndexEntry groups = indexes["portrait"]["Groups"];
    EXPECT_EQ(groups.className, "LayoutGroups");
    EXPECT_TRUE(fs::exists(fs::path(zs::test::sourceDir()) / "data/aspect/1024x768" / groups.xml)) << groups.xml;
    // An index without a landscape Groups layout is accepted; only one that names the portrait
    // class fails.
    if (indexes["landscape"].count("Groups")) {
        EXPECT_NE(indexes["landscape"]["Groups"].className, "LayoutGroups");
    }
    // A registry of its own, apart from the global one, so the class can be found only if
    // registerPortraitScreenClasses adds it.
    Factory registry;
    registerPortraitScreenClasses(registry);
    EXPECT_NE(Factory::create<Layout>(groups.className, registry), nullptr);
}

TEST(PortraitLayoutsData, TheGroupsLayoutHoldsEveryPartTheScreenLooksFor) {
    // Declared before the screen and therefore destroyed after it, so the widgets never outlive
    // the device they were loaded with.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    zs::test::loadShippedData(device);
    // These go into the global factory before loadFromXml, which creates the layout's widgets from
    // their XML names.
    registerBasicWidgetClasses(Factory::instance());
    registerUiWidgetClasses(Factory::instance());
    TiXmlDocument doc;
    const std::string file = "data/aspect/1024x768/game/groups.xml";
    ASSERT_TRUE(doc.Parse(zs::test::readSourceFile(file).c_str())) << file;
    LayoutGroups screen;
    screen.loadFromXml(file, doc.RootElement());
    EXPECT_NE(screen.findChild("field", false), nullptr);
    EXPECT_NE(screen.findChild("game", true), nullptr);
    // The cast checks the class as well as the name: a widget called "bkg" of another class gives
    // null too.
    auto* bkg = dynamic_cast<KImage*>(screen.findChild("bkg", true));
    ASSERT_NE(bkg, nullptr);
    Widget* toolbar = screen.findChild("toolbar", false);
    ASSERT_NE(toolbar, nullptr);
    auto* log = dynamic_cast<KButton*>(toolbar->findChild("log", true));
    ASSERT_NE(log, nullptr);
    EXPECT_NE(dynamic_cast<KImage*>(log->findChild("badge", true)), nullptr);
    for (const char* name : {"pause", "back", "hints"}) EXPECT_NE(dynamic_cast<KButton*>(screen.findChild(name, true)), nullptr) << name;

    // The background and its reaction form in every portrait resolution folder.
    const std::string image = bkg->getImagePath();
    const std::size_t slash = image.rfind('/');
    // Puts the prefix on the file name and keeps the folder: "a/b.png" becomes "a/reaction_b.png".
    // Without a slash, rfind returns npos, slash + 1 wraps to 0, and the whole name gets the
    // prefix.
    const std::string reaction = image.substr(0, slash + 1) + "reaction_" + image.substr(slash + 1);
    for (const char* folder : {"1024x768", "512x384"}) {
        for (std::string name : {image, reaction}) {
            // A leading slash has to go, because joining an absolute path with the filesystem's /
            // operator discards everything to its left, and the check would look outside the
            // source folder.
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            EXPECT_TRUE(fs::exists(fs::path(zs::test::sourceDir()) / "data/resolution" / folder / name))
                << folder << "/" << name;
        }
    }
}

TEST(PortraitLayoutsData, ArrangementFilesGiveEveryGroupCountItsCells) {
    for (const char* side : {"left", "right", "middle"}) {
        SCOPED_TRACE(side);
        TiXmlDocument doc;
        ASSERT_TRUE(doc.Parse(zs::test::readSourceFile(std::string("data/aspect/1024x768/game/portrait_groups_") + side +
                                                       ".xml")
                                  .c_str()));
        int variants = 0;
        // Element iteration passes over comments and text in the file, so neither adds to the
        // variants or the cells.
        for (const TiXmlElement* v = doc.RootElement()->FirstChildElement(); v; v = v->NextSiblingElement(), ++variants) {
            // A variant's name is the group count it is for: the one named "5" must hold exactly 5
            // cells. A name that is no number makes stoi throw, which fails the test.
            const int n = std::stoi(v->Attribute("name"));
            int cells = 0;
            for (const TiXmlElement* c = v->FirstChildElement(); c; c = c->NextSiblingElement()) ++cells;
            EXPECT_EQ(cells, n);
        }
        // Guards against a file with few or no variants, for which the loop above would have
        // little or nothing to check.
        EXPECT_GE(variants, 20);
    }
}
