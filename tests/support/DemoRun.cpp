/*
 * Runs a demo with its settings, script and screenshots in one temporary folder, then compares
 * patches of the screenshots left there. A script has to be written before run, which adds the
 * input options only once there is one. expectPixels looks its files up by name in the same
 * folder, so it comes after run.
 */
#include "DemoRun.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Screenshot.h"

namespace zs::test {

DemoRun::DemoRun(std::string program) : m_program(std::move(program)) {
    m_dir.write("config/Quenlix/zs.cfg", "Windowed=1\n");
}

void DemoRun::writeScript(const std::string& text) {
    m_dir.write("input.txt", text);
    m_scripted = true;
}

int DemoRun::run(const XvfbServer& x, std::vector<std::string> args, int timeoutMs) {
    args.insert(args.begin(), m_program);
    if (m_scripted) {
        args.push_back("--test-input-frames");
        args.push_back("--test-input");
        args.push_back(m_dir.file("input.txt"));
    }
    return runProgram(args, {"DISPLAY=" + x.display(), "XDG_CONFIG_HOME=" + m_dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"},
                      timeoutMs, &m_output);
}

namespace {

// <suite>-<test>- of the test running, for the names of its kept screenshots.
std::string keptPrefix() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return "demo-";
    std::string name = std::string(info->test_suite_name()) + "-" + info->name() + "-";
    // Parameterized tests have slashes in their suite and test names, which would act as folders
    // in a file name: Forms/Menus with Draws/0 gives "Forms_Menus-Draws_0-".
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace

void DemoRun::expectPixels(const std::vector<PixelCheck>& pixels, int tolerance) const {
    for (const PixelCheck& p : pixels) {
        Screenshot shot;
        if (!shot.load(file(p.file))) {
            ADD_FAILURE() << "no screenshot " << p.file;
            continue;
        }
        // Kept before the patch is compared, so the picture is handed over whether or not the
        // check passes.
        keepScreenshot(file(p.file), keptPrefix() + p.file);
        const ofColor got = shot.at(p.x, p.y);
        EXPECT_TRUE(shot.patchAround(p.x, p.y, p.color, tolerance, p.radius, p.share))
            << p.file << " (" << p.x << ", " << p.y << "): " << p.what << "; got " << int(got.r) << " " << int(got.g)
            << " " << int(got.b);
    }
}

}  // namespace zs::test
