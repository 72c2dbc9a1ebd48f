/*
 * Checks the layer map in two ways: against the project's own tree, which has to keep its rules,
 * and against small trees written to a temporary folder with known faults in them. The
 * shipped-tree tests share one map, built once for the suite, and expect empty message lists,
 * apart from two lists of accepted leftovers that have to match what is found in both directions.
 * The planted trees compare the complete messages, so wording, line numbers and order are all part
 * of what is tested.
 */
#include "LayerMap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/MemoryDevice.h"
#include "support/TempDir.h"

namespace {

using zs::test::LayerMap;

// Turns the messages into one string, so that a failed comparison with "" prints each offending
// include on its own line. An empty list gives "".
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// The shipped tree: every include between folders of src/ keeps the layers of src/CMakeLists.txt.
class ShippedLayers : public ::testing::Test {
protected:
    // Built once per suite, as the constructor walks and reads the whole tree. Sharing it is
    // possible because the tests only call const methods, so none can change what another sees.
    static void SetUpTestSuite() { s_map = new LayerMap(zs::test::sourceDir()); }
    static void TearDownTestSuite() {
        delete s_map;
        s_map = nullptr;
    }
    static LayerMap* s_map;
};
LayerMap* ShippedLayers::s_map = nullptr;

// Keeps the other tests of this suite from passing on nothing: an empty map would also report no
// upward include, no cycle and no missing link. The count is a floor for the includes between
// folders, not an exact figure, so ordinary changes to the tree leave it alone.
TEST_F(ShippedLayers, ReadsTheLibrariesAndTheIncludes) {
    EXPECT_EQ(s_map->problems(), std::vector<std::string>{});
    // at() throws for a folder that is not listed, which fails the test too.
    EXPECT_EQ(s_map->folders().at("GameFlow"), "zs_game");
    EXPECT_EQ(s_map->folders().at("KMessageBoxManager"), "zs_ui");
    EXPECT_GT(s_map->includeCount(), 1000u);
}

TEST_F(ShippedLayers, NoIncludeReachesUpward) { EXPECT_EQ(joined(s_map->upwardIncludes()), ""); }

TEST_F(ShippedLayers, NoFolderCycle) { EXPECT_EQ(joined(s_map->folderCycles()), ""); }

TEST_F(ShippedLayers, EveryIncludeIntoAnotherLibraryHasALink) { EXPECT_EQ(joined(s_map->unlinkedIncludes()), ""); }

TEST_F(ShippedLayers, NoModelIncludesItsFoldersScreens) { EXPECT_EQ(joined(s_map->modelIntoScreens()), ""); }

// A model file of a folder that includes the folder's screen is named; the screen including the
// model, a model including another folder's screens and a folder's own other files are not.
TEST(LayerModelAndScreens, OnlyTheModelReachingIntoItsOwnScreensIsNamed) {
    zs::test::TempDir dir;
    dir.write("src/CMakeLists.txt", "zs_group(zs_low other)\nzs_group(zs_shop shop)\n");
    dir.write("src/shop/CMakeLists.txt", "target_link_libraries(zs_shop PUBLIC zs_low)\n");
    // Carries the same file name as the screen in shop/, so the test shows that the resolved
    // folder decides and not the name Box.h.
    dir.write("src/other/screens/Box.h", "#pragma once\n");
    dir.write("src/shop/screens/Box.h", "#pragma once\n#include \"shop/model/Rule.h\"\n");
    dir.write("src/shop/model/Rule.h", "#pragma once\n#include \"other/screens/Box.h\"\n");
    dir.write("src/shop/model/Rule.cpp", "#include \"shop/model/Rule.h\"\n\n#include \"../screens/Box.h\"\n");
    dir.write("src/shop/Feature.cpp", "#include \"shop/screens/Box.h\"\n");
    LayerMap map(dir.path());
    EXPECT_EQ(map.problems(), std::vector<std::string>{});
    EXPECT_EQ(map.modelIntoScreens(),
              std::vector<std::string>{"src/shop/model/Rule.cpp:3 includes \"shop/screens/Box.h\": the model includes a "
                                       "screen; name an interface in model/ that screens/ implements"});
    // shop is listed after other, so the include from Rule.h into other/screens/ points downward.
    EXPECT_EQ(map.upwardIncludes(), std::vector<std::string>{});
}

// What the messages name, without their line numbers: "ui/WidgetHost.h BonusChecker",
// "tests/ui/CMakeLists.txt zs_shop".
std::set<std::string> named(const std::vector<std::string>& messages, const std::regex& pattern) {
    // "src/ui/WidgetHost.h:2 declares class ShopFeature of app/ ..." becomes "ui/WidgetHost.h
    // ShopFeature". Without the line number an entry in the lists below stays valid when lines
    // above the declaration come or go.
    std::set<std::string> out;
    for (const std::string& message : messages) {
        std::smatch match;
        // A message the pattern does not match goes in whole. It then matches no entry of the
        // lists and is reported, instead of vanishing when the wording in LayerMap changes.
        out.insert(std::regex_search(message, match, pattern) ? match[1].str() + " " + match[2].str() : message);
    }
    return out;
}

// The upward declarations still to go; a new one fails, and so does one listed here once it is gone.
const std::set<std::string> kUpwardDeclarationsLeft = {
    // The device's platform answers through them (the desktop's social login and vertex buffers).
    "core/Device.h SocialHandler", "core/Device.h VertexBuffer",
    "platform/win/DesktopDeviceHooks.h SocialHandler", "platform/win/DesktopDeviceHooks.h VertexBuffer",
    // Dialog delegates are told the dialog that closed.
    "core/DialogDelegate.h Dialog", "core/IAppInterface.h Dialog", "online/cloud/CloudScreens.h Dialog",
    "core/INotificationManager.h NotificationInfo",
};

// The list is held from both sides: a message whose short form is not in it fails as added, and an
// entry without a message fails as gone. The list can therefore not keep entries that would
// silently allow the same declaration to come back.
TEST_F(ShippedLayers, NoHeaderDeclaresAHigherLayersClassBeyondThoseLeft) {
    static const std::regex pattern(R"(^src/(\S+):\d+ declares class (\w+))");
    const std::vector<std::string> messages = s_map->upwardDeclarations();
    std::vector<std::string> added;
    // A single message gives a set of exactly one entry, so begin() can be dereferenced. The full
    // message is kept for the output, as it holds the line number.
    for (const std::string& message : messages)
        if (!kUpwardDeclarationsLeft.count(*named({message}, pattern).begin())) added.push_back(message);
    EXPECT_EQ(joined(added), "");
    const std::set<std::string> found = named(messages, pattern);
    for (const std::string& left : kUpwardDeclarationsLeft)
        EXPECT_TRUE(found.count(left)) << left << " is gone: take it off the list";
}

// The unit test folders that still link above what they test.
const std::set<std::string> kUpwardTestLinksLeft = {
    // The message boxes' layouts bind the shop's price tag.
    "tests/KMessageBoxManager/CMakeLists.txt zs_shop",
    "tests/ui/CMakeLists.txt zs_shop",
    // A reaction end to end in the application, the toolbar's price tag, the groups screen's hint dialog.
    "tests/screens/CMakeLists.txt zs_app",
    "tests/screens/CMakeLists.txt zs_shop",
    "tests/screens/CMakeLists.txt zs_progress",
};

TEST_F(ShippedLayers, NoUnitTestLinksAboveWhatItTestsBeyondThoseLeft) {
    // Test link messages start with the path from the root and have no line number, so the short
    // form keeps the "tests/" prefix: "tests/ui/CMakeLists.txt zs_shop".
    static const std::regex pattern(R"(^(\S+) links (zs_\w+))");
    const std::vector<std::string> messages = s_map->upwardTestLinks();
    std::vector<std::string> added;
    for (const std::string& message : messages)
        if (!kUpwardTestLinksLeft.count(*named({message}, pattern).begin())) added.push_back(message);
    EXPECT_EQ(joined(added), "");
    const std::set<std::string> found = named(messages, pattern);
    for (const std::string& left : kUpwardTestLinksLeft)
        EXPECT_TRUE(found.count(left)) << left << " is gone: take it off the list";
}

// A small tree of the test's own, a fault planted in each case.
struct PlantedCase {
    // Also the source of the test's name, built from its letters and digits only, so two cases
    // must differ in more than spaces and punctuation.
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // from the root
    std::vector<std::string> upward, cycles, unlinked;        // the messages, in order
};

// low gets rank 0 and high rank 1. The trailing comment is part of the test: it has to be stripped
// before the listing is read.
const char* const kTwoLibraries = "zs_group(zs_low low)\nzs_group(zs_high high)  # high over low\n";

class PlantedTree : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedTree, NamesTheFileAndTheInclude) {
    const PlantedCase& c = GetParam();
    zs::test::TempDir dir;
    // All files have to be written before the map is made, because the constructor does all the
    // reading and the queries do not go back to the disk.
    for (const auto& [path, text] : c.files) dir.write(path, text);
    LayerMap map(dir.path());
    EXPECT_EQ(map.problems(), std::vector<std::string>{});
    // Whole lists are compared, so an extra message fails a case just as a missing one does. Each
    // case also states which rules its fault does not break.
    EXPECT_EQ(map.upwardIncludes(), c.upward);
    EXPECT_EQ(map.folderCycles(), c.cycles);
    EXPECT_EQ(map.unlinkedIncludes(), c.unlinked);
}

