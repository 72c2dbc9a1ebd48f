/*
 * Runs time-limited shop offers as windows, each a key with a start and an end second, and answers
 * what they give now. Presets from a data file say how long an offer lasts and what it gives; the
 * windows are saved so that they outlive a restart. refreshMode() picks one of two exclusive
 * modes: in trigger mode, events and a periodic check start offers under the preset's id; in
 * product mode, a buy press starts one under the preset's inappInfoId. Call setup() first, since
 * it loads both files, schedules the check and subscribes to the events.
 */
#include "shop/model/AutoOffers.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "game/Game.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "platform/host/Clock.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "shop/model/InAppManager.h"
#include "shop/model/ShopBoxes.h"
#include "ui/KMessageBox.h"
#include "ui/Widget.h"

namespace {

constexpr char kModule[] = "AutoOffers";
constexpr char kShopMoney[] = "ShopMoney";
constexpr char kScrollFieldLeft[] = "scroll_field_left";

// These ids are the preset ids looked up in the presets file and, in trigger mode, also the window
// keys in the saved file. Renaming one loses its preset and forgets that a one-time offer has
// already run.
constexpr char kCreateArtifact[] = "auto_offer_create_i_artifact";
constexpr char kCreateMoreArtifacts[] = "auto_offer_create_gt_i_artifact";
constexpr char kEpisodeUnlock[] = "auto_offer_episode_unlock";
constexpr char kQuestCompleted[] = "auto_offer_quest_completed";
constexpr char kGt32Elements[] = "auto_offer_gt_32_elements";
constexpr char kGt50Elements[] = "auto_offer_gt_50_elements";
constexpr char kGt2500Mana[] = "auto_offer_gt_2500_mp";
constexpr char kLowMana[] = "auto_offer_lt_100_mp";
constexpr const char* kLowManaCompanions[] = {"auto_offer_lt_100_mp3", "auto_offer_lt_100_mp4",
                                              "auto_offer_lt_100_mp5", "auto_offer_lt_100_mp6"};
// The low mana box shows this product whatever the low mana preset names, since showOfferBox()
// reads no preset for that key in trigger mode.
constexpr char kLowManaBoxProduct[] = "inapp4";
constexpr char kX2BoxLayout[] = "message_box/message_box_inapp_bonus2.xml";
constexpr char kSuperSaleLayout[] = "message_box/message_box_supersale.xml";

// The match is exact and case-sensitive. An unknown word is not reported: it gives kOfferNone,
// which is also the type that getOfferTimeLeft() counts in product mode.
int bonusTypeOf(const char* text) {
    if (!text) return kOfferNone;
    const std::string word = text;
    if (word == "discount") return kOfferDiscount;
    if (word == "inapp_discount_x2") return kOfferInappDiscountX2;
    if (word == "inapp_mana_x2") return kOfferInappManaX2;
    return kOfferNone;
}

// A whole decimal number of the attribute; absent or not a number: 0.
std::int64_t integerAttribute(const TiXmlElement* e, const char* name, bool* bad = nullptr) {
    const char* text = e->Attribute(name);
    if (!text || !*text) return 0;
    // strtoll sets errno on overflow but does not reset it on success, so an older error would
    // otherwise be taken for one of this call.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // The whole text must be used up: "3600" gives 3600, while "3600s" or a number too large for
    // 64 bits gives 0 and sets bad. A missing or empty attribute has returned 0 above without
    // setting bad, so callers do not report it.
    if (end == text || *end != '\0' || errno == ERANGE) {
        if (bad) *bad = true;
        return 0;
    }
    return value;
}

}  // namespace

// On for a whole number other than 0: "1" and "-1" are on; "", "0", "true" and "1x" are off, and
// so is a number too large to hold.
bool isNumericFlagOn(const std::string& text) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' && errno != ERANGE && value != 0;
}

AutoOffers& AutoOffers::instance() {
    // An installed object is asked for on each call and wins. The static one is built on the first
    // call that finds none and has no setup given to it, so the methods must test a hook of
    // m_setup before using it.
    if (AutoOffers* owned = Installed<AutoOffers>::get()) return *owned;
    static AutoOffers offers;
    return offers;
}

