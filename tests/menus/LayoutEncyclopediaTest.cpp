// The encyclopedia and the alphabet views over the game flow fixture's games: every opened
// element of the unlocked games once, a page per picked element with its group, picture and
// quotes, the header buttons as the settings and the device allow, the share box and its texts;
// the panel that wires a list to the current layout, and the portrait search that hands a pick
// back to the game.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "SceneTestSupport.h"
#include "core/ConfigKeys.h"
#include "core/Factory.h"
#include "core/Localization.h"
#include "core/Quotes.h"
#include "support/MemoryDevice.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialHandler.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupImage.h"
#include "screens/main/PaneControllerWidget.h"
#include "screens/menus/LayoutAlphabetView.h"
#include "screens/menus/LayoutEncyclopedia.h"
#include "ui/KButton.h"
#include "ui/Dialog.h"
#include "ui/LayoutManager.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

// The index has just two buttons, fewer than the letters the fixture's elements begin with, so the
// overflow label can be tested. The scroll view starts empty, and the screen fills it with the
// page of the picked element.
const char* const kScreen = R"(<Layout name="Encyclopedia">
  <PaneController name="left" width="500" height="600">
    <LayoutAlphabetView name="search_panel" width="500" height="600">
      <Widget name="index"><Button name="1"><Text/></Button><Button name="2"><Text/></Button></Widget>
      <AlphabetWidget name="search" y="50" width="500" height="550" header_xml="head.xml" header_label="letter"/>
    </LayoutAlphabetView>
  </PaneController>
  <ScrollView name="element_info" x="520" width="600" height="600" scroll="vertical"/>
</Layout>)";

// The markup contains every network button, so a hidden one in a test is the screen's decision.
// Widgets named "group" and "element" aren't here: the screen has to add them when it opens a
// page.
const char* const kHeader = R"(<Widget name="header" width="600" height="150">
  <Text name="title" width="600" height="40"/>
  <Widget name="group_placeholder" width="100" height="100"/>
  <Widget name="element_placeholder" x="200" width="100" height="100"/>
  <Button name="wiki" width="80" height="40"/><Button name="facebook" width="80" height="40"/>
  <Button name="twitter" width="80" height="40"/><Button name="googleplus" width="80" height="40"/>
  <Button name="win8" width="80" height="40"/>
</Widget>)";

// The outer widget and its text label are both named "quote". quoteTexts() relies on this: it
// matches the outer name among the panel's children, then looks for the label inside.
const char* const kQuote = R"(<Widget name="quote" width="600">
  <Text name="quote" x="10" y="10" width="580"/><Text name="author" x="10" width="580"/>
</Widget>)";

// Three toggles are named after their network plus "_button". The fourth is winshare_button while
// its network is "ms_share", so that one can't be found by building its name from the network.
const char* const kShareBox = R"(<Dialog name="share">
  <Widget name="artifact"/><Widget name="element"><Widget name="element_placeholder"/></Widget>
  <Text name="message"/>
  <Button name="facebook_button"/><Button name="twitter_button"/><Button name="googleplus_button"/>
  <Button name="winshare_button"/>
</Dialog>)";

// The networks as the class factory makes their handlers: each share is recorded and ends at once.
struct RecordingShare {
    // Networks that count as signed in. A test fills this before the share box shows, because the
    // box turns their toggles on at that moment.
    std::set<std::string> connected;
    Strings shared;
    std::vector<ShareData> requests;  // each as it went out
};
// The factory's maker functions take no arguments, so the handlers reach the test's record through
// this pointer. While it is null they record nothing and report no connection.
RecordingShare* g_networks = nullptr;

class RecordingNetwork : public SocialHandler {
public:
    void share() override {
        if (g_networks) {
            g_networks->shared.push_back(m_request.network + ": " + m_request.text);
            g_networks->requests.push_back(m_request);
        }
        // The task ends inside share() itself, with or without a record, so several networks can
        // be shared to in a row and checked right after the box closes.
        endTask();
    }
    // The answer depends on the network name in the request, so a handler must have been given a
    // request before it is asked.
    bool isConnected() override { return g_networks && g_networks->connected.count(m_request.network) != 0; }
};

