#pragma once
// One good of a shop layout for mana ("ShopItem"), named after its commodity: its title,
// description, quantity and price (less a running discount, fixed at loading), and one of four
// buttons chosen every frame by the good's availability: "buy", "sell" (back), "timer" (active,
// nothing to buy) or "disabled" (too little mana, or not offered). It asks before buying or
// selling, spends and grants the goods itself, blinks its icon on a purchase and reports each step
// on the bus. Too little mana leads to the bank ("show_bank").
//
// "SPentagramItem" is the item of the pentagram lights: its description counts the new elements a
// full pentagram of that light lasts, and buying a light of a lower kind than the current one asks
// once more first. Main thread only.

#include <cstdint>
#include <string>

#include "anim/base/EffectorGroup.h"
#include "core/DialogDelegate.h"
#include "core/Factory.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class Commodity;
class KImage;

// |sin(5 pi t)|, t the progress from 0 to 1: two and a half blinks.
float blinkCurve(float t);

class ShopItem : public Widget, public KButtonDelegate, public DialogDelegate {
public:
    static constexpr int kBuyDialog = 49374;  // the buy question and the information box
    static constexpr int kPlainDialog = 0;    // sell question, active good, no mana
    static constexpr double kBlinkMs = 700;
    static constexpr const char* kBuyParticles = "shop/win8_buy_in_shop.ps";
    static constexpr const char* kDefaultSound = "hint_buy";

    ShopItem();
    ~ShopItem() override;

    // The widget's own attributes, then the item's; the price, discount and quantity are fixed here.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    // The item's image into "icon" and "anim_icon" (through the image manager).
    void loadResources(bool async) override;
    void releaseResources() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;
    // Puts the price into a box this item asked to show with it.
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // The buttons, the discount and the price for the good's state now; nothing while the good or
    // the mana is missing.
    void refreshState();
    // A message box with this item as delegate; nothing for an empty text or without the good.
    void showItemBox(const std::string& text, const std::string& caption1, int dialogId,
                     const std::string& caption2, bool showPrice);
    // The localised buy message with the good's localised title for its "%s".
    std::string buyQuestionText() const;
    // The bought message (or the long description) with a buy or sell button as the box allows.
    void showItemInfo();
    void playBuyEffect();
    // The good's member of "price_shop_discounts" (percent, 0 or below acts), 0 when none.
    std::int32_t getConfiguredDiscount() const;

    const std::string& getCommodityName() const { return m_commodityName; }
    const std::string& getImagePath() const { return m_imagePath; }
    std::uint32_t getPrice() const { return m_price; }
    std::uint32_t getOldPrice() const { return m_oldPrice; }
    std::uint32_t getQuantity() const { return m_quantity; }
    // Null when the commodity name names no good (the item is then inert).
    Commodity* getCommodity() const { return m_commodity; }
    // False when the price setting does not exist (logged at loading): the item offers nothing.
    bool hasPrice() const { return m_hasPrice; }
    const EffectorGroup& blinkEffects() const { return m_blink; }

protected:
    // The button visible now for the state, or null.
    KButton* visibleButton() const;
    // Acts on the first button of a box: buy or sell at the state now.
    void answer();

    std::string m_commodityName;
    std::string m_imagePath;
    std::uint32_t m_quantity = 0;
    std::uint32_t m_price = 0;
    std::uint32_t m_oldPrice = 0;
    std::string m_buyMessage;
    std::string m_sellMessage;
    std::string m_boughtMessage;
    std::string m_longDesc;
    KButton* m_buy = nullptr;       // not owned: the children of those names
    KButton* m_sell = nullptr;
    KButton* m_timer = nullptr;
    KButton* m_disabled = nullptr;
    KButton* m_icon = nullptr;
    KImage* m_glow = nullptr;
    Widget* m_discount = nullptr;   // not owned: "discount", "price", "buy_text", "buy_text_2"
    Widget* m_priceLabel = nullptr;
    Widget* m_buyText = nullptr;
    Widget* m_buyText2 = nullptr;
    EffectorGroup m_blink;
    std::string m_sound = kDefaultSound;
    Commodity* m_commodity = nullptr;  // not owned
    Commodity* m_mana = nullptr;       // not owned

private:
    std::string m_heldImage;     // the image whose image-manager reference the item holds
    std::string m_layoutFile;    // for the messages of bad data
    std::string m_priceKey;
    bool m_hasPrice = true;
    int m_pricedBox = -1;        // the dialog id of a box waiting for its price; -1 none
    std::string m_pricedText;
};

class SPentagramItem : public ShopItem {
public:
    static constexpr int kWorseLightDialog = 1;
    static constexpr int kFollowingBuyDialog = 0;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // True for a good that is no light, or a light of the current kind or better.
    bool isNotWorseLight() const;
    bool confirmedWorse() const { return m_confirmedWorse; }

private:
    bool m_confirmedWorse = false;
};

// "ShopItem" and "SPentagramItem", once per registry.
void registerShopItemClasses(Factory& registry = Factory::instance());
