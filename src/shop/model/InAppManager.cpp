/*
 * Carries a store purchase from the player's tap to the granted goods and keeps a record of it on
 * disk. Settings whose keys start with the in-app prefix yield both the handlers that grant goods
 * and the catalogue whose prices the device fills in. buy hands a product to the device, whose
 * answer comes back through onBuyResult; a success becomes a paid record, is saved, and raises the
 * process flag. update does nothing until that flag is up, then grants paid records and asks the
 * device to consume granted ones, while consume answers close the record. Handlers must be loaded
 * before the first update, or paid records find nothing to grant them and wait.
 */
#include "shop/model/InAppManager.h"

#include <algorithm>
#include <climits>
#include <tinyxml.h>
#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "core/SaveWriter.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "shop/model/AutoAction.h"
#include "ui/WidgetHost.h"
#include "shop/model/AutoOffers.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "ui/WaitScreen.h"

namespace {

constexpr char kModule[] = "InAppManager";
constexpr char kFortumo[] = "fortumo";
constexpr std::size_t kFortumoPrefix = 8;  // "fortumo" and the separator before the amount
// Tied to the length check in fortumoAmount, which refuses more than six digits: a limit above
// 999999 would need that check widened too.
constexpr long long kFortumoMaxAmount = 100000;
constexpr char kErrorText[] = "SHOP_INAPP_ERROR";
constexpr char kSuccessText[] = "SHOP_INAPP_SUCCESS_MESSAGE";
constexpr char kDismiss[] = "DISMISS";
constexpr char kAlreadyOwned[] = "already_owned";
constexpr char kUserCancelled[] = "inapp_user_cancelled";
constexpr char kPending[] = "inapp_pending";
constexpr char kStarterKit[] = "inappStarterKit";
constexpr char kStatBase[] = "in_app_handler_bonus_base";
constexpr char kStatBonus[] = "in_app_handler_bonus";
constexpr char kUnlimitedMana[] = "mana_unlimited";
constexpr char kUnlimitedPurchased[] = "mana_unlimited_purchased";
constexpr char kBrokenSuffix[] = ".broken";

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Wraps the text in quotes and puts a backslash before each quote or backslash inside it, so a
// receipt that is itself JSON can travel as one string value: a"b becomes "a\"b".
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string idTicketJson(const std::string& product, const std::string& receipt) {
    return "{\"id\":" + jsonText(product) + ",\"ticket\":" + jsonText(receipt) + "}";
}

// A status outside 0 to 4 is read as 0, which update neither grants nor consumes, so a damaged
// number cannot give out goods.
int readStatus(const TiXmlElement* element) {
    const int status = xmlAttrInt(element, "status", 0);
    return status < 0 || status > 4 ? 0 : status;
}

// The amount a "fortumo_<n>" id carries; 0 unless it is a whole number from 1 to 100000.
long long fortumoAmount(const std::string& id) {
    // An id no longer than the prefix has no digits after it. Leaving here also matters because
    // all_of is true for an empty range, which would send an empty string to stoll.
    if (id.size() <= kFortumoPrefix) return 0;
    const std::string digits = id.substr(kFortumoPrefix);
    // At most six digits reach stoll, so it can neither throw nor overflow. "fortumo_250" gives
    // 250; "fortumo_100001" passes this check with six digits but fails the range test below;
    // "fortumo_12a" stops here.
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const long long amount = std::stoll(digits);
    return amount >= 1 && amount <= kFortumoMaxAmount ? amount : 0;
}

}  // namespace

// --- InAppHandlerBonusPack ---

InAppHandlerBonusPack::InAppHandlerBonusPack(InAppManager& manager, std::string key)
    : m_manager(manager), m_key(std::move(key)) {}