// The handler asked about a connection has no request yet: one per network name.
template <const char* Network>
im::FactoryObject* makeRecording() {
    auto* h = new RecordingNetwork;
    // Sets a request that holds just the network name, enough for isConnected() to look it up. The
    // name comes in as a template argument because the registered function has no parameter to
    // carry it.
    h->setRequest(ShareData(Network), nullptr);
    return h;
}
// A string literal can't be a template argument, but a named array with static storage can, hence
// these constants beside the same names written out as factory keys.
constexpr char kFacebook[] = "facebook", kTwitter[] = "twitter", kGooglePlus[] = "googleplus",
               kMsShare[] = "ms_share";

// Installs the recording networks in the class factory for a test.
struct ScopedNetworks {
    // The pointer is set before the classes are registered, so a handler made from then on finds
    // the record. The record must outlive this object, so declare it first.
    explicit ScopedNetworks(RecordingShare& networks) {
        g_networks = &networks;
        Factory::instance().registerClass("facebook", makeRecording<kFacebook>);
        Factory::instance().registerClass("twitter", makeRecording<kTwitter>);
        Factory::instance().registerClass("googleplus", makeRecording<kGooglePlus>);
        Factory::instance().registerClass("ms_share", makeRecording<kMsShare>);
    }
    // The classes stay registered in the factory. Clearing the pointer keeps handlers made later
    // from writing into a record that has gone out of scope.
    ~ScopedNetworks() { g_networks = nullptr; }
};

// The fixture's host with the quote table the screen reads.
class QuotesHost : public TestHost {
public:
    QuotesHost() {
        // The lambda reads the member when it is called, not when it is offered. That lets SetUp()
        // set the table after the host has been built.
        offered().offer<const QuoteTable>([this] { return quotes; });
    }
    const QuoteTable* quotes = nullptr;  // not owned
};

