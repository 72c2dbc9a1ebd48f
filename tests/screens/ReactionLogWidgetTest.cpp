/*
 * Drives the reaction log widget and its two kinds of entry: the game supplies reactions, a fake
 * manager supplies notifications, and the log merges them by time when it is about to appear. The
 * list tests fill the sources first, call willAppear and read the children of the log's content;
 * didDisappear drops those entries again. Other tests build a single entry by hand, load its
 * layout and fill it. Sharing is tested by clicking entries, whose delegate is the log. The item
 * layouts are inline strings, so the expected positions follow from the numbers in the fixture.
 */
#include "screens/main/ReactionLogWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReactionTestSupport.h"
#include "core/ConfigKeys.h"
#include "core/Localization.h"
#include "screens/main/ElementImage.h"
#include "screens/main/LandscapeScreenClasses.h"
#include "screens/main/MessageBoxShareReaction.h"
#include "ui/KImage.h"
#include "ui/Label.h"

namespace {

// The notification log as the list reads it: records the test owns, the count and its saves.
class FakeNotifications : public INotificationManager {
public:
    // Does nothing, so unlocks during a test cannot slip extra entries into the list.
    void addUnlockNotification(const std::string&, const std::string&, const std::string&) override {}
    // Returns pointers into records in the order they were added, not sorted by time; they stay
    // valid while the records live.
    std::vector<const NotificationInfo*> getNotifications() const override {
        std::vector<const NotificationInfo*> out;
        for (const auto& record : records) out.push_back(record.get());
        return out;
    }
    unsigned getNewInLogCount() const override { return newInLog; }
    void setNewInLogCount(unsigned count) override { newInLog = count; }
    void save() override { ++saves; }

    // The returned reference survives later calls, since growing the vector moves the owning
    // pointers and not the records themselves.
    NotificationInfo& add(const std::string& message, const std::string& icon, std::int64_t time,
                          const std::string& command = "", const std::string& parameter = "") {
        records.push_back(std::make_unique<NotificationInfo>(message, icon, command, parameter));
        records.back()->setTime(time);
        return *records.back();
    }

    std::vector<std::unique_ptr<NotificationInfo>> records;
    unsigned newInLog = 0;
    int saves = 0;
};

// ReactionSource gives its two names back sorted, which is why a pair made as Water, Fire is later
// read with Fire first.
LogicReactionInfo reaction(const std::string& a, const std::string& b, std::vector<std::string> results,
                           std::int64_t time) {
    ReactionResult result;
    for (const std::string& name : results) result.add(name);
    LogicReactionInfo r(ReactionSource(a, b), result, {});
    r.setTime(time);
    return r;
}

class ReactionLog : public zs::test::ReactionFixture {
protected:
    // What the log's tree refers to is set up before root is loaded: the widget classes, the
    // pictures, the notification manager and both item layouts.
    ReactionLog() {
        registerLandscapeScreenClasses(Factory::instance());
        loadElementPictures(64, 64);
        picture("icons/wide.png", 40, 20);
        app.notifications = &notifications;
        // The slots end at 64, 134, 214 and 284; the last two are the entry widths expected for
        // one and two results.
        addLayout("game/reaction_item.xml",
                  "<Button name=\"item\" width=\"400\" height=\"70\">"
                  "<Widget name=\"1\" x=\"0\" width=\"64\" height=\"64\" visible=\"0\"/>"
                  "<Widget name=\"2\" x=\"70\" width=\"64\" height=\"64\" visible=\"0\"/>"
                  "<Widget name=\"3\" x=\"150\" width=\"64\" height=\"64\" visible=\"0\"/>"
                  "<Widget name=\"4\" x=\"220\" width=\"64\" height=\"64\" visible=\"0\"/></Button>");
        // The image spans 10 to 50 and the message 60 to 360; the clicker starts 10 wide and is
        // stretched when the entry is filled.
        addLayout("game/notification_item.xml",
                  "<Widget name=\"item\" width=\"400\" height=\"50\">"
                  "<Image name=\"1\" x=\"10\" y=\"5\" width=\"40\" height=\"40\" visible=\"0\"/>"
                  "<Text name=\"2\" x=\"60\" y=\"0\" width=\"300\" height=\"50\"/>"
                  "<Button name=\"clicker\" width=\"10\" height=\"10\"/></Widget>");
        // The item files are named without a folder here, yet the log reports them under game/,
        // where the layouts above were added.
        root = load("<Widget><ReactionLogWidget name=\"log\" width=\"400\" height=\"300\""
                    " reaction_item_xml=\"reaction_item.xml\" notification_item_xml=\"notification_item.xml\"/>"
                    "</Widget>",
                    "game/log.xml");
        log = dynamic_cast<ReactionLogWidget*>(root->findChild("log", false));
        game = flow->getCurrentGame();
    }
    // A copy of the child list taken at the call, or an empty one if the log failed to load.
    std::vector<Widget*> entries() { return log ? log->content().getChildren() : std::vector<Widget*>{}; }

