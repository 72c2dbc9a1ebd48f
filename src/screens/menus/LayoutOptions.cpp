/*
 * Shows the settings as buttons and changes them on click. Clicks and bus events write settings or
 * raise m_refresh, and update then redraws the controls from the settings, so several changes in
 * one frame cost one redraw. Social check boxes take a longer way: toggleRequested stores the
 * completion, the connect callback queues a result, and update hands that result to the stored
 * completion on its own thread. Listeners are added on show and removed on hide.
 */
#include "screens/menus/LayoutOptions.h"

#include <cstdio>
#include <deque>

#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "kit/ofLog.h"
#include "screens/menus/OptionsHost.h"
#include "ui/WidgetHost.h"

namespace {

// Missing settings read as off.
bool flag(Config* config, const std::string& key) {
    return config && parseBool(config->getString(key));
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Social results on their way to the main thread: network and whether the toggle is accepted.
struct SocialResults {
    std::mutex lock;
    std::deque<std::pair<std::string, bool>> results;
};

SocialResults& socialResults() {
    // A static of the function, so the queue outlives every screen and a late connect result still
    // has a place to go.
    static SocialResults results;
    return results;
}

void applySoundSwitches(Config* config) {
    if (IAppInterface* ui = IAppInterface::instance())
        ui->setSoundSwitches(flag(config, cfg::kOptionsSound), flag(config, cfg::kOptionsVoice),
                             flag(config, cfg::kOptionsMusic));
}

}  // namespace

LayoutOptions::~LayoutOptions() {
    // Covers a screen destroyed without having been hidden first. The bus is asked for before use
    // because it may already be gone at shutdown.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void LayoutOptions::willAppear() {
    Layout::willAppear();
    setButtonDelegate(this, true);
    // Taps counted during an earlier show must not run on into this one.
    m_cheatEntries.clear();
    m_soundTaps = 0;
    OptionsHost* host = optionsHost(this->host());
    for (const char* network : kNetworks) {
        auto* check = dynamic_cast<KCheckButton*>(findChild(network, true));
        if (!check) continue;
        check->setCheckDelegate(this);
        // Just the networks that are logged in are set; the other check boxes keep the state they
        // have.
        if (host && host->isSocialLoggedIn(network)) {
            check->setCheckState(KCheckButton::kOn);
            check->updateStateImages();
        }
    }
    m_refresh = true;
    EventManager& bus = widgetEvents();
    bus.addListener(kEventOptionsUpdateControls, this);
    bus.addListener(kEventRemoteNotificationTokenChanged, this);
    bus.addListener(kEventChangeWindowMode, this);
    // Another player brings other settings along.
    bus.addListener(kEChangeActiveUser, this);
}

void LayoutOptions::didDisappear() {
    Layout::didDisappear();
    widgetEvents().removeListenerFromAll(this);
}

void LayoutOptions::update(double dtMs) {
    Layout::update(dtMs);
    std::deque<std::pair<std::string, bool>> results;
    {
        SocialResults& incoming = socialResults();
        std::lock_guard<std::mutex> guard(incoming.lock);
        // The queue is emptied by a swap and worked through without the lock. A completion may ask
        // for a toggle again, and with no host that ends in socialConnectDone on this same thread,
        // which would block forever on a lock still held here.
        results.swap(incoming.results);
    }
    for (const auto& [network, accept] : results) {
        completePendingToggle(network, accept);
        if (accept) m_refresh = true;
    }
    if (m_refresh) {
        // Cleared before the redraw, so a request raised during it survives until the next update.
        m_refresh = false;
        updateControls();
    }
}

void LayoutOptions::toggleSetting(const std::string& key) const {
    if (Config* config = widgetSettings()) config->setBool(key, !parseBool(config->getString(key)));
}

// Each music click closes one entry holding the number of sound clicks since the previous one. The
// clicks sound, sound, music, sound, music give the entries 2 and 1, and two music clicks in a row
// give a 0. At kCheatEntries entries the list is handed over and collecting starts again.
void LayoutOptions::tapSequenceStep() {
    m_cheatEntries.push_back(m_soundTaps);
    m_soundTaps = 0;
    if (m_cheatEntries.size() < kCheatEntries) return;
    const std::vector<int> entries = std::move(m_cheatEntries);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    m_cheatEntries.clear();
    if (OptionsHost* host = optionsHost(this->host())) host->checkCheat(entries, OptionsHost::cheatTriggerSelection());
}

void LayoutOptions::buttonClicked(KButton* button) {
    if (!button) return;
    const std::string& name = button->getName();
    IAppInterface* ui = IAppInterface::instance();
    Device* device = widgetDevice();
    if (name == "sound_on" || name == "sound_off") {
        ++m_soundTaps;
        toggleSetting(cfg::kOptionsSound);
        // Applied before the sample below is played, so that sound which has just been switched on
        // can be heard. The sample is skipped when the click switched it off.
        applySoundSwitches(widgetSettings());
        if (flag(widgetSettings(), cfg::kOptionsSound) && ui) ui->playSound("new_element");
    } else if (name == "voice_on" || name == "voice_off") {
        toggleSetting(cfg::kOptionsVoice);
        applySoundSwitches(widgetSettings());
        if (flag(widgetSettings(), cfg::kOptionsVoice) && ui) ui->playVoice("new_element");
    } else if (name == "music_on" || name == "music_off") {
        tapSequenceStep();
        toggleSetting(cfg::kOptionsMusic);
        applySoundSwitches(widgetSettings());
    } else if (name == "kids_on" || name == "kids_off") {
        // The kids setting is not touched here; the click just leads to the pin code screen.
        if (ui) ui->switchLayout(kLayoutPinCode, "crossfade");
        return;
    } else if (name == "notifications_on" || name == "notifications_off" || name == "notifications_dummy") {
        toggleSetting(cfg::kOptionsNotifications);
    } else if (name.find("fullscreen_") != std::string::npos) {
        if (!device || !device->hasFullscreenSupport()) return;
        device->toggleFullscreen();
    } else if (name == "vibration_on" || name == "vibration_off") {
        toggleSetting(cfg::kOptionsVibration);
    } else if (startsWith(name, "bonus_")) {
        // The button's name tells the present state, so pressing "bonus_on" asks for "off". The
        // command carries the name of an event that onEvent answers with a refresh, which is why
        // this branch returns without asking for one.
        const std::string wanted = name == "bonus_on" ? "off" : "on";
        widgetCommands().dispatch(
            Command("setup_remote_notifications", {wanted, kEventOptionsUpdateControls}, ""));
        return;
    } else if (name == "ads_off" || name == "ads_on") {
        toggleSetting(cfg::kAdUserEnabled);
        // Read after the toggle, so it is the new state: enabled ads become "off". The listeners
        // receive a pointer to a local string and must not keep it.
        std::string value = flag(widgetSettings(), cfg::kAdUserEnabled) ? "on" : "off";
        sendNamedEvent(widgetEvents(), kEventChangeOptionsAds, reinterpret_cast<EventParam>(this), reinterpret_cast<EventParam>(&value));
    } else {
        return;
    }
    m_refresh = true;
}

void LayoutOptions::toggleRequested(KCheckButton* button, Completion completion) {
    if (!button) return;
    const std::string name = button->getName();
    bool known = false;
    for (const char* network : kNetworks) known = known || name == network;
    if (!known) return;  // stays pending
    OptionsHost* host = optionsHost(this->host());
    if (button->getCheckState() == KCheckButton::kOffPendingOn) {
        {
            std::lock_guard<std::mutex> guard(m_pendingLock);
            // A new request for the same network replaces the one still waiting.
            m_pending[name] = PendingToggle{button, std::move(completion)};
        }
        // Captures the name but not the screen, so an answer that arrives after the screen is gone
        // does not touch a dead object.
        auto done = [name](bool failed, const std::string& status) { socialConnectDone(name, failed, status); };
        if (host)
            host->socialConnect(name, done);
        else
            done(true, "disconnected");
        return;
    }
    // Switching off needs no waiting: the logout is requested and the toggle accepted at once.
    if (host) host->socialLogout(name);
    if (completion) completion(button, true);
    m_refresh = true;
}

void LayoutOptions::socialConnectDone(const std::string& network, bool failed, const std::string& status) {
    SocialResults& incoming = socialResults();
    std::lock_guard<std::mutex> guard(incoming.lock);
    // Accepted only when the call did not fail and the status is not "disconnected"; a call that
    // succeeded with "disconnected" is therefore a refusal. The lock allows this to run on another
    // thread than update.
    incoming.results.emplace_back(network, !failed && status != "disconnected");
}

void LayoutOptions::completePendingToggle(const std::string& network, bool accept) {
    PendingToggle entry;
    {
        std::lock_guard<std::mutex> guard(m_pendingLock);
        auto it = m_pending.find(network);
        // A result nobody waits for is dropped, such as a second answer for one network, because
        // the first took the entry out.
        if (it == m_pending.end()) return;
        entry = std::move(it->second);
        m_pending.erase(it);
    }
    // Called outside the lock: the check button may ask again from inside.
    if (entry.completion) entry.completion(entry.button, accept);
}

bool LayoutOptions::hasPendingToggle(const std::string& network) {
    std::lock_guard<std::mutex> guard(m_pendingLock);
    return m_pending.count(network) != 0;
}

bool LayoutOptions::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventRemoteNotificationTokenChanged) {
        // An earlier answer must not linger: an empty list or another text leaves 0. A text
        // starting with "on" gives 2 and one starting with "off" gives 1, and updateBonusControls
        // compares this with the actual state.
        m_bonusRequest = 0;
        // The service's answer comes as a one-text list; nothing else is read from param2.
        const std::vector<std::string>* texts = eventTexts(event);
        if (texts && !texts->empty()) {
            const std::string& text = texts->front();
            if (text.compare(0, 2, "on") == 0)
                m_bonusRequest = 2;
            else if (text.compare(0, 3, "off") == 0)
                m_bonusRequest = 1;
        }
        m_refresh = true;
    } else if (event->name == kEventOptionsUpdateControls || event->name == kEChangeActiveUser) {
        m_refresh = true;
    } else if (event->name == kEventFullscreenChanged) {
        ofLogVerbose("LayoutOptions") << "full screen changed";
        m_refresh = true;
    }
    return false;
}