// Everything that can fail is checked before the reward box is shown, so a false return means that
// nothing was given and the record can stay paid. The setting is read again at each call rather
// than kept from loadProducts, so a changed setting counts from the next grant.
bool InAppHandlerBonusPack::handle(const std::string& product, const std::string& /*receipt*/) {
    Config* config = m_manager.config();
    const std::string setting = config ? config->getString(m_key) : std::string();
    if (setting.empty()) {
        ofLogError(kModule) << "the product " << product << " has no setting " << m_key << ": it waits";
        return false;
    }
    JsonDocument json(setting);
    CommodityManager* goods = m_manager.commodities();
    std::unique_ptr<BonusPack> fortumoPack;
    BonusPack* pack = nullptr;
    if (startsWith(product, kFortumo)) {
        const long long amount = fortumoAmount(product);
        Commodity* mana = goods ? goods->getCommodity("mana") : nullptr;
        if (amount == 0 || !mana) {
            ofLogError(kModule) << "the purchase " << product
                                << " names no whole amount of mana from 1 to 100000: it waits";
            return false;
        }
        // No configured pack matches a free amount, so one is built for this call with a single
        // mana item: "fortumo_250" yields a pack of 250 mana. It belongs to this function, unlike
        // the packs of the commodity manager used in the other branch.
        fortumoPack = std::make_unique<BonusPack>();
        fortumoPack->name = product;
        fortumoPack->addItem(mana, static_cast<std::uint32_t>(amount));
        pack = fortumoPack.get();
    } else {
        const std::string what = json.child("what").getString();
        pack = goods ? goods->getBonusPack(what) : nullptr;
        if (!pack) {
            ofLogError(kModule) << "the purchase " << product << " grants the pack \"" << what
                                << "\", which does not exist: it waits";
            return false;
        }
    }
    // Only an empty stat is filled, so a pack that names its own keeps it. For a configured pack
    // the value is written into the commodity manager's object and stays there after the grant.
    if (pack->stat.empty()) pack->stat = kStatBase;
    // A trace of every granted purchase, not a failure: at the notice level.
    ofLogf(OF_LOG_NOTICE, "Asking for info for name %s", product.c_str());

    BonusPack* bonus = nullptr;
    if (InAppProduct* entry = m_manager.findCatalogueProduct(product)) {
        // The catalogue entry leads from product id to setting key, and the key leads to the offer
        // entry, which may be the "_x2" one. The bonus is therefore read from the setting of the
        // running offer rather than from the plain product's.
        const std::string key = entry->key;
        if (InAppProduct* offer = m_manager.findOfferProduct(key)) {
            InAppOfferBonus offerBonus = m_manager.getOfferBonus(*offer);
            const std::int64_t now = m_manager.now();
            // An end time of 0 means an open end, so a moment 100 seconds ahead stands in for it
            // and the test below passes. A real end is inclusive: with an end of 5000 the bonus is
            // still added at 5000 and no longer at 5001.
            const std::int64_t end = offerBonus.endTime == 0 ? now + 100 : offerBonus.endTime;
            if (offerBonus.pack && now <= end) bonus = offerBonus.pack;
        }
    }
    if (bonus && bonus->stat.empty()) bonus->stat = kStatBonus;
    // The name is copied before the pack goes to the box, so the test for unlimited mana does not
    // read the pack afterwards.
    const std::string packName = pack->name;
    m_manager.showBonusBox(pack, bonus, kSuccessText);
    if (packName == kUnlimitedMana) {
        if (config) config->setString(kUnlimitedPurchased, "1");
        sendNamedEvent(kUpdateManaWidget, 0, 0);
    }
    return true;
}

// The answer steers two paths: consume asks the device to use up only consumable products, and
// onPurchasesRestored grants only those that are not. Changing a setting's "consumable" therefore
// changes both what stays owned and what a restore brings back.
bool InAppHandlerBonusPack::isConsumable() {
    Config* config = m_manager.config();
    const std::string setting = config ? config->getString(m_key) : std::string();
    if (setting.empty()) return true;
    JsonDocument json(setting);
    JsonNode member = json.child("consumable");
    if (member.isNull()) return true;
    return member.type() == JSON_BOOL && member.getBool();
}

// --- InAppManager ---

InAppManager::InAppManager(InAppManagerSetup setup) : m_setup(std::move(setup)) {
    m_purchasesPath = m_setup.purchasesPath;
}

// Emptying the shared cell comes first, so a device answer that still reaches it finds null and
// does nothing. The timer is cancelled as well, because the scheduler holds this object as its
// listener.
InAppManager::~InAppManager() {
    *m_self = nullptr;
    if (m_setup.scheduler) m_setup.scheduler->cancel(this);
}

Config* InAppManager::config() const { return m_setup.settings ? m_setup.settings() : nullptr; }

// Without a clock the time is 0, which lies before any positive end time, so offers then count as
// still running.
std::int64_t InAppManager::now() const { return m_setup.clock ? m_setup.clock() : 0; }

// Handlers come before the purchases because loadPurchases raises the process flag. An update that
// ran without handlers would fail each grant and drop the flag, leaving paid records waiting until
// something raised it again.
void InAppManager::setup() {
    loadProducts();
    loadPurchases();
    refreshCatalogue();
}

// The callback holds a weak pointer to the cell and not the manager itself, since the device may
// answer after the manager is gone. Both tests are needed: lock fails once the cell is freed, and
// the inner pointer is null once the destructor has begun.
PurchaseCallback InAppManager::buyCallback() {
    std::weak_ptr<InAppManager*> self = m_self;
    return [self](const std::string& product, const std::string& receipt, bool ok, const std::string& error) {
        auto alive = self.lock();
        if (alive && *alive) (*alive)->onBuyResult(product, receipt, ok, error);
    };
}

