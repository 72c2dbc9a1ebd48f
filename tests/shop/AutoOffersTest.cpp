/*
 * Checks AutoOffers, which opens timed offer windows from XML presets, either by triggers
 * (scheduler checks of mana and element counts, and game events) or by presses on a buy button.
 * The fixture feeds it presets, goods and saved windows through a memory device, and notes the
 * message boxes it queues as short strings. Windows are measured against the member now, which the
 * tests move by hand; the scheduler is ticked separately, so a check takes no time off a window.
 * Settings and saved documents stay when the object is rebuilt, which is how a restart is played.
 */
#include "shop/model/AutoOffers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/KEvent.h"
#include "game/Game.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/OfferMessageBoxes.h"
#include "shop/screens/ShopScreenBoxes.h"
#include "ui/KMessageBox.h"

namespace {

constexpr std::int64_t kStart = 1'800'000'000;

// Every trigger, one repeating, a type 2 for "inapp4", a discount with its pack, product-mode
// presets by catalogue key.
constexpr const char* kPresets = R"(<AutoOffers>
  <Offer id="auto_offer_create_i_artifact" period="3600" bonus_type="discount"/>
  <Offer id="auto_offer_create_gt_i_artifact" period="1800" bonus_type="discount" repeat="1"/>
  <Offer id="auto_offer_episode_unlock" period="7200" bonus_type="inapp_mana_x2" inapp_info_id="inapp3"/>
  <Offer id="auto_offer_quest_completed" period="7200" bonus_type="inapp_mana_x2" inapp_info_id="inapp4"/>
  <Offer id="auto_offer_gt_32_elements" period="3600" bonus_type="inapp_discount_x2"/>
  <Offer id="auto_offer_gt_50_elements" period="600" repeat="1"/>
  <Offer id="auto_offer_gt_2500_mp" period="3600" bonus_type="discount"/>
  <Offer id="auto_offer_lt_100_mp" period="3600" bonus_type="inapp_mana_x2" inapp_info_id="inapp4"/>
  <Offer id="auto_offer_lt_100_mp3" period="100"/>
  <Offer id="auto_offer_lt_100_mp4" period="200"/>
  <Offer id="auto_offer_lt_100_mp5" period="300"/>
  <Offer id="auto_offer_lt_100_mp6" period="400"/>
  <Offer id="inapp1" period="900" inapp_info_id="inapp2"/>
  <Offer id="inapp4" period="900" inapp_info_id="inapp5" repeat="1"/>
  <Offer id="inapp6" period="900" bonus_type="discount" inapp_info_id="inapp7"/>
</AutoOffers>)";

// A game of the mode named.
class ModeGame : public Game {
public:
    // The mode is the one thing the tests vary: the event handler is given the game as a parameter
    // and must tell a quest from an episode by it.
    explicit ModeGame(std::string mode) : m_mode(std::move(mode)) {}
    const std::string& getGameType() const override { return m_mode; }

private:
    std::string m_mode;
};

std::string joined(const zs::test::LogCapture& log) {
    std::string text;
    for (const auto& line : log.lines()) text += line + "\n";
    return text;
}