void LayoutOptions::updateControls() {
    auto show = [this](const std::string& name, bool visible) {
        if (Widget* w = findChild(name, true)) w->setVisible(visible);
    };
    // Shows exactly one button of a pair: with sound on, "sound_on" is visible and "sound_off"
    // hidden.
    auto pair = [&](const std::string& base, bool on) {
        show(base + "_on", on);
        show(base + "_off", !on);
    };
    Device* device = widgetDevice();
    Config* config = widgetSettings();
    pair("sound", flag(config, cfg::kOptionsSound));
    pair("voice", flag(config, cfg::kOptionsVoice));
    pair("music", flag(config, cfg::kOptionsMusic));
    pair("kids", flag(config, cfg::kOptionsKidsSafe));
    pair("notifications", flag(config, cfg::kOptionsNotifications));
    show("twitter", device && device->hasTwitterSupport());
    show("googleplus", device && device->hasGooglePlusSupport());
    // The opposite way round from the pairs: while ads are enabled "ads_off" is the visible
    // button, so it names what a press will do.
    show("ads_off", flag(config, cfg::kAdUserEnabled));
    show("ads_on", !flag(config, cfg::kAdUserEnabled));
    // Without fullscreen support neither button is touched, and both keep the visibility they had.
    if (device && device->hasFullscreenSupport()) pair("fullscreen", device->isFullscreen());
    pair("inapps", flag(config, cfg::kSteamInappEnable));
    pair("vibration", flag(config, cfg::kOptionsVibration));
    updateBonusControls();
}

void LayoutOptions::updateBonusControls() {
    auto show = [this](const char* name, bool visible) {
        if (Widget* w = findChild(name, true)) w->setVisible(visible);
    };
    Device* device = widgetDevice();
    OptionsHost* host = optionsHost(this->host());
    // No host counts as -1 and hides the whole group, just like a device without remote
    // notifications.
    const int state = host ? host->remoteNotificationState() : -1;
    if (device && device->hasRemoteNotifications() && state >= 0) {
        show("bonus", true);
        show("bonus_on", state == 2);
        show("bonus_off", state != 2);
        // The answer said "on" but the state is still 0, so the player is told that it failed. The
        // request is cleared below, so later refreshes do not repeat the message.
        if (m_bonusRequest == 2 && state == 0)
            if (IAppInterface* ui = IAppInterface::instance())
                ui->showMessageBox(nullptr, 0, "MESSAGEBOX_FAIL_SET_BONUS", "DISMISS", "");
        m_bonusRequest = 0;
    } else {
        show("bonus", false);
        show("bonus_on", false);
        show("bonus_off", false);
    }
}
