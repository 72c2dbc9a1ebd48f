// The box of an episode locked by artifacts, over the shipped layouts, texts and games: slot
// positions, check marks, the buttons of each case, marking the current game openable, the
// skip row of the free-to-play mode and the locked-episode answers of the manager.

#include "progress/ArtifactsEpisodeMessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "HintTestSupport.h"
#include "ShippedGameSupport.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "progress/ArtifactMng.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "kit/RecordingGraphics.h"
#include "ui/KImage.h"
#include "ui/Label.h"

namespace {

using zs::test::AspectHost;
using zs::test::EventRecorder;
using Names = std::vector<std::string>;

// Runs the box against the shipped data with quest_3 as the current game. The host and the manager
// point at the same flow, so a mark that the manager sets on the game is what the tests read back
// from it. The test parameter is the aspect name given to the host.
class EpisodeBoxTest : public zs::test::ShippedGameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        registerBasicWidgetClasses();
        registerContainerWidgetClasses();
        registerUiWidgetClasses(Factory::instance());
        registerEffectorClasses();
        localization.loadLanguage("EN", characters);
        // Cleared here and again in TearDown, so that a test starts without layouts parsed by an
        // earlier one, which may have run with the other aspect.
        Widget::clearXmlCache();
        host.aspect = GetParam();
        host.fonts = &fonts;
        load(flow);
        host.flow = &flow;
        // The current game can be named once the flow has loaded its games. The box and
        // markOpenableIfComplete both act on this current game, so every test here starts from the
        // locked quest_3.
        flow.setCurrentGameName("quest_3");
        manager = std::make_unique<ArtifactMng>();
        manager->setGameFlow(&flow);
    }
    void TearDown() override {
        // The manager was given a pointer to flow and is dropped first, while the flow still
        // exists.
        manager.reset();
        fonts.clearFonts();
        Widget::clearXmlCache();
    }

    // A fresh box with the list, appeared and arranged.
    std::unique_ptr<ArtifactsEpisodeMessageBox> show(const Names& names) {
        // The host and the list have to be set before willAppear, which works from them.
        // arrangeChildren comes last, so that the rectangles a test reads are the final ones.
        auto box = std::make_unique<ArtifactsEpisodeMessageBox>();
        box->setHost(&host);
        box->setArtifacts(names);
        box->willAppear();
        box->arrangeChildren();
        return box;
    }
    // Sets the flag directly, without a submit or a save. The id has to be a shipped one, because
    // the lookup is not checked.
    void craft(const char* id) { manager->getArtifact(id)->Opened = true; }
    // A child that does not exist counts as not shown, just like a hidden one.
    static bool shown(Widget& box, const std::string& name) {
        Widget* child = box.findChild(name, true);
        return child && child->isVisible();
    }
    static std::string text(Widget& box, const std::string& name) {
        Label* label = dynamic_cast<Label*>(box.findChild(name, true));
        return label ? label->getText() : "<none>";
    }
    // Reads the save of quest_3 as the device holds it; the result is empty when nothing has been
    // written.
    std::string savedGame() {
        auto it = device.documents.find("quest_3_save.xml");
        return it == device.documents.end() ? std::string() : it->second;
    }

    RecordingGraphics graphics;
    ScopedGraphics scopedGraphics{&graphics};
    AspectHost host;
    CharacterSet characters;
    // Declared before the scope that takes its address, so it is built first and destroyed last.
    Localization localization{"data/localization", "EN"};
    Installed<Localization>::Scope installedLocalization{&localization};
    FontManager fonts;
    GameFlow flow;
    std::unique_ptr<ArtifactMng> manager;
};

TEST_P(EpisodeBoxTest, SlotsAreCentredInEqualColumnsAndThreeSendTheirEvent) {
    // The recorder stays alive over both showings and is not emptied between them, so a count
    // still at 1 after the second box means that box sent nothing.
    EventRecorder events({kEventSetArtifactPositions});
    craft("tide_amulet");
    auto box = show({"steam_whistle", "tide_amulet", "star_map"});
    EXPECT_EQ(events.count(), 1) << "three artifacts: \"set_ar_pos\"";
    Widget* content = box->findChild("artifacts_content", true);
    ASSERT_NE(content, nullptr);
    // Three slots share the width of the content, one column each, and a slot sits in the middle
    // of its column. Only the second one is crafted, so only that one carries the check mark.
    const float step = content->getRect().width / 3;
    for (int i = 1; i <= 3; ++i) {
        Widget* slot = box->findChild("artifact_" + std::to_string(i), true);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->isVisible());
        EXPECT_FLOAT_EQ(slot->getRect().x, (i - 1) * step + (step - slot->getRect().width) / 2) << i;
        EXPECT_EQ(shown(*slot, "img_check"), i == 2) << i;
    }
    EXPECT_FALSE(shown(*box, "artifact_4"));
    EXPECT_EQ(text(*box->findChild("artifact_1", true), "aname"), "ART_STEAM_WHISTLE") << "translated when drawn";
    EXPECT_EQ(text(*box->findChild("artifact_3", true), "aname"), "ART_STAR_MAP");
    EXPECT_TRUE(dynamic_cast<Label*>(box->findChild("artifact_3", true)->findChild("aname", true))->isTranslated());

    auto two = show({"steam_whistle", "star_map"});
    EXPECT_EQ(events.count(), 1) << "two artifacts send nothing";
}

