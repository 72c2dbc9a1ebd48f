/*
 * Exercises the notification log and its save file against a memory device and a fixed clock. A
 * manager reads the file when it is constructed, so tests write the document first, or let one
 * manager go and build a second to see what was kept. Loading is tolerant: it skips unknown
 * elements and drops clicks the game does not write itself. Layout names pass through a shared
 * dictionary, which must be forgotten whenever its source text changes.
 */
#include "promo/NotificationMng.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IReload.h"
#include "core/SavePath.h"
#include "game/LayoutsDictionary.h"
#include "promo/PromoOperator.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

TEST(NotificationMng, UnlockNotificationCarriesMessageIconAndGame) {
    NotificationMng manager;
    manager.addUnlockNotification("UNLOCK_MAIN_2", "icons/main_game_2.png", "main_game_2");
    // A null record is ignored: neither the list nor the count of new entries grows.
    manager.addNotification(nullptr);
    ASSERT_EQ(manager.notifications().size(), 1u);
    EXPECT_EQ(manager.getNewInLogCount(), 1u);
    // The list holds base class pointers, and the cast checks that an unlock is stored as the type
    // with one value. That value is the game's name.
    auto* info = dynamic_cast<const NotificationInfo2*>(manager.notifications()[0].get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getText(0), "UNLOCK_MAIN_2");
    EXPECT_EQ(info->getText(1), "icons/main_game_2.png");
    EXPECT_EQ(info->getText(2), "");
    EXPECT_EQ(info->getText(3), "");
    EXPECT_EQ(info->getValue(), "main_game_2");
}

// --- The save file ---------------------------------------------------------------------------------

class NotificationSave : public ::testing::Test {
protected:
    NotificationSave() {
        // With an empty folder the save file is found under its plain name, which is the key that
        // file() uses.
        setSaveFolder("");
        LayoutsDictionary::forgetShared();
    }
    // The dictionary is shared by the whole process, so it is dropped at both ends; otherwise the
    // keys of one test would be seen by the next.
    ~NotificationSave() override { LayoutsDictionary::forgetShared(); }
    void setDictionary(const std::string& text) {
        device.dataFiles[LayoutsDictionary::kFile] = text;
        // The shared copy has to go after the text is replaced, so that the next use reads the new
        // one.
        LayoutsDictionary::forgetShared();
    }
    // Gives a reference into the device's documents, so a test can both plant a file and look at
    // what was written.
    std::string& file() { return device.documents[NotificationMng::kSaveFile]; }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    zs::test::FakeClock clock{1'700'000'000'000};
};

TEST_F(NotificationSave, RecordsComeBackAsTheyWereWrittenWithTheCount) {
    {
        NotificationMng manager;
        manager.addClickNotification("ACHIEVEMENT_GOT", "achievements/first.png", "layout", "Achievements");
        manager.addUnlockNotification("UNLOCK_MAIN_2", "icons/main_game_2.png", "main_game_2");
        auto three = std::make_unique<NotificationInfo3>("REWARD", "mana", "5", "shop/mana.png");
        // A negative time set before the adding must survive both the adding and the save, so the
        // clock is not put in its place.
        three->setTime(-5);
        manager.addNotification(std::move(three));
        manager.markShown(manager.notifications()[0].get());
        // Replaces the count of 3 that the three additions gave, so the 2 read back can come only
        // from the file.
        manager.setNewInLogCount(2);
        manager.save();
    }
    // The values come first in a record; a record without a click writes none.
    const std::string& text = file();
    EXPECT_LT(text.find("<NewInLogCount>2</NewInLogCount>"), text.find("<Notification>"));
    EXPECT_LT(text.find("<Val1>main_game_2</Val1>"), text.find("<Msg>UNLOCK_MAIN_2</Msg>"));
    // The search starts at the second record, so the click of the first is passed over, and the
    // third record is covered too.
    EXPECT_EQ(text.find("ClickCmd", text.find("<Notification2>")), std::string::npos) << text;

    NotificationMng loaded;
    ASSERT_EQ(loaded.notifications().size(), 3u);
    EXPECT_EQ(loaded.getNewInLogCount(), 2u);
    const NotificationInfo& first = *loaded.notifications()[0];
    EXPECT_EQ(first.getTypeName(), "Notification");
    EXPECT_EQ(first.getIcon(), "achievements/first.png");
    EXPECT_EQ(first.getClickCommand(), "layout");
    EXPECT_EQ(first.getClickParam(), "Achievements");
    EXPECT_TRUE(first.isShown());
    // The clock runs in milliseconds and a record keeps seconds: 1'700'000'000'000 / 1000.
    EXPECT_EQ(first.getTime(), 1'700'000'000);
    auto* unlock = dynamic_cast<const NotificationInfo2*>(loaded.notifications()[1].get());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getValue(), "main_game_2");
    EXPECT_FALSE(unlock->isShown());
    EXPECT_EQ(loaded.getFirstUnshown(), unlock);
    auto* reward = dynamic_cast<const NotificationInfo3*>(loaded.notifications()[2].get());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->values(), (std::vector<std::string>{"mana", "5"}));
    EXPECT_EQ(reward->getTime(), -5);
}

