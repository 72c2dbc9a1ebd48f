/*
 * These tests cover the order in which promos are drawn and the operators that hand them out for
 * the main menu, reaction results, artefacts and install offers. An operator is built on a manager
 * and rebuilds its entries when setPromoData brings new data; an entry is handed out only while
 * its picture is in the device's cache. Tests therefore apply data first and then add or remove
 * cached files to steer readiness. The random generator is seeded, so weighted draws repeat from
 * run to run. Clicks are followed to the device's opened addresses and the recorded statistics.
 */
#include "promo/PromoOperators.h"

#include <gtest/gtest.h>

#include <set>

#include "MemoryDevice.h"
#include "PromoTestSupport.h"
#include "core/Config.h"
#include "platform/host/CrtRand.h"

namespace {

// Holds just the two priorities that orderPromoEntries works on, plus a label that plays no part
// in the ordering.
struct Entry {
    std::int32_t verticalPriority = 0;
    std::int32_t horizontalPriority = 0;
    int name = 0;
};

// Returns the input positions in their new order, so a result of {1, 0} means that the second pair
// came out first.
std::vector<int> ordered(std::vector<std::pair<int, int>> priorities) {
    std::vector<std::unique_ptr<Entry>> entries;
    int name = 0;
    for (auto [v, h] : priorities) entries.push_back(std::make_unique<Entry>(Entry{v, h, name++}));
    orderPromoEntries(entries);
    std::vector<int> names;
    for (const auto& e : entries) names.push_back(e->name);
    return names;
}

TEST(OrderPromoEntries, VerticalGroupsComeFirstAndWeightZeroOrBelowComesLast) {
    // Many seeds, because these rules must hold for every draw; one seed could satisfy them by
    // luck.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        host::crtSrand(seed);
        SCOPED_TRACE(seed);
        // Two groups, whatever the draw: every priority-2 entry before every priority-1 entry.
        auto two = ordered({{1, 3}, {2, 1}, {1, 1}, {2, 5}});
        // Compared as sets: inside a priority group the order depends on the draw, and only the
        // membership of the first two places is fixed.
        EXPECT_EQ(std::set<int>(two.begin(), two.begin() + 2), (std::set<int>{1, 3}));
        EXPECT_EQ(std::set<int>(two.begin() + 2, two.end()), (std::set<int>{0, 2}));
        // Weight 1 always before weight 0; a negative weight counts 0.
        EXPECT_EQ(ordered({{0, 0}, {0, 1}}), (std::vector<int>{1, 0}));
        // The entry of weight 1 goes first. The weights -5 and 0 then count as equal, so entries 0
        // and 2 follow in input order; a raw negative weight would upset the sum the draw uses.
        EXPECT_EQ(ordered({{0, -5}, {0, 1}, {0, 0}}), (std::vector<int>{1, 0, 2}));
        // All of weight 0 keep the reply order.
        EXPECT_EQ(ordered({{0, 0}, {0, 0}, {0, 0}}), (std::vector<int>{0, 1, 2}));
        // Priorities 5, 5, 1 with weights 1, 0, 7.
        EXPECT_EQ(ordered({{5, 1}, {5, 0}, {1, 7}}), (std::vector<int>{0, 1, 2}));
    }
}

TEST(OrderPromoEntries, EachPositionDrawsInProportionToTheWeights) {
    host::crtSrand(7);
    int firstIsHeavy = 0;
    // Entry 1 has 3 of the total weight 4, so it should lead in 75 percent of the draws. Over 2000
    // draws the standard deviation is about 0.01, which leaves the 0.05 tolerance ample room.
    for (int i = 0; i < 2000; ++i) firstIsHeavy += ordered({{0, 1}, {0, 3}})[0] == 1;
    EXPECT_NEAR(firstIsHeavy / 2000.0, 0.75, 0.05);
}

// Operators over a manager of their own; every picture in the cache unless a test removes it.
class PromoOperators : public ::testing::Test {
protected:
    // The manager is built last, after the device scope it runs under and the list that receives
    // its statistics. Seeding here gives each test the same draws whatever ran before it.
    PromoOperators() : scoped(&device), manager(zs::test::offlineSetup(&stats)) { host::crtSrand(3); }

