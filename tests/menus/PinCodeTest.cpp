// The parental PIN screen: the code's encoding, choosing and repeating a code, switching kids
// mode off with it, and the cheat check of a repeated entry that differs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OptionsTestSupport.h"
#include "screens/main/ElementSlot.h"
#include "screens/menus/LayoutPinCode.h"

namespace {

using namespace zs::test;
using Digits = std::vector<int>;

// decode() lists the digits from the right: 1234 gives 4, 3, 2, 1. The places hold an entry in
// that same order, so a stored code and entered() can be compared place by place.
TEST(PinCodeEncoding, TheNumberListsTheSymbolsInPressingOrderAndReadsBackUnitsFirst) {
    struct Case {
        Digits pressed;
        std::int32_t code;
        Digits stored;  // units first
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 1234, {4, 3, 2, 1}},
        {{9, 0, 0, 7}, 9007, {7, 0, 0, 9}},
        {{0, 0, 4, 2}, 42, {2, 4, 0, 0}},  // leading Humans vanish from the number
        {{0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        {{9, 9, 9, 9}, 9999, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutPinCode::encode(c.pressed), c.code);
        EXPECT_EQ(LayoutPinCode::decode(c.code), c.stored) << c.code;
    }
    // C++ division truncates towards zero, so -1 % 10 is -1 and -1 / 10 is 0. That gives {-1, 0,
    // 0, 0}, and no place can hold -1, as the symbols are 0 to 9.
    EXPECT_EQ(LayoutPinCode::decode(-1), (Digits{-1, 0, 0, 0})) << "a reset code matches no entry";
}

TEST(PinCodeEncoding, TheTenSymbolsAreTheirElements) {
    // A symbol's index is its digit, so reordering the list would change which symbols open an
    // already stored code.
    const std::vector<std::string> expected = {"Human", "Air", "Earth", "Fire", "Life",
                                               "Metal", "Tree",  "Water", "Fish", "Book"};
    ASSERT_EQ(LayoutPinCode::kSymbols.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(LayoutPinCode::kSymbols[i], expected[i]) << i;
}

std::string pinXml() {
    std::string xml = "<Layout>";
    for (int i = 0; i < 10; ++i)
        xml += "<Button name=\"element_" + std::to_string(i) + "\" x=\"" + std::to_string(i * 70) + "\" y=\"400\" width=\"60\" height=\"60\"/>";
    for (int i = 0; i < 4; ++i)
        xml += "<ElementSlot name=\"place" + std::to_string(i) + "\" x=\"" + std::to_string(200 + i * 80) +
               "\" y=\"200\" width=\"64\" height=\"64\"><Widget name=\"element\"/></ElementSlot>";
    for (int i = 0; i < 3; ++i) xml += "<Widget name=\"title_" + std::to_string(i) + "\"/>";
    return xml + "</Layout>";
}

class PinCodeFixture : public OptionsFixture {
protected:
    PinCodeFixture() {
        addLayout("pin.xml", pinXml());
        pin.setHost(&host);
        pin.loadFromFile("pin.xml");
    }
    // The settings must be written before this call, since the mode is chosen when the screen
    // appears. The layout was loaded once in the constructor, so a test may open the same screen
    // again.
    void open() {
        pin.willAppear();
        switches();
    }
    void press(const Digits& digits) {
        for (int d : digits) clickButton(&pin, "element_" + std::to_string(d));
    }
    // Time passes in steps of 10 ms, so run(100) makes ten updates and timers end as they would
    // over several frames.
    void run(double ms) {
        for (double t = 0; t < ms; t += 10) pin.update(10);
    }
    int placesFilled() {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            n += static_cast<ElementSlot*>(pin.findChild("place" + std::to_string(i), true))->getElement() ? 1 : 0;
        return n;
    }
    // One digit per title: "010" while choosing a code, "001" while repeating it, "100" while
    // entering the stored one.
    std::string titles() {
        std::string out;
        for (int i = 0; i < 3; ++i) out += pin.findChild("title_" + std::to_string(i), true)->isVisible() ? "1" : "0";
        return out;
    }
    std::vector<std::string> playedSounds() {
        std::vector<std::string> out;
        for (const std::string& s : app.sounds)
            if (s != "click") out.push_back(s);
        app.sounds.clear();
        return out;
    }

    LayoutPinCode pin;
    EventRecorder events{{kEventKidsSafeToggle, kEventKidsModeChange}};
};

TEST_F(PinCodeFixture, ChoosingAndRepeatingACodeSwitchesKidsModeOnAndGoesBackOnce) {
    open();
    EXPECT_EQ(pin.getMode(), LayoutPinCode::kChooseNew);
    EXPECT_EQ(titles(), "010");
    EXPECT_EQ(pin.findChild("element_3", true)->getProperty("elementName"), "Fire");
    // Places fill from 3 down to 0, so 3, 1, 4, 1 is held as {1, 4, 1, 3}, while the setting saved
    // below reads 3141, in pressing order.
    press({3, 1, 4, 1});
    EXPECT_EQ(pin.entered(), (std::array<int, 4>{1, 4, 1, 3})) << "place 3 takes the first symbol";
    run(100);
    EXPECT_EQ(pin.getMode(), LayoutPinCode::kRepeatNew);
    EXPECT_EQ(titles(), "001");
    EXPECT_EQ(placesFilled(), 0);
    press({3, 1, 4, 1});
    EXPECT_EQ(setting(cfg::kOptionsKidsSafe), "1");
    EXPECT_EQ(setting(cfg::kOptionsPinCode), "3141");
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"children_mode_on"}));
    ASSERT_EQ(events.records.size(), 2u);
    EXPECT_EQ(events.records[0].param2, 1) << "switched on";
    EXPECT_TRUE(switches().empty()) << "it stays until the leave timer runs out";
    // Longer than the wait needs, to show that "back" is asked for once even when updates
    // continue.
    run(300);
    EXPECT_EQ(switches(), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(options.cheats.empty());
}

TEST_F(PinCodeFixture, TheStoredCodeSwitchesKidsModeOffAndAWrongOneIsRefused) {
    config().setString(cfg::kOptionsKidsSafe, "1");
    config().setString(cfg::kOptionsPinCode, "2758");
    open();
    EXPECT_EQ(pin.getMode(), LayoutPinCode::kEnterToSwitchOff);
    EXPECT_EQ(titles(), "100");
    // These are the right symbols in the wrong order: held by place as {2, 7, 5, 8}, they would
    // match if the stored 2758 were compared without turning it round.
    press({8, 5, 7, 2});  // reversed
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"0 PINCODE_WRONG_CODE DISMISS/"}));
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"no"}));
    press({2});
    EXPECT_EQ(placesFilled(), 4) << "presses while the timer runs find no place";
    run(100);
    EXPECT_EQ(placesFilled(), 0);
    EXPECT_EQ(setting(cfg::kOptionsKidsSafe), "1");
    press({2, 7, 5, 8});
    EXPECT_EQ(setting(cfg::kOptionsKidsSafe), "0");
    EXPECT_EQ(setting(cfg::kOptionsPinCode), "2758") << "the code is kept";
    ASSERT_EQ(events.records.size(), 2u);
    EXPECT_EQ(events.records[0].param2, 0);
    EXPECT_EQ(events.records[1].name, kEventKidsModeChange);
    run(100);
    EXPECT_EQ(switches(), (std::vector<std::string>{"back"}));
}