PurchaseCallback InAppManager::consumeCallback() {
    std::weak_ptr<InAppManager*> self = m_self;
    return [self](const std::string& product, const std::string& receipt, bool ok, const std::string& error) {
        auto alive = self.lock();
        if (alive && *alive) (*alive)->onConsumeResult(product, receipt, ok, error);
    };
}

void InAppManager::loadProducts() {
    // Destroys the old handlers, so a pointer obtained from handlerFor must not be kept across
    // this call.
    m_handlers.clear();
    Config* settings = config();
    if (!settings) return;
    std::vector<std::string> keys;
    settings->collectKeys(keys, cfg::kInappPrefix);
    for (const std::string& key : keys) {
        JsonDocument json(settings->getString(key));
        if (!json.root() || json.root()->type != JSON_OBJECT) continue;
        const std::string id = json.child("id").getString();
        m_handlers[id] = std::make_unique<InAppHandlerBonusPack>(*this, key);
    }
}

InAppHandler* InAppManager::handlerFor(const std::string& id) {
    auto found = m_handlers.find(id);
    return found == m_handlers.end() ? nullptr : found->second.get();
}

void InAppManager::loadPurchases() {
    std::lock_guard<std::recursive_mutex> guard(m_purchasesLock);
    m_purchases.clear();
    m_brokenFile = false;
    Device* dev = device();
    std::string text;
    // A missing, unreadable or empty file is not treated as broken: the table is simply empty and
    // later saves go ahead as usual.
    if (dev && !m_purchasesPath.empty() && dev->readDocumentFile(m_purchasesPath, text) && !text.empty()) {
        auto add = [this](const TiXmlElement* element) {
            if (!element->Attribute("name")) return;
            InAppPurchase purchase;
            purchase.name = xmlAttrString(element, "name", "");
            purchase.receipt = xmlAttrString(element, "receipt", "");
            purchase.status = readStatus(element);
            // Records are stored by key, so if two in the file share a receipt, the later one
            // replaces the earlier.
            m_purchases[purchase.key()] = purchase;
        };
        TiXmlDocument document;
        ofxParseXmlText(document, text);
        const TiXmlElement* root = document.Error() ? nullptr : document.FirstChildElement("Purchases");
        if (root) {
            for (const TiXmlElement* e = root->FirstChildElement("Purchase"); e; e = e->NextSiblingElement("Purchase"))
                add(e);
        } else {
            // Cut short (a crash while it was written by an older copy, a full disk): the whole
            // records before the cut, one a line, are kept.
            m_brokenFile = true;
            std::vector<std::string> lines;
            split(lines, text, "\n", true);
            for (const std::string& line : lines) {
                const std::string record = trim(line);
                // This relies on savePurchases printing one element a line. The space after
                // "<Purchase" keeps the root tag "<Purchases>" out, and the closing "/>" shows
                // that the line is whole: a last line cut to <Purchase name="mana3000" rec is
                // passed over.
                if (record.rfind("<Purchase ", 0) != 0 || record.size() < 2 ||
                    record.compare(record.size() - 2, 2, "/>") != 0)
                    continue;
                TiXmlDocument one;
                ofxParseXmlText(one, record);
                if (!one.Error() && one.FirstChildElement("Purchase")) add(one.FirstChildElement("Purchase"));
            }
            // The copy is taken now because the next save replaces the original, and with it
            // whatever could not be read.
            dev->writeDocumentFile(m_purchasesPath + kBrokenSuffix, text);
            ofLogError(kModule) << m_purchasesPath << " is broken (" << document.ErrorDesc() << ", line "
                                << document.ErrorRow() << "): " << m_purchases.size()
                                << " whole purchase(s) kept, the file copied to " << m_purchasesPath
                                << kBrokenSuffix;
        }
    }
    // Raised even when nothing was read; the first update then finds no work and lowers it again.
    m_process = true;
}

void InAppManager::savePurchases() {
    Device* dev = device();
    if (!dev || m_purchasesPath.empty()) return;
    TiXmlDocument document;
    TiXmlElement* root = xmlAddElement(&document, "Purchases");
    {
        // The lock covers only the building of the document. It is released before the text is
        // printed and written, so a slow disk does not hold up the table.
        std::lock_guard<std::recursive_mutex> guard(m_purchasesLock);
        if (m_purchases.empty() && m_brokenFile) return;  // the broken file stays until a record replaces it
        for (const auto& [key, purchase] : m_purchases) {
            TiXmlElement* element = xmlAddElement(root, "Purchase");
            element->SetAttribute("name", purchase.name);
            if (!purchase.receipt.empty()) element->SetAttribute("receipt", purchase.receipt);
            // update has no step for status 3, and the answer to a consume request does not
            // outlive the program. Read back as 2, the record makes the next start ask the device
            // again.
            element->SetAttribute("status", purchase.status == 3 ? 2 : purchase.status);
        }
    }
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    document.Accept(&printer);
    // With the save worker, the record follows the goods a grant queued there before it, so a kill
    // between the two writes can only leave a purchase paid, never granted without its goods.
    const bool written = Installed<SaveWriter>::get() ? m_purchasesFile.save(m_purchasesPath, printer.CStr())
                                                      : dev->writeDocumentFile(m_purchasesPath, printer.CStr());
    if (!written) ofLogError(kModule) << m_purchasesPath << " could not be written";
}

