#pragma once
// The style of a store price text ("$0.99", "0,99 €", "99 руб.") and old prices written in it:
// a crossed-out old price is a number (the digits of a higher price), rounded up to a price tier
// that exists in the currency and written with the same marks, decimal separator and grouping.
//
// The currency table ("prices.xml" of the data folder "price_localization": currency code ->
// the folder of its tiers) is read on the first parse; each currency's tiers ("prices.xml" of its
// folder) on first need, and both are kept to the end of the program. Main thread only.

#include <cstdint>
#include <map>
#include <string>

class PriceFormat {
public:
    // Currency code -> tier folder, in the localisation's substitution format (root
    // "Substitutions", "Substitution" elements: the attribute "from" is the key, the text the
    // value). Read through the device; a missing or broken file gives an empty table (logged).
    static std::map<std::string, std::string> loadSubstitutions(const std::string& path);
    // The folder that holds "prices.xml" and the tier folders ("data/price_localization" until
    // the shop sets the data folder's); forgets the tables read so far.
    static void setBaseFolder(const std::string& folder);
    static const std::string& baseFolder();

    // Prefix, suffix and decimal separator of a store price text; the first call reads the
    // currency table.
    static PriceFormat parse(const std::string& storeText);

    // The currency's code by the first-to-last rules of its marks ("" when none matches or the
    // table has no such code).
    std::string currencyCode() const;
    // The tier folder of the currency: its code looked up in the currency table; "" for none.
    std::string currencyRegion() const;
    // The value rounded up to the first tier at or above it; the value itself above the highest
    // tier or without tiers. Moves the value and the separator between whole units and cents
    // when the tiers are written the other way.
    std::uint64_t roundToTier(std::uint64_t value);
    // The value in this style; with a separator the value is in cents. Wholes from 1000 on are
    // grouped by three digits (a blank in roubles, else ",").
    std::string format(std::uint64_t value) const;
    // "---" for 0; else format(roundToTier(value)).
    std::string formatOldPrice(std::uint64_t value);

    std::string prefix;     // before the first of "+-1234567890"
    std::string suffix;     // after the last of them
    std::string separator;  // "," "." ":" or ""
    std::string storeText;  // the text parsed
};
