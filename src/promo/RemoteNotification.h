#pragma once
// The kinds of push notification the maker sends, made by name through the class factory
// ("remote_notification_" + the payload's kind; registerRemoteNotificationKinds): a reminder only
// counts as seen, news shows a message with an optional button running a game command, a bonus
// grants a pack and shows the bonus box. The manager owns each, hands it its payload (a JSON text)
// and deletes it once it is done. Main thread only.

#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Factory.h"
#include "promo/RemoteNotificationHooks.h"

class RemoteNotification : public im::FactoryObject {
public:
    ~RemoteNotification() override = default;
    // payload: the notification's "params" as JSON text ("" when it had none).
    virtual void handle(const std::string& payload) = 0;

    // Finished: the manager may delete it.
    bool isDone() const { return m_done; }
    // What the kinds reach the program through; the manager's, set before handle. Not owned.
    void setHooks(const RemoteNotificationHooks* hooks) { m_hooks = hooks; }

protected:
    bool m_done = false;
    const RemoteNotificationHooks* m_hooks = nullptr;
};

// "remote_notification_r", "remote_notification_reminder".
class RemoteNotificationReminder : public RemoteNotification {
public:
    void handle(const std::string& payload) override;
};

// "remote_notification_n", "remote_notification_news": "message"/"m" (a text key or a prefix of
// keys), "button"/"b" (its caption key), "action"/"a" and "params"/"p" (the command the button
// runs). Only the commands of kAllowedActions run, "url" only to an http(s) address; a news
// without a message is done at once, so later notifications still come.
class RemoteNotificationNews : public RemoteNotification, public DialogDelegate {
public:
    static constexpr const char* kAllowedActions[] = {"layout", "goto_layout", "show_bank", "url"};

    void handle(const std::string& payload) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    const std::string& action() const { return m_action; }
    const std::vector<std::string>& params() const { return m_params; }
    // Whether the payload's command may run (the allow list above).
    static bool isAllowedAction(const std::string& action, const std::vector<std::string>& params);

private:
    std::string m_action;
    std::vector<std::string> m_params;
};

// "remote_notification_b", "remote_notification_bonus": the payload is a bonus pack's JSON form
// with the box's message key in "m"/"message"; the bonus checker shows it and grants it (amounts
// the goods would refuse are refused when the pack is read); a pack with a statistics text
// reports it as "remote_notification_bonus".
class RemoteNotificationBonus : public RemoteNotification, public DialogDelegate {
public:
    static constexpr const char* kStat = "remote_notification_bonus";

    void handle(const std::string& payload) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
};

// The kinds under their short and long names.
void registerRemoteNotificationKinds(Factory& registry = Factory::instance());
