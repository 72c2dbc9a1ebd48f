// Selling a locked game mode for mana: the price settings in their order, the edition that sells,
// the buy box and the bank round trip, the kids-safe notice, and the promotion box once a session.
#include "shop/screens/UnlockGameWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "EventRecorder.h"
#include "FakeBoxes.h"
#include "FlowHost.h"
#include "HostFace.h"
#include "GameFlowTestSupport.h"
#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/KEvent.h"
#include "game/Game.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"

namespace {

using zs::test::EventRecorder;

// The message values are keys that the expectations show as they stand: %s takes unlock_gamename,
// giving "Q2_LOCKED Q2_NAME", and %d takes the missing mana. sellMode lists the editions that sell
// the game; in these tests gameType 4 sells q2 and gameType 2 does not.
constexpr char kParams[] =
    R"({"game": "q2", "sellMode": ["paid", "f2p"], "unlockMsg": "Q2_LOCKED %s", "unlock_gamename": "Q2_NAME",)"
    R"( "promoMsg": "Q2_PROMO", "bankMsg": "Q2_BANK %d"})";

class UnlockGame : public zs::test::GameFlowFixture {
protected:
    // The goods, the game properties and the edition are prepared before load(flow), and the host
    // gets its flow before the widget gets its host. The 30 mana set here is 20 short of q2's
    // default price of 50, so a buy fails until a test changes something.
    void SetUp() override {
        GameFlowFixture::SetUp();
        registerCommodityClasses(kinds);
        device.dataFiles["shop/test_commodities.xml"] = "<Commodities><Commodity name=\"mana\"/></Commodities>";
        goods.loadCommodities("shop/test_commodities.xml", kinds);
        properties["q2"] = std::string("<Property key=\"unlock_params\">") + kParams + "</Property>";
        properties["p1"] = "<Property key=\"unlock_params\">{\"game\": \"p1\", \"sellMode\": [\"free\"], \"unlockMsg\": \"P1_LOCKED\"}</Property>";
        device.gameType = 4;
        load(flow);
        host.flow = &flow;
        zs::test::lendTo(app, host);
        widget.setHost(&host);
        app.commodities = &goods;
        setMana(30);
        CommandRegistry::instance().registerHandler("", &commands);
    }
    // commands is a member and dies with the fixture, so the registry must let go of it here.
    void TearDown() override { CommandRegistry::instance().unregisterHandler("", &commands); }

    // Writes the setting behind the mana good, while manaCount reads through the good, so a test
    // sees what a buy really took.
    void setMana(int count) { set(cfg::kInitgameParamsMana, std::to_string(count)); }
    std::int64_t manaCount() { return goods.getCommodity("mana")->getCount(); }
    // Goes through the event bus, so the widget is reached as a listener and not by a direct call.
    void unlockRequest(const std::string& game) {
        KEvent event(kQuestUnlock, 0, "{\"game\": \"" + game + "\"}");
        EventManager::instance().sendEvent(&event);
    }
    // The last box's delegate hears the result.
    void answer(int result) {
        // A failed ASSERT leaves this helper only; the calling test runs on. Closing a box can
        // open the next one, so tests look at app.boxes again after each answer.
        ASSERT_FALSE(app.boxes.empty());
        auto& box = app.boxes.back();
        ASSERT_NE(box.delegate.get(), nullptr);
        box.delegate.get()->dialogDidClose(results.box(result), box.dialogId);
    }
    bool unlocked(const char* name) { return flow.findGame(name)->isUnlockedOrByEpisode(); }

