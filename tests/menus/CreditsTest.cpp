// The credits show: which entries give slides, the endless order, a press ending a slide, a new
// visit starting over, the panel setting and the feedback address.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostileXml.h"
#include "OptionsTestSupport.h"
#include "screens/main/ElementImage.h"
#include "screens/menus/LayoutCredits.h"
#include "ui/Label.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

// Flattens the slides into one string so that a single comparison covers kind, order, elements,
// layout and name count. An entry with two names reads "R(Fire+Water)S(a.xml:2)".
std::string kinds(const std::vector<std::unique_ptr<Credits::Base>>& slides) {
    std::string out;
    for (const auto& s : slides) {
        if (auto* r = dynamic_cast<Credits::Reaction*>(s.get())) out += "R(" + r->firstElement() + "+" + r->secondElement() + ")";
        if (auto* n = dynamic_cast<Credits::Stage*>(s.get())) out += "S(" + n->layoutFile() + ":" + std::to_string(n->names().size()) + ")";
    }
    return out;
}

TEST(CreditsFile, OnlyCompleteEntriesWhoseConditionHoldsGiveTheirTwoSlides) {
    std::vector<std::unique_ptr<Credits::Base>> slides;
    LayoutCredits::readCreditsFile(R"(<Credits>
      <Credit title="T" xml="a.xml" e1="Fire" e2="Water"><Name value="One"/><Name value="Two"/></Credit>
      <Credit title="T" xml="b.xml" e1="Fire" e2="Water" create_if="1 == 2"><Name value="x"/></Credit>
      <Credit title="T" xml="c.xml" e1="Fire" e2="Water" create_if="2 == 2"><Name value="x"/></Credit>
      <Credit title="T" xml="d.xml" e1="Fire" e2="Water"/>
      <Credit title="" xml="e.xml" e1="Fire" e2="Water"><Name value="x"/></Credit>
      <Credit title="T" xml="" e1="Fire" e2="Water"><Name value="x"/></Credit>
      <Credit title="T" xml="f.xml" e1="" e2="Water"><Name value="x"/></Credit>
      <Credit title="T" xml="g.xml" e1="Air" e2="Earth"><Name value="y"/></Credit>
    </Credits>)", "credits.xml", nullptr, nullptr, slides);
    // Three of the eight entries remain, each as a reaction followed by its names. b fails its
    // condition, d has no names, and e, the one without a layout, and f each have an empty
    // attribute that is required.
    EXPECT_EQ(kinds(slides), "R(Fire+Water)S(a.xml:2)R(Fire+Water)S(c.xml:1)R(Air+Earth)S(g.xml:1)");
    std::vector<std::string> broken = zs::test::hostileXmlTexts("Credits");
    // Adds a well-formed text with the wrong root, a text that is no XML and an empty one. None of
    // them may leave a slide behind.
    broken.insert(broken.end(), {"<Other/>", "not xml <", ""});
    for (const std::string& text : broken) {
        // A fresh list for each text, so that slides from one broken input can't be blamed on the
        // next.
        std::vector<std::unique_ptr<Credits::Base>> none;
        LayoutCredits::readCreditsFile(text, "credits.xml", nullptr, nullptr, none);
        EXPECT_TRUE(none.empty()) << text.substr(0, 60);
    }
}

class CreditsFixture : public OptionsFixture {
protected:
    CreditsFixture() {
        // One entry makes the shortest endless order, reaction then names. The file has to be in
        // place before the first willAppear, since that is when the screen reads it.
        device.dataFiles["data/credits/credits.xml"] = R"(<Credits>
          <Credit title="T" xml="slide.xml" e1="Book" e2="Star"><Name value="ROLE"/><Name value="Mira"/></Credit>
        </Credits>)";
        // Both elements the entry names must be in the credits' catalogue, or the reaction's
        // pictures would have no element to show.
        addLayout("credits/elements.xml", R"(<Elements><Element group="Credits">Book</Element><Element group="Credits">Star</Element></Elements>)");
        addLayout("slide.xml", R"(<Widget><Text name="name1" width="200" height="30"/><Text name="name2" width="200" height="30"/></Widget>)");
        // The field spans x 200 to 600 inside the 800 wide stage. The start positions checked in
        // the tests are these two edges, measured in the stage's own coordinates.
        addLayout("credits.xml", R"(<Layout>
          <Widget name="stage" x="100" y="100" width="800" height="400">
            <Widget name="field" x="200" y="50" width="400" height="300"/>
            <Widget name="title"/><Widget name="name"/><Widget name="flash"/>
          </Widget>
          <Button name="feedback_please" width="100" height="40"/>
          <Text name="product_id" width="600" height="20"/>
          <Widget name="game_banners"/>
        </Layout>)");
        credits.setHost(&host);
        credits.loadFromFile("credits.xml");
        host.current = &credits;
    }
    Widget* stage() { return credits.findChild("stage", false); }
    // Names the kind of the current slide; whatever is not a reaction counts as "names", and null
    // as "none".
    std::string showing() {
        Credits::Base* s = credits.currentSlide();
        if (!s) return "none";
        return dynamic_cast<Credits::Reaction*>(s) ? "reaction" : "names";
    }
    // Advances in steps of 20 ms, rounding up to a whole step: 1040 ms makes 52 updates. Small
    // steps let a slide change happen between updates, as it does when the program runs.
    void run(double ms) {
        for (double t = 0; t < ms; t += 20) credits.update(20);
    }
    LayoutCredits credits;
};