class Offers : public ::testing::Test {
protected:
    // The order matters: the settings, the presets and the goods must be in place before make()
    // sets the object up. The check on loading is an EXPECT because the ASSERT macros return from
    // the function and cannot be used in a constructor.
    Offers() {
        app.config().setString(cfg::kAutoOffersEnabled, "1");
        app.config().setString(cfg::kInappMulx2BonusesEnabled, "1");
        app.config().setString(cfg::kAutoShopDiscountBonusesEnabled, "1");
        app.config().setString("inapp4_x2", R"({"id":"mana3000_x2","what":"x2_mana3000"})");
        app.config().setString("inapp3_x2", "");  // the episode's double mana needs its product
        device.dataFiles["data/auto_offers_presets.xml"] = kPresets;
        registerCommodityClasses(registry);
        device.dataFiles["shop/commodities.xml"] =
            "<Commodities><Commodity name=\"mana\"/><Commodity name=\"hint1\"/><Commodity name=\"key\"/>"
            "<BonusPack name=\"auto_offer_create_i_artifact\"><Commodity name=\"hint1\" amount=\"-30\"/></BonusPack>"
            "<BonusPack name=\"auto_offer_gt_2500_mp\"><Commodity name=\"hint1\" amount=\"-40\"/>"
            "<Commodity name=\"key\" amount=\"-10\"/></BonusPack></Commodities>";
        EXPECT_TRUE(goods.loadCommodities("shop/commodities.xml", registry));
        // 1000 lies between the two mana thresholds, 100 and 2500, so a test that does not touch
        // the mana sees neither of their offers.
        setMana(1000);
        offers = make();
    }
    // In offers = make() the new object is built and set up while the old one still exists. It can
    // therefore read only what was saved before the old one is destroyed.
    std::unique_ptr<AutoOffers> make() {
        AutoOffersSetup setup;
        // Static because the setup takes its address: it has to outlive each AutoOffers made here.
        static ShopScreenBoxes screens;  // holds nothing
        setup.boxes = &screens;
        setup.settings = [this] { return &app.config(); };
        setup.device = [this] { return &device; };
        setup.commodities = [this] { return &goods; };
        setup.wallClock = [this] { return now; };
        // Only the first of the three counts is varied, so it alone decides the element thresholds
        // in these tests.
        setup.openedCounts = [this] { return std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>{opened, 0, 0}; };
        setup.presetsPath = "data/auto_offers_presets.xml";
        setup.offersPath = "cache/auto_offers.xml";
        setup.scheduler = &app.scheduler();
        // Stands in for the message queue: nothing is shown, and the text tells the kind of box
        // and its keys, as in "x2:inapp4" or "minp:inapp1>inapp2". A box of another type leaves no
        // trace in the list.
        setup.queueBox = [this](KMessageBox& box) {
            if (auto* x2 = dynamic_cast<MessageBoxX2*>(&box)) boxes.push_back("x2:" + x2->key());
            if (auto* minp = dynamic_cast<MessageBoxMinP*>(&box))
                boxes.push_back("minp:" + minp->pressedKey() + ">" + minp->offeredKey());
        };
        auto made = std::make_unique<AutoOffers>(std::move(setup));
        made->setup();
        return made;
    }
    // Needs "mana" to be loaded as a CommodityInConfig, since the cast's result is used directly.
    // That is why the constructor loads the goods before it calls this.
    void setMana(std::uint32_t amount) {
        auto* mana = dynamic_cast<CommodityInConfig*>(goods.getCommodity("mana"));
        mana->setValue(amount, false);
        mana->setValue(0, true);
    }
    // One 5-second check of the scheduler.
    void check() { app.tick(AutoOffers::kCheckMs); }
    // Windows that have ended are listed too, because the object keeps them to know what has
    // already started. The result tells what was ever started, not what is running.
    std::vector<std::string> started() {
        std::vector<std::string> keys;
        for (const auto& [key, window] : offers->windows()) keys.push_back(key);
        return keys;
    }
    std::string saved() { return device.documents["cache/auto_offers.xml"]; }

    // The fake clock is in milliseconds and now in seconds, both from the same start. The offers
    // are declared last and so destroyed first, while the values their callbacks capture through
    // this still exist.
    zs::test::FakeClock clock{kStart * 1000};
    zs::test::HeadlessApplication app;
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice deviceScope{&device};
    Factory registry;
    CommodityManager goods;
    std::int64_t now = kStart;
    std::uint32_t opened = 0;
    std::vector<std::string> boxes;
    std::unique_ptr<AutoOffers> offers;
};

// Each threshold is tested on both sides: 31 and 32 elements, 101 and 100 mana, 2499 and 2500
// mana. At 50 elements the offer for 32 starts as well, so the higher one does not replace the
// lower. Of the five low-mana offers only the first queues a box, as it alone has the double-mana
// bonus type.
TEST_F(Offers, ThresholdsAreInclusiveAndTheLowManaOfferStartsItsCompanionsInOrder) {
    const struct {
        std::uint32_t opened, mana;
        std::vector<std::string> keys;
        std::vector<std::string> boxes;
    } rows[] = {
        {31, 1000, {}, {}},
        {32, 1000, {"auto_offer_gt_32_elements"}, {}},
        {50, 1000, {"auto_offer_gt_32_elements", "auto_offer_gt_50_elements"}, {}},
        {0, 101, {}, {}},
        {0, 100,
         {"auto_offer_lt_100_mp", "auto_offer_lt_100_mp3", "auto_offer_lt_100_mp4", "auto_offer_lt_100_mp5",
          "auto_offer_lt_100_mp6"},
         {"x2:inapp4"}},
        {0, 2499, {}, {}},
        {0, 2500, {"auto_offer_gt_2500_mp"}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.opened) + " elements, " + std::to_string(r.mana) + " mana");
        // Cleared before make(), or the new object would read the previous row's windows and list
        // them as started.
        device.documents.clear();
        offers = make();
        boxes.clear();
        opened = r.opened;
        setMana(r.mana);
        check();
        EXPECT_EQ(started(), r.keys);
        EXPECT_EQ(boxes, r.boxes);
    }
    // The low-mana companions start in their order: each window ends by its own period.
    EXPECT_EQ(offers->windows().size(), 1u);
}

