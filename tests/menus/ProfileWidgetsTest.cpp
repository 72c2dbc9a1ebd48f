// The profile widgets: the user board (create, select, delete, the first name), names typed and
// pasted through the filter, the greeting and the selectable button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogRecorder.h"
#include "OptionsTestSupport.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "core/EventPayload.h"
#include "game/ProfileManager.h"
#include "kit/TypedText.h"
#include "screens/menus/ProfileController.h"
#include "screens/menus/SelectableButton.h"
#include "screens/menus/UserName.h"
#include "ui/DialogManager.h"
#include "ui/EditWidget.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

// The plain message box, used when a request gives a text key but no layout path. In the delete
// question its "left" button is the one that confirms.
constexpr const char* kBoxXml = R"(<Dialog x="0" y="0" width="400" height="300">
  <Widget name="message_field" x="20" y="20" width="360" height="100"><Text name="message" width="340" height="0"/></Widget>
  <Button name="left" x="20" y="230" width="100" height="50"/>
  <Button name="middle" x="150" y="230" width="100" height="50"/>
  <Button name="right" x="280" y="230" width="100" height="50"/>
  <Button name="close" x="360" y="0" width="40" height="40"/>
</Dialog>)";

// slot_1 is nested in "more", so slots must be searched for in depth. slot_3 is left out on
// purpose: numbering stops there, and slot_4 must stay untouched.
constexpr const char* kBoardXml = R"(<Dialog x="0" y="0" width="400" height="400">
  <Button name="slot_0" width="300" height="50"><Text name="text" width="200" height="40"/><Button name="del" width="40" height="40"/></Button>
  <Widget name="more">
    <Button name="slot_1" width="300" height="50"><Text name="text" width="200" height="40"/><Button name="del" width="40" height="40"/></Button>
  </Widget>
  <Button name="slot_2" width="300" height="50"><Text name="text" width="200" height="40"/><Button name="del" width="40" height="40"/></Button>
  <Button name="slot_4" width="300" height="50"><Text name="text" width="200" height="40"/></Button>
  <Button name="middle" x="150" y="330" width="100" height="50"/>
  <Button name="close" x="360" y="0" width="40" height="40"/>
</Dialog>)";

// "middle" is Apply, "name_hint" tells why it is disabled or what was refused, and "edit" keeps
// the focus so that typing can go on after a press elsewhere.
constexpr const char* kNameXml = R"(<Dialog x="0" y="0" width="400" height="300">
  <EditWidget name="edit" x="20" y="40" width="300" height="40" def_txt="" keep_focus="1"/>
  <Text name="name_hint" x="20" y="100" width="300" height="30"/>
  <Button name="middle" x="150" y="230" width="100" height="50"/>
  <Button name="close" x="360" y="0" width="40" height="40"/>
</Dialog>)";

