/*
 * Checks where images land and which part of their texture they sample. The first tests call
 * static geometry functions with plain rectangles; the fixture tests register a picture, load a
 * layout that names it, let it appear and read back the widget's rectangles or the recorded draw
 * calls. The call record is cleared just before draw(), so calls made while loading are not
 * counted. The later tests follow the image reference through appearing, disappearing and direct
 * loads.
 */
#include "ui/KImage.h"

#include <gtest/gtest.h>

#include "BasicWidgetTestSupport.h"

using namespace zs::test;

namespace {

class KImageFixture : public BasicWidgetFixture {
protected:
    // The first widget of the layout text, after it appeared.
    template <class T = KImage>
    T* shown(const std::string& xml) {
        // Replacing top destroys the previous tree, so an image returned by an earlier call must
        // not be used after the next one.
        top = load(xml, "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        return dynamic_cast<T*>(top->getChildren().at(0));
    }
    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

// One placement of a 100 by 100 source, mirrored as the flags say, into bounds.
struct ContentCase {
    const char* what;
    int mode;
    bool flipX, flipY;
    ofRectangle bounds;
    ofRectangle target;  // expected target rectangle
};

// Fit takes the smaller of the two scales and fill the larger, and both centre the result. For 200
// by 100 bounds the scales are 2 and 1: fit gives 100 by 100 at x = (200 - 100) / 2 = 50, fill
// gives 200 by 200 at y = (100 - 200) / 2 = -50, reaching outside the bounds.
TEST(KImageContent, ModesPlaceTheImageInTheBounds) {
    const ContentCase cases[] = {
        {"stretch", KImage::kStretch, false, false, {0, 0, 200, 100}, {0, 0, 200, 100}},
        {"fit, wide frame", KImage::kAspectFit, false, false, {0, 0, 200, 100}, {50, 0, 100, 100}},
        {"fill, wide frame", KImage::kAspectFill, false, false, {0, 0, 200, 100}, {0, -50, 200, 200}},
        {"fit, tall frame", KImage::kAspectFit, false, false, {0, 0, 50, 100}, {0, 25, 50, 50}},
        // A mirrored source keeps a positive, centred target.
        {"fit, flipped x", KImage::kAspectFit, true, false, {0, 0, 200, 100}, {50, 0, 100, 100}},
        {"fill, flipped both", KImage::kAspectFill, true, true, {0, 0, 200, 100}, {0, -50, 200, 200}},
        {"stretch, flipped y", KImage::kStretch, false, true, {0, 0, 200, 100}, {0, 0, 200, 100}},
    };
    for (const ContentCase& c : cases) {
        KImage image;
        image.setFlip(c.flipX, c.flipY);
        // flipRect reads the flags from the image, which needs no picture for this.
        const ofRectangle source = Flip::flipRect(ofRectangle(0, 0, 100, 100), &image);
        EXPECT_EQ(KImage::contentRect(source, c.bounds, c.mode), c.target) << c.what;
    }
}

TEST(KImageContent, SourceWithoutAreaGivesNoTarget) {
    // These two modes scale by the ratio of bounds to source, which a width of 0 leaves undefined,
    // so the target must come back empty even though the source is 40 high.
    for (int mode : {KImage::kAspectFit, KImage::kAspectFill}) {
        const ofRectangle r = KImage::contentRect(ofRectangle(0, 0, 0, 40), ofRectangle(0, 0, 200, 100), mode);
        EXPECT_EQ(r.width, 0) << mode;
        EXPECT_EQ(r.height, 0) << mode;
    }
}

// Cells 0 to 8 run row by row and 9 is the whole rectangle. With corners of 30 by 20, the centre
// of the texture is 90 - 60 = 30 by 60 - 40 = 20, and that of the bounds is 300 - 60 = 240 by 100
// - 40 = 60. The same function cuts source and target, so both must use the same corner size.
TEST(KImageScale9Geometry, CellsKeepCornersAndStretchEdges) {
    const ofRectangle tex(0, 0, 90, 60), bounds(0, 0, 300, 100);
    struct Cell {
        int cell;
        ofRectangle source, target;
    };
    const Cell cells[] = {
        {0, {0, 0, 30, 20}, {0, 0, 30, 20}},      {1, {30, 0, 30, 20}, {30, 0, 240, 20}},
        {2, {60, 0, 30, 20}, {270, 0, 30, 20}},   {3, {0, 20, 30, 20}, {0, 20, 30, 60}},
        {4, {30, 20, 30, 20}, {30, 20, 240, 60}}, {5, {60, 20, 30, 20}, {270, 20, 30, 60}},
        {6, {0, 40, 30, 20}, {0, 80, 30, 20}},    {7, {30, 40, 30, 20}, {30, 80, 240, 20}},
        {8, {60, 40, 30, 20}, {270, 80, 30, 20}}, {9, tex, bounds},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(KImage::sliceRect(tex, c.cell, 30, 20), c.source) << c.cell;
        EXPECT_EQ(KImage::sliceRect(bounds, c.cell, 30, 20), c.target) << c.cell;
    }
}

TEST_F(KImageFixture, NineSliceDrawsNineCellsOrOneStretchedImage) {
    picture("frame.png", 90, 60);
    KImageScale9* wide = shown<KImageScale9>(R"(<W><ImageScale9 image="frame.png" width="300" height="100"/></W>)");
    ASSERT_NE(wide, nullptr);
    graphics.clearCalls();
    wide->draw();
    ASSERT_EQ(draws().size(), 9u);
    // Draws come in cell order, so index 4 is the centre. The layout gives no corner size; 30 by
    // 20 is a third of the 90 by 60 picture.
    EXPECT_EQ(draws()[4].rect, ofRectangle(30, 20, 240, 60));
    // Texture coordinates are fractions of the texture's real size, which is asked for here since
    // it need not equal the picture's. The centre starts at 30 across and ends at 20 + 20 = 40
    // down.
    const ofPoint texture = graphics.textureSize(draws()[4].texture);
    EXPECT_FLOAT_EQ(draws()[4].tex[0], 30.0f / texture.x);
    EXPECT_FLOAT_EQ(draws()[4].tex[3], 40.0f / texture.y);

    // Two corners need 60 units across; 50 is too narrow.
    KImageScale9* narrow = shown<KImageScale9>(R"(<W><ImageScale9 image="frame.png" width="50" height="100"/></W>)");
    graphics.clearCalls();
    narrow->draw();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].rect, ofRectangle(0, 0, 50, 100));
}

TEST_F(KImageFixture, FlippedImageDrawsMirroredInPlace) {
    picture("square.png", 100, 100);
    KImage* image = shown(R"(<W><Image image="square.png" width="200" height="100" flip_x="1"/></W>)");
    graphics.clearCalls();
    image->draw();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].rect, ofRectangle(0, 0, 200, 100));
    const float width = graphics.textureSize(draws()[0].texture).x;
    // The left edge samples the picture's right side at 100 and the right edge samples 0, so the
    // mirroring lies in the coordinates while the drawn rectangle keeps its place and a positive
    // width.
    EXPECT_FLOAT_EQ(draws()[0].tex[0], 100.0f / width);
    EXPECT_FLOAT_EQ(draws()[0].tex[2], 0.0f);
}

