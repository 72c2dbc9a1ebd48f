/*
 * Sells locked games for mana through a chain of message boxes. A kQuestUnlock event leads
 * straight to the offer, while kPromoteGame puts a promotion box before it. The answers arrive
 * later in dialogDidClose, so the game, the price and the bank text are kept in members from one
 * step to the next, for one sale at a time. With too little mana the player may go to the bank
 * layout, and kEventBankFinished then tries the same purchase again. The texts and selling rules
 * come from the "unlock_params" JSON of the game's episode.
 */
#include "shop/screens/UnlockGameWidget.h"

#include <cstdio>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/KEvent.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/SharedConstants.h"
#include "core/Wallet.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/KMessageBox.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kUnlockParams[] = "unlock_params";
constexpr char kPromoLastShow[] = "quest_promo_last_show";
constexpr char kStatPromoShown[] = "STAT_GAME_PROMO_SHOWN";
constexpr char kStatPromoConfirmed[] = "STAT_GAME_PROMO_CONFIRMED";

// An absent member gives an empty string, which the callers take as "not set" and answer with a
// default or by giving up.
std::string member(JsonDocument& document, const char* name) {
    JsonNode node = document.rootNode().child(name);
    return node ? node.getString() : std::string();
}

bool hasMembers(const JsonDocument& document) {
    return const_cast<JsonDocument&>(document).rootNode().childCount() > 0;
}

void sendStat(WidgetHost* host, const char* name, const std::string& value) {
    sendNamedEvent(widgetEvents(host), kEventCommonSendStatCstring, toEventParam(name), toEventParam(value.c_str()));
}

// The localised text of the key, its "%s" filled with the localised name when there is one.
std::string localizedWithName(const std::string& key, const std::string& nameKey) {
    const std::string text = localizeOrKey(key);
    if (nameKey.empty()) return text;
    return safeFormat(text, {localizeOrKey(nameKey)});
}

}  // namespace

UnlockGameWidget::UnlockGameWidget() {
    EventManager& bus = widgetEvents(m_host);
    bus.addListener(kQuestUnlock, this);
    bus.addListener(kPromoteGame, this);
}

// Removal from every event also covers the two listeners added on the way, for the bank's end and
// the return from a reaction, which may still be waiting when the widget goes. The bus is asked
// for only while it exists, as the widget may outlive it.
UnlockGameWidget::~UnlockGameWidget() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

Commodity* UnlockGameWidget::mana() const {
    CommodityManager* goods = shopCommodities(m_host);
    return goods ? goods->getCommodity("mana") : nullptr;
}

// Empty for an empty or unknown name, a game without an episode and an episode without the
// property alike; the callers then drop the request.
std::string UnlockGameWidget::getUnlockParams(const std::string& gameName) {
    GameFlow* flow = widgetGameFlow(m_host);
    Game* game = flow && !gameName.empty() ? flow->findGame(gameName) : nullptr;
    LogicEpisode* episode = game ? game->getEpisode() : nullptr;
    if (!episode || !episode->hasProperty(kUnlockParams)) return std::string();
    return episode->getProperty(kUnlockParams);
}

bool UnlockGameWidget::isGameUnlocked(const std::string& gameName) {
    GameFlow* flow = widgetGameFlow(m_host);
    Game* game = flow && !gameName.empty() ? flow->findGame(gameName) : nullptr;
    return game && game->isUnlockedOrByEpisode();
}

std::string UnlockGameWidget::getGameType(const std::string& gameName) {
    GameFlow* flow = widgetGameFlow(m_host);
    Game* game = flow && !gameName.empty() ? flow->findGame(gameName) : nullptr;
    return game ? game->getGameType() : std::string();
}

bool UnlockGameWidget::isHiddenByKidsSafe(const JsonDocument& params) {
    if (!hasMembers(params)) return false;
    GameFlow* flow = widgetGameFlow(m_host);
    return flow && flow->isHiddenByKidsSafe(member(const_cast<JsonDocument&>(params), "game"));
}

