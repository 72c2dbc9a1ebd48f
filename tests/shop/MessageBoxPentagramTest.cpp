// The pentagram power box over the shipped layout, its glow listener and the advertising service
// (scripted): the texts of the default and broken configurations, light for mana or the bank, the
// unlimited light, the advertisement buttons following the presence answers, and the box closing
// itself once the meter is full.
#include "shop/screens/MessageBoxPentagram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "ScriptedAdService.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "game/Pentagram.h"
#include "shop/model/AdGlowListener.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/ShopScreenBoxes.h"
#include "ui/KButton.h"
#include "ui/Label.h"
#include "ui/MessageBoxTestSupport.h"

namespace {

using zs::test::EventRecorder;

// The light goods name configuration keys as their prices, so a test changes a price through the
// configuration and not here; the constructor sets the key of light3 to 900.
constexpr char kGoodsXml[] =
    "<Commodities>"
    "<Commodity name=\"mana\" icon=\"shop/mana.png\"/>"
    "<Commodity name=\"light1\" icon=\"shop/light1.png\" price=\"price_shop_light1\" amount=\"100\"/>"
    "<Commodity name=\"light3\" icon=\"shop/light3.png\" price=\"price_shop_light3\" amount=\"100\"/>"
    "</Commodities>";

// Reads a layout from the source tree. A file that can't be opened gives an empty string and no
// error here, so the trouble only shows later, in the test that looks for the layout's widgets.
std::string shippedLayout(const std::string& aspect, const std::string& name) {
    std::ifstream in(zs::test::sourceDir() + "/data/aspect/" + aspect + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reward boxes of the program go to the fixture's queue.
struct TestRewardBoxes : RewardBoxQueue {
    TestRewardBoxes(DialogManager& queue, DialogLayoutDelegate& layout) : m_queue(queue), m_layout(layout) {}
    // The box is filled before it is queued. Both captions pass through, the first text is left
    // empty, and the caller's delegate and id go to the queue unchanged.
    void queueBox(KMessageBox& box, DialogDelegate* delegate, int id, const std::string& c1,
                  const std::string& c2) override {
        box.fill("", c1, c2);
        m_queue.enqueue(&box, &m_layout, delegate, id);
        ++queued;
    }
    int queued = 0;

private:
    // Held by reference: the queue and the layout delegate must outlive this object. The fixture's
    // own members do, as this object is local to a test body.
    DialogManager& m_queue;
    DialogLayoutDelegate& m_layout;
};

// Starts each test with 80 points of light out of 100, 10 points per element (8 of 10 elements),
// 1000 mana and the unlimited light priced at 900. The expected numbers in the tests follow from
// these settings.
class PentagramBox : public zs::test::MessageBoxFixture {
protected:
    PentagramBox() {
        // The classes go into the factory before the document is loaded, because loadCommodities
        // gets that factory to work with.
        registerCommodityClasses(kinds);
        device.dataFiles["shop/test_commodities.xml"] = kGoodsXml;
        goods.loadCommodities("shop/test_commodities.xml", kinds);
        app.commodities = &goods;
        addLayout(MessageBoxPentagram::kLayout, shippedLayout("1024x768", MessageBoxPentagram::kLayout));
        device.gameType = Pentagram::kLightGameType;
        set(cfg::kInitgameParamsLightType, "1");
        set(cfg::kLightpowerMaxPower, "100");
        set(cfg::kLightpowerIncByRegularNew, "10");
        set(cfg::kInitgameParamsLightPower, "80");
        set(cfg::kPriceShopLight3, "900");
        set(cfg::kInitgameParamsMana, "1000");
        // The listener is a single shared instance. Dropping it here and again in the destructor
        // keeps one test's listener out of the next.
        AdGlowListener::destroyInstance();
    }
    ~PentagramBox() override {
        // The queue was handed raw pointers to the box, so it is emptied in the destructor body,
        // before the box member is destroyed.
        queue.closeAll(true);
        AdGlowListener::destroyInstance();
    }
    void set(const char* key, const std::string& value) { app.config().setString(key, value); }
    // Reads through the commodity, which follows the configuration: after a test sets the mana key
    // to 150, this gives 150.
    std::int64_t mana() { return goods.getCommodity("mana")->getCount(); }

    // Builds a new box each time and destroys the one before it. A test that opens twice must
    // first let the queue finish with the old box, by closeAll or by running frames.
    MessageBoxPentagram* open() {
        box = std::make_unique<MessageBoxPentagram>();
        box->setHost(&host);  // as the box pool hands its boxes the host
        box->fill("", "", "");
        // The box is its own dialog delegate as well, so its closing is reported back to itself.
        queue.enqueue(box.get(), &delegates, box.get(), 0);
        frames(3);
        return box.get();
    }
    // Gives null both for a missing name and for a widget that is not a KButton.
    KButton* button(const std::string& name) { return dynamic_cast<KButton*>(box->findChild(name, true)); }
    // Presses the named button as its delegate hears it.
    void press(const std::string& name) {
        KButton* b = button(name);
        // A failed assertion leaves press alone; the calling test goes on with nothing pressed.
        ASSERT_NE(b, nullptr) << name;
        // Calls the box directly and not through the button, so a press arrives even when the
        // button is disabled and the box itself has to refuse it.
        box->buttonClicked(b);
    }
    // True from the start of the dismissal until after the box has left its parent, so the answer
    // does not depend on how far the closing has got.
    bool closing() { return box->isDismissing() || !box->getParent(); }

    zs::test::FakeClock clock{1'800'000'000'000};
    Factory kinds;
    CommodityManager goods;
    // Declared last and so destroyed first, while the goods and the clock still exist.
    std::unique_ptr<MessageBoxPentagram> box;
};

using Texts = std::vector<std::string>;

// Turns each statistics event into one line, its texts joined by commas: {"button_2",
// "go_to_ShopMoney"} becomes "button_2,go_to_ShopMoney". Create it before open(), or the "open"
// line is missed.
EventRecorder statistics() {
    return EventRecorder({kEventMessageboxPentagramOpen}, [](Event& e) {
        std::string joined;
        for (const std::string& t : *eventParamAs<const Texts>(e.param2)) joined += (joined.empty() ? "" : ",") + t;
        return joined;
    });
}

TEST_F(PentagramBox, TheDefaultConfigurationReadsItsHyphenatedKeys) {
    struct Case {
        const char* config;
        // In the order glowCount, glowBuyCount, glowBuyPrice.
        PentagramBoxConfig expected;
        bool logged;
    } cases[] = {
        {R"({"button_1_glow": 1, "button_2-glow": 4, "button_2-mana": 200, "button_4_offer": "Supersonic"})", {1, 4, 200}, false},
        {R"({"button_1_glow": 2.9, "button_2-glow": 6, "button_2_mana": 10})", {2, 6, 200}, false},  // no hyphen: not read
        {R"({"button_1_glow": "3", "button_2-glow": true})", {0, 0, 200}, true},
        {R"({"button_1_glow": -5, "button_2-glow": 5000, "button_2-mana": -1})", {1, 100, 200}, true},
        {"not json", {1, 4, 200}, true},
        {"", {1, 4, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // A capture for each case, so a message logged by an earlier case can't satisfy a later
        // one.
        zs::test::LogCapture log;
        const PentagramBoxConfig read = readPentagramBoxConfig(c.config);
        EXPECT_EQ(read.glowCount, c.expected.glowCount);
        EXPECT_EQ(read.glowBuyCount, c.expected.glowBuyCount);
        EXPECT_EQ(read.glowBuyPrice, c.expected.glowBuyPrice);
        EXPECT_EQ(log.contains("message_box_pentagram_config2"), c.logged) ;
    }
}

TEST_F(PentagramBox, TheBoxShowsTheMeterAndTheOffersOfTheSettings) {
    auto stats = statistics();
    open();
    // 80 points / 10 per element = 8, and 100 / 10 = 10. The +1, +4 and 200 below are the defaults
    // of the box's configuration, which the fixture leaves unset; 900 is the price of light3.
    EXPECT_EQ(labelText(box.get(), "title"), "8/10");
    EXPECT_EQ(labelText(box.get(), "button_1_desc"), "+1");
    EXPECT_EQ(labelText(box.get(), "button_bottom_desc"), "+1");
    EXPECT_EQ(labelText(box.get(), "button_2_desc"), "+4");
    EXPECT_EQ(labelText(box.get(), "button_2_text"), "200");
    EXPECT_EQ(labelText(box.get(), "button_3_text"), "900");
    EXPECT_EQ(labelText(box.get(), "time"), "") << "no game flow: no point due";
    EXPECT_EQ(stats.lines, Texts{"open"});

    // A power per element of 0 counts as 1: no division by zero, the meter in points.
    set(cfg::kLightpowerIncByRegularNew, "0");
    // One frame is enough: the open box reads the settings again and rewrites its title.
    frames(1);
    EXPECT_EQ(labelText(box.get(), "title"), "80/100");
}

// The status bar's light button opens the box whatever the meter holds: its heading and line
// say what is true, and follow the meter while the box is open.
TEST_F(PentagramBox, TheHeadingSaysWhetherTheMeterIsEmptyHoldsSomeLightOrIsFull) {
    struct Case {
        const char* power;
        const char* title;
        const char* heading;
        const char* info;
    } cases[] = {
        {"0", "0/10", "PENTAGRAM_BOX_TITLE", "PENTAGRAM_NO_LIGHT"},
        {"9", "0/10", "PENTAGRAM_BOX_TITLE", "PENTAGRAM_NO_LIGHT"},  // less than one element's worth
        {"10", "1/10", "PENTAGRAM_BOX_TITLE_SOME", "PENTAGRAM_SOME_LIGHT"},
        {"95", "9/10", "PENTAGRAM_BOX_TITLE_SOME", "PENTAGRAM_SOME_LIGHT"},
        {"100", "10/10", "PENTAGRAM_BOX_TITLE_FULL", "PENTAGRAM_FULL_LIGHT"},
    };
    // The division drops the remainder: 95 points show as 9 of 10, and 9 points as 0, which then
    // also counts as no light in the heading and the line below it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        set(cfg::kInitgameParamsLightPower, c.power);
        open();
        EXPECT_EQ(labelText(box.get(), "title"), c.title);
        EXPECT_EQ(labelText(box.get(), "heading"), c.heading);
        EXPECT_EQ(labelText(box.get(), "info"), c.info);
        auto* heading = dynamic_cast<Label*>(box->findChild("heading", true));
        ASSERT_NE(heading, nullptr);
        EXPECT_TRUE(heading->isTranslated()) << "a text key, shown in the player's language";
        // The old box has to be out of the queue before the next open() destroys it.
        queue.closeAll(true);
        frames(2);
    }

    // Light spent while the box is open: the heading follows on the next frame.
    set(cfg::kInitgameParamsLightPower, "90");
    open();
    set(cfg::kInitgameParamsLightPower, "0");
    frames(1);
    EXPECT_EQ(labelText(box.get(), "heading"), "PENTAGRAM_BOX_TITLE");
    EXPECT_EQ(labelText(box.get(), "info"), "PENTAGRAM_NO_LIGHT");
}

TEST_F(PentagramBox, LightForManaRaisesTheMeterOrSendsThePlayerToTheBank) {
    auto stats = statistics();
    open();
    press("button_2");
    EXPECT_EQ(mana(), 800);
    // 80 + 40 would be 120, so this purchase also shows the cap. The mana falls by the price of
    // 200, from 1000 to 800.
    EXPECT_EQ(Pentagram::getPower(), 100u) << "80 + 4 x 10, capped at the maximum";
    EXPECT_TRUE(closing());
    EXPECT_EQ(stats.lines, (Texts{"open", "button_2"}));
    // Lets the closing box leave the queue before the second open() replaces it.
    frames(30);

    set(cfg::kInitgameParamsLightPower, "20");
    set(cfg::kInitgameParamsMana, "150");
    open();
    press("button_2");
    // 150 is less than the price of 200, so the press becomes a trip to the bank: mana and meter
    // stay as they were, yet the box still closes.
    EXPECT_EQ(mana(), 150) << "nothing spent";
    EXPECT_EQ(Pentagram::getPower(), 20u);
    EXPECT_TRUE(closing());
    ASSERT_FALSE(app.layouts.empty());
    EXPECT_EQ(app.layouts.back(), "ShopMoney") << "no switch animation";
    EXPECT_EQ(stats.lines.back(), "button_2,go_to_ShopMoney");
}

TEST_F(PentagramBox, UnlimitedManaBuysBothOffersWithoutSpending) {
    set(cfg::kInitgameParamsMana, "0");
    set(cfg::kManaUnlimitedPurchased, "1");
    set(cfg::kInitgameParamsLightPower, "30");
    open();
    press("button_2");
    // 30 + 4 x 10 = 70, with no mana held against a price of 200.
    EXPECT_EQ(Pentagram::getPower(), 70u);
    EXPECT_EQ(mana(), 0);
    frames(30);
    set(cfg::kInitgameParamsLightPower, "0");
    open();
    press("button_3");
    EXPECT_EQ(mana(), 0);
    EXPECT_EQ(Pentagram::getPower(), 100u);
    // The type was 1 in the fixture. The purchase changes it and also fills the meter from 0 to
    // 100.
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsLightType), 3u) << "the unlimited light is granted";
    // Had the box found the mana short, the bank's layout would be recorded here.
    EXPECT_TRUE(app.layouts.empty());
}

TEST_F(PentagramBox, UnlimitedLightGoesToTheRewardBox) {
    TestRewardBoxes rewards(queue, delegates);
    ShopScreenBoxes screens;
    BonusChecker checker;
    checker.setRewardBoxes(&rewards);
    checker.setBoxMaker(&screens);
    // The host only borrows the checker, which is local to this test, as are the reward boxes and
    // the box maker it uses.
    host.bonusChecker = &checker;
    set(cfg::kInitgameParamsLightPower, "10");
    open();
    press("button_3");
    // 1000 - 900.
    EXPECT_EQ(mana(), 100);
    EXPECT_EQ(rewards.queued, 1) << "the reward box shows the light";
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsLightType), 3u);
    frames(30);
    // The host outlives the local checker, so the pointer is cleared before the checker goes out
    // of scope.
    host.bonusChecker = nullptr;
}

