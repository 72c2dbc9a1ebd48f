// The shipped reward box of both aspects: a message of three lines in its font, centred in its
// field as the box places it, ends clear above the goods' icons, and the goods' descriptions hold
// four lines of their font (the longest shipped one wraps to four) and end above the button.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <map>
#include <string>

#include "render/ScreenScaler.h"
#include "support/ShippedTexts.h"

namespace {

std::string sourceDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return dir ? dir : ".";
}

const TiXmlElement* named(const TiXmlElement* e, const std::string& name) {
    for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
        if (c->Attribute("name") && name == c->Attribute("name")) return c;
        if (const TiXmlElement* inner = named(c, name)) return inner;
    }
    return nullptr;
}

double attribute(const TiXmlElement* e, const char* name) {
    double value = 0;
    if (e) e->QueryDoubleAttribute(name, &value);
    return value;
}

// The line height of a font of the resolution folder's font list; 0 when it has none.
double lineHeight(const std::string& resolution, const std::string& font) {
    TiXmlDocument config;
    if (!config.LoadFile((sourceDir() + "/data/resolution/" + resolution + "/fontconfig.xml").c_str())) return 0;
    for (const TiXmlElement* f = config.RootElement()->FirstChildElement("Font"); f; f = f->NextSiblingElement("Font"))
        if (f->Attribute("name") && font == f->Attribute("name")) return attribute(f, "line_height");
    return 0;
}

TEST(RewardBoxLayout, AThreeLineMessageEndsAboveTheGoodsAndFourLinesOfTheirTextsAboveTheButton) {
    constexpr double kClearance = 6;  // design units between the message's last line and the icons
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument box;
        ASSERT_TRUE(box.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/message_box/message_box_shop_bonus.xml").c_str()));
        const TiXmlElement* root = box.RootElement();
        const TiXmlElement *field = named(root, "message_field"), *message = named(root, "message");
        const TiXmlElement *content = named(root, "bonus_content"), *button = named(root, "middle");
        ASSERT_TRUE(field && message && content && button);
        const double line = lineHeight(aspect, message->Attribute("font") ? message->Attribute("font") : "");
        ASSERT_GT(line, 0);
        const double messageBottom = attribute(field, "y") + (attribute(field, "height") + 3 * line) / 2;
        for (const char* position : {"pos_1", "pos_2", "pos_3"}) {
            SCOPED_TRACE(position);
            const TiXmlElement* icon = named(content, position);
            ASSERT_NE(icon, nullptr);
            const double iconTop = attribute(content, "y") + attribute(icon, "y");
            EXPECT_LE(messageBottom + kClearance, iconTop) << "three lines of the message reach the icons";
            const TiXmlElement* desc = named(icon, "pos_desc");
            ASSERT_NE(desc, nullptr);
            EXPECT_LE(iconTop + attribute(desc, "y") + attribute(desc, "height"), attribute(button, "y"))
                << "the description reaches the button";
            EXPECT_GE(attribute(desc, "height"), 4 * lineHeight(aspect, desc->Attribute("font") ? desc->Attribute("font") : ""))
                << "four lines of the description";
        }
    }
}

// A three-line message (a gift's header and its text) starts at least as far below the box's top
// as the button ends above its bottom: its first line once stood 9 units under the top, half the
// button's 18.
TEST(RewardBoxLayout, AThreeLineMessageKeepsTheButtonsMarginFromTheTop) {
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument box;
        ASSERT_TRUE(box.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/message_box/message_box_shop_bonus.xml").c_str()));
        const TiXmlElement* root = box.RootElement();
        const TiXmlElement *field = named(root, "message_field"), *message = named(root, "message"), *button = named(root, "middle");
        const TiXmlElement* frame = named(root, "frame");
        ASSERT_TRUE(field && message && button && frame);
        const double line = lineHeight(aspect, message->Attribute("font") ? message->Attribute("font") : "");
        ASSERT_GT(line, 0);
        EXPECT_EQ(attribute(frame, "height"), attribute(root, "height")) << "the frame covers the box";
        // The button picture's height: the button takes its picture's size.
        const double buttonHeight = attribute(button, "height") > 0 ? attribute(button, "height") : 48;
        const double bottomMargin = attribute(root, "height") - (attribute(button, "y") + buttonHeight);
        const double messageTop = attribute(field, "y") + (attribute(field, "height") - 3 * line) / 2;
        EXPECT_GT(bottomMargin, 0);
        EXPECT_GE(messageTop, bottomMargin) << "the first of three lines " << messageTop << " below the top";
        EXPECT_EQ(attribute(root, "y"), (768 - attribute(root, "height")) / 2) << "the box in the middle of the window";
    }
}