// Empties the catalogue and price list before rebuilding them, which ends the life of each pointer
// the look-ups returned earlier. On a device without in-app purchases both stay empty and only the
// default mana product is set.
void InAppManager::refreshCatalogue() {
    Config* settings = config();
    std::vector<std::string> keys;
    if (settings) settings->collectKeys(keys, cfg::kInappPrefix);
    {
        std::lock_guard<std::recursive_mutex> guard(m_catalogueLock);
        m_priceList.clear();
        m_catalogue.clear();
    }
    Device* dev = device();
    if (!dev || !dev->hasInApp()) {
        m_defaultManaProduct = "mana200";
        return;
    }
    std::vector<PricedProduct*> asked;
    {
        std::lock_guard<std::recursive_mutex> guard(m_catalogueLock);
        for (const std::string& key : keys) {
            JsonDocument json(settings->getString(key));
            if (!json.root() || json.root()->type != JSON_OBJECT || json.rootNode().childCount() == 0) continue;
            InAppProduct entry;
            entry.what = json.child("what").getString();
            entry.key = key;
            entry.id = json.child("id").getString();
            // An entry without an id still joins the catalogue, where it can be found by key, but
            // it gets no price record and the device is not asked about it.
            if (!entry.id.empty()) {
                auto record = std::make_unique<InAppPriceInfo>();
                record->productId = entry.id;
                m_priceList.push_back(std::move(record));
            }
            m_catalogue.push_back(std::move(entry));
        }
        // The device receives raw pointers to records owned by m_priceList. Each record is
        // allocated on its own, so its address holds while the vector grows and ends only when the
        // list is cleared by the next refresh.
        for (auto& record : m_priceList) asked.push_back(record.get());
    }
    dev->getPriceList(asked, &m_catalogueLock, [this] { onPriceList(); });
    // A result of 0 means that the prices are in, the same reading onPriceList uses; with any
    // other result the default falls back to "mana200".
    if (dev->isPriceListRetrived() != 0) m_defaultManaProduct = "mana200";
}

void InAppManager::onPriceList() {
    Device* dev = device();
    // Only probes the lock: if another thread still holds it, the list may be half filled, so the
    // code below arms a retry instead of waiting. The mutex is recursive, so a hold by this same
    // thread does not make the probe fail.
    if (m_catalogueLock.try_lock()) {
        m_catalogueLock.unlock();
        if (dev && dev->isPriceListRetrived() == 0) {
            std::string chosen;
            for (auto& record : m_priceList) {
                const std::string& id = record->productId;
                // Leaves only priced mana packs as candidates for the default: "mana200" passes,
                // while "mana_unlimited" is dropped for its underscore. If no candidate remains,
                // the earlier default is kept.
                if (record->priceText.empty() || id.find("mana") == std::string::npos ||
                    id.find("mana_") != std::string::npos)
                    continue;
                if (chosen.empty() || (id < chosen && id.size() <= chosen.size())) chosen = id;
            }
            if (!chosen.empty()) m_defaultManaProduct = chosen;
            return;
        }
    }
    // Both a busy lock and a list not yet retrieved end here. The timer is set once for 10
    // seconds, and the isScheduled test keeps repeated answers from stacking further timers.
    m_retry = 1;
    if (m_setup.scheduler && !m_setup.scheduler->isScheduled(this))
        m_setup.scheduler->schedule(this, static_cast<float>(kRetryMs) / 1000.0f, 0);
}

void InAppManager::onTimer(double /*elapsedMs*/) {
    if (m_retry != 1) return;
    // Cleared before the refresh, because the refresh can bring onPriceList to ask for another
    // retry; clearing it afterwards could wipe out that new request.
    m_retry = 0;
    refreshCatalogue();
}

