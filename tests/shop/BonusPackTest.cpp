/*
 * Runs bonus packs through their whole life: reading from XML and from JSON settings, writing
 * back, replacing by name, granting, random choice, search by prefix and display in the bonus box.
 * The fixture fills a commodity manager first, because pack items refer to its goods and unknown
 * goods are dropped. Tests compare a pack's contents as one line of text, and see grants in the
 * application's config counters or in a good's count. The manager's random source returns a
 * fixture member, so a test fixes each choice by assigning it beforehand.
 */
#include "shop/model/BonusPack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRecorder.h"
#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"

namespace {

using zs::test::EventRecorder;
using zs::test::HeadlessApplication;
using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// A manager holding mana and the hints, with a fixed draw.
class BonusPacks : public ::testing::Test {
protected:
    // The goods are loaded before a test adds packs, since an item is matched to a good while its
    // pack is read. The lambda captures this and reads draw at call time, so assigning the member
    // is enough to change the next draw.
    BonusPacks() {
        registerCommodityClasses(registry);
        manager.loadDefaultCommodities();
        manager.setRandomSource([this](std::uint32_t) { return draw; });
    }
    // The packs of a commodities file written into the device.
    bool load(const std::string& xml, const std::string& path = "shop/commodities.xml") {
        // Loading again under the same path overwrites the earlier text, which lets a test load
        // several files in turn.
        device.dataFiles[path] = xml;
        return manager.loadCommodities(path, registry);
    }
    // Writes the items in stored order, each followed by a space, so expected strings end in one.
    // A null pack gives "none", turning a missing pack into a text mismatch instead of a crash.
    // Amounts print as unsigned: a stored -1 reads 4294967295.
    std::string items(const BonusPack* pack) {
        std::string out;
        if (!pack) return "none";
        for (const BonusPackItem& item : pack->items)
            out += item.commodity->getName() + "=" + std::to_string(item.amount) + (item.showAmount ? "" : "(hidden)") + " ";
        return out;
    }

