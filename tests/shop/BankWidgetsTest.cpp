// The bank's widgets headless: the product tiles (sale percent, price forms, old price, double
// mana, unlimited mana, the purchase confirmation), the starter kit, the timers, the sale widget,
// the counted reward, the no-ads control, the purchase box and the two offer boxes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ShopTestSupport.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Localization.h"
#include "core/Services.h"
#include "core/SharedConstants.h"
#include "shop/screens/BuyInAppMessageBox.h"
#include "shop/model/InAppManager.h"
#include "shop/screens/InAppWidget.h"
#include "shop/screens/NoAdsInappControl.h"
#include "shop/screens/OfferMessageBoxes.h"
#include "shop/screens/OfferWidgets.h"
#include "shop/screens/ShopScreenBoxes.h"
#include "ui/KButton.h"
#include "ui/Label.h"

namespace {

using zs::test::CommandRecorder;

// A device that sells: its price texts by product id, and whether the list has arrived.
class PricedDevice : public zs::test::MemoryDevice {
public:
    bool hasInApp() override { return true; }
    // Fills the prices on the calling thread, so they are there when the call returns. done runs
    // while the guard still holds the lock; the mutex is recursive, so done may lock it again on
    // this thread. lock must not be null. A product missing from prices keeps the text it had.
    void getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex* lock,
                      std::function<void()> done) override {
        std::lock_guard<std::recursive_mutex> guard(*lock);
        for (PricedProduct* p : products)
            if (auto found = prices.find(p->productId); found != prices.end()) p->priceText = found->second;
        if (done) done();
    }
    // Handed out as it stands: 0 means the price list is in; the tests set 1 or 2 to have the
    // prices out, which turns a tile's price into dashes.
    int isPriceListRetrived() override { return listState; }
    // The files are the fixture's device's.
    bool readDataFile(const std::string& path, std::string& out) override { return files->readDataFile(path, out); }
    // The forwards below keep the fixture's files in reach while this device stands in for the
    // fixture's own one: presets, layouts and texts put into the fixture's device are found
    // through this one too.
    bool dataFileExists(const std::string& path) override { return files->dataFileExists(path); }
    bool fileExists(const std::string& path) override { return files->fileExists(path); }
    bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries) override {
        return files->listFolder(folder, entries);
    }

    // Not owned. Bank's constructor points it at the fixture's device; the file methods use it
    // without a check, so it has to be set before a file is read.
    Device* files = nullptr;
    // Keyed by the store's product id ("mana1200"), not by the settings name ("inapp2"). After
    // changing an entry, call refreshCatalogue() or makePurchases() so that the manager asks for
    // the prices again.
    std::map<std::string, std::string> prices;
    int listState = 0;
};

