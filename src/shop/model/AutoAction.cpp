/*
 * Runs timed bonus offers that follow a purchase. onInAppBought picks a product, from a configured
 * table or else from the catalogue, and startAction registers a bonus pack for it, stores the
 * action and announces the change. update drops the actions whose time is over, together with
 * their packs. The running actions are kept in an XML file: the constructor reads them back and
 * registers their packs again, and each change as well as the destructor writes the file.
 */
#include "shop/model/AutoAction.h"

#include <tinyxml.h>
#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "shop/model/InAppManager.h"

namespace {

constexpr char kModule[] = "AutoAction";
constexpr char kUpdateInappWidget[] = "e_update_inapp_widget";
constexpr char kAutoActionInfo[] = "auto_action_info";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// The pack name depends on the product id alone, so two actions for one product share one pack.
std::string autoBonusPackName(const AutoAction::ActionData& action) { return action.id + "_auto"; }

// --- ActionData ---

void AutoAction::ActionData::load(const TiXmlElement* element) {
    id = xmlAttrString(element, "id", "");
    infoID = xmlAttrString(element, "infoID", "");
    const TiXmlElement* start = element->FirstChildElement("StartTime");
    bool whole = false;
    const std::string text = start ? xmlText(start, "") : std::string();
    const unsigned value = parseUInt(text, &whole);
    // A text that is empty or not wholly a number becomes 0, a start long past under a real clock,
    // so load drops such an action.
    StartTime = whole && !text.empty() ? value : 0;
    const TiXmlElement* bonus = element->FirstChildElement("Bonus");
    Bonus = bonus ? xmlText(bonus, "") : std::string();
}

void AutoAction::ActionData::save(TiXmlElement* element) const {
    element->SetAttribute("id", id);
    element->SetAttribute("infoID", infoID);
    xmlAddText(xmlAddElement(element, "StartTime"), std::to_string(StartTime));
    xmlAddText(xmlAddElement(element, "Bonus"), Bonus);
}

// --- AutoAction ---

AutoAction::AutoAction(AutoActionSetup setup) : m_setup(std::move(setup)) {
    Config* settings = config();
    const std::string info = settings ? settings->getString(kAutoActionInfo) : std::string();
    m_configured = std::make_unique<JsonDocument>(info.empty() ? std::string("{}") : info);
    if (m_configured->failed())
        ofLogError(kModule) << "setting " << kAutoActionInfo << ", line " << m_configured->errorLine() << ": "
                            << m_configured->errorDescription() << "; the default choice applies";
    load();
}

// Saving calls the settings and device functions of m_setup once more, so what they reach must
// outlive this object.
AutoAction::~AutoAction() {
    // Off, nothing was read back: writing the empty list would lose the saved actions.
    if (isEnabled()) save();
}

Config* AutoAction::config() const { return m_setup.settings ? m_setup.settings() : nullptr; }
Device* AutoAction::device() const { return m_setup.device ? m_setup.device() : getDevice(); }

// Start times are kept in 32 bits, so the clock is cut to the same width before the two are
// compared. Without a clock the time stands at 0.
std::uint32_t AutoAction::clockLow() const {
    return static_cast<std::uint32_t>(m_setup.clock ? m_setup.clock() : 0);
}

std::uint32_t AutoAction::timeout() const {
    Config* settings = config();
    // The 7200 applies only when there are no settings at all.
    return settings ? settings->getUInt(cfg::kAutoActionTimeout) : 7200;
}

bool AutoAction::isEnabled() const {
    Config* settings = config();
    return settings && settings->getBool(cfg::kAutoActionEnable);
}

bool AutoAction::isRunning(const ActionData& action) const {
    const std::uint64_t now = clockLow();
    // Both ends count: a start of 1000 with a timeout of 7200 runs from 1000 to 8200. The sum is
    // made in 64 bits, so a late start cannot wrap round. A start ahead of the clock is not
    // running.
    return action.StartTime <= now && now <= static_cast<std::uint64_t>(action.StartTime) + timeout();
}

// An action whose time is over is not found even if update has not removed it yet. The pointer
// leads into m_actions, so it must not be kept across update or startAction.
const AutoAction::ActionData* AutoAction::findAction(const std::string& productName) const {
    if (productName.empty()) return nullptr;
    for (const ActionData& action : m_actions)
        if (action.id == productName && isRunning(action)) return &action;
    return nullptr;
}

// The shared pack may go only with the last action that needs it, which is why the remaining
// actions are searched first.
void AutoAction::releasePack(const ActionData& action, const std::vector<ActionData>& remaining) {
    for (const ActionData& other : remaining)
        if (other.id == action.id && !other.Bonus.empty()) return;  // still running under that name
    removeAutoBonusPack(action);
}

void AutoAction::removeAutoBonusPack(const ActionData& action) {
    if (m_setup.commodities) m_setup.commodities->removeBonusPack(autoBonusPackName(action));
}

void AutoAction::update() {
    std::vector<ActionData> kept;
    std::vector<ActionData> dropped;
    const std::uint64_t now = clockLow();
    for (ActionData& action : m_actions) {
        if (action.StartTime > now || static_cast<std::uint64_t>(action.StartTime) + timeout() < now)
            dropped.push_back(std::move(action));
        else
            kept.push_back(std::move(action));
    }
    if (dropped.empty()) {
        m_actions = std::move(kept);
        return;
    }
    // The list must be replaced before the packs are released and the file is written, because
    // both work from the remaining actions. The event comes last, so its listeners meet the
    // finished state.
    m_actions = std::move(kept);
    for (const ActionData& action : dropped)
        if (!action.Bonus.empty()) releasePack(action, m_actions);
    save();
    sendUpdate();
}

void AutoAction::sendUpdate() { sendNamedEvent(kUpdateInappWidget, toEventParam(this), 0); }

void AutoAction::onInAppBought(const std::string& productName) {
    if (!isEnabled()) return;
    const std::string product = chooseActionProduct(productName);
    if (!product.empty()) startAction(product);
}

std::string AutoAction::chooseActionProduct(const std::string& bought) const {
    if (m_configured->root()) {
        JsonNode root = m_configured->rootNode();
        // A table with at least one entry decides alone: {"a":"b"} starts an action for b when a
        // is bought, and a product it does not name never falls back to the default choice.
        if (root.type() == JSON_OBJECT && root.childCount() > 0) return root.child(bought).getString();
    }
    return chooseDefaultActionProduct(bought);
}

// Looks through the catalogue behind the bought product for the next one to offer. With the order
// A, B, C and A bought, an unpriced B is passed over and C is taken if it is classed 2; a priced B
// classed 1 ends the search with nothing.
std::string AutoAction::chooseDefaultActionProduct(const std::string& bought) const {
    InAppManager* inApps = purchases();
    if (bought.empty() || !inApps) return {};
    const std::vector<InAppProduct> catalogue = inApps->catalogue();
    auto priced = [inApps](const InAppProduct& entry) {
        InAppPriceInfo* record = inApps->findProduct(entry.id);
        return record && !record->priceText.empty();
    };
    // The catalogue's size means "not found": the search loop below then does not run and the
    // result is empty.
    std::size_t start = catalogue.size();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].id == bought) {
            start = i + 1;
            break;
        }
    // For these ids the position of the bought product does not matter; the search starts at the
    // first priced entry.
    if (contains(bought, "StarterKit")) {
        start = catalogue.size();
        for (std::size_t i = 0; i < catalogue.size(); ++i)
            if (priced(catalogue[i])) {
                start = i;
                break;
            }
    }
    for (std::size_t i = start; i < catalogue.size(); ++i) {
        if (!priced(catalogue[i])) continue;
        const int kind = classifyProduct(catalogue[i]);
        if (kind == 2) return catalogue[i].id;
        if (kind == 1) return {};
    }
    return {};
}

