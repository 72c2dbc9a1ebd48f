// The portrait groups grid: pictures of the current game's opened groups placed by the variant
// of the arrangement file for their number, clicks announced on the bus.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "screens/main/GroupImage.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/GroupPortraitWidgetGroups.h"
#include "support/EventRecorder.h"
#include "support/GameFlowTestSupport.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/WidgetHost.h"

using namespace zs::test;

namespace {

// The grid's host: layout names as given, the group pictures and the test's game flow.
class GroupsHost : public WidgetHost {
public:
    explicit GroupsHost(GroupImagesManager* groups) : m_groups(groups) {
        // Both lambdas read the members when they are called, so a flow assigned after
        // construction is still the one handed out.
        offered().offer<GroupImagesManager>([this] { return m_groups; });
        offered().offer<GameFlow>([this] { return flow; });
    }
    // Names come back unchanged, so a layout path is also its key in the device's data files.
    std::string getLayoutPath(const std::string& name) override { return name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}

    GameFlow* flow = nullptr;  // not owned

private:
    GroupImagesManager* m_groups;  // not owned
};

// Members are built from top to bottom and destroyed in reverse. The device must precede the scope
// that points at it, and the group images must precede the host that keeps a pointer to them.
class PortraitGroupsGrid : public ::testing::Test {
protected:
    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication application;
    GroupImagesManager groupImages;
    GroupsHost host{&groupImages};
    std::unique_ptr<GameFlow> flow;
    Game* game = nullptr;

    void SetUp() override {
        host.setFace(&application);
        setSaveFolder("");
        loadShippedData(device);
        registerBasicWidgetClasses(Factory::instance());
        registerUiWidgetClasses(Factory::instance());
        // Set directly, without loading a group description. The fractions are deliberate:
        // placement is expected in whole units, so a cell at scale 0.5 measures 50 x 40.
        groupImages.groupPictureSize = ofPoint(100.7f, 80.2f, 0);
        flow = std::make_unique<GameFlow>();
        host.flow = flow.get();
        flow->loadGames();
        flow->setCurrentGameName("main_game_1");
        game = flow->findGame("main_game_1");
        // The tests rely on the game starting with a single open group, "Elements".
        game->reset(1);
    }

    // A grid reading the arrangement of the file for the column (the layout file's folder is "game/").
    std::unique_ptr<GroupPortraitWidgetGroups> grid(const std::string& attributes) {
        // A variant's name is the number of open groups it serves. There is no variant "2", and
        // variant "3" has two numbered cells and one named "x", which the tests below use as edge
        // cases.
        device.dataFiles["game/cells.xml"] = R"(<Widget>
            <Widget name="1" scale="0.5"><Widget name="0" x="1" y="2"/></Widget>
            <Widget name="3" scale="0.5">
              <Widget name="0" x="0" y="0"/><Widget name="1" x="1" y="0"/><Widget name="x" x="5" y="5"/>
            </Widget>
        </Widget>)";
        TiXmlDocument doc;
        doc.Parse(("<GroupPortraitWidgetGroups width=\"400\" height=\"300\" " + attributes + "/>").c_str());
        auto widget = std::make_unique<GroupPortraitWidgetGroups>();
        widget->setHost(&host);
        widget->loadFromXml("game/grid.xml", doc.RootElement());
        return widget;
    }

    // Opens one element of each of the first groups after "Elements" until n groups are open.
    void openGroups(std::size_t n) {
        // Opening one element is enough to open its group, so elements of groups already open are
        // skipped. The count is checked before each step, which stops the loop at n.
        for (const auto& [name, element] : game->getElements()) {
            if (game->getOpenedGroups().size() >= n) break;
            if (!game->getOpenedGroups().count(element->group)) game->openElement(name, 0, false);
        }
        // Fails if the game has too few groups, or had more than n open already. A fatal assertion
        // leaves only this helper, so the calling test carries on.
        ASSERT_EQ(game->getOpenedGroups().size(), n);
    }
};

}  // namespace

