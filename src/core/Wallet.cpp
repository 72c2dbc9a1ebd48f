/*
 * Decides whether a price can be paid and passes spending and grants on to the goods. spend asks
 * canAfford first and touches the mana good only when the answer is positive.
 */
#include "core/Wallet.h"

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/ICommodity.h"

const char* purchaseRefusalText(PurchaseRefusal refusal) {
    switch (refusal) {
        case PurchaseRefusal::None: return "none";
        case PurchaseRefusal::Negative: return "below zero";
        case PurchaseRefusal::NoGood: return "no such good";
        case PurchaseRefusal::NoMana: return "no mana";
        case PurchaseRefusal::TooLittle: return "too little mana";
    }
    return "none";
}

bool Wallet::unlimitedMana(const Config* settings) {
    return settings && settings->getBool(cfg::kManaUnlimitedPurchased);
}

std::int64_t Wallet::count() const { return m_mana ? m_mana->getCount() : 0; }

PurchaseAnswer Wallet::canAfford(std::int64_t price) const {
    PurchaseAnswer answer;
    if (price < 0) {
        answer.refusal = PurchaseRefusal::Negative;
        return answer;
    }
    // Tested before the mana good is looked at, so under unlimited mana a price is payable even
    // with no mana good.
    if (unlimited()) {
        answer.unlimited = true;
        return answer;
    }
    if (!m_mana)
        answer.refusal = PurchaseRefusal::NoMana;
    else if (m_mana->getCount() < price)
        answer.refusal = PurchaseRefusal::TooLittle;
    return answer;
}

PurchaseAnswer Wallet::spend(std::int64_t price) {
    const PurchaseAnswer answer = canAfford(price);
    // A positive answer does not prove there is a mana good: unlimited mana pays without one, so
    // the pointer is checked again.
    if (answer && m_mana) m_mana->spend(price);
    return answer;
}

PurchaseAnswer Wallet::grant(ICommodity* good, std::int64_t amount, bool bought) {
    PurchaseAnswer answer;
    if (!good)
        answer.refusal = PurchaseRefusal::NoGood;
    else if (amount < 0)
        answer.refusal = PurchaseRefusal::Negative;
    else
        good->add(amount, bought);
    return answer;
}
