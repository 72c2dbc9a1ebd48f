// The first tutorial in the real program: a new player of the
// first main episode is led by its arrows to open the group, open it beside itself, pick Fire and
// combine it with Earth, in the portrait (1280x1024) and the landscape (1920x1080) form. The
// tutorial's completion lands in the game's save, and a second start over that save shows no arrow.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "screens/main/PortraitGeometry.h"
#include "support/DisplayFixture.h"
#include "support/GameTestSupport.h"

namespace fs = std::filesystem;
using zs::test::Screenshot;

namespace {

// The arrows' yellow, as scripts/gen_tutorial_images.py paints their middle.
const ofColor kArrowYellow(255, 225, 80);
constexpr int kArrowTolerance = 30;  // under the element pictures' own yellows (37 away in blue)
// The result screen's "Continue" in each form (reaction/reaction_result.xml).
const ofPoint kPortraitContinue(512, 705, 0);
const ofPoint kLandscapeContinue(683, 704, 0);

std::string point(const ofPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}
ofPoint centre(const ofRectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2, 0}; }
std::string tap(int frame, const ofPoint& p) {
    return std::to_string(frame) + " press " + point(p) + " 0\n" + std::to_string(frame + 1) + " release " + point(p) +
           " 0\n";
}

ofPoint atlasCell(const std::string& description) {
    TiXmlDocument doc;
    doc.Parse(zs::test::readSourceFile(description).c_str());
    const TiXmlElement* size = doc.RootElement() ? doc.RootElement()->FirstChildElement("Size") : nullptr;
    int w = 0, h = 0;
    if (size) {
        size->QueryIntAttribute("width", &w);
        size->QueryIntAttribute("height", &h);
    }
    return ofPoint(static_cast<float>(w), static_cast<float>(h), 0);
}

// The frame of a named element anywhere in a layout element, in that element's coordinates.
ofRectangle frameOf(const TiXmlElement* e, const std::string& name) {
    for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
        float x = 0, y = 0, w = 0, h = 0;
        c->QueryFloatAttribute("x", &x);
        c->QueryFloatAttribute("y", &y);
        if (c->Attribute("name") && name == c->Attribute("name")) {
            c->QueryFloatAttribute("width", &w);
            c->QueryFloatAttribute("height", &h);
            return {x, y, w, h};
        }
        const ofRectangle inner = frameOf(c, name);
        if (inner.width > 0) return {inner.x + x, inner.y + y, inner.width, inner.height};
    }
    return {0, 0, 0, 0};
}

// The text of the first game save under root that holds the condition, "" when none does.
std::string tutorialCondition(const fs::path& root) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file() || it->path().filename() != "main_game_1_save.xml") continue;
        std::ifstream in(it->path());
        std::stringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        const auto at = text.find("<Condition id=\"tutorial\"");
        if (at == std::string::npos) return {};
        return text.substr(at, text.find('>', at) - at + 1);
    }
    return {};
}

// Whether some pixel of the rectangle shows the arrows' yellow.
bool arrowIn(const Screenshot& shot, const ofRectangle& r) {
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 3)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 3)
            if (shot.near(x, y, kArrowYellow, kArrowTolerance)) return true;
    return false;
}

// The tutorial played through in the form, then a second start over the same saves.
class TutorialDisplay : public zs::test::DisplayTest<> {
protected:
    void leadsInPortrait();
    void leadsInLandscape();
    // A run from the end of the splash to the frame, its script in the run's file.
    static std::vector<std::string> untilFrame(const zs::test::ProgramRun& run, int frames) {
        return {"--test-after-splash", "--test-input-frames", "--test-frames", std::to_string(frames), "--test-input",
                run.scriptFile()};
    }
    // The second start's screenshot, kept beside the first start's.
    void loadSecond(const zs::test::ProgramRun& again, const std::string& name, Screenshot& into) const {
        zs::test::keepScreenshot(again.file(name + ".png"), keptName(name));
        EXPECT_TRUE(into.load(again.file(name + ".png"))) << name;
    }
};

}  // namespace

TEST_P(TutorialDisplay, LeadsANewPlayerToTheFirstReactionAndIsNotRepeated) {
    if (std::string(form().name) == "portrait")
        leadsInPortrait();
    else
        leadsInLandscape();
}

