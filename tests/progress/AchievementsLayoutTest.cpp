/*
 * Checks the achievements screen against a fake device, a fake host and three made-up
 * achievements, then measures the shipped layouts with their real texts and fonts. The fixture
 * wires the definitions, the manager and a hand-built screen together; tests earn achievements in
 * the manager, refill or reopen the screen and read its widgets back. Message boxes are not opened
 * by the screen here: the application records each request, and a test builds the box itself and
 * feeds it to the screen through dialogDidShow and dialogDidClose. A second fixture puts the
 * shipped box of each form into that same path and records what would be shared.
 */
#include "progress/AchievementsLayout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "HeadlessApplication.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "RecordingSocialHandler.h"
#include "online/social/ShareLinks.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialTaskQueue.h"
#include "progress/AchievementClasses.h"
#include "progress/SocialCheck.h"
#include "core/Factory.h"
#include "core/Localization.h"
#include "core/SavePath.h"
#include "progress/Achievement.h"
#include "progress/AchievementsMng.h"
#include "ui/BasicWidgetClasses.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "core/Installed.h"
#include "ui/WidgetHost.h"
#include "render/ScreenScaler.h"
#include "support/GameTestSupport.h"
#include "support/ShippedTexts.h"

namespace {

using zs::test::HeadlessApplication;
using zs::test::MemoryDevice;

// The openfeintid is the key the tests use everywhere: complete("two", 0), find("one"), and the
// entry widget "aone". ACH_THREE has no desc, so a record without a description is loaded as well.
const char* const kDefinitions = R"(<Achievements>
  <Achievement name="ACH_ONE" desc="ACH_ONE_DESC" image="/achievements/one.png" openfeintid="one"/>
  <Achievement name="ACH_TWO" desc="ACH_TWO_DESC" image="/achievements/two.png" openfeintid="two"/>
  <Achievement name="ACH_THREE" image="/achievements/three.png" openfeintid="three"/>
</Achievements>)";

// A device that offers sharing or not.
class SharingDevice : public MemoryDevice {
public:
    // Returns the flag as it stands at the call, so a test can switch sharing between two presses
    // on the same screen.
    bool hasSharingSupport() override { return sharing; }
    bool sharing = false;
};

// Prefixes each layout name with "aspect/", so "box.xml" is looked up as "aspect/box.xml", the key
// under which the fixture stores the file in the device.
class PathHost : public WidgetHost {
public:
    PathHost() {
        // The lambda reads the member when it is called, not now: the fixture makes the manager
        // after this host and sets the pointer then. Capturing the pointer's value here would hand
        // out null.
        offered().offer<AchievementsMng>([this] { return achievements; });
    }
    std::string getLayoutPath(const std::string& name) override { return "aspect/" + name; }
    ofPoint getMousePosition() override { return ofPoint(); }
    void touchBegan(const ofPoint& /*point*/) override {}
    void touchEnded(const ofPoint& /*point*/) override {}

    AchievementsMng* achievements = nullptr;  // not owned
};

