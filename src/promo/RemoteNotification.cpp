#include "promo/RemoteNotification.h"

#include <cstring>

#include "core/DialogDelegate.h"
#include "core/IAppInterface.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "kit/ofLog.h"

namespace {

// The member under the long name, else under the short one.
JsonNode member(const JsonNode& object, const char* longName, const char* shortName) {
    if (!object) return JsonNode(nullptr, object.document());
    JsonNode node = object.child(longName);
    return node ? node : object.child(shortName);
}

bool isHttpAddress(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

const FactoryRow kKindRows[] = {
    {"remote_notification_r", factoryCreate<RemoteNotificationReminder>},
    {"remote_notification_reminder", factoryCreate<RemoteNotificationReminder>},
    {"remote_notification_n", factoryCreate<RemoteNotificationNews>},
    {"remote_notification_news", factoryCreate<RemoteNotificationNews>},
    {"remote_notification_b", factoryCreate<RemoteNotificationBonus>},
    {"remote_notification_bonus", factoryCreate<RemoteNotificationBonus>},
};

}  // namespace

void registerRemoteNotificationKinds(Factory& registry) { runFactoryRows(kKindRows, registry); }

// --- Reminder ----------------------------------------------------------------------------------

void RemoteNotificationReminder::handle(const std::string& /*payload*/) { m_done = true; }

// --- News --------------------------------------------------------------------------------------

bool RemoteNotificationNews::isAllowedAction(const std::string& action, const std::vector<std::string>& params) {
    bool listed = false;
    for (const char* allowed : kAllowedActions) listed = listed || action == allowed;
    if (!listed) return false;
    if (action == "url") return !params.empty() && isHttpAddress(params.front());
    return true;
}

void RemoteNotificationNews::handle(const std::string& payload) {
    JsonDocument json(payload);
    const JsonNode root = json.root() ? json.rootNode() : JsonNode(nullptr, &json);
    const JsonNode message = member(root, "message", "m");
    const JsonNode button = member(root, "button", "b");
    if (!message) {
        // Nothing to show; done, so that the notifications after it still come.
        ofLogWarning("RemoteNotifications") << "a news notification without a message was dropped";
        m_done = true;
        return;
    }
    m_action = root.child("action").getString();
    if (m_action.empty()) m_action = root.child("a").getString();
    m_params.clear();
    if (const JsonNode params = member(root, "params", "p")) {
        if (params.type() == JSON_ARRAY) {
            for (const JsonNode item : params.children()) m_params.push_back(item.getString());
        } else {
            m_params.push_back(params.getString());
        }
    }
    const std::string key = message.getString();
    std::string text;
    if (mainLocalization()) {
        text = localizeRandom(key);
        if (text.empty()) text = localizeOrKey(key);
    } else {
        text = key;
    }
    IAppInterface* ui = IAppInterface::instance();
    if (!ui) {
        m_done = true;
        return;
    }
    if (button && !m_action.empty())
        ui->showMessageBox(this, 0, text, localizeOrKey(button.getString()), localizeOrKey("MESSAGEBOX_CANCEL"));
    else
        ui->showMessageBox(this, 0, text, localizeOrKey("DISMISS"), "");
}

void RemoteNotificationNews::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (messageBoxResult(dialog) == kMessageBoxLeft && !m_action.empty()) {
        if (!isAllowedAction(m_action, m_params))
            ofLogError("RemoteNotifications") << "a news notification asked for the command \"" << m_action
                                              << "\", which news may not run; refused";
        else if (m_hooks && m_hooks->runCommand)
            m_hooks->runCommand(m_action, m_params);
    }
    m_done = true;
}

// --- Bonus -------------------------------------------------------------------------------------

void RemoteNotificationBonus::handle(const std::string& payload) {
    JsonDocument json(payload);
    const JsonNode root = json.root() ? json.rootNode() : JsonNode(nullptr, &json);
    const std::string message = member(root, "message", "m").getString();
    if (root && !root.child("stat").getString().empty()) root.child("stat").setString(kStat);
    const std::string pack = root ? root.toString() : std::string();
    if (!m_hooks || !m_hooks->showBonusBox || !m_hooks->showBonusBox(pack, message, this))
        ofLogWarning("RemoteNotifications") << "a bonus notification found no bonus box to show it";
    // Done at once: the box holds the pack until it closes.
    m_done = true;
}

void RemoteNotificationBonus::dialogDidClose(Dialog* /*dialog*/, int /*dialogId*/) { m_done = true; }