// Sets up three games that matter here: m1 and q1, whose elements count, and m2, which stays
// locked. The opened elements that reach the list are Earth, Fire, Lava, Steam and Water.
class Encyclopedia : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        host.quotes = &quotes;
        screen.setHost(&host);
        // The strings are chosen for their edge cases. "St|eam" has a break mark that the page
        // heading keeps and the share text drops, and MY_SHARE has a second placeholder for which
        // no argument is given.
        device.dataFiles["data/loc/en/interface.xml"] =
            "<Localization><String name=\"MESSAGE_SHARE_ELEMENT\">I found %s!</String>"
            "<String name=\"MY_SHARE\">Look: %s %d</String>"
            "<String name=\"Steam\">St|eam</String></Localization>";
        device.dataFiles["data/loc/en/alphabet.xml"] = "<Alphabet lexical_order=\"true\"/>";
        // The language files above must already be in the device's memory, since this call reads
        // them.
        localization.loadLanguage("en", characters);
        addLayoutFile(device, "enc.xml", kScreen);
        addLayoutFile(device, "head.xml", R"(<Widget name="header" width="500" height="20"><Text name="letter"/></Widget>)");
        addLayoutFile(device, "encyclopedia/encyclopedia_header.xml", kHeader);
        addLayoutFile(device, "encyclopedia/encyclopedia_quote.xml", kQuote);
        // Steam gets two quotes so that their order can be checked; Lava gets none, which covers a
        // page made of the header alone.
        quotes["Steam"] = {{"Steam", "Hot air, they say.", "Aunt Wren"}, {"Steam", "It rises.", "Mira"}};
        load(flow);
        host.flow = &flow;
        flow.unlockGame("q1", true);
        flow.leaveCurrentGame("m1");
        // Steam is opened in both m1 and q1 to make a duplicate, while Lava is opened in q1 alone.
        // A list that joined the games without merging would show Steam twice.
        flow.findGame("m1")->openElement("Steam", 0, false);
        flow.findGame("q1")->openElement("Steam", 0, false);
        flow.findGame("q1")->openElement("Lava", 0, false);
        flow.findGame("m2")->openElement("Mud", 0, false);  // a locked game
        CommandRegistry::instance().registerHandler("move_it_left", &moveLeft);
        CommandRegistry::instance().registerHandler("hide_button_that_goes_back", &hideBack);
        screen.setLayoutFile("enc.xml");
        screen.loadPendingLayoutFile();
        // The views bind to the layout on screen: the main menu, left behind.
        addLayoutFile(device, "menu.xml", "<Layout name=\"MainMenu\"/>");
        host.layouts = &layouts;
        // This layout has no game in it. The alphabet views look at the current layout to find a
        // game, so with this one they leave the list's delegate alone.
        layouts.addDescriptor("MainMenu", "Layout", "menu.xml");
        ASSERT_NE(layouts.acquireLayout("MainMenu"), nullptr);
        app.currentLayout = "MainMenu";
    }
    void TearDown() override {
        // Both handlers are members of the fixture, so they must leave the global registry before
        // the fixture is destroyed.
        CommandRegistry::instance().unregisterHandler("move_it_left", &moveLeft);
        CommandRegistry::instance().unregisterHandler("hide_button_that_goes_back", &hideBack);
        MenuFixture::TearDown();
    }
    AlphabetWidget* list() { return screen.findList(); }
    // Compares the element's own name, not the translated one, so "Steam" matches although its
    // display text is "St|eam". Returns null for an element that isn't listed.
    ElementImage* item(const std::string& name) {
        for (ElementImage* icon : list()->items())
            if (icon->getElementName() == name) return icon;
        return nullptr;
    }
    ScrollView* panel() { return dynamic_cast<ScrollView*>(screen.findChild("element_info", true)); }
    // Works only while a page is open, because the header is a child of the panel just then.
    // Showing the screen with a non-empty list is enough, as it picks an element by itself.
    Widget* headerButton(const char* name) { return panel()->findChild("header", false)->findChild(name, true); }
    // Goes through the panel's direct children in order, so the result also shows the order of the
    // quotes on the page. The header is passed over by its name.
    Strings quoteTexts() {
        Strings out;
        for (Widget* child : panel()->getChildren())
            if (child->getName() == "quote")
                out.push_back(static_cast<Label*>(child->findChild("quote", false))->getText() + " / " +
                              static_cast<Label*>(child->findChild("author", false))->getText());
        return out;
    }

    // Members are destroyed in reverse order, so the host, the games, the quotes and the language
    // declared above the screen outlive it. Keep the screen below them.
    QuotesHost host;
    LayoutManager layouts;
    SceneEnvironment env;
    Localization localization{"data/loc", "EN"};
    CharacterSet characters;
    // Takes the address of the localization, so it has to stay declared after it. The screens find
    // the language through this installed instance.
    Installed<Localization>::Scope localizationScope{&localization};
    QuoteTable quotes;
    GameFlow flow;
    LayoutEncyclopedia screen;
    RecordingHandler moveLeft, hideBack;
};

// The result is keyed by element name, so a duplicate needs a rule: the first game in order wins.
// Comparing Steam with m1's own record tells the two games' records apart.
TEST_F(Encyclopedia, TheOpenedElementsOfTheUnlockedGamesAreListedOnceWithTheFirstGamesRecord) {
    const Game::ElementMap all = collectOpenedElements(flow);
    EXPECT_EQ(all.count("Mud"), 0u) << "found only in a locked game";
    ASSERT_EQ(all.count("Steam"), 1u);
    EXPECT_EQ(all.at("Steam"), flow.findGame("m1")->getOpenedElements().at("Steam")) << "m1 sorts before q1";
    EXPECT_EQ(all.at("Lava"), flow.findGame("q1")->getOpenedElements().at("Lava"));
}

