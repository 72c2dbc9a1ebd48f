/*
 * Checks AutoAction, which answers a purchase by starting a timed bonus pack on another product,
 * together with a CommodityManager, an InAppManager, a memory device and a clock the tests set by
 * hand. A test prices the catalogue through makeManager, builds the object with makeActions and
 * then buys, starts or updates. The two objects reach each other through callbacks, so either can
 * be replaced while the other stays. Settings, packs and saved documents outlive an AutoAction
 * within a test, which lets restarts be played through and obliges the table loops to reset what a
 * row has changed.
 */
#include "shop/model/AutoAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "shop/model/InAppManager.h"

namespace {

using zs::test::EventRecorder;
using zs::test::HeadlessApplication;
using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

constexpr std::int64_t kStart = 1'700'000'000;
constexpr char kSave[] = "save/auto_action.xml";

// A store that offers in-app products and prices only those of its list.
class PricedDevice : public MemoryDevice {
public:
    bool hasInApp() override { return true; }
    // Calls done before returning, so a caller has its prices at once and no test has to wait. A
    // product outside the list gets an empty price text, which is how a row makes a catalogue
    // entry unpriced.
    void getPriceList(std::vector<PricedProduct*>& products, std::recursive_mutex*, std::function<void()> done) override {
        for (PricedProduct* p : products) p->priceText = priced.count(p->productId) ? "$0.99" : "";
        if (done) done();
    }
    std::set<std::string> priced;
};

class AutoActions : public ::testing::Test {
protected:
    // The packs hold the amounts the bonus percentages are taken of, and a name need not tell its
    // amount: mana450 holds 500 mana. The "gift" pack serves as the bonus a catalogue entry names
    // for itself.
    AutoActions() {
        goods.loadDefaultCommodities();
        for (const char* pack : {R"({"name":"mana200","items":[{"name":"mana","amount":200}]})",
                                 R"({"name":"mana450","items":[{"name":"mana","amount":500}]})",
                                 R"({"name":"mana1000","items":[{"name":"mana","amount":1000}]})",
                                 R"({"name":"gift","items":[{"name":"mana","amount":50}]})"})
            goods.addBonusPackFromJson(pack);
        config().setString(cfg::kAutoActionEnable, "1");
    }
    Config& config() { return app.config(); }
    // On a test's first call there is no AutoAction yet, so the autoAction callback would give
    // null during setup(). The callbacks look the pointers up at each call, so an object replaced
    // later is found without building the manager again.
    void makeManager(std::set<std::string> priced) {
        device.priced = std::move(priced);
        InAppManagerSetup setup;
        setup.settings = [this] { return &config(); };
        setup.device = [this] { return &device; };
        setup.commodities = &goods;
        setup.autoAction = [this] { return actions.get(); };
        setup.clock = [this] { return now; };
        inApps = std::make_unique<InAppManager>(std::move(setup));
        inApps->setup();
    }
    AutoAction& makeActions() {
        // The old object is destroyed before the new one is built, so two of them never share the
        // save path.
        actions.reset();
        AutoActionSetup setup;
        setup.settings = [this] { return &config(); };
        setup.device = [this] { return &device; };
        setup.commodities = &goods;
        setup.purchases = [this] { return inApps.get(); };
        setup.clock = [this] { return now; };
        setup.savePath = kSave;
        actions = std::make_unique<AutoAction>(std::move(setup));
        return *actions;
    }
    // Gives 0 both for a missing pack and for a pack without mana, so a result of 0 stands for "no
    // bonus on this product".
    std::uint32_t autoMana(const std::string& product) {
        BonusPack* pack = goods.getBonusPack(product + "_auto");
        return pack ? pack->getItemAmount("mana") : 0;
    }

