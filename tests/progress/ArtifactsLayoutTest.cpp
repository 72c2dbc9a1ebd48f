// The crafting screen over a small layout: the drop-slot search (the boundary inclusive, the
// earlier slot on a tie), the submit button's states, a matching and a failing submit, submit
// without an artifact, the side pane's hints toggle and "back", and the portrait form's alphabet,
// target slot and hint-dialog placement.

#include "progress/ArtifactsLayoutForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "GameFlowTestSupport.h"
#include "MemoryDevice.h"
#include "RecordingSocialHandler.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/MessageBoard.h"
#include "core/SavePath.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialTaskQueue.h"
#include "progress/ArtifactMng.h"
#include "progress/ArtifactSubmit.h"
#include "progress/HintItem.h"
#include "screens/main/ElementIconClasses.h"
#include "screens/main/ElementImage.h"
#include "screens/main/ElementSlot.h"
#include "screens/main/PaneControllerWidget.h"
#include "screens/main/ReactionScreenClasses.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/ClassTables.h"
#include "ui/KMessageBox.h"

#include <tinyxml.h>

namespace {

using zs::test::EventRecorder;
using Names = std::vector<std::string>;

// The recipe names Water twice, so a submit has to match the number of each element and not just
// the kinds. The %s in the share text takes the artifact's name; the one in the picture address is
// filled separately.
const char* const kDefinitions = R"(<Artifacts>
  <Artifact id="whistle"><Name>ART_W</Name><Enigma>ART_W_ENIGMA</Enigma><Elements>Fire, Water, Water</Elements>
    <Share><facebook><Desc>Made %s</Desc><Pic>http://pics.test/%s/w.png</Pic></facebook></Share></Artifact>
</Artifacts>)";

// Three slots with 100 x 100 frames at x 0, 100 and 400.
const char* const kScreen = R"(<Widget>
  <Widget name="slots">
    <ElementSlot name="s1" x="0" y="0" width="100" height="100"><Widget name="frame" width="100" height="100"/><Widget name="element"/></ElementSlot>
    <ElementSlot name="s2" x="100" y="0" width="100" height="100"><Widget name="frame" width="100" height="100"/><Widget name="element"/></ElementSlot>
    <ElementSlot name="s3" x="400" y="0" width="100" height="100"><Widget name="frame" width="100" height="100"/><Widget name="element"/></ElementSlot>
  </Widget>
  <ArtifactSubmit name="right"><Widget name="attempts"><Text name="value"/></Widget><Widget name="timer"><Text name="value"/></Widget></ArtifactSubmit>
  <Widget name="drag"/>
  <Widget name="submit"><Widget name="disabled"/><Widget name="normal"/><Widget name="buy"/></Widget>
  <Widget name="reset_all"><Widget name="disabled"/><Widget name="normal"/></Widget>
  <Text name="enigma"/>
  <Image name="icon"/>
  <Widget name="hints" x="30" y="600" width="60" height="40"/>
  <PaneController name="left" x="0" y="200" width="300" height="300">
    <Widget name="alphabet" width="300" height="300"/>
    <Widget name="hints" width="300" height="300"/>
  </PaneController>
</Widget>)";

// A message box that closed with the given button.
class ClosedBox : public KMessageBox {
public:
    // Sets the result directly, so a test can hand an answer to a dialog delegate without showing
    // a box or pressing a button.
    explicit ClosedBox(int result) : KMessageBox("") { m_result = result; }
};

