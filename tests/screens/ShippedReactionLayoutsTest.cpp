// The shipped reaction layouts of both aspect folders over the shipped game.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ReactionPlayText.h"
#include "MemoryDevice.h"
#include "core/Localization.h"
#include "core/Quotes.h"
#include "ReactionTestSupport.h"
#include "screens/main/LayoutReaction.h"
#include "screens/main/LayoutReactionResultForms.h"
#include "screens/main/GroupImagesManager.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/ParticleWidget.h"

using namespace zs::test;

namespace {

// A file that cannot be opened gives an empty string, which useLayout reports as a failure.
std::string readSource(const std::string& path) {
    std::ifstream in(sourceDir() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parameter is the name of the aspect folder, so each test body runs once for every folder
// listed at the end.
class ShippedReactionLayouts : public ReactionFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The aspect folder's layout under the test host's layout path.
    void useLayout(const std::string& file) {
        const std::string text = readSource(std::string("data/aspect/") + GetParam() + "/" + file);
        // A fatal assertion returns only from this helper; the test that called it goes on, with
        // the failure recorded.
        ASSERT_FALSE(text.empty()) << file;
        // Registered without the aspect in its name, so the tests load the same path whichever
        // folder the text came from.
        addLayout(file, text);
    }
};

TEST_P(ShippedReactionLayouts, TheReactionScreenHasItsPartsAndHandsOverAfterTheFlight) {
    useLayout("reaction/reaction.xml");
    loadElementPictures(80, 90);
    LayoutReaction screen;
    screen.setHost(&host);
    screen.loadFromFile("reaction/reaction.xml");
    for (const char* name : {"elements", "center", "reaction", "ps_left_element", "ps_right_element", "status_bar"})
        EXPECT_NE(screen.findChild(name, true), nullptr) << name;
    EXPECT_NE(dynamic_cast<KImage*>(screen.findChild("reaction_pentagram", true)), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(screen.findChild("power", true)), nullptr);
    EXPECT_EQ(screen.getPropertyOr("particleSystemName", ""), "particles/reaction_sparks.ps");
    EXPECT_TRUE(screen.isIntermediate()) << "out of the history: the way back from the game passes it by";
    // The reaction has to be handed over before willAppear, because the screen is checked for its
    // pieces right after appearing.
    playReactionText(flow->reactionResults(), handOver("m1", "Water", "Fire", {{"Steam", true}}));
    screen.willAppear();
    Widget* elements = screen.findChild("elements", true);
    EXPECT_NE(elements->findChild("0", false), nullptr);
    EXPECT_NE(elements->findChild("1", false), nullptr);
    EXPECT_NE(elements->findChild("3", false), nullptr);
    EXPECT_FALSE(screen.findChild("power", true)->isVisible());  // no light system in this edition
    // At most 100 frames of 16 ms, 1.6 seconds in all; the bound keeps a screen that never
    // finishes from hanging the test.
    for (int i = 0; i < 100 && !screen.isFinished(); ++i) screen.update(16);
    EXPECT_TRUE(screen.isFinished());
    // Compares the whole list, so a second switch of layout would fail as well.
    EXPECT_EQ(app.layouts, std::vector<std::string>{"ReactionResult"});
}

TEST_P(ShippedReactionLayouts, TheResultScreenShowsTheNewElementItsNameAndQuoteAndGoesBack) {
    useLayout("reaction/reaction_result.xml");
    loadElementPictures(80, 90);
    GroupImagesManager groups;
    // No group file is loaded here, so the picture size is given by hand.
    groups.groupPictureSize = ofPoint(64, 64, 0);
    // The host gets plain pointers to groups and quotes. Both are declared before the screen and
    // therefore outlive it.
    host.groups = &groups;
    QuoteTable quotes;
    quotes["Steam"] = {{"Steam", "Steam is only water that got tired of lying still.", "Tobin the Smith"}};
    host.quotes = &quotes;
    std::unique_ptr<LayoutReactionResult> screen;
    // Each aspect folder is paired with its own class of the screen. The conversion to std::string
    // matters: comparing the const char* parameter directly would compare addresses.
    if (std::string(GetParam()) == "1024x768")
        screen = std::make_unique<LayoutReactionResultPortrait>();
    else
        screen = std::make_unique<LayoutReactionResultLandscape>();
    screen->setHost(&host);
    screen->loadFromFile("reaction/reaction_result.xml");
    EXPECT_TRUE(screen->isIntermediate()) << "out of the history: the way back from the game passes it by";
    for (const char* name : {"groups", "elements", "title_element", "new_element", "new_elements", "quote", "back",
                             "property_coins", "property_stars"})
        EXPECT_NE(screen->findChild(name, true), nullptr) << name;
    postResultText(flow->reactionResults(), handOver("m1", "Water", "Fire", {{"Steam", true}}));
    screen->willAppear();
    EXPECT_EQ(screen->getResults().size(), 1u);
    // One result shows the singular heading and hides the plural one.
    EXPECT_TRUE(screen->findChild("new_element", true)->isVisible());
    EXPECT_FALSE(screen->findChild("new_elements", true)->isVisible());
    EXPECT_EQ(dynamic_cast<Label*>(screen->findChild("title_element", true))->getText(), "Steam");
    EXPECT_EQ(dynamic_cast<Label*>(screen->findChild("quote_text", true))->getText(),
              "Steam is only water that got tired of lying still.");
    EXPECT_FALSE(screen->findChild("power", true)->isVisible());
    // Gives the screen 60 frames, 960 ms, before the button is pressed.
    for (int i = 0; i < 60; ++i) screen->update(16);
    // The layout's button sends "back" to the current layout.
    CommandRegistry::instance().registerHandler("cur_layout", screen.get());
    const ofRectangle button = screen->findChild("back", true)->getRect();
    // The centre of the button: one at x = 20 with a width of 100 is pressed at 70.
    const ofPoint at(button.x + button.width / 2, button.y + button.height / 2, 0);
    screen->mousePressed(at);
    // The press is held for 5 frames and the release is followed by 30 more, so that a reaction
    // spread over several updates can finish before the command is checked.
    for (int i = 0; i < 5; ++i) screen->update(16);
    screen->mouseReleased(at);
    for (int i = 0; i < 30; ++i) screen->update(16);
    // Looks at the last command only; what the screen sent earlier does not matter here.
    EXPECT_EQ(appCommands.lines.back(), "game_layout");
}

TEST_P(ShippedReactionLayouts, PropertyNumbersComeFromTheirTranslatedTemplateOnEveryShow) {
    useLayout("reaction/reaction_result.xml");
    // Puts the real text tables into the test device under the path that Localization is given on
    // the next line.
    device.addDataTree(sourceDir() + "/data/localization", "data/localization");
    Localization texts("data/localization", "EN");
    CharacterSet characters;
    texts.loadLanguage("EN", characters);
    // Installs the tables for this scope only. Declared after texts, it is destroyed first, so the
    // installed pointer never outlives its object.
    Installed<Localization>::Scope installedTexts(&texts);
    LayoutReactionResultLandscape screen;  // the common part: either form will do
    screen.setHost(&host);
    screen.loadFromFile("reaction/reaction_result.xml");
    auto* points = dynamic_cast<Label*>(screen.findChild("property_coins", true)->findChild("points", true));
    ASSERT_NE(points, nullptr);
    // Two rounds on one screen show that the template survives being filled in: if "+3 coins"
    // replaced it, the second round could not give "+7 coins".
    for (const char* value : {"3", "7"}) {
        postResultText(flow->reactionResults(), std::string(R"({"game":"m1","results":[],"properties":[{"name":"coins","value":")") +
                                 value + R"("}]})");
        screen.willAppear();
        EXPECT_TRUE(screen.findChild("property_coins", true)->isVisible());
        // The document names only coins, so the stars must stay hidden.
        EXPECT_FALSE(screen.findChild("property_stars", true)->isVisible());
        EXPECT_EQ(points->getText(), std::string("+") + value + " coins");
        // Takes the screen through a full disappearance, so the next round is a new show and not a
        // repeated willAppear.
        screen.willDisappear();
        screen.didDisappear();
    }
}

// Three tests over two folders make six runs.
INSTANTIATE_TEST_SUITE_P(BothAspects, ShippedReactionLayouts, ::testing::Values("1024x768", "1366x768"));

}  // namespace
