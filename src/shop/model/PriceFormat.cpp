/*
 * Splits a store price text into prefix, suffix and decimal separator, and writes other amounts
 * with the same marks. parse() makes the split; formatOldPrice() passes a number through
 * roundToTier(), which finds the currency by those marks, loads its tiers and may change the
 * object's separator, and then through format(). The currency table, the tiers and the base folder
 * sit in one static Tables that the PriceFormat objects share. setBaseFolder() empties it, so the
 * next parse() reads from the new folder.
 */
#include "shop/model/PriceFormat.h"

#include <cstdio>
#include <memory>
#include <tinyxml.h>

#include "core/Device.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

namespace {

constexpr char kModule[] = "PriceFormat";
constexpr char kDigits[] = "+-1234567890";
constexpr char kSeparators[] = ",.:";
constexpr char kPricesFile[] = "prices.xml";
constexpr char kRouble[] = "\xD1\x80";  // "р"

using Tiers = std::map<std::uint64_t, std::string>;

// Tiers are cached under prefix plus suffix, so price texts with the same marks share an entry. An
// empty entry records that reading gave no tiers, and keeps the file from being read again.
struct Tables {
    std::string baseFolder = "data/price_localization";
    bool currenciesRead = false;
    std::map<std::string, std::string> currencies;  // code -> tier folder
    std::map<std::string, Tiers> tiers;             // prefix + suffix -> tiers (empty: none)
};

Tables& tables() {
    static Tables t;
    return t;
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string folderPath(const std::string& name) {
    const std::string& base = tables().baseFolder;
    if (base.empty()) return name;
    return name.empty() ? base : base + "/" + name;
}

void readCurrencies() {
    Tables& t = tables();
    if (t.currenciesRead) return;
    // Set before reading, so that a missing table is tried once and not on each parse;
    // setBaseFolder() clears the flag.
    t.currenciesRead = true;
    t.currencies = PriceFormat::loadSubstitutions(folderPath(kPricesFile));
    resetPriceFormats(folderPath(""));
}

// A tier's key: its text without its first ",", "." or ":", read as a whole number.
bool tierKey(const std::string& text, std::uint64_t& key) {
    std::string digits = text;
    const std::size_t mark = digits.find_first_of(kSeparators);
    // Only one mark is dropped: "0.99" becomes "099" and gives the key 99, while "1,299.00" keeps
    // its point and is refused below.
    if (mark != std::string::npos) digits.erase(mark, 1);
    // Eighteen digits always fit into 64 bits, so the multiplication below cannot overflow.
    if (digits.empty() || digits.size() > 18) return false;
    key = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        key = key * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

Tiers readTiers(const std::string& folder) {
    Tiers out;
    const std::string path = folderPath(folder + "/" + kPricesFile);
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readDataFile(path, text)) {
        ofLogError(kModule) << path << " cannot be read: old prices of that currency stay unrounded";
        return out;
    }
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) {
        ofLogError(kModule) << path << " is not XML: old prices of that currency stay unrounded";
        return out;
    }
    const TiXmlElement* root = document.FirstChildElement("Prices");
    if (!root) {
        ofLogError(kModule) << path << ": no Prices element";
        return out;
    }
    for (const TiXmlElement* e = root->FirstChildElement("Price"); e; e = e->NextSiblingElement("Price")) {
        const std::string price = trim(xmlText(e, ""));
        std::uint64_t key = 0;
        if (!tierKey(price, key)) {
            ofLogError(kModule) << path << ":" << e->Row() << ": \"" << price << "\" is no price, skipped";
            continue;
        }
        // emplace keeps the first text of a key: after "0.99", a later "0,99" with the same key 99
        // is ignored.
        out.emplace(key, price);
    }
    return out;
}

// Digits grouped by three from the right with the mark between groups.
std::string grouped(std::uint64_t whole, const char* mark) {
    std::string digits = std::to_string(whole);
    std::string out;
    // The first group takes what is left over by threes, or a full three when nothing is: 1234567
    // starts with "1" and gives "1,234,567", 123456 starts with "123". Without the special case
    // the text would begin with a mark.
    const std::size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out = digits.substr(0, head);
    for (std::size_t i = head; i < digits.size(); i += 3) out += mark + digits.substr(i, 3);
    return out;
}

}  // namespace