class AchievementsLayoutTest : public ::testing::Test {
protected:
    AchievementsLayoutTest() {
        host.setFace(&app);
        setSaveFolder("");
        registerBasicWidgetClasses();
        // Cleared here and again in the destructor because tests store different text under one
        // path: the two forms of the shipped box both go to "aspect/" plus kBoxLayout, and a
        // cached layout would carry over from one to the other.
        Widget::clearXmlCache();
        device.dataFiles["aspect/box.xml"] = R"(<Dialog name="box" width="300" height="200">
  <Button name="left" x="0" y="150" width="90" height="40"/>
  <Button name="middle" x="100" y="150" width="90" height="40"/>
  <Button name="right" x="200" y="150" width="90" height="40"/>
  <Button name="close" x="270" y="0" width="30" height="30"/>
</Dialog>)";
        // Stored before the manager is made; no test calls a load, so the manager finds the
        // definitions by itself.
        device.dataFiles[kAchievementsFile] = kDefinitions;
        manager = std::make_unique<AchievementsMng>(&checkers);
        host.achievements = manager.get();
        screen.setHost(&host);
        auto* label = static_cast<Label*>(screen.addOwnedChild(std::make_unique<Label>("achi_percent")));
        // This colour comes back in the progress text as the tag {{color=ff80c0ff}} around the
        // earned count.
        label->setColor(0xFF80C0FFu);
        progress = label;
        reset = screen.addOwnedChild(std::make_unique<Widget>("reset"));
        // The screen finds an entry by "a" plus the achievement's id. The order fixes the indexes
        // used below: entries[0] is "aone", entries[1] is "atwo".
        for (const char* id : {"one", "two"}) {  // "three" has no entry: it still counts
            auto entry = std::make_unique<KButton>();
            entry->setName(std::string("a") + id);
            entry->addOwnedChild(std::make_unique<Label>("atext_name"));
            entry->addOwnedChild(std::make_unique<Label>("atext"));
            entry->addOwnedChild(std::make_unique<KImage>("icon"));
            // The screen owns the button; entries keeps a plain pointer that is valid as long as
            // the screen lives.
            entries.push_back(static_cast<KButton*>(screen.addOwnedChild(std::move(entry))));
        }
    }
    // The cast is unchecked, so pass the name of a Label child that exists: "atext_name" or
    // "atext", not "icon".
    std::string shown(int entry, const char* child) {
        return static_cast<Label*>(entries[entry]->findChild(child, false))->getText();
    }

    ~AchievementsLayoutTest() override { Widget::clearXmlCache(); }

    // The order of these members matters. They are destroyed from the bottom up, so the screen
    // goes before the manager, the application and the host it points to, and the device goes
    // last, after the scope that refers to it.
    SharingDevice device;
    zs::test::ScopedDevice scoped{&device};
    PathHost host;
    HeadlessApplication app;
    Factory checkers;
    std::unique_ptr<AchievementsMng> manager;
    AchievementsLayout screen;
    Label* progress = nullptr;
    Widget* reset = nullptr;
    std::vector<KButton*> entries;
};

TEST_F(AchievementsLayoutTest, TheListShowsLocksUntilEarnedAndTheCountInTheLabelsColour) {
    screen.willAppear();
    EXPECT_EQ(shown(0, "atext_name"), "ACH_ONE");
    EXPECT_EQ(shown(0, "atext"), "ACH_ONE_DESC");
    EXPECT_EQ(screen.getEntryPicture("one"), "/achievements/lock_achievement.png");
    EXPECT_EQ(screen.getEntryPicture("three"), "") << "no entry, no picture";
    EXPECT_FALSE(reset->isVisible()) << "nothing earned";

    // "two" has an entry and "three" has none, so the refill below has to cope with an earned
    // achievement that has no widget to update.
    manager->complete("two", 0);
    manager->complete("three", 0);
    screen.fillList();
    EXPECT_EQ(screen.getEntryPicture("two"), "/achievements/two.png");
    EXPECT_EQ(screen.getEntryPicture("one"), "/achievements/lock_achievement.png");
    EXPECT_TRUE(reset->isVisible());
    // without a localization the key stands as the pattern: its lack of placeholders is caught,
    // nothing is read from a missing argument
    zs::test::LogCapture log;
    // Filled a second time so that the message about the pattern falls inside the capture that was
    // just started.
    screen.fillList();
    EXPECT_EQ(progress->getText(), "ACHIEVEMENTS_PROGRESS");
    EXPECT_TRUE(log.contains("Format"));
    screen.didDisappear();
    EXPECT_EQ(screen.getEntryPicture("two"), "") << "the pictures go with the screen";
}

