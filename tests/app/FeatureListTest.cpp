// The feature list: each row is made from what was offered before it and offers its own services in
// turn, so that the features below it and the widget trees find them by type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "app/Application.h"
#include "app/FeatureList.h"
#include "app/MiniGamesFeature.h"
#include "app/OnlineFeature.h"
#include "app/ProgressFeature.h"
#include "app/PromoFeature.h"
#include "app/ShopFeature.h"
#include "core/Factory.h"
#include "core/IApplication.h"
#include "core/INotificationManager.h"
#include "core/SavePath.h"
#include "core/ServiceRegistry.h"
#include "core/Services.h"
#include "game/Game.h"
#include "online/net/DownloadManager.h"
#include "promo/NotificationMng.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/CommodityManager.h"
#include "shop/model/InstallOffers.h"

namespace {

using zs::test::FakeClock;
using zs::test::MemoryDevice;
using zs::test::RecordingSoundFactory;
using zs::test::ScopedDevice;

// Offers are found by type, so an empty type of the test's own is enough as a key and cannot clash
// with a real service.
struct Probe {};

TEST(FeatureNeeds, ANeedReadsTheOffersOfNowAndALaterNeedTheOffersAtEachCall) {
    Services services;
    ServiceRegistry offers;
    Probe early, late;
    offers.offer<Probe>(&early);
    // At this point early is the offer on record. Offering late under the same type replaces it,
    // and the two kinds of need differ in whether they notice.
    const FeatureNeeds needs(services, offers);
    EXPECT_EQ(needs.need<Probe>(), &early);
    EXPECT_EQ(needs.need<FeatureNeeds>(), nullptr) << "nothing offered under that type";
    // later() does not fetch a pointer now. It returns a function that asks the registry on each
    // call, so it gives late once that is offered and null once the offer is withdrawn. A feature
    // that needs something from a row below it has to use this form.
    auto later = needs.later<Probe>();
    offers.offer<Probe>(&late);
    EXPECT_EQ(later(), &late) << "what was offered after the feature was made";
    offers.withdraw<Probe>();
    EXPECT_EQ(later(), nullptr);
    EXPECT_EQ(&needs.services(), &services);
}

// Without the application's face every row is still made (a need nobody offers reads null), in
// list order, and offers what it owns from the start; what the load makes answers null until then.
TEST(FeatureList, EveryRowIsMadeWithoutTheApplicationAndOffersWhatItOwns) {
    Services services;
    ServiceRegistry offers;
    // The services and the registry are declared before the features made from them, so they are
    // still there when the features are destroyed.
    std::vector<std::unique_ptr<Feature>> features = makeFeatures(services, offers);
    std::vector<std::string> names;
    for (const auto& f : features) names.push_back(f->name());
    EXPECT_EQ(names, (std::vector<std::string>{"online", "progress", "shop", "minigames", "promo"}));

    // The indexes follow the order of names checked above: shop is third and promo fifth. If the
    // order changes, the casts give null and the assertions stop the test before the pointers are
    // used.
    auto* shop = dynamic_cast<ShopFeature*>(features[2].get());
    auto* promo = dynamic_cast<PromoFeature*>(features[4].get());
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(offers.find<CommodityManager>(), &shop->commodities());
    // One object is offered under two types, the class and its interface, so code that knows just
    // the interface finds the same manager.
    EXPECT_EQ(offers.find<ICommodityManager>(), &shop->commodities()) << "the reminders' goods";
    EXPECT_EQ(offers.find<ArrangeOffers>(), shop->arrangeOffers());
    EXPECT_EQ(offers.find<FeaturedManager>(), &promo->featured());
    EXPECT_EQ(offers.find<UniverseManager>(), &promo->universe());
    EXPECT_EQ(offers.find<VideoAdManager>(), &promo->videoAds());
    struct Later {
        const char* what;
        bool offered;
    };
    // The lookups are made once, while this table is built, and the rows keep plain true or false.
    // They describe the moment right after the features were made.
    const Later later[] = {
        {"Networking", offers.find<Networking>() != nullptr},
        {"DownloadManager", offers.find<DownloadManager>() != nullptr},
        {"StatisticsManager", offers.find<StatisticsManager>() != nullptr},
        {"CloudManager", offers.find<CloudManager>() != nullptr},
        {"AchievementsMng", offers.find<AchievementsMng>() != nullptr},
        {"InAppManager", offers.find<InAppManager>() != nullptr},
        {"BonusChecker", offers.find<BonusChecker>() != nullptr},
        {"OfferTimes", offers.find<OfferTimes>() != nullptr},
        {"InstallOffers", offers.find<InstallOffers>() != nullptr},
        {"INotificationManager", offers.find<INotificationManager>() != nullptr},
    };
    for (const Later& l : later) EXPECT_FALSE(l.offered) << l.what << ": not made before the load";

    // A manager made later is what the offer answers from then on.
    shop->setInApps(std::make_unique<InAppManager>());
    // Nobody offers the manager again after setInApps. The offer made with the feature looks up
    // what the feature holds when it is asked, so it turns from null into the new object.
    EXPECT_EQ(offers.find<InAppManager>(), shop->inApps());
    promo->createNotificationLog();
    EXPECT_EQ(offers.find<INotificationManager>(), promo->notificationLog());
    // Features are torn down from last to first, because a row may use what the rows above it
    // offer and has to let go before those are taken down.
    for (auto it = features.rbegin(); it != features.rend(); ++it) (*it)->tearDown();
}

// Builds a full application with clock, device and sound factory already in place. They are
// declared before it, so they are also still there while it is being destroyed. The constructor's
// body runs after the members are built and sets up the configuration on the memory device.
class FeaturesOfTheApplication : public ::testing::Test {
protected:
    FeaturesOfTheApplication() {
        setSaveFolder("");
        app.setDataFolder("");
        app.setupConfig();
    }
    FakeClock clock{1'700'000'000'000};
    MemoryDevice device;
    ScopedDevice scoped{&device};
    ScopedSoundFactory sounds{std::make_unique<RecordingSoundFactory>()};
    Application app;
};

// The rows read the application's face: the game flow, its faces, and the offers of the rows above.
TEST_F(FeaturesOfTheApplication, TheRowsReadTheApplicationsFaceAndOfferIntoItsHost) {
    // The application is offered under each of its interfaces. The casts matter because the base
    // parts of one object can lie at different addresses, so pointers are compared as the same
    // base type.
    EXPECT_EQ(app.service<IApplication>(), static_cast<IApplication*>(&app));
    EXPECT_EQ(app.service<ApplicationFace>(), static_cast<ApplicationFace*>(&app));
    EXPECT_EQ(app.getGameFlow().getOpenGraphPoster(), app.feature<OnlineFeature>()->openGraphPoster())
        << "the online row found the game flow";
    EXPECT_EQ(app.getCommodityManager(), &app.feature<ShopFeature>()->commodities());
    // A widget gets at the goods through its host by type, without knowing the shop feature, and
    // must reach the very object the feature owns.
    EXPECT_EQ(app.getRootWidget().host()->service<CommodityManager>(), &app.feature<ShopFeature>()->commodities());
    EXPECT_EQ(app.getNotificationManager(), nullptr) << "before the load made the log";
    app.feature<PromoFeature>()->createNotificationLog();
    EXPECT_EQ(app.getNotificationManager(), app.feature<PromoFeature>()->notificationLog());
    ASSERT_NE(app.feature<MiniGamesFeature>(), nullptr);
    // The class is looked up in the application's own list of classes. A null here would mean that
    // the mini-games feature did not register its game in that list.
    EXPECT_NE(Factory::create<Game>("puzzle", *app.services()->classes), nullptr)
        << "the mini-games row registers the puzzle mode's game";
}

}  // namespace