std::map<std::string, std::string> PriceFormat::loadSubstitutions(const std::string& path) {
    std::map<std::string, std::string> out;
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readDataFile(path, text)) {
        ofLogError(kModule) << path << " cannot be read: old prices stay unrounded";
        return out;
    }
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) {
        ofLogError(kModule) << path << " is not XML: old prices stay unrounded";
        return out;
    }
    const TiXmlElement* root = document.FirstChildElement("Substitutions");
    if (!root) {
        ofLogError(kModule) << path << ": no Substitutions element";
        return out;
    }
    for (const TiXmlElement* e = root->FirstChildElement("Substitution"); e; e = e->NextSiblingElement("Substitution")) {
        const std::string from = xmlAttrString(e, "from", "");
        // An empty key must stay out of the table: currencyCode() returns "" for an unknown
        // currency, and that lookup has to fail.
        if (from.empty()) {
            ofLogError(kModule) << path << ":" << e->Row() << ": a Substitution needs \"from\"";
            continue;
        }
        // A repeated "from" replaces the earlier value, unlike the tiers, where the first one
        // stays.
        out[from] = trim(xmlText(e, ""));
    }
    return out;
}

void PriceFormat::setBaseFolder(const std::string& folder) {
    Tables& t = tables();
    t = Tables();
    t.baseFolder = folder;
}

const std::string& PriceFormat::baseFolder() { return tables().baseFolder; }

PriceFormat PriceFormat::parse(const std::string& text) {
    readCurrencies();
    PriceFormat style;
    style.storeText = text;
    // The signs count as part of the number, so they end up in neither prefix nor suffix.
    const std::size_t first = text.find_first_of(kDigits);
    const std::size_t last = text.find_last_of(kDigits);
    std::size_t mark = std::string::npos;
    if (first == std::string::npos) {
        mark = text.find_last_of(kSeparators);
    } else {
        style.prefix = text.substr(0, first);
        style.suffix = text.substr(last + 1);
        // The search starts at the last digit, so the point that ends "99 руб." is not taken for a
        // decimal mark.
        const std::size_t found = text.find_last_of(kSeparators, last);
        if (found != std::string::npos && found > first) mark = found;
    }
    // A mark is decimal only with at most two characters between it and the suffix. "$0.99" has 5
    // bytes and its mark at 2, and 2 + 0 + 3 reaches 5; in "$1,299" the sum is also 5 but the size
    // is 6, so that comma only groups thousands. Sizes are in bytes, which holds for "€" too, as
    // the suffix is measured the same way.
    if (mark != std::string::npos && mark + style.suffix.size() + 3 >= text.size())
        style.separator = text.substr(mark, 1);
    return style;
}