TEST_F(AchievementsLayoutTest, TheProgressPatternFromDataGoesThroughTheCheckedSubstitution) {
    // One of three is earned, so the arguments are the coloured "1" and a plain "3": "%s/%s" gives
    // {{color=ff80c0ff}}1{{/color}}/3. In the third row the refused %n uses up no argument, so the
    // next %s still gets the 1.
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"Earned: %s of %s", "Earned: {{color=ff80c0ff}}1{{/color}} of 3"},
        {"%s/%s", "{{color=ff80c0ff}}1{{/color}}/3"},
        {"Earned %n %s %s", "Earned %n {{color=ff80c0ff}}1{{/color}} 3"},  // a refused placeholder stays as written
        {"Only %d", "Only %d"},  // a number placeholder where a text comes is not filled
    };
    manager->complete("one", 0);
    for (const auto& c : cases) {
        // The path is the folder, the language and the file name. Each turn overwrites it and
        // builds a new Localization, so no pattern is left from the case before.
        device.dataFiles["loc/EN/interface.xml"] =
            std::string("<Localization><String name=\"ACHIEVEMENTS_PROGRESS\">") + c.pattern + "</String></Localization>";
        Localization localization("loc", "EN");
        CharacterSet characters;
        localization.loadLanguage("EN", characters);
        // Declared after the localization, so it is taken down first at the end of the turn and
        // the installed pointer does not outlive its object.
        Installed<Localization>::Scope installed(&localization);
        zs::test::LogCapture log;
        screen.willAppear();
        EXPECT_EQ(progress->getText(), c.expected) << c.pattern;
        screen.didDisappear();
    }
}

TEST_F(AchievementsLayoutTest, TheBoxIsKeyedByTheAchievementsIdAndFallsBackToOneButtonWithoutSharing) {
    screen.willAppear();
    // Without its leading "a" the name is "none", which is the id of no achievement.
    KButton stranger;
    stranger.setName("anone");
    screen.buttonClicked(&stranger);
    EXPECT_TRUE(app.boxes.empty()) << "a name of no record does nothing";

    manager->complete("two", 0);
    device.sharing = false;
    screen.buttonClicked(entries[1]);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].layoutPath, AchievementsLayout::kBoxLayout);
    EXPECT_EQ(app.boxes[0].dialogId, AchievementsLayout::kAchievementDialog);
    EXPECT_EQ(app.boxes[0].caption1, "DISMISS");
    EXPECT_EQ(screen.getBoxAchievement(), "two") << "the box knows its achievement by id";

    // The same entry is pressed again with sharing on; the application keeps both requests, so the
    // new one is at index 1.
    device.sharing = true;
    screen.buttonClicked(entries[1]);
    EXPECT_EQ(app.boxes[1].caption1, "MESSAGEBOX_YES");
    EXPECT_EQ(app.boxes[1].caption2, "MESSAGEBOX_NO");

    // shown: no sharing toggle in the box, so one button after all, and the record's texts
    KMessageBox box("");
    // Though the box was asked for with yes and no, this one is built without a "facebook" child,
    // so dialogDidShow has to change its buttons and captions itself. It also fills the caption
    // and description from the achievement remembered at the press.
    box.setHost(&host);
    auto* caption = static_cast<Label*>(box.addOwnedChild(std::make_unique<Label>("caption")));
    auto* desc = static_cast<Label*>(box.addOwnedChild(std::make_unique<Label>("desc")));
    box.addOwnedChild(std::make_unique<KImage>("icon"));
    screen.dialogDidShow(&box, AchievementsLayout::kAchievementDialog);
    EXPECT_EQ(box.getButtonMode(), KMessageBox::kButtonsMiddle);
    EXPECT_EQ(box.getTexts().at(KMessageBox::kTextMiddle), "DISMISS");
    EXPECT_EQ(caption->getText(), "ACH_TWO");
    EXPECT_EQ(desc->getText(), "ACH_TWO_DESC");
    screen.dialogDidClose(&box, AchievementsLayout::kAchievementDialog);
    EXPECT_EQ(screen.getBoxAchievement(), "");
}