    HeadlessApplication app;
    MemoryDevice device;
    // Takes the address of device, so device has to be declared above it and is destroyed after
    // it.
    ScopedDevice scoped{&device};
    Factory registry;
    CommodityManager manager;
    std::uint32_t draw = 0;
};

TEST_F(BonusPacks, XmlPacksReadTheirFieldsAndTheLastOfANameWins) {
    ASSERT_TRUE(load(R"(<Commodities>
        <Commodity name="mana"/>
        <BonusPack name="day1" stat="daily" header="DAY1_HEADER" text="DAY1_TEXT" day="1" chance="3"
                   consumable="0" needApply="0">
          <Commodity name="mana" amount="200"/>
          <Commodity name="hint1" amount="2" show_amount="0"/>
          <Commodity name="gold" amount="5"/>
          <Commodity name="hint2" amount="0"/>
        </BonusPack>
        <BonusPack name="plain"><Commodity name="hint3" amount="1"/></BonusPack>
        <BonusPack name="plain"><Commodity name="hint2" amount="4"/></BonusPack>
      </Commodities>)"));
    const BonusPack* day1 = manager.getBonusPack("day1");
    ASSERT_NE(day1, nullptr);
    EXPECT_EQ(day1->stat, "daily");
    EXPECT_EQ(day1->header, "DAY1_HEADER");
    EXPECT_EQ(day1->text, "DAY1_TEXT");
    EXPECT_EQ(day1->day, 1);
    EXPECT_EQ(day1->chance, 3);
    EXPECT_FALSE(day1->consumable);
    EXPECT_FALSE(day1->needApply);
    EXPECT_EQ(items(day1), "mana=200 hint1=2(hidden) ") << "unknown goods and amounts of 0 make no item";

    const BonusPack* plain = manager.getBonusPack("plain");
    ASSERT_NE(plain, nullptr);
    // hint3 from the first "plain" is gone, so a pack is replaced as a whole and the items of both
    // are not merged.
    EXPECT_EQ(items(plain), "hint2=4 ") << "the later pack of a name replaces the earlier";
    // This pack has no attributes but its name, so these three checks pin the defaults: consumable
    // and needApply true, day 0.
    EXPECT_TRUE(plain->consumable);
    EXPECT_TRUE(plain->needApply);
    EXPECT_EQ(plain->day, 0);
    EXPECT_EQ(manager.getBonusPack("absent"), nullptr);
}

TEST_F(BonusPacks, JsonPacksReadTheirFieldsAndShowAmountsUnlessTold) {
    // Nearly every value here has a type slightly off from what is wanted. The number 1 for
    // needApply does not count as true, and "7" in quotes leaves chance at 0. The item "nothing"
    // names no good and is dropped while the rest of the pack stays.
    BonusPack* pack = manager.addBonusPackFromJson(
        R"({"name": "offer", "stat": "s", "header": "H", "text": "T", "day": 2.9, "chance": "7",
            "needApply": 1, "consumable": true,
            "items": [{"name": "mana", "amount": 300}, {"name": "hint1", "amount": 1, "showAmount": false},
                      {"name": "hint2", "amount": 2.5}, {"name": "nothing", "amount": 3}]})");
    ASSERT_NE(pack, nullptr);
    // The returned pointer is the stored pack itself, not a copy.
    EXPECT_EQ(manager.getBonusPack("offer"), pack);
    EXPECT_EQ(pack->day, 2) << "a float is truncated";
    EXPECT_EQ(pack->chance, 0) << "a string is no number";
    EXPECT_FALSE(pack->needApply) << "only the boolean true is true";
    EXPECT_TRUE(pack->consumable);
    EXPECT_EQ(items(pack), "mana=300 hint1=1(hidden) hint2=2 ");

    // The setter's lenient form ("=" and ";") reads too.
    BonusPack* lenient = manager.addBonusPackFromJson(R"({"name"="x"; "items"=[{"name"="hint3"; "amount"=1}]})");
    ASSERT_NE(lenient, nullptr);
    EXPECT_EQ(items(lenient), "hint3=1 ");
    EXPECT_TRUE(lenient->needApply) << "absent: true";
}

TEST_F(BonusPacks, ToJsonWritesTheMembersInOrderAndReadsBack) {
    BonusPack pack;
    pack.name = "p";
    pack.stat = "st";
    pack.header = "HD";
    pack.day = 3;
    pack.chance = 4;
    pack.needApply = false;
    pack.consumable = false;
    pack.text = "TX";
    pack.addItem(manager.getCommodity("mana"), 50);
    // An unknown amount does make an item, unlike an amount of 0. The last argument clears
    // showAmount, which is true when left out, as the mana item shows.
    pack.addItem(manager.getCommodity("hint1"), BonusPackItem::kUnknownAmount, false);
    const std::string json = pack.toJson();
    // The comparison is on exact text, so member order and even the triple spaces inside an item
    // are fixed. The unknown amount is written as -1.
    EXPECT_EQ(json,
              R"({ "name" : "p", "stat" : "st", "header" : "HD", "day" : 3, "chance" : 4, "needApply" : false, )"
              R"("text" : "TX", "items" : [ {   "name" : "mana",   "amount" : 50,   "showAmount" : true }, )"
              R"({   "name" : "hint1",   "amount" : -1,   "showAmount" : false } ] })");
    // A pack without items keeps both inner spaces between its brackets, and needApply is written
    // true by default.
    EXPECT_EQ(BonusPack().toJson(),
              R"({ "name" : "", "stat" : "", "header" : "", "day" : 0, "chance" : 0, "needApply" : true, )"
              R"("text" : "", "items" : [  ] })");
    // The round trip is checked on the text. Since consumable is missing from it, the pack read
    // back has the default true although the source had false.
    BonusPack back;
    ASSERT_TRUE(back.loadFromJson(json, manager, "test"));
    EXPECT_EQ(back.toJson(), json);
    EXPECT_TRUE(back.consumable) << "consumable is not written";
}

TEST_F(BonusPacks, ApplyGrantsEveryItemAndGetItemAmountFindsTheFirst) {
    // Earned and bought mana have separate counters. Starting them at 10 and 0 makes it visible
    // which of the two a grant went to.
    app.config().setUInt(cfg::kInitgameParamsMana, 10);
    app.config().setUInt(cfg::kInitgameParamsManaBuy, 0);
    app.config().setUInt(cfg::kInitgameParamsHint1, 0);
    app.config().setUInt(cfg::kInitgameParamsHint2, 0);
    BonusPack pack;
    pack.addItem(manager.getCommodity("mana"), 5);
    pack.addItem(manager.getCommodity("mana"), 7);
    pack.addItem(manager.getCommodity("hint1"), 2);
    pack.addItem(manager.getCommodity("hint2"), BonusPackItem::kUnknownAmount);
    pack.addItem(nullptr, 3);
    pack.addItem(manager.getCommodity("hint3"), 0);
    // Six calls leave four items: the null commodity and the amount 0 are refused. The two mana
    // items stay separate, so the amount lookup returns the first, 5, and not the sum 12. A good
    // that is not in the pack yields 0.
    EXPECT_EQ(pack.items.size(), 4u);
    EXPECT_EQ(pack.getItemAmount("mana"), 5u);
    EXPECT_EQ(pack.getItemAmount("hint3"), 0u);
    // With true the grant goes to the bought counters: 5 + 7 = 12 mana there, while earned mana
    // stays at 10. The later call with false adds the same 12 to the earned counter, 10 + 12 = 22.
    pack.apply(true);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsMana), 10u);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsManaBuy), 12u);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsHint1Buy), 2u);
    EXPECT_EQ(manager.getCommodity("hint2")->getCount(), 0) << "an unknown amount is never granted";
    pack.apply(false);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsMana), 22u);
}

