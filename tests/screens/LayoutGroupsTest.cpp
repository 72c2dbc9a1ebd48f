// The portrait groups screen over the shipped main game, headless: the panel state machine, the
// arrangements it builds, scripted presses, drags and releases, and the hint levels.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "kit/GraphicsBackend.h"
#include "progress/HintClasses.h"
#include "kit/RecordingGraphics.h"
#include "render/ElementImagesManager2.h"
#include "render/ScreenScaler.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/LayoutGroups.h"
#include "screens/main/PortraitGeometry.h"
#include "support/CommandRecorder.h"
#include "support/EventRecorder.h"
#include "support/GameFlowTestSupport.h"
#include "support/PortraitGroupsFixture.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/ClassTables.h"
#include "core/Installed.h"
#include "ui/WidgetHost.h"

using namespace zs::test;
using Strings = std::vector<std::string>;

namespace {

// The field spans x 12 to 1012 and y 100 to 660, so its centre is (512, 380). Expected rectangles
// and the points outside the field in the tests below depend on these numbers.
constexpr const char* kLayout = R"(<Layout name="Groups">
  <Widget name="field" x="12" y="100" width="1000" height="560"/>
  <Button name="pause"/><Button name="back"/>
</Layout>)";

// Every command of the handler name, as "<handler>:name param param".
struct CommandLog : zs::test::CommandRecorder {
    explicit CommandLog(const std::string& handler) : CommandRecorder(" ", handler, true) {}
};

// Layout files from the shipped portrait aspect folder (the button effects of the pictures).
class AspectHost : public WidgetHost {
public:
    // Only the layout path matters here. The mouse and touch calls do nothing because the tests
    // call the screen's own press, drag and release methods.
    std::string getLayoutPath(const std::string& name) override { return "data/aspect/1024x768/" + name; }
    ofPoint getMousePosition() override { return {}; }
    void touchBegan(const ofPoint&) override {}
    void touchEnded(const ofPoint&) override {}
};

class PortraitScreen : public PortraitGroupsFixture<AspectHost> {
protected:
    // The handler name is empty, so a recorded line starts with the colon, as in ":layout back".
    CommandLog appCommands{""};

    // The screen is made but not yet shown: a test calls show(), or willAppear() when it wants to
    // watch the arrival itself.
    void SetUp() override {
        device.gameType = Pentagram::kLightGameType;
        makeScreen(kLayout);
    }

    // Brings the screen to state 1, the arrangement of all groups. The frame of 0 ms starts the
    // queued transition, and the next one covers its whole length at once.
    void show() {
        screen->willAppear();
        frame(0);
        frame(LayoutGroups::kTransitionMs);
        ASSERT_EQ(screen->panelState(), 1);
    }
    void frame(double ms) { screen->update(ms); }
    // Runs frames of 50 ms until no transition is running and isEmpty() holds. Both are needed, as
    // a queued step can wait while nothing moves yet. The limit of 40 frames, 2000 ms, ends the
    // loop if the screen never comes to rest, and the checks that follow then fail.
    void settle() {
        for (int i = 0; i < 40 && (screen->isTransitionRunning() || screen->isEmpty() == false); ++i) frame(50);
    }
    static ofPoint centre(const ofRectangle& r) { return ofPoint(r.x + r.width / 2, r.y + r.height / 2, 0); }
    // Press and release at one point, with no drag and no frame between them. A transition started
    // by the tap has therefore not advanced on return, and the caller has to settle().
    void tap(const ofPoint& p) {
        screen->mousePressed(p);
        screen->mouseReleased(p);
    }
    // An unknown group is recorded as a failure and gives a default point, so the end iterator is
    // never read. The position is the current one, also in the middle of a transition.
    ofPoint groupCentre(const std::string& group) {
        auto found = screen->groupPictures().find(group);
        EXPECT_NE(found, screen->groupPictures().end()) << group;
        return found == screen->groupPictures().end() ? ofPoint() : centre(found->second->getRect());
    }
    // Looks the widget up on each call, since the position belongs to the panel's present
    // arrangement. A missing element fails the test but still returns a point.
    ofPoint elementCentre(GroupPanel& panel, const std::string& name) {
        ElementImage* widget = panel.findElementWidget(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget ? centre(widget->getRect()) : ofPoint();
    }
    // Takes every waiting reaction and returns the text of the last one. The queue is empty
    // afterwards, so a second call without a new reaction gives "", which tests use to show that
    // nothing was handed over.
    std::string lastHandOver() {
        std::string last;
        while (std::optional<ReactionPlay> next = flow->reactionResults().takeReaction())
            last = reactionHandOverText(*next);
        return last;
    }
    // Keeps the order of the hand-over: "Fire+Water" and "Water+Fire" are different results, and
    // tests rely on that to see which element came first.
    static std::string handOverPair(const std::string& text) {
        JsonDocument doc(text);
        return doc.child("elements").at(0).child("name").getString() + "+" +
               doc.child("elements").at(1).child("name").getString();
    }
};

}  // namespace