// Holds one screen at a time, built by show() from the layout in "craft.xml". The goods are shared
// by the screen, the hint entries and the tests, so a test sets a balance through count() and
// reads the effect of a purchase in the same place.
class CraftingTest : public zs::test::BasicWidgetFixture {
protected:
    CraftingTest() {
        setSaveFolder("");
        registerElementIconClasses(Factory::instance());
        registerReactionScreenClasses(Factory::instance());
        registerLayoutSwitchAnimations(Factory::instance());
        // The layout names this class, so it has to be registered before a screen loads the
        // layout.
        Factory::instance().registerClass("ArtifactSubmit", factoryCreate<ArtifactSubmit>);
        device.dataFiles[kArtifactsFile] = kDefinitions;
        addLayout("craft.xml", kScreen);
        app.commodities = &goods;
        for (const char* name : {"ha_fifty_fifty", "ha_show_group", "ha_show_ele", "mana"}) goods.goods[name].count = 3;
        manager = std::make_unique<ArtifactMng>();
        // The last artifact is remembered outside any single screen, so it would carry over from
        // one test to the next if it were not forgotten here.
        ArtifactsLayout::forgetLastArtifact();
    }
    ~CraftingTest() override {
        // A test may already have made its screen disappear, so didDisappear can run twice on the
        // same screen and has to put up with that.
        if (screen) screen->didDisappear();
        screen.reset();
        manager.reset();
    }
    template <class Form = ArtifactsLandscapeLayout>
    Form* show(bool limited = false, const char* id = "whistle") {
        // The game type decides whether attempts are limited. It is set before the form is built,
        // so that the form appears in the right mode.
        device.gameType = limited ? 16 : 4;
        auto made = std::make_unique<Form>();
        made->setHost(&host);
        made->loadFromFile("craft.xml");
        app.board.addMessage("artifactID", id);
        made->willAppear();
        Form* form = made.get();
        // A screen from an earlier call is destroyed here, after the new one has appeared, and
        // pointers into it become invalid. A test that shows several screens in a row therefore
        // makes the old one disappear before calling show() again.
        screen = std::move(made);
        return form;
    }
    ElementSlot* slot(int i) { return screen->getSlots()[static_cast<std::size_t>(i)]; }
    // Puts the element straight into the slot, past the screen's drag handling. The slot receives
    // a new object that nothing here deletes.
    void put(int i, const std::string& element) { slot(i)->setElement(new ElementImage(element, element)); }
    // Joins the names of all visible parts, so two parts shown at once would read as "normalbuy"
    // and match none of the expected states.
    std::string submitState() {
        Widget* button = screen->findChild("submit", true);
        std::string out;
        for (const char* part : {"disabled", "normal", "buy"})
            if (button->findChild(part, false)->isVisible()) out += part;
        return out;
    }
    // A drag icon of 80 x 80 whose centre lies on the point (drag-layer space = screen space).
    void dragTo(float x, float y) {
        // Starting a drag makes the screen create its own copy of the source icon, and that copy
        // is what gets moved. The ASSERT leaves only this helper, not the test that called it.
        screen->elementDragged(&source, ofPoint());
        ASSERT_NE(screen->getDragIcon(), nullptr);
        screen->getDragIcon()->setRect({x - 40, y - 40, 80, 80});
    }

    // A hint entry selling 5 units of "ha_show_ele" for 30 mana, ready on the screen.
    std::unique_ptr<HintItem> hintItem() {
        // The entry names its price by this configuration key, so the value is stored before the
        // entry is loaded.
        app.config().setUInt("price_hint_ele", 30);
        TiXmlDocument doc;
        doc.Parse(R"(<HintItem name="ele" commodity="ha_show_ele" price="price_hint_ele" qty="5" msg_buy="Buy %d?" msg_no_mana="NO_MANA_FOR_HINT"/>)");
        auto item = std::make_unique<HintItem>();
        item->setHost(&host);
        item->loadFromXml("", doc.RootElement());
        item->willAppear();
        return item;
    }
    // The request is an event that carries the item's address in both parameters, so the item has
    // to be alive when it is sent.
    void askToBuy(HintItem* item) { sendNamedEvent(kEventArtifactNeedBuyHint, toEventParam(item), toEventParam(item)); }
    // Returns a reference, so the same call sets a balance and reads it.
    std::int64_t& count(const char* name) { return goods.goods[name].count; }

    zs::test::FakeCommodities goods;
    ElementImage source{"Fire", "Fire"};  // the alphabet icon a drag starts from
    std::unique_ptr<ArtifactMng> manager;
    std::unique_ptr<ArtifactsLayout> screen;
};