    Factory kinds;
    CommodityManager goods;
    GameFlow flow;
    zs::test::FlowHost host;  // the widget's host, answering the flow
    UnlockGameWidget widget;
    zs::test::FakeBoxes results;
    zs::test::CommandRecorder commands;
};

TEST_F(UnlockGame, TheFirstPriceSettingThatExistsDecides) {
    EXPECT_EQ(widget.getUnlockPrice(""), 0u);
    EXPECT_EQ(widget.getUnlockPrice("q2"), 50u) << "the built-in default of every edition but f2p";
    device.gameType = 16;
    EXPECT_EQ(widget.getUnlockPrice("q2"), 290u);
    // With no price set, the built-in amounts differ by game: 75 for p1, 100 for m2 and 290 for
    // q2.
    EXPECT_EQ(widget.getUnlockPrice("p1"), 75u);
    EXPECT_EQ(widget.getUnlockPrice("m2"), 100u);
    // Each key of the order, set in turn from the last to the first, takes over; the two after
    // the built-in "price_unlock_quest_F2P" are never reached.
    const struct {
        const char* key;
        std::uint32_t price;
    } keys[] = {{"price_unlock_def", 290},       {"price_unlock_def_F2P", 290},  {"price_unlock_quest", 290},
                {"price_unlock_quest_F2P", 14}, {"price_unlock_game_q2", 15},   {"price_unlock_game_q2_F2P", 16}};
    // The rows write 11 to 16 in turn. The first three leave the price at 290, because the
    // built-in price_unlock_quest_F2P still comes before them; from the fourth row on, the price
    // is the value just written, 14, 15 and 16.
    std::uint32_t value = 11;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        set(k.key, std::to_string(value++));
        EXPECT_EQ(widget.getUnlockPrice("q2"), k.price);
    }
    device.gameType = 4;
    // price_unlock_game_q2_F2P still holds 16 but is passed over in this edition, so the 15 of the
    // plain key counts.
    EXPECT_EQ(widget.getUnlockPrice("q2"), 15u) << "the game's own key of every edition";
    device.gameType = 16;
    set("price_unlock_game_q2_F2P", "0");
    EXPECT_EQ(widget.getUnlockPrice("q2"), 50u) << "0 reads as 50; the later keys are not asked";
    set("price_unlock_game_q2_F2P", "lots");
    // Text that is not a number acts like 0: the key exists, so it decides, and the 15 below it is
    // not used.
    EXPECT_EQ(widget.getUnlockPrice("q2"), 50u);
}

TEST_F(UnlockGame, ShortOfManaTheBankIsOfferedForWhatIsMissingAndTheBuyIsTriedAgain) {
    unlockRequest("q2");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].dialogId, UnlockGameWidget::kBuyBox);
    EXPECT_EQ(app.boxes[0].textKey, "Q2_LOCKED Q2_NAME\nUNLOCK_PUZZLE_BY_MANA");
    EXPECT_EQ(widget.price(), 50u);
    // Set before the answer, because with too little mana this decides between the bank question
    // and the plain notice.
    device.inApp = true;
    answer(kMessageBoxLeft);
    ASSERT_EQ(app.boxes.size(), 2u);
    EXPECT_EQ(app.boxes[1].dialogId, UnlockGameWidget::kBankQuestion);
    EXPECT_EQ(app.boxes[1].textKey, "Q2_BANK 20") << "30 mana for 50 asks for 20";
    // Saying yes to the price without enough mana takes nothing.
    EXPECT_EQ(manaCount(), 30);
    answer(kMessageBoxLeft);
    EXPECT_EQ(app.layouts, std::vector<std::string>{"ShopMoney"});
    // Back from the bank with the mana bought: the quest is bought.
    EventRecorder bought({kEGameUnlockedForMana});
    // Stands in for the purchase at the bank. The finished event makes the widget try the buy
    // again without a new box: 80 - 50 leaves 30.
    setMana(80);
    sendNamedEvent(kEventBankFinished, 0, 0);
    EXPECT_EQ(manaCount(), 30);
    EXPECT_TRUE(unlocked("q2"));
    EXPECT_EQ(bought.count(), 1);
    // The event carries the Game itself, so listeners need not look it up by name.
    EXPECT_EQ(eventParamAs<Game>(bought.records[0].param1), flow.findGame("q2"));
    EXPECT_TRUE(commands.lines.empty()) << "not from a promotion: not started";
    sendNamedEvent(kEventBankFinished, 0, 0);
    EXPECT_EQ(manaCount(), 30) << "heard once";
}

TEST_F(UnlockGame, WithoutInAppsTheNoManaNoticeAndUnlimitedManaSpendsNothing) {
    device.inApp = false;
    unlockRequest("q2");
    // 30 mana does not cover 50, and with no in-app purchases there is no bank to offer, so the
    // yes ends in a notice.
    answer(kMessageBoxLeft);
    EXPECT_EQ(app.boxes.back().dialogId, UnlockGameWidget::kNoManaNotice);
    EXPECT_EQ(app.boxes.back().textKey, "SHOP_NO_MANA");
    EXPECT_FALSE(unlocked("q2"));
    set(cfg::kManaUnlimitedPurchased, "1");
    unlockRequest("q2");
    answer(kMessageBoxLeft);
    EXPECT_TRUE(unlocked("q2"));
    // The balance stays at 30 although the price was 50: with unlimited mana the buy neither
    // checks it nor takes from it.
    EXPECT_EQ(manaCount(), 30);
    // Emptied so that the check below sees only what the next request adds.
    app.boxes.clear();
    unlockRequest("q2");
    EXPECT_TRUE(app.boxes.empty()) << "already unlocked: nothing to sell";
}

