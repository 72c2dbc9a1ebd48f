/*
 * Builds small widget trees from XML text and checks what the shop's widgets show for a pack, a
 * good or a count. The fixture loads a few goods, hands them to the application and registers the
 * widget classes; show() then builds a tree and makes it appear, and the cases look its widgets up
 * by name. Changes reach the widgets in two ways: by direct calls such as setBonusPack() and
 * refresh(), or by the events that follow a changed count. Time moves only when a case advances
 * the fake clock or calls root->update().
 */
#include "shop/screens/CommodityWidgets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "FakeClock.h"
#include "core/Config.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "render/ScalingFont.h"
#include "screens/IconTestSupport.h"
#include "screens/main/StatusBar.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityClasses.h"
#include "shop/model/CommodityManager.h"
#include "ui/KImage.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// The goods of the widgets' cases, with icons in the resolution folder, over the icon fixture's
// images and fonts.
class CommodityWidgets : public IconFixture {
protected:
    // The goods' classes go into the fixture's own registry, which must be filled before
    // loadCommodities() uses it; the widgets' classes go into the shared Factory. The blinker is
    // shared by the mana widgets too and outlives a test, so it is reset here, or a flash colour
    // or a running blink would carry over into the next case.
    CommodityWidgets() {
        registerCommodityClasses(registry);
        registerCommodityWidgetClasses(Factory::instance());
        device.dataFiles["shop/commodities.xml"] =
            "<Commodities>"
            "<Commodity name=\"mana\" icon=\"shop/mana.png\"/>"
            "<Commodity name=\"key\" icon=\"shop/key.png\"/>"
            "<Commodity name=\"hint1\" icon=\"shop/hint1.png\"/>"
            "<Commodity name=\"light1\" icon=\"shop/light1.png\"/>"
            "<Commodity name=\"dotted\" icon=\"\"/>"
            "<Commodity name=\"disable_repetitions_frame\" icon=\"\"/>"
            "</Commodities>";
        EXPECT_TRUE(goods.loadCommodities("shop/commodities.xml", registry));
        for (const char* icon : {"shop/mana.png", "shop/key.png", "shop/hint1.png", "shop/light1.png"}) put(icon, 8, 8);
        app.commodities = &goods;
        ManaWidget::sharedBlinker() = ColorBlinker();
    }
    ~CommodityWidgets() override {
        root.reset();  // the widgets let go of their icons while the image manager exists
    }

    Commodity* good(const std::string& name) { return goods.getCommodity(name); }
    // Searches the whole tree below root and gives null both for a missing name and for a widget
    // of another type. Where a name occurs twice, as "mana" does in kPackViews, the cases search
    // from the wanted view instead.
    template <class T>
    T* find(const std::string& name) {
        return dynamic_cast<T*>(root->findChild(name, true));
    }
    // The text's widgets under a plain root.
    void show(const std::string& xml) {
        // Each load gets a file name of its own, widgets_1.xml, then widgets_2.xml. The new tree
        // replaces the old one, so widget pointers from before a second show() must be looked up
        // again.
        root = load("<Widget>" + xml + "</Widget>", "widgets_" + std::to_string(++m_loads) + ".xml");
        root->willAppear();
    }
    // A null widget counts as not visible, so a missing child and a hidden one read alike.
    static bool visible(Widget* widget) { return widget && widget->isVisible(); }
    std::string text(const std::string& name) {
        auto* label = find<Label>(name);
        return label ? label->getText() : "<none>";
    }
    // The text a mana label holds: a colour mark of eight hex digits around the count. printf
    // leaves braces alone, so both of each pair stay in the text. The longest result, with an
    // 11-character number, takes 39 characters and the end mark, which fits the 48.
    static std::string marked(std::uint32_t colour, int count) {
        char out[48];
        std::snprintf(out, sizeof out, "{{color=%08x}}%d{{/color}}", colour, count);
        return out;
    }

    FakeClock clock{1'800'000'000'000};
    Factory registry;
    // Declared before root, so the goods are destroyed after the widgets that refer to them.
    CommodityManager goods;
    std::unique_ptr<Widget> root;

private:
    int m_loads = 0;
};

