/*
 * Times updating and drawing the shop layout with generated items. The fixture registers the
 * widget and commodity classes, writes a goods list and a layout into an in-memory device, loads
 * both and brings the layout through its appear calls. The benchmarks then only step or draw the
 * finished screen, so none of the building is measured.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "HeadlessApplication.h"
#include "MemoryDevice.h"
#include "kit/RecordingGraphics.h"
#include "kit/ofLog.h"
#include "screens/main/StatusBarClasses.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/screens/LayoutShop.h"
#include "shop/screens/PriceTag.h"
#include "shop/screens/ShopItem.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ContainerWidgetClasses.h"

namespace {

// The fixture declares each of these as a commodity and deals them out to items with a literal
// modulus of 10, so the table's length and that modulus must agree. With 30 items each good
// appears three times.
const char* const kGoods[] = {"hint1", "hint2", "hint3", "dotted", "gray", "luck", "undo1", "key", "light1", "light2"};

// One item with every part a shipped item has.
std::string item(const std::string& name, const std::string& good) {
    return "<ShopItem name=\"" + name + "\" commodity=\"" + good +
           "\" title=\"T\" buy_message=\"B %s\" width=\"900\" height=\"100\">"
           "<Text name=\"title\"/><Text name=\"description\"/><Text name=\"qty\"/><Text name=\"price\"/>"
           "<Widget name=\"discount\"><Text name=\"d_price\"/><Text name=\"d_old_price\"/></Widget>"
           "<Button name=\"icon\" width=\"72\" height=\"72\"/><Image name=\"anim_icon\" width=\"72\" height=\"72\"/>"
           "<Image name=\"glow\"/><Button name=\"buy\"><Text name=\"buy_text\"/><Text name=\"buy_text_2\"/></Button>"
           "<Button name=\"sell\"/><Button name=\"timer\"/><Button name=\"disabled\"/></ShopItem>";
}

// Construction order is the working order: classes are registered before the files that name them
// are loaded, and goods are loaded before the layout whose items refer to them.
struct Shop {
    explicit Shop(int items = 30) {
        ofSetLogLevel(OF_LOG_SILENT);
        registerBasicWidgetClasses();
        registerContainerWidgetClasses();
        registerStatusBarClasses(Factory::instance());
        registerShopLayoutClasses();
        registerShopItemClasses();
        registerCommodityWidgetClasses();
        registerPriceTagClass();
        // Commodity classes go into the fixture's own factory, the one passed to loadCommodities
        // below, and not into the shared instance used for the status bar classes.
        registerCommodityClasses(registry);
        std::string goodsXml = "<Commodities><Commodity name=\"mana\"/>";
        for (const char* good : kGoods)
            goodsXml += std::string("<Commodity name=\"") + good + "\" price=\"price_shop_" + good + "\" amount=\"1\"/>";
        device.dataFiles["shop/commodities.xml"] = goodsXml + "</Commodities>";
        goods.loadCommodities("shop/commodities.xml", registry);
        app.commodities = &goods;
        // Discounts two of the ten goods, so 6 of 30 items, or 320 of 1,600, name a discounted
        // good.
        app.config().setString("price_shop_discounts", R"({"hint2": -30, "key": -10})");
        // The scroll field is 520 high and each item 100, so only a handful can be in view at
        // once, however many are created.
        std::string xml = "<Layout name=\"Shop\"><Text name=\"mana_amount_label\" width=\"400\" height=\"30\"/>"
                          "<PriceTag name=\"mana_amount_tag\" height=\"30\"/>"
                          "<ScrollView name=\"scroll_field\" width=\"900\" height=\"520\" scroll=\"vertical\">";
        for (int i = 0; i < items; ++i) xml += item("item" + std::to_string(i), kGoods[i % 10]);
        device.dataFiles["bench_shop.xml"] = xml + "</ScrollView></Layout>";
        shop.loadFromFile("bench_shop.xml");
        shop.willAppear();
        shop.didAppear();
    }

    // The device is installed before the other members are built, and the shop is declared last so
    // that it is destroyed first, while the goods and the device still exist.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    zs::test::HeadlessApplication app;
    Factory registry;
    CommodityManager goods;
    LayoutShop shop;
};

void BM_ShopFrame30Items(benchmark::State& state) {
    Shop bench;
    for (auto _ : state) bench.shop.update(16);
}
BENCHMARK(BM_ShopFrame30Items);

// The same frame with 1,600 items, most of them out of sight: its cost beside the 30 items' shows
// what the items that are not shown cost.
void BM_ShopFrame1600Items(benchmark::State& state) {
    Shop bench(1600);
    for (auto _ : state) bench.shop.update(16);
}
BENCHMARK(BM_ShopFrame1600Items);

void BM_ShopDraw30Items(benchmark::State& state) {
    Shop bench;
    RecordingGraphics graphics;
    ScopedGraphics installed(&graphics);
    for (auto _ : state) {
        bench.shop.draw();
        // Stops the record from growing from one iteration to the next; the time this takes is
        // counted.
        graphics.clearCalls();
    }
}
BENCHMARK(BM_ShopDraw30Items);

}  // namespace