// The column is content / n and the slot is centred in it. For slot 3 of 3 in 600 the column is
// 200 wide, so a slot of 120 starts at 400 + (200 - 120) / 2 = 440. With no slots at all the
// answer is 0 and not the result of a division by zero.
TEST(EpisodeBoxGeometry, SlotColumnsOfTheRow) {
    const struct {
        int i, n;
        float content, slot, x;
    } cases[] = {
        {1, 3, 600, 120, 40}, {2, 3, 600, 120, 240}, {3, 3, 600, 120, 440},
        {1, 1, 600, 150, 225}, {2, 4, 600, 150, 150}, {1, 0, 600, 150, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ArtifactsEpisodeMessageBox::slotX(c.i, c.n, c.content, c.slot), c.x) << c.i << "/" << c.n;
}

TEST_P(EpisodeBoxTest, MissingArtifactsOfferFindingThemOrSkipping) {
    craft("steam_whistle");
    craft("star_map");
    // The list comes from the shipped episode, whose third artifact, tide_amulet, is left
    // uncrafted, so exactly one is missing.
    auto box = show(ArtifactMng::neededArtifacts(flow.getCurrentGame()));
    EXPECT_EQ(box->getButtonMode(), KMessageBox::kButtonsLeftRight);
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextLeft), "FIND_ARTIFACTS");
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextRight), "SKIP_AND_PLAY");
    EXPECT_TRUE(shown(*box, "txt_skip2"));
    EXPECT_FALSE(shown(*box, "scip_content"));
    EXPECT_TRUE(shown(*box, "text3"));
    EXPECT_EQ(text(*box, "text2"),
              "You went beyond Rising Tide. To open the next episode, craft these artifacts:");
    int checks = 0;
    // A true result adds 1, so the sum counts the slots with a visible check mark.
    for (int i = 1; i <= 3; ++i) checks += shown(*box->findChild("artifact_" + std::to_string(i), true), "img_check");
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(flow.getCurrentGame()->getCanOpen()) << "one is missing: not marked";
    EXPECT_EQ(manager->missingArtifacts(flow.getCurrentGame()), Names{"tide_amulet"});
}

TEST_P(EpisodeBoxTest, EverythingCraftedMarksTheGameOpenableAndOffersToContinue) {
    for (const char* id : {"steam_whistle", "tide_amulet", "star_map"}) craft(id);
    EXPECT_TRUE(manager->missingArtifacts(flow.getCurrentGame()).empty());
    // Showing the box is what marks the game: the test never calls markOpenableIfComplete, and the
    // mark is already in the saved document when the box has appeared.
    auto box = show(ArtifactMng::neededArtifacts(flow.getCurrentGame()));
    Game* game = flow.getCurrentGame();
    EXPECT_TRUE(game->getCanOpen());
    EXPECT_TRUE(game->canBeOpened());
    EXPECT_NE(savedGame().find("<CanOpened value=\"1\""), std::string::npos) << savedGame();
    EXPECT_EQ(box->getButtonMode(), KMessageBox::kButtonsMiddle);
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextMiddle), "MESSAGEBOX_CONTINUE");
    EXPECT_FALSE(shown(*box, "text3"));
    EXPECT_FALSE(shown(*box, "txt_skip2"));
    EXPECT_EQ(text(*box, "text2"), "You went beyond Rising Tide: the new episode is open!");

    // the mark is saved with the game: a fresh flow reads it back
    GameFlow again;
    load(again);
    EXPECT_TRUE(again.findGame("quest_3")->canBeOpened());
}

TEST_P(EpisodeBoxTest, AnEmptyListCountsAsCompleteAndLaysNothingOut) {
    // None of the episode's own three artifacts is crafted here. The box goes by the list it was
    // given, and an empty list has nothing missing, so the game is marked all the same.
    auto box = show({});
    EXPECT_TRUE(flow.getCurrentGame()->getCanOpen());
    EXPECT_FALSE(shown(*box, "artifact_1"));
    EXPECT_EQ(box->getButtonMode(), KMessageBox::kButtonsMiddle);
}

TEST_P(EpisodeBoxTest, AReusedBoxForgetsTheSlotsAndRowOfItsLastShowing) {
    // With this game type the skip row appears, so the first showing leaves both a third slot and
    // a row behind for the second one to hide.
    device.gameType = 16;
    auto box = std::make_unique<ArtifactsEpisodeMessageBox>();
    box->setHost(&host);
    box->setArtifacts({"steam_whistle", "tide_amulet", "star_map"});
    box->willAppear();
    EXPECT_TRUE(shown(*box, "artifact_3"));
    EXPECT_TRUE(shown(*box, "scip_content"));
    // The new list names just the two crafted artifacts, so nothing on it is missing although
    // star_map is still uncrafted. The box is not told to disappear in between, so willAppear
    // itself has to clear what the first showing left.
    for (const char* id : {"steam_whistle", "tide_amulet"}) craft(id);
    box->setArtifacts({"steam_whistle", "tide_amulet"});
    box->willAppear();
    EXPECT_FALSE(shown(*box, "artifact_3"));
    EXPECT_FALSE(shown(*box, "scip_content")) << "openable now: no skip row";
}

