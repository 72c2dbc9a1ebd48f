// Checks that the shipped pictures are sharp on the largest screens: for every layout of both
// aspects, each picture it names, looked up in that aspect's largest resolution folder (and its
// fallbacks, as the game looks), is drawn at no more than 1.1 times its pixel size there.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PngSize.h"
#include "core/StringUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMostMagnified = 1.1;

fs::path dataDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return (dir ? fs::path(dir) : fs::current_path()) / "data";
}

using zs::test::pngSize;

struct Folder {
    std::string name;
    double upscale;  // how much larger than its pixels the game draws this folder's pictures
};

// The folder itself, then its fallback.xml's folders in order.
std::vector<Folder> lookupChain(const std::string& folder) {
    std::vector<Folder> chain{{folder, 1.0}};
    TiXmlDocument doc;
    const fs::path fallback = dataDir() / "resolution" / folder / "fallback.xml";
    if (!doc.LoadFile(fallback.string().c_str()) || !doc.RootElement()) return chain;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Resolution"); e;
         e = e->NextSiblingElement("Resolution")) {
        double upscale = 1.0;
        e->QueryDoubleAttribute("upscale", &upscale);
        if (const char* value = e->Attribute("value")) chain.push_back({value, upscale});
    }
    return chain;
}

struct Aspect {
    const char* folder;   // under data/aspect, also its design size
    const char* largest;  // its largest resolution folder
    double scaleFactor;   // design units to that folder's pixels
};

const Aspect kAspects[] = {{"1366x768", "2732x1536", 2.0}, {"1024x768", "2048x1536", 2.0}};

struct Finding {
    std::string where;  // layout file, widget, picture
    double magnification;
};

class PictureSizes {
public:
    explicit PictureSizes(const Aspect& aspect) : m_aspect(aspect), m_chain(lookupChain(aspect.largest)) {}

    void checkLayout(const fs::path& file) {
        TiXmlDocument doc;
        if (!doc.LoadFile(file.string().c_str())) return;  // not XML: nothing drawn from it
        const std::string relative = fs::relative(file, dataDir() / "aspect" / m_aspect.folder).generic_string();
        if (const TiXmlElement* root = doc.RootElement()) walk(relative, root);
    }

    // The design size of a picture of the largest folder (or its fallbacks): false when none has it.
    bool designSize(const std::string& name, double& w, double& h, double& upscale) const {
        for (const Folder& folder : m_chain) {
            unsigned pw = 0, ph = 0;
            if (!pngSize(dataDir() / "resolution" / folder.name / name, pw, ph)) continue;
            w = pw * folder.upscale / m_aspect.scaleFactor;
            h = ph * folder.upscale / m_aspect.scaleFactor;
            upscale = folder.upscale;
            return true;
        }
        return false;
    }

    std::vector<Finding> blurred, missing;
    int checked = 0;

private:
    void walk(const std::string& file, const TiXmlElement* e) {
        for (const char* attribute : {"image", "pressed"}) {
            const char* value = e->Attribute(attribute);
            if (value && std::string(value).size() > 4 && e->Attribute("tex_rect") == nullptr) check(file, e, value);
        }
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) walk(file, c);
    }

    void check(const std::string& file, const TiXmlElement* e, const std::string& value) {
        const std::string name = resolveRelativePath(file, value);
        const std::string where = file + " " + e->Value() + " " + (e->Attribute("name") ? e->Attribute("name") : "") +
                                  " " + name;
        double w = 0, h = 0, upscale = 1;
        if (!designSize(name, w, h, upscale)) {
            missing.push_back({where, 0});
            return;
        }
        ++checked;
        double drawnW = 0, drawnH = 0;
        e->QueryDoubleAttribute("width", &drawnW);
        e->QueryDoubleAttribute("height", &drawnH);
        const std::string tag = e->Value();
        // A nine-slice frame keeps its corners at the picture's own size; a widget of no size
        // draws the picture at its own size, which is its folder's upscale times its pixels.
        double magnification = upscale;
        if (tag != "ImageScale9" && drawnW > 0 && drawnH > 0) {
            const double sx = drawnW / w * upscale, sy = drawnH / h * upscale;
            const char* mode = e->Attribute("content_mode");
            magnification = mode && std::string(mode) == "AspectFit" ? std::min(sx, sy) : std::max(sx, sy);
        }
        if (magnification > kMostMagnified) blurred.push_back({where, magnification});
    }

    const Aspect& m_aspect;
    std::vector<Folder> m_chain;
};