TEST_F(Encyclopedia, EachElementIsListedOnceAndAPickOpensItsPage) {
    screen.willAppear();
    ASSERT_NE(list(), nullptr);
    Strings names;
    for (ElementImage* icon : list()->items()) names.push_back(icon->getElementName());
    EXPECT_EQ(names, (Strings{"Earth", "Fire", "Lava", "Steam", "Water"}));
    ASSERT_NE(screen.getSelected(), nullptr) << "a show without a selection picks one";
    // ownsSelected() separates the screen's own pick from the player's: true after the automatic
    // choice, false once an icon from the list has been released.
    EXPECT_TRUE(screen.ownsSelected());

    ElementImage* steam = item("Steam");
    // The point is relative to the icon, so x = -1 lies just left of it. Such a release must not
    // change the selection, even though the icon itself is passed in.
    screen.elementReleased(steam, {-1, 5, 0});
    EXPECT_NE(screen.getSelected(), steam) << "a release outside is ignored";
    screen.elementReleased(steam, {5, 5, 0});
    EXPECT_EQ(screen.getSelected(), steam);
    EXPECT_FALSE(screen.ownsSelected());
    EXPECT_TRUE(steam->isExtraLayerShown());
    // One "play" is all that arrived since the screen was shown. The automatic pick and the
    // ignored release therefore sent no command; the real pick did.
    EXPECT_EQ(moveLeft.take(), Strings{"play"});
    EXPECT_EQ(hideBack.take(), Strings{"play"}) << "a missing handler between them is skipped";
    auto* group = dynamic_cast<GroupImage*>(panel()->findChild("group", true));
    ASSERT_NE(group, nullptr);
    auto* picture = dynamic_cast<ElementImage*>(panel()->findChild("element", true));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getElementName(), "Steam");
    // A function rather than a stored pointer, because the next pick builds another page. It finds
    // the label afresh when Lava's heading is checked below.
    const auto title = [&] { return dynamic_cast<Label*>(panel()->findChild("header", false)->findChild("title", false)); };
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->getText(), "St|eam") << "the page's heading names the element in the language";
    EXPECT_EQ(quoteTexts(), (Strings{"Hot air, they say. / Aunt Wren", "It rises. / Mira"})) << "in table order";
    EXPECT_NEAR(panel()->getVelocity().y, 350.66f, 0.01f) << "a glide that hints at scrolling";

    ElementImage* lava = item("Lava");
    screen.elementReleased(lava, {5, 5, 0});
    EXPECT_FALSE(steam->isExtraLayerShown()) << "the previous pick is lit no more";
    EXPECT_TRUE(quoteTexts().empty()) << "an element without quotes shows only the header";
    EXPECT_NE(panel()->findChild("header", false), nullptr);
    EXPECT_EQ(title()->getText(), "Lava");

    // Hiding the screen clears the selection, so no pointer to an icon is kept from one visit to
    // the next.
    screen.didDisappear();
    EXPECT_EQ(screen.getSelected(), nullptr) << "the next show picks again";
}

TEST_F(Encyclopedia, ASearchByLetterScrollsTheListAndTheIndexCarriesTheLetters) {
    screen.willAppear();
    Widget* index = screen.findChild("index", true);
    // The five names begin with E, F, L, S and W, but there are two buttons. The first gets E; the
    // last one has to stand for F and the letters after it, so its label is "F..".
    auto* second = dynamic_cast<KButton*>(index->findChild("2", false));
    ASSERT_NE(second, nullptr);
    auto* label = dynamic_cast<Label*>(second->getChildren()[0]);
    EXPECT_EQ(label->getText(), "F..") << "E, then F and more letters than buttons";
    EXPECT_TRUE(second->isVisible());
}