AutoOffers::AutoOffers(AutoOffersSetup setup) : m_setup(std::move(setup)) {}

AutoOffers::~AutoOffers() {
    // The scheduler and the event bus know this object by its address, so both must let go of it
    // before its members are destroyed.
    if (m_setup.scheduler) m_setup.scheduler->cancel(this);
    leaveEvents();
    // A box still queued or shown goes with the offers: the dialog queue forgets deleted dialogs.
    for (auto& box : m_boxes) box->setPool(nullptr);
}

void AutoOffers::leaveEvents() {
    // The bus is touched only while it exists, as the offers may be destroyed after it. Clearing
    // the flag lets a later setup() subscribe again.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
    m_subscribed = false;
}

Config* AutoOffers::config() const {
    if (m_setup.settings) return m_setup.settings();
    return nullptr;
}

InAppManager* AutoOffers::purchases() const { return m_setup.purchases ? m_setup.purchases() : nullptr; }

std::int64_t AutoOffers::now() const { return m_setup.wallClock ? m_setup.wallClock() : host::clock().wallSeconds(); }

// May be called again: the mode and both files are read anew, while the timer and the subscription
// are guarded so that neither is doubled.
void AutoOffers::setup() {
    m_sweepDone = false;
    refreshMode();
    loadPresets();
    loadOffers();
    if (m_setup.scheduler && !m_setup.scheduler->isScheduled(this))
        m_setup.scheduler->schedule(this, static_cast<float>(kCheckMs / 1000.0), -1);
    if (!m_subscribed) {
        EventManager& bus = EventManager::instance();
        for (const char* name : {kEventArtifactCreation, kEventStepNextEpisode, kEventGameComplete, kEventInappBuy})
            bus.addListener(name, this);
        m_subscribed = true;
    }
    m_setUp = true;
}

// Trigger mode wins when both settings are on. Product mode also waits until the starter kit is no
// longer available; without an InAppManager the kit counts as not available. The timer, the event
// handler and the mode-dependent queries call this first, because the settings and the kit can
// change in between.
void AutoOffers::refreshMode() {
    Config* settings = config();
    m_triggerMode = settings && isNumericFlagOn(settings->getString(cfg::kAutoOffersEnabled));
    m_productMode = false;
    if (!m_triggerMode && settings && settings->getBool(cfg::kAutoOffersMinPriorEnabled)) {
        InAppManager* inApps = purchases();
        m_productMode = !(inApps && inApps->isStarterKitAvailable());
    }
}

// --- Files ------------------------------------------------------------------------------------------

void AutoOffers::loadPresets() {
    // Cleared before reading, so a missing or broken file leaves no presets instead of the earlier
    // ones.
    m_presets.clear();
    Device* device = m_setup.device ? m_setup.device() : nullptr;
    std::string text;
    if (!device || m_setup.presetsPath.empty() || !device->readDataFile(m_setup.presetsPath, text)) return;
    TiXmlDocument doc;
    ofxParseXmlText(doc, text);
    if (doc.Error() || !doc.RootElement()) {
        ofLogError(kModule) << m_setup.presetsPath << ":" << doc.ErrorRow() << ": the presets do not parse ("
                            << doc.ErrorDesc() << "); no offers";
        return;
    }
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Offer"); e; e = e->NextSiblingElement("Offer")) {
        const char* id = e->Attribute("id");
        OfferPreset preset;
        bool bad = false;
        preset.period = integerAttribute(e, "period", &bad);
        // A negative or unreadable period drops the offer. A period of 0, also the result of a
        // missing attribute, is stored, but the start methods refuse it.
        if (bad || preset.period < 0) {
            ofLogError(kModule) << m_setup.presetsPath << ":" << e->Row() << ": offer \"" << (id ? id : "")
                                << "\" has no usable period (\"" << (e->Attribute("period") ? e->Attribute("period") : "")
                                << "\"); skipped";
            continue;
        }
        if (preset.period > kMaxPeriod) {
            ofLogError(kModule) << m_setup.presetsPath << ":" << e->Row() << ": offer \"" << (id ? id : "")
                                << "\" lasts " << preset.period << " s; held to " << kMaxPeriod;
            preset.period = kMaxPeriod;
        }
        preset.bonusType = bonusTypeOf(e->Attribute("bonus_type"));
        preset.repeat = integerAttribute(e, "repeat") != 0;
        if (const char* info = e->Attribute("inapp_info_id")) preset.inappInfoId = info;
        m_presets[id ? id : ""] = preset;  // a later one of the same id wins
    }
}