// Looks the price up from the most specific key to the most general: the game, its type, then the
// default, each first with the device's edition appended. For a game "g" of type "t" in edition
// "e" the order begins "price_unlock_game_g_e", "price_unlock_game_g", "price_unlock_t_e". An
// unknown game has an empty type, so its type keys normally do not exist and the default ones
// decide.
std::uint32_t UnlockGameWidget::getUnlockPrice(const std::string& gameName) {
    if (gameName.empty()) return 0;
    Config* settings = widgetSettings(m_host);
    if (!settings) return kDefaultPrice;
    Device* device = widgetDevice(m_host);
    const std::string edition = device ? device->getGameTypeText() : std::string();
    const std::string type = getGameType(gameName);
    const std::string keys[] = {
        "price_unlock_game_" + gameName + "_" + edition, "price_unlock_game_" + gameName,
        "price_unlock_" + type + "_" + edition,           "price_unlock_" + type,
        "price_unlock_def_" + edition,                    "price_unlock_def",
    };
    for (const std::string& key : keys) {
        if (!settings->has(key)) continue;
        // The first key that exists decides, even when it is no number.
        const std::uint32_t price = settings->getUInt(key);
        // A zero never means free. With "price_unlock_game_g" at 0 and "price_unlock_def" at 50
        // the result is kDefaultPrice, not 50, because the search has already ended.
        return price != 0 ? price : kDefaultPrice;
    }
    return kDefaultPrice;
}

// One word of "sellMode" that matches the device's edition is enough. Without the list, or without
// a device, the game is not for sale.
bool UnlockGameWidget::isSellable(const JsonDocument& params) {
    JsonNode modes = const_cast<JsonDocument&>(params).rootNode().child("sellMode");
    Device* device = widgetDevice(m_host);
    if (!modes || !device) return false;
    const int edition = device->getGameType();
    for (JsonNode word : modes.children())
        if (gameTypeFromString(word.getString()) == edition) return true;
    return false;
}

// The event's document serves only to name the game; what is shown or sold comes from that game's
// own parameters. Kids-safe hiding is tested before the sale, so a hidden game is never offered
// here even if it is sellable. The two plain notices have no delegate, so closing them does not
// reach dialogDidClose.
void UnlockGameWidget::requestUnlock(const JsonDocument& document) {
    if (!hasMembers(document)) return;
    const std::string game = member(const_cast<JsonDocument&>(document), "game");
    const std::string text = getUnlockParams(game);
    if (text.empty()) return;
    JsonDocument params(text);
    if (params.failed() || params.rootNode().type() != JSON_OBJECT) {
        ofLogError("UnlockGameWidget") << game << ": \"unlock_params\" is no JSON object";
        return;
    }
    WidgetHost* ui = m_host;
    if (isHiddenByKidsSafe(params)) {
        if (ui) ui->showMessageBox(nullptr, 0, "PINCODE_TITLE", "MESSAGEBOX_CONTINUE", "");
    } else if (isSellable(params)) {
        offerUnlock(params);
    } else if (ui) {
        const std::string unlockMsg = member(params, "unlockMsg");
        const std::string nameKey = member(params, "unlock_gamename");
        ui->showMessageBox(nullptr, 0, nameKey.empty() ? unlockMsg : localizedWithName(unlockMsg, nameKey),
                           "MESSAGEBOX_CONTINUE", "");
    }
}

