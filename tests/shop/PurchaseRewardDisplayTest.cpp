// The real program under an Xvfb of the test's own, in both forms. With the store off: a profile
// whose purchases.xml holds a purchase paid before a crash (status 1, "mana450") starts, the reward
// box shows the goods over the main menu, and the file ends at 4 (granted, then consumed). With the
// emulated store: a buy asks the yes/no box, and yes brings the reward box and a consumed record.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/MemoryDevice.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;

namespace fs = std::filesystem;
using zs::test::Screenshot;

struct Places {

};
using Case = FormCase<Places>;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string click(int frame, int x, int y) {
    return std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + " 0\n" +
           std::to_string(frame + 1) + " release " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
}

// The shipped data, with a main menu of one button at (x, y) that buys the product "inapp2".
void buyStartFolder(const std::string& work, const std::string& aspect, int x, int y) {
    const std::string start = "<Layout name=\"MainMenu\"><Button name=\"buy\" image=\"/ui/button.png\" x=\"" +
                              std::to_string(x - 80) + "\" y=\"" + std::to_string(y - 24) +
                              "\" width=\"160\" height=\"48\"><Click cmd=\"buy_energy\" param=\"inapp2\"/></Button>"
                              "</Layout>\n";
    zs::test::mirrorShippedDataWithMainMenu(work, aspect, start);
}

class PurchaseRewardDisplay : public DisplayTest<Places> {};

TEST_P(PurchaseRewardDisplay, APurchasePaidBeforeACrashIsGrantedAtTheStart) {
    const Case& f = GetParam();
    zs::test::TempDir work;
    zs::test::mirrorShippedData(work.path());
    const fs::path purchases = fs::path(work.path()) / "temp" / "default" / "purchases.xml";
    fs::create_directories(purchases.parent_path());
    std::ofstream(purchases) << "<Purchases>\n\t<Purchase name=\"mana450\" receipt=\"1700000000_mana450\" status=\"1\" />\n"
                                "</Purchases>\n";
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    ASSERT_EQ(run({"--store", "off", "--test-after-splash", "--test-frames", "160", "--test-screenshot",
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
    // The reward box in the middle of the window (600 x 380 from y 194): its paper beside the goods
    // and over the button, the text in dark ink, the green Close at the bottom.
    EXPECT_TRUE(shot.patchAround(centre - 250, 270, cream, 24, 3)) << describe(centre - 250, 270);
    EXPECT_TRUE(shot.patchAround(centre, 500, cream, 24, 3)) << describe(centre, 500);
    EXPECT_TRUE(shot.anyNear(centre - 220, 280, centre + 220, 450, ink, 30)) << "the message and the goods";
    EXPECT_TRUE(shot.patchAround(centre - 60, 532, green, 40, 6, 0.4)) << describe(centre - 60, 532);
}

TEST_P(PurchaseRewardDisplay, TheEmulatedStoreAsksAndYesGrantsThePurchase) {
    const Case& f = GetParam();
    zs::test::TempDir work;
    const int centre = f.width / 2;
    buyStartFolder(work.path(), f.width == 1366 ? "1366x768" : "1024x768", centre, 650);
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    // The box's Yes and No stand 150 left and right of the middle, at 501.
    program.writeScript(click(40, centre, 650) + click(130, centre - 150, 501));
    ASSERT_EQ(run({"--store", "emulated", "--test-after-splash", "--test-input-frames", "--test-frames",
                              "240", "--test-input", program.scriptFile(), "--test-screenshot",
                              "110:" + program.file("ask.png"), "--test-screenshot", "230:" + program.file("granted.png")}),
              0)
        << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOTS"))
        for (const char* shot : {"ask", "granted"})
            fs::copy_file(program.file(std::string(shot) + ".png"),
                          fs::path(keep) / (std::string("purchase-") + shot + "-" + f.name + ".png"),
                          fs::copy_options::overwrite_existing);

    const std::string saved = readFile(fs::path(work.path()) / "temp" / "default" / "purchases.xml");
    EXPECT_NE(saved.find("_mana450\" status=\"4\" />"), std::string::npos) << saved;
    Screenshot ask, granted;
    ASSERT_TRUE(ask.load(program.file("ask.png")));
    ASSERT_TRUE(granted.load(program.file("granted.png")));
    const ofColor cream{0xE9, 0xE0, 0xC9};
    const ofColor green{0x3F, 0x8F, 0x3F};
    EXPECT_TRUE(ask.patchAround(centre, 270, cream, 24, 3)) << "the question's box";
    EXPECT_TRUE(ask.patchAround(centre - 150 - 40, 490, green, 40, 6, 0.4)) << "its Yes";
    EXPECT_TRUE(ask.patchAround(centre + 150 - 40, 490, green, 40, 6, 0.4)) << "its No";
    // The reward box stands 600 x 380 from y 194, its Close 314 below its top.
    EXPECT_TRUE(granted.patchAround(centre - 250, 270, cream, 24, 3)) << "the reward box";
    EXPECT_TRUE(granted.patchAround(centre - 60, 532, green, 40, 6, 0.4)) << "its one Close in the middle";
    EXPECT_FALSE(granted.patchAround(centre - 150 - 40, 532, green, 40, 6, 0.4)) << "no Yes any more";
    EXPECT_FALSE(granted.patchAround(centre - 150 - 40, 490, green, 40, 6, 0.4)) << "no Yes any more";
}

INSTANTIATE_TEST_SUITE_P(BothForms, PurchaseRewardDisplay,
                         ::testing::Values(formCase(kLandscape, Places{}), formCase(kPortrait, Places{})),
                         FormName());

}  // namespace
