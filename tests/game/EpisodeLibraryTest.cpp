/*
 * Checks how episodes and the list that names them are loaded. EpisodeLibrary reads the game list,
 * creates a LogicEpisode for each accepted entry, lets it load its own file with the elements and
 * reactions that file points to, then sets the entry's flags. After that it joins episodes into
 * packages along their "next" names and breaks rings of inherited progress. All files live in a
 * MemoryDevice, and faults are expected in the log while the rest of the data still loads.
 */
#include "game/EpisodeLibrary.h"

#include <gtest/gtest.h>

#include "core/ExpressionParser.h"
#include "support/LogCapture.h"
#include "support/MemoryDevice.h"

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {
// A condition that is met at any time. It is registered under a name so that an episode file can
// ask for it by its class attribute.
class Holds : public LogicCondition {
public:
    bool isMet() override { return true; }
};

// Answers symbols from a map the test fills; an unknown symbol resolves to empty text.
class MapResolver : public SymbolResolver {
public:
    std::map<std::string, std::string> values;
    std::string resolve(const std::string& symbol) override {
        auto it = values.find(symbol);
        return it == values.end() ? std::string() : it->second;
    }
};

// Three elements in two groups. The package totals expected further down, such as 3 elements and 2
// groups for a single episode, follow from this text.
const char* kElements =
    "<Elements>\n"
    "<Element group=\"Base\">Water</Element>\n"
    "<Element group=\"Base\">Fire</Element>\n"
    "<Element group=\"Gas\">Steam</Element>\n"
    "</Elements>\n";

struct EpisodeFixture : ::testing::Test {
    MemoryDevice device;
    ScopedDevice scoped{&device};

    // Registers before each test, since loading an episode looks up condition classes by name in
    // the shared factory.
    void SetUp() override { Factory::instance().registerClass("test_holds", &factoryCreate<Holds>); }

    // A small episode of the three elements above, in folder "ep/<name>".
    void addEpisode(const std::string& name, const std::string& extra = "") {
        // The episode names its two tables without a folder, so they are found next to
        // episode.xml. The extra text goes inside the Episode element, after the start list.
        const std::string folder = "data/ep/" + name + "/";
        device.dataFiles[folder + "episode.xml"] =
            "<Episode><Elements>elements.xml</Elements><Reactions>reactions.xml</Reactions>"
            "<Start><Element>Water</Element></Start>" + extra + "</Episode>";
        device.dataFiles[folder + "elements.xml"] = kElements;
        device.dataFiles[folder + "reactions.xml"] =
            "<Reactions><Reaction e0=\"Water\" e1=\"Fire\" r0=\"Steam\"/></Reactions>";
    }
    // The opening tag takes the first line and package() ends each entry with a line break, so
    // entry n stands on line n + 1. Tests that look for a position in the log depend on this.
    void setList(const std::string& packages) {
        device.dataFiles["data/zibble_sky.xml"] = "<Game>\n" + packages + "</Game>\n";
    }
    // The file attribute starts at "ep/", while the files are stored under "data/ep/": paths in
    // the game list are relative to the data folder.
    static std::string package(const std::string& name, const std::string& attributes = "") {
        return "<Package name=\"" + name + "\" file=\"ep/" + name + "/episode.xml\" " + attributes + "/>\n";
    }
};
}  // namespace