TEST_F(PentagramBox, AdvertisementButtonsFollowThePresenceAnswers) {
    open();
    // No service answers: the ad buttons stay disabled and send nothing; close is offered.
    EXPECT_EQ(button("button_1")->getState(), "disabled");
    EXPECT_EQ(button("button_bottom")->getState(), "disabled");
    EXPECT_TRUE(visible(box.get(), "close"));
    // Nor are they shown: the other three tiles close up in the middle of the box.
    EXPECT_FALSE(visible(box.get(), "tile_1"));
    EXPECT_FALSE(visible(box.get(), "button_bottom"));
    // Looks the tile up at each call, since the tiles move when the set of visible ones changes.
    auto tileX = [&](int n) { return box->findChild("tile_" + std::to_string(n), true)->getPosition().x; };
    const float boxMiddle = box->findChild("frame", true)->getRect().width / 2;
    EXPECT_FLOAT_EQ((tileX(2) + tileX(4) + 130) / 2, boxMiddle);
    EventRecorder clicks({kEventAdGlowClicked}, [](Event& e) { return *eventParamAs<const std::string>(e.param2); });
    // The press reaches the box in spite of the disabled state; no click event may follow and the
    // box must stay open.
    press("button_1");
    EXPECT_TRUE(clicks.lines.empty());
    EXPECT_FALSE(closing());

    // A service that can show one: asked about once a second, the buttons come alive and close hides.
    zs::test::ScriptedAdService ads;
    // Enough frames for at least one presence question. The check below is a lower bound, so it
    // does not hang on the exact number.
    frames(70);
    EXPECT_GE(ads.presenceRequests, 1);
    EXPECT_EQ(button("button_1")->getState(), "");
    EXPECT_FALSE(visible(box.get(), "close"));
    EXPECT_TRUE(visible(box.get(), "tile_1"));
    EXPECT_TRUE(visible(box.get(), "button_bottom"));
    EXPECT_FLOAT_EQ((tileX(1) + tileX(4) + 130) / 2, boxMiddle) << "four tiles again, in their layout places";
    set(cfg::kInitgameParamsLightPower, "20");
    press("button_bottom");
    // The 1 is the default glow count of the advertisement buttons. The light is back before press
    // returns, as no frame runs before the meter is read: 20 + 1 x 10 = 30.
    EXPECT_EQ(clicks.lines, Texts{"glow:1"});
    EXPECT_EQ(Pentagram::getPower(), 30u) << "the watched ad returned one element's worth";
    frames(70);
    EXPECT_TRUE(visible(box.get(), "close")) << "close shows after an ad was asked for";
    EXPECT_FALSE(closing());
    // The glow fills the meter: the box closes on the next frame.
    set(cfg::kInitgameParamsLightPower, "100");
    frames(1);
    EXPECT_TRUE(closing());
}