    // Three main-menu promos A, B, C (ids 1, 2, 3), each with a picture, weights as given.
    std::string mainMenu(int wa, int wb, int wc) {
        // Gives no version, which reads as 0 and so puts the picture into folder <id>/0/.
        auto promo = [](int id, int weight) {
            return R"({"id": )" + std::to_string(id) + R"(, "promo_type": "main_menu", "horizontal_priority": )" +
                   std::to_string(weight) + R"(, "content": [{"type": "file", "name": "main_menu_promo_image",
                   "path": "http://h/", "filename": "p)" + std::to_string(id) + R"(.png"},
                   {"type": "url", "name": "promo_link", "url": "https://e.org/)" + std::to_string(id) + R"("}]})";
        };
        return R"({"promo": [)" + promo(1, wa) + "," + promo(2, wb) + "," + promo(3, wc) + "]}";
    }
    // Filling the cache directly replaces the download, so every entry is ready as soon as this
    // returns.
    void apply(const std::string& text) {
        manager.setPromoData(text, true);
        zs::test::cacheAllPictures(device, manager);
    }
    // Must match the name built from mainMenu's data: id 2 is
    // save/cache/promo_resources/2/0/p2.png.
    void uncache(int id) { device.documents.erase("save/cache/promo_resources/" + std::to_string(id) + "/0/p" + std::to_string(id) + ".png"); }
    // Gives 0 when no promo was handed out, which cannot be confused with a real one as the ids
    // used here start at 1.
    static int idOf(const PromoEntry* e) { return e ? e->record->id : 0; }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped;
    std::vector<zs::test::RecordedStat> stats;
    PromoManager manager;
};

TEST_F(PromoOperators, AnOperatorWithoutEntriesHandsOutNothing) {
    MainMenuPromoOperator menu(manager);
    ArtefactPromoOperator artefact(manager);
    EXPECT_EQ(menu.nextPromo(), nullptr);
    EXPECT_FALSE(artefact.hasReadyPromo());
    EXPECT_EQ(artefact.takePromo(), nullptr);
}

TEST_F(PromoOperators, TheRotationHandsOutEveryReadyEntryOncePerCycleAndReordersAtItsEnd) {
    MainMenuPromoOperator menu(manager);
    // Equal weights of 0 keep the reply order, so the rotation can be checked as exactly 1, 2, 3
    // and then 1 again.
    apply(mainMenu(0, 0, 0));
    EXPECT_EQ(menu.lastId(), 3);
    EXPECT_EQ(idOf(menu.nextPromo()), 1);
    EXPECT_EQ(idOf(menu.nextPromo()), 2);
    EXPECT_EQ(idOf(menu.nextPromo()), 3);
    EXPECT_EQ(idOf(menu.nextPromo()), 1);

    // Weighted: each cycle of three is a permutation, and the cycle ends where lastId said.
    apply(mainMenu(1, 2, 3));
    for (int cycle = 0; cycle < 5; ++cycle) {
        std::set<int> seen;
        for (int i = 0; i < 3; ++i) {
            // Read before nextPromo, because handing out the last entry of a cycle reorders the
            // list and lastId then speaks of the next cycle.
            const std::int32_t last = menu.lastId();
            const int id = idOf(menu.nextPromo());
            seen.insert(id);
            // Holds in both directions: the third promo is the announced last one, and neither of
            // the first two is.
            EXPECT_EQ(id == last, i == 2) << "cycle " << cycle;
        }
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
        EXPECT_EQ(menu.lastId(), menu.entries().back()->record->id);
    }
}