// One widget with both layouts: "small" for a pack of one item and "big" for two. Child names
// repeat between the two, and "x2box" starts hidden so that a case can see it being shown.
constexpr const char* kPackViews =
    "<BonusPackWidget name=\"pack\">"
    "<Widget name=\"small\"><Text name=\"mana\"/><CommodityWidget name=\"bonus\"><Image name=\"img\"/>"
    "<Text name=\"amount\"/></CommodityWidget></Widget>"
    "<Widget name=\"big\"><Text name=\"mana\"/>"
    "<CommodityWidget name=\"bonus1\"><Image name=\"img\"/><Text name=\"amount\"/></CommodityWidget>"
    "<CommodityWidget name=\"bonus2\"><Image name=\"img\"/><Text name=\"amount\"/></CommodityWidget></Widget>"
    "<Widget name=\"x2box\" visible=\"0\"><Text name=\"x2mana\"/></Widget>"
    "</BonusPackWidget>";

TEST_F(CommodityWidgets, OneItemPacksShowManaAsTextAsAGoodOrAsUnknown) {
    show(kPackViews);
    Widget* pack = find<Widget>("pack");
    Widget* small = find<Widget>("small");
    BonusPack mana;
    mana.addItem(good("mana"), 50);
    // With true as the last argument, a plain mana label gets a plus sign before its number.
    BonusPackWidget::setBonusPack(pack, &mana, true);
    EXPECT_TRUE(visible(small));
    EXPECT_FALSE(visible(find<Widget>("big")));
    EXPECT_FALSE(visible(small->findChild("bonus", false)));
    EXPECT_EQ(dynamic_cast<Label*>(small->findChild("mana", false))->getText(), "+50");

    BonusPack unknown;
    unknown.addItem(good("mana"), BonusPackItem::kUnknownAmount);
    BonusPackWidget::setBonusPack(pack, &unknown, true);
    EXPECT_EQ(dynamic_cast<Label*>(small->findChild("mana", false))->getText(), "?");

    // A pack with a text shows the text in the mana label and nothing else.
    BonusPack texted = mana;
    // The copy still holds its 50 mana, so this shows that the text wins over the item.
    texted.text = "A surprise";
    BonusPackWidget::setBonusPack(pack, &texted, true);
    EXPECT_EQ(dynamic_cast<Label*>(small->findChild("mana", false))->getText(), "A surprise");

    // One item of another good: the mana part hides, the good shows in "bonus".
    BonusPack key;
    key.addItem(good("key"), 2);
    BonusPackWidget::setBonusPack(pack, &key, true);
    auto* bonus = dynamic_cast<CommodityWidget*>(small->findChild("bonus", false));
    EXPECT_FALSE(visible(small->findChild("mana", false)));
    EXPECT_EQ(bonus->getCommodity(), good("key"));
    // The plus sign belongs to the mana label: a good in a CommodityWidget shows the bare 2,
    // although the last argument is true here too.
    EXPECT_EQ(dynamic_cast<Label*>(bonus->findChild("amount", true))->getText(), "2");
    EXPECT_EQ(dynamic_cast<KImage*>(bonus->findChild("img", true))->getImage(), images->getImageOrNull("shop/key.png"));
}

TEST_F(CommodityWidgets, AManaCommodityWidgetShowsTheManaIconAndTheBareAmount) {
    // Here "mana" is a CommodityWidget and not a Text, so the pack hands it the good and the
    // amount, and it fills its own "img" and "amount" children.
    show("<BonusPackWidget name=\"pack\"><Widget name=\"small\">"
         "<CommodityWidget name=\"mana\"><Image name=\"img\"/><Text name=\"amount\"/></CommodityWidget>"
         "<Widget name=\"bonus\"/></Widget></BonusPackWidget>");
    BonusPack mana;
    mana.addItem(good("mana"), 50);
    BonusPackWidget::setBonusPack(find<Widget>("pack"), &mana, false);
    auto* widget = find<CommodityWidget>("mana");
    EXPECT_EQ(widget->getCommodity(), good("mana"));
    EXPECT_EQ(text("amount"), "50");
    ASSERT_NE(find<KImage>("img")->getImage(), nullptr);
    EXPECT_EQ(find<KImage>("img")->getImage(), images->getImageOrNull("shop/mana.png"));

    // Disappearing lets go of the icon and forgets the good.
    widget->didDisappear();
    EXPECT_EQ(widget->getCommodity(), nullptr);
    EXPECT_EQ(find<KImage>("img")->getImage(), nullptr);
}

