// Element cards drawn through the window's batching backend: the cards of a screen take one draw
// call a layer, however many there are.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CountingGraphics.h"
#include "IconTestSupport.h"
#include "kit/ofGraphics.h"
#include "screens/main/ElementImage.h"

namespace zs::test {
namespace {

class ElementCardBatchTest : public IconFixture {};

TEST_F(ElementCardBatchTest, CardsOfOneLayerTakeOneCallWhateverTheirNumber) {
    loadElements(100, 120, 60, 60);  // room for the caption under the picture
    // the captions' characters, so that the font holds them on one glyph page
    CharacterMap::setCurrent(std::make_shared<CharacterMap>("FireWat"));
    font("small", 14, 17);
    const std::vector<std::string> names = {"Fire", "Water"};
    for (int cards : {1, 6, 24, 60}) {
        SCOPED_TRACE(std::to_string(cards) + " cards");
        std::vector<std::unique_ptr<ElementImage>> icons;
        for (int i = 0; i < cards; ++i) {
            icons.push_back(std::make_unique<ElementImage>(names[i % 2], ""));
            icons.back()->setHost(&host);
            icons.back()->setPosition(5.0f + (i % 12) * 110, 5.0f + (i / 12) * 130);
        }
        {
            CountingGraphics batching;
            ScopedGraphics scope(&batching);
            // the first frame makes the glyph page; the second is the screen as it stays
            for (int frame = 0; frame < 2; ++frame) {
                batching.beginFrame();
                batching.viewport(0, 0, 1366, 768);
                batching.setupScreen(1366, 768);
                ofEnableAlphaBlending();  // as the application draws
                for (auto& icon : icons) icon->draw();
                ASSERT_TRUE(batching.endFrame(false));
            }
            // shadow, frame, the pictures' atlas, the caption's two glyph pages, overflow
            EXPECT_EQ(batching.lastFrameDrawCalls(), 6);
        }

        // the same cards through the recording backend, one call per layer and card
        graphics.clearCalls();
        for (auto& icon : icons) icon->draw();
        EXPECT_GE(graphics.callsOf(GraphicsCall::Texture).size(), static_cast<size_t>(4 * cards));
    }
}

TEST_F(ElementCardBatchTest, WithTheElementAtlasShadowFrameAndPictureAreOneLayer) {
    loadElements(100, 120, 60, 60);
    ASSERT_GT(elements->buildAtlas(), 0);
    CharacterMap::setCurrent(std::make_shared<CharacterMap>("FireWat"));
    font("small", 14, 17);
    std::vector<std::unique_ptr<ElementImage>> icons;
    for (int i = 0; i < 36; ++i) {
        icons.push_back(std::make_unique<ElementImage>(i % 2 ? "Water" : "Fire", ""));
        icons.back()->setHost(&host);
        icons.back()->setPosition(5.0f + (i % 12) * 110, 5.0f + (i / 12) * 130);
    }
    CountingGraphics batching;
    ScopedGraphics scope(&batching);
    for (int frame = 0; frame < 2; ++frame) {
        batching.beginFrame();
        batching.viewport(0, 0, 1366, 768);
        batching.setupScreen(1366, 768);
        ofEnableAlphaBlending();
        batching.clearSent();
        for (auto& icon : icons) icon->draw();
        ASSERT_TRUE(batching.endFrame(false));
    }
    // the atlas (shadows, frames, pictures), the caption's two glyph pages, the atlas (overflows)
    EXPECT_EQ(batching.lastFrameDrawCalls(), 4);
    std::vector<unsigned> textures;
    for (const auto& sent : batching.sent)
        if (sent.command.kind == BatchingGraphics::Command::Triangles) textures.push_back(sent.command.texture);
    ASSERT_EQ(textures.size(), 4u);
    const unsigned atlas = elements->atlas()->getTextureReference().getTextureId();
    EXPECT_EQ(textures.front(), atlas);
    EXPECT_EQ(textures.back(), atlas);
}

TEST_F(ElementCardBatchTest, CardsDrawnOverEachOtherKeepTheirLayersInOrder) {
    loadElements(100, 120, 60, 60);
    CharacterMap::setCurrent(std::make_shared<CharacterMap>("FireWat"));
    font("small", 14, 17);
    // a dragged card over a card: its shadow must not go under the card below
    ElementImage below("Fire", "");
    ElementImage dragged("Water", "");
    below.setHost(&host);
    dragged.setHost(&host);
    below.setPosition(100, 100);
    dragged.setPosition(130, 120);
    CountingGraphics batching;
    ScopedGraphics scope(&batching);
    for (int frame = 0; frame < 2; ++frame) {
        batching.beginFrame();
        batching.viewport(0, 0, 1366, 768);
        batching.setupScreen(1366, 768);
        ofEnableAlphaBlending();
        below.draw();
        dragged.draw();
        batching.clearSent();
        batching.endFrame(false);
    }
    // nothing of the card on top joins a layer of the one below: six calls each, in the same order
    ASSERT_EQ(batching.lastFrameDrawCalls(), 12);
    std::vector<unsigned> textures;
    for (const auto& sent : batching.sent)
        if (sent.command.kind == BatchingGraphics::Command::Triangles) textures.push_back(sent.command.texture);
    ASSERT_EQ(textures.size(), 12u);
    EXPECT_EQ(std::vector<unsigned>(textures.begin(), textures.begin() + 6),
              std::vector<unsigned>(textures.begin() + 6, textures.end()));
}

}  // namespace
}  // namespace zs::test