TEST_F(CreditsFixture, OneEntryAlternatesReactionAndNamesForeverAndAPressEndsASlide) {
    credits.willAppear();
    ASSERT_EQ(credits.slides().size(), 2u);
    EXPECT_EQ(showing(), "reaction");
    auto* reaction = static_cast<Credits::Reaction*>(credits.currentSlide());
    EXPECT_EQ(reaction->getParent(), stage());
    ASSERT_NE(reaction->firstPicture(), nullptr);
    // The conditional keeps a picture without an element from being dereferenced; it then compares
    // as an empty name and fails with a message.
    EXPECT_EQ(reaction->firstPicture()->getElement() ? reaction->firstPicture()->getElement()->name : "", "Book")
        << "from the credits' own catalogue";
    EXPECT_LT(reaction->firstPicture()->getRect().x, 200) << "it starts left of the field";
    EXPECT_GE(reaction->secondPicture()->getRect().x, 600) << "and the other right of it";
    EXPECT_FALSE(stage()->findChild("title", false)->isVisible());
    Strings sounds;
    for (const std::string& s : app.sounds) sounds.push_back(s);
    // Exactly one sound: the first slide's start plays the whoosh once.
    EXPECT_EQ(sounds, Strings{"credits_screen_whoosh"});
    run(1040);
    EXPECT_EQ(showing(), "names");
    // The pointer is still good here because the screen's slide list owns the slides; leaving the
    // stage takes a slide out of the tree without destroying it.
    EXPECT_EQ(reaction->getParent(), nullptr) << "a slide is a child of the stage only while current";
    EXPECT_EQ(reaction->firstPicture(), nullptr) << "its pictures go when it disappears";
    EXPECT_EQ(static_cast<Label*>(credits.findChild("name2", true))->getText(), "Mira");
    // Together with the next run this brackets the five seconds: the names still show after 4900
    // ms and have given way after 5100.
    run(4900);
    EXPECT_EQ(showing(), "names");
    run(200);
    EXPECT_EQ(showing(), "reaction") << "after five seconds, the first slide again";
    run(1040);
    ASSERT_EQ(showing(), "names");
    Credits::Base* names = credits.currentSlide();
    // Lies within the 800 by 400 area the slide fills. The press goes straight to the slide, so no
    // other widget can take it first.
    const ofPoint inside(400, 300, 0);
    EXPECT_TRUE(names->mousePressed(inside));
    names->mouseReleased(inside);
    // A single 20 ms step must be enough for the change, far short of the five seconds the names
    // would otherwise stay.
    credits.update(20);
    EXPECT_EQ(showing(), "reaction") << "a press ends the slide; the next starts in the same frame";
}

TEST_F(CreditsFixture, TheProductIdIsTheDeviceOfTheCreditsTree) {
    // Made before it joins a tree, the screen reads the id when it appears, from its tree's device.
    MemoryDevice treeDevice;
    // The tree's device needs the credits file too, since it takes the place of the fixture's
    // device for this visit.
    treeDevice.dataFiles = device.dataFiles;
    treeDevice.udid = "tree-udid";
    ServicesHost tree;
    // Captures the device by reference, which holds because treeDevice is declared before the host
    // and so outlives it.
    tree.own.device = [&treeDevice] { return &treeDevice; };
    credits.setHost(&tree);
    credits.willAppear();
    const std::string& id = credits.productId();
    // The device id is the part after the last slash, so the check does not depend on what the
    // parts before it contain.
    EXPECT_EQ(id.substr(id.rfind('/') + 1), "tree-udid") << id;
    EXPECT_EQ(static_cast<Label*>(credits.findChild("product_id", true))->getText(), id);
    // The screen belongs to the fixture and outlives the two locals, so the visit is ended while
    // its host and device still exist.
    credits.didDisappear();
}