// Does nothing without the mana good or for a game that is already unlocked, so nobody pays twice.
// m_fromPromotion must be set before the call, since it picks "promoMsg" over "unlockMsg".
void UnlockGameWidget::offerUnlock(const JsonDocument& constParams) {
    auto& params = const_cast<JsonDocument&>(constParams);
    const std::string game = member(params, "game");
    if (!mana() || game.empty() || isGameUnlocked(game)) return;
    m_gameName = game;
    // Kept so that the price shown in the box, the sum spent and the missing amount are the same
    // number, even if the settings change while the box is open.
    m_price = getUnlockPrice(game);
    const std::string nameKey = member(params, "unlock_gamename");
    const std::string message = localizedWithName(member(params, m_fromPromotion ? "promoMsg" : "unlockMsg"), nameKey);
    m_bankMessageKey = member(params, "bankMsg");
    const std::string buyKey = member(params, "buyMsg");
    const std::string question = localizeOrKey(buyKey.empty() ? m_defaultBuyKey : buyKey);
    if (WidgetHost* ui = m_host)
        ui->showMessageBox(this, kBuyBox, message + "\n" + question, "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

void UnlockGameWidget::dialogDidShow(Dialog* dialog, int dialogId) {
    if (dialogId != kBuyBox) return;
    if (KMessageBox* box = asMessageBox(dialog)) box->setPrice(std::to_string(m_price));
}

void UnlockGameWidget::dialogDidClose(Dialog* dialog, int dialogId) {
    // Any answer but the left button ends the sale, and with it the promotion, so that a later
    // unlock does not start the game as a promoted one would.
    if (messageBoxResult(dialog) != kMessageBoxLeft) {
        m_fromPromotion = false;
        m_promotionOpen = false;
        return;
    }
    WidgetHost* ui = m_host;
    if (dialogId == kBuyBox) {
        if (tryBuy() || !ui) return;
        Device* device = widgetDevice(m_host);
        if (device && device->hasInAppSupport()) {
            Commodity* goods = mana();
            const std::int64_t have = goods ? goods->getCount() : 0;
            // Signed 64-bit arithmetic, as the price is unsigned: a price of 50 with 20 mana at
            // hand gives 30 for the text.
            const std::int64_t missing = static_cast<std::int64_t>(m_price) - have;
            const std::string key = m_bankMessageKey.empty() ? m_notEnoughKey : m_bankMessageKey;
            ui->showMessageBox(this, kBankQuestion, safeFormat(localizeOrKey(key), {missing}), "MESSAGEBOX_YES",
                               "MESSAGEBOX_NO");
        } else {
            ui->showMessageBox(this, kNoManaNotice, "SHOP_NO_MANA", "MESSAGEBOX_CANCEL", "");
        }
    } else if (dialogId == kBankQuestion) {
        // Listens before the layout changes, so the bank's end cannot be missed. m_gameName and
        // m_price stay as they are for the second try.
        widgetEvents(m_host).addListener(kEventBankFinished, this);
        if (ui) ui->switchLayout(kLayoutShopMoney, "");
    } else if (dialogId == kPromotionBox) {
        m_promotionOpen = false;
        if (isGameUnlocked(m_gameName)) return;
        m_fromPromotion = true;
        const std::string text = getUnlockParams(m_gameName);
        if (text.empty()) return;
        JsonDocument params(text);
        offerUnlock(params);
        // Counts the accepted promotion, not a purchase: the buy box has only been asked for at
        // this point.
        sendStat(m_host, kStatPromoConfirmed, m_gameName);
    }
}

// Returns false in every case, also for the events it has acted on.
bool UnlockGameWidget::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kQuestUnlock) {
        if (auto* carrying = dynamic_cast<KEvent*>(event)) requestUnlock(*carrying->document());
    } else if (event->name == kPromoteGame) {
        if (const char* name = eventParamAs<const char>(event->param2)) promoteGame(name);
    } else if (event->name == kEventReturnToGameFromReaction) {
        widgetEvents(m_host).removeListener(kEventReturnToGameFromReaction, this);
        // Asked again: the game may have been unlocked, or promoted, while it waited.
        std::string name;
        name.swap(m_waitingPromotion);
        const std::string layout = name.empty() ? std::string() : promotionLayout(name);
        if (!layout.empty()) showPromotion(name, layout);
    } else if (event->name == kEventBankFinished) {
        // Listens for one bank visit only; otherwise each later visit would try to buy the
        // remembered game again. If the mana still falls short, nothing more is shown.
        widgetEvents(m_host).removeListener(kEventBankFinished, this);
        tryBuy();
        m_fromPromotion = false;
    }
    return false;
}