// 2 marks a product to offer, 1 one that ends the search because an action or a bonus pack already
// applies to it, and 0 one to pass over.
int AutoAction::classifyProduct(const InAppProduct& entry) const {
    if (findAction(entry.id)) return 1;
    InAppManager* inApps = purchases();
    InAppPriceInfo* record = inApps ? inApps->findProduct(entry.id) : nullptr;
    if (!record) return 0;
    if (inApps->getOfferBonus(entry).pack) return 1;
    const std::string& id = record->productId;
    if (contains(id, "unlimited") || contains(id, "starterKit")) return 0;
    return contains(id, "mana") ? 2 : 0;
}

// Builds the pack's JSON text, or an empty text when there is nothing to give. The text is stored
// in the action, so load can register the same pack again without working it out anew.
std::string AutoAction::buildBonusPack(const ActionData& action) const {
    if (action.id.empty() || action.infoID.empty() || !m_setup.commodities) return {};
    BonusPack* pack = m_setup.commodities->getBonusPack(action.id);
    if (!pack || pack->items.empty()) return {};
    Config* settings = config();
    const float percent = static_cast<float>(settings ? settings->getUInt(cfg::kAutoActionBonusPercent) : 20);
    // Only the pack's first item counts: 250 at 20 percent gives 50 mana.
    const double amount = static_cast<double>(pack->items.front().amount) / 100.0 * percent;
    const long long whole = static_cast<long long>(amount);
    // The fraction is cut off, so an amount of 4 at 20 percent, 0.8, becomes 0 and gives no pack.
    if (whole <= 0) return {};
    return "{\"name\":\"" + autoBonusPackName(action) + "\",\"items\":[{\"name\":\"mana\",\"amount\":" +
           std::to_string(whole) + "}]}";
}

