// The shipped status bar of both aspect folders over the test game.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedXml.h"
#include "StatusBarTestSupport.h"
#include "kit/GraphicsBackend.h"
#include "kit/RecordingGraphics.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "render/ScalingFont.h"
#include "screens/main/PaneControllerWidget.h"
#include "screens/main/StatusBar.h"
#include "screens/main/StatusBarPentagram.h"
#include "ui/KButton.h"
#include "ui/Label.h"
#include "ui/Widget.h"

using namespace zs::test;

namespace {

std::string readSource(const std::string& path) {
    std::ifstream in(sourceDir() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedStatusBar : public StatusBarFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedStatusBar, HasAPagePerEpisodeTypeAndALightButtonStatePerLightType) {
    registerLayoutSwitchAnimations(Factory::instance());
    const std::string text = readSource(std::string("data/aspect/") + GetParam() + "/game/status_bar.xml");
    ASSERT_FALSE(text.empty());
    root = load(text, "game/status_bar.xml");
    auto* control = dynamic_cast<StatusBarControl*>(root->findChild("status", true));
    ASSERT_NE(control, nullptr);
    auto* pane = dynamic_cast<PaneControllerWidget*>(control->findChild("controller", true));
    ASSERT_NE(pane, nullptr);
    for (const char* page : {"main", "quest", "puzzle"}) EXPECT_NE(pane->findChild(page, false), nullptr) << page;
    auto* button = dynamic_cast<KButton*>(root->findChild("pentagram_btn", true));
    ASSERT_NE(button, nullptr);
    for (const char* state : {"1", "2", "3"}) EXPECT_EQ(button->getStateImagePaths().count(state), 1u) << state;
    root->willAppear();
    // The light button opens the light box (the application's "msg_box" of the missing light); it
    // once named its box in an attribute no click reads, and did nothing.
    {
        CommandRecorder application{" ", ""};  // the application's handler ""
        button->click();
        EXPECT_EQ(application.lines, std::vector<std::string>{"msg_box no_enough_light"});
    }
    EXPECT_EQ(pane->getCurrentPage(), "main");
    auto* elements = dynamic_cast<Label*>(root->findChild("elements", true)->findChild("value", true));
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(elements->getText(), "STATUS_ELEMENTS");  // no text tables here: the key as it stands
    EXPECT_TRUE(CommandRegistry::instance().dispatch(Command("change", {"quest"}, "status_bar")));
    EXPECT_EQ(control->getDepth(), 1);
}

TEST(ShippedStatusBarTexts, EveryLanguageGivesTheFormatsTheirPlaceholders) {
    struct Key {
        const char* name;
        const char* placeholders;
    };
    const Key keys[] = {{"STATUS_ELEMENTS", "%s/%s"}, {"STATUS_GROUPS", "%s/%s"}, {"STATUS_PROGRESS", "%s%%"},
                        {"STATUS_SALE", "%s"},        {"PUZ_TARGET_MSG", "%s"},   {"MORE_LIGHT", "%s"}};
    for (const char* language : {"EN", "RU"}) {
        const std::string text = readSource(std::string("data/localization/") + language + "/interface.xml");
        for (const Key& key : keys) {
            const std::size_t at = text.find(std::string("name=\"") + key.name + "\">");
            ASSERT_NE(at, std::string::npos) << language << " " << key.name;
            const std::string line = text.substr(at, text.find('\n', at) - at);
            EXPECT_NE(line.find(key.placeholders), std::string::npos) << language << ": " << line;
        }
    }
}


ofRectangle rectOf(const TiXmlElement* e) {
    ofRectangle r;
    if (!e) return r;
    e->QueryFloatAttribute("x", &r.x);
    e->QueryFloatAttribute("y", &r.y);
    e->QueryFloatAttribute("width", &r.width);
    e->QueryFloatAttribute("height", &r.height);
    return r;
}

// Every bar that shows the light meter (the game's, the shop's and the bank's, in both forms) puts
// "Endless light" under the meter's bar, inside the meter, on one line in both languages: on the
// right of the bar the Russian words took two lines, cut at the screen's top edge.
TEST(ShippedLightLabel, TheEndlessLightLabelStandsOnOneLineUnderTheBarOnEveryMeter) {
    RecordingGraphics graphics;
    ScopedGraphics scoped(&graphics);
    const std::string english = shippedText("EN", "interface.xml", "STATUS_LIGHT_INFINITE");
    const std::string russian = shippedText("RU", "interface.xml", "STATUS_LIGHT_INFINITE");
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(russian.empty());
    CharacterMap::setCurrent(std::make_shared<CharacterMap>(english + russian));
    FontManager fonts;
    // The layouts' "small" font, in design units.
    ScalingFont* small = fonts.createFont("small", sourceDir() + "/data/fonts/DejaVuSans.ttf", 16, 20, false,
                                          CharacterMap::current());
    ASSERT_NE(small, nullptr);
    for (const char* aspect : {"1024x768", "1366x768"})
        for (const char* file : {"game/status_bar.xml", "shop/shop.xml", "shop/shop_money.xml"}) {
            SCOPED_TRACE(std::string(aspect) + "/" + file);
            TiXmlDocument doc;
            ASSERT_TRUE(doc.LoadFile((sourceDir() + "/data/aspect/" + aspect + "/" + file).c_str()));
            const TiXmlElement* meter = namedElement(doc.RootElement(), "light");
            ASSERT_NE(meter, nullptr);
            ASSERT_STREQ(meter->Value(), "StatusBarPentagram");
            const ofRectangle area = rectOf(meter), bar = rectOf(namedElement(meter, "pentagram_progress"));
            const ofRectangle label = rectOf(namedElement(meter, "label_infinity"));
            ASSERT_GT(label.width, 0);
            EXPECT_GE(label.y, bar.y + bar.height) << "under the bar";
            EXPECT_GE(label.x, 0);
            EXPECT_LE(label.y + label.height, area.height) << "inside the meter";
            EXPECT_LE(label.x + label.width, area.width + 2) << "inside the meter";
            for (const std::string& text : {english, russian}) {
                EXPECT_LE(small->stringWidth(text), label.width) << text << ": on one line";
                EXPECT_LE(small->getLineHeight(), label.height + 2) << text;
            }
        }
    fonts.clearFonts();
    CharacterMap::setCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothAspects, ShippedStatusBar, ::testing::Values("1024x768", "1366x768"));

}  // namespace

// The screens that cover the game keep a status strip of their own whose title ("Main game") is
// centred on the screen, as the game's own title is: it sat in a box at the left, at two fifths.
TEST(ShippedStatusStrips, TheTitleOfTheReactionAndUndoScreensIsCentred) {
    struct Screen {
        const char* aspect;
        int width;
        const char* file;
    };
    const Screen screens[] = {{"1366x768", 1366, "reaction/reaction.xml"}, {"1366x768", 1366, "game/undo.xml"},
                              {"1024x768", 1024, "reaction/reaction.xml"}, {"1024x768", 1024, "game/undo.xml"}};
    for (const Screen& screen : screens) {
        const std::string path = std::string("data/aspect/") + screen.aspect + "/" + screen.file;
        TiXmlDocument doc;
        ASSERT_TRUE(doc.Parse(readSource(path).c_str()) && !doc.Error()) << path;
        int titles = 0;
        std::vector<const TiXmlElement*> open{doc.RootElement()};
        while (!open.empty()) {
            const TiXmlElement* e = open.back();
            open.pop_back();
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) open.push_back(c);
            if (e->ValueStr() != "Text" || !e->Attribute("name") || std::string(e->Attribute("name")) != "mode") continue;
            ++titles;
            int x = 0, width = 0;
            e->QueryIntAttribute("x", &x);
            e->QueryIntAttribute("width", &width);
            const char* align = e->Attribute("align");
            EXPECT_EQ(x + width / 2, screen.width / 2) << path << " " << e->Attribute("text");
            EXPECT_TRUE(align && std::string(align) == "C") << path << " " << e->Attribute("text");
        }
        EXPECT_GE(titles, 2) << path;
    }
}

// The group tiles of a reaction's result drop in from the top edge through the headings over
// them: the headings are drawn above the tiles' strip, so a slow frame that catches a tile on its
// way never shows it over "New element!".
TEST(ShippedResultScreens, TheHeadingsLieAboveTheDroppingGroupTiles) {
    for (const char* aspect : {"1366x768", "1024x768"}) {
        const std::string path = std::string("data/aspect/") + aspect + "/reaction/reaction_result.xml";
        TiXmlDocument doc;
        ASSERT_TRUE(doc.Parse(readSource(path).c_str()) && !doc.Error()) << path;
        auto zOf = [&](const char* name) {
            for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
                if (e->Attribute("name") && std::string(e->Attribute("name")) == name) {
                    int z = Widget::kDefaultZ;
                    e->QueryIntAttribute("z", &z);
                    return z;
                }
            ADD_FAILURE() << path << ": no " << name;
            return 0;
        };
        const int groups = zOf("groups");
        for (const char* heading : {"new_element", "new_elements", "known_element", "undone", "title_element"})
            EXPECT_GT(zOf(heading), groups) << path << " " << heading;
    }
}
