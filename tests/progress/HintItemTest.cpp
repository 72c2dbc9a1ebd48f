/*
 * Puts one HintItem, parsed from a layout held in memory, through its attributes, visible parts,
 * button events, message box results and ad answers. SetUp stores the price and the layout text
 * before loading, and the tests that need the item live first call willAppear on the top widget.
 * From there a test changes the counted goods and refreshes the item by an update or an event, or
 * it calls the item's callbacks directly, so no dialog or touch is needed. Results are read from
 * child widgets, goods and recorders.
 */
#include "progress/HintItem.h"

#include <gtest/gtest.h>

#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "HintTestSupport.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

namespace {

using namespace zs::test;

// A hint item of the artifact screens' kind, as a layout places it.
const char* kItemLayout = R"(<Widget width="400" height="300">
  <HintItem name="1" commodity="hint1" price="price_shop_hint1" qty="5" msg_buy="BUY_HINTS" msg_no_mana="NO_MANA"
            desc="HINT_1_DESC" width="200" height="200">
    <Text name="remain"/><Text name="desc"/><Text name="timer"/><Text name="text"/>
    <Button name="use" width="50" height="20"/><Button name="use_d" width="50" height="20"/>
    <Button name="buy" width="50" height="20"/>
    <Widget name="border_enable"/><Widget name="border_disable"/>
    <ProgressBarWidget name="bar" width="100" height="10"><Image name="bkg" width="100" height="10"/>
      <Image name="bar" width="100" height="10"/></ProgressBarWidget>
  </HintItem>
</Widget>)";

// A message box that closed with the given button.
class ClosedBox : public KMessageBox {
public:
    // Presets the result a real box would get from a pressed button, so a callback can read it
    // without the box being shown.
    explicit ClosedBox(int result) : KMessageBox("") { m_result = result; }
};

// The application's commands (the handler name ""), as "name param".
struct Bank : zs::test::CommandRecorder {
    Bank() : CommandRecorder(" ", "") {}
};

class HintItems : public HintFixture {
protected:
    void SetUp() override {
        // 30 differs from the 50 an item without attributes reports, so the price test can tell
        // the looked-up setting from the default.
        app.config().setUInt(cfg::kPriceShopHint1, 30);
        // The key must equal what AspectHost::getLayoutPath builds for "item.xml" in its default
        // aspect, or the load finds nothing.
        device.dataFiles["data/aspect/1366x768/item.xml"] = kItemLayout;
        top = loadLayout<Widget>("item.xml");
        item = dynamic_cast<HintItem*>(top->findChild("1", false));
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests may
        // use item without checking it.
        ASSERT_NE(item, nullptr);
    }
    // A widget that is not found counts as hidden.
    bool shown(const std::string& name) {
        Widget* widget = item->findChild(name, true);
        return widget && widget->isVisible();
    }
    double bar() { return dynamic_cast<ProgressBarWidget*>(item->findChild("bar", true))->getValue(); }
    // A box that closed with this result.
    void closeBox(int dialogId, int result) {
        // The box lives only for this call, on the stack.
        ClosedBox box(result);
        item->dialogDidClose(&box, dialogId);
    }

    // Owns the widget tree that item points into. As a member of the derived fixture it is
    // destroyed before the host and application of HintFixture.
    std::unique_ptr<Widget> top;
    HintItem* item = nullptr;
};

TEST_F(HintItems, LayoutAttributesAndTheirDefaults) {
    EXPECT_EQ(item->getCommodityName(), "hint1");
    EXPECT_EQ(item->getPrice(), 30u);
    EXPECT_EQ(item->getQuantity(), 5);
    EXPECT_EQ(item->getBuyMessage(), "BUY_HINTS");
    EXPECT_EQ(item->getNoManaMessage(), "NO_MANA");
    // Made without a layout, so only the built-in defaults of 50 and 10 can answer.
    HintItem plain;
    EXPECT_EQ(plain.getPrice(), 50u);
    EXPECT_EQ(plain.getQuantity(), 10);
    // The commodity is checked after appearing; "hint1" leads through HintGoods to hints[0].
    top->willAppear();
    EXPECT_EQ(item->getCommodity(), &goods.hints[0]);
    EXPECT_EQ(dynamic_cast<Label*>(item->findChild("desc", true))->getText(), "HINT_1_DESC");
}