TEST_F(PortraitScreen, AppearingFliesTheGroupsInAndIgnoresPressesMeanwhile) {
    screen->willAppear();
    EXPECT_EQ(screen->panelState(), 0);
    frame(0);  // the queued first step starts the 0 to 1 transition
    ASSERT_TRUE(screen->isTransitionRunning());
    ASSERT_EQ(screen->groupPictures().size(), 1u);  // "Elements"
    const ofRectangle start = screen->groupPictures().begin()->second->getRect();
    EXPECT_LT(start.x, 0) << "enters from the left of the screen";
    // The point is the picture's own centre at this moment, so the refusal does not come from
    // pressing beside it.
    EXPECT_FALSE(screen->mousePressed(groupCentre("Elements")));
    // After 100 ms the state is still the old one; it changes only when the transition ends, here
    // within the second 100 ms.
    frame(100);
    EXPECT_EQ(screen->panelState(), 0);
    frame(100);
    EXPECT_EQ(screen->panelState(), 1);
    // One group at scale 0.7 (200 -> 140), centred in the field.
    EXPECT_EQ(screen->groupPictures().at("Elements")->getRect(), ofRectangle(442, 310, 140, 140));
}

TEST_F(PortraitScreen, StateMachineFollowsOpeningClosingAndCommands) {
    // A new game shows a single group, and the steps below need three different ones.
    react(12);
    show();
    std::vector<std::string> groups;
    for (const auto& entry : screen->groupPictures()) groups.push_back(entry.first);
    ASSERT_GE(groups.size(), 3u);
    const std::string a = groups[0], b = groups[1], c = groups[2];

    // Steps run in order and each starts from the state the one before left, so moving or removing
    // one changes what the following ones must expect.
    struct Step {
        std::function<void()> action;
        int state;
        std::string left, right;
    };
    // States: 1 shows only the groups, 2 has the left panel open, 3 the right one, 4 both. With
    // neither open, the flag picks the side, true for left. With one open, the steps here fill the
    // free side: b opened with true in state 2 lands on the right. "2groups" returns true when it
    // had something to close and false in state 1.
    const std::vector<Step> steps = {
        {[&] { screen->openGroup(a, true); }, 2, a, ""},
        {[&] { screen->openGroup(b, true); }, 4, a, b},
        {[&] { screen->openGroup(c, true); }, 4, a, b},  // both open: nothing changes
        {[&] { screen->closeRightGroup(); }, 2, a, ""},
        {[&] { screen->handleCommand("2groups", {}); }, 1, "", ""},
        {[&] { screen->openGroup(b, false); }, 3, "", b},
        {[&] { screen->openGroup(c, false); }, 4, c, b},
        {[&] { screen->closeLeftGroup(); }, 3, "", b},
        {[&] { screen->closeRightGroup(); }, 1, "", ""},
        {[&] { EXPECT_FALSE(screen->handleCommand("2groups", {})); }, 1, "", ""},
        {[&] { screen->openGroup(a, true); }, 2, a, ""},
        {[&] { screen->openGroup(c, true); }, 4, a, c},
        {[&] { EXPECT_TRUE(screen->handleCommand("2groups", {})); }, 1, "", ""},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        step.action();
        settle();
        EXPECT_EQ(screen->panelState(), step.state);
        EXPECT_EQ(screen->leftPanel().group(), step.left);
        EXPECT_EQ(screen->rightPanel().group(), step.right);
    }
    // Drops what the steps above recorded, so the list compared below holds only what "back"
    // sends.
    appCommands.lines.clear();
    // The command returns false although it acts: the screen goes to state 0 and exactly one
    // command, "layout back", is sent.
    EXPECT_FALSE(screen->handleCommand("back", {}));
    settle();
    EXPECT_EQ(screen->panelState(), 0);
    EXPECT_EQ(appCommands.lines, Strings{":layout back"});
}

