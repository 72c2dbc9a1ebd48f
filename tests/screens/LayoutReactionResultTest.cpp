/*
 * Checks what the result screens have in common: reading the queued message, counting new
 * elements, choosing banners, titles and sounds, granting goods, offering to share and going back
 * to the game. A minimal subclass supplies the placing of icons, so the shared base can run
 * without a real form. Most tests queue a JSON message, call willAppear and look at widgets,
 * recorded events, sounds and commands; before another show they usually call willDisappear and
 * then didDisappear. Settings are changed between shows, since the screen reads them again on each
 * one.
 */
#include "ReactionPlayText.h"
#include "screens/main/LayoutReactionResult.h"

#include <gtest/gtest.h>

#include "RecordingSocialHandler.h"

#include <memory>
#include <string>

#include "EventRecorder.h"
#include "ReactionTestSupport.h"
#include "core/ConfigKeys.h"
#include "game/Pentagram.h"
#include "online/social/SocialTaskQueue.h"
#include "platform/host/CrtRand.h"
#include "screens/main/MessageBoxShareReaction.h"
#include "screens/main/QuoteWidget.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// The common part alone: one plain widget per result, named after it.
class PlainResult : public LayoutReactionResult {
public:
    // Reads the element of each entry without a null check, so it relies on the base having
    // dropped names the game does not know before calling it.
    void placeResults(Game* /*game*/, Widget* /*groups*/, Widget* elements) override {
        for (const ResultEntry& r : getResults()) {
            // The list owns the widget while the strip gets a plain pointer to it, so the list
            // must keep it for as long as the show lasts.
            placed.emplace_back(createElementImage(r.element));
            elements->addChild(placed.back().get(), 0, true);
        }
    }
    // Returns a widget the caller has to own; placeResults puts it into the list at once.
    Widget* createElementImage(Game::ElementInfo* element) override { return new Widget(element->name); }
    // The widgets of the show are released before the base finishes leaving, so the next show
    // starts with an empty list and its size equals the number of results placed.
    void didDisappear() override {
        placed.clear();
        LayoutReactionResult::didDisappear();
    }
    std::vector<std::unique_ptr<Widget>> placed;
};

// The two property widgets start hidden, so seeing one proves that a message turned it on. Their
// inner texts are templates in which %s stands for the value.
const char* kResultXml = R"(<Layout>
    <Widget name="groups" width="800" height="100"/>
    <Widget name="elements" y="200" width="800" height="100"/>
    <Text name="power" width="300" height="20"/>
    <Text name="title_element" width="300" height="20" text="old title"/>
    <Widget name="new_element"/><Widget name="new_elements"/><Widget name="known_element"/>
    <Widget name="property_coins" visible="0"><Text name="points" text="+%s coins"/></Widget>
    <Widget name="property_stars" visible="0"><Text name="points" text="%s stars"/></Widget>
    <Widget name="share_container"><Widget name="facebook_button"/><Widget name="winshare_button"/></Widget>
    <Widget name="promo_button"/><Widget name="twitter_button"/><Widget name="googleplus_button"/>
    <Widget name="wiki"/>
    <Quote name="quote"><Text name="quote_text" width="300"/><Text name="quote_author" width="300"/></Quote>
  </Layout>)";

class LayoutReactionResultTest : public ReactionFixture {
protected:
    // The layout must be known by name before it is loaded, and the host is set before loading.
    LayoutReactionResultTest() {
        addLayout("result.xml", kResultXml);
        screen = std::make_unique<PlainResult>();
        screen->setHost(&host);
        screen->loadFromFile("result.xml");
    }
    // Queues first, then shows, as willAppear takes its message from the queue. Some tests call
    // this again without leaving in between.
    void show(const std::string& message) {
        postResultText(flow->reactionResults(), message);
        screen->willAppear();
    }
    bool visible(const char* name) { return screen->findChild(name, true)->isVisible(); }
    // The name must belong to a Text widget of the layout. Both property texts are called
    // "points", so those are looked up through their parent instead.
    std::string text(const char* name) { return dynamic_cast<Label*>(screen->findChild(name, true))->getText(); }

