// The options screen in both forms: the switches and their settings, the PIN screen, the bonus
// service, the cheat tap sequence, social connects finishing on another thread, and the landscape
// form's language choice.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "MemoryDevice.h"
#include "OptionsTestSupport.h"
#include "core/EventPayload.h"
#include "core/Localization.h"
#include "screens/menus/LayoutOptions.h"
#include "screens/menus/LayoutOptionsLandscape.h"
#include "ui/KCheckButton.h"
#include "ui/WaitScreen.h"

namespace {

using namespace zs::test;
using Strings = std::vector<std::string>;

std::string switchPair(const std::string& name, int y) {
    return "<Button name=\"" + name + "_on\" x=\"10\" y=\"" + std::to_string(y) + "\" width=\"40\" height=\"20\"/>" +
           "<Button name=\"" + name + "_off\" x=\"60\" y=\"" + std::to_string(y) + "\" width=\"40\" height=\"20\"/>";
}

// Each code yields one button with an ON and an OFF child. marks() dereferences both, so the
// languages it visits need the two of them.
std::string languageList(const char* list, std::initializer_list<const char*> codes) {
    std::string xml = std::string("<Widget name=\"") + list + "\">";
    for (const char* code : codes)
        xml += std::string("<Button name=\"language_") + code + "\" width=\"40\" height=\"20\"><Widget name=\"ON\"/><Widget name=\"OFF\"/></Button>";
    return xml + "</Widget>";
}

std::string optionsXml() {
    std::string xml = "<Layout><Widget name=\"panel\">";
    int y = 0;
    for (const char* name : {"sound", "voice", "music", "kids", "notifications", "vibration", "fullscreen", "inapps", "ads", "bonus"})
        xml += switchPair(name, y += 30);
    xml += "<Widget name=\"bonus\"/><Button name=\"twitter\"/><Button name=\"googleplus\"/>";
    xml += "<CheckButton name=\"facebook\" x=\"300\" y=\"10\" width=\"40\" height=\"20\"/>";
    xml += languageList("field", {"EN", "RU"}) + languageList("fieldo", {"DE"});
    // The bare-button test finds its insertion point by searching for exactly these two closing
    // tags, so another ending would leave it with no position and make the insert throw.
    return xml + "</Widget></Layout>";
}

class OptionsScreenFixture : public OptionsFixture {
protected:
    OptionsScreenFixture() { addLayout("options.xml", optionsXml()); }
    // Settings and host answers a test wants reflected have to be written before this call,
    // because the screen appears and takes its first update here.
    template <class T>
    void open(T& screen) {
        screen.setHost(&host);
        screen.loadFromFile("options.xml");
        screen.willAppear();
        screen.update(10);
    }
    bool visible(Widget& screen, const char* name) { return screen.findChild(name, true)->isVisible(); }
    void click(LayoutOptions& screen, const std::string& name) {
        clickButton(&screen, name);
        screen.update(10);
    }
};

TEST_F(OptionsScreenFixture, EachSwitchFlipsItsSettingAndShowsItsOtherButton) {
    struct Case {
        const char* pair;
        const char* key;
    };
    const Case cases[] = {
        {"sound", cfg::kOptionsSound},           {"voice", cfg::kOptionsVoice},
        {"music", cfg::kOptionsMusic},           {"notifications", cfg::kOptionsNotifications},
        {"vibration", cfg::kOptionsVibration},
    };
    for (const Case& c : cases) {
        LayoutOptions screen;
        config().setString(c.key, "true");  // only numbers count: reads as off
        open(screen);
        const std::string on = std::string(c.pair) + "_on", off = std::string(c.pair) + "_off";
        EXPECT_FALSE(visible(screen, on.c_str())) << c.pair;
        EXPECT_TRUE(visible(screen, off.c_str())) << c.pair;
        // The button shown is named after the present state: the "_off" one is visible while the
        // setting is off, and pressing it switches the setting on. The ads pair works the other
        // way round.
        click(screen, off);
        EXPECT_EQ(setting(c.key), "1") << c.pair;
        EXPECT_TRUE(visible(screen, on.c_str())) << c.pair;
        EXPECT_FALSE(visible(screen, off.c_str())) << c.pair;
        click(screen, on);
        EXPECT_EQ(setting(c.key), "0") << c.pair;
        EXPECT_TRUE(visible(screen, off.c_str())) << c.pair;
    }
}

TEST_F(OptionsScreenFixture, SoundVoiceAndMusicReachTheSoundSwitchesAndPlayWhenSwitchedOn) {
    LayoutOptions screen;
    config().setString(cfg::kOptionsSound, "1");
    config().setString(cfg::kOptionsVoice, "1");
    config().setString(cfg::kOptionsMusic, "1");
    open(screen);
    app.soundSwitches.clear();
    // The three digits are sound, voice and music. From 111, sound_on gives 011, music_on 010,
    // voice_on 000, and sound_off brings sound back as 100.
    click(screen, "sound_on");
    click(screen, "music_on");
    click(screen, "voice_on");
    click(screen, "sound_off");
    EXPECT_EQ(app.soundSwitches, (Strings{"011", "010", "000", "100"}));
    EXPECT_EQ(app.voices, Strings{}) << "the voice went off";
    Strings played;
    for (const std::string& s : app.sounds)
        if (s != "click") played.push_back(s);
    EXPECT_EQ(played, (Strings{"new_element"})) << "only switching sound on plays";
}

TEST_F(OptionsScreenFixture, AdsTheRestAndKidsSwitchOnTheirOwnTerms) {
    LayoutOptions screen;
    // param2 carries the address of a string as an integer. The lambda returns the string by
    // value, so what is recorded is a copy that doesn't depend on the sender's string.
    EventRecorder ads({kEventChangeOptionsAds}, [](Event& e) { return *reinterpret_cast<std::string*>(e.param2); });
    config().setString(cfg::kAdUserEnabled, "1");
    config().setString(cfg::kSteamInappEnable, "1");
    open(screen);
    EXPECT_TRUE(visible(screen, "ads_off")) << "ads on shows the button that switches them off";
    EXPECT_FALSE(visible(screen, "ads_on"));
    EXPECT_TRUE(visible(screen, "inapps_on"));
    click(screen, "ads_off");
    EXPECT_EQ(setting(cfg::kAdUserEnabled), "0");
    EXPECT_EQ(ads.lines, Strings{"off"});
    EXPECT_TRUE(visible(screen, "ads_on"));
    switches();
    // Kids mode isn't flipped on the spot like sound or ads. The click leads to the PIN screen,
    // which changes the setting once a code is accepted.
    click(screen, "kids_off");
    EXPECT_EQ(switches(), Strings{"PinCode|crossfade"});
    EXPECT_FALSE(visible(screen, "twitter")) << "the device has no such network";
    EXPECT_FALSE(visible(screen, "bonus")) << "no remote notifications on this device";
}

TEST_F(OptionsScreenFixture, BonusButtonsAskTheApplicationTheOtherWayRound) {
    LayoutOptions screen;
    open(screen);
    // clickButton calls the button directly, so visibility plays no part: both commands go out
    // although the bonus panel is hidden without remote notifications. Each asks for the state
    // opposite to the button's name, so bonus_on sends "off".
    for (const char* name : {"bonus_on", "bonus_off"}) click(screen, name);
    EXPECT_EQ(application.take(), (Strings{"setup_remote_notifications off|OPTIONS_UPDATE_CONTROLS",
                                           "setup_remote_notifications on|OPTIONS_UPDATE_CONTROLS"}));
}

TEST_F(OptionsScreenFixture, MusicTapsHandTheSoundTapCountsToTheCheatCheckInFours) {
    LayoutOptions screen;
    open(screen);
    // One round is a number of sound taps closed by one music tap, which records that number as a
    // single entry; taps(0) records a zero rather than nothing.
    auto taps = [&](int sound) {
        for (int i = 0; i < sound; ++i) click(screen, i % 2 ? "sound_on" : "sound_off");
        click(screen, "music_off");
    };
    taps(2);
    taps(0);
    taps(5);
    EXPECT_TRUE(options.cheats.empty());
    // The fourth entry completes the group: 2, 0, 5 and 1 are handed over as 2051 and the list
    // empties, so the 3 tapped next opens a new group.
    taps(1);
    EXPECT_EQ(options.cheats, Strings{"2051/3333"}) << "in order, with the trigger as confirmation";
    EXPECT_TRUE(screen.cheatEntries().empty());
    taps(3);
    EXPECT_EQ(screen.cheatEntries(), std::vector<int>{3});
    screen.willAppear();
    EXPECT_TRUE(screen.cheatEntries().empty()) << "a new visit starts over";
}

TEST_F(OptionsScreenFixture, AConnectFinishingOnAnotherThreadIsAppliedInTheNextUpdate) {
    struct Case {
        bool failed;
        const char* status;
        int state;  // the check button's state afterwards
    };
    for (const Case& c : {Case{false, "connected", KCheckButton::kOn}, Case{true, "connected", KCheckButton::kOff},
                          Case{false, "disconnected", KCheckButton::kOff}}) {
        LayoutOptions screen;
        open(screen);
        auto* facebook = static_cast<KCheckButton*>(screen.findChild("facebook", true));
        ASSERT_EQ(facebook->getCheckState(), KCheckButton::kOff);
        facebook->setCheckState(KCheckButton::kOffPendingOn);  // as a press leaves it
        // The request reaches RecordingOptionsHost::socialConnect, which keeps the callback
        // without calling it, so the toggle stays pending until the test finishes it.
        facebook->requestToggle();
        ASSERT_EQ(options.connects, Strings{"facebook"});
        options.connects.clear();
        EXPECT_TRUE(screen.hasPendingToggle("facebook"));
        // Joining before the check settles the timing: the callback has fully run, so an unchanged
        // button proves that it left its result for update() to apply.
        std::thread worker([&] { options.pending(c.failed, c.status); });
        worker.join();
        EXPECT_EQ(facebook->getCheckState(), KCheckButton::kOffPendingOn) << "nothing changes off the main thread";
        screen.update(10);
        EXPECT_EQ(facebook->getCheckState(), c.state) << c.status;
        EXPECT_FALSE(screen.hasPendingToggle("facebook"));
    }
}

TEST_F(OptionsScreenFixture, DisconnectingLogsOutAtOnce) {
    options.loggedIn = "facebook";
    LayoutOptions screen;
    open(screen);
    auto* facebook = static_cast<KCheckButton*>(screen.findChild("facebook", true));
    EXPECT_EQ(facebook->getCheckState(), KCheckButton::kOn) << "a stored login shows as connected";
    facebook->setCheckState(KCheckButton::kOnPendingOff);
    // No update() comes between the request and the checks: unlike a connect, a logout has no
    // answer to wait for.
    facebook->requestToggle();
    EXPECT_EQ(options.logouts, Strings{"facebook"});
    EXPECT_EQ(facebook->getCheckState(), KCheckButton::kOff);
}

TEST_F(OptionsScreenFixture, TheBonusServiceShowsItsStateAndAFailedSwitchOnce) {
    struct BonusDevice : MemoryDevice {
        bool hasRemoteNotifications() override { return true; }
    } bonusDevice;
    // Copies the files held by the fixture's device, since options.xml is loaded after the
    // replacement takes over.
    bonusDevice.dataFiles = device.dataFiles;
    ScopedDevice scoped(&bonusDevice);
    options.remoteState = 0;
    LayoutOptions screen;
    open(screen);
    EXPECT_TRUE(visible(screen, "bonus"));
    EXPECT_TRUE(visible(screen, "bonus_off"));
    EXPECT_FALSE(visible(screen, "bonus_on"));
    // Two reports with two updates each make four updates but two boxes: the second update of a
    // round must not repeat the message, and a new report must bring it again.
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> on{"on"};
        TextListEvent event(kEventRemoteNotificationTokenChanged, 0, &on);
        EventManager::instance().sendEvent(&event);
        screen.update(10);
        screen.update(10);
    }
    EXPECT_EQ(boxTexts(), (Strings{"0 MESSAGEBOX_FAIL_SET_BONUS DISMISS/", "0 MESSAGEBOX_FAIL_SET_BONUS DISMISS/"}))
        << "once per report";
    Event plain(kEventRemoteNotificationTokenChanged, 0, 0);
    EventManager::instance().sendEvent(&plain);
    screen.update(10);
    EXPECT_TRUE(boxTexts().empty()) << "a report without its text asks nothing";
    options.remoteState = 2;
    screen.setNeedsRefresh();
    screen.update(10);
    EXPECT_TRUE(visible(screen, "bonus_on"));
}