// Every good's description the box can show, in both languages and both forms, laid out in the
// shipped font: it takes at most the lines its box holds, so none runs under the button (the
// Russian mana once took five lines of four).
TEST(RewardBoxLayout, EveryGoodsDescriptionFitsItsBoxInBothLanguages) {
    ScreenScaler::resetInstance();
    TiXmlDocument commodities;
    ASSERT_TRUE(commodities.LoadFile((sourceDir() + "/data/shop/commodities.xml").c_str()));
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        auto texts = zs::test::shippedStrings(language, "shop.xml");
        for (const char* file : {"interface.xml", "rewards.xml"})
            for (const auto& [name, text] : zs::test::shippedStrings(language, file)) texts.emplace(name, text);
        std::map<std::string, std::string> descriptions;  // the good's name: its text as the box shows it
        for (const TiXmlElement* c = commodities.RootElement()->FirstChildElement("Commodity"); c; c = c->NextSiblingElement("Commodity")) {
            const std::string name = c->Attribute("name") ? c->Attribute("name") : "";
            const char* key = name == "dotted" ? "SHOP_DOTTED_DESC" : c->Attribute("short_desc");
            if (!key) continue;
            ASSERT_TRUE(texts.count(key)) << key;
            // The no-repeat good adds its time.
            descriptions[name] = texts.at(key) + (name == "disable_repetitions" ? " (24:00)" : "");
        }
        ASSERT_GE(descriptions.size(), 10u);
        std::string characters;
        for (const auto& [name, text] : texts) characters += text;
        for (const char* aspect : {"1366x768", "1024x768"}) {
            SCOPED_TRACE(aspect);
            const auto fonts = zs::test::shippedFonts(aspect, characters);
            TiXmlDocument box;
            ASSERT_TRUE(box.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/message_box/message_box_shop_bonus.xml").c_str()));
            const TiXmlElement* desc = named(named(box.RootElement(), "pos_1"), "pos_desc");
            ASSERT_TRUE(desc && desc->Attribute("font") && fonts.count(desc->Attribute("font")));
            const ScalingFont& font = *fonts.at(desc->Attribute("font"));
            const auto fit = static_cast<std::size_t>(attribute(desc, "height") / font.getLineHeight());
            for (const auto& [name, text] : descriptions)
                EXPECT_LE(zs::test::wrappedLines(font, static_cast<float>(attribute(desc, "width")), 1000.0f, text).size(), fit)
                    << name << ": \"" << text << "\"";
        }
    }
}

}  // namespace

namespace {

// Every shipped pack, and the starter kit with the gift its sale adds (seven goods), has a position
// in the box for each of its goods in both aspects: a box of five once dropped the kit's key and luck.
TEST(RewardBoxLayout, EveryShippedPackHasAPositionForEachOfItsGoods) {
    TiXmlDocument commodities;
    ASSERT_TRUE(commodities.LoadFile((sourceDir() + "/data/shop/commodities.xml").c_str()));
    std::map<std::string, int> goods;  // pack: its goods
    for (const TiXmlElement* p = commodities.RootElement()->FirstChildElement("BonusPack"); p; p = p->NextSiblingElement("BonusPack")) {
        int n = 0;
        for (const TiXmlElement* c = p->FirstChildElement("Commodity"); c; c = c->NextSiblingElement("Commodity")) ++n;
        goods[p->Attribute("name") ? p->Attribute("name") : ""] = n;
    }
    ASSERT_EQ(goods.count("starterKit"), 1u);
    ASSERT_EQ(goods.count("starterKitBonus"), 1u);
    goods["starterKit with its sale's gift"] = goods["starterKit"] + goods["starterKitBonus"];
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        TiXmlDocument box;
        ASSERT_TRUE(box.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/message_box/message_box_shop_bonus.xml").c_str()));
        int positions = 0;
        while (named(box.RootElement(), "pos_" + std::to_string(positions + 1))) ++positions;
        for (const auto& [pack, n] : goods) EXPECT_LE(n, positions) << pack;
    }
}

}  // namespace
