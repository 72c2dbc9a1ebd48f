// The cloud dialog's progress label in the shipped English and Russian texts: a count with its
// plural form and its line, "?" for an unknown count.

#include "ZibbleSky/ZSCloudSyncProgressLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MemoryDevice.h"
#include "core/Localization.h"
#include "ui/Label.h"

namespace {

// The shipped localization files are copied into an in-memory device, so the expected texts below
// are those of the game's real data. The members initialize before the constructor body runs, so
// device is already there when addDataTree fills it.
class CloudProgressLabel : public ::testing::Test {
protected:
    CloudProgressLabel() { device.addDataTree(zs::test::sourceDir() + "/data/localization", "data/localization"); }
    ~CloudProgressLabel() override {
        if (m_loc) Installed<Localization>::uninstall(m_loc.get());
    }
    // The old table is uninstalled before the assignment destroys it, so the installed pointer
    // never outlives its object. A test may therefore call this repeatedly to change language.
    void load(const std::string& language) {
        if (m_loc) Installed<Localization>::uninstall(m_loc.get());
        m_loc = std::make_unique<Localization>("data/localization", "EN");
        Installed<Localization>::install(m_loc.get());
        m_loc->loadLanguage(language, characters);
    }
    // The cast is unchecked: child has to name an existing Label, or the call goes through a bad
    // pointer.
    std::string text(ZSCloudSyncProgressLabel& label, const char* child) {
        return static_cast<Label*>(label.findChild(child, false))->getText();
    }

    zs::test::MemoryDevice device;
    zs::test::ScopedDevice scoped{&device};
    CharacterSet characters;
    std::unique_ptr<Localization> m_loc;
};

TEST_F(CloudProgressLabel, CountsInBothLanguages) {
    struct Case {
        const char* language;
        std::int32_t count;
        const char* main;
    };
    // The numbers are picked where the plural rules part. Russian 21 takes the form of 1 but 11
    // takes that of 5, while English 21 stays plural. An unknown count takes the form of 5.
    const Case cases[] = {
        {"EN", 1, "1 element in the main game"},      {"EN", 2, "2 elements in the main game"},
        {"EN", 5, "5 elements in the main game"},     {"EN", 21, "21 elements in the main game"},
        {"EN", 37, "37 elements in the main game"},   {"EN", -1, "? elements in the main game"},
        {"RU", 1, "1 элемент в основной игре"},       {"RU", 2, "2 элемента в основной игре"},
        {"RU", 5, "5 элементов в основной игре"},     {"RU", 21, "21 элемент в основной игре"},
        {"RU", 11, "11 элементов в основной игре"},   {"RU", -1, "? элементов в основной игре"},
    };
    for (const Case& c : cases) {
        load(c.language);
        EXPECT_EQ(ZSCloudSyncProgressLabel::countText(c.count, "MESSAGEBOX_CLOUD_MAIN_GAME_ELEMENTS"), c.main)
            << c.language << " " << c.count;
    }
    load("EN");
    EXPECT_EQ(ZSCloudSyncProgressLabel::countText(-1, "MESSAGEBOX_CLOUD_QUESTS_ELEMENTS"), "? elements in quests");
    load("RU");
    EXPECT_EQ(ZSCloudSyncProgressLabel::countText(3, "MESSAGEBOX_CLOUD_PUZZLES_ELEMENTS"), "3 элемента в головоломках");
}

TEST_F(CloudProgressLabel, WritesItsChildrenAndSkipsMissingOnes) {
    load("EN");
    ZSCloudSyncProgressLabel label;
    auto* main = static_cast<Label*>(label.addOwnedChild(std::make_unique<Label>("main_game")));
    label.addOwnedChild(std::make_unique<Label>("puzzles"));
    // Hidden first, so the later visibility check proves that setCounts shows a label it fills.
    main->setVisible(false);
    // The middle count has no child label here, which must not keep the third from reaching
    // "puzzles".
    label.setCounts({37, -1, 2});
    EXPECT_EQ(text(label, "main_game"), "37 elements in the main game");
    EXPECT_EQ(text(label, "puzzles"), "2 elements in puzzles");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(label.getCounts(), (CloudSyncProgress{37, -1, 2}));

    // no localization: the keys stand in
    Installed<Localization>::install(nullptr);
    // No setCounts comes before this, so the 37 in the new text comes from the stored counts.
    label.willAppear();
    EXPECT_EQ(text(label, "main_game"), "37 ELEMENTS MESSAGEBOX_CLOUD_MAIN_GAME_ELEMENTS");
    EXPECT_EQ(ZSCloudSyncProgressLabel::countText(-1, "K"), "? MESSAGEBOX_CLOUD_ELEMENTS K");
    Installed<Localization>::uninstall(nullptr);
}

}  // namespace