TEST_F(CommodityWidgets, TwoItemPacksFillBonus1AndBonus2OrManaAndBonus2) {
    show(kPackViews);
    Widget* pack = find<Widget>("pack");
    Widget* big = find<Widget>("big");
    BonusPack manaKey;
    manaKey.addItem(good("mana"), 100);
    manaKey.addItem(good("key"), 1);
    manaKey.addItem(good("hint1"), 3);  // after the second: not shown
    BonusPackWidget::setBonusPack(pack, &manaKey, true);
    EXPECT_TRUE(visible(big));
    EXPECT_FALSE(visible(find<Widget>("small")));
    EXPECT_FALSE(visible(big->findChild("bonus1", false)));
    EXPECT_EQ(dynamic_cast<Label*>(big->findChild("mana", false))->getText(), "+100");
    // With mana first, the second item still goes into "bonus2" and "bonus1" stays hidden; the
    // items do not move up.
    auto* second = dynamic_cast<CommodityWidget*>(big->findChild("bonus2", false));
    EXPECT_EQ(second->getCommodity(), good("key"));
    EXPECT_EQ(dynamic_cast<Label*>(second->findChild("amount", true))->getText(), "1");

    BonusPack goodsOnly;
    goodsOnly.addItem(good("hint1"), 3);
    goodsOnly.addItem(good("key"), 4);
    // The same tree is filled a second time, so what the mana pack left behind must give way: the
    // mana label hides, and "bonus2" goes from 1 to 4.
    BonusPackWidget::setBonusPack(pack, &goodsOnly, true);
    auto* first = dynamic_cast<CommodityWidget*>(big->findChild("bonus1", false));
    EXPECT_FALSE(visible(big->findChild("mana", false)));
    EXPECT_EQ(first->getCommodity(), good("hint1"));
    EXPECT_EQ(dynamic_cast<Label*>(first->findChild("amount", true))->getText(), "3");
    EXPECT_EQ(dynamic_cast<Label*>(second->findChild("amount", true))->getText(), "4");
}

TEST_F(CommodityWidgets, NoPackHidesTheWidgetOrShowsAnEmptySmallView) {
    show(kPackViews);
    Widget* pack = find<Widget>("pack");
    BonusPack empty;
    // The two ways to show no pack: an empty pack with true hides the whole widget, while null
    // with false, further down, leaves its visibility alone and shows a small view with both
    // children hidden.
    BonusPackWidget::setBonusPack(pack, &empty, true);
    EXPECT_FALSE(pack->isVisible());

    pack->setVisible(true);
    BonusPackWidget::setBonusPack(pack, nullptr, false);
    Widget* small = find<Widget>("small");
    EXPECT_TRUE(pack->isVisible());  // its own visibility stays
    EXPECT_TRUE(visible(small));
    EXPECT_FALSE(visible(small->findChild("mana", false)));
    EXPECT_FALSE(visible(small->findChild("bonus", false)));
    EXPECT_FALSE(visible(find<Widget>("big")));
    // The same call on a hidden widget: it must not turn the widget on either.
    pack->setVisible(false);
    BonusPackWidget::setBonusPack(pack, nullptr, false);
    EXPECT_FALSE(pack->isVisible());

    // Starts from the hidden widget on purpose: doubled mana shows the widget again and puts the
    // x2 box in place of the small view.
    BonusPackWidget::setDoubleMana(pack, true, 250);
    EXPECT_TRUE(pack->isVisible());
    EXPECT_TRUE(visible(find<Widget>("x2box")));
    EXPECT_FALSE(visible(small));
    EXPECT_EQ(text("x2mana"), "+250");
    BonusPackWidget::setBonusPack(nullptr, &empty, true);  // no widget: nothing happens
}

TEST_F(CommodityWidgets, ALightTakesOnlyADirectAmountChild) {
    show("<CommodityWidget name=\"w\"><Widget name=\"inner\"><Text name=\"amount\"/></Widget></CommodityWidget>");
    auto* widget = find<CommodityWidget>("w");
    widget->setCommodity(good("light1"));
    widget->setAmount(7);
    widget->refresh();
    EXPECT_EQ(text("amount"), "");  // the nested one is not the light's
    // The amount of 7 set earlier outlasts the change of good. A key is not bound to direct
    // children, so the same nested label now takes it.
    widget->setCommodity(good("key"));
    widget->refresh();
    EXPECT_EQ(text("amount"), "7");

    show("<CommodityWidget name=\"w\"><Text name=\"amount\"/></CommodityWidget>");
    // The earlier pointer went with the old tree, so the widget is looked up anew.
    widget = find<CommodityWidget>("w");
    widget->setCommodity(good("light1"));
    widget->setAmount(100);
    widget->refresh();
    EXPECT_EQ(text("amount"), "100");
}

