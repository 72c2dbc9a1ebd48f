/*
 * Pays mana for offered games once they turn up on the device. findCurrentOffer picks one offer to
 * present, activate flags it in the settings and opens its link, and a later check pays the
 * flagged offers whose games are installed by then. The picked index is a single static value
 * shared by the handlers, but check goes through all offers by their flags, so it pays a game even
 * when another offer has become current.
 */
#include "shop/model/BonusHandlerInstalledGame.h"

#include <cstdint>

#include "core/Config.h"
#include "core/Device.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/JsonNode.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"

namespace {

// Holds an index, not a copy of the offer, so it can outlast the offers it was taken from; readers
// go through currentOfferIndex, which tests it against the present count.
std::optional<std::size_t>& current() {
    static std::optional<std::size_t> index;
    return index;
}

// Without settings no flag reads as set, so check then finds nothing to pay.
bool flag(Config* config, const char* prefix, const InstallOffer& offer) {
    return config && config->getBool(BonusHandlerInstalledGame::installOfferKey(prefix, offer));
}

void setFlag(Config* config, const char* prefix, const InstallOffer& offer) {
    if (config) config->setBool(BonusHandlerInstalledGame::installOfferKey(prefix, offer), true);
}

bool installed(const InstallOffer& offer) {
    Device* device = getDevice();
    return device && !offer.gamePlatformId.empty() && device->isGameInstalled(offer.gamePlatformId);
}

constexpr char kInstalled[] = "installed_d";
constexpr char kNeedInstall[] = "need_install_d";

}  // namespace

BonusHandlerInstalledGame::BonusHandlerInstalledGame() = default;

BonusHandlerInstalledGame::~BonusHandlerInstalledGame() {
    // The offers may have gone first (the promotion layer left); only a live one is told.
    if (m_offers && m_offers == m_context.offers()) m_offers->removeUser();
}

void BonusHandlerInstalledGame::setContext(const BonusContext& context) {
    BonusHandler::setContext(context);
    // Kept apart from the context, whose offers() may return something else later: the use must be
    // given back to the object it was taken from.
    m_offers = m_context.offers();
    if (m_offers) m_offers->addUser();
}

std::string BonusHandlerInstalledGame::installOfferKey(const char* prefix, const InstallOffer& offer) {
    // All four fields take part, so the same game offered for another store or platform has flags
    // of its own.
    return std::string(prefix) + offer.store + "_" + offer.platform + "_" + offer.gameID + "_" + offer.gameType;
}

void BonusHandlerInstalledGame::findCurrentOffer(const BonusContext& context) {
    current().reset();
    InstallOffers* offers = context.offers();
    Device* device = getDevice();
    if (!offers || !device || !device->canDetectInstalledGames()) return;
    const std::size_t n = offers->offerCount();
    if (n == 0) return;
    // The stored cursor may lie beyond the present count, hence the modulo: with 3 offers and
    // cursor 5 the search looks at 2, 0, 1.
    std::size_t index = offers->cursor() % n;
    for (std::size_t tried = 0; tried < n; ++tried) {
        const std::size_t at = index;
        index = (index + 1) % n;
        // Moved on before the tests, so the next search starts behind this offer even if it is
        // picked: taking index 2 of 3 leaves the cursor at 0.
        offers->setCursor(index);
        const InstallOffer offer = offers->offerAt(at);
        if (flag(context.config(), kInstalled, offer) || installed(offer)) continue;
        current() = at;
        return;
    }
}

std::optional<std::size_t> BonusHandlerInstalledGame::currentOfferIndex(InstallOffers* offers) {
    if (!offers || !current() || *current() >= offers->offerCount()) return std::nullopt;
    return current();
}

void BonusHandlerInstalledGame::clearCurrentOffer() { current().reset(); }