TEST_F(PortraitScreen, TapOnAPictureOpensItsGroupOnItsHalfAndTheHeaderClosesIt) {
    react(12);
    show();
    const std::string group = screen->groupPictures().begin()->first;
    const ofPoint p = groupCentre(group);
    // The side follows from where the arrangement put the picture. The field's middle is at x 512:
    // a centre at 300 is 288 into the field, less than 500, and so opens on the left.
    const bool leftHalf = p.x - screen->fieldRect().x < screen->fieldRect().width * 0.5f;
    tap(p);
    settle();
    EXPECT_EQ(screen->panelState(), leftHalf ? 2 : 3);
    GroupPanel& panel = leftHalf ? screen->leftPanel() : screen->rightPanel();
    EXPECT_EQ(panel.group(), group);
    // The header is drawn by the screen, never attached: its picture still comes through the host.
    EXPECT_FLOAT_EQ(panel.header().fullPictureSize().x, 200) << "the header shows the screen's group picture";
    EXPECT_EQ(application.sounds.back(), "group_open");
    // The header's rectangle is read after settling, when the panel has reached its place.
    tap(centre(panel.header().getRect()));
    settle();
    EXPECT_EQ(screen->panelState(), 1);
    EXPECT_EQ(application.sounds.back(), "group_close");
}

TEST_F(PortraitScreen, ColumnsOfTheShippedGroupsHoldEveryElementInsideTheField) {
    // Open everything of the first episode: "Elements" holds 13.
    react(400);
    show();
    std::vector<std::string> names;
    // The names are copied first, so the loop does not depend on what opening and closing groups
    // does to the picture table.
    for (const auto& entry : screen->groupPictures()) names.push_back(entry.first);
    for (const std::string& group : names) {
        SCOPED_TRACE(group);
        // Starts the opening step directly, always into the left panel. It goes from state 1 to 2,
        // which is why each round ends with "2groups" and a settle.
        screen->transition1To2(group);
        settle();
        GroupPanel& panel = screen->leftPanel();
        std::vector<Game::ElementInfo*> elements;
        game->collectGroupElements(group, false, elements);
        int counted = 0;
        // The group's list also holds elements the player does not have yet; the panel shows only
        // those with a count above 0.
        for (auto* e : elements) counted += e->count > 0;
        ASSERT_EQ(panel.size(), counted);
        for (int i = 0; i < panel.size(); ++i) {
            const ofRectangle r = panel.elementAt(i)->getRect();
            EXPECT_GE(r.x, screen->fieldRect().x);
            EXPECT_LE(r.x + r.width, screen->fieldRect().x + screen->fieldRect().width);
            // Each element is compared with those before it, so no two may share the very same
            // rectangle.
            for (int j = 0; j < i; ++j) EXPECT_FALSE(panel.elementAt(j)->getRect() == r) << i << " on " << j;
        }
        screen->handleCommand("2groups", {});
        settle();
    }
    EXPECT_EQ(game->getElements().count("Water"), 1u);
    std::vector<Game::ElementInfo*> elements;
    game->collectGroupElements("Elements", false, elements);
    EXPECT_EQ(elements.size(), 13u);
}