// Puts the wait screen up first. An accepted purchase leaves it there until onBuyResult takes it
// down, while a refusal by the device takes it down here and shows the error box.
bool InAppManager::buy(const std::string& name, bool askedInGame) {
    showWaitAgain();
    std::string product = name;
    if (!name.empty()) {
        if (InAppProduct* entry = findCatalogueProduct(name)) {
            const std::string key = entry->key;
            if (InAppProduct* offer = findOfferProduct(key)) {
                // From here on the purchase goes by the offer's id. If the tapped product has key
                // "inapp4" and a double offer runs, the id of "inapp4_x2" is what gets checked as
                // pending, bought and recorded. Without such an entry findOfferProduct returns the
                // plain one.
                product = offer->id;
                if (AutoOffers* autoOffers = offers(); autoOffers && autoOffers->onBuyPressed(offer->key)) return true;
            }
        }
    }
    Config* settings = config();
    Device* dev = device();
    {
        std::lock_guard<std::recursive_mutex> guard(m_requestLock);
        if (std::find(m_pending.begin(), m_pending.end(), product) != m_pending.end()) {
            ofLogNotice(kModule) << "the purchase of " << product << " is under way already";
            return false;
        }
    }
    if (settings) settings->setString(cfg::kInappPressed, std::to_string(now()));
    if (dev && askedInGame && !product.empty()) dev->notePurchaseAsked(product);
    const bool accepted = dev && !product.empty() && dev->buyInApp(product, buyCallback());
    if (accepted) {
        // With this setting on, no request is noted as pending, so repeated taps are not held
        // back. finishRequest reads the same setting and then reports finished products without
        // looking for a pending one.
        if (!(settings && settings->getBool(cfg::kDisableInappRequest))) {
            std::lock_guard<std::recursive_mutex> guard(m_requestLock);
            if (std::find(m_pending.begin(), m_pending.end(), product) == m_pending.end()) m_pending.push_back(product);
        }
        return true;
    }
    ofLogWarning(kModule) << "the store refused the purchase of " << product;
    showInfoBox(kErrorText);
    endWait();
    return false;
}

void InAppManager::finishRequest(const std::string& product) {
    // An answer such as "fortumo_250" carries the amount, while the request is listed as plain
    // "fortumo", so the ids are brought to one form before the search.
    const std::string request = startsWith(product, kFortumo) ? std::string(kFortumo) : product;
    bool wasPending = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_requestLock);
        auto found = std::find(m_pending.begin(), m_pending.end(), request);
        if (found != m_pending.end()) {
            m_pending.erase(found);
            wasPending = true;
        }
    }
    Config* settings = config();
    // onConsumeResult also ends here for a product whose buy answer has already removed the
    // request. wasPending is then false, so the timed actions hear of a purchase once unless the
    // setting turns request tracking off.
    if (wasPending || (settings && settings->getBool(cfg::kDisableInappRequest)))
        if (AutoAction* actions = autoAction()) actions->onInAppBought(request);
}

bool InAppManager::isPending(const std::string& product) {
    std::lock_guard<std::recursive_mutex> guard(m_requestLock);
    return std::find(m_pending.begin(), m_pending.end(), product) != m_pending.end();
}

// The wait screen and the pending request are cleared whatever the outcome, so the product can be
// asked for again. Among the failures, a pending payment gives neither box nor event, and a cancel
// by the player gives the event without a box.
void InAppManager::onBuyResult(const std::string& product, const std::string& receipt, bool ok,
                               const std::string& error) {
    endWait();
    finishRequest(product);
    if (ok) {
        onPurchaseSucceeded(product, receipt);
        return;
    }
    // The store still holds an earlier purchase of this product. A consumable is used up so that
    // it can be bought anew; no callback is passed, so no record in the table changes.
    if (error == kAlreadyOwned) {
        InAppHandler* handler = handlerFor(product);
        if (handler && handler->isConsumable())
            if (Device* dev = device()) dev->consumeInApp(product, "", nullptr);
        return;
    }
    if (error == kPending) return;
    if (error != kUserCancelled) showError(error);
    sendPurchaseEvent(kEventInappError, "{\"id\":" + jsonText(product) + ",\"error\":" + jsonText(error) + "}");
}

void InAppManager::showError(const std::string& error) {
    Localization* texts = mainLocalization();
    // The error doubles as a text key: it is shown only if the localization has a text for it, and
    // otherwise the general shop error is used.
    const bool known = texts && !error.empty() && !texts->localize(error, true).empty();
    showInfoBox(known ? error : std::string(kErrorText));
}

void InAppManager::showInfoBox(const std::string& textKey) {
    if (m_setup.showInfoBox) {
        m_setup.showInfoBox(textKey);
        return;
    }
    if (IAppInterface* ui = m_setup.face) ui->showMessageBox(nullptr, 0, textKey, kDismiss, "");
}

void InAppManager::showBonusBox(const BonusPack* bought, const BonusPack* bonus, const std::string& messageKey) {
    if (m_setup.showBonusBox) {
        m_setup.showBonusBox(bought, bonus, messageKey);
        return;
    }
    // Without the shop's checker the boxes go through one of the manager's own.
    if (!m_ownChecker) {
        m_ownChecker = std::make_unique<BonusChecker>();
        m_ownChecker->setFace(m_setup.face);
    }
    m_ownChecker->showBonusBox(bought, bonus, messageKey, nullptr);
}

void InAppManager::sendPurchaseEvent(const char* name, const std::string& json) {
    KEvent event(name, 0, json);
    EventManager::instance().sendEvent(&event);
}

