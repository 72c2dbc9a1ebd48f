/*
 * Builds the texts, links and pictures of shares and follows them to the handler that would send
 * them. A reaction is turned into localized names, the names fill a template from the
 * localization, and the resulting request goes through the task queue to a recording handler. The
 * fixture supplies an in-memory device and a small localization, both installed globally, so they
 * must be in place before any share function is called. The sending tests use the process-wide
 * queue, which the fixture empties afterwards.
 */
#include "online/social/ShareTexts.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <set>
#include <string>

#include "MemoryDevice.h"
#include "RecordingSocialHandler.h"
#include "core/Localization.h"
#include "online/social/SocialTaskQueue.h"
#include "platform/host/CrtRand.h"
#include "online/social/ShareLinks.h"

namespace {

using zs::test::ScopedRecordingNetwork;

// The social texts of a small localization of the test's own.
class ShareTextsTest : public ::testing::Test {
protected:
    // The id and platform set here come back in the expected addresses, as /S/ in pictures and
    // S_windows_ in the post link.
    ShareTextsTest() {
        device.shortGameId = "S";
        device.platform = "Windows";
        // Each template reads differently, so a test can tell from the result which one was
        // chosen. The bars must vanish from a shared text: template 4 filled with Fire, Water and
        // Steam gives "Again: Fire+Water=Steam".
        texts({{"SOCIAL_TEMPLATE_0", "%s made {3} from {1} and {2}!"},
               {"SOCIAL_TEMPLATE_1", "T1 {1}+{2}={3}"},
               {"SOCIAL_TEMPLATE_2", "T2 {1}+{2}={3}"},
               {"SOCIAL_TEMPLATE_3", "T3 {1} and {1} again, {2}={3}"},
               {"SOCIAL_TEMPLATE_4", "Again: {1}|+{2}={3}"},
               {"SOCIAL_TWITTER_TEMPLATE", "%s + %s = %s #ZibbleSky"},
               {"SOCIAL_USERNAME_DUMMY", "A player"},
               {"Fire", "Fi|re"},
               {"Water", "Water"},
               {"Hot Water", "Hot Water"},
               {"Steam", "Steam"},
               {"ART_TEXT", "the Lamp"},
               {"ART_DESC", "I made %s!"}});
    }
    // The localization is uninstalled before its pointer frees it, so that no global reference is
    // left to a dead object. Clearing the shared queue keeps tasks from reaching the next test.
    ~ShareTextsTest() override {
        if (m_loc) Installed<Localization>::uninstall(m_loc.get());
        SocialTaskQueue::instance().clear();
    }
    // Replaces the whole localization: the old one is uninstalled before the assignment destroys
    // it, and the new one is installed and then loaded from the file just written. Texts go into
    // the XML unescaped, so an entry must not contain & or <.
    void texts(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string xml = "<Localization>";
        for (const auto& [key, text] : entries) xml += "<String name=\"" + key + "\">" + text + "</String>";
        device.dataFiles["loc/en/interface.xml"] = xml + "</Localization>";
        if (m_loc) Installed<Localization>::uninstall(m_loc.get());
        m_loc = std::make_unique<Localization>("loc", "en");
        Installed<Localization>::install(m_loc.get());
        m_loc->loadLanguage("en", characters);
    }
    static LogicReactionInfo reaction(const char* a, const char* b, std::vector<const char*> results) {
        ReactionResult result;
        for (const char* r : results) result.add(r);
        return LogicReactionInfo(ReactionSource(a, b), result, {});
    }