TEST_F(CraftingTest, TheDropSlotIsTheNearestInReachBoundaryIncludedEarlierOnATie) {
    // Frame radius 50, icon radius 40: reach 50 + 14 = 64 from a frame's centre.
    const struct {
        float x, y;
        const char* slot;
    } cases[] = {
        {50, 50, "s1"},    {450, 50, "s3"},  {450 + 64, 50, "s3"}, {450 + 64.5f, 50, ""},
        {100, 50, "s1"},  // on the line between s1 and s2: the earlier
        {140, 50, "s2"},  {300, 50, ""},     {50, 114, "s1"},      {50, 115, ""},
    };
    show();
    auto* form = static_cast<ArtifactsLandscapeLayout*>(screen.get());
    for (const auto& c : cases) {
        dragTo(c.x, c.y);
        ElementSlot* found = form->findDropSlot();
        // The frame centres lie at x 50, 150 and 450. A point at 514 is exactly 64 from the third
        // and is taken, while 514.5 is not. A point at 100 is 50 away from both the first and the
        // second, and the first wins. At 300 the nearest centres are 150 away, so there is no
        // slot.
        EXPECT_EQ(found ? found->getName() : std::string(), c.slot) << c.x << ", " << c.y;
        // Ends the drag so that the next case starts without an icon. The slots are then emptied,
        // because a drop may have filled one of them.
        form->mouseReleased(ofPoint(c.x, c.y));  // drops or discards
        for (int i = 0; i < 3; ++i) slot(i)->setElement(nullptr);
    }
    // Checks the limit without a screen: the arguments are the distance, the frame radius and the
    // icon radius, and a distance equal to the reach still counts.
    EXPECT_TRUE(ArtifactsLayout::reaches(64, 50, 40));
    EXPECT_FALSE(ArtifactsLayout::reaches(64.01f, 50, 40));
}

TEST_F(CraftingTest, ADropFillsTheSlotAndAMissDiscardsTheCopy) {
    show();
    // This is the centre of the third frame, so the drop lands in slot(2).
    dragTo(450, 50);
    screen->mouseReleased(ofPoint(450, 50));
    ASSERT_NE(slot(2)->getElement(), nullptr);
    EXPECT_EQ(slot(2)->getElement()->getName(), "Fire");
    EXPECT_EQ(screen->getDragIcon(), nullptr);
    // About 291 units from the two nearest frame centres, far beyond the reach of 64, so releasing
    // here fills nothing.
    dragTo(300, 300);
    screen->mouseReleased(ofPoint(300, 300));
    EXPECT_EQ(screen->getDragIcon(), nullptr);
    EXPECT_EQ(slot(0)->getElement(), nullptr);
    EXPECT_EQ(slot(1)->getElement(), nullptr);
    EXPECT_EQ(screen->findChild("drag", true)->getChildren().size(), 0u) << "the copy is gone";
}

// An opened artifact disables the button whatever else holds. Without a limit the attempts do not
// matter and all three slots have to be filled. With a limit, 0 attempts offers to buy more, even
// with a single slot filled, and a negative count disables the button.
TEST_F(CraftingTest, TheSubmitButtonShowsWhatASubmitWouldDo) {
    const struct {
        bool limited;
        int attempts;
        int filled;
        bool opened;
        const char* state;
    } cases[] = {
        {false, 0, 3, false, "normal"},  {false, 0, 2, false, "disabled"}, {true, 5, 3, false, "normal"},
        {true, 0, 3, false, "buy"},      {true, 0, 1, false, "buy"},       {false, 0, 3, true, "disabled"},
        {true, -1, 3, false, "disabled"},
    };
    for (const auto& c : cases) {
        // The manager and its artifact are shared by all cases, so the flag is written every time
        // and not only when a case needs it set.
        manager->getArtifact("whistle")->Opened = c.opened;
        show(c.limited);
        screen->getSubmitWidget()->setAttempts(c.attempts);
        for (int i = 0; i < c.filled; ++i) put(i, "Water");
        // The slots and the attempts were changed directly and not through the screen, so the
        // button has to be brought up to date by hand.
        screen->updateSubmitButton();
        EXPECT_EQ(submitState(), c.state) << c.limited << " " << c.attempts << " " << c.filled << " " << c.opened;
        screen->didDisappear();
    }
}