TEST_F(CommodityWidgets, QuantityCountsItsGoodAndSurvivesMissingParts) {
    // Three widgets for three cases: a known good with a label, an unknown good, whose label stays
    // empty, and a known good without a label, which must take the key's event without failing.
    show("<Widget><CommodityQuantity name=\"q\" commodity=\"key\"><Text name=\"value\"/></CommodityQuantity>"
         "<CommodityQuantity name=\"none\" commodity=\"nothing\"><Text name=\"value2\"/></CommodityQuantity>"
         "<CommodityQuantity name=\"bare\" commodity=\"key\"/></Widget>");
    EXPECT_EQ(text("value"), "0");
    // Nobody calls refresh() here: the change of the count alone brings the label up to date.
    good("key")->add(3, false);
    EXPECT_EQ(text("value"), "3");
    EXPECT_EQ(text("value2"), "");
    root->willDisappear();
    root->didDisappear();
    good("key")->add(1, false);
    EXPECT_EQ(text("value"), "3");  // off the bus once gone
}

TEST_F(CommodityWidgets, ManaShowsItsCountInTheBlinkersColourAndPlacesIconAndGlow) {
    font("mana_font", 20, 24);
    show("<ManaWidget name=\"m\"><Properties><Property key=\"flash_color\">ff00ff00</Property></Properties>"
         "<Text name=\"value\" font=\"mana_font\" align=\"E\" x=\"100\" y=\"10\" width=\"200\" height=\"30\"/>"
         "<Image name=\"icon\" x=\"0\" y=\"12\" width=\"20\" height=\"20\"/>"
         "<Image name=\"glow\" x=\"0\" y=\"5\" width=\"40\" height=\"40\"/></ManaWidget>");
    auto* label = find<Label>("value");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getFont(), nullptr);
    // The low four bits of the alignment are 3 for "E"; the places computed below hold only for a
    // label aligned to its right edge.
    ASSERT_EQ(label->getAlign() & 0xF, 3u);
    const std::uint32_t own = label->getTextColor();
    auto* mana = dynamic_cast<CommodityInConfig*>(good("mana"));
    // The bought part is set to 0 first, so that the total is exactly the 1234 earned.
    mana->setValue(0, true);
    mana->setValue(1234, false);
    EXPECT_EQ(label->getText(), marked(own, 1234));
    EXPECT_EQ(find<ManaWidget>("m")->getShownCount(), 1234);

    const int width = static_cast<int>(label->getFont()->stringWidth("1234"));
    // The icon stands left of the number: the label's right edge at 300, less the text's width,
    // less the icon's own 20. For a text 48 wide that would be 232. Its y stays as the layout gave
    // it.
    EXPECT_FLOAT_EQ(find<KImage>("icon")->getRect().x, 100 + 200 - width - 20);
    EXPECT_FLOAT_EQ(find<KImage>("icon")->getRect().y, 12);
    // The glow is centred on the number: 300 less half the text's width, less half of its own 40.
    // The halving is done in whole numbers, so an odd width must be cut the same way here. For a
    // width of 48 it would be 256.
    EXPECT_FLOAT_EQ(find<KImage>("glow")->getRect().x, static_cast<int>(300 - width / 2) - 20);

    // Unlimited mana bought and enabled: placed as if the number were "666".
    app.config().setString("mana_unlimited_enable", "1");
    app.config().setString("mana_unlimited_purchased", "1");
    // The settings are written directly, so this event is what makes the widget place its images
    // again.
    sendNamedEvent("update_mana_widget", 0, 0);
    const int wide = static_cast<int>(label->getFont()->stringWidth("666"));
    // Were the two widths equal, the next check would pass without any new placing.
    EXPECT_NE(wide, width);
    EXPECT_FLOAT_EQ(find<KImage>("icon")->getRect().x, 300 - wide - 20);

    // "blink_mana" blinks the number in the flash colour, 3 pulses over 1500 ms.
    sendNamedEvent(kBlinkMana, 0, 0);
    EXPECT_EQ(label->getText(), marked(0xff00ff00u, 1234));
    // Three pulses in 1500 ms make 500 ms each, so 250 ms is the middle of the first, where the
    // colour is halfway between the flash and the label's own. Six more steps bring the total to
    // 1750 ms, past the end, and the label's own colour returns.
    root->update(250);
    EXPECT_EQ(label->getText(), marked(blendColor(0xff00ff00u, own, 0.5), 1234));
    for (int i = 0; i < 6; ++i) root->update(250);
    EXPECT_FALSE(ManaWidget::sharedBlinker().active);
    EXPECT_EQ(label->getText(), marked(own, 1234));
}

