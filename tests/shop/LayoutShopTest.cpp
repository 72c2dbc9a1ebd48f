#include "shop/screens/LayoutShop.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "EventRecorder.h"
#include "GameTestSupport.h"
#include "HeadlessApplication.h"
#include "HostFace.h"
#include "MemoryDevice.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/MessageBoard.h"
#include "core/ICommodity.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/ScrollView.h"
#include "ui/WidgetHost.h"
#include "FakeBoxes.h"
#include "LogCapture.h"
#include "game/Pentagram.h"
#include "screens/main/StatusBarClasses.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/screens/PriceTag.h"
#include "shop/screens/ShopItem.h"
#include "ui/KButton.h"
#include "render/ScreenScaler.h"
#include "support/ShippedTexts.h"

namespace {

using namespace zs::test;

class AspectHost : public WidgetHost {
public:
    std::string aspect;
    std::string getLayoutPath(const std::string& name) override { return "data/aspect/" + aspect + "/" + name; }
    ofPoint getMousePosition() override { return ofPoint(); }
    void touchBegan(const ofPoint& /*point*/) override {}
    void touchEnded(const ofPoint& /*point*/) override {}
};

class ShippedShop : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        zs::test::lendTo(app, host);
        loadShippedData(device);
        registerBasicWidgetClasses();
        registerContainerWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerStatusBarClasses(Factory::instance());
        registerShopLayoutClasses();
        registerShopItemClasses();
        registerCommodityWidgetClasses();
        registerPriceTagClass();
        registerCommodityClasses(registry);
        ASSERT_TRUE(goods.loadCommodities("data/shop/commodities.xml", registry));
        device.gameType = Pentagram::kLightGameType;
        host.aspect = GetParam();
        app.commodities = &goods;
        Widget::clearXmlCache();
        shop = std::make_unique<LayoutShop>();
        shop->setHost(&host);
        shop->loadFromFile("shop/shop.xml");
        view = dynamic_cast<ScrollView*>(shop->findChild(LayoutShop::kScrollField, true));
    }
    void TearDown() override { Widget::clearXmlCache(); }

    MemoryDevice device;
    ScopedDevice scopedDevice{&device};
    HeadlessApplication app;
    Factory registry;
    CommodityManager goods;
    AspectHost host;
    std::unique_ptr<LayoutShop> shop;
    ScrollView* view = nullptr;
};

TEST_P(ShippedShop, ItsScrollFieldHoldsTheHintGoodsAndScrollsToTheOneAskedFor) {
    ASSERT_NE(view, nullptr);
    for (const char* good : {"hint1", "hint2", "hint3"}) EXPECT_NE(view->findChild(good, false), nullptr) << good;
    app.board.addMessage(ScrollView::kScrollRequestQueue, R"({ "scrollID" : "scroll_field", "itemID" : "light1" })");
    shop->willAppear();
    shop->didAppear();
    for (int i = 0; i < 120; ++i) shop->update(16);
    EXPECT_FALSE(app.board.hasMessages(ScrollView::kScrollRequestQueue));
    EXPECT_LT(view->content().getPosition().y, -10) << "moved down towards the good";
}

TEST_P(ShippedShop, ABuyPressNamesItsGoodAndTheAnswerHandsTheGoodOver) {
    shop->willAppear();
    // The click names the good, the buy hands the good itself over (both checked records).
    EventRecorder events({kEventShopItemClick, kEventShopItemBuy}, [](Event& e) {
        const std::string* name = eventRecord<std::string>(&e);
        const Commodity* good = dynamic_cast<const Commodity*>(eventRecord<ICommodity>(&e));
        return e.name + " " + (name ? *name : good ? good->getName() : std::string("<unchecked>"));
    });
    auto* item = dynamic_cast<ShopItem*>(view->findChild("hint2", false));
    ASSERT_NE(item, nullptr);
    auto* buy = dynamic_cast<KButton*>(item->findChild("buy", true));
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->getDelegate(), item);
    item->buttonClicked(buy);
    FakeBoxes answers;
    item->dialogDidClose(answers.box(kMessageBoxLeft), ShopItem::kBuyDialog);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"event_shop_item_click hint2", "event_shop_item_buy hint2"}));
    EXPECT_TRUE(shop->handleCommand("back", {}));
    EXPECT_EQ(app.layouts, (std::vector<std::string>{"back"}));
}

