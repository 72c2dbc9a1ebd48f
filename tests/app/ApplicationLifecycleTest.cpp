// The application's full update behind its set-up steps, the remote-configuration refresh, the
// focus handlers and what the load makes of the shipped data.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakeClock.h"
#include "GameTestSupport.h"
#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "app/Application.h"
#include "progress/AchievementsMng.h"
#include "app/ShopFeature.h"
#include "app/PromoFeature.h"
#include "app/OnlineFeature.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/MainThreadQueue.h"
#include "core/SavePath.h"
#include "kit/RecordingGraphics.h"
#include "online/stats/StatisticsEventListener.h"
#include "promo/PromoOperators.h"
#include "render/ScreenScaler.h"
#include "shop/model/AutoOffers.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/Commodity.h"
#include "ui/Layout.h"

namespace {

using zs::test::FakeClock;
using zs::test::MemoryDevice;
using zs::test::RecordingSoundFactory;
using zs::test::ScopedDevice;

// Reading a sound list takes 20 ms of the fixed clock: a set-up step that outlasts the budget.
class SlowSoundsDevice : public MemoryDevice {
public:
    // The clock is kept by reference, so it must outlive the device; the fixture declares it first
    // for that reason.
    explicit SlowSoundsDevice(FakeClock& clock) : m_clock(clock) {}
    bool readDataFile(const std::string& path, std::string& out) override {
        // The clock moves before the read, so the 20 ms pass whether or not the file exists. Paths
        // without "sounds/" cost no time.
        if (path.find("sounds/") != std::string::npos) m_clock.advanceMillis(20);
        return MemoryDevice::readDataFile(path, out);
    }

private:
    FakeClock& m_clock;
};

// Counts how often the scheduler fires it and ignores the time passed in, which is enough to tell
// whether an update reached the scheduler.
class TimerProbe : public TimerListener {
public:
    void onTimer(double) override { ++fired; }
    int fired = 0;
};

// Counts the updates that come down the widget tree and still passes each one on to Widget, so the
// tree behaves as it would with a plain widget.
class UpdateProbe : public Widget {
public:
    void update(double dtMs) override {
        ++updates;
        Widget::update(dtMs);
    }
    int updates = 0;
};

// Brings an application through its whole load with two bare layouts, MainMenu and Options, so
// that each test starts from a finished load with MainMenu showing.
class ApplicationLifecycle : public ::testing::Test {
protected:
    ApplicationLifecycle() {
        // The save folder is global state and an earlier test may have set it. Emptied, it makes
        // the settings land under the plain name "config.txt", which the focus test looks for.
        setSaveFolder("");
        ScreenScaler::resetInstance();
        app.setDataFolder("");
        app.setupConfig();
        // The layouts are described by hand with an empty file name, so switching between them
        // needs no screen data on the device.
        auto layouts = std::make_unique<LayoutManager>();
        layouts->addDescriptor("MainMenu", "Layout", "");
        layouts->addDescriptor("Options", "Layout", "");
        app.setLayoutManager(std::move(layouts));
        app.runLoadHere();
        settle();
    }
    ~ApplicationLifecycle() override { ScreenScaler::resetInstance(); }

    // Runs ten frames of 16 ms, so that work left over from the load is done before a test starts
    // to count updates.
    void settle() {
        for (int i = 0; i < 10; ++i) app.update(16);
    }