TEST_F(EpisodeFixture, EpisodeReadsEveryPartOfItsFile) {
    device.dataFiles["data/ep/one/episode.xml"] =
        "<Episode version=\"3\" spec_total=\"40\">\n"
        "<Layout>Groups</Layout><Groups>ignored</Groups>\n"
        "<Elements>../shared/elements.xml</Elements>\n"
        "<Reactions type=\"csv\">/data/tables/r.csv</Reactions>\n"
        "<Save>one_save.xml</Save>\n"
        "<Actions><Condition class=\"test_holds\"><Action cmd=\"open_element\" param=\"Fire\"/></Condition></Actions>\n"
        "<Start><Element count=\"5\">Water</Element><Element count=\"1\">Fire</Element>"
        "<Element>Steam</Element><Element></Element></Start>\n"
        "<Reset><Element>Fire</Element><Element>Unknown</Element></Reset>\n"
        "<NeedArtifacts><Artifact>lens</Artifact><Artifact></Artifact><Artifact>map</Artifact></NeedArtifacts>\n"
        "<Parameters><Param name=\"a\">1</Param><Param name=\"a\">2</Param><Param name=\"b\"></Param></Parameters>\n"
        "<Parameters><Param name=\"c\">3</Param><Param>4</Param></Parameters>\n"
        "<Properties><Property key=\"gameName\">GAME_ONE</Property></Properties>\n"
        "</Episode>\n";
    // "../shared/elements.xml" is resolved from the episode's folder data/ep/one, which gives
    // data/ep/shared/elements.xml. The reactions path starts with a slash and so counts from the
    // root, not from that folder.
    device.dataFiles["data/ep/shared/elements.xml"] = kElements;
    device.dataFiles["data/tables/r.csv"] = "Water,Fire,Steam,$heat=+2\n";
    LogicEpisode e("one");
    e.load("data/ep/one/episode.xml");
    EXPECT_EQ(e.getName(), "one");
    EXPECT_EQ(e.getFilePath(), "data/ep/one/episode.xml");
    EXPECT_EQ(e.getVersion(), 3);
    EXPECT_EQ(e.getSpecTotal(), 40u);
    EXPECT_EQ(e.getLayout(), "Groups");
    // The file has no GameType element, so the type falls back to "main".
    EXPECT_EQ(e.getGameType(), "main");
    EXPECT_EQ(e.getSaveName(), "one_save.xml");
    EXPECT_EQ(e.getElements().elements.size(), 3u);
    EXPECT_TRUE(e.hasReactionsTable());
    ASSERT_EQ(e.getReactions().size(), 1u);
    // The last column, "$heat=+2", is a change to a property and not a second result element.
    EXPECT_EQ(e.getReactions().begin()->second.propertyChanges.size(), 1u);
    ASSERT_EQ(e.getActions().size(), 1u);
    // The condition has no name of its own, so it is stored under a generated key.
    EXPECT_EQ(e.getActions().begin()->first, "_0");
    // The start entry without text adds nothing.
    EXPECT_EQ(e.getStartElements(), (std::set<std::string>{"Fire", "Steam", "Water"}));
    // A start count of 1 is not stored as a count: Fire stays at 0, while Water gets its 5.
    EXPECT_EQ(e.getElements().find("Water")->count, 5u);
    EXPECT_EQ(e.getElements().find("Fire")->count, 0u);
    // Reset names are not checked against the elements, so "Unknown" is kept; a start entry naming
    // an unknown element is dropped.
    EXPECT_EQ(e.getResetElements(), (std::set<std::string>{"Fire", "Unknown"}));
    // The artifacts keep the order of the file, and the empty one is left out.
    EXPECT_EQ(e.getNeededArtifacts(), (std::list<std::string>{"lens", "map"}));
    // A repeated name takes the later value, and a second Parameters block adds to the first.
    // Entries without a name or without text are dropped.
    EXPECT_EQ(e.getParameters(), (std::map<std::string, std::string>{{"a", "2"}, {"c", "3"}}));
    EXPECT_EQ(e.getPropertyOr("gameName", ""), "GAME_ONE");
}

TEST_F(EpisodeFixture, GameTypeAndReactionFormFollowTheFile) {
    addEpisode("q", "<GameType>quest</GameType>");
    LogicEpisode e("q");
    e.load("data/ep/q/episode.xml");
    EXPECT_EQ(e.getGameType(), "quest");
    EXPECT_FALSE(e.hasReactionsTable());
    EXPECT_EQ(e.getReactions().size(), 1u);
}

TEST_F(EpisodeFixture, BrokenEpisodeFileIsLoggedWithFileAndLineAndLeftEmpty) {
    LogCapture log;
    // Start is still open when </Episode> arrives on the fourth line, so that is the position
    // expected in the log.
    device.dataFiles["data/ep/bad/episode.xml"] = "<Episode>\n<Elements>e.xml</Elements>\n<Start>\n</Episode>\n";
    LogicEpisode e("bad");
    e.load("data/ep/bad/episode.xml");
    EXPECT_TRUE(e.getElements().elements.empty());
    EXPECT_TRUE(e.getReactions().empty());
    EXPECT_TRUE(log.contains("data/ep/bad/episode.xml"));
    EXPECT_TRUE(log.contains("data/ep/bad/episode.xml:4:")) << "the position of the fault is in the message";
}