// The fixture of the bank's tests: a selling device, a few products with their bonus packs, and a
// purchase manager of its own hung into the fixture's host. The members' order matters at the end:
// the manager goes first, then the device's scope, then the device itself.
class Bank : public zs::test::ShopFixture {
protected:
    Bank() {
        registerBankClasses(Factory::instance());
        registerClasses();
        // With this value the no-ads offer is available; its test switches to 4, the paid edition,
        // to see it refused.
        priced.gameType = 16;
        priced.files = &device;
        for (const char* pack : {R"({"name":"mana100","items":[{"name":"mana","amount":100}]})",
                                 R"({"name":"mana1200","items":[{"name":"mana","amount":1200}]})",
                                 R"({"name":"mana300","items":[{"name":"mana","amount":300}]})",
                                 R"({"name":"gift","items":[{"name":"hint1","amount":2}]})",
                                 R"({"name":"x2_mana1200","items":[{"name":"mana","amount":2400}]})",
                                 R"({"name":"noads","items":[{"name":"hint1","amount":1}]})"})
            goods.addBonusPackFromJson(pack);
        // A product is one JSON setting: "id" is looked up in the device's prices, "what" names
        // the bonus pack that is delivered. The two may differ, as in inapp2_x2, which sells the
        // pack x2_mana1200 under the id mana1200_x2.
        settings().setString("inapp1", R"({"id":"mana100","what":"mana100"})");
        settings().setString("inapp2", R"({"id":"mana1200","what":"mana1200"})");
        settings().setString("inapp3", R"({"id":"mana300","what":"mana300"})");
        settings().setString("inapp2_x2", R"({"id":"mana1200_x2","what":"x2_mana1200"})");
        settings().setString("inappNoAds", R"({"id":"noads","what":"noads"})");
        // Chosen for the sale arithmetic: mana300 costs exactly three times mana100 (3 x 1.99 =
        // 5.97), so it is no bargain, while mana1200 costs less than twelve times (23.88 against
        // 14.99).
        priced.prices = {{"mana100", "$1.99"}, {"mana1200", "$14.99"}, {"mana300", "$5.97"}, {"mana1200_x2", "$14.99"}, {"noads", "$2.99"}};
        // Comes last, because the manager is set up from the packs, settings and prices filled in
        // above.
        makePurchases();
    }
    // The host belongs to the base class and outlives the manager, so its bare pointer is cleared
    // before the members are destroyed.
    ~Bank() override { host.purchases = nullptr; }
    void registerClasses() {
        Factory::instance().registerClass("Button", factoryCreate<KButton>);
    }
    // Can be called again within a test to start over with changed settings or prices. Assigning
    // the new manager destroys the old one, so the host lets go of its pointer first and gets the
    // new one after setup().
    void makePurchases() {
        host.purchases = nullptr;
        InAppManagerSetup setup;
        // The callbacks capture the fixture and ask it at each call, so the manager must not
        // outlive the fixture.
        setup.settings = [this] { return &settings(); };
        setup.device = [this] { return &priced; };
        setup.commodities = &goods;
        // The offers are one instance for the whole process, so a test that sets them up has to
        // empty them again at its end.
        setup.offers = [] { return &AutoOffers::instance(); };
        setup.clock = [this] { return app.clock(); };
        purchases = std::make_unique<InAppManager>(std::move(setup));
        purchases->setup();
        host.purchases = purchases.get();
    }
    // The layout of one product tile. The name selects the product setting. Old price, its stroke,
    // the timer and the double-mana box start hidden, so a test that finds one visible knows that
    // the tile's code showed it. Two tiles on one page repeat the children's names; look those up
    // from the tile, not from the root.
    static std::string tile(const std::string& name, const std::string& extra = "") {
        return "<InAppWidget name=\"" + name + "\">"
               "<Text name=\"price\"/><Text name=\"old_price\" visible=\"0\"/><Widget name=\"cross_out\" visible=\"0\"/>"
               "<Text name=\"manna\"/><Text name=\"pay_by_sms\"/>"
               "<Widget name=\"stars\"><Text name=\"text_star\"/></Widget>"
               "<InappTimer name=\"timer\" visible=\"0\"><Text name=\"time\"/></InappTimer>"
               "<BonusPackWidget name=\"abox\"><Widget name=\"small\"><Text name=\"mana\"/></Widget>"
               "<Widget name=\"big\"/><Widget name=\"x2box\" visible=\"0\"><Text name=\"x2mana\"/></Widget>"
               "</BonusPackWidget>" + extra + "</InAppWidget>";
    }
    std::string text(const std::string& name) {
        auto* label = find<Label>(name);
        return label ? label->getText() : "<none>";
    }
    // False for a hidden widget, for an unknown name and before anything is shown. An expectation
    // of false therefore does not prove that the widget exists.
    bool visible(const std::string& name) {
        Widget* w = root ? root->findChild(name, true) : nullptr;
        return w && w->isVisible();
    }

    PricedDevice priced;
    zs::test::ScopedDevice pricedScope{&priced};
    std::unique_ptr<InAppManager> purchases;
};

// The result is 100 minus the price per unit as a percentage of the reference's, with divisions
// that drop the rest. With the bonus pack the 1499 cents buy 1300 mana: 1499 x 100 x 100 / 1300 =
// 11530, / 199 = 57, which leaves 43.
TEST_F(Bank, SalePercentAgainstTheReferenceIsComputedIn64Bits) {
    const struct {
        const char* refPrice;
        const char* price;
        const char* product;
        std::int32_t percent;
    } rows[] = {
        {"$1.99", "$14.99", R"({"id":"mana1200","what":"mana1200"})", 38},                         // 1499 x 100 x 100 / 1200 / 199 = 62
        {"$1.99", "$5.97", R"({"id":"mana300","what":"mana300"})", 0},                         // the same per unit
        {"$1.99", "$14.99", R"({"id":"mana1200","what":"mana1200","bonus":"mana100"})", 43},           // 1300 mana with the bonus
        {"$1.99", "$0.00", R"({"id":"mana1200","what":"mana1200"})", 0},                           // no price digits
        {"$19999.99", "$149999.99", R"({"id":"mana1200","what":"mana1200"})", 38},         // 14999999 x 100 x 100 passes 32 bits
        {"$1.99", "$14.99", R"({"id":"mana1200","what":"nothing"})", 0},                      // no pack
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.product + std::string(" ") + r.price);
        // The row's price goes to both products, but the call below looks at the one chosen by id.
        // The reference mana100 has its own price because the large row raises both sides.
        priced.prices["mana100"] = r.refPrice;
        priced.prices["mana1200"] = r.price;
        priced.prices["mana300"] = r.price;
        purchases->refreshCatalogue();
        // The rows carry no id of their own; it is taken from the product's JSON, and whatever is
        // not mana300 is mana1200.
        const std::string id = std::string(r.product).find("mana300") != std::string::npos ? "mana300" : "mana1200";
        EXPECT_EQ(InAppWidget::salePercent("inapp1", r.product, id, "mana", &host), r.percent);
    }
    // Unlimited mana: an amount nobody knows is no sale and no old price.
    goods.addBonusPackFromJson(R"({"name":"mana_unlimited","items":[{"name":"mana","amount":-1}]})");
    // The amount -1 stands for unlimited. Put into the formula it would give a meaningless price
    // per unit, so the product has to come out as 0, and its tile without star or old price.
    settings().setString("inapp7", R"({"id":"mana_unlimited","what":"mana_unlimited"})");
    priced.prices["mana_unlimited"] = "$49.99";
    purchases->refreshCatalogue();
    EXPECT_EQ(InAppWidget::salePercent("inapp1", R"({"id":"mana_unlimited","what":"mana_unlimited"})", "mana_unlimited", "mana", &host), 0);
    show(tile("inapp7"));
    EXPECT_FALSE(visible("old_price"));
    EXPECT_FALSE(visible("stars"));
    // From here the reference itself has no pack. Without its amount there is no price per unit to
    // compare with, so a product that was 38 % off now gives 0.
    settings().setString("inapp1", R"({"id":"mana100","what":"missing"})");
    EXPECT_EQ(InAppWidget::salePercent("inapp1", R"({"id":"mana1200","what":"mana1200"})", "mana1200", "mana", &host), 0) << "no reference pack";
}

