/*
 * Puts reaction results on the landscape and portrait result screens and checks where groups,
 * icons, rays and particles stand, what is posted on leaving, and which calls may be repeated. A
 * test adds a layout, builds a form from it, queues a result message as JSON and calls willAppear,
 * which takes the message. Animations are moved on by explicit update calls in milliseconds, so
 * positions can be compared with exact numbers. Group buttons come from the shared factory, where
 * the fixture registers a small class that lets a test read the group back.
 */
#include "ReactionPlayText.h"
#include "screens/main/LayoutReactionResultForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "EventRecorder.h"
#include "ReactionTestSupport.h"
#include "core/CSVReader.h"
#include "core/XmlUtils.h"
#include "screens/main/GroupImagesManager.h"
#include "ui/KImage.h"
#include "ui/ParticleWidget.h"

using namespace zs::test;

namespace {

// The group button as the layouts name it: a widget that keeps its "group".
class GroupButton : public Widget {
public:
    // The base loads first. An element without the attribute keeps the group it already had, since
    // the old value is handed in as the default.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override {
        Widget::loadFromXml(filePath, element);
        group = xmlAttrString(element, "group", group);
    }
    std::string group;
};

class ResultFormsTest : public ReactionFixture {
protected:
    ResultFormsTest() {
        // The factory is shared between tests, so registering the class before each one also
        // restores it after the test that registers null.
        Factory::instance().registerClass("GroupImage", factoryCreate<GroupButton>);
        loadElementPictures(80, 90);
        groupPictures.groupPictureSize = ofPoint(120.7f, 60.2f, 0);  // cut to 120 x 60
        host.groups = &groupPictures;
        picture("interface/new_element.png", 50, 40);
    }
    // The layout must be added under its name before loadFromFile asks for that name, and the host
    // is set before loading. The caller owns the form.
    template <class Form>
    std::unique_ptr<Form> make(const std::string& file, const std::string& xml) {
        addLayout(file, xml);
        auto form = std::make_unique<Form>();
        form->setHost(&host);
        form->loadFromFile(file);
        return form;
    }
    // Builds the message by hand. The extra text goes in raw after the game, so it must start with
    // a comma, and names are not escaped. One new Steam gives
    // {"game":"m1","results":[{"name":"Steam","new":true}]}.
    static std::string results(const std::vector<std::pair<std::string, bool>>& list, const std::string& extra = "") {
        std::string text = R"({"game":"m1")" + extra + R"(,"results":[)";
        for (std::size_t i = 0; i < list.size(); ++i)
            text += std::string(i ? "," : "") + R"({"name":")" + list[i].first + R"(","new":)" +
                    (list[i].second ? "true" : "false") + "}";
        return text + "]}";
    }
    // The message has to be queued before willAppear, the call that reads it.
    void show(LayoutReactionResult& form, const std::string& message) {
        postResultText(flow->reactionResults(), message);
        form.willAppear();
    }
    static void hide(LayoutReactionResult& form) {
        form.willDisappear();
        form.didDisappear();
    }

    // The host keeps a plain pointer to this object, so it must outlive the forms that use the
    // host. A test that needs another picture size sets it before making its form.
    GroupImagesManager groupPictures;
};

// Each strip is as tall as its pictures, 60 for groups and 90 for icons, so nothing is scaled and
// the expected widths are the picture widths themselves.
const char* kLandscapeXml = R"(<Layout>
    <Properties><Property key="particleSystemName">particles/none.ps</Property></Properties>
    <Widget name="groups" x="100" y="100" width="800" height="60"/>
    <Widget name="elements" x="100" y="200" width="800" height="90"/>
    <Image name="light"/><Widget name="rainbow"/>
    <Widget name="facebook_button"/>
  </Layout>)";

