#pragma once
// The bank's tile of one store product ("InAppWidget"), named after the product's catalogue key
// ("inapp4"): that name is its only link to the product. It shows the product's mana ("manna"),
// its store price in the shop's form ("price"; "---" while prices are out), a crossed-out old price
// ("old_price", "cross_out") when the product is cheaper per unit than the reference, the percent
// saved against "inapp1" on its star ("stars" / "text_star"), the bonus that comes with the product
// now ("abox", or the double-mana view) with its countdown ("timer"), the buttons of unlimited mana
// ("buy_btn", "buy_btn_invisible", "bought_btn") and the offer's visibility. Children are looked up
// by name at every refresh; a missing one is left out.
//
// Its buy button sends "msg_box_buy_inapp" (text key, then JSON members in single quotes:
// 'cmd_buy':'buy_energy', 'param_buy':'inapp2', 'param_type':'mana'); the tile that appeared last
// handles it, asks with a "Buy" / "Dismiss" box and, on "Buy", dispatches cmd_buy with param_buy
// and param_type. It leaves the command registry when it disappears or dies.
// Refreshes at appearing and on "e_update_inapp_widget". Main thread only.

#include <cstdint>
#include <string>

#include "core/Command.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/Factory.h"
#include "ui/Widget.h"

class InAppWidget : public Widget, public CommandHandler, public DialogDelegate, public EventListener {
public:
    static constexpr const char* kCommand = "msg_box_buy_inapp";

    InAppWidget();
    ~InAppWidget() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    bool onEvent(Event* event) override;

    void refresh();

    // The percent saved per unit of the commodity against the reference product (a catalogue
    // key), for the product of the description (its setting's JSON) and the store id; 0 when a
    // pack, price or amount is missing. Computed in 64 bits, truncating. The settings and the
    // prices are the host's (null: none).
    static std::int32_t salePercent(const std::string& referenceKey, const std::string& description,
                                    const std::string& productId, const std::string& commodity, WidgetHost* host);
    // The price text in the bank's form: "RUB" or a trailing "руб." become "p.", a ",00" (or,
    // without one, ".00") that ends the text or stands before a non-digit goes.
    static std::string formatPrice(const std::string& priceText);

    const std::string& referenceProduct() const { return m_referenceProduct; }
    const std::string& pendingPurchase() const { return m_pendingPurchase; }

    // The confirmation's text for the product of the catalogue key: the text of "<key>_FOR" with
    // the product's mana (where it names one) and its price, "Buy 1000 mana for $1.99?"; the key
    // itself while the price is out or without such a text.
    std::string confirmationText(const std::string& key, const std::string& productKey);

private:
    void leaveRegistry();

    std::string m_referenceProduct = "mana200";
    std::string m_pendingPurchase;  // the JSON of the last "msg_box_buy_inapp"
    bool m_registered = false;
};

// Registers "InAppWidget", "InappTimer", "StarterKitTimer", "ShowStarterKit", "SaleInAppWidget",
// "RewardCommodity" and "ShowNoAds".
void registerBankClasses(Factory& registry);