// SetUp has already made an item, so the receiver is set afterwards and a second item is
// constructed to show the effect on the shared listener.
TEST_F(HintItems, MakingOneTakesTheAdHintReceiverAway) {
    Chooser screen;
    AdHintListener::instance().setPendingReceiver(&screen);
    HintItem another;
    EXPECT_EQ(AdHintListener::instance().getPendingReceiver(), nullptr);
}

TEST_F(HintItems, BordersButtonsCountdownAndBar) {
    goods.hints[0].count = 4;
    top->willAppear();
    EXPECT_TRUE(shown("use"));
    EXPECT_FALSE(shown("use_d"));
    EXPECT_TRUE(shown("border_enable"));
    EXPECT_FALSE(shown("border_disable"));
    EXPECT_FALSE(shown("timer"));

    struct Row {
        std::int64_t remaining, interval;
        double bar;
    };
    // An overrun countdown fills the bar; one longer than the interval leaves it empty.
    for (const Row& row : {Row{30, 60, 0.5}, Row{-5, 60, 1.0}, Row{100, 60, 0.0}, Row{30, 0, 1.0}}) {
        SCOPED_TRACE(row.remaining);
        // FakeHint reports recharging only while its count is 0, so the 4 hints from above must go
        // first.
        goods.hints[0].count = 0;
        goods.hints[0].recharging = true;
        // The end is an absolute time in seconds, hence the offset from the fixed clock.
        goods.hints[0].end = now() + row.remaining;
        goods.hints[0].interval = row.interval;
        top->update(16);
        EXPECT_TRUE(shown("timer"));
        EXPECT_FALSE(shown("text"));
        EXPECT_TRUE(shown("border_enable"));
        EXPECT_TRUE(shown("border_disable"));
        // The bar shows the elapsed share: with 30 of 60 seconds left it is (60 - 30) / 60 = 0.5.
        // With -5 left, 65 / 60 is capped at 1, and with 100 left, -40 / 60 is raised to 0. An
        // interval of 0 counts as full.
        EXPECT_DOUBLE_EQ(bar(), row.bar);
    }
    goods.hints[0].recharging = false;
    // No update runs in between: the event alone must make the item reread its commodity.
    sendNamedEvent(kCommodityCgfChanged, 0, 0);
    EXPECT_FALSE(shown("timer"));
    EXPECT_TRUE(shown("text"));
    EXPECT_FALSE(shown("border_enable"));
    EXPECT_TRUE(shown("border_disable"));
}

TEST_F(HintItems, PressesBecomeEventsForTheHost) {
    top->willAppear();
    // The two events carry different things in param2: a use brings the commodity's name as a
    // string, a buy request brings the item itself.
    EventRecorder events({kEventArtifactUseHint, kEventArtifactNeedBuyHint}, [&](Event& e) {
        if (e.name == kEventArtifactUseHint) return "use " + *eventParamAs<std::string>(e.param2);
        return std::string("buy ") + (e.param2 == toEventParam(item) ? "item" : "?");
    });
    for (const char* name : {"use", "use_d", "buy"})
        item->buttonClicked(dynamic_cast<KButton*>(item->findChild(name, true)));
    EXPECT_EQ(events.take(), (std::vector<std::string>{"use hint1", "buy item", "buy item"}));
}

