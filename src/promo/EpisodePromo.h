#pragma once
// Episode promotions: tiles in the episode, quest and puzzle menus ("EpisodePromoWidget", its
// "promo_type" one of "episodes_all", "episodes_episodes", "episodes_quests", "episodes_puzzles")
// showing a picture, a header, a body and a button that opens the promo link. The operator keeps
// the four promo types' entries in the promo order and hands them out in rotation. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Installed.h"
#include "promo/PromoOperator.h"
#include "promo/PromoWidgets.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class Factory;

struct EpisodePromoEntry : PromoEntry {
    std::string header;
    std::string body;
    int kind = 0;  // 1 every menu, 2 episodes, 3 quests, 4 puzzles; 0 not collected
};

class EpisodePromoOperator : public PromoOperator {
public:
    explicit EpisodePromoOperator(PromoManager& manager);
    static EpisodePromoOperator& instance();

    // The kind of a promo type (table above); 0 for any other.
    static int kindOf(const std::string& promoType);

    void reload() override;
    // The first ready entry of the kind or of kind 1, moved to the back; null when none.
    EpisodePromoEntry* nextPromo(int kind);

    const std::vector<std::unique_ptr<EpisodePromoEntry>>& entries() const { return m_entries; }
    std::int32_t lastId() const { return m_lastId; }

private:
    std::int32_t m_lastId = 0;
    std::vector<std::unique_ptr<EpisodePromoEntry>> m_entries;
};

class EpisodePromoWidget : public Widget, public KButtonDelegate {
public:
    // Seconds the tile's centre must stay inside the window, in one stretch, before it counts as shown.
    static constexpr float kShownAfter = 0.5f;

    EpisodePromoWidget() = default;
    ~EpisodePromoWidget() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;

    void setOperator(EpisodePromoOperator* op) { m_operator = op; }
    int kind() const { return m_kind; }
    const EpisodePromoEntry* entry() const { return m_entry; }
    float visibleTime() const { return m_visibleTime; }
    bool shownSent() const { return m_shownSent; }

private:
    EpisodePromoOperator& op() const;

    bool m_shownSent = false;
    float m_visibleTime = 0;
    EpisodePromoEntry* m_entry = nullptr;  // the operator's; valid while holding
    int m_kind = 0;
    bool m_holding = false;
    PromoPicture m_picture;
    EpisodePromoOperator* m_operator = nullptr;
};

void registerEpisodePromoClasses(Factory& registry);