// The cents go when they are 00 and no digit follows: "$1.00 USD" becomes "$1 USD", but "$100.005"
// stays because a 5 comes after ".00". Cents other than 00 stay, and so does a currency text
// without any figure.
TEST_F(Bank, PricesTakeTheBanksForm) {
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"199 RUB", "199p."},
        {"RUB 1 490,00", "1 490p."},  // ",00" before the "p" appended (not a digit) goes
        {"1 490,00 \xD1\x80\xD1\x83\xD0\xB1.", "1 490 p."},
        {"99 \xD1\x80\xD1\x83\xD0\xB1.", "99 p."},
        {"\xD1\x80\xD1\x83\xD0\xB1.", "\xD1\x80\xD1\x83\xD0\xB1."},
        {"$1.00", "$1"},
        {"$1.00 USD", "$1 USD"},
        {"$100.005", "$100.005"},
        {"2,001.00", "2,001.00"},  // ",00" is looked at first, followed by a digit: nothing more is tried
        {"$0.99", "$0.99"},
    };
    for (const auto& r : rows) EXPECT_EQ(InAppWidget::formatPrice(r.in), r.out) << r.in;
}

TEST_F(Bank, ATileShowsItsPriceOldPriceStarAndManaAndDashesWhilePricesAreOut) {
    // Both tiles hold children of the same names, hence the lookups from each tile below instead
    // of text() and visible().
    show(tile("inapp2") + tile("inapp3"));
    auto* big = find<InAppWidget>("inapp2");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(dynamic_cast<Label*>(big->findChild("price", true))->getText(), "$14.99");
    EXPECT_EQ(dynamic_cast<Label*>(big->findChild("manna", true))->getText(), "1200");
    EXPECT_TRUE(big->findChild("old_price", true)->isVisible()) << "199 / 100 x 1200 = 2388 > 1499";
    EXPECT_TRUE(big->findChild("cross_out", true)->isVisible());
    EXPECT_EQ(dynamic_cast<Label*>(big->findChild("old_price", true))->getText(), "$23.88");
    EXPECT_TRUE(big->findChild("stars", true)->isVisible());
    EXPECT_EQ(dynamic_cast<Label*>(big->findChild("text_star", true))->getText(), "SHOP_BONUS_SALE_PERCENTS")
        << "the key stands for its text here: no localization";
    // 199 / 100 x 300 = 597 is exactly its price. An old price has to be higher than the current
    // one, so equal amounts show neither old price nor star.
    auto* same = find<InAppWidget>("inapp3");
    EXPECT_FALSE(same->findChild("old_price", true)->isVisible()) << "the same per unit: no discount";
    EXPECT_FALSE(same->findChild("stars", true)->isVisible());
    EXPECT_FALSE(same->findChild("abox", true)->isVisible()) << "no running bonus";

    priced.listState = 2;  // the list is out
    // The tiles already on the page refresh themselves on this event, without being shown anew.
    // The old price and its stroke have to go too, since there is no current price to set them
    // against.
    sendNamedEvent(kEventUpdateInappWidget, 0, 0);
    EXPECT_EQ(dynamic_cast<Label*>(big->findChild("price", true))->getText(), "---");
    EXPECT_FALSE(big->findChild("old_price", true)->isVisible());
    EXPECT_FALSE(big->findChild("cross_out", true)->isVisible());
}

TEST_F(Bank, AReferenceOfNoAmountGivesNoOldPrice) {
    // The cheapest mana product becomes the reference; it has no pack, so no amount.
    settings().setString("inapp9", R"({"id":"mana1","what":"mana1"})");
    // Cheaper than the 1.99 of mana100, so it takes over as the reference although no pack called
    // "mana1" was added. The tile must keep its own price and leave out the old one, which would
    // need the reference's amount.
    priced.prices["mana1"] = "$0.49";
    purchases->refreshCatalogue();
    show(tile("inapp2"));
    auto* big = find<InAppWidget>("inapp2");
    EXPECT_EQ(big->referenceProduct(), "mana1");
    EXPECT_EQ(dynamic_cast<Label*>(big->findChild("price", true))->getText(), "$14.99");
    EXPECT_FALSE(big->findChild("old_price", true)->isVisible());
}

