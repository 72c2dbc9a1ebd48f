#pragma once
// The limited-time sales the game starts by itself. Each sale is an offer window of a fixed
// length that opens when a trigger fires and runs until its end second on the wall clock (so it
// runs on while the program is closed). Presets come from the data file
// "auto_offers_presets.xml" (what each trigger offers and for how long); started windows are kept
// in "auto_offers.xml" of the cache folder, written whole at every start. Ended windows stay, so a
// preset that does not repeat starts once per save.
//
// Two exclusive modes, read from the settings at every entry point:
//   trigger mode  "auto_offers_enabled" on: windows keyed by preset id, started by game events
//                 (an artifact made, the next episode, a quest completed) and by thresholds checked
//                 every 5 s (opened elements at least 32 / 50, mana at most 100 / at least 2500);
//   product mode  "auto_offers_minPrior_enabled" on, the other off and no starter kit offered:
//                 windows keyed by the offered product's catalogue key, started when the player
//                 presses buy on a product whose key has a preset (the super-offer box).
// Both off: every query answers that nothing runs, and nothing starts.
//
// The application's shop feature owns the one object, runs setup at each load and installs it
// (Installed<AutoOffers>); instance() is that object, else one of the process. Main thread only: events, the scheduler and the purchase code all call it there.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Event.h"
#include "core/SchedulerTime.h"
#include "screens/main/StatusBarActionBox.h"
#include "ui/MessageBoxPool.h"

class CommodityManager;
class Config;
class Device;
class InAppManager;
class KMessageBox;
class ShopBoxes;
class Widget;

// What a preset's window changes while it runs.
enum OfferBonusType : int {
    kOfferNone = -1,           // nothing by itself (the low-mana preset still shows its box)
    kOfferDiscount = 0,        // "discount": the shop's mana prices lowered by the pack of the preset id
    kOfferInappDiscountX2 = 1, // "inapp_discount_x2": the products read again when it starts
    kOfferInappManaX2 = 2,     // "inapp_mana_x2": the product of inapp_info_id sold as its "_x2" variant
};

// One "Offer" element of the presets file.
struct OfferPreset {
    std::int64_t period = 0;  // window length in seconds; 0: the preset is unusable
    int bonusType = kOfferNone;
    bool repeat = false;      // a window that exists already may be started again
    std::string inappInfoId;  // catalogue key of the product the offer is about
};

// A started offer: running while timeStart <= now <= timeEnd (wall-clock seconds).
struct OfferWindow {
    std::string key;
    std::int64_t timeStart = 0;
    std::int64_t timeEnd = 0;

    bool isRunning(std::int64_t now) const { return timeStart <= now && now <= timeEnd; }
};

// What the offers reach; every member may be unset (then that part does nothing).
struct AutoOffersSetup {
    std::function<Config*()> settings;
    std::function<Device*()> device;
    std::function<InAppManager*()> purchases;      // the purchase manager of now; may answer null
    std::function<CommodityManager*()> commodities;
    std::function<std::int64_t()> wallClock;       // seconds since 1970, read fresh; unset: the host clock
    // Opened elements of the main package (and the two further counts of the game flow).
    std::function<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>()> openedCounts;
    std::string presetsPath;  // the data file, "auto_offers_presets.xml" of the data folder
    std::string offersPath;   // "auto_offers.xml" of the cache folder
    SchedulerTime* scheduler = nullptr;            // the 5-second check; not owned
    // The layout on screen and its name; null / "" for none.
    std::function<Widget*()> currentLayout;
    std::function<std::string()> currentLayoutName;
    // Queues a box (no delegate, dialog id 0, no texts); unset: the box is not shown.
    std::function<void(KMessageBox&)> queueBox;
    // What makes the offers' boxes and shows or hides the bank's product tiles (the screens'); null:
    // no box is made and no tile changes. Not owned; outlives the offers.
    ShopBoxes* boxes = nullptr;
    // Seconds left of the timed action's purchase bonus (the status bar's second timer).
    std::function<std::int64_t()> inAppBonusTimeLeft;
};

class AutoOffers : public OfferTimes, public EventListener, public TimerListener, public MessageBoxPool {
public:
    static constexpr double kCheckMs = 5000;
    static constexpr const char* kPresetsFile = "auto_offers_presets.xml";
    static constexpr const char* kOffersFile = "auto_offers.xml";
    // Periods above a year are clamped to it: a preset of a century is a typing slip.
    static constexpr std::int64_t kMaxPeriod = 366LL * 24 * 3600;

