#pragma once
// A configurable hint entry (a commodity, a price in mana, a quantity per purchase, texts) for the
// artifact screens' hint panel and any layout that places it. It applies and sells nothing
// itself: use and buy presses go out as events to the screen that hosts it
// ("event_artifact_use_hint", "event_artifact_need_buy_hint"); a mana purchase completes when the
// confirmation box the host showed for it closes. Main thread only.

#include <cstdint>
#include <string>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class ICommodity;

class HintItem : public Widget, public KButtonDelegate, public DialogDelegate, public EventListener {
public:
    // Dialog ids of the host's boxes.
    static constexpr int kBuyBox = 1;          // buy confirmation
    static constexpr int kNoManaShopBox = 2;   // not enough mana, in-app purchases offered
    static constexpr int kNoManaBox = 3;       // not enough mana ("SHOP_NO_MANA")
    static constexpr std::uint32_t kDefaultPrice = 50;
    static constexpr std::int32_t kDefaultQuantity = 10;

    // Takes the ad-hint listener's pending receiver away (the main screen sets it again).
    HintItem();
    ~HintItem() override;

    // "commodity", "price" (a settings key), "qty", "msg_buy", "msg_no_mana", "desc".
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    // Refreshes while the commodity recharges.
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;
    // The buy confirmation shows the price.
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    // Never consumes.
    bool onEvent(Event* event) override;

    void refresh();
    bool canOfferAdHint();
    // Spends the price in mana and adds the quantity; false, with nothing changed, when the mana
    // does not cover the price or a commodity is missing. With unlimited mana bought the
    // quantity is given even when the mana does not cover the price, and then nothing is spent.
    bool buyForMana(bool unlimited = false);
    void openBank();

    const std::string& getCommodityName() const { return m_commodityName; }
    ICommodity* getCommodity() const { return m_commodity; }
    std::uint32_t getPrice() const { return m_price; }
    std::int32_t getQuantity() const { return m_quantity; }
    const std::string& getBuyMessage() const { return m_buyMessage; }
    const std::string& getNoManaMessage() const { return m_noManaMessage; }
    const std::string& getDescription() const { return m_description; }
    bool getAdOffer() const { return m_adOffer; }

private:
    std::string m_commodityName;
    ICommodity* m_commodity = nullptr;  // not owned; looked up at each appearance
    std::uint32_t m_price = kDefaultPrice;
    std::int32_t m_quantity = kDefaultQuantity;
    std::string m_buyMessage;
    std::string m_noManaMessage;
    std::string m_description;
    bool m_adOffer = false;
};
