#pragma once
// The fixture of a display test that runs the program in several forms (screen, window, aspect
// folder, language): the forms table, the Xvfb of the form's screen, the program run, its
// screenshots (kept under $ZS_KEEP_SCREENSHOTS as <suite>-<form>-<shot>.png), patch probes and
// the time scale.
//
//   struct Places { int playX, playY; };   // the test's own places in a form
//   class MenusDisplay : public zs::test::DisplayTest<Places> {};
//   TEST_P(MenusDisplay, ...) {
//       const auto& f = GetParam();       // f.name, f.screenW, f.width, f.aspect ... and f.playX
//       program.storeWindowed("1");
//       program.writeScript(zs::test::click(100, f.playX, f.playY));
//       ASSERT_EQ(run({"--test-after-splash", ..., "--test-screenshot", shotOption(200, "main")}), 0)
//           << program.output();
//       const Screenshot& main = shot("main");  // loaded and kept; a failure when it is missing
//       EXPECT_TRUE(main.patchAround(40, 40, {8, 12, 38}, 12));
//   }
//   INSTANTIATE_TEST_SUITE_P(BothForms, MenusDisplay,
//                            ::testing::Values(formCase(kLandscape, Places{986, 494}),
//                                              formCase(kPortrait, Places{756, 342})),
//                            zs::test::FormName());

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "Screenshot.h"
#include "XvfbServer.h"

namespace zs::test {

// One form the program is run in.
struct Form {
    const char* name;      // the case's name
    const char* aspect;    // the aspect folder (data/aspect/<aspect>) the window's layouts come from
    int screenW, screenH;  // the Xvfb screen
    int width, height;     // the window
    const char* language;  // the language folder's name, "EN" or "RU"
};

// The two forms most tests run in: a wide window on a wide screen and a 4:3 one on a 5:4 screen.
inline constexpr Form kLandscape{"landscape", "1366x768", 1920, 1080, 1366, 768, "EN"};
inline constexpr Form kPortrait{"portrait", "1024x768", 1280, 1024, 1024, 768, "EN"};

// The same form under another case name or in another language.
constexpr Form named(Form form, const char* name, const char* language = nullptr) {
    form.name = name;
    if (language) form.language = language;
    return form;
}

// The same form on a screen of another size (a demo window in either form on one screen).
constexpr Form onScreen(Form form, int screenW, int screenH) {
    form.screenW = screenW;
    form.screenH = screenH;
    return form;
}

// No places of the test's own.
struct NoPlaces {};

// A case of a display test: a form and the test's own places in it, reached as one object
// (f.width and f.playX alike).
template <class Places>
struct FormCase : Form, Places {};

template <class Places>
constexpr FormCase<Places> formCase(const Form& form, const Places& places) {
    return FormCase<Places>{form, places};
}
constexpr FormCase<NoPlaces> formCase(const Form& form) { return FormCase<NoPlaces>{form, {}}; }

template <class Places>
void PrintTo(const FormCase<Places>& c, std::ostream* out) {
    *out << c.name;
}

// The cases' names: their forms'.
struct FormName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

template <class Places = NoPlaces>
class DisplayTest : public ::testing::TestWithParam<FormCase<Places>> {
protected:
    // The form's Xvfb starts with the fixture; the test is skipped when it could not (a SetUp of
    // the test's own calls this one first). How the window starts is the test's
    // (program.storeWindowed).
    DisplayTest() : m_x(std::make_unique<XvfbServer>(form().screenW, form().screenH)) {}
    void SetUp() override {
        if (!m_x->running()) GTEST_SKIP() << m_x->error();
    }

    const FormCase<Places>& form() const { return this->GetParam(); }
    const XvfbServer& x() const { return *m_x; }

    // The program run under the form's Xvfb (ProgramRun::run: normalMs is its length on a quiet
    // machine, the hang guard several times that).
    int run(const std::vector<std::string>& options, int normalMs = 60'000) {
        return program.run(*m_x, options, normalMs);
    }

    // The run's screenshot <name>.png, and the option that takes it after the frame.
    std::string shotFile(const std::string& name) const { return program.file(name + ".png"); }
    std::string shotOption(int frame, const std::string& name) const {
        return std::to_string(frame) + ":" + shotFile(name);
    }
    void addShot(std::vector<std::string>& options, int frame, const std::string& name) const {
        options.push_back("--test-screenshot");
        options.push_back(shotOption(frame, name));
    }
    // The screenshot as the run left it, loaded anew (and kept) at every call and alive until the
    // test ends; a failure of the test when it cannot be read.
    const Screenshot& shot(const std::string& name) {
        keepShot(name);
        m_shots.push_back(std::make_unique<Screenshot>());
        if (!m_shots.back()->load(shotFile(name))) ADD_FAILURE() << "no screenshot " << shotFile(name);
        return *m_shots.back();
    }
    // Copies the screenshot to $ZS_KEEP_SCREENSHOTS as <suite>-<form>-<name>.png.
    void keepShot(const std::string& name) const {
        keepScreenshot(shotFile(name), keptName(name));
    }
    std::string keptName(const std::string& name) const {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string suite = info ? info->test_suite_name() : "display";
        if (auto slash = suite.find('/'); slash != std::string::npos) suite = suite.substr(slash + 1);
        return suite + "-" + form().name + "-" + name + ".png";
    }

    // The factor of the hang guards ($ZS_TEST_TIME_SCALE).
    static double timeScale() { return testTimeScale(); }

    ProgramRun program;

private:
    std::unique_ptr<XvfbServer> m_x;
    std::vector<std::unique_ptr<Screenshot>> m_shots;
};

}  // namespace zs::test
