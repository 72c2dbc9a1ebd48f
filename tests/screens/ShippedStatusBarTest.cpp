// The shipped status bar of both aspect folders over the test game.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StatusBarTestSupport.h"
#include "screens/main/PaneControllerWidget.h"
#include "screens/main/StatusBar.h"
#include "screens/main/StatusBarPentagram.h"
#include "ui/KButton.h"
#include "ui/Label.h"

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
        CommandRecorder application;  // the application's handler ""
        button->click();
        EXPECT_EQ(application.commands, std::vector<std::string>{"msg_box no_enough_light"});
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

INSTANTIATE_TEST_SUITE_P(BothAspects, ShippedStatusBar, ::testing::Values("1024x768", "1366x768"));

}  // namespace
