// Grids, arrangements, tabs, the parallax and page controllers and the product id line.
#include <gtest/gtest.h>

#include <set>

#include "BasicWidgetTestSupport.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/GridWidget.h"
#include "ui/Label.h"
#include "ui/PageController.h"
#include "ui/ParallaxController.h"

using namespace zs::test;

namespace {

class ContainerFixture : public BasicWidgetFixture {
protected:
    ContainerFixture() {
        registerContainerWidgetClasses();
        Factory::instance().registerClass("Source", factoryCreate<Source>);
    }
    // Loads the XML under a root and completes its appearance, so that arranging and selecting
    // done while appearing has happened on return. Gives the first child, or null if there is
    // none; the tree lives until the next call replaces top.
    Widget* shown(const std::string& xml) {
        top = load("<Widget width=\"1000\" height=\"1000\">" + xml + "</Widget>", "l" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        top->didAppear();
        return top->getChildren().empty() ? nullptr : top->getChildren().front();
    }
    static std::string positions(const Widget& w) {
        std::string out;
        for (const Widget* c : w.getChildren())
            out += "(" + std::to_string(int(c->getPosition().x)) + "," + std::to_string(int(c->getPosition().y)) + ")";
        return out;
    }
    // A widget that also gives an offset, as the parallax controller needs. The offset is static,
    // so it is the same for whichever instance the factory makes.
    struct Source : Widget, IParallaxSource {
        ofPoint getParallaxOffset() override { return offset; }
        static inline ofPoint offset{0.5f, 0.25f, 0};
    };

    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

std::string cells(int n, const char* extra = "") {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string("<Widget width=\"10\" height=\"10\" ") + extra + "/>";
    return out;
}

// Cells are 100 by 100 unless set. A line ends when the next cell would start at or past the
// frame's edge, not when it would stick out: in a height of 250 a cell at 200 is still placed,
// while with cells of 50 in a height of 100 the third starts a new column. "H" is not taken for
// horizontal and fills columns.
TEST_F(ContainerFixture, GridFillsColumnsOrRowsAndWrapsAtItsFrame) {
    struct Case {
        const char* grid;
        const char* expected;
    };
    const Case cases[] = {
        {R"(<Grid width="300" height="250">)", "(0,0)(0,100)(0,200)(100,0)(100,100)"},
        {R"(<Grid width="250" height="300" grid_type="horizontal">)", "(0,0)(100,0)(200,0)(0,100)(100,100)"},
        {R"(<Grid width="300" height="250" grid_type="H">)", "(0,0)(0,100)(0,200)(100,0)(100,100)"},
        {R"(<Grid width="300" height="100" cell_width="40" cell_height="50">)", "(0,0)(0,50)(40,0)(40,50)(80,0)"},
    };
    for (const Case& c : cases) {
        Widget* grid = shown(std::string(c.grid) + cells(5) + "</Grid>");
        ASSERT_NE(dynamic_cast<GridWidget*>(grid), nullptr) << c.grid;
        EXPECT_EQ(positions(*grid), c.expected) << c.grid;
    }
    // The hidden cell keeps its (0,0), and the third one takes the second place at (0,100).
    Widget* hidden = shown(R"(<Grid width="300" height="250">)" + cells(1) + cells(1, "visible=\"0\"") + cells(1) + "</Grid>");
    EXPECT_EQ(positions(*hidden), "(0,0)(0,0)(0,100)") << "a hidden cell takes no place";
}

// Stands in for the shop: the test puts products on sale through the set and chooses whether the
// starter kit is offered. Only the goods mana200 have an offer.
struct Offers : ArrangeOffers {
    bool isStarterKitOffered() override { return kit; }
    std::string offerProductForGoods(const std::string& goods) override { return goods == "mana200" ? "mana_sale" : ""; }
    bool isOnSale(const std::string& product) override { return sale.count(product) != 0; }
    bool kit = true;
    std::set<std::string> sale;
};

TEST_F(ContainerFixture, ArrangementFlowsItemsIntoRowsWithGaps) {
    // The gaps are 10 across and 20 down. Two items with their gaps take 220, so a third would end
    // at 320 in a width of 300 and goes to the next row at 50 + 20 = 70; 70 + 50 gives the height
    // of 120 in place of the 10 from the XML.
    shown(R"(<WidgetArrange container="box" spring="10,20"/><Widget name="box" width="300" height="10">)"
          R"(<Widget width="100" height="50"/><Widget width="100" height="50"/><Widget width="100" height="50"/></Widget>)");
    Widget* box = top->findChild("box", false);
    EXPECT_EQ(positions(*box), "(0,0)(110,0)(0,70)") << "the third item would end at 320";
    EXPECT_EQ(box->getRect().height, 120) << "the container covers its items";

    Widget* lonely = shown(R"(<WidgetArrange container="nothing"/>)");
    ASSERT_NE(lonely, nullptr);  // nothing to arrange, nothing happens
}

TEST_F(ContainerFixture, PurchaseSwitchesItemsToTheirSaleLook) {
    const std::string item = R"(<Widget name="%s" width="100" height="50"><Widget name="is_action" width="10" height="10"/>)"
                             R"(<Widget name="default" width="10" height="10"/></Widget>)";
    // Puts the name in place of %s: the text before it is 14 characters long and %s takes two,
    // hence 16. A change to the start of the item text has to change both numbers.
    auto named = [&](const std::string& name) { return item.substr(0, 14) + name + item.substr(16); };
    shown(R"(<WidgetArrange container="box"/><Widget name="box" width="300" height="10">)" + named("gold") + named("silver") +
          R"(<Widget name="inappStarterKit" width="100" height="50">)" + named("mana_sale") + "</Widget></Widget>");
    Widget* box = top->findChild("box", false);
    auto saleShown = [&](const std::string& path) { return findWidgetByPath(path + "/is_action", box)->isVisible(); };
    auto plainShown = [&](const std::string& path) { return findWidgetByPath(path + "/default", box)->isVisible(); };
    EXPECT_FALSE(saleShown("gold")) << "without a shop nothing is on sale";
    EXPECT_TRUE(plainShown("gold"));

    Offers offers;
    host.offers = &offers;
    offers.sale = {"gold", "mana_sale"};
    offers.kit = false;
    // Sent after the offers are set, since it is the purchase event that makes the arrangement ask
    // the shop again.
    sendNamedEvent(kEventInappBuy, 0, 0);
    EXPECT_TRUE(saleShown("gold"));
    EXPECT_FALSE(plainShown("gold"));
    EXPECT_FALSE(saleShown("silver"));
    EXPECT_TRUE(saleShown("inappStarterKit/mana_sale")) << "the kit's place stands in for its goods";
}

TEST_F(ContainerFixture, TabsSelectTheClickedOneAndTheFirstOnEveryAppearance) {
    Widget* tabs = shown(R"(<TabWidget width="300" height="40"><Button name="a" width="100" height="40"/>)"
                         R"(<Button name="b" x="100" width="100" height="40"/><Widget width="5" height="5"/></TabWidget>)");
    auto* tab = dynamic_cast<TabWidget*>(tabs);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->tabs().size(), 2u) << "buttons only";
    KButton* a = tab->tabs()[0];
    KButton* b = tab->tabs()[1];
    // The chosen tab is disabled, so it cannot be clicked again, and has to be enabled once
    // another takes its place.
    EXPECT_EQ(a->getState(), "selected");
    EXPECT_FALSE(a->isEnabled());

    // x 150 lies in b, which spans 100 to 200.
    tabs->mousePressed(ofPoint(150, 20, 0));
    tabs->mouseReleased(ofPoint(150, 20, 0));
    EXPECT_EQ(b->getState(), "selected");
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(a->getState(), "");
    EXPECT_TRUE(a->isEnabled());

    tabs->willAppear();
    EXPECT_EQ(a->getState(), "selected");
    EXPECT_EQ(b->getState(), "");
}

// A position is from + (to - from) * offset on each axis the mode names: with the offset (0.5,
// 0.25), 0 to -200 gives -100 and 0 to 100 gives 25. An axis not named keeps the 3 or 7 of the
// layout, and the letters may come in either order.
TEST_F(ContainerFixture, ParallaxPlacesItemsBetweenTheirEndsByTheSourceOffset) {
    struct Case {
        const char* mode;
        float x, y;
    };
    const Case cases[] = {
        {"x", -100, 7},
        {"y", 3, 25},
        {"yx", -100, 25},
        {"", 3, 7},
    };
    for (const Case& c : cases) {
        shown(std::string(R"(<ParallaxController><Item path="../pic" from_x="0" to_x="-200" from_y="0" to_y="100" mode=")") +
              c.mode + R"("/><Source path="../src"/></ParallaxController><Source name="src"/><Widget name="pic" x="3" y="7"/>)");
        top->update(16);
        const ofPoint p = top->findChild("pic", false)->getPosition();
        EXPECT_FLOAT_EQ(p.x, c.x) << c.mode;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.mode;
    }
}

TEST_F(ContainerFixture, ParallaxWithoutASourceOrTargetMovesNothing) {
    // First no source at all, then one whose path leads to a plain widget that gives no offset;
    // either way x stays at 3.
    for (const char* source : {"", R"(<Source path="../pic"/>)"}) {
        shown(std::string(R"(<ParallaxController><Item path="../pic" to_x="-200"/>)") + source +
              R"(</ParallaxController><Widget name="pic" x="3" y="7"/>)");
        top->update(16);
        EXPECT_EQ(top->findChild("pic", false)->getPosition().x, 3) << source;
    }
    // A moved widget destroyed under the controller is not reached.
    shown(R"(<ParallaxController><Item path="../pic" to_x="-200"/><Source path="../src"/></ParallaxController>)"
          R"(<Source name="src"/><Widget name="pic"/>)");
    // The first update moves pic, so the controller has worked with it before it goes; the second
    // must cope with its absence.
    top->update(16);
    top->removeChild(top->findChild("pic", false));
    top->update(16);
}

TEST_F(ContainerFixture, PagesShowOneChildAndSwitchByEventText) {
    struct Case {
        const char* attributes;
        const char* first;       // page shown on the first appearance ("" none)
        const char* afterEvent;  // after an event naming "c" and a hide and show
    };
    // Without start the first child shows. With start alone nothing shows until an event names a
    // page, and that page is kept over a hide and show. With reset each appearance goes back to
    // start, so b replaces c.
    const Case cases[] = {
        {R"(event="e_page")", "a", "c"},
        {R"(event="e_page" start="b")", "", "c"},
        {R"(event="e_page" start="b" reset="1")", "b", "b"},
    };
    // Joins the names of all visible pages, so two shown at once would read "ab" and fail rather
    // than pass unseen.
    auto shownPage = [](Widget* pages) {
        std::string out;
        for (const Widget* c : pages->getChildren())
            if (c->isVisible()) out += c->getName();
        return out;
    };
    for (const Case& c : cases) {
        Widget* pages = shown(std::string("<PageController ") + c.attributes +
                              R"(><Widget name="a"/><Widget name="b"/><Widget name="c"/></PageController>)");
        EXPECT_EQ(shownPage(pages), c.first) << c.attributes;
        const std::vector<std::string> texts{"c"};
        sendTextListEvent("e_page", 0, texts);
        EXPECT_EQ(shownPage(pages), "c") << c.attributes;
        pages->willDisappear();
        pages->didDisappear();
        pages->willAppear();
        EXPECT_EQ(shownPage(pages), c.afterEvent) << c.attributes;
        // An unknown name and an empty list leave the page as it is.
        for (const std::vector<std::string>& wrong : {std::vector<std::string>{"x"}, std::vector<std::string>{}}) {
            sendTextListEvent("e_page", 0, wrong);
            EXPECT_EQ(shownPage(pages), c.afterEvent) << c.attributes;
        }
        sendNamedEvent("e_page", 0, reinterpret_cast<EventParam>(&texts));  // a bare pointer is not read
        EXPECT_EQ(shownPage(pages), c.afterEvent) << c.attributes;
        pages->willDisappear();
    }
}

TEST_F(ContainerFixture, ProductIdJoinsTheBuildAndDeviceLine) {
    // The line is joined from the device's values, so they are set before the layout appears.
    device.version = "1.2";
    device.shortGameId = "zs";
    shown(R"(<ProductID><Widget><Text name="value"/></Widget></ProductID>)");
    auto* value = dynamic_cast<Label*>(top->findChild("value", true));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getText(), "1.2//PAID/zs/windows/GLIMMERCHEST/test-udid") << "no revision: two / in a row";
    EXPECT_FALSE(value->isTranslated());
}

}  // namespace
