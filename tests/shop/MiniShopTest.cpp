// The mini shop: what its event's document asks, the price per quantity, the question or the
// no-mana box, the bank, and the answer that checks the mana once more; the shipped layouts of
// both forms place one with a button that sends it a good offer.
#include "shop/screens/MiniShop.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "FakeBoxes.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/Device.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "support/GameTestSupport.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/KButton.h"

namespace {

// A price buys the whole amount: hint1 costs 30 for 3, so 10 each once the fixture has set its
// price. The amount of 0 on luck leaves nothing to divide by and takes the other path in priceOf.
constexpr char kGoodsXml[] =
    "<Commodities>"
    "<Commodity name=\"mana\" icon=\"shop/mana.png\"/>"
    "<Commodity name=\"hint1\" icon=\"shop/hint1.png\" long_desc=\"HINT1_LONG\" price=\"price_shop_hint1\" amount=\"3\"/>"
    "<Commodity name=\"luck\" icon=\"shop/luck.png\" price=\"price_shop_luck\" amount=\"0\"/>"
    "</Commodities>";

// Drives the shop from both ends: send() delivers the offer as an event, the boxes the shop asks
// for are recorded in app.boxes, and answer() plays the player's reply to the latest one.
class MiniShopTest : public zs::test::BasicWidgetFixture {
protected:
    MiniShopTest() {
        registerCommodityClasses(kinds);
        // Widgets are built by the shared factory and goods by the fixture's own one, so the two
        // registrations go to different places. This one must come before the layout with the
        // MiniShop element is loaded.
        registerMiniShopClass(Factory::instance());
        device.dataFiles["shop/test_commodities.xml"] = kGoodsXml;
        goods.loadCommodities("shop/test_commodities.xml", kinds);
        app.commodities = &goods;
        app.config().setString("price_shop_hint1", "30");
        app.config().setString("price_shop_luck", "7");
        app.config().setString(cfg::kInitgameParamsMana, "1000");
        // The registry is shared by the whole program while the recorder is a member here, so the
        // destructor has to take it out again.
        CommandRegistry::instance().registerHandler("", &commands);
        root = load(R"(<Widget><MiniShop name="shop" event="buy_hints"/></Widget>)");
        // The shop hears its event only while it is on screen; without this call send() would
        // reach nobody.
        root->willAppear();
        // Borrowed from root, which owns the widget. It is null if the layout built no such
        // widget, which the first test checks.
        shop = dynamic_cast<MiniShop*>(root->findChild("shop", true));
    }
    ~MiniShopTest() override { CommandRegistry::instance().unregisterHandler("", &commands); }

    // Delivery is immediate: a box the offer leads to is already in app.boxes when this returns.
    void send(const std::string& json, const std::string& name = "buy_hints") {
        KEvent event(name, 0, json);
        EventManager::instance().sendEvent(&event);
    }
    // Replies to the newest box with its own dialog id. The box stays in the list, so a test that
    // counts boxes clears the list first, and the others look at back().
    void answer(int result) {
        ASSERT_FALSE(app.boxes.empty());
        const auto& box = app.boxes.back();
        // The delegate is held through a handle that can yield null, so it is checked before the
        // call.
        ASSERT_NE(box.delegate.get(), nullptr);
        box.delegate.get()->dialogDidClose(results.box(result), box.dialogId);
    }
    std::int64_t count(const char* name) { return goods.getCommodity(name)->getCount(); }

    Factory kinds;
    CommodityManager goods;
    // Supplies the box objects that carry a chosen result to the delegate.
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
        // Read anew for each case, because the purchases add up: the mana goes 1000, 980, 950,
        // 940, 910, 880.
        const std::int64_t hints = count("hint1"), mana = count("mana");
        send(c.json);
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].textKey, c.message);
        EXPECT_EQ(app.boxes[0].caption1, "SHOP_SCR_BUY");
        EXPECT_EQ(app.boxes[0].caption2, "MESSAGEBOX_CANCEL");
        // quantity() holds what the latest offer asked for, so it is read after send().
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
    // An empty object, an unknown commodity, an array and a text that is not JSON: each is dropped
    // without a box.
    for (const char* json : {"{}", R"({"commodity": "nothing"})", "[1]", "not json"}) send(json);
    send(R"({"commodity": "hint1"})", "other_event");
    // It has the right name but is a plain Event and not a KEvent, so it brings no document to
    // read.
    Event plain("buy_hints", 0, 0);
    EventManager::instance().sendEvent(&plain);
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(MiniShopTest, ShortOfManaTheBankIsOfferedOrTheNoManaNotice) {
    // One less than the price of 30. What follows depends on in-app purchases: with them the
    // player is offered the bank, without them there is only a notice.
    app.config().setString(cfg::kInitgameParamsMana, "29");
    device.inApp = true;
    send(R"({"commodity": "hint1"})");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "ENOUGH_MANA");
    answer(kMessageBoxLeft);
    // Only the left answer sends the command, and it is recorded with its argument.
    EXPECT_EQ(commands.lines, std::vector<std::string>{"show_bank crossfade"});

    device.inApp = false;
    send(R"({"commodity": "hint1"})");
    // The list still holds the box from before, so the newest is looked at.
    EXPECT_EQ(app.boxes.back().textKey, "SHOP_NO_MANA");
    EXPECT_EQ(app.boxes.back().caption2, "");
    answer(kMessageBoxMiddle);  // its one button leads nowhere
    EXPECT_EQ(commands.lines.size(), 1u);

    // Exactly the price is enough.
    app.config().setString(cfg::kInitgameParamsMana, "30");
    // 30 against a price of 30: the shop refuses only when the mana is less than the price.
    send(R"({"commodity": "hint1"})");
    EXPECT_EQ(app.boxes.back().caption1, "SHOP_SCR_BUY");
}