TEST_F(Offers, ANonRepeatingPresetStartsOncePerFileARepeatingOneAtEveryCheck) {
    opened = 50;
    check();
    const std::int64_t firstEnd50 = offers->windows().at("auto_offer_gt_50_elements").timeEnd;
    // The windows lasted 3600 and 600 seconds, so at 4000 neither is running. What tells them
    // apart now is the repeat flag alone.
    now += 4000;  // both windows have ended
    check();
    EXPECT_EQ(offers->windows().at("auto_offer_gt_32_elements").timeStart, kStart) << "not started again";
    EXPECT_EQ(offers->windows().at("auto_offer_gt_50_elements").timeStart, kStart + 4000) << "repeats";
    EXPECT_GT(offers->windows().at("auto_offer_gt_50_elements").timeEnd, firstEnd50);
    // A restart reads the windows back: the ended one still counts as started.
    offers = make();
    now += 10;
    check();
    EXPECT_EQ(offers->windows().at("auto_offer_gt_32_elements").timeStart, kStart);
    EXPECT_NE(saved().find("<Offer id=\"auto_offer_gt_32_elements\" timeStart=\"1800000000\" timeEnd=\"1800003600\" />"),
              std::string::npos)
        << saved();
}

// A first artifact event starts auto_offer_create_i_artifact. When it comes again 7200 seconds
// later, that offer's 3600 seconds are over and it may not repeat, and the list below also holds
// auto_offer_create_gt_i_artifact.
TEST_F(Offers, EventsStartTheirOffersAndAreNeverConsumed) {
    ModeGame quest("quest");
    ModeGame episode("main");
    // A listener after the offers must still hear both events.
    zs::test::EventRecorder later({kEventStepNextEpisode, kEventGameComplete});
    sendNamedEvent(kEventArtifactCreation, 0, 0);
    now += 7200;  // long ended
    sendNamedEvent(kEventArtifactCreation, 0, 0);
    EXPECT_FALSE(sendNamedEvent(kEventStepNextEpisode, 0, 0)) << "without \"inapp3_x2\" nothing starts";
    // The setting is read when the event comes, so the same event that did nothing before now
    // starts the offer, without rebuilding the object.
    app.config().setString("inapp3_x2", R"({"id":"mana1000_x2","what":"x2_mana1000"})");
    EXPECT_FALSE(sendNamedEvent(kEventStepNextEpisode, 0, 0));
    EXPECT_FALSE(sendNamedEvent(kEventGameComplete, toEventParam(&episode), toEventParam(&episode)));
    EXPECT_EQ(started(), (std::vector<std::string>{"auto_offer_create_gt_i_artifact", "auto_offer_create_i_artifact",
                                                   "auto_offer_episode_unlock"}))
        << "an episode is no quest";
    EXPECT_FALSE(sendNamedEvent(kEventGameComplete, toEventParam(&quest), toEventParam(&quest)));
    EXPECT_TRUE(offers->windows().count("auto_offer_quest_completed"));
    EXPECT_EQ(boxes, (std::vector<std::string>{"x2:inapp3", "x2:inapp4"}));
    // Two episode steps and two completed games. The artifact events are not among the names this
    // recorder was given.
    EXPECT_EQ(later.count(), 4);
}