    // The order of these members matters: the scoped device points at the device and has to be
    // destroyed before it. Both exist before the constructor body runs, which needs them to load
    // the localization.
    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    CharacterSet characters;
    std::unique_ptr<Localization> m_loc;
};

TEST_F(ShareTextsTest, PicturesAndLinks) {
    // The file name is the element name in lower case with an underscore for the space, unlike the
    // Open Graph id below, which keeps its capitals.
    EXPECT_EQ(elementShareImageUrl("Hot Water"), std::string(device_links::kSharePictures) + "/S/elements/en/hot_water.png");
    EXPECT_EQ(makeSharePostLink(), std::string(device_links::kFacebookAppPage) + "?post_type=S_windows_" +
                                       [&] { std::string t = device.getGameTypeText(); for (char& c : t) c = static_cast<char>(std::tolower(c)); return t; }());
}

TEST_F(ShareTextsTest, ElementAndTextsOfAReaction) {
    // Steam is added first and Water is named before Fire, so an answer in order of entry would
    // differ from the sorted one expected here.
    LogicReactionInfo r = reaction("Water", "Fire", {"Steam", "Hot Water"});
    EXPECT_EQ(pickShareElement(r), "Hot Water") << "the first result in name order";
    // A flagged result goes ahead of name order, so Steam now beats Hot Water.
    r.result.setElementFlag("Steam", true);
    EXPECT_EQ(pickShareElement(r), "Steam");
    // There are always three texts here: one for each source and one for all results joined with
    // commas. The templates depend on that, as {3} stands for the joined results.
    EXPECT_EQ(collectReactionTexts(r), (std::vector<std::string>{"Fire", "Water", "Hot Water, Steam"}));
    EXPECT_EQ(collectReactionTexts(reaction("Water", "Water", {"Steam"})),
              (std::vector<std::string>{"Water", "Water", "Steam"}))
        << "an element with itself: three texts";
    EXPECT_EQ(pickShareElement(LogicReactionInfo(ReactionSource("Water", "Fire"))), "");
}

TEST_F(ShareTextsTest, TemplateByMadeCountFilledOnce) {
    const LogicReactionInfo r = reaction("Water", "Fire", {"Steam"});
    std::set<std::string> firstTime;
    // A fixed seed makes the 40 draws the same on every run, so the check that all four first-time
    // templates turn up cannot fail by chance.
    host::crtSrand(7);
    for (int i = 0; i < 40; ++i) {
        ShareData out;
        buildFacebookReactionShare(r, 1, out);
        firstTime.insert(out.text);
        EXPECT_EQ(out.network, "facebook");
        EXPECT_EQ(out.link, makeSharePostLink());
        EXPECT_EQ(out.image, elementShareImageUrl("Steam"));
    }
    // Comparing sets shows both that each of templates 0 to 3 was drawn and that template 4 was
    // not. In T3 the placeholder {1} occurs twice and both are filled.
    EXPECT_EQ(firstTime, (std::set<std::string>{"A player made Steam from Fire and Water!", "T1 Fire+Water=Steam",
                                                "T2 Fire+Water=Steam", "T3 Fire and Fire again, Water=Steam"}));
    ShareData again;
    // From the second making on, the repeat template is used; counts of 2 and 3 both give it in
    // these tests.
    buildFacebookReactionShare(r, 3, again);
    EXPECT_EQ(again.text, "Again: Fire+Water=Steam");
    ShareData plain;
    buildPlainReactionShare("ms_share", r, 2, plain);
    EXPECT_EQ(plain.network, "ms_share");
    EXPECT_EQ(plain.link, "");
    ShareData tweet;
    buildTwitterReactionShare("twitter", r, tweet);
    EXPECT_EQ(tweet.text, "Fire + Water = Steam #ZibbleSky");

    // names are text: nothing inserted is read again
    EXPECT_EQ(fillShareTemplate("%s: {1}/{2}/{3} 100%%", "50% {2} %s", {"a{3}", "b", "c"}), "50% {2} %s: a{3}/b/c 100%");
    const std::string longName(600, 'x');
    // The result is limited to 511 bytes, whatever the length of the name.
    EXPECT_EQ(fillShareTemplate("%s", longName, {}).size(), 511u);
    std::string cyrillic;
    for (int i = 0; i < 300; ++i) cyrillic += "\xd0\xb6";  // 600 bytes of two-byte letters
    const std::string cut = fillShareTemplate("%s", cyrillic, {});
    // 511 bytes would end in the middle of the 256th letter, so the text stops after 255 letters
    // of two bytes, which makes 510.
    EXPECT_EQ(cut.size(), 510u) << "cut before the letter that does not fit";
}

TEST_F(ShareTextsTest, ShareReactionSendsToItsNetworkOnly) {
    ScopedRecordingNetwork facebook;
    const LogicReactionInfo r = reaction("Water", "Fire", {"Steam"});
    shareReaction("facebook", r, 2, SocialTaskQueue::instance());
    shareReaction("myspace", r, 2, SocialTaskQueue::instance());
    shareReaction("twitter", r, 2, SocialTaskQueue::instance());  // no handler here
    ASSERT_EQ(facebook.requests().size(), 1u);
    EXPECT_EQ(facebook.requests()[0].action, "share");
    EXPECT_EQ(facebook.requests()[0].text, "Again: Fire+Water=Steam");
    // a reaction without results has too few texts
    shareReaction("facebook", LogicReactionInfo(ReactionSource("Water", "Fire")), 1, SocialTaskQueue::instance());
    EXPECT_EQ(facebook.requests().size(), 2u) << "two sources and an empty result text still make three";
    // an element combined with itself: its name twice, then the result, and the share goes out
    shareReaction("facebook", reaction("Water", "Water", {"Steam"}), 2, SocialTaskQueue::instance());
    ASSERT_EQ(facebook.requests().size(), 3u);
    EXPECT_EQ(facebook.requests()[2].text, "Again: Water+Water=Steam");
    EXPECT_EQ(facebook.requests()[2].image, elementShareImageUrl("Steam"));
}

TEST_F(ShareTextsTest, OpenGraphPostsAndTheScore) {
    ScopedRecordingNetwork facebook;
    auto& queue = SocialTaskQueue::instance();
    postOpenGraphElement("Hot Water", queue);
    postOpenGraphArtifact("Magic Lamp", queue);
    postOpenGraphComplete("quest", "q7", queue);
    postOpenGraphAchievement("first_steam", queue);
    postFacebookScore(42, queue);
    const std::string page = device_links::kOpenGraphObjects;
    const std::vector<std::string> expected = {
        R"({"action":"zibble-sky:discover_elements","params":{"element":")" + page + R"(type=element&id=Hot_Water"}})",
        R"({"action":"zibble-sky:discover_elements","params":{"artifact":")" + page + R"(type=artifact&id=Magic Lamp"}})",
        R"({"action":"zibble-sky:complete","params":{"quest":")" + page + R"(type=quest&id=q7"}})",
        R"({"action":"achievements","params":{"achievement":")" + page + R"(type=game.achievement&id=first_steam"}})",
    };
    // The queue keeps the order of the calls, so the four Open Graph posts can be compared by
    // index and the score comes last.
    ASSERT_EQ(facebook.requests().size(), 5u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(facebook.requests()[i].action, "opengraph");
        EXPECT_EQ(facebook.requests()[i].text, expected[i]);
    }
    EXPECT_EQ(facebook.requests()[4].action, "score");
    // A score travels in the value field as decimal text, not in the text field as the JSON of the
    // other posts does.
    EXPECT_EQ(facebook.requests()[4].value, "42");
    // Quotes and backslashes are escaped, since a raw one would end the JSON string early or
    // swallow its closing quote.
    EXPECT_EQ(makeOpenGraphRequest("a\"b", "p", "v\\").text, R"({"action":"a\"b","params":{"p":"v\\"}})");
}

