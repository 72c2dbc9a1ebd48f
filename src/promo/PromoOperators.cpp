/*
 * Turns the manager's records into per-screen entries and decides which one is shown next. The
 * main menu, reaction result and artefact operators share one reload and one rotation; the install
 * offers keep a fixed order and are addressed by index instead. Each constructor fills its entries
 * itself, and a later reload destroys them all, so pointers to entries or offers hold only until
 * then. The reaction result operator puts a stored countdown in front of the rotation. Clicks go
 * to the device as links and to the manager as statistics.
 */
#include "promo/PromoOperators.h"

#include "core/Device.h"
#include "core/EventNames.h"
#include "core/JsonNode.h"

template <class T>
void RotatingPromoOperator<T>::reload() {
    // The old entries point into records of the previous text, so they go before new ones are
    // read.
    m_entries.clear();
    for (PromoRecord* record : manager().getPromos(m_promoType)) {
        auto entry = std::make_unique<T>();
        entry->record = record;
        readPromo(*record, entry->verticalPriority, entry->horizontalPriority,
                  [&](const PromoItem& item, const JsonNode& node) {
                      if (item.type == "file" && item.name == m_imageName) {
                          entry->image = findPromoFile(*record, node);
                      } else if (item.type == "url" && item.name == "promo_link") {
                          readPromoLink(node, entry->link, entry->target);
                      } else {
                          // Items that are neither the image nor the link go to the subclass; the
                          // base version ignores them.
                          readExtra(*entry, item, node);
                      }
                  });
        m_entries.push_back(std::move(entry));
    }
    orderPromoEntries(m_entries);
    // The last id marks the end of a cycle. With the order 5, 7, 9 it is 9: taking 5 and 7 just
    // moves them to the back, and taking 9 makes nextInRotation draw a new order and a new last
    // id.
    if (!m_entries.empty()) m_lastId = m_entries.back()->record->id;
}

template <class T>
T* RotatingPromoOperator<T>::nextPromo() {
    // Readiness is tested at each request, so entries without a downloaded picture are passed over
    // but keep their place in the list.
    const PromoManager& owner = manager();
    return nextInRotation<T>(m_entries, m_lastId, [&](const T& e) { return PromoEntry::isReady(e, owner); });
}

// The template's members are defined in this source file, so each entry type used from other files
// has to be instantiated here or linking fails.
template class RotatingPromoOperator<PromoEntry>;
template class RotatingPromoOperator<ArtefactPromo>;

// --- Main menu -------------------------------------------------------------------------------

MainMenuPromoOperator::MainMenuPromoOperator(PromoManager& manager)
    : RotatingPromoOperator(manager, "main_menu", "main_menu_promo_image") {
    // The base constructor just registers the operator; a virtual call from there could not reach
    // the derived class, so the first fill happens here.
    reload();
}

MainMenuPromoOperator& MainMenuPromoOperator::instance() {
    // An installed operator wins over the static one, which is then not even built by this call.
    if (auto* installed = Installed<MainMenuPromoOperator>::get()) return *installed;
    static MainMenuPromoOperator op(PromoManager::instance());
    return op;
}

// --- Reaction result -------------------------------------------------------------------------

ReactionResultPromoOperator::ReactionResultPromoOperator(PromoManager& manager, Config* settings)
    : RotatingPromoOperator(manager, "reactionresult", "reactionresult_promo_image"), m_settings(settings) {
    reload();
    EventManager::instance().addListener(kEventReturnToGameFromReaction, this);
}

ReactionResultPromoOperator::~ReactionResultPromoOperator() = default;

ReactionResultPromoOperator& ReactionResultPromoOperator::instance() {
    if (auto* installed = Installed<ReactionResultPromoOperator>::get()) return *installed;
    static ReactionResultPromoOperator op(PromoManager::instance());
    return op;
}

Config* ReactionResultPromoOperator::settings() const {
    // A store given at construction wins; otherwise the source is asked anew on each call, so it
    // may start to deliver a store later.
    if (m_settings) return m_settings;
    return m_settingsSource ? m_settingsSource() : nullptr;
}