// Stands in for the application's dialog handling. The controller only files requests in
// app.boxes; frames() turns them into real boxes from the pool, queues them and lets them attach
// to delegates.root, where the tests press their buttons.
class ProfileFixture : public OptionsFixture {
protected:
    ProfileFixture() {
        addLayout(KMessageBox::kDefaultLayout, kBoxXml);
        addLayout("/profile/userboard.xml", kBoardXml);
        addLayout("/profile/entername.xml", kNameXml);
        picture(KMessageBox::kBackdropImage, 4, 4, 0x000000b0u);
        host.current = &screen;
        screen.setRect({0, 0, 1024, 768});
        delegates.root.setRect({0, 0, 1024, 768});
        makeList();
    }
    // Runs before any member is destroyed, so the controller goes while the profile list, the pool
    // and the queue still exist.
    ~ProfileFixture() override { controller.reset(); }
    // The manager reads and writes the save folder only through these hooks, so switching a
    // profile shows up in saveFolder. Starting from "saves", it becomes "saves/default" once the
    // list is made. options.profiles is a plain pointer into list, which keeps the ownership.
    void makeList() {
        ProfileHooks hooks;
        hooks.getSaveFolder = [this] { return saveFolder; };
        hooks.setSaveFolder = [this](const std::string& folder) { saveFolder = folder; };
        list = std::make_unique<ProfileManager>(std::move(hooks));
        options.profiles = list.get();
    }
    // Gives the list in its own order and includes "default", which the board does not show.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (Profile* p : list->profiles()) out.push_back(p->getName());
        return out;
    }
    std::string active() { return list->getActive() ? list->getActive()->getName() : "<none>"; }
    // The boxes the controller asked for become real boxes on the queue; frames run until shown.
    void frames(int n = 4) {
        for (int i = 0; i < n; ++i) {
            std::vector<HeadlessApplication::Box> asked;
            // The requests are swapped out first, so one filed while these are handled waits for
            // the next frame and does not change the vector being walked.
            asked.swap(app.boxes);
            for (auto& b : asked) {
                // One line per request: the dialog id, then the layout path, or the text key when
                // there is no path. The ids seen in the tests are 1 for the board, 2 for a name
                // asked from the board, 3 for the delete question, 4 for a taken name and 5 for
                // the first name.
                shown.push_back(std::to_string(b.dialogId) + " " + (b.layoutPath.empty() ? b.textKey : b.layoutPath));
                KMessageBox* box = pool.getBox(b.layoutPath.empty() ? KMessageBox::kDefaultLayout : b.layoutPath);
                box->fill(b.textKey, b.caption1, b.caption2);
                queue.enqueue(box, &delegates, b.delegate.get(), b.dialogId);
            }
            // The queue goes first so that a box it has just attached to the root gets its update
            // in the same frame.
            queue.update(16);
            delegates.root.update(16);
        }
    }
    // Empties the log as it reads it, so each check sees only the boxes asked for since the
    // previous one.
    Strings takeShown() {
        Strings out;
        out.swap(shown);
        return out;
    }
    KMessageBox* box() { return controller->box(); }
    // Presses the box's button as the player does: the box takes its result and closes.
    void answer(const char* button) {
        ASSERT_NE(box(), nullptr);
        auto* b = dynamic_cast<KButton*>(box()->findChild(button, true));
        ASSERT_NE(b, nullptr) << button;
        b->click();
        // 30 frames of 16 ms, 480 ms in all, leave time for the box to close and the next one to
        // be asked for and shown. The default of 4 frames only opens a box.
        frames(30);
    }
    // Finds the box on the screen by walking the root, skipping one that is still closing. It
    // serves the message boxes too, where the controller's own box() is not relied on.
    KMessageBox* currentBox() {
        for (Widget* w : delegates.root.getChildren())
            if (auto* b = dynamic_cast<KMessageBox*>(w); b && !b->isDismissing()) return b;
        return nullptr;
    }
    void answerCurrent(const char* button) {
        KMessageBox* b = currentBox();
        ASSERT_NE(b, nullptr);
        dynamic_cast<KButton*>(b->findChild(button, true))->click();
        frames(30);
    }
    // The names "text" and "del" occur in several slots, so the slot is found first and the child
    // is looked up inside it.
    std::string slotText(int i) {
        return static_cast<Label*>(box()->findChild("slot_" + std::to_string(i), true)->findChild("text", true))->getText();
    }
    KButton* slot(int i) { return static_cast<KButton*>(box()->findChild("slot_" + std::to_string(i), true)); }
    EditWidget* field() { return static_cast<EditWidget*>(box()->findChild("edit", true)); }
    // Sends one key per byte, which suits ASCII only. The cast keeps the code from going negative
    // where char is signed.
    void type(const std::string& keys) {
        for (char c : keys) {
            field()->keyPressed(static_cast<unsigned char>(c));
            field()->keyReleased(static_cast<unsigned char>(c));
        }
    }
    // Builds a new controller at each call, so a test can appear twice and see what a later visit
    // to the screen would do.
    void appear() {
        controller = std::make_unique<ProfileController>();
        controller->setHost(&host);
        controller->willAppear();
        frames();
    }
    // Opens the board by event, as the controller listens for kEventUsers once it has appeared.
    void openBoard() {
        sendNamedEvent(kEventUsers, 0, 0);
        frames();
    }

    std::string saveFolder = "saves";
    std::unique_ptr<ProfileManager> list;
    Widget screen{"screen"};
    DialogRecorder delegates;  // the boxes attach to its root
    KMessageBoxManager pool{&host};
    DialogManager queue{&host};
    std::unique_ptr<ProfileController> controller;
    Strings shown;
};