TEST_F(Bank, TheDoubleManaViewAndTheUnlimitedManaButtons) {
    settings().setString(cfg::kAutoOffersEnabled, "1");
    settings().setString(cfg::kInappMulx2BonusesEnabled, "1");
    AutoOffers& offers = AutoOffers::instance();
    AutoOffersSetup setup;
    // Static, so that the pointer handed to the process-wide offers does not end with the test
    // body.
    static ShopScreenBoxes screens;  // holds nothing
    setup.boxes = &screens;
    setup.settings = [this] { return &settings(); };
    setup.device = [this] { return &device; };
    offers.setSetup(setup);
    device.dataFiles["presets.xml"] =
        R"(<AutoOffers><Offer id="auto_offer_episode_unlock" period="600" bonus_type="inapp_mana_x2" inapp_info_id="inapp2"/></AutoOffers>)";
    setup.presetsPath = "presets.xml";
    // Starting an offer may want to queue its box; this test looks at the tile alone, so the box
    // is dropped.
    setup.queueBox = [](KMessageBox&) {};
    offers.setSetup(setup);
    offers.loadPresets();
    // Started before the tile is shown, so that the tile finds the offer running when it appears.
    ASSERT_TRUE(offers.startOffer("auto_offer_episode_unlock", false));
    show(tile("inapp2") + "<InAppWidget name=\"inapp7\"><Widget name=\"buy_btn\"/><Widget name=\"buy_btn_invisible\"/>"
                          "<Widget name=\"bought_btn\"/></InAppWidget>");
    EXPECT_TRUE(visible("x2box"));
    // The tile names the mana added to the usual 1200, not the 2400 of the x2 pack; the offer's
    // own box names the total.
    EXPECT_EQ(text("x2mana"), "+1200");
    EXPECT_FALSE(visible("small"));
    EXPECT_TRUE(visible("buy_btn"));
    EXPECT_FALSE(visible("bought_btn"));
    // The setting alone changes nothing on the page; the event makes the tile read it and swap
    // both buy buttons for the bought one.
    settings().setString(cfg::kManaUnlimitedPurchased, "1");
    sendNamedEvent(kEventUpdateInappWidget, 0, 0);
    EXPECT_FALSE(visible("buy_btn"));
    EXPECT_FALSE(visible("buy_btn_invisible"));
    EXPECT_TRUE(visible("bought_btn"));
    // An empty setup followed by both loads clears the shared offers, so that the one started here
    // does not run on into the next test and no callback keeps this fixture.
    offers.setSetup({});
    offers.loadPresets();
    offers.loadOffers();
}

TEST_F(Bank, TheBuyCommandAsksThenDispatchesItsSingleQuotedPurchase) {
    show(tile("inapp2") + tile("inapp3"));
    // The tile that appeared last handles the command.
    EXPECT_EQ(CommandRegistry::instance().find(InAppWidget::kCommand), find<InAppWidget>("inapp3"));
    // The arguments are the question's text key and then single-quoted pairs, which the handler
    // joins into a JSON object with double quotes. The product comes from the command: the tile
    // inapp3 handles it, but inapp2 is bought.
    CommandRegistry::instance().dispatch(Command(InAppWidget::kCommand,
                                                 {"SHOP_CONFIRM_INAPP", "'cmd_buy':'buy_energy'", "'param_buy':'inapp2'",
                                                  "'param_type':'mana'"},
                                                 InAppWidget::kCommand));
    auto* handler = find<InAppWidget>("inapp3");
    EXPECT_EQ(handler->pendingPurchase(), R"({"cmd_buy":"buy_energy","param_buy":"inapp2","param_type":"mana"})");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "SHOP_CONFIRM_INAPP");
    EXPECT_EQ(app.boxes[0].caption1, "SHOP_SCR_BUY");
    EXPECT_EQ(app.boxes[0].caption2, "DISMISS");
    // Dismissing sends no command. The purchase stays pending, which is why the same handler can
    // be answered a second time with the left button below.
    handler->dialogDidClose(answers.box(kMessageBoxRight), 0);
    EXPECT_TRUE(appCommands.lines.empty()) << "dismissed";
    handler->dialogDidClose(answers.box(kMessageBoxLeft), 0);
    // marked as asked, so the store does not ask once more
    EXPECT_EQ(appCommands.lines, std::vector<std::string>{"buy_energy inapp2 mana asked"});

    // A tile leaves the registry when it disappears, and when it dies.
    handler->willDisappear();
    handler->didDisappear();
    // Nothing takes over when the handler leaves: inapp2 is still on the page but is not
    // registered again until its own willAppear().
    EXPECT_EQ(CommandRegistry::instance().find(InAppWidget::kCommand), nullptr);
    find<InAppWidget>("inapp2")->willAppear();
    root.reset();
    EXPECT_EQ(CommandRegistry::instance().find(InAppWidget::kCommand), nullptr);
}