TEST_F(UnlockGame, OtherEditionsKidsSafeAndUnknownGamesGetNoOffer) {
    // A game that is not for sale still gets a box, but without the mana line and with a plain
    // continue caption.
    device.gameType = 2;  // lite: not sold
    unlockRequest("q2");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "Q2_LOCKED Q2_NAME");
    EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_CONTINUE");
    device.gameType = 4;
    // p1 lists only "free" in sellMode, so edition 4 does not sell it either.
    unlockRequest("p1");
    EXPECT_EQ(app.boxes.back().textKey, "P1_LOCKED") << "without a name: the key as it stands";
    const std::size_t shown = app.boxes.size();
    unlockRequest("nothing");
    // Neither request may add a box: the first names no game, the second a game without parameters
    // to build an offer from.
    unlockRequest("m2");  // no unlock parameters
    EXPECT_EQ(app.boxes.size(), shown);
    set(cfg::kOptionsKidsSafe, "1");
    // The notice is tested with both conditions in place, the kids-safe setting and an episode
    // marked adult.
    flow.findGame("q2")->getEpisode()->setProperty("adult", "1");
    unlockRequest("q2");
    EXPECT_EQ(app.boxes.back().textKey, "PINCODE_TITLE");
    // With no delegate the widget hears nothing when the box closes, so this notice cannot lead to
    // a buy.
    EXPECT_EQ(app.boxes.back().delegate.get(), nullptr);
}

TEST_F(UnlockGame, APromotionShowsOnceASessionAndItsYesBuysAndStartsTheQuest) {
    device.dataFiles[UnlockGameWidget::kDefaultPromoDialog] = "<Dialog/>";  // no widget host: the plain name
    set(cfg::kSocialNetSessionBegin, std::to_string(clock.wallSeconds()));
    // The lines are built while the event is being sent, so the recorder keeps its own text and
    // not the pointers.
    EventRecorder stats({kEventCommonSendStatCstring}, [](Event& e) {
        return std::string(eventParamAs<const char>(e.param1)) + " " + eventParamAs<const char>(e.param2);
    });
    // The event carries a bare pointer to these characters, so the string has to outlive each
    // send.
    const std::string name = "q2";
    auto promote = [&] { sendNamedEvent(kPromoteGame, 0, toEventParam(name.c_str())); };
    promote();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].layoutPath, UnlockGameWidget::kDefaultPromoDialog);
    EXPECT_EQ(app.boxes[0].dialogId, UnlockGameWidget::kPromotionBox);
    promote();
    EXPECT_EQ(app.boxes.size(), 1u) << "one box at a time";
    // The right button declines: both promotion flags are cleared and no buy box follows.
    answer(kMessageBoxRight);
    EXPECT_FALSE(widget.isPromotionOpen());
    EXPECT_FALSE(widget.isFromPromotion());
    promote();
    EXPECT_EQ(app.boxes.size(), 1u) << "once a session, also in the session's first second";

    // A new session: the box again; yes leads to the buy box with the promotion's text, whose
    // yes buys the quest and starts it.
    clock.advanceMillis(60'000);
    set(cfg::kSocialNetSessionBegin, std::to_string(clock.wallSeconds()));
    promote();
    ASSERT_EQ(app.boxes.size(), 2u);
    // Enough for the price before the yes, so the purchase goes straight through without the bank:
    // 100 - 50 leaves 50.
    setMana(100);
    answer(kMessageBoxLeft);
    ASSERT_EQ(app.boxes.size(), 3u);
    // promoMsg takes the place of unlockMsg when the request comes from a promotion; the mana line
    // stays the same.
    EXPECT_EQ(app.boxes[2].textKey, "Q2_PROMO\nUNLOCK_PUZZLE_BY_MANA");
    answer(kMessageBoxLeft);
    EXPECT_TRUE(unlocked("q2"));
    EXPECT_EQ(manaCount(), 50);
    // Only a buy that began with a promotion sends this command; the bank round trip above unlocks
    // q2 and sends none.
    EXPECT_EQ(commands.lines, std::vector<std::string>{"play_episode q2 MainMenu PlayMenu QuestsMenu"});
    // Two boxes shown and one accepted. The refused box and the repeated requests add no line.
    EXPECT_EQ(stats.lines, (std::vector<std::string>{"STAT_GAME_PROMO_SHOWN q2", "STAT_GAME_PROMO_SHOWN q2",
                                                     "STAT_GAME_PROMO_CONFIRMED q2"}));
    promote();
    EXPECT_EQ(app.boxes.size(), 3u) << "unlocked: nothing to promote";
}