TEST_F(KImageFixture, LayoutWithoutSizeTakesTheTextureRectangle) {
    picture("pic.png", 64, 32);
    struct Case {
        const char* xml;
        ofRectangle frame;
        ofRectangle texRect;
    };
    // A size in the layout wins over the picture's, as 10 by 10 does without touching the texture
    // rectangle. With no size, the frame takes that of the texture rectangle: 64 by 32 for the
    // whole picture, 16 by 8 for the cut one.
    const Case cases[] = {
        {R"(<W><Image image="pic.png" x="5" y="7"/></W>)", {5, 7, 64, 32}, {0, 0, 64, 32}},
        {R"(<W><Image image="pic.png" x="5" y="7" width="10" height="10"/></W>)", {5, 7, 10, 10}, {0, 0, 64, 32}},
        {R"(<W><Image image="pic.png" tex_rect="8,4,16,8"/></W>)", {0, 0, 16, 8}, {8, 4, 16, 8}},
        // Two numbers give no size, so the whole picture shows.
        {R"(<W><Image image="pic.png" tex_rect="8 4"/></W>)", {0, 0, 64, 32}, {0, 0, 64, 32}},
    };
    for (const Case& c : cases) {
        KImage* image = shown(c.xml);
        ASSERT_NE(image, nullptr) << c.xml;
        EXPECT_EQ(image->getRect(), c.frame) << c.xml;
        EXPECT_EQ(image->getTexRect(), c.texRect) << c.xml;
    }
}

TEST_F(KImageFixture, ReleaseDropsTheReferenceAndReloadShowsTheSameRectangle) {
    picture("pic.png", 64, 32);
    KImage* image = shown(R"(<W><Image image="pic.png" tex_rect="8,4,16,8"/></W>)");
    EXPECT_EQ(images->useCount("pic.png"), 1u);
    top->willDisappear();
    top->didDisappear();
    // The widget stays alive but gives up its image, and the count of 0 shows that nothing else
    // holds the picture. The cut-out from the layout must survive this, or the reload would show
    // the whole picture.
    EXPECT_EQ(image->getImage(), nullptr);
    EXPECT_EQ(images->useCount("pic.png"), 0u);
    top->willAppear();
    EXPECT_NE(image->getImage(), nullptr);
    EXPECT_EQ(image->getTexRect(), ofRectangle(8, 4, 16, 8));
    EXPECT_EQ(images->useCount("pic.png"), 1u);
}

TEST_F(KImageFixture, AsyncLoadAloneShowsNothing) {
    picture("pic.png", 64, 32);
    // Loaded without the fixture's helper, because that lets the layout appear, and appearing
    // already loads the picture.
    top = load(R"(<W><Image image="pic.png"/></W>)");
    auto* image = dynamic_cast<KImage*>(top->getChildren().at(0));
    image->loadResources(true);
    EXPECT_EQ(image->getImage(), nullptr);
    image->loadResources(false);
    EXPECT_NE(image->getImage(), nullptr);
    // Gives back the reference by hand, as this layout never appears and so never disappears.
    image->releaseResources();
}

TEST_F(KImageFixture, MissingPictureDrawsNothingAndKeepsTheFrame) {
    KImage* image = shown(R"(<W><Image image="absent.png" x="3"/></W>)");
    EXPECT_EQ(image->getImage(), nullptr);
    EXPECT_EQ(image->getRect(), ofRectangle(3, 0, 0, 0));
    graphics.clearCalls();
    image->draw();
    EXPECT_TRUE(draws().empty());
}

}  // namespace