TEST_F(PromoOperators, AnUnreadyEntryIsSkippedAndHandedOutInItsTurnOnceReady) {
    MainMenuPromoOperator menu(manager);
    apply(mainMenu(0, 0, 0));
    // Takes away the picture of the middle entry, so the rotation passes from 1 to 3. Once the
    // file is back, entry 2 is still owed its turn and comes before 1 is shown again.
    uncache(2);
    EXPECT_EQ(idOf(menu.nextPromo()), 1);
    EXPECT_EQ(idOf(menu.nextPromo()), 3);
    zs::test::cacheAllPictures(device, manager);
    EXPECT_EQ(idOf(menu.nextPromo()), 2);
    // With nothing ready the search has to end with null instead of going round the entries
    // without end.
    for (int id : {1, 2, 3}) uncache(id);
    EXPECT_EQ(menu.nextPromo(), nullptr);
}

TEST_F(PromoOperators, ReactionResultPromosFollowTheIntervalOfReturns) {
    Config config;
    ReactionResultPromoOperator result(manager, &config);
    manager.setPromoData(R"({"promo": [{"id": 9, "promo_type": "reactionresult", "content": [
        {"type": "file", "name": "reactionresult_promo_image", "path": "http://h/", "filename": "r.png"}]}]})",
                         true);
    zs::test::cacheAllPictures(device, manager);
    // Plays one screen after another: ask for a promo, then count the return to the game. The
    // order matters, since the countdown reached after one screen decides about the next.
    auto screens = [&](int count) {
        std::vector<int> with;
        for (int screen = 1; screen <= count; ++screen) {
            if (result.nextPromo()) with.push_back(screen);
            result.countDown();
        }
        return with;
    };
    config.setUInt(ReactionResultPromoOperator::kIntervalKey, 3);
    // The first screen has a promo because the countdown starts at 0; an interval of 3 then leaves
    // two screens without one before the next, giving 1, 4 and 7.
    EXPECT_EQ(screens(8), (std::vector<int>{1, 4, 7}));

    config.setUInt(ReactionResultPromoOperator::kIntervalKey, 0);
    config.setUInt(ReactionResultPromoOperator::kCountdownKey, 0);
    EXPECT_TRUE(screens(3).empty());
    // The value is unsigned, so counting down from 0 has to stop there; wrapping round would keep
    // promos away practically for good.
    EXPECT_EQ(config.getUInt(ReactionResultPromoOperator::kCountdownKey), 0u);
    config.setUInt(ReactionResultPromoOperator::kIntervalKey, 2);
    EXPECT_EQ(screens(1), (std::vector<int>{1})) << "a positive interval gives a promo on the next screen";

    // A countdown above a lowered interval comes down to it, then one less.
    config.setUInt(ReactionResultPromoOperator::kCountdownKey, 5);
    // The stored 5 is first limited to the interval of 2 and then lowered by one, which gives 1.
    result.countDown();
    EXPECT_EQ(config.getUInt(ReactionResultPromoOperator::kCountdownKey), 1u);
    // The bus's return to the game counts too.
    sendNamedEvent("event_return_to_game_from_reaction", 0, 0);
    EXPECT_EQ(config.getUInt(ReactionResultPromoOperator::kCountdownKey), 0u);
}