    // The order of these members matters: the device refers to the clock, and the application
    // comes last so that it is made after the device and graphics are installed and destroyed
    // before they go.
    FakeClock clock{1'700'000'000'000};
    SlowSoundsDevice device{clock};
    ScopedDevice scoped{&device};
    RecordingGraphics graphics{1024, 768};
    ScopedGraphics installedGraphics{&graphics};
    Application app;
};

// A frame starts queued steps only while its time budget lasts, and the scheduler and refresh
// timer run only once the queue is empty. The first update runs one 20 ms step and leaves one; the
// second runs the last step and goes on to the rest in the same frame.
TEST_F(ApplicationLifecycle, AnUpdateWithStepsQueuedAdvancesTheSwitcherAndWidgetsButNotTheRest) {
    ASSERT_TRUE(app.isLoadComplete());
    ASSERT_EQ(app.getCurrentLayoutName(), "MainMenu");
    // The probe stays the test's to delete, so the test keeps the pointer after adding it to the
    // tree.
    auto* probe = new UpdateProbe;
    app.getRootWidget().addChild(probe, 0, true);
    TimerProbe timer;
    // With no delay the timer is due in the first update that reaches the scheduler, so a count of
    // zero means that the scheduler was not run.
    app.getScheduler()->schedule(&timer, 0.0f, 0);
    // The fixture's own frames may already have added to this sum, so the checks below compare
    // against its value here and not against zero.
    const double refreshBefore = app.feature<OnlineFeature>()->configRefreshElapsed();
    app.switchLayout("Options", "");
    // two steps of 20 ms each: one a frame
    app.push(&Application::loadSounds);
    // The second step keeps the queue from running empty in the first frame; with one step alone
    // the full update would follow at once.
    app.push(&Application::loadSounds);

    app.update(16);
    EXPECT_EQ(probe->updates, 1) << "the root widget advanced";
    EXPECT_EQ(app.getCurrentLayoutName(), "Options") << "the switcher advanced";
    EXPECT_FALSE(app.isEmpty());
    EXPECT_EQ(timer.fired, 0) << "the scheduler waits";
    EXPECT_DOUBLE_EQ(app.feature<OnlineFeature>()->configRefreshElapsed(), refreshBefore) << "the rest of the update waits";

    app.update(16);  // the last step; then the rest
    EXPECT_TRUE(app.isEmpty());
    EXPECT_EQ(timer.fired, 1);
    // The sum grows by 16 and not by 32: the time of the frame that was held back is not made up
    // later.
    EXPECT_DOUBLE_EQ(app.feature<OnlineFeature>()->configRefreshElapsed(), refreshBefore + 16);
    // The root widget lives on in the fixture, so the probe leaves the tree before it is deleted;
    // otherwise the tree would keep a pointer to freed memory.
    app.getRootWidget().removeChild(probe);
    delete probe;
}

// The refresh timer adds up the time of full updates and goes back to zero when it reaches the
// interval, which is how the test sees a request without any network.
TEST_F(ApplicationLifecycle, TheRemoteConfigurationIsAskedForAtItsIntervalAndZeroReadsAsTheDefault) {
    struct Case {
        const char* setting;  // seconds
        double intervalMs;
    };
    // The setting is in seconds and the sum in milliseconds, so "10" gives 10'000. Zero stands for
    // the default of 3'600 seconds; taken literally, it would be reached by every update.
    const Case cases[] = {{"3600", 3'600'000.0}, {"10", 10'000.0}, {"0", 3'600'000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // The setting changes on an application that is already loaded and the next updates follow
        // it, so the interval must be read while updating and not kept from the load.
        app.getConfig()->setString(cfg::kConfigUpdateTime, c.setting);
        // the sum restarts after a request: reach one first
        app.update(3'600'000.0);
        // An hour is at least as long as each interval in the table, so this update always reaches
        // one. The excess is dropped: with "10" the sum is zero afterwards, not the 3'590'000 left
        // over.
        ASSERT_DOUBLE_EQ(app.feature<OnlineFeature>()->configRefreshElapsed(), 0.0);
        app.update(c.intervalMs - 1.0);
        EXPECT_DOUBLE_EQ(app.feature<OnlineFeature>()->configRefreshElapsed(), c.intervalMs - 1.0);
        // The interval itself counts as reached. For "10" the sum stands at 9'999 and this one
        // millisecond makes it 10'000, which already asks.
        app.update(1.0);
        EXPECT_DOUBLE_EQ(app.feature<OnlineFeature>()->configRefreshElapsed(), 0.0) << "asked at the interval";
    }
}

// Losing the focus stores the session's end, silences the music and saves the settings; gaining it
// undoes the silence and counts a visit. The recorder is made first so that it catches both events
// in their order.
TEST_F(ApplicationLifecycle, FocusLossSavesTheSessionsEndAndFocusGainCountsOneVisitAndAnnouncesTheReturn) {
    zs::test::EventRecorder seen{kEventApplicationClose, kEventApplicationReturn};
    Config& config = *app.getConfig();
    const std::uint32_t visits = config.getUInt(cfg::kSocialNetSessionNumber);
    // Switched on beforehand, so that the check after focusLost() sees a real change and not a
    // flag that was off all along.
    app.getMusicManager().setAppFlag(true);

    app.focusLost();
    EXPECT_EQ(config.getUInt(cfg::kSocialNetSessionEnd), static_cast<std::uint32_t>(clock.wallSeconds()));
    EXPECT_FALSE(app.getMusicManager().appFlag());
    EXPECT_EQ(device.documents.count("config.txt"), 1u) << "the settings were saved";

    // The flag after a return comes from this setting and not from its state before the loss, so
    // the setting has to be on for the music to resume.
    config.setBool(cfg::kOptionsMusic, true);
    app.focusGained();
    app.focusGained();  // a second gain without a loss counts no second visit
    EXPECT_EQ(config.getUInt(cfg::kSocialNetSessionNumber), visits + 1);
    EXPECT_TRUE(app.getMusicManager().appFlag()) << "the music follows its setting again";
    EXPECT_TRUE(app.isJustResumed());
    // The return is announced for each gain, two here, although only the first one counted as a
    // visit. Listeners must therefore bear a repeated return without a close between.
    EXPECT_EQ(seen.take(), (std::vector<std::string>{kEventApplicationClose, kEventApplicationReturn,
                                                     kEventApplicationReturn}));
    app.update(16);
    EXPECT_FALSE(app.isJustResumed()) << "cleared by the next full update";
}

// The limit is 43'200 seconds and must be exceeded: an absence of exactly 43'200 stays on Options,
// while 43'201 goes to MainMenu.
TEST_F(ApplicationLifecycle, AfterALongAbsenceTheGameReturnsToTheMainMenu) {
    struct Case {
        std::int64_t awaySeconds;
        const char* layout;
    };
    // the default limit: 12 hours
    const Case cases[] = {{60, "Options"}, {43'200, "Options"}, {43'201, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awaySeconds);
        // Each case starts from Options, so finding MainMenu afterwards can only come from the
        // absence.
        app.getLayoutSwitcher().setLayoutNow("Options");
        app.update(16);  // the application's clock
        app.focusLost();
        // Only the device's clock moves and no update runs, as for a game that gets no frames
        // while it is away.
        clock.advanceMillis(c.awaySeconds * 1000);
        app.focusGained();
        // No update runs between the gain and this check, so focusGained() has to change the
        // layout itself and not queue a switch for the next frame.
        EXPECT_EQ(app.getCurrentLayoutName(), c.layout);
    }
}

// The checker belongs to one application and is reached through its service lookup. The second
// application is never loaded, so a checker found there could only be a leftover of the first.
TEST(ApplicationBonusChecker, TheLoadMakesTheApplicationsOwnCheckerAndTheNextApplicationStartsWithoutOne) {
    MemoryDevice device;
    ScopedDevice scoped{&device};
    RecordingGraphics graphics{1024, 768};
    ScopedGraphics installedGraphics{&graphics};
    {
        Application app;
        app.setDataFolder("");
        app.runLoadHere();
        EXPECT_NE(app.service<BonusChecker>(), nullptr);
    }
    // Nothing of the first application's checker is left for the next one.
    Application next;
    EXPECT_EQ(next.service<BonusChecker>(), nullptr);
}

// A payload can arrive before the load has made the manager that takes it. The application keeps
// it until then and hands it over once, which leaves the waiting text empty and one entry in the
// manager.
TEST(ApplicationRemoteNotifications, TheLoadMakesTheirManagerOnlyOnADeviceThatHasThemAndHandsItTheWaitingPayload) {
    for (const bool has : {true, false}) {
        SCOPED_TRACE(has ? "device with remote notifications" : "device without");
        MemoryDevice device;
        device.hasRemote = has;
        ScopedDevice scoped{&device};
        RecordingGraphics graphics{1024, 768};
        ScopedGraphics installedGraphics{&graphics};
        Application app;
        app.setDataFolder("");
        // The payload's "n" comes back as the entry's number, 9, which shows that the text was
        // parsed and not merely passed along.
        app.handlePushPayload(R"({"zibble":{"id":"reminder","n":9}})");
        app.runLoadHere();
        if (!has) {
            EXPECT_EQ(app.feature<PromoFeature>()->remoteNotifications(), nullptr);
            EXPECT_FALSE(app.feature<PromoFeature>()->pendingRemoteNotification().empty()) << "kept: nothing could take it";
            continue;
        }
        ASSERT_NE(app.feature<PromoFeature>()->remoteNotifications(), nullptr);
        ASSERT_EQ(app.feature<PromoFeature>()->remoteNotifications()->pending().size(), 1u);
        EXPECT_EQ(app.feature<PromoFeature>()->remoteNotifications()->pending()[0].number, 9u);
        EXPECT_TRUE(app.feature<PromoFeature>()->pendingRemoteNotification().empty());
        EXPECT_EQ(app.getLaunchSource(), 1);
    }
}

// A good is taken from the first file that names it, and later entries of the same name change
// nothing. The main file is read first and the others follow in name order, whatever order the
// device lists them in.
TEST(ApplicationCommodities, TheShopFilesListTheGoodsTheMainFileFirstThenTheOthersByName) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;  // under data/shop/
        const char* present;                       // names the game holds, blank-separated
        const char* absent;
        const char* keyIcon;  // "" when no key
    };
    const Case cases[] = {
        {"all files",
         {{"commodities.xml", R"(<Commodities><Commodity name="mana" icon="main.png"/></Commodities>)"},
          {"b_commodities.xml",
           R"(<Commodities><Commodity name="key" icon="b.png"/><Commodity name="mana" icon="b.png"/></Commodities>)"},
          {"a_commodities.xml", R"(<Commodities><Commodity name="key" icon="a.png"/><Commodity name="undo1"/></Commodities>)"},
          {"_commodities.xml", R"(<Commodities><Commodity name="hint1"/></Commodities>)"},
          {"hints_commodities.txt", R"(<Commodities><Commodity name="hint2"/></Commodities>)"}},
         "mana key undo1", "hint1 hint2 hint3", "a.png"},
        {"no main file: mana and the hints stand in",
         {{"a_commodities.xml", R"(<Commodities><Commodity name="key" icon="a.png"/></Commodities>)"}},
         "mana hint1 hint2 hint3 key", "undo1", "a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDevice device;
        for (const auto& [name, text] : c.files) device.dataFiles["data/shop/" + name] = text;
        ScopedDevice scoped{&device};
        RecordingGraphics graphics{1024, 768};
        ScopedGraphics installedGraphics{&graphics};
        Application app;
        app.setDataFolder("");
        app.runLoadHere();
        CommodityManager& goods = app.feature<ShopFeature>()->commodities();
        std::istringstream present(c.present), absent(c.absent);
        for (std::string name; present >> name;) EXPECT_NE(goods.getCommodity(name), nullptr) << name;
        for (std::string name; absent >> name;) EXPECT_EQ(goods.getCommodity(name), nullptr) << name;
        if (Commodity* mana = goods.getCommodity("mana"); mana && c.files.count("commodities.xml")) {
            EXPECT_EQ(mana->getInfo().icon, "main.png");
        }
        Commodity* key = goods.getCommodity("key");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->getInfo().icon, c.keyIcon) << "of two further files, the first by name wins";
    }
}

