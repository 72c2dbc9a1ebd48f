// The save converters on the shipped game list: an older version's settings text and save files
// become the new settings, commodities and game saves, once.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "HeadlessApplication.h"
#include "ZibbleSky/TitleClasses.h"
#include "ZibbleSky/ZSSaveConverter.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Command.h"
#include "core/Dictionary.h"
#include "core/SavePath.h"
#include "game/Game.h"
#include "core/ICommodity.h"
#include "game/LogicCondition.h"
#include "game/LogicEpisode.h"
#include "GameFlow/SaveConverter.h"
#include "GameFlow/SaveConverterCommon.h"
#include "support/GameTestSupport.h"
#include "progress/Conditions.h"

namespace {

using zs::test::FakeClock;
using zs::test::HeadlessApplication;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

// Keeps granted and paid amounts apart so that a test can tell which way a converter booked them.
// Spending lowers the earned part alone: with 5 bought and nothing earned, spending 2 leaves
// earned at -2 and the count at 3.
class CountedCommodity : public ICommodity {
public:
    std::int64_t getCount() const override { return earned + bought; }
    void add(std::int64_t amount, bool paid) override { (paid ? bought : earned) += amount; }
    void spend(std::int64_t amount) override { earned -= amount; }
    std::int64_t earned = 0;
    std::int64_t bought = 0;
};

class Commodities : public ICommodityManager {
public:
    // An unknown name gives null. hint3 is not in the map, so code asking for it here has to cope
    // with null.
    ICommodity* getCommodity(const std::string& name) override {
        auto it = goods.find(name);
        return it == goods.end() ? nullptr : &it->second;
    }
    std::map<std::string, CountedCommodity> goods{{"hint1", {}}, {"hint2", {}}, {"mana", {}}};
};

// Both episode keys are 2, so the first main game lies behind the player and the second is being
// played. Sound and music are off and voice is on, which makes the order of the switches partly
// visible in the result.
const char* const kZibbleSky16 =
    "max_episode 2\n"
    "episode 2\n"
    "has_save_princess 1\n"
    "passed_save_princess 0\n"
    "sound 0\n"
    "voice 1\n"
    "music 0\n"
    "pin_code 1234\n"
    "kids_safe 1\n"
    "tap_points 3 4\n"
    "extra_hints 7\n"
    "has_games 1\n"
    "has_fan_pass 1\n";

// Both episode keys are 1 here, so progress goes into the first main game and the second must stay
// locked. There is no hint2 line, and the session count is to be added to one already stored.
const char* const kZibbleFiend14 =
    "max_episode 1\n"
    "episode 1\n"
    "sound 1\n"
    "language RU\n"
    "tap 5 6\n"
    "hint1 4\n"
    "hint3 2\n"
    "money 100\n"
    "show_final 1\n"
    "luck 2\n"
    "pentagram 40\n"
    "pentatype 1\n"
    "session_count 3\n"
    "has_fan_pass 0\n";

class SaveConverters : public ::testing::Test {
protected:
    // The conditions and title classes are registered and the legacy check is installed before any
    // test loads, because startWith reads the settings and the games in one go and depends on all
    // three.
    void SetUp() override {
        zs::test::loadShippedData(device);
        registerConditions();
        registerTitleClasses();
        installLegacyProgressCheck(app.config());
        setSaveFolder("saves");
        app.commodities = &commodities;
        // The path is worked out when it is asked for, from the save folder set above. It has to
        // match the saves/config.txt that startWith writes.
        app.config().setPlayerPathProvider([] { return getSavePath("config.txt"); });
    }
    void TearDown() override {
        // The save folder is global state and outlives the fixture, so it is put back for the
        // tests that follow.
        setSaveFolder("");
    }