TEST_F(ProfileFixture, TheFirstControllerAsksForAFirstNameThatSaysWhatItWaitsFor) {
    appear();
    EXPECT_EQ(takeShown(), Strings{"5 /profile/entername.xml"});
    EXPECT_TRUE(box()->findChild("close", true)->isVisible()) << "always a way out";
    auto* middle = static_cast<KButton*>(box()->findChild("middle", true));
    auto* hint = static_cast<Label*>(box()->findChild("name_hint", true));
    // An empty name must not be applied, so both the state and the enabled flag are checked, as
    // well as the hint that explains it.
    EXPECT_EQ(middle->getState(), "disable") << "nothing typed yet";
    EXPECT_FALSE(middle->isEnabled());
    EXPECT_EQ(hint->getText(), "PROFILE_NAME_EMPTY") << "why Apply waits";
    // a press on the disabled Apply leaves the focus in the field
    middle->mousePressed(ofPoint(200, 250, 0));
    // The point (200, 250) lies within the "middle" button, which covers x 150 to 250 and y 230 to
    // 280.
    middle->mouseReleased(ofPoint(200, 250, 0));
    EXPECT_TRUE(field()->isFocused());
    type("An-na");
    EXPECT_EQ(hint->getText(), "PROFILE_NAME_REFUSED") << "the refused '-' is shown";
    // The space and the "!" are dropped and the "1" is kept, so the field goes from "Anna" to
    // "Anna1".
    type(" 1!");
    EXPECT_EQ(field()->getText(), "Anna1") << "letters and digits only";
    EXPECT_TRUE(middle->isEnabled());
    // Enter does the work of Apply: the profile is created, made active and given its own save
    // folder. A name asked from the board, by contrast, does not become active.
    field()->keyPressed(EditWidget::kEnter);
    frames(30);
    EXPECT_EQ(names(), (Strings{"default", "Anna1"}));
    EXPECT_EQ(active(), "Anna1");
    EXPECT_EQ(saveFolder, "saves/Anna1");
    EXPECT_NE(device.documents["saves/profile.json"].find("\"active\" : \"Anna1\""), std::string::npos);
}

// A new player plays before naming themselves: the first name keeps that progress, and a second
// player added from the board starts afresh.
TEST_F(ProfileFixture, TheFirstNameKeepsWhatWasPlayedBeforeAndASecondPlayerStartsAfresh) {
    ASSERT_EQ(active(), "default");
    ASSERT_EQ(saveFolder, "saves/default");
    // One of the files lies in a subfolder, so the carry-over must keep relative paths and not
    // just the top level of the folder.
    const Strings files = {"main_game_1_save.xml", "config.txt", "quests/daily.json"};
    Profile* played = list->getActive();
    // Written through the default profile, which stands for progress made before any name was
    // given.
    for (const std::string& file : files) ASSERT_TRUE(played->writeFile(saveFolder + "/" + file, "saved " + file));

    appear();
    type("Anna");
    answer("middle");
    ASSERT_EQ(active(), "Anna");
    ASSERT_EQ(saveFolder, "saves/Anna");
    for (const std::string& file : files) {
        std::string text;
        EXPECT_TRUE(list->getActive()->readFile(saveFolder + "/" + file, text)) << file;
        EXPECT_EQ(text, "saved " + file);
        // The progress is copied and not moved: the same text must be found under both folders.
        EXPECT_EQ(device.documents["saves/default/" + file], "saved " + file) << "the hidden profile keeps its own";
    }

    openBoard();
    // The first click on the empty slot 1 asks for the name. After Apply the board returns with
    // Ben in that slot, and the second click and "middle" are needed because adding a profile from
    // the board does not activate it.
    slot(1)->click();
    frames(30);
    type("Ben");
    answer("middle");
    slot(1)->click();
    answer("middle");
    ASSERT_EQ(active(), "Ben");
    std::string text;
    for (const std::string& file : files)
        EXPECT_FALSE(list->getActive()->readFile(saveFolder + "/" + file, text)) << "a second player starts afresh: " << file;
}

