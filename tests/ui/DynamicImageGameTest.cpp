// DynamicImage with a live game flow: the picture follows the current game's property.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FlowHost.h"
#include "GameFlowTestSupport.h"
#include "TempDir.h"
#include "kit/RecordingGraphics.h"
#include "render/ImageManager.h"
#include "render/TestImages.h"
#include "ui/DynamicImage.h"

using namespace zs::test;

namespace {

// Keeps two pictures of different widths, 16 and 24, so the widget's rectangle alone tells which
// one was fitted.
class DynamicImageGame : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        images.setDataPath(dir.file("data"));
        images.setResolution(0, {"1024x768", 1.0f});
        for (const auto& [name, size] : {std::pair{"default.png", 16}, std::pair{"episodes/m2.png", 24}})
            ASSERT_TRUE(writeSolidPng(dir.file(std::string("data/resolution/1024x768/") + name), size, size, 0xffffffffu));
    }
    // Returns a widget that has its host and layout but has not appeared yet, so a test can still
    // swap the host before willAppear().
    std::unique_ptr<DynamicImage> make() {
        TiXmlDocument document;
        document.Parse(R"(<DynamicImage image="default.png" property="planet_picture"/>)");
        auto image = std::make_unique<DynamicImage>();
        image->setHost(&host);
        image->loadFromXml("layout.xml", document.RootElement());
        return image;
    }

    // Members are destroyed in reverse order, so the two scopes below end before the graphics and
    // the image manager they point to.
    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    TempDir dir;
    ImageManager images;
    Installed<ImageManager>::Scope imageScope{&images};
    FlowHost host;  // the pictures' host, answering the test's flow
};

TEST_F(DynamicImageGame, PictureFollowsTheCurrentGameWithTheLayoutsAsDefault) {
    GameFlow flow;
    load(flow);
    host.flow = &flow;
    flow.findGame("m2")->setProperty("planet_picture", "episodes/m2.png");
    struct Case {
        const char* game;
        const char* path;
        float width;
    };
    // Just m2 was given the property, so m1 and the empty name both fall back to the layout's
    // picture. With the resolution's scale of 1.0 the expected width is the file's width in
    // pixels.
    const Case cases[] = {{"m2", "episodes/m2.png", 24}, {"m1", "default.png", 16}, {"", "default.png", 16}};
    for (const Case& c : cases) {
        flow.setCurrentGameName(c.game);
        auto image = make();
        image->willAppear();
        EXPECT_EQ(image->getImagePath(), c.path) << c.game;
        ASSERT_NE(image->getImage(), nullptr) << c.game;
        EXPECT_EQ(image->getRect().width, c.width) << c.game;
        image->willDisappear();
        image->didDisappear();
    }
}

// A tree reads the flow its host hands it, never another one that happens to be alive.
TEST_F(DynamicImageGame, WithoutAFlowFromItsHostThePictureIsTheLayoutsWhateverGamePlays) {
    // This flow is alive and plays the game with its own picture, but no host is handed it. The
    // path episodes/m2.png could show up only if the widget found the flow some other way.
    GameFlow flow;
    load(flow);
    flow.findGame("m2")->setProperty("planet_picture", "episodes/m2.png");
    flow.setCurrentGameName("m2");
    FlowHost flowless;
    // The casts give both entries one type; without them the braced list could not be deduced.
    for (WidgetHost* treeHost : {static_cast<WidgetHost*>(nullptr), static_cast<WidgetHost*>(&flowless)}) {
        SCOPED_TRACE(treeHost ? "a host without a flow" : "no host");
        auto image = make();
        image->setHost(treeHost);
        image->willAppear();
        EXPECT_EQ(image->getImagePath(), "default.png");
        image->willDisappear();
        image->didDisappear();
    }
}

}  // namespace
