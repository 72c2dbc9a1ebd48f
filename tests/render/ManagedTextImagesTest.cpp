/*
 * Draws marked-up text with one picture that exists and one that does not, and checks the pieces,
 * the recorded texture call and that the ImageManager is left with no use of the picture.
 */
#include "render/ManagedTextImages.h"

#include <gtest/gtest.h>

#include "FixedAdvanceFace.h"
#include "TempDir.h"
#include "TestImages.h"
#include "core/Installed.h"
#include "kit/RecordingGraphics.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"

TEST(ManagedTextImages, TextPicturesComeFromTheImageManagerAndAreLetGo) {
    ScreenScaler::resetInstance();
    ofResetMainThread();
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    zs::test::TempDir dir;
    ASSERT_TRUE(zs::test::writeSolidPng(dir.file("data/resolution/1024x768/icons/mana.png"), 16, 24, 0x00ff00ffu));
    // Declared after the scoped graphics and therefore destroyed before them, while the recorder
    // is still installed.
    ImageManager manager;
    manager.setDataPath(dir.file("data"));
    manager.setResolution(0, {"1024x768", 1.0f});
    ManagedTextImages images(manager);

    auto font = zs::test::fixedAdvanceFont(defaultCharacterSet);
    const auto pieces = drawMarkupText(*font, 0x111, {0, 0, 300, 100}, "a{{img=icons/mana.png}}b{{img=icons/none.png}}c",
                                       false, 0xFFFFFFFF, 0, &images);
    ASSERT_EQ(pieces.size(), 4u);  // a, the picture, b, c: the missing picture is nothing
    EXPECT_EQ(pieces[1].image, "icons/mana.png");
    // The letter before the picture takes 9 units and the picture 16, which puts the next letter
    // at 25.
    EXPECT_FLOAT_EQ(pieces[1].x, 9);
    // The picture is centred on a height of 20: with 24 rows it starts at (20 - 24) / 2 = -2,
    // above the line.
    EXPECT_FLOAT_EQ(pieces[1].y, (20 - 24) * 0.5f);
    EXPECT_FLOAT_EQ(pieces[2].x, 9 + 16);
    EXPECT_EQ(pieces[3].text, "c");
    const auto textures = graphics.callsOf(GraphicsCall::Texture);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].rect, ofRectangle(9, -2, 16, 24));
    EXPECT_TRUE(manager.purgeUnused());  // nobody holds it after the draw
    ScreenScaler::resetInstance();
}