TEST_F(ProfileFixture, NamesTypedAndPastedPassTheSameFilterAndStopAtTwelve) {
    struct Case {
        const char* typed;
        const char* pasted;
        const char* name;
    };
    // "Zoë 42" loses the ë and the space and gives "Zo42". One typed letter and 15 pasted ones
    // make 16, cut to 12. The long Russian case keeps 12 letters, which are 24 bytes, so the limit
    // counts letters and not bytes. The "7" is a separate literal because a hex escape would
    // otherwise swallow it as another digit.
    const Case cases[] = {
        {"Bob", "", "Bob"},
        {"", "Zo\xc3\xab 42", "Zo42"},
        {"a", "bcdefghijklmnop", "abcdefghijkl"},
        {"", "../etc", "etc"},
        // Russian letters are letters; 13 of them are cut at 12
        {"", "\xd0\xaf\xd1\x80\xd0\xb8\xd0\xba" "7", "\xd0\xaf\xd1\x80\xd0\xb8\xd0\xba" "7"},
        {"", "\xd0\x81\xd0\xb6\xd0\xb8\xd0\xba\xd1\x91\xd0\xb6\xd0\xb8\xd0\xba\xd1\x91\xd0\xb6\xd0\xb8\xd0\xba\xd1\x91",
         "\xd0\x81\xd0\xb6\xd0\xb8\xd0\xba\xd1\x91\xd0\xb6\xd0\xb8\xd0\xba\xd1\x91\xd0\xb6\xd0\xb8\xd0\xba"},
        {"x y_z", "", "xyz"},
        // Latin-1 letters beyond ASCII and other scripts stay out: the folder names stay plain
        {"", "Zo\xc3\xab\xce\xb1", "Zo"},
    };
    // This controller has no host and never appears; it serves only as the listener that filters
    // for the field.
    ProfileController controller;
    for (const Case& c : cases) {
        EditWidget edit("edit");
        edit.setListener(&controller);
        edit.setFocused(true);
        for (const char* k = c.typed; *k; ++k) {
            edit.keyPressed(static_cast<unsigned char>(*k));
            edit.keyReleased(static_cast<unsigned char>(*k));
        }
        device.clipboard = c.pasted;
        // Typing comes before pasting, so in the mixed case the pasted text has to fit into what
        // the typed letter left free.
        if (*c.pasted) {
            edit.keyPressed(EditWidget::kPaste);
            edit.keyReleased(EditWidget::kPaste);
        }
        EXPECT_EQ(edit.getText(), c.name) << c.typed << c.pasted;
    }
    EXPECT_EQ(controller.maxCharacters(), 12u);
}

TEST_F(ProfileFixture, RussianLettersTypedAsTheirCodesMakeANameAndItsFolder) {
    appear();
    // These codes are above 0xff, so each key stands for a whole character that takes two bytes in
    // the UTF-8 text: four keys give eight bytes.
    for (int code : {0x41f, 0x451, 0x442, 0x440}) {  // "Пётр"
        field()->keyPressed(code);
        field()->keyReleased(code);
    }
    EXPECT_EQ(field()->getText(), "\xd0\x9f\xd1\x91\xd1\x82\xd1\x80");
    // The cursor steps from the end to before the last letter, so Backspace erases the third one.
    // A step by bytes would split a letter and leave broken text.
    field()->keyPressed(EditWidget::kLeft);
    field()->keyReleased(EditWidget::kLeft);
    field()->keyPressed(EditWidget::kBackspace);
    field()->keyReleased(EditWidget::kBackspace);
    EXPECT_EQ(field()->getText(), "\xd0\x9f\xd1\x91\xd1\x80") << "whole letters are stepped over and erased";
    field()->keyPressed(EditWidget::kEnter);
    frames(30);
    EXPECT_EQ(active(), "\xd0\x9f\xd1\x91\xd1\x80");
    // The folder takes the name as it is, in UTF-8, without transliteration.
    EXPECT_EQ(saveFolder, "saves/\xd0\x9f\xd1\x91\xd1\x80");
}

