#include "screens/main/AlphabetWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReactionTestSupport.h"
#include "screens/main/ElementImage.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "ui/Label.h"

namespace {

TEST(AlphabetTexts, DurationsAndRectangleOverlaps) {
    struct Case {
        const char* text;
        double ms;
    };
    const Case cases[] = {{"250ms", 250}, {"1.5", 1500}, {"1.5s", 1500}, {"2m", 100}, {"", 0}, {nullptr, 100}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseDuration(c.text), c.ms) << (c.text ? c.text : "null");
    const ofRectangle hit = intersectRects({0, 0, 10, 10}, {5, 6, 10, 10});
    EXPECT_EQ(hit.x, 5);
    EXPECT_EQ(hit.width, 5);
    EXPECT_EQ(hit.height, 4);
    const ofRectangle touch = intersectRects({0, 0, 10, 10}, {10, 0, 5, 5});
    EXPECT_EQ(touch.x, 10);
    EXPECT_EQ(touch.width, 0);
    const ofRectangle apart = intersectRects({0, 0, 10, 10}, {20, 0, 5, 5});
    EXPECT_EQ(apart.x, 0);
    EXPECT_EQ(apart.width, 0);
}

class AlphabetFixture : public zs::test::ReactionFixture {
protected:
    AlphabetFixture() {
        registerLandscapeScreenClasses(Factory::instance());
        loadElementPictures(64, 64);
        addLayout("header.xml", "<Widget name=\"header\" width=\"300\" height=\"20\"><Text name=\"letter\"/></Widget>");
        root = load("<Widget><AlphabetWidget name=\"search\" width=\"300\" height=\"400\" header_xml=\"header.xml\""
                    " header_label=\"letter\"><Command cmd=\"pick\" handler=\"\"/></AlphabetWidget>"
                    "<Widget name=\"index\"><Button name=\"1\"><Text/></Button><Button name=\"2\"><Text/></Button>"
                    "</Widget></Widget>");
        list = dynamic_cast<AlphabetWidget*>(root->findChild("search", true));
        list->setIndexWidget(root->findChild("index", false));
    }
    std::vector<std::string> headers() {
        std::vector<std::string> out;
        for (Widget* child : list->content().getChildren())
            if (auto* label = dynamic_cast<Label*>(child->findChild("letter", false))) out.push_back(label->getText());
        return out;
    }
    std::string indexText(const char* name) {
        auto* label = dynamic_cast<Label*>(root->findChild("index", false)->findChild(name, false)->getChildren()[0]);
        return label ? label->getText() : "";
    }
    std::unique_ptr<Widget> root;
    AlphabetWidget* list = nullptr;
};

TEST_F(AlphabetFixture, OneHeaderPerLetterAndTheLastIndexButtonSaysThereIsMore) {
    ASSERT_NE(list, nullptr);
    // The opened elements of the test game: Earth, Fire, Water.
    list->rebuild();
    EXPECT_EQ(headers(), (std::vector<std::string>{"E", "F", "W"}));
    ASSERT_EQ(list->items().size(), 3u);
    EXPECT_EQ(list->items()[0]->getName(), "Earth");
    EXPECT_EQ(indexText("1"), "E");
    EXPECT_EQ(indexText("2"), "F..");
}

TEST_F(AlphabetFixture, ReleaseInsideAnIconSendsItsCommandAndTheItemUnderADraggedIcon) {
    list->rebuild();
    ElementImage* fire = list->items()[1];
    list->elementReleased(fire, {1, 1, 0});
    list->elementReleased(fire, {0, 1, 0});  // on the edge: nothing
    EXPECT_EQ(appCommands.commands, std::vector<std::string>{"pick Fire"});
    float cover = 0;
    KImage probe("probe");
    list->content().addChild(&probe, 0, false);
    const ofRectangle r = fire->getRect();
    probe.setRect({r.x, fire->getParent()->getRect().y + r.y, r.width / 2, r.height});
    EXPECT_EQ(list->findItemUnder(&probe, &cover), fire);
    EXPECT_NEAR(cover, 0.5f, 0.01);
    probe.detachFromParent();
    EXPECT_NE(list->getRandomItem(), nullptr);
}

}  // namespace