TEST_F(BonusPacks, BadDataSkipsOnlyItsEntryWithAMessage) {
    LogCapture log;
    ASSERT_TRUE(load("<Commodities>\n"
                     "<BonusPack name=\"p\">\n"
                     "  <Commodity name=\"mana\" amount=\"-2147483649\"/>\n"
                     "  <Commodity name=\"hint1\" amount=\"99999999999\"/>\n"
                     "  <Commodity name=\"hint2\" amount=\"-1\"/>\n"
                     "  <Commodity name=\"hint3\" amount=\"2\"/>\n"
                     "</BonusPack>\n"
                     "<BonusPack><Commodity name=\"mana\" amount=\"1\"/></BonusPack>\n"
                     "</Commodities>"));
    // The two out-of-range items drop out and their neighbours stay. The amount -1 is accepted and
    // kept as its unsigned 32-bit pattern, 4294967295.
    EXPECT_EQ(items(manager.getBonusPack("p")), "hint2=4294967295 hint3=2 ");
    EXPECT_TRUE(log.contains("shop/commodities.xml:3: pack \"p\", item \"mana\": amount -2147483649 is out of range"));
    EXPECT_TRUE(log.contains("shop/commodities.xml:4: pack \"p\", item \"hint1\": amount 99999999999 is out of range"));
    EXPECT_TRUE(log.contains("shop/commodities.xml:8: a bonus pack without name is skipped"));
    EXPECT_EQ(manager.getBonusPack(""), nullptr);

    log.clear();
    const std::size_t before = manager.bonusPackCount();
    // Three ways to fail: an object cut short, valid JSON that is an array, and an object without
    // a name. Each returns null, and the unchanged count shows that no empty entry is left behind.
    // The second argument is the source name that opens the log message.
    EXPECT_EQ(manager.addBonusPackFromJson("{\"name\": \"broken\"", "bonus_pack_7"), nullptr);
    EXPECT_EQ(manager.addBonusPackFromJson("[1, 2]", "bonus_pack_8"), nullptr);
    EXPECT_EQ(manager.addBonusPackFromJson(R"({"items": []})", "bonus_pack_9"), nullptr);
    EXPECT_EQ(manager.bonusPackCount(), before) << "nothing is stored under the empty name";
    EXPECT_TRUE(log.contains("bonus_pack_7: the pack is not a JSON object"));
    EXPECT_TRUE(log.contains("bonus_pack_8: the pack is not a JSON object"));
    EXPECT_TRUE(log.contains("bonus_pack_9: the bonus pack has no name"));

    BonusPack* json = manager.addBonusPackFromJson(
        R"({"name": "j", "items": [{"name": "mana", "amount": -3e9}, {"name": "hint1", "amount": 3e12},
                                    {"name": "hint2", "amount": -1}]})",
        "bonus_pack_10");
    ASSERT_NE(json, nullptr);
    // -3e9 lies below the 32-bit range and 3e12 above it, so both items go, while -1 is kept just
    // as in a file. The message writes the number out in full instead of in exponent form.
    EXPECT_EQ(items(json), "hint2=4294967295 ");
    EXPECT_TRUE(log.contains("bonus_pack_10: pack \"j\", item \"mana\": amount -3000000000 is out of range"));
}

