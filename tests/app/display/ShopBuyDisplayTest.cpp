// The real program under an Xvfb of the test's own, in both forms: a start screen whose one button
// opens the shop, then the Buy of the first two goods, each confirmed with the question's Yes. Each
// press and purchase sends the shop's events to the statistics; the program keeps running to its
// last frame with the shop on screen (a Buy used to end it with SIGSEGV: the buy event carried the
// good's name where the statistics read the good).
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/MemoryDevice.h"
#include "support/DisplayFixture.h"
#include "support/TempDir.h"

namespace {

using namespace zs::test;

namespace fs = std::filesystem;
using zs::test::Screenshot;
using zs::test::keepScreenshot;

struct Places {
    int goodsX;            // the left edge of the shop's goods
    int goodsW;            // their width
    int yesX;              // the question's Yes (y 500)
};
using Case = FormCase<Places>;

std::string click(int frame, int x, int y) {
    return std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + " 0\n" +
           std::to_string(frame + 1) + " release " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
}

// The shipped data, with a main menu of one button at (x, y) that opens the shop.
void shopStartFolder(const std::string& work, const std::string& aspect, int x, int y) {
    const fs::path data = fs::absolute(fs::path(zs::test::sourceDir()) / "data");
    const std::string indexFile = "aspect/" + aspect + "/layouts.xml";
    TiXmlDocument index;
    index.LoadFile((data / indexFile).string().c_str());
    for (TiXmlElement* e = index.RootElement() ? index.RootElement()->FirstChildElement("Layout") : nullptr; e;
         e = e->NextSiblingElement("Layout")) {
        if (const char* name = e->Attribute("name"); !name || std::string(name) != "MainMenu") continue;
        e->SetAttribute("class", "Layout");
        e->SetAttribute("xml", "test_start.xml");
    }
    TiXmlPrinter printer;
    index.Accept(&printer);
    const std::string start = "<Layout name=\"MainMenu\"><Button name=\"shop\" image=\"/ui/button.png\" x=\"" +
                              std::to_string(x - 80) + "\" y=\"" + std::to_string(y - 24) +
                              "\" width=\"160\" height=\"48\"><Click cmd=\"layout\" param=\"Shop\"/></Button></Layout>\n";
    // The bank's first-visit gift counts as given, so that no box stands over the goods.
    zs::test::mirrorFolder(data.string(), (fs::path(work) / "data").string(),
                           {{indexFile, printer.CStr()},
                            {"aspect/" + aspect + "/test_start.xml", start},
                            {"config.txt", "first_visit_bank_bonus 1\n"}});
}

class ShopBuyDisplay : public DisplayTest<Places> {};

TEST_P(ShopBuyDisplay, BuyingTheFirstTwoGoodsKeepsTheShopRunning) {
    const Case& f = GetParam();
    zs::test::TempDir work;
    const int centre = f.width / 2;
    shopStartFolder(work.path(), f.aspect, centre, 384);
    program.setStartFolder(work.path());
    program.storeWindowed("1");
    // The goods are 100 high from y 152; each Buy is 136 x 52, 152 from the goods' right and 24
    // below a good's top.
    const int buyX = f.goodsX + f.goodsW - 152 + 68, firstBuyY = 152 + 24 + 26, secondBuyY = firstBuyY + 100;
    program.writeScript(click(60, centre, 384) + click(200, buyX, firstBuyY) + click(230, f.yesX, 500) +
                        click(280, buyX, secondBuyY) + click(310, f.yesX, 500));
    ASSERT_EQ(run({"--test-after-splash", "--test-input-frames", "--test-frames", "400", "--test-input",
                              program.scriptFile(), "--test-screenshot", "180:" + program.file("shop.png"),
                              "--test-screenshot", "380:" + program.file("bought.png")}),
              0)
        << program.output();
    for (const char* shot : {"shop", "bought"})
        keepScreenshot(program.file(std::string(shot) + ".png"), std::string("shopbuy-") + f.name + "-" + shot + ".png");
    const auto report = program.report();
    EXPECT_EQ(report.at("frames"), report.at("splashFrames") + 400) << "the program ran to its last frame";

    const ofColor sky{0x1B, 0x2A, 0x4A};
    const ofColor white{255, 255, 255};
    Screenshot shop, bought;
    ASSERT_TRUE(shop.load(program.file("shop.png")));
    ASSERT_TRUE(bought.load(program.file("bought.png")));
    for (Screenshot* shot : {&shop, &bought}) {
        EXPECT_TRUE(shot->near(5, 100, sky, 10)) << "the shop's sky";
        EXPECT_TRUE(shot->anyNear(centre - 150, 70, centre + 150, 110, white, 20)) << "its title";
        EXPECT_FALSE(shot->near(f.goodsX + 300, firstBuyY, sky, 10)) << "the first good's frame";
        EXPECT_FALSE(shot->near(buyX, secondBuyY, sky, 10)) << "the second good's Buy";
    }
    // The shop's events carry what their listeners read: none logs a payload of another type.
    EXPECT_EQ(program.output().find("carries no"), std::string::npos) << program.output();
}

INSTANTIATE_TEST_SUITE_P(BothForms, ShopBuyDisplay,
                         ::testing::Values(formCase(kLandscape, Places{380, 860, 533}),
                                           formCase(kPortrait, Places{228, 784, 362})),
                         FormName());

}  // namespace