// Reads the table without locking, so the caller must hold m_purchasesLock. Counting starts at 2
// because the plain "_mana200" is the first purchase; the next ones become "_mana200_2" and
// "_mana200_3".
std::string InAppManager::freshReceipt(const std::string& product) {
    for (int n = 2;; ++n) {
        std::string receipt = "_" + product + "_" + std::to_string(n);
        if (!m_purchases.count(receipt)) return receipt;
    }
}

// Stores a successful payment as a record of status 1 and leaves the granting to update. The buy
// event goes out for each answer, even a repeated one, whereas the bought event follows only once
// a new record is in the table and a save has been attempted.
void InAppManager::onPurchaseSucceeded(const std::string& product, const std::string& given) {
    std::string receipt = given;
    sendPurchaseEvent(kEventInappBuy, idTicketJson(product, receipt));
    {
        std::lock_guard<std::recursive_mutex> guard(m_purchasesLock);
        // Must follow the same rule as InAppPurchase::key, or a repeated answer would miss its
        // record and be granted twice.
        const std::string key = receipt.empty() ? "_" + product : receipt;
        auto found = m_purchases.find(key);
        if (found != m_purchases.end()) {
            if (found->second.name == product) {
                // A store that gives no receipt answers every purchase of the product alike: once
                // the earlier one is consumed, this one is a new payment, not a repeated answer.
                if (!receipt.empty() || found->second.status != 4) {
                    ofLogNotice(kModule) << "the purchase " << key << " of " << product << " is known already";
                    return;
                }
                receipt = freshReceipt(product);
            } else if (found->second.status == 1) {
                // Paid and not yet granted: it keeps its record; the new one gets its own key.
                receipt = freshReceipt(product);
            } else {
                // The key belongs to another product whose record is no longer waiting for its
                // goods, so the old record can give way to the new payment.
                m_purchases.erase(found);
            }
        }
        InAppPurchase purchase{product, receipt, 1};
        m_purchases[purchase.key()] = purchase;
    }
    // Saving comes before the grant, which waits for the next update: if the program stops in
    // between, the paid record is read back at the next start and granted then.
    savePurchases();
    m_process = true;
    sendPurchaseEvent(kEventInappBought, idTicketJson(product, receipt));
}

void InAppManager::onConsumeResult(const std::string& product, const std::string& receipt, bool ok,
                                   const std::string& error) {
    finishRequest(product);
    if (ok) {
        inAppConsumed(product, receipt);
        return;
    }
    if (error != kUserCancelled && error != kPending) showError(error);
}

void InAppManager::inAppConsumed(const std::string& product, const std::string& receipt) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_purchasesLock);
        // The key is built from the product and receipt that consume passed to the device, so the
        // answer must return both unchanged. An empty receipt for "mana200" looks up "_mana200".
        auto found = m_purchases.find(InAppPurchase{product, receipt, 0}.key());
        if (found == m_purchases.end()) {
            ofLogf(OF_LOG_ERROR, "%s shouldn't be called for unexpected purchases (\"%s\", \"%s\")",
                   "InAppManager::inAppConsumed", product.c_str(), receipt.c_str());
            return;
        }
        // The record stays in the table as consumed instead of being erased, so a late repeat of
        // an answer with the same receipt is still recognised and not granted again.
        found->second.status = 4;
    }
    savePurchases();
}

void InAppManager::restorePurchases() {
    Device* dev = device();
    if (!dev) return;
    std::weak_ptr<InAppManager*> self = m_self;
    dev->retrievePurchases(m_restored, &m_restoreLock, [self](int ok) {
        auto alive = self.lock();
        if (alive && *alive) (*alive)->onPurchasesRestored(ok);
    });
}

void InAppManager::onPurchasesRestored(int ok) {
    if (!ok) return;
    bool added = false;
    {
        std::lock_guard<std::recursive_mutex> restoreGuard(m_restoreLock);
        std::lock_guard<std::recursive_mutex> guard(m_purchasesLock);
        for (const RestoredPurchase& restored : m_restored) {
            InAppPurchase purchase{restored.product, restored.receipt, 1};
            // A key already in the table is skipped whatever its status, so restoring twice does
            // not grant twice.
            if (purchase.name.empty() || m_purchases.count(purchase.key())) continue;
            // A restore brings back what is owned; a consumable was used up when it was granted,
            // and a store may list it again under a new receipt each time.
            InAppHandler* handler = handlerFor(purchase.name);
            // Unlike grant, this does not fall back to the plain "fortumo" handler, so
            // "fortumo_250" is left out unless a setting carries exactly that id.
            if (!handler || handler->isConsumable()) {
                ofLogNotice(kModule) << "the restored purchase " << purchase.key() << " of " << purchase.name
                                     << " is not a lasting one; not granted again";
                continue;
            }
            // Enters as paid, so a restored product takes the same path through update as a new
            // one and its goods are granted there.
            m_purchases[purchase.key()] = purchase;
            added = true;
        }
        m_restored.clear();
    }
    if (added) {
        savePurchases();
        m_process = true;
    }
}

