#pragma once
// The delegate of the yes/no box with which the application asks before it buys a product (the
// command "buy_energy2"). When the box shows, it puts in the product's price in the bank's form
// ("1.99$" without a price record), on the box's price tag and in its label "priceStr" when the
// layout has one, and the first good of the product's pack in the group "inapp" ("remain", "desc",
// "icon") when the layout has one. Its left button ("MESSAGEBOX_YES") dispatches "buy_energy"
// with the product's settings key. The application keeps the delegate until the box has closed.
// Main thread only.

#include <functional>
#include <string>

#include "core/DialogDelegate.h"

class Config;
class InAppManager;
struct Services;

class BuyInAppMessageBox : public DialogDelegate {
public:
    static constexpr const char* kFallbackPrice = "1.99$";

    // productKey: the settings key whose JSON value names the product ("id"); the key itself
    // serves as the id when the setting gives none. purchases: the purchase manager of the moment
    // the box shows (its owner's; null or unset: no price record, the fallback price). services:
    // the settings and the command registry; they outlive the box.
    BuyInAppMessageBox(std::string productKey, std::function<InAppManager*()> purchases, const Services& services);

    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    const std::string& productKey() const { return m_productKey; }
    // The product id of a settings key, as "buy_energy" reads it (settings null: the key).
    static std::string productIdOf(const Config* settings, const std::string& productKey);
    // The price text the box shows for the product.
    std::string priceText() const;

private:
    std::string m_productKey;
    std::function<InAppManager*()> m_purchases;
    const Services* m_services;  // not owned
};