TEST_F(AchievementsLayoutTest, ResetAsksFirstAndOnlyTheLeftAnswerResetsAndRefillsTheList) {
    manager->complete("one", 0);
    screen.willAppear();
    // True means the command is known, even when it does nothing for lack of a parameter; an
    // unknown one, as at the end of this test, returns false.
    EXPECT_TRUE(screen.handleCommand("reset", {}));
    EXPECT_TRUE(app.boxes.empty()) << "without a parameter nothing is asked";
    EXPECT_TRUE(screen.handleCommand("reset", {"ask"}));
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].textKey, "RESET_ACHIEVEMENTS");
    EXPECT_EQ(app.boxes[0].dialogId, AchievementsLayout::kResetDialog);

    // "left" must stay last: the other two answers expect the achievement to be still earned,
    // which it is not after the reset.
    const struct {
        const char* button;
        bool resets;
    } answers[] = {{"right", false}, {"close", false}, {"left", true}};
    for (const auto& a : answers) {
        // A new box for each answer, so that no earlier press is left in it.
        KMessageBox box("box.xml");
        box.setHost(&host);
        box.willAppear();
        auto* button = dynamic_cast<KButton*>(box.findChild(a.button, true));
        ASSERT_NE(button, nullptr) << a.button;
        // The press must come before dialogDidClose, which gets just the box and the id and so has
        // to learn the answer from the box.
        box.buttonClicked(button);
        screen.dialogDidClose(&box, AchievementsLayout::kResetDialog);
        EXPECT_EQ(manager->find("one")->done, !a.resets) << a.button;
    }
    EXPECT_EQ(screen.getEntryPicture("one"), "/achievements/lock_achievement.png") << "the list shows the locks again";
    EXPECT_FALSE(reset->isVisible());
    EXPECT_FALSE(screen.handleCommand("goto_game_center", {}));
}

// Every entry of the shipped screens in both forms and both languages, laid out in the shipped
// fonts: the title on one line and the description within its box, its last line clear of the
// frame's bottom rim (the Russian 4:3 descriptions of two lines once sat on it).
// A network handler that is logged in and records what it is asked to run.
class LoggedInRecorder : public zs::test::RecordingSocialHandler {
public:
    bool isConnected() override { return true; }
};

// The shipped achievement box of each form: its Facebook toggle starts on exactly while the player
// is logged in, and YES sends the achievement's post with its text, picture and link.
class ShippedAchievementBox : public AchievementsLayoutTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The base fixture is complete by now, so the manager and the entries exist. The form's own
    // box file is stored under the one path the screen asks for, and "two" is earned before the
    // screen appears.
    ShippedAchievementBox() {
        registerAchievementClasses(Factory::instance());
        device.dataFiles[std::string("aspect/") + AchievementsLayout::kBoxLayout] = zs::test::readSourceFile(
            std::string("data/aspect/") + GetParam() + "/message_box/message_box_achievement.xml");
        device.sharing = true;
        device.shortGameId = "S";
        manager->complete("two", 0);
        screen.willAppear();
    }
    // The queue is shared by the whole process, so tasks left in it would reach the next test.
    // This body runs before the members are destroyed, while the recording network still exists.
    ~ShippedAchievementBox() override { SocialTaskQueue::instance().clear(); }
    // The box of "two" shown, answered with the button ("left": YES), then closed.
    std::string showAndAnswer(const char* button) {
        // The press makes the screen remember "two"; dialogDidShow and dialogDidClose below work
        // on that achievement.
        screen.buttonClicked(entries[1]);
        KMessageBox box(AchievementsLayout::kBoxLayout);
        box.setHost(&host);
        box.willAppear();
        // Read before the screen or a press can touch the toggle, so the returned state is the one
        // it starts in; a layout without the toggle gives "missing" instead of a crash.
        auto* check = dynamic_cast<SocialCheck*>(box.findChild("facebook", true));
        const std::string state = check ? check->getState() : "missing";
        screen.dialogDidShow(&box, AchievementsLayout::kAchievementDialog);
        EXPECT_EQ(box.getButtonMode(), KMessageBox::kButtonsLeftRight) << "a toggle: the box offers sharing";
        box.buttonClicked(dynamic_cast<KButton*>(box.findChild(button, true)));
        screen.dialogDidClose(&box, AchievementsLayout::kAchievementDialog);
        return state;
    }
    // The shares that went out (the completion's open-graph post is not one).
    std::vector<ShareData> shares() const {
        std::vector<ShareData> out;
        for (const ShareData& request : facebook.requests())
            if (request.action == "share") out.push_back(request);
        return out;
    }
    // A member, so it is in place before the constructor's body completes "two"; that request is
    // recorded too, which is why shares() filters by action.
    zs::test::ScopedRecordingNetwork facebook{"facebook"};
};

