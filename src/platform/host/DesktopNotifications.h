#pragma once
// Notifications on the desktop's notification service (org.freedesktop.Notifications on the
// session bus, through libnotify). A scheduled notification waits for its due time on a timer of
// GLib's default main context, which the program's GLib pump iterates (also while the window is
// iconified), then shows with the game's name as its summary, the message as its body and the
// confirm text as an action. Nothing outlives the object: the destructor drops the waiting ones
// and closes the shown ones. Nothing here logs (the device does). Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace host {

class DesktopNotifications {
public:
    // appName: the summary of every notification (the game's name).
    explicit DesktopNotifications(std::string appName);
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // Asks the session bus once whether org.freedesktop.Notifications has an owner (or can be
    // started); the answer is kept. False with no session bus too; problem() then says why.
    bool available();
    const std::string& problem() const { return m_problem; }

    // Shows the notification after delaySeconds (0: at the next pump); onConfirm runs when the
    // player takes the confirm action (may be unset). Nothing when not available.
    void schedule(const std::string& message, const std::string& confirmText, int delaySeconds,
                  std::function<void()> onConfirm);
    // Drops every waiting notification and closes every shown one.
    void cancelAll();

    std::size_t waitingCount() const;
    std::size_t shownCount() const;

    struct State;  // GLib's side; public for its C callbacks only

private:
    std::unique_ptr<State> m_state;
    std::string m_problem;
    int m_answer = -1;  // -1 not asked yet, 0 no, 1 yes
};

}  // namespace host
