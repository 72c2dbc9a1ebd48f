/*
 * Runs PriceFormat against small price tables held in a memory device instead of on disk. A
 * store's price text goes through parse, which yields the marks around the digits, a currency code
 * and a tier region; formatOldPrice then rounds an old price up to a tier of that region and
 * writes it in the same style. The base folder is static state of PriceFormat, so the fixture sets
 * it before a test and changes it afterwards, and a test that edits a table sets it again before
 * the next parse.
 */
#include "shop/model/PriceFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "MemoryDevice.h"

namespace {

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// Price tables in the device: "en" and "ru" tier folders and a currency table naming them.
class PriceFormats : public ::testing::Test {
protected:
    PriceFormats() {
        // The tables are filled in only after this call, so the tests rely on them being read
        // later, when a price is parsed or formatted.
        PriceFormat::setBaseFolder("prices");
        // "za" is named here but has no tier file below, while "uk" is not named at all; the
        // currency tests use both codes.
        device.dataFiles["prices/prices.xml"] =
            "<Substitutions><Substitution from=\"en\">en</Substitution>"
            "<Substitution from=\"ru\">ru</Substitution><Substitution from=\"sv\">sv</Substitution>"
            "<Substitution from=\"za\">za</Substitution></Substitutions>";
        device.dataFiles["prices/en/prices.xml"] =
            "<Prices><Price>0.99</Price><Price>1.99</Price><Price>4.99</Price><Price>12,999.99</Price></Prices>";
        // The last tier is deliberately no number: BrokenTablesLeavePricesUnroundedWithAMessage
        // expects it to be skipped with a message while the other three still work.
        device.dataFiles["prices/ru/prices.xml"] =
            "<Prices><Price>99</Price><Price>229</Price><Price>279</Price><Price>about ten</Price></Prices>";
        device.dataFiles["prices/sv/prices.xml"] = "<Prices><Price>10</Price><Price>25</Price></Prices>";
    }
    // The folder outlives the fixture, so without this a later test in the same program would
    // still look in "prices".
    ~PriceFormats() override { PriceFormat::setBaseFolder("data/price_localization"); }

