/*
 * Drives shop rows through whole purchases and sales: a row is loaded from XML, a button is
 * pressed through its delegate, the recorded message box is answered, and mana, counts, events and
 * labels are compared. A press by itself mostly opens a box; the trade happens when the box's
 * delegate hears the answer, and it goes by the state and mana of that moment. Labels and buttons
 * follow a changed state or mana on the next frame(), so tests call it before looking at them.
 * Recorded boxes stay in app.boxes after their answer, so box counts add up until a test clears
 * them.
 */
#include "shop/screens/ShopItem.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "LogCapture.h"
#include "ShopTestSupport.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/MessageBoard.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// Adds shorthands for looking into a row and acting on it. Most tests use the good "probe", whose
// price is 100 unless a test sets another and whose state can be set directly.
class ShopItems : public ShopFixture {
protected:
    ShopItem* item(const std::string& name = "probe") { return find<ShopItem>(name); }
    // Joins the visible ones of the four buttons in a fixed order, so comparing with "buy" also
    // proves that sell, timer and disabled are hidden or absent.
    std::string visibleButtons(const std::string& name = "probe") {
        std::string out;
        for (const char* button : {"buy", "sell", "timer", "disabled"}) {
            Widget* widget = item(name)->findChild(button, true);
            if (widget && widget->isVisible()) out += std::string(out.empty() ? "" : ",") + button;
        }
        return out;
    }
    std::string text(const std::string& item, const std::string& label) {
        auto* found = dynamic_cast<Label*>(find<Widget>(item)->findChild(label, true));
        return found ? found->getText() : "<none>";
    }
    // False for a hidden child and for a missing one alike.
    bool visible(const std::string& item, const std::string& child) {
        Widget* found = find<Widget>(item)->findChild(child, true);
        return found && found->isVisible();
    }
    // Calls the delegate directly and does not look at visibility, so a test that cares checks
    // visibleButtons() itself. The delegate must be the row. A failed ASSERT here leaves only this
    // helper; the calling test goes on.
    void press(const std::string& item, const std::string& button) {
        auto* widget = dynamic_cast<KButton*>(find<Widget>(item)->findChild(button, true));
        ASSERT_NE(widget, nullptr) << button;
        ASSERT_EQ(widget->getDelegate(), find<ShopItem>(item)) << button;
        widget->getDelegate()->buttonClicked(widget);
    }
    // The last box's delegate hears it close with the result.
    void answerLast(int result) {
        // The box stays in the list after its answer, so a second call without a new box would
        // answer the same one again.
        ASSERT_FALSE(app.boxes.empty());
        app.boxes.back().delegate->dialogDidClose(answers.box(result), app.boxes.back().dialogId);
    }
};

struct ButtonCase {
    CommodityAvailability state;
    std::uint32_t mana;
    const char* buttons;
    bool glow;
};

TEST_F(ShopItems, TheButtonFollowsTheStateAndTheMana) {
    // The price is 100, so 100 mana is just enough and 99 is one short. A good that is not offered
    // stays disabled even with 1000.
    const ButtonCase cases[] = {
        {kCommodityCanBuy, 100, "buy", false},        {kCommodityCanBuy, 99, "disabled", false},
        {kCommodityOwned, 0, "sell", true},           {kCommodityNothingToBuy, 0, "timer", true},
        {kCommodityNotOffered, 1000, "disabled", false},
    };
    show(itemXml("ShopItem", "probe"));
    for (const ButtonCase& c : cases) {
        probe->state = c.state;
        setMana(c.mana, 0);
        frame();
        EXPECT_EQ(visibleButtons(), c.buttons) << c.state << " with " << c.mana;
        EXPECT_EQ(visible("probe", "glow"), c.glow) << c.state;
        EXPECT_EQ(text("probe", "price"), "100");
    }
    // Unlimited mana buys at 99.
    probe->state = kCommodityCanBuy;
    setMana(99, 0);
    settings().setBool(cfg::kManaUnlimitedPurchased, true);
    frame();
    EXPECT_EQ(visibleButtons(), "buy");
}