void TutorialDisplay::leadsInPortrait() {
    TiXmlDocument layout;
    layout.Parse(zs::test::readSourceFile("data/aspect/1024x768/game/groups.xml").c_str());
    const ofRectangle field = frameOf(layout.RootElement(), "field");
    ASSERT_GT(field.width, 0);
    const ofPoint group = atlasCell("data/resolution/1024x768/groups/groups.xml");
    const ofPoint element = atlasCell("data/resolution/1024x768/elements/elements.xml");
    const int cell = portrait::scaledCell(group.x, portrait::fullGridScale(1).scale);
    const ofRectangle full = portrait::fullGridRects(1, cell, cell, field)[0];
    const int narrowCell = portrait::scaledCell(group.x, portrait::narrowGridScale(1).scale);
    const ofRectangle narrow = portrait::narrowGridRects(1, narrowCell, narrowCell, field, 0)[0];
    const auto left = portrait::columnLayout(4, true, static_cast<int>(element.x), static_cast<int>(element.y), field);
    // Found elements in name order: Air, Earth, Fire, Water.
    const ofRectangle earth = left.entries[1], fire = left.entries[2];

    program.storeWindowed("1");
    const fs::path work = program.file("work");
    const ofPoint play(512, 384, 0);
    zs::test::mirrorDataWithStartScreen(work.string(), "1024x768", static_cast<int>(play.x), static_cast<int>(play.y));
    program.setStartFolder(work.string());
    std::string script = tap(400, play);
    script += tap(470, ofPoint(full.x + full.width / 2 - 4, full.y + full.height / 2, 0));  // the left half
    script += tap(520, centre(narrow));
    script += tap(570, centre(fire));
    script += tap(610, centre(earth));
    // The result screen's button, then back on the groups: open the group again and close it (two
    // events the tutorial hears).
    script += tap(880, kPortraitContinue);
    script += tap(960, ofPoint(full.x + full.width / 2 - 4, full.y + full.height / 2, 0));
    script += tap(1010, centre(left.header));
    program.writeScript(script);
    const std::vector<std::pair<int, std::string>> frames = {
        {460, "expand"}, {510, "expand_right"}, {560, "fire"}, {600, "earth"},
        {870, "result"}, {950, "note"},         {1060, "done"}};
    std::vector<std::string> options = untilFrame(program, 1070);
    for (const auto& [frame, name] : frames) addShot(options, frame, name);
    ASSERT_EQ(run(options), 0) << program.output();
    for (const auto& [frame, name] : frames) keepShot(name);

    const Screenshot& expand = shot("expand");
    const Screenshot& expandRight = shot("expand_right");
    const Screenshot& pickFire = shot("fire");
    const Screenshot& pickEarth = shot("earth");
    // Each arrow beside what it points at: right of the group, left of the narrowed group, below
    // Fire, then below Earth.
    EXPECT_TRUE(arrowIn(expand, {full.x + full.width, full.y, 110, full.height})) << "the expand arrow";
    EXPECT_TRUE(arrowIn(expandRight, {narrow.x - 110, narrow.y, 110, narrow.height})) << "the arrow to open it beside";
    // Beside the column, over the sky: from below the arrow lay on the next card.
    EXPECT_TRUE(arrowIn(pickFire, {fire.x + fire.width, fire.y, 110, fire.height})) << "the arrow at Fire";
    const ofRectangle below = left.entries[3];  // Water
    EXPECT_FALSE(arrowIn(pickFire, {below.x + 8, below.y + 8, below.width - 16, below.height - 16})) << "over Water";
    EXPECT_FALSE(arrowIn(pickFire, {fire.x + 8, fire.y + 8, fire.width - 16, fire.height - 16})) << "over Fire";
    EXPECT_TRUE(arrowIn(pickEarth, {earth.x + earth.width, earth.y, 110, earth.height})) << "the arrow at Earth";

    EXPECT_NE(tutorialCondition(work / "temp").find("state=\"999\""), std::string::npos)
        << tutorialCondition(work / "temp") << program.output();

    // A second start over the same saves: no arrow beside the group.
    zs::test::ProgramRun again;
    again.storeWindowed("1");
    again.setStartFolder(work.string());
    again.writeScript(tap(400, play));
    std::vector<std::string> second = untilFrame(again, 470);
    second.insert(second.end(), {"--test-screenshot", "460:" + again.file("second.png")});
    ASSERT_EQ(again.run(x(), second), 0) << again.output();
    Screenshot secondStart;
    loadSecond(again, "second", secondStart);
    EXPECT_FALSE(arrowIn(secondStart, {full.x + full.width, full.y, 110, full.height})) << "the tutorial is over";
    EXPECT_NE(tutorialCondition(work / "temp").find("state=\"999\""), std::string::npos);
}