// Every good the shop lists is one of the shipped goods, with its price, and the lights show only
// in the free-to-play edition.
TEST_P(ShippedShop, EveryItemSellsAShippedGoodAtItsPrice) {
    LogCapture log;
    shop->willAppear();
    int items = 0;
    for (Widget* child : view->getChildren()) {
        auto* item = dynamic_cast<ShopItem*>(child);
        if (!item) continue;
        ++items;
        SCOPED_TRACE(item->getName());
        EXPECT_EQ(item->getName(), item->getCommodityName());
        EXPECT_NE(item->getCommodity(), nullptr);
        EXPECT_TRUE(item->hasPrice());
        EXPECT_GT(item->getPrice(), 0u);
        for (const char* part : {"buy", "sell", "timer", "disabled", "icon", "anim_icon", "title", "price"})
            EXPECT_NE(item->findChild(part, true), nullptr) << part;
    }
    EXPECT_EQ(items, 13);
    EXPECT_FALSE(log.contains("ShopItem"));
    for (const char* name : {"status_bar", "pentagram_btn", "gray", "dotted", "disable_repetitions", "wah",
                             "mana_amount_label", "mana_amount_tag", "add_bonuspack", "add_pentagram_rm",
                             "add_bonuspack_rm"})
        EXPECT_NE(shop->findChild(name, true), nullptr) << name;
    EXPECT_TRUE(view->findChild("light1", false)->isVisible());
    device.gameType = 4;
    shop->willAppear();
    EXPECT_FALSE(view->findChild("light1", false)->isVisible());
}

// "Get light" of the no-light box and the other ways to the bank switch to "ShopMoney"; until the
// bank has screens of its own that name must open the shop, whose goods hold the light.
TEST_P(ShippedShop, TheBanksNameOpensTheShopWithItsLightGood) {
    TiXmlDocument index;
    ASSERT_TRUE(index.LoadFile("data/aspect/" + host.aspect + "/layouts.xml"));
    std::map<std::string, std::pair<std::string, std::string>> entries;  // name -> class, file
    for (const TiXmlElement* e = index.RootElement()->FirstChildElement("Layout"); e; e = e->NextSiblingElement("Layout"))
        entries[e->Attribute("name") ? e->Attribute("name") : ""] = {e->Attribute("class") ? e->Attribute("class") : "",
                                                                     e->Attribute("xml") ? e->Attribute("xml") : ""};
    ASSERT_TRUE(entries.count("ShopMoney")) << "the bank's name leads nowhere";
    EXPECT_EQ(entries["ShopMoney"].first, "LayoutShop");
    LayoutShop bank;
    bank.setHost(&host);
    bank.loadFromFile(entries["ShopMoney"].second);
    EXPECT_NE(bank.findChild("light1", true), nullptr) << "the light the box asks for";
}

INSTANTIATE_TEST_SUITE_P(BothAspects, ShippedShop, ::testing::Values("1366x768", "1024x768"));

}  // namespace