TEST_F(MiniShopTest, TheAnswerChecksTheManaAgainAndAZeroAmountChargesThePrice) {
    const std::int64_t hints = count("hint1");
    // With 1000 mana the question is asked as usual. The mana then drops below the price, and the
    // answer must not rely on the earlier check.
    send(R"({"commodity": "hint1"})");
    app.config().setString(cfg::kInitgameParamsMana, "10");  // spent while the box was open
    answer(kMessageBoxLeft);
    EXPECT_EQ(count("mana"), 10) << "nothing bought when short";
    EXPECT_EQ(count("hint1"), hints);
    app.config().setString(cfg::kManaUnlimitedPurchased, "1");
    app.config().setString(cfg::kInitgameParamsMana, "100");
    send(R"({"commodity": "hint1", "qty": 3})");
    // Nothing is left when the answer comes, so it is the unlimited mana alone that lets the
    // purchase of 3 through.
    app.config().setString(cfg::kInitgameParamsMana, "0");
    answer(kMessageBoxLeft);
    EXPECT_EQ(count("hint1"), hints + 3) << "unlimited mana buys";
    // The quantity of 5 plays no part here: the price stays at 7 and is not multiplied.
    EXPECT_EQ(MiniShop::priceOf(*goods.getCommodity("luck"), 5), 7u) << "an amount of 0: the configured price";
}

TEST_F(MiniShopTest, LuckOnTheSlotMachineTellsTheMachine) {
    // The document belongs to the event, so it is turned into text while the event is being
    // delivered.
    zs::test::EventRecorder changed({kESmChangedMoney}, [](Event& e) {
        return eventParamAs<JsonDocument>(e.param2)->rootNode().toString();
    });
    // The layout on show decides whether the purchase is announced, so it is set before the
    // answer.
    app.currentLayout = "SlotMachine";
    send(R"({"commodity": "luck", "qty": 2})");
    answer(kMessageBoxLeft);
    ASSERT_EQ(changed.lines.size(), 1u);
    // Two were asked for, but the amount of luck is 0, so the sum announced is the plain price of
    // 7.
    EXPECT_EQ(changed.lines[0], R"({ "money" : 7, "operation" : "-" })");
    // Leaving the screen ends the subscription, and the same offer that opens a box elsewhere now
    // opens none.
    root->didDisappear();
    app.boxes.clear();
    send(R"({"commodity": "hint1"})");
    EXPECT_TRUE(app.boxes.empty()) << "not subscribed once gone";
}

// ---------------------------------------------------------------------------------------------
// The shipped layouts.

namespace fs = std::filesystem;

// The event the shipped mini shops hear and their buttons send.
constexpr char kShippedOfferEvent[] = "e_mini_shop_offer";

// The xml is a copy and stands by itself; the element points into the parsed document and is valid
// only while that document lives and stays where it is.
struct Placed {
    std::string file;  // relative to the aspect folder
    std::string xml;   // the element as written
    const TiXmlElement* element = nullptr;
};

// Prints the element with everything inside it, so a button keeps its Event children when it is
// put into another layout.
std::string printed(const TiXmlElement& element) {
    TiXmlPrinter printer;
    element.Accept(&printer);
    return printer.CStr();
}

// Every mini shop, and every button that sends the shipped offer event, of e, its later siblings
// and everything below them.
void collect(const TiXmlElement* e, const std::string& file, std::vector<Placed>& shops, std::vector<Placed>& senders) {
    // A null element ends the loop at once, which also stops the recursion at elements without
    // children. Siblings are walked by the loop and only the depth by recursion.
    for (; e; e = e->NextSiblingElement()) {
        const std::string tag = e->Value();
        if (tag == "MiniShop") shops.push_back({file, printed(*e), e});
        // The id is tested for null before it becomes a string, as an Event element may have none.
        // A button is added once for each matching Event it holds.
        if (tag == "Button")
            for (const TiXmlElement* ev = e->FirstChildElement("Event"); ev; ev = ev->NextSiblingElement("Event"))
                if (ev->Attribute("id") && std::string(ev->Attribute("id")) == kShippedOfferEvent)
                    senders.push_back({file, printed(*e), e});
        collect(e->FirstChildElement(), file, shops, senders);
    }
}

