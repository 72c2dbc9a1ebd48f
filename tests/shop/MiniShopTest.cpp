// The mini shop: what its event's document asks, the price per quantity, the question or the
// no-mana box, the bank, and the answer that checks the mana once more.
#include "shop/MiniShop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "FakeBoxes.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "shop/CommodityClasses.h"
#include "shop/CommodityManager.h"
#include "ui/BasicWidgetTestSupport.h"

namespace {

constexpr char kGoodsXml[] =
    "<Commodities>"
    "<Commodity name=\"mana\" icon=\"shop/mana.png\"/>"
    "<Commodity name=\"hint1\" icon=\"shop/hint1.png\" long_desc=\"HINT1_LONG\" price=\"price_shop_hint1\" amount=\"3\"/>"
    "<Commodity name=\"luck\" icon=\"shop/luck.png\" price=\"price_shop_luck\" amount=\"0\"/>"
    "</Commodities>";

class MiniShopTest : public zs::test::BasicWidgetFixture {
protected:
    MiniShopTest() {
        registerCommodityClasses(kinds);
        registerMiniShopClass(Factory::instance());
        device.dataFiles["shop/test_commodities.xml"] = kGoodsXml;
        goods.loadCommodities("shop/test_commodities.xml", kinds);
        app.commodities = &goods;
        app.config().setString("price_shop_hint1", "30");
        app.config().setString("price_shop_luck", "7");
        app.config().setString(cfg::kInitgameParamsMana, "1000");
        CommandRegistry::instance().registerHandler("", &commands);
        root = load(R"(<Widget><MiniShop name="shop" event="buy_hints"/></Widget>)");
        root->willAppear();
        shop = dynamic_cast<MiniShop*>(root->findChild("shop", true));
    }
    ~MiniShopTest() override { CommandRegistry::instance().unregisterHandler("", &commands); }

    void send(const std::string& json, const std::string& name = "buy_hints") {
        KEvent event(name, 0, json);
        EventManager::instance().sendEvent(&event);
    }
    void answer(int result) {
        ASSERT_FALSE(app.boxes.empty());
        const auto& box = app.boxes.back();
        ASSERT_NE(box.delegate.get(), nullptr);
        box.delegate.get()->dialogDidClose(results.box(result), box.dialogId);
    }
    std::int64_t count(const char* name) { return goods.getCommodity(name)->getCount(); }

    Factory kinds;
    CommodityManager goods;
    zs::test::FakeBoxes results;
    zs::test::CommandRecorder commands;
    std::unique_ptr<Widget> root;
    MiniShop* shop = nullptr;
};

TEST_F(MiniShopTest, TheQuantityPricesPerUnitAndIsGranted) {
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->eventName(), "buy_hints");
    struct Case {
        const char* json;
        const char* message;
        int price;
        int granted;
    } cases[] = {
        {R"({"commodity": "hint1", "qty": 2})", "HINT1_LONG", 20, 2},  // 30 / 3 x 2
        {R"({"commodity": "hint1"})", "HINT1_LONG", 30, 3},
        {R"({"commodity": "hint1", "qty": 1.9, "msg": "BUY_ONE"})", "BUY_ONE", 10, 1},
        {R"({"commodity": "hint1", "msg": {"a": 1}})", "HINT1_LONG", 30, 3},
        {R"({"commodity": "hint1", "msg": 12})", "12", 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        app.boxes.clear();
        const std::int64_t hints = count("hint1"), mana = count("mana");
        send(c.json);
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].textKey, c.message);
        EXPECT_EQ(app.boxes[0].caption1, "SHOP_SCR_BUY");
        EXPECT_EQ(app.boxes[0].caption2, "MESSAGEBOX_CANCEL");
        EXPECT_EQ(MiniShop::priceOf(*goods.getCommodity("hint1"), shop->quantity()), static_cast<unsigned>(c.price));
        answer(kMessageBoxLeft);
        EXPECT_EQ(count("hint1"), hints + c.granted);
        EXPECT_EQ(count("mana"), mana - c.price);
    }
    // Cancel buys nothing.
    app.boxes.clear();
    const std::int64_t mana = count("mana");
    send(R"({"commodity": "hint1"})");
    answer(kMessageBoxRight);
    EXPECT_EQ(count("mana"), mana);
}

TEST_F(MiniShopTest, NothingIsOfferedForOtherEventsOrBadDocuments) {
    for (const char* json : {"{}", R"({"commodity": "nothing"})", "[1]", "not json"}) send(json);
    send(R"({"commodity": "hint1"})", "other_event");
    Event plain("buy_hints", 0, 0);
    EventManager::instance().sendEvent(&plain);
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(MiniShopTest, ShortOfManaTheBankIsOfferedOrTheNoManaNotice) {
    app.config().setString(cfg::kInitgameParamsMana, "29");
    device.inApp = true;
    send(R"({"commodity": "hint1"})");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "ENOUGH_MANA");
    answer(kMessageBoxLeft);
    EXPECT_EQ(commands.lines, std::vector<std::string>{"show_bank crossfade"});

    device.inApp = false;
    send(R"({"commodity": "hint1"})");
    EXPECT_EQ(app.boxes.back().textKey, "SHOP_NO_MANA");
    EXPECT_EQ(app.boxes.back().caption2, "");
    answer(kMessageBoxMiddle);  // its one button leads nowhere
    EXPECT_EQ(commands.lines.size(), 1u);

    // Exactly the price is enough.
    app.config().setString(cfg::kInitgameParamsMana, "30");
    send(R"({"commodity": "hint1"})");
    EXPECT_EQ(app.boxes.back().caption1, "SHOP_SCR_BUY");
}

TEST_F(MiniShopTest, TheAnswerChecksTheManaAgainAndAZeroAmountChargesThePrice) {
    const std::int64_t hints = count("hint1");
    send(R"({"commodity": "hint1"})");
    app.config().setString(cfg::kInitgameParamsMana, "10");  // spent while the box was open
    answer(kMessageBoxLeft);
    EXPECT_EQ(count("mana"), 10) << "nothing bought when short";
    EXPECT_EQ(count("hint1"), hints);
    app.config().setString(cfg::kManaUnlimitedPurchased, "1");
    app.config().setString(cfg::kInitgameParamsMana, "100");
    send(R"({"commodity": "hint1", "qty": 3})");
    app.config().setString(cfg::kInitgameParamsMana, "0");
    answer(kMessageBoxLeft);
    EXPECT_EQ(count("hint1"), hints + 3) << "unlimited mana buys";
    EXPECT_EQ(MiniShop::priceOf(*goods.getCommodity("luck"), 5), 7u) << "an amount of 0: the configured price";
}

TEST_F(MiniShopTest, LuckOnTheSlotMachineTellsTheMachine) {
    zs::test::EventRecorder changed({kESmChangedMoney}, [](Event& e) {
        return eventParamAs<JsonDocument>(e.param2)->rootNode().toString();
    });
    app.currentLayout = "SlotMachine";
    send(R"({"commodity": "luck", "qty": 2})");
    answer(kMessageBoxLeft);
    ASSERT_EQ(changed.lines.size(), 1u);
    EXPECT_EQ(changed.lines[0], R"({ "money" : 7, "operation" : "-" })");
    root->didDisappear();
    app.boxes.clear();
    send(R"({"commodity": "hint1"})");
    EXPECT_TRUE(app.boxes.empty()) << "not subscribed once gone";
}

}  // namespace
