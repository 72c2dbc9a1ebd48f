// The element names on the groups screen of a small window, in the real program: a 1024x600 screen
// under an Xvfb of the test's own, full screen, in both forms (the 4:3 one with its aspect folder
// alone in the data, as a 4:3 screen of that height would show it). A new game's group is opened
// and the letters of each card's name are measured on the screenshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "screens/main/PortraitGeometry.h"
#include "support/DisplayFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace zs::test;

constexpr int kScreenW = 1024, kScreenH = 600;
const ofColor kCardCream{252, 246, 230};

struct Places {
    bool alone;  // the form's aspect folder the only one (a 4:3 run), else the natural one (a wide run)
};

// Design units (the form's window) to pixels of the full-screen window: the design scaled to fit
// the screen, centred.
struct Mapping {
    float scale, x, y;
    explicit Mapping(const Form& f)
        : scale(std::min(static_cast<float>(f.screenW) / f.width, static_cast<float>(f.screenH) / f.height)),
          x((f.screenW - f.width * scale) / 2),
          y((f.screenH - f.height * scale) / 2) {}
    std::string operator()(float dx, float dy) const {
        return std::to_string(static_cast<int>(x + dx * scale)) + " " + std::to_string(static_cast<int>(y + dy * scale));
    }
};

struct Box {
    int x0, y0, x1, y1;  // inclusive
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// The cards on the screen: areas of the cards' cream, joined across the name's letters (which lie
// inside), as bounding boxes of at least the size given.
std::vector<Box> cards(const Screenshot& shot, int minSide) {
    const int w = shot.width(), h = shot.height();
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<Box> out;
    std::vector<int> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !shot.near(x, y, kCardCream, 20)) continue;
            Box box{x, y, x, y};
            stack.assign(1, y * w + x);
            seen[y * w + x] = 1;
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                const int px = p % w, py = p / w;
                box = {std::min(box.x0, px), std::min(box.y0, py), std::max(box.x1, px), std::max(box.y1, py)};
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx]) continue;
                    if (!shot.near(nx, ny, kCardCream, 20)) continue;
                    seen[ny * w + nx] = 1;
                    stack.push_back(ny * w + nx);
                }
            }
            if (box.width() >= minSide && box.height() >= minSide) out.push_back(box);
        }
    return out;
}

// The height in pixels of a card's name: the rows of its lower part that hold the name's brown
// (the pictures above it have other colours), from the lowest such row up to the first row
// without one. Only the middle three quarters of a row count: the frame's rounded corners reach
// into the card's edges.
int nameInkHeight(const Screenshot& shot, const Box& card) {
    const ofColor ink{58, 42, 26};
    auto letters = [&](int y) {
        for (int x = card.x0 + card.width() / 8; x <= card.x1 - card.width() / 8; ++x)
            if (shot.near(x, y, ink, 60)) return true;
        return false;
    };
    const int half = card.y0 + card.height() / 2;
    int y = card.y1;
    while (y > half && !letters(y)) --y;
    const int bottom = y;
    while (y > half && letters(y)) --y;
    return bottom - y;
}

class ElementNamesDisplay : public DisplayTest<Places> {};

// A new game's four elements (Air, Earth, Fire, Water) on their cards. The English names have
// capitals and ascenders, no descenders: the letters stand about three quarters of the font's
// pixel size tall, so 8 px of ink is a name drawn at about 11-12 px (the old 0.77 cards drew it at
// 9, 5-7 px of ink); the Russian ones ("Воздух") reach below the line as well.
TEST_P(ElementNamesDisplay, TheNamesOnTheOpenGroupsCardsAreDrawnLargeEnoughToRead) {
    const FormCase<Places>& form = GetParam();
    const Mapping map(form);

    program.storeWindowed("0");
    const fs::path work = program.file("work");
    const float playX = form.width / 2.0f, playY = form.height / 2.0f;
    mirrorDataWithStartScreen(work.string(), form.aspect, static_cast<int>(playX), static_cast<int>(playY),
                              {{"config.txt", "options_language " + std::string(form.language) + "\n"}});
    if (form.alone)
        for (const auto& entry : fs::directory_iterator(work / "data" / "aspect"))
            if (entry.path().filename() != form.aspect) fs::remove(entry.path());
    program.setStartFolder(work.string());

    // The one group's picture: centred in the wide form's left pane, the first cell of the 4:3 grid.
    float groupX = 59 + 304, groupY = 64 + 300;
    if (form.alone) {
        const int cell = portrait::scaledCell(96, portrait::fullGridScale(1).scale);
        const ofRectangle r = portrait::fullGridRects(1, cell, cell, ofRectangle(80, 72, 864, 600)).at(0);
        groupX = r.x + r.width / 2;
        groupY = r.y + r.height / 3;
    }
    program.writeScript("400 press " + map(playX, playY) + " 0\n401 release " + map(playX, playY) + " 0\n" +
                        "470 press " + map(groupX, groupY) + " 0\n471 release " + map(groupX, groupY) + " 0\n");
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frames", "560", "--test-input",
                   program.scriptFile(), "--test-screenshot", shotOption(540, "open")}),
              0)
        << program.output();
    EXPECT_EQ(program.report()["width"], kScreenW) << "the window fills the screen";
    EXPECT_TRUE(errorLines(program.output()).empty()) << program.output();

    const Screenshot& open = shot("open");
    ASSERT_EQ(open.width(), kScreenW);
    // A card of 88 x 104 units is about 66 x 78 px at this size: anything of half that is a card
    // (the tutorial's arrow may cover part of one).
    const std::vector<Box> found = cards(open, static_cast<int>(40 * map.scale));
    int measured = 0;
    for (const Box& card : found) {
        const int ink = nameInkHeight(open, card);
        SCOPED_TRACE("card at " + std::to_string(card.x0) + "," + std::to_string(card.y0) + ", " +
                     std::to_string(card.width()) + " x " + std::to_string(card.height()) + " px, name " +
                     std::to_string(ink) + " px");
        if (card.width() * 10 < card.height() * 6 || card.width() > card.height()) continue;  // not a whole card
        ++measured;
        EXPECT_GE(ink, 8) << "the name's letters";
        EXPECT_LE(ink, card.height() / 3) << "one line of letters, not the picture";
    }
    EXPECT_GE(measured, 2) << found.size() << " cream areas";
}

INSTANTIATE_TEST_SUITE_P(Forms, ElementNamesDisplay,
                         ::testing::Values(formCase(onScreen(named(kLandscape, "wide"), kScreenW, kScreenH), Places{false}),
                                           formCase(onScreen(named(kPortrait, "four_three"), kScreenW, kScreenH), Places{true}),
                                           formCase(onScreen(named(kLandscape, "wide_ru", "RU"), kScreenW, kScreenH), Places{false}),
                                           formCase(onScreen(named(kPortrait, "four_three_ru", "RU"), kScreenW, kScreenH),
                                                    Places{true})),
                         FormName());

}  // namespace
