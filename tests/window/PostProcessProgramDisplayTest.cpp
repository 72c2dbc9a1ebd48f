// The real program drawing its screen through full-screen effects, under an Xvfb of the test's own.
// The program starts in a folder whose data/ mirrors the shipped one, but for a main menu that
// runs effects as soon as it appears.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using zs::test::Screenshot;

std::string sourceDir() {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    return root ? root : ".";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Mirrors from into to by symbolic links, except the files given (relative paths), which are
// written; folders on their way are made for real.
void mirror(const fs::path& from, const fs::path& to, const std::map<std::string, std::string>& written,
            const std::string& prefix = {}) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const std::string name = prefix + entry.path().filename().string();
        bool onTheWay = false;
        for (const auto& [file, text] : written)
            if (file.rfind(name + "/", 0) == 0) onTheWay = true;
        if (onTheWay)
            mirror(entry.path(), to / entry.path().filename(), written, name + "/");
        else if (!written.count(name))
            fs::create_symlink(entry.path(), to / entry.path().filename());
    }
    for (const auto& [file, text] : written) {
        if (file.find('/', prefix.size()) != std::string::npos || file.rfind(prefix, 0) != 0) continue;
        std::ofstream(to / file.substr(prefix.size()), std::ios::binary) << text;
    }
}

// The shipped main menu with an effect controller playing as it appears.
std::string menuWith(const std::string& controller) {
    std::string menu = readFile(sourceDir() + "/data/aspect/1366x768/menus/main_menu.xml");
    const size_t end = menu.rfind("</Layout>");
    EXPECT_NE(end, std::string::npos);
    return menu.insert(end, controller + "\n");
}

// Whether some pixel of the box is near the colour.
bool anyNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance = 8) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.near(x, y, color, tolerance)) return true;
    return false;
}

ofColor inverted(const ofColor& c) {
    return ofColor(255 - c.r, 255 - c.g, 255 - c.b);
}

TEST(PostProcessProgramDisplay, TheMenuIsDrawnBlurredThenInvertedAndABrokenEffectBetweenThemChangesNothing) {
    zs::test::XvfbServer x(1920, 1080);
    if (!x.running()) GTEST_SKIP() << x.error();
    zs::test::TempDir start;
    // three effects for as long as the menu shows, in this order: blur, a shader that does not
    // compile, the negative
    mirror(sourceDir() + "/data", start.file("data"),
           {{"aspect/1366x768/menus/main_menu.xml",
             menuWith(R"(  <AnimController autoPlay="1"><ActionGroup>
    <EfxPostProcess shader="data/shaders/Blur" consts='{"radius": 0.004}'/>
    <EfxPostProcess shader="data/shaders/Broken"/>
    <EfxPostProcess shader="data/shaders/InvertNow"/>
  </ActionGroup></AnimController>)")},
            {"shaders/Broken.glsl", "void main() { gl_FragColor = notDeclaredHere; }\n"}});

    zs::test::ProgramRun program;
    program.setStartFolder(start.path());
    program.storeWindowed("1");
    ASSERT_EQ(program.run(x, {"--test-frames", "12", "--test-screenshot", "10:" + program.file("effects.png")}), 0)
        << program.output();
    EXPECT_NE(program.output().find("notDeclaredHere"), std::string::npos) << "the compiler's log is shown\n"
                                                                             << program.output();
    if (const char* keep = std::getenv("ZS_KEEP_SCREENSHOT"))
        fs::copy_file(program.file("effects.png"), keep, fs::copy_options::overwrite_existing);

    Screenshot shot;
    ASSERT_TRUE(shot.load(program.file("effects.png")));
    ASSERT_EQ(shot.width(), 1366);
    const ofColor sky{27, 42, 74};
    const struct {
        const char* what;
        int x, y;
        ofColor colour;
    } checks[] = {
        {"the sky's negative in a corner", 5, 5, inverted(sky)},
        {"and in the other", 1360, 760, inverted(sky)},
        {"and between the title and the button", 683, 300, inverted(sky)},
        {"the green play button turned magenta", 620, 385, inverted({60, 140, 60})},
    };
    for (const auto& c : checks) {
        const ofColor seen = shot.at(c.x, c.y);
        EXPECT_TRUE(shot.near(c.x, c.y, c.colour, 40))
            << c.what << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    }
    EXPECT_FALSE(anyNear(shot, 0, 0, 1366, 768, sky, 12)) << "no pixel keeps the plain sky";
    EXPECT_FALSE(anyNear(shot, 483, 180, 883, 240, {0, 0, 0}, 24)) << "the white title is blurred: no pure negative";
    EXPECT_TRUE(anyNear(shot, 483, 180, 883, 240, {120, 110, 95}, 60)) << "the title's letters, dark and soft";
}

}  // namespace