PromoEntry* ReactionResultPromoOperator::nextPromo() {
    Config* config = settings();
    if (!config) return nullptr;
    const std::uint32_t interval = config->getUInt(kIntervalKey);
    // An interval of 0 switches the promos off, and a countdown above 0 means that more returns to
    // the game are needed first.
    if (interval == 0 || config->getUInt(kCountdownKey) != 0) return nullptr;
    // Restarts the wait before the rotation is asked. With an interval of 3 the countdown goes to
    // 3, three returns bring it to 2, 1 and 0, and the next call may hand out a promo again.
    config->setUInt(kCountdownKey, interval);
    return RotatingPromoOperator::nextPromo();
}

void ReactionResultPromoOperator::countDown() {
    Config* config = settings();
    if (!config) return;
    const std::uint32_t interval = config->getUInt(kIntervalKey);
    // Capping at the interval lets a lowered setting take effect at once: a stored 10 with an
    // interval of 3 becomes 3, then 2. The test for 0 below keeps the unsigned count from wrapping
    // around.
    std::uint32_t count = std::min(config->getUInt(kCountdownKey), interval);
    if (count > 0) --count;
    config->setUInt(kCountdownKey, count);
}

bool ReactionResultPromoOperator::onEvent(Event* event) {
    if (event && event->name == kEventReturnToGameFromReaction) countDown();
    return false;
}

// --- Artefact --------------------------------------------------------------------------------

ArtefactPromoOperator::ArtefactPromoOperator(PromoManager& manager)
    : RotatingPromoOperator(manager, "artefact", "artefact_promo_image") {
    // Has to run in this constructor: during the base constructor the virtual readExtra would
    // still be the empty one, and the headers would be lost.
    reload();
}

ArtefactPromoOperator::~ArtefactPromoOperator() = default;

ArtefactPromoOperator& ArtefactPromoOperator::instance() {
    if (auto* installed = Installed<ArtefactPromoOperator>::get()) return *installed;
    static ArtefactPromoOperator op(PromoManager::instance());
    return op;
}

void ArtefactPromoOperator::readExtra(ArtefactPromo& entry, const PromoItem& item, const JsonNode& node) {
    if (item.type == "text" && item.name == "artefact_promo_header") entry.header = node.child("text").asString("");
}

bool ArtefactPromoOperator::hasReadyPromo() {
    // Looks without taking, so unlike takePromo it leaves the rotation where it is.
    for (const auto& e : m_entries)
        if (PromoEntry::isReady(*e, manager())) return true;
    return false;
}

const ArtefactPromoCard* ArtefactPromoOperator::takePromo() {
    // Moves the rotation on. There is a single card, so a card pointer handed out earlier shows
    // the new contents after this call.
    m_cardEntry = nextPromo();
    if (!m_cardEntry) return nullptr;
    m_card.picturePath = m_cardEntry->image ? manager().cachePath(m_cardEntry->image->localName) : std::string();
    m_card.header = m_cardEntry->header;
    return &m_card;
}

ArtefactPromo* ArtefactPromoOperator::entryOf(const ArtefactPromoCard& card) const {
    // Cards are recognised by address, so a copy of the card yields no entry.
    if (&card != &m_card || !m_cardEntry) return nullptr;
    // A reload destroys the entries but leaves m_cardEntry as it was. The pointer is therefore
    // compared with the live entries before anyone dereferences it.
    for (const auto& e : m_entries)
        if (e.get() == m_cardEntry) return m_cardEntry;
    return nullptr;
}

void ArtefactPromoOperator::promoShowed(const ArtefactPromoCard& card) {
    if (ArtefactPromo* entry = entryOf(card)) manager().sendPromoStat("promo_2_0_artefact_promo_showed", entry->link, &entry->target);
}

void ArtefactPromoOperator::promoClicked(const ArtefactPromoCard& card) {
    ArtefactPromo* entry = entryOf(card);
    if (!entry) return;
    openPromoLink(entry->link);
    if (entry->record) manager().sendPromoStat("promo_2_0_artefact_promo_click", entry->link, &entry->target);
}

// --- Install-game offers ---------------------------------------------------------------------

namespace {

std::string withoutBlanks(std::string text) {
    // Removes spaces wherever they stand, not just at the ends; tabs and line breaks stay.
    std::erase(text, ' ');
    return text;
}

}  // namespace

InstallGamePromo::InstallGamePromo(PromoManager& manager) : PromoOperator(manager) { reload(); }