void AutoOffers::loadOffers() {
    m_windows.clear();
    Device* device = m_setup.device ? m_setup.device() : nullptr;
    std::string text;
    if (!device || m_setup.offersPath.empty() || !device->readDocumentFile(m_setup.offersPath, text)) return;
    TiXmlDocument doc;
    ofxParseXmlText(doc, text);
    if (doc.Error() || !doc.RootElement()) {
        ofLogError(kModule) << m_setup.offersPath << ":" << doc.ErrorRow() << ": the saved offers do not parse ("
                            << doc.ErrorDesc() << "); none kept";
        return;
    }
    const std::int64_t t = now();
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Offer"); e; e = e->NextSiblingElement("Offer")) {
        OfferWindow window;
        if (const char* id = e->Attribute("id")) window.key = id;
        bool bad = false;
        window.timeStart = integerAttribute(e, "timeStart", &bad);
        window.timeEnd = integerAttribute(e, "timeEnd", &bad);
        if (bad) ofLogError(kModule) << m_setup.offersPath << ":" << e->Row() << ": offer \"" << window.key
                                     << "\" has a time that is not a number; read as 0";
        // An end before the start becomes a window of no length, so the length computed below
        // cannot be negative.
        if (window.timeEnd < window.timeStart) window.timeEnd = window.timeStart;
        if (window.timeStart > t) {
            // Started in the future: the clock was set back. The window runs from now for no
            // longer than it had left and no longer than a window lasts.
            const std::int64_t length = std::min(window.timeEnd - window.timeStart, kMaxPeriod);
            ofLogError(kModule) << m_setup.offersPath << ":" << e->Row() << ": offer \"" << window.key
                                << "\" starts " << window.timeStart - t << " s from now; it starts now";
            // With now at 1000, a saved window from 5000 to 8600 has a length of 3600 and, if
            // kMaxPeriod allows that, becomes 1000 to 4600. Only the map changes here; the file
            // keeps the old times until the next saveOffers().
            window.timeStart = t;
            window.timeEnd = t + length;
        }
        // Ended windows are kept too: startWindow() takes the record as the sign that a one-time
        // offer has run, and sweepShopMoney() needs the key to hide the tile.
        m_windows[window.key] = window;
    }
}

void AutoOffers::saveOffers() {
    Device* device = m_setup.device ? m_setup.device() : nullptr;
    if (!device || m_setup.offersPath.empty()) return;
    TiXmlDocument doc;
    // The document owns the nodes linked into it and deletes them with itself, so the plain new
    // calls here need no delete.
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement("AutoOffers");
    doc.LinkEndChild(root);
    // The whole map is written each time, ended windows included, because a one-time offer left
    // out here could start again after a restart.
    for (const auto& [key, window] : m_windows) {
        auto* e = new TiXmlElement("Offer");
        e->SetAttribute("id", key);
        e->SetAttribute("timeStart", std::to_string(window.timeStart));
        e->SetAttribute("timeEnd", std::to_string(window.timeEnd));
        root->LinkEndChild(e);
    }
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    doc.Accept(&printer);
    if (!device->writeDocumentFile(m_setup.offersPath, printer.CStr()))
        ofLogError(kModule) << m_setup.offersPath << " cannot be written: the running offers are not kept";
}

// An unknown id gives a default preset, not an error; callers judge by its period or bonusType and
// cannot tell that it was not found.
OfferPreset AutoOffers::preset(const std::string& id) const {
    const auto found = m_presets.find(id);
    return found == m_presets.end() ? OfferPreset{} : found->second;
}