// The device asks by name and gets text back, so even a truth value or a number arrives as a
// string.
TEST_F(ApplicationLifecycle, TheDevicesQueriesAnswerFromTheGameAndTheLocalization) {
    EXPECT_EQ(device.queryByName("currGameIsOver"), "false") << "no current game";
    // the fixture's localization folder is missing: no substitutions
    EXPECT_EQ(device.queryByName("languagesNumber"), "0");
}

TEST_F(ApplicationLifecycle, ASwitchHandsTheLayoutItsReplacementFileOnceAndNamesTheLayoutsTheBusCarries) {
    app.setReplacementLayoutFile("Options", "menus/other_options.xml");
    // switchLayout() only asks for the switch; the update after it carries the switch out and uses
    // up the replacement file.
    app.switchLayout("Options", "");
    app.update(16);
    Layout* options = app.findCurrentLayout();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->getLayoutFile(), "menus/other_options.xml");
    EXPECT_FALSE(app.hasReplacementLayoutFile("Options")) << "forgotten once handed over";

    Widget* asWidget = options;
    // The lookup takes a plain Widget pointer, as events carry it, and has to find out whether a
    // layout is behind it. Any other widget, or null, gives an empty name and no failure.
    EXPECT_EQ(app.getLayoutName(asWidget), "Options");
    Widget plain("plain");
    EXPECT_EQ(app.getLayoutName(&plain), "");
    EXPECT_EQ(app.getLayoutName(nullptr), "");
}