    static AutoOffers& instance();
    explicit AutoOffers(AutoOffersSetup setup = {});
    ~AutoOffers() override;
    AutoOffers(const AutoOffers&) = delete;
    AutoOffers& operator=(const AutoOffers&) = delete;

    void setSetup(AutoOffersSetup setup) { m_setup = std::move(setup); }
    const AutoOffersSetup& setupHooks() const { return m_setup; }

    // At each load: presets and windows read again, the 5-second check scheduled (once), the four
    // events subscribed.
    void setup();
    bool isSetUp() const { return m_setUp; }

    void refreshMode();
    bool isTriggerMode() const { return m_triggerMode; }
    bool isProductMode() const { return m_productMode; }

    // Empty the map first; a missing file leaves it empty, a broken one too (logged).
    void loadPresets();
    void loadOffers();
    void saveOffers();

    // Trigger mode: starts the window of the preset; true when one was started.
    bool startOffer(const std::string& key, bool showBox);
    // Trigger mode: the low-mana preset, its four companions, then its double-mana box.
    void startLowManaOffers();
    // Product mode: the player pressed buy on the product of this catalogue key; true when the
    // super offer took the press over (no purchase is started).
    bool onBuyPressed(const std::string& key);
    void showOfferBox(const std::string& key);

    // Seconds left of the soonest-ending offer that counts for the status bar; 0 when none.
    std::int64_t getOfferTimeLeft() override;
    std::int64_t getInAppBonusTimeLeft() override;
    // A running offer or a purchase bonus: the layout symbol "$offers.doWeHaveOffers".
    bool doWeHaveOffers();
    // 2 while a double-mana offer runs for the catalogue key, else -1.
    int getOfferBonusType(const std::string& key);
    // Trigger mode: the lowest of 0 and the running discount offers' amounts of the commodity
    // (negative percentages, -30 for 30 % off; a positive amount of the older form counts as its
    // negative, with a warning once per pack and good), never below -100; 0 otherwise.
    std::int32_t getDiscount(const std::string& commodity);
    // Product mode: the end of the window of the key; 0 otherwise or without one.
    std::int64_t getOfferEnd(const std::string& key);
    // name + "_x2" / "x2_" + name while trigger mode and "inapp_mulx2_bonuses_enabled" are on.
    std::string x2ProductName(const std::string& name);
    std::string x2PackName(const std::string& name);

    bool onEvent(Event* event) override;
    void onTimer(double elapsedMs) override;
    // A box of the offers has disappeared: it is deleted at the next start or check.
    void release(KMessageBox* box) override;

    const std::map<std::string, OfferWindow>& windows() const { return m_windows; }
    const std::map<std::string, OfferPreset>& presets() const { return m_presets; }
    // The preset of the id; period 0 and no product for an unknown id.
    OfferPreset preset(const std::string& id) const;
    std::int64_t now() const;

    // A test's discount without presets: the commodity's percent (0 or negative) whatever the mode.
    void setDiscount(const std::string& commodity, std::int32_t percent) { m_testDiscounts[commodity] = percent; }
    void clearDiscounts() { m_testDiscounts.clear(); }

private:
    Config* config() const;
    InAppManager* purchases() const;
    bool startWindow(const std::string& key, const OfferPreset& preset);
    bool startProductOffer(const std::string& key);
    void sweepShopMoney();
    void queue(std::unique_ptr<KMessageBox> box);
    void deleteReleasedBoxes();
    void leaveEvents();

    AutoOffersSetup m_setup;
    bool m_triggerMode = false;
    bool m_productMode = false;
    bool m_sweepDone = false;
    bool m_setUp = false;
    bool m_subscribed = false;
    std::map<std::string, OfferWindow> m_windows;
    std::map<std::string, OfferPreset> m_presets;
    std::map<std::string, std::int32_t> m_testDiscounts;
    std::set<std::string> m_oldFormLogged;  // "pack/good" of positive discounts already warned about
    std::vector<std::unique_ptr<KMessageBox>> m_boxes;  // queued or shown
    std::set<KMessageBox*> m_released;                  // disappeared, to delete at a safe point
};

// Whether the text is a whole decimal number other than 0 (the settings' numeric flags).
bool isNumericFlagOn(const std::string& text);