const std::string kUpward =
    "src/low/Low.cpp:2 includes \"high/High.h\": an upward include, from low/ (zs_low) to high/ (zs_high), which "
    "src/CMakeLists.txt lists above it; reach upward through an interface the lower folder owns, handed in by the "
    "higher one";

// The first case has two includes that are passed over: <vector> is not quoted, and "zlib.h"
// exists neither under src/ nor beside the file. In the second, one include breaks three rules,
// and the cycle starts at high/ because it sorts before low/. In the third the link is commented
// out and must not count. The fourth needs zs_high -> zs_mid -> zs_low, its second step coming
// from the foreach list. In the last, a, a/sub and b rank 0, 1 and 2, so only a -> b points
// upward, and a single library needs no link.
INSTANTIATE_TEST_SUITE_P(
    LayerMap, PlantedTree,
    ::testing::Values(
        PlantedCase{"a downward include with its link",
                    {{"src/CMakeLists.txt", kTwoLibraries},
                     {"src/high/CMakeLists.txt", "target_link_libraries(zs_high PUBLIC zs_low)\n"},
                     {"src/low/Low.h", "#pragma once\n"},
                     {"src/high/High.cpp", "#include \"low/Low.h\"\n#include <vector>\n#include \"zlib.h\"\n"}},
                    {}, {}, {}},
        PlantedCase{"an upward include, which also closes a cycle",
                    {{"src/CMakeLists.txt", kTwoLibraries},
                     {"src/high/CMakeLists.txt", "target_link_libraries(zs_high PUBLIC zs_low)\n"},
                     {"src/low/Low.h", "#pragma once\n"},
                     {"src/low/Low.cpp", "#include \"low/Low.h\"\n#include \"high/High.h\"\n"},
                     {"src/high/High.h", "#pragma once\n#include \"low/Low.h\"\n"}},
                    {kUpward},
                    {"folder cycle: high/ -> low/ -> high/ (src/high/High.h:2 includes \"low/Low.h\"; src/low/Low.cpp:2 "
                     "includes \"high/High.h\")"},
                    {"src/low/Low.cpp:2 includes \"high/High.h\": zs_low does not link zs_high (add it to "
                     "target_link_libraries of zs_low, or include no header of it)"}},
        PlantedCase{"a downward include without a link",
                    {{"src/CMakeLists.txt", kTwoLibraries},
                     {"src/high/CMakeLists.txt", "# target_link_libraries(zs_high PUBLIC zs_low)\n"},
                     {"src/low/Low.h", "#pragma once\n"},
                     {"src/high/High.cpp", "\n\n#include \"low/Low.h\"\n"}},
                    {}, {},
                    {"src/high/High.cpp:3 includes \"low/Low.h\": zs_high does not link zs_low (add it to "
                     "target_link_libraries of zs_high, or include no header of it)"}},
        PlantedCase{"links through a foreach list and through a library between",
                    {{"src/CMakeLists.txt", "zs_group(zs_low low)\nzs_group(zs_mid mid)\nzs_group(zs_high high)\n"},
                     {"src/mid/CMakeLists.txt", "foreach(lib zs_other zs_low)\n  if(TARGET ${lib})\n"
                                                "    target_link_libraries(zs_mid PUBLIC ${lib})\n  endif()\nendforeach()\n"},
                     {"src/high/CMakeLists.txt", "target_link_libraries(zs_high PUBLIC zs_mid)\n"},
                     {"src/low/Low.h", "#pragma once\n"},
                     {"src/mid/Mid.h", "#include \"low/Low.h\"\n"},
                     {"src/high/High.cpp", "#include \"low/Low.h\"\n#include \"mid/Mid.h\"\n"}},
                    {}, {}, {}},
        PlantedCase{"folders of one library, listed lowest first; an include beside the file",
                    {{"src/CMakeLists.txt", "zs_group(zs_one a a/sub b)\n"},
                     {"src/a/A.h", "#pragma once\n"},
                     {"src/a/sub/Sub.h", "#include \"../A.h\"\n"},
                     {"src/b/B.h", "#include \"a/sub/Sub.h\"\n"},
                     {"src/a/A.cpp", "#include \"b/B.h\"\n"}},
                    {"src/a/A.cpp:1 includes \"b/B.h\": an upward include, from a/ (zs_one) to b/ (zs_one), which "
                     "src/CMakeLists.txt lists above it; reach upward through an interface the lower folder owns, "
                     "handed in by the higher one"},
                    {"folder cycle: a/ -> b/ -> a/sub/ -> a/ (src/a/A.cpp:1 includes \"b/B.h\"; src/b/B.h:1 includes "
                     "\"a/sub/Sub.h\"; src/a/sub/Sub.h:1 includes \"a/A.h\")"},
                    {}}),
    [](const ::testing::TestParamInfo<PlantedCase>& param) {
        // GoogleTest does not accept spaces or punctuation in a parameter's name, so "a downward
        // include with its link" becomes "adownwardincludewithitslink".
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Declarations and test links, a fault planted in each case.
struct PlantedReachCase {
    // Gives the test its name, with the same need to stay unique once spaces and punctuation are
    // dropped.
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // from the root
    std::vector<std::string> declarations, testLinks;         // the messages, in order
};

class PlantedReach : public ::testing::TestWithParam<PlantedReachCase> {};

TEST_P(PlantedReach, NamesTheFileAndWhatItReaches) {
    const PlantedReachCase& c = GetParam();
    zs::test::TempDir dir;
    for (const auto& [path, text] : c.files) dir.write(path, text);
    LayerMap map(dir.path());
    EXPECT_EQ(map.problems(), std::vector<std::string>{});
    // The planted trees reach upward only through declarations and test links. An upward include
    // here would mean that the tree itself is wrong for its case.
    EXPECT_EQ(map.upwardIncludes(), std::vector<std::string>{});
    EXPECT_EQ(map.upwardDeclarations(), c.declarations);
    EXPECT_EQ(map.upwardTestLinks(), c.testLinks);
}

// As folders, ui ranks 0 and app 1; the libraries zs_ui and zs_app get the same numbers.
// Declarations are judged by the first pair, test links by the second.
const char* const kUiAndApp = "zs_group(zs_ui ui)\nzs_group(zs_app app)\n";

INSTANTIATE_TEST_SUITE_P(
    LayerMap, PlantedReach,
    ::testing::Values(
        PlantedReachCase{"a widget host naming the application's feature",
                         {{"src/CMakeLists.txt", kUiAndApp},
                          {"src/ui/WidgetHost.h", "#pragma once\nclass ShopFeature;\nclass WidgetHost {\npublic:\n"
                                                  "    virtual ShopFeature* shopFeature() { return nullptr; }\n};\n"},
                          {"src/app/ShopFeature.h", "#pragma once\n#include \"ui/WidgetHost.h\"\n"
                                                    "class ShopFeature : public Feature {\n};\n"}},
                         {"src/ui/WidgetHost.h:2 declares class ShopFeature of app/ (zs_app), which src/CMakeLists.txt "
                          "lists above ui/ (zs_ui): a lower header naming a higher layer's class; reach upward through "
                          "an interface the lower folder owns, handed in by the higher one"},
                         {}},
        PlantedReachCase{"declarations downward, of a class of no folder, or nested in a class",
                         {{"src/CMakeLists.txt", kUiAndApp},
                          {"src/ui/Widget.h", "#pragma once\nstruct Widget {\n    struct State;\n};\nclass TiXmlElement;\n"},
                          {"src/app/App.h", "#pragma once\nclass Widget;\nstruct Widget;\nclass App\n{\n    struct State {};\n};\n"}},
                         {}, {}},
        PlantedReachCase{"a unit test linking above its library; display tests, demos and whole-program tests may",
                         {{"src/CMakeLists.txt", kUiAndApp},
                          {"tests/ui/CMakeLists.txt", "zs_test_suite(ui LIBS zs_ui)\nforeach(suite IN LISTS s)\n"
                                                      "  target_link_libraries(${suite} PRIVATE zs_app)\nendforeach()\n"},
                          {"tests/ui/UiTest.cpp", "\n"},
                          {"tests/ui/display/CMakeLists.txt", "zs_test_suite(ui_display LIBS zs_app)\n"},
                          {"tests/ui/display/UiTest.cpp", "\n"},
                          {"tests/ui/switching/CMakeLists.txt", "add_executable(demo Demo.cpp)\n"
                                                                "target_link_libraries(demo PRIVATE zs_app)\n"},
                          {"tests/ui/switching/SwitchDisplayTest.cpp", "\n"},
                          {"tests/app/AppTest.cpp", "\n"},
                          {"tests/playthrough/PlayTest.cpp", "\n"},
                          {"tests/app/CMakeLists.txt", "zs_test_suite(app LIBS zs_app zs_ui zs_testsupport)\n"},
                          {"tests/playthrough/CMakeLists.txt", "zs_test_executable(p \"long\" 1 P.cpp LIBS zs_app)\n"}},
                         {},
                         {"tests/ui/CMakeLists.txt links zs_app, above zs_ui of ui/ that it tests: a test of a lower "
                          "layer reaching a higher one (test it beside the higher one, or hand the lower one a "
                          "stand-in)"}}),
    [](const ::testing::TestParamInfo<PlantedReachCase>& param) {
        std::string name;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        for (const char* c = param.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace
