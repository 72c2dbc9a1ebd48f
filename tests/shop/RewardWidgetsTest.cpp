/*
 * Checks the shop's reward pieces: the bonus list, the price tag, the reward box, the first
 * visit's gift and the presents tied to events or games. Layouts come in as XML strings; the tests
 * drive the widgets by hand through willAppear, buttonClicked and frames, then read rectangles,
 * texts, recorded events, config values and counts of goods. RewardWidgets supplies the goods, a
 * bonus checker and one reusable box, while Presents supplies a loaded game flow and a host of its
 * own. Entry states, counters and given-once flags live in the config and outlast the widgets, so
 * the looping list and counter tests write them afresh per case. ScreenScaler and PresentList are
 * shared by the whole program and are put back after use.
 */
#include "shop/screens/BonusScrollList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "FlowHost.h"
#include "HostFace.h"
#include "HostileXml.h"
#include "GameFlow/GameFlow.h"
#include "GameFlowTestSupport.h"
#include "LogCapture.h"
#include "core/Config.h"
#include "core/EventNames.h"
#include "render/ScreenScaler.h"
#include "game/NotificationInfo.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusHandler.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityPresenter.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/screens/FirstVisitBonus.h"
#include "shop/model/PresentList.h"
#include "shop/screens/PriceTag.h"
#include "shop/screens/RewardClasses.h"
#include "shop/screens/ShopBonusMessageBox.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/MessageBoxTestSupport.h"
#include "ui/ScrollView.h"

namespace {

using zs::test::EventRecorder;

// The short_desc keys come back unchanged as the displayed texts, so the tests compare keys, such
// as MANA_SHORT. Two goods differ: "dotted" shows SHOP_DOTTED_DESC instead of its own key, and
// "gray" gets a suffix that goes with its amount.
constexpr const char* kGoodsXml = R"(<Commodities>
  <Commodity name="mana" icon="shop/goods/mana.png" short_desc="MANA_SHORT"/>
  <Commodity name="hint1" icon="shop/goods/hint1.png" short_desc="HINT1_SHORT"/>
  <Commodity name="disable_repetitions" icon="" short_desc="NO_REPEAT_SHORT"/>
  <Commodity name="dotted" icon="" short_desc="DOTTED_SHORT"/>
  <Commodity name="gray" icon="" short_desc="SHOP_GRAY_DESC"/>
  <Commodity name="key" icon="" short_desc="KEY_SHORT"/>
  <Commodity name="luck" icon="" short_desc="LUCK_SHORT"/>
</Commodities>)";

// The bank's list: five rows in a scroll view, a stub, a show button beside the list.
constexpr const char* kListXml = R"(<Widget name="panel" width="400" height="600">
  <ScrollView name="rows" x="0" y="0" width="400" height="300" scroll="vertical">
    <Widget name="free0" width="400" height="100"><Text name="desc" width="200" height="20"/><Button name="btn" width="50" height="50"/><Image name="free_icon" width="20" height="20"/></Widget>
    <Widget name="free1" width="400" height="100"><Text name="desc" width="200" height="20"/><Button name="btn" width="50" height="50"/></Widget>
    <Widget name="free2" width="400" height="100"><Text name="desc" width="200" height="20"/><Button name="btn" width="50" height="50"/></Widget>
    <Widget name="free3" width="400" height="100"><Text name="desc" width="200" height="20"/></Widget>
    <Widget name="free4" width="400" height="100"><Text name="desc" width="200" height="20"/></Widget>
    <Widget name="stub_image" width="400" height="100"/>
  </ScrollView>
  <BonusList name="list" container="rows" show_btn="show"/>
  <Button name="show" x="0" y="400" width="100" height="40"/>
</Widget>)";

// A reward box whose content is 400 wide with three positions 40 wide and the unlimited picture.
constexpr const char* kBoxXml = R"(<Dialog x="100" y="100" width="500" height="400">
  <Widget name="bonus_content" x="50" y="20" width="400" height="200">
    <Image name="pos_1" x="0" y="0" width="40" height="40"><Text name="pos_desc" width="100" height="20"/><Text name="pos_amount" width="40" height="20"/></Image>
    <Image name="pos_2" x="0" y="0" width="40" height="40"><Text name="pos_desc" width="100" height="20"/><Text name="pos_amount" width="40" height="20"/></Image>
    <Image name="pos_3" x="0" y="0" width="40" height="40"><Text name="pos_desc" width="100" height="20"/><Text name="pos_amount" width="40" height="20"/></Image>
    <Image name="pos_unlim" x="180" y="0" width="40" height="40"/>
  </Widget>
  <Text name="message" x="0" y="250" width="500" height="0"/>
  <Button name="middle" x="200" y="330" width="100" height="50"><Text name="middle_text" width="100" height="20"/></Button>
  <Button name="close" x="460" y="0" width="40" height="40"/>
</Dialog>)";

