// The shop screen's own behaviour over a small layout of its parts: the flights of bought goods
// to the status bar, the mana tag, the discount announcement, the in-app flag and the additional
// control.

#include "shop/screens/LayoutShop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "LogCapture.h"
#include "ShopTestSupport.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "game/Pentagram.h"
#include "render/ScalingFont.h"
#include "screens/main/StatusBarClasses.h"
#include "shop/screens/PriceTag.h"
#include "ui/ContainerWidgetClasses.h"
#include "ui/KImage.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// Drives a LayoutShop by hand: a test writes its settings, calls open() with the items it needs,
// then presses buttons, sends events and steps time itself. What the screen did is read back from
// recorded events, the app's boxes, the settings and the widgets' rectangles. Settings that decide
// how the screen starts are written before open(), and widget pointers taken from one open() are
// dead after the next, which replaces the screen.
class ShopScreen : public ShopFixture {
protected:
    ShopScreen() {
        registerShopLayoutClasses();
        registerPriceTagClass();
        registerContainerWidgetClasses();
        registerStatusBarClasses(Factory::instance());
        font("medium", 20, 24);
        put("shop/lightning.png", 16, 16);
    }
    // The screen goes first, while the fixture's host that it was given is still alive.
    ~ShopScreen() override { shop.reset(); }

    // A shop of the items with a status bar of every counter, appeared.
    void open(const std::string& items) {
        // The counter gives each layout its own file name, shop_screen_1.xml and then
        // shop_screen_2.xml, so a test that opens twice cannot get its first layout back from
        // Widget's XML cache. The items are pasted in as they are and must be well-formed XML.
        addLayout("shop_screen_" + std::to_string(++m_opened) + ".xml",
                  "<Layout name=\"Shop\">"
                  "<Text name=\"mana_amount_label\" font=\"medium\" x=\"100\" y=\"10\" width=\"400\" height=\"30\""
                  " align=\"C\" text=\"Mana:\"/>"
                  "<PriceTag name=\"mana_amount_tag\" x=\"0\" y=\"12\" width=\"0\" height=\"30\"/>"
                  "<Widget name=\"status_bar\" x=\"0\" y=\"0\" width=\"1000\" height=\"60\">"
                  "<Widget name=\"light\" x=\"600\" y=\"4\" width=\"200\" height=\"50\">"
                  "<Button name=\"pentagram_btn\" x=\"10\" y=\"1\" width=\"48\" height=\"48\"/></Widget>"
                  "<Widget name=\"gray\" x=\"100\" y=\"6\" width=\"48\" height=\"48\"/>"
                  "<Widget name=\"dotted\" x=\"200\" y=\"6\" width=\"48\" height=\"48\"/>"
                  "<Widget name=\"disable_repetitions\" x=\"300\" y=\"6\" width=\"48\" height=\"48\"/>"
                  "<Image name=\"wah\" x=\"0\" y=\"0\" width=\"80\" height=\"80\"/>"
                  "</Widget>"
                  "<Widget name=\"list\" x=\"100\" y=\"200\" width=\"400\" height=\"400\">" +
                      items + "</Widget></Layout>");
        shop = std::make_unique<LayoutShop>();
        // The host comes before the load because it turns a layout's name into a path.
        shop->setHost(&host);
        shop->loadFromFile("shop_screen_" + std::to_string(m_opened) + ".xml");
        shop->willAppear();
        shop->loadResources(false);
        shop->arrangeChildren();
    }
    void frames(int count, double dtMs = 16) {
        for (int i = 0; i < count; ++i) shop->update(dtMs);
    }
    // The item, not the status bar's counter of the same name.
    Widget* listed(const std::string& name) { return shop->findChild("list", true)->findChild(name, false); }
    // Null both for an unknown name and for a widget that is no ShopItem, since dynamic_cast
    // passes a null through.
    ShopItem* item(const std::string& name) { return dynamic_cast<ShopItem*>(listed(name)); }
    // Plays both halves of a purchase, the press and the left answer to the buy dialog, without
    // running a frame, so a caller can look at the state before anything has moved. A failed
    // assertion here leaves only this helper; the test goes on.
    void buy(const std::string& name) {
        ShopItem* shopItem = item(name);
        ASSERT_NE(shopItem, nullptr) << name;
        auto* button = dynamic_cast<KButton*>(shopItem->findChild("buy", true));
        ASSERT_TRUE(button && button->isVisible()) << name;
        shopItem->buttonClicked(button);
        shopItem->dialogDidClose(answers.box(kMessageBoxLeft), ShopItem::kBuyDialog);
    }
    // Neither lookup is checked, so the item and its child must exist in the layout.
    ofPoint position(const std::string& item, const char* child) {
        return listed(item)->findChild(child, true)->getPosition();
    }

    std::unique_ptr<LayoutShop> shop;

private:
    int m_opened = 0;
};