TEST_F(CraftingTest, AMatchOpensTheArtifactOnceAndAMissCostsAnAttempt) {
    // Each event is recorded as its name followed by its texts, which lets one list check the
    // order of the events and what they carry.
    EventRecorder events({kEventArtifactCreation, "EFF_SUBMIT_FAILED", kEventArtifactCreationAttempt},
                         [](Event& e) {
                             std::string line = e.name;
                             if (const auto* texts = eventTexts(&e))
                                 for (const std::string& t : *texts) line += " " + t;
                             return line;
                         });
    show(true);
    screen->getSubmitWidget()->setAttempts(5);
    // Water, Fire, Fire uses the same two kinds as the recipe but in the wrong numbers, so it is a
    // miss.
    put(0, "Water");
    put(1, "Fire");
    put(2, "Fire");
    screen->handleCommand("submit", {});
    // A miss first starts the failure effect and then reports the tried elements in slot order.
    EXPECT_EQ(events.take(), (Names{"EFF_SUBMIT_FAILED play", "event_artifact_creation_attempt Water Fire Fire"}));
    EXPECT_EQ(screen->getSubmitWidget()->getAttempts(), 4);
    EXPECT_FALSE(manager->getArtifact("whistle")->Opened);

    // The slots now hold Water, Fire, Water. The recipe lists Fire, Water, Water, so a match does
    // not depend on the order of the slots.
    put(2, "Water");
    screen->handleCommand("submit", {});
    EXPECT_EQ(events.take(), Names{"event_artifact_creation"});
    EXPECT_TRUE(manager->getArtifact("whistle")->Opened);
    EXPECT_NE(device.documents[kArtifactsSaveFile].find("<Opened>1</Opened>"), std::string::npos) << "saved";
    std::string resume;
    // Once the artifact is open there is nothing left to craft here, so the target to resume at is
    // "back" and not this screen.
    screen->takeResumeTarget(resume);
    EXPECT_EQ(resume, "back");
    EXPECT_EQ(submitState(), "disabled");
    screen->handleCommand("submit", {});
    EXPECT_TRUE(events.take().empty()) << "an opened artifact opens once";
    // Still 4: neither the matching submit nor the one after it has taken an attempt.
    EXPECT_EQ(screen->getSubmitWidget()->getAttempts(), 4);
}

TEST_F(CraftingTest, ACraftPostsTheArtifactOnceAndShareSendsItsTextPictureAndLinkAtOnce) {
    // Requests to this network are recorded for as long as the object lives, so it is created
    // before the craft that posts.
    zs::test::ScopedRecordingNetwork facebook("facebook");
    show();
    put(0, "Water");
    put(1, "Fire");
    put(2, "Water");
    screen->handleCommand("submit", {});
    // The first submit has opened the artifact, so this one is ignored and must not post again.
    screen->handleCommand("submit", {});
    ASSERT_EQ(facebook.requests().size(), 1u) << "a craft posts once";
    EXPECT_EQ(facebook.requests()[0].action, "opengraph");
    EXPECT_NE(facebook.requests()[0].text.find("type=artifact&id=whistle"), std::string::npos)
        << facebook.requests()[0].text;

    EventRecorder boxes({"e_art_show_share_dlg"});
    // This button shares through the network it names without asking first, so the request is
    // already recorded when the call returns.
    EXPECT_TRUE(screen->handleCommand("share", {"facebook"}));
    EXPECT_TRUE(boxes.take().empty()) << "shared at once, no box";
    ASSERT_EQ(facebook.requests().size(), 2u);
    const ShareData& post = facebook.requests()[1];
    EXPECT_EQ(post.action, "share");
    EXPECT_EQ(post.text, "Made ART_W");
    EXPECT_EQ(post.image, "http://pics.test/zs/w.png");
    EXPECT_EQ(post.link, makeSharePostLink());
    EXPECT_TRUE(screen->handleCommand("share", {}));
    EXPECT_EQ(facebook.requests().size(), 2u) << "no network named: nothing";
    // The queue is a single instance that outlives the test, so its tasks are removed here and do
    // not reach the next one.
    SocialTaskQueue::instance().clear();
}