// A discount pack gives its goods negative amounts (-30: 30 % off), in files and in settings alike.
TEST_F(BonusPacks, NegativeAmountsAreKeptAsDiscountsAndGrantNothing) {
    struct Case {
        const char* what;
        bool json;
        const char* amount;
        std::int32_t read;
    };
    // The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit a 32-bit int, so
    // the plain literal would have a wider type before the minus applies.
    const Case cases[] = {
        {"a file's discount", false, "-30", -30},
        {"a setting's discount", true, "-30", -30},
        {"the lowest 32-bit amount", false, "-2147483648", -2147483647 - 1},
        {"a setting's lowest", true, "-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const BonusPack* pack = nullptr;
        // Both ways use the pack name "off", so each case replaces the pack of the case before it.
        if (c.json) {
            pack = manager.addBonusPackFromJson(
                std::string(R"({"name": "off", "items": [{"name": "hint1", "amount": )") + c.amount + "}]}", "bonus_pack_1");
        } else {
            ASSERT_TRUE(load(std::string("<Commodities><BonusPack name=\"off\"><Commodity name=\"hint1\" amount=\"") +
                             c.amount + "\"/></BonusPack></Commodities>"));
            pack = manager.getBonusPack("off");
        }
        ASSERT_NE(pack, nullptr);
        ASSERT_EQ(pack->items.size(), 1u);
        EXPECT_EQ(pack->items[0].signedAmount(), c.read);
        // The lookup returns the unsigned pattern, 4294967266 for -30, and the cast turns it back
        // into the signed amount.
        EXPECT_EQ(static_cast<std::int32_t>(pack->getItemAmount("hint1")), c.read);
        // The streamed front() is evaluated just when the check fails, which means there is at
        // least one line to show.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        // Starting from 2 exposes both possible mistakes: a discount taken off the count, or its
        // huge unsigned value added to it.
        app.config().setUInt(cfg::kInitgameParamsHint1, 2);
        pack->apply(false);
        EXPECT_EQ(manager.getCommodity("hint1")->getCount(), 2) << "a discount is no grant";
        BonusPack back;
        ASSERT_TRUE(back.loadFromJson(pack->toJson(), manager, "test"));
        EXPECT_EQ(back.toJson(), pack->toJson()) << "written and read back the same";
    }
}

TEST_F(BonusPacks, ASettingPackReplacesTheFilePackOfItsName) {
    ASSERT_TRUE(load(R"(<Commodities><BonusPack name="day1_pack1"><Commodity name="mana" amount="1"/></BonusPack>
                        <BonusPack name="kept"><Commodity name="mana" amount="2"/></BonusPack></Commodities>)"));
    app.config().setString("bonus_pack_2", R"({"name": "kept_too", "items": [{"name": "hint3", "amount": 1}]})");
    app.config().setString("bonus_pack_3", "not json");
    LogCapture log;
    // The setting that is not JSON costs a log message and does not stop the others from loading.
    // "kept" is named by no setting, so its file version stands.
    manager.loadConfigBonusPacks(app.config());
    // The built-in "bonus_pack_1" names "day1_pack1" too.
    EXPECT_EQ(items(manager.getBonusPack("day1_pack1")), "hint1=2 ");
    EXPECT_EQ(items(manager.getBonusPack("kept")), "mana=2 ");
    EXPECT_EQ(items(manager.getBonusPack("kept_too")), "hint3=1 ");
    EXPECT_TRUE(log.contains("bonus_pack_3: the pack is not a JSON object"));

    // A setting that goes leaves its pack; a changed one replaces it.
    app.config().setString("bonus_pack_2", R"({"name": "kept_too", "items": [{"name": "hint2", "amount": 5}]})");
    // Loading may be repeated: the settings are read again, and the new text replaces hint3=1 with
    // hint2=5.
    manager.loadConfigBonusPacks(app.config());
    EXPECT_EQ(items(manager.getBonusPack("kept_too")), "hint2=5 ");
    manager.removeBonusPack("kept_too");
    // Removing a name that no pack has must pass without effect.
    manager.removeBonusPack("never_there");
    EXPECT_EQ(manager.getBonusPack("kept_too"), nullptr);
}

TEST_F(BonusPacks, TheRandomPackDrawsByChanceAmongTheDaysCandidates) {
    manager.addBonusPackFromJson(R"({"name": "d1", "day": 1, "chance": 0})");
    manager.addBonusPackFromJson(R"({"name": "d2", "day": 2, "chance": 3})");
    manager.addBonusPackFromJson(R"({"name": "d5a", "day": 5, "chance": 0})");
    manager.addBonusPackFromJson(R"({"name": "d5b", "day": 5, "chance": 1})");
    manager.addBonusPackFromJson(R"({"name": "d5mana", "day": 5, "chance": 5})");
    manager.addBonusPackFromJson(R"({"name": "d7", "day": 7, "chance": 2})");
    // The expected names follow from running sums of the chances, where the first sum above the
    // draw wins. For day 7 the sums are d5a 0, d5b 1, d5mana 6, d7 8, so draw 6 takes d7. Without
    // the mana pack they are 0, 1 and 3, so draw 2 takes d7 as well. Each draw stays below the
    // total of its candidates, except where that total is 0 and null is expected.
    const struct {
        int day;
        bool excludeMana;
        std::uint32_t draw;
        const char* expect;
    } cases[] = {
        {5, true, 0, "d5b"},       // r = 0 takes the first with a chance; chance 0 never wins
        {5, false, 0, "d5b"},      // d5a (0), d5b (1), d5mana (5)
        {5, false, 1, "d5mana"},
        {5, false, 5, "d5mana"},
        {7, false, 0, "d5b"},      // day 7 draws days 5 and 7
        {7, false, 6, "d7"},
        {7, true, 2, "d7"},
        {2, false, 2, "d2"},
        {1, false, 0, nullptr},    // only chance 0
        {3, false, 0, nullptr},    // no candidate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " draw " + std::to_string(c.draw));
        draw = c.draw;
        BonusPack* pack = manager.getRandomBonusPack(c.day, c.excludeMana);
        // Null on either side becomes the text "null", since a std::string must not be built from
        // a null pointer.
        EXPECT_EQ(pack ? pack->name : std::string("null"), c.expect ? c.expect : "null");
    }
    // "bonuspack" falls back on a day-5 pack without "mana" in its name.
    draw = 0;
    ASSERT_NE(manager.getBonusPack("bonuspack"), nullptr);
    EXPECT_EQ(manager.getBonusPack("bonuspack")->name, "d5b");
    // Adding the name again replaces d5b. d5mana still has its chance of 5, but its name keeps it
    // out of this fallback, so no candidate with a chance is left.
    manager.addBonusPackFromJson(R"({"name": "d5b", "day": 5, "chance": 0})");
    EXPECT_EQ(manager.getBonusPack("bonuspack"), nullptr) << "all day-5 chances 0";
}

TEST_F(BonusPacks, CollectByPrefixInNameOrder) {
    // The names go in out of order to test the sorting. "surprise" is shorter than the prefix and
    // "xsurprise_chest" holds it later in the name, so neither may match.
    for (const char* name : {"surprise_chest_b", "surprise_chest_a", "surprise", "xsurprise_chest"})
        manager.addBonusPackFromJson(std::string(R"({"name": ")") + name + "\"}");
    std::vector<BonusPack*> found;
    EXPECT_TRUE(manager.collectBonusPacksByPrefix(found, "surprise_chest"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name, "surprise_chest_a");
    EXPECT_EQ(found[1]->name, "surprise_chest_b");
    std::vector<BonusPack*> none;
    EXPECT_FALSE(manager.collectBonusPacksByPrefix(none, "zzz"));
    EXPECT_TRUE(none.empty());
}

TEST_F(BonusPacks, TheBonusBoxGrantsANeedApplyPackAndShowsItsText) {
    BonusChecker checker;
    checker.setFace(&app);
    // Joins the two event parameters, the name of the statistic and the pack as JSON, into one
    // line per event.
    EventRecorder stats({kEventCommonSendStatCstring}, [](Event& e) {
        return std::string(eventParamAs<const char>(e.param1)) + " " + eventParamAs<const char>(e.param2);
    });
    app.config().setUInt(cfg::kInitgameParamsMana, 0);
    app.config().setUInt(cfg::kInitgameParamsManaBuy, 0);
    app.config().setUInt(cfg::kInitgameParamsHint1, 0);
    app.config().setUInt(cfg::kInitgameParamsHint1Buy, 0);

    BonusPack free;
    free.name = "free";
    free.header = "FREE_HEADER";
    free.addItem(manager.getCommodity("mana"), 100);
    free.addItem(manager.getCommodity("hint1"), BonusPackItem::kUnknownAmount);
    // With no bought pack the free pack's header opens the text and its mana goes to the earned
    // counter. The unknown hint amount shows as "?" and grants nothing.
    checker.showBonusBox(nullptr, &free, "SHOP_INAPP_SUCCESS_MESSAGE", nullptr);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "FREE_HEADER\nSHOP_INAPP_SUCCESS_MESSAGE\nmana: 100\nhint1: ?");
    EXPECT_EQ(app.boxes[0].caption1, "DISMISS");
    EXPECT_EQ(app.boxes[0].caption2, "");
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsMana), 100u) << "granted as earned";
    EXPECT_EQ(manager.getCommodity("hint1")->getCount(), 0);
    ASSERT_EQ(stats.lines.size(), 1u);
    EXPECT_EQ(stats.lines[0], "STAT_MANA_REWARD_RECEIVED " + free.toJson());

    // A bought pack takes the free pack's items in and is granted as bought.
    BonusPack bought;
    bought.name = "mana200";
    bought.header = "NOT_SHOWN";
    bought.addItem(manager.getCommodity("mana"), 200);
    BonusPack extra;
    extra.addItem(manager.getCommodity("mana"), 20);
    extra.addItem(manager.getCommodity("hint1"), 1);
    // Amounts of the same good are summed, 200 + 20 = 220, and hint1 is appended. The whole sum
    // counts as bought, the free 20 included, and the bought pack's header stays out of the text.
    checker.showBonusBox(&bought, &extra, "SHOP_INAPP_SUCCESS_MESSAGE", nullptr);
    ASSERT_EQ(app.boxes.size(), 2u);
    EXPECT_EQ(app.boxes[1].textKey, "SHOP_INAPP_SUCCESS_MESSAGE\nmana: 220\nhint1: 1");
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsManaBuy), 220u);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsHint1Buy), 1u);
    EXPECT_EQ(bought.getItemAmount("mana"), 200u) << "the caller's pack is not changed";

    // A pack that does not ask to be applied is only shown; nothing to show shows nothing.
    free.needApply = false;
    checker.showBonusBox(nullptr, &free, "K", nullptr);
    EXPECT_EQ(app.config().getUInt(cfg::kInitgameParamsMana), 100u);
    checker.showBonusBox(nullptr, nullptr, "K", nullptr);
    // The needApply = false pack opened the third box. The call with two null packs opened none
    // and did not raise the checker's own count either.
    EXPECT_EQ(app.boxes.size(), 3u);
    EXPECT_EQ(checker.shownBoxes(), 3);
}

}  // namespace
