#pragma once
// "bonus_install": mana for installing another of the maker's games that the install offers
// (InstallOffers, of the promotion layer, handed in through the BonusContext) propose. Each offer has two settings flags,
// "installed_d<target>" (paid) and "need_install_d<target>" (its store link was opened), so that
// every game is paid once while the entry itself can be taken again. While a handler lives it holds
// the offers (one use), so new promotion data waits. Main thread only.

#include <cstddef>
#include <optional>
#include <string>

#include "shop/model/BonusHandler.h"
#include "shop/model/InstallOffers.h"

class BonusHandlerInstalledGame : public BonusHandler {
public:
    BonusHandlerInstalledGame();
    ~BonusHandlerInstalledGame() override;

    // Picks the current offer of the context's offers (may be none): from the offers' cursor on, the first not
    // paid and not installed (the cursor moves past each one looked at). None without offers or
    // installed-game detection. Called when the bonus list appears and after a reward.
    static void findCurrentOffer(const BonusContext& context);
    // The index of the current offer among offers (may be null); none when there is none.
    static std::optional<std::size_t> currentOfferIndex(InstallOffers* offers);
    static void clearCurrentOffer();
    // "installed_d" or "need_install_d", then store_platform_gameID_gameType.
    static std::string installOfferKey(const char* prefix, const InstallOffer& offer);

    // Holds a use of the context's offers.
    void setContext(const BonusContext& context) override;
    void init(const JsonNode& entry) override;
    bool isAvailable() override;
    BonusPack* getBonusPack(bool requireText) override;
    std::string getButtonKey() override { return "SHOP_BONUS_BTN_INSTALLOFFERS"; }
    std::string getDescription() override;
    std::string getTypeName() override { return "VIEWOFFERS"; }
    std::string getMessageKey() override { return "SHOP_BONUS_MESSAGEBOX_VIEWOFFERS"; }
    std::string getImagePath() override;
    void activate(const std::string& key) override;
    void check(const std::string& key, CheckCallback callback) override;

private:
    std::optional<std::size_t> currentOfferIndex() const { return currentOfferIndex(m_context.offers()); }

    InstallOffers* m_offers = nullptr;  // not owned; the offers this handler holds a use of
};