// With the window's input method the characters come as typed text, their keys' own bytes (as
// freeglut gives them beside it) print nothing: "Зиббл Éva" keeps its Russian and English
// letters, the space and the accented letter are refused with the hint, and a typed code point
// equal to a window key (U+0164 is the left arrow's code) is refused as a character instead of
// moving the cursor.
TEST_F(ProfileFixture, LettersTypedThroughTheInputMethodKeepTheirCodePoints) {
    // The source of typed text is a global switch. The destructor turns it back off however the
    // test ends, so later tests get the plain key handling again.
    struct TypedSource {
        TypedSource() { kit::setTypedTextSource(true); }
        ~TypedSource() { kit::setTypedTextSource(false); }
    } source;
    appear();
    // The space, the É, the "v" and the "a" are below 0x100 and arrive twice, as a byte and as a
    // typed character. The Russian letters arrive once, as typed characters only.
    for (char32_t c : std::u32string(U"Зиббл Éva")) {
        // the byte freeglut makes of the key, where it makes one, then the typed character
        if (c < 0x100) field()->keyPressed(static_cast<int>(c));
        field()->keyPressed(kit::typedTextKey(c));
        if (c < 0x100) field()->keyReleased(static_cast<int>(c));
    }
    // "v" and "a" appear once each although two presses were sent for them, so the bare byte added
    // nothing.
    EXPECT_EQ(field()->getText(), "\xd0\x97\xd0\xb8\xd0\xb1\xd0\xb1\xd0\xbbva");
    EXPECT_EQ(static_cast<Label*>(box()->findChild("name_hint", true))->getText(), "PROFILE_NAME_REFUSED");
    field()->keyPressed(kit::typedTextKey(0x164));
    // Had the character before been taken for the left arrow, the "q" would have landed before the
    // "a".
    field()->keyPressed(kit::typedTextKey(U'q'));
    EXPECT_EQ(field()->getText(), "\xd0\x97\xd0\xb8\xd0\xb1\xd0\xb1\xd0\xbbvaq")
        << "the cursor stayed at the end";
}

TEST_F(ProfileFixture, TheFirstNameBoxClosedLeavesThePlayerUnnamedAndAsksAgainNextTime) {
    appear();
    ASSERT_EQ(takeShown(), Strings{"5 /profile/entername.xml"});
    // Cancelling creates no profile and opens nothing else, since this name was not asked from the
    // board.
    box()->cancel();  // the close button or Escape
    frames(30);
    EXPECT_TRUE(takeShown().empty()) << "no board behind it";
    EXPECT_EQ(names(), Strings{"default"});
    controller->didDisappear();
    // A new controller finds only "default" in the list again, and that is what makes it ask for a
    // first name.
    appear();
    EXPECT_EQ(takeShown(), Strings{"5 /profile/entername.xml"});
}

