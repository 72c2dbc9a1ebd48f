#pragma once
// The delegate of the purchase confirmation box: when the box shows it puts the product's price
// and store description in; the left button buys (the command "buy_energy" with the product's
// settings key, to the application). Its owner frees it after the box closed. Main thread only.

#include <functional>
#include <string>

#include "core/DialogDelegate.h"

class InAppManager;

class BuyInAppMessageBox : public DialogDelegate {
public:
    // productKey: the settings key whose JSON value names the product ("id"); the key itself
    // serves as the id when the setting gives none. purchases: the purchase manager of the moment
    // the box shows (its owner's; null or unset: no price is shown).
    BuyInAppMessageBox(std::string productKey, std::function<InAppManager*()> purchases);

    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    const std::string& productKey() const { return m_productKey; }
    // The product id of a settings key, as "buy_energy" reads it.
    static std::string productIdOf(const std::string& productKey);

private:
    std::string m_productKey;
    std::function<InAppManager*()> m_purchases;
};
