/*
 * Tests an element list grouped under letter headers, together with the duration and rectangle
 * helpers. The fixture loads a small layout with the list and a separate index of two buttons;
 * rebuild then fills the list from the opened elements, and the tests read back headers, icons and
 * index texts. Mouse input goes in at the root widget, and a recording delegate shows what reaches
 * the host. A derived fixture repeats the grouping with Russian names and the shipped Russian
 * alphabet.
 */
#include "screens/main/AlphabetWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReactionTestSupport.h"
#include "core/Localization.h"
#include "core/Utf8.h"
#include "screens/main/ElementImage.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "ui/Label.h"

namespace {

TEST(AlphabetTexts, DurationsAndRectangleOverlaps) {
    struct Case {
        const char* text;
        double ms;
    };
    // A number without a unit is in seconds, so "1.5" gives 1500. An unknown unit and a null text
    // both give 100: "2m" is not read as two minutes.
    const Case cases[] = {{"250ms", 250}, {"1.5", 1500}, {"1.5s", 1500}, {"2m", 100}, {"", 0}, {nullptr, 100}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseDuration(c.text), c.ms) << (c.text ? c.text : "null");
    const ofRectangle hit = intersectRects({0, 0, 10, 10}, {5, 6, 10, 10});
    EXPECT_EQ(hit.x, 5);
    EXPECT_EQ(hit.width, 5);
    EXPECT_EQ(hit.height, 4);
    // Rectangles that touch keep the place of the shared edge, x 10 with width 0, while rectangles
    // that are apart come back with x 0.
    const ofRectangle touch = intersectRects({0, 0, 10, 10}, {10, 0, 5, 5});
    EXPECT_EQ(touch.x, 10);
    EXPECT_EQ(touch.width, 0);
    const ofRectangle apart = intersectRects({0, 0, 10, 10}, {20, 0, 5, 5});
    EXPECT_EQ(apart.x, 0);
    EXPECT_EQ(apart.width, 0);
}

class AlphabetFixture : public zs::test::ReactionFixture {
protected:
    // The classes are registered before load, which has to create an AlphabetWidget from its tag.
    // The header layout is stored under the name header_xml gives, and header_label names the text
    // in it that shows the letter. Two index buttons are fewer than the three starting letters,
    // which forces the "more" mark.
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
        // Children of the content without a "letter" label are passed over, so the result holds
        // the header texts in list order.
        for (Widget* child : list->content().getChildren())
            if (auto* label = dynamic_cast<Label*>(child->findChild("letter", false))) out.push_back(label->getText());
        return out;
    }
    std::string indexText(const char* name) {
        auto* label = dynamic_cast<Label*>(root->findChild("index", false)->findChild(name, false)->getChildren()[0]);
        return label ? label->getText() : "";
    }
    std::unique_ptr<Widget> root;
    // Points into the tree that root owns, so it is valid only as long as root is.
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

// What the host sees of the icons' presses, drags and releases.
class HostRecorder : public ElementImageDelegate {
public:
    void elementPressed(BaseElementImage*, const ofPoint&) override { ++presses; }
    void elementDragged(BaseElementImage*, const ofPoint& point) override { drags.push_back(point); }
    void elementReleased(BaseElementImage*, const ofPoint& point) override { releases.push_back(point); }
    int presses = 0;
    std::vector<ofPoint> drags, releases;
};

TEST_F(AlphabetFixture, ADragAcrossTheListTakesTheElementOutAndADragAlongItScrolls) {
    HostRecorder host;
    list->setElementDelegate(&host);
    list->rebuild();
    root->willAppear();
    ElementImage* fire = list->items()[1];
    const ofRectangle b = fire->getBounds();
    // The centre of the icon, converted from the icon's own coordinates to those of the window,
    // where the mouse events are given.
    const ofPoint at = Widget::convertPointTo({b.x + b.width / 2, b.y + b.height / 2, 0}, fire, nullptr);
    struct Case {
        const char* name;
        ofPoint move;   // the first move and, doubled, the second
        bool element;   // the host follows the drag to the release
    };
    // The direction decides who gets the drag: (40, 10) runs mostly sideways and goes to the host,
    // (5, 40) runs mostly down and scrolls the list.
    const Case cases[] = {{"across", {40, 10, 0}, true}, {"along", {5, 40, 0}, false}, {"straight across", {60, 0, 0}, true}};
    for (const Case& c : cases) {
        // Assigning a fresh recorder clears the counts but keeps the object's address, which the
        // list was given as its delegate.
        host = HostRecorder();
        const float contentY = list->content().getRect().y;
        root->mousePressed(at);
        root->mouseDragged({at.x + c.move.x, at.y + c.move.y, 0});
        root->mouseDragged({at.x + 2 * c.move.x, at.y + 2 * c.move.y, 0});
        root->mouseReleased({at.x + 2 * c.move.x, at.y + 2 * c.move.y, 0});
        EXPECT_EQ(host.presses, 1) << c.name;
        ASSERT_EQ(host.releases.size(), 1u) << c.name;
        if (c.element) {
            ASSERT_EQ(host.drags.size(), 2u) << c.name;
            EXPECT_NEAR(host.drags[1].x - host.drags[0].x, c.move.x, 0.01) << c.name;
            // Points reach the host in the icon's coordinates: the press was at half the width,
            // and two moves of 40 add 80 to it.
            EXPECT_NEAR(host.releases[0].x, b.width / 2 + 2 * c.move.x, 0.01) << c.name << ": released where the pointer is";
            EXPECT_FLOAT_EQ(list->content().getRect().y, contentY) << c.name << ": the list stays";
        } else {
            EXPECT_NE(list->content().getRect().y, contentY) << c.name << ": the list scrolls";
            // Even when the list scrolls, the host gets one release for its press, at a point far
            // outside so that it hits nothing.
            EXPECT_LT(host.releases[0].y, -1000) << c.name << ": the icon lets go away from everything";
        }
        // The press point was worked out once before the loop, so the next case needs an icon back
        // under it.
        for (int i = 0; i < 200; ++i) root->update(16);  // any spring back settles
    }
}

// The test game's elements in Russian, with the shipped Russian alphabet (Ё sorts and groups as Е).
class RussianAlphabet : public AlphabetFixture {
protected:
    // The base fixture and the members below are built before this body runs. Both files must be
    // on the device before loadLanguage reads them.
    RussianAlphabet() {
        device.dataFiles["loc/ru/interface.xml"] =
            "<?xml version=\"1.0\"?>\n<Localization>\n<String name=\"Water\">Вода</String>\n"
            "<String name=\"Fire\">Огонь</String>\n<String name=\"Earth\">ель</String>\n"
            "<String name=\"Steam\">Ёж</String>\n<String name=\"Mud\">Грязь</String>\n</Localization>\n";
        device.dataFiles["loc/ru/alphabet.xml"] = zs::test::readSourceFile("data/localization/RU/alphabet.xml");
        localization.loadLanguage("RU", characters);
    }
    Localization localization{"loc", "ru"};
    CharacterSet characters;
    // Declared after localization, so it is destroyed first and does not outlive the object it
    // points to.
    Installed<Localization>::Scope installed{&localization};
};

TEST_F(RussianAlphabet, LettersGroupByTheLanguagesAlphabetAndTheIndexEndsWithMore) {
    struct Case {
        std::vector<std::string> opened;   // besides the start elements Earth, Fire and Water
        std::vector<std::string> headers;  // in the list's order
        const char* index1;
        const char* index2;
    };
    // The cases build on one another, because elements opened in the same game stay open. With
    // Steam, Ёж joins ель in one group; with Mud, Г becomes the second of four groups and takes
    // the last button.
    const Case cases[] = {
        {{}, {"В", "е", "О"}, "В", "е.."},
        // Ё is Е to the alphabet: one group, both letters in its header, the index showing the letter.
        {{"Steam"}, {"В", "е, Ё", "О"}, "В", "Е.."},
        {{"Steam", "Mud"}, {"В", "Г", "е, Ё", "О"}, "В", "Г.."},
    };
    Game* game = flow->getCurrentGame();
    for (const Case& c : cases) {
        for (const std::string& name : c.opened) game->openElement(name, 0, false);
        list->rebuild();
        EXPECT_EQ(headers(), c.headers) << c.headers.size();
        EXPECT_EQ(indexText("1"), c.index1) << c.headers.size();
        EXPECT_EQ(indexText("2"), c.index2) << c.headers.size();
    }
    // Every element has its icon, following the letters: Вода, Грязь, ель and Ёж, Огонь.
    std::vector<std::string> items;
    for (const ElementImage* item : list->items()) items.push_back(item->getElementName());
    EXPECT_EQ(items, (std::vector<std::string>{"Water", "Mud", "Earth", "Steam", "Fire"}));
}

TEST_F(AlphabetFixture, ReleaseInsideAnIconSendsItsCommandAndTheItemUnderADraggedIcon) {
    list->rebuild();
    ElementImage* fire = list->items()[1];
    // Calls the list directly, as an icon would on release. The command is the layout's cmd
    // followed by the element name.
    list->elementReleased(fire, {1, 1, 0});
    list->elementReleased(fire, {0, 1, 0});  // on the edge: nothing
    EXPECT_EQ(appCommands.lines, std::vector<std::string>{"pick Fire"});
    float cover = 0;
    KImage probe("probe");
    list->content().addChild(&probe, 0, false);
    const ofRectangle r = fire->getRect();
    // An icon's rectangle is relative to its group, so the group's y is added to place the probe
    // in the content. The probe is half as wide as the icon and lies fully on it; the expected 0.5
    // is therefore the covered share of the icon, not of the probe.
    probe.setRect({r.x, fire->getParent()->getRect().y + r.y, r.width / 2, r.height});
    EXPECT_EQ(list->findItemUnder(&probe, &cover), fire);
    EXPECT_NEAR(cover, 0.5f, 0.01);
    // The probe is a local object and must leave the content before it goes out of scope.
    probe.detachFromParent();
    EXPECT_NE(list->getRandomItem(), nullptr);
}

}  // namespace