// Holds what the list, the tag, the box and the gift need from the program. The goods start with
// one pack, "site_visit", worth 25 mana, which is where the +25 in the tests comes from.
class RewardWidgets : public zs::test::MessageBoxFixture {
protected:
    // The widget classes are registered before a test calls load, because kListXml and the tag
    // layouts name them as tags. The kinds are registered before loadCommodities, which is handed
    // that factory to build the goods.
    RewardWidgets() {
        registerRewardClasses();
        registerCommodityWidgetClasses();
        Factory::instance().registerClass("ScrollView", factoryCreate<ScrollView>);
        registerBonusHandlerClasses();
        registerCommodityClasses(kinds);
        device.dataFiles["shop/test_commodities.xml"] = kGoodsXml;
        goods.loadCommodities("shop/test_commodities.xml", kinds);
        goods.addBonusPackFromJson(R"({"name": "site_visit", "items": [{"name": "mana", "amount": 25}]})");
        app.commodities = &goods;
        // An entry with an empty text gets no row, so a test lists just the entries it writes
        // itself.
        for (const char* key : {"shop_bonus_0", "shop_bonus_1", "shop_bonus_2", "shop_bonus_4", "shop_bonus_5"})
            config().setString(key, "");
        host.bonusChecker = &checker;
        // Boxes are built from whatever layout stands under this name. The two tests with more
        // positions add their own text under the same name before they show a box.
        addLayout(ShopBonusMessageBox::kLayout, kBoxXml);
        // Taking an entry opens the current layout again; this name is what the press test then
        // finds last in app.layouts.
        app.currentLayout = "ShopMoney";
    }
    // The checker is a member of this class and is destroyed before the inherited host, so the
    // host must let go of it first.
    ~RewardWidgets() override { host.bonusChecker = nullptr; }
    Config& config() { return app.config(); }
    // Writes the three settings of one entry together. The defaults blank the state and the last
    // use, so an entry written again does not inherit "completed" or an old time from the case
    // before.
    void entry(const std::string& key, const std::string& json, const std::string& state = "",
               const std::string& lastUse = "") {
        config().setString(key, json);
        config().setString(key + "_state", state);
        config().setString(key + "_last_use", lastUse);
    }
    // The list's panel, shown.
    std::unique_ptr<Widget> showList() {
        // Loading just builds the widgets; it is willAppear that makes the list read the settings
        // and fill its rows. Whoever calls this hides the panel again with didDisappear.
        auto panel = load(kListXml);
        panel->willAppear();
        return panel;
    }
    // Null when the panel has no such child or it is of another class, for instance when BonusList
    // was not registered.
    static BonusScrollList* listOf(Widget& panel) { return dynamic_cast<BonusScrollList*>(panel.findChild("list", true)); }
    // A missing child counts as not shown, so EXPECT_FALSE(shown(...)) also passes for a misspelt
    // name.
    static bool shown(Widget& panel, const std::string& name) {
        Widget* child = panel.findChild(name, true);
        return child && child->isVisible();
    }
    static std::string text(Widget& panel, const std::string& row, const char* label) {
        Widget* r = panel.findChild(row, true);
        auto* l = r ? dynamic_cast<Label*>(r->findChild(label, true)) : nullptr;
        return l ? l->getText() : "<none>";
    }
    // Either pack may be null: "bought" is what was paid for, "pack" the bonus, and the box shows
    // the goods of both. The former box is destroyed here although the queue was given its bare
    // pointer, so a test dismisses it and runs some frames before calling this again.
    ShopBonusMessageBox* showBox(const BonusPack* bought, const BonusPack* pack) {
        box = std::make_unique<ShopBonusMessageBox>();
        box->setHost(&host);  // as the box pool hands its boxes the host
        // The goods are set before the box is queued, because the showing lays out the positions
        // for them.
        box->setBonus(bought, pack, "MSG");
        queue.enqueue(box.get(), &delegates, &delegates, 0);
        frames(3);
        return box.get();
    }
    // Measured within "bonus_content", not the window: a lone good in a content 400 wide gives
    // 200, wherever the box stands.
    float centre(const std::string& position) {
        const ofRectangle r = box->findChild(position, true)->getRect();
        return r.x + r.width / 2;
    }

    zs::test::FakeClock clock;
    Factory kinds;
    CommodityManager goods;
    BonusChecker checker;
    // Declared last and so destroyed first, while the goods its packs point to still exist.
    std::unique_ptr<ShopBonusMessageBox> box;
};