TEST_F(ShareTextsTest, ItemShareTextsFromXml) {
    // Two of the four entries survive. Names are matched with case, so the capitalized Facebook
    // element is passed over, and twitter is dropped because it has a picture but no description.
    TiXmlDocument doc;
    doc.Parse(R"(<Artifact><Share>
        <Facebook><Desc>NOT_KEPT</Desc></Facebook>
        <facebook><Desc>ART_DESC</Desc><Pic>http://pics.test/%s/lamp.png</Pic></facebook>
        <twitter><Pic>only a picture</Pic></twitter>
        <ms_share><Desc>Plain %s</Desc><Link>http://link.test/</Link></ms_share>
      </Share></Artifact>)");
    ShareDataContainer item(doc.RootElement());
    ASSERT_EQ(item.shareTexts().size(), 2u);
    EXPECT_EQ(item.shareTexts().at("facebook").desc, "ART_DESC");
    // An entry without a link of its own gets the general post link.
    EXPECT_EQ(item.shareTexts().at("facebook").link, makeSharePostLink());
    EXPECT_EQ(item.shareTexts().at("ms_share").link, "http://link.test/");

    ScopedRecordingNetwork facebook;
    item.share("FACEBOOK", "ART_TEXT", SocialTaskQueue::instance());
    item.share("twitter", "ART_TEXT", SocialTaskQueue::instance());
    ASSERT_EQ(facebook.requests().size(), 1u);
    EXPECT_EQ(facebook.requests()[0].network, "FACEBOOK");
    EXPECT_EQ(facebook.requests()[0].text, "I made the Lamp!");
    EXPECT_EQ(facebook.requests()[0].image, "http://pics.test/S/lamp.png");
    // A null element gives an empty container, so an item without XML needs no check by its
    // caller.
    EXPECT_TRUE(ShareDataContainer(nullptr).shareTexts().empty());
}

}  // namespace
