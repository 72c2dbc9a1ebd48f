/*
 * Reads packs from XML or JSON, writes them back as JSON and grants their goods. Both loaders look
 * each good up by name, pass its amount through bonusItemAmount and append it with addItem, so the
 * items they produce have a good and a non-zero amount. Discounts and the unknown amount travel in
 * the same unsigned field as real counts, with their sign bits kept. apply therefore has to sort
 * them out with isGrant before it touches a good.
 */
#include "shop/model/BonusPack.h"

#include <cstdlib>
#include <limits>

#include <tinyxml.h>

#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "shop/model/Commodity.h"

namespace {

constexpr char kModule[] = "BonusPack";

// A JSON flag: true when absent, else only the boolean true.
bool jsonFlag(const JsonNode& node) { return node.isNull() || node.asBool(false); }

// A JSON number as a whole number: integers as they are, floats truncated, anything else 0.
long long jsonWhole(const JsonNode& node) {
    if (node.type() == JSON_INT) return node.asInt(0);
    if (node.type() == JSON_FLOAT) return static_cast<long long>(node.asFloat(0.0f));
    return 0;
}

}  // namespace

// False covers two cases, told apart by *error: a 0 leaves it untouched, an amount out of range
// fills it. The loaders rely on this to drop a 0 quietly and log the rest. amount is written only
// on success.
bool bonusItemAmount(long long value, std::uint32_t& amount, std::string* error) {
    if (value == 0) return false;
    // kMaxAmount is unsigned, so it is widened to long long to keep the comparison signed. A value
    // of -30 passes and is stored as 4294967266; 2147483648 is refused, so no positive amount can
    // be mistaken for a negative one.
    if (value < std::numeric_limits<std::int32_t>::min() || value > static_cast<long long>(BonusPackItem::kMaxAmount)) {
        if (error) *error = "amount " + std::to_string(value) + " is out of range";
        return false;
    }
    // A negative amount (a discount, or -1 for the unknown one) keeps its 32 bits.
    amount = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    return true;
}

void BonusPack::addItem(Commodity* commodity, std::uint32_t amount, bool showAmount) {
    if (!commodity || amount == 0) return;
    items.push_back({commodity, amount, showAmount});
}

// Items are appended to those the pack already holds, whereas loadFromJson clears the list first.
// A null element leaves the pack untouched.
void BonusPack::loadFromXml(const TiXmlElement* element, CommodityLookup& goods, const std::string& where) {
    if (!element) return;
    name = xmlAttrString(element, "name", "");
    stat = xmlAttrString(element, "stat", "");
    header = xmlAttrString(element, "header", "");
    text = xmlAttrString(element, "text", "");
    day = xmlAttrInt(element, "day", 0);
    chance = xmlAttrInt(element, "chance", 0);
    consumable = xmlAttrInt(element, "consumable", 1) != 0;
    needApply = xmlAttrInt(element, "needApply", 1) != 0;
    for (const TiXmlElement* e = element->FirstChildElement("Commodity"); e; e = e->NextSiblingElement("Commodity")) {
        Commodity* commodity = goods.findCommodity(xmlAttrString(e, "name", ""));
        if (!commodity) continue;  // a good this game does not have
        const std::string amountText = xmlAttrString(e, "amount", "0");
        std::uint32_t amount = 0;
        std::string error;
        // strtoll stops at the first character that is not a digit, so "12x" gives 12, and text
        // without a number gives 0, which is no item. A number too long for long long comes back
        // as its limit and then fails the range check.
        if (!bonusItemAmount(std::strtoll(amountText.c_str(), nullptr, 10), amount, &error)) {
            if (!error.empty())
                ofLogError(kModule) << where << ":" << e->Row() << ": pack \"" << name << "\", item \""
                                    << commodity->getName() << "\": " << error << "; the item is skipped";
            continue;
        }
        addItem(commodity, amount, xmlAttrInt(e, "show_amount", 1) != 0);
    }
}

bool BonusPack::loadFromJson(const std::string& json, CommodityLookup& goods, const std::string& where) {
    JsonDocument document(json);
    JsonNode root = document.rootNode();
    // Checked before any field is written, so that a failed load keeps the old pack whole.
    if (root.type() != JSON_OBJECT) {
        ofLogError(kModule) << where << ": the pack is not a JSON object"
                            << (document.failed() ? std::string(" (") + document.errorDescription() + ")" : "");
        return false;
    }
    name = root.child("name").getString();
    stat = root.child("stat").getString();
    header = root.child("header").getString();
    text = root.child("text").getString();
    day = static_cast<int>(jsonWhole(root.child("day")));
    chance = static_cast<int>(jsonWhole(root.child("chance")));
    consumable = jsonFlag(root.child("consumable"));
    needApply = jsonFlag(root.child("needApply"));
    // Loading again replaces the items instead of adding to them.
    items.clear();
    for (JsonNode item : root.child("items").children()) {
        Commodity* commodity = goods.findCommodity(item.child("name").getString());
        if (!commodity) continue;
        std::uint32_t amount = 0;
        std::string error;
        // A fraction is cut before the check: 2.9 gives 2 items, while 0.5 becomes 0 and the item
        // is dropped without a message.
        if (!bonusItemAmount(jsonWhole(item.child("amount")), amount, &error)) {
            if (!error.empty())
                ofLogError(kModule) << where << ": pack \"" << name << "\", item \"" << commodity->getName()
                                    << "\": " << error << "; the item is skipped";
            continue;
        }
        addItem(commodity, amount, jsonFlag(item.child("showAmount")));
    }
    return true;
}

std::string BonusPack::toJson() const {
    JsonDocument document("{}");
    document.addChild("name", JSON_STRING).setString(name);
    document.addChild("stat", JSON_STRING).setString(stat);
    document.addChild("header", JSON_STRING).setString(header);
    document.addChild("day", JSON_INT).setInt(day);
    document.addChild("chance", JSON_INT).setInt(chance);
    document.addChild("needApply", JSON_BOOL).setBool(needApply);
    document.addChild("text", JSON_STRING).setString(text);
    JsonNode list = document.addChild("items", JSON_ARRAY);
    for (const BonusPackItem& item : items) {
        JsonNode entry = list.addChild("", JSON_OBJECT);
        // Uses the good without a null check, so code that fills items directly must keep the rule
        // that addItem enforces.
        entry.addChild("name", JSON_STRING).setString(item.commodity->getName());
        // the unknown amount reads back as -1
        entry.addChild("amount", JSON_INT).setInt(static_cast<std::int32_t>(item.amount));
        entry.addChild("showAmount", JSON_BOOL).setBool(item.showAmount);
    }
    return document.toString("");
}

// isGrant is essential here: amount is unsigned and widens to a positive 64-bit number, so a
// discount of -30 would otherwise be granted as 4294967266 units.
void BonusPack::apply(bool bought) const {
    for (const BonusPackItem& item : items)
        if (item.commodity && item.isGrant()) item.commodity->add(item.amount, bought);
}

// Returns the raw bits, so a discount or the unknown amount looks like a huge count; test it
// against kMaxAmount before using it as one. Two items of the same good are not added up.
std::uint32_t BonusPack::getItemAmount(const std::string& commodityName) const {
    for (const BonusPackItem& item : items)
        if (item.commodity && item.commodity->getName() == commodityName) return item.amount;
    return 0;
}