// The shipped screens of both forms: two rows of at least twenty letter buttons inside the pane
// and above the list, and a heading on the element's page.
TEST(ShippedEncyclopedia, TheLetterIndexFitsItsPaneAboveTheListAndThePageHasAHeading) {
    for (const char* aspect : {"1366x768", "1024x768"}) {
        SCOPED_TRACE(aspect);
        // These layouts come from the source tree on disk, not from the fixture's in-memory
        // device, so the test checks the data files themselves.
        const std::string folder = sourceDir() + "/data/aspect/" + aspect + "/encyclopedia/";
        TiXmlDocument screen, header;
        ASSERT_TRUE(screen.LoadFile((folder + "encyclopedia.xml").c_str()));
        ASSERT_TRUE(header.LoadFile((folder + "encyclopedia_header.xml").c_str()));
        const TiXmlElement* view = nullptr;
        // Walks the tree with an explicit stack and stops at the first LayoutAlphabetView, so the
        // view may sit at any depth in the shipped layout.
        std::vector<const TiXmlElement*> stack{screen.RootElement()};
        while (!stack.empty() && !view) {
            const TiXmlElement* e = stack.back();
            stack.pop_back();
            if (std::string(e->Value()) == "LayoutAlphabetView") view = e;
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
        }
        ASSERT_NE(view, nullptr);
        const int paneWidth = std::atoi(view->Attribute("width"));
        const TiXmlElement* index = nullptr;
        const TiXmlElement* list = nullptr;
        // Looks at the view's direct children alone: the index and the list must be siblings for
        // their y values to be comparable.
        for (const TiXmlElement* c = view->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const char* name = c->Attribute("name");
            if (name && std::string(name) == "index") index = c;
            if (name && std::string(name) == "search") list = c;
        }
        ASSERT_NE(index, nullptr);
        ASSERT_NE(list, nullptr);
        int buttons = 0, bottom = 0;
        // Every button needs x, y, width and height written out, since a missing attribute gives
        // atoi a null pointer. The largest y plus height is kept: a button at y 60 with height 40
        // makes bottom 100, so the list must start at 100 or lower down.
        for (const TiXmlElement* b = index->FirstChildElement("Button"); b; b = b->NextSiblingElement("Button")) {
            ++buttons;
            const int x = std::atoi(b->Attribute("x")), width = std::atoi(b->Attribute("width"));
            EXPECT_LE(x + width, paneWidth) << "button " << b->Attribute("name") << " inside the pane";
            bottom = std::max(bottom, std::atoi(b->Attribute("y")) + std::atoi(b->Attribute("height")));
        }
        EXPECT_GE(buttons, 20);
        EXPECT_LE(bottom, std::atoi(list->Attribute("y"))) << "the letters above the list";
        bool titled = false;
        // The heading has to be a direct child of the header, because the fixture finds its own
        // title the same way.
        for (const TiXmlElement* c = header.RootElement()->FirstChildElement("Text"); c; c = c->NextSiblingElement("Text"))
            titled = titled || std::string(c->Attribute("name")) == "title";
        EXPECT_TRUE(titled);
    }
}

TEST_F(Encyclopedia, NoOpenedElementLeavesTheListAndThePageEmpty) {
    GameFlow empty;  // no games: nothing listed
    // The games were already loaded when the layout was built, so an empty list here shows that
    // the screen asks the host for its games again on each show. With no icon to pick, no page is
    // built either.
    host.flow = &empty;
    screen.willAppear();
    EXPECT_TRUE(list()->items().empty());
    EXPECT_EQ(screen.getSelected(), nullptr);
    EXPECT_TRUE(panel()->getChildren().empty());
}

TEST_F(Encyclopedia, TheHeaderButtonsFollowTheSettingsAndTheDevice) {
    struct Case {
        const char* hidden;
        const char* kids;
        // What the device reports about Twitter. The flags after it are the expected visibility,
        // so twitterShown can be false even when this is true, as in the first row.
        bool twitter;
        bool wiki, facebook, twitterShown, googleplus, win8;
    } cases[] = {
        {"1", "0", true, false, false, false, false, false},
        {"0", "1", false, false, true, false, false, false},
        {"0", "0", true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("hidden ") + c.hidden + " kids " + c.kids);
        set(cfg::kSocialNetConfigHidden, c.hidden);
        set(cfg::kOptionsKidsSafe, c.kids);
        device.twitter = c.twitter;
        screen.willAppear();
        EXPECT_EQ(headerButton("wiki")->isVisible(), c.wiki);
        EXPECT_EQ(headerButton("facebook")->isVisible(), c.facebook);
        EXPECT_EQ(headerButton("twitter")->isVisible(), c.twitterShown);
        EXPECT_EQ(headerButton("googleplus")->isVisible(), c.googleplus);
        EXPECT_EQ(headerButton("win8")->isVisible(), c.win8);
        // Dropping the selection makes the next show pick again and build a new header, which then
        // reads the settings of the next case.
        screen.didDisappear();
    }
}