TEST_F(Bank, TimersCountDownAndHideThemselves) {
    show("<InappTimer name=\"t\" visible=\"0\"><Text name=\"time\"/></InappTimer>");
    auto* timer = find<InappTimer>("t");
    EXPECT_FALSE(timer->isVisible()) << "end 0: never shown";
    // Setting the end does not show the timer; the next frame does. 125 s are 2 min 5 s, so the
    // text takes the form with minutes and seconds.
    timer->setEndTime(app.clock() + 125);
    frame();
    EXPECT_TRUE(timer->isVisible());
    EXPECT_EQ(timer->getShownTime(), 125);
    EXPECT_EQ(text("time"), "FORMAT_TIME_MINUTES_SECONDS_LEFT");
    // One second past the end, so the remaining time is below zero and not just at it.
    clock.advanceMillis(126'000);
    frame();
    EXPECT_FALSE(timer->isVisible()) << "passed: hidden at the next frame";
}

// 48 hours are 172800 s. A first run exactly that long ago still counts, one second more does not.
// A first run an hour ahead, as after the device's clock was set back, counts as active.
TEST_F(Bank, TheStarterKitIsOfferedFor48HoursEvenWithAFirstRunInTheFuture) {
    const struct {
        std::int64_t firstRunFromNow;
        bool active;
    } rows[] = {{-172800, true}, {-172801, false}, {3600, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.firstRunFromNow);
        settings().setString(cfg::kNotifyFirstRunTime, std::to_string(app.clock() + r.firstRunFromNow));
        show("<ShowStarterKit name=\"kit\"><InAppWidget name=\"inappStarterKit\"><StarterKitTimer name=\"timer\">"
             "<Text name=\"time\"/></StarterKitTimer></InAppWidget><Text name=\"usual\"/></ShowStarterKit>");
        EXPECT_EQ(find<StarterKitTimer>("timer")->isActive(), r.active);
        EXPECT_EQ(visible("time"), r.active);
        // The swap between the kit and the usual content follows the manager's answer, not the
        // timer's, so the manager is asked here instead of taking the row's value.
        EXPECT_EQ(visible("usual"), !purchases->isStarterKitAvailable());
        EXPECT_EQ(visible("inappStarterKit"), purchases->isStarterKitAvailable());
    }
    settings().setString(cfg::kNotifyFirstRunTime, std::to_string(app.clock()));
    show("<ShowStarterKit name=\"kit\"><InAppWidget name=\"inappStarterKit\"/><Text name=\"usual\"/></ShowStarterKit>");
    EXPECT_TRUE(visible("inappStarterKit"));
    // The purchase is recorded before the event goes out, so that the control finds the kit bought
    // when the event makes it look again.
    EXPECT_TRUE(StarterKitControl::markBought(settings()));
    KEvent bought(kEventInappBuy, 0, R"({"id":"inappStarterKit"})");
    // The event lives on the stack and the result is checked right after: it is delivered during
    // the call, without waiting for a frame.
    EventManager::instance().sendEvent(&bought);
    EXPECT_FALSE(visible("inappStarterKit"));
    EXPECT_TRUE(visible("usual"));
    EXPECT_EQ(settings().getString(cfg::kSocialNetStarterKitBought), "1");
}

// Both rewards count the same event, each under its own settings key made of commodity and event.
// With num 3 the third event grants one key and starts the count again, so after four events it
// stands at 1; with num 0 it simply reaches 4.
TEST_F(Bank, ARewardOfNumZeroNeverGrantsAndKeepsCounting) {
    const std::int64_t hints = goods.getCommodity("hint1")->getCount(), keys = goods.getCommodity("key")->getCount();
    show("<RewardCommodity name=\"r\" commodity=\"hint1\" event=\"e_counted\" qty=\"2\" num=\"0\"/>"
         "<RewardCommodity name=\"r3\" commodity=\"key\" event=\"e_counted\" qty=\"1\" num=\"3\"/>");
    EXPECT_EQ(find<RewardCommodity>("r")->settingsKey(), "reward_hint1_e_counted_count");
    for (int i = 0; i < 4; ++i) sendNamedEvent("e_counted", 0, 0);
    EXPECT_EQ(settings().getString("reward_hint1_e_counted_count"), "4");
    EXPECT_EQ(goods.getCommodity("hint1")->getCount(), hints);
    EXPECT_EQ(goods.getCommodity("key")->getCount(), keys + 1) << "every third";
    EXPECT_EQ(settings().getString("reward_key_e_counted_count"), "1");
}

TEST_F(Bank, TheSaleWidgetWithoutItsConfirmationBoxBuysNothing) {
    zs::test::LogCapture log;
    // Built by hand, without a page or a host, so appearing and being pressed must both cope with
    // having no product.
    SaleInAppWidget sale;
    // Nothing on sale: hidden, and a press does nothing.
    sale.willAppear();
    EXPECT_FALSE(sale.isVisible());
    sale.buttonClicked(nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// The offer is refused for four reasons: bought, a price without digits, the paid edition, no
// price record. Each is put right again before the next is tried, so that a refusal has a single
// cause.
TEST_F(Bank, TheNoAdsControlShowsOnlyWhileTheOfferMakesSense) {
    const std::string xml = "<ShowNoAds name=\"noads\"><Widget name=\"inappNoAds\"/></ShowNoAds>";
    show(xml);
    EXPECT_TRUE(visible("inappNoAds"));
    EXPECT_TRUE(NoAdsInappControl::isNoAdsInappAvailable(&host));
    settings().setString("ad_inapp_bought", "1");
    // The control on the page listens for this event; the setting written above is what it then
    // reads.
    sendNamedEvent(kKeyNoAdsBought, 0, 0);
    EXPECT_FALSE(visible("inappNoAds")) << "bought: hidden at once";
    settings().setString("ad_inapp_bought", "0");
    priced.prices["noads"] = "free";
    purchases->refreshCatalogue();
    EXPECT_FALSE(NoAdsInappControl::isNoAdsInappAvailable(&host)) << "a price without digits";
    priced.prices["noads"] = "$2.99";
    purchases->refreshCatalogue();
    // Takes effect without refreshing the catalogue: the edition is asked from the device at each
    // check.
    priced.gameType = 4;
    EXPECT_FALSE(NoAdsInappControl::isNoAdsInappAvailable(&host)) << "the paid edition";
    priced.gameType = 16;
    settings().setString("inappNoAds", R"({"id":"unknown"})");
    EXPECT_FALSE(NoAdsInappControl::isNoAdsInappAvailable(&host)) << "no price record";
}

TEST_F(Bank, ThePurchaseBoxShowsThePriceOrItsFallbackAndBuysOnYes) {
    Services services;
    services.settings = [this] { return &settings(); };
    services.commands = &CommandRegistry::instance();
    // The box gets a way to ask for the manager, not the manager itself, so it works with the one
    // in place at that moment.
    BuyInAppMessageBox box("inapp2", [this] { return purchases.get(); }, services);
    EXPECT_EQ(box.priceText(), "$14.99");
    // No setting inapp9 exists here, so there is no product to price and the box falls back to its
    // fixed text.
    BuyInAppMessageBox unknown("inapp9", [this] { return purchases.get(); }, services);
    EXPECT_EQ(unknown.priceText(), "1.99$");
    unknown.dialogDidClose(answers.box(kMessageBoxClosed), 0);
    EXPECT_TRUE(appCommands.lines.empty());
    box.dialogDidClose(answers.box(kMessageBoxLeft), 0);
    // The two spaces are meant: this box names no kind of purchase, so the place between product
    // and "asked" stays empty, where the tile's command has "mana".
    EXPECT_EQ(appCommands.lines, std::vector<std::string>{"buy_energy inapp2  asked"});
}

// The box a buy button opens names what is bought and its price in the shipped texts of both
// languages: the mana's amount where the text has a place for it, the price alone where it has
// one (a kit that holds mana names no amount in the price's place), and the plain question while
// the prices are out.
TEST_F(Bank, ThePurchaseBoxNamesAmountAndPriceInTheShippedTexts) {
    goods.addBonusPackFromJson(R"({"name":"kit","items":[{"name":"mana","amount":1000},{"name":"hint1","amount":3}]})");
    settings().setString("inappStarterKit", R"({"id":"starter_kit","what":"kit"})");
    // Goes through the tile's price form on its way into the text: the ",00" is dropped and the
    // currency shortened, which gives the "149 p." of the expected questions.
    priced.prices["starter_kit"] = "149,00 \xD1\x80\xD1\x83\xD0\xB1.";
    makePurchases();  // with the kit's price
    // Puts the shipped text files into the fixture's device. The localization finds them through
    // the selling device, which passes its file calls on.
    device.addDataTree(zs::test::sourceDir() + "/data/localization", "data/localization");
    const struct {
        const char* language;
        const char* key;
        const char* product;
        int listState;  // 0: the prices are in
        const char* box;
    } rows[] = {
        {"EN", "SHOP_CONFIRM_INAPP", "inapp2", 0, "Buy 1200 mana for $14.99 from the store?"},
        {"RU", "SHOP_CONFIRM_INAPP", "inapp2", 0,
         "\xD0\x9A\xD1\x83\xD0\xBF\xD0\xB8\xD1\x82\xD1\x8C 1200 \xD0\xBC\xD0\xB0\xD0\xBD\xD1\x8B \xD0\xB7\xD0\xB0 "
         "$14.99 \xD0\xB2 \xD0\xBC\xD0\xB0\xD0\xB3\xD0\xB0\xD0\xB7\xD0\xB8\xD0\xBD\xD0\xB5?"},
        {"EN", "SHOP_CONFIRM_NOADS", "inappNoAds", 0, "Remove the advertising for good, for $2.99?"},
        {"RU", "SHOP_CONFIRM_NOADS", "inappNoAds", 0,
         "\xD0\x9E\xD1\x82\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\xD0\xB8\xD1\x82\xD1\x8C \xD1\x80\xD0\xB5\xD0\xBA\xD0\xBB\xD0\xB0"
         "\xD0\xBC\xD1\x83 \xD0\xBD\xD0\xB0\xD0\xB2\xD1\x81\xD0\xB5\xD0\xB3\xD0\xB4\xD0\xB0 \xD0\xB7\xD0\xB0 $2.99?"},
        {"EN", "SHOP_CONFIRM_STARTER_KIT", "inappStarterKit", 0, "Buy the starter kit for 149 p. from the store?"},
        {"RU", "SHOP_CONFIRM_STARTER_KIT", "inappStarterKit", 0,
         "\xD0\x9A\xD1\x83\xD0\xBF\xD0\xB8\xD1\x82\xD1\x8C \xD1\x81\xD1\x82\xD0\xB0\xD1\x80\xD1\x82\xD0\xBE\xD0\xB2\xD1\x8B"
         "\xD0\xB9 \xD0\xBD\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x80 \xD0\xB7\xD0\xB0 149 p. \xD0\xB2 \xD0\xBC\xD0\xB0\xD0\xB3\xD0\xB0"
         "\xD0\xB7\xD0\xB8\xD0\xBD\xD0\xB5?"},
        {"EN", "SHOP_CONFIRM_INAPP", "inapp2", 1, "SHOP_CONFIRM_INAPP"},
        {"RU", "SHOP_CONFIRM_INAPP", "inapp2", 1, "SHOP_CONFIRM_INAPP"},
    };
    // One tile is enough for the whole table: it handles the command for whatever product the
    // command names.
    show(tile("inapp2"));
    auto* handler = find<InAppWidget>("inapp2");
    ASSERT_NE(handler, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.language) + " " + r.key + " " + r.product);
        Localization texts("data/localization", r.language);
        CharacterSet characters;
        texts.loadLanguage(r.language, characters);
        // Declared after the texts, so it is undone before they are destroyed at the end of each
        // row, and the next row starts without a localization.
        Installed<Localization>::Scope installed(&texts);
        // Ends the test if another language was loaded in place of the one asked for, before its
        // texts are compared with this row's.
        ASSERT_EQ(texts.currentLanguage(), r.language);
        priced.listState = r.listState;
        // Without this the boxes of earlier rows would add up, and both the count and boxes[0]
        // below would speak of the wrong row.
        app.boxes.clear();
        CommandRegistry::instance().dispatch(Command(
            InAppWidget::kCommand, {r.key, "'cmd_buy':'buy_energy'", std::string("'param_buy':'") + r.product + "'"},
            InAppWidget::kCommand));
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].textKey, r.box);
        EXPECT_EQ(app.boxes[0].caption1, "SHOP_SCR_BUY");
    }
}