// The shipped crafting screens of both forms answer a recipe that crafts nothing on screen: the
// "wrong" sound, the slots' elements red and the slots shaken, all back as they were within a second.
TEST_F(CraftingTest, TheShippedScreensFlashAndShakeTheSlotsForAWrongRecipe) {
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        std::ifstream in(zs::test::sourceDir() + "/data/aspect/" + aspect + "/artifacts/artifacts.xml");
        std::stringstream text;
        text << in.rdbuf();
        // A file that cannot be opened gives an empty text, so this stops the test before an empty
        // layout could be loaded.
        ASSERT_FALSE(text.str().empty());
        // Stored under the name that show() loads, so the shipped layout takes the place of the
        // small one.
        addLayout("craft.xml", text.str());
        // The sounds of the first aspect would otherwise satisfy the check made for the second.
        app.sounds.clear();
        show(true);
        screen->getSubmitWidget()->setAttempts(5);
        Widget* slots = screen->findChild("slots", true);
        ASSERT_NE(slots, nullptr);
        // A copy taken before the submit, because the position changes while the slots shake.
        const ofPoint home = slots->getPosition();
        put(0, "Water");
        put(1, "Fire");
        put(2, "Fire");
        screen->handleCommand("submit", {});
        // Moves 100 ms into the effect, when the slots should be off their place and still
        // coloured.
        screen->update(100);
        EXPECT_NE(std::find(app.sounds.begin(), app.sounds.end(), "wrong_click"), app.sounds.end());
        EXPECT_NE(slots->getPosition().x, home.x) << "shaken";
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t held = slot(i)->findChild("element", true)->getColor();
            // Bits 16 to 23 are red and bits 8 to 15 green. The tint counts as red when red is
            // more than twice green: for 0xFFFF4040 that is 255 against 128. Plain white would
            // fail, with 255 against 510.
            EXPECT_GT((held >> 16) & 0xFF, 2 * ((held >> 8) & 0xFF)) << "slot " << i << " red: " << std::hex << held;
        }
        // Twenty steps of 50 ms add a full second to the 100 ms above, by which time position and
        // colour have to be exactly what they were.
        for (int i = 0; i < 20; ++i) screen->update(50);
        EXPECT_EQ(slots->getPosition().x, home.x);
        EXPECT_EQ(slots->getPosition().y, home.y);
        // White leaves the element's own colours unchanged, so no trace of the tint may remain.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(slot(i)->findChild("element", true)->getColor(), 0xFFFFFFFFu) << "slot " << i;
        screen->didDisappear();
        // Drops the screen built from this layout before the next pass replaces the layout under
        // the same name.
        screen.reset();
    }
}

TEST_F(CraftingTest, SubmitWithoutAnArtifactDoesNothing) {
    EventRecorder events({kEventArtifactCreation, "EFF_SUBMIT_FAILED", kEventArtifactCreationAttempt});
    show(true, "nothing");
    EXPECT_EQ(screen->getArtifact(), nullptr);
    // Filled slots and 5 attempts would otherwise allow a submit, so the missing artifact is the
    // one reason for it to do nothing.
    for (int i = 0; i < 3; ++i) put(i, "Water");
    screen->getSubmitWidget()->setAttempts(5);
    EXPECT_TRUE(screen->handleCommand("submit", {}));
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(screen->getSubmitWidget()->getAttempts(), 5);
    EXPECT_EQ(submitState(), "disabled");
}