TEST_F(Encyclopedia, TheShareBoxStartsFromThePressedNetworkAndSharesOnlyOnYes) {
    RecordingShare networks;
    ScopedNetworks installed{networks};
    // A connected network starts switched on whichever button was pressed, so googleplus_button
    // appears in all three expected lists.
    networks.connected = {"googleplus"};
    set(cfg::kSocialNetConfigHidden, "0");
    device.twitter = device.winShare = true;
    screen.willAppear();
    screen.elementReleased(item("Steam"), {5, 5, 0});

    struct Case {
        const char* pressed;
        Strings on;  // toggles ON when the box shows
    } cases[] = {
        {"twitter", {"twitter_button", "googleplus_button"}},
        {"win8", {"googleplus_button"}},  // its network is "ms_share": no toggle by name
        {"facebook", {"facebook_button", "googleplus_button"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        // Empties the list of requested boxes, so the size check counts just the box this press
        // asks for.
        app.boxes.clear();
        screen.buttonClicked(static_cast<KButton*>(headerButton(c.pressed)));
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].layoutPath, LayoutEncyclopedia::kShareBoxLayout);
        EXPECT_EQ(app.boxes[0].dialogId, LayoutEncyclopedia::kShareDialogId);
        EXPECT_EQ(app.boxes[0].caption1, "MESSAGEBOX_YES");
        EXPECT_EQ(app.boxes[0].caption2, "MESSAGEBOX_NO");
        // The application here merely records that a box was requested. The test makes the box
        // itself, loads the markup into it and then calls the show and close callbacks in the
        // order a real dialog would.
        Dialog* box = boxes.box(kMessageBoxRight);
        TiXmlDocument doc;
        doc.Parse(kShareBox);
        box->setHost(&host);
        box->loadFromXml("share.xml", doc.RootElement());
        screen.dialogDidShow(box, LayoutEncyclopedia::kShareDialogId);
        Strings on;
        for (const char* t : {"facebook_button", "twitter_button", "googleplus_button", "winshare_button"})
            if (static_cast<KButton*>(box->findChild(t, true))->getState() == "ON") on.push_back(t);
        EXPECT_EQ(on, c.on);
        EXPECT_FALSE(box->findChild("artifact", true)->isVisible());
        // Showing the box adds the picture of the element under this name, and closing must take
        // it out again, as the last check of the loop expects.
        EXPECT_NE(box->findChild("element_template", true), nullptr);
        screen.dialogDidClose(box, LayoutEncyclopedia::kShareDialogId);
        EXPECT_TRUE(networks.shared.empty()) << "NO shares nothing";
        EXPECT_EQ(box->findChild("element_template", true), nullptr);
    }

    Dialog* yes = boxes.box(kMessageBoxLeft);
    TiXmlDocument doc;
    doc.Parse(kShareBox);
    yes->setHost(&host);
    yes->loadFromXml("share.xml", doc.RootElement());
    // The press has to come before dialogDidShow(), which receives no network name: the screen
    // remembers which button opened the box.
    screen.buttonClicked(static_cast<KButton*>(headerButton("twitter")));
    screen.dialogDidShow(yes, LayoutEncyclopedia::kShareDialogId);
    // Buttons inside the box report to the same buttonClicked() as those in the header. This one
    // was off, so the click adds ms_share to twitter, which was pressed, and googleplus, which is
    // connected. Facebook is neither, so it gets no post.
    screen.buttonClicked(static_cast<KButton*>(yes->findChild("winshare_button", true)));  // a toggle flips
    screen.dialogDidClose(yes, LayoutEncyclopedia::kShareDialogId);
    EXPECT_EQ(networks.shared, (Strings{"twitter: I found Steam!", "googleplus: I found Steam!", "ms_share: I found Steam!"}))
        << "in network order, the name's break marks removed";
    for (const ShareData& post : networks.requests) {
        SCOPED_TRACE(post.network);
        EXPECT_EQ(post.action, "share");
        EXPECT_EQ(post.image, elementShareImageUrl("Steam")) << "the element's picture";
        EXPECT_EQ(post.link, makeSharePostLink()) << "the game's post link";
        // The comparison above would also pass if both addresses were empty, so this check is
        // needed as well.
        EXPECT_FALSE(post.image.empty());
    }
}