// An oldPrice of 0 means that no discount applies; the test derives from it which labels must be
// visible.
struct DiscountCase {
    const char* configured;
    std::int32_t offer;
    std::uint32_t price, oldPrice;
};

TEST_F(ShopItems, ADiscountLowersThePriceAtLoadingAndNeverBelowZero) {
    // The deeper of the two cuts wins and they are not added: -30 with an offer of -50 gives 50,
    // not 20. A cut of -150 stops at 0, a positive value is ignored, and the form with "=" and ";"
    // is still read, giving 80.
    const DiscountCase cases[] = {
        {R"({"probe":-30})", 0, 70, 100},   {R"({"probe":-30})", -50, 50, 100}, {R"({"probe":-150})", 0, 0, 100},
        {R"({"probe":30})", 0, 100, 0},     {R"({"other":-30})", 0, 100, 0},    {"not json", 0, 100, 0},
        {R"({"probe"=-20;"x"=1})", 0, 80, 100},
    };
    for (const DiscountCase& c : cases) {
        settings().setString(cfg::kPriceShopDiscounts, c.configured);
        // The offers are one shared instance, so each case writes its value, 0 included; otherwise
        // the -50 of the second case could carry over into later ones.
        AutoOffers::instance().setDiscount("probe", c.offer);
        // Created before the row is loaded, because the discount is announced during loading.
        EventRecorder announced({"e_shop_discount"});
        show(itemXml("ShopItem", "probe"));
        EXPECT_EQ(item()->getPrice(), c.price) << c.configured << " " << c.offer;
        EXPECT_EQ(item()->getOldPrice(), c.oldPrice) << c.configured;
        const bool discounted = c.oldPrice != 0;
        EXPECT_EQ(visible("probe", "discount"), discounted);
        EXPECT_EQ(visible("probe", "price"), !discounted);
        EXPECT_EQ(announced.count() > 0, discounted);
        if (discounted) {
            EXPECT_EQ(text("probe", "d_price"), std::to_string(c.price));
            EXPECT_EQ(text("probe", "d_old_price"), "100");
            EXPECT_EQ(find<KButton>("buy")->getState(), "discount");
            EXPECT_FALSE(visible("probe", "buy_text"));
            EXPECT_TRUE(visible("probe", "buy_text_2"));
        }
    }
    // While selling no discount shows: the price the sale pays stands alone.
    settings().setString(cfg::kPriceShopDiscounts, R"({"probe":-30})");
    show(itemXml("ShopItem", "probe"));
    probe->state = kCommodityOwned;
    // Created after loading, so the announcement made there is not counted and only the frame with
    // the selling state is watched.
    EventRecorder announced({"e_shop_discount"});
    frame();
    EXPECT_FALSE(visible("probe", "discount"));
    EXPECT_TRUE(visible("probe", "price"));
    EXPECT_EQ(text("probe", "price"), "70");
    EXPECT_EQ(announced.count(), 0);
}