TEST_F(PortraitGroupsGrid, PlacesTheOpenedGroupsByTheVariantOfTheirNumber) {
    auto widget = grid("left=\"cells.xml\"");
    widget->willAppear();
    widget->arrangeChildren();
    ASSERT_EQ(widget->pictures().size(), 1u);
    // cell 0 of variant "1": column 1, row 2, cells of 0.5 x (100, 80)
    EXPECT_EQ(widget->pictures()[0]->getRect(), ofRectangle(50, 80, 50, 40));
    EXPECT_EQ(widget->pictures()[0]->getGroup(), "Elements");
    EXPECT_EQ(widget->shownGroupNames(), std::vector<std::string>{"Elements"});
}

TEST_F(PortraitGroupsGrid, ShownTwiceWithThreeGroupsUsesOnlyTheNumberedCells) {
    openGroups(3);
    auto widget = grid("left=\"cells.xml\"");
    // The second round shows that appearing again replaces the pictures: the count stays 2 and
    // does not grow to 4.
    for (int i = 0; i < 2; ++i) {
        widget->willAppear();
        widget->arrangeChildren();
        // the variant "3" has cells "0" and "1" only: "x" is no cell, the third group gets none
        ASSERT_EQ(widget->pictures().size(), 2u);
        // All three open groups are still listed; only the pictures are limited by the cells.
        EXPECT_EQ(widget->groupNames().size(), 3u);
        widget->didDisappear();
    }
}

TEST_F(PortraitGroupsGrid, WithoutAVariantTheGridKeepsWhatItHad) {
    auto widget = grid("right=\"cells.xml\" column=\"right\"");
    widget->willAppear();
    widget->arrangeChildren();
    ASSERT_EQ(widget->pictures().size(), 1u);
    EXPECT_EQ(widget->container().getAnchor(), 0x223u);
    // With two groups open no variant matches, so appearing again must leave the single picture
    // from the first layout in place.
    openGroups(2);  // no variant "2"
    widget->willAppear();
    widget->arrangeChildren();
    EXPECT_EQ(widget->pictures().size(), 1u);
}

TEST_F(PortraitGroupsGrid, AClickOnAPictureIsAnnouncedAndOpensNothing) {
    auto widget = grid("middle=\"cells.xml\" column=\"middle\"");
    widget->willAppear();
    widget->arrangeChildren();
    ASSERT_EQ(widget->pictures().size(), 1u);
    EventRecorder events{{"closed_group_pressed"}};
    // The click is passed straight to the handler, so no touch position or hit test is involved.
    widget->buttonClicked(widget->pictures()[0]);
    ASSERT_EQ(events.count(), 1);
    // The first parameter is the grid and the second the picture. Both are cast to Widget* before
    // conversion, because a pointer to a base class can differ in value from one to the derived
    // class.
    EXPECT_EQ(events.records[0].param1, toEventParam(static_cast<Widget*>(widget.get())));
    EXPECT_EQ(events.records[0].param2, toEventParam(static_cast<Widget*>(widget->pictures()[0])));
}

TEST_F(PortraitGroupsGrid, TheShippedArrangementsPlaceEveryGroupOfTheMainGame) {
    // Twelve groups select the variant "12", which is looked up here in the arrangement for the
    // middle column.
    openGroups(12);
    const std::size_t groups = game->getOpenedGroups().size();
    TiXmlDocument doc;
    doc.Parse(R"(<GroupPortraitWidgetGroups width="1024" height="300" left="portrait_groups_left.xml"
                  right="portrait_groups_right.xml" middle="portrait_groups_middle.xml" column="middle"/>)");
    GroupPortraitWidgetGroups widget;
    widget.setHost(&host);
    // The path supplies the folder in which the three arrangement names are looked up; the grid's
    // own XML comes from the document parsed above.
    widget.loadFromXml("data/aspect/1024x768/game/grid.xml", doc.RootElement());
    widget.willAppear();
    widget.arrangeChildren();
    // Equal counts mean that the variant has a numbered cell for each open group. With fewer cells
    // some groups would get no picture, as in the three-group test above.
    EXPECT_EQ(widget.pictures().size(), groups);
}