TEST_F(PentagramBox, TheListenerCreditsReturnedLightClampedAlsoWithTheBoxClosed) {
    // No box is opened in this test: the listener alone credits the light.
    AdGlowListener& listener = AdGlowListener::instance();
    EventRecorder asked({kEventAdPresenceRequest});
    struct Case {
        const char* text;
        // Each case starts from 20 points: "glow:2" adds 2 x 10. A missing, unreadable or negative
        // number adds nothing and takes nothing away, and one too large for 32 bits fills the
        // meter to its maximum of 100.
        unsigned power;
    } cases[] = {
        {"glow:2", 40}, {"glow:", 20}, {"glo", 20}, {"glow:x", 20}, {"glow:-3", 20}, {"glow:99999999999", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        set(cfg::kInitgameParamsLightPower, "20");
        // The event carries a pointer to this string, so the string has to live until onEvent
        // returns.
        const std::string text = c.text;
        Event event(kEventAdGlowReturn, 0, toEventParam(&text));
        EXPECT_TRUE(listener.onEvent(&event));
        EXPECT_EQ(Pentagram::getPower(), c.power);
    }
    // The question follows the return and not the credit: the texts that add no light ask as well.
    EXPECT_EQ(asked.lines.size(), std::size(cases)) << "one new presence question per return";
    Event other(kEventAdHintReturn, 0, 0);
    EXPECT_FALSE(listener.onEvent(&other));
    EXPECT_EQ(AdGlowListener::glowOf("glow:7"), 7);
}

}  // namespace