TEST_F(ApplicationLifecycle, TheAspectFoldersIndexNamesTheFormOfTheScreens) {
    struct Case {
        const char* folder;
        const char* indexAspect;
        bool landscape;
    };
    // The index's attribute decides and not the folder's numbers: 1024x768 is wider than tall, yet
    // its index says portrait and the result is not landscape.
    const Case cases[] = {{"1024x768", "portrait", false}, {"1366x768", "landscape", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // The folder is set directly, without chooseAspect(), so neither a window size nor real
        // folders are needed here.
        app.setAspectFolder(c.folder);
        device.dataFiles[std::string("data/aspect/") + c.folder + "/layouts.xml"] =
            std::string("<Layouts aspect=\"") + c.indexAspect + "\"/>";
        app.loadLayoutIndex();
        ASSERT_NE(app.getLayoutManager(), nullptr);
        EXPECT_EQ(app.getLayoutManager()->landscape, c.landscape);
    }
}

// The shipped data through the whole load.
class ApplicationShippedLoad : public ::testing::Test {
protected:
    // The load is left to the tests, because they set options or the save path first and the load
    // acts on them.
    ApplicationShippedLoad() {
        setSaveFolder("");
        ScreenScaler::resetInstance();
        zs::test::loadShippedData(device);
        app.setDataFolder("");
        app.setupConfig();
    }
    ~ApplicationShippedLoad() override { ScreenScaler::resetInstance(); }

    FakeClock clock{1'700'000'000'000};
    MemoryDevice device;
    ScopedDevice scoped{&device};
    // Sounds made during the load go to a recording factory, so the shipped sound lists can be
    // read without an audio device.
    ScopedSoundFactory sounds{std::make_unique<RecordingSoundFactory>()};
    RecordingGraphics graphics{1024, 768};
    ScopedGraphics installedGraphics{&graphics};
    Application app;
};

TEST_F(ApplicationShippedLoad, SoundsMusicStatisticsAndTheLoadsManagersComeUp) {
    // The options are set as text ahead of the load, which turns them into switches: "1" is on,
    // "0" is off.
    app.getConfig()->setString(cfg::kOptionsSound, "1");
    app.getConfig()->setString(cfg::kOptionsVoice, "on");  // not a number: off
    app.getConfig()->setString(cfg::kOptionsMusic, "0");
    app.createNetworking();
    app.runLoadHere();
    EXPECT_TRUE(app.isSoundOn());
    EXPECT_FALSE(app.isVoiceOn());
    EXPECT_FALSE(app.getMusicManager().appFlag());
    EXPECT_FALSE(app.getMusicManager().tracks().empty());
    EXPECT_TRUE(app.handleCommand("music_set_pl", {"game"}));
    EXPECT_EQ(app.getMusicManager().getPlayListName(), "game") << "the play lists of music.xml";

    ASSERT_NE(app.service<StatisticsManager>(), nullptr);
    // The listener is one object for the whole process, so it has to point at this application's
    // manager for events to be counted there.
    EXPECT_EQ(StatisticsEventListener::instance().manager(), app.service<StatisticsManager>());
    EXPECT_NE(app.service<AchievementsMng>(), nullptr);
    EXPECT_NE(app.service<CloudManager>(), nullptr);
    EXPECT_TRUE(app.getElementImages()->isLoaded());
    EXPECT_EQ(Installed<ElementImagesManager2>::get(), app.getElementImages());
    EXPECT_TRUE(app.getGroupImages()->isLoaded());
    EXPECT_EQ(app.getRootWidget().host()->service<GroupImagesManager>(), app.getGroupImages());
    EXPECT_NE(app.service<InAppManager>(), nullptr);
    EXPECT_EQ(app.service<UniverseManager>(), &app.feature<PromoFeature>()->universe()) << "the cross-promotion screens ask the application";
    EXPECT_EQ(app.service<FeaturedManager>(), &app.feature<PromoFeature>()->featured());
    EXPECT_EQ(app.service<IArtefactPromo>(), &ArtefactPromoOperator::instance()) << "the artifacts menu's promotion";
    EXPECT_EQ(app.service<InstallOffers>(), &InstallGamePromo::instance()) << "the shop's install offers";
    ASSERT_NE(app.feature<ShopFeature>()->autoAction(), nullptr);
    EXPECT_TRUE(AutoOffers::instance().isSetUp());
    EXPECT_EQ(app.service<OfferTimes>(), &AutoOffers::instance()) << "the status bar's sale timer reads the offers";
    ASSERT_NE(app.service<BonusChecker>(), nullptr);
    EXPECT_EQ(app.service<BonusChecker>()->restoreCount(), 1);
    EXPECT_TRUE(app.service<InAppManager>()->needsProcessing()) << "the purchases read wait for the first frame";
    app.update(16);
    EXPECT_FALSE(app.service<InAppManager>()->needsProcessing()) << "a full update processes the purchases";
    ASSERT_NE(app.getQuoteTable(), nullptr);
    // the shipped shop files list the goods
    for (const char* name : {"mana", "hint1", "hint2", "hint3", "ha_fifty_fifty", "ha_show_group", "ha_show_ele",
                             "key", "undo1", "disable_repetitions"})
        EXPECT_NE(app.feature<ShopFeature>()->commodities().getCommodity(name), nullptr) << name;

    // the statistics read the real records
    const StatisticsSources& sources = app.service<StatisticsManager>()->sources();
    Commodity* mana = app.feature<ShopFeature>()->commodities().getCommodity("mana");
    ASSERT_NE(mana, nullptr);
    // An event parameter carries a bare address, so it must be made from the very type the reader
    // turns it back into. Commodity is cast to ICommodity first because the address of a base can
    // differ from that of the whole object.
    EXPECT_EQ(sources.commodityName(reinterpret_cast<EventParam>(static_cast<ICommodity*>(mana))), "mana");
    // A hint's use sends the good as the game model knows it: a recharging hint has more bases.
    ICommodity* hint = app.getCommodityManager()->getCommodity("hint1");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(sources.commodityName(reinterpret_cast<EventParam>(hint)), "hint1");
    {
        // every good's count by its name, in name order
        JsonDocument counts(sources.commodityCountsJson());
        // The fallback of -1 keeps a good that is missing from the text from passing as one with a
        // count of zero.
        EXPECT_EQ(counts.child("mana").asInt(-1), mana->getCount()) << sources.commodityCountsJson();
        EXPECT_EQ(counts.rootNode().firstChild().name(), "bonuspack") << sources.commodityCountsJson();
    }
    Layout layout;
    layout.setLayoutName("Shop");
    Widget* asWidget = &layout;
    // The same rule holds for layouts: the reader expects the address of the Widget part, hence
    // the detour through asWidget.
    EXPECT_EQ(sources.layoutName(reinterpret_cast<EventParam>(asWidget)), "Shop");
    EXPECT_EQ(sources.languageCode(), "EN");
    ASSERT_FALSE(app.service<AchievementsMng>()->achievements().empty());
    const Achievement& achievement = *app.service<AchievementsMng>()->achievements().begin()->second;
    EXPECT_EQ(sources.achievementName(reinterpret_cast<EventParam>(&achievement)), achievement.name);
    EXPECT_FALSE(sources.launchedFromRemoteNotification());

    // the shipped substitution table
    EXPECT_NE(device.queryByName("languagesNumber"), "0");
    // Requests are stopped and the work queued for the main thread is run while the application
    // and its device still exist, as that work may refer to them.
    app.stopRequests();
    app.mainThreadQueue().runPending();
}

// The shipped banners are read from the data folder, but a click's time is kept in the save
// folder's copy: the game's data is never written.
TEST_F(ApplicationShippedLoad, AClickOnAShippedBannerIsKeptInTheSaveFolder) {
    // The path is set before the load, so that the cache file worked out for the banners already
    // lies in "saves".
    app.setSavePath("saves");
    app.runLoadHere();
    FeaturedManager& featured = app.feature<PromoFeature>()->featured();
    ASSERT_FALSE(featured.banners().empty()) << "data/featured/feature.xml";
    EXPECT_EQ(featured.cacheFile(), "saves/cache/feature.xml");
    // registerClick() names no banner, so one is fetched first for the click to belong to.
    ASSERT_FALSE(featured.nextBanner().id.empty());
    featured.registerClick();
    EXPECT_EQ(device.documents.count("saves/cache/feature.xml"), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // each written path begins with "saves/".
    for (const auto& [path, text] : device.documents) EXPECT_EQ(path.rfind("saves/", 0), 0u) << path;
    app.stopRequests();
    app.mainThreadQueue().runPending();
    // The save folder outlives the application, so it is cleared for the tests that follow.
    setSaveFolder("");
}

}  // namespace