void TutorialDisplay::leadsInLandscape() {
    TiXmlDocument layout;
    layout.Parse(zs::test::readSourceFile("data/aspect/1366x768/game/groups_landscape.xml").c_str());
    const TiXmlElement* screen = layout.RootElement();
    const ofRectangle left = frameOf(screen, "left"), right = frameOf(screen, "right");
    ASSERT_GT(left.width, 0);
    TiXmlDocument statusBar;  // at the screen's origin
    statusBar.Parse(zs::test::readSourceFile("data/aspect/1366x768/game/status_bar.xml").c_str());
    const TiXmlElement* leftPane = nullptr;
    for (const TiXmlElement* e = screen->FirstChildElement(); e && !leftPane; e = e->NextSiblingElement())
        for (const TiXmlElement* c = e->FirstChildElement("PaneController"); c; c = c->NextSiblingElement("PaneController"))
            if (std::string(c->Attribute("name")) == "left") leftPane = c;
    ASSERT_NE(leftPane, nullptr);
    // One group: its picture centred in each pane; found elements in name order: Air, Earth, Fire, Water.
    const ofPoint leftGroup = centre(left), rightGroup = centre(right);
    const auto slot = [&](const ofRectangle& pane, int i) {
        const ofRectangle s = frameOf(leftPane, std::to_string(i));
        return ofRectangle(pane.x + s.x, pane.y + s.y, 64, 64);
    };
    const ofRectangle fire = slot(left, 2), earth = slot(right, 1);

    program.storeWindowed("1");
    const fs::path work = program.file("work");
    const ofPoint play(683, 384, 0);
    zs::test::mirrorDataWithStartScreen(work.string(), "1366x768", static_cast<int>(play.x), static_cast<int>(play.y));
    program.setStartFolder(work.string());
    std::string script = tap(400, play);
    script += tap(470, leftGroup);
    script += tap(530, rightGroup);
    script += tap(590, centre(fire));
    script += tap(630, centre(earth));
    script += tap(880, kLandscapeContinue);
    script += tap(960, rightGroup);
    script += tap(1010, leftGroup);
    program.writeScript(script);
    const std::vector<std::pair<int, std::string>> frames = {
        {460, "goal"},   {520, "expand_right"}, {580, "fire"}, {620, "earth"},
        {870, "result"}, {950, "note"},         {1060, "done"}};
    std::vector<std::string> options = untilFrame(program, 1070);
    for (const auto& [frame, name] : frames) addShot(options, frame, name);
    ASSERT_EQ(run(options), 0) << program.output();
    EXPECT_EQ(program.report()["width"], 1366);
    for (const auto& [frame, name] : frames) keepShot(name);

    const Screenshot& goal = shot("goal");
    const Screenshot& expandRight = shot("expand_right");
    const Screenshot& pickFire = shot("fire");
    const Screenshot& pickEarth = shot("earth");
    EXPECT_TRUE(arrowIn(goal, {leftGroup.x + 20, leftGroup.y - 40, 110, 80})) << "the expand arrow in the left pane";
    // The goal arrow under the status bar's element counter, pointing up at it.
    const ofRectangle counter = frameOf(statusBar.RootElement(), "status_bar_elements");
    ASSERT_GT(counter.width, 0);
    EXPECT_TRUE(arrowIn(goal, {counter.x + 50, counter.y + counter.height, counter.width, 110})) << "the goal arrow";
    EXPECT_FALSE(arrowIn(goal, counter)) << "the goal arrow over the counter's digits";
    EXPECT_TRUE(arrowIn(expandRight, {rightGroup.x - 130, rightGroup.y - 40, 110, 80})) << "the right pane's group";
    // From below, over the row of places still empty: beside a card it lay on its neighbour.
    EXPECT_TRUE(arrowIn(pickFire, {fire.x, fire.y + fire.height, fire.width, 100})) << "the arrow at Fire";
    const ofRectangle water = slot(left, 3);
    EXPECT_FALSE(arrowIn(pickFire, {water.x + 6, water.y + 6, water.width - 12, water.height - 12})) << "over Water";
    EXPECT_TRUE(arrowIn(pickEarth, {earth.x, earth.y + earth.height, earth.width, 100})) << "the arrow at Earth";
    const ofRectangle air = slot(right, 0);
    EXPECT_FALSE(arrowIn(pickEarth, {air.x + 6, air.y + 6, air.width - 12, air.height - 12})) << "over Air";

    EXPECT_NE(tutorialCondition(work / "temp").find("state=\"999\""), std::string::npos)
        << tutorialCondition(work / "temp") << program.output();

    zs::test::ProgramRun again;
    again.storeWindowed("1");
    again.setStartFolder(work.string());
    again.writeScript(tap(400, play));
    std::vector<std::string> second = untilFrame(again, 470);
    second.insert(second.end(), {"--test-screenshot", "460:" + again.file("second.png")});
    ASSERT_EQ(again.run(x(), second), 0) << again.output();
    Screenshot secondStart;
    loadSecond(again, "second", secondStart);
    EXPECT_FALSE(arrowIn(secondStart, {leftGroup.x + 20, leftGroup.y - 40, 110, 80})) << "the tutorial is over";
}

