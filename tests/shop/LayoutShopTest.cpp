#include "shop/LayoutShop.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>

#include "EventRecorder.h"
#include "GameTestSupport.h"
#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/MessageBoard.h"
#include "core/ICommodity.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/ScrollView.h"
#include "ui/WidgetHost.h"

namespace {

using namespace zs::test;

class AspectHost : public WidgetHost {
public:
    std::string aspect;
    std::string getLayoutPath(const std::string& name) override { return "data/aspect/" + aspect + "/" + name; }
    ofPoint getMousePosition() override { return ofPoint(); }
    void touchBegan(const ofPoint& /*point*/) override {}
    void touchEnded(const ofPoint& /*point*/) override {}

private:
    Installed<WidgetHost>::Scope m_installed{this};
};

// Every name is a good that knows its name.
class NamedGoods : public ICommodityManager {
public:
    class Good : public ICommodity {
    public:
        explicit Good(std::string goodName) : name(std::move(goodName)) {}
        std::int64_t getCount() const override { return 0; }
        void add(std::int64_t, bool) override {}
        void spend(std::int64_t) override {}
        std::string name;
    };
    ICommodity* getCommodity(const std::string& name) override {
        auto& good = m_goods[name];
        if (!good) good = std::make_unique<Good>(name);
        return good.get();
    }

private:
    std::map<std::string, std::unique_ptr<Good>> m_goods;
};

class ShippedShop : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        loadShippedData(device);
        registerBasicWidgetClasses();
        registerContainerWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerShopLayoutClasses();
        host.aspect = GetParam();
        app.commodities = &goods;
        Widget::clearXmlCache();
        shop = std::make_unique<LayoutShop>();
        shop->loadFromFile("shop/shop.xml");
        view = dynamic_cast<ScrollView*>(shop->findChild(LayoutShop::kScrollField, true));
    }
    void TearDown() override { Widget::clearXmlCache(); }

    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    HeadlessApplication app;
    NamedGoods goods;
    AspectHost host;
    std::unique_ptr<LayoutShop> shop;
    ScrollView* view = nullptr;
};

TEST_P(ShippedShop, ItsScrollFieldHoldsTheHintGoodsAndScrollsToTheOneAskedFor) {
    ASSERT_NE(view, nullptr);
    for (const char* good : {"hint1", "hint2", "hint3"}) EXPECT_NE(view->findChild(good, false), nullptr) << good;
    app.board.addMessage(ScrollView::kScrollRequestQueue, R"({ "scrollID" : "scroll_field", "itemID" : "light1" })");
    shop->willAppear();
    shop->didAppear();
    for (int i = 0; i < 120; ++i) shop->update(16);
    EXPECT_FALSE(app.board.hasMessages(ScrollView::kScrollRequestQueue));
    EXPECT_LT(view->content().getPosition().y, -10) << "moved down towards the good";
}

TEST_P(ShippedShop, ABuyPressNamesItsGood) {
    shop->willAppear();
    // The click names the good, the buy hands the good itself over (both checked records).
    EventRecorder events({kEventShopItemClick, kEventShopItemBuy}, [](Event& e) {
        const std::string* name = eventRecord<std::string>(&e);
        const auto* good = dynamic_cast<const NamedGoods::Good*>(eventRecord<ICommodity>(&e));
        return e.name + " " + (name ? *name : good ? good->name : std::string("<unchecked>"));
    });
    auto* buy = dynamic_cast<KButton*>(view->findChild("hint2", false)->findChild("buy", true));
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->getDelegate(), shop.get());
    shop->buttonClicked(buy);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"event_shop_item_click hint2", "event_shop_item_buy hint2"}));
    EXPECT_TRUE(shop->handleCommand("back", {}));
    EXPECT_EQ(app.layouts, (std::vector<std::string>{"back"}));
}

// "Get light" of the no-light box and the other ways to the bank switch to "ShopMoney"; until the
// bank has screens of its own that name must open the shop, whose goods hold the light.
TEST_P(ShippedShop, TheBanksNameOpensTheShopWithItsLightGood) {
    TiXmlDocument index;
    ASSERT_TRUE(index.LoadFile("data/aspect/" + host.aspect + "/layouts.xml"));
    std::map<std::string, std::pair<std::string, std::string>> entries;  // name -> class, file
    for (const TiXmlElement* e = index.RootElement()->FirstChildElement("Layout"); e; e = e->NextSiblingElement("Layout"))
        entries[e->Attribute("name") ? e->Attribute("name") : ""] = {e->Attribute("class") ? e->Attribute("class") : "",
                                                                     e->Attribute("xml") ? e->Attribute("xml") : ""};
    ASSERT_TRUE(entries.count("ShopMoney")) << "the bank's name leads nowhere";
    EXPECT_EQ(entries["ShopMoney"].first, "LayoutShop");
    LayoutShop bank;
    bank.loadFromFile(entries["ShopMoney"].second);
    EXPECT_NE(bank.findChild("light1", true), nullptr) << "the light the box asks for";
}

INSTANTIATE_TEST_SUITE_P(BothAspects, ShippedShop, ::testing::Values("1366x768", "1024x768"));

}  // namespace