    FakeNotifications notifications;
    std::unique_ptr<Widget> root;
    ReactionLogWidget* log = nullptr;
    Game* game = nullptr;
};

TEST_F(ReactionLog, EntriesRunOldestFirstAndTheLastSitsOnTheBottomEdge) {
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->getReactionItemXml(), "game/reaction_item.xml");
    EXPECT_EQ(log->getNotificationItemXml(), "game/notification_item.xml");
    game->addLastReaction(reaction("Water", "Fire", {"Steam"}, 0));
    game->addLastReaction(reaction("Water", "Earth", {"Mud"}, 0));
    // The game stamps its reactions with the application clock; the notifications get their own times.
    const std::int64_t made = game->getLastReactions().front().getTime();
    // Five before and five after the reactions' stamp, so the expected order depends on time and
    // not on which source was read first.
    notifications.add("EARLY", "", made - 5);
    notifications.add("LATE", "", made + 5);
    log->setHost(&host);
    // willAppear collects both logs and builds the entries, so the records have to be added before
    // it.
    log->willAppear();
    const std::vector<Widget*> list = entries();
    ASSERT_EQ(list.size(), 4u);
    struct Row {
        bool notification;
        const char* text;  // the message, or the first source
    };
    const Row rows[] = {{true, "EARLY"}, {false, "Fire"}, {false, "Earth"}, {true, "LATE"}};
    for (std::size_t i = 0; i < 4; ++i) {
        if (rows[i].notification) {
            auto* entry = dynamic_cast<NotificationLogItem*>(list[i]);
            ASSERT_NE(entry, nullptr) << i;
            EXPECT_EQ(entry->getNotification().getMessage(), rows[i].text) << i;
        } else {
            auto* entry = dynamic_cast<ReactionLogItem*>(list[i]);
            ASSERT_NE(entry, nullptr) << i;
            EXPECT_EQ(entry->getReaction().source.names()[0], rows[i].text) << i;
        }
        if (i) {
            EXPECT_GE(list[i]->getRect().y, list[i - 1]->getRect().y + list[i - 1]->getRect().height) << i;
        }
    }
    // 2 x 50 + 2 x 70 = 240 units of entries in a view of 300: the list sits on the bottom edge.
    EXPECT_FLOAT_EQ(log->content().getRect().y + log->content().getRect().height, 300);
    EXPECT_FLOAT_EQ(log->content().getRect().y, 60);
    log->didDisappear();
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(log->records().empty());
}

TEST_F(ReactionLog, ALongLogShowsItsNewestEntryAtTheBottom) {
    for (int i = 0; i < 120; ++i) game->addLastReaction(reaction("Water", "e" + std::to_string(i), {"Steam"}, 0));
    for (int i = 0; i < 3; ++i) notifications.add("N" + std::to_string(i), "", 0);
    log->willAppear();
    // The game keeps its last 100 reactions.
    EXPECT_EQ(entries().size(), 103u);
    // The content is 7150 high, so its top lies 6850 above the view and its end meets the bottom
    // edge.
    EXPECT_FLOAT_EQ(log->content().getRect().y, 300 - (100 * 70 + 3 * 50));
}

