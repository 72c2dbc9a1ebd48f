#include "promo/NotificationMng.h"

#include <algorithm>
#include <utility>

NotificationInfo::NotificationInfo(std::string text1, std::string text2, std::string text3, std::string text4)
    : m_texts{std::move(text1), std::move(text2), std::move(text3), std::move(text4)} {}

NotificationInfo::~NotificationInfo() = default;

const std::string& NotificationInfo::getText(int index) const {
    static const std::string empty;
    return index >= 0 && index < 4 ? m_texts[index] : empty;
}

NotificationInfo2::NotificationInfo2(std::string text1, std::string text2, std::string value)
    : NotificationInfo(std::move(text1), std::move(text2), {}, {}), m_value(std::move(value)) {}

NotificationMng::NotificationMng() = default;
NotificationMng::~NotificationMng() = default;

void NotificationMng::addNotification(std::unique_ptr<NotificationInfo> notification) {
    if (!notification) return;
    bool listed = std::any_of(m_notifications.begin(), m_notifications.end(),
                              [&](const auto& n) { return n.get() == notification.get(); });
    if (listed) return;
    m_notifications.push_back(std::move(notification));
    ++m_newInLog;
}

void NotificationMng::addClickNotification(const std::string& message, const std::string& icon,
                                           const std::string& command, const std::string& parameter) {
    addNotification(std::make_unique<NotificationInfo>(message, icon, command, parameter));
}

void NotificationMng::addUnlockNotification(const std::string& message, const std::string& icon,
                                            const std::string& gameName) {
    addNotification(std::make_unique<NotificationInfo2>(message, icon, gameName));
}