// The payment comes before the unlocking, so a refused one leaves the game locked. False means
// that nothing was unlocked, and the caller decides whether to lead to the bank.
bool UnlockGameWidget::tryBuy() {
    Wallet wallet(mana(), widgetSettings(m_host));
    // Unlimited mana unlocks without going through the good: no spent mana is told.
    if (!wallet.unlimited() && !wallet.spend(m_price)) return false;
    unlockGame(m_gameName);
    return true;
}

void UnlockGameWidget::unlockGame(const std::string& gameName) {
    GameFlow* flow = widgetGameFlow(m_host);
    Game* game = flow ? flow->unlockGame(gameName, true) : nullptr;
    sendNamedEvent(widgetEvents(m_host), kEGameUnlockedForMana, toEventParam(game), 0);
    // Only a promoted game is started at once; one unlocked on request just becomes available.
    if (!m_fromPromotion) return;
    m_fromPromotion = false;
    widgetCommands(m_host).dispatch(Command("play_episode", {gameName, "MainMenu", "PlayMenu", "QuestsMenu"}, ""));
}

// Gives the layout of the promotion box, or an empty string when the game must not be promoted
// now: already unlocked, not sellable in this edition, no layout file, a promotion still open, or
// one shown earlier in this session.
std::string UnlockGameWidget::promotionLayout(const std::string& name) {
    if (isGameUnlocked(name)) return std::string();
    const std::string text = getUnlockParams(name);
    if (text.empty()) return std::string();
    JsonDocument params(text);
    if (params.failed() || !isSellable(params)) return std::string();
    const std::string chosen = member(params, "promoDialog");
    const std::string layout = chosen.empty() ? std::string(kDefaultPromoDialog) : chosen;
    Device* device = widgetDevice(m_host);
    if (!device || !device->dataFileExists(widgetLayoutPath(m_host, layout)) || m_promotionOpen) return std::string();
    Config* settings = widgetSettings(m_host);
    if (!settings) return std::string();
    // Shown at or after the session's start: shown in this session (a box in the session's very
    // first second counts too).
    const std::uint32_t lastShown = settings->getUInt(std::string(kPromoLastShow) + "_" + name);
    // Zero means never shown. With a session begun at 1000, a last show at 1000 or 1200 blocks the
    // box, while one at 999 belongs to an earlier session and lets it come again.
    if (lastShown != 0 && lastShown >= settings->getUInt(cfg::kSocialNetSessionBegin)) return std::string();
    return layout;
}

void UnlockGameWidget::promoteGame(const std::string& name) {
    const std::string layout = promotionLayout(name);
    if (layout.empty()) return;
    GameFlow* flow = widgetGameFlow(m_host);
    if (flow && flow->isReactionOnScreen()) {
        // A reaction's condition promotes: the box comes once its result screen has gone, over
        // the game, never over the result.
        m_waitingPromotion = name;
        widgetEvents(m_host).addListener(kEventReturnToGameFromReaction, this);
        return;
    }
    showPromotion(name, layout);
}

void UnlockGameWidget::showPromotion(const std::string& name, const std::string& layout) {
    m_gameName = name;
    m_promotionOpen = true;
    sendStat(m_host, kStatPromoShown, name);
    if (WidgetHost* ui = m_host) ui->showLayoutMessageBox(layout, this, kPromotionBox, " ", " ", " ");
    // The time is stored per game, so showing one promotion does not hold back another game's in
    // the same session.
    if (Config* settings = widgetSettings(m_host))
        settings->setUInt(std::string(kPromoLastShow) + "_" + name, static_cast<std::uint32_t>(widgetClock(m_host)));
}

void registerUnlockGameClass(Factory& registry) {
    registry.registerClass(GameFlow::kUnlockGameWidgetClass, factoryCreate<UnlockGameWidget>);
}
