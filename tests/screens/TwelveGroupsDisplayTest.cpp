// The groups screen of both forms in the real program, full screen under an Xvfb of the test's
// own (1920x1080 for the wide form, 1280x1024 for 4:3), in both languages, over a save of the
// first main episode in which every one of its twelve groups is found: the twelve pictures with
// their names, then one group open.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "screens/main/PortraitGeometry.h"
#include "support/DisplayFixture.h"
#include "support/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

using namespace zs::test;

// The first main episode's save with two fifths of each group's elements found (at least one, and
// the start elements): all twelve groups are open, below the half-way mark at which the episode
// offers the second quest in a box over the screen.
std::string twelveGroupsSave(std::set<std::string>& groups) {
    TiXmlDocument episode, elements;
    episode.Parse(zs::test::readSourceFile("data/episodes/main_game_1/episode.xml").c_str());
    elements.Parse(zs::test::readSourceFile("data/episodes/main_game_1/elements.xml").c_str());
    std::set<std::string> start;
    const TiXmlElement* starts = episode.RootElement() ? episode.RootElement()->FirstChildElement("Start") : nullptr;
    for (const TiXmlElement* e = starts ? starts->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        if (e->GetText()) start.insert(e->GetText());
    std::map<std::string, int> inGroup, taken;
    for (const TiXmlElement* e = elements.RootElement() ? elements.RootElement()->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement())
        if (e->Attribute("group")) ++inGroup[e->Attribute("group")];
    std::string save = "<Save completed=\"0\" save_version=\"2\" episode_version=\"2\" version=\"3.1.58\">\n\t<ElementList>\n";
    for (const TiXmlElement* e = elements.RootElement() ? elements.RootElement()->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        const std::string group = e->Attribute("group") ? e->Attribute("group") : "";
        if (!e->GetText()) continue;
        std::string name = e->GetText();
        name.erase(0, name.find_first_not_of(" \t\n"));
        name.erase(name.find_last_not_of(" \t\n") + 1);
        if (!start.count(name) && taken[group] >= std::max(1, inGroup[group] * 2 / 5)) continue;
        ++taken[group];
        groups.insert(group);
        const bool consumable = e->Attribute("consumable") && std::string(e->Attribute("consumable")) == "yes";
        const bool required = !(e->Attribute("requiredForWin") && std::string(e->Attribute("requiredForWin")) == "false");
        save += "\t\t<Element ghost_time=\"0\" count=\"1\" initial=\"" + std::string(start.count(name) ? "1" : "0") +
                "\" discovered=\"1\" name=\"" + name + "\" tags=\"" + (e->Attribute("tags") ? e->Attribute("tags") : "") +
                "\" jsondata=\"\">\n\t\t\t<Final>0</Final><HasPair>1</HasPair><Consumable>" + (consumable ? "1" : "0") +
                "</Consumable>\n\t\t\t<RequiredForWin>" + (required ? "1" : "0") +
                "</RequiredForWin><Adult>0</Adult><Quest>0</Quest><AsLast>0</AsLast>\n\t\t\t<Group>" + group +
                "</Group>\n\t\t</Element>\n";
    }
    return save + "\t</ElementList>\n</Save>\n";
}

// Design units (the form's window) to pixels of the full-screen window, which fills the form's
// screen: the design scaled to fit, centred.
struct Mapping {
    float scale, x, y;
    explicit Mapping(const Form& f)
        : scale(std::min(static_cast<float>(f.screenW) / f.width, static_cast<float>(f.screenH) / f.height)),
          x((f.screenW - f.width * scale) / 2),
          y((f.screenH - f.height * scale) / 2) {}
    ofPoint operator()(float dx, float dy) const { return ofPoint(x + dx * scale, y + dy * scale, 0); }
    ofRectangle operator()(const ofRectangle& r) const {
        const ofPoint p = (*this)(r.x, r.y);
        return ofRectangle(p.x, p.y, r.width * scale, r.height * scale);
    }
};

std::string point(const ofPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

// The twelve group pictures in design units, in the order of their names (the opened groups' order).
std::vector<ofRectangle> groupPictures(const Form& form) {
    std::vector<ofRectangle> cells;
    if (std::string(form.aspect) == "1366x768") {
        // The left pane (59, 64, 608 x 600) centres its 4 x 3 block of 96-unit pictures.
        for (int i = 0; i < 12; ++i)
            cells.emplace_back(59 + 112 + 96 * (i % 4), 64 + 156 + 96 * (i / 4), 96, 96);
        return cells;
    }
    const int cell = portrait::scaledCell(96, portrait::fullGridScale(12).scale);
    return portrait::fullGridRects(12, cell, cell, ofRectangle(80, 72, 864, 600));
}

// Pixels of the box darker than the strip a name stands on: the name's letters.
int darkPixels(const Screenshot& shot, const ofRectangle& box) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < box.y + box.height; ++y)
        for (int x = static_cast<int>(box.x); x < box.x + box.width; ++x) {
            const ofColor c = shot.at(x, y);
            n += c.r + c.g + c.b < 3 * 140 ? 1 : 0;
        }
    return n;
}

