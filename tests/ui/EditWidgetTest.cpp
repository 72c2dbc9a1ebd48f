/*
 * Drives a text field by key codes, clicks and elapsed time, and checks its text, cursor and
 * selection. field() builds a focused field in a tree the fixture owns; type() then taps keys,
 * while a test that needs a key held, such as Shift, calls keyPressed() itself. Time moves by the
 * milliseconds passed to update(), so repeat and blink can be checked to the millisecond. Paste
 * and copy go through a plain string on the fixture's device.
 */
#include "ui/EditWidget.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BasicWidgetTestSupport.h"
#include "render/CharacterMap.h"
#include "render/FontManager.h"
#include "render/ScalingFont.h"
#include "ui/ContainerWidgetClasses.h"

using namespace zs::test;

namespace {

using K = EditWidget;

class EditFixture : public BasicWidgetFixture {
protected:
    EditFixture() {
        registerContainerWidgetClasses();
        CharacterMap::setCurrent(std::make_shared<CharacterMap>(""));
        fonts.createFont("default", sourceDir() + "/data/fonts/DejaVuSans.ttf", 20, 24, false, CharacterMap::current());
        host.fonts = &fonts;
    }
    // The current map is shared by the whole program, so it is cleared here and does not reach the
    // next test.
    ~EditFixture() override { CharacterMap::setCurrent(nullptr); }

    // A focused field holding text, the cursor at its end.
    EditWidget* field(const std::string& text = "", const std::string& attributes = "") {
        // The text goes into a quoted attribute without escaping, so a quote or an angle bracket
        // in it would break the layout. The field is borrowed from top and ends with the next
        // call.
        top = load(R"(<Widget width="400" height="100"><EditWidget font="default" width="300" height="40" )" + attributes +
                       " def_txt=\"" + text + "\"/></Widget>",
                   "l" + std::to_string(++m_files) + ".xml");
        top->willAppear();
        auto* edit = dynamic_cast<EditWidget*>(top->getChildren().at(0));
        // Focus has to come after willAppear(), which takes it away again.
        edit->setFocused(true);
        return edit;
    }
    // Presses and releases each key in turn.
    static void type(EditWidget* f, const std::vector<int>& keys) {
        // Each key is released at once, so a later update() finds nothing to repeat. A Shift the
        // caller pressed before stays in force.
        for (int k : keys) {
            f->keyPressed(k);
            f->keyReleased(k);
        }
    }