TEST_F(ResultFormsTest, LandscapeSlotsTakeTheWiderOfGroupAndIconAndDropTheGroupsFromTheTop) {
    auto form = make<LayoutReactionResultLandscape>("landscape.xml", kLandscapeXml);
    // A game that has made a reaction: its share buttons may show.
    const ReactionSource pair("Water", "Fire");
    flow->react(pair, flow->findGame("m1")->findReactionResult(pair));
    show(*form, results({{"Steam", true}, {"Mud", false}}, R"(,"sources":["Water","Fire"])"));
    Widget* groups = form->findChild("groups", true);
    Widget* elements = form->findChild("elements", true);
    ASSERT_EQ(groups->getChildren().size(), 2u);
    ASSERT_EQ(elements->getChildren().size(), 2u);
    EXPECT_TRUE(form->findChild("facebook_button", true)->isVisible());
    // Slot 120 (the group, 120 x 60 / 60); the icon 80 x 90 / 90 centred in it; row 240 centred in 800.
    auto* firstGroup = dynamic_cast<GroupButton*>(groups->getChildren()[0]);
    ASSERT_NE(firstGroup, nullptr);
    EXPECT_EQ(firstGroup->group, "Gas");
    Widget* firstIcon = elements->getChildren()[0];
    // Positions count from the strip's own left edge: 280 is (800 - 240) / 2 and 20 is (120 - 80)
    // / 2. The second slot begins one slot width further, at 400.
    EXPECT_FLOAT_EQ(firstIcon->getRect().x, 280 + 20);
    EXPECT_FLOAT_EQ(firstIcon->getRect().width, 80);
    EXPECT_FLOAT_EQ(elements->getChildren()[1]->getRect().x, 400 + 20);
    EXPECT_LT(firstGroup->getRect().y + firstGroup->getRect().height, 0) << "waits above the screen";
    form->update(700);
    EXPECT_FLOAT_EQ(firstGroup->getRect().x, 280);
    EXPECT_FLOAT_EQ(firstGroup->getRect().y, 0);
    EXPECT_FLOAT_EQ(firstGroup->getRect().width, 120);
    // Particles only on the new element, named by a counter.
    auto* burst = dynamic_cast<ParticleWidget*>(firstIcon->findChild("0", false));
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->lifetime, 0) << "a burst, not a fountain over the new element for as long as the screen shows";
    EXPECT_EQ(elements->getChildren()[1]->findChild("0", false), nullptr);
    EXPECT_EQ(app.sounds.back(), "synthesis_complete");
    EXPECT_EQ(form->getTitleElementName(), "Steam");

    EventRecorder returned{"event_return_to_game_from_reaction"};
    hide(*form);
    // Both strips must be empty after leaving, or the next show would add its icons to the old
    // ones.
    EXPECT_TRUE(groups->getChildren().empty());
    EXPECT_TRUE(elements->getChildren().empty());
    EXPECT_EQ(returned.count(), 1);
    EXPECT_EQ(app.sounds.back(), "element_click");
    // This message names no sources, and the button goes away although the game's reaction from
    // the first show still stands.
    show(*form, results({{"Steam", true}}));
    EXPECT_FALSE(form->findChild("facebook_button", true)->isVisible());
}

const char* kPortraitXml = R"(<Layout>
    <Properties><Property key="particleSystemName">particles/none.ps</Property></Properties>
    <Widget name="groups" x="0" y="100" width="400" height="80"/>
    <Widget name="elements" x="0" y="300" width="1024" height="100"/>
    <Widget name="field" width="1024" height="768"/>
  </Layout>)";

// Portrait groups take four fifths of their picture, here 80 x 64. Six of them need 480 but the
// strip has 400, so both sides shrink by 400 / 480 to about 66.7 x 53.3.
TEST_F(ResultFormsTest, PortraitSlotsShrinkToTheStripAndSlideIn) {
    groupPictures.groupPictureSize = ofPoint(100, 80, 0);
    auto form = make<LayoutReactionResultPortrait>("portrait.xml", kPortraitXml);
    show(*form, results({{"Steam", true}, {"Mud", false}, {"Lava", false}, {"Smoke", false}, {"Water", false},
                         {"Fire", false}}));
    ASSERT_EQ(form->records().size(), 6u);
    const ofRectangle start = form->records()[0].group->getRect();
    EXPECT_NEAR(start.width, 400.0 / 480 * 80, 1e-3);
    EXPECT_NEAR(start.height, 400.0 / 480 * 64, 1e-3);
    EXPECT_NEAR(start.x, 200, 1e-3) << "moved right by the strip's centre";
    form->update(250);
    const ofRectangle slot = form->records()[0].group->getRect();
    EXPECT_NEAR(slot.x, 0, 1e-3);
    // 140 is the strip's middle height, 100 + 80 / 2.
    EXPECT_NEAR(slot.y, 140 - slot.height / 2, 1e-3);
    EXPECT_NEAR(form->records()[5].group->getRect().x + slot.width, 400, 1e-3) << "the row fills the strip";
    // Icons of the element size centred on the slot centres at the strip's middle height.
    const ofRectangle icon = form->records()[0].icon->getRect();
    EXPECT_FLOAT_EQ(icon.width, 80);
    // The icons use the groups' slot width but are centred in their own strip, 1024 wide: the row
    // of 400 starts at 312, so the first centre is at about 345.3.
    EXPECT_NEAR(icon.x + 40, (1024 - 400) / 2.0 + slot.width / 2, 1e-3);
    EXPECT_FLOAT_EQ(icon.y + 45, 350);
}