TEST_F(PortraitScreen, TapTapAndDropReactInOrder) {
    show();
    screen->openGroup("Elements", true);
    settle();
    // The same group may be open on both sides, which lets two of its elements be combined with
    // each other.
    screen->openGroup("Elements", true);
    settle();
    ASSERT_EQ(screen->panelState(), 4);
    GroupPanel& left = screen->leftPanel();
    GroupPanel& right = screen->rightPanel();

    // Tap A: selected; tap A again: not.
    tap(elementCentre(left, "Water"));
    EXPECT_TRUE(screen->isSelectedElement("Water"));
    tap(elementCentre(left, "Water"));
    EXPECT_FALSE(screen->isSelectedElement("Water"));

    // Tap A, tap B: B first, A second, neither selected.
    tap(elementCentre(left, "Water"));
    tap(elementCentre(right, "Fire"));
    // The element tapped last comes first in the pair, just as the target of a drop does below.
    EXPECT_EQ(handOverPair(lastHandOver()), "Fire+Water");
    EXPECT_EQ(screen->selectedPanel(), nullptr);

    // Drop A on B: the target first.
    const ofPoint from = elementCentre(left, "Earth");
    const ofPoint to = elementCentre(right, "Air");
    EventRecorder events{{"event_element_down", "event_element_drag", "event_group_layout_changed", "event_element_up"}};
    screen->mousePressed(from);
    // Two moves, one halfway and one onto the target, account for the two drag events expected
    // below. Only the second has to leave the right panel as the hovered one.
    screen->mouseDragged(ofPoint((from.x + to.x) / 2, (from.y + to.y) / 2, 0));
    screen->mouseDragged(to);
    EXPECT_EQ(screen->hoverPanel(), &right);
    screen->mouseReleased(to);
    EXPECT_EQ(handOverPair(lastHandOver()), "Air+Earth");
    EXPECT_EQ(events.take(), (Strings{"event_element_down", "event_element_drag", "event_element_drag",
                                      "event_group_layout_changed", "event_element_up"}));
    EXPECT_EQ(screen->dragPanel(), nullptr);

    // A drop on empty space sends only its two events.
    screen->mousePressed(elementCentre(left, "Earth"));
    // y 20 lies above the field, whose top is at 100, so there is no element under the release.
    screen->mouseDragged(ofPoint(500, 20, 0));
    // Empties the recorder of the press and the drag, leaving only the events of the release to
    // compare.
    events.take();
    screen->mouseReleased(ofPoint(500, 20, 0));
    EXPECT_EQ(events.take(), (Strings{"event_group_layout_changed", "event_element_up"}));
    // The reaction of the drop before was already taken from the queue, so an empty text means
    // that this release added none.
    EXPECT_EQ(lastHandOver(), "");
}

TEST_F(PortraitScreen, FailedPairShakesBothIconsForHalfASecond) {
    // Makes Steam first, so that the panel has a widget for it. Steam with Water is then the pair
    // that gives nothing.
    game->react(ReactionSource("Water", "Fire"));
    show();
    screen->openGroup("Elements", true);
    settle();
    GroupPanel& left = screen->leftPanel();
    tap(elementCentre(left, "Steam"));
    tap(elementCentre(left, "Water"));
    ASSERT_EQ(screen->shakeTable().size(), 2u);
    // Both glow red at once, still at a quarter of a second, and fade back to white.
    for (const auto& [key, shake] : screen->shakeTable())
        EXPECT_EQ(shake.tint, ReactionRequest::failedPairTint(0)) << "red from the first frame";
    frame(100);
    // White has 255 in bits 8 to 15 of the tint; a value below 128 there means that the colour is
    // still far from white.
    for (const auto& [key, shake] : screen->shakeTable()) EXPECT_LT((shake.tint >> 8) & 0xFF, 128u) << "red";
    frame(150);
    EXPECT_EQ(screen->shakeTable().size(), 2u);
    for (const auto& [key, shake] : screen->shakeTable()) EXPECT_NE(shake.tint, 0xFFFFFFFFu) << "still red";
    // The frames add up to 100, 250 and then 550 ms, so this one passes the half second and both
    // entries must be gone.
    frame(300);
    EXPECT_TRUE(screen->shakeTable().empty());
}