namespace {

// Each shipped commodity's attribute by the commodity's name; empty when the file does not load.
std::map<std::string, std::string> shippedCommodityAttribute(const char* attribute) {
    std::map<std::string, std::string> values;
    TiXmlDocument commodities;
    if (!commodities.LoadFile((shippedDataDir() + "/shop/commodities.xml").c_str())) return values;
    for (const TiXmlElement* c = commodities.RootElement()->FirstChildElement("Commodity"); c; c = c->NextSiblingElement("Commodity"))
        if (c->Attribute("name") && c->Attribute(attribute)) values[c->Attribute("name")] = c->Attribute(attribute);
    return values;
}

using ShippedFonts = std::map<std::string, std::unique_ptr<ScalingFont>>;

// Runs check for each language and form with the shipped text of key (from the strings file), the
// shipped fonts that draw it and the form's shop layout file, loaded.
void forEachLanguageAndForm(
    const char* strings, const char* key, const char* layout,
    const std::function<void(const std::string&, const ShippedFonts&, const TiXmlDocument&)>& check) {
    ScreenScaler::resetInstance();
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        const auto texts = shippedStrings(language, strings);
        ASSERT_TRUE(texts.count(key)) << key;
        const std::string text = texts.at(key);
        for (const char* aspect : {"1366x768", "1024x768"}) {
            SCOPED_TRACE(aspect);
            TiXmlDocument document;
            ASSERT_TRUE(document.LoadFile((shippedDataDir() + "/aspect/" + aspect + "/shop/" + layout).c_str()));
            check(text, shippedFonts(aspect, text), document);
        }
    }
}

double attribute(const TiXmlElement* e, const char* name) {
    double value = 0;
    if (e) e->Attribute(name, &value);
    return value;
}

// Every element of the shipped shop layout in both languages and both forms, with its children by
// name and that language's texts and form's fonts; `visit` counts the rows it checks, and
// `rowsSeen` is told each form's count.
template <typename Visit, typename Rows>
void forEachShippedShopElement(Visit&& visit, Rows&& rowsSeen) {
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        const auto texts = shippedStrings(language, "shop.xml");
        std::string characters;
        for (const auto& [name, text] : texts) characters += text;
        for (const char* aspect : {"1366x768", "1024x768"}) {
            SCOPED_TRACE(aspect);
            const auto fonts = shippedFonts(aspect, characters);
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile((shippedDataDir() + "/aspect/" + aspect + "/shop/shop.xml").c_str()));
            int rows = 0;
            std::vector<const TiXmlElement*> stack{layout.RootElement()};
            while (!stack.empty()) {
                const TiXmlElement* element = stack.back();
                stack.pop_back();
                std::map<std::string, const TiXmlElement*> children;
                for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    stack.push_back(c);
                    if (c->Attribute("name")) children[c->Attribute("name")] = c;
                }
                visit(texts, fonts, element, children, rows);
            }
            rowsSeen(rows);
        }
    }
}

// The shop's rows of counted goods in both forms and both languages: the description, laid out in
// the shipped fonts, ends before "You have" begins on the lines beside it, and takes two lines at most.
TEST(ShippedShopTexts, EveryDescriptionEndsBeforeTheCountOfWhatThePlayerHolds) {
    ScreenScaler::resetInstance();
    const std::map<std::string, std::string> shortDesc = shippedCommodityAttribute("short_desc");
    ASSERT_FALSE(shortDesc.empty());
    const auto visit = [&](const auto& texts, const auto& fonts, const TiXmlElement* row,
                           const std::map<std::string, const TiXmlElement*>& children, int& rows) {
        ASSERT_TRUE(texts.count("SHOP_YOU_HAVE"));
        const TiXmlElement* description = children.count("description") ? children.at("description") : nullptr;
        const TiXmlElement* caption = children.count("have_caption") ? children.at("have_caption") : nullptr;
        if (!description || !caption || !row->Attribute("commodity")) return;
        ++rows;
        const std::string key = row->Attribute("desc") ? row->Attribute("desc") : (shortDesc.count(row->Attribute("commodity")) ? shortDesc.at(row->Attribute("commodity")) : std::string());
        SCOPED_TRACE(key);
        ASSERT_TRUE(texts.count(key));
        ASSERT_TRUE(fonts.count(description->Attribute("font")) && fonts.count(caption->Attribute("font")));
        const ScalingFont& small = *fonts.at(description->Attribute("font"));
        const ScalingFont& captionFont = *fonts.at(caption->Attribute("font"));
        const double captionLeft = attribute(caption, "x") + attribute(caption, "width") -
                                   captionFont.stringWidth(texts.at("SHOP_YOU_HAVE"));
        const auto lines = wrappedLines(small, static_cast<float>(attribute(description, "width")),
                                        static_cast<float>(attribute(description, "height")), texts.at(key));
        EXPECT_LE(lines.size(), 2u) << texts.at(key);
        for (const auto& [top, right] : lines) {
            const double y = attribute(description, "y") + top;
            const bool beside = y < attribute(caption, "y") + attribute(caption, "height") &&
                                y + small.getLineHeight() > attribute(caption, "y");
            if (beside) {
                EXPECT_LE(attribute(description, "x") + right + 6, captionLeft)
                    << texts.at(key) << ": a line ends at " << attribute(description, "x") + right;
            }
        }
    };
    forEachShippedShopElement(visit, [](int rows) { EXPECT_EQ(rows, 5) << "the three hints, undo and the key"; });
}