TEST_P(ShippedAchievementBox, ALoggedInNetworkStartsOnAndYesPostsTheAchievement) {
    // Registered before any box is built, because the toggle is made anew with each box. The test
    // below leaves this out and gets a toggle that starts off.
    Factory::instance().registerClass("facebook", &factoryCreate<LoggedInRecorder>);
    // NO is tried first: the requests add up over the test, so after a YES the list could no
    // longer be expected empty.
    EXPECT_EQ(showAndAnswer("right"), "ON");
    EXPECT_TRUE(shares().empty()) << "NO shares nothing";

    EXPECT_EQ(showAndAnswer("left"), "ON");
    ASSERT_EQ(shares().size(), 1u);
    const ShareData post = shares()[0];
    EXPECT_EQ(post.network, "facebook");
    EXPECT_EQ(post.action, "share");
    EXPECT_EQ(post.text, "SOCIAL_ACHIEVEMENT_TEMPLATE") << "no localisation loaded: the key";
    EXPECT_EQ(post.image, std::string(device_links::kSharePictures) + "/S/achievements/two.png");
    EXPECT_EQ(post.link, makeSharePostLink());
}

// YES is pressed here too; with the toggle off, the answer alone must not send anything.
TEST_P(ShippedAchievementBox, ALoggedOutNetworkStartsOffAndSharesNothingUntilTicked) {
    EXPECT_EQ(showAndAnswer("left"), "OFF");
    EXPECT_TRUE(shares().empty());
}

// The values are folder names under data/aspect; each of the two tests above runs once for each
// form.
INSTANTIATE_TEST_SUITE_P(Forms, ShippedAchievementBox, ::testing::Values("1366x768", "1024x768"));

TEST(AchievementShareData, TextOnlyForTwitterAndGooglePlusAndTheWebSiteForOtherNetworks) {
    MemoryDevice device;
    device.shortGameId = "S";
    zs::test::ScopedDevice scoped{&device};
    Achievement record;
    // Name and id are all that is set. The picture expected below therefore has to be built from
    // the id and the game's short id: "one" and "S" give /S/achievements/one.png.
    record.name = "ACH_ONE";
    record.openfeintid = "one";
    struct Case {
        const char* network;
        const char* text;
        std::string image, link;
    };
    const std::string picture = std::string(device_links::kSharePictures) + "/S/achievements/one.png";
    // The first two networks get their own text key and neither picture nor link. The last two
    // share text and picture and differ in the link alone.
    for (const Case& c : {Case{"twitter", "SOCIAL_ACHIEVEMENT_TWITTER_TEMPLATE", "", ""},
                          Case{"googleplus", "SOCIAL_ACHIEVEMENT_TWITTER_TEMPLATE", "", ""},
                          Case{"ms_share", "SOCIAL_ACHIEVEMENT_TEMPLATE", picture, device_links::kWebSite},
                          Case{"facebook", "SOCIAL_ACHIEVEMENT_TEMPLATE", picture, makeSharePostLink()}}) {
        SCOPED_TRACE(c.network);
        const ShareData post = AchievementsLayout::makeShareData(c.network, record);
        EXPECT_EQ(post.network, c.network);
        EXPECT_EQ(post.action, "share");
        EXPECT_EQ(post.text, c.text);
        EXPECT_EQ(post.image, c.image);
        EXPECT_EQ(post.link, c.link);
    }
}