std::string describe(const std::vector<Finding>& findings) {
    std::ostringstream out;
    for (const Finding& f : findings) out << "  " << f.where << " x" << f.magnification << "\n";
    return out.str();
}

}  // namespace

TEST(PictureSizes, EveryLayoutPictureIsSharpAtEachAspectsLargestResolution) {
    for (const Aspect& aspect : kAspects) {
        SCOPED_TRACE(aspect.folder);
        PictureSizes sizes(aspect);
        for (const auto& entry : fs::recursive_directory_iterator(dataDir() / "aspect" / aspect.folder))
            if (entry.path().extension() == ".xml") sizes.checkLayout(entry.path());
        EXPECT_GT(sizes.checked, 100) << "the layouts name few pictures: is the data folder there?";
        EXPECT_TRUE(sizes.blurred.empty()) << "drawn larger than 1.1 times their pixels:\n" << describe(sizes.blurred);
        EXPECT_TRUE(sizes.missing.empty()) << "in no folder the game looks in:\n" << describe(sizes.missing);
    }
}

// The element and group sheets and the element frames are placed by the screens' code at their
// own design size or smaller; they must stand in the largest folders themselves at twice it.
TEST(PictureSizes, ElementAndGroupSheetsStandInTheLargestFoldersAtTheirOwnSize) {
    for (const Aspect& aspect : kAspects) {
        SCOPED_TRACE(aspect.largest);
        const fs::path folder = dataDir() / "resolution" / aspect.largest;
        struct Sheet {
            const char* description;
            const char* picture;
        };
        for (const Sheet& sheet : {Sheet{"elements/elements.xml", "elements/elements_0.png"},
                                   Sheet{"groups/groups.xml", "groups/groups_0.png"}}) {
            TiXmlDocument doc;
            ASSERT_TRUE(doc.LoadFile((folder / sheet.description).string().c_str())) << sheet.description;
            const TiXmlElement* size = doc.RootElement()->FirstChildElement("Size");
            ASSERT_NE(size, nullptr);
            int cellW = 0, cellH = 0;
            size->QueryIntAttribute("width", &cellW);
            size->QueryIntAttribute("height", &cellH);
            unsigned w = 0, h = 0;
            ASSERT_TRUE(pngSize(folder / sheet.picture, w, h)) << sheet.picture;
            // design units of a cell at this folder's scale: 64 for an element, 96 for a group
            EXPECT_GE(cellW / aspect.scaleFactor, 64) << sheet.description;
            EXPECT_EQ(w % static_cast<unsigned>(cellW), 0u) << sheet.picture;
            EXPECT_EQ(h % static_cast<unsigned>(cellH), 0u) << sheet.picture;
        }
        for (const char* frame : {"elements/border_solid.png", "interface/group_select.png", "interface/new1.png"}) {
            unsigned w = 0, h = 0;
            EXPECT_TRUE(pngSize(folder / frame, w, h)) << frame << " stands only in a smaller folder";
        }
    }
}

// The landscape result shows its elements as tall as the row the layout gives them: that row may
// be no taller than 1.1 times the element frame's own height.
TEST(PictureSizes, ResultRowDrawsTheElementFrameAtItsOwnSize) {
    const Aspect& aspect = kAspects[0];
    PictureSizes sizes(aspect);
    double frameW = 0, frameH = 0, upscale = 1;
    ASSERT_TRUE(sizes.designSize("elements/border_solid.png", frameW, frameH, upscale));
    TiXmlDocument doc;
    const fs::path layout = dataDir() / "aspect" / aspect.folder / "reaction" / "reaction_result.xml";
    ASSERT_TRUE(doc.LoadFile(layout.string().c_str()));
    const TiXmlElement* row = nullptr;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e && !row; e = e->NextSiblingElement())
        if (e->Attribute("name") && std::string(e->Attribute("name")) == "elements") row = e;
    ASSERT_NE(row, nullptr);
    double height = 0;
    row->QueryDoubleAttribute("height", &height);
    EXPECT_LE(height / frameH * upscale, kMostMagnified) << "row " << height << ", frame " << frameH;
}