InstallGamePromo::~InstallGamePromo() {
    InstallGameOffer*& current = currentOffer();
    // The current offer is shared by all instances, so it is cleared only if it belongs to this
    // one. This must happen while m_offers still exists.
    for (const auto& o : m_offers)
        if (o.get() == current) current = nullptr;
}

InstallGamePromo& InstallGamePromo::instance() {
    if (auto* installed = Installed<InstallGamePromo>::get()) return *installed;
    static InstallGamePromo op(PromoManager::instance());
    return op;
}

InstallGameOffer*& InstallGamePromo::currentOffer() {
    // One pointer for the whole process, returned by reference so that callers can assign it. It
    // has no destructor, so operators destroyed at program end can still use it.
    static InstallGameOffer* current = nullptr;
    return current;
}

void InstallGamePromo::reload() {
    // The bonus's pointer would dangle once the offers go.
    currentOffer() = nullptr;
    m_offers.clear();
    // The cursor is an index into the old list and means nothing for the new one.
    m_cursor = 0;
    for (PromoRecord* record : manager().getPromos("install_game_offer")) {
        auto offer = std::make_unique<InstallGameOffer>();
        offer->record = record;
        readPromo(*record, offer->verticalPriority, offer->horizontalPriority,
                  [&](const PromoItem& item, const JsonNode& node) {
                      if (item.type == "file" && item.name == "shop_icon") {
                          offer->shopIcon = findPromoFile(*record, node);
                      } else if (item.type == "url" && item.name == "promo_link") {
                          readPromoLink(node, offer->link, offer->target);
                          PromoTarget& t = offer->target;
                          t.platform = withoutBlanks(t.platform);
                          t.store = withoutBlanks(t.store);
                          t.gameType = withoutBlanks(t.gameType);
                          t.gameID = withoutBlanks(t.gameID);
                      } else if (item.type == "text" && item.name == "game_name") {
                          offer->gameName = node.child("text").asString("");
                      } else if (item.type == "param" && item.name == "game_platform_id") {
                          offer->gamePlatformId = node.child("value").asString("");
                      } else if (item.type == "param" && item.name == "game_mana_reward") {
                          const int reward = node.child("value").asInt(0);
                          // A missing reward reads as 0 and becomes 1, as does a negative one; 20
                          // stays 20.
                          offer->manaReward = reward > 1 ? reward : 1;
                      }
                  });
        m_offers.push_back(std::move(offer));
    }
    // Ordered once per reload and not rotated afterwards, so an index keeps naming the same offer
    // until the next reload.
    orderPromoEntries(m_offers);
}

void InstallGamePromo::openPromoLink() {
    // The member function hides the free function of the same name, hence the leading :: in the
    // call below.
    InstallGameOffer* offer = currentOffer();
    if (!offer) return;
    ::openPromoLink(offer->link);
    manager().sendPromoStat("promo_2_0_installgame_promo_click", offer->link, &offer->target);
}

void InstallGamePromo::sendInstalledStat(const InstallGameOffer& offer) {
    manager().sendPromoStat("promo_2_0_installgame_promo_installed", offer.link, &offer.target);
}

InstallOffer InstallGamePromo::offerAt(std::size_t index) const {
    InstallOffer out;
    // An index past the end, such as one kept from a longer list, gives a default offer.
    if (index >= m_offers.size()) return out;
    const InstallGameOffer& o = *m_offers[index];
    out.gameName = o.gameName;
    out.gamePlatformId = o.gamePlatformId;
    out.link = o.link;
    out.manaReward = o.manaReward;
    if (o.shopIcon) {
        std::string path = manager().cachePath(o.shopIcon->localName);
        Device* device = getDevice();
        // The icon path is filled in only once the picture is in the cache; until then the offer
        // goes out without it.
        if (device && device->cacheFileExists(path)) out.iconPath = path;
    }
    out.store = o.target.store;
    out.platform = o.target.platform;
    out.gameID = o.target.gameID;
    out.gameType = o.target.gameType;
    return out;
}

void InstallGamePromo::openLink(std::size_t index) {
    if (index >= m_offers.size()) return;
    // Must be set first, as openPromoLink takes its offer from here.
    currentOffer() = m_offers[index].get();
    openPromoLink();
}

void InstallGamePromo::sendInstalledStat(std::size_t index) {
    if (index < m_offers.size()) sendInstalledStat(*m_offers[index]);
}