class TwelveGroupsDisplay : public DisplayTest<> {};

TEST_P(TwelveGroupsDisplay, TheTwelvePicturesShowTheirNamesAndOneOpens) {
    const Form& form = GetParam();
    const Mapping map(form);

    program.storeWindowed("0");
    const fs::path work = program.file("work");
    const ofPoint play(form.width / 2.0f, form.height / 2.0f, 0);
    mirrorDataWithStartScreen(work.string(), form.aspect, static_cast<int>(play.x), static_cast<int>(play.y),
                              {{"config.txt", "options_language " + std::string(form.language) + "\n"}});
    std::set<std::string> groups;
    const std::string save = twelveGroupsSave(groups);
    ASSERT_EQ(groups.size(), 12u);
    fs::create_directories(work / "temp" / "default");
    std::ofstream(work / "temp" / "default" / "main_game_1_save.xml", std::ios::binary) << save;
    program.setStartFolder(work.string());

    const std::vector<ofRectangle> pictures = groupPictures(form);
    ASSERT_EQ(pictures.size(), 12u);
    const ofPoint first = map(pictures[0].x + pictures[0].width / 2, pictures[0].y + pictures[0].height / 3);
    std::string script = "400 press " + point(map(play.x, play.y)) + " 0\n401 release " + point(map(play.x, play.y)) + " 0\n";
    script += "470 press " + point(first) + " 0\n471 release " + point(first) + " 0\n";
    program.writeScript(script);
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frames", "560", "--test-input",
                   program.scriptFile(), "--test-screenshot", shotOption(460, "groups"), "--test-screenshot",
                   shotOption(550, "open")}),
              0)
        << program.output();
    EXPECT_EQ(program.report()["width"], form.screenW);
    EXPECT_TRUE(errorLines(program.output()).empty()) << program.output();

    const Screenshot& screen = shot("groups");
    ASSERT_EQ(screen.width(), form.screenW);
    // The sky between the pictures' block and the screen's left edge.
    const ofPoint skyPoint = map(pictures[0].x - 30, pictures[0].y + pictures[0].height / 2);
    const ofColor sky = screen.at(static_cast<int>(skyPoint.x), static_cast<int>(skyPoint.y));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const ofRectangle r = map(pictures[i]);
        SCOPED_TRACE("picture " + std::to_string(i) + " at " + point(ofPoint(r.x, r.y, 0)));
        // The picture's light card stands out of the sky beside its emblem and below its name: not a
        // quarter of a patch there is sky.
        for (const auto& [fx, fy] : {std::pair{0.1f, 0.4f}, std::pair{0.9f, 0.4f}, std::pair{0.5f, 0.92f}})
            EXPECT_FALSE(screen.patchAround(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy), sky,
                                            40, 4, 0.25))
                << fx << ", " << fy;
        // Its name's letters on the strip of its lower third, and none left or right of the picture.
        const ofRectangle strip(r.x + 2, r.y + r.height * 0.62f, r.width - 4, r.height * 0.3f);
        EXPECT_GT(darkPixels(screen, strip), static_cast<int>(r.width * 0.15f)) << "the group's name";
    }

    const Screenshot& open = shot("open");
    // The first group (Animals, four of its twelve found) open: cream cards where the pictures were.
    const ofRectangle field = std::string(form.aspect) == "1366x768" ? map(ofRectangle(59, 64 + 96, 608, 504))
                                                                      : map(ofRectangle(0, 72, 1024, 600));
    const int cream = open.countNear(static_cast<int>(field.x), static_cast<int>(field.y),
                                     static_cast<int>(field.x + field.width), static_cast<int>(field.y + field.height),
                                     {252, 246, 230}, 25);
    EXPECT_GT(cream, static_cast<int>(4 * 20 * 20 * map.scale * map.scale)) << "four cards of the open group";
}

INSTANTIATE_TEST_SUITE_P(Forms, TwelveGroupsDisplay,
                         ::testing::Values(formCase(kLandscape), formCase(kPortrait),
                                           formCase(named(kLandscape, "landscape_ru", "RU")),
                                           formCase(named(kPortrait, "portrait_ru", "RU"))),
                         FormName());

}  // namespace