TEST_F(NotificationSave, ASavedClickRunsOnlyTheCommandsTheGameWrites) {
    struct Case {
        const char* record;
        const char* command;  // what the loaded record sends; "" for no click
    };
    // Of the commands tried here only "layout" survives loading. With the others the record itself
    // stays, but its click is emptied.
    const Case cases[] = {
        {"<ClickCmd>layout</ClickCmd><ClickParam>ArtifactsMenu</ClickParam>", "layout"},
        {"<ClickCmd>url</ClickCmd><ClickParam>http://example.com</ClickParam>", ""},
        {"<ClickCmd>reset_game</ClickCmd><ClickParam>main_game_1</ClickParam>", ""},
        {"<ClickCmd>exit</ClickCmd>", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps the message of one case from counting in the next.
        zs::test::LogCapture log;
        file() = std::string("<Notifications><Notification><Msg>M</Msg>") + c.record + "</Notification></Notifications>";
        NotificationMng manager;
        ASSERT_EQ(manager.notifications().size(), 1u) << c.record;
        const NotificationInfo& record = *manager.notifications()[0];
        EXPECT_EQ(record.getClickCommand(), c.command) << c.record;
        if (!*c.command) {
            EXPECT_TRUE(record.getClickParam().empty()) << c.record;
            EXPECT_TRUE(record.getClickHandler().empty()) << c.record;
        }
        // The message is expected just when a command was present and got dropped: for url it is,
        // for layout and for the record without a click it is not.
        EXPECT_EQ(log.contains("no notification sends"), *c.record && !*c.command) << c.record;
    }
}

TEST_F(NotificationSave, AtMostTheThreeNewestWaitForTheirPopUp) {
    NotificationMng manager;
    for (int i = 0; i < 5; ++i) manager.addClickNotification("N" + std::to_string(i), "", "", "");
    EXPECT_EQ(manager.getNewInLogCount(), 5u);
    std::vector<bool> shown;
    for (const auto& record : manager.notifications()) shown.push_back(record->isShown());
    // Five additions leave three waiting, so the two oldest are marked shown. They stay in the
    // list, and the count of new entries still says 5.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(manager.getFirstUnshown(), manager.notifications()[2].get());
    auto same = std::make_unique<NotificationInfo>();
    // The pointer is taken before the move, so the check can tell that the manager stores this
    // very object and not a copy.
    NotificationInfo* raw = same.get();
    manager.addNotification(std::move(same));
    EXPECT_EQ(manager.notifications().back().get(), raw);
    EXPECT_EQ(manager.notifications().size(), 6u);
}

TEST_F(NotificationSave, ABrokenOrMissingFileGivesAnEmptyLogAndOtherElementsAreSkipped) {
    const char* texts[] = {"", "<Notifications><Notification>", "not xml"};
    for (const char* text : texts) {
        file() = text;
        NotificationMng manager;
        EXPECT_TRUE(manager.notifications().empty()) << text;
    }
    // The root's name does not matter and Other is skipped. Only the third value is given, so the
    // three placeholders take "", "" and "c". A count that is not a number gives 0, and the loaded
    // record does not raise it.
    file() = "<Anything><Other/><Notification4><Val3>c</Val3><Msg>%s%s%s</Msg></Notification4>"
             "<NewInLogCount>x</NewInLogCount></Anything>";
    NotificationMng manager;
    ASSERT_EQ(manager.notifications().size(), 1u);
    EXPECT_EQ(manager.getNewInLogCount(), 0u);
    EXPECT_EQ(manager.notifications()[0]->toString(), "c") << "the format takes the values, missing ones empty";
}

TEST_F(NotificationSave, ADictionaryKeyIsSavedInPlaceOfTheLayoutAndLoadsAsWhatItNamesNow) {
    setDictionary("<Layouts><achi>Achievements</achi><arts>ArtifactsMenu</arts><again>Achievements</again></Layouts>");
    {
        NotificationMng manager;
        manager.addClickNotification("ACHIEVEMENT_GOT", "", "layout", "Achievements");
        manager.addClickNotification("OTHER", "", "layout", "Shop");
        // Both achi and again name Achievements; the earlier one is used.
        EXPECT_EQ(manager.notifications()[0]->getParamKey(), "achi") << "the first key of that text";
        EXPECT_EQ(manager.notifications()[1]->getParamKey(), "");
    }
    // Nothing called save() here, so the file was written by the additions or, at the latest, at
    // the manager's end.
    EXPECT_NE(file().find("<ClickParam>achi</ClickParam>"), std::string::npos) << file();
    EXPECT_NE(file().find("<ClickParam>Shop</ClickParam>"), std::string::npos) << "no key: the layout itself";
    {
        NotificationMng loaded;
        EXPECT_EQ(loaded.notifications()[0]->getClickParam(), "Achievements");
        EXPECT_EQ(loaded.notifications()[0]->getParamKey(), "achi");
        EXPECT_EQ(loaded.notifications()[1]->getClickParam(), "Shop") << "an unknown key loads as the parameter";
    }
    // The file still holds the key achi, so a changed dictionary redirects a notification that was
    // saved earlier.
    setDictionary("<Layouts><achi>AchievementsNew</achi></Layouts>");
    NotificationMng remapped;
    EXPECT_EQ(remapped.notifications()[0]->getClickParam(), "AchievementsNew") << "the key opens the other layout";

    setDictionary("not a dictionary");
    // An unreadable dictionary counts as empty, and lookups in it give an empty string.
    EXPECT_EQ(LayoutsDictionary::shared().size(), 0u);
    EXPECT_EQ(findLayoutKey("Achievements"), "");
    EXPECT_EQ(lookupLayoutKey(""), "");
}

TEST_F(NotificationSave, ASavedHandlerIsDroppedAndTheLayoutKept) {
    zs::test::LogCapture log;
    file() = "<Notifications><Notification><Msg>M</Msg><ClickCmd>layout</ClickCmd><ClickParam>Shop</ClickParam>"
             "<ClickHandler>cur_layout</ClickHandler></Notification></Notifications>";
    NotificationMng manager;
    ASSERT_EQ(manager.notifications().size(), 1u);
    // Only the handler is refused; the command and its parameter beside it stay usable.
    EXPECT_EQ(manager.notifications()[0]->getClickCommand(), "layout");
    EXPECT_EQ(manager.notifications()[0]->getClickParam(), "Shop");
    EXPECT_EQ(manager.notifications()[0]->getClickHandler(), "");
    EXPECT_TRUE(log.contains("names the handler \"cur_layout\""));
    // The file is written from the loaded record, so the dropped handler disappears from it as
    // well.
    manager.save();
    EXPECT_EQ(file().find("ClickHandler"), std::string::npos);
}

TEST_F(NotificationSave, MessagesWithBadPlaceholdersShowSafely) {
    // Message text comes from the file and may not fit its values. In printf, %n would write
    // through a pointer argument; here it stays as plain text.
    file() = "<Notifications><Notification2><Val1>a</Val1><Msg>%n%s</Msg></Notification2>"
             "<Notification3><Val1>a</Val1><Val2>b</Val2><Msg>%s%s%s%d</Msg></Notification3>"
             "<Notification2><Val1>a</Val1><Msg>%s%s</Msg></Notification2></Notifications>";
    zs::test::LogCapture log;
    NotificationMng manager;
    ASSERT_EQ(manager.notifications().size(), 3u);
    EXPECT_EQ(manager.notifications()[0]->toString(), "%na");
    // Two values fill the first two placeholders, and what is left over is kept literally. This
    // differs from a value the type has but the file omits, which is filled in as empty.
    EXPECT_EQ(manager.notifications()[1]->toString(), "ab%s%d");
    EXPECT_EQ(manager.notifications()[2]->toString(), "a%s");
}

TEST_F(NotificationSave, AReloadReadsTheFileAgain) {
    NotificationMng manager;
    manager.addClickNotification("FIRST", "", "", "");
    // Replaced after the addition, so the file differs from what the manager holds in memory.
    file() = "<Notifications><NewInLogCount>7</NewInLogCount><Notification><Msg>OTHER</Msg></Notification>"
             "<Notification><Msg>MORE</Msg></Notification></Notifications>";
    bool registered = false;
    // The manager is in the list without the test putting it there, which is how reloadAll reaches
    // it.
    for (IReload* r : IReload::registered()) registered = registered || r == &manager;
    EXPECT_TRUE(registered);
    IReload::reloadAll();
    // The reload replaces the list instead of adding to it, so FIRST is gone. The count of 7 is
    // taken from the file as it stands, though there are two records.
    ASSERT_EQ(manager.notifications().size(), 2u);
    EXPECT_EQ(manager.notifications()[0]->getMessage(), "OTHER");
    EXPECT_EQ(manager.getNewInLogCount(), 7u);
}