TEST_F(CraftingTest, TheHintsPageTogglesAndBackLeavesOnlyFromTheAlphabet) {
    show();
    auto* pane = dynamic_cast<PaneControllerWidget*>(screen->findChild("left", true));
    ASSERT_NE(pane, nullptr);
    const auto settle = [&] {
        // A page change is animated, so the current page is read after the switch has ended. The
        // 200 steps of 16 ms cap the wait at 3.2 seconds, so a switch that never ends makes the
        // test fail instead of hang.
        for (int i = 0; i < 200 && pane->isSwitching(); ++i) screen->update(16);
    };
    settle();
    EXPECT_EQ(pane->getCurrentPage(), "alphabet");
    // The steps build on each other, as each one starts from the page the last one left. Asking
    // for "hints" while the hints are showing goes back to the alphabet, and so does "back".
    const struct {
        const char* command;
        Names params;
        const char* page;
    } steps[] = {
        {"change_pane", {}, "hints"},   {"change_pane", {}, "alphabet"}, {"change_pane", {"hints"}, "hints"},
        {"change_pane", {"hints"}, "alphabet"}, {"change_pane", {}, "hints"}, {"back", {}, "alphabet"},
    };
    for (const auto& s : steps) {
        screen->handleCommand(s.command, s.params);
        settle();
        EXPECT_EQ(pane->getCurrentPage(), s.page) << s.command << " " << s.params.size();
    }
    // None of the steps has left the screen, not even the "back" given on the hints page.
    EXPECT_TRUE(app.layouts.empty());
    screen->handleCommand("back", {});
    EXPECT_EQ(app.layouts, Names{"back"}) << "from the alphabet, back leaves the screen";
}

TEST_F(CraftingTest, AFreshAppearanceEmptiesTheSlotsAndKeepsTheLastArtifact) {
    show();
    put(0, "Water");
    screen->didDisappear();
    screen->setHost(&host);
    // The same screen object appears a second time, so whatever the first showing left in it has
    // to be cleared by willAppear.
    screen->willAppear();  // no new id posted
    EXPECT_EQ(slot(0)->getElement(), nullptr);
    ASSERT_NE(screen->getArtifact(), nullptr);
    EXPECT_EQ(screen->getArtifact()->id, "whistle");
    // Still three hint controls: the second appearance does not add a second set to the first.
    EXPECT_EQ(screen->hintControls().size(), 3u);
}

TEST_F(CraftingTest, AHintPurchaseAsksForThePriceOrSaysWhyNotAndUnlimitedManaIsNeverOverdrawn) {
    // The price is 30 for 5 hints. A covered price only opens the question, so mana and hints stay
    // at 30 and 3 until it is answered. With unlimited mana the hints come at once, 3 + 5 = 8: a
    // balance of 50 pays and falls to 20, while one of 20 is too small to pay and stays as it is.
    const struct {
        const char* what;
        std::int64_t mana;
        const char* unlimited;  // the setting's text
        bool inApp;
        int box;  // 0: none
        const char *text, *caption1, *caption2;
        std::int64_t manaAfter, hintsAfter;
    } cases[] = {
        {"the price covered", 30, "0", false, HintItem::kBuyBox, "Buy 5?", "MESSAGEBOX_YES", "MESSAGEBOX_NO", 30, 3},
        {"one short, the bank", 29, "0", true, HintItem::kNoManaShopBox, "NO_MANA_FOR_HINT", "MESSAGEBOX_YES",
         "MESSAGEBOX_NO", 29, 3},
        {"one short, no bank", 29, "0", false, HintItem::kNoManaBox, "SHOP_NO_MANA", "MESSAGEBOX_CANCEL", "", 29, 3},
        {"unlimited, short: given, nothing taken", 20, "1", false, 0, "", "", "", 20, 8},
        {"unlimited, nothing at all", 0, "1", true, 0, "", "", "", 0, 8},
        {"unlimited, covered: paid as usual", 50, "1", false, 0, "", "", "", 20, 8},
        {"not a number is not unlimited", 20, "yes", false, HintItem::kNoManaBox, "SHOP_NO_MANA", "MESSAGEBOX_CANCEL", "",
         20, 3},
    };
    show();
    auto item = hintItem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One item serves all cases, so the balances, the setting and the recorded boxes are put
        // back at the start of each.
        count("mana") = c.mana;
        count("ha_show_ele") = 3;
        app.config().setString(cfg::kManaUnlimitedPurchased, c.unlimited);
        device.inApp = c.inApp;
        app.boxes.clear();
        askToBuy(item.get());
        if (c.box) {
            ASSERT_EQ(app.boxes.size(), 1u);
            EXPECT_EQ(app.boxes[0].dialogId, c.box);
            EXPECT_EQ(app.boxes[0].delegate.get(), item.get()) << "the item hears its box";
            EXPECT_EQ(app.boxes[0].textKey, c.text);
            EXPECT_EQ(app.boxes[0].caption1, c.caption1);
            EXPECT_EQ(app.boxes[0].caption2, c.caption2);
        } else {
            EXPECT_TRUE(app.boxes.empty());
        }
        EXPECT_EQ(count("mana"), c.manaAfter);
        EXPECT_EQ(count("ha_show_ele"), c.hintsAfter);
    }
}