// --- The offer boxes --------------------------------------------------------------------------------

class OfferBoxes : public Bank {
protected:
    OfferBoxes() {
        settings().setString(cfg::kAutoOffersMinPriorEnabled, "1");
        settings().setString(cfg::kNotifyFirstRunTime, "1");  // no starter kit: product mode
        settings().setString(cfg::kAutoOffersEnabled, "0");
        // A press on inapp3 is answered with an offer of inapp2 that lasts 60 s. The pressed
        // product and the offered one differ, so a test can tell which of them a box shows or
        // buys.
        device.dataFiles["presets.xml"] = R"(<AutoOffers><Offer id="inapp3" period="60" inapp_info_id="inapp2"/></AutoOffers>)";
        AutoOffersSetup setup;
        static ShopScreenBoxes screens;  // holds nothing
        setup.boxes = &screens;
        setup.settings = [this] { return &settings(); };
        setup.device = [this] { return &device; };
        setup.purchases = [this] { return purchases.get(); };
        setup.presetsPath = "presets.xml";
        setup.queueBox = [](KMessageBox&) {};
        // The order counts: the presets are read through the device and the path given in the
        // setup.
        AutoOffers::instance().setSetup(setup);
        AutoOffers::instance().loadPresets();
        AutoOffers::instance().loadOffers();
        // Holds the widgets the tests look up by name; shown() and label() below need each of them
        // to exist.
        addLayout("supersale.xml",
                  "<Dialog name=\"s\"><Widget name=\"bluetape\"/><Widget name=\"content_blue\"/><Widget name=\"redtape\"/>"
                  "<Widget name=\"content_red\"/><Text name=\"text_close_button\"/><Text name=\"text_name\"/>"
                  "<Text name=\"mana_new\"/><Text name=\"text_info\"/><Text name=\"mana_old\"/><Text name=\"time\"/>"
                  "<Button name=\"ok_button\"/><Button name=\"close_button\"/><Button name=\"area_update_button\"/></Dialog>");
    }
    // Runs before Bank's members and the base fixture are destroyed. The callbacks given to the
    // shared offers capture this fixture, so they must be gone by then.
    ~OfferBoxes() override {
        AutoOffers::instance().setSetup({});
        AutoOffers::instance().loadPresets();
        AutoOffers::instance().loadOffers();
    }
    // Gives null for a name the layout lacks, and buttonClicked() takes null as the countdown's
    // request to close. A misspelt button name would thus test something else.
    static KButton* button(Widget& box, const std::string& name) { return dynamic_cast<KButton*>(box.findChild(name, true)); }
    static bool shown(Widget& box, const std::string& name) { return box.findChild(name, true)->isVisible(); }
    static std::string label(Widget& box, const std::string& name) { return dynamic_cast<Label*>(box.findChild(name, true))->getText(); }
};