// The shop's goods in both forms and both languages, laid out in the shipped fonts: a good's name
// takes one line and ends clear of what a purchase adds ("+1", "+24") beside it (the 4:3 Russian
// hint names once wrapped onto their descriptions).
TEST(ShippedShopTexts, EveryGoodsNameTakesOneLineClearOfWhatAPurchaseAdds) {
    ScreenScaler::resetInstance();
    const std::map<std::string, std::string> amount = shippedCommodityAttribute("amount");
    ASSERT_FALSE(amount.empty());
    const auto visit = [&](const auto& texts, const auto& fonts, const TiXmlElement* row,
                           const std::map<std::string, const TiXmlElement*>& children, int& rows) {
        const TiXmlElement* title = children.count("title") ? children.at("title") : nullptr;
        const TiXmlElement* qty = children.count("qty") ? children.at("qty") : nullptr;
        if (std::string(row->Value()) != "ShopItem" || !title || !row->Attribute("title")) return;
        ++rows;
        SCOPED_TRACE(row->Attribute("name"));
        ASSERT_TRUE(texts.count(row->Attribute("title")));
        ASSERT_TRUE(fonts.count(title->Attribute("font")));
        const ScalingFont& font = *fonts.at(title->Attribute("font"));
        const std::string name = texts.at(row->Attribute("title"));
        EXPECT_EQ(wrappedLines(font, static_cast<float>(attribute(title, "width")), 1000.0f, name).size(), 1u) << name;
        if (!qty || !row->Attribute("commodity") || !amount.count(row->Attribute("commodity"))) return;
        ASSERT_TRUE(fonts.count(qty->Attribute("font")));
        const std::string added = "+" + amount.at(row->Attribute("commodity"));
        const double addedLeft =
            attribute(qty, "x") + (attribute(qty, "width") - fonts.at(qty->Attribute("font"))->stringWidth(added)) / 2;
        EXPECT_LE(attribute(title, "x") + font.stringWidth(name) + 6, addedLeft) << name << " runs into " << added;
    };
    forEachShippedShopElement(visit, [](int rows) { EXPECT_GE(rows, 10); });
}

// The bank's free-mana panel names itself on one line inside its frame's rims in both forms and
// both languages (the 4:3 Russian title once wrapped and its first line touched the rim).
TEST(ShippedShopTexts, TheFreeManaPanelsTitleTakesOneLineInsideItsFrame) {
    constexpr double kRim = 8;  // the frame picture's border and a little air
    forEachLanguageAndForm("rewards.xml", "SHOP_BONUS_TITLE", "shop_bonus.xml",
                           [&](const std::string& title, const ShippedFonts& fonts, const TiXmlDocument& panel) {
        const TiXmlElement* label = nullptr;
        for (const TiXmlElement* c = panel.RootElement()->FirstChildElement(); c; c = c->NextSiblingElement())
            if (c->Attribute("name") && std::string(c->Attribute("name")) == "bonus_title") label = c;
        ASSERT_TRUE(label && label->Attribute("font") && fonts.count(label->Attribute("font")));
        const ScalingFont& font = *fonts.at(label->Attribute("font"));
        EXPECT_EQ(wrappedLines(font, static_cast<float>(attribute(label, "width")), 1000.0f, title).size(), 1u) << title;
        EXPECT_LE(font.stringWidth(title) + 2 * kRim, attribute(panel.RootElement(), "width")) << title;
        EXPECT_GE(attribute(label, "y"), kRim);
    });
}

