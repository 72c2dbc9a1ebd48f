/*
 * Answers colour questions about a decoded picture and looks through a series of them for one that
 * passes a set of checks. The box probes all rest on near(), which reads its pixel through at(),
 * so the bounds check there covers them too. In a series, file() gives the path by which the
 * program is told to write a screenshot and by which it is later loaded or copied, so the program
 * must have run before the checks.
 */
#include "Screenshot.h"

#include <cstdlib>
#include <filesystem>

namespace zs::test {

bool Screenshot::load(const std::string& path) {
    m_image.clear();
    return m_image.decodeImage(path) == ofImage::kLoaded;
}

ofColor Screenshot::at(int x, int y) const {
    // Outside the picture the answer is transparent black; near() ignores alpha, so it compares as
    // plain black there.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
    int bpp = m_image.bpp();
    // Rows lie top to bottom without padding: at width 100 with 4 bytes a pixel, (3, 2) starts at
    // byte (2 * 100 + 3) * 4 = 812.
    const unsigned char* p = m_image.pixels().data() + (static_cast<size_t>(y) * width() + x) * bpp;
    if (bpp == 1) return {static_cast<float>(p[0]), static_cast<float>(p[0]), static_cast<float>(p[0]), 255};
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
            bpp == 4 ? static_cast<float>(p[3]) : 255.0f};
}

bool Screenshot::near(int x, int y, const ofColor& expected, int tolerance) const {
    ofColor c = at(x, y);
    // The limits are inclusive: expected 38 with tolerance 8 accepts 30 to 46.
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
           std::abs(c.b - expected.b) <= tolerance;
}

int Screenshot::countNear(int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += near(x, y, color, tolerance) ? 1 : 0;
    return n;
}

bool Screenshot::anyNear(int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) const {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (near(x, y, color, tolerance)) return true;
    return false;
}

bool Screenshot::patchNear(int x0, int y0, int x1, int y1, const ofColor& color, int tolerance, double share) const {
    const int area = (x1 - x0) * (y1 - y0);
    // An empty box fails, where 0 >= 0 would pass. A 40 x 40 box with share 0.75 needs 1200 of its
    // 1600 pixels.
    return area > 0 && countNear(x0, y0, x1, y1, color, tolerance) >= share * area;
}

void ShotSeries::addOptions(std::vector<std::string>& options) const {
    for (int frame : m_frames) {
        options.push_back("--test-screenshot");
        options.push_back(std::to_string(frame) + ":" + file(frame));
    }
}

// Goes by the order of m_frames, not by frame number. misses is appended to, and also receives the
// frames that failed before the one returned.
int ShotSeries::firstShowing(const std::vector<ShotCheck>& checks, std::string* misses) const {
    for (int frame : m_frames) {
        Screenshot shot;
        std::string failed;
        if (!shot.load(file(frame))) {
            failed = " no screenshot";
        } else {
            // Runs on after a failure, so that the message names every check the frame failed.
            for (const auto& [name, check] : checks)
                if (!check(shot)) failed += " [" + name + "]";
        }
        if (failed.empty()) return frame;
        if (misses) *misses += "\n  frame " + std::to_string(frame) + ":" + failed;
    }
    return -1;
}

::testing::AssertionResult ShotSeries::oneShows(const std::vector<ShotCheck>& checks) const {
    std::string misses;
    if (firstShowing(checks, &misses) >= 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no screenshot passes every check;" << misses;
}

void keepScreenshot(const std::string& path, const std::string& name) {
    const char* folder = std::getenv("ZS_KEEP_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // With an error_code the call reports a failed copy there instead of throwing, so a missing
    // picture does not fail the test.
    std::filesystem::copy_file(path, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing, error);
}

void ShotSeries::keep(const std::string& name) const {
    const char* folder = std::getenv("ZS_KEEP_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A frame that cannot be copied does not stop the later ones. Name "menu" and frame 90 give
    // "menu90.png".
    for (int frame : m_frames)
        std::filesystem::copy_file(file(frame), std::filesystem::path(folder) / (name + std::to_string(frame) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace zs::test
