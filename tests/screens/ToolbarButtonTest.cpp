#include "screens/main/ToolbarButton.h"

#include <gtest/gtest.h>

#include "GameFlowTestSupport.h"
#include "IconTestSupport.h"
#include "core/EventNames.h"
#include "screens/main/ShopToolbarButton.h"
#include "shop/screens/PriceTag.h"

using namespace zs::test;

namespace {

class ToolbarButtonTest : public IconFixture {
protected:
    ToolbarButtonTest() {
        put("toolbar/tap.png", 60, 60);
        put("toolbar/glow.png", 40, 40);
        put("toolbar/shop.png", 40, 40);
        put("shop/lightning.png", 16, 16);
        Factory::instance().registerClass("PriceTag", factoryCreate<PriceTag>);
    }
    template <class T>
    T* shown(const std::string& xml) {
        top = load("<W width=\"400\" height=\"300\">" + xml + "</W>", "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        return dynamic_cast<T*>(top->findChild("b", false));
    }
    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

TEST_F(ToolbarButtonTest, TheTapPictureIsTheDefaultAnotherOrNone) {
    struct Case {
        const char* attribute;
        const char* tap;
        bool loaded;
    };
    const Case cases[] = {
        {"", "/toolbar/tap.png", true},
        {"tap=\"toolbar/glow.png\"", "toolbar/glow.png", true},
        {"tap=\"\"", "", false},
    };
    for (const Case& c : cases) {
        auto* button = shown<ToolbarButton>(std::string("<ToolbarButton name=\"b\" width=\"40\" height=\"40\" ") +
                                            c.attribute + "/>");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTapName(), c.tap);
        button->loadResources(false);
        EXPECT_EQ(button->getTapImage() != nullptr, c.loaded) << c.attribute;
    }
}

TEST_F(ToolbarButtonTest, TheTapPictureShowsWhileHeldAndGoesOutAtTheNineteenthFrameAfterARelease) {
    auto* button = shown<ToolbarButton>("<ToolbarButton name=\"b\" x=\"10\" y=\"10\" width=\"40\" height=\"40\"/>");
    ASSERT_NE(button, nullptr);
    button->loadResources(false);
    EXPECT_FALSE(button->isTapShown());
    ASSERT_TRUE(button->mousePressed(ofPoint(30, 30)));
    EXPECT_TRUE(button->isTapShown());
    // drawn behind the button, centred, at its own size
    graphics.clearCalls();
    button->draw();
    ASSERT_FALSE(textureDraws().empty());
    const GraphicsCall tap = textureDraws().front();
    EXPECT_EQ(tap.texture, button->getTapImage()->getTextureReference().getTextureId());
    EXPECT_NEAR(tap.points[0].x, 10 - 10, 0.01);  // (40 - 60) / 2 inside a button at x 10

    EXPECT_TRUE(button->mouseReleased(ofPoint(30, 30)));
    EXPECT_EQ(button->getTapTime(), ToolbarButton::kTapMs);
    for (int i = 0; i < 18; ++i) button->update(16);
    EXPECT_DOUBLE_EQ(button->getTapTime(), 12);
    EXPECT_TRUE(button->isTapShown());
    button->update(16);
    EXPECT_DOUBLE_EQ(button->getTapTime(), -4);
    EXPECT_FALSE(button->isTapShown());
    button->update(16);
    EXPECT_DOUBLE_EQ(button->getTapTime(), -4);  // no longer counted down
}

TEST_F(ToolbarButtonTest, AReleaseOutsideDoesNotLightTheTapPicture) {
    auto* button = shown<ToolbarButton>("<ToolbarButton name=\"b\" width=\"40\" height=\"40\"/>");
    button->loadResources(false);
    ASSERT_TRUE(button->mousePressed(ofPoint(20, 20)));
    EXPECT_FALSE(button->mouseReleased(ofPoint(120, 20)));
    EXPECT_FALSE(button->isTapShown());
    button->releaseResources();
    EXPECT_EQ(images->useCount("/toolbar/tap.png"), 0u);
}

TEST_F(ToolbarButtonTest, TheShopButtonShowsTheManaCountAndFollowsItsChanges) {
    FakeCommodities goods;
    goods.goods["mana"].count = 120;
    app.commodities = &goods;
    auto* button = shown<ShopToolbarButton>(
        "<ShopToolbarButton name=\"b\" width=\"40\" height=\"40\"><PriceTag name=\"price_tag\"/></ShopToolbarButton>");
    ASSERT_NE(button, nullptr);
    auto* tag = dynamic_cast<PriceTag*>(button->findChild("price_tag", false));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->getText(), "120");
    goods.goods["mana"].count = 95;
    EXPECT_FALSE(sendNamedEvent(kCommodityCgfChanged, 0, 0));  // heard, never consumed
    EXPECT_EQ(tag->getText(), "95");

    top->willDisappear();
    top->didDisappear();
    goods.goods["mana"].count = 1;
    sendNamedEvent(kCommodityCgfChanged, 0, 0);
    EXPECT_EQ(tag->getText(), "95");
}

TEST_F(ToolbarButtonTest, AShopButtonWithoutATagOrManaChangesNothing) {
    FakeCommodities goods;
    app.commodities = &goods;
    auto* deep = shown<ShopToolbarButton>(
        "<ShopToolbarButton name=\"b\"><Widget name=\"box\"><PriceTag name=\"price_tag\"/></Widget></ShopToolbarButton>");
    ASSERT_NE(deep, nullptr);
    goods.goods["mana"].count = 5;
    sendNamedEvent(kCommodityCgfChanged, 0, 0);
    auto* nested = dynamic_cast<PriceTag*>(deep->findChild("price_tag", true));
    EXPECT_EQ(nested->getText(), "");  // only a direct child counts

    goods.goods.clear();
    auto* noMana = shown<ShopToolbarButton>(
        "<ShopToolbarButton name=\"b\"><PriceTag name=\"price_tag\"/></ShopToolbarButton>");
    sendNamedEvent(kCommodityCgfChanged, 0, 0);
    EXPECT_EQ(dynamic_cast<PriceTag*>(noMana->findChild("price_tag", false))->getText(), "");
}

}  // namespace