// The bank's way to the wheel of fortune names itself on one line beside the wheel on its button,
// in both forms and both languages (the Russian name once broke onto two lines).
TEST(ShippedShopTexts, TheLuckyWheelButtonNamesItselfOnOneLineBesideItsWheel) {
    constexpr double kWheelEnd = 60;  // the button picture's wheel, from its left edge
    forEachLanguageAndForm("fortune.xml", "FORTUNE_BUTTON", "shop_money.xml",
                           [&](const std::string& name, const ShippedFonts& fonts, const TiXmlDocument& bank) {
        const TiXmlElement *button = nullptr, *label = nullptr;
        std::vector<const TiXmlElement*> stack{bank.RootElement()};
        while (!stack.empty() && !label) {
            const TiXmlElement* element = stack.back();
            stack.pop_back();
            for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
                if (c->Attribute("text") && std::string(c->Attribute("text")) == "FORTUNE_BUTTON") {
                    button = element;
                    label = c;
                }
                stack.push_back(c);
            }
        }
        ASSERT_TRUE(label && label->Attribute("font") && fonts.count(label->Attribute("font")));
        const ScalingFont& font = *fonts.at(label->Attribute("font"));
        EXPECT_EQ(wrappedLines(font, static_cast<float>(attribute(label, "width")), 1000.0f, name).size(), 1u) << name;
        const double textLeft = attribute(label, "x") + (attribute(label, "width") - font.stringWidth(name)) / 2;
        EXPECT_GE(textLeft, kWheelEnd) << name << " runs onto the wheel";
        EXPECT_LE(attribute(label, "x") + attribute(label, "width"), attribute(button, "width")) << "inside the button";
    });
}