TEST_F(ShopItems, APurchaseSpendsGrantsBlinksAndReportsInOrder) {
    settings().setUInt(cfg::kPriceShopHint2, 30);
    // The second number is paid mana. Free mana goes first: 30 out of 40 free and 5 paid leaves 15
    // in all, and the statistics show 30 free and 0 paid.
    setMana(40, 5);
    const std::int64_t hints = goods.getCommodity("hint2")->getCount();
    // The price is for the whole pack: with qty 2 the player pays 30 once and gets two hints.
    show(itemXml("ShopItem", "hint2", "qty=\"2\""));
    EXPECT_EQ(text("hint2", "qty"), "+2");
    // The recorded events carry different payloads: a text, a good or neither. eventRecord gives
    // null for a type that does not match, so the formatter tries one after the other and falls
    // back to the bare name.
    EventRecorder events({kEventShopItemClick, kEventShopItemBuy, kEventShopItemBuyStatistic, kEventShopItemAnim},
                         [](Event& e) {
                             if (const auto* text = eventRecord<std::string>(&e)) return e.name + " " + *text;
                             if (const auto* good = eventRecord<ICommodity>(&e))
                                 return e.name + " " + asCommodity(const_cast<ICommodity*>(good))->getName();
                             return e.name;
                         });
    press("hint2", "buy");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, ShopItem::kBuyDialog);
    // Pinned as a number besides the constant, since a later test answers boxes with the bare
    // 49374.
    EXPECT_EQ(app.boxes[0].dialogId, 49374);
    EXPECT_EQ(app.boxes[0].textKey, "BUY T_HINT2");  // no localization: the keys, the title filled in
    EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_YES");
    EXPECT_EQ(app.boxes[0].caption2, "MESSAGEBOX_NO");
    answerLast(kMessageBoxLeft);
    EXPECT_EQ(mana(), 15);
    EXPECT_EQ(goods.getCommodity("hint2")->getCount(), hints + 2);
    EXPECT_EQ(goods.getCommodity("hint2")->getBoughtCount(), 2u);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"event_shop_item_click hint2", "event_shop_item_buy hint2",
                                                      "event_shop_item_buy_statistic "
                                                      "hint2&free_mana=30&paid_mana=0&unlimited_mana=0",
                                                      "event_shop_item_anim hint2"}));
    EXPECT_EQ(app.sounds, std::vector<std::string>{"hint_buy"});

    // The icon blinks |sin(5 pi t)| over 700 ms: opaque at a tenth, clear at a fifth, opaque at the end.
    auto* icon = find<KButton>("icon");
    struct Step {
        double ms;
        std::uint32_t alpha;
    };
    // The times are added up, so the frames fall at 0, 70, 140, 175 and 700 ms. At 175 ms the
    // phase is 5 pi / 4, whose sine has the size 0.707, giving an alpha of 180. At 700 ms the
    // curve itself would be 0; the expected 255 shows that the icon is left opaque when the effect
    // ends.
    const Step steps[] = {{0, 0}, {70, 255}, {70, 0}, {35, static_cast<std::uint32_t>(255 * std::sin(M_PI / 2 * 0.5))},
                          {525, 255}};
    for (const Step& step : steps) {
        frame(step.ms);
        // The alpha is the top byte of the colour. The tolerance of 2 takes up rounding.
        EXPECT_NEAR(static_cast<double>(icon->getColor() >> 24), step.alpha, 2.0) << "after +" << step.ms;
    }
    EXPECT_TRUE(item("hint2")->blinkEffects().empty());
    EXPECT_FLOAT_EQ(blinkCurve(0.5f), 1.0f);
    // The particles stand at the icon in its parent.
    EXPECT_NE(find<Widget>("buy_particles"), nullptr);

    // Selling 200 of a spent mana-bought good: the paid part shows in the statistics.
    setMana(10, 50);
    // Empties the record, so index 2 below is the statistics line of the second purchase: click,
    // buy, statistics, animation.
    events.take();
    press("hint2", "buy");
    answerLast(kMessageBoxLeft);
    // The price is still 30: the 10 free mana are used up first and the remaining 20 come out of
    // the paid 50.
    EXPECT_EQ(events.lines.at(2), "event_shop_item_buy_statistic hint2&free_mana=10&paid_mana=20&unlimited_mana=0");
}