TEST_F(EpisodeFixture, ReactionsAndStartEntriesNamingUnknownElementsAreSkippedAndLogged) {
    LogCapture log;
    addEpisode("x");
    device.dataFiles["data/ep/x/episode.xml"] =
        "<Episode><Elements>elements.xml</Elements><Reactions>reactions.xml</Reactions>\n"
        "<Start><Element>Water</Element>\n<Element>Ghost</Element></Start></Episode>";
    device.dataFiles["data/ep/x/reactions.xml"] =
        "<Reactions>\n"
        "<Reaction e0=\"Water\" e1=\"Fire\" r0=\"Steam\"/>\n"
        "<Reaction e0=\"Water\" e1=\"Wood\" r0=\"Steam\"/>\n"
        "<Reaction e0=\"Fire\" e1=\"Fire\" r0=\"Steam\" r1=\"Plasma\"/>\n"
        "</Reactions>\n";
    LogicEpisode e("x");
    e.load("data/ep/x/episode.xml");
    // One unknown name drops the whole reaction, be it an ingredient or a result: the last one
    // fails on r1 alone, although its other names are known.
    ASSERT_EQ(e.getReactions().size(), 1u);
    // The ingredients come out in sorted order, not in the order of e0 and e1.
    EXPECT_EQ(e.getReactions().begin()->second.toString(), "Fire,Water = Steam");
    EXPECT_TRUE(log.contains("reactions.xml:3")) << "Wood";
    EXPECT_TRUE(log.contains("reactions.xml:4")) << "Plasma";
    EXPECT_TRUE(log.contains("episode.xml:3: start element \"Ghost\"")) << "Ghost";
    EXPECT_EQ(e.getStartElements(), (std::set<std::string>{"Water"}));
}

TEST_F(EpisodeFixture, LibraryReadsFlagsAndConditionsOfEachEntry) {
    MapResolver resolver;
    resolver.values = {{"$config.open", "1"}};
    for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h"}) addEpisode(n);
    setList(package("a", "unlocked=\"1\" canopened=\"0\"") + package("b", "unlocked=\"2\" canopened=\"2\"") +
            package("c", "unlocked_if=\"$config.open == 1\"") +
            package("d", "unlocked=\"1\" unlocked_if=\"$config.open == 0\" reset=\"next\" inherit_progress=\"a\"") +
            package("e", "create_if=\"$config.open == 0\" next=\"a\"") + package("f", "create_if=\"$config.open == 1\"") +
            package("g", "reset=\"Next\"") + "<Package name=\"h\"/>\n<Package file=\"ep/h/episode.xml\"/>\n" +
            package("a", "unlocked=\"0\""));
    LogCapture log;
    EpisodeLibrary library(&resolver);
    library.load("data/zibble_sky.xml");
    // "e" is missing because its create_if does not hold, and "h" because one of its entries has
    // no file and the other no name.
    EXPECT_EQ(library.getGameNames(), (std::set<std::string>{"a", "b", "c", "d", "f", "g"}));
    EXPECT_EQ(library.getMainGame(), "a");
    EXPECT_TRUE(library.findEpisode("a")->isUnlocked()) << "the first entry of a name wins";
    EXPECT_FALSE(library.findEpisode("a")->canBeOpened());
    // Just the value 1 switches these flags on; 2 counts as off. Without a canopened attribute an
    // episode can be opened, as "c" shows.
    EXPECT_FALSE(library.findEpisode("b")->isUnlocked());
    EXPECT_FALSE(library.findEpisode("b")->canBeOpened());
    // A condition that holds unlocks the episode without an unlocked attribute.
    EXPECT_TRUE(library.findEpisode("c")->isUnlocked());
    EXPECT_TRUE(library.findEpisode("c")->canBeOpened());
    // Either source is enough: unlocked="1" stands although the condition of "d" does not hold.
    EXPECT_TRUE(library.findEpisode("d")->isUnlocked());
    EXPECT_TRUE(library.findEpisode("d")->isResetNext());
    EXPECT_EQ(library.findEpisode("d")->getInheritProgress(), "a");
    // The value is compared exactly, so "Next" with a capital letter does not count.
    EXPECT_FALSE(library.findEpisode("g")->isResetNext());
    EXPECT_EQ(library.findEpisode("e"), nullptr);
    // "e" names "a" as its next game, but it was never created, so "a" has no predecessor.
    EXPECT_EQ(library.getPreviousGame("a"), "") << "a skipped entry leaves no trace";
    EXPECT_EQ(library.findEpisode("a")->getElements().elements.size(), 3u);
    EXPECT_TRUE(log.contains("data/zibble_sky.xml:9")) << "the entries without name or file";
    EXPECT_TRUE(log.contains("data/zibble_sky.xml:11")) << "the repeated name";
}

