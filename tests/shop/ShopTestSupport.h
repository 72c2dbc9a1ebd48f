/*
 * Gives shop tests a small working shop: goods loaded from an in-memory XML text, one good whose
 * answers a test sets directly, and helpers that build widgets and step them. A test sets prices
 * and balances, builds a screen by passing itemXml text to show, advances it with frame and looks
 * widgets up with find. Goods are created through the fixture's own Factory, while widget classes
 * go into the shared Factory::instance(). The shared AutoOffers discounts are cleared at both ends
 * of a test, so they do not carry over to the next.
 */
#pragma once
// The shop screen's fixture: the icon fixture's images, fonts and recording graphics, a manager of
// real goods (mana, hints, frames, lights, key) with test prices, a good whose availability the
// test sets ("probe"), recorded boxes and commands, and the frame's clock fixed.

#include <memory>
#include <string>

#include <tinyxml.h>

#include "CommandRecorder.h"
#include "FakeBoxes.h"
#include "FakeClock.h"
#include "core/Command.h"
#include "core/Config.h"
#include "screens/IconTestSupport.h"
#include "shop/model/AutoOffers.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/screens/ShopItem.h"

namespace zs::test {

// A good whose answer to the shop the test sets; its count is a member.
class ProbeGood : public Commodity {
public:
    // Fills its description through loadInfo, from an element built here instead of the XML file.
    // The price attribute is the name of a setting, price_probe, which the fixture sets to 100.
    ProbeGood() : Commodity("probe") {
        TiXmlElement element("Commodity");
        element.SetAttribute("name", "probe");
        element.SetAttribute("title", "PROBE_TITLE");
        element.SetAttribute("icon", "shop/probe.png");
        element.SetAttribute("price", "price_probe");
        element.SetAttribute("amount", "1");
        loadInfo(&element);
    }
    std::int64_t getCount() const override { return count; }
    void add(std::int64_t amount, bool) override { count += amount; }
    // Stops at zero: with a count of 3, spending 5 takes min(3, 5) = 3 and leaves 0.
    void spend(std::int64_t amount) override { count -= std::min(count, amount); }
    // Either pointer may be null; the state is returned in any case.
    CommodityAvailability getAvailability(float* f, std::uint32_t* q) const override {
        if (f) *f = factor;
        if (q) *q = quantity;
        return state;
    }
    // The whole count is reported as earned and none as bought, narrowed to 32 bits, so tests
    // should keep it small and not negative.
    std::uint32_t getEarnedCount() const override { return static_cast<std::uint32_t>(count); }
    std::uint32_t getBoughtCount() const override { return 0; }

    CommodityAvailability state = kCommodityCanBuy;
    float factor = 1.0f;
    std::uint32_t quantity = 1;
    std::int64_t count = 0;
};

class ShopFixture : public IconFixture {
protected:
    ShopFixture() {
        registerCommodityClasses(registry);
        registerCommodityWidgetClasses(Factory::instance());
        registerShopItemClasses(Factory::instance());
        // The text must be in place before loadCommodities asks for this path.
        device.dataFiles["shop/commodities.xml"] =
            "<Commodities>"
            "<Commodity name=\"mana\" icon=\"shop/mana.png\"/>"
            "<Commodity name=\"hint1\" icon=\"shop/hint1.png\" title=\"T_HINT1\" price=\"price_shop_hint1\" amount=\"1\"/>"
            "<Commodity name=\"hint2\" icon=\"shop/hint1.png\" title=\"T_HINT2\" price=\"price_shop_hint2\" amount=\"1\"/>"
            "<Commodity name=\"dotted\" icon=\"shop/hint1.png\" price=\"price_shop_dotted\" amount=\"24\"/>"
            "<Commodity name=\"gray\" icon=\"shop/hint1.png\" price=\"price_shop_gray\" amount=\"24\"/>"
            "<Commodity name=\"light1\" icon=\"shop/hint1.png\" title=\"T_LIGHT1\" price=\"price_shop_light1\" amount=\"100\"/>"
            "<Commodity name=\"light2\" icon=\"shop/hint1.png\" title=\"T_LIGHT2\" price=\"price_shop_light2\" amount=\"100\"/>"
            "<Commodity name=\"light3\" icon=\"shop/hint1.png\" title=\"T_LIGHT3\" price=\"price_shop_light3\" amount=\"100\"/>"
            "<Commodity name=\"key\" icon=\"shop/hint1.png\" price=\"price_shop_key\" amount=\"1\"/>"
            "</Commodities>";
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded and construction goes on.
        EXPECT_TRUE(goods.loadCommodities("shop/commodities.xml", registry));
        auto owned = std::make_unique<ProbeGood>();
        // The raw pointer is taken before the move, because owned is empty afterwards.
        probe = owned.get();
        goods.addCommodity(std::move(owned));
        // Three paths cover every good, since the hints, frames, lights and key share
        // shop/hint1.png.
        for (const char* icon : {"shop/mana.png", "shop/hint1.png", "shop/probe.png"}) put(icon, 16, 16);
        app.commodities = &goods;
        device.inApp = true;
        settings().setUInt("price_probe", 100);
        setMana(1000, 0);
        CommandRegistry::instance().registerHandler("", &appCommands);
        AutoOffers::instance().clearDiscounts();
    }
    ~ShopFixture() override {
        // The widgets go first, while the goods they may refer to still exist and before the
        // discounts are cleared.
        root.reset();
        AutoOffers::instance().clearDiscounts();
    }