// Appearing is also what moves an entry on: a completed entry whose timeout has passed gets its
// state blanked by the list itself, which is why each case checks the state afterwards as well as
// the row.
TEST_F(RewardWidgets, TheListShowsEntriesByStateAndTimeout) {
    const std::int64_t now = app.clock();
    // Seconds before or after now. Against a timeout of 100, 150 ago has passed and 30 ago has
    // not. A time 1000 ahead counts as zero seconds elapsed, so that entry still waits instead of
    // coming back.
    const std::string past = std::to_string(now - 150), recent = std::to_string(now - 30), future = std::to_string(now + 1000);
    // Left without its closing brace so that a case can add a timeout or just close it. With
    // "timeout": 150.9 and 150 seconds elapsed the entry returns only because the fraction is
    // dropped: 150 reaches 150 but not 150.9.
    const std::string site = R"({"type": "site", "action": "timed", "uri": "https://x.example/", "id": "site_visit")";
    struct Case {
        const char* name;
        std::string json, state, lastUse;
        bool listed;
        const char* stateAfter;
    } cases[] = {
        {"not taken", site + "}", "", "", true, ""},
        {"waiting for its check", site + "}", "check", "", true, "check"},
        {"completed without timeout", site + "}", "completed", past, false, "completed"},
        {"completed, its timeout passed", site + R"(, "timeout": 100})", "completed", past, true, ""},
        {"completed, its timeout not yet passed", site + R"(, "timeout": 100})", "completed", recent, false, "completed"},
        {"timed with timeout 0 waits a minute", site + R"(, "timeout": 0})", "completed", recent, false, "completed"},
        {"a checked entry with timeout 0 returns at once",
         R"({"type": "custom", "class": "bonus_subscribe", "action": "checked", "timeout": 0})", "completed", recent,
         true, ""},
        {"a last use in the future counts as now", site + R"(, "timeout": 100})", "completed", future, false, "completed"},
        {"a fractional timeout is truncated", site + R"(, "timeout": 150.9})", "completed", past, true, ""},
        {"a broken entry", "{\"type\": ", "", "", false, ""},
        {"an empty object", "{}", "", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry("shop_bonus_1", c.json, c.state, c.lastUse);
        auto panel = showList();
        BonusScrollList* list = listOf(*panel);
        ASSERT_NE(list, nullptr);
        // A broken or empty entry gives an empty list, not a blank row.
        EXPECT_EQ(list->listedKeys(), c.listed ? std::vector<std::string>{"shop_bonus_1"} : std::vector<std::string>{});
        EXPECT_EQ(config().getString("shop_bonus_1_state"), c.stateAfter);
        // Hidden before the next case rewrites the same settings and loads another panel.
        panel->didDisappear();
    }
}

TEST_F(RewardWidgets, RowsGoToTheNextEntryAndTheRestAreHidden) {
    // Created before the panel is shown, since the event is sent while the list fills itself.
    EventRecorder empty({kBonusscrolllistEmpty});
    // No install offers: the install entry is not available and gives its row to the next.
    entry("shop_bonus_0", R"({"class" = "bonus_install", "reward" : 100, "type" : "custom", "action" : "checked", "timeout": 0})");
    entry("shop_bonus_1", R"({"type": "site", "action": "timed", "uri": "https://x.example/", "id": "site_visit"})");
    // No handler answers to this class, so the entry takes no row. Together with the unavailable
    // install entry that leaves 1, 4 and 5 for free0, free1 and free2.
    entry("shop_bonus_2", R"({"type": "custom", "class": "nobody", "action": "checked"})");
    entry("shop_bonus_4", R"({"type": "custom", "class": "bonus_subscribe", "action": "checked", "id": "site_visit"})");
    entry("shop_bonus_5", R"({"type": "news", "action": "once", "uri": "https://x.example/news", "id": "site_visit"})");
    // Put in place before the list appears, so that the fall-back can be loaded and its uses
    // counted.
    picture(BonusScrollList::kTypeIconFallback, 8, 8);
    auto panel = showList();
    BonusScrollList* list = listOf(*panel);
    ASSERT_NE(list->getContainer(), nullptr) << childNames(*panel);
    EXPECT_EQ(list->shownCount(), 3);
    EXPECT_EQ(text(*panel, "free0", "desc"), "SHOP_BONUS_DESC_SITE");
    EXPECT_EQ(text(*panel, "free1", "desc"), "SHOP_BONUS_DESC_SUBSCRIBE");
    EXPECT_EQ(text(*panel, "free2", "desc"), "SHOP_BONUS_DESC_NEWS");
    for (const char* row : {"free0", "free1", "free2"}) EXPECT_TRUE(shown(*panel, row)) << row;
    // Rows beyond the entries are hidden, and so is the stub, which stands in for the rows only
    // when nothing is listed.
    for (const char* row : {"free3", "free4", "stub_image"}) EXPECT_FALSE(shown(*panel, row)) << row;
    EXPECT_TRUE(shown(*panel, "show"));
    EXPECT_EQ(empty.count(), 0);
    // Of the five rows only free0 has a "free_icon"; the list must cope with rows that lack it.
    // That is also why the use count below is 1 and not 3.
    auto* icon = dynamic_cast<KImage*>(panel->findChild("free0", true)->findChild("free_icon", true));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(images->useCount(BonusScrollList::kTypeIconFallback), 1u) << "no \"SITE\" picture: the fall-back";
    panel->didDisappear();
    EXPECT_EQ(images->useCount(BonusScrollList::kTypeIconFallback), 0u) << "let go when hidden";

    for (const char* key : {"shop_bonus_0", "shop_bonus_1", "shop_bonus_2", "shop_bonus_4", "shop_bonus_5"}) entry(key, "");
    // The new panel is built and shown before the assignment destroys the old one; the old one was
    // already hidden above.
    panel = showList();
    EXPECT_EQ(empty.count(), 1) << "\"bonusscrolllist_empty\"";
    EXPECT_TRUE(shown(*panel, "stub_image"));
    EXPECT_FALSE(shown(*panel, "show"));
    EXPECT_FALSE(shown(*panel, "free0"));
}

TEST_F(RewardWidgets, PressingARowTakesItsEntryAndTheShowButtonOnlyScrolls) {
    // The link arrives as a pointer in param2, so it is copied to a string while the event is
    // being sent.
    EventRecorder clicks({kEventInappOfferClick}, [](Event& e) { return *eventParamAs<const std::string>(e.param2); });
    entry("shop_bonus_1", R"({"type": "site", "action": "timed", "uri": "https://x.example/", "id": "site_visit"})");
    entry("shop_bonus_2", R"({"type": "site", "action": "once", "uri": "file:///etc/passwd", "id": "no_pack"})");
    auto panel = showList();
    BonusScrollList* list = listOf(*panel);
    // Calls the handler directly, without touch input. The list tells its show button from a row's
    // button by the widget passed in.
    list->buttonClicked(dynamic_cast<KButton*>(panel->findChild("show", true)));
    EXPECT_EQ(clicks.count(), 0) << "the show button sends no click";

    // Compared as a difference, so the test does not depend on how much mana the fixture starts
    // with.
    const std::int64_t mana = goods.getCommodity("mana")->getCount();
    // shop_bonus_0 is empty, so free0 holds shop_bonus_1. One press sends the click, opens the
    // page, stamps the entry and pays the 25 mana, without waiting for a later check.
    list->buttonClicked(dynamic_cast<KButton*>(panel->findChild("free0", true)->findChild("btn", true)));
    EXPECT_EQ(clicks.take(), std::vector<std::string>{"https://x.example/"});
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://x.example/"});
    EXPECT_EQ(config().getString("shop_bonus_1_state"), "completed");
    // This stamp is what a timeout is counted from when the list next appears.
    EXPECT_EQ(config().getString("shop_bonus_1_last_use"), std::to_string(app.clock()));
    EXPECT_EQ(goods.getCommodity("mana")->getCount(), mana + 25);
    ASSERT_FALSE(app.layouts.empty());
    EXPECT_EQ(app.layouts.back(), "ShopMoney") << "the current layout again, which rebuilds the list";

    // The press has rebuilt the list in place, so the same panel and list pointer go on being
    // used. shop_bonus_1 has no timeout and stays away once completed.
    EXPECT_EQ(list->listedKeys(), std::vector<std::string>{"shop_bonus_2"}) << "rebuilt: the next entry moved up";
    // Starts listening just before the press whose missing pack is to be logged.
    zs::test::LogCapture log;
    list->buttonClicked(dynamic_cast<KButton*>(panel->findChild("free0", true)->findChild("btn", true)));
    // Still the one page from the first press. A refused link does not stop the entry: it is
    // completed and stamped all the same, as the next two checks show.
    EXPECT_EQ(device.openedUrls.size(), 1u) << "only http, https and mailto links are opened";
    EXPECT_EQ(config().getString("shop_bonus_2_state"), "completed");
    EXPECT_NE(config().getString("shop_bonus_2_last_use"), "") << "every grant stamps its time";
    EXPECT_TRUE(log.contains("no_pack")) << "no pack: nothing granted, logged";
    EXPECT_FALSE(BonusScrollList::openEntryLink("facebook", &host)) << "a network name without its link";
    // The result says whether the link was opened. The function is static, so it needs a host but
    // no list.
    EXPECT_TRUE(BonusScrollList::openEntryLink("mailto:news@x.example", &host));
    panel->didDisappear();
}

// The text begins over the icon's last fifth, moved on by "space". With an icon 20 wide that is 16
// + 4 = 20 from the icon's left for "C", 16 + 2 = 18 for "NW" and 16 for the cases without space.
TEST_F(RewardWidgets, ThePriceTagPlacesItsTextAfterEightTenthsOfTheIcon) {
    struct Case {
        const char* align;
        float space;
    } cases[] = {{"C", 4}, {"W", 0}, {"NW", 2}, {"E", 0}, {"S", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        // Each case loads under a file name of its own, so that it is not served the XML cached
        // for the alignment before it.
        auto top = load(std::string(R"(<Widget><PriceTag name="tag" x="0" y="0" width="200" height="40" lineHeight="20" align=")") +
                        c.align + R"(" space=")" + std::to_string(c.space) + R"(" text="25"/></Widget>)",
                        std::string("tag_") + c.align + ".xml");
        auto* tag = dynamic_cast<PriceTag*>(top->findChild("tag", true));
        ASSERT_NE(tag, nullptr);
        // The picture must be loaded before the arranging, because the icon's size is worked out
        // from the picture and the line height.
        tag->loadResources(false);
        tag->arrangeChildren();
        const ofRectangle icon = tag->getIcon()->getRect();
        const ofRectangle text = tag->getLabel()->getRect();
        EXPECT_FLOAT_EQ(icon.width, 20) << "16 x 16 picture at a line of 20";
        EXPECT_FLOAT_EQ(icon.height, 20);
        EXPECT_FLOAT_EQ(text.x - icon.x, 0.8f * icon.width + c.space);
        const std::string a = c.align;
        if (a == "E") {
            EXPECT_FLOAT_EQ(text.x + text.width, 200) << "against the tag's right edge";
        }
        if (a == "S") {
            EXPECT_FLOAT_EQ(text.y + text.height, 40) << "against the tag's bottom edge";
        }
        if (a == "NW") {
            EXPECT_FLOAT_EQ(icon.x, 0);
        }
        if (a == "C") {
            // The pair is centred by the sum of both full widths. With a space of 4 the text
            // starts exactly 20 after the icon, its full width, so here the pair really stands in
            // the middle.
            EXPECT_FLOAT_EQ(icon.x, (200 - (icon.width + text.width)) * 0.5f);
        }
    }
}

TEST_F(RewardWidgets, TheBoxSpacesItsItemsEvenlyAndSkipsWhatHasNoPosition) {
    // Listens for a fourth position too, though the layout has three, to show that a good without
    // a position starts no animation.
    EventRecorder anims({"play_pos_1_anim", "play_pos_2_anim", "play_pos_3_anim", "play_pos_4_anim"});
    BonusPack one;
    one.addItem(goods.getCommodity("mana"), 5);
    // Goods stand at i x width / (n + 1): for one good 400 / 2 = 200.
    showBox(nullptr, &one);
    EXPECT_FLOAT_EQ(centre("pos_1"), 200);
    auto descRect = [&](const char* position) { return box->findChild(position, true)->findChild("pos_desc", true)->getRect(); };
    // A lone good's text takes most of the row (the row's 0.6, less a gap), about its laid-out middle,
    // instead of the narrow column laid out for several.
    EXPECT_FLOAT_EQ(descRect("pos_1").width, 192);
    // The text was laid out 100 wide from 0, so its middle is 50. Widened to 192 about that
    // middle, it starts at -46, left of its picture.
    EXPECT_FLOAT_EQ(descRect("pos_1").x + descRect("pos_1").width / 2, 50);
    EXPECT_FALSE(box->findChild("pos_2", true)->isVisible());
    EXPECT_FALSE(box->findChild("pos_3", true)->isVisible());
    EXPECT_FALSE(box->findChild("pos_unlim", true)->isVisible());
    // The first position's event comes twice, the others' once. take() also empties the recorder,
    // so the next box is checked by itself.
    EXPECT_EQ(anims.take(), (std::vector<std::string>{"play_pos_1_anim", "play_pos_1_anim"}));
    frames(1);
    // The dismissed box needs some frames to leave the queue; only then may showBox destroy it.
    box->dismiss();
    frames(20);

    BonusPack four;
    for (const char* name : {"mana", "hint1", "dotted", "gray"}) four.addItem(goods.getCommodity(name), 3);
    showBox(nullptr, &four);
    // All four goods count for the spacing even though the fourth is not shown: 400 / 5 = 80
    // between centres, not 100 as for three.
    EXPECT_FLOAT_EQ(centre("pos_1"), 80);
    EXPECT_FLOAT_EQ(centre("pos_2"), 160);
    EXPECT_FLOAT_EQ(centre("pos_3"), 240);
    // The centres are 80 apart, yet the texts keep their 100: this layout gives no slot width, and
    // without one they are not narrowed.
    for (const char* position : {"pos_1", "pos_2", "pos_3"})
        EXPECT_FLOAT_EQ(descRect(position).width, 100) << position << ": no narrower than laid out";
    EXPECT_EQ(anims.take(), (std::vector<std::string>{"play_pos_1_anim", "play_pos_1_anim", "play_pos_2_anim",
                                                      "play_pos_3_anim"}))
        << "the fourth has no position";
    // Uses the label without a null check, so it is meant for positions the layout has.
    auto label = [&](const char* position, const char* name) {
        return dynamic_cast<Label*>(box->findChild(position, true)->findChild(name, true))->getText();
    };
    EXPECT_EQ(label("pos_1", "pos_amount"), "3");
    EXPECT_EQ(label("pos_3", "pos_desc"), "SHOP_DOTTED_DESC");
    EXPECT_EQ(label("pos_3", "pos_amount"), "");
    EXPECT_EQ(dynamic_cast<Label*>(box->findChild("message", true))->getText(), "MSG");
    box->dismiss();
    frames(20);

    BonusPack unlimited;
    unlimited.name = "mana_unlimited";
    unlimited.addItem(goods.getCommodity("mana"), 1);
    // Set before the showing, which is what leads to the store's own flag in the config being
    // checked below.
    device.store = "varnox";
    // The unlimited pack comes as the bought one, with no bonus pack beside it. The box then shows
    // its single picture and hides the numbered positions, although the pack holds a good that
    // could fill the first.
    showBox(&unlimited, nullptr);
    EXPECT_TRUE(box->isUnlimited());
    EXPECT_TRUE(box->findChild("pos_unlim", true)->isVisible());
    for (const char* position : {"pos_1", "pos_2", "pos_3"}) EXPECT_FALSE(box->findChild(position, true)->isVisible());
    EXPECT_TRUE(config().getBool("varnox_inapp_disable")) << "the VARNOX store";
}

// A box of five positions and a slot width. Five goods (a starter kit) each get
// their slot, so their texts do not run into each other; the box widens about its middle, and a
// later box of two goods is as narrow as laid out again.
TEST_F(RewardWidgets, MoreGoodsThanFitWidenTheBoxSoEachKeepsItsSlot) {
    std::string xml = kBoxXml;
    // Must match the text in kBoxXml character for character. If it is not found there, find
    // returns npos and replace throws.
    const std::string third = R"(<Image name="pos_3" x="0" y="0" width="40" height="40"><Text name="pos_desc" width="100" height="20"/><Text name="pos_amount" width="40" height="20"/></Image>)";
    std::string more = third;
    for (const char* n : {"4", "5"}) {
        std::string next = third;
        // Renames just the first "pos_3", the image's own name; the labels inside keep pos_desc
        // and pos_amount, by which the box finds them in each position.
        next.replace(next.find("pos_3"), 5, std::string("pos_") + n);
        more += next;
    }
    xml.replace(xml.find(third), third.size(), more);
    // The 13 characters are height="200"> and occur once, at the end of the "bonus_content" tag.
    // The slot width thus becomes a property of the content, which is where the box reads it.
    xml.replace(xml.find(R"(height="200">)"), 13, R"(height="200"><Properties><Property key="slot_width">100</Property></Properties>)");
    addLayout(ShopBonusMessageBox::kLayout, xml);

    BonusPack kit;
    for (const char* name : {"mana", "hint1", "dotted", "gray", "disable_repetitions"}) kit.addItem(goods.getCommodity(name), 2);
    showBox(nullptr, &kit);
    // 6 slots of 100: 200 more than the layout's 400, the box 100 further left.
    EXPECT_FLOAT_EQ(box->getRect().x, 0);
    EXPECT_FLOAT_EQ(box->getRect().width, 700);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(box->findChild("pos_" + std::to_string(i), true)->isVisible());
        // The content is now 600 wide, so five goods stand 600 / 6 = 100 apart.
        EXPECT_FLOAT_EQ(centre("pos_" + std::to_string(i)), 100.0f * static_cast<float>(i));
    }
    // Moved by half the growth, 200 + 100; the close button below moves by the whole of it, 460 +
    // 200.
    EXPECT_FLOAT_EQ(box->findChild("middle", true)->getRect().x, 300) << "the button stays in the middle";
    EXPECT_FLOAT_EQ(box->findChild("close", true)->getRect().x, 660) << "close keeps to the right edge";
    box->dismiss();
    frames(20);

    BonusPack two;
    for (const char* name : {"mana", "hint1"}) two.addItem(goods.getCommodity(name), 1);
    // Sets new goods on the same box instead of calling showBox, which would build a fresh one and
    // could not show that the widening is undone.
    box->setBonus(nullptr, &two, "MSG");
    queue.enqueue(box.get(), &delegates, &delegates, 0);
    frames(3);
    EXPECT_FLOAT_EQ(box->getRect().x, 100);
    EXPECT_FLOAT_EQ(box->getRect().width, 500);
    // 400 / 3 is 133.33, and positions are cut to whole pixels.
    EXPECT_FLOAT_EQ(centre("pos_1"), 133) << "the third of the layout's width, to the pixel";
    EXPECT_FALSE(box->findChild("pos_3", true)->isVisible());
}

// A starter kit bought during its sale: five goods and the sale's key and luck, seven in one box.
// Each shows (a box of five positions dropped the key and the luck), and the box widens only as far
// as the window lets it, its slots and their texts narrower, instead of running off both edges.
TEST_F(RewardWidgets, AKitWithItsSaleBonusShowsEveryGoodInsideTheWindow) {
    // Builds the layout as the test above does, with seven positions instead of five.
    std::string xml = kBoxXml;
    const std::string third = R"(<Image name="pos_3" x="0" y="0" width="40" height="40"><Text name="pos_desc" width="100" height="20"/><Text name="pos_amount" width="40" height="20"/></Image>)";
    std::string more = third;
    for (const char* n : {"4", "5", "6", "7"}) {
        std::string next = third;
        next.replace(next.find("pos_3"), 5, std::string("pos_") + n);
        more += next;
    }
    xml.replace(xml.find(third), third.size(), more);
    xml.replace(xml.find(R"(height="200">)"), 13, R"(height="200"><Properties><Property key="slot_width">100</Property></Properties>)");
    addLayout(ShopBonusMessageBox::kLayout, xml);
    ScreenScaler& scaler = ScreenScaler::instance();
    // Puts the design size back when the test ends, also when a failed check throws or returns
    // early. The old values are read here, before the loop changes them for the whole program.
    struct DesignSize {
        ScreenScaler& scaler;
        std::uint32_t width, height;
        ~DesignSize() { scaler.setDesignSize(width, height); }
    } restore{scaler, scaler.designWidth, scaler.designHeight};

    // Two packs, because the box receives the purchase and its bonus separately and must give both
    // a place in one row.
    BonusPack kit, saleBonus;
    for (const char* name : {"mana", "hint1", "dotted", "gray", "disable_repetitions"}) kit.addItem(goods.getCommodity(name), 2);
    for (const char* name : {"key", "luck"}) saleBonus.addItem(goods.getCommodity(name), 1);
    // In the last row the box has 700 - 2 x 12 = 676. The content is 100 narrower than the box, so
    // 576 remain for 8 slots of 72. Centred on the layout's 350, the box starts at 350 - 338 = 12.
    const struct {
        std::uint32_t design;  // the window's design width; 0 for none known
        float x, width;        // the box
        float step;            // between two goods' centres
        float descWidth;       // at most
    } rows[] = {
        {0, -100, 900, 100, 100},     // 8 slots of 100: 400 more than the layout's 400
        {1366, -100, 900, 100, 100},  // room enough
        {700, 12, 676, 72, 66},       // the layout's box about 350: 12 free on either side
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.design);
        // Set before the box is shown, because the box works out how far it may widen from the
        // design width.
        scaler.setDesignSize(r.design, 768);
        showBox(&kit, &saleBonus);
        EXPECT_FLOAT_EQ(box->getRect().x, r.x);
        EXPECT_FLOAT_EQ(box->getRect().width, r.width);
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(i);
            Widget* position = box->findChild("pos_" + std::to_string(i), true);
            EXPECT_TRUE(position->isVisible());
            EXPECT_FLOAT_EQ(centre("pos_" + std::to_string(i)), std::floor(r.step * static_cast<float>(i)));
            // An upper bound, so a narrower text passes as well. In the tight window 66 in a slot
            // of 72 leaves 6 between neighbouring texts.
            EXPECT_LE(position->findChild("pos_desc", true)->getRect().width, r.descWidth);
        }
        const auto text = [&](int i) {
            return dynamic_cast<Label*>(box->findChild("pos_" + std::to_string(i), true)->findChild("pos_desc", true))->getText();
        };
        // The bonus goods follow the five bought ones, so the key and the luck stand sixth and
        // seventh.
        EXPECT_EQ(text(6), "KEY_SHORT");
        EXPECT_EQ(text(7), "LUCK_SHORT");
        box->dismiss();
        frames(20);
    }
}

// itemTexts decides where an amount goes. Mana and gray have it as a number of its own,
// disable_repetitions writes 5 into its description as 5:00 with the colon coloured, and dotted
// shows none. An unknown amount leaves the number empty even when amounts are to be shown.
TEST_F(RewardWidgets, ItemTextsFollowTheirKind) {
    struct Case {
        const char* good;
        std::uint32_t amount;
        bool showAmount;
        const char* desc;
        const char* amountText;
    } cases[] = {
        {"mana", 50, true, "MANA_SHORT", "50"},
        {"mana", 50, false, "MANA_SHORT", ""},
        {"mana", BonusPackItem::kUnknownAmount, true, "MANA_SHORT", ""},
        {"disable_repetitions", 5, true, "NO_REPEAT_SHORT (5{{color=ffffffff}}:{{/color}}00)", ""},
        {"disable_repetitions", 5, false, "NO_REPEAT_SHORT", ""},
        {"dotted", 2, true, "SHOP_DOTTED_DESC", ""},
        {"gray", 7, true, "SHOP_GRAY_DESC_2", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.good) + " " + std::to_string(c.amount));
        BonusPackItem item;
        item.commodity = goods.getCommodity(c.good);
        // Stops here if the good was not loaded, before itemTexts is handed an item without one.
        ASSERT_NE(item.commodity, nullptr);
        item.amount = c.amount;
        item.showAmount = c.showAmount;
        // Both are filled by the call; they are new for each case, so a text left over from the
        // case before cannot pass.
        std::string desc, amount;
        ShopBonusMessageBox::itemTexts(item, desc, amount);
        EXPECT_EQ(desc, c.desc);
        EXPECT_EQ(amount, c.amountText);
    }
}

TEST_F(RewardWidgets, TheFirstVisitBonusIsGivenOnceNeverOnSteamAndNotForAMissingPack) {
    const std::string xml = R"(<Widget><FirstVisitBonus name="gift"><Properties>
        <Property key="cfg_id">first_visit_test</Property><Property key="pack_id">PACK</Property>
        <Property key="desc">WELCOME</Property></Properties></FirstVisitBonus></Widget>)";
    // One visit to a screen that holds the gift. The gift is given in willAppear, so loading alone
    // would grant nothing.
    auto visit = [&](const std::string& pack) {
        std::string text = xml;
        text.replace(text.find("PACK"), 4, pack);
        auto top = load(text, "visit.xml");
        // The visits load different texts under one file name. Without this the next visit could
        // get the layout parsed for the former pack.
        Widget::clearXmlCache();
        top->willAppear();
        top->didDisappear();
    };
    const std::int64_t mana = goods.getCommodity("mana")->getCount();
    device.store = "Steam";
    visit("site_visit");
    EXPECT_EQ(goods.getCommodity("mana")->getCount(), mana);
    // The flag stays unset too, so a visit in this store does not use up the gift.
    EXPECT_FALSE(config().getBool("first_visit_test"));
    device.store = "GLIMMERCHEST";
    zs::test::LogCapture log;
    visit("no_such_pack");
    EXPECT_FALSE(config().getBool("first_visit_test")) << "left unset: a later pack is still given";
    EXPECT_TRUE(log.contains("no_such_pack"));
    visit("site_visit");
    EXPECT_EQ(goods.getCommodity("mana")->getCount(), mana + 25);
    EXPECT_TRUE(config().getBool("first_visit_test"));
    // The giving marks the pack held by the manager, not a copy: the source shows when the pack is
    // looked up again.
    EXPECT_EQ(goods.getBonusPack("site_visit")->stat, "first_visit_bonus");
    visit("site_visit");
    EXPECT_EQ(goods.getCommodity("mana")->getCount(), mana + 25) << "once";
}

