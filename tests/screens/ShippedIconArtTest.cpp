// The shipped art of the content: every element and group of every episode has its picture in
// every resolution folder, in the same design size everywhere, and no two elements share one.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "IconTestSupport.h"
#include "kit/ofImage.h"
#include "render/ScalingImage.h"
#include "screens/main/GroupImage.h"
#include "screens/main/GroupImagesManager.h"

using namespace zs::test;

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the XML
// parser refuses, so callers notice it as a failed parse.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ShippedIconArt : public IconFixture {
protected:
    // Every element and group the shipped episodes name.
    void collectContent() {
        const std::filesystem::path data = sourceDir() + "/data";
        for (const auto& episode : std::filesystem::directory_iterator(data / "episodes")) {
            TiXmlDocument document;
            // An entry without a readable elements.xml is skipped; the minimum counts in the first
            // test catch the case where too many are.
            if (!document.Parse(readFile(episode.path() / "elements.xml").c_str())) continue;
            const TiXmlElement* root = document.RootElement();
            for (const TiXmlElement* e = root ? root->FirstChildElement("Element") : nullptr; e;
                 e = e->NextSiblingElement("Element")) {
                // The element's name is the text of its tag, and the group attribute is optional.
                if (e->GetText()) elementNames.insert(e->GetText());
                if (const char* group = e->Attribute("group")) groupNames.insert(group);
            }
        }
    }
    // Sets, because episodes may repeat a name and each needs checking only once.
    std::set<std::string> elementNames, groupNames;
};

struct Folder {
    const char* name;
    float scale;  // pixels per design unit
};
// A picture 64 design units wide takes 128 pixels at scale 2, 64 at scale 1 and 32 at scale 0.5.
const Folder kFolders[] = {{"2732x1536", 2.0f}, {"2048x1536", 2.0f}, {"1366x768", 1.0f},
                           {"1024x768", 1.0f},  {"683x384", 0.5f},   {"512x384", 0.5f}};

TEST_F(ShippedIconArt, EveryElementAndGroupHasItsPictureInEveryResolutionFolder) {
    collectContent();
    // Without these lower bounds an empty collection would let the loops below pass without
    // checking anything.
    ASSERT_GT(elementNames.size(), 100u);
    ASSERT_GT(groupNames.size(), 10u);
    const std::string data = sourceDir() + "/data";
    for (const Folder& folder : kFolders) {
        SCOPED_TRACE(folder.name);
        images->setDataPath(data);
        // The folder and the scale are set before the managers load, since getImagePath and the
        // sizes in design units depend on them.
        images->setResolution(0, {folder.name, 1.0f});
        ScreenScaler::instance().setScaleFactor(folder.scale);
        const std::string base = data + "/resolution/" + folder.name + "/";
        // The managers read through the test device, so the real files are stored there under the
        // very paths that the image code will ask for.
        for (const char* file : {"elements/elements.xml", "groups/groups.xml"})
            device.dataFiles[images->getImagePath(file, 0)] = readFile(base + file);

        ElementImagesManager2 elementImages;
        elementImages.load("elements/elements.xml");
        for (const std::string& name : elementNames) {
            const SubImage picture = elementImages.getImageRect(name);
            ASSERT_FALSE(picture.empty()) << name;
            EXPECT_EQ(picture.rect.width, 64.0f) << name;  // design units, whatever the folder
        }
        // Every style from Solid to Overflow must have a rectangle, except Transparency, which
        // must have none.
        for (int style = ElementImagesManager2::Solid; style <= ElementImagesManager2::Overflow; ++style)
            EXPECT_EQ(elementImages.getStyleRect(style).empty(), style == ElementImagesManager2::Transparency) << style;
        EXPECT_EQ(elementImages.elementSize, ofPoint(88, 104, 0));

        GroupImagesManager groupImages;
        groupImages.load("groups/groups.xml");
        for (const std::string& group : groupNames) {
            EXPECT_FALSE(groupImages.getGroupImage(group).empty()) << group;
            // A group left at the default colour counts as one without a colour of its own.
            EXPECT_NE(groupImages.getGroupColor(group), GroupImagesManager::kDefaultColor) << group;
            EXPECT_TRUE(std::filesystem::exists(base + "groups/sketch/" + group + ".png")) << group;
        }
        EXPECT_EQ(groupImages.groupPictureSize, ofPoint(96, 96, 0));
        for (const char* mark : {"interface/new1.png", "interface/new2.png", "interface/new3.png",
                                 GroupImage::kHaloImage, "toolbar/tap.png"})
            EXPECT_TRUE(std::filesystem::exists(base + mark)) << mark;
    }
}

// Compares the decoded pixels rather than the file positions, so a drawing copied into another
// cell is found too. One folder is enough for this check.
TEST_F(ShippedIconArt, NoTwoElementsShareAPicture) {
    collectContent();
    const std::string base = sourceDir() + "/data/resolution/1366x768/elements/";
    TiXmlDocument document;
    ASSERT_TRUE(document.Parse(readFile(base + "elements.xml").c_str()));
    const TiXmlElement* size = document.RootElement()->FirstChildElement("Size");
    ASSERT_NE(size, nullptr);
    // Cells are treated as square: the width serves for both axes.
    const int cell = std::stoi(size->Attribute("width"));
    std::map<std::string, ofImage> sheets;
    std::map<std::string, std::string> seen;  // pixels of a cell -> element
    for (const TiXmlElement* layer = document.RootElement()->FirstChildElement("Layer"); layer;
         layer = layer->NextSiblingElement("Layer")) {
        const std::string name = layer->Attribute("name");
        const std::string path = layer->Attribute("path");
        // The first use of a path creates an empty image, which is decoded just below; later
        // layers on the same sheet reuse it.
        ofImage& sheet = sheets[path];
        if (!sheet.isDecoded()) {
            ASSERT_EQ(sheet.decodeImage(base + path), 0) << path;
        }
        const int bytes = sheet.bpp();  // bytes per pixel
        // The layer gives its column and row in the grid, not pixels: with a cell of 64, x="2"
        // starts at pixel 128.
        const int x0 = std::stoi(layer->Attribute("x")) * cell, y0 = std::stoi(layer->Attribute("y")) * cell;
        std::string pixels;
        for (int y = 0; y < cell; ++y) {
            // Byte offset of the cell's row y: whole sheet rows above it, plus x0 pixels, times
            // the bytes per pixel. In a sheet 640 pixels wide with 4 bytes each, row 10 at x0 =
            // 128 starts at (10 * 640 + 128) * 4 = 26112.
            const std::size_t at = (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(sheet.pixelWidth()) +
                                    static_cast<std::size_t>(x0)) * static_cast<std::size_t>(bytes);
            pixels.append(reinterpret_cast<const char*>(sheet.pixels().data() + at),
                          static_cast<std::size_t>(cell * bytes));
        }
        // emplace keeps the first owner of a picture, so on a clash it->second names the earlier
        // element.
        auto [it, fresh] = seen.emplace(pixels, name);
        EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
        // Crosses off each element that has a layer; erasing a name no episode uses does nothing.
        // Whatever remains at the end has no picture.
        elementNames.erase(name);
    }
    EXPECT_TRUE(elementNames.empty()) << elementNames.size() << " elements without a picture";
}

}  // namespace
