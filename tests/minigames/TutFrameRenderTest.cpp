// The falling-blocks tutorial's help frame drawn into a recording backend: the bubble's size from
// the text and the frame picture, its place against the arrow for each direction, the nine slices,
// the text's colour, and frames without their pictures.
#include <gtest/gtest.h>

#include <memory>

#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "minigames/fallingblocks/TutFrameRender.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ScalingFont.h"
#include "render/ScreenScaler.h"
#include "render/TestImages.h"
#include "support/MemoryDevice.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;

class TutFrame : public ::testing::Test {
protected:
    // The image manager looks below the temporary folder under the 1024x768 resolution, the same
    // path that picture() writes to. A test therefore decides which pictures exist.
    TutFrame() {
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
        const std::string font = sourceDir() + "/data/fonts/DejaVuSans.ttf";
        fonts.createFont("font", font, 20, 25, false, CharacterMap::current());
        images = std::make_unique<ImageManager>();
        images->setDataPath(dir.file("data"));
        images->setResolution(0, {"1024x768", 1.0f});
        imageScope = std::make_unique<Installed<ImageManager>::Scope>(images.get());
    }
    // The scope points at the image manager, so it goes first. Both are released by hand to be
    // gone before the character map and the scaler are reset.
    ~TutFrame() override {
        imageScope.reset();
        images.reset();
        CharacterMap::setCurrent(nullptr);
        ScreenScaler::resetInstance();
    }
    void picture(const std::string& name, int w, int h) {
        ASSERT_TRUE(writeSolidPng(dir.file("data/resolution/1024x768/" + name), w, h, 0xffffffffu));
    }
    // Sideways arrows are 20 x 12 and upright ones 12 x 20, so a swapped width and height would
    // show in the arrow checks.
    void allPictures() {
        picture("tutorial/dialog_help_arrow_left.png", 20, 12);
        picture("tutorial/dialog_help_arrow_right.png", 20, 12);
        picture("tutorial/dialog_help_arrow_up.png", 12, 20);
        picture("tutorial/dialog_help_arrow_down.png", 12, 20);
        picture("tutorial/dialog_help_small.png", 30, 30);
    }
    std::vector<GraphicsCall> textures() const { return graphics.callsOf(GraphicsCall::Texture); }
    ofRectangle textBox(const std::string& text) {
        return fonts.getFont("font")->getStringBoundingBox(text, 0, 0);
    }

    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    TempDir dir;
    FontManager fonts;
    std::unique_ptr<ImageManager> images;
    std::unique_ptr<Installed<ImageManager>::Scope> imageScope;
};