// --- Starting ---------------------------------------------------------------------------------------

bool AutoOffers::startWindow(const std::string& key, const OfferPreset& p) {
    // Any recorded window, running or ended, blocks a one-time offer. A repeating offer gets a
    // fresh window even while the old one still runs.
    if (m_windows.count(key) && !p.repeat) return false;
    const std::int64_t t = now();
    // Started at 1000 with a period of 3600, the window ends at 4600. It is saved at once so that
    // the start survives a restart.
    m_windows[key] = OfferWindow{key, t, t + p.period};
    saveOffers();
    return true;
}

bool AutoOffers::startOffer(const std::string& key, bool showBox) {
    const OfferPreset p = preset(key);
    // The checks come before startWindow(), because a recorded window would use up a one-time
    // offer that the settings do not allow now.
    if (p.period == 0) return false;
    Config* settings = config();
    if (p.bonusType == kOfferDiscount && !(settings && settings->getBool(cfg::kAutoShopDiscountBonusesEnabled)))
        return false;
    // With auto offers and the x2 bonuses on, an inappInfoId of "inapp4" needs a non-empty
    // "inapp4_x2" setting, or the offer does not start.
    if (p.bonusType == kOfferInappManaX2 &&
        !(settings && settings->getBool(cfg::kInappMulx2BonusesEnabled) &&
          !settings->getString(x2ProductName(p.inappInfoId)).empty()))
        return false;
    if (!startWindow(key, p)) return false;
    if (showBox) showOfferBox(key);
    // The purchases are set up again only once the window is recorded, so a call to
    // getOfferBonusType() from there finds the new offer.
    if (p.bonusType == kOfferInappDiscountX2 || p.bonusType == kOfferInappManaX2)
        if (InAppManager* inApps = purchases()) inApps->setup();
    return true;
}

void AutoOffers::startLowManaOffers() {
    const OfferPreset p = preset(kLowMana);
    if (p.period == 0) return;
    Config* settings = config();
    if (p.bonusType == kOfferDiscount && !(settings && settings->getBool(cfg::kAutoShopDiscountBonusesEnabled))) return;
    if (p.bonusType == kOfferInappManaX2 && !(settings && settings->getBool(cfg::kInappMulx2BonusesEnabled))) return;
    // This window is the gate for the whole group: when it cannot start, the companions are not
    // tried either.
    if (!startWindow(kLowMana, p)) return;
    // Each companion passes through startOffer() with its own preset and checks, so some may start
    // and others not. They start without a box, and the one box below stands for the group.
    for (const char* companion : kLowManaCompanions) startOffer(companion, false);
    showOfferBox(kLowMana);
}

bool AutoOffers::startProductOffer(const std::string& key) {
    const OfferPreset p = preset(key);
    if (p.period == 0) return false;
    // The window is keyed by the product, not by the preset's id, so that getOfferEnd(), the
    // purchase event and the sweep find it by product. Two presets that name the same product
    // therefore share one window. The box still takes the preset's key.
    if (!startWindow(p.inappInfoId, p)) return false;
    showOfferBox(key);
    return true;
}

// True means that a new window was started, even if another layout is open and no tile is shown.
// False covers the wrong mode, a period of 0 and a one-time offer that has already run.
bool AutoOffers::onBuyPressed(const std::string& key) {
    refreshMode();
    if (!m_productMode) return false;
    if (!startProductOffer(key)) return false;
    const OfferPreset p = preset(key);
    Widget* layout = m_setup.currentLayout ? m_setup.currentLayout() : nullptr;
    const std::string layoutName = m_setup.currentLayoutName ? m_setup.currentLayoutName() : std::string();
    if (layout && layoutName == kShopMoney) {
        // A tile that is now shown must be hidden once its window ends, so the sweep is armed
        // again.
        if (m_setup.boxes && m_setup.boxes->showOfferTile(*layout, p.inappInfoId, getOfferEnd(p.inappInfoId)))
            m_sweepDone = false;
        if (Widget* list = layout->findChild(kScrollFieldLeft, false)) list->fitSizeToChildren(false);
        sendNamedEvent(kEventUpdateInappWidget, toEventParam(this), 0);
    }
    return true;
}