// The glide never pulls a short log off the bottom edge, neither at rest nor after a drag or the
// wheel; a long one scrolls by both and springs back to its ends.
TEST_F(ReactionLog, AShortLogStaysOnTheBottomEdgeAndALongOneScrollsByWheelAndDrag) {
    // Runs n updates of 16 each. The glide moves in update(), so positions after a release or a
    // wheel step are read once it has settled.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) log->update(16);
    };
    const auto y = [&] { return log->content().getRect().y; };
    game->addLastReaction(reaction("Water", "Fire", {"Steam"}, 0));
    game->addLastReaction(reaction("Water", "Earth", {"Mud"}, 0));
    log->setHost(&host);
    log->willAppear();
    frames(60);
    EXPECT_FLOAT_EQ(y(), 300 - 140) << "at rest";
    // The wheel is accepted even though two entries of 70 leave nothing to scroll and the list
    // stays at 160.
    EXPECT_TRUE(log->mouseScrolled(ofPoint(0, -64, 0)));
    frames(60);
    EXPECT_FLOAT_EQ(y(), 160) << "after the wheel";
    // Ten moves of 12 pull the list up while it is held; releasing lets it glide back to 160.
    log->mousePressed(ofPoint(200, 200, 0));
    for (int i = 1; i <= 10; ++i) log->mouseDragged(ofPoint(200, 200 - 12 * i, 0));
    EXPECT_LT(y(), 100) << "it follows the drag";
    log->mouseReleased(ofPoint(200, 80, 0));
    frames(60);
    EXPECT_NEAR(y(), 160, 0.5f) << "back on the bottom edge after the drag";
    log->didDisappear();

    // With the two from before this makes 32 entries, 2240 high, so bottom is 300 - 2240 = -1940.
    for (int i = 0; i < 30; ++i) game->addLastReaction(reaction("Water", "e" + std::to_string(i), {"Steam"}, 0));
    log->willAppear();
    const float bottom = 300 - log->content().getRect().height;
    frames(60);
    EXPECT_FLOAT_EQ(y(), bottom) << "the newest entry stays in view";
    // A scroll of -64 moves the content down by 64, from -1940 to -1876.
    EXPECT_TRUE(log->mouseScrolled(ofPoint(0, -64, 0)));
    frames(120);
    EXPECT_NEAR(y(), bottom + 64, 0.5f) << "a wheel step up shows older entries";
    // The drag covers 150 from there; the check asks for more than 100, so it does not depend on
    // exactly where the glide ends.
    log->mousePressed(ofPoint(200, 100, 0));
    for (int i = 1; i <= 10; ++i) log->mouseDragged(ofPoint(200, 100 + 15 * i, 0));
    log->mouseReleased(ofPoint(200, 250, 0));
    frames(120);
    EXPECT_GT(y(), bottom + 64 + 100) << "dragged down further";
    EXPECT_LE(y(), 0.0f) << "never past the top";
    log->didDisappear();
}

TEST_F(ReactionLog, SourcesThenResultsFillTheNumberedSlots) {
    struct Case {
        LogicReactionInfo reaction;
        std::vector<std::string> slots;  // the icon in slots 1 to 4, "" for none
        float width;
    };
    // The width is the right edge of the last result slot filled: 220 + 64 = 284 for two results,
    // 150 + 64 = 214 for one. Without results it is 0, although both source slots are filled.
    const Case cases[] = {
        {reaction("Earth", "Fire", {"Lava", "Smoke"}, 1), {"Earth", "Fire", "Lava", "Smoke"}, 284},
        // One element with itself fills both source slots: its results are never taken for a source.
        {reaction("Fire", "Fire", {"Lava", "Smoke"}, 1), {"Fire", "Fire", "Lava", "Smoke"}, 284},
        {reaction("Fire", "Fire", {"Lava"}, 1), {"Fire", "Fire", "Lava", ""}, 214},
        // A fifth name has no slot: the width stays at the last slot found.
        {reaction("Earth", "Fire", {"Lava", "Smoke", "Steam"}, 1), {"Earth", "Fire", "Lava", "Smoke"}, 284},
        {reaction("Earth", "Fire", {}, 1), {"Earth", "Fire", "", ""}, 0},
    };
    for (const Case& c : cases) {
        ReactionLogItem item;
        item.setHost(&host);
        // The entry stands alone here, so its layout has to be loaded by hand before fill() can
        // find the slots.
        item.setLayoutFile("game/reaction_item.xml");
        item.loadPendingLayoutFile();
        // A refill forgets what the entry showed.
        item.fill(reaction("Water", "Water", {"Water", "Water", "Water"}, 0));
        item.fill(c.reaction);
        for (int slot = 1; slot <= 4; ++slot) {
            Widget* w = item.findChild(std::to_string(slot), false);
            ASSERT_NE(w, nullptr);
            const std::string& want = c.slots[slot - 1];
            // Exactly one child in a filled slot: a second one would be an icon left from the
            // earlier fill.
            ASSERT_EQ(w->getChildren().size(), want.empty() ? 0u : 1u) << c.reaction.toString() << " slot " << slot;
            if (want.empty()) continue;
            auto* icon = dynamic_cast<ElementImage*>(w->getChildren()[0]);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->getElementName(), want) << c.reaction.toString() << " slot " << slot;
            EXPECT_TRUE(w->isVisible());
        }
        EXPECT_FLOAT_EQ(item.getRect().width, c.width) << c.reaction.toString();
        EXPECT_FLOAT_EQ(item.getRect().height, 70);
    }
}