TEST_F(EpisodeFixture, SkippedFirstEntryLeavesTheMainGameEmpty) {
    addEpisode("a");
    addEpisode("b");
    // Without a resolver the two sides are compared as they stand, and "x" differs from "y". The
    // main game is tied to the first entry of the list, so "b" does not take over when that entry
    // is skipped.
    setList(package("a", "create_if=\"x == y\"") + package("b"));
    EpisodeLibrary library;
    library.load("data/zibble_sky.xml");
    EXPECT_EQ(library.getMainGame(), "");
    EXPECT_EQ(library.getGameNames(), (std::set<std::string>{"b"}));
}

TEST_F(EpisodeFixture, NextChainsFormPackagesWithTotals) {
    for (const char* n : {"a", "b", "c", "q", "r"}) addEpisode(n);
    // "c" shares Water with the others and adds Snow in a group of its own. The package a, b, c
    // therefore has Water, Fire, Steam and Snow, 4 elements, in Base, Gas and Ice, 3 groups;
    // shared elements count once.
    device.dataFiles["data/ep/c/elements.xml"] =
        "<Elements><Element group=\"Base\">Water</Element><Element group=\"Ice\" adult=\"1\">Snow</Element></Elements>";
    // "b" is listed before "a" on purpose: a package starts at a game that no other names as next,
    // wherever it stands in the list.
    setList(package("b", "next=\"c\"") + package("a", "next=\"b\"") + package("c") + package("q", "next=\"missing\"") +
            package("r", "next=\"\""));
    EpisodeLibrary library;
    library.load("data/zibble_sky.xml");
    ASSERT_EQ(library.getPackages().size(), 3u);
    EXPECT_EQ(library.getPackages()[0], (std::list<std::string>{"a", "b", "c"}));
    EXPECT_EQ(library.getPackages()[1], (std::list<std::string>{"q"}));
    EXPECT_EQ(library.getPackages()[2], (std::list<std::string>{"r"}));
    // With false the list stops at the given game; with true it runs to the end of the package.
    EXPECT_EQ(library.getPackageGames("b", false), (std::list<std::string>{"a", "b"}));
    EXPECT_EQ(library.getPackageGames("b", true), (std::list<std::string>{"a", "b", "c"}));
    // A name that belongs to no package gets the games of the last package.
    EXPECT_EQ(library.getPackageGames("nobody", false), (std::list<std::string>{"r"}));
    EXPECT_EQ(library.getNextGame("a"), "b");
    // The next name is returned as written, even if no such game exists; the package of "q" simply
    // ends there.
    EXPECT_EQ(library.getNextGame("q"), "missing");
    EXPECT_EQ(library.getNextGame("nobody"), "");
    EXPECT_EQ(library.getPreviousGame("c"), "b");
    EXPECT_EQ(library.getPreviousGame("a"), "");
    for (const char* n : {"a", "b", "c"}) {
        EXPECT_EQ(library.findEpisode(n)->getPackageElementTotal(), 4u) << "adult elements count too";
        EXPECT_EQ(library.findEpisode(n)->getPackageGroupTotal(), 3u);
    }
    EXPECT_EQ(library.findEpisode("q")->getPackageElementTotal(), 3u);
    EXPECT_EQ(library.findEpisode("q")->getPackageGroupTotal(), 2u);
}

