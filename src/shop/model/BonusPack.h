#pragma once
// A bonus pack: a named grant of several goods with amounts, and the texts of the box that shows
// it (a daily reward, a shop offer, a surprise chest ...). Packs come from the "BonusPack" elements
// of the commodities files and from the "bonus_pack_" settings (JSON); the CommodityManager keeps
// them by name. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class Commodity;
class TiXmlElement;

// Finds a good by name for the items of a pack; null for a name that no commodities file listed.
class CommodityLookup {
public:
    virtual ~CommodityLookup() = default;
    virtual Commodity* findCommodity(const std::string& name) = 0;
};

struct BonusPackItem {
    // An amount whose value nobody knows in advance: the box shows "?" and nothing is granted.
    static constexpr std::uint32_t kUnknownAmount = 0xFFFFFFFFu;
    // The largest amount the data may give (the JSON form writes amounts as 32-bit integers).
    static constexpr std::uint32_t kMaxAmount = 2147483647u;

    Commodity* commodity = nullptr;  // not owned; never null in a pack
    std::uint32_t amount = 0;        // never 0
    bool showAmount = true;          // the box shows the amount

    bool isUnknownAmount() const { return amount == kUnknownAmount; }
    // The amount as the data wrote it: negative for a discount (-30 is 30 % off) and for the unknown one.
    std::int32_t signedAmount() const { return static_cast<std::int32_t>(amount); }
    // A count to grant; a negative amount grants nothing.
    bool isGrant() const { return amount <= kMaxAmount; }
};

class BonusPack {
public:
    BonusPack() = default;
    // Copies share the goods of their items.
    BonusPack(const BonusPack&) = default;
    BonusPack& operator=(const BonusPack&) = default;

    // Reads a "BonusPack" element: "name", "stat", "header", "text" (empty when absent), "day",
    // "chance" (0 when absent), "consumable", "needApply" (integer flags, 1 when absent) and its
    // "Commodity" children ("name", "amount", "show_amount" with 1 when absent). where names the
    // file in the messages of bad items (each skipped with a logged error; the line is the item's).
    void loadFromXml(const TiXmlElement* element, CommodityLookup& goods, const std::string& where);
    // Reads the JSON form ("name", "stat", "header", "text", "day", "chance", "consumable",
    // "needApply", "items" of {"name", "amount", "showAmount"}). where names the text's source
    // (the setting's key) in the messages. False, with a logged error, when the text is not a
    // JSON object; the pack is then left as it was.
    bool loadFromJson(const std::string& text, CommodityLookup& goods, const std::string& where);
    // One line of JSON: "name", "stat", "header", "day", "chance", "needApply", "text", "items"
    // (of "name", "amount", "showAmount"), in that order; "consumable" is not written.
    std::string toJson() const;
    // Grants every item in order (add of its amount, bought or earned). Items of unknown amount
    // and discounts (negative amounts) grant nothing.
    void apply(bool bought) const;
    // The amount of the first item whose good has the name; 0 when none has.
    std::uint32_t getItemAmount(const std::string& commodityName) const;
    // Appends an item; nothing for a null good or an amount of 0.
    void addItem(Commodity* commodity, std::uint32_t amount, bool showAmount = true);

    int day = 0;     // the day of a daily series the pack belongs to; 0: none
    int chance = 0;  // weight in random choices among packs
    std::string name;
    std::string stat;    // reported with the statistics when the pack is granted
    std::string header;  // the box's header
    std::vector<BonusPackItem> items;
    bool consumable = true;  // kept from the data; nothing reads it yet
    bool needApply = true;   // showing the pack's box grants it
    std::string text;        // the box's body text
};

// The amount of an item as the data gives it (XML text or a JSON number), a signed 32-bit number:
// -1 is the unknown amount, other negative amounts are discounts in percent (-30: 30 % off), kept
// in their 32 bits; 0 is no item (false, silently); an amount outside 32 bits is refused (false,
// with the reason in *error).
bool bonusItemAmount(long long value, std::uint32_t& amount, std::string* error);