// The bank's light tiles (free-to-play edition) in both forms and both languages, laid out in the
// shipped fonts: the name on one line, the description (its count at three digits) within its
// box and its box above the tile's bottom border, left of the buttons, and each button's caption
// on one line (the 4:3 descriptions once ran past their tiles).
TEST(ShippedShopTexts, EveryLightTileOfTheBankHoldsItsNameDescriptionAndCaptions) {
    ScreenScaler::resetInstance();
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        auto texts = shippedStrings(language, "shop.xml");
        for (const auto& [name, text] : shippedStrings(language, "interface.xml")) texts.emplace(name, text);
        std::string characters;
        for (const auto& [name, text] : texts) characters += text;
        for (const char* aspect : {"1366x768", "1024x768"}) {
            SCOPED_TRACE(aspect);
            const auto fonts = shippedFonts(aspect, characters);
            const auto lines = [&](const TiXmlElement* label, const std::string& text) {
                EXPECT_TRUE(fonts.count(label->Attribute("font"))) << label->Attribute("font");
                if (!fonts.count(label->Attribute("font"))) return std::size_t{0};
                // Laid out in a box of any height, so that every line counts.
                return wrappedLines(*fonts.at(label->Attribute("font")), static_cast<float>(attribute(label, "width")), 1000.0f, text)
                    .size();
            };
            const auto lineHeight = [&](const TiXmlElement* label) {
                return fonts.count(label->Attribute("font")) ? fonts.at(label->Attribute("font"))->getLineHeight() : 0.0f;
            };
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile((shippedDataDir() + "/aspect/" + aspect + "/shop/shop_money.xml").c_str()));
            int tiles = 0;
            std::vector<const TiXmlElement*> stack{layout.RootElement()};
            while (!stack.empty()) {
                const TiXmlElement* e = stack.back();
                stack.pop_back();
                for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
                if (std::string(e->Value()) != "SPentagramItem") continue;
                ++tiles;
                SCOPED_TRACE(e->Attribute("name"));
                const TiXmlElement *title = nullptr, *description = nullptr, *frame = nullptr, *buy = nullptr;
                for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    const std::string name = c->Attribute("name") ? c->Attribute("name") : "";
                    if (name == "title") title = c;
                    if (name == "description") description = c;
                    if (name == "frame") frame = c;
                    if (name == "buy") buy = c;
                    // Each button's captions: "Buy", "Sale!", "Sell", "Active".
                    if (std::string(c->Value()) != "Button") continue;
                    for (const TiXmlElement* t = c->FirstChildElement("Text"); t; t = t->NextSiblingElement("Text")) {
                        if (!t->Attribute("text")) continue;
                        ASSERT_TRUE(texts.count(t->Attribute("text"))) << t->Attribute("text");
                        EXPECT_EQ(lines(t, texts.at(t->Attribute("text"))), 1u) << name << ": " << texts.at(t->Attribute("text"));
                    }
                }
                ASSERT_TRUE(title && description && frame && buy && e->Attribute("title") && e->Attribute("desc"));
                ASSERT_TRUE(texts.count(e->Attribute("title")) && texts.count(e->Attribute("desc")));
                EXPECT_EQ(lines(title, texts.at(e->Attribute("title"))), 1u) << texts.at(e->Attribute("title"));
                std::string desc = texts.at(e->Attribute("desc"));
                if (const std::size_t count = desc.find("%d"); count != std::string::npos) desc.replace(count, 2, "100");
                const std::size_t descLines = lines(description, desc);
                EXPECT_LE(descLines * lineHeight(description), attribute(description, "height"))
                    << "\"" << desc << "\" takes " << descLines << " lines";
                EXPECT_LE(attribute(description, "y") + attribute(description, "height"),
                          attribute(frame, "y") + attribute(frame, "height") - 4)
                    << "the description's box ends above the tile's border";
                EXPECT_LE(attribute(description, "y") + descLines * lineHeight(description) + 8,
                          attribute(frame, "y") + attribute(frame, "height"))
                    << "\"" << desc << "\": its last line ends clear of the tile's bottom rim";
                EXPECT_LE(attribute(description, "x") + attribute(description, "width"), attribute(buy, "x"))
                    << "the description stays left of the button";
                EXPECT_LE(attribute(frame, "y") + attribute(frame, "height"), attribute(e, "height")) << "the frame inside the tile";
            }
            EXPECT_EQ(tiles, 3) << "light, bright light and endless light";
        }
    }
}

}  // namespace

