// The real program under an Xvfb of the test's own, in both forms, with the store off: a profile
// whose purchases.xml holds a purchase paid before a crash (status 1, "mana450") starts, the reward
// box shows the goods over the main menu, and the file ends at 4 (granted, then consumed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/MemoryDevice.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using zs::test::Screenshot;

struct Form {
    const char* name;
    int screenW, screenH;  // the Xvfb screen
    int width;             // the window (768 high)
};
void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PurchaseRewardDisplay : public ::testing::TestWithParam<Form> {};

TEST_P(PurchaseRewardDisplay, APurchasePaidBeforeACrashIsGrantedAtTheStart) {
    const Form& f = GetParam();
    zs::test::XvfbServer x(f.screenW, f.screenH);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::ProgramRun program;
    zs::test::TempDir work;
    const fs::path data = fs::absolute(fs::path(zs::test::sourceDir()) / "data");
    zs::test::mirrorFolder(data.string(), (fs::path(work.path()) / "data").string(), {});
    const fs::path purchases = fs::path(work.path()) / "temp" / "default" / "purchases.xml";
    fs::create_directories(purchases.parent_path());
    std::ofstream(purchases) << "<Purchases>\n\t<Purchase name=\"mana450\" receipt=\"1700000000_mana450\" status=\"1\" />\n"
                                "</Purchases>\n";
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    ASSERT_EQ(program.run(x, {"--store", "off", "--test-after-splash", "--test-frames", "160", "--test-screenshot",
                              "150:" + program.file("reward.png")}),
              0)
        << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"))
        fs::copy_file(program.file("reward.png"), fs::path(keep) / (std::string("purchase-reward-") + f.name + ".png"),
                      fs::copy_options::overwrite_existing);

    const std::string saved = readFile(purchases);
    EXPECT_NE(saved.find("<Purchase name=\"mana450\" receipt=\"1700000000_mana450\" status=\"4\" />"),
              std::string::npos)
        << saved;
    EXPECT_NE(program.output().find("Asking for info for name mana450"), std::string::npos) << program.output();

    Screenshot shot;
    ASSERT_TRUE(shot.load(program.file("reward.png")));
    const int centre = f.width / 2;
    const ofColor cream{0xE9, 0xE0, 0xC9};
    const ofColor ink{0x3A, 0x24, 0x18};
    const ofColor green{0x3F, 0x8F, 0x3F};
    auto describe = [&](int px, int py) {
        const ofColor c = shot.at(px, py);
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    // The box in the middle of the window: its paper, the text in dark ink, the green Close.
    EXPECT_TRUE(shot.near(centre, 270, cream, 24)) << describe(centre, 270);
    EXPECT_TRUE(shot.near(centre, 440, cream, 24)) << describe(centre, 440);
    EXPECT_TRUE(shot.anyNear(centre - 220, 330, centre + 220, 385, ink, 30)) << "the message and the goods";
    EXPECT_TRUE(shot.near(centre - 60, 490, green, 40)) << describe(centre - 60, 490);
}

INSTANTIATE_TEST_SUITE_P(BothForms, PurchaseRewardDisplay,
                         ::testing::Values(Form{"landscape", 1920, 1080, 1366}, Form{"portrait", 1280, 1024, 1024}),
                         [](const ::testing::TestParamInfo<Form>& form) { return std::string(form.param.name); });

}  // namespace