TEST_F(OfferBoxes, TheSuperOfferHasTwoLooksCloseTwiceBuysNothingOkBuysTheOfferedProduct) {
    // True means that the offers took the press over in place of the purchase. This also opens the
    // 60 s window that the boxes below count down.
    ASSERT_TRUE(AutoOffers::instance().onBuyPressed("inapp3"));
    {
        // The layout, the product pressed and the product offered. The new amount, 1200, is that
        // of inapp2, the old one, 300, that of inapp3.
        MessageBoxMinP box("supersale.xml", "inapp3", "inapp2");
        // Has to come before willAppear(), which fills in amounts from the host's goods.
        box.setHost(&host);
        box.willAppear();
        EXPECT_TRUE(shown(box, "bluetape"));
        EXPECT_FALSE(shown(box, "redtape"));
        EXPECT_EQ(label(box, "text_name"), "MESSAGEBOX_MINP_NAME_1");
        EXPECT_EQ(label(box, "mana_new"), "1200");
        EXPECT_EQ(label(box, "mana_old"), "300");
        EXPECT_TRUE(app.scheduler().isScheduled(&box)) << "the 100 ms countdown";
        box.buttonClicked(button(box, "close_button"));
        EXPECT_TRUE(box.isSecondLook());
        EXPECT_FALSE(box.isDismissing()) << "the first close turns it red and it stays";
        EXPECT_TRUE(shown(box, "redtape"));
        EXPECT_EQ(label(box, "text_close_button"), "MESSAGEBOX_NO2_SUPER_OFFER");
        box.buttonClicked(button(box, "close_button"));
        EXPECT_TRUE(box.isDismissing());
        box.willDisappear();
        box.didDisappear();
        EXPECT_TRUE(appCommands.lines.empty()) << "closed twice: nothing bought";
    }
    {
        // The look belongs to the box, not to the offer: a new box starts blue again although the
        // one before was closed twice.
        MessageBoxMinP box("supersale.xml", "inapp3", "inapp2");
        box.setHost(&host);
        box.willAppear();
        box.buttonClicked(nullptr);  // the countdown's close request
        EXPECT_FALSE(box.isDismissing()) << "the first look ignores it";
        box.buttonClicked(button(box, "ok_button"));
        EXPECT_TRUE(box.isDismissing());
        box.willDisappear();
        box.didDisappear();
        // Checked after the box has disappeared. The command lacks the word "asked", unlike the
        // one sent after a confirmation.
        EXPECT_EQ(appCommands.lines, std::vector<std::string>{"buy_energy inapp2"}) << "the offered product";
        // The box lives on the stack, so its countdown must be out of the scheduler before the
        // block ends.
        EXPECT_FALSE(app.scheduler().isScheduled(&box));
    }
}