TEST_F(CreditsFixture, ThePicturesStartBesideTheFieldAndMeetCentredOnIt) {
    credits.setHost(&host);
    credits.willAppear();
    auto* reaction = static_cast<Credits::Reaction*>(credits.currentSlide());
    ASSERT_NE(reaction, nullptr);
    ElementImage* pictures[] = {reaction->firstPicture(), reaction->secondPicture()};
    ASSERT_TRUE(pictures[0] && pictures[1]);
    const ofRectangle field = stage()->findChild("field", false)->getRect();  // the slide fills the stage
    const auto centre = [](const ofRectangle& r) { return ofPoint(r.x + r.width / 2, r.y + r.height / 2, 0); };
    // The picture's right edge, not its left, touches the field's edge at 200. The other picture's
    // left edge starts at 600, so neither overlaps the field at first.
    EXPECT_NEAR(pictures[0]->getRect().x + pictures[0]->getRect().width, field.x, 0.5f) << "just left of the field";
    EXPECT_NEAR(pictures[1]->getRect().x, field.x + field.width, 0.5f) << "just right of it";
    for (ElementImage* p : pictures) EXPECT_NEAR(centre(p->getRect()).y, centre(field).y, 0.5f) << "level with its middle";
    // The whole flight in one step: both pictures' centres, not their corners, end on the field's.
    reaction->update(Credits::Reaction::kFlightMs);
    // The field's centre is (400, 200) in the stage. Comparing centres makes the check independent
    // of the pictures' sizes.
    for (ElementImage* p : pictures) {
        EXPECT_NEAR(centre(p->getRect()).x, centre(field).x, 1.0f);
        EXPECT_NEAR(centre(p->getRect()).y, centre(field).y, 1.0f);
    }
}

TEST_F(CreditsFixture, ANewVisitRestartsTheSameListAtTheFirstSlide) {
    credits.willAppear();
    run(1040);
    ASSERT_EQ(showing(), "names");
    // The address is kept to show that the second visit uses the very same slide object and not an
    // equal one from a new list.
    const Credits::Base* first = credits.slides()[0].get();
    credits.didDisappear();
    // The stage's own children are field, title, name and flash; a fifth would be the slide left
    // behind.
    EXPECT_TRUE(stage()->getChildren().size() == 4u) << "the slide left the stage";
    // With the file gone, a second read would find no entries, so a first slide on the next visit
    // can only come from the list already made.
    device.dataFiles.erase("data/credits/credits.xml");
    credits.willAppear();
    EXPECT_EQ(credits.currentSlide(), first) << "the file is not read again";
}

TEST_F(CreditsFixture, TheOtherGamesPanelShowsOnlyForAWholeNonZeroNumber) {
    struct Case {
        const char* value;
        bool shown;
    };
    // "1x" begins with a number and "true" is a common way to say yes, yet both hide the panel:
    // the whole text must be a number other than zero.
    for (const Case& c : {Case{"1", true}, Case{"7", true}, Case{"0", false}, Case{"", false}, Case{"1x", false}, Case{"true", false}}) {
        config().setString(cfg::kSocialNetShowZibbleUniverse, c.value);
        // The setting is stored before the screen appears, and each case has a visit of its own,
        // so an earlier value can't decide a later result.
        credits.willAppear();
        EXPECT_EQ(credits.findChild("game_banners", false)->isVisible(), c.shown) << c.value;
        credits.didDisappear();
    }
}

TEST_F(CreditsFixture, FeedbackOpensTheSupportPageAndTheProductIdShows) {
    config().setString(cfg::kSupportUrl, "https://support.example/zs");
    credits.setHost(&host);
    credits.willAppear();
    static_cast<KButton*>(credits.findChild("feedback_please", true))->click();
    ASSERT_EQ(device.openedUrls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The trailing question mark shows that a query follows the configured address.
    EXPECT_EQ(device.openedUrls[0].rfind("https://support.example/zs?", 0), 0u) << device.openedUrls[0];
    EXPECT_EQ(static_cast<Label*>(credits.findChild("product_id", true))->getText(), credits.productId());
    // Six slashes separate seven parts. An empty part would still count, as only the separators
    // are looked at.
    EXPECT_EQ(std::count(credits.productId().begin(), credits.productId().end(), '/'), 6);
}

}  // namespace
