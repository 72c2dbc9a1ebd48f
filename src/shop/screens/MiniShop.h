#pragma once
// A widget that sells one good for mana on a named event (factory name "MiniShop"; its XML
// attribute "event" names the event). The event carries a JSON document: "commodity" (the good),
// "qty" (how many; absent or 0: the good's own amount) and "msg" (the question; the good's long
// description without it). The shop asks, takes the mana and grants the good as earned; short of
// mana it offers the bank (with in-app support) or says there is none. Subscribed while on screen.
// Main thread only.

#include <cstdint>
#include <string>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/Widget.h"

class Commodity;
class Factory;
class JsonDocument;

class MiniShop : public Widget, public EventListener, public DialogDelegate {
public:
    static constexpr int kBuyDialog = 1;
    static constexpr int kNoManaDialog = 2;

    MiniShop() = default;
    // Leaves every event subscription (while the bus exists).
    ~MiniShop() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    // The named event with a JSON document offers it. Never consumes.
    bool onEvent(Event* event) override;
    // The buy box gets the price.
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // Asks the player about the document's offer (nothing for a document without members or a
    // good no commodity bears).
    void offer(const JsonDocument& document);

    // The mana price of quantity of the good: its configured price per amount times the quantity;
    // the configured price when quantity is 0 or the good's amount is 0.
    static std::uint32_t priceOf(const Commodity& commodity, std::uint32_t quantity);

    const std::string& eventName() const { return m_eventName; }
    const std::string& commodityName() const { return m_commodityName; }
    std::uint32_t quantity() const { return m_quantity; }

private:
    std::string m_eventName;
    std::string m_commodityName;
    std::uint32_t m_quantity = 0;
    std::string m_priceText;  // of the buy box, set when it shows
};

// "MiniShop".
void registerMiniShopClass(Factory& registry);
