// Checks the game's own data in data/: the game list, every episode, the element names.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/CSVReader.h"
#include "core/ExpressionParser.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "game/EpisodeLibrary.h"
#include "progress/Conditions.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

namespace fs = std::filesystem;
using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {
// ZS_SOURCE_DIR names the source tree; without it the tests must be started from the tree's root,
// because the callers append "data" or a path below it to the result.
fs::path sourceDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// Answers "$device.<getter>" from the device's query table; settings are all empty.
class DeviceResolver : public SymbolResolver {
public:
    // Keeps only a reference, so the device must outlive the resolver.
    explicit DeviceResolver(Device& device) : m_device(device) {}
    // The rfind from position 0 is a starts-with test, and what follows the prefix is the name
    // handed to the query table: "$device.abc" asks for "abc". Any other symbol resolves to
    // nothing.
    std::string resolve(const std::string& symbol) override {
        const std::string prefix = "$device.";
        if (symbol.rfind(prefix, 0) == 0) return m_device.queryByName(symbol.substr(prefix.size()));
        return {};
    }

private:
    Device& m_device;
};

// Filters by the level words in the captured text and keeps whole lines, so a failure can show the
// message as it was logged. Lines of lower levels do not count against the data.
std::vector<std::string> errorLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.lines())
        if (l.find("OF_ERROR") != std::string::npos || l.find("OF_FATAL") != std::string::npos) out.push_back(l);
    return out;
}

// Elements a player can make from the start elements; a result under a condition counts when the
// condition can hold ("-+"/"-?": its argument made first), and not for "--"/"-!".
std::set<std::string> reachable(const LogicEpisode& episode) {
    // Works on a copy of the start elements and grows it to a fixed point. Result names are added
    // as they are written, without a look at the element list, so a misspelt one also lands in the
    // set.
    std::set<std::string> opened(episode.getStartElements());
    bool changed = true;
    // One pass is not enough, since a reaction may stand before the one that makes its sources.
    // With C+D -> E listed before A+B -> C and A, B and D open, the first pass opens C and the
    // second E. The loop ends because names are only ever added, from the finite set of results.
    while (changed) {
        changed = false;
        for (const auto& [source, reaction] : episode.getReactions()) {
            bool sourcesOpen = true;
            // All sources have to be open at once; a single missing one postpones the reaction to
            // a later pass.
            for (const auto& n : source.names()) sourcesOpen = sourcesOpen && opened.count(n);
            if (!sourcesOpen) continue;
            for (const auto& r : reaction.result.names()) {
                if (opened.count(r)) continue;
                // In the triple, first is the condition's sign and second its argument; an empty
                // third means that this result has no condition and opens at once.
                const StringTriple c = findResultCondition(reaction.result.conditions(), r);
                if (!c.third.empty()) {
                    const bool needsArgument = c.first == "-+" || c.first == "-?";
                    // Skips this result only, not the whole reaction. For "-+" and "-?" a later
                    // pass tries again once the argument is open; with the other signs this
                    // reaction never opens it, though another reaction still may.
                    if (!needsArgument || !opened.count(c.second)) continue;
                }
                opened.insert(r);
                changed = true;
            }
        }
    }
    return opened;
}

// Stands in for the condition kinds that are not registered yet, so every condition of the data loads.
class StandInCondition : public LogicCondition {};