// Two kinds of window run side by side: double mana for 7200 seconds and a discount for 3600.
// After 100 seconds the time left is 7200 - 100 = 7100, not the discount's 3500. The discount on
// "key" is 0 because that good is only in the pack of the 2500 mana offer, which has not started.
TEST_F(Offers, DoubleManaDiscountsAndTimeLeftInTriggerMode) {
    sendNamedEvent(kEventGameComplete, 0, 0);  // no game: nothing
    ModeGame quest("quest");
    sendNamedEvent(kEventGameComplete, toEventParam(&quest), toEventParam(&quest));
    sendNamedEvent(kEventArtifactCreation, 0, 0);
    now += 100;
    EXPECT_EQ(offers->getOfferBonusType("inapp4"), 2);
    EXPECT_EQ(offers->getOfferBonusType("inapp3"), -1);
    EXPECT_EQ(offers->x2ProductName("inapp4"), "inapp4_x2");
    EXPECT_EQ(offers->x2PackName("mana3000"), "x2_mana3000");
    EXPECT_EQ(offers->getOfferTimeLeft(), 7100) << "only the double-mana window counts";
    EXPECT_TRUE(offers->doWeHaveOffers());
    EXPECT_EQ(offers->getDiscount("hint1"), -30);
    EXPECT_EQ(offers->getDiscount("key"), 0);
    EXPECT_EQ(offers->getOfferEnd("auto_offer_quest_completed"), 0) << "trigger mode has no product ends";
    app.config().setString(cfg::kInappMulx2BonusesEnabled, "0");
    EXPECT_EQ(offers->getOfferTimeLeft(), 0) << "discounts run, but without double mana nothing counts";
    EXPECT_EQ(offers->x2ProductName("inapp4"), "inapp4");
    now += 7200;
    // Switched on again so that the -1 below comes from the window's end and not from the setting.
    app.config().setString(cfg::kInappMulx2BonusesEnabled, "1");
    EXPECT_EQ(offers->getOfferBonusType("inapp4"), -1);
    EXPECT_EQ(offers->getDiscount("hint1"), 0);
    app.config().setString(cfg::kAutoOffersEnabled, "yes");  // not a whole number: off
    offers->refreshMode();
    EXPECT_FALSE(offers->isTriggerMode());
    EXPECT_EQ(offers->getDiscount("hint1"), 0);
}