    std::unique_ptr<PlainResult> screen;
};

// Of the three entries, "Nothing" is no element of the game and is dropped. Both Steams stay as
// icons, but they share one flag, and the later false does not undo the earlier true, so the count
// of new elements is 1.
TEST_F(LayoutReactionResultTest, AnElementGivenTwiceGivesTwoIconsOneFlagAndOneNewElement) {
    zs::test::ScopedRecordingNetwork facebook;
    EventRecorder events{"event_element_discovered", "event_in_reaction_result"};
    // Starting at -1 tells an event that never came from one that reported 0.
    int discovered = -1;
    // The number is copied out while the event is being handled, and the name is returned as the
    // text to record.
    EventRecorder counted{{"event_element_discovered"}, [&discovered](Event& e) {
                              discovered = *eventParamAs<int>(e.param2);
                              return e.name;
                          }};
    show(R"({"game":"m1","results":[{"name":"Steam","new":true},{"name":"Steam","new":false},{"name":"Nothing","new":true}]})");
    EXPECT_EQ(screen->getResults().size(), 2u);
    EXPECT_EQ(screen->placed.size(), 2u);
    EXPECT_EQ(screen->getResultFlags(), (std::map<std::string, bool>{{"Steam", true}}));
    EXPECT_EQ(screen->getNewElementCount(), 1);
    EXPECT_EQ(screen->getTitleElementName(), "Steam");
    EXPECT_EQ(text("title_element"), "Steam");
    EXPECT_TRUE(visible("new_element"));
    EXPECT_FALSE(visible("new_elements"));
    EXPECT_EQ(flow->findGame("m1")->getNewCount("Gas"), 1u);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"event_element_discovered", "event_in_reaction_result"}));
    EXPECT_EQ(discovered, 1);
    EXPECT_EQ(app.sounds, std::vector<std::string>{"new_element"});
    EXPECT_EQ(app.voices, std::vector<std::string>{"new_element"});
    // Stops the test here when nothing was sent, because front() on an empty list is undefined.
    ASSERT_FALSE(facebook.requests().empty());
    EXPECT_NE(facebook.requests().front().text.find("type=element&id=Steam"), std::string::npos)
        << facebook.requests().front().text;
}

// One new element shows the single banner, two show the plural one, and none shows the heading for
// known elements. The title joins the names with a comma, while the link goes to the first element
// only.
TEST_F(LayoutReactionResultTest, BannersFollowTheNumberOfNewElementsAndTheTitleNamesEveryResult) {
    show(R"({"game":"m1","results":[{"name":"Lava","new":true},{"name":"Smoke","new":true}]})");
    EXPECT_FALSE(visible("new_element"));
    EXPECT_TRUE(visible("new_elements"));
    EXPECT_EQ(text("title_element"), "Lava, Smoke") << "two results under \"New elements!\", both named";
    EXPECT_EQ(screen->getTitleElementName(), "Lava") << "the encyclopedia link stays the first's";
    screen->willDisappear();
    screen->didDisappear();
    EXPECT_FALSE(visible("known_element"));
    // This leave has no show before it: running the pair of calls twice in a row has to be
    // harmless.
    screen->willDisappear();
    screen->didDisappear();
    show(R"({"game":"m1","results":[{"name":"Lava","new":false}]})");
    EXPECT_FALSE(visible("new_element"));
    EXPECT_FALSE(visible("new_elements"));
    EXPECT_TRUE(visible("known_element")) << "a heading over a result found before, not an empty space";
    EXPECT_EQ(app.sounds.back(), "old_element");
}

TEST_F(LayoutReactionResultTest, OneOldResultInFiveThanksTheGods) {
    // The 15-bit generator: below 0.2 of 32768 plays the voice; with the C library's range it never would.
    int thanks = 0;
    // A fixed seed makes the run repeatable. About 40 voices are expected from 200 shows, and the
    // limits of 20 and 60 leave room for the spread.
    host::crtSrand(1);
    for (int i = 0; i < 200; ++i) {
        // The comparison below is with the whole list, so voices of earlier rounds have to go
        // first.
        app.voices.clear();
        show(R"({"game":"m1","results":[{"name":"Lava","new":false}]})");
        thanks += app.voices == std::vector<std::string>{"god_thanks"};
        screen->willDisappear();
        screen->didDisappear();
    }
    EXPECT_GT(thanks, 20);
    EXPECT_LT(thanks, 60);
}

