#pragma once
// The rules of paying with mana, in one place: whether a price can be paid, taking it, granting a
// good, and the unlimited-mana purchase, under which every price can be paid and the mana keeps its
// count. The selling screens ask a wallet and present its answer (the bank, a no-mana box); the
// mana good keeps its count through Wallet::unlimitedMana. Made for each purchase over the goods
// and settings of the moment; holds nothing of its own. Main thread only.

#include <cstdint>

class Config;
class ICommodity;

// Why a price was refused, checked in this order.
enum class PurchaseRefusal {
    None,           // paid, or payable
    Negative,   // a price below zero would add mana, an amount below zero would take
    NoGood,     // a grant to no good
    NoMana,     // there is no mana good (and no unlimited mana)
    TooLittle,  // the mana holds less than the price
};

// The refusal's name for logs: "none", "below zero", "no such good", "no mana", "too little mana".
const char* purchaseRefusalText(PurchaseRefusal refusal);

struct PurchaseAnswer {
    PurchaseRefusal refusal = PurchaseRefusal::None;
    bool unlimited = false;  // the unlimited mana paid: the count stays
    explicit operator bool() const { return refusal == PurchaseRefusal::None; }
};

class Wallet {
public:
    // mana: the "mana" good (null when there is none); settings: null reads as no purchase made.
    Wallet(ICommodity* mana, const Config* settings) : m_mana(mana), m_settings(settings) {}

    // The one reader of "mana_unlimited_purchased": on once the player bought unlimited mana.
    static bool unlimitedMana(const Config* settings);
    bool unlimited() const { return unlimitedMana(m_settings); }

    // The count of the mana good; 0 without one.
    std::int64_t count() const;
    PurchaseAnswer canAfford(std::int64_t price) const;
    // As canAfford; when payable, the price goes through the mana good (whose spend keeps the count
    // under unlimited mana but still tells who counts spent mana). Nothing is taken on a refusal.
    PurchaseAnswer spend(std::int64_t price);
    // Adds the amount to the good (mana or any other); refused for a null good or an amount below
    // zero. bought: paid for with money rather than earned.
    static PurchaseAnswer grant(ICommodity* good, std::int64_t amount, bool bought);

private:
    ICommodity* m_mana;          // not owned
    const Config* m_settings;    // not owned
};