// --- Boxes ------------------------------------------------------------------------------------------

void AutoOffers::showOfferBox(const std::string& key) {
    deleteReleasedBoxes();
    // The mode is used as last refreshed by the caller; this method does not refresh it.
    if (m_productMode) {
        const OfferPreset p = preset(key);
        if (p.period != 0 && !key.empty() && m_setup.boxes)
            queue(m_setup.boxes->makeSaleBox(kSuperSaleLayout, key, p.inappInfoId));
        return;
    }
    if (!m_triggerMode) return;
    if (!m_setup.boxes) return;
    if (key == kLowMana) {
        queue(m_setup.boxes->makeDoubleManaBox(kX2BoxLayout, kLowManaBoxProduct));
        return;
    }
    const OfferPreset p = preset(key);
    // In trigger mode other bonus types get no box: a discount offer starts silently even when
    // startOffer() was asked to show one.
    if (p.bonusType == kOfferInappManaX2) queue(m_setup.boxes->makeDoubleManaBox(kX2BoxLayout, p.inappInfoId));
}

void AutoOffers::queue(std::unique_ptr<KMessageBox> box) {
    KMessageBox* raw = box.get();
    // m_boxes owns the box and the dialog queue gets only a reference. The pool is set before
    // queueing, so the box already knows where to return when the queue has it.
    raw->setPool(this);
    m_boxes.push_back(std::move(box));
    if (m_setup.queueBox) {
        m_setup.queueBox(*raw);
    } else {
        ofLogNotice(kModule) << "no dialog queue: the offer's box is not shown";
        // Without a queue nothing would hand the box back, so it is marked here and deleted by the
        // next deleteReleasedBoxes().
        m_released.insert(raw);
    }
}

// Only marks the box. It is deleted at the next timer check or before the next box is made, so the
// caller can still use it when this returns.
void AutoOffers::release(KMessageBox* box) { m_released.insert(box); }

void AutoOffers::deleteReleasedBoxes() {
    if (m_released.empty()) return;
    std::erase_if(m_boxes, [this](const std::unique_ptr<KMessageBox>& box) { return m_released.count(box.get()) != 0; });
    m_released.clear();
}

// --- Queries ----------------------------------------------------------------------------------------

std::int64_t AutoOffers::getOfferTimeLeft() {
    refreshMode();
    const std::int64_t t = now();
    bool found = false;
    std::int64_t best = 0;
    // Keeps the shortest time: windows with 500 and 120 seconds left give 120. The found flag lets
    // the first value replace the initial 0, which would otherwise always be the smallest.
    auto consider = [&](std::int64_t left) {
        if (!found || left < best) best = left;
        found = true;
    };
    if (m_triggerMode) {
        Config* settings = config();
        if (!(settings && settings->getBool(cfg::kInappMulx2BonusesEnabled))) return 0;
        for (const auto& [key, window] : m_windows) {
            if (!window.isRunning(t)) continue;
            const OfferPreset p = preset(key);
            if (p.bonusType != kOfferInappManaX2 || settings->getString(x2ProductName(p.inappInfoId)).empty()) continue;
            consider(window.timeEnd - t);
        }
    } else if (m_productMode) {
        // Here the window's key is a product, so the preset has to be searched by its inappInfoId.
        // The first preset that names the product decides, even if a later one has another type.
        for (const auto& [key, window] : m_windows) {
            if (!window.isRunning(t)) continue;
            const auto& id = key;  // clang before 16 cannot capture a structured binding
            const auto match = std::find_if(m_presets.begin(), m_presets.end(),
                                            [&](const auto& entry) { return entry.second.inappInfoId == id; });
            if (match == m_presets.end()) continue;
            if (match->second.period != 0 && match->second.bonusType == kOfferNone) consider(window.timeEnd - t);
        }
    }
    return found ? best : 0;
}

std::int64_t AutoOffers::getInAppBonusTimeLeft() {
    return m_setup.inAppBonusTimeLeft ? std::max<std::int64_t>(0, m_setup.inAppBonusTimeLeft()) : 0;
}