    MemoryDevice device;
    // Declared after the device it points to, so it is built second and destroyed first, and its
    // pointer stays valid throughout.
    ScopedDevice scoped{&device};
};

TEST_F(PriceFormats, TheMarksAroundTheDigitsAndTheDecimalSeparator) {
    // In these rows a mark is the decimal separator when two digits follow it: "0,99" gives ",",
    // but "1,299" has three digits after the comma and gives none.
    const struct {
        const char* text;
        const char* prefix;
        const char* suffix;
        const char* separator;
    } rows[] = {
        {"$0.99", "$", "", "."},
        {"1,299.00 $", "", " $", "."},  // the "," stands too far before the suffix
        {"1,299 \xD1\x80\xD1\x83\xD0\xB1.", "", " \xD1\x80\xD1\x83\xD0\xB1.", ""},
        {"0,99 \xE2\x82\xAC", "", " \xE2\x82\xAC", ","},
        {"99 \xD1\x80\xD1\x83\xD0\xB1.", "", " \xD1\x80\xD1\x83\xD0\xB1.", ""},
        {"kr 12:50", "kr ", "", ":"},
        {"free", "", "", ""},  // no digits: nothing around nothing
        {"", "", "", ""},
    };
    for (const auto& r : rows) {
        const PriceFormat style = PriceFormat::parse(r.text);
        EXPECT_EQ(style.prefix, r.prefix) << r.text;
        EXPECT_EQ(style.suffix, r.suffix) << r.text;
        EXPECT_EQ(style.separator, r.separator) << r.text;
    }
}

TEST_F(PriceFormats, TheCurrencyRulesApplyInOrderAndTheLastMatchWins) {
    // Some literals are split, as in "\xC2\xA3" "0.79", because a hex escape takes in every hex
    // digit after it and would swallow the price's first digits.
    const struct {
        const char* text;
        const char* code;
    } rows[] = {
        {"$0.99", "en"},                                  // 1
        {"99 \xD1\x80\xD1\x83\xD0\xB1.", "ru"},           // 2: the suffix holds "руб"
        {"99 \xD1\x80.", "ru"},                           // 2: or "р"
        {"RUB 99", "ru"},                                 // 2: RUB, and not rule 12
        {"0,99 \xE2\x82\xAC", "de"},                      // 3
        {"\xC2\xA3" "0.79", "uk"},                        // 4
        {"\xC2\xA5" "120", "ja"},                         // 5
        {"CN\xC2\xA5" "6", "zh-Hans"},                    // 6 after 5
        {"\xE2\x82\xAA" "3.90", "is"},                    // 7
        {"AED 3.67", "uae"},                              // 8
        {"SAR 3.75", "sa"},                               // 9, not rule 12
        {"IDR 15000", "id"},                              // 10, not rule 12
        {"\xE2\x82\xA8" "75", "in"},                      // 11
        {"R 14.99", "za"},                                // 12: "R" alone
        {"R14.99", "za"},
        {"9,99 TRY", "tr"},                               // 13
        {"NT$30", "tw"},                                  // 14
        {"7,00 DKK", "dk"},                               // 15
        {"10 kr", "sv"},                                  // 16
        {"NOK 10", "no"},                                 // 17
        {"CHF 1.00", "ch"},                               // 18
        {"US$ 1", ""},                                    // nothing matches
        {"$0.99 USD", ""},                                // "$" with a suffix is no rule-1 price
    };
    for (const auto& r : rows) EXPECT_EQ(PriceFormat::parse(r.text).currencyCode(), r.code) << r.text;
    EXPECT_EQ(PriceFormat::parse("$0.99").currencyRegion(), "en");
    // A code without a row in the currency table still comes back from currencyCode; only its
    // region is empty.
    EXPECT_EQ(PriceFormat::parse("\xC2\xA3" "0.79").currencyRegion(), "") << "no tier folder for uk";
}

TEST_F(PriceFormats, OldPricesRoundUpToATierAndKeepTheStyle) {
    const struct {
        const char* store;
        // Counted in the smallest unit the store's text shows: 199 is 1.99 in the style of
        // "$0.99", but 250 is 250 whole roubles in that of "99 руб.". A price equal to a tier
        // stays there, so 199 gives $1.99 and 200 goes up to $4.99.
        std::uint64_t old;
        const char* shown;
    } rows[] = {
        {"$0.99", 199, "$1.99"},
        {"$0.99", 200, "$4.99"},
        {"$0.99", 0, "---"},
        {"$0.99", 2000000, "$20,000.00"},                    // above every tier: unchanged
        {"$0.99", 123456789, "$1,234,567.89"},               // a million and more: every three digits
        {"99 \xD1\x80\xD1\x83\xD0\xB1.", 250, "279 \xD1\x80\xD1\x83\xD0\xB1."},
        {"99 \xD1\x80\xD1\x83\xD0\xB1.", 1234, "1 234 \xD1\x80\xD1\x83\xD0\xB1."},  // grouped with a blank
        {"99,00 \xD1\x80\xD1\x83\xD0\xB1.", 25000, "279 \xD1\x80\xD1\x83\xD0\xB1."},  // cents dropped for whole tiers
        {"\xC2\xA3" "1", 123456, "\xC2\xA3" "123,456"},     // no tiers: unrounded, still grouped
        {"10 kr", 12, "25 kr"},
    };
    for (const auto& r : rows) {
        PriceFormat style = PriceFormat::parse(r.store);
        EXPECT_EQ(style.formatOldPrice(r.old), r.shown) << r.store << " " << r.old;
    }
}

TEST_F(PriceFormats, BrokenTablesLeavePricesUnroundedWithAMessage) {
    // The text breaks off inside a closing tag, so not even the complete "en" entry counts: 150
    // stays $1.50, where the tiers would have made it $1.99.
    device.dataFiles["prices/prices.xml"] = "<Substitutions><Substitution from=\"en\">en</Subst";
    PriceFormat::setBaseFolder("prices");
    // Set up before the first parse, so that messages from reading the tables are caught.
    LogCapture log;
    PriceFormat style = PriceFormat::parse("$0.99");
    EXPECT_EQ(style.currencyRegion(), "");
    EXPECT_EQ(style.formatOldPrice(150), "$1.50");
    EXPECT_TRUE(log.contains("prices/prices.xml"));

    device.dataFiles["prices/prices.xml"] = "<Substitutions><Substitution from=\"ru\">ru</Substitution></Substitutions>";
    PriceFormat::setBaseFolder("prices");
    // Emptied before each new stage, so a message from the stage before cannot satisfy the next
    // check.
    log.clear();
    PriceFormat roubles = PriceFormat::parse("99 \xD1\x80\xD1\x83\xD0\xB1.");
    // 100 lies just above the 99 tier, so it goes to 229.
    EXPECT_EQ(roubles.formatOldPrice(100), "229 \xD1\x80\xD1\x83\xD0\xB1.") << "the tier that is no number is skipped";
    EXPECT_TRUE(log.contains("\"about ten\" is no price, skipped"));

    // The currency table still names "ru", so here it is the tier file that fails; the price keeps
    // its style and stays 100.
    device.dataFiles.erase("prices/ru/prices.xml");
    PriceFormat::setBaseFolder("prices");
    log.clear();
    PriceFormat missing = PriceFormat::parse("99 \xD1\x80\xD1\x83\xD0\xB1.");
    EXPECT_EQ(missing.formatOldPrice(100), "100 \xD1\x80\xD1\x83\xD0\xB1.");
    EXPECT_TRUE(log.contains("prices/ru/prices.xml cannot be read"));
}

}  // namespace