// The main game promotes a quest from a condition of a reaction: the box waits until the result
// screen has gone, so it never covers the result, and is asked again then.
TEST_F(UnlockGame, APromotionDuringAReactionWaitsForTheResultScreenToGo) {
    device.dataFiles[UnlockGameWidget::kDefaultPromoDialog] = "<Dialog/>";
    set(cfg::kSocialNetSessionBegin, std::to_string(clock.wallSeconds()));
    EventRecorder stats({kEventCommonSendStatCstring});
    const std::string name = "q2";
    auto promote = [&] { sendNamedEvent(kPromoteGame, 0, toEventParam(name.c_str())); };
    // Puts the flow into the state of a running reaction: game m1 is current and the result of
    // Water with Fire is handed to react.
    auto react = [&] {
        flow.leaveCurrentGame("m1");
        const ReactionSource source("Water", "Fire");
        flow.react(source, flow.getCurrentGame()->findReactionResult(source));
    };
    auto resultGone = [&] { sendNamedEvent(kEventReturnToGameFromReaction, 0, 0); };

    react();
    EXPECT_TRUE(flow.isReactionOnScreen());
    promote();
    EXPECT_TRUE(app.boxes.empty()) << "not over the reaction and its result";
    EXPECT_EQ(widget.waitingPromotion(), name);
    EXPECT_EQ(stats.count(), 0) << "not shown yet";
    // The same event ends the reaction in the flow and releases the waiting promotion, so the
    // widget must not still find the reaction on screen when it asks again.
    resultGone();
    EXPECT_FALSE(flow.isReactionOnScreen());
    ASSERT_EQ(app.boxes.size(), 1u) << "over the game, once the result has gone";
    EXPECT_EQ(app.boxes[0].dialogId, UnlockGameWidget::kPromotionBox);
    EXPECT_EQ(stats.count(), 1);
    // The name is cleared once used; otherwise the next result would ask for the box again.
    EXPECT_EQ(widget.waitingPromotion(), "");
    resultGone();
    EXPECT_EQ(app.boxes.size(), 1u) << "shown once";

    // Without a reaction under way it shows at once (a new session).
    answer(kMessageBoxRight);
    // A later session start is needed, since the box above has used up this session's promotion.
    clock.advanceMillis(60'000);
    set(cfg::kSocialNetSessionBegin, std::to_string(clock.wallSeconds()));
    promote();
    EXPECT_EQ(app.boxes.size(), 2u);
    answer(kMessageBoxRight);

    // Asked again when the result goes: a quest bought meanwhile is not promoted.
    clock.advanceMillis(60'000);
    set(cfg::kSocialNetSessionBegin, std::to_string(clock.wallSeconds()));
    react();
    promote();
    // Unlocked directly in the flow while the name waits, so the check made at request time no
    // longer holds.
    flow.unlockGame(name, true);
    resultGone();
    EXPECT_EQ(app.boxes.size(), 2u);
    // The name is dropped even though no box was shown, so it is not tried again after later
    // reactions.
    EXPECT_EQ(widget.waitingPromotion(), "");
}

TEST_F(UnlockGame, NoPromotionWithoutItsLayoutOrForAnEditionThatDoesNotSell) {
    const std::string name = "q2";
    sendNamedEvent(kPromoteGame, 0, toEventParam(name.c_str()));
    EXPECT_TRUE(app.boxes.empty()) << "no layout file";
    device.dataFiles[UnlockGameWidget::kDefaultPromoDialog] = "<Dialog/>";  // no widget host: the plain name
    // The layout now exists, so this second request tests the edition.
    device.gameType = 2;
    sendNamedEvent(kPromoteGame, 0, toEventParam(name.c_str()));
    EXPECT_TRUE(app.boxes.empty());
}

}  // namespace
