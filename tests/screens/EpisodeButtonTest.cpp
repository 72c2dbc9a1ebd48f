// What an episode tile shows for its episode's state, and which tile cues the episode to play next.

#include "screens/main/EpisodeButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EpisodeTreeTestSupport.h"
#include "anim/AnimationController.h"
#include "core/ConfigKeys.h"
#include "core/Localization.h"
#include "core/SavePath.h"
#include "ui/KButton.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// The order here fixes the order of words in the expected strings. The spellings have to match the
// widget names in the layout exactly, as a part that isn't found is skipped without a failure of
// its own.
constexpr const char* kParts[] = {"play", "ready", "locked", "icon_locked", "icon",
                                  "unloced_progress", "unloced_reset", "icon_buy"};

// The tile's widget name is also the name of the episode it looks up. Some parts sit one level
// down, in "deco", so the tile has to search its children recursively. The animation has autoPlay
// off, so it plays only if something starts it, which is how a cue is detected.
std::string tile(const std::string& game, const std::string& attributes = "") {
    return "<Widget><EpisodeButton name=\"" + game + "\" " + attributes + ">"
           "<Button name=\"play\"><State name=\"ready\" image=\"tiles/ready.png\"/>"
           "<Text name=\"statsElements\"/></Button>"
           "<Widget name=\"locked\"/><Widget name=\"icon_locked\"/><Widget name=\"icon\"/>"
           "<Widget name=\"deco\"><Widget name=\"ready\"/><Widget name=\"unloced_progress\"/>"
           "<Widget name=\"unloced_reset\"/><Widget name=\"icon_buy\"/></Widget>"
           "<AnimController name=\"anim_click_me\" autoPlay=\"0\"><EfxWait duration=\"60\"/></AnimController>"
           "</EpisodeButton></Widget>";
}

class EpisodeButtonTest : public EpisodeTreeFixture {
protected:
    EpisodeButtonTest() { picture("tiles/ready.png", 40, 20); }
    // The shown parts, in kParts order, "play" followed by ":ready" when in that state.
    std::string shown() {
        // A completed e1 gives "play:ready ready icon unloced_reset icon_buy": the first "ready"
        // is the button's state, the second the separate widget of that name.
        std::string out;
        for (const char* part : kParts) {
            Widget* w = root->findChild(part, true);
            if (!w || !w->isVisible()) continue;
            out += (out.empty() ? "" : " ") + std::string(part);
            if (auto* b = dynamic_cast<KButton*>(w); b && b->getState() == "ready") out += ":ready";
        }
        return out;
    }
    // False as well when the tile or its animation is missing, so a layout mistake looks like an
    // episode that isn't cued.
    bool cued() {
        auto* cue = find<AnimationController>("anim_click_me");
        return cue && cue->getState() == AnimationController::kPlaying;
    }
};

struct TileCase {
    const char* label;
    const char* game;
    const char* attributes;
    bool unlock;     // the game is unlocked first
    bool complete;   // and completed
    bool kidsSafe;   // "options_kids_safe" on
    const char* shown;
};

// Being locked swaps play, icon, progress and reset for the two lock parts. The buy icon goes only
// in the adult row under kids-safe. The row that unlocks e3 comes last, and nothing locks e3 again
// afterwards.
const TileCase kTileCases[] = {
    {"open", "e1", "", false, false, false, "play icon unloced_progress unloced_reset icon_buy"},
    {"locked", "e2", "", false, false, false, "locked icon_locked icon_buy"},
    {"completed hides its progress", "e1", "", false, true, false, "play:ready ready icon unloced_reset icon_buy"},
    {"completed with hide_progress 0 keeps it", "e1", "hide_progress=\"0\"", false, true, false,
     "play:ready ready icon unloced_progress unloced_reset icon_buy"},
    {"adult, kids-safe off", "ad", "", false, false, false, "play icon unloced_progress unloced_reset icon_buy"},
    {"adult under kids-safe is locked and cannot be bought", "ad", "", false, false, true, "locked icon_locked"},
    {"not adult under kids-safe", "q1", "", false, false, true, "play icon unloced_progress unloced_reset icon_buy"},
    {"a name that names no game is locked", "nothing", "", false, false, false, "locked icon_locked icon_buy"},
    {"unlocked later", "e3", "", true, false, false, "play icon unloced_progress unloced_reset icon_buy"},
};

TEST_F(EpisodeButtonTest, TheTileShowsItsPartsByTheEpisodesState) {
    for (const TileCase& c : kTileCases) {
        SCOPED_TRACE(c.label);
        // Set for each row, on or off, so the kids-safe row does not leak into those after it.
        app.config().setBool(cfg::kOptionsKidsSafe, c.kidsSafe);
        if (c.unlock) flow->unlockGame(c.game, true);
        // findGame returns null for "nothing"; that row goes on without a game and expects the
        // locked look.
        if (Game* game = flow->findGame(c.game)) game->setCompleted(c.complete);
        appear(tile(c.game, c.attributes));
        EXPECT_EQ(shown(), c.shown);
        // The flow is shared by all rows, so the completion is undone before the next one.
        if (Game* game = flow->findGame(c.game)) game->setCompleted(false);
    }
}

TEST_F(EpisodeButtonTest, ACompletedEpisodeWithoutAReadyPictureShowsThePlainButton) {
    flow->findGame("e1")->setCompleted(true);
    // The button has no "ready" state, so completion leaves it in its plain look and shown() gives
    // "play" without the suffix.
    appear("<Widget><EpisodeButton name=\"e1\"><Button name=\"play\"/></EpisodeButton></Widget>");
    EXPECT_EQ(shown(), "play");
}

