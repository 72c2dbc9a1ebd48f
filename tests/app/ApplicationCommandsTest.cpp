/*
 * Drives Application through its text commands and checks what each leaves behind: the result
 * flag, layout history, sent events, queued message boxes, config values and calls recorded by a
 * fake device. The fixtures build on one another, from a bare application with named layouts to
 * one with a loaded quest and one whose quest announces a result at its start. Commands mostly
 * queue work, so a layout switch shows only after an update, and many checks depend on whether a
 * frame has run in between. Each test gets a fresh application and device, but the social task
 * queue, the global class factory and the show counter are shared by the process and are reset or
 * filled by the tests that use them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "Spine/SkeletonWidget/SkeletonWidget.h"
#include "anim/EffectorClasses.h"
#include "ui/BasicWidgetClasses.h"
#include "FakeClock.h"
#include "MemoryDevice.h"
#include "app/Application.h"
#include "app/ShopFeature.h"
#include "app/PromoFeature.h"
#include "app/MessageBoxFrameProgress.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/SavePath.h"
#include "online/social/SocialHandler.h"
#include "online/social/SocialTaskQueue.h"
#include "shop/screens/MessageBoxPentagram.h"
#include "support/GameFlowTestSupport.h"
#include "ui/KMessageBox.h"
#include "ui/Layout.h"

namespace {

using zs::test::EventRecorder;
using zs::test::FakeClock;
using zs::test::ScopedDevice;

// The device's free link of Zibble Sky names another key, which the later key then replaces.
class LinkDevice : public zs::test::SaveRecordingDevice {
public:
    std::string getZSFreeLink() override { return "zfLink"; }
    // The bank flag picks the branch of "show_bank": while it is false the command goes to the
    // ShopMoney layout, and when it is true the device's own bank is opened and counted.
    bool hasBankLayout() override { return bank; }
    void showBank() override { ++bankShown; }
    bool canSendHTMLMail() override { return htmlMail; }
    void rateGame() override { ++rated; }
    // Accepts the purchase but never calls the callback, so a purchase starts and no outcome
    // follows. The id goes into the same list as the notes of notePurchaseAsked(), whose entries
    // carry the prefix "asked ", so one comparison also proves the order of the two calls.
    bool buyInApp(const std::string& id, PurchaseCallback) override {
        bought.push_back(id);
        return true;
    }
    void notePurchaseAsked(const std::string& id) override { bought.push_back("asked " + id); }
    // Leaves the list of purchases untouched and never calls the completion function; only the
    // number of requests is kept.
    void retrievePurchases(std::vector<RestoredPurchase>&, std::recursive_mutex*, std::function<void(int)>) override {
        ++restores;
    }
    std::vector<std::string> bought;
    int restores = 0;
    bool bank = false;
    bool htmlMail = false;
    int bankShown = 0;
    int rated = 0;
};

// The order of the members matters: the device, its scope and the clock are built before the
// application and destroyed after it, so the application can use them in its constructor and
// destructor. Moving app further up would break that.
class ApplicationCommandTable : public ::testing::Test {
protected:
    void SetUp() override {
        setSaveFolder("");
        zs::test::registerTestConditions();
        app.setDataFolder("");
        app.setupConfig();
        auto layouts = std::make_unique<LayoutManager>();
        // A test can visit only names that have a descriptor, so a layout used in a new test has
        // to be added here, or in a derived fixture as "ReactionResult" is.
        for (const char* name : {"MainMenu", "Options", "Shop", "PlayMenu", "ShopMoney", "MainGameMenu", "GameOver",
                                 "Groups", "Teaser"})
            layouts->addDescriptor(name, "Layout", "");
        app.setLayoutManager(std::move(layouts));
    }
    // Switches through the names, one frame each, so that the history holds them.
    void visit(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            app.switchLayout(name, "");
            app.update(16);
        }
    }
    std::vector<std::string> history() const { return app.layoutHistory(); }
    // The flag that comes back is the command's own result, not a sign that it did something:
    // "back_to_layout", "goto_layout" and "noadd" return false and still take effect. That is why
    // the tests below check the effects and often ignore the flag.
    bool run(const std::string& name, const std::vector<std::string>& params = {}) {
        return app.handleCommand(name, params);
    }

    LinkDevice device;
    ScopedDevice scoped{&device};
    FakeClock clock{1'700'000'000'000};
    Application app;
};

// All cases run in turn on one application, without a frame in between, so a case must not rely on
// a clean start. The table fixes that names are matched with their letter case ("layout" succeeds
// where "Layout" does not), and that a missing parameter makes some commands fail ("layout",
// "url") but not others ("music_set_pl").
TEST_F(ApplicationCommandTable, ResultsAndMissingParametersFollowTheTable) {
    struct Case {
        const char* name;
        std::vector<std::string> params;
        bool handled;
    };
    const Case cases[] = {
        {"layout", {}, false},          {"layout", {"Options"}, true},     {"url", {}, false},
        {"msg_box", {}, false},         {"msg_box", {"SOME_TEXT"}, true},  {"play_episode", {}, false},
        {"select_episode", {}, false},  {"exit", {}, true},                {"force_exit", {}, true},
        {"music_set_pl", {}, true},     {"music_set_pl", {"menu"}, true},  {"back_to_layout", {"Shop"}, false},
        {"preload", {"Options"}, false}, {"add_message", {"q", "x"}, false}, {"show_promo_box", {"a"}, false},
        {"intro_showed", {}, false},    {"rate_game", {}, false},          {"Layout", {"Options"}, false},
        {"no_such_command", {}, false}, {"noadd", {}, false},              {"buy_energy", {}, false},
        {"goto_AllQuenlixGames", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.name, c.params), c.handled) << c.name;
    // Set by the "exit" and "force_exit" rows. The rows after them still ran, so asking for the
    // exit does not stop commands from being handled.
    EXPECT_TRUE(device.exitRequested);
}

TEST_F(ApplicationCommandTable, LayoutCommandsSwitchAndEditTheHistory) {
    visit({"MainMenu", "Shop", "PlayMenu", "Options"});
    ASSERT_EQ(history(), (std::vector<std::string>{"MainMenu", "Shop", "PlayMenu", "Options"}));
    // Cut at "," and ";", blanks trimmed: the most recent of the three is PlayMenu.
    EXPECT_FALSE(run("back_to_layout", {"Shop, MainMenu;PlayMenu"}));
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "PlayMenu");
    EXPECT_EQ(history(), (std::vector<std::string>{"MainMenu", "Shop", "PlayMenu"}));

    visit({"Options", "GameOver"});
    // Before this call the history is MainMenu, Shop, PlayMenu, Options, GameOver. Popping to Shop
    // removes the last three at once, without a frame, while GameOver stays on screen. The next
    // switch therefore appends after Shop, and GameOver is missing from the history from then on.
    EXPECT_FALSE(run("layout_pop_to", {" Shop ;"}));
    EXPECT_EQ(history(), (std::vector<std::string>{"MainMenu", "Shop"}));
    EXPECT_EQ(app.getCurrentLayoutName(), "GameOver") << "no switch";

    EXPECT_FALSE(run("goto_layout", {"ShopMoney"}));
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "ShopMoney");
    EXPECT_EQ(history(), (std::vector<std::string>{"MainMenu", "Shop", "ShopMoney"}));

    // The first parameter is the destination and the others become the new history. The history is
    // replaced at once, and the destination joins it only when the frame performs the switch,
    // which is why the two checks differ by "Options".
    EXPECT_FALSE(run("goto_layout", {"Options", "MainMenu"}));
    EXPECT_EQ(history(), (std::vector<std::string>{"MainMenu"})) << "emptied, then the rest appended";
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "Options");
    EXPECT_EQ(history(), (std::vector<std::string>{"MainMenu", "Options"}));

    EXPECT_FALSE(run("show_bank"));
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "ShopMoney");
    device.bank = true;
    EXPECT_FALSE(run("show_bank"));
    EXPECT_EQ(device.bankShown, 1);
}

TEST_F(ApplicationCommandTable, UrlReplacesItsKeysInOrderAndOpensOnlyWebAndMailAddresses) {
    // The handler of the second recorder collects the event's parameter as a side effect; the name
    // it returns is only what the recorder itself keeps.
    EventRecorder checks{kEventCheckAchievement};
    std::vector<std::string> reviewers;
    EventRecorder named{{kEventCheckAchievement}, [&](Event& e) {
                            reviewers.push_back(*eventParamAs<const std::string>(e.param2));
                            return e.name;
                        }};
    device.dataFiles["data/links.plist"] =
        "<plist><dict><key>review</key><string>https://reviews.test/zs</string></dict></plist>";
    struct Case {
        const char* link;
        const char* opened;  // "" when nothing may open
    };
    // The command returns true for each row, even when the address is refused, so only the
    // device's list of opened addresses tells the cases apart. The scheme is judged after the keys
    // are replaced: "review" is no address itself, but it becomes an https one through the links
    // file.
    const Case cases[] = {
        {"zfLink", "http://games.test/zf"},
        {"zsFreeLink", "http://games.test/zf"},  // "zsFreeLink" gives "zfLink", tested later on
        {"znLink", "http://games.test/zn"},
        {"https://example.test/a", "https://example.test/a"},
        {"mailto:team@example.test", "mailto:team@example.test"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"review", "https://reviews.test/zs"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an address opened by an earlier row cannot pass for this
        // one. The reviewers list is left to grow, since the check after the loop is about all
        // eight rows together.
        device.openedUrls.clear();
        EXPECT_TRUE(run("url", {c.link})) << c.link;
        const std::vector<std::string> expected =
            std::string(c.opened).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened};
        EXPECT_EQ(device.openedUrls, expected) << c.link;
    }
    EXPECT_EQ(reviewers, std::vector<std::string>{"Reviewer"}) << "only the review link counts";

    // The links file is looked up again by each command, so removing it takes effect at once. The
    // review event does not depend on finding an address and is sent all the same.
    device.dataFiles.erase("data/links.plist");
    device.openedUrls.clear();
    reviewers.clear();
    EXPECT_TRUE(run("url", {"review"}));
    EXPECT_TRUE(device.openedUrls.empty()) << "no review address: nothing opens";
    EXPECT_EQ(reviewers, std::vector<std::string>{"Reviewer"}) << "the event stays";
}

TEST_F(ApplicationCommandTable, SettingsAndMessageCommands) {
    Config& config = *app.getConfig();
    // The starting value is read and not assumed, because "noadd" flips the setting instead of
    // setting it.
    const bool noAds = config.getBool(cfg::kAdInappBought);
    EXPECT_FALSE(run("noadd"));
    EXPECT_EQ(config.getBool(cfg::kAdInappBought), !noAds);
    EXPECT_FALSE(run("noadd"));
    EXPECT_EQ(config.getBool(cfg::kAdInappBought), noAds) << "twice leaves it as it was";

    run("intro_showed");
    EXPECT_TRUE(config.getBool(cfg::kShowedIntro));
    config.setBool(cfg::kConfigShouldSuggestRateAndReview, true);
    run("rate_game");
    EXPECT_EQ(device.rated, 1);
    EXPECT_FALSE(config.getBool(cfg::kConfigShouldSuggestRateAndReview));

    MessageBoard& board = *app.getMessageBoard();
    run("add_message", {"q", "one"});
    // Without a text the command still queues a message: after "one" is popped the queue "q" is
    // not empty, and it takes "clear_message" to empty it.
    run("add_message", {"q"});
    run("add_message", {"", "dropped"});
    EXPECT_EQ(board.popMessage("q"), "one");
    EXPECT_TRUE(board.hasMessages("q"));
    run("clear_message", {"q"});
    EXPECT_FALSE(board.hasMessages("q"));
}

// The events carry their text as a const std::string behind param2, and the recorder turns each
// into "name:parameter". "buy_energy" reads its parameter as a config key first. If the value
// there is JSON, the id inside it is used, so "inapp_pack" becomes "pack.small"; otherwise the key
// itself serves as the id.
TEST_F(ApplicationCommandTable, EventCommandsSendTheirParameter) {
    std::vector<std::string> lines;
    EventRecorder events{{kEventArtifactUseHint, kEventBannerClick, kEventUniverseBannerClick, kEventInappClick},
                         [&](Event& e) { return e.name + ":" + *eventParamAs<const std::string>(e.param2); }};
    app.getConfig()->setString("inapp_pack", R"({"id":"pack.small"})");
    run("use_hint", {"h1"});
    run("send_banner_stat", {"b1"});
    run("send_univers_banner_stat", {"u1"});
    run("buy_energy", {"inapp_pack"});
    run("buy_energy", {"inapp_plain"});  // no JSON: the key is the id
    run("use_hint");                      // nothing without its parameter
    EXPECT_EQ(events.take(), (std::vector<std::string>{"event_artifact_use_hint:h1", "event_banner_click:b1",
                                                       "event_universe_banner_click:u1",
                                                       "event_inapp_click:pack.small", "event_inapp_click:inapp_plain"}));
    // Up to here there was no in-app manager, so "buy_energy" only sent its click event. The list
    // of bought ids is not cleared before the next check, which therefore also proves that the two
    // earlier commands never reached the store.
    app.feature<ShopFeature>()->setInApps(std::make_unique<InAppManager>());
    run("buy_energy", {"inapp_pack"});
    EXPECT_EQ(device.bought, std::vector<std::string>{"pack.small"});
    // from a box where the player has just said yes: the store hears so first and asks no more
    device.bought.clear();
    // The third parameter, "asked", is what makes the command tell the device about the player's
    // consent before it buys. Swapping the two calls would change the order of the list and fail
    // the check.
    run("buy_energy", {"inapp_plain", "mana", "asked"});
    EXPECT_EQ(device.bought, (std::vector<std::string>{"asked inapp_plain", "inapp_plain"}));
}

// There are two ways for a box to appear. Text boxes wait in a list that takeMessageBoxes()
// empties, so each take sees only what was queued since the last one. The pentagram and progress
// boxes come from the pool instead and show up only in its count of boxes in use.
TEST_F(ApplicationCommandTable, MessageBoxCommandsQueueTheirBoxes) {
    EXPECT_TRUE(run("msg_box", {"no_enough_light"}));
    EXPECT_TRUE(app.takeMessageBoxes().empty()) << "the pentagram box, no text box";
    EXPECT_EQ(app.getMessageBoxPool().usedCount(MessageBoxPentagram::kPoolKey), 1u);

    EXPECT_TRUE(run("msg_box", {"NOT_ENOUGH"}));
    auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "NOT_ENOUGH");
    EXPECT_EQ(boxes[0].caption1, "DISMISS");
    EXPECT_EQ(boxes[0].caption2, "");

    // A locked artifact tapped: what opens it, and Dismiss.
    EXPECT_FALSE(run("msg_box_upgrade", {}));
    EXPECT_TRUE(run("msg_box_upgrade", {"ART_IS_LOCKED_MSG"}));
    boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "ART_IS_LOCKED_MSG");
    EXPECT_EQ(boxes[0].caption1, "DISMISS");
    EXPECT_EQ(boxes[0].caption2, "");

    EXPECT_FALSE(run("msg_box_commodity", {"dotted"}));
    EXPECT_EQ(app.getMessageBoxPool().usedCount(MessageBoxFrameProgress::kPoolKey), 1u);

    // This flag chooses whether restoring asks the player first. When it is false, a box is queued
    // with the application itself as delegate and the device is not called yet; when it is true,
    // no box appears and the request goes straight to the device, once.
    app.getConfig()->setBool(cfg::kDisableQueryRetrivePurchases, false);
    run("restore_inapps");
    boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].dialogId, Application::kDialogRestoreInapps);
    EXPECT_EQ(boxes[0].delegate.get(), static_cast<DialogDelegate*>(&app));
    EXPECT_EQ(boxes[0].caption1, "MESSAGEBOX_RESTORE_INAPPS_OK");

    app.feature<ShopFeature>()->setInApps(std::make_unique<InAppManager>());
    app.getConfig()->setBool(cfg::kDisableQueryRetrivePurchases, true);
    run("restore_inapps");
    EXPECT_TRUE(app.takeMessageBoxes().empty());
    EXPECT_EQ(device.restores, 1);

    // Both commands create a delegate of their own, which the application has to keep alive
    // because the box answers later. The restore box does not add to the count, as its delegate is
    // the application.
    run("reset_episode", {"q1"});
    run("buy_energy2", {"inapp_pack"});
    boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "RESET_CONFIRM");
    EXPECT_EQ(boxes[1].text, "BUY_THIS_INAPP");
    EXPECT_EQ(boxes[1].layoutPath, KMessageBox::kDefaultLayout);
    EXPECT_EQ(app.keptDelegateCount(), 2u) << "kept until their boxes close";
}

TEST_F(ApplicationCommandTable, RemoteNotificationsPreloadAndTheGamesPage) {
    EXPECT_FALSE(run("setup_remote_notifications", {"on", "ignored"})) << "no manager: nothing";
    app.feature<PromoFeature>()->setRemoteNotifications(std::make_unique<RemoteNotificationManager>());
    // Drops anything queued so far, so that the count of two below belongs to the commands that
    // follow.
    app.takeMessageBoxes();
    run("setup_remote_notifications", {"on", "Daily bonus"});
    EXPECT_EQ(app.feature<PromoFeature>()->remoteNotifications()->completionEvent(), "Daily bonus");
    run("setup_remote_notifications", {"off"});
    run("setup_remote_notifications");
    // The reference is taken after the manager was handed over, and its address is compared with
    // each box's delegate: the answer must go to the manager the feature owns.
    const RemoteNotificationManager& remote = *app.feature<PromoFeature>()->remoteNotifications();
    const auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u) << "one question each for on and off; none without a parameter";
    EXPECT_EQ(boxes[0].text, "MESSAGEBOX_SET_BONUSES_ON");
    EXPECT_EQ(boxes[0].dialogId, RemoteNotificationManager::kBoxOn);
    EXPECT_EQ(boxes[0].delegate.get(), &remote);
    EXPECT_EQ(boxes[1].text, "MESSAGEBOX_SET_BONUSES_OFF");
    EXPECT_EQ(boxes[1].dialogId, RemoteNotificationManager::kBoxOff);
    EXPECT_EQ(remote.completionEvent(), "") << "the off question came without one";

    run("preload", {"Options"});
    EXPECT_EQ(app.getLayoutSwitcher().acquiredNames().count("Options"), 1u);
    EXPECT_FALSE(app.getLayoutSwitcher().hasPendingRequest()) << "loaded ahead, not shown";

    run("goto_AllQuenlixGames");
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"http://games.test"});
}

// The queue belongs to the whole process, not to this application, so it is emptied before the
// test and again after it; otherwise a request would leak into another test. The command without a
// network name adds nothing: the first request is current and none waits behind it.
TEST_F(ApplicationCommandTable, SocialConnectQueuesARequest) {
    SocialTaskQueue::instance().clear();
    run("social_connect", {"facebook"});
    run("social_connect");
    ASSERT_NE(SocialTaskQueue::instance().current(), nullptr);
    EXPECT_EQ(SocialTaskQueue::instance().current()->request().network, "facebook");
    EXPECT_EQ(SocialTaskQueue::instance().current()->request().action, "connect");
    EXPECT_EQ(SocialTaskQueue::instance().waitingCount(), 0u);
    SocialTaskQueue::instance().clear();
}

TEST_F(ApplicationCommandTable, InviteWithoutHtmlMailOpensTheInviteLinkOnly) {
    // With no HTML mail the command treats "invite" as a link key. Without a links file the key
    // stays as it is, and as it is no web or mail address nothing opens. Once the file names an
    // address, the same command opens it.
    run("invite");
    EXPECT_TRUE(device.openedUrls.empty()) << "\"invite\" is no address";
    device.dataFiles["data/links.plist"] =
        "<plist><dict><key>invite</key><string>https://invite.test/zs</string></dict></plist>";
    run("invite");
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://invite.test/zs"});
    EXPECT_TRUE(device.mails.empty());
}

TEST_F(ApplicationCommandTable, InviteMailsTheLanguagesPageWithItsPlaceholdersFilled) {
    // The real localization files have to be in the device's memory before createLocalization()
    // runs, since the subject and the page of the invitation come from them.
    device.addDataTree(zs::test::sourceDir() + "/data/localization", "data/localization");
    app.createLocalization();
    app.loadFontCharacters();
    device.htmlMail = true;
    run("invite");
    ASSERT_EQ(device.mails.size(), 1u);
    const std::string& mail = device.mails[0];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check: an empty first field, then the subject, then the page. The search for "{" below
    // proves that no placeholder is left anywhere in the mail.
    EXPECT_EQ(mail.rfind("|Come and combine the elements with me in Zibble Sky!|<html>", 0), 0u) << mail;
    EXPECT_NE(mail.find("<a href=\"http://games.test\">http://games.test</a>"), std::string::npos) << mail;
    EXPECT_EQ(mail.find('{'), std::string::npos) << mail;
    EXPECT_TRUE(device.openedUrls.empty());
}

TEST_F(ApplicationCommandTable, KeysGoToTheRootWidgetsDialogOrTheCurrentLayout) {
    // A release is stored as the negative of its key, so one list shows both the kind and the
    // order of the calls: pressing and releasing "a" gives 97, then -97.
    struct KeyRecorder : Widget {
        void keyPressed(int key) override { keys.push_back(key); }
        void keyReleased(int key) override { keys.push_back(-key); }
        std::vector<int> keys;
    };
    visit({"MainMenu"});
    KeyRecorder recorder;
    KeyRecorder* onLayout = &recorder;
    Widget* layout = app.findCurrentLayout();
    layout->addChild(onLayout, 0, true);
    app.keyPressed('a');
    app.keyReleased('a');
    EXPECT_EQ(onLayout->keys, (std::vector<int>{'a', -'a'}));

    KeyRecorder popup;
    app.getRootWidget().addChild(&popup, 0, true);
    app.keyPressed('b');
    EXPECT_EQ(popup.keys, std::vector<int>{'b'});
    EXPECT_EQ(onLayout->keys.size(), 2u) << "a pop-up takes the keys from the layout";
    // The recorders live on the stack, so ownership is taken away before they leave the tree; a
    // tree that still owned one would delete an object it never allocated. The same goes for the
    // recorder on the layout below.
    popup.setOwned(false);
    app.getRootWidget().removeChild(&popup);

    // No update may run between this switch and the end of the test: the request has to stay
    // queued for the key to be dropped, and the pointer to the old layout is used once more below.
    app.switchLayout("Options", "");
    app.keyPressed('c');
    EXPECT_EQ(onLayout->keys.size(), 2u) << "dropped while a switch is queued";
    recorder.setOwned(false);
    layout->removeChild(&recorder);
}

// The text is filled in a single pass, and inserted values are not searched again. The version
// here is its own placeholder, so the first case comes out unchanged, where repeated filling would
// never end. An unknown name is replaced by nothing, so "{$nobody.x}|" leaves "|", while a brace
// that is never closed stays as text.
TEST(ApplicationInvite, PlaceholdersAreFilledOnceEach) {
    zs::test::MemoryDevice device;
    ScopedDevice scoped{&device};
    device.version = "{$device.getVersion}";  // a value that holds a placeholder
    struct Case {
        const char* body;
        const char* filled;
    };
    const Case cases[] = {
        {"v{$device.getVersion}!", "v{$device.getVersion}!"},
        {"{$device.getStore} and {$device.getShortGameID}", "GLIMMERCHEST and zs"},
        {"plain", "plain"},
        {"{$nobody.x}|", "|"},
        {"ok {$device.getStore} then {broken", "ok GLIMMERCHEST then {broken"},
    };
    for (const Case& c : cases) {
        std::string body = c.body;
        Application::fillInvitePlaceholders(body, "invite.html");
        EXPECT_EQ(body, c.filled) << c.body;
    }
}

// A game list of two main episodes (one package), two quests and a puzzle.
class ApplicationPlayCommands : public ApplicationCommandTable {
protected:
    // The episode and the game list have to be in the device's files before runLoadHere() reads
    // them. The quest's firstShowPlanet property is there for the test of the first shown planet.
    void SetUp() override {
        ApplicationCommandTable::SetUp();
        zs::test::writeEpisode(device, "q1", zs::test::kFlowElements, zs::test::kFlowReactions,
                               "<GameType>quest</GameType><Start><Element>Water</Element><Element>Fire</Element></Start>"
                               "<Properties><Property key=\"firstShowPlanet\">1</Property></Properties>");
        device.dataFiles["data/zibble_sky.xml"] =
            "<Game><Package name=\"q1\" file=\"ep/q1/episode.xml\" unlocked=\"1\"/></Game>";
        app.runLoadHere();
        app.update(16);
    }
};

TEST_F(ApplicationPlayCommands, CommandsThatNeedACurrentGameDoNothingWithoutOne) {
    visit({"Options"});
    // Loading the game list selects no game, and the test means something only as long as that
    // holds. "show_game_progress" then even leaves out the switch to the layout it was given.
    ASSERT_EQ(app.getGameFlow().getCurrentGame(), nullptr);
    EXPECT_FALSE(run("game_layout", {}));
    EXPECT_FALSE(run("show_game_progress", {"Shop"}));
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "Options");
}

TEST_F(ApplicationPlayCommands, PlayAndSelectAnEpisode) {
    std::vector<std::string> played;
    EventRecorder events{{kEventPlayEpisode}, [&](Event& e) {
                             played.push_back(*eventParamAs<const std::string>(e.param2));
                             return e.name;
                         }};
    // "main_game" is no episode of its own but stands for whatever the game flow names as the game
    // to play. Selecting sends no play event, so the list of played episodes holds only the "q1"
    // of the next command.
    EXPECT_TRUE(run("select_episode", {"main_game"}));
    EXPECT_EQ(app.getGameFlow().getCurrentGameName(), app.getGameFlow().getGameToPlay());
    EXPECT_TRUE(run("play_episode", {"q1", "crossfade"}));
    EXPECT_EQ(played, std::vector<std::string>{"q1"});
    ASSERT_NE(app.getGameFlow().getCurrentGame(), nullptr);
    EXPECT_TRUE(app.getGameFlow().getCurrentGame()->isUnlocked());
    EXPECT_TRUE(app.getLayoutSwitcher().hasPendingRequest());

    app.getConfig()->setBool(cfg::kShowedIntro, true);
    // A hundred frames give the pending switch and its crossfade time to end before the next
    // command.
    for (int i = 0; i < 100; ++i) app.update(16);
    EXPECT_FALSE(run("pixel_play"));
    for (int i = 0; i < 100; ++i) app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "MainGameMenu") << "after the intro, the episode menu";
    EXPECT_EQ(played.size(), 1u);
}

// The box is answered by a real tap, so it has to be laid out for real: the widget, effector,
// animation and skeleton classes are registered, the aspect data is loaded and the root gets a
// size of 1366 by 768. The tap position, 533 by 500, fits only that size and the default box
// layout.
TEST_F(ApplicationPlayCommands, TheResetBoxsYesResetsAndPlaysAndItsDelegateIsFreedAfterwards) {
    registerBasicWidgetClasses();
    registerEffectorClasses();
    registerAnimationWidgetClasses();
    registerSkeletonWidgetClass();
    device.addDataTree(zs::test::sourceDir() + "/data/aspect", "data/aspect");
    app.setAspectFolder("1366x768");
    app.getRootWidget().setRect({0, 0, 1366, 768});
    visit({"MainMenu"});
    EventRecorder resets{kEventGameReset};
    app.getConfig()->setBool(cfg::kShowedIntro, false);
    run("reset_episode", {"q1"});
    EXPECT_EQ(app.keptDelegateCount(), 1u);
    // The box is not there at once after the command; these frames let it become the current
    // dialog. The second run of frames, after the tap, lets it close, and only then may its
    // delegate be freed.
    for (int i = 0; i < 30; ++i) app.update(16);
    ASSERT_NE(app.getDialogQueue().currentDialog(), nullptr);
    // The centre of the default box's left button.
    const ofPoint yes(423 + 30 + 80, 214 + 262 + 24, 0);
    app.touchBegan(yes);
    app.touchEnded(yes);
    for (int i = 0; i < 30; ++i) app.update(16);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(app.getGameFlow().getCurrentGameName(), "q1") << "played again";
    EXPECT_EQ(app.keptDelegateCount(), 0u) << "freed once its box closed";
}

TEST_F(ApplicationPlayCommands, AFirstShownPlanetLeavesExactlyOneMessage) {
    // The first call uses up the episode's property and posts its value, "1". The second finds
    // nothing left to post, and an unknown episode adds nothing either, so one pop empties the
    // queue.
    app.consumeFirstShowPlanet("q1");
    app.consumeFirstShowPlanet("q1");
    app.consumeFirstShowPlanet("unknown");
    MessageBoard& board = *app.getMessageBoard();
    EXPECT_EQ(board.popMessage("firstShowPlanet"), "1");
    EXPECT_FALSE(board.hasMessages("firstShowPlanet"));
}

TEST_F(ApplicationPlayCommands, ShowGameProgressStoresThePercentThenSwitches) {
    EventRecorder played{kEventPlayEpisode};
    run("select_episode", {"q1"});
    Game* game = app.getGameFlow().getCurrentGame();
    ASSERT_NE(game, nullptr);
    const auto [done, total] = game->getProgress(false, false, false);
    // Guards the division below. The percentage is a whole number rounded down, so 1 of 3 would be
    // stored as 33.
    ASSERT_GT(total, 0);
    run("show_game_progress", {"Shop", "fade"});
    EXPECT_EQ(game->getPropertyOr("last_viewed_progress", std::string()), std::to_string(done * 100 / total));
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "Shop");
    EXPECT_EQ(played.count(), 0) << "selecting is not playing";
}

TEST_F(ApplicationPlayCommands, MainMenuPlayBeforeTheIntroAppendsItsLayoutsAndPlays) {
    EventRecorder played{kEventPlayEpisode};
    visit({"MainMenu"});
    app.getConfig()->setBool(cfg::kShowedIntro, false);
    // The layouts given are appended to the history at once, with no frame needed, and the game
    // starts directly. Once the intro has been shown, the same command opens PlayMenu although
    // "Options" is passed, and sends no further play event.
    EXPECT_FALSE(run("main_menu_play", {"PlayMenu"}));
    EXPECT_EQ(history(), (std::vector<std::string>{"MainMenu", "PlayMenu"}));
    EXPECT_EQ(played.count(), 1);
    EXPECT_EQ(app.getGameFlow().getCurrentGameName(), "q1");

    app.getConfig()->setBool(cfg::kShowedIntro, true);
    for (int i = 0; i < 100; ++i) app.update(16);
    EXPECT_FALSE(run("main_menu_play", {"Options"}));
    for (int i = 0; i < 100; ++i) app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "PlayMenu") << "after the intro, the play menu";
    EXPECT_EQ(played.count(), 1);
}

// Counts how often it is shown.
class ShowCountingLayout : public Layout {
public:
    // The counter is static because the layout objects are made by the factory and the test never
    // holds one. It outlives each test and is therefore set back to zero in the fixture's set-up.
    void willAppear() override {
        ++shows;
        Layout::willAppear();
    }
    static inline int shows = 0;
};

// A quest that announces an element of its own as it starts: its game asks for the result screen.
class ApplicationResultAgain : public ApplicationCommandTable {
protected:
    void SetUp() override {
        ApplicationCommandTable::SetUp();
        ShowCountingLayout::shows = 0;
        // Layout classes are looked up in the global factory, so the class goes there and not into
        // a registry of the test; it stays registered afterwards. The descriptor can be added only
        // after the base set-up has handed the application its layout manager.
        Factory::instance().registerClass("ShowCountingLayout", factoryCreate<ShowCountingLayout>);
        app.getLayoutManager()->addDescriptor("ReactionResult", "ShowCountingLayout", "");
        zs::test::writeEpisode(device, "q1", zs::test::kFlowElements, zs::test::kFlowReactions,
                               "<GameType>quest</GameType><Start><Element>Water</Element><Element>Fire</Element></Start>"
                               "<Actions><Condition class=\"initial\" id=\"start\"><Action cmd=\"open_element\" "
                               "param=\"Steam\"/></Condition></Actions>");
        device.dataFiles["data/zibble_sky.xml"] =
            "<Game><Package name=\"q1\" file=\"ep/q1/episode.xml\" unlocked=\"1\"/></Game>";
        app.runLoadHere();
        app.update(16);
    }
};

// The result screen leaves for the game, whose new episode asks for the result screen once more
// (the first element it announces): the screen on show is shown again for that result, where the
// switcher alone would ignore the request and keep the player on the old result for good.
TEST_F(ApplicationResultAgain, AGameAskingForTheLayoutOnScreenShowsItAgain) {
    visit({"ReactionResult"});
    ASSERT_EQ(ShowCountingLayout::shows, 1);
    EXPECT_TRUE(run("play_episode", {"q1"}));
    // The quest opens Steam and asks for the result screen only when the game flow is updated, so
    // nothing can be shown again until a frame has run.
    app.update(16);
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "ReactionResult");
    EXPECT_EQ(ShowCountingLayout::shows, 2) << "shown again for the new result";
    ASSERT_NE(app.getGameFlow().getCurrentGame(), nullptr);
    EXPECT_TRUE(app.getGameFlow().getCurrentGame()->isElementOpen("Steam"));
    EXPECT_EQ(app.getGameFlow().getPendingCommand(), nullptr) << "the announcing command is done";
}

// The announcement was replaced in the one-message queue by a later result, shown already: the
// game goes on to its own screen instead of an empty result.
TEST_F(ApplicationResultAgain, WithoutAResultWaitingTheGameGoesOnToItsOwnLayout) {
    visit({"ReactionResult"});
    EXPECT_TRUE(run("select_episode", {"q1"}));
    // Only the game flow is updated, not the application, so the request for the result screen is
    // held and not yet acted on. That leaves room to take the result away first, as if a later one
    // had replaced it.
    app.getGameFlow().update(0.0);  // the quest announces Steam and asks for the result screen
    ASSERT_EQ(app.getGameFlow().getRequestedLayoutName(), "ReactionResult");
    app.getGameFlow().reactionResults().takeResult();
    // With no result waiting, the command skips the requested result screen and goes to the
    // quest's own layout, Groups. The announcing command must still count as finished and Steam as
    // open, or the game would stay stuck on an announcement nobody will see.
    EXPECT_TRUE(run("game_layout", {}));
    app.update(16);
    app.update(16);
    EXPECT_EQ(app.getCurrentLayoutName(), "Groups");
    EXPECT_EQ(ShowCountingLayout::shows, 1) << "no empty result";
    EXPECT_EQ(app.getGameFlow().getPendingCommand(), nullptr);
    EXPECT_TRUE(app.getGameFlow().getCurrentGame()->isElementOpen("Steam"));
}

}  // namespace
