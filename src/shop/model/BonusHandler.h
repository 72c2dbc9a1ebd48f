#pragma once
// A bonus handler: what a "custom" bonus entry names in its "class" member. It presents the entry
// in the bonus list, starts the action when the player presses the entry's button, and verifies
// it for the bonus checker. Short-lived: made by name (createBonusHandler) for one row, one press
// or one check. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Factory.h"

class BonusChecker;
class BonusPack;
class CommodityManager;
class Config;
class InstallOffers;
class JsonNode;

// What a handler reaches of the shop, handed to it as it is made (createBonusHandler).
struct BonusContext {
    // The install offers of now; unset or null: none.
    std::function<InstallOffers*()> installOffers;
    // The checker that arms a taken entry's check; unset or null: none.
    std::function<BonusChecker*()> checker;

    // The settings store; unset or null: none (nothing is read or written).
    std::function<Config*()> settings;
    // The application clock, seconds; unset: the wall clock.
    std::function<std::int64_t()> clock;
    // The shop's goods; unset or null: none.
    std::function<CommodityManager*()> commodities;

    InstallOffers* offers() const { return installOffers ? installOffers() : nullptr; }
    BonusChecker* bonusChecker() const { return checker ? checker() : nullptr; }
    Config* config() const { return settings ? settings() : nullptr; }
    std::int64_t now() const;
    CommodityManager* goods() const { return commodities ? commodities() : nullptr; }
};

class BonusHandler : public im::FactoryObject {
public:
    // (key, result, message, handler): result 0 verified, 1 not (yet), -1 refused. Called on the
    // main thread, at most once per check; the callee may delete the handler.
    using CheckCallback = std::function<void(const std::string& key, std::int32_t result, const std::string& message,
                                             BonusHandler* handler)>;

    BonusHandler();
    ~BonusHandler() override;
    BonusHandler(const BonusHandler&) = delete;
    BonusHandler& operator=(const BonusHandler&) = delete;

    // Called once, by createBonusHandler, before any other call.
    virtual void setContext(const BonusContext& context) { m_context = context; }
    // entry: the bonus entry's root object (may be a null node).
    virtual void init(const JsonNode& entry);
    virtual bool isAvailable();
    // Owned by the handler; null when it has none. With requireText only a pack with a "text".
    virtual BonusPack* getBonusPack(bool requireText);
    virtual std::string getButtonKey();
    virtual std::string getDescription();
    virtual std::string getTypeName();
    virtual std::string getMessageKey();
    virtual std::string getImagePath();
    virtual void activate(const std::string& key);
    // The base refuses at once (-1).
    virtual void check(const std::string& key, CheckCallback callback);

protected:
    std::unique_ptr<BonusPack> m_pack;
    BonusContext m_context;
};

// A new handler of the class name (case folded as the factory does), handed the context; null for
// a name never registered or a class that is no handler.
std::unique_ptr<BonusHandler> createBonusHandler(const std::string& className, const BonusContext& context = {},
                                                 const Factory& registry = Factory::instance());
// "bonus_install" and "bonus_subscribe" into the registry.
void registerBonusHandlerClasses(Factory& registry = Factory::instance());
