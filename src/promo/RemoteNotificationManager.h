#pragma once
// Push notifications sent by the maker: the application hands over the one that opened the
// program (addNotification); at every layout change the manager handles the first pending one not
// handled before, at most one at a time, and remembers its number in the settings
// ("processed_remote_notifications") so that no notification is handled twice, across runs. It
// also keeps the player's notification switch in step with the device (asked with a yes/no box)
// and reports a new push token to the maker's server. Made by the application only on a device
// with remote notifications. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "promo/RemoteNotification.h"
#include "promo/RemoteNotificationHooks.h"

class RemoteNotificationManager : public EventListener, public DialogDelegate {
public:
    static constexpr int kBoxOn = 2;
    static constexpr int kBoxOff = 3;
    static constexpr const char* kKindPrefix = "remote_notification_";

    enum State : int { kOff = 0, kWaitingForToken = 1, kOn = 2 };

    // A push payload's "zibble" object: the kind's id, its number and its parameters.
    struct Payload {
        std::string id;
        std::uint32_t number = 0;
        std::string params;  // JSON text; "" without one
    };
    // The root's "zibble" object: its "id" (as text), "number" else "n" (an unsigned decimal, 0
    // when missing or not entirely a number), "params" else "p" written back as JSON text. False
    // without the "zibble" object or its "id".
    static bool parsePayload(const std::string& text, Payload& out);

    struct Pending {
        std::unique_ptr<RemoteNotification> kind;
        std::uint32_t number = 0;
        std::string payload;  // JSON text; "" when the notification had none
    };

    // Reads the switch from the settings and the device and listens to the layout changes and
    // the token changes.
    explicit RemoteNotificationManager(RemoteNotificationHooks hooks = {});
    // The face its boxes and the news' go to (RemoteNotificationHooks::face), handed by its owner.
    void setFace(IAppInterface* face) { m_hooks.face = face; }
    ~RemoteNotificationManager() override;
    RemoteNotificationManager(const RemoteNotificationManager&) = delete;
    RemoteNotificationManager& operator=(const RemoteNotificationManager&) = delete;

    // Queues a notification of the kind "remote_notification_" + type; false (and nothing kept)
    // for a kind the class factory does not know. Handled at a later layout change.
    bool addNotification(const std::string& type, std::uint32_t number, const std::string& payload);
    // The application command "setup_remote_notifications": asks the player with a yes/no box
    // (id 2 to switch on, 3 off); completionEvent ("" for none) is sent when the answer changed it.
    void setupRemoteNotifications(bool turnOn, const std::string& completionEvent);
    // "event_layout_did_change": processNext; "event_remote_notification_token_changed": the
    // state follows the token and set_token goes out. Never consumes.
    bool onEvent(Event* event) override;
    // The on/off box's answer.
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    // Deletes the current notification once it is done and handles the next pending one.
    void processNext();

    // 0 off, 1 switched on and waiting for a token, 2 on with a token.
    int state() const { return m_state; }
    const std::vector<Pending>& pending() const { return m_pending; }
    const RemoteNotification* current() const { return m_current.get(); }
    const std::string& completionEvent() const { return m_completionEvent; }

    // The numbers of "processed_remote_notifications": cells that are whole unsigned decimals.
    static std::set<std::uint32_t> readProcessed(const std::string& text);
    // Ascending, joined by ",".
    static std::string writeProcessed(const std::set<std::uint32_t>& numbers);

private:
    RemoteNotificationHooks m_hooks;
    std::vector<Pending> m_pending;
    std::unique_ptr<RemoteNotification> m_current;
    std::string m_completionEvent;
    int m_state = kOff;
};