TEST_F(ProfileFixture, CreateSelectApplyAndDeleteOnTheBoard) {
    // The named profile exists before the controller appears, which is what keeps the first name
    // box away.
    list->addProfile("Anna");
    list->setActive("Anna");
    appear();
    EXPECT_TRUE(takeShown().empty()) << "a named profile exists: nothing to ask";
    openBoard();
    EXPECT_EQ(takeShown(), Strings{"1 /profile/userboard.xml"});
    // "default" is first in the list but has no slot, so the board starts with Anna.
    EXPECT_EQ(slotText(0), "Anna");
    EXPECT_EQ(slotText(1), "---");
    EXPECT_EQ(slotText(2), "---");
    // The slot of the selected profile is disabled, so a test for "selected" reads "disable" and
    // an unselected slot has the empty state.
    EXPECT_EQ(slot(0)->getState(), "disable") << "the selected one";
    EXPECT_TRUE(slot(0)->findChild("del", true)->isVisible());
    EXPECT_FALSE(slot(1)->findChild("del", true)->isVisible());
    // The search for slots stops at the missing slot_3, so slot_4 is never given a user.
    EXPECT_EQ(box()->findChild("slot_4", true)->getPropertyOr("user_id", "<unset>"), "<unset>")
        << "the slots end at the first missing number";

    // An empty slot asks for a name; the new profile is listed but not active.
    slot(1)->click();
    // The board has to close before the name box can take its place, hence the long run of frames.
    frames(30);
    EXPECT_EQ(takeShown(), Strings{"2 /profile/entername.xml"});
    EXPECT_TRUE(box()->findChild("close", true)->isVisible());
    type("Ben");
    answer("middle");
    EXPECT_EQ(names(), (Strings{"default", "Anna", "Ben"}));
    EXPECT_EQ(active(), "Anna");
    EXPECT_EQ(takeShown(), Strings{"1 /profile/userboard.xml"});
    EXPECT_EQ(slotText(1), "Ben");

    // Selecting moves only the selection; applying switches.
    slot(1)->click();
    EXPECT_EQ(controller->selectedName(), "Ben");
    EXPECT_EQ(slot(1)->getState(), "disable");
    EXPECT_EQ(slot(0)->getState(), "");
    // Selection is the controller's own state until "middle" is pressed: "Ben" is selected while
    // the list still has Anna active.
    EXPECT_EQ(active(), "Anna");
    answer("middle");
    EXPECT_EQ(active(), "Ben");
    EXPECT_EQ(saveFolder, "saves/Ben");

    // A taken name is refused, then asked again.
    openBoard();
    // Throws away the line for the board just opened, so that the next check starts with the name
    // box.
    takeShown();
    // Ben now fills slot 1, so slot 2 is the first empty one.
    slot(2)->click();
    frames(30);
    type("Anna");
    answer("middle");
    // The refusal has no layout path, so the log gives its text key instead. Nothing is added to
    // the list.
    EXPECT_EQ(takeShown(), (Strings{"2 /profile/entername.xml", "4 MSGBOX_USER_ALREADY_EXISTS"}));
    answerCurrent("middle");
    EXPECT_EQ(takeShown(), Strings{"2 /profile/entername.xml"});
    answerCurrent("close");
    EXPECT_EQ(takeShown(), Strings{"1 /profile/userboard.xml"}) << "closing the name box goes back to the board";

    // Deleting the active profile makes the last one of the list active.
    static_cast<KButton*>(slot(1)->findChild("del", true))->click();
    // The delete button only asks; the profile is removed after the question is confirmed with
    // "left".
    frames(30);
    EXPECT_EQ(takeShown(), Strings{"3 MSGBOX_CONFIRM_DEL_USER"});
    answerCurrent("left");
    EXPECT_EQ(names(), (Strings{"default", "Anna"}));
    // Ben was active. Without him the list is default, Anna, and its last entry takes over.
    EXPECT_EQ(active(), "Anna");
    // The whole text is compared, so the stored order of users and the active name must both
    // follow the deletion at once.
    EXPECT_EQ(device.documents["saves/profile.json"], R"({ "active" : "Anna", "users" : [ "default", "Anna" ] })");
    EXPECT_EQ(takeShown(), Strings{"1 /profile/userboard.xml"}) << "the board comes back with the rest";

    // Deleting the last named one asks for a first name again.
    static_cast<KButton*>(slot(0)->findChild("del", true))->click();
    frames(30);
    answerCurrent("left");
    EXPECT_EQ(names(), Strings{"default"});
    // With only "default" left there is nobody to list, so the first name box comes up with id 5
    // in place of the board.
    EXPECT_EQ(takeShown(), (Strings{"3 MSGBOX_CONFIRM_DEL_USER", "5 /profile/entername.xml"}));
    EXPECT_TRUE(box()->findChild("close", true)->isVisible());
}