bool AutoOffers::doWeHaveOffers() { return getOfferTimeLeft() > 0 || getInAppBonusTimeLeft() > 0; }

int AutoOffers::getOfferBonusType(const std::string& key) {
    // Read from the settings alone: the full mode asks whether the starter kit is offered, which
    // asks this again.
    Config* settings = config();
    if (!settings || !(isNumericFlagOn(settings->getString(cfg::kAutoOffersEnabled)) ||
                       settings->getBool(cfg::kAutoOffersMinPriorEnabled)))
        return kOfferNone;
    const std::int64_t t = now();
    // The key asked for is a product, while these windows are looked up by preset id; the match is
    // therefore made on the preset's inappInfoId.
    for (const auto& [windowKey, window] : m_windows) {
        if (!window.isRunning(t)) continue;
        const OfferPreset p = preset(windowKey);
        if (p.bonusType == kOfferInappManaX2 && p.inappInfoId == key && !settings->getString(x2ProductName(key)).empty())
            return kOfferInappManaX2;
    }
    return kOfferNone;
}

std::int32_t AutoOffers::getDiscount(const std::string& commodity) {
    // The result runs from 0, no discount, down to -100. Starting at 0 means a positive test
    // discount has no effect; a negative one counts even outside trigger mode.
    std::int32_t lowest = 0;
    if (const auto test = m_testDiscounts.find(commodity); test != m_testDiscounts.end()) lowest = std::min(lowest, test->second);
    refreshMode();
    if (!m_triggerMode) return lowest;
    CommodityManager* goods = m_setup.commodities ? m_setup.commodities() : nullptr;
    if (!goods) return lowest;
    const std::int64_t t = now();
    for (const auto& [key, window] : m_windows) {
        if (!window.isRunning(t) || preset(key).bonusType != kOfferDiscount) continue;
        const BonusPack* pack = goods->getBonusPack(key);
        std::int32_t amount = pack ? static_cast<std::int32_t>(pack->getItemAmount(commodity)) : 0;
        if (amount > 0) {
            // Packs of older data and remote settings gave the percent off as a positive amount.
            if (m_oldFormLogged.insert(key + "/" + commodity).second)
                ofLogWarning(kModule) << "the discount pack \"" << key << "\" gives \"" << commodity << "\" "
                                      << amount << " as a positive amount; read as " << -std::min(amount, 100)
                                      << " %, write it as a negative amount";
            // A positive 30 becomes -30 and 150 becomes -100. The warning above appears once per
            // pair of pack and commodity, as the set takes each pair only once.
            amount = -std::min(amount, 100);
        }
        // Discounts do not add up, the strongest wins: packs with -20 and -35 give -35.
        lowest = std::min(lowest, amount);
    }
    return std::max(lowest, -100);
}

// The key is the product's inappInfoId, as stored by startProductOffer(). The end may already lie
// in the past; 0 means no window or another mode.
std::int64_t AutoOffers::getOfferEnd(const std::string& key) {
    refreshMode();
    if (!m_productMode) return 0;
    const auto found = m_windows.find(key);
    return found == m_windows.end() ? 0 : found->second.timeEnd;
}

// Reads the settings instead of m_triggerMode, so the answer does not depend on when refreshMode()
// last ran. With both settings on, "inapp4" becomes "inapp4_x2"; otherwise the name comes back
// unchanged.
std::string AutoOffers::x2ProductName(const std::string& name) {
    Config* settings = config();
    const bool on = settings && isNumericFlagOn(settings->getString(cfg::kAutoOffersEnabled)) &&
                    settings->getBool(cfg::kInappMulx2BonusesEnabled);
    return on ? name + "_x2" : name;
}

// Same condition as x2ProductName(), but the mark goes in front: "inapp4" becomes "x2_inapp4".
std::string AutoOffers::x2PackName(const std::string& name) {
    Config* settings = config();
    const bool on = settings && isNumericFlagOn(settings->getString(cfg::kAutoOffersEnabled)) &&
                    settings->getBool(cfg::kInappMulx2BonusesEnabled);
    return on ? "x2_" + name : name;
}