TEST_F(PinCodeFixture, StoredNumbersWithMissingDigitsOrNoneAreEnteredWithLeadingHumans) {
    struct Case {
        const char* stored;
        Digits pressed;
    };
    // The setting holds a number, so leading zeros are lost: "42" is the code 0042 and "7" is
    // 0007.
    for (const Case& c : {Case{"42", {0, 0, 4, 2}}, Case{"", {0, 0, 0, 0}}, Case{"7", {0, 0, 0, 7}}}) {
        config().setString(cfg::kOptionsKidsSafe, "1");
        config().setString(cfg::kOptionsPinCode, c.stored);
        open();
        press(c.pressed);
        EXPECT_EQ(setting(cfg::kOptionsKidsSafe), "0") << c.stored;
        // Lets the leave timer run out before the next case opens the same screen again.
        run(100);
    }
}

TEST_F(PinCodeFixture, ADifferentRepeatStartsOverAndGoesToTheCheatCheck) {
    open();
    press({3, 3, 3, 3});
    run(100);
    // Held by place, 1, 2, 0, 5 becomes 5021. The first entry is passed as the candidate and the
    // differing repeat as the confirming one.
    press({1, 2, 0, 5});
    EXPECT_EQ(options.cheats, (std::vector<std::string>{"3333/5021"})) << "both entries by place, units first";
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"no"}));
    EXPECT_EQ(setting(cfg::kOptionsKidsSafe), "0");
    run(100);
    EXPECT_EQ(pin.getMode(), LayoutPinCode::kChooseNew) << "the first entry is forgotten";
    // The refused repeat doesn't count as a first entry: 1205 has to be entered twice from here
    // before it is saved.
    press({1, 2, 0, 5});
    run(100);
    press({1, 2, 0, 5});
    EXPECT_EQ(setting(cfg::kOptionsPinCode), "1205");
}

TEST_F(PinCodeFixture, KidsSafeTextThatIsNoNumberChoosesANewCode) {
    // Text that doesn't read as a number counts as kids mode off, so the screen asks for a new
    // code instead of the stored one.
    config().setString(cfg::kOptionsKidsSafe, "true");
    open();
    EXPECT_EQ(pin.getMode(), LayoutPinCode::kChooseNew);
}

}  // namespace