// --- The landscape form's language choice ---------------------------------------------------------

class LanguageChoiceFixture : public OptionsScreenFixture {
protected:
    LanguageChoiceFixture() {
        // Going through the LayoutManager rather than a local object gives the screen an owner
        // that can drop it and build another, which the language switch test relies on.
        layouts.addDescriptor("Options", "LayoutOptionsLandscape", "options.xml");
        screen = static_cast<LayoutOptionsLandscape*>(layouts.acquireLayout("Options"));
        host.current = screen;
        config().setString(cfg::kOptionsLanguage, "EN");
        screen->willAppear();
        screen->update(10);
        switches();
    }
    ~LanguageChoiceFixture() override { endWait(); }
    // Two characters per language in the order EN, RU, DE: + or - for the ON child, o or . for the
    // OFF child. "+.-o-o" thus means that EN is marked and the other two are not.
    std::string marks() {
        std::string out;
        for (const char* code : {"EN", "RU", "DE"}) {
            Widget* b = screen->findChild(std::string("language_") + code, true);
            out += b->findChild("ON", false)->isVisible() ? "+" : "-";
            out += b->findChild("OFF", false)->isVisible() ? "o" : ".";
        }
        return out;
    }
    LayoutOptionsLandscape* screen = nullptr;  // owned by the layouts
    EventRecorder changes{{kEventChangeLanguage}, [](Event& e) { return *reinterpret_cast<std::string*>(e.param2); }};
};