// A row of the shipped shop shows what a purchase adds ("+1") and, under it, what the player
// holds of a counted good, which follows each purchase.
TEST_F(ShopItems, TheShippedRowsOfCountedGoodsShowWhatThePlayerHolds) {
    const std::set<std::string> counted = {"hint1", "hint2", "hint3", "undo1", "key"};
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument shipped;
        ASSERT_TRUE(shipped.LoadFile(sourceDir() + "/data/aspect/" + aspect + "/shop/shop.xml"));
        std::set<std::string> holding;
        std::map<std::string, std::string> rows;  // counted good -> its row's text
        // A stack of elements still to visit, in place of recursion. The order of visits does not
        // matter, since the results go into a set and a map.
        std::vector<const TiXmlElement*> open = {shipped.RootElement()};
        while (!open.empty()) {
            const TiXmlElement* element = open.back();
            open.pop_back();
            for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
                open.push_back(child);
            const char* good = element->Attribute("commodity");
            const std::string tag = element->Value();
            if (!good || !counted.count(good)) continue;
            if (tag == "ShopItem") {
                TiXmlPrinter printer;
                element->Accept(&printer);
                // Keeps the whole row as text, children included, so that it can be loaded alone
                // further down.
                rows[good] = printer.CStr();
            } else if (tag == "CommodityQuantity" && element->Attribute("name") == std::string("have")) {
                holding.insert(good);
            }
        }
        // Only counted goods get into the set, so equality means that none of the five lacks its
        // count in this layout.
        EXPECT_EQ(holding, counted) << "every counted good's row holds its count";

        // Loaded as the shop loads it: the count, then one more after a purchase.
        for (const char* good : {"hint2", "key"}) {
            SCOPED_TRACE(good);
            // Checked first because rows[good] would otherwise add an empty row for a good the
            // layout lacks.
            ASSERT_TRUE(rows.count(good));
            settings().setUInt(std::string("price_shop_") + good, 30);
            goods.getCommodity(good)->add(3, false);
            // Read after the add and not assumed to be 3, because the goods bought under the first
            // layout are still held when the second one runs.
            const std::int64_t held = goods.getCommodity(good)->getCount();
            show(rows[good]);
            EXPECT_EQ(text(good, "qty"), "+1");
            EXPECT_EQ(text("have", "value"), std::to_string(held));
            press(good, "buy");
            answerLast(kMessageBoxLeft);
            // No frame() stands between the answer and this check: the purchase itself must
            // refresh the count.
            EXPECT_EQ(text("have", "value"), std::to_string(held + 1)) << "the purchase shows at once";
        }
    }
}

TEST_F(ShopItems, UnlimitedManaBuysWithoutSpending) {
    settings().setBool(cfg::kManaUnlimitedPurchased, true);
    // One short of the price of 100, so that only the unlimited mana can make the purchase
    // possible.
    setMana(99, 0);
    show(itemXml("ShopItem", "probe"));
    EXPECT_EQ(visibleButtons(), "buy");
    EventRecorder stats({kEventShopItemBuyStatistic}, [](Event& e) { return *eventRecord<std::string>(&e); });
    press("probe", "buy");
    answerLast(kMessageBoxLeft);
    EXPECT_EQ(mana(), 99);
    EXPECT_EQ(probe->count, 1);
    // Both amounts are 0 because nothing was spent; the flag at the end tells such a purchase from
    // one at a price of 0.
    EXPECT_EQ(stats.lines, std::vector<std::string>{"probe&free_mana=0&paid_mana=0&unlimited_mana=1"});
}