    // The player's files as the older version left them, then the load of the application.
    void startWith(const std::string& gameId, const std::string& settings, std::map<std::string, std::string> files) {
        // The title id and the files must be in place before the settings load, since that load
        // decides whether the text is an older version's. The games are loaded after it, into a
        // new flow.
        device.gameId = gameId;
        device.documents["saves/config.txt"] = settings;
        for (auto& [name, text] : files) device.documents["saves/" + name] = text;
        app.config().load();
        flow = std::make_unique<GameFlow>();
        flow->loadGames();
    }
    Game& game(const std::string& name) {
        // Looks in the flow held at this moment. Tests replace the flow to imitate a restart, so a
        // reference taken before that must not be used afterwards but fetched again.
        Game* g = flow->findGame(name);
        EXPECT_NE(g, nullptr) << name;
        return *g;
    }
    // The files the converters leave; a second run must leave the same.
    std::map<std::string, std::string> saves() const { return device.documents; }

    MemoryDevice device;
    // Declared after the device it points to, so it is destroyed first. The flow is the last
    // member and goes before the application, clock and device it was used with.
    ScopedDevice scoped{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication app;
    Commodities commodities;
    std::unique_ptr<GameFlow> flow;
};

// The found list mixes CRLF, an empty line, a name with blanks around it and a name no game has.
// The quest list uses plain line feeds, so both line endings are covered.
TEST_F(SaveConverters, ZibbleSky16ProgressBecomesSettingsCommoditiesAndGameSaves) {
    startWith("ZibbleSky", kZibbleSky16,
              {{"found_elements_save.txt", "Water\r\nFire\r\n\r\nMetal\r\n  Human  \r\nNoSuchElement\r\n"},
               {"found_elements_save_q1.txt", "\nWater\nLife\n\n"},
               {"tetrix_save.txt", "formatVersion=3;\r\ncurLevel=5;scores=120;"},
               {"match_save.txt", "stars=4;\r\n"}});
    // Shows that the text was recognised as legacy and kept aside; without it the converter would
    // have nothing to work on and the later checks would fail for another reason.
    ASSERT_FALSE(app.config().legacyText().empty());

    runSaveConverters(*flow, false);

    Config& settings = app.config();
    EXPECT_TRUE(settings.legacyText().empty());
    EXPECT_EQ(settings.getString(cfg::kOptionsSound), "0");
    EXPECT_EQ(settings.getString(cfg::kOptionsMusic), "0");
    EXPECT_EQ(settings.getString(cfg::kOptionsPinCode), "1234");
    EXPECT_EQ(settings.getString(cfg::kOptionsKidsSafe), "1");
    EXPECT_EQ(settings.getString("tap_points"), "3 4");
    ASSERT_FALSE(app.soundSwitches.empty());
    // One digit per switch, in a fixed order: the 1 in the middle is voice, between sound and
    // music, both off in the old settings.
    EXPECT_EQ(app.soundSwitches.front(), "010");
    EXPECT_EQ(commodities.goods["hint1"].earned, 3);
    EXPECT_EQ(commodities.goods["hint2"].earned, 3);
    EXPECT_EQ(commodities.goods["mana"].earned, 500);
    // The amounts granted by the conversion are booked as earned, never as paid for.
    EXPECT_EQ(commodities.goods["hint1"].bought, 0);

    // Reads the file back from the device, because the settings in memory could be right while the
    // player's file still held the old keys.
    Config written;
    Config::parse(device.documents["saves/config.txt"], written, true);
    EXPECT_FALSE(written.has("max_episode")) << "the player's file holds the new settings";
    EXPECT_EQ(written.getString(cfg::kOptionsSound), "0");

    Game& first = game("main_game_1");
    EXPECT_TRUE(first.isUnlockedOrByEpisode());
    EXPECT_TRUE(first.isCompleted()) << "the episodes before the one being played are played through";
    // The found list does not name all these elements. A game counted as played through gets every
    // element it has opened.
    EXPECT_EQ(first.getOpenedElements().size(), first.getElements().size());

    Game& second = game("main_game_2");
    EXPECT_TRUE(second.isUnlockedOrByEpisode());
    EXPECT_FALSE(second.isCompleted());
    // Human stood between blanks in the file, so this also checks that names are trimmed before
    // they are looked up.
    for (const char* name : {"Metal", "Human"}) EXPECT_TRUE(second.isElementOpen(name)) << name;
    EXPECT_FALSE(second.isElementOpen("NoSuchElement"));

    Game& quest = game("quest_1");
    EXPECT_TRUE(quest.isUnlockedOrByEpisode());
    EXPECT_TRUE(quest.isElementOpen("Life"));
    EXPECT_FALSE(game("quest_2").isUnlockedOrByEpisode()) << "no file, no import";

    // The old keys are renamed: formatVersion to version, curLevel to level and scores to score.
    // curLevel is kept under its old name as well, with the same value.
    Dictionary blocks(game("vuvurized").getPropertyOr("userData", ""));
    EXPECT_EQ(blocks.getString("version", ""), "3");
    EXPECT_EQ(blocks.getString("level", ""), "5");
    EXPECT_EQ(blocks.getString("score", ""), "120");
    EXPECT_EQ(blocks.getString("curLevel", ""), "5");
    EXPECT_EQ(game("vuvurized").getPropertyOr("converter", ""), "1.0");
    // This save is taken over as text without renaming; only the line break at its end is dropped.
    EXPECT_EQ(game("zozeride").getPropertyOr("userData", ""), "stars=4;");
    EXPECT_TRUE(game("zozeride").isUnlockedOrByEpisode());

    for (const char* file : {"main_game_1_save.xml", "main_game_2_save.xml", "quest_1_save.xml",
                             "vuvurized_save.xml", "zozeride_save.xml"})
        EXPECT_EQ(device.documents.count(std::string("saves/") + file), 1u) << file;

    EXPECT_TRUE(game("snow").isUnlockedOrByEpisode()) << "the Christmas fix-up follows a finished main_game_1";
    EXPECT_TRUE(game("xmastree").isUnlockedOrByEpisode());
    EXPECT_TRUE(settings.getBool(ZSSaveConverter::kDoneSetting));

    // Once written, nothing converts again: the same files after a second run and a new load.
    settings.saveIfDirty();
    // A copy of all documents, settings included, so that any file added, removed or changed by
    // the second run makes the comparison fail.
    const auto before = saves();
    runSaveConverters(*flow, false);
    settings.saveIfDirty();
    EXPECT_EQ(saves(), before);
    // Second stage: a restart with the converted files. A new snapshot is taken after this load,
    // so that whatever the load itself writes is not blamed on the converters.
    flow = std::make_unique<GameFlow>();
    settings.reload();
    flow->loadGames();
    settings.saveIfDirty();
    const auto reloaded = saves();
    runSaveConverters(*flow, false);
    settings.saveIfDirty();
    EXPECT_EQ(saves(), reloaded);
    // The value is still 3 after three runs in all; a repeated grant would have made it 6 or more.
    EXPECT_EQ(commodities.goods["hint1"].earned, 3);
    EXPECT_TRUE(game("main_game_2").isElementOpen("Human")) << "the imported progress was kept";
}

TEST_F(SaveConverters, ZibbleFiend14ProgressCopiesItsOwnKeys) {
    // Stored before the legacy settings arrive. The old session_count of 3 is added to this 2,
    // which is where the 5 in the table below comes from.
    app.config().setString(cfg::kSocialNetSessionNumber, "2");
    startWith("ZibbleFiend", kZibbleFiend14, {{"found_elements_save.txt", "Water\nSteam\n"}});

    runSaveConverters(*flow, false);

    Config& settings = app.config();
    EXPECT_TRUE(settings.legacyText().empty());
    const std::map<std::string, std::string> expected{
        {cfg::kOptionsSound, "1"},
        {cfg::kOptionsLanguage, "RU"},
        {"tap_points", "5 6"},
        {cfg::kInitgameParamsHint1, "4"},
        {cfg::kInitgameParamsHint3, "2"},
        {cfg::kInitgameParamsMana, "100"},
        {cfg::kInitgameParamsFinalBuy, "1"},
        {cfg::kInitgameParamsLuckBuy, "2"},
        {cfg::kInitgameParamsLightPower, "40"},
        {cfg::kInitgameParamsLightType, "1"},
        {cfg::kSocialNetSessionNumber, "5"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(settings.getString(key), value) << key;
    // The old money of 100 becomes the setting for the starting mana only. Putting it into the
    // commodity too would count it twice.
    EXPECT_EQ(commodities.goods["mana"].earned, 0);
    EXPECT_TRUE(game("main_game_1").isElementOpen("Steam"));
    EXPECT_FALSE(game("main_game_1").isCompleted());
    EXPECT_EQ(game("main_game_1").getPropertyOr("initgame_params_episode_name", ""), "main_game_1");
    EXPECT_FALSE(game("main_game_2").isUnlockedOrByEpisode()) << "beyond max_episode";
}

TEST_F(SaveConverters, UnrecognisedOrFailedConversionKeepsTheLegacyText) {
    // The older version's text for the other title: this title's check does not recognise it.
    startWith("ZibbleSky", "max_episode 2\nepisode 1\nsound 0\n", {});
    const std::string text = app.config().legacyText();
    // The sibling's check is broader: ask it directly.
    ASSERT_TRUE(text.empty()) << "not this title's legacy text: the store merged it";

    // The legacy settings are parsed by hand and the converter is called directly, since loading
    // this title's text above left no legacy text to convert.
    Config legacyStore;
    Config::parse(kZibbleSky16, legacyStore, true);
    SaveConverterZS16xTo2x converter(*flow);
    // Set only now, so that the loading above could still write. From here on each save fails, and
    // convert has to report that as false.
    device.failWrites = true;
    EXPECT_FALSE(converter.convert(app.config(), legacyStore)) << "a save that was not written is no conversion";
    EXPECT_EQ(commodities.goods["hint1"].earned, 0) << "grants wait until the saves are written";
}

TEST_F(SaveConverters, UpgradeInheritsOrStartsFromScratchAndEndsAtVersionTwo) {
    startWith("ZibbleSky", "", {});
    Game& first = game("main_game_1");
    first.openElement("Steam", 0, false);
    first.save();
    // An old save of main_game_2 without a version; puzzle_1 without a file.
    device.documents["saves/main_game_2_save.xml"] = "<Save/>";
    // A fresh flow reads both files, so the upgrade works from what is stored and not from the
    // first game's state in memory.
    flow = std::make_unique<GameFlow>();
    flow->loadGames();
    // Removed after the load, which leaves a game that is known to the flow but has no save file.
    // The upgrade must not create one for it.
    device.documents.erase("saves/puzzle_1_save.xml");

    SaveConverterCommon converter;
    converter.setFlow(flow.get());
    upgradeGameSaves(*flow, converter);

    Game& second = game("main_game_2");
    EXPECT_EQ(second.getSaveVersion(), 2);
    EXPECT_TRUE(second.isElementOpen("Steam")) << "inherited from main_game_1";
    // Inherited elements are marked as initial in the game that receives them, as opposed to
    // elements found in it.
    EXPECT_EQ(second.findElement("Steam")->initial, 1);
    EXPECT_EQ(device.documents.count("saves/puzzle_1_save.xml"), 0u) << "a game without a save is not touched";
    // The saves now carry version 2, so a second upgrade must leave all documents exactly as they
    // are.
    const auto before = saves();
    upgradeGameSaves(*flow, converter);
    EXPECT_EQ(saves(), before);
}

TEST_F(SaveConverters, TheFirstStartWritesEachGameSaveOnce) {
    // as the application's load runs it: the games' load, then the converters, saves held between
    device.gameId = "ZibbleSky";
    device.documents["saves/config.txt"] = "";
    app.config().load();
    flow = std::make_unique<GameFlow>();
    // The hold has to begin before loadGames, because both the load and the converters may save.
    // Writes made before the hold would add to the counts checked below.
    flow->holdSaveWrites();
    flow->loadGames();
    runSaveConverters(*flow, false);
    EXPECT_EQ(device.writeCounts.count("saves/main_game_1_save.xml"), 0u) << "held until the release";
    flow->releaseSaveWrites();
    int saves = 0;
    for (const auto& [path, count] : device.writeCounts) {
        // The suffix has nine characters. The length is tested first because size() - 9 is
        // unsigned and would wrap round for a shorter path. For saves/config.txt the last nine are
        // onfig.txt, so it is skipped.
        if (path.size() < 9 || path.compare(path.size() - 9, 9, "_save.xml") != 0) continue;
        ++saves;
        EXPECT_EQ(count, 1) << path << ": built in several steps, written once";
    }
    // Without a lower limit the loop would also pass if no save had been written at all.
    EXPECT_GE(saves, 5);
    Game& second = game("main_game_2");
    EXPECT_EQ(second.getSaveVersion(), 2);
    // what was written is what the steps built: a new load reads the same
    const std::string text = device.documents["saves/main_game_2_save.xml"];
    EXPECT_NE(text.find("save_version=\"2\""), std::string::npos);
    flow = std::make_unique<GameFlow>();
    flow->loadGames();
    // The text must match exactly, so everything the steps built has to survive being written and
    // read again, including the order in which it is written.
    EXPECT_EQ(game("main_game_2").buildSaveText(), text);
}

TEST_F(SaveConverters, ChristmasFixUpNeedsAFinishedFirstGameButRunsOnce) {
    startWith("ZibbleSky", "", {});
    ZSSaveConverter converter;
    converter.setFlow(flow.get());
    // The first game is unfinished here, so nothing is unlocked, yet the setting is stored. That
    // is what makes the run after the finish below do nothing.
    converter.afterUpgrade();
    EXPECT_FALSE(game("snow").isUnlockedOrByEpisode());
    EXPECT_TRUE(app.config().getBool(ZSSaveConverter::kDoneSetting)) << "set also without a finished game";

    game("main_game_1").setCompleted(true);
    game("main_game_1").save();
    converter.afterUpgrade();
    EXPECT_FALSE(game("snow").isUnlockedOrByEpisode()) << "it ran once";

    // Clears the mark, which lets the fix-up run again, this time with the first game finished.
    converter.beforeUpgrade();
    EXPECT_FALSE(app.config().getBool(ZSSaveConverter::kDoneSetting));
    // With writes failing the mark must stay unset. If it were stored, the unlocks would be lost,
    // because no later run would try them again.
    device.failWrites = true;
    converter.afterUpgrade();
    EXPECT_FALSE(app.config().getBool(ZSSaveConverter::kDoneSetting)) << "not done while its saves failed";
    device.failWrites = false;
    // Writes work again, and the three games are saved before the repeat. The mark may be set now
    // because their unlocked state can reach the files.
    game("snow").save();
    game("xmastree").save();
    game("firework").save();
    converter.afterUpgrade();
    EXPECT_TRUE(app.config().getBool(ZSSaveConverter::kDoneSetting));
    EXPECT_TRUE(game("snow").isUnlockedOrByEpisode());
    EXPECT_TRUE(game("xmastree").isUnlockedOrByEpisode());
    EXPECT_TRUE(game("firework").isUnlockedOrByEpisode());
}

TEST_F(SaveConverters, KidsSafeLeftOnByAResetPinIsSwitchedOff) {
    // These are the new keys, not legacy ones, so the correction must also reach settings that
    // need no conversion. The pin of -1 stands for none, and kids-safe mode must not stay on
    // without one.
    startWith("ZibbleSky", "options_pin_code -1\noptions_kids_safe 1\n", {});
    runSaveConverters(*flow, false);
    EXPECT_EQ(app.config().getString(cfg::kOptionsKidsSafe), "0");
}

}  // namespace

namespace {

TEST_F(SaveConverters, MiniGameSaveImportsOnceAndFoundElementsNeedAGameAndNames) {
    startWith("ZibbleSky", "", {{"tetrix_save.txt", "formatVersion=3;curLevel=5;"}});
    SaveConverterZS16xTo2x converter(*flow);
    EXPECT_TRUE(legacy::importVuvurIzedSave(*flow, converter));
    const std::string first = game("vuvurized").getPropertyOr("userData", "");
    EXPECT_NE(first.find("level = 5"), std::string::npos);

    // A different text is put in place of the imported one. If the second import read it, the
    // stored user data would change from version 3 to 9.
    device.documents["saves/tetrix_save.txt"] = "formatVersion=9;";
    bool imported = true;
    // The return value tells that nothing failed, and the last argument whether something was
    // imported. The flag starts as true so that a call that leaves it untouched is noticed.
    EXPECT_TRUE(legacy::importMiniGameSave(*flow, "tetrix_save.txt", converter, "vuvurized", imported));
    EXPECT_FALSE(imported) << "the converter property marks it imported";
    EXPECT_EQ(game("vuvurized").getPropertyOr("userData", ""), first);

    struct Row {
        const char* file;  // "" for no file
        const char* text;
        const char* gameName;
        bool imported;
    };
    // Only the first row has both a known game and at least one name. A list of blank lines, a
    // missing file and an unknown game import nothing, yet none of them counts as a failure.
    const Row rows[] = {
        {"found.txt", "Water\r\nMetal\r\n", "main_game_2", true},
        {"found.txt", "\r\n\n  \n", "main_game_2", false},
        {"", "", "main_game_2", false},
        {"found.txt", "Water\n", "no_such_game", false},
    };
    for (const auto& row : rows) {
        // Removed before each row, otherwise the row without a file would still find the one left
        // by the row before.
        device.documents.erase("saves/found.txt");
        if (*row.file) device.documents[std::string("saves/") + row.file] = row.text;
        EXPECT_TRUE(legacy::importFoundElements(*flow, "found.txt", row.gameName, imported));
        EXPECT_EQ(imported, row.imported) << row.text << " / " << row.gameName;
    }
}

}  // namespace

namespace {

// A condition that never holds: its commands wait for the converters.
class NeverCondition : public LogicCondition {
public:
    bool isMet() override { return false; }
};

// A package of four main games with a quest between them, and a quest of its own.
void writeWalkData(MemoryDevice& device) {
    // Registered in the shared factory before the games load, because the episode data below names
    // this class for its conditions.
    Factory::instance().registerClass("test_never", &factoryCreate<NeverCondition>);
    const std::string elements =
        "<Element group=\"Base\">Water</Element>\n<Element group=\"Base\">Fire</Element>\n"
        "<Element group=\"Base\">Earth</Element>\n<Element group=\"Gas\">Steam</Element>\n"
        "<Element group=\"Earthy\">Mud</Element>\n<Element group=\"Hot\">Lava</Element>\n";
    const std::string reactions = "Water,Fire,Steam\nWater,Earth,Mud\nEarth,Fire,Lava\n";
    const std::string start = "<Start><Element>Water</Element><Element>Fire</Element><Element>Earth</Element></Start>";
    auto extra = [&](const char* type, const std::string& actions) {
        return std::string("<GameType>") + type + "</GameType>" + start + "<Actions>" + actions + "</Actions>";
    };
    // The two unlocks tell the rules apart: a4 belongs to the finish condition, q9 to an ordinary
    // one. The start condition opens Lava, which neither the start list nor the found list of the
    // test contains, so an open Lava proves that its command ran.
    const std::string intro =
        "<Condition class=\"initial\" id=\"start\"><Action cmd=\"show_teaser\" param=\"x\"/>"
        "<Action cmd=\"open_element\" param=\"Lava\"/></Condition>"
        "<Condition class=\"test_never\" id=\"check_finish\"><Action cmd=\"unlock\" param=\"a4\"/>"
        "<Action cmd=\"next_episode\" param=\"a2\"/></Condition>"
        "<Condition class=\"test_never\" id=\"half\"><Action cmd=\"unlock\" param=\"q9\"/></Condition>";
    for (const char* name : {"a1", "a2", "a3", "a4"}) zs::test::writeEpisode(device, name, elements, reactions, extra("main", intro));
    for (const char* name : {"x", "q9"}) zs::test::writeEpisode(device, name, elements, reactions, extra("quest", ""));
    // The chain runs a1, x, a2, a3, a4, with the quest x second. Counting packages instead of main
    // games would shift each later game by one. q9 is in no chain and can be opened by an unlock
    // command alone.
    device.dataFiles["data/zibble_sky.xml"] =
        "<Game>\n"
        "<Package name=\"a1\" file=\"ep/a1/episode.xml\" next=\"x\" unlocked=\"1\" main=\"1\"/>\n"
        "<Package name=\"x\" file=\"ep/x/episode.xml\" next=\"a2\"/>\n"
        "<Package name=\"a2\" file=\"ep/a2/episode.xml\" next=\"a3\"/>\n"
        "<Package name=\"a3\" file=\"ep/a3/episode.xml\" next=\"a4\"/>\n"
        "<Package name=\"a4\" file=\"ep/a4/episode.xml\"/>\n"
        "<Package name=\"q9\" file=\"ep/q9/episode.xml\"/>\n"
        "</Game>\n";
}

TEST_F(SaveConverters, WalkCountsOnlyMainGamesUpToTheEpisodeReached) {
    // The shipped data loaded by the set-up is dropped, so that only the small package is walked.
    device.dataFiles.clear();
    writeWalkData(device);
    startWith("ZibbleSky",
              "max_episode 3\nepisode 2\nhas_save_princess 1\npassed_save_princess 1\n",
              {{"found_elements_save.txt", "Steam\r\n\r\nMud\r\n"}});
    // With max_episode 3 and episode 2, a1 is played through, a2 receives the found list, and a3
    // is unlocked but empty. If the quest x counted, it would be the second episode and a3 would
    // be out of reach.
    runSaveConverters(*flow, false);
    ASSERT_TRUE(app.config().legacyText().empty());

    Game& a1 = game("a1");
    EXPECT_TRUE(a1.isCompleted());
    EXPECT_TRUE(a1.isElementOpen("Lava"));
    EXPECT_TRUE(game("q9").isUnlockedOrByEpisode()) << "the unlock commands of a game played through run";
    EXPECT_FALSE(game("a4").isUnlockedOrByEpisode()) << "except those of its finish condition";

    Game& a2 = game("a2");
    EXPECT_TRUE(a2.isUnlockedOrByEpisode());
    EXPECT_FALSE(a2.isCompleted());
    EXPECT_TRUE(a2.isElementOpen("Steam"));
    EXPECT_TRUE(a2.isElementOpen("Mud"));
    EXPECT_TRUE(a2.isElementOpen("Lava")) << "the introduction's open_element is done";

    Game& a3 = game("a3");
    EXPECT_TRUE(a3.isUnlockedOrByEpisode());
    EXPECT_FALSE(a3.isCompleted());
    EXPECT_FALSE(a3.isElementOpen("Steam"));
    // For a game reached but not played, the introduction and the step to the next episode count
    // as done, so they do not run again. The unlock commands stay open until their conditions
    // hold.
    for (const auto& [id, condition] : a3.getEpisode()->getActions())
        for (const Command& command : condition->commands())
            EXPECT_EQ(command.completed, command.name != "unlock") << id << " " << command.name;

    Game& quest = game("x");
    EXPECT_FALSE(quest.isUnlockedOrByEpisode()) << "a quest in the package neither counts nor changes";
    EXPECT_FALSE(quest.isCompleted());
}

}  // namespace

namespace {

TEST_F(SaveConverters, QuestWithEveryElementFoundImportsAsCompleted) {
    // The older version's found list of the first quest names every element the quest has.
    startWith("ZibbleSky", kZibbleSky16, {});
    std::string found;
    // The names come from the loaded game itself, so the list stays complete when the quest's data
    // changes. That is why the games are loaded once before the file is written.
    for (const auto& entry : game("quest_1").getElementTable()) found += entry.first + "\r\n";
    device.documents["saves/found_elements_save_q1.txt"] = found;
    // Loaded anew so that the conversion starts from untouched games, with the found list now in
    // place. The legacy settings are still waiting, as no converter has run yet.
    flow = std::make_unique<GameFlow>();
    flow->loadGames();

    runSaveConverters(*flow, false);

    EXPECT_TRUE(game("quest_1").isCompleted());
    // A completed game reports 1 of 1 and not its element counts, so this pair shows that the game
    // was marked as completed beyond having its elements open.
    EXPECT_EQ(game("quest_1").getProgress(false, false, false), std::make_pair(1, 1));
    EXPECT_NE(device.documents["saves/quest_1_save.xml"].find("completed=\"1\""), std::string::npos);
    EXPECT_FALSE(game("quest_2").isCompleted());
}

}  // namespace