TEST_F(ProfileFixture, TheGreetingNamesTheActivePlayerAndFollowsSwitches) {
    // The "widget" attribute names the child label that receives the greeting; UserName writes
    // into it and not into itself.
    auto root = load(R"(<W><UserName name="hello" widget="line"><Text name="line" width="300" height="30"/></UserName></W>)");
    root->willAppear();
    auto* line = static_cast<Label*>(root->findChild("line", true));
    EXPECT_EQ(line->getText(), "USER_DEF_NAME") << "default is nobody named";
    list->addProfile("Anna");
    // The label changes during setActive itself: no frame is run between the switch and the check.
    list->setActive("Anna");
    EXPECT_EQ(line->getText(), "HELLO_USERNAME") << "without the localization the key is the format";
    list->setActive("default");
    EXPECT_EQ(line->getText(), "USER_DEF_NAME");
    root->didDisappear();
    // The active profile does change here, so the old text proves that the widget stopped
    // listening in didDisappear.
    list->setActive("Anna");
    EXPECT_EQ(line->getText(), "USER_DEF_NAME") << "hidden, it no longer follows";
    EXPECT_EQ(UserName::greeting("default"), "USER_DEF_NAME");
    // An empty name is treated like "default", so a format with a hole in it is never shown.
    EXPECT_EQ(UserName::greeting(""), "USER_DEF_NAME");
}

// The first two buttons share the name "play" and the third is "quit". A hover sends the button's
// name as an event, and each button shows or hides its own "select_effect" by comparing that name
// with its own.
TEST_F(ProfileFixture, ASelectableButtonMarksItselfForItsNameOnly) {
    auto root = load(R"(<W>
      <SelectableButton name="play" x="0" y="0" width="100" height="50">
        <Properties><Property key="scalable">1</Property></Properties>
        <AnimController name="hover_start" autoPlay="0"><EfxWait duration="0.1"/></AnimController>
        <Widget name="select_effect"/>
      </SelectableButton>
      <SelectableButton name="play" x="0" y="100" width="100" height="50"><Widget name="select_effect"/></SelectableButton>
      <SelectableButton name="quit" x="200" y="0" width="100" height="50"><Widget name="select_effect"/></SelectableButton>
    </W>)");
    root->willAppear();
    EventRecorder hovered({kButtonHovered});
    // Goes by child index because two buttons have the same name and a search by name could not
    // tell them apart.
    auto effect = [&](int i) { return root->getChildren()[static_cast<std::size_t>(i)]->findChild("select_effect", true)->isVisible(); };
    root->getChildren()[0]->mouseMoved({50, 25, 0});
    ASSERT_EQ(hovered.lines.size(), 1u);
    EXPECT_TRUE(effect(0));
    EXPECT_TRUE(effect(1)) << "its namesake too";
    EXPECT_FALSE(effect(2));
    // The pointer moves within the same button, from x 50 to 60, so no second event may follow.
    root->getChildren()[0]->mouseMoved({60, 25, 0});
    EXPECT_EQ(hovered.lines.size(), 1u) << "only on entering";
    // The point (250, 25) is inside "quit", which spans x 200 to 300, so the missing event comes
    // from the missing property and not from a missed hit.
    root->getChildren()[2]->mouseMoved({250, 25, 0});
    EXPECT_EQ(hovered.lines.size(), 1u) << "without \"scalable\" nothing is sent";
    Event plain(kButtonHovered, 0, 0);
    EventManager::instance().sendEvent(&plain);
    // Button 0 was marked until now, so an event without a name also takes an existing mark away.
    EXPECT_FALSE(effect(0)) << "an event without a name marks nobody";
}

}  // namespace