// A new player's first groups screen with the expand arrow beside the group; the Hints button
// opens the hints over it. In portrait that is the hint dialog, which lies below the arrows' z:
// the arrow and its caption must not draw over it, and come back once it closes. In landscape the
// hints are a page of the right pane, no dialog: the arrow stays.
namespace {

struct HintsPlaces {
    ofPoint hints;  // the toolbar's Hints
};

class TutorialHintsDisplay : public zs::test::DisplayTest<HintsPlaces> {};

}  // namespace

TEST_P(TutorialHintsDisplay, TheHintDialogHidesTheArrowInPortraitTheHintsPageLeavesItInLandscape) {
    const zs::test::FormCase<HintsPlaces>& f = GetParam();
    const bool portrait = std::string(f.name) == "portrait";
    // Where the expand arrow stands beside the one group.
    ofRectangle beside;
    if (portrait) {
        TiXmlDocument layout;
        layout.Parse(zs::test::readSourceFile("data/aspect/1024x768/game/groups.xml").c_str());
        const ofRectangle field = frameOf(layout.RootElement(), "field");
        const ofPoint group = atlasCell("data/resolution/1024x768/groups/groups.xml");
        const int cell = portrait::scaledCell(group.x, portrait::fullGridScale(1).scale);
        const ofRectangle full = portrait::fullGridRects(1, cell, cell, field)[0];
        beside = {full.x + full.width, full.y, 110, full.height};
    } else {
        TiXmlDocument layout;
        layout.Parse(zs::test::readSourceFile("data/aspect/1366x768/game/groups_landscape.xml").c_str());
        const ofPoint g = centre(frameOf(layout.RootElement(), "left"));
        beside = {g.x + 20, g.y - 40, 110, 80};
    }
    program.storeWindowed("1");
    const fs::path work = program.file("work");
    const ofPoint play(static_cast<float>(f.width / 2), 384, 0);
    zs::test::mirrorDataWithStartScreen(work.string(), f.aspect, static_cast<int>(play.x), static_cast<int>(play.y));
    program.setStartFolder(work.string());
    program.writeScript(tap(400, play) + tap(480, f.hints) + tap(600, f.hints));
    std::vector<std::string> options = {"--test-after-splash", "--test-input-frames", "--test-frames", "690", "--test-input", program.scriptFile()};
    addShot(options, 470, "before");
    addShot(options, 590, "hints");
    addShot(options, 680, "closed");
    ASSERT_EQ(run(options), 0) << program.output();
    const Screenshot& before = shot("before");
    const Screenshot& hints = shot("hints");
    const Screenshot& closed = shot("closed");
    EXPECT_TRUE(arrowIn(before, beside)) << "the expand arrow";
    if (portrait) {
        EXPECT_FALSE(arrowIn(hints, beside)) << "the arrow over the hint dialog";
        EXPECT_TRUE(hints.patchAround(static_cast<int>(beside.x + beside.width / 2), static_cast<int>(beside.y + 10), {236, 226, 200}, 40))
            << "the dialog's paper where the arrow stood";
    } else {
        EXPECT_TRUE(arrowIn(hints, beside)) << "the hints page covers nothing of the left pane";
    }
    EXPECT_TRUE(arrowIn(closed, beside)) << "back once the hints close";
}

INSTANTIATE_TEST_SUITE_P(BothForms, TutorialDisplay,
                         ::testing::Values(zs::test::formCase(zs::test::kPortrait), zs::test::formCase(zs::test::kLandscape)),
                         zs::test::FormName());

INSTANTIATE_TEST_SUITE_P(BothForms, TutorialHintsDisplay,
                         ::testing::Values(zs::test::formCase(zs::test::kPortrait, HintsPlaces{ofPoint(512, 726, 0)}),
                                           zs::test::formCase(zs::test::kLandscape, HintsPlaces{ofPoint(574, 724, 0)})),
                         zs::test::FormName());