namespace {

// The struck old prices of the shop's goods and the bank's tiles in both forms, laid out in the
// shipped fonts: each price on one line below its tile's top rim, clear of the price's icon and
// above a buy button under it, and the stroke drawn over it crossing it (the bank's old prices once
// sat on the rim, the lights' over the top of their icon).
TEST(ShippedShopTexts, EveryStruckPriceStandsBelowItsTilesTopRimWithItsStrokeOverIt) {
    constexpr float kRim = 6;  // the tile picture's rim and a little air
    ScreenScaler::resetInstance();
    // The store's prices in the bank's products, mana in the goods and the lights.
    const std::map<std::string, std::vector<std::string>> prices = {{"old_price", {"$19.99", "1 490 \u20BD"}},
                                                                    {"d_old_price", {"999"}}};
    std::string characters;
    for (const auto& [name, texts] : prices)
        for (const std::string& text : texts) characters += text;
    const auto child = [](const TiXmlElement* e, const std::string& name) -> const TiXmlElement* {
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            if (c->Attribute("name") && name == c->Attribute("name")) return c;
        return nullptr;
    };
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        const auto fonts = shippedFonts(aspect, characters);
        for (const char* file : {"shop.xml", "shop_money.xml"}) {
            SCOPED_TRACE(file);
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile((shippedDataDir() + "/aspect/" + aspect + "/shop/" + file).c_str()));
            int struck = 0;
            // Each tile (an element with a "frame" child, or "default", the bank's plain look beside
            // its sale look), its old price and the price's stroke, in the tile or in a widget of it
            // ("discount").
            std::vector<const TiXmlElement*> stack{layout.RootElement()};
            while (!stack.empty()) {
                const TiXmlElement* tile = stack.back();
                stack.pop_back();
                for (const TiXmlElement* c = tile->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
                const TiXmlElement* frame = child(tile, "frame") ? child(tile, "frame") : child(tile, "default");
                if (!frame) continue;
                std::vector<const TiXmlElement*> holders{tile};
                for (const TiXmlElement* w = tile->FirstChildElement("Widget"); w; w = w->NextSiblingElement("Widget")) holders.push_back(w);
                for (const TiXmlElement* holder : holders) {
                    const float dx = holder == tile ? 0.0f : static_cast<float>(attribute(holder, "x"));
                    const float dy = holder == tile ? 0.0f : static_cast<float>(attribute(holder, "y"));
                    const TiXmlElement* price = child(holder, "old_price") ? child(holder, "old_price") : child(holder, "d_old_price");
                    if (!price) continue;
                    ++struck;
                    SCOPED_TRACE(std::string(tile->Attribute("name")) + "/" + price->Attribute("name"));
                    ASSERT_TRUE(price->Attribute("font") && fonts.count(price->Attribute("font")) && price->Attribute("align"));
                    const TiXmlElement* stroke = child(holder, "cross_out") ? child(holder, "cross_out") : child(holder, "strike");
                    ASSERT_TRUE(stroke) << "no stroke over the old price";
                    const ofRectangle box(dx + static_cast<float>(attribute(price, "x")), dy + static_cast<float>(attribute(price, "y")),
                                          static_cast<float>(attribute(price, "width")), static_cast<float>(attribute(price, "height")));
                    const float strokeMiddle = dy + static_cast<float>(attribute(stroke, "y") + attribute(stroke, "height") / 2);
                    // The buy button under the price, if one is (the shop's stands beside it).
                    const TiXmlElement* buy = child(tile, "buy_btn") ? child(tile, "buy_btn") : child(tile, "buy");
                    const bool buttonBelow = buy && attribute(buy, "y") > box.y && attribute(buy, "x") < box.x + box.width &&
                                             attribute(buy, "x") + 100 > box.x;
                    // The currency's picture beside the price, which the old price keeps clear of.
                    const TiXmlElement* icon = child(tile, "price_icon");
                    for (const std::string& text : prices.at(price->Attribute("name"))) {
                        const ScalingFont& font = *fonts.at(price->Attribute("font"));
                        const LaidOutText line = laidOutText(font, price->Attribute("align"), box, text);
                        if (icon) {
                            const bool apart = box.x + font.stringWidth(text) <= attribute(icon, "x") ||
                                               attribute(icon, "x") + attribute(icon, "width") <= box.x ||
                                               line.bottom <= attribute(icon, "y") ||
                                               attribute(icon, "y") + attribute(icon, "height") <= line.top;
                            EXPECT_TRUE(apart) << text << " lies over the price's icon";
                        }
                        EXPECT_EQ(line.lines, 1u) << text;
                        EXPECT_GE(line.top, attribute(frame, "y") + kRim) << text << " touches the tile's top";
                        EXPECT_GT(strokeMiddle, line.top + 4) << "the stroke passes over " << text;
                        EXPECT_LT(strokeMiddle, line.bottom - 4) << "the stroke passes over " << text;
                        if (buttonBelow) {
                            EXPECT_LE(line.bottom, attribute(buy, "y")) << text << " runs into the button";
                        }
                    }
                }
            }
            EXPECT_GE(struck, 10);
        }
    }
}

}  // namespace