TEST_F(LanguageChoiceFixture, TheCurrentLanguageIsMarkedAndChoosingItAsksNothing) {
    EXPECT_EQ(marks(), "+.-o-o");
    clickButton(screen, "language_EN");
    EXPECT_TRUE(boxTexts().empty());
}

// A first start keeps "AUTO": the language the texts were loaded in is the one marked.
TEST_F(LanguageChoiceFixture, OnAFirstStartTheLoadedLanguageIsMarked) {
    MemoryDevice files;
    ScopedDevice scopedFiles{&files};
    files.dataFiles["data/loc/ru/interface.xml"] = "<Localization>\n<String name=\"A\">a</String>\n</Localization>\n";
    Localization texts("data/loc", "EN");
    CharacterSet characters;
    // Loading RU explicitly makes the current language differ from the EN given to the
    // constructor, so the mark can only come from what was loaded.
    texts.loadLanguage("RU", characters);
    Installed<Localization>::Scope installed(&texts);
    ASSERT_EQ(texts.currentLanguage(), "RU");
    config().setString(cfg::kOptionsLanguage, "AUTO");
    // The fixture has already opened the screen with EN; leaving and appearing again makes it take
    // up the changed setting. marks() is then checked without an update, so willAppear itself must
    // place them.
    screen->didDisappear();
    screen->willAppear();
    EXPECT_EQ(marks(), "-o+.-o");
    clickButton(screen, "language_RU");
    EXPECT_TRUE(boxTexts().empty()) << "the language shown already: nothing to ask";
}