// The device with the data tree is made once and shared by all tests of the suite, while the
// resolver, the library and the errors are new for each test. A test that changes the device must
// therefore put it back. Tests call loadLibrary() before they ask the library anything.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerConditions();
        for (const char* kind : {"check_elements", "check_reaction", "count_elements", "all_elements", "quest_elements",
                                 "any_element", "any_element_reaction", "progress_percents", "check_rection_property",
                                 "tutorial_show_search", "tutorial_create_lava", "tutorial_hint_dialog",
                                 "tutorial_show_hint"})
            if (!Factory::instance().find(kind)) Factory::instance().registerClass(kind, &factoryCreate<StandInCondition>);
        s_device = new MemoryDevice;
        // The tree is mounted under the name "data", so paths such as "data/zibble_sky.xml" are
        // the same here as in the repository.
        s_device->addDataTree((sourceDir() / "data").string(), "data");
    }
    static void TearDownTestSuite() {
        delete s_device;
        s_device = nullptr;
    }

    // The device is the current one only until this function returns. A test that reads more data
    // through it afterwards, such as a language or a table, sets up its own ScopedDevice.
    void loadLibrary() {
        ScopedDevice scoped(s_device);
        LogCapture log;
        library.load("data/zibble_sky.xml");
        // The errors are kept, not judged: GameListAndEveryEpisodeLoadWithoutError is the test
        // that turns them into failures. Each call replaces the list of the call before.
        errors = errorLines(log);
    }

    static MemoryDevice* s_device;
    DeviceResolver resolver{*s_device};  // the suite made the device before any test
    // Declared after the resolver whose address it takes: members are built in this order and
    // destroyed in reverse, so the resolver exists for the library's whole life.
    EpisodeLibrary library{&resolver};
    std::vector<std::string> errors;
};
MemoryDevice* ShippedContent::s_device = nullptr;
}  // namespace

