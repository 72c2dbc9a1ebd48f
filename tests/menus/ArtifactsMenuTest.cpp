// The artifacts menu and its paging layout: the sort-index fill order, buttons beyond the
// artifacts hidden, what a click on an available, a locked and a crafted artifact does, and the
// paging layout's "back" with an empty page history and its commands with too few parameters.

#include "screens/menus/ArtifactsMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Command.h"
#include "support/CommandRecorder.h"
#include "core/MessageBoard.h"
#include "core/SavePath.h"
#include "progress/ArtefactPromoWidget.h"
#include "progress/ArtifactMng.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/KButton.h"
#include "ui/Label.h"
#include "ui/LayoutManager.h"

namespace {

using Names = std::vector<std::string>;

using RecordingHandler = zs::test::CommandRecorder;

// Each result is a list of input positions: order[i] is the artifact that place i gets. With {2,
// 2, 1} the first place swaps with the 1 at the end, which throws position 0 behind position 1 and
// gives {2, 1, 0}; a stable sort would give {2, 0, 1}, so replacing the algorithm can reorder
// artifacts that share an index.
TEST(ArtifactsMenuOrder, ButtonsFollowTheSortIndexesByTheMenusOwnExchangeSort) {
    const struct {
        std::vector<int> sortIndexes;
        std::vector<std::size_t> order;
    } cases[] = {
        {{3, 1, 2}, {1, 2, 0}},        // a, b, c fill b, c, a
        {{2, 2, 1}, {2, 1, 0}},        // equal values come out in reverse id order here
        {{1, 2, 3}, {0, 1, 2}},        {{}, {}},
        {{5}, {0}},                    {{4, 3, 2, 1}, {3, 2, 1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ArtifactsMenu::sortBySortIndex(c.sortIndexes), c.order);
}

// The wide form's two halves fill row by row across the screen, whatever their tree order.
TEST(ArtifactsMenuOrder, ReadingOrderGoesRowByRowAcrossBothHalves) {
    Widget screen("screen");
    auto* left = new Widget("group_left");
    auto* right = new Widget("group_right");
    // The offset makes the halves comparable only in screen coordinates: r0 sits at x 83 in its
    // own half but at 683 + 83 = 766 on the screen, so it belongs after l1 at 460. Comparing the
    // local x would put r0 ahead of l0 at 153.
    right->setPosition(683, 0);
    for (Widget* half : {left, right}) {
        half->setOwned(true);
        screen.addChild(half, 0, false);
    }
    std::vector<KButton*> buttons;
    const struct {
        Widget* half;
        float x, y;
        const char* name;
    } tiles[] = {{left, 153, 60, "l0"},  {left, 460, 60, "l1"},  {left, 153, 260, "l2"}, {left, 460, 260, "l3"},
                 {right, 83, 60, "r0"},  {right, 390, 60, "r1"}, {right, 83, 260, "r2"}, {right, 390, 260, "r3"}};
    // The buttons are collected in tree order, l0 to l3 and then r0 to r3, so the expected string
    // can only come from a real reordering: l2 has to move behind r1.
    for (const auto& t : tiles) {
        auto* button = new KButton(t.name);
        button->setRect({t.x, t.y, 140, 150});
        button->setOwned(true);
        t.half->addChild(button, 0, false);
        buttons.push_back(button);
    }
    ArtifactsMenu::sortInReadingOrder(buttons);
    std::string order;
    for (KButton* button : buttons) order += button->getName() + " ";
    EXPECT_EQ(order, "l0 l1 r0 r1 l2 l3 r2 r3 ");
}

// Seven artifacts against ten buttons, so a full layout has three buttons to spare. A test changes
// the records through the manager, calls show() and then looks at the buttons by their place in
// the fill order.
class ArtifactsMenuTest : public zs::test::BasicWidgetFixture {
protected:
    ArtifactsMenuTest() {
        setSaveFolder("");
        registerContainerWidgetClasses();
        std::string definitions = "<Artifacts>";
        // The sort indexes put the ids in the order b, c, a, g, e, f, d. The tests rely on this
        // when they name buttons by number: button 0 is b, button 1 is c and button 4 is e.
        const struct {
            const char* id;
            int sort;
            const char* recipe;
        } rows[] = {{"a", 3, "Water"}, {"b", 1, "Water"}, {"c", 2, "Nothing"}, {"d", 7, "Water"},
                    {"e", 5, "Water"}, {"f", 6, "Water"}, {"g", 4, "Water"}};
        for (const auto& r : rows)
            definitions += std::string("<Artifact id=\"") + r.id + "\"><Name>N_" + r.id + "</Name><SortIndex>" +
                           std::to_string(r.sort) + "</SortIndex><Elements>" + r.recipe + "</Elements></Artifact>";
        // The table has to be in place before the ArtifactMng below is made; the promotion test
        // keeps to the same order when it swaps the table for its own.
        device.dataFiles[kArtifactsFile] = definitions + "</Artifacts>";
        std::string buttons;
        // Ten is the most this loop can make without breaking the cuts below: the names b0 to b9
        // keep each button's text equally long, while a "b10" would be longer and shift the cuts
        // into the middle of a tag.
        for (int i = 0; i < 10; ++i)
            buttons += "<Button name=\"b" + std::to_string(i) +
                       "\" width=\"10\" height=\"10\"><Image name=\"artifact\"/><Text name=\"name\"/><Image name=\"lock\"/></Button>";
        // Half the text is exactly five buttons, so b0 to b4 land in the left group and b5 to b9
        // in the right one.
        addLayout("menu.xml", "<Widget><Widget name=\"artifacts\"><Widget name=\"group_left\">" + buttons.substr(0, buttons.size() / 2) +
                                  "</Widget><Widget name=\"group_right\">" + buttons.substr(buttons.size() / 2) +
                                  "</Widget></Widget></Widget>");
        // Three tenths of the text is exactly the first three buttons, fewer than the seven
        // artifacts, and there is no right group.
        addLayout("menu_small.xml", "<Widget><Widget name=\"artifacts\"><Widget name=\"group_left\">" +
                                        buttons.substr(0, buttons.size() * 3 / 10) + "</Widget></Widget></Widget>");
        // The portrait form has no left and right groups; all ten buttons sit in one scroll view.
        addLayout("menu_portrait.xml", "<Widget><ScrollView name=\"artifacts\" width=\"400\" height=\"300\">" + buttons +
                                           "</ScrollView></Widget>");
        manager = std::make_unique<ArtifactMng>();
        CommandRegistry::instance().registerHandler("", &application);
        host.layouts = &layouts;
    }
    // The registry is shared and outlives the fixture, so the recorder must be taken out before it
    // is destroyed. The menu goes before the manager because its end still affects the manager's
    // records: the promotion test sees a record's promoWidget cleared by it.
    ~ArtifactsMenuTest() override {
        CommandRegistry::instance().unregisterHandler("", &application);
        menu.reset();
        manager.reset();
    }
    // The menu shown with the opened-element table holding only Water.
    void show(bool landscape, const char* file = nullptr) {
        // The orientation is set before anything loads, as it also picks the default file; a file
        // passed in wins over that choice. The host and the layout must both be there before
        // willAppear, which fills the buttons.
        layouts.landscape = landscape;
        menu = std::make_unique<ArtifactsMenu>();
        menu->setHost(&host);
        menu->loadFromFile(file ? file : landscape ? "menu.xml" : "menu_portrait.xml");
        menu->willAppear();
    }
    // Valid only after show() and for i below the number of buttons found; the index is not
    // checked.
    KButton* button(int i) { return menu->artifactButtons()[static_cast<std::size_t>(i)]; }
    // A button that was given no artifact yields an empty string.
    std::string idOf(int i) { return button(i)->getPropertyOr("artifactID", ""); }

    LayoutManager layouts;
    RecordingHandler application;
    std::unique_ptr<ArtifactMng> manager;
    std::unique_ptr<ArtifactsMenu> menu;
};

TEST_F(ArtifactsMenuTest, ButtonsShowTheArtifactsInSortOrderAndTheRestAreHidden) {
    // Marked before show(), so that the buttons are filled with e already crafted.
    manager->getArtifact("e")->Opened = true;
    show(true);
    ASSERT_EQ(menu->artifactButtons().size(), 10u);
    const Names order = {"b", "c", "a", "g", "e", "f", "d"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(idOf(i), order[static_cast<std::size_t>(i)]) << i;
        EXPECT_TRUE(button(i)->isVisible());
    }
    for (int i = 7; i < 10; ++i) EXPECT_FALSE(button(i)->isVisible()) << i;
    // no game flow: nothing is opened, so only the crafted one stays available
    EXPECT_FALSE(button(1)->findChild("artifact", true)->isVisible());
    EXPECT_TRUE(button(1)->findChild("lock", true)->isVisible());
    EXPECT_TRUE(button(4)->findChild("name", true)->isVisible()) << "the crafted one shows its name";
    EXPECT_FALSE(button(4)->findChild("lock", true)->isVisible());
    EXPECT_EQ(manager->newArtifactCount(), 0) << "seen";
}

TEST_F(ArtifactsMenuTest, EveryTileIsLabelledButOnlyACraftedOneByItsName) {
    manager->getArtifact("e")->Opened = true;
    show(true);
    for (int i = 0; i < 7; ++i) {
        auto* label = dynamic_cast<Label*>(button(i)->findChild("name", true));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible()) << i;
        // The expected text follows the record's own state, with Opened asked first, so a crafted
        // artifact shows its name even if it is also available. The two fixed checks after the
        // loop pin one crafted and one locked tile, which a computed expectation alone would not.
        const Artifact* artifact = manager->getArtifact(idOf(i));
        const std::string expected =
            artifact->Opened ? "N_" + idOf(i) : artifact->Available ? ArtifactsMenu::kReadyLabel : ArtifactsMenu::kLockedLabel;
        EXPECT_EQ(label->getText(), expected) << idOf(i);
    }
    EXPECT_EQ(dynamic_cast<Label*>(button(4)->findChild("name", true))->getText(), "N_e");
    EXPECT_EQ(dynamic_cast<Label*>(button(1)->findChild("name", true))->getText(), ArtifactsMenu::kLockedLabel);
}

// Only the sort indexes 1, 2 and 3 find a place, which are b, c and a; g, e, f and d get no
// button.
TEST_F(ArtifactsMenuTest, MoreArtifactsThanButtonsFillEveryButtonAndLeaveTheLastInSortOrderOut) {
    manager->getArtifact("a")->Opened = true;
    show(true, "menu_small.xml");
    ASSERT_EQ(menu->artifactButtons().size(), 3u);
    EXPECT_EQ((Names{idOf(0), idOf(1), idOf(2)}), (Names{"b", "c", "a"}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(button(i)->isVisible()) << i;
    // Portrait is switched on for the click alone, so that the description opens as a full layout
    // and shows up in app.layouts; in landscape the click would send a paging command instead.
    layouts.landscape = false;
    menu->buttonClicked(button(2));
    EXPECT_EQ(app.layouts, Names{"ArtifactsDesc"}) << "the last button answers for its own artifact";
    EXPECT_EQ(app.board.popMessage("artifactID"), "a");
    layouts.landscape = true;
    // A second appearance finds the same three buttons and fills them the same way.
    menu->didDisappear();
    menu->setHost(&host);
    menu->willAppear();
    // A list that was appended to on the second appearance, not rebuilt, would hold six.
    ASSERT_EQ(menu->artifactButtons().size(), 3u);
    EXPECT_EQ(idOf(2), "a");
}

// A promotion layer under the test's control: ready is the answer it gives, opened counts how
// often a click got through to it.
class FakePromo : public IArtefactPromo {
public:
    bool hasReadyPromo() override { return ready; }
    void openPromo() override { ++opened; }
    bool ready = false;
    int opened = 0;
};

TEST_F(ArtifactsMenuTest, ThePromoRecordCarriesItsTileWhileAPromotionIsReadyAndLooksLockedOtherwise) {
    // The old manager holds the seven artifacts, so it is dropped and a new one made from the
    // two-record table. Sort index 0 puts the promotion on button 0, ahead of w.
    manager.reset();
    device.dataFiles[kArtifactsFile] =
        R"(<Artifacts><Artifact id="artifact_promo"><SortIndex>0</SortIndex></Artifact>
           <Artifact id="w"><SortIndex>1</SortIndex><Elements>Water</Elements></Artifact></Artifacts>)";
    addLayout("artifacts/artifacts_promo_2_0_widget.xml", R"(<Widget name="artifacts_promo"><Image name="picture"/></Widget>)");
    manager = std::make_unique<ArtifactMng>();
    // The pointer stays good for the whole test, since this manager is not replaced again; only
    // the menu comes and goes.
    Artifact* record = manager->getArtifact("artifact_promo");
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->isPromo);
    const auto lockShown = [&] { return button(0)->findChild("lock", true)->isVisible(); };

    // No promotion layer at all: locked, and a click says so.
    show(true);
    ASSERT_EQ(idOf(0), "artifact_promo");
    EXPECT_FALSE(record->promoReady);
    EXPECT_EQ(findPromoWidget(button(0)), nullptr);
    EXPECT_TRUE(lockShown());
    EXPECT_FALSE(button(0)->findChild("artifact", true)->isVisible());
    menu->buttonClicked(button(0));
    // The recorder is never emptied here, so the later checks count on from this one line: still 1
    // after the promotion opens, 2 after the last locked click.
    EXPECT_EQ(application.lines, Names{"msg_box_upgrade ART_IS_LOCKED_MSG"});
    menu->didDisappear();

    // Declared before the guard that follows, and so destroyed after it. A shared_ptr runs its
    // deleter even for a null pointer, which a unique_ptr would not, so the host's pointer is
    // cleared also when an ASSERT leaves the test early.
    FakePromo promo;
    host.artefactPromo = &promo;
    // The host lets the promotion go before it does, however the test ends.
    const std::shared_ptr<void> handedBack(nullptr, [this](void*) { host.artefactPromo = nullptr; });
    promo.ready = true;
    menu->setHost(&host);
    // Readiness is picked up on appearing, so each change of promo.ready in this test is followed
    // by a new visit.
    menu->willAppear();
    EXPECT_TRUE(record->promoReady);
    ArtefactPromoWidget* tile = findPromoWidget(button(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile, record->promoWidget.get());
    EXPECT_TRUE(tile->isVisible());
    EXPECT_NE(tile->findChild("picture", true), nullptr) << "laid out from its file";
    EXPECT_EQ(button(0)->getChildren().back(), tile) << "above the button's other children";
    menu->buttonClicked(button(0));
    EXPECT_EQ(promo.opened, 1);
    EXPECT_EQ(application.lines.size(), 1u) << "no locked message";

    // The same tile on the next visit; hidden again once no promotion is ready.
    menu->didDisappear();
    menu->willAppear();
    EXPECT_EQ(findPromoWidget(button(0)), tile);
    // Exactly one: adding the tile again on each visit would leave duplicates among the button's
    // children.
    EXPECT_EQ(std::count(button(0)->getChildren().begin(), button(0)->getChildren().end(), tile), 1);
    promo.ready = false;
    menu->didDisappear();
    menu->willAppear();
    // The tile is kept and only hidden, so the same pointer can still be asked.
    EXPECT_FALSE(tile->isVisible());
    EXPECT_TRUE(lockShown());
    menu->buttonClicked(button(0));
    EXPECT_EQ(promo.opened, 1);
    EXPECT_EQ(application.lines.size(), 2u);

    // The tile goes with the menu; the buttons it sat on go first or after without harm.
    menu.reset();
    EXPECT_EQ(record->promoWidget, nullptr);
}

TEST_F(ArtifactsMenuTest, ClicksCraftDescribeOrSayLocked) {
    show(false);
    // locked
    menu->buttonClicked(button(0));
    EXPECT_EQ(application.lines, Names{"msg_box_upgrade ART_IS_LOCKED_MSG"});
    // available, not crafted
    manager->getArtifact("b")->Available = true;
    // The record was changed after the menu had appeared, so the click has to go by the record's
    // present state and not by what the tile showed.
    menu->buttonClicked(button(0));
    EXPECT_EQ(app.layouts, Names{"Artifacts"});
    EXPECT_EQ(app.board.popMessage("artifactID"), "b");
    // crafted, portrait: the description as a full layout, the record without a position
    manager->getArtifact("b")->Opened = true;
    menu->buttonClicked(button(0));
    EXPECT_EQ(app.layouts.back(), "ArtifactsDesc");
    EXPECT_EQ(app.board.popMessage("artifact_open_info"), R"({ "ArtifactId" : "b" })");
    // a button without an artifact
    KButton stranger;
    menu->buttonClicked(&stranger);
    // Still the two layouts from before: a button without an artifact opens nothing.
    EXPECT_EQ(app.layouts.size(), 2u);
}

TEST_F(ArtifactsMenuTest, ACraftedArtifactOnTheLeftCoversTheLeftGroupAndOpensOnTheRight) {
    manager->getArtifact("b")->Opened = true;
    show(true);
    RecordingHandler paging;
    // Stands in for the paging layout, so the command is only recorded and no page opens. It is a
    // local object, so it has to be unregistered before the test ends.
    CommandRegistry::instance().registerHandler("cur_layout", &paging);
    menu->buttonClicked(button(0));  // b is in group_left
    EXPECT_EQ(paging.lines, Names{"on_right ArtifactsDesc right"});
    ASSERT_EQ(menu->coveredWidgets().size(), 1u);
    EXPECT_EQ(menu->coveredWidgets()[0]->getName(), "group_right") << "the other half's group";
    // The position names the half of the clicked button, not the half where the page opens. The
    // portrait record in the test above has no such field.
    EXPECT_EQ(app.board.popMessage("artifact_open_info"), R"({ "ArtifactId" : "b", "position" : "left" })");
    CommandRegistry::instance().unregisterHandler("cur_layout", &paging);
}

TEST_F(ArtifactsMenuTest, PagingBackWithAnEmptyHistoryLeavesTheLayout) {
    show(true);
    EXPECT_EQ(CommandRegistry::instance().find("cur_sublayout"), nullptr) << "no page open";
    // Put there first so that the check for an empty message proves that "back" removed it.
    app.board.addMessage("artifact_open_info", "{}");
    EXPECT_TRUE(menu->handleCommand("back", {}));
    EXPECT_EQ(app.layouts, Names{"back"});
    EXPECT_EQ(app.board.popMessage("artifact_open_info"), "") << "the open-page record is cleared";
    // The command comes without its parameters, and the menu must refuse it without reading any.
    EXPECT_FALSE(menu->handleCommand("on_left", {})) << "no page: not handled";
    EXPECT_FALSE(menu->handleCommand("elsewhere", {}));
}

TEST_F(ArtifactsMenuTest, CoveredWidgetsComeBackWhenTheMenuLeaves) {
    show(true);
    Widget* right = menu->findChild("group_right", true);
    // Filled by hand, so the test covers hiding and restoring without a click or an open page.
    menu->coveredWidgets().push_back(right);
    menu->setCoveredVisible(false);
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(menu->coveredWidgets().size(), 1u) << "hiding keeps the list";
    // Leaving does two things that setCoveredVisible(false) does not: it shows the widgets again
    // and empties the list.
    menu->didDisappear();
    EXPECT_TRUE(right->isVisible());
    EXPECT_TRUE(menu->coveredWidgets().empty());
}

}  // namespace
