// The language screen: marks, the confirmation, and what a confirmed change does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsTestSupport.h"
#include "screens/menus/LayoutLanguage.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

// DE carries no OFF child, so the screen has to cope with a language button that has just the ON
// mark. The confirm button sends its command to the handler named "cur_layout", which is why the
// fixture registers the screen under that name.
constexpr const char* kLanguageXml = R"(<Layout>
  <Widget name="field">
    <Button name="EN" width="40" height="20"><Widget name="ON"/><Widget name="OFF"/></Button>
    <Button name="RU" width="40" height="20"><Widget name="ON"/><Widget name="OFF"/></Button>
    <Button name="DE" width="40" height="20"><Widget name="ON"/></Button>
    <Widget name="note"/>
  </Widget>
  <Button name="confirm"><Click cmd="language_change" handler="cur_layout"/></Button>
</Layout>)";

class LanguageScreenFixture : public OptionsFixture {
protected:
    LanguageScreenFixture() {
        addLayout("language.xml", kLanguageXml);
        screen.setHost(&host);
        screen.loadFromFile("language.xml");
        CommandRegistry::instance().registerHandler("cur_layout", &screen);
    }
    // The registry is a singleton that outlives the fixture, so the screen must be taken out
    // before it is destroyed.
    ~LanguageScreenFixture() override { CommandRegistry::instance().unregisterHandler("cur_layout", &screen); }
    // Reading switches() here drops whatever showing the screen recorded, so a later check sees
    // just what the test itself caused.
    void open() {
        screen.willAppear();
        switches();
    }
    // Writes "+" or "-" for a visible or hidden ON, then "o" or "." for OFF, and nothing where OFF
    // is absent. "+.-o-" therefore reads: EN marked, RU unmarked, DE unmarked.
    std::string marks() {
        std::string out;
        for (const char* code : {"EN", "RU", "DE"}) {
            Widget* b = screen.findChild(code, true);
            out += b->findChild("ON", false)->isVisible() ? "+" : "-";
            Widget* off = b->findChild("OFF", false);
            out += off ? (off->isVisible() ? "o" : ".") : "";
        }
        return out;
    }
    LayoutLanguage screen;
    // The event's second parameter is read as a pointer to a string. The lambda returns a copy, so
    // a recorded line doesn't depend on the sender's string.
    EventRecorder changes{{kEventChangeLanguage}, [](Event& e) { return *reinterpret_cast<std::string*>(e.param2); }};
};

// "AUTO" matches none of the three button names, so no ON shows. With nothing picked, the command
// returns to the previous screen without asking.
TEST_F(LanguageScreenFixture, WithTheDefaultAutoNothingIsMarkedAndTheCommandGoesStraightBack) {
    EXPECT_EQ(setting(cfg::kOptionsLanguage), "AUTO");
    open();
    EXPECT_EQ(marks(), "-o-o-");
    EXPECT_TRUE(screen.handleCommand("language_change", {}));
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(switches(), Strings{"back|crossfade"});
    EXPECT_FALSE(screen.handleCommand("other", {}));
}

TEST_F(LanguageScreenFixture, APressOnlyMarksAndLeavingForgetsTheChoice) {
    config().setString(cfg::kOptionsLanguage, "EN");
    open();
    EXPECT_EQ(marks(), "+.-o-");
    clickButton(&screen, "RU");
    EXPECT_EQ(marks(), "-o+.-");
    EXPECT_EQ(setting(cfg::kOptionsLanguage), "EN");
    // No leave call is made in between: showing the screen again is enough to drop the RU pick and
    // mark the stored EN.
    open();
    EXPECT_EQ(marks(), "+.-o-") << "the next visit marks the current language again";
    clickButton(&screen, "EN");
    EXPECT_TRUE(screen.handleCommand("language_change", {}));
    EXPECT_TRUE(boxTexts().empty()) << "the current language needs no confirmation";
}

TEST_F(LanguageScreenFixture, EveryAnswerGoesBackAndOnlyYesChangesTheLanguage) {
    struct Case {
        int result;
        const char* language;
        int reloads, purges;
    };
    for (const Case& c : {Case{kMessageBoxRight, "EN", 0, 0}, Case{kMessageBoxClosed, "EN", 0, 0},
                          Case{kMessageBoxLeft, "RU", 1, 1}}) {
        // The cases share one fixture, so the stored language, the counters and the recorded
        // events are reset before each show.
        config().setString(cfg::kOptionsLanguage, "EN");
        options.reloads = app.purges = 0;
        changes.lines.clear();
        open();
        clickButton(&screen, "RU");
        // This click travels through the markup's command and the registry to the screen, unlike
        // the direct handleCommand() calls in the other tests.
        clickButton(&screen, "confirm");
        EXPECT_EQ(boxTexts(), Strings{"0 MESSAGEBOX_LANG_CONFIRM MESSAGEBOX_YES/MESSAGEBOX_NO"});
        screen.dialogDidClose(boxes.box(c.result), LayoutLanguage::kConfirmBox);
        EXPECT_EQ(setting(cfg::kOptionsLanguage), c.language) << c.result;
        EXPECT_EQ(options.reloads, c.reloads) << c.result;
        EXPECT_EQ(app.purges, c.purges) << c.result;
        EXPECT_EQ(switches(), Strings{"back|crossfade"}) << c.result;
        EXPECT_EQ(changes.lines, c.reloads ? Strings{"EN->RU"} : Strings{}) << "the old code first";
    }
}

}  // namespace