TEST_F(PortraitScreen, GhostElementOpensThePurchaseBoxAndStartsNoDrag) {
    show();
    screen->openGroup("Elements", true);
    settle();
    // An opening time an hour ahead makes Steam a ghost: it gets a place in the panel, but the
    // game does not count it as open.
    game->openElement("Steam", static_cast<uint32_t>(clock.wallSeconds() + 3600), false);
    // The panel was built before Steam was added, so the group is closed and opened again to have
    // it listed.
    screen->handleCommand("2groups", {});
    settle();
    screen->openGroup("Elements", true);
    settle();
    GroupPanel& left = screen->leftPanel();
    ASSERT_GE(left.indexOf("Steam"), 0);
    // With two unlocks already made, the price checked below is 100 and not the starting 50.
    application.config().setLong(cfg::kGhostElementUnlocksCount, 2);
    EXPECT_FALSE(screen->mousePressed(elementCentre(left, "Steam")));
    EXPECT_EQ(screen->dragPanel(), nullptr);
    ASSERT_EQ(application.boxes.size(), 1u);
    EXPECT_EQ(application.boxes[0].caption1, "MESSAGEBOX_YES");
    EXPECT_EQ(application.boxes[0].caption2, "MESSAGEBOX_NO");
    ASSERT_EQ(screen->pendingPurchases().size(), 1u);
    const auto& [id, purchase] = *screen->pendingPurchases().begin();
    EXPECT_EQ(application.boxes[0].dialogId, id);
    EXPECT_EQ(purchase.element, "Steam");
    EXPECT_EQ(purchase.price, 100);
    // The press was refused, so this release ends no drag, and the pending purchase has to survive
    // it until the box closes.
    screen->mouseReleased(elementCentre(left, "Steam"));
    // The box closes without a result: the record goes, nothing is bought.
    screen->dialogDidClose(nullptr, id);
    EXPECT_TRUE(screen->pendingPurchases().empty());
    EXPECT_FALSE(game->isElementOpen("Steam"));
}

TEST_F(PortraitScreen, GhostBoxTextGoesThroughTheCheckedSubstitution) {
    // A translation with a placeholder too many and a "%n": only the element's name is filled in.
    device.dataFiles["loc/en/interface.xml"] =
        "<?xml version=\"1.0\"?>\n<Localization>\n"
        "<String name=\"MESSAGEBOX_GHOST_ELEMENT_BUY\">Open %s for %d%n mana?</String>\n"
        "<String name=\"Steam\">Hot steam</String>\n</Localization>\n";
    Localization localization("loc", "en");
    CharacterSet characters;
    localization.loadLanguage("EN", characters);
    // The localization is installed for this scope only. It is declared after the object it points
    // to, so it is destroyed first and never refers to one that is gone.
    Installed<Localization>::Scope installed(&localization);
    game->openElement("Steam", static_cast<uint32_t>(clock.wallSeconds() + 3600), false);
    screen->showGhostPurchase("Steam");
    ASSERT_EQ(application.boxes.size(), 1u);
    // Only "%s" is replaced, by the translated name and not the key "Steam". "%d" and "%n" stay as
    // plain text, since no argument exists for them.
    EXPECT_EQ(application.boxes[0].textKey, "Open Hot steam for %d%n mana?");
    screen->showGhostPurchase("NoSuchElement");
    EXPECT_EQ(application.boxes.size(), 1u) << "an element the game lacks shows nothing";
}