TEST_F(ShopScreen, ALightFliesToThePentagramAndItsPowerChangesWhenItLands) {
    open(itemXml("ShopItem", "light2") + itemXml("ShopItem", "hint1") + itemXml("ShopItem", "gray"));
    EventRecorder heard({kPentagramPowerChanged, "play_wah_anim"});
    // The start, the size and the end are taken before the purchase, because the flight moves and
    // scales this very icon.
    const ofPoint start = position("light2", "anim_icon");
    const float size = listed("light2")->findChild("anim_icon", true)->getRect().width;
    Widget* icon = listed("light2")->findChild("anim_icon", true);
    Widget* target = shop->findChild("pentagram_btn", true);
    const ofPoint end = Widget::convertPointTo(start, target, icon);

    buy("light2");
    EXPECT_EQ(heard.count(), 0);
    EXPECT_GT(shop->flights().size(), 0u);
    // The splash stands centred on the light's group.
    EXPECT_FLOAT_EQ(shop->findChild("wah", true)->getRect().x, 600 + (200 - 80) / 2);
    // The splash is taller than the group, so it begins above it: 4 + (50 - 80) / 2 = -11.
    EXPECT_FLOAT_EQ(shop->findChild("wah", true)->getRect().y, 4 + (50 - 80) / 2.0f);

    frames(1, 250);  // half way: the path bows out by 100 units to the right of the target
    EXPECT_NEAR(icon->getRect().x, end.x + LayoutShop::kBend, 12.0);
    frames(1, 250);
    // Landed: grown to the target's width, its centre on the target's centre.
    const ofRectangle landed = icon->getRect();
    const ofRectangle aim = target->getRect();
    // Each rectangle is relative to its own parent, so the centre is carried from the button's
    // parent to the icon's before the two are compared.
    const ofPoint aimCentre = Widget::convertPointTo(ofPoint(aim.x + aim.width / 2, aim.y + aim.height / 2),
                                                     target->getParent(), icon->getParent());
    EXPECT_NEAR(landed.width, aim.width, 0.5);
    EXPECT_NEAR(landed.x + landed.width / 2, aimCentre.x, 20.0);
    // 500 ms have passed and the icon has arrived, yet nothing is reported; both events come
    // within the next 60 * 16 = 960 ms.
    EXPECT_EQ(heard.count(), 0);
    frames(60, 16);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"play_wah_anim", kPentagramPowerChanged}));
    EXPECT_TRUE(shop->flights().isFinished());
    // Home again, invisible, at its own size.
    EXPECT_FLOAT_EQ(icon->getRect().x, start.x);
    EXPECT_FLOAT_EQ(icon->getRect().y, start.y);
    EXPECT_NEAR(icon->getRect().width, size, 0.5);
    EXPECT_FLOAT_EQ(icon->getAlpha(), 0.0f);

    // A hint has no counter on the bar: the power change comes at once, nothing flies.
    heard.take();
    buy("hint1");
    EXPECT_EQ(heard.lines, std::vector<std::string>{kPentagramPowerChanged});

    // The grey frame flies straight (no bend) and changes no power.
    heard.take();
    buy("gray");
    Widget* grayIcon = listed("gray")->findChild("anim_icon", true);
    // Taken before the first frame, while the icon is still at its starting place. The search goes
    // through the status bar because the list holds a "gray" too.
    const ofPoint grayEnd = Widget::convertPointTo(position("gray", "anim_icon"), shop->findChild("status_bar", true)
                                                                                        ->findChild("gray", true),
                                                   grayIcon);
    frames(1, 250);
    EXPECT_NEAR(grayIcon->getRect().x, grayEnd.x, 12.0);
    frames(60, 16);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"play_wah_anim"});
}

TEST_F(ShopScreen, TheManaTagStandsBesideTheCentredTextAndCountsTheMana) {
    open(itemXml("ShopItem", "hint1"));
    auto* label = dynamic_cast<Label*>(shop->findChild("mana_amount_label", true));
    auto* tag = dynamic_cast<PriceTag*>(shop->findChild("mana_amount_tag", true));
    ASSERT_TRUE(label && tag && label->getFont());
    const float width = label->getFont()->stringWidth("Mana:");
    // Guards the next check: a text of zero width would put the tag at 305 and prove nothing about
    // measuring.
    EXPECT_GT(width, 10);
    // The text's right end plus a gap of 5. A text 60 wide would span 270 to 330 in the label, and
    // the tag would stand at 335.
    EXPECT_FLOAT_EQ(tag->getRect().x, 100 + (400 + width) / 2 + 5);
    EXPECT_FLOAT_EQ(tag->getRect().y, 12);
    setMana(321, 0);
    frames(1);
    EXPECT_EQ(tag->getText(), "321");
}