// The line depends on the kind of game, which is set after the first show here: the same screen
// object must notice it on the next show without being loaded again.
TEST_F(LayoutReactionResultTest, LightLineShowsTheLightOfOneNewElementUnlessTheLightIsOff) {
    show("{}");
    EXPECT_FALSE(visible("power"));  // the paid edition: no light system
    device.gameType = Pentagram::kLightGameType;
    app.config().setUInt(cfg::kInitgameParamsLightType, 2);
    app.config().setUInt(cfg::kLightpowerMaxPower, 100);
    app.config().setUInt(cfg::kLightpowerIncByAdvancedNew, 5);
    show("{}");
    EXPECT_TRUE(visible("power"));
    EXPECT_EQ(text("power"), "REACTION_POWER");  // no texts loaded: the key is the format
    screen->findChild("power", true)->setProperty("unused", "");
    // An increment of 0 must not end in a division by zero; the show has to get through and leave
    // the label readable.
    app.config().setUInt(cfg::kLightpowerIncByAdvancedNew, 0);
    app.config().setUInt(cfg::kLightpowerMaxPower, 300);  // clamped to 255, divided by at least 1
    show("{}");
    EXPECT_EQ(text("power"), "REACTION_POWER");
}

TEST_F(LayoutReactionResultTest, PropertiesAreFormattedFromTheirTemplateOnEveryShow) {
    // There is no widget for "missing", so that property is passed over without disturbing the
    // other two.
    show(R"({"game":"m1","results":[],"properties":[{"name":"coins","value":"3"},{"name":"stars","value":"2"},{"name":"missing","value":"1"}]})");
    EXPECT_TRUE(visible("property_coins"));
    EXPECT_TRUE(visible("property_stars"));
    EXPECT_EQ(dynamic_cast<Label*>(screen->findChild("property_coins", true)->findChild("points", true))->getText(),
              "+3 coins");
    screen->willDisappear();
    screen->didDisappear();
    // The template has to survive the first show. If "+3 coins" had replaced it, no %s would be
    // left and the 7 could not appear. This message also has no results key, which counts as no
    // results.
    show(R"({"game":"m1","properties":[{"name":"coins","value":"7"}]})");
    EXPECT_EQ(dynamic_cast<Label*>(screen->findChild("property_coins", true)->findChild("points", true))->getText(),
              "+7 coins");
    // A property absent from the new message is hidden again, so nothing remains from the show
    // before.
    EXPECT_FALSE(visible("property_stars"));
    // The title keeps its text when there is no result.
    EXPECT_EQ(text("title_element"), "old title");
}

TEST_F(LayoutReactionResultTest, BackReturnsToTheGameOncePerShow) {
    show(R"({"game":"m1","results":[{"name":"Steam","new":true}]})");
    EXPECT_TRUE(screen->handleCommand("back", {"a"}));
    // The second call is still reported as handled but sends no further command. The argument
    // travels with the first one, giving "game_layout a".
    EXPECT_TRUE(screen->handleCommand("back", {"a"}));
    EXPECT_EQ(appCommands.lines, std::vector<std::string>{"game_layout a"});
    screen->willDisappear();
    screen->didDisappear();
    // A new show allows one more return, which brings the total to two.
    show(R"({"game":"m1","results":[]})");
    EXPECT_TRUE(screen->handleCommand("back", {}));
    EXPECT_EQ(appCommands.lines.size(), 2u);
    EXPECT_FALSE(screen->handleCommand("unknown", {}));
}