TEST_F(CraftingTest, TheBuyConfirmationShowsThePriceAndAYesPaysOnlyWhatIsThere) {
    show();
    auto item = hintItem();
    count("ha_show_ele") = 0;
    count("mana") = 45;
    askToBuy(item.get());
    ASSERT_EQ(app.boxes.size(), 1u);
    ClosedBox shown(0);
    // The price is not part of the box request. The item writes it into the box when it hears that
    // the box has been shown, so the test has to deliver that call itself.
    app.boxes[0].delegate->dialogDidShow(&shown, app.boxes[0].dialogId);
    EXPECT_EQ(shown.getPriceText(), "30");
    ClosedBox yes(1);
    // Result 1 is the yes. The price is taken from 45, which leaves 15, and the 5 hints are added
    // to 0.
    app.boxes[0].delegate->dialogDidClose(&yes, app.boxes[0].dialogId);
    EXPECT_EQ(count("mana"), 15);
    EXPECT_EQ(count("ha_show_ele"), 5);
    // Answered after the mana went: nothing spent, nothing given.
    askToBuy(item.get());
    count("mana") = 10;
    app.boxes[1].delegate->dialogDidClose(&yes, app.boxes[1].dialogId);
    EXPECT_EQ(count("mana"), 10);
    EXPECT_EQ(count("ha_show_ele"), 5);
}

TEST_F(CraftingTest, ClosingTheNoManaBoxEndsTheRequestUnlessTheBankCanBeOfferedNow) {
    const struct {
        const char* what;
        bool inAppEnabled, inAppAtClose;
        int next;  // the box shown after the close; 0: none
    } cases[] = {
        {"in-app enabled, none on the device", true, false, 0},
        {"in-app off", false, false, 0},
        {"in-app enabled and now on the device", true, true, HintItem::kNoManaShopBox},
    };
    show();
    auto item = hintItem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        count("mana") = 0;
        app.config().setBool(cfg::kSteamInappEnable, c.inAppEnabled);
        // With no in-app purchases on the device at the time of asking, the plain no-mana box
        // comes first in every case, whatever the setting says.
        device.inApp = false;
        app.boxes.clear();
        askToBuy(item.get());
        ASSERT_EQ(app.boxes.size(), 1u);
        ASSERT_EQ(app.boxes[0].dialogId, HintItem::kNoManaBox);
        // Changed while the box is open, so the decision has to be made from the state at the
        // close and not from the one at the request.
        device.inApp = c.inAppAtClose;
        // When no further box is due, the result must make no difference, so the same box is
        // closed with both. When the bank is offered, the loop ends after the first close, because
        // the last recorded box is then a different one.
        for (int result : {0, 1}) {  // closed by its one button or otherwise
            const std::size_t before = app.boxes.size();
            ClosedBox closed(result);
            app.boxes.back().delegate->dialogDidClose(&closed, HintItem::kNoManaBox);
            if (!c.next) {
                EXPECT_EQ(app.boxes.size(), before) << "no box again";
                continue;
            }
            ASSERT_EQ(app.boxes.size(), before + 1);
            EXPECT_EQ(app.boxes.back().dialogId, c.next);
            break;
        }
    }
}