// --- Presents: over the game flow's small game list ---

class Presents : public zs::test::GameFlowFixture {
protected:
    // The base comes first, since it prepares what the flow is loaded from. The flow is loaded and
    // lent to the host before the game name is set; "m1" is a game of the kind "main", which the
    // presents below ask for.
    void SetUp() override {
        GameFlowFixture::SetUp();
        // The list is one for the whole program, so it is emptied before and after each test to
        // keep presents from passing between them.
        PresentList::reset();
        flow = std::make_unique<GameFlow>();
        load(*flow);
        host.flow = flow.get();
        zs::test::lendTo(app, host);
        flow->setCurrentGameName("m1");
    }
    void TearDown() override { PresentList::reset(); }
    // A present without a game id: it counts occurrences of its event, and its counter stands
    // under the reward's name alone.
    Present counted(int openedNumber, int quantity) {
        Present p;
        p.gameType = "main";
        p.rewards = "mana";
        p.event = "event_element_reaction";
        p.openedNumber = openedNumber;
        p.quantity = quantity;
        return p;
    }
    std::int64_t count() { return mana().getCount(); }
    // Declared before the host, which keeps a bare pointer to it, so the host is destroyed first.
    std::unique_ptr<GameFlow> flow;
    zs::test::FlowHost host;  // the presenters' host, answering the flow
};