// update works on copies, so the live record is found again by key. If it has been removed
// meanwhile, nothing happens.
void InAppManager::setStatus(const std::string& key, int status) {
    std::lock_guard<std::recursive_mutex> guard(m_purchasesLock);
    auto found = m_purchases.find(key);
    if (found != m_purchases.end()) found->second.status = status;
}

bool InAppManager::grant(InAppPurchase& purchase) {
    InAppHandler* handler = handlerFor(purchase.name);
    if (!handler && startsWith(purchase.name, kFortumo)) handler = handlerFor(kFortumo);
    if (!handler) return false;
    // Runs without m_purchasesLock held by update, and the status moves only after the handler
    // reports success. On false the record stays at 1 and the device is not told that the
    // transaction is finished.
    if (!handler->handle(purchase.name, purchase.receipt)) return false;
    purchase.status = 2;
    setStatus(purchase.key(), 2);
    if (Device* dev = device()) dev->finishInAppTransaction(purchase.name, purchase.receipt);
    sendPurchaseEvent(kEventInappGiven, "{\"id\":" + jsonText(purchase.name) + "}");
    return true;
}

bool InAppManager::consume(InAppPurchase& purchase) {
    InAppHandler* handler = handlerFor(purchase.name);
    if (!handler && startsWith(purchase.name, kFortumo)) handler = handlerFor(kFortumo);
    // A lasting product stops here and keeps status 2. A record without any handler is treated as
    // consumable and goes on.
    if (handler && !handler->isConsumable()) return false;
    purchase.status = 3;
    // Set before the device is asked: if the answer arrived within the call and set 4, a later
    // write of 3 would overwrite it. The function returns false on both paths because 3 is saved
    // as 2, which leaves nothing new for the file.
    setStatus(purchase.key(), 3);
    if (Device* dev = device()) dev->consumeInApp(purchase.name, purchase.receipt, consumeCallback());
    return false;
}

void InAppManager::update(double /*dtMs*/) {
    if (!m_process) return;
    std::vector<InAppPurchase> records;
    {
        std::lock_guard<std::recursive_mutex> guard(m_purchasesLock);
        // The records are copied so that handlers, boxes and device calls run outside the lock and
        // may change the table without breaking this loop.
        for (const auto& [key, purchase] : m_purchases) records.push_back(purchase);
    }
    bool changed = false;
    bool granted = false;
    for (InAppPurchase& purchase : records) {
        if (purchase.status == 1) {
            // The call stands on the left of the "or" on purpose: with the operands swapped, the
            // first success would keep every later paid record from being granted in this pass.
            granted = grant(purchase) || granted;
        } else if (purchase.status == 2) {
            changed = consume(purchase) || changed;
        }
    }
    changed = changed || granted;
    // The goods first: a kill between the two writes leaves the record paid, granted again.
    if (granted && m_setup.saveGoods && !m_setup.saveGoods())
        ofLogError(kModule) << "the granted goods could not be saved; the settings write retries";
    if (changed) savePurchases();
    // A grant keeps the flag up for one more pass. A paid record goes from 1 to 2 and is saved in
    // the first update, then from 2 to 3 in the second, which changes nothing on file and lowers
    // the flag. A refused grant also lowers it, so that purchase is tried again only after a load,
    // a new purchase or a restore.
    m_process = changed;
}

std::map<std::string, InAppPurchase> InAppManager::purchases() {
    std::lock_guard<std::recursive_mutex> guard(m_purchasesLock);
    return m_purchases;
}

// --- Look-ups ---

InAppPriceInfo* InAppManager::findProduct(const std::string& id) {
    if (id.empty()) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(m_catalogueLock);
    for (auto& record : m_priceList)
        if (record->productId == id) return record.get();
    return nullptr;
}