TEST(CraftingPortrait, TheHintDialogStaysTenUnitsInsideTheLayout) {
    const struct {
        float targetX, anchorX, bkg, width;
        float x;
        bool tail;
    } cases[] = {
        {30, 50, 300, 1024, -10, true},   // -20 is too far left
        {770, 50, 300, 1024, 734, true},  // 720 + 300 + 10 > 1024
        {500, 50, 300, 1024, 450, false}, {40, 50, 300, 1024, -10, false},  // exactly -10 stays
        {764, 50, 300, 1024, 714, false},                                   // 714 + 310 = 1024 fits
    };
    // The dialog is placed so that its anchor meets the target, which gives y = 600 - 20 = 580 in
    // all cases, and x = 500 - 50 = 450 for the target at 500.
    for (const auto& c : cases) {
        const auto p = ArtifactsPortraitLayout::placeHintDialog(ofPoint(c.targetX, 600, 0), ofRectangle(c.anchorX, 20, 10, 10),
                                                               c.bkg, c.width);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.targetX;
        EXPECT_FLOAT_EQ(p.y, 580);
        EXPECT_EQ(p.tailMoved, c.tail) << c.targetX;
        // The tail follows the target's x when the dialog had to be shifted away from it. In the
        // other cases the tail stays where the layout puts it, so tailX is not checked.
        if (c.tail) {
            EXPECT_FLOAT_EQ(p.tailX, c.targetX);
        }
    }
}

// The portrait form's hint dialog is shown before it is attached: it loads its layout through the
// screen's host.
TEST_F(CraftingTest, ThePortraitHintDialogLoadsItsLayoutThroughTheScreensHost) {
    // The dialog loads its layout when it is toggled, so the layout has to be available before
    // that command.
    addLayout(ArtifactsPortraitLayout::kHintLayout, R"(<Widget><Widget name="bkg" width="300" height="100"/>
  <Widget name="bkg_tail"/><Widget name="anchor"/><Widget name="hint_caption"/></Widget>)");
    auto* form = show<ArtifactsPortraitLayout>();
    ASSERT_TRUE(form->handleCommand("toggle_hint_dlg", {}));
    ASSERT_TRUE(form->isHintDialogOpen());
    // This widget exists in the dialog's layout and not in the screen's, so finding it from the
    // form shows that the dialog was both loaded and attached.
    EXPECT_NE(form->findChild("hint_caption", true), nullptr) << "the dialog's layout is loaded";
}

TEST_F(CraftingTest, PortraitPicksFillTheTargetAndBackHidesTheAlphabetFirst) {
    EventRecorder events({"show_alphabet", "hide_alphabet"});
    auto* form = show<ArtifactsPortraitLayout>();
    // Filling the first and the third slot leaves the middle one as the first empty slot, which
    // becomes the target.
    put(0, "Water");
    put(2, "Fire");
    sendNamedEvent(kEventArtifactsShowAlphabet, 0, 0);
    EXPECT_TRUE(form->isAlphabetShown());
    EXPECT_EQ(form->getTargetSlot(), slot(1)) << "the first empty slot";
    ElementImage water("Water", "Water");
    // The release point lies inside the first slot's frame, yet the second slot is filled: in this
    // form a released icon goes to the target slot, wherever the release happens.
    form->elementReleased(&water, ofPoint(10, 10));
    ASSERT_NE(slot(1)->getElement(), nullptr);
    EXPECT_EQ(slot(1)->getElement()->getName(), "Water");
    EXPECT_FALSE(form->isAlphabetShown());
    // A pick uses up the target, so another pick does nothing until the alphabet is shown again.
    EXPECT_EQ(form->getTargetSlot(), nullptr);
    EXPECT_EQ(events.take(), (Names{"show_alphabet", "hide_alphabet"}));

    form->elementReleased(&water, ofPoint(10, 10));  // no target: nothing
    EXPECT_TRUE(events.take().empty());

    form->showAlphabet();
    // With the alphabet open, "back" is spent on closing it, so no layout change is requested.
    form->handleCommand("back", {});
    EXPECT_FALSE(form->isAlphabetShown());
    EXPECT_TRUE(app.layouts.empty());
}

}  // namespace
