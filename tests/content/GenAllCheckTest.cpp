// scripts/gen_all.py --check on a copy of the repository's scripts/ and data/: a data folder that
// is what the scripts make passes, and every file that differs from a fresh regeneration is named
// and fails the check. The quotes script stands for all of them: it is quick and needs nothing
// beyond the standard library.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/MemoryDevice.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

std::string python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// scripts/ (without what npm and Python bring) and data/ of the source tree, under root.
void copyTree(const fs::path& root) {
    const fs::path source = zs::test::sourceDir();
    fs::copy(source / "data", root / "data", fs::copy_options::recursive);
    fs::create_directories(root / "scripts");
    for (const auto& entry : fs::directory_iterator(source / "scripts"))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), root / "scripts" / entry.path().filename());
}

struct Tamper {
    const char* name;
    const char* file;  // under data/
    bool remove;       // else appended to
    const char* listed;  // the line the check prints, "" when it passes
};
void PrintTo(const Tamper& t, std::ostream* out) { *out << t.name; }

const Tamper kTampers[] = {
    {"untouched", "", false, ""},
    {"changed", "localization/EN/elements_quotes.txt", false, "gen_all --check: changed data/localization/EN/elements_quotes.txt"},
    {"removed", "localization/RU/elements_quotes.txt", true, "gen_all --check: new data/localization/RU/elements_quotes.txt"},
};

class GenAllCheck : public ::testing::TestWithParam<Tamper> {};

TEST_P(GenAllCheck, NamesEveryFileAFreshRegenerationChangesAndFailsOnIt) {
    const Tamper& t = GetParam();
    zs::test::TempDir root;
    copyTree(root.path());
    const fs::path tampered = fs::path(root.path()) / "data" / t.file;
    if (*t.file && t.remove) fs::remove(tampered);
    if (*t.file && !t.remove) std::ofstream(tampered, std::ios::app) << "a line no script writes\n";

    std::string output;
    const int code = zs::test::runProgram(
        {python(), root.file("scripts/gen_all.py"), "--check", "gen_quotes.py"}, {}, 60'000, &output, root.path());

    if (!*t.listed) {
        EXPECT_EQ(code, 0) << output;
        EXPECT_NE(output.find("byte for byte"), std::string::npos) << output;
    } else {
        EXPECT_EQ(code, 1) << output;
        EXPECT_NE(output.find(std::string(t.listed) + "\n"), std::string::npos) << output;
        // only the tampered file: the other language's quotes came out as they were
        EXPECT_EQ(output.find("gen_all --check: changed data/localization/RU"), std::string::npos) << output;
        // the check leaves data/ as it found it
        EXPECT_EQ(fs::exists(tampered), !t.remove);
    }
}

TEST(GenAllCheck, AScriptThatIsNotOneOfItsOwnIsRefused) {
    std::string output;
    const int code = zs::test::runProgram(
        {python(), zs::test::sourceDir() + "/scripts/gen_all.py", "--check", "gen_nothing.py"}, {}, 30'000, &output);
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("not one of its scripts: gen_nothing.py"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Data, GenAllCheck, ::testing::ValuesIn(kTampers),
                         [](const ::testing::TestParamInfo<Tamper>& tamper) { return std::string(tamper.param.name); });

}  // namespace