TEST_F(OfferBoxes, TheCountdownPastZeroClosesOnlyTheSecondLook) {
    ASSERT_TRUE(AutoOffers::instance().onBuyPressed("inapp3"));
    MessageBoxMinP box("supersale.xml", "inapp3", "inapp2");
    box.setHost(&host);
    box.willAppear();
    clock.advanceMillis(61'000);  // the window's 60 s are over
    // One millisecond more than the interval, so that the countdown is sure to fire once.
    app.tick(MessageBoxMinP::kTickMs + 1);
    EXPECT_FALSE(box.isDismissing()) << "the first look stays";
    EXPECT_EQ(label(box, "time"), "FORMAT_TIME_SECONDS") << "still refreshed, at 0";
    // Turns the box red with its time already over; the next tick is then enough to close it.
    box.buttonClicked(button(box, "close_button"));
    app.tick(MessageBoxMinP::kTickMs + 1);
    EXPECT_TRUE(box.isDismissing());
}

TEST_F(OfferBoxes, TheDoubleManaBoxShowsBothAmountsOnlyWhileItsOfferRuns) {
    // The marker text tells whether the box wrote to the label: it stays as long as no double-mana
    // offer runs for the product.
    addLayout("x2.xml", "<Dialog name=\"x\"><Text name=\"old_price\" text=\"LAYOUT\"/><Text name=\"new_price\"/>"
                        "<Text name=\"new_price_shadow\"/><Text name=\"sale\"/></Dialog>");
    {
        MessageBoxX2 box("x2.xml", "inapp2");
        box.setHost(&host);
        box.willAppear();
        EXPECT_EQ(label(box, "old_price"), "LAYOUT") << "no double-mana offer: the layout's own text";
    }
    settings().setString(cfg::kAutoOffersEnabled, "1");
    settings().setString(cfg::kInappMulx2BonusesEnabled, "1");
    // Replaces the fixture's presets under the same path, so loading them again is enough and the
    // setup can stay.
    device.dataFiles["presets.xml"] =
        R"(<AutoOffers><Offer id="auto_offer_quest_completed" period="600" bonus_type="inapp_mana_x2" inapp_info_id="inapp2"/></AutoOffers>)";
    AutoOffers::instance().loadPresets();
    ASSERT_TRUE(AutoOffers::instance().startOffer("auto_offer_quest_completed", false));
    MessageBoxX2 box("x2.xml", "inapp2");
    box.setHost(&host);
    box.willAppear();
    EXPECT_EQ(label(box, "old_price"), "1200");
    EXPECT_EQ(label(box, "new_price"), "2400");
    EXPECT_EQ(label(box, "new_price_shadow"), "2400");
    // 2400 in place of 1200 is 1200 more, that is 100 % on top.
    EXPECT_EQ(label(box, "sale"), "Bonus 100%");
}

}  // namespace