InAppProduct* InAppManager::findCatalogueProduct(const std::string& id) {
    std::lock_guard<std::recursive_mutex> guard(m_catalogueLock);
    for (InAppProduct& entry : m_catalogue)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::string InAppManager::offerSuffix(const std::string& name) {
    Config* settings = config();
    AutoOffers* autoOffers = offers();
    if (settings && settings->getBool(cfg::kInappMulx2BonusesEnabled) && autoOffers &&
        autoOffers->getOfferBonusType(name) == 2)
        return "_x2";
    return {};
}

InAppProduct* InAppManager::findOfferProduct(const std::string& key) {
    const std::string offerKey = key + offerSuffix(key);
    // The whole list is searched for the suffixed key before the plain key gets a turn, so a plain
    // entry standing earlier cannot hide the "_x2" one.
    std::lock_guard<std::recursive_mutex> guard(m_catalogueLock);
    for (InAppProduct& entry : m_catalogue)
        if (entry.key == offerKey) return &entry;
    for (InAppProduct& entry : m_catalogue)
        if (entry.key == key) return &entry;
    return nullptr;
}

// Looks for the bonus in two places: first the pack named by the entry's own setting, then, if
// that gives none and the product has a price record, the timed action running for it. An end time
// can be returned without a pack, so callers test the pack first.
InAppOfferBonus InAppManager::getOfferBonus(const InAppProduct& entry) {
    InAppOfferBonus bonus;
    Config* settings = config();
    if (!settings) return bonus;
    JsonDocument json(settings->getString(entry.key));
    CommodityManager* goods = commodities();
    const std::string bonusName = json.child("bonus").getString();
    if (goods && !bonusName.empty()) bonus.pack = goods->getBonusPack(bonusName);
    if (entry.id == kStarterKit) {
        // The kit's end counts from the first run: with a first run at 1000 and a timeout of 500
        // it is 1500. Both values are widened to 64 bits before they are added, so the sum cannot
        // wrap.
        bonus.endTime = static_cast<std::int64_t>(settings->getUInt(cfg::kSocialNetStarterKitTimeout)) +
                        static_cast<std::int64_t>(settings->getUInt(cfg::kNotifyFirstRunTime));
    } else {
        JsonNode end = json.child("bonusEndTime");
        if (end.type() == JSON_INT || end.type() == JSON_FLOAT)
            bonus.endTime = static_cast<std::int64_t>(leadingDouble(end.getString()));
    }
    if (!bonus.pack && findProduct(entry.id)) {
        AutoAction* actions = autoAction();
        if (const AutoAction::ActionData* action = actions ? actions->findAction(entry.id) : nullptr) {
            bonus.pack = goods ? goods->getBonusPack(autoBonusPackName(*action)) : nullptr;
            // Replaces any end time taken from the setting, since the bonus now follows the
            // action's own running time.
            bonus.endTime = static_cast<std::int64_t>(action->StartTime) + settings->getUInt(cfg::kAutoActionTimeout);
        }
    }
    return bonus;
}

std::string InAppManager::getBonusProduct(bool includeStarterKit) {
    std::vector<InAppProduct> entries;
    {
        std::lock_guard<std::recursive_mutex> guard(m_catalogueLock);
        // The search runs on a copy, so the lock is not held while the settings and offers are
        // asked, and choice can point into the list until the function returns.
        entries = m_catalogue;
    }
    const InAppProduct* choice = nullptr;
    int choicePrice = 0;
    for (const InAppProduct& entry : entries) {
        InAppPriceInfo* record = findProduct(entry.id);
        if (!record) continue;
        if (entry.id == kStarterKit) {
            // An available starter kit is returned as soon as it is reached, without comparing
            // prices. Otherwise it is skipped and does not compete with the other products.
            if (includeStarterKit && isStarterKitAvailable()) return entry.id;
            continue;
        }
        if (!getOfferBonus(entry).pack) continue;
        const int price = priceDigitsValue(record->priceText);
        // Strictly lower wins, so of equal prices the earlier entry stays: 300, 100, 100 gives the
        // second product.
        if (!choice || price < choicePrice) {
            choice = &entry;
            choicePrice = price;
        }
    }
    return choice ? choice->id : std::string();
}

bool InAppManager::isStarterKitAvailable() {
    Config* settings = config();
    if (!settings) return false;
    if (settings->getBool(cfg::kDisableStarterKitInapp) || settings->getBool(cfg::kSocialNetStarterKitBought))
        return false;
    if (AutoOffers* autoOffers = offers(); autoOffers && autoOffers->getOfferBonusType("inapp3") != -1) return false;
    const std::int64_t firstRun = settings->getUInt(cfg::kNotifyFirstRunTime);
    // The difference is signed, so a clock set before the first run gives a negative age and the
    // kit still counts as available. The limit is inclusive: with a first run at 1000 and a
    // timeout of 500 the kit is there at 1500 and gone at 1501.
    return now() - firstRun <= static_cast<std::int64_t>(settings->getUInt(cfg::kSocialNetStarterKitTimeout));
}

InAppManager* shopPurchases(WidgetHost* host) { return widgetService<InAppManager>(host); }

bool InAppManager::isCatalogueFree() {
    // The lock is let go again on return, so the answer holds only for that moment, and a hold by
    // the calling thread itself counts as free.
    std::unique_lock<std::recursive_mutex> lock(m_catalogueLock, std::try_to_lock);
    return lock.owns_lock();
}

void markStarterKitBought(Config& config) {
    // This is the flag isStarterKitAvailable tests, so getBonusProduct stops offering the kit from
    // its next call.
    config.setBool(cfg::kSocialNetStarterKitBought, true);
    config.setBool(cfg::kInappMade, true);
}