TEST_F(HintItems, ABuyIsGivenOnlyWhenTheManaCoversThePrice) {
    top->willAppear();
    // One below the price of 30. PlainGood::spend stops at 0, so a sale let through here would
    // show as 0 mana, not as a negative count.
    goods.mana.count = 29;
    closeBox(HintItem::kBuyBox, 1);
    EXPECT_EQ(goods.mana.count, 29) << "not enough mana: nothing spent";
    EXPECT_EQ(goods.hints[0].count, 0) << "and nothing given";
    // 45 - 30 leaves 15, and the hint count grows by the layout's qty of 5.
    goods.mana.count = 45;
    closeBox(HintItem::kBuyBox, 1);
    EXPECT_EQ(goods.mana.count, 15);
    EXPECT_EQ(goods.hints[0].count, 5);
}

TEST_F(HintItems, BoxResultsTable) {
    Bank bank;
    top->willAppear();
    // Mana is plentiful, so a row that gives no hints does so because of its box and button, not
    // the price.
    goods.mana.count = 1000;
    struct Row {
        int id, result;
        std::int64_t hints;
        std::vector<std::string> bank;
    };
    const Row rows[] = {
        {HintItem::kBuyBox, 3, 0, {}},
        {HintItem::kBuyBox, 4, 0, {}},
        {HintItem::kNoManaShopBox, 1, 0, {"show_bank crossfade"}},
        {HintItem::kNoManaShopBox, 3, 0, {}},
        {HintItem::kNoManaBox, 1, 0, {}},
        {HintItem::kBuyBox, 1, 5, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + "/" + std::to_string(row.result));
        // Each row starts from zero hints and an empty command list, which keeps the rows
        // independent of their order.
        goods.hints[0].count = 0;
        bank.lines.clear();
        closeBox(row.id, row.result);
        EXPECT_EQ(goods.hints[0].count, row.hints);
        EXPECT_EQ(bank.lines, row.bank);
    }
    item->dialogDidClose(nullptr, HintItem::kBuyBox);  // not a message box: ignored
}

TEST_F(HintItems, TheNoManaBoxAsksAgainWhereInAppPurchasesAreOn) {
    top->willAppear();
    EventRecorder events({kEventArtifactNeedBuyHint, kEventInappConfigChange});
    closeBox(HintItem::kNoManaBox, 4);
    EXPECT_EQ(events.take(), (std::vector<std::string>{kEventInappConfigChange}));
    // Asking again needs both the setting and the device's own support; the config change event is
    // sent in either case.
    app.config().setBool(cfg::kSteamInappEnable, true);
    device.inApp = true;
    closeBox(HintItem::kNoManaBox, 4);
    EXPECT_EQ(events.take(), (std::vector<std::string>{kEventArtifactNeedBuyHint, kEventInappConfigChange}));
    // Enabled, but the device sells nothing: asking again would only bring this box back.
    device.inApp = false;
    closeBox(HintItem::kNoManaBox, 4);
    EXPECT_EQ(events.take(), (std::vector<std::string>{kEventInappConfigChange}));
}

TEST_F(HintItems, AdAnswersForItsNameOnlyAndEventsPassOn) {
    top->willAppear();
    // Subscribed after the item, so its count of 2 shows that the item lets both answers through,
    // its own included.
    EventRecorder later({kEventAdPresenceResponse});
    AdPresenceRequest other = makeAdPresenceRequest("2", true);
    EXPECT_FALSE(sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&other)));
    EXPECT_FALSE(item->getAdOffer());
    AdPresenceRequest mine = makeAdPresenceRequest("1", true);
    sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&mine));
    EXPECT_TRUE(item->getAdOffer());
    EXPECT_EQ(later.count(), 2);
    top->didDisappear();
    // The flag is turned round so that an answer still reaching the item could be noticed: the
    // offer must stay true.
    mine.flag = false;
    sendNamedEvent(kEventAdPresenceResponse, 0, toEventParam(&mine));
    EXPECT_TRUE(item->getAdOffer()) << "unsubscribed once it disappeared";
}

}  // namespace