TEST_F(Encyclopedia, AScreenPropertyNamesTheShareTextOfItsNetworkAndItsFormatIsChecked) {
    // The property's name is the network and its value is a string key. Facebook has no such
    // property and falls back to MESSAGE_SHARE_ELEMENT.
    screen.setProperty("twitter", "MY_SHARE");
    EXPECT_EQ(screen.shareText("facebook", "Steam"), "I found Steam!");
    // The format is "Look: %s %d" and the element's name is the one argument, so %s becomes Steam
    // and %d must survive as plain text.
    const std::string own = screen.shareText("twitter", "Steam");
    EXPECT_EQ(own.find("Look: Steam"), 0u);
    EXPECT_NE(own.find("%d"), std::string::npos) << "a placeholder without its argument stays as written";
    // An element with no translated string is named by its own key.
    EXPECT_EQ(screen.shareText("facebook", "Unknown"), "I found Unknown!");
}

// --- The alphabet views ----------------------------------------------------------------------------

class RecordingDelegate : public ElementImageDelegate {
public:
    void elementPressed(BaseElementImage*, const ofPoint&) override {}
    void elementDragged(BaseElementImage*, const ofPoint&) override {}
    void elementReleased(BaseElementImage*, const ofPoint&) override { ++releases; }
    int releases = 0;
};

// The view of the encyclopedia's list (its pane knows its pages once shown).
LayoutAlphabetView* viewOf(LayoutEncyclopedia& screen) {
    // The screen must be shown first, as the pane can't find its page before that. The list has
    // therefore been filled once by the time a test gets the view. Returns null if the pane or
    // page isn't found, so callers check it.
    screen.willAppear();
    auto* left = dynamic_cast<PaneControllerWidget*>(screen.findChild("left", true));
    return left ? dynamic_cast<LayoutAlphabetView*>(left->findPage("search_panel")) : nullptr;
}

TEST_F(Encyclopedia, AViewWithoutAGameInTheCurrentLayoutKeepsItsDelegateButWiresAndRebuildsItsList) {
    auto* view = viewOf(screen);
    ASSERT_NE(view, nullptr);
    auto* search = dynamic_cast<AlphabetWidget*>(view->findChild("search", false));
    RecordingDelegate mine;
    // Replaces the delegate after the first show, so the view's own willAppear() below is the call
    // that might overwrite it.
    search->setElementDelegate(&mine);
    view->setHost(&host);
    view->willAppear();
    EXPECT_EQ(search->items().size(), 5u) << "rebuilt, from the source its screen gave it";
    search->elementReleased(search->items().front(), {5, 5, 0});
    EXPECT_EQ(mine.releases, 1) << "no game on screen: the list keeps its delegate";
    auto* first = dynamic_cast<Label*>(view->findChild("index", false)->findChild("1", false)->getChildren()[0]);
    EXPECT_EQ(first->getText(), "E") << "the index is wired";
}

TEST_F(Encyclopedia, WithoutALanguageTheIndexHides) {
    Localization none("data/none", "EN");
    // Must be in place before viewOf(), which already shows the screen. It is declared after the
    // localization it points to, so it is removed first.
    Installed<Localization>::Scope noLanguage{&none};
    auto* view = viewOf(screen);
    ASSERT_NE(view, nullptr);
    view->willAppear();
    EXPECT_FALSE(view->findChild("index", false)->isVisible());
}

TEST_F(Encyclopedia, ThePortraitSearchHandsThePickToTheGameAndGoesBack) {
    // Needs neither a host nor a layout: the command is answered through the message board and an
    // application command alone.
    LayoutAlphabetViewPortrait search;
    EXPECT_TRUE(search.handleCommand("selectElement", {"Steam"}));
    // Reading a message removes it from the board, so the second read gives an empty string.
    EXPECT_EQ(app.board.popMessage("SELECT_ELEMENT"), "Steam");
    EXPECT_EQ(app.board.popMessage("SELECT_ELEMENT"), "") << "posted once";
    EXPECT_EQ(appCommands(), Strings{"layout back"});
    // Without an argument there is no element to post, yet the command still counts as handled and
    // closes the search. An unknown command is refused with false.
    EXPECT_TRUE(search.handleCommand("selectElement", {}));
    EXPECT_EQ(app.board.popMessage("SELECT_ELEMENT"), "") << "nothing to post";
    EXPECT_EQ(appCommands(), Strings{"layout back"}) << "but back all the same";
    EXPECT_FALSE(search.handleCommand("pick", {"Steam"}));
}

}  // namespace
