// The shipped reaction layouts of both aspect folders over the shipped game.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "MemoryDevice.h"
#include "ReactionTestSupport.h"
#include "screens/main/LayoutReaction.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/ParticleWidget.h"

using namespace zs::test;

namespace {

std::string readSource(const std::string& path) {
    std::ifstream in(sourceDir() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedReactionLayouts : public ReactionFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The aspect folder's layout under the test host's layout path.
    void useLayout(const std::string& file) {
        const std::string text = readSource(std::string("data/aspect/") + GetParam() + "/" + file);
        ASSERT_FALSE(text.empty()) << file;
        addLayout(file, text);
    }
};

TEST_P(ShippedReactionLayouts, TheReactionScreenHasItsPartsAndHandsOverAfterTheFlight) {
    useLayout("reaction/reaction.xml");
    loadElementPictures(80, 90);
    LayoutReaction screen;
    screen.loadFromFile("reaction/reaction.xml");
    for (const char* name : {"elements", "center", "reaction", "ps_left_element", "ps_right_element", "status_bar"})
        EXPECT_NE(screen.findChild(name, true), nullptr) << name;
    EXPECT_NE(dynamic_cast<KImage*>(screen.findChild("reaction_pentagram", true)), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(screen.findChild("power", true)), nullptr);
    EXPECT_EQ(screen.getPropertyOr("particleSystemName", ""), "particles/reaction_sparks.ps");
    app.board.addMessage("REACTION_ELEMENTS", handOver("m1", "Water", "Fire", {{"Steam", true}}));
    screen.willAppear();
    Widget* elements = screen.findChild("elements", true);
    EXPECT_NE(elements->findChild("0", false), nullptr);
    EXPECT_NE(elements->findChild("1", false), nullptr);
    EXPECT_NE(elements->findChild("3", false), nullptr);
    EXPECT_FALSE(screen.findChild("power", true)->isVisible());  // no light system in this edition
    for (int i = 0; i < 100 && !screen.isFinished(); ++i) screen.update(16);
    EXPECT_TRUE(screen.isFinished());
    EXPECT_EQ(app.layouts, std::vector<std::string>{"ReactionResult"});
}

INSTANTIATE_TEST_SUITE_P(BothAspects, ShippedReactionLayouts, ::testing::Values("1024x768", "1366x768"));

}  // namespace
