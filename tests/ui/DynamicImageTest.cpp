/*
 * Checks how a background is fitted to the window and when it refits, and that a dynamic image
 * falls back to its layout's picture. A test writes its picture and, for a background, sets the
 * window before shown() loads the widget into a 1366 by 768 parent and makes it appear. The
 * fixture owns that tree.
 */
#include "ui/DynamicImage.h"

#include <gtest/gtest.h>

#include "BasicWidgetTestSupport.h"
#include "core/EventNames.h"

using namespace zs::test;

namespace {

class BkgFixture : public BasicWidgetFixture {
protected:
    template <class T>
    T* shown(const std::string& xml) {
        // The returned pointer is borrowed from top: the next call replaces the tree and ends it.
        // A T that does not match the widget gives null.
        top = load("<W width=\"1366\" height=\"768\">" + xml + "</W>", "layout" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        return dynamic_cast<T*>(top->getChildren().at(0));
    }
    void window(std::uint32_t w, std::uint32_t h) {
        ScreenScaler& s = ScreenScaler::instance();
        s.setDesignSize(1366, 768);
        s.reportWindowSize(w, h);
    }
    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

TEST_F(BkgFixture, BackgroundCoversTheWindowKeepingItsAspect) {
    picture("bkg.png", 1024, 768);
    window(1366, 768);
    auto* bkg = shown<BkgImage>(R"(<BkgImage image="bkg.png"/>)");
    // The larger ratio wins: 1366/1024 = 1.334, so the height is 768 x 1.334 = 1024.5. The 256.5
    // too many are split evenly, which puts y at -128.25.
    const ofRectangle r = bkg->getRect();
    EXPECT_NEAR(r.width, 1366, 0.5);
    EXPECT_NEAR(r.height, 1024.5, 0.5);
    EXPECT_NEAR(r.x, 0, 0.5);
    EXPECT_NEAR(r.y, -128.25, 0.5);
}

TEST_F(BkgFixture, OnlyAShownBackgroundRefitsOnResize) {
    picture("bkg.png", 1024, 768);
    window(1366, 768);
    auto* bkg = shown<BkgImage>(R"(<BkgImage image="bkg.png"/>)");
    // A rectangle no fit would produce, so its survival proves that the widget did not refit.
    bkg->setRect(ofRectangle(0, 0, 1, 1));
    ScreenScaler::instance().reportWindowSize(1366, 768);  // sends the resize event
    EXPECT_NEAR(bkg->getRect().width, 1366, 0.5);
    top->willDisappear();
    top->didDisappear();
    bkg->setRect(ofRectangle(0, 0, 1, 1));
    ScreenScaler::instance().reportWindowSize(1366, 768);
    EXPECT_EQ(bkg->getRect(), ofRectangle(0, 0, 1, 1));
}

TEST_F(BkgFixture, BackgroundWithoutPictureKeepsItsFrame) {
    window(1366, 768);
    auto* bkg = shown<BkgImage>(R"(<BkgImage image="absent.png" x="4"/>)");
    EXPECT_EQ(bkg->getRect(), ofRectangle(4, 0, 0, 0));
}

TEST_F(BkgFixture, DynamicImageWithoutTheGamePropertyShowsTheLayoutsImage) {
    picture("default.png", 16, 16);
    auto* image = shown<DynamicImage>(R"(<DynamicImage image="default.png" property="episode_picture"/>)");
    EXPECT_EQ(image->getPropertyName(), "episode_picture");
    EXPECT_EQ(image->getImagePath(), "default.png");
    EXPECT_NE(image->getImage(), nullptr);
}

}  // namespace
