// What the shop sends against what each listener the application wires reads of it: every buy
// press on every shipped good, and the purchase its question confirms, reach the statistics and
// the glow tutorial with the payload each of them reads, and a listener that appears on the shop's
// events without a row here fails.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "EventRecorder.h"
#include "FakeBoxes.h"
#include "FakeClock.h"
#include "GameTestSupport.h"
#include "MemoryDevice.h"
#include "RecordingSoundFactory.h"
#include "app/Application.h"
#include "shop/model/CommodityManager.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/MainThreadQueue.h"
#include "core/SavePath.h"
#include "kit/RecordingGraphics.h"
#include "online/stats/StatisticsEventListener.h"
#include "online/stats/StatisticsManager.h"
#include "game/Pentagram.h"
#include "progress/GlowTutorial.h"
#include "render/ScreenScaler.h"
#include "shop/screens/LayoutShop.h"
#include "shop/screens/ShopItem.h"
#include "ui/KButton.h"

namespace {

using zs::test::EventRecorder;

// One listener of one shop event and what it reads of the event (true when it can read it).
struct ListenerRead {
    const char* event;
    const std::type_info& listener;
    const char* reads;
    // Gets the event as it was sent, the name of the good whose button was pressed, and the
    // application to look up what the event should carry.
    std::function<bool(const Event&, const std::string& good, Application&)> canRead;
};

bool readsNothing(const Event&, const std::string&, Application&) { return true; }

// The test remembers rows by their address, so each row is one expectation that has to be met by
// at least one good.
const ListenerRead kReads[] = {
    {kEventShopItemClick, typeid(StatisticsEventListener), "the good's name",
     [](const Event& e, const std::string& good, Application&) {
         const std::string* name = eventRecord<std::string>(&e);
         return name && *name == good;
     }},
    {kEventShopItemBuy, typeid(StatisticsEventListener), "the good, or none where no good has the name",
     [](const Event& e, const std::string& good, Application& app) {
         // The cast checks the type of the event apart from its record. A good without a commodity
         // gives null on both sides of the comparison, and that must pass only for an event of the
         // right type.
         return dynamic_cast<const RecordEvent<ICommodity>*>(&e) &&
                eventRecord<ICommodity>(&e) == app.getCommodityManager()->getCommodity(good);
     }},
    {kEventShopItemClick, typeid(GlowTutorialTwoAHalf), "nothing", readsNothing},
    {kEventShopItemBuy, typeid(GlowTutorialTwoAHalf), "nothing", readsNothing},
};

// Matches the event's name and the listener's exact dynamic type, so a class derived from a listed
// one needs its own row. Null means that no row fits.
const ListenerRead* readOf(const std::string& event, const EventListener& listener) {
    for (const ListenerRead& row : kReads)
        if (event == row.event && typeid(listener) == row.listener) return &row;
    return nullptr;
}

// Cuts one value out of a request's text: for "event" in "...&event=A&amount=B" it returns "A".
// The leading "&" in the key keeps a longer name that merely ends the same from matching, and so a
// parameter directly after "?" is not found. The value is returned as it stands, without decoding.
std::string queryParam(const std::string& action, const std::string& name) {
    const std::string key = "&" + name + "=";
    std::size_t at = action.find(key);
    if (at == std::string::npos) return "<none>";
    at += key.size();
    const std::size_t end = action.find('&', at);
    // The last parameter has no "&" after it, so its value runs to the end of the text.
    return action.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The window's width: 1366 the landscape form, 1024 the portrait one.
class ApplicationShopEvents : public ::testing::TestWithParam<int> {
protected:
    // The window size is reported and the shipped data loaded before setup, so the application
    // starts with both in place. The two config values are set after the load.
    ApplicationShopEvents() {
        setSaveFolder("");
        ScreenScaler::resetInstance();
        ScreenScaler::instance().reportWindowSize(GetParam(), 768);
        zs::test::loadShippedData(device);
        device.shortGameId = "zs";
        device.gameType = Pentagram::kLightGameType;  // the light's edition: the glow tutorial points
        app.setDataFolder("");
        app.setup();
        app.runLoadHere();
        app.getConfig()->setUInt(cfg::kGlowEndCount, 1);  // the shop's glow tutorial listens
        app.getConfig()->setUInt(cfg::kInitgameParamsMana, 1000000);  // every good affordable
    }
    // Requests are stopped and the queued main-thread work is run while the application and the
    // device still exist, since the members are destroyed after this body.
    ~ApplicationShopEvents() override {
        app.stopRequests();
        app.mainThreadQueue().runPending();
        ScreenScaler::resetInstance();
    }

    // The application comes last and is therefore destroyed first, ahead of the device, sounds and
    // graphics installed for it.
    zs::test::FakeClock clock{1'700'000'000'000};
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    ScopedSoundFactory sounds{std::make_unique<zs::test::RecordingSoundFactory>()};
    RecordingGraphics graphics{GetParam(), 768};
    ScopedGraphics installedGraphics{&graphics};
    Application app;
};

TEST_P(ApplicationShopEvents, EveryBuyPressReachesEachListenerWithWhatItReads) {
    app.switchLayout("Shop", "");
    for (int frame = 0; frame < 5; ++frame) app.update(16);
    auto* shop = dynamic_cast<LayoutShop*>(app.findCurrentLayout());
    ASSERT_NE(shop, nullptr) << app.getCurrentLayoutName();
    Widget* field = shop->findChild(LayoutShop::kScrollField, true);
    ASSERT_NE(field, nullptr);
    StatisticsManager* statistics = app.service<StatisticsManager>();
    ASSERT_NE(statistics, nullptr);

    // Counts the goods really tried; without it the loop could skip every child and the checks
    // inside would pass unseen.
    int pressed = 0;
    std::vector<const ListenerRead*> used;
    zs::test::FakeBoxes answers;
    for (Widget* good : field->getChildren()) {
        auto* item = dynamic_cast<ShopItem*>(good);
        auto* buy = item ? dynamic_cast<KButton*>(good->findChild("buy", true)) : nullptr;
        // Children that are no shop item, and goods whose button is missing or hidden, cannot be
        // bought by the player and are passed over.
        if (!buy || !buy->isVisible() || !good->isVisible()) continue;
        const std::string name = good->getName();
        SCOPED_TRACE(name);
        ++pressed;
        // The callback runs while the event is being sent, when its payload can be read, and
        // checks it for every listener registered at that moment. The recorder is itself one of
        // them and skips itself. The returned name is what take() lists.
        EventRecorder recorder({kEventShopItemClick, kEventShopItemBuy}, [&](Event& e) {
            // Every listener the event meets reads what the shop put in it.
            for (EventListener* listener : EventManager::instance().listeners(e.name)) {
                if (listener == &recorder) continue;
                const ListenerRead* row = readOf(e.name, *listener);
                if (!row) {
                    ADD_FAILURE() << e.name << " reaches a listener without a row: " << typeid(*listener).name();
                    continue;
                }
                EXPECT_TRUE(row->canRead(e, name, app)) << e.name << ": " << row->reads;
                used.push_back(row);
            }
            return e.name;
        });
        // Pending forms pile up from good to good, so the count before the press marks where this
        // good's own forms begin.
        const std::size_t mark = statistics->pendingCount();
        ASSERT_EQ(buy->getDelegate(), item);
        // The press alone must send just the click; the buy event is expected after the question
        // is answered.
        buy->getDelegate()->buttonClicked(buy);
        EXPECT_EQ(recorder.take(), (std::vector<std::string>{kEventShopItemClick}));
        // The question's "yes" buys.
        item->dialogDidClose(answers.box(kMessageBoxLeft), ShopItem::kBuyDialog);
        EXPECT_EQ(recorder.take(), (std::vector<std::string>{kEventShopItemBuy}));
        // Leaves no dialog open for the next good of the loop.
        app.closeAllDialogs();
        std::vector<std::string> sent;
        for (const auto& form : statistics->pendingForms()) sent.push_back(queryParam(form.action, "event") + " " +
                                                                          queryParam(form.action, "amount"));
        // Drops the forms of earlier goods, so that sent[0] is the first one caused by this press.
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(mark));
        // The click names the good, the buy reads the good's record by its name.
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0], "STAT_SHOP_ITEM_CLICK " + name);
        // Searched for rather than expected at sent[1], because a purchase may send other
        // statistics as well.
        EXPECT_NE(std::find(sent.begin(), sent.end(), "STAT_SHOP_ITEM_BUY " + name), sent.end());
    }
    EXPECT_GE(pressed, 3) << "the shipped shop's goods";
    // A row that no good used fails too, so the table cannot keep an entry for a listener that is
    // no longer reached.
    for (const ListenerRead& row : kReads)
        EXPECT_NE(std::find(used.begin(), used.end(), &row), used.end())
            << row.event << " never reached " << row.listener.name();
}

INSTANTIATE_TEST_SUITE_P(BothForms, ApplicationShopEvents, ::testing::Values(1366, 1024));

}  // namespace