std::string PriceFormat::currencyCode() const {
    const std::string& p = prefix;
    const std::string& s = suffix;
    const bool noPrefix = p.empty();
    const bool noSuffix = s.empty();
    std::string code;
    // There is no early return: a later match overwrites an earlier one. "CN¥" first gets "ja" by
    // rule 5 and then "zh-Hans" by rule 6, so these two must keep their order. The dollar is
    // compared whole, which keeps "NT$" out of rule 1.
    if (p == "$" && noSuffix) code = "en";                                                   // 1
    if ((noPrefix && (has(s, kRouble) || has(s, "\xD1\x80\xD1\x83\xD0\xB1"))) || (has(p, "RUB") && noSuffix))
        code = "ru";                                                                          // 2
    if (noPrefix && has(s, "\xE2\x82\xAC")) code = "de";                                      // 3 €
    if (has(p, "\xC2\xA3") && noSuffix) code = "uk";                                          // 4 £
    if (has(p, "\xC2\xA5") && noSuffix) code = "ja";                                          // 5 ¥
    if (has(p, "CN\xC2\xA5") && noSuffix) code = "zh-Hans";                                   // 6
    if (has(p, "\xE2\x82\xAA") && noSuffix) code = "is";                                      // 7 ₪
    if (has(p, "AED") && noSuffix) code = "uae";                                              // 8
    if (has(p, "SAR") && noSuffix) code = "sa";                                               // 9
    if (has(p, "IDR") && noSuffix) code = "id";                                               // 10
    if (has(p, "\xE2\x82\xA8") && noSuffix) code = "in";                                      // 11 ₨
    // Rand: the prefix "R" alone, so that RUB, SAR and IDR keep their own codes.
    if (trim(p) == "R" && noSuffix) code = "za";                                              // 12
    if (noPrefix && has(s, "TRY")) code = "tr";                                               // 13
    if (has(p, "NT$") && noSuffix) code = "tw";                                               // 14
    if (noPrefix && has(s, "DKK")) code = "dk";                                               // 15
    if (noPrefix && has(s, "kr")) code = "sv";                                                // 16
    if (has(p, "NOK") && noSuffix) code = "no";                                               // 17
    if (has(p, "CHF") && noSuffix) code = "ch";                                               // 18
    return code;
}

std::string PriceFormat::currencyRegion() const {
    readCurrencies();
    const auto& currencies = tables().currencies;
    auto found = currencies.find(currencyCode());
    return found == currencies.end() ? std::string() : found->second;
}

std::uint64_t PriceFormat::roundToTier(std::uint64_t value) {
    Tables& t = tables();
    const std::string cacheKey = prefix + suffix;
    auto cached = t.tiers.find(cacheKey);
    if (cached == t.tiers.end()) {
        const std::string folder = currencyRegion();
        // An unknown currency leaves both the value and the separator as they are, and nothing is
        // cached for it.
        if (folder.empty()) return value;
        cached = t.tiers.emplace(cacheKey, readTiers(folder)).first;
    }
    const Tiers& tiers = cached->second;
    if (tiers.empty()) return value;
    const std::string& firstText = tiers.begin()->second;
    // The first tier's text speaks for the whole table. A comma does not count as a cents mark
    // here.
    const bool tiersHaveCents = has(firstText, ".") || has(firstText, ":");
    if (separator.empty() && tiersHaveCents) {
        // The value must be in the tiers' unit before the lookup: 5 becomes 500, which can then
        // meet the tier "5.99" with the key 599. The new separator stays in the object, so later
        // values passed to it have to be in cents.
        value *= 100;
        separator = has(storeText, "kr") ? ":" : ".";
    } else if (!separator.empty() && !tiersHaveCents) {
        // The reverse case: 1500 cents become 15 whole units, and later values are taken as whole
        // units.
        value /= 100;
        separator.clear();
    }
    // An exact tier is kept: with the tiers 599 and 699, 599 stays and 600 becomes 699.
    auto tier = tiers.lower_bound(value);
    return tier == tiers.end() ? value : tier->first;
}

std::string PriceFormat::format(std::uint64_t value) const {
    const std::uint64_t whole = separator.empty() ? value : value / 100;
    const std::uint64_t cents = value % 100;
    std::string out = prefix;
    if (whole >= 1000)
        out += grouped(whole, has(suffix, kRouble) ? " " : ",");
    else
        out += std::to_string(whole);
    if (separator.empty()) return out + suffix;
    char tail[8];
    // Padded to two digits, so that 1205 with "." ends in ".05" and not in ".5".
    std::snprintf(tail, sizeof tail, "%02u", static_cast<unsigned>(cents));
    return out + separator + tail + suffix;
}

std::string PriceFormat::formatOldPrice(std::uint64_t value) {
    if (value == 0) return "---";
    // roundToTier() runs before the body of format(), which therefore sees the separator that
    // belongs to the rounded value.
    return format(roundToTier(value));
}