// --- Events and the check ---------------------------------------------------------------------------

bool AutoOffers::onEvent(Event* event) {
    if (!event) return false;
    refreshMode();
    if (m_productMode && event->name == kEventInappBuy) {
        auto* doc = eventParamAs<JsonDocument>(event->param2);
        const std::string id = doc && doc->root() ? doc->rootNode().child("id").getString() : std::string();
        InAppManager* inApps = purchases();
        if (id.empty() || !inApps) return false;
        // The bought id leads to a catalogue entry, and that entry's key to the offer product. The
        // window is searched under the offer product's key, not under the bought id.
        const InAppProduct* entry = inApps->findCatalogueProduct(id);
        const InAppProduct* current = entry ? inApps->findOfferProduct(entry->key) : nullptr;
        if (!current) return false;
        const auto window = m_windows.find(current->key);
        const std::int64_t t = now();
        if (window != m_windows.end() && window->second.timeEnd > t) {
            window->second.timeEnd = t;  // the purchase ends the offer, also across a restart
            saveOffers();
        }
        return false;
    }
    if (!m_triggerMode) return false;
    if (event->name == kEventArtifactCreation) {
        // The first creation starts one offer and later ones the other. The recorded window tells
        // them apart, even after it has ended; if the first offer could not start, the next
        // creation tries it again.
        startOffer(m_windows.count(kCreateArtifact) ? kCreateMoreArtifacts : kCreateArtifact, true);
    } else if (event->name == kEventStepNextEpisode) {
        startOffer(kEpisodeUnlock, true);
    } else if (event->name == kEventGameComplete) {
        if (const Game* game = eventParamAs<Game>(event->param2); game && game->getGameType() == "quest")
            startOffer(kQuestCompleted, true);
    }
    // Never consumed: the episode's and the game's later listeners must hear them too.
    return false;
}

void AutoOffers::onTimer(double /*elapsedMs*/) {
    deleteReleasedBoxes();
    refreshMode();
    if (m_triggerMode) {
        if (m_setup.openedCounts) {
            // The limits here and below are inclusive: exactly 32, 50 or 2500 is enough, and so is
            // exactly 100 for low mana. With 55 opened both element offers are tried. A condition
            // that stays true is tried at each check, and startWindow() turns away one-time offers
            // that have already run.
            const std::uint32_t opened = std::get<0>(m_setup.openedCounts());
            if (opened >= 32) startOffer(kGt32Elements, true);
            if (opened >= 50) startOffer(kGt50Elements, true);
        }
        CommodityManager* goods = m_setup.commodities ? m_setup.commodities() : nullptr;
        if (Commodity* mana = goods ? goods->getCommodity("mana") : nullptr) {
            const std::int64_t count = mana->getCount();
            if (count <= 100) startLowManaOffers();
            if (count >= 2500) startOffer(kGt2500Mana, true);
        }
    } else if (m_productMode) {
        sweepShopMoney();
    }
}

void AutoOffers::sweepShopMoney() {
    if (m_sweepDone) return;
    const std::string layoutName = m_setup.currentLayoutName ? m_setup.currentLayoutName() : std::string();
    Widget* layout = m_setup.currentLayout ? m_setup.currentLayout() : nullptr;
    if (!layout || layoutName != kShopMoney) return;
    // The sweep counts as done unless the loop meets a running window, whose tile must still be
    // hidden at a later check. Once no window runs, further checks return early until setup() or a
    // newly shown tile arms it again.
    m_sweepDone = true;
    bool hidden = false;
    const std::int64_t t = now();
    for (const auto& [key, window] : m_windows) {
        if (window.isRunning(t)) {
            m_sweepDone = false;
            continue;
        }
        if (m_setup.boxes && m_setup.boxes->hideOfferTile(*layout, key)) hidden = true;
    }
    // The list is fitted once after the loop, and only if a tile was really hidden.
    if (hidden)
        if (Widget* list = layout->findChild(kScrollFieldLeft, false)) list->fitSizeToChildren(false);
}