TEST_F(PromoOperators, InstallOffersReadTheirRewardTargetAndTheLaterLink) {
    InstallGamePromo offers(manager);
    // Every offer has two links named promo_link; the later one wins and brings the target fields
    // with it. Those are written with spaces inside and around them, which must be gone after
    // reading.
    auto offer = [](int id, const std::string& reward) {
        return R"({"id": )" + std::to_string(id) + R"(, "promo_type": "install_game_offer", "content": [
            {"type": "text", "name": "game_name", "text": "Zibble Farm"},
            {"type": "param", "name": "game_platform_id", "value": "zibble.farm"},)" +
               reward + R"(
            {"type": "url", "name": "other_link", "url": "https://e.org/other"},
            {"type": "url", "name": "promo_link", "url": "https://e.org/first"},
            {"type": "url", "name": "promo_link", "url": "https://e.org/farm", "platform": "win dows",
             "store": " steam ", "game_type": "P A I D", "game_id": "Zibble Farm"}]})";
    };
    // The five rewards are 0, 1, no value, the text "25" and the number 25. Only a positive number
    // is taken as it is, and the others fall back to 1, so just offer 5 ends up with 25.
    manager.setPromoData(std::string(R"({"promo": [)") + offer(1, R"({"type": "param", "name": "game_mana_reward", "value": 0},)") +
                             "," + offer(2, R"({"type": "param", "name": "game_mana_reward", "value": 1},)") + "," +
                             offer(3, R"({"type": "param", "name": "game_mana_reward"},)") + "," +
                             offer(4, R"({"type": "param", "name": "game_mana_reward", "value": "25"},)") + "," +
                             offer(5, R"({"type": "param", "name": "game_mana_reward", "value": 25},)") + "]}",
                         true);
    ASSERT_EQ(offers.offerCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const InstallGameOffer& o = *offers.offers()[i];
        // Looks at the record's id instead of the index, so the check holds in whatever order the
        // offers are arranged.
        EXPECT_EQ(o.manaReward, o.record->id == 5 ? 25 : 1) << "offer " << o.record->id;
        EXPECT_EQ(o.link, "https://e.org/farm");
        EXPECT_EQ(o.target.platform, "windows");
        EXPECT_EQ(o.target.store, "steam");
        EXPECT_EQ(o.target.gameType, "PAID");
        EXPECT_EQ(o.target.gameID, "ZibbleFarm");
        EXPECT_EQ(o.gamePlatformId, "zibble.farm");
        EXPECT_EQ(o.shopIcon, nullptr);
    }
    EXPECT_EQ(offers.offerAt(0).iconPath, "") << "no icon without a file";
    // Moves the cursor off 0, so that the reset expected after the rebuild can be seen.
    offers.setCursor(3);
    // Takes the index of the offer and does not use the cursor, which stands at 3.
    offers.openLink(1);
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://e.org/farm"}));
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].name, "promo_2_0_installgame_promo_click");
    manager.setPromoData(R"({"promo": []})", true);
    EXPECT_EQ(offers.cursor(), 0u) << "a rebuild starts the cursor over";
    EXPECT_EQ(InstallGamePromo::currentOffer(), nullptr) << "the bonus's offer went with the rebuild";
}

TEST_F(PromoOperators, TheArtefactCardCarriesThePictureAndHeaderAndItsClickOpensTheLink) {
    ArtefactPromoOperator artefact(manager);
    // Leaves the cache empty, unlike apply(), to show the operator with an entry that is not ready
    // yet.
    manager.setPromoData(zs::test::promoReply("http://h/"), true);
    EXPECT_FALSE(artefact.hasReadyPromo()) << "no picture yet";
    zs::test::cacheAllPictures(device, manager);
    // No new data came in between: readiness follows the cache at the time of asking, not at the
    // time of the rebuild.
    ASSERT_TRUE(artefact.hasReadyPromo());
    const ArtefactPromoCard* card = artefact.takePromo();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->picturePath, "save/cache/promo_resources/13/1/artefact.png");
    EXPECT_EQ(card->header, "A new world");
    artefact.promoShowed(*card);
    artefact.promoClicked(*card);
    // Showing the card only records a statistic; the single opened address comes from the click.
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://example.org/artefact"}));
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].name, "promo_2_0_artefact_promo_showed");
    EXPECT_EQ(stats[1].name, "promo_2_0_artefact_promo_click");
    // Checks only the beginning, the encoded link and the platform, and leaves the rest of the
    // target open.
    EXPECT_EQ(stats[1].value.rfind("link=https%3A%2F%2Fexample.org%2Fartefact&promo_target_platform=windows", 0), 0u);
}

TEST(PromoLinks, OnlyHttpAndHttpsAddressesReachTheDevice) {
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped(&device);
    // Besides the foreign schemes and the empty text, the list has an https address behind a
    // space: the text is not trimmed, so it is refused too.
    for (const char* link : {"https://e.org/a", "http://e.org/b", "file:///etc/passwd", "mailto:a@b.c", "", "javascript:x",
                             " https://e.org"})
        openPromoLink(link);
    // The full list is compared, so an extra address or a changed order would fail as well.
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://e.org/a", "http://e.org/b"}));
}

}  // namespace