TEST_F(EpisodeFixture, RingsOfNextGamesEndWithALoggedError) {
    for (const char* n : {"x", "y", "h", "m", "n"}) addEpisode(n);
    // "x" and "y" name each other, so neither can be a head and they form no package. "h" is a
    // head and leads to "m" and "n"; the walk stops when "n" points back to "m".
    setList(package("x", "next=\"y\"") + package("y", "next=\"x\"") + package("h", "next=\"m\"") +
            package("m", "next=\"n\"") + package("n", "next=\"m\""));
    LogCapture log;
    EpisodeLibrary library;
    library.load("data/zibble_sky.xml");
    ASSERT_EQ(library.getPackages().size(), 1u) << "a ring has no head";
    EXPECT_EQ(library.getPackages()[0], (std::list<std::string>{"h", "m", "n"}));
    EXPECT_TRUE(log.contains("\"x\" lies on a ring"));
    EXPECT_TRUE(log.contains("returns to \"m\""));
    // "x" is in no package, so it falls back to the last one, here the only one.
    EXPECT_EQ(library.getPackageGames("x", true), (std::list<std::string>{"h", "m", "n"}));
}

TEST_F(EpisodeFixture, InheritProgressRingIsBrokenWithALoggedError) {
    for (const char* n : {"a", "b", "c", "d"}) addEpisode(n);
    setList(package("a", "inherit_progress=\"b\"") + package("b", "inherit_progress=\"c\"") +
            package("c", "inherit_progress=\"a\"") + package("d", "inherit_progress=\"d\""));
    LogCapture log;
    EpisodeLibrary library;
    library.load("data/zibble_sky.xml");
    EXPECT_TRUE(log.contains("inherit_progress runs in a ring"));
    // no chain of sources revisits a game any more
    for (const auto& name : library.getGameNames()) {
        // Follows the sources from each game. The set starts with the game itself, so a link back
        // to it fails the insert at once, and the assertion ends the test instead of looping for
        // ever. A source that names no loaded episode ends the walk as well.
        std::set<std::string> seen{name};
        std::string current = name;
        while (LogicEpisode* e = library.findEpisode(current)) {
            current = e->getInheritProgress();
            if (current.empty()) break;
            ASSERT_TRUE(seen.insert(current).second) << "ring from " << name;
        }
    }
    // Only the link that closes the ring is cleared: a to b and b to c stay, c to a goes. "d",
    // which named itself, loses its source too.
    EXPECT_EQ(library.findEpisode("a")->getInheritProgress(), "b");
    EXPECT_EQ(library.findEpisode("b")->getInheritProgress(), "c");
    EXPECT_EQ(library.findEpisode("c")->getInheritProgress(), "");
    EXPECT_EQ(library.findEpisode("d")->getInheritProgress(), "");
}

TEST_F(EpisodeFixture, BrokenEpisodeIsSkippedAndTheRestLoads) {
    addEpisode("good");
    device.dataFiles["data/ep/bad/episode.xml"] = "<Episode><Elements>";
    setList(package("bad", "unlocked=\"1\"") + package("good"));
    LogCapture log;
    EpisodeLibrary library;
    library.load("data/zibble_sky.xml");
    // The episode object is kept although its file could not be read, so lookups by name still
    // find it, with empty contents.
    ASSERT_NE(library.findEpisode("bad"), nullptr);
    EXPECT_TRUE(library.findEpisode("bad")->getElements().elements.empty());
    EXPECT_TRUE(library.findEpisode("bad")->isUnlocked()) << "the game list's flags are still set";
    EXPECT_EQ(library.findEpisode("good")->getElements().elements.size(), 3u);
    EXPECT_TRUE(log.contains("data/ep/bad/episode.xml"));
}

TEST_F(EpisodeFixture, MissingOrForeignGameListGivesAnEmptyLibrary) {
    addEpisode("a");
    setList(package("a"));
    EpisodeLibrary library;
    // The first load fills the library so that the checks after the later loads prove that old
    // contents are dropped, not merely that nothing was added.
    library.load("data/zibble_sky.xml");
    ASSERT_EQ(library.getGameNames().size(), 1u);
    // The entry itself is well formed; the root element's name alone keeps it from being read.
    device.dataFiles["data/zibble_sky.xml"] = "<List>" + package("a") + "</List>";
    library.load("data/zibble_sky.xml");
    EXPECT_TRUE(library.getGameNames().empty());
    EXPECT_TRUE(library.getPackages().empty());
    // With no packages at all, there is no last one to fall back to, and the list is empty.
    EXPECT_TRUE(library.getPackageGames("a", true).empty());
    library.load("data/none.xml");
    EXPECT_TRUE(library.getGameNames().empty());
    // The path is remembered even when the file does not exist.
    EXPECT_EQ(library.getListPath(), "data/none.xml");
}
