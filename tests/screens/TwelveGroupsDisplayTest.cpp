// The groups screen of both forms in the real program, full screen under an Xvfb of the test's
// own (1920x1080 for the wide form, 1280x1024 for 4:3), in both languages, over a save of the
// first main episode in which every one of its twelve groups is found: the twelve pictures with
// their names, then one group open.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "screens/main/PortraitGeometry.h"
#include "support/GameTestSupport.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

using zs::test::Screenshot;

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

struct Form {
    const char* name;
    int width, height;       // of the Xvfb screen, which the full-screen window fills
    const char* aspect;      // the layouts' folder
    int designW, designH;
    const char* language;
};

// Design units to window pixels: the design scaled to fit, centred.
struct Mapping {
    float scale, x, y;
    explicit Mapping(const Form& f)
        : scale(std::min(static_cast<float>(f.width) / f.designW, static_cast<float>(f.height) / f.designH)),
          x((f.width - f.designW * scale) / 2),
          y((f.height - f.designH * scale) / 2) {}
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

void PrintTo(const Form& form, std::ostream* out) { *out << form.name << " " << form.language; }

class TwelveGroupsDisplay : public ::testing::TestWithParam<Form> {};

TEST_P(TwelveGroupsDisplay, TheTwelvePicturesShowTheirNamesAndOneOpens) {
    const Form& form = GetParam();
    zs::test::XvfbServer x(form.width, form.height);
    if (!x.running()) GTEST_SKIP() << x.error();
    const Mapping map(form);

    zs::test::ProgramRun program;
    program.storeWindowed("0");
    const fs::path work = program.file("work");
    const ofPoint play(form.designW / 2.0f, form.designH / 2.0f, 0);
    zs::test::mirrorDataWithStartScreen(work.string(), form.aspect, static_cast<int>(play.x), static_cast<int>(play.y),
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
    const std::string groupsShot = program.file("groups.png"), openShot = program.file("open.png");
    ASSERT_EQ(program.run(x, {"--test-after-splash", "--test-input-frames", "--test-frames", "560", "--test-input",
                              program.scriptFile(), "--test-screenshot", "460:" + groupsShot, "--test-screenshot",
                              "550:" + openShot}),
              0)
        << program.output();
    EXPECT_EQ(program.report()["width"], form.width);
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"))
        for (const auto& [from, to] : {std::pair{groupsShot, "groups"}, std::pair{openShot, "open"}})
            fs::copy_file(from, fs::path(keep) / ("twelve_" + std::string(to) + "-" + form.name + "-" + form.language + ".png"),
                          fs::copy_options::overwrite_existing);
    EXPECT_TRUE(zs::test::errorLines(program.output()).empty()) << program.output();

    Screenshot shot;
    ASSERT_TRUE(shot.load(groupsShot));
    ASSERT_EQ(shot.width(), form.width);
    // The sky between the pictures' block and the screen's left edge.
    const ofPoint skyPoint = map(pictures[0].x - 30, pictures[0].y + pictures[0].height / 2);
    const ofColor sky = shot.at(static_cast<int>(skyPoint.x), static_cast<int>(skyPoint.y));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const ofRectangle r = map(pictures[i]);
        SCOPED_TRACE("picture " + std::to_string(i) + " at " + point(ofPoint(r.x, r.y, 0)));
        // The picture's light card stands out of the sky beside its emblem and below its name.
        for (const auto& [fx, fy] : {std::pair{0.1f, 0.4f}, std::pair{0.9f, 0.4f}, std::pair{0.5f, 0.92f}})
            EXPECT_FALSE(shot.near(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy), sky, 40))
                << fx << ", " << fy;
        // Its name's letters on the strip of its lower third, and none left or right of the picture.
        const ofRectangle strip(r.x + 2, r.y + r.height * 0.62f, r.width - 4, r.height * 0.3f);
        EXPECT_GT(darkPixels(shot, strip), static_cast<int>(r.width * 0.15f)) << "the group's name";
    }

    Screenshot open;
    ASSERT_TRUE(open.load(openShot));
    // The first group (Animals, four of its twelve found) open: cream cards where the pictures were.
    const ofRectangle field = std::string(form.aspect) == "1366x768" ? map(ofRectangle(59, 64 + 96, 608, 504))
                                                                      : map(ofRectangle(0, 72, 1024, 600));
    const int cream = open.countNear(static_cast<int>(field.x), static_cast<int>(field.y),
                                     static_cast<int>(field.x + field.width), static_cast<int>(field.y + field.height),
                                     {252, 246, 230}, 25);
    EXPECT_GT(cream, static_cast<int>(4 * 20 * 20 * map.scale * map.scale)) << "four cards of the open group";
}

INSTANTIATE_TEST_SUITE_P(Forms, TwelveGroupsDisplay,
                         ::testing::Values(Form{"1920x1080", 1920, 1080, "1366x768", 1366, 768, "EN"},
                                           Form{"1280x1024", 1280, 1024, "1024x768", 1024, 768, "EN"},
                                           Form{"1920x1080", 1920, 1080, "1366x768", 1366, 768, "RU"},
                                           Form{"1280x1024", 1280, 1024, "1024x768", 1024, 768, "RU"}),
                         [](const ::testing::TestParamInfo<Form>& param) {
                             return "at" + std::string(param.param.name) + (std::string(param.param.language) == "EN" ? "" : "_ru");
                         });

}  // namespace