void AutoAction::startAction(const std::string& product) {
    ActionData action;
    action.id = product;
    action.StartTime = clockLow();
    if (InAppManager* inApps = purchases()) {
        if (InAppProduct* entry = inApps->findCatalogueProduct(product)) {
            const std::string key = entry->key;
            if (InAppProduct* current = inApps->findOfferProduct(key)) action.infoID = current->key;
        }
    }
    // Needs infoID, so the offer lookup has to come first.
    action.Bonus = buildBonusPack(action);
    // Without a bonus no action exists: nothing is registered, stored or announced.
    if (action.Bonus.empty()) return;
    if (m_setup.commodities) m_setup.commodities->addBonusPackFromJson(action.Bonus, kModule);
    m_actions.push_back(action);
    save();
    sendUpdate();
}

void AutoAction::load() {
    if (!isEnabled()) return;
    Device* dev = device();
    std::string text;
    if (!dev || m_setup.savePath.empty() || !dev->readDocumentFile(m_setup.savePath, text) || text.empty()) return;
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) {
        ofLogError(kModule) << m_setup.savePath << " is not XML: no timed action is read back";
        return;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root) return;
    for (const TiXmlElement* e = root->FirstChildElement("Action"); e; e = e->NextSiblingElement("Action")) {
        ActionData action;
        action.load(e);
        // A pack already registered under this name is removed before the time is checked, so an
        // expired action does not leave its pack behind and a running one replaces it.
        if (m_setup.commodities) m_setup.commodities->removeBonusPack(autoBonusPackName(action));
        // Expired actions are only left out of memory here; they leave the file at the next save.
        if (!isRunning(action)) continue;
        if (m_setup.commodities && !action.Bonus.empty())
            m_setup.commodities->addBonusPackFromJson(action.Bonus, m_setup.savePath);
        m_actions.push_back(action);
    }
}

// Rewrites the whole file. An empty list still writes a bare "Actions" element, so ended actions
// are not read back later.
void AutoAction::save() {
    Device* dev = device();
    if (!dev || m_setup.savePath.empty()) return;
    TiXmlDocument document;
    TiXmlElement* root = xmlAddElement(&document, "Actions");
    for (const ActionData& action : m_actions) action.save(xmlAddElement(root, "Action"));
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    document.Accept(&printer);
    if (!dev->writeDocumentFile(m_setup.savePath, printer.CStr()))
        ofLogError(kModule) << m_setup.savePath << " could not be written";
}

// Goes from the bonus product through its catalogue key to the current offer; a gap anywhere on
// that path gives 0.
std::int64_t AutoAction::getInAppBonusTimeLeft() const {
    InAppManager* inApps = purchases();
    if (!inApps) return 0;
    const std::string product = inApps->getBonusProduct(true);
    if (product.empty()) return 0;
    InAppProduct* entry = inApps->findCatalogueProduct(product);
    if (!entry) return 0;
    const std::string key = entry->key;
    InAppProduct* current = inApps->findOfferProduct(key);
    if (!current) return 0;
    const InAppOfferBonus bonus = inApps->getOfferBonus(*current);
    // Uses the full 64-bit clock, not clockLow. An end of 5000 at time 4200 leaves 800; an end
    // already reached gives 0, not a negative number.
    const std::int64_t now = m_setup.clock ? m_setup.clock() : 0;
    return bonus.endTime > now ? bonus.endTime - now : 0;
}
