#pragma once
// The options screen ("LayoutOptions"). Every switch is a pair of buttons "<name>_on" and
// "<name>_off" of which one is visible; a click flips the setting behind it and the next frame
// shows the other button. Check buttons "facebook", "twitter", "googleplus" connect and
// disconnect the networks (state 0, on, means connected); "kids_" buttons open the PIN screen;
// "bonus_" buttons ask the application to switch the bonus notifications. Taps on the sound
// switch between taps on the music switch feed the debug cheat check. Main thread only, but a
// social connect may finish on another thread: its result only waits for the next update.

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "ui/KCheckButton.h"
#include "ui/Layout.h"

class LayoutOptions : public Layout, public KButtonDelegate, public KCheckButtonDelegate, public EventListener {
public:
    static constexpr const char* kNetworks[] = {"facebook", "twitter", "googleplus"};
    static constexpr std::size_t kCheatEntries = 4;

    LayoutOptions() = default;
    ~LayoutOptions() override;

    void willAppear() override;
    void didDisappear() override;
    // The layout's update, the social results that came in, then the controls when marked.
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;
    void toggleRequested(KCheckButton* button, Completion completion) override;
    // Never consumes.
    bool onEvent(Event* event) override;

    // Reads the setting as a flag (a text that is not wholly a number is off) and stores the opposite.
    void toggleSetting(const std::string& key) const;
    // Any thread: a connect of the network finished. The result waits for the update of the
    // options screen on show.
    static void socialConnectDone(const std::string& network, bool failed, const std::string& status);
    // Finishes the network's pending toggle (accept: connected) and forgets it.
    void completePendingToggle(const std::string& network, bool accept);

    // Shows one button of every pair as the settings and the device say.
    void updateControls();
    void setNeedsRefresh() { m_refresh = true; }
    bool needsRefresh() const { return m_refresh; }
    const std::vector<int>& cheatEntries() const { return m_cheatEntries; }
    bool hasPendingToggle(const std::string& network);

protected:
    void updateBonusControls();
    // A music tap: the sound taps since the previous one join the cheat entries.
    void tapSequenceStep();

    bool m_refresh = false;
    int m_bonusRequest = 0;  // 0 none, 1 the service reported "off", 2 "on"
    int m_soundTaps = 0;
    std::vector<int> m_cheatEntries;

private:
    struct PendingToggle {
        KCheckButton* button = nullptr;  // not owned; reached only through the completion
        Completion completion;
    };
    std::mutex m_pendingLock;
    std::map<std::string, PendingToggle> m_pending;  // under m_pendingLock
};