// Each occurrence adds one to the counter; the present is given once per full openedNumber and the
// remainder is kept. Seven occurrences with 3 and a quantity of 2 give twice, 4 in all, and leave
// 1. From 5, one more makes 6, which is three times 2, so 6 are given and 0 is left.
TEST_F(Presents, ACountedPresentGrantsEveryNthOccurrence) {
    struct Case {
        int openedNumber, quantity;
        std::uint32_t counterBefore;
        int occurrences;
        std::int64_t granted;
        std::uint32_t counterAfter;
    } cases[] = {
        {3, 2, 0, 2, 0, 2}, {3, 2, 0, 3, 2, 0}, {3, 2, 0, 7, 4, 1},
        {2, 2, 5, 1, 6, 0},  // a counter standing at 5 with 2: three times at once
        {0, 2, 0, 4, 0, 4},  // never grants, but counts
        {3, 0, 0, 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.openedNumber) + "/" + std::to_string(c.occurrences));
        const Present p = counted(c.openedNumber, c.quantity);
        // The counter lives in the config and would carry over from the case before.
        app.config().setUInt(presentCounterKey(p), c.counterBefore);
        const std::int64_t before = count();
        for (int i = 0; i < c.occurrences; ++i) CommodityPresenter::checkPresent(p, &host);
        EXPECT_EQ(count() - before, c.granted);
        // Read by its literal name, so the test also fixes how the key is spelt; a different key
        // would lose the counts already saved.
        EXPECT_EQ(app.config().getUInt("reward_commodity_mana"), c.counterAfter);
    }
    // With an openedNumber of 1 a single occurrence would be enough, so only the kind of game can
    // hold this one back.
    Present quest = counted(1, 5);
    quest.gameType = "quest";
    const std::int64_t before = count();
    CommodityPresenter::checkPresent(quest, &host);
    EXPECT_EQ(count(), before) << "another kind of game";
}