TEST_F(ShopItems, SellingLight3GrantsAHundredLight1) {
    settings().setUInt(cfg::kPriceShopLight3, 3000);
    // Makes the good owned, which the next check confirms; without that the row would not offer to
    // sell.
    goods.getCommodity("light3")->add(100, true);
    ASSERT_EQ(goods.getCommodity("light3")->getAvailability(nullptr, nullptr), kCommodityOwned);
    // Starting from nothing, the mana after the sale is exactly what the sale paid: half of 3000.
    setMana(0, 0);
    show(itemXml("ShopItem", "light3"));
    EXPECT_EQ(visibleButtons("light3"), "sell");
    EXPECT_EQ(text("light3", "price"), "1500");
    EventRecorder events({kEventShopItemSold, kEventShopItemAnim});
    press("light3", "sell");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "SELL");
    EXPECT_EQ(app.boxes[0].dialogId, 0);
    answerLast(kMessageBoxLeft);
    EXPECT_EQ(mana(), 1500);
    EXPECT_EQ(goods.getCommodity("mana")->getEarnedCount(), 1500u);
    EXPECT_EQ(goods.getCommodity("light1")->getCount(), 100);
    EXPECT_EQ(events.lines, (std::vector<std::string>{kEventShopItemSold, kEventShopItemAnim}));
}

// The first four fields are the conditions, the rest is the expected outcome. With bank set no box
// may open, so the captions are null and are not read.
struct NoManaCase {
    bool inApp;
    bool paidOnly;
    int gameType;
    bool noQuery;
    const char* caption1;
    const char* caption2;
    bool bank;
};

TEST_F(ShopItems, TooLittleManaAsksForTheBankOrSendsThere) {
    // Each condition shows its effect against a neighbour: with paidOnly set, game type 16 gets
    // only the cancel caption while 4 gets "More"; without paidOnly, type 16 gets "More" as well,
    // and noQuery then skips the question and goes to the bank at once.
    const NoManaCase cases[] = {
        {false, false, 4, false, "MESSAGEBOX_CANCEL", "", false},
        {true, true, 16, false, "MESSAGEBOX_CANCEL", "", false},
        {true, true, 4, false, "MESSAGEBOX_MORE", "MESSAGEBOX_CANCEL", false},
        {true, false, 16, true, nullptr, nullptr, true},
        {true, false, 16, false, "MESSAGEBOX_MORE", "MESSAGEBOX_CANCEL", false},
    };
    setMana(99, 0);
    show(itemXml("ShopItem", "probe"));
    ASSERT_EQ(visibleButtons(), "disabled");
    for (const NoManaCase& c : cases) {
        device.inApp = c.inApp;
        device.gameType = c.gameType;
        settings().setBool("shop_money_only_paid_version", c.paidOnly);
        settings().setBool(cfg::kDisableQueryShowBank, c.noQuery);
        // Boxes and commands of the row before would spoil the exact comparisons below.
        app.boxes.clear();
        appCommands.lines.clear();
        press("probe", "disabled");
        if (c.bank) {
            EXPECT_TRUE(app.boxes.empty());
            EXPECT_EQ(appCommands.lines, std::vector<std::string>{"show_bank crossfade"});
            continue;
        }
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].textKey, "SHOP_NO_MANA");
        EXPECT_EQ(app.boxes[0].caption1, c.caption1);
        EXPECT_EQ(app.boxes[0].caption2, c.caption2);
        EXPECT_EQ(app.boxes[0].dialogId, 0);
        // "More" goes to the bank.
        answerLast(kMessageBoxLeft);
        EXPECT_EQ(appCommands.lines, std::vector<std::string>{"show_bank crossfade"});
        EXPECT_EQ(probe->count, 0);
    }
    // A good not offered: the disabled button says nothing.
    probe->state = kCommodityNotOffered;
    app.boxes.clear();
    press("probe", "disabled");
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(ShopItems, EachAnswerActsOnTheStateAtThatAnswer) {
    setMana(150, 0);
    show(itemXml("ShopItem", "probe"));
    // Two presses give two independent questions; the first does not block the second. Both were
    // asked with 150 mana, enough for one purchase at 100.
    press("probe", "buy");
    press("probe", "buy");
    ASSERT_EQ(app.boxes.size(), 2u);
    Dialog* yes = answers.box(kMessageBoxLeft);
    // Answered through its own entry, because answerLast() would take the second box.
    app.boxes[0].delegate->dialogDidClose(yes, app.boxes[0].dialogId);
    EXPECT_EQ(mana(), 50);
    EXPECT_EQ(probe->count, 1);
    // The second box answered with 50 mana left: the bank, not a purchase.
    app.boxes[1].delegate->dialogDidClose(yes, app.boxes[1].dialogId);
    EXPECT_EQ(mana(), 50);
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(appCommands.lines, std::vector<std::string>{"show_bank crossfade"});
    // "No" and a closed box do nothing; nor does a state that changed to "nothing to buy".
    setMana(1000, 0);
    app.boxes[0].delegate->dialogDidClose(answers.box(kMessageBoxRight), 49374);
    app.boxes[0].delegate->dialogDidClose(answers.box(kMessageBoxClosed), 49374);
    probe->state = kCommodityNothingToBuy;
    app.boxes[0].delegate->dialogDidClose(yes, 49374);
    EXPECT_EQ(mana(), 1000);
    EXPECT_EQ(probe->count, 1);
}