TEST_P(EpisodeBoxTest, FreeToPlaySkipCostsManaInARowCentredInTheRightButton) {
    device.gameType = 16;
    app.config().setUInt(cfg::kManaForOpenEpisode, 50);
    // The row is laid out from measured text widths, so the font has to exist before the box is
    // shown.
    fonts.createFont("default", zs::test::sourceDir() + "/data/fonts/DejaVuSans.ttf", 20, 25, false,
                     std::make_shared<CharacterMap>(""));
    auto box = show({"steam_whistle", "tide_amulet", "star_map"});
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextRight), "SKIP_FOR_MANA");
    EXPECT_TRUE(shown(*box, "scip_content"));
    EXPECT_FALSE(shown(*box, "txt_skip2"));
    EXPECT_FALSE(shown(*box, "right_text")) << "the row carries the caption";
    EXPECT_EQ(text(*box, "txt_mana"), "50");

    Widget* row = box->findChild("scip_content", true);
    Label* skip = dynamic_cast<Label*>(box->findChild("txt_skip", true));
    Widget* icon = box->findChild("icon_ligh", true);
    Label* mana = dynamic_cast<Label*>(box->findChild("txt_mana", true));
    Widget* right = box->findChild("right", true);
    ASSERT_TRUE(row && skip && icon && mana && right);
    ScalingFont* font = skip->getFont();
    ASSERT_NE(font, nullptr);
    // The row runs from left to right as caption, icon and price, each starting where the one
    // before ends. The text widths are cut to whole units, so the expected values are cut in the
    // same way.
    const int wSkip = static_cast<int>(font->stringWidth("Skip for"));
    const int wMana = static_cast<int>(font->stringWidth("50"));
    // A width of 0 would let the position checks below pass without any text having been measured.
    ASSERT_GT(wSkip, 0);
    const ofRectangle iconRect = icon->getRect();
    EXPECT_FLOAT_EQ(icon->getRect().x, wSkip);
    // Centred against the height that the layout gives the row, not against its current rectangle,
    // which the box has resized.
    EXPECT_FLOAT_EQ(icon->getRect().y, (row->getXmlRect().height - iconRect.height) / 2);
    EXPECT_FLOAT_EQ(mana->getRect().x, wSkip + iconRect.width);
    const int total = static_cast<int>(wSkip + iconRect.width + wMana);
    EXPECT_FLOAT_EQ(row->getRect().width, total);
    // The left over width is halved and then cut to a whole unit: a button 200 wide with a row of
    // 91 would leave 109, and the row would start at 54.
    EXPECT_FLOAT_EQ(row->getRect().x, static_cast<int>((right->getRect().width - total) / 2));
    EXPECT_FLOAT_EQ(row->getRect().y, static_cast<int>((right->getRect().height - row->getRect().height) / 2));
}

TEST_P(EpisodeBoxTest, TheEpisodeTreeAnswersForTheShippedLockedEpisode) {
    Game* quest = flow.findGame("quest_3");
    ASSERT_NE(quest, nullptr);
    EXPECT_FALSE(quest->canBeOpened()) << "the shipped list locks it";
    EXPECT_EQ(ArtifactMng::neededArtifacts(quest), (Names{"steam_whistle", "tide_amulet", "star_map"}));
    // An episode without artifacts and a null game both give an empty list, so a caller need not
    // check for null first.
    EXPECT_EQ(ArtifactMng::neededArtifacts(flow.findGame("main_game_1")), Names{});
    EXPECT_EQ(ArtifactMng::neededArtifacts(nullptr), Names{});
    for (const std::string& id : ArtifactMng::neededArtifacts(quest)) EXPECT_NE(manager->getArtifact(id), nullptr) << id;
    // With nothing crafted, the missing list equals the needed one, order included. Crafting
    // star_map then takes out that one name and leaves the other two in their order.
    EXPECT_EQ(manager->missingArtifacts(quest), ArtifactMng::neededArtifacts(quest));
    craft("star_map");
    EXPECT_EQ(manager->missingArtifacts(quest), (Names{"steam_whistle", "tide_amulet"}));
    // Takes no game and works on the flow's current one. While two artifacts are missing it
    // answers false and leaves the game locked.
    EXPECT_FALSE(manager->markOpenableIfComplete());
    EXPECT_FALSE(quest->canBeOpened());
    craft("steam_whistle");
    craft("tide_amulet");
    EXPECT_TRUE(manager->markOpenableIfComplete()) << "the current game is quest_3";
    EXPECT_TRUE(quest->canBeOpened());
}

// Every TEST_P above runs once per name. The slot geometry is a plain TEST and runs once, as it
// needs no layout.
INSTANTIATE_TEST_SUITE_P(BothAspects, EpisodeBoxTest, ::testing::Values("1366x768", "1024x768"));

}  // namespace