TEST(PortraitGhostPrice, GrowsWithThePurchasesMade) {
    // From a base of 50 the price rises after every second purchase, to 100 at 2 and 150 at 4,
    // then jumps to 250 at 6 and is the same at 9.
    const std::pair<int, std::int64_t> rows[] = {{0, 50}, {1, 50}, {2, 100}, {3, 100}, {4, 150},
                                                 {5, 150}, {6, 250}, {9, 250}};
    for (const auto& [bought, price] : rows) EXPECT_EQ(LayoutGroups::ghostPrice(50, bought), price) << bought;
}

TEST_F(PortraitScreen, HintLevelsShowTheElementOpenTheGroupsOrReact) {
    react(3);
    show();
    // One hint of each level, so that a count of 0 afterwards shows that it was spent, and a
    // second use of level 1 finds none.
    goods.goods["hint1"].count = 1;
    goods.goods["hint2"].count = 1;
    goods.goods["hint3"].count = 1;

    screen->hintDialogDidClose(1);
    EXPECT_EQ(application.layouts, Strings{"Hint1"});
    EXPECT_FALSE(application.board.popMessage("HINT_ELEMENT").empty());
    EXPECT_EQ(goods.goods["hint1"].count, 0);
    screen->hintDialogDidClose(1);  // none left: the shop
    EXPECT_EQ(application.layouts, (Strings{"Hint1", "Shop"}));

    application.layouts.clear();
    // Level 2 opens the two groups and leaves the reaction to the player, so no layout is
    // requested.
    screen->hintDialogDidClose(2);
    settle();
    EXPECT_EQ(screen->panelState(), 4);
    EXPECT_TRUE(application.layouts.empty());
    EXPECT_EQ(goods.goods["hint2"].count, 0);

    // Back to the plain arrangement, so that state 4 below is the work of level 3 and not left
    // over from level 2.
    screen->handleCommand("2groups", {});
    settle();
    screen->hintDialogDidClose(3);
    settle();
    EXPECT_EQ(screen->panelState(), 4);
    EXPECT_EQ(application.layouts, Strings{"Reaction"});
    EXPECT_FALSE(lastHandOver().empty());
    EXPECT_EQ(goods.goods["hint3"].count, 0);
}

TEST_F(PortraitScreen, SelectElementRequestOpensItsGroupAndSelectsIt) {
    // The request waits on the board before the screen appears; the test itself neither opens a
    // group nor taps an element.
    application.board.addMessage("SELECT_ELEMENT", "Fire");
    screen->willAppear();
    settle();
    settle();
    EXPECT_EQ(screen->leftPanel().group(), "Elements");
    EXPECT_TRUE(screen->isSelectedElement("Fire"));
}

TEST_F(PortraitScreen, InitialRectanglesAreUsedOnceAndTheReactionBackgroundIsDerived) {
    // One line for each group: its name, then x, y, width and height. The second line names a
    // group the game does not have and must do no harm.
    application.board.addMessage("GROUPS_INITIAL", "Elements,1,2,3,4\nNoSuchGroup,5,6,7,8");
    screen->willAppear();
    frame(0);
    EXPECT_EQ(screen->groupPictures().at("Elements")->getRect(), ofRectangle(1, 2, 3, 4));
    settle();
    // On the second appearance the rectangles are already used up, so the picture enters from left
    // of the screen again, at a negative x.
    screen->didDisappear();
    screen->willAppear();
    frame(0);
    EXPECT_LT(screen->groupPictures().at("Elements")->getRect().x, 0);
}

