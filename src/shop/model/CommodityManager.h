#pragma once
// The goods of the economy by name. The application owns the one manager and hands it to the game
// model (IApplication::getCommodityManager). The goods that exist are those the commodities files
// of the shop's data folder list, each made by the class factory under its name
// (registerCommodityClasses). The bonus packs by name come from the same files ("BonusPack"
// elements) and from the "bonus_pack_" settings. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Factory.h"
#include "core/ICommodity.h"
#include "shop/model/BonusPack.h"
#include "shop/model/Commodity.h"

class BonusChecker;
class Config;
class IAppInterface;
class INotificationManager;

class CommodityManager : public ICommodityManager, public CommodityLookup {
public:
    CommodityManager();
    ~CommodityManager() override;

    // Null when no commodity has the name.
    Commodity* getCommodity(const std::string& name) override;
    // Adds or replaces the commodity under its name; the good is attached to this manager.
    void addCommodity(std::unique_ptr<Commodity> commodity);
    // Adds the goods of one commodities file, read through the device: each "Commodity" element of
    // the first "Commodities" element whose name the registry makes into a Commodity, with its
    // description. A name already held keeps the good first loaded; empty and unknown names are
    // skipped. False when the file cannot be read or holds no "Commodities" element.
    bool loadCommodities(const std::string& path, const Factory& registry = Factory::instance());
    // Mana, the three hints and the three artifact hints, counted in their "initgame_params_"
    // settings, for those of them not held yet.
    void loadDefaultCommodities();
    std::size_t size() const { return m_commodities.size(); }
    // Once per frame: every good's update, in name order. now: the frame's clock, seconds since
    // 1970.
    void update(std::int64_t now);
    // One line of JSON: every good's count by its name, in name order (counts above 2147483647
    // are written as 2147483647). The statistics send it when the application closes.
    void countsToJson(std::string& out) const;
    std::string countsToJson() const {
        std::string out;
        countsToJson(out);
        return out;
    }
    // For the converters of older saves: the counts live in settings already, so nothing changes.
    void touchConfigCommodities() {}

    Commodity* findCommodity(const std::string& name) override { return getCommodity(name); }

    // --- Bonus packs ---
    // The pack of that name; for "bonuspack" without such a pack, a random day-5 pack whose name
    // holds no "mana" (getRandomBonusPack). Null otherwise. The pointer stays valid until the pack
    // is replaced or removed (main thread only, so never during a caller's own use).
    BonusPack* getBonusPack(const std::string& name);
    // A pack drawn by chance among those of the day, and, from day 5 on, those of day 5 too;
    // excludeMana leaves out the packs whose name holds "mana". A pack of chance 0 (or below) is
    // never drawn; null when no candidate has a chance.
    BonusPack* getRandomBonusPack(int day, bool excludeMana);
    // Appends the packs whose name begins with the prefix, in name order; true when any.
    bool collectBonusPacksByPrefix(std::vector<BonusPack*>& out, const std::string& prefix);
    // Builds a pack from its JSON form and stores it under its name, replacing (deleting) a pack
    // of that name. where names the text's source for the messages. Null, with a logged error and
    // nothing stored, when the text is not a JSON object or the pack has no name.
    BonusPack* addBonusPackFromJson(const std::string& json, const std::string& where = "bonus pack");
    // Stores the pack under its name, replacing (deleting) a pack of that name; null for a pack
    // without name.
    BonusPack* addBonusPack(std::unique_ptr<BonusPack> pack);
    // Deletes the pack of that name; nothing when there is none.
    void removeBonusPack(const std::string& name);
    std::size_t bonusPackCount() const { return m_packs.size(); }
    // The packs of every "bonus_pack_" setting, in key order, each replacing a pack of its name.
    // A pack whose setting went stays. Main thread (the remote configuration is merged there).
    void loadConfigBonusPacks(const Config& config);

    // Uniform whole number in [0, bound), bound > 0; the random pack and the surprise pack draw
    // with it. Tests fix it.
    using RandomSource = std::function<std::uint32_t(std::uint32_t bound)>;
    void setRandomSource(RandomSource random) { m_random = std::move(random); }
    std::uint32_t randomBelow(std::uint32_t bound) const;

    // The checker that shows the packs the goods open (the surprise pack); unset or null: none.
    void setBonusChecker(std::function<BonusChecker*()> checker) { m_bonusChecker = std::move(checker); }
    BonusChecker* bonusChecker() const { return m_bonusChecker ? m_bonusChecker() : nullptr; }

    // What a good tells the player through (a recharged hint's sound and notice): the interface's
    // face and the notification log; null or unset: nothing is played or logged. Not owned.
    void setFace(IAppInterface* face) { m_face = face; }
    IAppInterface* face() const { return m_face; }
    void setNotifications(std::function<INotificationManager*()> log) { m_notifications = std::move(log); }
    INotificationManager* notifications() const { return m_notifications ? m_notifications() : nullptr; }

private:
    std::map<std::string, std::unique_ptr<Commodity>> m_commodities;
    std::map<std::string, std::unique_ptr<BonusPack>> m_packs;
    std::mutex m_configPacksLock;  // held while the configuration packs are rebuilt
    RandomSource m_random;         // unset: the C library's generator
    std::function<BonusChecker*()> m_bonusChecker;
    IAppInterface* m_face = nullptr;  // not owned
    std::function<INotificationManager*()> m_notifications;
};