namespace {

// The wheel picture's geometry (480 across, its middle at 240, 240): eight 45-degree wedges, each
// face turned to its wedge's middle, gold dividers 2.9 px to either side of the line, the rim from
// 219.6 px out and the hub 56 px round.
constexpr double kWheelMiddle = 240, kHalfWedge = 22.5, kDividerHalf = 2.9, kRim = 219.6, kHub = 56;

// How far the point of a face lies inside its wedge: the least of its distances to the two
// dividers, the rim and the hub's edge (negative outside).
double insideWedge(double x, double y) {
    const double dx = x - kWheelMiddle, dy = kWheelMiddle - y;
    const double r = std::hypot(dx, dy);
    if (dy <= 0) return -1;
    const double off = std::atan2(std::abs(dx), dy) * 180 / 3.14159265358979;
    const double toDivider = r * std::sin((kHalfWedge - off) * 3.14159265358979 / 180) - kDividerHalf;
    return std::min({toDivider, kRim - r, dy - kHub});
}

// Every face of the wheel's sector in both forms: each icon's and text's box lies inside its
// wedge by a few pixels, and each caption, in English and Russian in the shipped fonts, fits its
// box (the amounts as wide as "100"), so no caption reads on into the wedge beside it.
TEST(ShippedFortuneWheel, EveryFacesCaptionFitsItsBoxAndEveryBoxLiesInsideItsWedge) {
    ScreenScaler::resetInstance();
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        const auto texts = shippedStrings(language, "fortune.xml");
        ASSERT_TRUE(texts.count("FORTUNE_SLOT_NO_REPEATS"));
        std::string characters;
        for (const auto& [name, text] : texts) characters += text;
        for (const char* aspect : {"1366x768", "1024x768"}) {
            SCOPED_TRACE(aspect);
            const auto fonts = shippedFonts(aspect, characters);
            TiXmlDocument sector;
            ASSERT_TRUE(sector.LoadFile((shippedDataDir() + "/aspect/" + aspect + "/shop/fortune_sector.xml").c_str()));
            int captions = 0;
            for (const TiXmlElement* item = sector.RootElement()->FirstChildElement("Widget"); item;
                 item = item->NextSiblingElement("Widget")) {
                const TiXmlElement* face = item->FirstChildElement("Widget");
                ASSERT_NE(face, nullptr) << item->Attribute("name");
                EXPECT_EQ(attribute(face, "rotation"), 10) << "turned to the wedge's middle";
                for (const TiXmlElement* e = face->FirstChildElement(); e; e = e->NextSiblingElement()) {
                    SCOPED_TRACE(std::string(item->Attribute("name")) + "/" + e->Attribute("name"));
                    const double x = attribute(e, "x"), y = attribute(e, "y");
                    const double w = attribute(e, "width"), h = attribute(e, "height");
                    for (auto [cx, cy] : {std::pair{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}})
                        EXPECT_GE(insideWedge(cx, cy), 3) << "corner " << cx << "," << cy;
                    if (e->ValueStr() != "Text") continue;
                    ASSERT_TRUE(e->Attribute("font") && fonts.count(e->Attribute("font")));
                    const ScalingFont& font = *fonts.at(e->Attribute("font"));
                    const char* key = e->Attribute("text");
                    std::string text = key ? (texts.count(key) ? texts.at(key) : std::string()) : "100";
                    ASSERT_FALSE(text.empty()) << (key ? key : "");
                    captions += key != nullptr;
                    double widest = 0;
                    int lines = 0;
                    for (std::size_t start = 0;;) {
                        const std::size_t breakAt = text.find("\\n", start);
                        widest = std::max<double>(widest, font.stringWidth(text.substr(start, breakAt - start)));
                        ++lines;
                        if (breakAt == std::string::npos) break;
                        start = breakAt + 2;
                    }
                    EXPECT_LE(widest, w) << text;
                    EXPECT_LE(lines * font.getLineHeight(), h + 0.5) << text;
                }
            }
            EXPECT_EQ(captions, 6) << "no repeats, jackpot, chest, extra spin and the frames' hours";
        }
    }
}

}  // namespace
