#pragma once
// The operators of the main menu, the reaction result screen, the artifacts menu and the shop's
// installed-game bonus. Each is one instance for the run, made on first use over the promo
// manager (instance()); a test may install its own (Installed<T>) or build one over its own
// manager. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Event.h"
#include "core/Installed.h"
#include "progress/ArtefactPromoWidget.h"
#include "promo/PromoOperator.h"
#include "shop/model/InstallOffers.h"

// The rotation of one promo type of PromoEntry-shaped entries.
template <class T>
class RotatingPromoOperator : public PromoOperator {
public:
    RotatingPromoOperator(PromoManager& manager, std::string promoType, std::string imageName)
        : PromoOperator(manager), m_promoType(std::move(promoType)), m_imageName(std::move(imageName)) {}

    void reload() override;
    // The next ready entry in the rotation; null when none is ready.
    virtual T* nextPromo();

    const std::vector<std::unique_ptr<T>>& entries() const { return m_entries; }
    std::int32_t lastId() const { return m_lastId; }

protected:
    // Reads the items beyond the image and the link (the artefact's header).
    virtual void readExtra(T& /*entry*/, const PromoItem& /*item*/, const JsonNode& /*node*/) {}

    std::string m_promoType;
    std::string m_imageName;
    std::int32_t m_lastId = 0;
    std::vector<std::unique_ptr<T>> m_entries;
};

class MainMenuPromoOperator : public RotatingPromoOperator<PromoEntry> {
public:
    explicit MainMenuPromoOperator(PromoManager& manager);
    static MainMenuPromoOperator& instance();
};

// Also counts the returns to the game: a promo on the first result screen, then every
// "promo_2_0_reaction_show_element"-th one; 0 switches them off.
class ReactionResultPromoOperator : public RotatingPromoOperator<PromoEntry>, public EventListener {
public:
    static constexpr const char* kIntervalKey = "promo_2_0_reaction_show_element";
    static constexpr const char* kCountdownKey = "promo_2_0_reaction_show_element_current";

    // settings: where the two counters live (not owned; null: the store setSettings names).
    explicit ReactionResultPromoOperator(PromoManager& manager, Config* settings = nullptr);
    ~ReactionResultPromoOperator() override;
    static ReactionResultPromoOperator& instance();

    PromoEntry* nextPromo() override;
    void countDown();
    bool onEvent(Event* event) override;
    // The store of the counters when none was given at construction; unset or null: none.
    void setSettings(std::function<Config*()> settings) { m_settingsSource = std::move(settings); }

private:
    Config* settings() const;
    Config* m_settings;
    std::function<Config*()> m_settingsSource;
};

// The artifacts menu's promotion (IArtefactPromo), handed to the menu by the widget host.
class ArtefactPromoOperator : public RotatingPromoOperator<ArtefactPromo>, public IArtefactPromo {
public:
    explicit ArtefactPromoOperator(PromoManager& manager);
    ~ArtefactPromoOperator() override;
    static ArtefactPromoOperator& instance();

    bool hasReadyPromo() override;
    void openPromo() override {}
    const ArtefactPromoCard* takePromo() override;
    void promoShowed(const ArtefactPromoCard& card) override;
    void promoClicked(const ArtefactPromoCard& card) override;
    void holdPromos() override { manager().addDataUser(); }
    void releasePromos() override { manager().removeDataUser(); }

protected:
    void readExtra(ArtefactPromo& entry, const PromoItem& item, const JsonNode& node) override;

private:
    ArtefactPromo* entryOf(const ArtefactPromoCard& card) const;
    ArtefactPromoCard m_card;  // what takePromo handed out last
    ArtefactPromo* m_cardEntry = nullptr;
};

// One offer of InstallGamePromo.
struct InstallGameOffer {
    std::int32_t verticalPriority = 0;
    std::int32_t horizontalPriority = 0;
    PromoRecord* record = nullptr;  // not owned
    PromoTarget target;             // blanks removed from each text
    std::string gameName;
    std::string gamePlatformId;
    std::string link;
    std::int32_t manaReward = 1;    // at least 1
    PromoFile* shopIcon = nullptr;  // not owned; may be null
};

// The "install_game_offer" promos, in the promo order; the shop's InstallOffers.
class InstallGamePromo : public PromoOperator, public InstallOffers {
public:
    explicit InstallGamePromo(PromoManager& manager);
    ~InstallGamePromo() override;
    static InstallGamePromo& instance();

    void reload() override;
    const std::vector<std::unique_ptr<InstallGameOffer>>& offers() const { return m_offers; }
    // Opens currentOffer's link and sends the click statistic; nothing without one.
    void openPromoLink();
    void sendInstalledStat(const InstallGameOffer& offer);
    // The offer the bonus proposes now; null when none. Not owned.
    static InstallGameOffer*& currentOffer();

    std::size_t offerCount() const override { return m_offers.size(); }
    InstallOffer offerAt(std::size_t index) const override;
    std::size_t cursor() const override { return m_cursor; }
    void setCursor(std::size_t index) override { m_cursor = index; }
    void addUser() override { manager().addDataUser(); }
    void removeUser() override { manager().removeDataUser(); }
    void openLink(std::size_t index) override;
    void sendInstalledStat(std::size_t index) override;

private:
    std::vector<std::unique_ptr<InstallGameOffer>> m_offers;
    std::size_t m_cursor = 0;
};
