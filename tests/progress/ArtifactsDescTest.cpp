// The description page of a crafted artifact over a small layout: the wiki link opens the
// artifact's named link and hides in the kids-safe mode, the recipe fills only the slots it has,
// a second showing without a posted id keeps the artifact, and a share names the network and the
// artifact.

#include "progress/ArtifactsDesc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "core/EventPayload.h"
#include "core/MessageBoard.h"
#include "core/SavePath.h"
#include "progress/ArtifactMng.h"
#include "screens/main/ElementIconClasses.h"
#include "screens/main/ElementImage.h"
#include "screens/main/ElementSlot.h"
#include "screens/main/ReactionScreenClasses.h"
#include "ui/BasicWidgetTestSupport.h"

namespace {

using zs::test::EventRecorder;
using Names = std::vector<std::string>;

// The two recipes sit on either side of the fixture's four slots: the whistle's three elements
// leave one slot over, and the crown's five are one too many.
const char* const kDefinitions = R"(<Artifacts>
  <Artifact id="whistle"><Name>ART_W</Name><Desc>ART_W_DESC</Desc><Elements>Fire, Water, Steam</Elements></Artifact>
  <Artifact id="crown"><Name>ART_C</Name><Elements>Ice, Gold, Stone, Frost, Snow</Elements></Artifact>
</Artifacts>)";

std::string slotXml(int i) {
    return "<ElementSlot name=\"s" + std::to_string(i) +
           "\" width=\"100\" height=\"100\"><Widget name=\"frame\" width=\"100\" height=\"100\"/><Widget name=\"element\"/></ElementSlot>";
}

// Records the named links the page asks for.
class LinkHost : public zs::test::TestHost {
public:
    void openNamedLink(const std::string& name) override { links.push_back(name); }
    Names links;
};

// The page gets its artifact in three steps that the constructor sets up: the definitions go onto
// the device, the manager is built over them, and the page later looks up the id it finds on the
// message board. The definitions must be in place before the manager, because its artifacts are
// looked up right after it is built.
class ArtifactsDescTest : public zs::test::BasicWidgetFixture {
protected:
    ArtifactsDescTest() {
        setSaveFolder("");
        registerElementIconClasses(Factory::instance());
        registerReactionScreenClasses(Factory::instance());
        device.dataFiles[kArtifactsFile] = kDefinitions;
        std::string slots;
        for (int i = 0; i < 4; ++i) slots += slotXml(i);
        addLayout("desc.xml", "<Widget><Text name=\"desc\"/><Image name=\"icon\"/><Widget name=\"slots\">" + slots +
                                  "</Widget><Widget name=\"wiki\"/></Widget>");
        manager = std::make_unique<ArtifactMng>();
        // Opened is set directly, so no crafting is involved. The lookup is not checked, so these
        // ids have to match the ones in kDefinitions.
        for (const char* id : {"whistle", "crown"}) manager->getArtifact(id)->Opened = true;
        page = std::make_unique<ArtifactsDesc>();
        page->setHost(&links);
        page->loadFromFile("desc.xml");
    }
    // The page goes before the manager it works with, and both go before links, whose address the
    // page holds as its host.
    ~ArtifactsDescTest() override {
        page.reset();
        manager.reset();
    }
    // Shows the page, posting the id first unless it is empty.
    void show(const std::string& id) {
        // The id reaches the page through the message board and not as an argument, so it has to
        // be posted before willAppear. An empty id posts nothing, which is how a test shows the
        // page again without choosing an artifact.
        if (!id.empty()) app.board.addMessage("artifactID", id);
        page->willAppear();
    }
    // Gives an empty string for a slot without an element, since the cast of a null pointer is
    // null too. The index is not checked, so a test asserts the number of slots first.
    std::string slotElement(int i) {
        auto* icon = dynamic_cast<BaseElementImage*>(page->getSlots()[static_cast<std::size_t>(i)]->getElement());
        return icon ? icon->getElementName() : std::string();
    }

    LinkHost links;
    std::unique_ptr<ArtifactMng> manager;
    std::unique_ptr<ArtifactsDesc> page;
};

TEST_F(ArtifactsDescTest, TheWikiLinkOpensTheArtifactsNamedLinkAndNothingWithoutAnArtifact) {
    // The command answers true in all three states of this test, so the return value says nothing
    // about a link being opened; the recorded names do.
    EXPECT_TRUE(page->handleCommand("wiki", {}));
    EXPECT_TRUE(links.links.empty()) << "no artifact shown yet";
    show("nothing");
    EXPECT_TRUE(page->handleCommand("wiki", {}));
    EXPECT_TRUE(links.links.empty()) << "an id that no artifact has";
    show("whistle");
    EXPECT_TRUE(page->handleCommand("wiki", {}));
    EXPECT_EQ(links.links, Names{"whistle"});
}

TEST_F(ArtifactsDescTest, TheWikiLinkHidesOnlyInTheKidsSafeMode) {
    // The setting hides the link when its text is a whole number other than 0. "1x" begins with a
    // digit but still leaves the link visible.
    const struct {
        const char* setting;
        bool shown;
    } cases[] = {{"1", false}, {"2", false}, {"0", true}, {"", true}, {"yes", true}, {"1x", true}};
    for (const auto& c : cases) {
        app.config().setString("options_kids_safe", c.setting);
        show("whistle");
        EXPECT_EQ(page->findChild("wiki", true)->isVisible(), c.shown) << '"' << c.setting << '"';
        page->didDisappear();
    }
}

TEST_F(ArtifactsDescTest, TheRecipeFillsOnlyTheSlotsItHasAndASecondShowingKeepsTheArtifact) {
    show("whistle");
    ASSERT_EQ(page->getSlots().size(), 4u);
    EXPECT_EQ((Names{slotElement(0), slotElement(1), slotElement(2), slotElement(3)}), (Names{"Fire", "Water", "Steam", ""}));
    page->didDisappear();
    show("crown");  // five elements, four slots
    // The fifth element, Snow, has no slot and is dropped, while Frost takes the fourth slot that
    // the whistle had left empty.
    EXPECT_EQ((Names{slotElement(0), slotElement(1), slotElement(2), slotElement(3)}), (Names{"Ice", "Gold", "Stone", "Frost"}));
    page->didDisappear();
    show("");
    ASSERT_NE(page->getArtifact(), nullptr);
    EXPECT_EQ(page->getArtifact()->id, "crown");
}

TEST_F(ArtifactsDescTest, AShareNamesTheNetworkAndTheArtifact) {
    // Joins the texts of one event with spaces, so a share of the whistle on twitter is recorded
    // as the single line "twitter whistle".
    EventRecorder shares({"e_art_show_share_dlg"}, [](Event& e) {
        std::string line;
        if (const auto* texts = eventTexts(&e))
            for (const std::string& t : *texts) line += (line.empty() ? "" : " ") + t;
        return line;
    });
    EXPECT_TRUE(page->handleCommand("share", {"twitter"}));
    EXPECT_TRUE(shares.take().empty()) << "no artifact";
    show("whistle");
    // A share without a network is handled but sends nothing. Both calls are made before take(),
    // so the one recorded line also proves that this one was silent.
    EXPECT_TRUE(page->handleCommand("share", {}));
    EXPECT_TRUE(page->handleCommand("share", {"twitter"}));
    EXPECT_EQ(shares.take(), Names{"twitter whistle"});
}

}  // namespace