    Config& settings() { return app.config(); }
    // Sets both parts of the balance, so a call replaces what an earlier one left. It needs the
    // mana good loaded as a CommodityInConfig, which is why the constructor calls it after
    // loadCommodities.
    void setMana(std::uint32_t earned, std::uint32_t bought) {
        auto* mana = dynamic_cast<CommodityInConfig*>(goods.getCommodity("mana"));
        mana->setValue(earned, false);
        mana->setValue(bought, true);
    }
    std::int64_t mana() { return goods.getCommodity("mana")->getCount(); }

    template <class T>
    T* find(const std::string& name) {
        // Null before the first show, and also when the widget found is not a T.
        return root ? dynamic_cast<T*>(root->findChild(name, true)) : nullptr;
    }
    // The text's widgets under a plain root, appeared.
    void show(const std::string& xml) {
        // The counter gives each text its own file name, shop_1.xml and then shop_2.xml. The
        // assignment destroys the previous tree, so pointers that find returned earlier must not
        // be used after another show.
        root = load("<Widget>" + xml + "</Widget>", "shop_" + std::to_string(++m_loads) + ".xml");
        root->willAppear();
        root->loadResources(false);
    }
    void frame(double dtMs = 16) { root->update(dtMs); }

    FakeClock clock{1'800'000'000'000};
    Factory registry;
    CommodityManager goods;
    ProbeGood* probe = nullptr;  // owned by goods
    FakeBoxes answers;
    CommandRecorder appCommands;
    std::unique_ptr<Widget> root;

private:
    int m_loads = 0;
};

// An item of the good with every part the shop's items have.
inline std::string itemXml(const std::string& cls, const std::string& good, const std::string& attributes = "") {
    // An attribute may appear only once in an XML element, so the default is added only when the
    // caller gives no buy_message. For the good "probe" without attributes the item gets
    // buy_message="BUY %s".
    const std::string buy = attributes.find("buy_message") == std::string::npos ? " buy_message=\"BUY %s\"" : "";
    // The good's name is also the widget's name, so find with the good's name returns its item.
    return "<" + cls + " name=\"" + good + "\" commodity=\"" + good + "\" " + attributes + buy +
           " sell_message=\"SELL\" width=\"400\" height=\"100\">"
           "<Text name=\"title\"/><Text name=\"description\"/><Text name=\"qty\"/><Text name=\"price\"/>"
           "<Widget name=\"discount\"><Text name=\"d_price\"/><Text name=\"d_old_price\"/></Widget>"
           "<Button name=\"icon\" x=\"10\" y=\"10\" width=\"40\" height=\"40\"/>"
           "<Image name=\"anim_icon\" x=\"10\" y=\"10\" width=\"40\" height=\"40\"/>"
           "<Image name=\"glow\"/>"
           "<Button name=\"buy\"><State name=\"discount\" image=\"/shop/hint1.png\"/>"
           "<Text name=\"buy_text\"/><Text name=\"buy_text_2\"/></Button>"
           "<Button name=\"sell\"/><Button name=\"timer\"/><Button name=\"disabled\"/>"
           "</" + cls + ">";
}

}  // namespace zs::test
