/*
 * Checks how an ElementWidget takes its element, frame and caption from layout attributes, and how
 * a queue on the message board can replace that element. Most tests build the icon through a
 * fixture helper that loads a one-icon layout and shows it, because the picture layers are built
 * at showing time and not when the name is set. Queued names must therefore be on the board before
 * the icon appears. Calling willAppear again counts as another showing and takes the next name.
 */
#include "screens/main/ElementWidget.h"

#include <gtest/gtest.h>

#include "IconTestSupport.h"
#include "core/MessageBoard.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

class ElementWidgetTest : public IconFixture {
protected:
    // Loads each layout under a new file name, since the loader caches by name and would otherwise
    // hand back the previous attributes. Assigning top deletes the former tree, so an icon from an
    // earlier call must not be used after the next one. Returns null when the layout gave no
    // ElementWidget, for the test to assert on.
    ElementWidget* shown(const std::string& attributes) {
        top = load("<W width=\"400\" height=\"300\"><ElementWidget name=\"icon\" " + attributes + "/></W>",
                   "layout" + std::to_string(++m_files) + ".xml");
        auto* icon = dynamic_cast<ElementWidget*>(top->findChild("icon", false));
        if (icon) top->willAppear();
        return icon;
    }
    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

TEST(ElementWidgetFrames, FrameNamesMapToStylesAndAnythingElseToNone) {
    struct Case {
        const char* name;
        int style;
    };
    // Matching is exact and case-sensitive: "noPair" gives 3, while "nopair" and "Solid" fall to 0
    // just like the empty name.
    const Case cases[] = {
        {"solid", 2}, {"noPair", 3}, {"final", 4}, {"ghost", 5}, {"transparency", 7},
        {"Solid", 0}, {"nopair", 0}, {"dublicate", 0}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ElementWidget::frameStyleByName(c.name), c.style) << c.name;
}

TEST_F(ElementWidgetTest, AttributesChooseTheElementCaptionAndFrame) {
    loadElements(100, 120, 60, 60);
    ElementWidget* icon = shown("element=\"Water\" show_name=\"0\" frame=\"ghost\"");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getElementName(), "Water");
    EXPECT_FALSE(icon->isShowName());
    EXPECT_TRUE(icon->isNameShown());  // the picture keeps its place above a caption
    EXPECT_EQ(icon->getFrameStyle(), ElementImagesManager2::Ghost);
    EXPECT_EQ(icon->pictureLayer().image, elements->getImageRect("Water").image);

    // "glass" is not a known frame name, so the style is 0 and no frame layer is built; without
    // show_name the caption is on.
    ElementWidget* plain = shown("element=\"Fire\" frame=\"glass\"");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isShowName());
    EXPECT_EQ(plain->getFrameStyle(), 0);
    EXPECT_TRUE(plain->frameLayer().empty());
    EXPECT_EQ(plain->captionColor(), 0xff000000u);
}

TEST_F(ElementWidgetTest, HiddenNameDrawsNoCaption) {
    loadElements(100, 120, 60, 60);
    font("small", 14, 17);
    ElementWidget* named = shown("element=\"Fire\"");
    graphics.clearCalls();
    named->draw();
    const std::size_t withCaption = graphics.calls().size();
    // Copied now because the next call to shown() deletes this icon. The offsets must match:
    // hiding the caption does not move the picture.
    const float namedOffset = named->pictureOffset().y;
    ElementWidget* silent = shown("element=\"Fire\" show_name=\"0\"");
    graphics.clearCalls();
    silent->draw();
    EXPECT_LT(graphics.calls().size(), withCaption);
    EXPECT_EQ(silent->pictureOffset().y, namedOffset);
}

TEST_F(ElementWidgetTest, SetElementNameOnlyStoresTheName) {
    loadElements(100, 120, 60, 60);
    // Made without a layout. The widget's own name and its element name are separate, so getName
    // stays empty here.
    ElementWidget icon;
    EXPECT_EQ(icon.getName(), "");
    icon.setElementName("Water");
    EXPECT_EQ(icon.getElementName(), "Water");
    EXPECT_TRUE(icon.pictureLayer().empty());  // built when shown
    icon.willAppear();
    EXPECT_FALSE(icon.pictureLayer().empty());
}

TEST_F(ElementWidgetTest, EachShowingTakesTheOldestQueuedElement) {
    loadElements(100, 120, 60, 60);
    app.board.addMessage("PICK", "Water");
    app.board.addMessage("PICK", "Fire");
    // The queue wins over the attribute: "Steam" is replaced at the first showing by "Water", the
    // first name added.
    ElementWidget* icon = shown("element=\"Steam\" queue_key=\"PICK\"");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getElementName(), "Water");
    EXPECT_EQ(icon->pictureLayer().rect, elements->getImageRect("Water").rect);
    icon->willAppear();
    EXPECT_EQ(icon->getElementName(), "Fire");
    icon->willAppear();  // the queue is empty: the element stays
    EXPECT_EQ(icon->getElementName(), "Fire");

    // With nothing queued under its key, the icon keeps the element from its attribute.
    ElementWidget* waiting = shown("element=\"Water\" queue_key=\"EMPTY\"");
    EXPECT_EQ(waiting->getElementName(), "Water");
}

// The landscape "new element" hint: the sentence beside the icon names each element it takes.
TEST_F(ElementWidgetTest, TheSentenceNamesEachQueuedElement) {
    loadElements(100, 120, 60, 60);
    app.board.addMessage("PICK", "Steam");
    app.board.addMessage("PICK", "Mud");
    top = load("<W width=\"400\" height=\"300\"><ElementWidget name=\"icon\" queue_key=\"PICK\" sentence=\"say\"/>"
               "<Text name=\"say\" width=\"300\" height=\"30\" text=\"Try to make %s!\"/></W>",
               "sentence.xml");
    top->willAppear();
    auto* say = dynamic_cast<Label*>(top->findChild("say", false));
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(say->getText(), "Try to make Steam!");
    // Shows the icon alone a second time, which takes "Mud". Had the first fill overwritten the
    // format, no %s would be left and the label would still say "Steam".
    top->findChild("icon", false)->willAppear();
    EXPECT_EQ(say->getText(), "Try to make Mud!") << "the text's own format is kept for every fill";
}

}  // namespace