// Turning goes by calls and growing goes by time. Each update adds 0.72 degrees whatever its
// length, while the scale rises from 1 to 1.5 over 1000 ms and then stays.
TEST_F(ResultFormsTest, PortraitRaysTurnPerFrameAndGrowForOneSecond) {
    auto form = make<LayoutReactionResultPortrait>("portrait.xml", kPortraitXml);
    show(*form, results({{"Steam", true}, {"Mud", false}}));
    KImage* ray = form->records()[0].ray.get();
    ASSERT_NE(ray->getImage(), nullptr);
    EXPECT_EQ(form->records()[1].ray->getImage(), nullptr);
    EXPECT_FLOAT_EQ(ray->getRect().width, 50);
    const float angle = ray->getTransform().rotation();
    form->update(16);
    EXPECT_FLOAT_EQ(ray->getTransform().scale().x, 1.0f);
    // The starting angle is read from the ray, not assumed, and the expected sum wraps at 360:
    // from 359.6 one frame leads to 0.32.
    EXPECT_NEAR(ray->getTransform().rotation(), std::fmod(angle + 0.72f, 360.0f), 1e-3);
    form->update(500);
    EXPECT_NEAR(ray->getTransform().scale().x, 1.008f, 1e-4);  // 16 ms into the show when this frame began
    for (int i = 0; i < 10; ++i) form->update(500);
    EXPECT_FLOAT_EQ(ray->getTransform().scale().x, 1.5f);
    // Twelve updates have run by now, 1 + 1 + 10, which makes 8.64 degrees in spite of their
    // different lengths.
    EXPECT_NEAR(ray->getTransform().rotation(), std::fmod(angle + 12 * 0.72f, 360.0f), 1e-3);
}

TEST_F(ResultFormsTest, PortraitBackTellsTheGroupsScreenWhereEachGroupStoodOnce) {
    auto form = make<LayoutReactionResultPortrait>("portrait.xml", kPortraitXml);
    show(*form, results({{"Steam", true}, {"Steam", true}, {"Mud", false}}));
    // Two records of the same new element get one burst each.
    EXPECT_NE(form->records()[0].icon->findChild("0", false), nullptr);
    EXPECT_NE(form->records()[1].icon->findChild("1", false), nullptr);
    // The slide is over after 250 ms, so the positions reported below are the resting ones.
    form->update(300);
    EXPECT_TRUE(form->handleCommand("back", {}));
    EXPECT_TRUE(form->handleCommand("back", {}));
    const std::string text = app.board.popMessage("GROUPS_INITIAL");
    // The second "back" must not post again: one message has been taken and none may be left.
    EXPECT_FALSE(app.board.hasMessages("GROUPS_INITIAL"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(text.substr(0, text.find('\n')), form->groupsInitialText().substr(0, text.find('\n')));
    // Searching backwards from index 0 can match at the very start only, so this says what the
    // text does not begin with.
    EXPECT_EQ(text.rfind("\"Earthy\",", 0) == std::string::npos, true);
    EXPECT_EQ(text.find("\"Gas\",\""), 0u) << text;
    EXPECT_EQ(appCommands.lines, std::vector<std::string>{"game_layout"});
    EXPECT_FALSE(form->records()[0].ray->isVisible());
    hide(*form);
    // Leaving posts the group of the first record, separately from the text that "back" sent.
    EXPECT_EQ(app.board.popMessage("END_REACTION"), "Gas");
    EXPECT_EQ(form->records()[0].icon->getParent(), nullptr) << "kept off the field until the next show";
}

TEST_F(ResultFormsTest, PortraitGroupNamesWithCommasSurviveTheirQuotedCells) {
    auto form = make<LayoutReactionResultPortrait>("portrait.xml", kPortraitXml);
    show(*form, results({{"Cloud", true}}));
    EXPECT_EQ(dynamic_cast<GroupButton*>(form->records()[0].group.get())->group, "Sky, \"high\"");
    // The comma is covered by the outer quotes and each inner quote is doubled. The quoted name
    // takes 15 characters; the separator and the next cell's opening quote make 17.
    EXPECT_EQ(form->groupsInitialText().substr(0, 17), "\"Sky, \"\"high\"\"\",\"");
    // The groups screen reads it back as it is.
    CSVReader reader(',', '"');
    reader.parseText(form->groupsInitialText());
    EXPECT_EQ(reader.cell(0, 0), "Sky, \"high\"");
    // 120 * 0.8 is 96, and one such group fits the strip unshrunk. The uncut picture width of
    // 120.7 would give 96.56.
    EXPECT_EQ(reader.cell(0, 3), "96.0000000") << "the width: four fifths of the group picture";
}

TEST_F(ResultFormsTest, WithoutAGroupButtonClassTheResultsStillShow) {
    // A null creator makes the factory unable to build the button, yet each strip still has to
    // receive its one child.
    Factory::instance().registerClass("GroupImage", nullptr);
    auto form = make<LayoutReactionResultLandscape>("landscape.xml", kLandscapeXml);
    show(*form, results({{"Steam", true}}));
    EXPECT_EQ(form->findChild("groups", true)->getChildren().size(), 1u);
    EXPECT_EQ(form->findChild("elements", true)->getChildren().size(), 1u);
}

// With no records there is no group to name, so leaving stays silent.
TEST_F(ResultFormsTest, PortraitWithoutResultsPostsNoEndOfReaction) {
    auto form = make<LayoutReactionResultPortrait>("portrait.xml", kPortraitXml);
    show(*form, results({}));
    hide(*form);
    EXPECT_FALSE(app.board.hasMessages("END_REACTION"));
}

}  // namespace