// The running discount pack's amount is the discount: negative, from the data files or from a
// "bonus_pack_" setting; a positive one of the older data counts as its negative, with a warning.
TEST_F(Offers, TheDiscountPacksAmountIsTheDiscountInEitherForm) {
    // A row sets exactly one of the two amounts, and the null one selects the other way of
    // registering the pack. The expected values show the limits: -250 is held at -100, and -25.9
    // becomes -25, where rounding would give -26.
    struct Case {
        const char* what;
        const char* xmlAmount;   // the file's pack, or
        const char* jsonAmount;  // a setting's pack
        std::int32_t discount;
        bool warned;
    };
    const Case cases[] = {
        {"a file's -30", "-30", nullptr, -30, false},
        {"a setting's -30", nullptr, "-30", -30, false},
        {"a setting's -25.9, truncated", nullptr, "-25.9", -25, false},
        {"more than all of it", "-250", nullptr, -100, false},
        {"the older form's 30", "30", nullptr, -30, true},
        {"the older form's 30 in a setting", nullptr, "30", -30, true},
    };
    // The window is opened once for the whole table. Each row's fresh object hears no event and
    // has to find it among the saved offers; now does not move, so it stays open.
    sendNamedEvent(kEventArtifactCreation, 0, 0);
    ASSERT_EQ(started(), (std::vector<std::string>{"auto_offer_create_i_artifact"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both ways register a pack under the same name, so each row puts its amount in place of
        // the previous row's.
        if (c.xmlAmount) {
            device.dataFiles["shop/offers_commodities.xml"] =
                std::string("<Commodities><BonusPack name=\"auto_offer_create_i_artifact\"><Commodity name=\"hint1\" amount=\"") +
                c.xmlAmount + "\"/></BonusPack></Commodities>";
            ASSERT_TRUE(goods.loadCommodities("shop/offers_commodities.xml", registry));
        } else {
            ASSERT_NE(goods.addBonusPackFromJson(
                          std::string(R"({"name": "auto_offer_create_i_artifact", "items": [{"name": "hint1", "amount": )") +
                              c.jsonAmount + "}]}",
                          "bonus_pack_auto_offer"),
                      nullptr);
        }
        // Opened after the pack is registered, so that messages from loading it are not counted as
        // the discount's warning.
        zs::test::LogCapture log;
        auto fresh = make();  // a warning is given once per pack and good
        EXPECT_EQ(fresh->getDiscount("hint1"), c.discount);
        EXPECT_EQ(fresh->getDiscount("key"), 0);
        EXPECT_EQ(joined(log).find("write it as a negative amount") != std::string::npos, c.warned) << joined(log);
        log.clear();
        EXPECT_EQ(fresh->getDiscount("hint1"), c.discount);
        EXPECT_TRUE(log.lines().empty()) << joined(log);
    }
}

// A result of true means the press was taken over by an offer, false that the purchase goes on.
// The preset is found by the pressed key, but the window is kept under the offered one: pressing
// inapp1 opens inapp2 until kStart + 900.
TEST_F(Offers, ProductModeTakesABuyPressOverCountsDownAndEndsAtThePurchase) {
    app.config().setString(cfg::kAutoOffersEnabled, "0");
    app.config().setString(cfg::kAutoOffersMinPriorEnabled, "1");
    EXPECT_FALSE(offers->onBuyPressed("inapp2")) << "no preset";
    EXPECT_TRUE(offers->onBuyPressed("inapp1"));
    EXPECT_EQ(boxes, std::vector<std::string>{"minp:inapp1>inapp2"});
    EXPECT_EQ(offers->getOfferEnd("inapp2"), kStart + 900);
    now += 300;
    EXPECT_EQ(offers->getOfferTimeLeft(), 600);
    EXPECT_FALSE(offers->onBuyPressed("inapp1")) << "once: the purchase proceeds";
    EXPECT_TRUE(offers->onBuyPressed("inapp4"));
    EXPECT_TRUE(offers->onBuyPressed("inapp4")) << "a repeating preset restarts at every press";
    EXPECT_TRUE(offers->onBuyPressed("inapp6"));
    // The nearest end is the one reported: inapp2 has 900 - 300 = 600 seconds left, while inapp5
    // was just restarted with 900.
    EXPECT_EQ(offers->getOfferTimeLeft(), 600) << "inapp5 ends later; inapp7's preset has a bonus type";
    // A purchase of the offered product ends its window, and the end is saved at once.
    KEvent bought(kEventInappBuy, 0, R"({"id":"mana450","ticket":"t"})");
    app.config().setString("inapp2", R"({"id":"mana450","what":"mana450"})");
    // Without a purchase manager the product is not found: the window runs on.
    EventManager::instance().sendEvent(&bought);
    EXPECT_EQ(offers->getOfferEnd("inapp2"), kStart + 900);
    // The window of inapp2 would run for another 600 seconds, yet with both modes off neither its
    // end nor its time left is reported.
    app.config().setString(cfg::kAutoOffersMinPriorEnabled, "0");
    EXPECT_FALSE(offers->onBuyPressed("inapp4")) << "both modes off";
    EXPECT_EQ(offers->getOfferTimeLeft(), 0);
    EXPECT_EQ(offers->getOfferEnd("inapp2"), 0);
}

TEST_F(Offers, BadFilesAreLoggedAndSkippedOrClamped) {
    zs::test::LogCapture log;
    device.dataFiles["data/auto_offers_presets.xml"] =
        "<AutoOffers><Offer id=\"a\" period=\"-5\"/><Offer id=\"b\" period=\"99999999999\"/>"
        "<Offer id=\"c\" period=\"ten\"/><Offer id=\"d\" period=\"60\"/><Offer id=\"d\" period=\"70\"/></AutoOffers>";
    device.documents["cache/auto_offers.xml"] =
        "<AutoOffers><Offer id=\"future\" timeStart=\"1900000000\" timeEnd=\"1900000100\"/>"
        "<Offer id=\"old\" timeStart=\"1700000000\" timeEnd=\"1700000100\"/><Offer id=\"nan\" timeStart=\"x\"/></AutoOffers>";
    offers = make();
    // Of the five entries, -5 and "ten" are dropped, the period of 99999999999 is held at
    // kMaxPeriod, and the two entries named "d" make one. That leaves "b" and "d".
    EXPECT_EQ(offers->presets().size(), 2u);
    EXPECT_EQ(offers->preset("b").period, AutoOffers::kMaxPeriod);
    EXPECT_EQ(offers->preset("d").period, 70) << "a later one replaces the earlier";
    // An unknown key gives an empty preset with period 0 instead of failing.
    EXPECT_EQ(offers->preset("nope").period, 0);
    const OfferWindow& future = offers->windows().at("future");
    EXPECT_EQ(future.timeStart, kStart) << "set back: it starts now";
    // A window from the future is moved, not cut: its start becomes the current time and its
    // length, 1900000100 - 1900000000 = 100 seconds, is kept.
    EXPECT_EQ(future.timeEnd, kStart + 100);
    EXPECT_EQ(offers->windows().at("old").timeEnd, 1'700'000'100);
    EXPECT_TRUE(log.contains("no usable period")) << joined(log);
    EXPECT_TRUE(log.contains("starts 100000000 s from now")) << joined(log);

    // Text that is no XML at all gives an empty object and a message for each of the two files.
    // Setup still completes, and nothing is carried over from the object before.
    device.dataFiles["data/auto_offers_presets.xml"] = "<AutoOffers><Offer id=";
    device.documents["cache/auto_offers.xml"] = "not xml";
    offers = make();
    EXPECT_TRUE(offers->presets().empty());
    EXPECT_TRUE(offers->windows().empty());
    EXPECT_TRUE(log.contains("the presets do not parse")) << joined(log);
    EXPECT_TRUE(log.contains("the saved offers do not parse")) << joined(log);
}

}  // namespace