// After the first episode's goal the next episode opens its first element and asks for this
// screen again while it is current: that result shows here, and its own "back" leaves again.
TEST_F(LayoutReactionResultTest, BackShowsTheGamesNextResultHereOnlyWhenItAsksForThisScreenAgain) {
    // The flags are three conditions, and the first row alone has them all: this screen is
    // current, a result waits, and the game asked for this layout. Each other row takes one away.
    struct Case {
        const char* what;
        bool current, waiting, requested, shownAgain;
    };
    const Case cases[] = {
        {"the game asks for this screen with a result", true, true, true, true},
        {"another layout is current", false, true, true, false},
        {"no result waits", true, false, true, false},
        {"the game asks for its own layout", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        appCommands.lines.clear();
        Widget other("other");
        host.current = c.current ? static_cast<Widget*>(screen.get()) : &other;
        show(R"({"game":"m1","results":[{"name":"Steam","new":true}]})");
        // Posted after the show, so the message stays in the queue for "back" to find. Posted
        // earlier, it would already be there when the show reads the queue.
        if (c.waiting) postResultText(flow->reactionResults(), R"({"game":"m1","results":[{"name":"Mud","new":true}]})");
        flow->requestLayout(c.requested ? "ReactionResult" : "Groups", "", nullptr);
        EXPECT_TRUE(screen->handleCommand("back", {}));
        // Steam still in the title means that "back" left the waiting result alone.
        EXPECT_EQ(screen->getTitleElementName(), c.shownAgain ? "Mud" : "Steam");
        EXPECT_TRUE(screen->handleCommand("back", {}));
        // Where Mud was shown, the second "back" belongs to a new show and counts again; in the
        // other rows it is ignored.
        EXPECT_EQ(appCommands.lines.size(), c.shownAgain ? 2u : 1u) << "one return to the game per show";
        screen->willDisappear();
        screen->didDisappear();
        // The rows with a waiting result that is not shown leave it in the queue, where the next
        // round would pick it up.
        takeAllResults(flow->reactionResults());
        // The other widget dies at the end of this round, so the host must not go on pointing at
        // it.
        host.current = nullptr;
    }
}

TEST_F(LayoutReactionResultTest, OpeningEnoughElementsGrantsEachProgressGoodOnce) {
    app.config().setUInt("steam_disable_repetition_enable_after", 4);
    app.config().setUInt("steam_show_final_enable_after", 0);
    app.config().setUInt("steam_dotted_enable_after", 5);
    EventRecorder particles{"play_mana_particle"};
    Game* game = flow->findGame("m1");
    game->openElement("Steam", 0, false);  // 4 opened now, start elements left out: 1
    // A count of 1 is below the threshold of 4, so a new element alone grants nothing.
    show(R"({"game":"m1","results":[{"name":"Steam","new":true}]})");
    EXPECT_EQ(commodities.goods["disable_repetitions"].count, 0);
    for (const char* name : {"Mud", "Lava", "Smoke"}) game->openElement(name, 0, false);
    screen->willDisappear();
    screen->didDisappear();
    // The lower threshold is now met by the elements opened since, and the next show with a new
    // element makes the grant.
    app.config().setUInt("steam_disable_repetition_enable_after", 3);
    // Goods the player already holds must keep their number, here 5.
    commodities.goods["dotted"].count = 5;
    show(R"({"game":"m1","results":[{"name":"Smoke","new":true}]})");
    EXPECT_EQ(commodities.goods["disable_repetitions"].count, 10000);
    EXPECT_EQ(commodities.goods["dotted"].count, 5);
    EXPECT_EQ(commodities.goods["gray"].count, 0);
    // One grant brings exactly one message box and one particle event.
    EXPECT_EQ(appCommands.lines, std::vector<std::string>{"msg_box_commodity disable_repetitions"});
    EXPECT_EQ(particles.count(), 1);
    // Without new elements nothing is granted.
    commodities.goods["disable_repetitions"].count = 0;
    screen->willDisappear();
    screen->didDisappear();
    show(R"({"game":"m1","results":[{"name":"Smoke","new":false}]})");
    EXPECT_EQ(commodities.goods["disable_repetitions"].count, 0);
}

// The promotion is on while the setting is absent; only the second show, with "0" stored, hides
// the button.
TEST_F(LayoutReactionResultTest, PromotedElementShowsThePromotionButtonUnlessCrossPromotionIsOff) {
    show(R"({"game":"m1","results":[{"name":"Mud","new":false}]})");
    EXPECT_TRUE(visible("promo_button"));
    EXPECT_FALSE(visible("twitter_button"));
    screen->willDisappear();
    screen->didDisappear();
    app.config().setString("internal_cross_promo", "0");
    show(R"({"game":"m1","results":[{"name":"Mud","new":false}]})");
    EXPECT_FALSE(visible("promo_button"));
}

// The share container and the wiki button follow different rules: the container needs a network
// that can post, while the option set before the second show takes the wiki away.
TEST_F(LayoutReactionResultTest, ShareButtonsFollowTheDeviceTheUndoFlagAndTheRecentReactions) {
    show(R"({"game":"m1","isUndo":true,"results":[]})");
    EXPECT_FALSE(visible("share_container"));
    EXPECT_FALSE(visible("facebook_button"));  // the game has made no reaction yet
    EXPECT_TRUE(visible("wiki"));
    screen->willDisappear();
    screen->didDisappear();
    app.config().setString("options_kids_safe", "1");
    show(R"({"game":"m1","results":[]})");
    EXPECT_FALSE(visible("share_container")) << "no network can take a post on this device";
    EXPECT_FALSE(visible("wiki"));
    screen->willDisappear();
    screen->didDisappear();
    device.facebook = true;
    show(R"({"game":"m1","results":[]})");
    // The option is still "1" here, so it is the device's network alone that brings the container
    // back.
    EXPECT_TRUE(visible("share_container"));
}

// Three steps: without a known game the command is refused, with a game but no reaction it is
// handled and opens nothing, and after a reaction it opens the box.
TEST_F(LayoutReactionResultTest, SharingNeedsAGameAndARecentReaction) {
    show(R"({"game":"nowhere"})");
    EXPECT_FALSE(screen->handleCommand("share", {"twitter"}));
    screen->willDisappear();
    screen->didDisappear();
    show(R"({"game":"m1"})");
    EXPECT_TRUE(screen->handleCommand("share", {"twitter"}));
    EXPECT_EQ(screen->shareBox(), nullptr);
    // The pair is looked up first so that its own result is handed to react, which gives the game
    // the recent reaction that sharing needs.
    flow->react(ReactionSource("Water", "Fire"), flow->findGame("m1")->findReactionResult(ReactionSource("Water", "Fire")));
    EXPECT_TRUE(screen->handleCommand("share", {"twitter"}));
    ASSERT_NE(screen->shareBox(), nullptr);
    EXPECT_EQ(screen->shareBox()->network(), "twitter");
    ASSERT_EQ(app.dialogs.size(), 1u);
    EXPECT_EQ(app.dialogs[0].dialog, screen->shareBox());
    // The dialog and its delegate must be the same object, so the answer to the box comes back to
    // the box itself.
    EXPECT_EQ(app.dialogs[0].delegate.get(), screen->shareBox()) << "its own delegate";
    EXPECT_EQ(screen->shareBox()->getLayoutFile(), MessageBoxShareReaction::kLayout);
    EXPECT_EQ(screen->shareBox()->getTexts().at(KMessageBox::kTextLeft), "MESSAGEBOX_YES");
    EXPECT_EQ(screen->shareBox()->getTexts().at(KMessageBox::kTextRight), "MESSAGEBOX_NO");
}

// A layout without the two strips has no place for results. The show then has to stop before
// reading the queue, so the message is still there for a screen that can display it.
TEST_F(LayoutReactionResultTest, WithoutItsStripsTheScreenLeavesTheMessageQueued) {
    addLayout("bare.xml", R"(<Layout><Text name="power"/></Layout>)");
    PlainResult bare;
    bare.setHost(&host);
    bare.loadFromFile("bare.xml");
    postResultText(flow->reactionResults(), "{}");
    bare.willAppear();
    EXPECT_TRUE(flow->reactionResults().hasResult());
}

}  // namespace