// The arrow starts at the target's centre (200, 300) and points away from it, centred across its
// 12 px side: 300 - 6 = 294. The bubble begins past the arrow's 20 px but reaches back over it by
// 0.145 of its size. For w = 200, direction 0 puts its left edge at 220 - 29 = 191, and direction
// 1 its right edge at 180 + 29 = 209.
TEST_F(TutFrame, TheBubbleSitsAgainstTheArrowOfEachDirection) {
    allPictures();
    TutFrameRender render;
    render.fonts = &fonts;
    const std::string text = "Drag the element sideways";
    const ofRectangle box = textBox(text);
    // The text is enlarged by 1.25 and given 10 px of room, but never less than the 30 px frame
    // picture: a box 40 wide gives 60.
    const float w = std::max(box.width * 1.25f + 10, 30.0f), h = std::max(box.height * 1.25f + 10, 30.0f);
    ASSERT_GT(box.width * 1.25f + 10, 30.0f) << "a text wider than the frame";
    const ofRectangle target(190, 290, 20, 20);  // centre (200, 300)
    const float s = 0.25f;
    struct Case {
        int direction;
        float bx, by;      // the bubble's corner
        float ax, ay;      // the arrow's corner
        float aw, ah;
    };
    const Case cases[] = {
        {0, 200 + 20 - 0.145f * w, 300 - s * h - 6, 200, 294, 20, 12},
        {1, 200 - 20 - 0.855f * w, 300 - s * h - 6, 180, 294, 20, 12},
        {2, 200 - s * w - 6, 300 + 20 - 0.145f * h, 194, 300, 12, 20},
        {3, 200 - s * w - 6, 300 - 20 - 0.855f * h, 194, 280, 12, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // Starts the list afresh, so the indices below count this direction's draws alone.
        graphics.clearCalls();
        render.draw(text, target, c.direction, s);
        const std::vector<GraphicsCall> draws = textures();
        // Draws 0 to 8 are the slices and draw 9 is the arrow, which therefore lies over the
        // bubble.
        ASSERT_GE(draws.size(), 10u) << "nine slices and the arrow";
        // The corners a third of the picture, the edges stretched, in rows from the top left.
        EXPECT_NEAR(draws[0].rect.x, c.bx, 1e-3);
        EXPECT_NEAR(draws[0].rect.y, c.by, 1e-3);
        EXPECT_NEAR(draws[0].rect.width, 10, 1e-3);
        // The 30 px picture gives corners of 10, so the top edge stretches over what is left
        // between two of them.
        EXPECT_NEAR(draws[1].rect.width, w - 20, 1e-3);
        EXPECT_NEAR(draws[8].rect.x + draws[8].rect.width, c.bx + w, 1e-3);
        EXPECT_NEAR(draws[8].rect.y + draws[8].rect.height, c.by + h, 1e-3);
        EXPECT_EQ(draws[4].color, ofColor(255, 255, 255, 255)) << "the frame in white";
        EXPECT_NEAR(draws[9].rect.x, c.ax, 1e-3);
        EXPECT_NEAR(draws[9].rect.y, c.ay, 1e-3);
        EXPECT_NEAR(draws[9].rect.width, c.aw, 1e-3);
        EXPECT_NEAR(draws[9].rect.height, c.ah, 1e-3);
        int brown = 0;
        for (const GraphicsCall& call : graphics.calls())
            if (call.color == ofColor(105, 50, 1, 255)) ++brown;
        EXPECT_GT(brown, 0) << "the text in brown";
    }
    // The clock moves by one for each draw(), and there were four directions.
    EXPECT_EQ(render.clock, 4);
}

TEST_F(TutFrame, AShortTextTakesTheFrameSizeAndMissingPicturesAreLeftOut) {
    picture("tutorial/dialog_help_small.png", 30, 30);
    TutFrameRender render;
    render.fonts = &fonts;
    EXPECT_EQ(render.arrows[0], nullptr);
    // 4 x 1.25 + 10 is 15, below the frame's 30, so the frame's size wins.
    const ofRectangle small = render.bubbleRect({0, 0}, 4, 4, 0, 0);
    EXPECT_FLOAT_EQ(small.width, 30) << "at least the frame";
    EXPECT_FLOAT_EQ(small.height, 30);
    render.draw("Go", {0, 0, 10, 10}, 0, 0);
    std::size_t frameDraws = 0;
    for (const GraphicsCall& call : textures())
        if (call.color == ofColor(255, 255, 255, 255)) ++frameDraws;
    EXPECT_EQ(frameDraws, 9u) << "the frame without an arrow";

    // The renderer's own pointer is cleared together with the release, so later calls take the
    // path without a frame.
    images->releaseImage("tutorial/dialog_help_small.png");
    render.frame = nullptr;
    // 40 x 1.25 is 50: the extra 10 px belong to the frame and go with it.
    const ofRectangle bare = render.bubbleRect({0, 0}, 40, 8, 7, 0);
    EXPECT_FLOAT_EQ(bare.width, 50) << "without a frame: the text's size x 1.25";
    EXPECT_FLOAT_EQ(bare.x, 0) << "another direction: at the centre";
    // The earlier draw left white frame slices in the recording, which would fail the check below.
    graphics.clearCalls();
    render.draw("Go", {0, 0, 10, 10}, 2, 0.5f);
    for (const GraphicsCall& call : textures()) EXPECT_NE(call.color, ofColor(255, 255, 255, 255)) << "no frame";
    TutFrameRender::drawFrame({0, 0, 10, 10}, {0, 0, -1}, nullptr);  // nothing, no crash
}

}  // namespace