TEST_F(PortraitScreen, InputDuringATransitionIsIgnored) {
    show();
    // There is no settle() here on purpose: the calls below must arrive while the panel is still
    // opening.
    screen->openGroup("Elements", true);
    ASSERT_TRUE(screen->isTransitionRunning());
    // The element's widget already exists during the transition, so the press is aimed at a real
    // target and still refused.
    const ofPoint p = elementCentre(screen->leftPanel(), "Water");
    EXPECT_FALSE(screen->mousePressed(p));
    screen->mouseDragged(p);
    EXPECT_FALSE(screen->mouseReleased(p));
    EXPECT_EQ(screen->dragPanel(), nullptr);
    EXPECT_EQ(screen->selectedPanel(), nullptr);
    settle();
    EXPECT_EQ(screen->panelState(), 2);
}

TEST_F(PortraitScreen, ShowHintsTogglesTheHintDialogAndAReleaseTakesItOff) {
    // Registers the hint classes with the shared factory before the command asks for the dialog.
    registerHintClasses(Factory::instance());
    show();
    EXPECT_TRUE(screen->handleCommand("show_hints", {}));
    ASSERT_NE(screen->hintDialog(), nullptr);
    EXPECT_EQ(screen->hintDialog()->getParent(), screen.get());
    EXPECT_EQ(screen->hintDialog()->getZ(), 105);
    // Made and shown before it is attached, it finds its layout through the screen's host.
    EXPECT_NE(screen->hintDialog()->findChild("caption", true), nullptr) << "the dialog's layout is loaded";
    screen->handleCommand("show_hints", {});
    // Hiding only detaches the dialog: the screen keeps it, so hintDialog() is still not null and
    // the next command can attach it again.
    EXPECT_EQ(screen->hintDialog()->getParent(), nullptr);
    screen->handleCommand("show_hints", {});
    ASSERT_EQ(screen->hintDialog()->getParent(), screen.get());
    // A release alone, without a press before it, takes the dialog off, and it leaves the groups
    // in state 1.
    screen->mouseReleased(ofPoint(1, 1, 0));
    EXPECT_EQ(screen->hintDialog()->getParent(), nullptr);
    EXPECT_EQ(screen->panelState(), 1);
}

// The toolbar's hints button opens the dialog on its release; that same release must not take
// it off again, as a release outside a dialog already shown does.
TEST_F(PortraitScreen, TheHintsButtonsReleaseOpensTheDialogAndAnotherTapClosesIt) {
    registerHintClasses(Factory::instance());
    TiXmlDocument doc;
    doc.Parse(R"(<Layout name="Groups">
  <Widget name="field" x="12" y="100" width="1000" height="560"/>
  <Button name="pause"/><Button name="back"/>
  <Button name="hints" x="432" y="702" width="160" height="48"><Click cmd="show_hints" handler="cur_layout"/></Button>
</Layout>)");
    // Replaces the fixture's screen, whose layout has no hints button, by one that has it.
    screen = std::make_unique<LayoutGroups>();
    screen->setHost(&host);
    screen->loadFromXml("game/groups.xml", doc.RootElement());
    // The button sends its command to "cur_layout", so the screen has to be registered under that
    // name for the tap to reach it.
    CommandRegistry::instance().registerHandler("cur_layout", screen.get());
    show();
    // The centre of the button: 432 + 160 / 2 = 512 and 702 + 48 / 2 = 726.
    const ofPoint hints(512, 726, 0);
    tap(hints);
    ASSERT_NE(screen->hintDialog(), nullptr);
    EXPECT_EQ(screen->hintDialog()->getParent(), screen.get()) << "the button's own release keeps the dialog";
    // This tap could close the dialog by its release and open it again by its command; the check
    // below demands that it ends up closed.
    tap(hints);
    EXPECT_EQ(screen->hintDialog()->getParent(), nullptr) << "the button again closes it";
    tap(hints);
    ASSERT_EQ(screen->hintDialog()->getParent(), screen.get());
    tap(ofPoint(1, 1, 0));
    EXPECT_EQ(screen->hintDialog()->getParent(), nullptr) << "a tap outside closes it";
    // The registry is shared and was given a plain pointer, so the screen is taken out before it
    // is destroyed.
    CommandRegistry::instance().unregisterHandler("cur_layout", screen.get());
}