TEST_F(ShopScreen, ADiscountIsAnnouncedOnceUntilTheDiscountsAreEmptied) {
    settings().setString(cfg::kPriceShopDiscounts, R"({"hint1": -30})");
    settings().setBool(cfg::kPriceShopDiscountsAnnounced, false);
    open(itemXml("ShopItem", "hint1"));
    frames(5);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "SHOP_DISCOUNTS_ANNOUNCE_MSG");
    EXPECT_EQ(app.boxes[0].caption1, "DISMISS");
    EXPECT_EQ(app.boxes[0].caption2, "");
    EXPECT_EQ(app.boxes[0].dialogId, 0);
    EXPECT_TRUE(settings().getBool(cfg::kPriceShopDiscountsAnnounced));
    // This is a new screen, so only the flag kept in the settings can hold the second announcement
    // back.
    open(itemXml("ShopItem", "hint1"));
    frames(5);
    EXPECT_EQ(app.boxes.size(), 1u);

    // Emptied and shown again: the next discount is news again.
    settings().setString(cfg::kPriceShopDiscounts, "");
    open(itemXml("ShopItem", "hint1"));
    // Opening with no discounts clears the flag before any frame runs.
    EXPECT_FALSE(settings().getBool(cfg::kPriceShopDiscountsAnnounced));
    settings().setString(cfg::kPriceShopDiscounts, R"({"hint1": -10})");
    open(itemXml("ShopItem", "hint1"));
    frames(2);
    // The boxes add up over the whole test: one from the first discount, one from this.
    EXPECT_EQ(app.boxes.size(), 2u);
}

TEST_F(ShopScreen, APentagramPurchaseSwitchesTheAdditionalControlAndIsNoInAppMade) {
    settings().setString(cfg::kSocialNetAdditionalCommodity, "add_pentagram_rm");
    settings().setBool(cfg::kInappMade, false);
    device.gameType = Pentagram::kLightGameType;  // the light system spends light: the offer makes sense
    // Listens before open(), since the change is reported while the screen opens.
    EventRecorder measured({kEventScrollviewContentChanged});
    open("<AdditionalControll name=\"more\" width=\"400\" height=\"100\">"
         "<Widget name=\"add_bonuspack\"/><Widget name=\"add_pentagram_rm\"/><Widget name=\"add_bonuspack_rm\"/>"
         "</AdditionalControll>");
    // Joins the names of all visible offers, so a single comparison also fails when two show at
    // once. It reads shop at each call and so follows the second open().
    auto shown = [this] {
        std::string out;
        for (const char* name : {"add_bonuspack", "add_pentagram_rm", "add_bonuspack_rm"})
            if (shop->findChild(name, true)->isVisible()) out += name;
        return out;
    };
    EXPECT_EQ(shown(), "add_pentagram_rm");
    EXPECT_EQ(measured.count(), 1);
    JsonDocument pentagram(R"({"id": "inapp_pentagram"})");
    sendDocumentEvent(kEventInappBuy, 0, &pentagram);
    EXPECT_EQ(shown(), "add_bonuspack_rm");
    EXPECT_FALSE(settings().getBool(cfg::kInappMade));
    JsonDocument mana(R"({"id": "mana200"})");
    sendDocumentEvent(kEventInappBuy, 0, &mana);
    EXPECT_TRUE(settings().getBool(cfg::kInappMade));

    settings().setString(cfg::kSocialNetAdditionalCommodity, "add_bonuspack");
    open("<AdditionalControll name=\"more\"><Widget name=\"add_bonuspack\"/><Widget name=\"add_pentagram_rm\"/>"
         "<Widget name=\"add_bonuspack_rm\"/></AdditionalControll>");
    EXPECT_EQ(shown(), "add_bonuspack");
    shop->willDisappear();
    shop->didDisappear();
    // Cleared so that a screen still listening would set it again; the shop object itself is still
    // alive here.
    settings().setBool(cfg::kInappMade, false);
    sendDocumentEvent(kEventInappBuy, 0, &mana);
    EXPECT_FALSE(settings().getBool(cfg::kInappMade));  // off the bus once gone
}

// A layout of a hundred thousand elements (6,000 items of 17 each) opens at once with the items
// of its first 4,096 widgets, logged, instead of taking minutes and gigabytes.
TEST_F(ShopScreen, AHostileLayoutOfAHundredThousandElementsOpensWithItsFirstItemsAndSaysSo) {
    // Must exist before open(), which is when the limit is reached and logged.
    LogCapture log;
    std::string items;
    for (int i = 0; i < 6000; ++i) items += itemXml("ShopItem", "hint1");
    open(items);
    frames(3);
    const std::size_t made = shop->findChild("list", true)->getChildren().size();
    EXPECT_GT(made, 10u);  // the first items are there
    // At 17 widgets an item, 4096 widgets make about 240 items, so both bounds leave wide room.
    EXPECT_LT(made, 1000u);
    EXPECT_TRUE(log.contains("more than 4096 widgets"));
}

}  // namespace