TEST_F(ShopItems, TheTimerAndTheIconOpenTheirBoxes) {
    show(itemXml("ShopItem", "probe", "longdesc=\"PROBE_LONG\""));
    press("probe", "icon");
    // The information box carries the same id as the buy question, so its first button buys at
    // once without a second question.
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "PROBE_LONG");
    EXPECT_EQ(app.boxes[0].caption1, "SHOP_SCR_BUY");
    EXPECT_EQ(app.boxes[0].caption2, "DISMISS");
    EXPECT_EQ(app.boxes[0].dialogId, 49374);
    answerLast(kMessageBoxLeft);  // the info box's first button buys
    EXPECT_EQ(probe->count, 1);

    probe->state = kCommodityNothingToBuy;
    frame();
    press("probe", "timer");
    EXPECT_EQ(app.boxes.back().textKey, "SHOP_ALREADY_BOUGHT");
    EXPECT_EQ(app.boxes.back().caption1, "DISMISS");
    EXPECT_EQ(app.boxes.back().caption2, "");
    // With nothing to buy the information box loses its buy button and can only be dismissed.
    press("probe", "icon");
    EXPECT_EQ(app.boxes.back().caption1, "DISMISS");
    EXPECT_EQ(app.boxes.back().caption2, "");

    // A message in the item's queue asking for the icon opens the information box on appearing.
    app.board.addMessage("shop_item_probe", R"({"cmd": "show_icon"})");
    probe->state = kCommodityCanBuy;
    app.boxes.clear();
    show(itemXml("ShopItem", "probe", "bought_message=\"PROBE_BOUGHT\""));
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "PROBE_BOUGHT");
    EXPECT_FALSE(app.board.hasMessages("shop_item_probe"));
}

TEST_F(ShopItems, BadDataLeavesTheItemInertOrDisabledAndSaysWhere) {
    // Must exist before the rows are loaded, as the complaints are written during loading.
    LogCapture log;
    show(itemXml("ShopItem", "nothing") + itemXml("ShopItem", "probe", "price=\"price_nowhere\""));
    EXPECT_TRUE(log.contains("\"nothing\" names no good"));
    EXPECT_TRUE(log.contains("shop_1.xml"));
    EXPECT_TRUE(log.contains("\"probe\" has no price setting (\"price_nowhere\")"));
    // Inert: no button bound, nothing refreshed.
    EXPECT_EQ(find<Widget>("nothing")->findChild("buy", true)->isVisible(), true);
    EXPECT_EQ(dynamic_cast<KButton*>(find<Widget>("nothing")->findChild("buy", true))->getDelegate(), nullptr);
    // Without a price setting: disabled, and its button asks nothing.
    EXPECT_EQ(visibleButtons("probe"), "disabled");
    press("probe", "disabled");
    EXPECT_TRUE(app.boxes.empty());

    // A price of 0 set on purpose sells free.
    settings().setUInt("price_probe", 0);
    setMana(0, 0);
    show(itemXml("ShopItem", "probe"));
    EXPECT_EQ(visibleButtons(), "buy");
    press("probe", "buy");
    answerLast(kMessageBoxLeft);
    EXPECT_EQ(probe->count, 1);
}

