#pragma once
// Sells locked game modes (quests, puzzles, episodes) for mana and advertises them. Despite its
// name no widget: one event listener and dialog delegate, made by the game flow through the class
// factory ("UnlockGameWidget") when it first reads the game list, and kept for the run.
//
// "quest_unlock" (a KEvent whose document names the "game") offers the mode for mana when its
// episode's property "unlock_params" (JSON) sells it in the current edition, else shows its unlock
// message; "promote_game" (a C text, the game's name) shows a promotion box for a sellable locked
// mode at most once per play session (a reaction that promotes it shows it once its result
// screen has gone). The price comes from the first of six settings that
// exists (see getUnlockPrice). Main thread only.
//
// Dialog ids: 1 the buy box, 2 the not-enough-mana question, 3 the no-mana notice, 4 the
// promotion box.

#include <cstdint>
#include <string>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/Factory.h"

class Commodity;
class Factory;
class JsonDocument;
class WidgetHost;

class UnlockGameWidget : public im::FactoryObject, public EventListener, public DialogDelegate {
public:
    static constexpr int kBuyBox = 1;
    static constexpr int kBankQuestion = 2;
    static constexpr int kNoManaNotice = 3;
    static constexpr int kPromotionBox = 4;
    static constexpr std::uint32_t kDefaultPrice = 50;
    static constexpr const char* kDefaultPromoDialog = "message_box/message_box_quests_advert.xml";

    // Subscribes to "quest_unlock" and "promote_game".
    UnlockGameWidget();
    ~UnlockGameWidget() override;

    // Nothing: the game flow calls it once after making the object.
    virtual void setup() {}
    // Where the settings, the device, the layouts and the bus are read from; the application sets
    // itself once the game flow made the object. Without one: the process's bus and registry, the
    // application's settings, the installed device and layout names as given.
    void setHost(WidgetHost* host) { m_host = host; }
    // The episode property "unlock_params" of the game; "" when the game does not exist or has none.
    virtual std::string getUnlockParams(const std::string& gameName);
    // The game exists and is unlocked, by itself or by its episode.
    virtual bool isGameUnlocked(const std::string& gameName);
    // The type word of the game's episode ("quest", "puzzle" ...); "" without the game.
    virtual std::string getGameType(const std::string& gameName);
    // Unlocks the game silently and sends "e_game_unlocked_for_mana"; after a promotion, starts it.
    virtual void unlockGame(const std::string& gameName);
    // The params' "game" is hidden by the kids-safe option; false for params without members.
    virtual bool isHiddenByKidsSafe(const JsonDocument& params);
    // The buy box for the params' game (nothing when it is unlocked or there is no mana good).
    virtual void offerUnlock(const JsonDocument& params);

    // Never consumes.
    bool onEvent(Event* event) override;
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // "price_unlock_game_<game>_<E>", "price_unlock_game_<game>", "price_unlock_<T>_<E>",
    // "price_unlock_<T>", "price_unlock_def_<E>", "price_unlock_def" (E the edition in capitals,
    // T the game's type): the value of the first that exists; 50 when none does or it reads 0.
    // 0 for an empty name.
    std::uint32_t getUnlockPrice(const std::string& gameName);
    // Some word of the params' "sellMode" names the current edition.
    bool isSellable(const JsonDocument& params);
    // The document's "game": the kids-safe notice, the buy box or the unlock message.
    void requestUnlock(const JsonDocument& document);
    // A promotion box for the game, once per play session. While a reaction is on screen
    // (GameFlow::isReactionOnScreen) the box waits until its result screen has gone
    // ("event_return_to_game_from_reaction"); a later promotion replaces a waiting one.
    void promoteGame(const std::string& name);
    // The game promoted, waiting for the result screen to go; "" when none waits.
    const std::string& waitingPromotion() const { return m_waitingPromotion; }
    // Spends the price (unless mana is unlimited) and unlocks the game; false when short of mana.
    bool tryBuy();

    const std::string& gameName() const { return m_gameName; }
    std::uint32_t price() const { return m_price; }
    bool isFromPromotion() const { return m_fromPromotion; }
    bool isPromotionOpen() const { return m_promotionOpen; }

private:
    Commodity* mana() const;
    // The promotion box's layout when the game may be promoted now; "" when not.
    std::string promotionLayout(const std::string& name);
    void showPromotion(const std::string& name, const std::string& layout);

    WidgetHost* m_host = nullptr;  // not owned
    std::string m_gameName;
    std::uint32_t m_price = 0;
    bool m_fromPromotion = false;
    bool m_promotionOpen = false;
    std::string m_waitingPromotion;
    std::string m_bankMessageKey;
    std::string m_notEnoughKey = "ENOUGH_MANA";
    std::string m_defaultBuyKey = "UNLOCK_PUZZLE_BY_MANA";
};

// "UnlockGameWidget".
void registerUnlockGameClass(Factory& registry);