    FontManager fonts;
    std::unique_ptr<Widget> top;

private:
    int m_files = 0;
};

TEST_F(EditFixture, TypedKeysPassTheFilterUpToTheMaximumLength) {
    struct Case {
        const char* start;
        std::vector<int> keys;
        const char* text;
        int cursor;
    };
    // In the first row 0x1F, 0x7F and 0xE9 are refused, which leaves four characters. In the
    // fourth, Backspace at position 0 does nothing, Right moves to 1 and X lands there, so the
    // cursor ends at 2. The code 500 is neither a character nor a known key and changes nothing.
    const Case cases[] = {
        {"", {'A', ' ', '~', 0x1F, 0x7F, 0xE9, 'b'}, "A ~b", 4},
        {"abcdefghijk", {'l', 'm'}, "abcdefghijkl", 12},  // the 13th is refused
        {"abc", {K::kBackspace, K::kBackspace}, "a", 1},
        {"abc", {K::kHome, K::kBackspace, K::kRight, 'X'}, "aXbc", 2},
        {"abc", {K::kLeft, K::kLeft, 500}, "abc", 1},
        {"abc", {K::kEnd, K::kLeft, 'Z', K::kEnter}, "abZc", 3},
    };
    for (const Case& c : cases) {
        EditWidget* f = field(c.start);
        type(f, c.keys);
        EXPECT_EQ(f->getText(), c.text) << c.start;
        EXPECT_EQ(f->cursor(), c.cursor) << c.start;
    }
    EditWidget* unfocused = field("abc");
    unfocused->setFocused(false);
    type(unfocused, {'x', K::kBackspace});
    EXPECT_EQ(unfocused->getText(), "abc") << "keys reach only a focused field";
}

TEST_F(EditFixture, HeldKeyRepeatsAfterHalfASecondThenEvery150Ms) {
    EditWidget* f = field();
    f->keyPressed('a');
    struct Step {
        double ms;
        std::size_t length;
    };
    // The times add up to 499, 500, 649, 650 and 800 ms. The press itself types the first
    // character; the repeats come at 500, 650 and 800, so the lengths are 1, 2, 2, 3 and 4.
    for (const Step& s : {Step{499, 1}, Step{1, 2}, Step{149, 2}, Step{1, 3}, Step{150, 4}}) {
        f->update(s.ms);
        EXPECT_EQ(f->getText().size(), s.length) << s.ms;
    }
    f->keyPressed(K::kShiftLeft);
    f->keyReleased(K::kShiftLeft);  // releasing any key stops a held character
    f->update(1000);
    EXPECT_EQ(f->getText(), "aaaa");

    // The press deletes one of the four letters and the repeats at 500 and 650 ms two more, which
    // leaves one.
    f->keyPressed(K::kBackspace);
    f->update(500);
    f->update(150);
    EXPECT_EQ(f->getText(), "a") << "backspace repeats the same way";
    f->keyReleased(K::kBackspace);
    f->update(500);
    EXPECT_EQ(f->getText(), "a");
}

TEST_F(EditFixture, CursorBlinksHalfASecondAndShowsAtOnceAfterAMove) {
    EditWidget* f = field("abc");
    struct Step {
        double ms;
        bool shown;
    };
    // The times add up to 0, 499, 500 and 1000 ms: shown up to 499, hidden from 500, shown again
    // at 1000.
    for (const Step& s : {Step{0, true}, Step{499, true}, Step{1, false}, Step{500, true}}) {
        f->update(s.ms);
        EXPECT_EQ(f->cursorShown(), s.shown) << f->blinkTime();
    }
    f->update(500);
    EXPECT_FALSE(f->cursorShown());
    // The cursor is in its hidden half here and no time passes, so it can only be the key that
    // brings it back.
    type(f, {K::kLeft});
    EXPECT_TRUE(f->cursorShown());
}

TEST_F(EditFixture, ShiftAndCursorKeysSelect) {
    struct Case {
        const char* what;
        std::vector<int> keys;  // after Shift went down, from the end of "abcde"
        int start, length;
    };
    // The selection runs between the cursor and the place where Shift went down, here 5. Two moves
    // left give 3 to 5; one move right then shrinks it to 4 to 5, start 4 and length 1.
    const Case cases[] = {
        {"two left", {K::kLeft, K::kLeft}, 3, 2},
        {"two left, one right", {K::kLeft, K::kLeft, K::kRight}, 4, 1},
        {"left then home", {K::kLeft, K::kHome}, 0, 5},
        {"home", {K::kHome}, 0, 5},
    };
    for (const Case& c : cases) {
        EditWidget* f = field("abcde");
        f->keyPressed(K::kShiftLeft);
        for (int k : c.keys) {
            f->keyPressed(k);
            f->keyReleased(k);
        }
        EXPECT_EQ(f->selectionStart(), c.start) << c.what;
        EXPECT_EQ(f->selectionLength(), c.length) << c.what;
    }
    // Shift+Home after selecting rightwards from position 2.
    EditWidget* f = field("abcde");
    type(f, {K::kHome, K::kRight, K::kRight});
    f->keyPressed(K::kShiftLeft);
    // Shift went down at position 2, which stays the fixed end. Two moves right select 2 to 4;
    // Home then takes the cursor to 0, so the selection flips over to 0 to 2.
    type(f, {K::kRight, K::kRight, K::kHome});
    EXPECT_EQ(f->selectionStart(), 0);
    EXPECT_EQ(f->selectionLength(), 2);
    f->keyReleased(K::kShiftLeft);
    type(f, {K::kRight});
    EXPECT_FALSE(f->hasSelection()) << "a move without Shift drops it";
    // The plain Right moved the cursor from 0 to 1, so Shift and Left select just the first
    // letter, which Q replaces.
    f->keyPressed(K::kShiftLeft);
    type(f, {K::kLeft});
    f->keyReleased(K::kShiftLeft);
    type(f, {'Q'});
    EXPECT_EQ(f->getText(), "Qbcde") << "typing replaces the selection";
}

TEST_F(EditFixture, CopyAndPasteGoThroughTheDeviceAndTheFilter) {
    struct Case {
        const char* start;
        const char* clipboard;
        const char* text;
    };
    // The second literal is split because a hex escape swallows every hex digit after it: without
    // the break, the d would become part of the escape. In the third row ten characters leave room
    // for two of the three pasted.
    const Case cases[] = {
        {"ab", "cd", "abcd"},
        {"ab", "c\x01" "d\xc3\xa9" "e\n", "abcde"},   // controls and non-ASCII are filtered as when typed
        {"abcdefghij", "XYZ", "abcdefghijXY"},       // cut at the maximum
        {"abcdefghijkl", "X", "abcdefghijkl"},       // full
    };
    for (const Case& c : cases) {
        device.clipboard = c.clipboard;
        EditWidget* f = field(c.start);
        type(f, {K::kPaste});
        EXPECT_EQ(f->getText(), c.text) << c.clipboard;
        EXPECT_EQ(f->cursor(), static_cast<int>(std::string(c.text).size())) << c.clipboard;
    }
    device.clipboard = "keep";
    EditWidget* f = field("abc");
    type(f, {K::kCopy});
    EXPECT_EQ(device.clipboard, "keep") << "nothing selected, nothing copied";
    // From the end, two moves left with Shift held select positions 1 to 3, the text bc.
    f->keyPressed(K::kShiftLeft);
    type(f, {K::kLeft, K::kLeft, K::kCopy});
    EXPECT_EQ(device.clipboard, "bc");
}

// A listener that takes any byte and up to 6 bytes, as a name field for any script would.
struct WideListener : EditListener {
    bool acceptsCharacter(int key) override { return key >= 0x20; }
    unsigned maxLength() override { return 6; }
    void textChanged(EditWidget* f) override { texts.push_back(f->getText()); }
    void returnPressed(EditWidget*) override { returns++; }
    std::vector<std::string> texts;
    int returns = 0;
};

TEST_F(EditFixture, PasteIsCutAtACharacterBoundary) {
    WideListener listener;
    device.clipboard = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd";  // four two-byte letters
    EditWidget* f = field("a");
    f->setListener(&listener);
    type(f, {K::kPaste, K::kEnter});
    EXPECT_EQ(f->getText(), "a\xd0\x98\xd0\xb2") << "5 bytes: the third letter does not fit whole";
    // A paste reports one change however many letters it brings, and Enter reports none.
    EXPECT_EQ(listener.texts.size(), 1u);
    EXPECT_EQ(listener.returns, 1);

    // The first byte opens a two-byte letter but b follows it, and 0x98 can only continue one.
    // Neither is a whole character, so both are dropped even though this listener accepts such
    // bytes.
    device.clipboard = "\xd0" "b\x98";  // a cut sequence and a lone continuation byte
    f = field("");
    f->setListener(&listener);
    type(f, {K::kPaste});
    EXPECT_EQ(f->getText(), "b");
}

TEST_F(EditFixture, ClicksFocusSelectAllAndPlaceTheCursor) {
    EditWidget* f = field("abc");
    // field() hands out a focused field; the focus is removed so that the next press counts as the
    // first click.
    f->setFocused(false);
    EXPECT_TRUE(f->mousePressed(ofPoint(5, 20, 0)));
    f->mouseReleased(ofPoint(5, 20, 0));
    EXPECT_TRUE(f->isFocused());
    EXPECT_EQ(f->selectionLength(), 3) << "the first click selects everything";

    ScalingFont* font = f->getFont();
    ASSERT_NE(font, nullptr);
    const float a = font->stringWidth("a");
    const float ab = font->stringWidth("ab");
    // All three points lie on the b: just inside its left edge, at its middle and just inside its
    // right edge. Rounding to the nearer edge would put the last one at 2.
    for (float x : {a + 1, (a + ab) / 2, ab - 1}) {
        f->mousePressed(ofPoint(x, 20, 0));
        f->mouseReleased(ofPoint(x, 20, 0));
        EXPECT_EQ(f->cursor(), 1) << "either half of a character puts the cursor before it: " << x;
    }
    f->mousePressed(ofPoint(1, 20, 0));
    // The press on the a fixes one end at 0; the drag ends on the c, whose cursor position is 2.
    f->mouseDragged(ofPoint(ab + 1, 20, 0));
    f->mouseReleased(ofPoint(ab + 1, 20, 0));
    EXPECT_EQ(f->selectionStart(), 0);
    EXPECT_EQ(f->selectionLength(), 2);

    // The field is 300 wide, so x = 350 misses it: the press is not taken, yet the field still
    // sees it and drops its focus.
    EXPECT_FALSE(f->mousePressed(ofPoint(350, 20, 0)));
    EXPECT_FALSE(f->isFocused()) << "a click elsewhere takes the focus";
}

TEST_F(EditFixture, TextStartsAtTheLeftEdgeWhereTheCursorIsMeasuredFrom) {
    EditWidget* f = field("abc", R"(align="E")");
    graphics.clearCalls();
    f->draw();
    // Starts far to the right, so a field that drew nothing would fail the check below instead of
    // passing it.
    float left = 1e9f;
    for (const GraphicsCall& call : graphics.calls())
        if (call.kind == GraphicsCall::Arrays || call.kind == GraphicsCall::Texture)
            for (const ofPoint& p : call.points) left = std::min(left, p.x);
    EXPECT_LT(left, 5) << "a field in a right-aligned layout still writes from the left";
}

TEST_F(EditFixture, AppearingPutsTheDefaultTextBack) {
    // Loaded by hand because field() always writes a def_txt attribute, even an empty one, and
    // this test needs a field without it.
    top = load(R"(<Widget width="400" height="100"><EditWidget font="default" width="300" height="40"/></Widget>)", "d.xml");
    top->willAppear();
    auto* f = dynamic_cast<EditWidget*>(top->getChildren().at(0));
    f->setFocused(true);
    EXPECT_EQ(f->getText(), "USER_DEF_NAME") << "the key itself without a text";
    type(f, {'x'});
    // Appearing a second time must undo both the typed x and the focus.
    f->willAppear();
    EXPECT_EQ(f->getText(), "USER_DEF_NAME");
    EXPECT_FALSE(f->isFocused());
}

}  // namespace