TEST_F(LanguageChoiceFixture, NoPutsTheMarksBackAndYesSwitchesTheWholeProgram) {
    clickButton(screen, "language_DE");
    EXPECT_EQ(marks(), "-o-o+.");
    EXPECT_EQ(boxTexts(), Strings{"1 MESSAGEBOX_LANG_CONFIRM MESSAGEBOX_YES/MESSAGEBOX_NO"});
    // The right button carries the second caption, MESSAGEBOX_NO. Refusing restores the marks, yet
    // pendingLanguage() still reads DE, so a pending code is no sign of an accepted choice.
    screen->dialogDidClose(boxes.box(kMessageBoxRight), LayoutOptionsLandscape::kLanguageBox);
    EXPECT_EQ(marks(), "+.-o-o");
    EXPECT_EQ(screen->pendingLanguage(), "DE");
    // A box closed without a choice counts as a refusal: the setting stays EN and nothing is
    // reloaded.
    screen->dialogDidClose(boxes.box(kMessageBoxClosed), LayoutOptionsLandscape::kLanguageBox);
    EXPECT_EQ(setting(cfg::kOptionsLanguage), "EN");
    EXPECT_EQ(options.reloads, 0);

    clickButton(screen, "language_RU");
    screen->dialogDidClose(boxes.box(kMessageBoxLeft), LayoutOptionsLandscape::kLanguageBox);
    EXPECT_EQ(changes.lines, Strings{"EN->RU"});
    EXPECT_EQ(setting(cfg::kOptionsLanguage), "RU");
    EXPECT_EQ(options.reloads, 1);
    EXPECT_NE(currentWaitScreen(), nullptr) << "the language-change wait screen shows";
    EXPECT_EQ(switches(), Strings{"back|crossfade"});
    EXPECT_EQ(app.purges, 1) << "the screens behind are built anew";
    // The old screen is still alive here, so comparing the two pointers is meaningful: the same
    // name now yields another object.
    Layout* next = layouts.acquireLayout("Options");
    EXPECT_NE(next, screen) << "the screen is built anew next time";
    screen->didDisappear();
    EXPECT_EQ(currentWaitScreen(), nullptr) << "leaving takes the wait screen down";
    // The new screen becomes the current one before the purge, so the old one is no longer in use
    // by then; the test doesn't touch it after this point.
    host.current = next;
    layouts.purgeIdleLayouts();
}

TEST_F(LanguageChoiceFixture, ABareLanguageButtonSelectsTheEmptyCode) {
    std::string xml = optionsXml();
    // The extra button goes inside the panel, in a container of its own, and has an ON child but
    // no OFF child, so choosing it must work without the second mark.
    xml.insert(xml.find("</Widget></Layout>"), "<Widget name=\"field_auto\"><Button name=\"language_\"><Widget name=\"ON\"/></Button></Widget>");
    addLayout("options2.xml", xml);
    LayoutOptionsLandscape other;
    other.setHost(&host);
    other.loadFromFile("options2.xml");
    other.willAppear();
    clickButton(&other, "language_");
    EXPECT_EQ(other.pendingLanguage(), "");
    EXPECT_TRUE(other.findChild("language_", true)->findChild("ON", false)->isVisible());
}

}  // namespace