// Whether a text of the language's shipped files has the key.
bool localized(const std::string& lang, const std::string& key) {
    // Looks for the key with its attribute name and both quotes, so BUY is not found in
    // name="BUY_ONE". Subfolders are not searched.
    for (const auto& entry : fs::directory_iterator(fs::path(zs::test::sourceDir()) / "data/localization" / lang))
        if (entry.path().extension() == ".xml" &&
            zs::test::readSourceFile("data/localization/" + lang + "/" + entry.path().filename().string())
                    .find("name=\"" + key + "\"") != std::string::npos)
            return true;
    return false;
}

TEST_F(MiniShopTest, BothFormsPlaceAMiniShopBesideAFreeToPlayButtonWhoseOfferItBuys) {
    CommodityManager shipped;
    device.dataFiles["shop/shipped_commodities.xml"] = zs::test::readSourceFile("data/shop/commodities.xml");
    ASSERT_TRUE(shipped.loadCommodities("shop/shipped_commodities.xml", kinds));
    // The shop finds its goods through app, so the shipped list takes the place of the fixture's
    // for this test.
    app.commodities = &shipped;
    picture("ui/button.png", 160, 48);
    picture("ui/button_down.png", 160, 48);
    int loaded = 0;  // each pair's own file name: loaded layouts are cached by name
    for (const char* folder : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(folder);
        const fs::path base = fs::path(zs::test::sourceDir()) / "data/aspect" / folder;
        std::vector<TiXmlDocument> docs;
        std::vector<Placed> shops, senders;
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(base))
            if (entry.path().extension() == ".xml") files.push_back(fs::relative(entry.path(), base).string());
        // Sized once before any parsing. If the vector grew later, the documents would move and
        // the element pointers collected from them would dangle.
        docs.resize(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            docs[i].Parse(zs::test::readSourceFile("data/aspect/" + std::string(folder) + "/" + files[i]).c_str());
            // A document without a root element gives null here, which collect takes as nothing to
            // do.
            collect(docs[i].RootElement(), files[i], shops, senders);
        }
        // Both lists must hold something, or the loops below would pass without checking anything.
        ASSERT_FALSE(shops.empty()) << "no mini shop placed";
        ASSERT_FALSE(senders.empty()) << "no button sends " << kShippedOfferEvent;
        for (const Placed& shop : shops) EXPECT_STREQ(shop.element->Attribute("event"), kShippedOfferEvent) << shop.file;
        for (const Placed& sender : senders) {
            SCOPED_TRACE(sender.file);
            const auto beside = std::find_if(shops.begin(), shops.end(), [&](const Placed& p) { return p.file == sender.file; });
            // Checked before use, as the iterator is dereferenced when the pair is built.
            ASSERT_NE(beside, shops.end()) << "no mini shop in the sender's file";
            // The shipped pair, pressed: the offer's question in both languages, its price, the good.
            JsonDocument offer(sender.element->FirstChildElement("Event")->GetText());
            const std::string msg = offer.rootNode().child("msg").getString();
            EXPECT_TRUE(localized("EN", msg) && localized("RU", msg)) << msg;
            // Only the two elements are loaded, under a fresh parent, so the rest of their shipped
            // layout plays no part.
            auto pair = load("<Widget>" + beside->xml + sender.xml + "</Widget>", "shipped_" + std::to_string(++loaded) + ".xml");
            auto* mini = dynamic_cast<MiniShop*>(pair->findChild(beside->element->Attribute("name"), true));
            auto* button = dynamic_cast<KButton*>(pair->findChild(sender.element->Attribute("name"), true));
            ASSERT_TRUE(mini && button);
            // The edition is set before willAppear, where the button's visibility is settled; the
            // pair is taken off and shown again to apply the second one.
            device.gameType = gameTypeFromString("paid");
            pair->willAppear();
            EXPECT_FALSE(button->isVisible()) << "the full edition has no mini shop";
            pair->didDisappear();
            device.gameType = gameTypeFromString("f2p");
            pair->willAppear();
            ASSERT_TRUE(button->isVisible()) << "the free-to-play edition's";
            app.boxes.clear();
            // A real click this time: the button sends its own event and the mini shop beside it
            // has to hear it, with nothing sent by the test.
            button->click();
            ASSERT_EQ(app.boxes.size(), 1u) << "the offer asked";
            EXPECT_EQ(app.boxes[0].textKey, msg);
            // The name and the quantity come from the offer just received, so they mean something
            // only after the click.
            Commodity* good = shipped.getCommodity(mini->commodityName());
            ASSERT_NE(good, nullptr) << mini->commodityName();
            ASSERT_GT(mini->quantity(), 0u);
            // Taken while the question is still open, so the differences below are due to the
            // answer alone.
            const std::int64_t had = good->getCount(), mana = shipped.getCommodity("mana")->getCount();
            const std::uint32_t price = MiniShop::priceOf(*good, mini->quantity());
            EXPECT_GT(price, 0u);
            answer(kMessageBoxLeft);
            EXPECT_EQ(good->getCount(), had + mini->quantity());
            EXPECT_EQ(shipped.getCommodity("mana")->getCount(), mana - price);
            pair->didDisappear();
        }
    }
    // The local list ends with this test while app lives on, so the fixture's goods are put back.
    app.commodities = &goods;
}

}  // namespace