TEST_F(ReactionLog, ANotificationShowsItsIconFittedAndItsMessageAndSendsItsCommand) {
    struct Case {
        const char* icon;
        ofRectangle image;  // where the icon ends up; width 0: no picture
        ofRectangle label;
        float right;  // where the message, and so the entry, ends
    };
    // The fitted icon sits at y = 5 + (40 - 20) / 2 = 15. Without a picture the message moves to
    // the image's x and gains its width: 300 + 40 = 340, ending at 10 + 340 = 350 instead of 360.
    const Case cases[] = {
        // 40 x 20 into 40 x 40: the width kept, centred down.
        {"icons/wide.png", {10, 15, 40, 20}, {60, 0, 300, 50}, 360},
        // No icon, or one that does not load: the message takes the image's place.
        {"", {10, 5, 40, 40}, {10, 0, 340, 50}, 350},
        {"icons/missing.png", {10, 5, 40, 40}, {10, 0, 340, 50}, 350},
    };
    for (const Case& c : cases) {
        NotificationLogItem item;
        item.setHost(&host);
        item.setLayoutFile("game/notification_item.xml");
        item.loadPendingLayoutFile();
        item.fill(NotificationInfo("ACHIEVEMENT", c.icon, "layout", "Achievements"));
        auto* image = dynamic_cast<KImage*>(item.findChild("1", false));
        auto* label = dynamic_cast<Label*>(item.findChild("2", false));
        ASSERT_TRUE(image && label);
        const ofRectangle r = image->getRect(), l = label->getRect();
        EXPECT_EQ(image->getImage() != nullptr, std::string(c.icon) == "icons/wide.png") << c.icon;
        EXPECT_FLOAT_EQ(r.y, c.image.y) << c.icon;
        EXPECT_FLOAT_EQ(r.height, c.image.height) << c.icon;
        EXPECT_FLOAT_EQ(l.x, c.label.x) << c.icon;
        EXPECT_FLOAT_EQ(l.width, c.label.width) << c.icon;
        EXPECT_EQ(label->getText(), "ACHIEVEMENT");
        // The entry, and its clicker over it, end where the message ends.
        EXPECT_FLOAT_EQ(item.getRect().width, c.right) << c.icon;
        auto* clicker = dynamic_cast<KButton*>(item.findChild("clicker", false));
        ASSERT_NE(clicker, nullptr);
        EXPECT_FLOAT_EQ(clicker->getRect().width, c.right);
        // Filling gives the clicker one command, which a click sends as the command and its
        // parameter joined by a space.
        ASSERT_EQ(clicker->getCommands().size(), 1u);
        clicker->click();
        EXPECT_EQ(appCommands.lines.back(), "layout Achievements");
    }
    NotificationLogItem plain;
    plain.setHost(&host);
    plain.setLayoutFile("game/notification_item.xml");
    plain.loadPendingLayoutFile();
    plain.fill(NotificationInfo("HINT_RECHARGED", "", "", ""));
    EXPECT_TRUE(dynamic_cast<KButton*>(plain.findChild("clicker", false))->getCommands().empty());
}

