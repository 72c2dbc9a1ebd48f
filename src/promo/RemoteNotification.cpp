/*
 * Handles notifications that arrive as JSON payloads, with one class per kind, created through the
 * factory under a long or a short name. A reminder is finished at once; news shows a message box
 * and may run a listed command when it closes; a bonus passes a pack to the bonus checker. The
 * caller learns through m_done that the next notification may follow, so each path has to set it,
 * including those that drop the payload. The interface, goods, checker and command runner come
 * from m_hooks, and a missing one ends the handling quietly.
 */
#include "promo/RemoteNotification.h"

#include <cstring>
#include <regex>

#include "core/DialogDelegate.h"
#include "core/IAppInterface.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "kit/ofLog.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusPack.h"
#include "ui/Dialog.h"

namespace {

// The member under the long name, else under the short one.
JsonNode member(const JsonNode& object, const char* longName, const char* shortName) {
    // A null object gives a null node of the same document, so a payload without a root reads as
    // one without members.
    if (!object) return JsonNode(nullptr, object.document());
    JsonNode node = object.child(longName);
    return node ? node : object.child(shortName);
}

// The payload with every "amount" number brought into what a pack's item may hold: the JSON
// reader keeps 32 bits, so a larger amount would wrap round to some other number. Over the
// largest: the largest, as the goods clamp their counts; below -1 (the unknown amount): 0, no item.
std::string clampAmounts(const std::string& payload) {
    // Group 1 is the name with its colon, kept as written; group 2 is the number that may be
    // exchanged. The work is done on the text because the value would already be lost once parsed.
    static const std::regex amount(R"re(("amount"\s*:\s*)(-?[0-9]+))re");
    std::string out;
    auto from = payload.cbegin();
    for (std::sregex_iterator it(payload.begin(), payload.end(), amount), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(from, m[0].first);
        const std::string digits = m[2].str();
        const bool negative = digits[0] == '-';
        const std::string magnitude = negative ? digits.substr(1) : digits;
        // The length test comes first so that stoull never sees a number too long for it. An
        // amount of 50000000000 becomes kMaxAmount, -5 becomes 0, and -1 stays.
        const bool huge = magnitude.size() > 10 || std::stoull(magnitude) > BonusPackItem::kMaxAmount;
        std::string value = digits;
        if (!negative && huge) value = std::to_string(BonusPackItem::kMaxAmount);
        else if (negative && (huge || std::stoull(magnitude) > 1)) value = "0";
        out += m[1].str() + value;
        from = m[0].second;
    }
    out.append(from, payload.cend());
    return out;
}

// The comparison is case-sensitive and looks at the start of the text only.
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
    // The action must equal a listed name exactly. A "url" also needs a first parameter that is an
    // http or https address; for the other actions the parameters are not looked at.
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
    // Decided by content, not presence: an empty "action" also falls back to "a", whereas member()
    // would stop at the long name.
    if (m_action.empty()) m_action = root.child("a").getString();
    m_params.clear();
    // A lone value counts as a list of one, so the command gets a vector in both cases.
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
    IAppInterface* ui = m_hooks ? m_hooks->face : nullptr;
    // With no interface there will be no box and so no dialogDidClose, which otherwise sets
    // m_done.
    if (!ui) {
        m_done = true;
        return;
    }
    if (button && !m_action.empty())
        ui->showMessageBox(this, 0, text, localizeOrKey(button.getString()), localizeOrKey("MESSAGEBOX_CANCEL"));
    else
        ui->showMessageBox(this, 0, text, localizeOrKey("DISMISS"), "");
}

// The action is checked here, right before it would run, and only the left button leads to it. A
// refused action, a missing runner or another button still finishes the notification.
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
    // Done at once: the bonus checker keeps its own copy of the pack until the box has closed.
    m_done = true;
    CommodityLookup* goods = m_hooks && m_hooks->goods ? m_hooks->goods() : nullptr;
    BonusChecker* checker = m_hooks && m_hooks->bonusChecker ? m_hooks->bonusChecker() : nullptr;
    if (!goods || !checker) {
        ofLogWarning("RemoteNotifications") << "a bonus notification found no goods or no bonus checker; dropped";
        return;
    }
    BonusPack pack;
    // A pack that does not load is dropped without a box; m_done is already set.
    if (!pack.loadFromJson(clampAmounts(payload), *goods, "a bonus notification")) return;
    // The payload decides only whether a stat is recorded, not which: any non-empty value is
    // replaced by kStat.
    if (!pack.stat.empty()) pack.stat = kStat;
    // Parsed separately from the pack, from the unclamped payload, just to fetch the message.
    JsonDocument json(payload);
    const JsonNode root = json.root() ? json.rootNode() : JsonNode(nullptr, &json);
    // A bonus reads the short name first, unlike news.
    checker->showBonusBox(nullptr, &pack, member(root, "m", "message").getString(), this);
}

void RemoteNotificationBonus::dialogDidClose(Dialog* /*dialog*/, int /*dialogId*/) { m_done = true; }
