#include "LayerMap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/MemoryDevice.h"
#include "support/TempDir.h"

namespace {

using zs::test::LayerMap;

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// The shipped tree: every include between folders of src/ keeps the layers of src/CMakeLists.txt.
class ShippedLayers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_map = new LayerMap(zs::test::sourceDir()); }
    static void TearDownTestSuite() {
        delete s_map;
        s_map = nullptr;
    }
    static LayerMap* s_map;
};
LayerMap* ShippedLayers::s_map = nullptr;

TEST_F(ShippedLayers, ReadsTheLibrariesAndTheIncludes) {
    EXPECT_EQ(s_map->problems(), std::vector<std::string>{});
    EXPECT_EQ(s_map->folders().at("GameFlow"), "zs_game");
    EXPECT_EQ(s_map->folders().at("KMessageBoxManager"), "zs_ui");
    EXPECT_GT(s_map->includeCount(), 1000u);
}

TEST_F(ShippedLayers, NoIncludeReachesUpward) { EXPECT_EQ(joined(s_map->upwardIncludes()), ""); }

TEST_F(ShippedLayers, NoFolderCycle) { EXPECT_EQ(joined(s_map->folderCycles()), ""); }

TEST_F(ShippedLayers, EveryIncludeIntoAnotherLibraryHasALink) { EXPECT_EQ(joined(s_map->unlinkedIncludes()), ""); }

// A small tree of the test's own, a fault planted in each case.
struct PlantedCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // from the root
    std::vector<std::string> upward, cycles, unlinked;        // the messages, in order
};

const char* const kTwoLibraries = "zs_group(zs_low low)\nzs_group(zs_high high)  # high over low\n";

class PlantedTree : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedTree, NamesTheFileAndTheInclude) {
    const PlantedCase& c = GetParam();
    zs::test::TempDir dir;
    for (const auto& [path, text] : c.files) dir.write(path, text);
    LayerMap map(dir.path());
    EXPECT_EQ(map.problems(), std::vector<std::string>{});
    EXPECT_EQ(map.upwardIncludes(), c.upward);
    EXPECT_EQ(map.folderCycles(), c.cycles);
    EXPECT_EQ(map.unlinkedIncludes(), c.unlinked);
}

const std::string kUpward =
    "src/low/Low.cpp:2 includes \"high/High.h\": an upward include, from low/ (zs_low) to high/ (zs_high), which "
    "src/CMakeLists.txt lists above it; reach upward through an interface the lower folder owns, handed in by the "
    "higher one";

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
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace
