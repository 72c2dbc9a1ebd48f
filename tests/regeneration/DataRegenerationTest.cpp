// Every generated file in data/ is what scripts/gen_all.py makes of its scripts today, byte for
// byte: a script changed without its output, or output edited by hand, fails here with the files
// named.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/MemoryDevice.h"
#include "support/XvfbServer.h"

namespace {

TEST(DataRegeneration, RegeneratingAllOfDataLeavesItByteForByteTheSame) {
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string output;
    // two to five minutes on a busy machine; the cap is a hang guard
    const int code = zs::test::runProgram({python, zs::test::sourceDir() + "/scripts/gen_all.py", "--check"}, {},
                                          zs::test::hangGuardMs(600'000), &output, zs::test::sourceDir());
    EXPECT_EQ(code, 0) << output;
}

}  // namespace