void BonusHandlerInstalledGame::init(const JsonNode& entry) {
    std::optional<InstallOffer> offer;
    if (auto index = currentOfferIndex()) offer = m_context.offers()->offerAt(*index);
    m_pack = std::make_unique<BonusPack>();
    m_pack->stat = "installed_game";
    m_pack->header = "Install Game";
    m_pack->text = offer ? std::to_string(offer->manaReward) : entry.child("text").asString("");
    // The offer's reward wins when it is at least 1, otherwise the entry's "reward" counts. The
    // limits are applied while the amount is still signed, because a negative value would turn
    // into a huge one in the unsigned cast: -5 becomes 0 and adds no item.
    std::int64_t amount = offer && offer->manaReward >= 1 ? offer->manaReward : entry.child("reward").asInt(0);
    if (amount < 0) amount = 0;
    if (amount > BonusPackItem::kMaxAmount) amount = BonusPackItem::kMaxAmount;
    CommodityManager* goods = m_context.goods();
    if (goods && amount > 0) m_pack->addItem(goods->getCommodity("mana"), static_cast<std::uint32_t>(amount), true);
}

bool BonusHandlerInstalledGame::isAvailable() {
    auto index = currentOfferIndex();
    return index && !m_context.offers()->offerAt(*index).iconPath.empty();
}

BonusPack* BonusHandlerInstalledGame::getBonusPack(bool requireText) {
    if (!m_pack || (requireText && m_pack->text.empty())) return nullptr;
    return m_pack.get();
}

std::string BonusHandlerInstalledGame::getDescription() {
    auto index = currentOfferIndex();
    return index ? m_context.offers()->offerAt(*index).gameName : std::string();
}

std::string BonusHandlerInstalledGame::getImagePath() {
    auto index = currentOfferIndex();
    return index ? m_context.offers()->offerAt(*index).iconPath : std::string();
}

void BonusHandlerInstalledGame::activate(const std::string& key) {
    auto index = currentOfferIndex();
    if (!index) return;
    InstallOffers* offers = m_context.offers();
    // Written first, because restoreChecks arms only entries that are already in "check".
    BonusChecker::setCheckState(m_context, key, 1);
    if (BonusChecker* checker = m_context.bonusChecker()) checker->restoreChecks();
    // check passes over an offer without this flag even when its game is installed, so the flag is
    // stored before the link is opened.
    setFlag(m_context.config(), kNeedInstall, offers->offerAt(*index));
    offers->openLink(*index);
}

void BonusHandlerInstalledGame::check(const std::string& key, CheckCallback callback) {
    std::int64_t total = 0;
    std::string gameName;
    if (InstallOffers* offers = m_context.offers()) {
        for (std::size_t i = 0; i < offers->offerCount(); ++i) {
            const InstallOffer offer = offers->offerAt(i);
            if (flag(m_context.config(), kInstalled, offer)) continue;
            if (!flag(m_context.config(), kNeedInstall, offer) || !installed(offer)) continue;
            // Marked as paid while it is counted, so that a later check skips it. Two flagged
            // games with rewards 30 and 50 found together give one pack of 80, with the name of
            // the second as its header.
            setFlag(m_context.config(), kInstalled, offer);
            total += offer.manaReward;
            gameName = offer.gameName;
            offers->sendInstalledStat(i);
        }
    }
    // With nothing to pay the answer is 1, which the checker takes as "wait", and the entry's
    // state is left alone.
    if (total <= 0) {
        if (callback) callback(key, 1, "", this);
        return;
    }
    if (total > BonusPackItem::kMaxAmount) total = BonusPackItem::kMaxAmount;
    // init may have put the current offer's reward into this item; the sum for the games actually
    // found replaces it.
    if (m_pack && !m_pack->items.empty()) {
        m_pack->items.front().amount = static_cast<std::uint32_t>(total);
    } else {
        if (!m_pack) m_pack = std::make_unique<BonusPack>();
        if (CommodityManager* goods = m_context.goods())
            m_pack->addItem(goods->getCommodity("mana"), static_cast<std::uint32_t>(total), true);
    }
    m_pack->header = gameName;
    // Must follow the loop that sets the paid flags, or a game just paid could be picked again.
    // The event comes after it, when the new pick is in place.
    findCurrentOffer(m_context);
    sendNamedEvent(kEventShopBonusUpdateButtons, toEventParam(this), 0);
    BonusChecker::setCheckState(m_context, key, 0, true);
    if (callback) callback(key, 0, "", this);
}