TEST_F(ShopItems, AWrongPlaceholderInTheBuyMessageShowsTheText) {
    // The question has one value to fill in, the title. A text whose placeholders ask for
    // something else is returned unchanged instead of being formatted.
    show(itemXml("ShopItem", "probe", "buy_message=\"%n%d %s\""));
    EXPECT_EQ(item()->buyQuestionText(), "%n%d %s");
    show(itemXml("SPentagramItem", "light1", "desc=\"%s lights %n\""));
    EXPECT_EQ(text("light1", "description"), "%s lights %n");
}

TEST_F(ShopItems, ThePentagramItemCountsItsElementsAndAsksBeforeAWorseLight) {
    // Only the low byte counts: 0x164 is 356, and 0x64 is 100. From it follow the three texts:
    // light1 shows its own setting of 10, light2 with a setting of 0 shows the full 100, and
    // light3 shows 100 / 4 = 25.
    settings().setUInt(cfg::kLightpowerMaxPower, 0x164);  // low eight bits: 100
    settings().setUInt(cfg::kLightpowerIncByRegularNew, 10);
    settings().setUInt(cfg::kLightpowerIncByAdvancedNew, 0);
    settings().setUInt(cfg::kLightpowerOffDIncPower, 4);
    show(itemXml("SPentagramItem", "light1", "desc=\"%d new elements\"") +
         itemXml("SPentagramItem", "light2", "desc=\"%d new elements\"") +
         itemXml("SPentagramItem", "light3", "desc=\"%d new elements\""));
    EXPECT_EQ(text("light1", "description"), "10 new elements");
    EXPECT_EQ(text("light2", "description"), "100 new elements");
    EXPECT_EQ(text("light3", "description"), "25 new elements");

    // The current light is kind 2: light1 is worse and asks first; light2 and light3 do not.
    settings().setUInt(cfg::kInitgameParamsLightType, 2);
    auto* light1 = find<SPentagramItem>("light1");
    EXPECT_FALSE(light1->isNotWorseLight());
    EXPECT_TRUE(find<SPentagramItem>("light2")->isNotWorseLight());
    EXPECT_TRUE(find<SPentagramItem>("light3")->isNotWorseLight());
    EventRecorder clicks({kEventShopItemClick});
    press("light1", "buy");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "SHOP_CONFIRM_PURCHASE_WORST_PENTAGRAM");
    EXPECT_EQ(app.boxes[0].dialogId, 1);
    // The warning comes before the click is announced, so a purchase given up here leaves no click
    // event.
    EXPECT_EQ(clicks.count(), 0);
    answerLast(kMessageBoxLeft);
    // A yes to the warning only sets this flag. The next frame opens the buy question and clears
    // the flag, so the frame after that does not open another one.
    EXPECT_TRUE(light1->confirmedWorse());
    EXPECT_EQ(app.boxes.size(), 1u);  // the buy question waits for the next frame
    frame();
    ASSERT_EQ(app.boxes.size(), 2u);
    EXPECT_EQ(app.boxes[1].textKey, "BUY T_LIGHT1");
    // This row's buy question has the id 0, unlike the plain shop row's, and the warning has 1, so
    // the two answers can be told apart.
    EXPECT_EQ(app.boxes[1].dialogId, 0);
    EXPECT_FALSE(light1->confirmedWorse());
    frame();
    EXPECT_EQ(app.boxes.size(), 2u);
    // "No" to the warning asks nothing more.
    press("light1", "buy");
    answerLast(kMessageBoxRight);
    frame();
    EXPECT_EQ(app.boxes.size(), 3u);
}

}  // namespace