TEST(NotificationLogItem, PicturesKeepTheirProportions) {
    struct Case {
        float w, h;
        ofRectangle fitted;
    };
    // Pictures are scaled by the tighter side and centred: 20 x 40 keeps its size and moves in by
    // (40 - 20) / 2 = 10, while 30 x 30 grows to 40 x 40. A 0 x 0 picture has no proportions to
    // keep and gets the whole box.
    const Case cases[] = {{20, 40, {10, 0, 20, 40}}, {40, 20, {0, 10, 40, 20}}, {30, 30, {0, 0, 40, 40}},
                          {0, 0, {0, 0, 40, 40}}};
    for (const Case& c : cases) {
        const ofRectangle r = NotificationLogItem::fitPicture({0, 0, 40, 40}, c.w, c.h);
        EXPECT_FLOAT_EQ(r.x, c.fitted.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.y, c.fitted.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.width, c.fitted.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.height, c.fitted.height) << c.w << "x" << c.h;
    }
}

TEST_F(ReactionLog, ShowingTheLogMarksEveryNotificationSeenEvenWhenEmpty) {
    notifications.newInLog = 4;
    log->setHost(&host);
    // The count is cleared and saved once over both calls, though the list has no entries.
    log->willAppear();
    log->didAppear();
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(notifications.newInLog, 0u);
    EXPECT_EQ(notifications.saves, 1);
}

TEST_F(ReactionLog, AReactionEntryOffersSharingOnlyWhereTheDeviceCanShare) {
    struct Case {
        const char* name;
        bool hidden, facebook, twitter;
        const char* store;
        bool offered;
    };
    // Sharing needs a setting that does not hide it, at least one network, and a store other than
    // "steam", whatever its letter case.
    const Case cases[] = {{"facebook", false, true, false, "google", true},
                          {"twitter", false, false, true, "", true},
                          {"hidden by the setting", true, true, true, "google", false},
                          {"no network", false, false, false, "google", false},
                          {"steam", false, true, true, "SteAm", false}};
    game->addLastReaction(reaction("Water", "Fire", {"Steam"}, 0));
    game->addLastReaction(reaction("Water", "Earth", {"Mud"}, 0));
    log->willAppear();
    auto* first = dynamic_cast<ReactionLogItem*>(entries()[0]);
    auto* second = dynamic_cast<ReactionLogItem*>(entries()[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getDelegate(), log);
    // The entries are not rebuilt between cases, so sharingOffered() has to read the setting and
    // the device at each call.
    for (const Case& c : cases) {
        app.config().setBool(cfg::kSocialNetConfigHidden, c.hidden);
        device.facebook = c.facebook;
        device.twitter = c.twitter;
        device.store = c.store;
        EXPECT_EQ(log->sharingOffered(), c.offered) << c.name;
    }
    app.config().setBool(cfg::kSocialNetConfigHidden, false);
    device.facebook = false;
    device.twitter = false;
    device.store = "google";
    // With no network the click opens nothing, and the box is not even created.
    first->click();
    EXPECT_TRUE(app.dialogs.empty());
    EXPECT_EQ(log->getShareBox(), nullptr);
    device.facebook = true;
    first->click();
    MessageBoxShareReaction* box = log->getShareBox();
    ASSERT_NE(box, nullptr);
    // The second click reuses the box and refills it with the second entry's pair, yet asks for
    // the dialog again, hence two dialogs.
    second->click();
    EXPECT_EQ(log->getShareBox(), box) << "one box for every share";
    EXPECT_EQ(box->reaction().source.names(), (std::vector<std::string>{"Earth", "Water"}));
    EXPECT_EQ(box->network(), "");
    ASSERT_EQ(app.dialogs.size(), 2u);
    EXPECT_EQ(app.dialogs[1].dialog, box);
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextLeft), "MESSAGEBOX_YES");
    EXPECT_EQ(box->getTexts().at(KMessageBox::kTextRight), "MESSAGEBOX_NO");
}

}  // namespace