TEST_F(ShippedContent, GameListAndEveryEpisodeLoadWithoutError) {
    loadLibrary();
    // One failure per line, so that a single run shows all the errors of the data and not just the
    // first.
    for (const auto& e : errors) ADD_FAILURE() << e;
    // These names must be present, but the list is not complete: a further game in the data does
    // not fail the test.
    const std::set<std::string> expected{"main_game_1", "main_game_2", "quest_1", "quest_2", "quest_3", "snow",
                                         "xmastree", "firework", "vuvurized", "zozeride"};
    const auto names = library.getGameNames();
    for (const auto& n : expected) EXPECT_TRUE(names.count(n)) << n;
    EXPECT_EQ(library.getMainGame(), "main_game_1");
    int puzzles = 0, csv = 0, xml = 0;
    for (const auto& name : names) {
        // The name comes from the library's own list, so the result is used without a null check.
        const LogicEpisode* e = library.findEpisode(name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(e->getElements().elements.empty());
        EXPECT_FALSE(e->getReactions().empty());
        EXPECT_FALSE(e->getStartElements().empty());
        EXPECT_FALSE(e->getSaveName().empty());
        EXPECT_FALSE(e->getLayout().empty());
        EXPECT_FALSE(e->getPropertyOr("gameName", "").empty());
        // The comparison adds 0 or 1. The next statement picks one of the two counters in the same
        // spirit, so each game is counted as either table-based or not.
        puzzles += e->getGameType() == "puzzle";
        (e->hasReactionsTable() ? csv : xml) += 1;
    }
    // An exact number, unlike the other counts here: adding or removing a puzzle in the data means
    // changing it too.
    EXPECT_EQ(puzzles, 12);
    // Both ways of giving reactions must occur in the data, or loading it would exercise just one
    // of them.
    EXPECT_GT(csv, 0);
    EXPECT_GT(xml, 0);
}

TEST_F(ShippedContent, MainGameIsAPackageOfTwoEpisodesWithEnoughElements) {
    loadLibrary();
    // Lists compare in order, so main_game_1 also has to come first in the package.
    EXPECT_EQ(library.getPackageGames("main_game_1", true), (std::list<std::string>{"main_game_1", "main_game_2"}));
    const LogicEpisode* main1 = library.findEpisode("main_game_1");
    ASSERT_NE(main1, nullptr);
    // Lower bounds leave room for the content to grow; the start elements below are compared
    // exactly.
    EXPECT_GE(main1->getPackageElementTotal(), 150u);
    EXPECT_GE(main1->getPackageGroupTotal(), 12u);
    EXPECT_EQ(main1->getStartElements(), (std::set<std::string>{"Air", "Earth", "Fire", "Water"}));
    EXPECT_TRUE(main1->isUnlocked());
    EXPECT_EQ(library.findEpisode("main_game_2")->getInheritProgress(), "main_game_1");
    for (const char* q : {"quest_1", "quest_2", "quest_3"}) {
        // Both bounds are inclusive: quests of 15 and of 40 elements pass, 14 and 41 do not.
        const auto n = library.findEpisode(q)->getElements().elements.size();
        EXPECT_GE(n, 15u) << q;
        EXPECT_LE(n, 40u) << q;
        EXPECT_EQ(library.findEpisode(q)->getGameType(), "quest") << q;
    }
    for (const char* s : {"snow", "xmastree", "firework"}) {
        EXPECT_TRUE(library.findEpisode(s)->getElements().contains("Snow")) << s;
        EXPECT_TRUE(library.findEpisode(s)->getElements().contains("Ice")) << s;
    }
    EXPECT_TRUE(library.findEpisode("main_game_2")->getElements().contains("Snow"));
    EXPECT_TRUE(library.findEpisode("main_game_2")->getElements().contains("Ice"));
    for (const char* n : {"Fire", "Water", "Earth", "Air", "Void"})
        EXPECT_TRUE(library.findEpisode("zozeride")->getElements().contains(n)) << n;
}

TEST_F(ShippedContent, EveryElementIsReachableAndEveryReactionNamesKnownElements) {
    loadLibrary();
    for (const auto& name : library.getGameNames()) {
        const LogicEpisode& e = *library.findEpisode(name);
        // Computed once per game, as each call runs over the reactions until nothing changes.
        const auto made = reachable(e);
        for (const auto& [n, info] : e.getElements().elements)
            EXPECT_TRUE(made.count(n)) << name << ": " << n << " cannot be made from the start elements";
        // The names are checked apart from reachability, because reachable() does not look them
        // up: an unknown result would be opened there without notice, and an unknown source would
        // merely keep its reaction from ever firing.
        for (const auto& [source, reaction] : e.getReactions()) {
            for (const auto& n : source.names()) EXPECT_TRUE(e.getElements().contains(n)) << name << ": " << n;
            for (const auto& n : reaction.result.names()) EXPECT_TRUE(e.getElements().contains(n)) << name << ": " << n;
            // The second part of a condition is the element it depends on, which has to belong to
            // the same game.
            for (const auto& c : reaction.result.conditions())
                EXPECT_TRUE(e.getElements().contains(c.second)) << name << ": condition on " << c.second;
        }
    }
}

TEST_F(ShippedContent, DataExercisesEveryRuleOfTheRecords) {
    loadLibrary();
    // Each counter sums one feature over all games. A zero at the end means that the shipped data
    // no longer contains that feature, so the other tests on this data would pass without touching
    // its rule.
    int consumable = 0, adult = 0, quest = 0, remember = 0, optional = 0, selfReactions = 0, multiResults = 0,
        changes = 0, conditions = 0, adultGroups = 0, counts = 0, initial = 0;
    for (const auto& name : library.getGameNames()) {
        const LogicEpisode& e = *library.findEpisode(name);
        for (const auto& [n, info] : e.getElements().elements) {
            consumable += info.Consumable;
            adult += info.Adult;
            quest += info.Quest;
            remember += info.AsLast;
            // Counted in the negative: what has to occur is an element that is not required for
            // the win.
            optional += !info.RequiredForWin;
            counts += info.count > 1;
        }
        for (const auto& [g, group] : e.getElements().groups) adultGroups += group.adultOnly;
        for (const auto& [source, reaction] : e.getReactions()) {
            // The size is tested first, which keeps the two index accesses in range. Fire with
            // Fire counts; a source of three equal names does not.
            selfReactions += source.size() == 2 && source.names()[0] == source.names()[1];
            multiResults += reaction.result.size() > 1;
            changes += !reaction.propertyChanges.empty();
            conditions += !reaction.result.conditions().empty();
        }
        // Counts the actions whose condition is of the class "initial", whatever their id is.
        for (const auto& [id, condition] : e.getActions()) initial += isConditionOfClass(*condition, "initial");
    }
    EXPECT_GT(consumable, 0);
    EXPECT_GT(adult, 0);
    EXPECT_GT(adultGroups, 0);
    EXPECT_GT(quest, 0);
    EXPECT_GT(remember, 0);
    EXPECT_GT(optional, 0);
    EXPECT_GT(counts, 0);
    EXPECT_GT(selfReactions, 0);
    EXPECT_GT(multiResults, 0);
    EXPECT_GT(changes, 0);
    EXPECT_GT(conditions, 0);
    EXPECT_GT(initial, 0);
}

TEST_F(ShippedContent, PuzzleNamesAReachableTargetAndItsReactionTable) {
    loadLibrary();
    const LogicEpisode* puzzle = nullptr;
    // The assignment is repeated for each puzzle, so the last one in the order of the names is
    // kept and stands for the others.
    for (const auto& name : library.getGameNames())
        if (library.findEpisode(name)->getGameType() == "puzzle") puzzle = library.findEpisode(name);
    ASSERT_NE(puzzle, nullptr);
    const std::string target = puzzle->getPropertyOr("targetElement", "");
    // Membership is enough here: that an element of a game can be made from its start elements is
    // checked for all games by EveryElementIsReachableAndEveryReactionNamesKnownElements.
    EXPECT_TRUE(puzzle->getElements().contains(target)) << target;
    ScopedDevice scoped(s_device);
    ReactionTable filtered;
    // The table's path is written relative to the puzzle's own file, so it is resolved against
    // that file before reading.
    EXPECT_TRUE(readReactionsTable(resolveRelativePath(puzzle->getFilePath(),
                                                       puzzle->getPropertyOr("filteredReactions", "")),
                                   filtered));
    // One reaction with the target among its results is enough; whether its sources can be made is
    // not asked of this table.
    bool makesTarget = false;
    for (const auto& [source, reaction] : filtered) makesTarget = makesTarget || reaction.result.contains(target);
    EXPECT_TRUE(makesTarget);
}

TEST_F(ShippedContent, MiniGamesUnlockByTheirExpressions) {
    // Set before loading, since the unlock expressions can ask the device through the resolver.
    s_device->gameType = 4;  // the paid edition
    loadLibrary();
    EXPECT_TRUE(library.findEpisode("vuvurized")->isUnlocked());
    EXPECT_TRUE(library.findEpisode("zozeride")->isUnlocked());
    s_device->gameType = 16;  // free to play
    // Loaded again, so that the answers below come from a library read under the new game type.
    loadLibrary();
    EXPECT_FALSE(library.findEpisode("vuvurized")->isUnlocked());
    EXPECT_FALSE(library.findEpisode("zozeride")->isUnlocked());
    // The device is shared by the suite, so the value is put back for the tests that follow. The
    // checks above are EXPECTs, which do not leave the function, so this line is reached even when
    // one of them fails.
    s_device->gameType = 4;
}

TEST_F(ShippedContent, EveryElementAndGroupHasANameInBothLanguages) {
    loadLibrary();
    ScopedDevice scoped(s_device);
    for (const char* language : {"EN", "RU"}) {
        LogCapture log;
        // A new object for each language, so that texts loaded for EN in the first round cannot
        // stand in this one for missing RU texts.
        Localization localization("data/localization", "EN");
        CharacterSet characters;
        localization.loadLanguage(language, characters);
        // Stops the test if the switch did not take effect, because the names checked below would
        // then be those of another language.
        ASSERT_EQ(localization.currentLanguage(), language);
        for (const auto& e : errorLines(log)) ADD_FAILURE() << e;
        // An English name may be the same as its key, as with "Fire", so only the other language
        // can be tested for a text that differs from the key.
        const bool translated = std::string(language) != "EN";
        for (const auto& name : library.getGameNames()) {
            const LogicEpisode& e = *library.findEpisode(name);
            // Elements and groups are looked up in the same way, so their keys go into one list.
            // An element that several games share is checked once for each of them, and the
            // message tells which game it was.
            std::vector<std::string> keys;
            for (const auto& [n, info] : e.getElements().elements) keys.push_back(n);
            for (const auto& [g, group] : e.getElements().groups) keys.push_back(g);
            for (const auto& key : keys) {
                const std::string text = localization.localize(key, true);
                EXPECT_FALSE(text.empty()) << language << ": " << name << ": " << key;
                if (translated) {
                    EXPECT_NE(text, key) << language << ": " << name << ": " << key;
                }
            }
        }
    }
}

// At least five quests, each with a goal (elements marked "quest", every one of them reachable from
// its start elements) and its name and the goal's names in both languages.
TEST_F(ShippedContent, AtLeastFiveQuestsHaveReachableGoalsAndTextsInBothLanguages) {
    loadLibrary();
    ScopedDevice scoped(s_device);
    // Maps each quest to its goal elements, so that the texts can be checked in both languages
    // without going through the episodes again.
    std::map<std::string, std::vector<std::string>> goals;
    for (const auto& name : library.getGameNames()) {
        const LogicEpisode& e = *library.findEpisode(name);
        if (e.getGameType() != "quest") continue;
        const auto made = reachable(e);
        for (const auto& [n, info] : e.getElements().elements) {
            if (!info.Quest) continue;
            goals[name].push_back(n);
            EXPECT_TRUE(made.count(n)) << name << ": its goal " << n << " cannot be made";
        }
        // The index operator creates an entry for a quest without goals, so such a quest fails
        // here but is still counted in goals.size() below.
        EXPECT_FALSE(goals[name].empty()) << name << " has no goal";
    }
    EXPECT_GE(goals.size(), 5u);
    for (const char* language : {"EN", "RU"}) {
        Localization localization("data/localization", "EN");
        CharacterSet characters;
        localization.loadLanguage(language, characters);
        for (const auto& [quest, elements] : goals) {
            // English element names are their keys; a quest's name never is.
            const std::string nameKey = library.findEpisode(quest)->getPropertyOr("gameName", "");
            const std::string title = localization.localize(nameKey, true);
            // A title equal to its key counts as missing in English as well, which is stricter
            // than the rule for the elements below.
            EXPECT_FALSE(title.empty() || title == nameKey) << language << ": " << quest << ": " << nameKey;
            for (const auto& key : elements) {
                const std::string text = localization.localize(key, true);
                EXPECT_FALSE(text.empty()) << language << ": " << quest << ": " << key;
                if (std::string(language) != "EN") {
                    EXPECT_NE(text, key) << language << ": " << quest << ": " << key;
                }
            }
        }
    }
}

// Every shipped quest can be found and started on the quests menu of both forms: a tile that names
// its game, with a play button that plays it and shows the quest's picture, which exists in each
// resolution folder of the form.
TEST_F(ShippedContent, EveryQuestHasATileOnTheQuestsMenuOfBothFormsWithItsPicture) {
    loadLibrary();
    std::vector<std::string> quests;
    for (const auto& name : library.getGameNames())
        if (library.findEpisode(name)->getGameType() == "quest") quests.push_back(name);
    ASSERT_GE(quests.size(), 6u);
    // Each form has its own menu file and its own two resolution folders, the second at half the
    // size of the first.
    const struct {
        const char* aspect;
        std::vector<const char*> resolutions;
    } forms[] = {{"1366x768", {"1366x768", "683x384"}}, {"1024x768", {"1024x768", "512x384"}}};
    for (const auto& form : forms) {
        TiXmlDocument menu;
        ASSERT_TRUE(menu.LoadFile((sourceDir() / "data/aspect" / form.aspect / "menus/quests_menu.xml").c_str())) << form.aspect;
        // The tiles by the game their property names.
        std::map<std::string, const TiXmlElement*> tiles;
        // Walks the whole tree with a stack of its own, as a tile may lie at any depth inside the
        // menu's containers.
        std::vector<const TiXmlElement*> stack{menu.RootElement()};
        while (!stack.empty()) {
            const TiXmlElement* e = stack.back();
            stack.pop_back();
            const TiXmlElement* property = nullptr;
            // Only a Properties list directly under the element makes it a tile; without one,
            // property stays null and the loop below does not run.
            if (const TiXmlElement* list = e->FirstChildElement("Properties")) property = list->FirstChildElement("Property");
            for (; property; property = property->NextSiblingElement("Property"))
                if (property->Attribute("key") && std::string(property->Attribute("key")) == "game" && property->GetText())
                    tiles[property->GetText()] = e;
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
        }
        for (const std::string& quest : quests) {
            SCOPED_TRACE(std::string(form.aspect) + " " + quest);
            // An ASSERT, because tiles[quest] below would otherwise insert a null pointer and then
            // follow it.
            ASSERT_TRUE(tiles.count(quest)) << "no tile";
            const TiXmlElement* play = nullptr;
            // The button must be a direct child of the tile and be named after the quest, for
            // example play_quest_1 for quest_1.
            for (const TiXmlElement* c = tiles[quest]->FirstChildElement("Button"); c; c = c->NextSiblingElement("Button"))
                if (std::string(c->Attribute("name")) == "play_" + quest) play = c;
            ASSERT_NE(play, nullptr) << "no play button";
            bool plays = false;
            // A button may carry several Click commands; it is enough that one of them is
            // play_episode with this quest as its parameter.
            for (const TiXmlElement* click = play->FirstChildElement("Click"); click; click = click->NextSiblingElement("Click"))
                plays = plays || (std::string(click->Attribute("cmd")) == "play_episode" && click->Attribute("param") &&
                                  quest == click->Attribute("param"));
            EXPECT_TRUE(plays) << "the play button plays the quest";
            const TiXmlElement* picture = play->FirstChildElement("Image");
            ASSERT_TRUE(picture && picture->Attribute("image")) << "no picture";
            // Drops the leading slash: joined to a folder with the path operator, an absolute path
            // would replace the folder instead of extending it.
            const std::string file = std::string(picture->Attribute("image")).substr(1);
            EXPECT_NE(file.find(quest), std::string::npos) << file << " is the quest's own";
            for (const char* resolution : form.resolutions)
                EXPECT_TRUE(fs::exists(sourceDir() / "data/resolution" / resolution / file)) << file << " in " << resolution;
        }
    }
}

// The notification an episode gives when it opens names a text of both languages with a place
// for the game's name, and a picture that exists: a missing one shows the key in the log and
// writes error lines.
TEST_F(ShippedContent, EpisodeNotificationsNameTextsAndPicturesThatExist) {
    loadLibrary();
    ScopedDevice scoped(s_device);
    // Counts the messages found in both rounds, so an episode with one adds two. The check at the
    // end keeps the test from passing when no episode has a message at all.
    int named = 0;
    for (const char* language : {"EN", "RU"}) {
        Localization localization("data/localization", "EN");
        CharacterSet characters;
        localization.loadLanguage(language, characters);
        for (const auto& name : library.getGameNames()) {
            const LogicEpisode& e = *library.findEpisode(name);
            SCOPED_TRACE(std::string(language) + " " + name);
            const std::string message = e.getPropertyOr("unlockNotificationMsg", "");
            if (!message.empty()) {
                ++named;
                const std::string text = localization.localize(message, true);
                EXPECT_NE(text, message) << "a text for " << message;
                // The placeholder must survive translation, or the notification could not say
                // which game was opened.
                EXPECT_NE(text.find("%s"), std::string::npos) << "the game's name has a place: " << text;
            }
            const std::string icon = e.getPropertyOr("unlockNotificationIcon", "");
            if (!icon.empty()) {
                // The picture does not depend on the language. relative_path() removes the leading
                // slash, so that the name extends the folder and does not replace it.
                for (const char* resolution : {"1024x768", "1366x768"})
                    EXPECT_TRUE(fs::exists(sourceDir() / "data/resolution" / resolution / fs::path(icon).relative_path()))
                        << resolution << ": " << icon;
            }
        }
    }
    EXPECT_GT(named, 0);
}

TEST_F(ShippedContent, CommandsNameExistingGamesAndElements) {
    loadLibrary();
    int commands = 0;
    for (const auto& name : library.getGameNames()) {
        const LogicEpisode& e = *library.findEpisode(name);
        for (const auto& [id, condition] : e.getActions()) {
            for (const auto& c : condition->commands()) {
                ++commands;
                SCOPED_TRACE(name + " " + id + " " + c.name);
                if (c.name == "unlock" || c.name == "next_episode") {
                    // Checked with ASSERT before params[0] is read; a command with no parameter or
                    // with two ends the test here.
                    ASSERT_EQ(c.params.size(), 1u);
                    EXPECT_NE(library.findEpisode(c.params[0]), nullptr) << c.params[0];
                }
                if (c.name == "open_element") {
                    ASSERT_EQ(c.params.size(), 1u);
                    // The element must belong to the episode that holds the command; being known
                    // to another game is not enough.
                    EXPECT_TRUE(e.getElements().contains(c.params[0])) << c.params[0];
                }
            }
        }
    }
    // Guards the loops above, which would check nothing if the actions came out empty.
    EXPECT_GT(commands, 10);
}

TEST_F(ShippedContent, QuotesMessagesAndLinksNameElementsOfTheGame) {
    loadLibrary();
    // The names of all games together, because the quotes, messages and articles are kept per
    // language and not per episode.
    std::set<std::string> elements;
    for (const auto& name : library.getGameNames())
        for (const auto& [n, info] : library.findEpisode(name)->getElements().elements) elements.insert(n);
    ScopedDevice scoped(s_device);
    for (const char* language : {"EN", "RU"}) {
        const std::string folder = std::string("data/localization/") + language + "/";
        CSVReader quotes;
        quotes.parseFile(folder + "quotes.txt");
        for (std::uint32_t row = 0; row < quotes.rowCount(); ++row) {
            const std::string key = quotes.cell(row, 0);
            // Rows with a single cell or without a key are passed over, so they need not name an
            // element.
            if (quotes.cellCount(row) >= 2 && !key.empty()) {
                // Rows are counted from 0 in the reader and reported from 1, so index 4 is shown
                // as row 5.
                EXPECT_TRUE(elements.count(key)) << folder << "quotes.txt row " << row + 1 << ": " << key;
            }
        }
        CSVReader messages;
        messages.parseFile(folder + "messages.txt");
        for (std::uint32_t row = 0; row < messages.rowCount(); ++row) {
            if (messages.cellCount(row) < 3) continue;
            // The first two cells of a message row are both element names, and the row counts only
            // if a third cell follows them: in Fire, Water, text, the first two are looked up.
            for (std::uint32_t c = 0; c < 2; ++c) {
                EXPECT_TRUE(elements.count(messages.cell(row, c)))
                    << folder << "messages.txt row " << row + 1 << ": " << messages.cell(row, c);
            }
        }
        // Articles are named by an element or by an artifact's id.
        std::set<std::string> artifacts;
        TiXmlDocument artifactList;
        if (xmlLoadFile(&artifactList, "data/artifacts.xml") && artifactList.RootElement())
            for (const TiXmlElement* a = artifactList.RootElement()->FirstChildElement("Artifact"); a;
                 a = a->NextSiblingElement("Artifact"))
                artifacts.insert(xmlAttrString(a, "id", ""));
        // Fails when the artifact list could not be read, which would otherwise show up only as
        // unknown names among the articles below.
        EXPECT_FALSE(artifacts.empty());
        TiXmlDocument links;
        if (xmlLoadFile(&links, folder + "knowledge.xml") && links.FirstChildElement("Links")) {
            for (const TiXmlElement* e = links.FirstChildElement("Links")->FirstChildElement("String"); e;
                 e = e->NextSiblingElement("String")) {
                const std::string name = xmlAttrString(e, "name", "");
                // Row() is the line on which the element stands in the file, so the message leads
                // straight to the entry.
                EXPECT_TRUE(elements.count(name) || artifacts.count(name)) << folder << "knowledge.xml line " << e->Row();
            }
        }
    }
}