TEST_F(CommodityWidgets, ALeftAlignedManaPutsItsIconBeforeTheLabel) {
    show("<ManaWidget name=\"m\"><Text name=\"value\" align=\"W\" x=\"100\" y=\"0\" width=\"50\" height=\"20\"/>"
         "<Image name=\"icon\" x=\"0\" y=\"3\" width=\"16\" height=\"16\"/></ManaWidget>");
    // The label's left edge at 100 less the icon's width of 16; the width of the number plays no
    // part on this side.
    EXPECT_FLOAT_EQ(find<KImage>("icon")->getRect().x, 84);
    EXPECT_EQ(ManaWidget::sharedBlinker().blinkColor, 0xFFFF0000u);  // the default flash colour
}

TEST_F(CommodityWidgets, AFrameTimerShowsTheTimeLeftAndHidesAtTheEnd) {
    show("<FrameItemTimer name=\"t\" commodity=\"dotted\" event=\"commodity_cgf_changed\">"
         "<Text name=\"time\"/></FrameItemTimer>");
    auto* timer = find<FrameItemTimer>("t");
    auto* label = find<Label>("time");
    // Nothing has been bought yet, so there is no end time to count towards.
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(label->isVisible());

    // 90 minutes of the frame: the event with the frame makes it look again.
    auto* dotted = dynamic_cast<CommodityInConfig*>(good("dotted"));
    const std::int64_t now = clock.wallSeconds();
    // The frame's value is the moment it ends, in seconds, kept in the bought part. The clock's
    // 1,800,000,000 s plus 5,400 still fits the 32 bits of the cast.
    dotted->setValue(static_cast<std::uint32_t>(now + 90 * 60), true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(label->isVisible());
    root->update(16);
    EXPECT_NE(label->getText().find("FORMAT_TIME_HOURS_MINUTES"), std::string::npos) << label->getText();

    // Lands exactly on the end: no time left already counts as over.
    clock.advanceMillis(90 * 60 * 1000);
    root->update(16);
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(label->isVisible());
    const std::string last = label->getText();
    // With the clock a minute back there would be 60 s left again, but an update does not wake a
    // timer that has ended.
    clock.advanceMillis(-60 * 1000);  // no ticking once inactive
    root->update(16);
    EXPECT_EQ(label->getText(), last);
    EXPECT_FALSE(timer->isActive());

    // Another good's event is ignored; a timer without its label or good does not fail.
    show("<Widget><FrameItemTimer name=\"a\" commodity=\"dotted\" event=\"commodity_cgf_changed\"/>"
         "<FrameItemTimer name=\"b\" commodity=\"key\" event=\"commodity_cgf_changed\"/></Widget>");
    dotted->setValue(static_cast<std::uint32_t>(clock.wallSeconds() + 3600), true);
    // Without a label there is nothing to show, yet the timer still runs; the update after it must
    // cope with that.
    EXPECT_TRUE(find<FrameItemTimer>("a")->isActive());
    root->update(16);
    good("key")->add(1, false);
    EXPECT_FALSE(find<FrameItemTimer>("b")->isActive());
}

// The no-repeats right owned for good has no end: the timer says so instead of counting days.
TEST_F(CommodityWidgets, AFrameTimerOfARightOwnedForGoodShowsItEndless) {
    show("<FrameItemTimer name=\"t\" commodity=\"disable_repetitions_frame\" event=\"commodity_cgf_changed\">"
         "<Text name=\"time\"/></FrameItemTimer>");
    auto* frame = dynamic_cast<CommodityInConfig*>(good("disable_repetitions_frame"));
    ASSERT_NE(frame, nullptr);
    // kOwned goes into the same value that otherwise holds an end time, and the timer takes it as
    // a mark and not as a moment to count down to.
    frame->setValue(CommodityDisableRepetitions::kOwned, true);
    root->update(16);
    auto* label = find<Label>("time");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getText(), "FRAME_ENDLESS");
}

}  // namespace