struct StatsCase {
    const char* format;  // the translation of "TITLE_EPISODE_ELEMENTS"
    const char* game;
    const char* text;
};

// The numbers go in as the count found, then the total: 3 for the start elements Water, Fire and
// Earth, out of 6. With "%s of %d" the 3 does not fit its %s, which stays as text, while the 6
// still lands in its own place.
const StatsCase kStatsCases[] = {
    {"%d of %d", "e1", "3 of 6"},
    // A translation whose placeholders do not fit is shown as written, never read past its numbers.
    {"%s of %d", "e1", "%s of 6"},
    // A tile that names no game leaves its count as the layout wrote it.
    {"%d of %d", "nothing", ""},
};

TEST_F(EpisodeButtonTest, TheElementCountFillsTheTranslatedFormatChecked) {
    for (const StatsCase& c : kStatsCases) {
        SCOPED_TRACE(c.format);
        device.dataFiles["data/loc/en/interface.xml"] = std::string(
            "<Localization>\n<String name=\"TITLE_EPISODE_ELEMENTS\">") + c.format + "</String>\n</Localization>\n";
        Localization localization("data/loc", "EN");
        CharacterSet characters;
        localization.loadLanguage("en", characters);
        // Must be in place before the tile appears, since the format is looked up then. Declared
        // after the localization, it is uninstalled before that object is destroyed.
        Installed<Localization>::Scope installed(&localization);
        appear(tile(c.game));
        auto* stats = find<Label>("statsElements");
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->getText(), c.text);
    }
}

struct NextCase {
    const char* label;
    std::vector<const char*> unlocked;   // besides e1
    std::vector<const char*> completed;
    std::vector<const char*> cued;       // of e1, e2, e3, q1
};

// Example, the third row: e1 is completed, e2 is still locked, so the cue passes to e3. In the
// last row e1 is open and not completed, so e2 and e3 stay without a cue.
const NextCase kNextCases[] = {
    {"the first open episode", {}, {}, {"e1"}},
    {"the first not completed of the open ones", {"e2", "e3"}, {"e1"}, {"e2"}},
    {"locked episodes are passed over", {"e3"}, {"e1"}, {"e3"}},
    {"all completed: none", {"e2", "e3"}, {"e1", "e2", "e3"}, {}},
    {"a later open episode does not take over", {"e2", "e3"}, {}, {"e1"}},
};

TEST_F(EpisodeButtonTest, OnlyTheEpisodeToPlayNextInTheMainPackageIsCued) {
    int run = 0;
    for (const NextCase& c : kNextCases) {
        SCOPED_TRACE(c.label);
        // Comes before the flow is made and loaded, so that the flow starts from an empty folder
        // and its unlocks are written there.
        setSaveFolder("run" + std::to_string(++run));  // no case reads another's unlocks
        GameFlow fresh;
        host.flow = &fresh;  // the tiles read this case's flow
        fresh.loadGames();
        for (const char* g : c.unlocked) fresh.unlockGame(g, true);
        for (const char* g : c.completed) fresh.findGame(g)->setCompleted(true);
        std::vector<const char*> cuedNow;
        // q1 is unlocked and not completed in every row, yet no row expects it: a quest is not
        // part of the main package's sequence.
        for (const char* g : {"e1", "e2", "e3", "q1"}) {
            appear(tile(g));
            if (cued()) cuedNow.push_back(g);
            // The static query and the playing animation have to agree for each tile, cued or not.
            EXPECT_EQ(EpisodeButton::isNextEpisode(&fresh, g), cued()) << g;
        }
        // Turned into strings because comparing const char* would compare addresses, not text.
        EXPECT_EQ(std::vector<std::string>(cuedNow.begin(), cuedNow.end()),
                  std::vector<std::string>(c.cued.begin(), c.cued.end()));
        // The case's flow ends with this iteration, so the host is pointed back at the fixture's
        // flow first.
        host.flow = flow.get();
    }
}

TEST_F(EpisodeButtonTest, UnlockingAnyGameRefreshesEveryTileUntilItDisappears) {
    appear("<Widget><EpisodeButton name=\"e2\"><Widget name=\"locked\"/></EpisodeButton>"
           "<EpisodeButton name=\"e3\"><Widget name=\"locked\"/></EpisodeButton></Widget>");
    Widget* e2 = root->findChild("e2", true)->findChild("locked", false);
    Widget* e3 = root->findChild("e3", true)->findChild("locked", false);
    EXPECT_TRUE(e2->isVisible());
    flow->unlockGame("e2", false);
    EXPECT_FALSE(e2->isVisible()) << "its own unlock";
    EXPECT_TRUE(e3->isVisible());
    // Unlocks the game object directly and then sends the event by hand with zero parameters: the
    // tile cannot learn from the event which game it was and has to look at its own state.
    flow->findGame("e3")->unlock();
    sendNamedEvent(kEGameUnlocked, 0, 0);
    EXPECT_FALSE(e3->isVisible()) << "any unlock";
    root->willDisappear();
    flow->findGame("e2")->reset(1);
    // Hidden by hand after the reset, so that only a refresh of the tile could bring the label
    // back when the event is sent.
    e2->setVisible(false);
    sendNamedEvent(kEGameUnlocked, 0, 0);
    EXPECT_FALSE(e2->isVisible()) << "gone from the screen, it no longer listens";
}

}  // namespace