TEST(ShippedAchievementsScreen, EveryDescriptionEndsAboveItsEntrysBottomRim) {
    constexpr float kRim = 8;  // the frame picture's border and a little air
    ScreenScaler::resetInstance();
    // A missing element or attribute counts as 0, so a label without a "y" is measured from the
    // top of its entry.
    const auto number = [](const TiXmlElement* e, const char* name) {
        double value = 0;
        if (e) e->Attribute(name, &value);
        return static_cast<float>(value);
    };
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        const auto texts = zs::test::shippedStrings(language, "achievements.xml");
        ASSERT_FALSE(texts.empty());
        // All texts of the language are joined so that the fonts are loaded with every letter the
        // measuring needs.
        std::string characters;
        for (const auto& [name, text] : texts) characters += text;
        for (const char* aspect : {"1366x768", "1024x768"}) {
            SCOPED_TRACE(aspect);
            const auto fonts = zs::test::shippedFonts(aspect, characters);
            TiXmlDocument layout;
            ASSERT_TRUE(layout.LoadFile((zs::test::shippedDataDir() + "/aspect/" + aspect + "/achievements/achievements.xml").c_str()));
            int entries = 0;
            for (const TiXmlElement* e = layout.RootElement()->FirstChildElement("Button"); e; e = e->NextSiblingElement("Button")) {
                const std::string name = e->Attribute("name") ? e->Attribute("name") : "";
                // An entry is "a" followed by a digit: "a1" is taken, "achi_percent" is passed
                // over. The cast is needed because isdigit is undefined for negative char values.
                if (name.size() < 2 || name[0] != 'a' || !std::isdigit(static_cast<unsigned char>(name[1]))) continue;
                SCOPED_TRACE(name);
                ++entries;
                const TiXmlElement *title = nullptr, *description = nullptr;
                for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    const std::string child = c->Attribute("name") ? c->Attribute("name") : "";
                    if (child == "atext_name") title = c;
                    if (child == "atext") description = c;
                }
                ASSERT_TRUE(title && description);
                // "a7" leads to the keys ACH_7 and ACH_7_DESC.
                const std::string key = "ACH_" + name.substr(1);
                ASSERT_TRUE(texts.count(key) && texts.count(key + "_DESC")) << key;
                // Checked first because the measuring below uses font and align unguarded: a null
                // attribute or an unknown font would end the run instead of failing the test.
                for (const TiXmlElement* label : {title, description})
                    ASSERT_TRUE(label->Attribute("font") && fonts.count(label->Attribute("font")) && label->Attribute("align"));
                const auto laidOut = [&](const TiXmlElement* label, const std::string& text) {
                    const ofRectangle box(number(label, "x"), number(label, "y"), number(label, "width"), number(label, "height"));
                    return zs::test::laidOutText(*fonts.at(label->Attribute("font")), label->Attribute("align"), box, text);
                };
                EXPECT_EQ(laidOut(title, texts.at(key)).lines, 1u) << texts.at(key);
                const zs::test::LaidOutText desc = laidOut(description, texts.at(key + "_DESC"));
                const float box = number(description, "y") + number(description, "height");
                EXPECT_GE(desc.top, number(description, "y")) << texts.at(key + "_DESC") << " starts above its box";
                EXPECT_LE(desc.bottom, box) << texts.at(key + "_DESC") << " ends below its box";
                // Positions inside an entry count from its top, so they compare directly with its
                // height: in an entry 100 high the last line must end at 92 or above.
                EXPECT_LE(desc.bottom + kRim, number(e, "height"))
                    << texts.at(key + "_DESC") << ": its " << desc.lines << " lines end at " << desc.bottom;
                // An overlap of up to 2 is allowed: with a title at 5 and 30 high, the description
                // may start at 33.
                EXPECT_GE(desc.top, number(title, "y") + number(title, "height") - 2) << "clear of the title";
            }
            // Guards the loop itself: if the naming changed and no button matched, the checks
            // above would pass without measuring anything.
            EXPECT_EQ(entries, 10);
        }
    }
}

}  // namespace