TEST_F(Presents, AGameIdPresentIsGivenOnceAndANotificationNeedsAllFourTexts) {
    // Loading succeeds although one present is bad. The first present has all four notification
    // texts and the second lacks its icon, which decides below which of them notifies.
    ASSERT_TRUE(PresentList::instance().loadFromText(R"(<Presents>
        <present><enabled>0</enabled><gameType>main</gameType><gameID>m1</gameID><rewards>mana</rewards><quantity>3</quantity>
          <format>F</format><title>T</title><name>N</name><icon>I</icon></present>
        <present><gameType>main</gameType><event>e</event><openedNumber>1</openedNumber><rewards>mana</rewards><quantity>1</quantity>
          <format>F</format><title>T</title><name>N</name></present>
        <present><quantity>lots</quantity></present>
        <present><quantity>-5</quantity><rewards>mana</rewards></present>
      </Presents>)", "present.xml"));
    const auto& presents = PresentList::instance().presents();
    ASSERT_EQ(presents.size(), 3u) << "a bad number skips its present";
    // The fourth in the text is the third in the list, since the one with "lots" is left out.
    EXPECT_EQ(presents[2].quantity, 0) << "negative: clamped";
    // A present with a game id gets a key that includes the id, so it does not share the counter
    // of a counted present with the same reward.
    EXPECT_EQ(presentCounterKey(presents[0]), "reward_commodity_mana_for_game_m1");
    const std::int64_t before = count();
    CommodityPresenter presenter;
    // The host must be set before the appearance, which already grants through it.
    presenter.setHost(&host);
    presenter.willAppear();
    EXPECT_EQ(count(), before + 3) << "given at the appearance, even though not enabled";
    presenter.didDisappear();
    presenter.willAppear();
    EXPECT_EQ(count(), before + 3) << "once";
    ASSERT_EQ(notifications.added.size(), 1u);
    // An openedNumber of 1 makes this first occurrence grant at once.
    sendNamedEvent("e", 0, 0);
    EXPECT_EQ(count(), before + 4);
    EXPECT_EQ(notifications.added.size(), 1u) << "no icon: silent";
    presenter.didDisappear();
    sendNamedEvent("e", 0, 0);
    EXPECT_EQ(count(), before + 4) << "deaf while hidden";
    flow->setCurrentGameName("m2");
    // A failed load empties the list instead of keeping the presents read before.
    PresentList::instance().loadFromText("<broken", "present.xml");
    EXPECT_TRUE(PresentList::instance().presents().empty());
    // Each of these texts has to fail as a whole: false is returned and no present from a part
    // already read stays behind.
    for (const std::string& text : zs::test::hostileXmlTexts("Presents")) {
        EXPECT_FALSE(PresentList::instance().loadFromText(text, "present.xml"));
        EXPECT_TRUE(PresentList::instance().presents().empty());
    }
}

}  // namespace
