// The rules of paying with mana: who may pay, what is taken, and what unlimited mana changes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/ICommodity.h"
#include "core/Wallet.h"

namespace {

// A good that records what it was told; spending keeps the count when told to, as the mana does
// under unlimited mana.
class FakeGood : public ICommodity {
public:
    explicit FakeGood(std::int64_t count, bool keepsCount = false) : m_count(count), m_keepsCount(keepsCount) {}
    std::int64_t getCount() const override { return m_count; }
    void add(std::int64_t amount, bool bought) override {
        m_count += amount;
        added.push_back(amount);
        lastBought = bought;
    }
    void spend(std::int64_t amount) override {
        spent.push_back(amount);
        if (!m_keepsCount) m_count -= amount;
    }
    std::vector<std::int64_t> spent, added;
    bool lastBought = false;

private:
    std::int64_t m_count;
    bool m_keepsCount;
};

struct SpendCase {
    const char* what;
    std::optional<std::int64_t> mana;  // none: no mana good
    const char* unlimitedSetting;       // nullptr: no settings at all
    std::int64_t price;
    PurchaseRefusal refusal;
    bool unlimited;
    std::int64_t countAfter;  // of the good, when there is one
};

class WalletSpend : public ::testing::TestWithParam<SpendCase> {};

TEST_P(WalletSpend, AnswersAndTakesOnlyWhatItAllows) {
    const SpendCase& c = GetParam();
    Config settings;
    if (c.unlimitedSetting) settings.setString(cfg::kManaUnlimitedPurchased, c.unlimitedSetting);
    std::optional<FakeGood> mana;
    if (c.mana) mana.emplace(*c.mana, Wallet::unlimitedMana(&settings));
    Wallet wallet(mana ? &*mana : nullptr, c.unlimitedSetting ? &settings : nullptr);

    const PurchaseAnswer asked = wallet.canAfford(c.price);
    EXPECT_EQ(asked.refusal, c.refusal);
    EXPECT_EQ(asked.unlimited, c.unlimited);
    EXPECT_TRUE(!mana || mana->spent.empty()) << "asking takes nothing";

    const PurchaseAnswer paid = wallet.spend(c.price);
    EXPECT_EQ(paid.refusal, c.refusal);
    EXPECT_EQ(static_cast<bool>(paid), c.refusal == PurchaseRefusal::None);
    if (!mana) return;
    EXPECT_EQ(mana->getCount(), c.countAfter);
    // A refusal leaves the good alone; a payment goes through it once, also under unlimited mana,
    // so whoever counts spent mana hears of it.
    EXPECT_EQ(mana->spent, paid ? std::vector<std::int64_t>{c.price} : std::vector<std::int64_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Wallet, WalletSpend,
    ::testing::Values(
        SpendCase{"enough", 50, "0", 30, PurchaseRefusal::None, false, 20},
        SpendCase{"exactly the price", 30, "0", 30, PurchaseRefusal::None, false, 0},
        SpendCase{"one short", 29, "0", 30, PurchaseRefusal::TooLittle, false, 29},
        SpendCase{"free with nothing", 0, "0", 0, PurchaseRefusal::None, false, 0},
        SpendCase{"below zero", 50, "0", -5, PurchaseRefusal::Negative, false, 50},
        SpendCase{"no mana good", std::nullopt, "0", 10, PurchaseRefusal::NoMana, false, 0},
        SpendCase{"no settings: no purchase made", 5, nullptr, 10, PurchaseRefusal::TooLittle, false, 5},
        SpendCase{"unlimited pays more than the count and keeps it", 5, "1", 1000, PurchaseRefusal::None, true, 5},
        SpendCase{"unlimited without a mana good", std::nullopt, "1", 10, PurchaseRefusal::None, true, 0},
        SpendCase{"unlimited still refuses below zero", 5, "1", -1, PurchaseRefusal::Negative, false, 5},
        SpendCase{"an unlimited setting of no number is off", 5, "yes", 10, PurchaseRefusal::TooLittle, false, 5},
        SpendCase{"an unlimited setting of another number is on", 5, "2", 10, PurchaseRefusal::None, true, 5}),
    [](const ::testing::TestParamInfo<SpendCase>& param) {
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(Wallet, GrantAddsToTheGoodOrSaysWhyNot) {
    FakeGood hints(2);
    EXPECT_TRUE(Wallet::grant(&hints, 3, true));
    EXPECT_EQ(hints.getCount(), 5);
    EXPECT_TRUE(hints.lastBought);
    EXPECT_TRUE(Wallet::grant(&hints, 0, false));  // told, as a grant of nothing always was
    EXPECT_EQ(hints.added, (std::vector<std::int64_t>{3, 0}));
    EXPECT_EQ(Wallet::grant(&hints, -1, false).refusal, PurchaseRefusal::Negative);
    EXPECT_EQ(Wallet::grant(nullptr, 3, false).refusal, PurchaseRefusal::NoGood);
    EXPECT_EQ(hints.added.size(), 2u);
    EXPECT_STREQ(purchaseRefusalText(PurchaseRefusal::TooLittle), "too little mana");
}

}  // namespace