    // Members are destroyed from the last to the first: actions goes before the manager, the
    // goods, the clock value and the device that its callbacks refer to. Keep it declared last.
    HeadlessApplication app;
    PricedDevice device;
    ScopedDevice scoped{&device};
    CommodityManager goods;
    std::int64_t now = kStart;
    std::unique_ptr<InAppManager> inApps;
    std::unique_ptr<AutoAction> actions;
};

// The bonus is a share of the offered product's own pack, not of the bought one's: buying mana200
// at 20 percent gives 500 * 20 / 100 = 100 mana on mana450. At 0 percent no action is recorded and
// no event is sent.
TEST_F(AutoActions, ThePurchaseStartsABonusOfAPercentOfTheNextProductsPack) {
    const struct {
        const char* percent;
        std::uint32_t mana;
    } rows[] = {{"20", 100}, {"15", 75}, {"33", 165}, {"0", 0}};
    for (const auto& r : rows) {
        config().setString(cfg::kAutoActionBonusPercent, r.percent);
        makeManager({"mana200", "mana450"});
        makeActions();
        EventRecorder events{{"e_update_inapp_widget"}};
        actions->onInAppBought("mana200");
        EXPECT_EQ(autoMana("mana450"), r.mana) << r.percent;
        EXPECT_EQ(actions->actions().size(), r.mana ? 1u : 0u) << r.percent;
        EXPECT_EQ(events.count(), r.mana ? 1 : 0) << r.percent;
        if (r.mana) {
            EXPECT_EQ(actions->actions()[0].infoID, "inapp2");
            EXPECT_EQ(actions->actions()[0].Bonus,
                      R"({"name":"mana450_auto","items":[{"name":"mana","amount":)" + std::to_string(r.mana) + "}]}");
            ASSERT_NE(actions->findAction("mana450"), nullptr);
            // Asks the manager, not the AutoAction, and so checks that the running bonus gets
            // through the autoAction callback with its pack and its end, two hours after the
            // purchase.
            const InAppOfferBonus bonus = inApps->getOfferBonus(*inApps->findCatalogueProduct("mana450"));
            EXPECT_EQ(bonus.pack, goods.getBonusPack("mana450_auto"));
            EXPECT_EQ(bonus.endTime, kStart + 7200);
        }
        // The documents are cleared after the object is gone, so nothing it has written can bring
        // this row's action back in the next one.
        actions.reset();
        goods.removeBonusPack("mana450_auto");
        device.documents.clear();
    }
}

// The walk goes on from the bought entry to later ones. An entry with a bonus of its own ends it
// with no choice, though mana1000 behind it is priced; the entry with the id starterKit_mana is
// passed over instead, and mana1000 is chosen.
TEST_F(AutoActions, TheDefaultChoiceWalksThePricedCatalogue) {
    const struct {
        const char* bought;
        std::set<std::string> priced;
        const char* inapp2;  // the setting "inapp2", "" for the built-in one
        const char* chosen;
    } rows[] = {
        {"mana200", {"mana200", "mana450"}, "", "mana450"},
        {"mana200", {"mana200", "mana1000"}, "", "mana1000"},  // unpriced entries are skipped
        {"mana30000", {"mana30000", "mana_unlimited", "mana_unlimited_sale"}, "", ""},  // "unlimited": 0
        {"inappStarterKit", {"mana200", "mana450", "inappStarterKit"}, "", "mana200"},  // from the first priced
        {"mana200", {"mana200", "mana450", "mana1000"}, R"({"id":"mana450","what":"mana450","bonus":"gift"})", ""},
        {"mana200", {"mana200", "starterKit_mana", "mana1000"}, R"({"id":"starterKit_mana","what":"mana450"})",
         "mana1000"},
        {"", {"mana200", "mana450"}, "", ""},
        {"unknown", {"mana200", "mana450"}, "", ""},  // no entry: the walk starts at the end
    };
    for (const auto& r : rows) {
        // Written in both cases because the settings last for the whole test: an override left
        // from one row would change the next.
        if (*r.inapp2)
            config().setString("inapp2", r.inapp2);
        else
            config().setString("inapp2", R"({"id": "mana450", "what": "mana450"})");
        makeManager(r.priced);
        makeActions();
        EXPECT_EQ(actions->chooseDefaultActionProduct(r.bought), r.chosen) << r.bought << " " << r.inapp2;
    }
    // A running action stops the walk.
    makeManager({"mana200", "mana450", "mana1000"});
    makeActions();
    // With mana450 running, buying mana200 chooses nothing, although mana1000 is priced and would
    // otherwise be the next candidate. The class numbers below tell the two entries apart: 1 for
    // the running one, 2 for the free one.
    actions->startAction("mana450");
    EXPECT_EQ(actions->chooseDefaultActionProduct("mana200"), "");
    EXPECT_EQ(actions->classifyProduct(*inApps->findCatalogueProduct("mana450")), 1);
    EXPECT_EQ(actions->classifyProduct(*inApps->findCatalogueProduct("mana1000")), 2);
}

// An object that parses decides alone, so a name it lacks starts nothing. Text that does not parse
// counts as no configuration, and the walk through the catalogue chooses again.
TEST_F(AutoActions, TheConfiguredChoiceNamesTheProductWithoutATest) {
    config().setString("auto_action_info", R"({"mana200":"mana1000"})");
    makeManager({"mana200", "mana450", "mana1000"});
    makeActions();
    EXPECT_EQ(actions->chooseActionProduct("mana200"), "mana1000");
    EXPECT_EQ(actions->chooseActionProduct("mana450"), "") << "a name absent from the object starts nothing";
    config().setString("auto_action_info", "not json");
    makeActions();
    EXPECT_EQ(actions->chooseActionProduct("mana200"), "mana450") << "the default choice applies";
    config().setString(cfg::kAutoActionEnable, "true");
    makeActions();
    actions->onInAppBought("mana200");
    EXPECT_TRUE(actions->actions().empty()) << "\"true\" is no number: off";
}

// The end second still belongs to the action: at kStart + 7200 it runs with 0 seconds left, and
// one second later it is gone. A time left of 0 is therefore no proof that nothing runs.
TEST_F(AutoActions, AnActionRunsToItsEndSecondAndGoesWhenTheClockIsSetBack) {
    const struct {
        std::int64_t clock;
        bool running;
    } rows[] = {{kStart, true}, {kStart + 7200, true}, {kStart + 7201, false}, {kStart - 1, false}};
    for (const auto& r : rows) {
        now = kStart;
        actions.reset();
        device.documents.clear();
        makeManager({"mana200", "mana450"});
        makeActions();
        actions->startAction("mana450");
        // Created after startAction, so that only events sent by update() are counted.
        EventRecorder events{{"e_update_inapp_widget"}};
        now = r.clock;
        actions->update();
        EXPECT_EQ(actions->actions().size(), r.running ? 1u : 0u) << r.clock;
        EXPECT_EQ(autoMana("mana450") != 0, r.running) << r.clock;
        EXPECT_EQ(events.count(), r.running ? 0 : 1) << r.clock;
        EXPECT_EQ(actions->getInAppBonusTimeLeft(), r.running ? kStart + 7200 - r.clock : 0) << r.clock;
    }
}

TEST_F(AutoActions, ASharedPackGoesOnlyWithTheLastRecordOfItsProduct) {
    // The default walk would stop at the running mana450 and start nothing, so the configured
    // choice is needed to get a second record for the same product.
    config().setString("auto_action_info", R"({"mana200":"mana450"})");
    makeManager({"mana200", "mana450"});
    makeActions();
    actions->onInAppBought("mana200");
    now = kStart + 100;
    actions->onInAppBought("mana200");
    ASSERT_EQ(actions->actions().size(), 2u);
    // The first record ended at kStart + 7200, the second runs until kStart + 7300. Both use
    // mana450_auto, so removing it with the first would take the bonus from the second.
    now = kStart + 7201;
    actions->update();
    EXPECT_EQ(actions->actions().size(), 1u);
    EXPECT_EQ(autoMana("mana450"), 100u) << "the later record still runs";
    now = kStart + 7301;
    actions->update();
    EXPECT_EQ(autoMana("mana450"), 0u);
}

TEST_F(AutoActions, RunningActionsAreSavedTabIndentedAndReadBack) {
    makeManager({"mana200", "mana450"});
    makeActions();
    actions->onInAppBought("mana200");
    actions.reset();
    const std::string saved = device.documents[kSave];
    EXPECT_EQ(saved, "<Actions>\n\t<Action id=\"mana450\" infoID=\"inapp2\">\n\t\t<StartTime>1700000000</StartTime>\n"
                     "\t\t<Bonus>{&quot;name&quot;:&quot;mana450_auto&quot;,&quot;items&quot;:[{&quot;name&quot;:"
                     "&quot;mana&quot;,&quot;amount&quot;:100}]}</Bonus>\n\t</Action>\n</Actions>\n");
    // Without the pack in the goods, the 100 mana found below can only come from the saved Bonus
    // text.
    goods.removeBonusPack("mana450_auto");
    now = kStart + 60;
    makeActions();
    ASSERT_EQ(actions->actions().size(), 1u);
    EXPECT_EQ(actions->actions()[0].StartTime, kStart);
    EXPECT_EQ(autoMana("mana450"), 100u) << "the pack is registered again";

    config().setString(cfg::kAutoActionEnable, "0");  // off: nothing read, the file kept
    makeActions();
    EXPECT_TRUE(actions->actions().empty());
    actions.reset();
    EXPECT_EQ(device.documents[kSave], saved);
}

TEST_F(AutoActions, ABrokenSaveGivesNoActionsWithAMessage) {
    makeManager({"mana200", "mana450"});
    const struct {
        const char* text;
        const char* message;  // "" none
    } rows[] = {
        {"<Actions><Action id=\"mana450\" infoID=\"inapp2\"><StartTi", "auto_action.xml is not XML"},
        {"<Actions><Action id=\"mana450\"><StartTime>soon</StartTime><Bonus>{}</Bonus></Action></Actions>", ""},
        {"", ""},
    };
    for (const auto& r : rows) {
        device.documents[kSave] = r.text;
        LogCapture log;
        makeActions();
        EXPECT_TRUE(actions->actions().empty()) << r.text;
        // A row without a message checks only that no action comes out of the text; its log is not
        // looked at.
        if (*r.message) {
            EXPECT_TRUE(log.contains(r.message)) << r.text;
        }
    }
}

}  // namespace
